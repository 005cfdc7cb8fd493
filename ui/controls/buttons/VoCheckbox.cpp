/*
 * Keeps a two-state control's value, messages and looks in step. A release flips the value through
 * SetValue, which redraws and sends, while values from outside arrive through ApplyActionData or
 * OnAttached and are taken without sending. Drawing follows the draw type: a skin-drawn box paints
 * its tiles straight into the target, an offscreen one composes tiles and label in its own image.
 * The variants reuse this state and change only drawing or release handling.
 */
#include "ui/controls/buttons/VoCheckbox.h"
#include "core/actions/TakePayload.h"

#include "core/actions/VoActionData.h"
#include "core/actions/VoActionHandler.h"
#include "core/registry/ClassRegistry.h"
#include "core/streaming/VoStream.h"

VO_REGISTER_CLASS(VoCheckbox)
VO_REGISTER_CLASS(VoOverCheckbox)
VO_REGISTER_CLASS(VoCheckboxNoUnselect)

void VoCheckbox::CopyCheckbox(const VoCheckbox& s) {
    // Serves the Clone of all three classes, since the variants add no fields of their own. A new
    // field belongs in this list.
    CopyFrom(s);
    dirty_ = s.dirty_;
    on_ = s.on_;
    off_ = s.off_;
    value_ = s.value_;
    val_ = s.val_;
    ownsData_ = s.ownsData_;
    activeTextColor_ = s.activeTextColor_;
    useActiveTextColor_ = s.useActiveTextColor_;
    overOn_ = s.overOn_;
    overOff_ = s.overOff_;
}

VoView* VoCheckbox::Clone() {
    auto* copy = new VoCheckbox();
    copy->CopyCheckbox(*this);
    return copy;
}

void VoCheckbox::WriteTo(VoStream& stream) {
    VoCtrl::WriteTo(stream);
    if (stream.GetVersion() >= 1.0f) return;
    stream.WriteBool(value_.Get(), "Value");
    on_.Get().WriteTo(stream, "On");
    off_.Get().WriteTo(stream, "Off");
    stream.WriteInt32(val_.Get(), "Val");
}

void VoCheckbox::ReadFrom(VoStream& stream) {
    VoCtrl::ReadFrom(stream);
    if (stream.GetVersion() >= 1.0f) return;
    value_ = stream.ReadBool();
    // Old streams are read by position, so the order value, "On", "Off", "Val" must match WriteTo.
    VoSkinTiles on, off;
    on.ReadFrom(stream);
    off.ReadFrom(stream);
    on_ = on;
    off_ = off;
    val_ = stream.ReadInt32();
}

// --- state

void VoCheckbox::SetValue(bool value, bool send, bool redraw) {
    // Stored before the redraw and the send, so both work with the new state. There is no test for
    // an unchanged value: setting true on a box that is on still redraws and sends if asked to.
    value_ = value;
    if (redraw) RedrawControl();
    if (!send) return;
    VoSmartPtr<VoBoolValueActionData> data(
        new VoBoolValueActionData(value, static_cast<uint32_t>(val_.Get()), true));
    VoActionHandler::Get().SendActionFrom(this, VoFilePair(*this), data.Get());
}

void VoCheckbox::ApplyValue(bool value, bool send, bool redraw) {
    // The qualified call goes past any override of SetValue, so a derived class's extra work does
    // not run.
    VoCheckbox::SetValue(value, send, redraw);
}

bool VoCheckbox::ApplyActionData(VoID type, int32_t id, VoActionData* data) {
    return TakePayload<VoBoolActionData>(type, id, data, [this](VoBoolActionData& b) {
        if (b.GetBool() == value_.Get()) return;
        value_ = b.GetBool();
        Redraw();
    });
}

VoSmartPtr<VoActionData> VoCheckbox::MakeActionData(void*, VoID, int32_t) {
    if (!ownsData_.Get()) return nullptr;
    return VoSmartPtr<VoActionData>(new VoBoolActionData(value_.Get(), true));
}

void VoCheckbox::OnAttached() {
    VoCtrl::OnAttached();
    // Without an action type there is no pair to ask on. In that case, and when the answer is null
    // or not boolean, the box keeps the value it has.
    if (GetActionType() == 0) return;
    VoSmartPtr<VoActionData> answer = VoActionHandler::Get().RequestData(VoFilePair(*this));
    if (auto* b = dynamic_cast<VoBoolActionData*>(answer.Get())) ApplyValue(b->GetBool(), false, false);
}

void VoCheckbox::OnMouseUp(const CP_Point& p) {
    VoCtrl::OnMouseUp(p);
    SetValue(!value_.Get(), true, true);
}

