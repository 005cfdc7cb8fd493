/*
 * Carries out leaving the program and the view's answers to transparency, redraw and desktop
 * background messages. Both exit actions have the target view close its documents first and
 * announce the exit only when that succeeded; one then relies on the window's quit flag, the other
 * sends the close-window message itself. The update action tries its special messages in turn and
 * ends in a plain redraw for the rest. Its transparency branches work on the registered settings,
 * looked up at each call.
 */
#include "app/docview/VoPreExitActions.h"

#include "app/docview/VoDocumentView.h"
#include "app/docview/VoGlobalTransparency.h"
#include "app/messages/AppMessages.h"
#include "core/actions/TakePayload.h"
#include "core/actions/VoActionHandler.h"
#include "core/registry/ClassRegistry.h"
#include "core/settings/VoGlobals.h"
#include "core/settings/VoPreferenceObj.h"
#include "document/messages/DocumentMessages.h"
#include "ui/controls/colour/VoColorPalette.h"
#include "ui/messages/UiMessages.h"
#include "ui/windows/VOAppWindow.h"

VO_REGISTER_CLASS(VoPreExitAction)
VO_REGISTER_CLASS(VoMenuPreExitAction)
VO_REGISTER_CLASS(VoUpdateDocumentViewAction)
VO_REGISTER_CLASS(VoSetBackImageAction)

namespace {

void SendZero(VoMessage message) {
    VoSmartPtr<VoInt32ActionData> zero(new VoInt32ActionData(0, true));
    VoActionHandler::Get().SendAction(message, zero.Get());
}

VoDocumentView* TargetView(const VoActionStreamable& action) {
    return dynamic_cast<VoDocumentView*>(action.GetTarget());
}

}  // namespace

// False has two causes, a missing view and a close that did not go through; hasView lets the
// caller tell them apart.
bool VoPreExitAction::CloseAll(bool& hasView) const {
    VoDocumentView* view = TargetView(*this);
    hasView = view != nullptr;
    return view && view->CloseAllDocuments();
}

void VoPreExitAction::Execute(void*, VoID, int32_t, VoActionData*) {
    bool hasView = false;
    const bool closed = CloseAll(hasView);
    if (!hasView) return;
    VoGlobals* g = VoGlobals::Get();
    VOAppWindow* window = g ? g->GetAppWindow() : nullptr;
    // Set on both outcomes, before the early return, so a refused close also clears a true left by
    // an earlier attempt.
    if (window) window->SetQuitOnClose(closed);
    if (!closed) return;
    SendZero(docview_app_msg::kQuitting);
    SendZero(file_msg::kAllClosed);
}

void VoMenuPreExitAction::Execute(void*, VoID, int32_t, VoActionData*) {
    bool hasView = false;
    // A missing view and a refused close end alike here, so hasView is not looked at.
    if (!CloseAll(hasView)) return;
    SendZero(docview_app_msg::kQuitting);
    SendZero(file_msg::kAllClosed);
    SendZero(file_msg::kCloseWindow);
}

void VoUpdateDocumentViewAction::Execute(void* sender, VoID type, int32_t id, VoActionData* data) {
    // The render request below goes out with this action as its sender; this test keeps such a
    // message from being handled here again.
    if (sender == static_cast<void*>(this)) return;
    // Any view will do for the mask colour branches; only the redraws at the end need a document
    // view, which is why that cast is tested later.
    VoView* target = dynamic_cast<VoView*>(GetTarget());
    if (!target || sender == static_cast<void*>(target)) return;
    auto* view = dynamic_cast<VoDocumentView*>(target);
    VoGlobalTransparency* settings = VoGlobalTransparency::Find();
    if (transparency_msg::kChooseMaskColour.Is(type, id)) {
        VoSmartPtr<VoView> loaded(LoadInterfaceView(".\\Styles\\Dialogs\\Colorpicker.iqu"));
        auto* palette = dynamic_cast<VoColorPalette*>(loaded.Get());
        if (!palette) return;
        // The palette is aimed at the same pair that the mask colour branch below takes, so a
        // chosen colour can come back to this action.
        palette->SetTarget(transparency_msg::kMaskColour.type, transparency_msg::kMaskColour.id);
        VoGlobals* g = VoGlobals::Get();
        if (auto* colour =
                g ? dynamic_cast<VoColorPreferenceObj*>(g->FindPreference(FourCC("LCOL"))) : nullptr)
            palette->SetColor(colour->GetColor(), true);
        palette->Show(true);
        return;
    }
    if (transparency_msg::kShowMaskColour.Is(type, id)) {
        if (!settings) return;
        // Written to the field directly, not through SetMaskDisplay, so the last mode stays as it
        // was. It is set before the render request so that the render finds the new mode.
        settings->maskDisplay = 'C';
        VoSmartPtr<VoBoolActionData> on(new VoBoolActionData(true, true));
        VoActionHandler::Get().SendFrom(this, docview_msg::kNeedsRender, *on);
        return;
    }
    if (transparency_msg::kMaskColour.Is(type, id)) {
        if (!settings) return;
        VoTakeIf(transparency_msg::kMaskColour, type, id, data, [&](VoColorActionData& colour) {
            colour.GetColor().ToRgbaBytes(settings->maskColor);
            settings->maskDisplay = 'C';
            target->Refresh(true);
        });
        return;
    }
    if (!view) return;
    // Only the id is compared, whatever the type. The redraw is then limited to the visible part
    // of the document, converted to view coordinates.
    if (id == docview_msg::kRenderAgain.id) {
        view->RedrawRect(view->DocumentToViewRect(view->GetVisibleDocumentRect()), true);
        return;
    }
    view->Redraw();
}

void VoSetBackImageAction::Execute(void* sender, VoID type, int32_t id, VoActionData* data) {
    VoDocumentView* view = TargetView(*this);
    if (!view || sender == static_cast<void*>(this) || sender == static_cast<void*>(view)) return;
    VoTakeIf(docview_msg::kDesktopTexturePath, type, id, data,
             [&](VoStringActionData& path) { view->SetDesktopTexturePath(path.GetString()); });
    // Only true acts: false does not take the texture away, and the plain colour has its own
    // message below.
    VoTakeIf(docview_msg::kShowDesktopTexture, type, id, data, [&](VoBoolActionData& on) {
        if (on.GetBool()) view->ShowDesktopTexture();
    });
    VoTakeIf(docview_msg::kDesktopColor, type, id, data,
             [&](VoColorActionData& colour) { view->SetDesktopColor(colour.GetColor()); });
    VoTakeIf(docview_msg::kShowDesktopColor, type, id, data, [&](VoBoolActionData& on) {
        if (on.GetBool()) view->ShowDesktopColor();
    });
}
