#include "ui/controls/menus/VoCtrlMenu.h"

#include <algorithm>

#include "core/registry/ClassRegistry.h"
#include "core/settings/VoGlobals.h"
#include "core/streaming/VoStream.h"
#include "ui/canvas/VOCanvas.h"
#include "ui/windows/VOAppWindow.h"

VO_REGISTER_CLASS(VoCtrlMenu)

namespace {

int16_t Cut(int32_t v) {
    return static_cast<int16_t>(v);
}

// Width and height of a text in the style, as the item's canvas measures it.
VoPoint Measure(VoCtrlMenuItem& item, const VoString& text, const VoTextStyle& style) {
    VoSmartPtr<VOCanvas> canvas(new VOCanvas(item.GetOffscreen(), &item));
    VoRect r;
    canvas->MeasureCString(text.c_str(), r, style, 0, 0);
    return VoPoint(r.right - r.left, r.bottom - r.top);
}

// A label "#" and four characters names a string-table text, so an entry follows the chosen language;
// any other label is shown as it stands.
VoID TableLabel(const VoString& label) {
    if (label.size() != 5 || label[0] != '#') return 0;
    VoID id = 0;
    for (size_t i = 1; i < 5; ++i)
        id = (id << 8) | static_cast<uint8_t>(label[i]);
    return id;
}

VoString LabelOf(VoCtrlMenuItem& item) {
    if (item.IsSeparator()) return VoCtrlMenuItem::kSeparatorLabel;
    return item.GetTextID() ? "#" + FourCCString(item.GetTextID()) : item.GetText();
}

}  // namespace

// ---- streaming

void VoCtrlMenu::WriteTo(VoStream& stream) {
    VoCtrlButton::WriteTo(stream);
    stream.WriteInt32(margins_.left);
    stream.WriteInt32(margins_.top);
    stream.WriteInt32(margins_.right);
    stream.WriteInt32(margins_.bottom);
    stream.NewLine();
    // A menu without a window writes an empty one, so that what follows reads back in place.
    VoSmartPtr<VoMenuWindow> window = window_;
    if (!window) window = VoSmartPtr<VoMenuWindow>(new VoMenuWindow());
    stream.WriteObject(*window);
    // Old streams are written as they are read: the string their reader skips, and no selection
    // numbers before 0.91; otherwise the count and entries would be misread.
    const float version = stream.GetVersion();
    if (version <= 0.9f) stream.WriteString(VoString());
    stream.WriteUInt32(static_cast<uint32_t>(items_.size()), "MenuItems");
    stream.NewLine();
    for (VoCtrlMenuItem* item : items_) {
        stream.WriteID(item->GetActionType());
        stream.WriteUInt32(static_cast<uint32_t>(item->GetActionID()));
        stream.WriteString(LabelOf(*item));
        if (version >= 0.91f) stream.WriteInt32(item->GetSelectionNumber(), "SelectionNu");
    }
}

void VoCtrlMenu::ReadFrom(VoStream& stream) {
    VoCtrlButton::ReadFrom(stream);
    const float version = stream.GetVersion();
    margins_.left = stream.ReadInt32();
    margins_.top = stream.ReadInt32();
    margins_.right = stream.ReadInt32();
    margins_.bottom = stream.ReadInt32();
    VoSmartPtr<VoStreamable> object(stream.ReadObject());
    window_ = nullptr;
    if (auto* window = dynamic_cast<VoMenuWindow*>(object.Get())) window_ = window;
    ResetMenu();
    if (version <= 0.9f) stream.ReadString();
    const uint32_t count = stream.ReadUInt32();
    // A count beyond what the stream holds ends with the stream, not with the count.
    for (uint32_t i = 0; i < count && !stream.AtEnd(); ++i) {
        const VoID type = stream.ReadID();
        const int32_t id = static_cast<int32_t>(stream.ReadUInt32());
        const VoString label = stream.ReadString();
        const int32_t selection = version >= 0.91f ? stream.ReadInt32() : 0;
        AddItem(label, type, id, selection, label.find(VoCtrlMenuItem::kSeparatorLabel) != VoString::npos);
    }
}

VoView* VoCtrlMenu::Clone() {
    auto* copy = new VoCtrlMenu();
    copy->CopyFrom(*this);
    copy->window_ = window_;
    copy->items_ = items_;
    copy->margins_ = margins_;
    copy->stretched_ = stretched_;
    return copy;
}

// ---- entries and layout

void VoCtrlMenu::ResetMenu() {
    items_.clear();
    stretched_ = false;
    if (!window_) return;
    // Entries the window's own stream brought back are rebuilt from the list; without this a menu
    // written and read again would show each entry twice.
    for (const VoSmartPtr<VoView>& child : VoViewList(window_->SubViews()))
        if (dynamic_cast<VoCtrlMenuItem*>(child.Get())) window_->RemoveSubView(child.Get());
    window_->SetPosition(VoPoint(0, 0), false);
    window_->SetSizeFromRect(CP_Rect(0, 0, 2, 2), false, false);
    window_->Hide(false);
}

VoCtrlMenuItem* VoCtrlMenu::CreateItem(VoView* parent, const CP_Rect& frame, bool separator) {
    auto* item = new VoCtrlMenuItem(parent, frame, separator);
    // The parent's list holds the item; the creator's reference goes.
    VoSmartPtr<VoCtrlMenuItem> adopted(item);
    return parent ? item : nullptr;
}

