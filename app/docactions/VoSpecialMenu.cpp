/*
 * Builds a drop-down list from the special-layer prototypes. Reading the menu triggers the build,
 * which loads one item per prototype, stacks the items and then fits the list's height to them.
 */
#include "app/docactions/VoSpecialMenu.h"

#include "core/catalog/VoCat.h"
#include "core/registry/ClassRegistry.h"
#include "document/catalog/VoEffectCatalog.h"
#include "document/layers/VoEffectLayer.h"
#include "ui/menus/VoMenuItem.h"
#include "ui/menus/VoMenuView.h"

VO_REGISTER_CLASS(VoSpecialMenu)

namespace {
constexpr VoID kContent = FourCC("CONT");
constexpr int32_t kBottomMargin = 41;
}  // namespace

void VoSpecialMenu::ReadFrom(VoStream& stream) {
    // The base part is read first because BuildItems works on the drop-down and does nothing
    // without one.
    VoMenu::ReadFrom(stream);
    BuildItems();
}

VoView* VoSpecialMenu::Clone() {
    auto* copy = new VoSpecialMenu();
    // The copy does not run BuildItems; it has only what the base copy brings over.
    copy->CopyFrom(static_cast<const VoMenu&>(*this));
    return copy;
}

void VoSpecialMenu::BuildItems() {
    VoWin* list = GetDropDown();
    if (!list) return;
    VoView* content = list->FindSubView(kContent);
    if (content) content->ClearSubViews();
    int32_t y = 0;
    for (const auto& prototype : VoEffectPrototypeList(SpecialLayerPrototypes())) {
        if (!prototype) continue;
        VoSmartPtr<VoMenuItem> item(dynamic_cast<VoMenuItem*>(LoadInterfaceRoot(
            ".\\Styles\\Menus\\SpecialMenuItem.iqu",
            [](const VoStreamable& o) { return dynamic_cast<const VoMenuItem*>(&o) != nullptr; })));
        // A failed load leaves no gap, because y advances only for items that are placed.
        if (!item) continue;
        // With a first item at y 5 and items 20 high, three rows start at 5, 25 and 45, and the
        // list becomes 65 + 41 = 106 high.
        if (y == 0) y = item->GetPosition().y;
        item->SetPosition(VoPoint(item->GetPosition().x, y), false);
        y += item->GetHeight();
        (content ? content : static_cast<VoView*>(list))->AddSubView(VoSmartPtr<VoView>(item), false);
        item->SetText(prototype->GetDisplayName(), false);
    }
    const int32_t height = y + kBottomMargin;
    list->SetSize(CP_Size{list->GetWidth(), static_cast<int16_t>(height)}, false, false);
    if (content) content->SetResizeMode(0);
    // The refit on showing aims at the height built here; a fixed allowance would cut the list to the
    // rows that fit in that allowance alone.
    if (auto* menuView = dynamic_cast<VoMenuView*>(list)) menuView->SetFullHeight(height);
}
