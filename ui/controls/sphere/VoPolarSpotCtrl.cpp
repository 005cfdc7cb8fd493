/*
 * Draws a movable spot over a control's skin and maps between its place and a polar direction on
 * an ellipse. Press and drag feed the pointer through PointToPolar into direction_, and drawing
 * takes it back through PolarToPoint. current_ picks one of three tiles, normal, over or down,
 * from the mouse state. The class sends nothing itself: a subclass ends the press with EndPress
 * and decides what to do with the direction.
 */
#include "ui/controls/sphere/VoPolarSpotCtrl.h"

#include <algorithm>
#include <cmath>

#include "core/actions/VoActionHandler.h"
#include "core/streaming/VoStream.h"
#include "core/numeric/VoTruncate.h"

namespace {

// The ellipse's centre and half axes.
struct Ellipse {
    float cx, cy, hx, hy;
    explicit Ellipse(const VoRect& r)
        : cx((r.left + r.right) * 0.5f),
          cy((r.top + r.bottom) * 0.5f),
          hx((r.right - r.left) * 0.5f),
          hy((r.bottom - r.top) * 0.5f) {}
};

}  // namespace

// Starts at angle 0 and nearness 0.5, half way from the centre to the right edge.
VoPolarSpotCtrl::VoPolarSpotCtrl() : VoPolarSpotCtrl(VoPolar(0.0f, 0.5f)) {}

VoPolarSpotCtrl::VoPolarSpotCtrl(const VoPolar& start) : direction_(start) {}

VoPolarSpotCtrl::~VoPolarSpotCtrl() {
    // A subclass may have registered an action that points back at this control, as VoLightSphere
    // does; it has to go before the object does. The pair must still be the one used for
    // registering.
    if (GetActionType() != 0) VoActionHandler::Get().RemoveRecipient(this, VoFilePair(*this));
}

void VoPolarSpotCtrl::SetSpotIDs(VoID normal, VoID over, VoID down) {
    spotNormal_ = normal;
    spotOver_ = over;
    spotDown_ = down;
    ResolveTiles();
}

void VoPolarSpotCtrl::CopySpot(const VoPolarSpotCtrl& s) {
    CopyFrom(s);
    direction_ = s.direction_;
    spotNormal_ = s.spotNormal_.Get();
    spotOver_ = s.spotOver_.Get();
    spotDown_ = s.spotDown_.Get();
    // Copied as resolved, because ResolveTiles would also reset current_ to the normal tile.
    for (int i = 0; i < 3; ++i)
        tiles_[i] = s.tiles_[i];
    current_ = s.current_;
    hover_ = s.hover_;
    posOffset_ = s.posOffset_.Get();
    controlRect_ = s.controlRect_.Get();
}

// Must run after any change to the three ids, since drawing reads tiles_ and not the ids.
void VoPolarSpotCtrl::ResolveTiles() {
    for (int i = 0; i < 3; ++i)
        tiles_[i] = VoSkinMember(spotIds_[i]->Get());
    current_ = kSpotNormal;
}

// ---- streaming

void VoPolarSpotCtrl::WriteTo(VoStream& stream) {
    VoCtrl::WriteTo(stream);
    if (stream.GetVersion() >= 1.0f) return;
    // ReadFrom takes these ids back by position, without names, so the order normal, over, down
    // has to match there.
    stream.WriteID(tiles_[kSpotNormal].GetTileID(), "SpotNormal");
    stream.WriteID(tiles_[kSpotOver].GetTileID(), "SpotOver");
    stream.WriteID(tiles_[kSpotDown].GetTileID(), "SpotDown");
}

void VoPolarSpotCtrl::ReadFrom(VoStream& stream) {
    VoCtrl::ReadFrom(stream);
    if (stream.GetVersion() < 1.0f) {
        spotNormal_ = stream.ReadID();
        spotOver_ = stream.ReadID();
        spotDown_ = stream.ReadID();
    }
    // Needed for every version: the ids may come from the lines above or from the base reading.
    ResolveTiles();
    VoRect r = controlRect_.Get();
    if (r.IsEmpty()) {
        r = GetLocalBounds();
        r.Inset(10, 10);
        controlRect_ = r;
    }
}

// ---- mapping

void VoPolarSpotCtrl::PolarToPoint(const VoPolar& direction, float& x, float& y) const {
    const Ellipse e(controlRect_.Get());
    const float a = direction.angle * 3.14159f * 2.0f;
    const float out = 1.0f - direction.nearness;
    x = e.cx + out * e.hx * std::cos(a);
    y = e.cy + out * e.hy * std::sin(a);
}