void VoCtrlMenu::AddItem(const VoString& label, VoID type, int32_t id, int32_t selection, bool separator) {
    if (!window_) return;
    const int32_t w = window_->GetWidth();
    VoCtrlMenuItem* item = CreateItem(window_.Get(), CP_Rect(0, 0, Cut(w - 2), 20), separator);
    if (!item) return;
    item->SetTextStyle(GetTextStyle());
    items_.push_back(item);
    if (!separator) {
        item->SetAction(type, id);
        item->SetText(label, false);
        if (const VoID text = TableLabel(label)) item->SetTextFromTable(text);
        item->SetTextColor(PxRgba64(0, 0, 0, 65535));
        item->FindShortcut();
        item->SetTextInset(VoPoint(3, 0));
        item->SetJustify(kVoJustifyLeft);
        item->Enable();
        item->SetDim(false);
    }
    item->SetSelectionNumber(selection);
    if (GetParent()) LayoutMenu();
    item->Show(true);
}

void VoCtrlMenu::LayoutMenu() {
    if (!window_) return;
    VoMenuWindow& window = *window_;
    const VoRect b = window.GetLocalBounds();
    if (b.right == b.left || b.bottom == b.top) return;
    const VoTextStyle style = GetTextStyle();
    int32_t available = b.right - b.left, y = 14;
    bool widened = false;
    for (VoCtrlMenuItem* item : items_) {
        const VoPoint text = Measure(*item, item->GetText(), style);
        // A left-justified label starts at twice its inset: the item makes room for that too, or the
        // label's last letters are cut.
        const int32_t lead = item->GetJustify() == kVoJustifyLeft ? 2 * item->GetTextInset().x : 0;
        if (text.x + lead > item->GetWidth() || text.y > item->GetHeight())
            item->SetSize(CP_Size(Cut(text.x + 4 + lead), Cut(text.y)), false, false);
        if (item->GetWidth() > available - margins_.left - margins_.right) {
            available = item->GetWidth() + margins_.left + margins_.right;
            window.SetSize(CP_Size(Cut(available), window.GetHeight()), false, false);
            widened = true;
        }
        item->SetPosition(VoPoint(b.left, b.top + y), false);
        y += item->GetHeight();
    }
    y += margins_.top + margins_.bottom;
    if (y > b.bottom - b.top) window.SetSize(CP_Size(window.GetWidth(), Cut(y)), false, false);

    int32_t shortcut = 0, label = 0;
    for (VoCtrlMenuItem* item : items_) {
        if (item->HasShortcut()) shortcut = std::max(shortcut, Measure(*item, item->GetShortcut(), style).x);
        label = std::max(label, Measure(*item, item->GetText(), style).x);
    }
    if (shortcut > 0) {
        if (shortcut + 15 > window.GetWidth() - label) {
            window.SetSize(CP_Size(Cut(window.GetWidth() + shortcut + 15), window.GetHeight()), false, false);
            widened = true;
        }
        const VoRect now = window.GetLocalBounds();
        for (VoCtrlMenuItem* item : items_)
            item->SetShortcutPos(
                VoPoint((now.right - now.left) - (shortcut + 3) - margins_.right - margins_.left, 0));
    }
    // Once stretched, the items stay stretched: a later layout of a window already wide enough widens
    // nothing but must not leave them at the left edge.
    if (widened) stretched_ = true;
    if (!stretched_) return;
    for (VoCtrlMenuItem* item : items_) {
        const VoRect own = item->GetLocalBounds();
        // The right edge is inclusive: the item ends one pixel before the right margin, so that its width
        // is the window's less the margins and the next layout does not widen the window by one again.
        item->SetSizeFromRect(CP_Rect(Cut(margins_.left), Cut(own.top),
                                      Cut(window.GetWidth() - margins_.right - 1), Cut(own.bottom)),
                              false, false);
        const VoPoint at = item->GetPosition();
        item->SetPosition(VoPoint(at.x + margins_.left, at.y), false);
    }
}

// ---- opening

void VoCtrlMenu::OnAttached() {
    VoCtrlButton::OnAttached();
    LayoutMenu();
}

void VoCtrlMenu::OnMouseDown(const CP_Point& p) {
    VoCtrlButton::OnMouseDown(p);
    if (!window_) return;
    LayoutMenu();
    const VoGlobals* g = VoGlobals::Get();
    VOAppWindow* app = g ? g->GetAppWindow() : nullptr;
    if (!app) return;
    VoSmartPtr<VoView> window;
    window = window_.Get();
    app->AddPopup(window);
    window_->Show(false);
    PlaceMenuWindow(false);
    window_->RequestCapture();
    window_->Refresh(true);
}

void VoCtrlMenu::PlaceMenuWindow(bool beside) {
    if (!window_) return;
    const VoRect c = GetRootFrame();
    int32_t x = beside ? c.right : c.left;
    const int32_t y = (beside ? c.top : c.bottom) - 10;
    if (VoView* parent = window_->GetParent()) {
        const VoRect p = parent->GetLocalBounds();
        const VoRect m = window_->GetRootFrame();
        if ((m.right - m.left) + x > p.right) x -= (m.right - m.left) + x - p.right;
    }
    window_->SetPosition(VoPoint(x, y), false);
}
