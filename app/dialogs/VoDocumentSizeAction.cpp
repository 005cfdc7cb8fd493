#include "app/dialogs/VoDocumentSizeAction.h"

#include "app/dialogs/VoDialogWindows.h"
#include "app/dialogs/VoDocumentSizeView.h"
#include "app/docview/VoDocumentResize.h"
#include "app/docview/VoDocumentView.h"
#include "app/docview/VoPictureDocument.h"
#include "app/files/VoFullResolution.h"
#include "app/layers/VoLayerView.h"
#include "app/messages/AppMessages.h"
#include "core/actions/VoActionHandler.h"
#include "core/registry/ClassRegistry.h"
#include "core/settings/VoGlobals.h"
#include "document/model/VoDocument.h"
#include "ui/windows/VOAppWindow.h"

VO_REGISTER_CLASS(VoDocumentSizeAction)

namespace {

constexpr VoID kUntitled = FourCC("ND05");

bool Apply(VoID type, int32_t id, VoDocumentSizeView& body) {
    int32_t width = 0, height = 0;
    float resolution = 0;
    if (!body.ReadSize(width, height, resolution)) return false;
    VoDocumentView* view = VoDocumentView::GetActive();
    const bool create = dialog_file_msg::kNewDocumentCreate.Is(type, id);
    if (!view) return !create;
    if (create) {
        VoGlobals* g = VoGlobals::Get();
        const VoString name = g ? g->GetString(kUntitled) : VoString();
        if (AddBlankDocument(*view, name.empty() ? VoString("Untitled") : name, width, height, resolution,
                             body.IsClear()))
            return true;
        body.ShowError(false);
        return false;
    }
    const bool resample = dialog_file_msg::kDocumentSizeApply.Is(type, id);
    if (!resample && !dialog_file_msg::kCanvasSizeApply.Is(type, id)) return false;
    // Without a document there is nothing to size: OK only closes the dialog.
    VoDocument* document = view->GetDocument();
    if (!document) return true;
    auto change = [&](VoDocument& d) {
        return resample ? ResampleDocument(d, width, height, resolution)
                        : ResizeCanvas(d, width, height, resolution);
    };
    // A reduced working copy changes where the saved picture comes from: its full size.
    const bool reduced = document->GetPictureScale() != 1.0f;
    if (!(reduced ? ChangeFullSize(*document, change) : change(*document))) {
        body.ShowError(reduced);
        return false;
    }
    // The steps kept so far hold layers of the old size: taken back now they would not fit. The history
    // starts again from the new size.
    if (VoLayerView* palette = VoLayerView::GetRegistered()) palette->UndoRef().ClearAll();
    VoActionHandler::Get().Send(edit_msg::kRecordStep);
    document->SetModified(true);
    // Shown anew, as a document the view takes: fitted or at 100 %, centred, its sizes and memory in the
    // status bar, the palette and the render following.
    view->ResetPosition();
    view->SetZoom(1.0f, 1.0f);
    view->SetDocument(document);
    SendRulerOrigin(*view);
    return true;
}

}  // namespace

void VoDocumentSizeAction::Execute(void*, VoID, int32_t, VoActionData*) {
    auto* dialog = dynamic_cast<VoView*>(GetTarget());
    auto* body =
        dialog ? dynamic_cast<VoDocumentSizeView*>(dialog->FindSubView(VoDocumentSizeView::kBody)) : nullptr;
    if (!body) return;
    // The dialog may go with its last reference while it closes.
    VoSmartPtr<VoView> held;
    held = dialog;
    if (!Apply(GetActionType(), GetActionID(), *body)) return;
    if (VOAppWindow* app = DialogHost()) app->ReleaseModalWindow(held);
}
