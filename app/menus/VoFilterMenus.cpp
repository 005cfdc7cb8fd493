/*
 * Fills the drop-downs of two menus from the effect catalogue's shared prototype lists, loading
 * each row or cell from a style file. Reading a menu runs the base read first, because the build
 * needs the drop-down and settings it supplies. A build sorts the list, refreshes the group names
 * and then places the rows by running offsets. The filter menu remembers its group rows so that a
 * rebuild can take them out, while the square menu empties its whole drop-down.
 */
#include "app/menus/VoFilterMenus.h"

#include <algorithm>

#include "app/menus/VoEffectMenu.h"
#include "app/menus/VoEffectPresetMenuItem.h"
#include "core/registry/ClassRegistry.h"
#include "document/catalog/VoEffectCatalog.h"
#include "ui/menus/VoHierMenuItem.h"
#include "ui/menus/VoMenuView.h"

VO_REGISTER_CLASS(VoFilterMenu)
VO_REGISTER_CLASS(VoSquareEffectMenu)

namespace {

// Sums run in wider integers and only the low 16 bits are kept: 300 stays 300, but 70000 becomes
// 4464.
int16_t FilterLow16(int64_t v) {
    return static_cast<int16_t>(v);
}

}  // namespace

// --- filter menu

void VoFilterMenu::ReadFrom(VoStream& stream) {
    VoMenu::ReadFrom(stream);
    BuildMenu();
}

VoView* VoFilterMenu::Clone() {
    auto* copy = new VoFilterMenu();
    copy->CopyFrom(*this);
    return copy;
}

void VoFilterMenu::BuildMenu() {
    VoWin* d = GetDropDown();
    if (!d) return;
    // A second read must not show every row twice.
    for (const VoSmartPtr<VoView>& row : rows_)
        if (row->GetParent() == d) d->RemoveSubView(row.Get());
    rows_.clear();
    VoEffectPrototypeList& filters = FilterPrototypes();
    SortEffectsByName(filters);
    CollectEffectGroupNames(filters, FilterGroupNames());
    int32_t y = 0;
    for (const VoString& group : FilterGroupNames()) {
        VoSmartPtr<VoView> loaded = LoadMenuRow(".\\Styles\\Tabs\\EffectMenuGroupItem.iqu");
        auto* groupRow = dynamic_cast<VoHierMenuItem*>(loaded.Get());
        if (!groupRow) continue;
        // The first loaded row's own top sets where the stack starts. With a top of 4 and heights
        // of 20, the group rows land at 4, 24 and 44.
        if (y == 0) y = groupRow->GetFrame().top;
        groupRow->SetPosition(VoPoint(groupRow->GetFrame().left, FilterLow16(y)), false);
        y += groupRow->GetHeight();
        groupRow->SetText(group, false);
        d->AddSubView(loaded, true);
        rows_.push_back(loaded);
        VoMenuView* s = groupRow->GetSubMenu();
        int32_t y2 = 0;
        for (const VoSmartPtr<VoEffectLayer>& filter : filters) {
            // A group row without a submenu still shows, but gets no filter rows.
            if (filter->GetGroupName() != group || !s) continue;
            VoSmartPtr<VoView> cell = LoadMenuRow(".\\Styles\\Tabs\\FilterMenuItem.iqu");
            auto* row = dynamic_cast<VoMenuItem*>(cell.Get());
            if (!row) continue;
            if (y2 == 0) y2 = row->GetFrame().top;
            row->SetPosition(VoPoint(row->GetFrame().left, FilterLow16(y2)), false);
            y2 += row->GetHeight();
            row->SetText(filter->GetDisplayName(), false);
            s->AddSubView(cell, true);
        }
        if (s) s->SetSize(CP_Size(s->GetWidth(), FilterLow16(y2 + 20)), false, false);
        // Set again after each placed group, so the drop-down ends 30 below the last row; if no
        // group is placed it keeps its old size.
        d->SetSize(CP_Size(d->GetWidth(), FilterLow16(y + 30)), false, false);
    }
}

// --- square effect menu

void VoSquareEffectMenu::ReadFrom(VoStream& stream) {
    VoMenu::ReadFrom(stream);
    BuildMenu();
}

VoView* VoSquareEffectMenu::Clone() {
    auto* copy = new VoSquareEffectMenu();
    copy->CopyFrom(*this);
    return copy;
}

void VoSquareEffectMenu::CopyFrom(const VoSquareEffectMenu& s) {
    VoMenu::CopyFrom(s);
    names_ = s.names_;
    columns_ = s.columns_;
    itemWidth_ = s.itemWidth_;
    itemHeight_ = s.itemHeight_;
    inset_ = s.inset_;
    itemPath_ = s.itemPath_;
    itemActionType_ = s.itemActionType_;
    itemActionId_ = s.itemActionId_;
}

// SetGrid and SetItem only store their values, so a change shows after the next build.
void VoSquareEffectMenu::BuildMenu() {
    auto* d = dynamic_cast<VoMenuView*>(GetDropDown());
    if (!d) return;
    d->RemoveAllSubViews();
    VoEffectPrototypeList& effects = EffectPrototypes();
    SortEffectsByName(effects);
    CollectEffectGroupNames(effects, EffectGroupNames());
    const int64_t n = static_cast<int64_t>(effects.size());
    // A file without "Columns" gets one column of every cell rather than a division by zero.
    const int64_t columns = columns_.Get() >= 1 ? columns_.Get() : std::max<int64_t>(n, 1);
    const int64_t w = itemWidth_.Get(), h = itemHeight_.Get();
    const VoPoint inset = inset_.Get();
    int64_t r = 0, c = 0;
    for (const VoSmartPtr<VoEffectLayer>& effect : effects) {
        VoSmartPtr<VoView> loaded = LoadMenuRow(itemPath_.Get().c_str());
        if (auto* cell = dynamic_cast<VoMenuItem*>(loaded.Get())) {
            cell->SetPosition(VoPoint(FilterLow16(c * w + inset.x), FilterLow16(r * h + inset.y)), false);
            cell->SetAction(itemActionType_.Get(), itemActionId_.Get());
            if (auto* preset = dynamic_cast<VoEffectPresetMenuItem*>(cell))
                preset->SetGroupName(effect->GetDisplayName());
            d->AddSubView(loaded, false);
            cell->SetText(effect->GetDisplayName(), false);
            cell->SetTextID(MakeIdMember(nullptr, "TextID", 0));
        }
        // Counted even when a cell failed to load, which leaves a gap instead of shifting the
        // later cells. With 3 cells to a column, the fifth effect is placed at r = 1, c = 1.
        if (++r == columns) {
            r = 0;
            ++c;
        }
    }
    const int64_t height = std::min(n, columns) * h;
    // Rounds up to count a part-filled column: 7 effects at 3 to a column use (7 + 2) / 3 = 3
    // columns, and no effects use 0.
    const int64_t used = (n + columns - 1) / columns;
    const int64_t width = 2 * inset.x + w * used;
    d->SetSize(CP_Size(FilterLow16(width), FilterLow16(height + 2 * inset.y)), false, false);
    d->SetFullHeight(static_cast<int32_t>(height + 36));
    // A grid one cell high gets 50 extra in place of twice the inset; the width already set is
    // kept.
    if (height == h) d->SetSize(CP_Size(d->GetWidth(), FilterLow16(height + 50)), false, false);
}
