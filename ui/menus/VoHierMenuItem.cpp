/*
 * Lets a menu item open a further menu beside itself. Reading leaves the sub-menu in subMenu_,
 * whichever stream format it came from; entering the item places it and asks the list that holds
 * the item to open it. Releasing the mouse closes an open sub-menu before the item is handled as a
 * plain one.
 */
#include "ui/menus/VoHierMenuItem.h"

#include "core/registry/ClassRegistry.h"
#include "core/streaming/VoStream.h"

VO_REGISTER_CLASS(VoHierMenuItem)
VO_REGISTER_CLASS(VoNonSelectableHierMenuItem)

void VoHierMenuItem::CopyHierPart(const VoHierMenuItem& s) {
    CopyItemPart(s);
    subMenu_ = s.subMenu_;
    windowOffset_ = s.windowOffset_;
    insetMenu_ = s.insetMenu_;
    opensOnHover_ = s.opensOnHover_;
}

VoView* VoHierMenuItem::Clone() {
    auto* copy = new VoHierMenuItem();
    copy->CopyHierPart(*this);
    return copy;
}

VoView* VoNonSelectableHierMenuItem::Clone() {
    auto* copy = new VoNonSelectableHierMenuItem();
    copy->CopyHierPart(*this);
    return copy;
}

void VoHierMenuItem::ReadFrom(VoStream& stream) {
    VoMenuItem::ReadFrom(stream);
    subMenu_ = nullptr;
    if (stream.GetVersion() >= 1.0f) {
        // subMenu_ is a shortcut to the first list element; it stays null when that element is not
        // a menu view.
        if (!insetMenu_.Get().empty()) subMenu_ = dynamic_cast<VoMenuView*>(insetMenu_.Get().front().Get());
        return;
    }
    const int32_t x = stream.ReadInt32();
    const int32_t y = stream.ReadInt32();
    windowOffset_ = VoPoint(x, y);
    VoSmartPtr<VoStreamable> object(stream.ReadObject());
    if (auto* list = dynamic_cast<VoMenuView*>(object.Get())) {
        subMenu_ = list;
        // Putting the old format's object in the list leaves both members as the newer format
        // would. An object of another type is dropped.
        insetMenu_.Get().push_back(VoSmartPtr<VoView>(subMenu_));
    }
}

void VoHierMenuItem::PlaceSubMenu() {
    if (!subMenu_) return;
    const VoRect frame = GetRootFrame();
    const VoPoint offset = windowOffset_.Get();
    // The sub-menu's top left corner goes to the item's top right, moved by the offset: right 120,
    // top 40 and offset (2, -3) give (122, 37).
    const VoPoint at(frame.right + offset.x, frame.top + offset.y);
    subMenu_->SetPosition(VoMenuView::KeepAboveWindowBottom(at, subMenu_->GetHeight()), false);
}

void VoHierMenuItem::OnMouseEnter(const CP_Point& p) {
    // The base handling comes first, so the item reacts to the pointer even when no sub-menu
    // opens.
    VoMenuItem::OnMouseEnter(p);
    // Without a sub-menu there is nothing to open.
    if (!subMenu_ || !IsEnabled() || !opensOnHover_) return;
    PlaceSubMenu();
    if (VoMenuView* list = FindList()) list->OpenSubMenu(subMenu_);
}

void VoHierMenuItem::OnMouseUp(const CP_Point& p) {
    if (subMenu_ && subMenu_->IsVisible()) {
        subMenu_->Hide(true);
        VoMenuView::RemoveFromPopups(subMenu_.Get());
    }
    VoMenuItem::OnMouseUp(p);
}
