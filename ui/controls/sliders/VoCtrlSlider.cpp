/*
 * Stores a value with its range and limits and places a child thumb to show it. SetValue does the
 * arithmetic and MoveThumbTo the move; attaching and resizing go through SetValue again, since the
 * position depends on the track's size. The slider listens on its own action pair through a
 * registered set action, so changing the pair means dropping the old registration first. A press
 * on the track is converted to thumb coordinates and handed to the thumb.
 */
#include "ui/controls/sliders/VoCtrlSlider.h"

#include "core/actions/VoActionHandler.h"
#include "core/registry/ClassRegistry.h"
#include "core/streaming/VoStream.h"
#include "ui/controls/sliders/VoSliderActions.h"
#include "ui/controls/sliders/VoThumb.h"

VO_REGISTER_CLASS(VoCtrlSlider)

namespace {

CP_Rect ToCP(const VoRect& r) {
    return CP_Rect(static_cast<int16_t>(r.left), static_cast<int16_t>(r.top), static_cast<int16_t>(r.right),
                   static_cast<int16_t>(r.bottom));
}

}  // namespace

VoCtrlSlider::VoCtrlSlider() = default;

VoCtrlSlider::~VoCtrlSlider() {
    // Takes the slider's registration back so that the handler keeps no recipient that no longer
    // exists.
    VoActionHandler::Get().RemoveRecipient(this, VoFilePair(*this));
}

void VoCtrlSlider::RegisterSetAction() {
    // An action type of 0 means the slider has no pair to listen on.
    if (GetActionType() == 0) return;
    VoSmartPtr<VoAction> action(new VoSliderSetAction(this));
    VoActionHandler::Get().AddRecipient(action, this, VoFilePair(*this));
}

void VoCtrlSlider::SendValue(float value, bool update) {
    VoSmartPtr<VoFloatActionData> data(new VoFloatActionData(value, update));
    VoActionHandler::Get().SendActionFrom(this, VoFilePair(*this), data.Get());
}

void VoCtrlSlider::InvalidateTrack() {
    InvalidateRect(ToCP(GetLocalBounds()), true);
}

// ---- streaming and copying

void VoCtrlSlider::WriteTo(VoStream& stream) {
    VoCtrl::WriteTo(stream);
    if (stream.GetVersion() >= 1.0f) return;
    // Streams below version 1.0 hold the axis as a number: 1 for horizontal, 2 for anything else.
    // ReadFrom also accepts 0 as horizontal.
    stream.WriteInt32(orientation_.Get() == kVoSliderHorizontal ? 1 : 2, "Orientation");
    stream.WriteFloat(min_.Get(), "Min");
    stream.WriteFloat(max_.Get(), "Max");
    stream.WriteFloat(val_.Get(), "Val");
    stream.WriteFloat(limitMin_.Get(), "LMn");
    stream.WriteFloat(limitMax_.Get(), "LMx");
}

void VoCtrlSlider::ReadFrom(VoStream& stream) {
    VoCtrl::ReadFrom(stream);
    // The values are read by position, so this order has to match WriteTo.
    if (stream.GetVersion() < 1.0f) {
        const int32_t orientation = stream.ReadInt32();
        orientation_ = orientation == 0 || orientation == 1 ? kVoSliderHorizontal : kVoSliderVertical;
        min_ = stream.ReadFloat();
        max_ = stream.ReadFloat();
        val_ = stream.ReadFloat();
        limitMin_ = stream.ReadFloat();
        limitMax_ = stream.ReadFloat();
    }
    // Cleared first so that a second reading without a matching child does not keep the earlier
    // thumb.
    thumb_ = nullptr;
    if (auto* thumb = dynamic_cast<VoThumb*>(FindSubView(kThumbID))) thumb_ = thumb;
    CenterThumb();
    // A place of 0 clamps the value but leaves the thumb's position along the track alone.
    SetValue(val_.Get(), 0.0f, false);
    Redraw();
    // Comes after the base class has read the control, since the registration uses its pair.
    RegisterSetAction();
}