// The inverse of PolarToPoint. On a rectangle 200 wide and 100 high from the origin, the point
// (100, 25) gives dx = 0 and dy = -0.5, so nearness is 0.5 and the angle -0.5 + 0.25 = -0.25.
// PolarToPoint leads back to (100, 25). Points outside the ellipse get nearness 0, which puts the
// spot on the rim.
void VoPolarSpotCtrl::PointToPolar(VoPolar& direction, float x, float y) const {
    const Ellipse e(controlRect_.Get());
    // An ellipse without width or height has no directions.
    if (e.hx == 0.0f || e.hy == 0.0f) return;
    const float dx = (x - e.cx) / e.hx, dy = (y - e.cy) / e.hy;
    direction.nearness = std::max(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f);
    direction.angle = -std::atan2(dx, dy) / 6.28318f + 0.25f;
}

// ---- drawing

void VoPolarSpotCtrl::DrawContent(const VoRect& rect) {
    VoRect area = rect;
    // The spot may lie outside rect, so the skin is redrawn under all of it before the spot is
    // blended in.
    if (VoImage* image = GetOffscreen()) area = VoRect(0, 0, image->GetWidth(), image->GetHeight());
    VoCtrl::DrawContent(area);
    DrawSpot();
}

void VoPolarSpotCtrl::DrawSpot() {
    VoImage* target = GetOffscreen();
    VoSmartPtr<VoImage> spot = tiles_[current_].GetImage();
    if (!target || !spot) return;
    float x, y;
    PolarToPoint(direction_, x, y);
    // The offset shifts the drawn image only; direction_ is unaffected.
    x += static_cast<float>(posOffset_.Get().x);
    y += static_cast<float>(posOffset_.Get().y);
    const int32_t sw = spot->GetWidth(), sh = spot->GetHeight();
    const float fx = x - static_cast<float>(sw / 2), fy = y - static_cast<float>(sh / 2);
    const int32_t left = TruncToInt32(fx), top = TruncToInt32(fy);
    // Clips the loop to the target, while left and top stay unclipped so that u - left still finds
    // the matching pixel of the spot.
    const int32_t x0 = std::max(left, 0),
                  x1 = std::min(TruncToInt32(static_cast<float>(sw) + fx), target->GetWidth());
    const int32_t y0 = std::max(top, 0),
                  y1 = std::min(TruncToInt32(static_cast<float>(sh) + fy), target->GetHeight());
    for (int32_t v = y0; v < y1; ++v)
        for (int32_t u = x0; u < x1; ++u) {
            PxRgbaBytes under, over;
            target->GetPixelRgbaBytes(&under, u, v);
            spot->GetPixelRgbaBytes(&over, u - left, v - top);
            under.BlendOver(over);
            target->SetPixelRgbaBytes(&under, u, v);
        }
}

// ---- events

void VoPolarSpotCtrl::FollowPointer(const CP_Point& p) {
    PointToPolar(direction_, static_cast<float>(p.h), static_cast<float>(p.v));
    Redraw();
}

void VoPolarSpotCtrl::OnMouseDown(const CP_Point& p) {
    VoCtrl::OnMouseDown(p);
    CaptureMouse();
    // Set before FollowPointer, whose redraw then already shows the down tile. The spot jumps to
    // the pointer on the press itself, without waiting for a drag.
    current_ = kSpotDown;
    FollowPointer(p);
}

void VoPolarSpotCtrl::OnMouseDrag(const CP_Point& p) {
    VoCtrl::OnMouseDrag(p);
    FollowPointer(p);
}

// Neither maps the point nor redraws; the caller does both afterwards.
void VoPolarSpotCtrl::EndPress(const CP_Point& p) {
    VoCtrl::OnMouseUp(p);
    current_ = kSpotNormal;
}

void VoPolarSpotCtrl::OnMouseMove(const CP_Point& p) {
    VoView::OnMouseMove(p);
    // Keeps the down tile during a press, when the pointer sits on the spot anyway.
    if (GetCtrlState() == kVoCtrlPressed) return;
    VoSmartPtr<VoImage> spot = tiles_[current_].GetImage();
    // Without a tile image the hover box shrinks to the spot's own point.
    const int32_t hw = spot ? spot->GetWidth() / 2 : 0, hh = spot ? spot->GetHeight() / 2 : 0;
    float x, y;
    PolarToPoint(direction_, x, y);
    const VoRect r(TruncToInt32(x - hw), TruncToInt32(y - hh), TruncToInt32(x + hw), TruncToInt32(y + hh));
    const bool inside = p.h >= r.left && p.h <= r.right && p.v >= r.top && p.v <= r.bottom;
    // hover_ remembers the last result, so only entering and leaving redraw, not every move.
    if (inside && !hover_) {
        current_ = kSpotOver;
        hover_ = true;
        Redraw();
    } else if (!inside && hover_) {
        current_ = kSpotNormal;
        hover_ = false;
        Redraw();
    }
}