// --- drawing

PxRgba64 VoCheckbox::LabelColour() const {
    if (useActiveTextColor_.Get() && value_.Get()) return activeTextColor_.Get();
    return VoCtrl::LabelColour();
}

void VoCheckbox::AreaInOwner(VoView* owner, const VoRect& area, VoRect& frame, VoRect& clip) const {
    auto toOwner = [&](const VoRect& r) {
        // Goes by way of root coordinates because the owner need not be the direct parent; a null
        // owner leaves the rectangles in them.
        const VoRect root = RectLocalToRoot(r);
        return owner ? owner->RectRootToLocal(root) : root;
    };
    frame = toOwner(GetLocalBounds());
    clip = toOwner(area);
}

void VoCheckbox::DrawSelf(VoImage* target, VoView* owner, const VoRect& area) {
    if (!(GetDrawType() & kVoDrawSkin) || (GetDrawType() & kVoDrawOffscreen)) {
        VoView::DrawSelf(target, owner, area);
        return;
    }
    VoRect frame, clip;
    AreaInOwner(owner, area, frame, clip);
    VoSkinTiles tiles = value_.Get() ? on_.Get() : off_.Get();
    tiles.Draw(target, &frame, 1.0f, VoSkinTiles::kBlend, &clip);
}

void VoCheckbox::DrawStateTiles(VoImage* image) {
    VoSkinTiles tiles = value_.Get() ? on_.Get() : off_.Get();
    // Copies instead of blending, so the previous state's picture does not show through.
    tiles.Draw(image, nullptr, 1.0f, VoSkinTiles::kCopy, nullptr);
}

void VoCheckbox::DrawContent(const VoRect& rect) {
    if (!(GetDrawType() & kVoDrawOffscreen)) return;
    VoImage* image = GetOffscreen();
    if (!image) return;
    // With an "OverSkin", a hovered box that is on shows "OverOn" if that has tiles and the
    // "OverSkin" otherwise; one that is off shows the "OverSkin". Without it, hovering changes
    // nothing here.
    if (GetCtrlState() == kVoCtrlHover && !GetOverSkin().Get().Empty()) {
        VoSkinTiles tiles = value_.Get() && !overOn_.Get().Empty() ? overOn_.Get() : GetOverSkin().Get();
        tiles.Draw(image, nullptr, 1.0f, VoSkinTiles::kCopy, &rect);
    } else {
        DrawStateTiles(image);
    }
    // Drawn last, as the tiles would otherwise cover it.
    DrawLabel(image, rect);
}

// --- the over variant

VoView* VoOverCheckbox::Clone() {
    auto* copy = new VoOverCheckbox();
    copy->CopyCheckbox(*this);
    return copy;
}

void VoOverCheckbox::DrawSelf(VoImage* target, VoView* owner, const VoRect& area) {
    if (!(GetDrawType() & kVoDrawSkin) || (GetDrawType() & kVoDrawOffscreen)) {
        VoView::DrawSelf(target, owner, area);
        return;
    }
    if (GetCtrlState() != kVoCtrlNormal) return;
    VoCheckbox::DrawSelf(target, owner, area);
}

void VoOverCheckbox::DrawContent(const VoRect& rect) {
    // Calls the plain control's drawing, not the check box's. When hovered or pressed that is the
    // final picture; in the normal state the tiles go over it, so the label has to be drawn again.
    VoCtrl::DrawContent(rect);
    if (!(GetDrawType() & kVoDrawOffscreen) || GetCtrlState() != kVoCtrlNormal) return;
    VoImage* image = GetOffscreen();
    if (!image) return;
    DrawStateTiles(image);
    DrawLabel(image, rect);
}

// --- the box that stays on

VoView* VoCheckboxNoUnselect::Clone() {
    auto* copy = new VoCheckboxNoUnselect();
    copy->CopyCheckbox(*this);
    return copy;
}

void VoCheckboxNoUnselect::OnMouseUp(const CP_Point& p) {
    if (!GetValue()) {
        VoCheckbox::OnMouseUp(p);
        return;
    }
    // This path does not go through SetValue, so it asks for the redraw and builds the payload
    // itself.
    SetCtrlState(kVoCtrlNormal);
    Redraw();
    VoCtrl::OnMouseUp(p);
    VoSmartPtr<VoBoolValueActionData> data(
        new VoBoolValueActionData(true, static_cast<uint32_t>(GetVal()), true));
    VoActionHandler::Get().SendActionFrom(this, VoFilePair(*this), data.Get());
}