void VoCtrlSlider::CopySliderPart(const VoCtrlSlider& s) {
    snapMarks_ = s.snapMarks_;
    snapDistance_ = s.snapDistance_;
    orientation_ = s.orientation_;
    min_ = s.min_.Get();
    max_ = s.max_.Get();
    val_ = s.val_.Get();
    limitMin_ = s.limitMin_.Get();
    limitMax_ = s.limitMax_.Get();
    vertStart_ = s.vertStart_;
    centerOffset_ = s.centerOffset_;
    thumb_ = s.thumb_;
}

VoView* VoCtrlSlider::Clone() {
    auto* copy = new VoCtrlSlider();
    copy->CopyFrom(*this);
    copy->CopySliderPart(*this);
    return copy;
}

// ---- life cycle

void VoCtrlSlider::OnAttached() {
    VoCtrl::OnAttached();
    if (GetActionType() == 0) return;
    // Another holder of the pair may know the current value. Without a float answer the slider
    // shows its own.
    VoSmartPtr<VoActionData> answer = VoActionHandler::Get().RequestData(VoFilePair(*this));
    if (auto* value = dynamic_cast<VoFloatActionData*>(answer.Get()))
        SetValue(value->GetValue(), 1.0f, false);
    else
        SetValue(val_.Get(), 1.0f, false);
}

void VoCtrlSlider::SetSizeFromRect(const CP_Rect& rect, bool redraw, bool childRedraw) {
    VoCtrl::SetSizeFromRect(rect, redraw, childRedraw);
    // The travel changes with the size, so the thumb is placed again from the stored value.
    SetValue(val_.Get(), 1.0f, redraw);
}

void VoCtrlSlider::SetSize(const CP_Size& size, bool redraw, bool childRedraw) {
    VoCtrl::SetSize(size, redraw, childRedraw);
    SetValue(val_.Get(), 1.0f, redraw);
}

void VoCtrlSlider::SetAction(VoID type, int32_t id) {
    // VoFilePair reads the slider's current pair, so this has to run before the base class
    // overwrites it; afterwards the old registration could not be found by its pair.
    VoActionHandler::Get().RemoveRecipient(this, VoFilePair(*this));
    VoCtrl::SetAction(type, id);
    RegisterSetAction();
}

void VoCtrlSlider::ResetText() {
    VoCtrl::ResetText();
    min_ = 0.0f;
    max_ = 1.0f;
    thumb_ = VoSmartPtr<VoThumb>(new VoThumb(this, kThumbID, CP_Rect(0, 2, 12, 14)));
    // The child list holds the thumb now; the constructor's reference is ours.
    CenterThumb();
    thumb_->Show(true);
    RegisterSetAction();
}

// ---- orientation, range and value

void VoCtrlSlider::SetHorizontal() {
    orientation_ = kVoSliderHorizontal;
    if (thumb_) thumb_->SetHorizontal();
}

void VoCtrlSlider::SetVertical() {
    orientation_ = kVoSliderVertical;
    if (thumb_) thumb_->SetVertical();
}

void VoCtrlSlider::SetRange(float min, float max) {
    min_ = min;
    max_ = max;
}

void VoCtrlSlider::SetRangeAndLimits(float min, float max, float limitMin, float limitMax) {
    if (limitMin == 0.0f && limitMax == 0.0f) {
        limitMin = min;
        limitMax = max;
    }
    min_ = min;
    max_ = max;
    limitMin_ = limitMin;
    limitMax_ = limitMax;
}

