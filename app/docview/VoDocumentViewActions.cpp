/*
 * Carries out the document window's actions as calls on a document view. Most classes take the
 * view that SetTarget has cached, two cast their target at each run, and the redraw and size
 * actions ask for the active view instead; where no view is found, nothing happens. Zooming,
 * closing and selecting are left to the view itself. The two size actions read the shown document
 * and send width and height as text to the info bar, so they fill the same two fields in different
 * units.
 */
#include "app/docview/VoDocumentViewActions.h"

#include <cstdio>
#include <string>

#include "app/docview/VoDocumentView.h"
#include "app/messages/AppMessages.h"
#include "core/actions/VoActionHandler.h"
#include "core/registry/ClassRegistry.h"

VO_REGISTER_CLASS(VoFitInWindowAction)
VO_REGISTER_CLASS(VoBrowserSizeAction)
VO_REGISTER_CLASS(VoZoomOutAction)
VO_REGISTER_CLASS(VoZoomInAction)
VO_REGISTER_CLASS(VoReleaseMouseAction)
VO_REGISTER_CLASS(VoSetZoomAction)
VO_REGISTER_CLASS(VoDocumentChangedAction)
VO_REGISTER_CLASS(VoCloseAllFilesAction)
VO_REGISTER_CLASS(VoCloseCurrentDocAction)
VO_REGISTER_CLASS(VoSetDocumentAction)
VO_REGISTER_CLASS(VoRedrawDocumentAfterControl)
VO_REGISTER_CLASS(VoSetDocDimPixelsAction)
VO_REGISTER_CLASS(VoSetDocDimInchesAction)

namespace {

// The smart pointer holds the payload for the length of the send and lets it go on return.
void SendText(VoMessage message, const VoString& text) {
    VoSmartPtr<VoStringActionData> payload(new VoStringActionData(text));
    VoActionHandler::Get().SendAction(message, payload.Get());
}

// Casting a float outside the int32 range is undefined, so the ends are clamped first.
// 2147483647.0f is stored as 2147483648, so the >= test catches exactly the first value that no
// longer fits. NaN is unequal to itself and gives 0.
int32_t ToInt(float v) {
    if (!(v == v)) return 0;
    if (v >= 2147483647.0f) return INT32_MAX;
    if (v <= -2147483648.0f) return INT32_MIN;
    return static_cast<int32_t>(v);
}

// "%f" with a blank before it, cut three characters after the point, and the inch sign.
VoString InchText(const char* label, float inches) {
    char number[512];
    std::snprintf(number, sizeof(number), " %f", static_cast<double>(inches));
    std::string text = number;
    const size_t point = text.find('.');
    // Keeps the point and three digits: 640 / 72 prints as " 8.888889" and becomes " 8.888".
    // Infinity and NaN print without a point and pass uncut.
    if (point != std::string::npos && text.size() > point + 4) text.resize(point + 4);
    return VoString(label) + text + "\"";
}

VoDocumentView* TargetView(const VoActionStreamable& action) {
    return dynamic_cast<VoDocumentView*>(action.GetTarget());
}

}  // namespace

// The cast is made once here and gives null for another kind of target, which clears a view cached
// earlier.
void VoDocumentViewAction::SetTarget(VoActionTarget* target) {
    VoActionStreamable::SetTarget(target);
    view_ = dynamic_cast<VoDocumentView*>(target);
}

void VoFitInWindowAction::Execute(void*, VoID, int32_t, VoActionData*) {
    if (VoDocumentView* v = GetDocumentView()) v->FitInWindow();
}

void VoBrowserSizeAction::Execute(void*, VoID, int32_t, VoActionData*) {
    if (VoDocumentView* v = GetDocumentView()) v->ShowActualSize();
}

void VoZoomOutAction::Execute(void*, VoID, int32_t, VoActionData*) {
    VoDocumentView* v = GetDocumentView();
    if (!v) return;
    v->Zoom(false, VoRect(0, 0, 0, 0), false);
    v->Refresh(true);
}

void VoZoomInAction::Execute(void*, VoID, int32_t, VoActionData*) {
    VoDocumentView* v = GetDocumentView();
    if (!v) return;
    v->Zoom(true, VoRect(0, 0, 0, 0), false);
    v->Refresh(true);
}

void VoSetZoomAction::Execute(void*, VoID, int32_t, VoActionData*) {
    VoDocumentView* v = GetDocumentView();
    // A percentage of zero or less leaves the zoom as it is.
    if (v && v->GetDocument() && percent_.Get() > 0)
        v->ZoomToPicturePercent(static_cast<float>(percent_.Get()));
}

void VoReleaseMouseAction::Execute(void*, VoID, int32_t, VoActionData*) {
    if (VoDocumentView* v = GetDocumentView()) v->CancelMouseDown();
}

void VoDocumentChangedAction::Execute(void* sender, VoID, int32_t, VoActionData*) {
    VoDocumentView* v = GetDocumentView();
    // The sender is a bare address, so it matches only when the view was passed as a
    // VoDocumentView pointer, as the view does when it sends from this.
    if (!v || sender == static_cast<void*>(v)) return;
    if (VoDocument* d = v->GetDocument()) d->SetModified(true);
}

void VoCloseAllFilesAction::Execute(void*, VoID, int32_t, VoActionData*) {
    if (VoDocumentView* v = GetDocumentView()) v->CloseAllDocuments();
}

void VoCloseCurrentDocAction::Execute(void*, VoID, int32_t, VoActionData*) {
    // The base class here caches no view, so the target is cast at each run.
    if (VoDocumentView* v = TargetView(*this)) v->CloseCurrentDocument();
}

void VoSetDocumentAction::Take(void*, VoStringActionData& name) {
    VoDocumentView* v = TargetView(*this);
    if (v) v->SelectDocumentByName(name.GetString());
}

void VoRedrawDocumentAfterControl::Execute(void* sender, VoID, int32_t, VoActionData* data) {
    if (!sender || !data || !data->GetUpdate()) return;
    if (VoDocumentView* v = VoDocumentView::GetActive()) v->UpdateDisplay(false);
}

void VoSetDocDimPixelsAction::Execute(void*, VoID, int32_t, VoActionData*) {
    VoDocumentView* v = VoDocumentView::GetActive();
    VoDocument* d = v ? v->GetDocument() : nullptr;
    if (!d) return;
    char text[64];
    // The fraction is dropped, so 640.7 shows as 640.
    std::snprintf(text, sizeof(text), "W:  %d", ToInt(d->GetPixelWidthValue()));
    SendText(infobar_msg::kWidth, text);
    std::snprintf(text, sizeof(text), "H:  %d", ToInt(d->GetPixelHeightValue()));
    SendText(infobar_msg::kHeight, text);
}

void VoSetDocDimInchesAction::Execute(void*, VoID, int32_t, VoActionData*) {
    VoDocumentView* v = VoDocumentView::GetActive();
    VoDocument* d = v ? v->GetDocument() : nullptr;
    if (!d) return;
    // No resolution: 72 dots per inch rather than a division by zero.
    const float r = d->GetResolution() > 0.0f ? d->GetResolution() : 72.0f;
    SendText(infobar_msg::kWidth, InchText("W: ", d->GetPixelWidthValue() / r));
    SendText(infobar_msg::kHeight, InchText("H: ", d->GetPixelHeightValue() / r));
}
