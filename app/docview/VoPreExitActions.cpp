#include "app/docview/VoPreExitActions.h"

#include "app/docview/VoDocumentView.h"
#include "app/docview/VoGlobalTransparency.h"
#include "core/actions/VoActionHandler.h"
#include "core/registry/ClassRegistry.h"
#include "core/settings/VoGlobals.h"
#include "core/settings/VoPreferenceObj.h"
#include "ui/controls/colour/VoColorPalette.h"
#include "ui/windows/VOAppWindow.h"

VO_REGISTER_CLASS(VoPreExitAction)
VO_REGISTER_CLASS(VoMenuPreExitAction)
VO_REGISTER_CLASS(VoUpdateDocumentViewAction)
VO_REGISTER_CLASS(VoSetBackImageAction)

namespace {

void SendZero(VoID type, int32_t id) {
    VoSmartPtr<VoInt32ActionData> zero(new VoInt32ActionData(0, true));
    VoActionHandler::Get().SendAction(type, id, zero.Get());
}

VoDocumentView* TargetView(const VoActionStreamable& action) {
    return dynamic_cast<VoDocumentView*>(action.GetTarget());
}

}  // namespace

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
    if (window) window->SetQuitOnClose(closed);
    if (!closed) return;
    SendZero(FourCC("APPA"), 1);
    SendZero(FourCC("FILE"), 22);
}

void VoMenuPreExitAction::Execute(void*, VoID, int32_t, VoActionData*) {
    bool hasView = false;
    if (!CloseAll(hasView)) return;
    SendZero(FourCC("APPA"), 1);
    SendZero(FourCC("FILE"), 22);
    SendZero(FourCC("FILE"), 12);
}

void VoUpdateDocumentViewAction::Execute(void* sender, VoID type, int32_t id, VoActionData* data) {
    if (sender == static_cast<void*>(this)) return;
    VoView* target = dynamic_cast<VoView*>(GetTarget());
    if (!target || sender == static_cast<void*>(target)) return;
    auto* view = dynamic_cast<VoDocumentView*>(target);
    VoGlobalTransparency* settings = VoGlobalTransparency::Find();
    if (type == FourCC("VIEW") && id == 15) {
        VoSmartPtr<VoView> loaded(LoadInterfaceView(".\\Styles\\Dialogs\\Colorpicker.iqu"));
        auto* palette = dynamic_cast<VoColorPalette*>(loaded.Get());
        if (!palette) return;
        palette->SetTarget(FourCC("GLOB"), 9);
        VoGlobals* g = VoGlobals::Get();
        if (auto* colour =
                g ? dynamic_cast<VoColorPreferenceObj*>(g->FindPreference(FourCC("LCOL"))) : nullptr)
            palette->SetColor(colour->GetColor(), true);
        palette->Show(true);
        return;
    }
    if (type == FourCC("VIEW") && id == 16) {
        if (!settings) return;
        settings->maskDisplay = 'C';
        VoSmartPtr<VoBoolActionData> on(new VoBoolActionData(true, true));
        VoActionHandler::Get().SendActionFrom(this, FourCC("DOCV"), 103, on.Get());
        return;
    }
    if (type == FourCC("GLOB") && id == 9) {
        auto* colour = dynamic_cast<VoColorActionData*>(data);
        if (!colour || !settings) return;
        colour->GetColor().ToRgbaBytes(settings->maskColor);
        settings->maskDisplay = 'C';
        target->Refresh(true);
        return;
    }
    if (!view) return;
    if (id == 102) {
        view->RedrawRect(view->DocumentToViewRect(view->GetVisibleDocumentRect()), true);
        return;
    }
    view->Redraw();
}

void VoSetBackImageAction::Execute(void* sender, VoID type, int32_t id, VoActionData* data) {
    VoDocumentView* view = TargetView(*this);
    if (!view || sender == static_cast<void*>(this) || sender == static_cast<void*>(view)) return;
    if (type != FourCC("DOCV")) return;
    switch (id) {
        case 16:
            if (auto* path = dynamic_cast<VoStringActionData*>(data))
                view->SetDesktopTexturePath(path->GetString());
            break;
        case 15:
            if (auto* on = dynamic_cast<VoBoolActionData*>(data); on && on->GetBool())
                view->ShowDesktopTexture();
            break;
        case 18:
            if (auto* colour = dynamic_cast<VoColorActionData*>(data))
                view->SetDesktopColor(colour->GetColor());
            break;
        case 17:
            if (auto* on = dynamic_cast<VoBoolActionData*>(data); on && on->GetBool())
                view->ShowDesktopColor();
            break;
        default:
            break;
    }
}
