/*
 * Carries border flags and a line colour from incoming actions to the document view they target,
 * and reads, announces and copies the border view. Every action looks its view up again through
 * View and drops the message when there is none. The new value is stored before the redraw, so the
 * redraw already works with it.
 */
#include "app/docview/VoBorderActions.h"

#include "app/docview/VoDocumentView.h"
#include "core/actions/VoActionHandler.h"
#include "core/registry/ClassRegistry.h"
#include "core/streaming/VoStream.h"

VO_REGISTER_CLASS(VoSetDocBorderAction)
VO_REGISTER_CLASS(VoSetDocLineBorderAction)
VO_REGISTER_CLASS(VoSetDocBevBorderAction)
VO_REGISTER_CLASS(VoSetDocLineColorAction)
VO_REGISTER_CLASS(VoBorderView)

namespace {

// A null target, or one that is not a document view, gives null; callers must test for it.
VoDocumentView* View(const VoActionStreamable& action) {
    return dynamic_cast<VoDocumentView*>(action.GetTarget());
}

}  // namespace

void VoSetDocBorderAction::Take(void*, VoBoolActionData& flag) {
    VoDocumentView* v = View(*this);
    if (!v) return;
    v->SetHideDocBorder(flag.GetBool());
    if (flag.GetBool()) v->Redraw();
}

void VoSetDocLineBorderAction::Take(void*, VoBoolActionData& flag) {
    VoDocumentView* v = View(*this);
    if (!v) return;
    v->SetShowLineBorder(flag.GetBool());
    if (flag.GetBool()) v->Redraw();
}

void VoSetDocBevBorderAction::Take(void*, VoBoolActionData& flag) {
    VoDocumentView* v = View(*this);
    if (!v) return;
    v->SetShowBevelBorder(flag.GetBool());
    if (flag.GetBool()) v->Redraw();
}

void VoSetDocLineColorAction::Take(void*, VoColorActionData& colour) {
    VoDocumentView* v = View(*this);
    if (!v) return;
    v->SetDocLineColor(colour.GetColor());
    // The colour is stored in either case; with the line border off, the redraw comes when that
    // border is switched on.
    if (v->GetShowLineBorder()) v->Redraw();
}

void VoBorderView::ReadFrom(VoStream& stream) {
    VoView::ReadFrom(stream);
    borderValue_ = stream.ReadInt16();
    VoSmartPtr<VoSetBorderActionData> payload(new VoSetBorderActionData(this, borderValue_));
    VoActionHandler::Get().SendAction(VoFilePair(*this), payload.Get());
}

// The number is copied directly rather than through ReadFrom, so cloning announces nothing.
VoView* VoBorderView::Clone() {
    auto* copy = new VoBorderView();
    copy->CopyViewPart(*this);
    copy->borderValue_ = borderValue_;
    return copy;
}
