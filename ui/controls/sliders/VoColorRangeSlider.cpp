/*
 * Keeps a gradient's colour stops as child thumbs and turns them into one sorted list. Adding,
 * dragging, recolouring or removing a stop ends in SendRange, which gathers the visible stops,
 * stores the result and, when asked, sends it on the slider's range pair. A list arriving on that
 * pair takes the opposite path: the middle stops are dropped, ApplyList builds new ones, and
 * SendRange runs without sending. A stop finds its slider by searching its ancestors for a pane
 * ID.
 */
#include "ui/controls/sliders/VoColorRangeSlider.h"
#include "core/actions/TakePayload.h"

#include <cmath>

#include "core/actions/VoActionHandler.h"
#include "core/actions/VoNewActionID.h"
#include "core/registry/ClassRegistry.h"
#include "core/settings/VoGlobals.h"
#include "render/color/VoColorPosListActionData.h"
#include "ui/controls/VoColorPaletteBase.h"
#include "ui/controls/chips/VoThumbColorAction.h"

VO_REGISTER_CLASS(VoColorRangeSlider)
VO_REGISTER_CLASS(VoColorThumb)
VO_REGISTER_CLASS(VoSetColorAction)
VO_REGISTER_CLASS(VoColorRangeSliderAction)

namespace {

constexpr PxRgba64 kRangeBlack{0, 0, 0, 65535};

}  // namespace

// ---- the slider

VoView* VoColorRangeSlider::Clone() {
    auto* copy = new VoColorRangeSlider();
    copy->CopyMultiThumbSlider(*this);
    copy->sendType_ = sendType_.Get();
    copy->sendId_ = sendId_.Get();
    copy->transparentPicker_ = transparentPicker_.Get();
    return copy;
}

void VoColorRangeSlider::ReadFrom(VoStream& stream) {
    VoMultiThumbSlider::ReadFrom(stream);
    VoSmartPtr<VoActionData> answer =
        VoActionHandler::Get().RequestData(VoFilePair(GetSendRangeType(), GetSendRangeID()));
    // No answer, or one of another type, leaves the stops as the stream built them.
    if (auto* list = dynamic_cast<VoColorPosListActionData*>(answer.Get()))
        ApplyList(list->GetColorPosList());
    // Fills the stored range without sending, so loading a slider does not announce a change.
    SendRange(nullptr, false, false);
}

bool VoColorRangeSlider::ApplyActionData(VoID type, int32_t id, VoActionData* data) {
    if (type == GetSendRangeType() && id == GetSendRangeID()) {
        // ApplyList adds middle stops but does not replace existing ones, so the old ones have to
        // go first.
        RemoveMiddleThumbs();
        TakePayload<VoColorPosListActionData>(
            type, id, data, [this](VoColorPosListActionData& list) { ApplyList(list.GetColorPosList()); });
        // Not sending here keeps a received list from going straight back out on the pair it came
        // from.
        SendRange(nullptr, false, false);
        return false;
    }
    // A colour range's double click comes on that range's own pair, which the slider does not know: a
    // point on any other pair adds a thumb, and every other payload is some other message's.
    if (auto* point = dynamic_cast<VoPointActionData*>(data)) {
        // The point arrives in window coordinates; just its x is used, as the track is horizontal.
        const VoPoint local = WindowToLocal(point->GetPoint());
        AddThumb(CP_Point(static_cast<int16_t>(local.x), 0));
        return true;
    }
    return false;
}

void VoColorRangeSlider::ApplyList(const VoColorPosList& list) {
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        // For stops at 0, 40 and 100, the first colours the minimum thumb, the last the maximum
        // thumb, and one new thumb is made at 40. The positions of the end entries are ignored. A
        // list of one colours the minimum thumb alone, and an empty list changes nothing.
        if (i == 0 || i == n - 1) {
            auto* end = dynamic_cast<VoColorThumb*>(FindSubView(i == 0 ? kMinID : kMaxID));
            if (end) end->SetColor(list[i].GetColor());
        } else {
            // The cast drops the fraction, so a position of 33.7 becomes a stop at 33.
            AddColorThumb(static_cast<int32_t>(list[i].GetPos()), list[i].GetColor(), false);
        }
    }
}

VoSmartPtr<VoColorThumb> VoColorRangeSlider::ReadStop() const {
    // May come back null, which both callers check before they use the thumb.
    VoSmartPtr<VoColorThumb> thumb =
        ReadClusterThumb<VoColorThumb>(IsTransparentPicker() ? "MultiColorTransThumb" : "MultiColorThumb");
    if (thumb) thumb->SetAction(GetActionType(), GetActionID());
    return thumb;
}

