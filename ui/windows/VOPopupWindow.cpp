#include "ui/windows/VOPopupWindow.h"

#include "core/registry/ClassRegistry.h"
#include "ui/windows/VOAppWindow.h"

VO_REGISTER_CLASS(VOPopupWindow)

VoView* VOPopupWindow::Clone() {
    auto* copy = new VOPopupWindow();
    copy->CopyWinPart(*this);
    return copy;
}

void VOPopupWindow::OnMouseDown(const CP_Point& p) {
    const bool inside = p.h >= 0 && p.v >= 0 && p.h <= GetWidth() - 1 && p.v <= GetHeight() - 1;
    if (inside || !IsVisible()) {
        VoPopupWin::OnMouseDown(p);
        return;
    }
    // The window may hold the last reference of the list; this one keeps the pop-up until it is done.
    VoSmartPtr<VoView> self;
    self = this;
    RequestRelease();
    const VoRect frame = GetFrame();
    VoView* parent = GetParent();
    Hide(false);
    if (VOAppWindow* app = VOMainWindow::GetAppWindowOfModule()) app->RemovePopup(this);
    if (parent) parent->RedrawRect(frame, true);
}
