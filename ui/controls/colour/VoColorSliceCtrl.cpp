/*
 * The control paints all saturations and brightnesses of one hue and turns mouse positions into
 * colours of that field. slice_ is the colour shown and supplies the hue, while picked_ is the
 * last colour picked with the mouse and is the one sent. A press, or a drag within the bounds,
 * picks, moves the tracker and sends. Colours from elsewhere come in through VoColorSliceAction
 * and SetHSB, which repaints and moves the tracker without sending.
 */
#include "ui/controls/colour/VoColorSliceCtrl.h"

#include <algorithm>

#include "core/actions/VoActionHandler.h"
#include "core/parallel/VoParallel.h"
#include "core/registry/ClassRegistry.h"
#include "ui/controls/colour/ColourTracker.h"
#include "ui/controls/colour/VoHSLActionData.h"

VO_REGISTER_CLASS(VoColorSliceCtrl)
VO_REGISTER_CLASS(VoColorSliceAction)

void VoColorSliceCtrl::ReadFrom(VoStream& stream) {
    VoCtrl::ReadFrom(stream);
    // Looked up after the base class has read the stream. It is null when the layout has no
    // tracker, which CentreTrackerOn accepts.
    tracker_ = FindSubView(kColourTrackerID);
}

VoView* VoColorSliceCtrl::Clone() {
    auto* copy = new VoColorSliceCtrl();
    copy->CopyFrom(*this);
    copy->slice_ = slice_;
    copy->picked_ = picked_;
    copy->tracker_ = tracker_;
    return copy;
}

// ---- drawing

void VoColorSliceCtrl::DrawContent(const VoRect& rect) {
    VoImage* image = GetOffscreen();
    if (!image) return;
    const int32_t w = image->GetWidth(), h = image->GetHeight();
    // A slice under 2 pixels has no steps to divide into: it shows its hue at full saturation and
    // brightness along that side.
    const int32_t dw = std::max(w - 1, 1), dh = std::max(h - 1, 1);
    const int32_t x0 = std::max<int32_t>(rect.left, 0), x1 = std::min<int32_t>(rect.right, w - 1);
    const int32_t y0 = std::max<int32_t>(rect.top, 0), y1 = std::min<int32_t>(rect.bottom, h - 1);
    if (x0 > x1 || y0 > y1) return;
    // Each pixel depends on its place alone: rows in any order give the same field.
    ParallelEachRow(y0, y1 + 1, x1 - x0 + 1, false, [&](int32_t y) {
        for (int32_t x = x0; x <= x1; ++x) {
            PxHsba c;
            c.hue = slice_.hue;
            // Saturation falls from left to right and brightness from top to bottom. In an image
            // 101 pixels wide, column 25 gets (100 - 25) * 100 / 100 = 75.
            c.saturation = static_cast<uint8_t>(std::max(w - 1 - x, 0) * 100 / dw);
            c.brightness = static_cast<uint8_t>(std::max(h - 1 - y, 0) * 100 / dh);
            c.alpha = 255;
            PxRgbaBytes p;
            c.ToRgbaBytes(p);
            image->SetPixelRgbaBytes(&p, x, y);
        }
    });
}

// ---- picking

PxHsba VoColorSliceCtrl::PickAt(const VoPoint& p) const {
    // The lower limit of 1 prevents a division by zero. In a width of 200, x = 50 gives (1 - 0.25)
    // * 100 = 75.
    const double w = std::max<int32_t>(GetWidth(), 1), h = std::max<int32_t>(GetHeight(), 1);
    PxHsba c;
    c.hue = slice_.hue;
    c.saturation = static_cast<uint8_t>(static_cast<int32_t>((1.0 - p.x / w) * 100.0));
    c.brightness = static_cast<uint8_t>(static_cast<int32_t>((1.0 - p.y / h) * 100.0));
    c.alpha = 255;
    return c;
}

void VoColorSliceCtrl::MoveTracker(int32_t x, int32_t y) {
    CentreTrackerOn(*this, tracker_, x, y, true);
}

void VoColorSliceCtrl::SendPicked() {
    VoSmartPtr<VoActionData> data(new VoHSLActionData(picked_, true));
    VoActionHandler::Get().SendActionFrom(this, VoFilePair(*this), data.Get());
}

void VoColorSliceCtrl::PickAndSend(const CP_Point& p) {
    picked_ = PickAt(VoPoint(p.h, p.v));
    MoveTracker(p.h, p.v);
    SendPicked();
}

void VoColorSliceCtrl::OnMouseDown(const CP_Point& p) {
    VoCtrl::OnMouseDown(p);
    // With the capture, drags and the release still arrive when the pointer leaves the control;
    // OnMouseUp ends it.
    CaptureMouse();
    PickAndSend(p);
}

void VoColorSliceCtrl::OnMouseDrag(const CP_Point& p) {
    VoCtrl::OnMouseDrag(p);
    const VoRect b = GetLocalBounds();
    // PickAt does not limit its results, and a point past the right edge would give a negative
    // saturation that does not fit a byte, so points outside are not picked.
    if (p.h >= b.left && p.h <= b.right && p.v >= b.top && p.v <= b.bottom) PickAndSend(p);
}

void VoColorSliceCtrl::OnMouseUp(const CP_Point& p) {
    VoCtrl::OnMouseUp(p);
    ReleaseMouse();
    MoveTracker(p.h, p.v);
    // Sends the colour of the last press or drag once more; the release point itself is not
    // picked.
    SendPicked();
}

// ---- showing a colour

void VoColorSliceCtrl::SetHSB(const PxHsba& colour) {
    slice_ = colour;
    // A new hue changes the whole field, so all of it is repainted, not just the tracker's
    // surroundings.
    RedrawRect(GetLocalBounds(), true);
    // The inverse of PickAt: saturation 75 in a width of 200 gives 0.25 * 200 = 50.
    const int32_t x = static_cast<int32_t>((100.0f - colour.saturation) / 100.0f * GetWidth());
    const int32_t y = static_cast<int32_t>((100.0f - colour.brightness) / 100.0f * GetHeight());
    MoveTracker(x, y);
}

void VoColorSliceAction::Take(void* sender, VoHSLActionData& hsb) {
    // A message from the target slice itself is dropped, so its own pick does not come back and
    // move the tracker.
    if (sender && SenderIsTarget(sender)) return;
    auto* slice = dynamic_cast<VoColorSliceCtrl*>(GetTarget());
    if (slice) slice->SetHSB(hsb.GetHSB());
}