VoMultiThumb* VoColorRangeSlider::AddThumb(const CP_Point& p) {
    VoSmartPtr<VoColorThumb> thumb = ReadStop();
    if (!thumb) return nullptr;
    thumb->SetColor(kRangeBlack);
    AddSubView(thumb, true);
    thumb->SetPosition(VoPoint(p.h - VoMultiThumb::kThumbOffset, thumb->GetPosition().y), false);
    // A point at 50 on a slider 200 wide gives 25 percent, with the left edge at 50 - 18 = 32. The
    // test avoids dividing by a zero width.
    if (GetWidth() != 0) thumb->SetPercentage(p.h * 100 / GetWidth());
    thumb->Show(true);
    SendRange(nullptr, true, true);
    return thumb.Get();
}

VoColorThumb* VoColorRangeSlider::AddColorThumb(int32_t percentage, const PxRgba64& colour, bool send) {
    VoSmartPtr<VoColorThumb> thumb = ReadStop();
    if (!thumb) return nullptr;
    thumb->SetColor(colour);
    thumb->SetPercentage(percentage);
    // Not the drag formula's inverse: 50 on 200 pixels sits at 91 and reads 54 after one drag step.
    const double left = (GetWidth() - VoMultiThumb::kThumbOffset) * (percentage / 100.0);
    thumb->SetPosition(VoPoint(static_cast<int32_t>(std::trunc(left)), thumb->GetPosition().y), false);
    AddSubView(thumb, true);
    thumb->Show(true);
    if (send) SendRange(nullptr, true, true);
    return thumb.Get();
}

void VoColorRangeSlider::RemoveThumb(VoMultiThumb* thumb) {
    VoMultiThumbSlider::RemoveThumb(thumb);
    SendRange(nullptr, true, true);
}

void VoColorRangeSlider::RemoveMiddleThumbs() {
    // Removing a child changes the list being walked, so the scan stops after each removal and
    // starts again. The outer loop ends with the first scan that finds nothing to remove.
    for (bool removed = true; removed;) {
        removed = false;
        for (const VoSmartPtr<VoView>& child : SubViews()) {
            if (child->GetID() == kMinID || child->GetID() == kMaxID) continue;
            RemoveSubView(child.Get());
            removed = true;
            break;
        }
    }
}

void VoColorRangeSlider::SendRange(VoColorThumb* removed, bool update, bool send) {
    VoSmartPtr<VoView> held;
    held = removed;  // detaching drops the slider's reference
    VoColorPosList list;
    for (const VoSmartPtr<VoView>& child : SubViews()) {
        auto* stop = dynamic_cast<VoColorThumb*>(child.Get());
        // Hidden stops stay children but are left out of the list, as is the stop about to be
        // removed.
        if (!stop || stop == removed || !stop->IsVisible()) continue;
        list.push_back(VoColorPos(stop->GetColor(), static_cast<float>(stop->GetPercentage())));
    }
    // Detached after the loop, because taking a child out during the walk would change the list
    // under the iterator.
    if (removed) RemoveSubView(removed);
    Refresh(true);
    // An exchange sort on the whole percentages: equal stops are never exchanged.
    const int16_t n = static_cast<int16_t>(list.size());
    // Percentages 60, 20, 40 become 20, 60, 40 in the first pass and 20, 40, 60 in the second.
    for (int16_t i = 0; i < n; ++i)
        for (int16_t j = static_cast<int16_t>(i + 1); j < n; ++j)
            if (static_cast<int32_t>(list[j].GetPos()) < static_cast<int32_t>(list[i].GetPos()))
                std::swap(list[i], list[j]);
    // Stored before the send test, so GetRange is up to date after silent runs too.
    range_ = list;
    if (!send) return;
    VoSmartPtr<VoActionData> data(new VoColorPosListActionData(list, update));
    VoActionHandler::Get().SendActionFrom(this, VoFilePair(GetSendRangeType(), GetSendRangeID()), data.Get());
}

// ---- the stop

VoColorThumb::~VoColorThumb() {
    // An id of 0 means the stop was never double-clicked and has no palette registration to take
    // back.
    if (pickerId_ != 0) VoActionHandler::Get().RemoveRecipient(this, VoFilePair(GetActionType(), pickerId_));
}

VoView* VoColorThumb::Clone() {
    auto* copy = new VoColorThumb();
    copy->CopyMultiThumb(*this);
    copy->colour_ = colour_.Get();
    copy->moveable_ = moveable_.Get();
    copy->trans_ = trans_.Get();
    // The palette pair stays the original's: a copy takes a pair of its own at its first double-click.
    copy->alt_ = alt_;
    copy->pressPoint_ = pressPoint_;
    return copy;
}

