/*
 * Fills and places the list of a drop-down menu whose views come from interface files. Reading
 * from a stream finds the parts, adds to the menu the actions that put a chosen item's text in its
 * title, then turns the specifications into item views and places the list. Run-time additions
 * take the same parts but grow the list row by row and do not place it again. Everything hangs on
 * the part pointers: each step checks those it needs and does nothing when they are null.
 */
#include "ui/menus/VoPopupMenuCluster.h"

#include "core/catalog/VoCat.h"
#include "core/registry/ClassRegistry.h"
#include "core/streaming/VoMemoryStream.h"
#include "core/streaming/VoParserText.h"
#include "core/streaming/VoStream.h"
#include "os/Debug.h"
#include "ui/controls/buttons/VoCtrlButton.h"
#include "ui/menus/VoMenu.h"
#include "ui/menus/VoMenuItem.h"
#include "ui/menus/VoMenuView.h"
#include "ui/scroll/VoScrollerView.h"
#include "ui/windows/VOAppWindow.h"

VO_REGISTER_CLASS(VoPopupMenuCluster)

namespace {

// Upper limit on the items read from a legacy stream, whatever count the stream states.
constexpr size_t kMaxLegacyItems = 4096;

// Narrows to the 16-bit fields of CP_Size, so widths and heights must stay within -32768 to 32767.
CP_Size Size(int32_t w, int32_t h) {
    return CP_Size{static_cast<int16_t>(w), static_cast<int16_t>(h)};
}

// An action of the text-action classes made by name from its member block, so that the chooser needs
// only their registration; null while no such class is registered.
VoSmartPtr<VoActionStreamable> MakeTextAction(const char* className, const std::string& block) {
    VoSmartPtr<VoStreamable> made(ClassRegistry::Instance().Create(className));
    auto* action = dynamic_cast<VoActionStreamable*>(made.Get());
    if (!action) return nullptr;
    VoMemoryStream stream;
    stream.Open();
    UseTextEncoding(stream);
    stream.WriteRaw(block.data(), static_cast<uint32_t>(block.size()));
    // Writing left the position at the end of the block; reading has to start at its first byte.
    stream.SetPosition(0);
    stream.SetVersion(1.31f);
    action->ReadFrom(stream);
    // The result takes hold of the action before "made" lets go of it on return.
    VoSmartPtr<VoActionStreamable> result;
    result = action;
    return result;
}

// Puts the text in quotes, with a backslash before each quote or backslash inside, so that the
// text cannot end its own string early: a"b becomes "a\"b".
std::string Quoted(const VoString& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

// Spells the type as its four characters, highest byte first: type 0x4D454E55 with id 3 gives
// ActionType('MENU') ActionID(3).
std::string PairText(VoID type, int32_t id) {
    char code[5] = {char(type >> 24), char(type >> 16), char(type >> 8), char(type), 0};
    return "ActionType('" + std::string(code) + "') ActionID(" + std::to_string(id) + ")";
}

}  // namespace

// --- parts

void VoPopupMenuCluster::FindParts() {
    // The lookups form a chain: the list comes from the menu, the scroller and arrows from the
    // list, the container and template from the scroller. A missing link leaves everything below
    // it null.
    menu_ = dynamic_cast<VoMenu*>(FindSubView(FourCC("MENU")));
    list_ = menu_ ? dynamic_cast<VoMenuView*>(menu_->GetDropDown()) : nullptr;
    scroller_ = list_ ? dynamic_cast<VoScrollerView*>(list_->FindSubView(FourCC("SCRV"))) : nullptr;
    scrollDown_ = list_ ? dynamic_cast<VoCtrl*>(list_->FindSubView(FourCC("SCDN"))) : nullptr;
    scrollUp_ = list_ ? dynamic_cast<VoCtrl*>(list_->FindSubView(FourCC("SCUP"))) : nullptr;
    container_ = scroller_ ? scroller_->FindSubView(FourCC("VtsC")) : nullptr;
    template_ = scroller_ ? dynamic_cast<VoMenuItem*>(scroller_->FindSubView(FourCC("ITM1"))) : nullptr;
}

bool VoPopupMenuCluster::HasAllParts() const {
    return menu_ && list_ && scroller_ && scrollUp_ && scrollDown_ && container_ && template_;
}

// Needs menu_ to be set; both callers check it first. For 'MENU', 3 and the text Open the block
// reads { ActionType('MENU') ActionID(3) AfterColon(true) } "Open".
void VoPopupMenuCluster::AddTextAction(VoID type, int32_t id, const VoString& text) {
    VoSmartPtr<VoActionStreamable> action = MakeTextAction(
        "VoControlTextAction", "{ " + PairText(type, id) + " AfterColon(true) } " + Quoted(text));
    if (action) menu_->AddAction(action);
}

// With "MultiActions" each specification gets an action of its own that carries its text. Without
// it a single action listens on the menu's own pair, and a menu whose type is 0 gets none.
void VoPopupMenuCluster::RegisterTextActions() {
    if (!menu_) return;
    if (!multiActions_.Get()) {
        if (menu_->GetActionType() == 0) return;
        VoSmartPtr<VoActionStreamable> action = MakeTextAction(
            "VoSetCtrlTextAction",
            "{ " + PairText(menu_->GetActionType(), menu_->GetActionID()) + " AfterColon(true) }");
        if (action) menu_->AddAction(action);
        return;
    }
    for (const VoSmartPtr<VoMenuItemSpec>& spec : items_.Get())
        if (spec) AddTextAction(spec->GetActionType(), spec->GetActionID(), spec->GetText());
}

void VoPopupMenuCluster::FitMenu() {
    if (!menu_) return;
    menu_->SetSize(Size(GetWidth(), GetHeight()), false, false);
    if (auto* pass = dynamic_cast<VoPassToParentCtrl*>(menu_->FindSubView(FourCC("PASS"))))
        pass->SetPosition(VoPoint(GetWidth() - pass->GetWidth(), pass->GetPosition().y), false);
}

VoSmartPtr<VoMenuItem> VoPopupMenuCluster::ReadItem() const {
    VoSmartPtr<VoStreamable> root(LoadInterfaceRoot(itemPath_.Get().c_str(), [](const VoStreamable& o) {
        return dynamic_cast<const VoMenuItem*>(&o) != nullptr;
    }));
    auto* item = dynamic_cast<VoMenuItem*>(root.Get());
    if (!item) {
        os::OutputDebugStringA(
            ("Orvelle: chooser item file \"" + itemPath_.Get() + "\" gives no menu item").c_str());
        return nullptr;
    }
    VoSmartPtr<VoMenuItem> result;
    result = item;
    return result;
}

// --- building and placing

void VoPopupMenuCluster::BuildItems() {
    // The first specification goes into the template already in the layout; the others are stacked
    // below it, one template height apart. With the template at y 0, height 20 and three
    // specifications, the new items sit at 20 and 40 and the stack's bottom is 60.
    const ItemList& specs = items_.Get();
    FitMenu();
    // Without every part there is nothing to stack the items in.
    if (!HasAllParts() || specs.empty() || !specs.front()) return;
    const VoMenuItemSpec& first = *specs.front();
    template_->SetAction(first.GetActionType(), first.GetActionID());
    template_->SetText(first.GetText(), false);
    template_->SetAuxString(first.GetAuxString());
    const VoPoint at = template_->GetPosition();
    const int32_t h = template_->GetHeight();
    VoPoint next(at.x, at.y + h);
    for (size_t i = 1; i < specs.size(); ++i) {
        if (!specs[i]) continue;
        // An item file that gives no item ends the stack.
        VoSmartPtr<VoMenuItem> item = ReadItem();
        if (!item) break;
        item->SetPosition(next, false);
        item->SetAction(specs[i]->GetActionType(), specs[i]->GetActionID());
        item->SetText(specs[i]->GetText(), false);
        item->SetAuxString(specs[i]->GetAuxString());
        VoTextStyle style = item->GetTextStyle();
        style.face = "Arial";
        item->SetTextStyle(style);
        container_->AddSubView(VoSmartPtr<VoView>(item), false);
        // Moves on only after an item was added, so a null specification leaves no gap between
        // rows.
        next.y += h;
    }
    PlaceList(at.y + static_cast<int32_t>(specs.size()) * h);
}

void VoPopupMenuCluster::PlaceList(int32_t stackBottom) {
    if (!HasAllParts()) return;
    const VOAppWindow* app = VoMenuView::AppWindow();
    const VoRect bounds = app ? app->GetLocalBounds() : VoRect(0, 0, 0, 0);
    const int32_t H = bounds.bottom - bounds.top;
    const int32_t half = H / 2;
    const int32_t T = menu_->GetRootFrame().top;
    const int32_t L = list_->GetHeight();
    // The list goes above only when the menu's top is in the lower half and the room below is
    // under 100 or no more than the list's height. In a window 600 high, a top at 520 leaves 80
    // and moves it; a top at 400 leaves 200 and moves a list of 250 but not one of 150. Without an
    // application window the list stays where it is.
    const bool moveUp = app && T > half && (H - T < 100 || L >= H - T);
    // Puts the list's bottom edge on the menu's top edge and its left edge 20 short of the menu's
    // right one. L is the height measured on entry, before the list is resized below.
    auto moveList = [&] {
        if (!moveUp) return;
        const VoPoint m = menu_->GetPosition();
        list_->SetPosition(LocalToRoot(VoPoint(m.x + menu_->GetWidth() - 20, m.y - L)), false);
    };
    if (L < stackBottom) {
        scroller_->SetPosition(VoPoint(15, scrollUp_->GetHeight()), false);
        // The container takes the full height of the stack while the scroller keeps its own, which
        // leaves something to scroll.
        container_->SetSize(Size(container_->GetWidth(), stackBottom), false, false);
        moveList();
        // With a scroller of 200 and arrows of 15 each the list becomes 250 high, and the down
        // arrow goes to y 220.
        list_->SetSize(Size(list_->GetWidth(),
                            scroller_->GetHeight() + scrollUp_->GetHeight() + scrollDown_->GetHeight() + 20),
                       false, false);
        scrollDown_->SetPosition(VoPoint(scrollDown_->GetPosition().x, scroller_->GetHeight() + 20), false);
        scrollDown_->Show(true);
        scrollUp_->Show(true);
        scrollDown_->Enable();
        scrollUp_->Enable();
    } else {
        moveList();
        scrollDown_->Hide(true);
        scrollUp_->Hide(true);
        scrollDown_->Disable();
        scrollUp_->Disable();
    }
}

// Makes room for a row at y and never shrinks: y 40, height 20 and border 2 need 62, so a
// container of 80 stays as it is. Otherwise the container, list and scroller all get the
// container's width and the new height.
void VoPopupMenuCluster::Grow(int32_t y) {
    if (!container_ || !template_) return;
    const int32_t bottom = y + template_->GetHeight() + menuBorder_.Get();
    if (container_->GetHeight() > bottom) return;
    const CP_Size size = Size(container_->GetWidth(), bottom);
    container_->SetSize(size, false, false);
    if (list_) list_->SetSize(size, false, false);
    if (scroller_) scroller_->SetSize(size, false, false);
}

// --- run-time items

void VoPopupMenuCluster::AddItem(const VoString& text, VoID type, int32_t id, bool refresh) {
    if (!menu_) FindParts();
    FitMenu();
    if (multiActions_.Get() && menu_) AddTextAction(type, id, text);
    // The literal "text" is the only mark of a free template; ClearItems sets it again for the
    // next AddItem.
    if (template_ && template_->GetText() == "text") {
        template_->SetAction(type, id);
        template_->SetTextID(MakeIdMember(nullptr, "TextID", 0));
        template_->SetText(text, true);
        Grow(template_->GetPosition().y);
    } else if (template_ && container_) {
        VoSmartPtr<VoMenuItem> item = ReadItem();
        if (!item) return;
        item->SetAction(type, id);
        item->SetText(text, false);
        AppendItemView(item);
    }
    if (refresh) Refresh(true);
}

void VoPopupMenuCluster::AppendItemView(const VoSmartPtr<VoMenuItem>& item) {
    if (!menu_) FindParts();
    if (!item || !container_ || !template_) return;
    // Counted before the item is added, so it is the new row's index: with three views inside,
    // height 20 and the template at y 0, the item goes to y 60.
    const int32_t n = static_cast<int32_t>(container_->CountSubViews());
    const VoPoint at = template_->GetPosition();
    item->SetPosition(VoPoint(at.x, at.y + template_->GetHeight() * n), false);
    container_->AddSubView(VoSmartPtr<VoView>(item), false);
    Grow(item->GetPosition().y);
}

void VoPopupMenuCluster::ClearItems(bool redraw) {
    if (!menu_) FindParts();
    if (container_) {
        while (container_->CountSubViews() > 1) {
            // Held here so that the view outlives its removal from the container.
            VoSmartPtr<VoView> first = container_->SubViews().front();
            first->OnDetached();
            container_->RemoveSubView(first.Get());
        }
        if (auto* last = container_->SubViews().empty()
                             ? nullptr
                             : dynamic_cast<VoMenuItem*>(container_->SubViews().front().Get())) {
            // The view left over is the last one in the container, not necessarily the old
            // template, so it takes over the template's ID, by which FindParts looks it up, as
            // well as its text and place.
            last->SetID(FourCC("ITM1"));
            last->SetText("text", false);
            last->SetPosition(VoPoint(0, 0), false);
            template_ = last;
        }
    }
    Grow(0);
    if (redraw) Redraw();
}

// Empties the scroller itself, not just the container as ClearItems does, and flattens it to
// height 0.
void VoPopupMenuCluster::RemoveAllItems(bool redraw) {
    if (!scroller_) return;
    scroller_->ClearSubViews();
    scroller_->SetSize(Size(scroller_->GetWidth(), 0), false, false);
    if (redraw) Redraw();
}

// --- streaming and copying

void VoPopupMenuCluster::ReadFrom(VoStream& stream) {
    VoClusterView::ReadFrom(stream);
    if (stream.GetVersion() < 1.0f) {
        // The order here must match WriteTo: flag, path, count, then type, id and text for each
        // item.
        multiActions_ = stream.ReadBool();
        itemPath_ = stream.ReadString();
        const int32_t count = stream.ReadInt32();
        // A damaged count must not loop: the items stop at the end of the data.
        for (int32_t i = 0; i < count && static_cast<size_t>(i) < kMaxLegacyItems && !stream.AtEnd(); ++i) {
            const VoID type = stream.ReadID();
            const int32_t id = stream.ReadInt32();
            const VoString text = stream.ReadString();
            items_.Get().push_back(VoSmartPtr<VoMenuItemSpec>(new VoMenuItemSpec(type, id, text)));
        }
    }
    // The parts come first, since the actions need the menu and the building needs all of them.
    // The built flag is set even when there were no items, so a later reading registers actions
    // again but stacks nothing.
    FindParts();
    if (createActions_.Get()) RegisterTextActions();
    if (!built_ && !items_.Get().empty()) BuildItems();
    built_ = true;
}

void VoPopupMenuCluster::WriteTo(VoStream& stream) {
    VoClusterView::WriteTo(stream);
    if (stream.GetVersion() >= 1.0f) return;
    stream.WriteBool(multiActions_.Get());
    stream.WriteString(itemPath_.Get(), "Path");
    // The legacy form is written with a count of 0, so reading it back yields no items from this
    // part.
    stream.WriteInt32(0, "Items");
}

VoView* VoPopupMenuCluster::Clone() {
    auto* copy = new VoPopupMenuCluster();
    copy->CopyClusterPart(*this);
    copy->built_ = built_;
    // These point at the same views as the original's, so adding or clearing items through the
    // copy changes the views the original refers to.
    copy->scroller_ = scroller_;
    copy->scrollUp_ = scrollUp_;
    copy->scrollDown_ = scrollDown_;
    copy->container_ = container_;
    copy->menu_ = menu_;
    copy->list_ = list_;
    copy->template_ = template_;
    copy->itemPath_ = itemPath_;
    copy->multiActions_ = multiActions_;
    copy->createActions_ = createActions_;
    copy->items_ = items_;
    copy->menuBorder_ = menuBorder_;
    return copy;
}
