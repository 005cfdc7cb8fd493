/*
 * Opens and closes pop-up windows, and passes mouse capture and pointer visibility on to the view
 * or the operating system. Opening shows, lists and then captures; closing hides, releases and
 * then unlists. Both leave a view that is not a VoPopupWin untouched.
 */
#include "ui/actions/VoPopupActions.h"

#include "core/registry/ClassRegistry.h"
#include "core/settings/VoGlobals.h"
#include "os/Input.h"
#include "ui/windows/VOAppWindow.h"
#include "ui/windows/VoWin.h"

VO_REGISTER_CLASS(VoShowPopupAction)
VO_REGISTER_CLASS(VoHidePopupAction)
VO_REGISTER_CLASS(VoSetCaptureAction)
VO_REGISTER_CLASS(VoReleaseCaptureAction)
VO_REGISTER_CLASS(VoShowCursorAction)
VO_REGISTER_CLASS(VoHideCursorAction)

namespace {

VOAppWindow* AppWindow() {
    // Null without globals or without a window; the callers then skip only the pop-up list and
    // still do the rest.
    VoGlobals* globals = VoGlobals::Get();
    return globals ? globals->GetAppWindow() : nullptr;
}

}  // namespace

void VoSetCaptureAction::Act(VoView& target, VoActionData*, bool) {
    target.RequestCapture();
}

void VoReleaseCaptureAction::Act(VoView& target, VoActionData*, bool) {
    target.RequestRelease();
}

void VoShowCursorAction::Act(VoView&, VoActionData*, bool) {
    os::ShowCursor(os::TRUE);
}

void VoHideCursorAction::Act(VoView&, VoActionData*, bool) {
    // The system keeps a count, so a hide is undone by one matching show.
    os::ShowCursor(os::FALSE);
}

void VoShowPopupAction::Act(VoView& target, VoActionData*, bool) {
    if (!dynamic_cast<VoPopupWin*>(&target)) return;
    target.Show(false);
    if (VOAppWindow* app = AppWindow()) {
        VoSmartPtr<VoView> popup;
        popup = &target;
        app->AddPopup(popup);
    }
    target.RequestCapture();
    // Show(false) drew nothing, so this refresh is what makes the pop-up appear.
    target.Refresh(true);
}

void VoHidePopupAction::Act(VoView& target, VoActionData*, bool) {
    if (!dynamic_cast<VoPopupWin*>(&target)) return;
    target.Hide(true);
    target.RequestRelease();
    if (VOAppWindow* app = AppWindow()) app->RemovePopup(&target);
}
