/*
 * Runs the system colour dialog from process-wide settings; the owner is the window last passed to
 * SetDialogOwnerWindow, or none.
 */
#include "platform/CP_PickColor.h"

#include "os/CommonDialogs.h"

namespace {
os::HWND g_dialogOwner = nullptr;
os::COLORREF g_initialColor = 0;
os::COLORREF g_customColors[16] = {};
}  // namespace

void SetDialogOwnerWindow(os::HWND window) {
    g_dialogOwner = window;
}
os::HWND DialogOwnerWindow() {
    return g_dialogOwner;
}

bool PickColor(CP_RGBColor& color) {
    os::CHOOSECOLORA choose;
    choose.hwndOwner = g_dialogOwner;
    choose.rgbResult = g_initialColor;
    choose.lpCustColors = g_customColors;
    choose.Flags = os::CC_RGBINIT | os::CC_FULLOPEN | os::CC_ANYCOLOR;
    // Cancelling or a failure leaves the caller's colour as it was.
    if (!os::ChooseColorA(&choose)) return false;
    color.SetFromColorRef(choose.rgbResult);
    return true;
}
