/*
 * Places thumbs on a track and turns their pixel positions into percentages and back. On
 * attaching, a thumb first asks the action handler for its value and then joins the parent's list,
 * whose order decides who its neighbours are. A drag moves the thumb, recomputes the percentage
 * from the new position and may send it; the release sends it with the update flag set. Values
 * arriving from outside take the opposite path, from percentage to position.
 */
#include "ui/controls/sliders/VoDoubleThumbSlider.h"
#include "core/actions/TakePayload.h"

#include "core/actions/VoActionData.h"
#include "core/actions/VoActionHandler.h"
#include "core/registry/ClassRegistry.h"
#include "ui/controls/sliders/ThumbTravel.h"

VO_REGISTER_CLASS(VoDoubleThumbSlider)
VO_REGISTER_CLASS(VoDoubleThumb)

// ---- the slider

VoView* VoDoubleThumbSlider::Clone() {
    auto* copy = new VoDoubleThumbSlider();
    copy->CopyFrom(*this);
    copy->locked_ = locked_.Get();
    // Clones share their children, so the registered thumbs too.
    copy->thumbs_ = thumbs_;
    return copy;
}

void VoDoubleThumbSlider::RegisterThumb(VoDoubleThumb* thumb) {
    if (!thumb) return;
    for (const auto& t : thumbs_)
        if (t.Get() == thumb) return;
    VoSmartPtr<VoDoubleThumb> held;
    // The list stores counted pointers, so the thumb is wrapped before it is appended.
    held = thumb;
    thumbs_.push_back(held);
}

void VoDoubleThumbSlider::GetThumbLimits(const VoDoubleThumb* thumb, int32_t& min, int32_t& max) const {
    min = 0;
    max = GetWidth();
    const size_t n = thumbs_.size();
    if (n < 2) return;
    // Neighbours follow registration order, not position. With three thumbs 8 wide at x 10, 50 and
    // 90, registered in that order, the middle one gets min 18 and max 90.
    size_t k = n - 1;
    for (size_t i = 0; i < n; ++i)
        if (thumbs_[i].Get() == thumb) k = i;
    if (k > 0) min = thumbs_[k - 1]->GetPosition().x + thumbs_[k - 1]->GetWidth();
    if (k < n - 1) max = thumbs_[k + 1]->GetPosition().x;
}

// ---- the thumb

VoView* VoDoubleThumb::Clone() {
    auto* copy = new VoDoubleThumb();
    copy->CopyFrom(*this);
    copy->moveable_ = moveable_.Get();
    copy->grab_ = grab_;
    copy->percentage_ = percentage_.Get();
    copy->updateOnDrag_ = updateOnDrag_.Get();
    return copy;
}

int32_t VoDoubleThumb::Travel() const {
    const VoView* parent = GetParent();
    return parent ? parent->GetWidth() - GetWidth() : 0;
}

void VoDoubleThumb::Send(bool update) {
    VoSmartPtr<VoActionData> data(new VoInt32ActionData(GetPercentage(), update));
    VoActionHandler::Get().SendActionFrom(this, VoFilePair(*this), data.Get());
}

void VoDoubleThumb::OnAttached() {
    VoCtrl::OnAttached();
    // Action type 0 means there is no pair to ask about. A null or non-integer answer leaves the
    // percentage as it was.
    if (GetActionType() != 0) {
        VoSmartPtr<VoActionData> answer = VoActionHandler::Get().RequestData(VoFilePair(*this));
        if (auto* value = dynamic_cast<VoInt32ActionData*>(answer.Get())) SetPercentage(value->GetValue());
    }
    if (auto* slider = dynamic_cast<VoDoubleThumbSlider*>(GetParent())) slider->RegisterThumb(this);
}

void VoDoubleThumb::SetPercentage(int32_t percentage) {
    // Stored before the parent check, so a thumb without a parent still keeps its value.
    percentage_ = percentage;
    VoView* parent = GetParent();
    if (!parent) return;
    // The factor is 0.01 as a float, a little under 0.01, so whole products fall short by one.
    const double c = 0.01f;
    // With travel 200, percentage 50 gives 99.99… and truncates to left edge 99.
    const auto left = static_cast<int32_t>(static_cast<double>(percentage) * c * Travel());
    SetPosition(VoPoint(left, GetPosition().y), false);
    parent->Refresh(true);
}

void VoDoubleThumb::UpdatePercentage() {
    const int32_t travel = Travel();
    // Guards the division below when the thumb is exactly as wide as its track.
    if (travel == 0) return;
    // Integer division truncates: x 50 on a travel of 120 gives 41.
    percentage_ = GetPosition().x * 100 / travel;
}

void VoDoubleThumb::DragTo(const CP_Point& p) {
    if (!GetParent()) return;
    // The move must come first, because UpdatePercentage reads the position back.
    MoveThumbLeft(*this, FreeDragLeft(*this, p, grab_));
    UpdatePercentage();
}

void VoDoubleThumb::OnMouseDown(const CP_Point& p) {
    VoCtrl::OnMouseDown(p);
    if (!IsMoveable()) return;
    RequestCapture();
    // Kept in thumb coordinates; the drag subtracts it to find where the left edge belongs.
    grab_ = VoPoint(p.h, p.v);
}

void VoDoubleThumb::OnMouseDrag(const CP_Point& p) {
    if (!IsMoveable()) return;
    auto* slider = dynamic_cast<VoDoubleThumbSlider*>(GetParent());
    if (slider && slider->IsLocked()) {
        int32_t min = 0, max = slider->GetWidth();
        slider->GetThumbLimits(this, min, max);
        // The pointer is converted to track coordinates, then the grab offset is taken off to give
        // the wanted left edge.
        int32_t left = static_cast<int16_t>(LocalToParent(VoPoint(p.h, p.v)).x - grab_.x);
        if (left < min) left = min;
        // Here max bounds the thumb's right edge: a thumb 10 wide with max 90 stops at left 80.
        // This test runs last, so it wins over min when the gap is narrower than the thumb.
        if (GetWidth() + left > max) left = max - GetWidth();
        MoveThumbLeft(*this, left);
        UpdatePercentage();
    } else {
        VoCtrl::OnMouseDrag(p);
        DragTo(p);
    }
    // Intermediate values carry update false; OnMouseUp sends the closing one with true.
    if (UpdatesOnDrag()) Send(false);
}

void VoDoubleThumb::OnMouseUp(const CP_Point& p) {
    if (!IsMoveable()) return;
    VoCtrl::OnMouseUp(p);
    RequestRelease();
    Send(true);
}

void VoDoubleThumb::OnRightMouseUp(const CP_Point& p) {
    VoView::OnRightMouseUp(p);
}

void VoDoubleThumb::OnMouseDoubleClick(const CP_Point& p) {
    VoView::OnMouseDoubleClick(p);
    RequestRelease();
}

bool VoDoubleThumb::ApplyActionData(VoID type, int32_t id, VoActionData* data) {
    if (type != GetActionType() || id != GetActionID()) return false;
    // The value is applied through SetPercentage, which does not send, so a received value is not
    // echoed.
    TakePayload<VoInt32ActionData>(type, id, data,
                                   [this](VoInt32ActionData& value) { SetPercentage(value.GetValue()); });
    return true;
}