VoColorRangeSlider* VoColorThumb::Slider() const {
    // Null when no ancestor has that ID or it is of another class, so callers test the result.
    return dynamic_cast<VoColorRangeSlider*>(FindAncestor(VoColorRangeSlider::kSliderID));
}

void VoColorThumb::SetColorAndSend(const PxRgba64& colour) {
    SetColor(colour);
    if (VoColorRangeSlider* slider = Slider()) slider->SendRange(nullptr, true, true);
}

void VoColorThumb::OnMouseDown(const CP_Point& p) {
    if (!IsMoveable()) {
        VoCtrl::OnMouseDown(p);
        return;
    }
    // Kept for OnMouseDrag, which compares later pointer positions with it.
    pressPoint_ = p;
    // Stops never hold the keyboard focus, so the live key state counts as well as the key hooks.
    const VoGlobals* globals = VoGlobals::Get();
    if (alt_ || (globals && globals->IsAltDown())) {
        // SendRange detaches this stop from the slider; the local reference keeps the object alive
        // until the handler returns.
        VoSmartPtr<VoView> self;
        self = this;
        if (VoColorRangeSlider* slider = Slider()) slider->SendRange(this, true, true);
        return;
    }
    VoMultiThumb::OnMouseDown(p);
}

void VoColorThumb::OnMouseDrag(const CP_Point& p) {
    if (!IsMoveable()) return;
    VoMultiThumb::OnMouseDrag(p);
    // A step still at the press point sends nothing, so a plain click does not produce drag
    // messages. Steps go out with Update false and the release with true, which lets receivers
    // tell a passing state from the final one.
    if (p.h == pressPoint_.h && p.v == pressPoint_.v) return;
    if (VoColorRangeSlider* slider = Slider()) slider->SendRange(nullptr, false, true);
}

void VoColorThumb::OnMouseUp(const CP_Point& p) {
    if (!IsMoveable()) return;
    VoMultiThumb::OnMouseUp(p);
    if (VoColorRangeSlider* slider = Slider()) slider->SendRange(nullptr, true, true);
}

void VoColorThumb::OnRightMouseUp(const CP_Point& p) {
    if (!IsMoveable()) {
        VoView::OnRightMouseUp(p);
        return;
    }
    VoColorRangeSlider* slider = Slider();
    if (!slider) {
        VoMultiThumb::OnRightMouseUp(p);
        return;
    }
    // As with the Alt-press, the reference has to outlive the removal at the end of this method.
    VoSmartPtr<VoView> self;
    self = this;
    VoView::OnRightMouseUp(p);
    slider->SendRange(this, true, true);
}

bool VoColorThumb::OnKeyDown(uint16_t code, const VoString& name) {
    // This is a substring match, so a key named "Left Alt" counts too; other keys go on to the
    // base class.
    if (name.find("Alt") == VoString::npos) return VoView::OnKeyDown(code, name);
    alt_ = true;
    return true;
}

bool VoColorThumb::OnKeyUp(uint16_t code, const VoString& name) {
    if (name.find("Alt") == VoString::npos) return VoView::OnKeyUp(code, name);
    alt_ = false;
    return true;
}

void VoColorThumb::OnMouseDoubleClick(const CP_Point& p) {
    VoView::OnMouseDoubleClick(p);
    if (pickerId_ == 0) {
        // Taken once and reused, so repeated double-clicks open the palette on the same pair
        // without registering a second recipient.
        pickerId_ = NewActionID();
        VoActionHandler::Get().AddRecipient(VoSmartPtr<VoAction>(new VoThumbColorAction(this)), this,
                                            VoFilePair(GetActionType(), pickerId_));
    }
    OpenColorPalette(GetActionType(), pickerId_, GetColor(), GetTrans());
    RequestRelease();
}

// ---- actions

void VoSetColorAction::Take(void*, VoColorActionData& colour) {
    // A target that is gone or of another class gives null, and the colour is dropped.
    auto* stop = dynamic_cast<VoColorThumb*>(GetTarget());
    if (stop) stop->SetColor(colour.GetColor());
}

void VoColorRangeSliderAction::Execute(void*, VoID, int32_t, VoActionData*) {
    // The payload is not looked at: the message merely triggers a fresh gathering and send.
    if (auto* slider = dynamic_cast<VoColorRangeSlider*>(GetTarget())) slider->SendRange(nullptr, true, true);
}
