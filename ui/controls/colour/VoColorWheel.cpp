/*
 * Turns a pointer position into the colour drawn there, and a colour back into a position. The
 * mouse handlers run the base handling and then share one pick, which reads the offscreen image,
 * centres the tracker and sends. SetColor goes the other way through PointOf and ends in the same
 * Send, and the action feeds it colours that arrive from other senders.
 */
#include "ui/controls/colour/VoColorWheel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/actions/VoActionData.h"
#include "core/actions/VoActionHandler.h"
#include "core/registry/ClassRegistry.h"
#include "image/pixels/PxHsla.h"
#include "ui/controls/colour/ColourTracker.h"

VO_REGISTER_CLASS(VoColorWheel)
VO_REGISTER_CLASS(VoColorWheelAction)

void VoColorWheel::ReadFrom(VoStream& stream) {
    VoCtrl::ReadFrom(stream);
    tracker_ = FindSubView(kColourTrackerID);
}

VoView* VoColorWheel::Clone() {
    auto* copy = new VoColorWheel();
    copy->CopyFrom(*this);
    copy->tracker_ = tracker_;
    return copy;
}

void VoColorWheel::Send(const PxRgba64& colour) {
    VoSmartPtr<VoActionData> data(new VoColorActionData(colour));
    VoActionHandler::Get().SendActionFrom(this, VoFilePair(*this), data.Get());
}

void VoColorWheel::PickAt(const CP_Point& p) {
    PxRgba64 colour;
    // Without an offscreen image the colour stays as constructed, and the tracker and the send
    // still follow.
    if (VoImage* image = GetOffscreen()) image->GetPixelRgba64(&colour, p.h, p.v);
    CentreTrackerOn(*this, tracker_, p.h, p.v, true);
    Send(colour);
}

void VoColorWheel::OnMouseDown(const CP_Point& p) {
    VoCtrl::OnMouseDown(p);
    PickAt(p);
}

void VoColorWheel::OnMouseUp(const CP_Point& p) {
    VoCtrl::OnMouseUp(p);
    PickAt(p);
}

void VoColorWheel::OnMouseDrag(const CP_Point& p) {
    VoCtrl::OnMouseDrag(p);
    PickAt(p);
}

void VoColorWheel::PointOf(int32_t hue, int32_t saturation, int32_t width, int32_t height, float& x,
                           float& y) {
    // The outer max stops a view under two pixels from getting a negative radius. In a 100 x 80
    // view the radius is 39, so hue 90 at saturation 50 gives d = 19.5 and the point (50, 20.5).
    const double radius = std::max(std::min(width, height) / 2.0 - 1.0, 0.0);
    const double a = hue * std::numbers::pi / 180.0, d = saturation / 100.0 * radius;
    x = static_cast<float>(width / 2.0 + d * std::cos(a));
    y = static_cast<float>(height / 2.0 - d * std::sin(a));
}

void VoColorWheel::SetColor(const PxRgba64& colour) {
    PxHsla hsl;
    hsl.FromRgba64(colour);
    float x, y;
    PointOf(hsl.hue, hsl.saturation, GetWidth(), GetHeight(), x, y);
    CentreTrackerOn(*this, tracker_, static_cast<int32_t>(x), static_cast<int32_t>(y), true);
    // The colour goes out as it was given; its lightness plays no part in the tracker's place.
    Send(colour);
}

void VoColorWheelAction::Take(void* sender, VoColorActionData& colour) {
    // A payload without a sender is let through, as it cannot be matched to the wheel.
    if (sender && SenderIsTarget(sender)) return;
    auto* wheel = dynamic_cast<VoColorWheel*>(GetTarget());
    if (wheel) wheel->SetColor(colour.GetColor());
}
