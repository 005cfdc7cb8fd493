/*
 * Runs the hover preview and the double click of a layer's name field. Entering the field arms a
 * restart, the next idle tick becomes the start time, and ticks past the delay send the owner
 * row's layer picture with its place in the window. Leaving stops the tool tip and sends the hide
 * action.
 */
#include "app/layers/VoLayerNameTextCtrl.h"

#include "app/layers/VoLayerViewItem.h"
#include "core/actions/VoActionHandler.h"
#include "core/registry/ClassRegistry.h"
#include "core/settings/VoGlobals.h"
#include "core/settings/VoPreferenceObj.h"
#include "ui/messages/UiMessages.h"
#include "ui/windows/VoToolTipWin.h"

VO_REGISTER_CLASS(VoLayerNameTextCtrl)
VO_REGISTER_CLASS(VoSetShowRolloverAction)

VoLayerNameTextCtrl::VoLayerNameTextCtrl() {
    SetToolTipIdle(10);
}

void VoLayerNameTextCtrl::ReadFrom(VoStream& stream) {
    VoCtrl::ReadFrom(stream);
    VoGlobals* g = VoGlobals::Get();
    auto* pref = g ? dynamic_cast<VoBoolPreferenceObj*>(g->FindPreference(FourCC("SHRP"))) : nullptr;
    rollover_ = pref && pref->GetValue();
}

VoView* VoLayerNameTextCtrl::Clone() {
    // The hover timing is not copied, so the copy starts at rest. It keeps the same owner row
    // until SetOwnerItem gives it another.
    auto* copy = new VoLayerNameTextCtrl();
    copy->CopyFrom(*this);
    copy->owner_ = owner_;
    copy->rollover_ = rollover_;
    copy->doubleClickType_ = doubleClickType_.Get();
    copy->doubleClickId_ = doubleClickId_.Get();
    return copy;
}

void VoLayerNameTextCtrl::OnMouseDoubleClick(const CP_Point& p) {
    VoView::OnMouseDoubleClick(p);
    StopToolTip();
    VoSmartPtr<VoInt32ActionData> data(new VoInt32ActionData(0, true));
    VoActionHandler::Get().SendAction(VoFilePair(doubleClickType_.Get(), doubleClickId_.Get()), data.Get());
}

void VoLayerNameTextCtrl::OnMouseEnter(const CP_Point&) {
    if (!rollover_) return;
    restart_ = true;
    StartToolTip();
}

void VoLayerNameTextCtrl::OnMouseLeave(const CP_Point&) {
    StopToolTip();
    // Sent even when the rollover is off, which covers a preview shown before it was switched off.
    VoSmartPtr<VoInt32ActionData> data(new VoInt32ActionData(0, true));
    VoActionHandler::Get().SendAction(tooltip_msg::kHidePreview, data.Get());
    ClearViewUnderMouse();
}

void VoLayerNameTextCtrl::OnToolTipIdle(uint32_t tick) {
    // With a first tick of 500, ticks up to 600 show nothing, and from 601 on each tick sends the
    // preview again. The unsigned difference stays right when the counter wraps.
    if (restart_) {
        startTick_ = tick;
        restart_ = false;
    } else if (tick - startTick_ > kPreviewDelay) {
        ShowToolTip(2);
    }
    lastIdleTick_ = tick;
    // The base keeps the interval's clock; without a help table it shows nothing itself.
    VoView::OnToolTipIdle(tick);
}

void VoLayerNameTextCtrl::ShowToolTip(uint8_t) {
    if (!owner_) return;
    VoSmartPtr<VoImage> image;
    image = owner_->GetLayerImage();
    if (!image) return;
    // The position is in the parent's coordinates, so it is made local before it goes to the
    // window's. A corner at (40, 60) puts the preview at (45, 70).
    const VoPoint corner = LocalToWindow(ParentToLocal(GetPosition()));
    const CP_Point at(static_cast<int16_t>(corner.x + 5), static_cast<int16_t>(corner.y + 10));
    VoSmartPtr<VoShowPreviewActionData> data(new VoShowPreviewActionData(at, image));
    VoActionHandler::Get().SendAction(tooltip_msg::kShowPreview, data.Get());
}

void VoSetShowRolloverAction::Take(void*, VoBoolActionData& flag) {
    auto* field = dynamic_cast<VoLayerNameTextCtrl*>(GetTarget());
    if (field) field->SetShowRollover(flag.GetBool());
}
