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

VoDocumentView* View(const VoActionStreamable& action) {
    return dynamic_cast<VoDocumentView*>(action.GetTarget());
}

}  // namespace

void VoSetDocBorderAction::Execute(void*, VoID, int32_t, VoActionData* data) {
    VoDocumentView* v = View(*this);
    auto* flag = dynamic_cast<VoBoolActionData*>(data);
    if (!v || !flag) return;
    v->SetHideDocBorder(flag->GetBool());
    if (flag->GetBool()) v->Redraw();
}

void VoSetDocLineBorderAction::Execute(void*, VoID, int32_t, VoActionData* data) {
    VoDocumentView* v = View(*this);
    auto* flag = dynamic_cast<VoBoolActionData*>(data);
    if (!v || !flag) return;
    v->SetShowLineBorder(flag->GetBool());
    if (flag->GetBool()) v->Redraw();
}

void VoSetDocBevBorderAction::Execute(void*, VoID, int32_t, VoActionData* data) {
    VoDocumentView* v = View(*this);
    auto* flag = dynamic_cast<VoBoolActionData*>(data);
    if (!v || !flag) return;
    v->SetShowBevelBorder(flag->GetBool());
    if (flag->GetBool()) v->Redraw();
}

void VoSetDocLineColorAction::Execute(void*, VoID, int32_t, VoActionData* data) {
    VoDocumentView* v = View(*this);
    auto* colour = dynamic_cast<VoColorActionData*>(data);
    if (!v || !colour) return;
    v->SetDocLineColor(colour->GetColor());
    if (v->GetShowLineBorder()) v->Redraw();
}

void VoBorderView::ReadFrom(VoStream& stream) {
    VoView::ReadFrom(stream);
    borderValue_ = stream.ReadInt16();
    VoSmartPtr<VoSetBorderActionData> payload(new VoSetBorderActionData(this, borderValue_));
    VoActionHandler::Get().SendAction(GetActionType(), GetActionID(), payload.Get());
}

VoView* VoBorderView::Clone() {
    auto* copy = new VoBorderView();
    copy->CopyViewPart(*this);
    copy->borderValue_ = borderValue_;
    return copy;
}
