/*
 * Draws check boxes as menu rows, streams their colours and tiles, and varies the plain row in two
 * ways. The mouse handlers only change the control state and ask for a redraw; drawing then
 * chooses fill, tiles and text colour from that state. One variant replaces what is sent when the
 * value changes, the other ends a click early when the item is already on.
 */
#include "ui/controls/menus/VoCheckBoxMenuItem.h"

#include "core/actions/VoActionData.h"
#include "core/actions/VoActionHandler.h"
#include "core/registry/ClassRegistry.h"
#include "core/streaming/VoStream.h"
#include "ui/canvas/VOCanvas.h"

VO_REGISTER_CLASS(VoCheckBoxMenuItem)
VO_REGISTER_CLASS(VoSendStringCBItem)
VO_REGISTER_CLASS(VoCheckBoxNoUnselectMenuItem)

namespace {

constexpr PxRgba64 kWhite{65535, 65535, 65535, 65535};
// The float nearest 1/65535: 65535 is written as 1.0.
constexpr float kToUnit = 1.5259022e-05f;

// The order R, G, B, A is the one ReadColour expects. A channel of 32767 is written as about
// 0.49999.
void WriteColour(VoStream& stream, const PxRgba64& c) {
    stream.WriteFloat(static_cast<float>(c.r) * kToUnit, "R");
    stream.WriteFloat(static_cast<float>(c.g) * kToUnit, "G");
    stream.WriteFloat(static_cast<float>(c.b) * kToUnit, "B");
    stream.WriteFloat(static_cast<float>(c.a) * kToUnit, "A");
}

// Truncated toward zero; values outside 0..1 (or not numbers) from a hand-written file end at the
// channel's limits instead of overflowing the conversion.
uint16_t ReadChannel(VoStream& stream) {
    const float v = stream.ReadFloat() * 65535.0f;
    // The negated test also catches NaN, which fails every ordered comparison; a plain "v <= 0"
    // would let it through to the cast.
    if (!(v > 0.0f)) return 0;
    if (v >= 65535.0f) return 65535;
    // For example, 0.5 gives 32767.5 and ends as 32767.
    return static_cast<uint16_t>(v);
}

// One statement per channel fixes the order of the reads, which the arguments of a single call
// would not.
PxRgba64 ReadColour(VoStream& stream) {
    PxRgba64 c;
    c.r = ReadChannel(stream);
    c.g = ReadChannel(stream);
    c.b = ReadChannel(stream);
    c.a = ReadChannel(stream);
    return c;
}

}  // namespace

// Shared by the Clone of all three classes, so a member added to the menu item has to be copied
// here or clones keep its default.
void VoCheckBoxMenuItem::CopyMenuItem(const VoCheckBoxMenuItem& s) {
    CopyCheckbox(s);
    hilite_ = s.hilite_;
    disabledHilite_ = s.disabledHilite_;
    normalText_ = s.normalText_;
    hiliteCheck_ = s.hiliteCheck_;
    spare_ = s.spare_;
}

VoView* VoCheckBoxMenuItem::Clone() {
    auto* copy = new VoCheckBoxMenuItem();
    copy->CopyMenuItem(*this);
    return copy;
}

// ---- streaming

void VoCheckBoxMenuItem::WriteTo(VoStream& stream) {
    VoCheckbox::WriteTo(stream);
    WriteColour(stream, hilite_);
    WriteColour(stream, disabledHilite_);
    hiliteCheck_.WriteTo(stream, nullptr);
    spare_.WriteTo(stream, nullptr);
}

void VoCheckBoxMenuItem::ReadFrom(VoStream& stream) {
    VoCheckbox::ReadFrom(stream);
    // The normal text colour has no field of its own in the stream. It is taken from the text
    // colour the check box has just read, because drawing overwrites that one with white or
    // normalText_.
    normalText_ = GetTextColor();
    hilite_ = ReadColour(stream);
    disabledHilite_ = ReadColour(stream);
    // Fresh lists: an empty list in the stream leaves whatever the list held.
    VoSkinTiles check, spare;
    check.ReadFrom(stream);
    spare.ReadFrom(stream);
    hiliteCheck_ = check;
    spare_ = spare;
}

