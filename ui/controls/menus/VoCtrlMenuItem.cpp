/*
 * Draws one row of a pop-up menu, either a separator or a label with an optional shortcut column,
 * and turns a mouse release into the row's action. The release first closes the window that holds
 * the row and repaints what lay beneath, then sends the action.
 */
#include "ui/controls/menus/VoCtrlMenuItem.h"

#include "core/actions/VoActionHandler.h"
#include "core/registry/ClassRegistry.h"
#include "core/settings/VoGlobals.h"
#include "core/settings/VoKeyBinding.h"
#include "ui/canvas/VOCanvas.h"
#include "ui/windows/VOAppWindow.h"

VO_REGISTER_CLASS(VoCtrlMenuItem)

namespace {

constexpr PxRgba64 kBlack{0, 0, 0, 65535};
constexpr PxRgba64 kEngraving{16383, 16383, 16383, 65535};
constexpr PxRgba64 kWhite{65535, 65535, 65535, 65535};

}  // namespace

VoCtrlMenuItem::VoCtrlMenuItem() {
    CentreText();
}

VoCtrlMenuItem::VoCtrlMenuItem(VoView* parent, const CP_Rect& frame, bool separator)
    : VoCtrl(parent, frame), separator_(separator) {
    CentreText();
}

VoView* VoCtrlMenuItem::Clone() {
    auto* copy = new VoCtrlMenuItem();
    copy->CopyFrom(*this);
    copy->separator_ = separator_;
    copy->selection_ = selection_;
    copy->shortcut_ = shortcut_;
    copy->hasShortcut_ = hasShortcut_;
    copy->shortcutPos_ = shortcutPos_;
    return copy;
}

// The lookup goes by the item's action pair, so the action must be set before this is called.
// Without globals, key bindings or a match, hasShortcut_ stays as it was.
void VoCtrlMenuItem::FindShortcut() {
    const VoGlobals* g = VoGlobals::Get();
    auto* bindings = g ? dynamic_cast<VoKeyBinding*>(g->FindPreference(FourCC("KEYB"))) : nullptr;
    if (bindings && bindings->ShortcutFor(GetActionType(), GetActionID(), shortcut_)) hasShortcut_ = true;
}

void VoCtrlMenuItem::DrawContent(const VoRect& rect) {
    VoCtrl::DrawContent(rect);
    VoImage* image = GetOffscreen();
    if (!image) return;
    const VoRect b = GetLocalBounds();
    if (separator_) {
        // A dark line with a white one directly below gives the engraved look: bounds from 0 to 20
        // put them at 10 and 11.
        const int32_t y = (b.bottom - b.top) / 2;
        image->DrawLine(VoPoint(b.left, y), VoPoint(b.right, y), kEngraving, 0, false, nullptr, 0);
        image->DrawLine(VoPoint(b.left, y + 1), VoPoint(b.right, y + 1), kWhite, 0, false, nullptr, 0);
        return;
    }
    if (!hasShortcut_) return;
    // Clipped to the item: the column lies inside it.
    VoSmartPtr<VOCanvas> canvas(new VOCanvas(image, this));
    canvas->DrawTextRun(b, shortcut_, shortcutPos_, kBlack, GetTextStyle(), 0.0f);
}

void VoCtrlMenuItem::OnMouseUp(const CP_Point& p) {
    VoCtrl::OnMouseUp(p);
    // The smart pointer keeps the window alive through the steps below, even if removing the popup
    // drops another reference to it.
    VoSmartPtr<VoView> window;
    window = GetParent();
    if (window) {
        window->RequestRelease();
        VoSmartPtr<VoView> under;
        under = window->GetParent();
        // Parent and frame are taken before the popup is removed, because the repaint at the end
        // still needs them.
        const VoRect area = window->GetFrame();
        window->Hide(false);
        const VoGlobals* g = VoGlobals::Get();
        if (VOAppWindow* app = g ? g->GetAppWindow() : nullptr) app->RemovePopup(window.Get());
        if (under) under->RedrawRect(area, true);
    }
    // Sent once the capture is released and the menu is gone, so a receiver that opens a window of
    // its own does not compete with this one.
    Trigger();
}

void VoCtrlMenuItem::Trigger() {
    VoSmartPtr<VoBoolActionData> chosen(new VoBoolActionData(true, true));
    VoActionHandler::Get().SendAction(VoFilePair(*this), chosen.Get());
}