void VoCtrlSlider::SetValue(float value, float place, bool redraw) {
    val_ = VoSliderClamp(value, limitMin_.Get(), limitMax_.Get());
    // Place is tested for zero and nothing else; other values do not affect where the thumb goes.
    if (place == 0.0f || !thumb_) return;
    const float min = min_.Get(), range = max_.Get() - min;
    const int32_t w = GetWidth(), h = GetHeight(), tw = thumb_->GetWidth(), th = thumb_->GetHeight();
    const uint8_t orientation = GetOrientation();
    const int32_t travel = orientation == kVoSliderHorizontal ? w - tw : h - th;
    // An empty range or a thumb as long as the track has no place to go.
    if (range == 0.0f || travel == 0) return;
    // Uses the incoming value, not the stored one. With range 0 to 100, limits 20 to 80 and a
    // value of 90, 80 is stored but the fraction is 0.9; a track 212 wide with a thumb 12 wide
    // puts the thumb at 180.
    const float fraction = (VoSliderClamp(value, min, max_.Get()) - min) / range;
    // For a vertical slider of height 112 with local bottom 111 and a thumb 12 high, a fraction of
    // 0.25 gives 99 - 25 = 74 when the minimum is at the bottom, and 25 when it is at the top.
    int32_t position;
    if (orientation == kVoSliderHorizontal)
        position = static_cast<int32_t>(static_cast<float>(w - tw) * fraction);
    else if (orientation == kVoSliderVertical && vertStart_.Get() == 0)
        position = static_cast<int32_t>(static_cast<float>(GetLocalBounds().bottom - th) -
                                        static_cast<float>(h - th) * fraction);
    else if (orientation == kVoSliderVertical)
        position = static_cast<int32_t>(static_cast<float>(h - th) * fraction);
    else
        return;
    MoveThumbTo(position, redraw);
}

void VoCtrlSlider::MoveThumbTo(int32_t position, bool redraw) {
    if (!thumb_) return;
    // Starts as the old frame and is later joined with the new one, so a single invalidation
    // covers both the place the thumb left and the one it reached.
    VoRect area = thumb_->GetFrame();
    thumb_->Hide(false);
    const int32_t w = GetWidth(), h = GetHeight(), tw = thumb_->GetWidth(), th = thumb_->GetHeight();
    if (GetOrientation() == kVoSliderHorizontal)
        thumb_->SetPosition(VoPoint(position, (h - th) / 2), false);
    else if (GetOrientation() == kVoSliderVertical)
        thumb_->SetPosition(VoPoint((w - tw) / 2, position), false);
    thumb_->Show(false);
    area.Union(thumb_->GetFrame());
    if (redraw) InvalidateRect(ToCP(area), true);
}

int32_t VoCtrlSlider::GetThumbPosition() const {
    if (!thumb_) return 0;
    const VoRect frame = thumb_->GetFrame();
    if (GetOrientation() == kVoSliderHorizontal) return frame.left;
    if (GetOrientation() == kVoSliderVertical) return frame.top;
    return 1;
}

void VoCtrlSlider::CenterThumb() {
    if (!thumb_) return;
    // The position along the track is kept and just the other axis changes: a thumb 12 high on a
    // horizontal track 20 high gets its top at 4.
    const int32_t along = GetThumbPosition();
    if (GetOrientation() == kVoSliderHorizontal)
        thumb_->SetPosition(VoPoint(along, (GetHeight() - thumb_->GetHeight()) / 2), false);
    else if (GetOrientation() == kVoSliderVertical)
        thumb_->SetPosition(VoPoint((GetWidth() - thumb_->GetWidth()) / 2, along), false);
}

// ---- the track press

void VoCtrlSlider::OnMouseDown(const CP_Point& p) {
    VoCtrl::OnMouseDown(p);
    if (!thumb_) return;
    VoThumb& thumb = *thumb_;
    // Recorded before DragTo below, which can change the slider's value.
    thumb.valueAtPress = val_.Get();
    if (GetOrientation() == kVoSliderHorizontal) {
        thumb.grabPoint = VoPoint(p.h + 1, p.v);
        thumb.origin = thumb.grabPoint;
    } else {
        const VoPoint pos = thumb.GetPosition();
        // Halfway down the thumb: a top of 40 and a height of 12 give 46.
        thumb.grabPoint = VoPoint(pos.x, pos.y + thumb.GetHeight() / 2);
    }
    // The press is in slider coordinates, while the thumb's handlers take points in its own.
    const VoPoint local = thumb.ParentToLocal(VoPoint(p.h, p.v));
    const CP_Point inThumb(static_cast<int16_t>(local.x), static_cast<int16_t>(local.y));
    // This reference keeps the thumb valid through the three calls, even if a receiver of the
    // drag's messages makes the slider replace it.
    VoSmartPtr<VoThumb> held = thumb_;
    // The thumb jumps to the pointer first, then takes the capture and sees the press as if it had
    // been hit itself.
    thumb.DragTo(inThumb);
    thumb.RequestCapture();
    thumb.OnMouseDown(inThumb);
}