// ---- drawing

void VoCheckBoxMenuItem::DrawContent(const VoRect& rect) {
    const bool offscreen = (GetDrawType() & kVoDrawOffscreen) != 0;
    VoImage* image = GetOffscreen();
    if (GetCtrlState() == kVoCtrlHover) {
        SetTextColor(kWhite);
        if (image) {
            VoSmartPtr<VOCanvas> canvas(new VOCanvas(image, this));
            canvas->SetForeColor(IsEnabled() ? hilite_ : disabledHilite_);
            canvas->FillRect(GetLocalBounds());
            // Drawn after the fill, which covers the whole row and would hide the tiles.
            if (offscreen && GetValue()) hiliteCheck_.Draw(image, nullptr, 1.0f, VoSkinTiles::kCopy, nullptr);
        }
    } else {
        SetTextColor(normalText_);
        if (offscreen && image) DrawStateTiles(image);
    }
    // Comes last so that the label lies over the fill and tiles and uses the text colour set
    // above. It calls VoCtrl directly, since the state's tiles are already chosen here.
    VoCtrl::DrawContent(rect);
}

// ---- mouse

void VoCheckBoxMenuItem::OnMouseUp(const CP_Point& p) {
    // The base handles the click first; the state is then set to normal, so the row loses its
    // hilite even with the pointer still over it, until the next enter.
    VoCheckbox::OnMouseUp(p);
    SetCtrlState(kVoCtrlNormal);
    Redraw();
}

void VoCheckBoxMenuItem::OnMouseEnter(const CP_Point& p) {
    VoCheckbox::OnMouseEnter(p);
    SetCtrlState(kVoCtrlHover);
    Redraw();
}

void VoCheckBoxMenuItem::OnMouseLeave(const CP_Point& p) {
    VoCheckbox::OnMouseLeave(p);
    SetCtrlState(kVoCtrlNormal);
    Redraw();
}

// ---- the item that sends its label

VoView* VoSendStringCBItem::Clone() {
    auto* copy = new VoSendStringCBItem();
    copy->CopyMenuItem(*this);
    return copy;
}

void VoSendStringCBItem::SetValue(bool value, bool send, bool redraw) {
    // Stored without sending or redrawing, so the base sends no action of its own and a receiver
    // of the one below already finds the new value.
    VoCheckbox::SetValue(value, false, false);
    if (send) {
        VoSmartPtr<VoBoolStringActionData> data(
            new VoBoolStringActionData(value, static_cast<uint32_t>(GetVal()), GetText(), true));
        VoActionHandler::Get().SendActionFrom(this, VoFilePair(*this), data.Get());
    }
    if (redraw) RedrawControl();
}

void VoSendStringCBItem::ApplyValue(bool value, bool send, bool redraw) {
    // The qualified name bypasses virtual dispatch, so an override of SetValue in a derived class
    // is not reached from here.
    VoSendStringCBItem::SetValue(value, send, redraw);
}

// ---- the item that stays on

VoView* VoCheckBoxNoUnselectMenuItem::Clone() {
    auto* copy = new VoCheckBoxNoUnselectMenuItem();
    copy->CopyMenuItem(*this);
    return copy;
}

// An item that is off takes the ordinary click path; one that is on never reaches the check box's
// handler, so its value stays.
void VoCheckBoxNoUnselectMenuItem::OnMouseUp(const CP_Point& p) {
    if (!GetValue()) {
        VoCheckBoxMenuItem::OnMouseUp(p);
        return;
    }
    // No send and no report to the parent; only the press itself ends, so that later moves are not
    // taken for a drag.
    CancelMouseDown();
    SetCtrlState(kVoCtrlNormal);
    Redraw();
}
