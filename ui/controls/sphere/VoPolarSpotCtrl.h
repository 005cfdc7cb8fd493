// What the light sphere and the ring share: a control showing its skin with a spot tile on top, placed by
// a direction (azimuth in turns, elevation 1 at the centre of the "ControlRect" ellipse and 0 on its
// rim). A press, each drag step and the release set the direction from the pointer; the spot's tile
// follows the pointer's hover and the press.
#pragma once

#include "core/geometry/VoPolar.h"
#include "ui/controls/VoCtrl.h"
#include "ui/skins/VoSkinMember.h"

class VoPolarSpotCtrl : public VoCtrl {
public:
    enum Tile : uint8_t { kSpotNormal, kSpotOver, kSpotDown };

    VoPolarSpotCtrl();
    // A sphere starts at elevation 0.5, a ring at 0.
    explicit VoPolarSpotCtrl(const VoPolar& start);
    // Takes back every action the control registered for its pair.
    ~VoPolarSpotCtrl() override;

    void WriteTo(VoStream& stream) override;
    // The control's fields, then (streams before 1.0) the three tile ids; tiles resolved, the normal one
    // current; an empty "ControlRect" becomes the bounds inset by 10.
    void ReadFrom(VoStream& stream) override;
    void DrawContent(const VoRect& rect) override;
    void OnMouseDown(const CP_Point& p) override;
    void OnMouseDrag(const CP_Point& p) override;
    void OnMouseMove(const CP_Point& p) override;

    // The ellipse point of a direction: a = azimuth x 3.14159 x 2, the point (1 - elevation) of the half
    // axes out from the centre along a. A rectangle without width or height gives its centre.
    virtual void PolarToPoint(const VoPolar& direction, float& x, float& y) const;
    // The direction of a point: azimuth -atan2(dx, dy) / 6.28318 + 0.25 with dx, dy relative to the half
    // axes, elevation 1 - distance (0 outside). A rectangle without width or height changes nothing.
    virtual void PointToPolar(VoPolar& direction, float x, float y) const;

    void SetPolar(const VoPolar& direction) { direction_ = direction; }
    const VoPolar& GetPolar() const { return direction_; }
    // The current spot tile at the direction plus "PosOffset", blended over the offscreen image and
    // clipped to it; nothing without an offscreen image or a tile image.
    void DrawSpot();

    Tile GetCurrentTile() const { return current_; }
    bool IsHovered() const { return hover_; }
    VoRect GetControlRect() const { return controlRect_.Get(); }
    void SetControlRect(const VoRect& r) { controlRect_ = r; }
    VoPoint GetPosOffset() const { return posOffset_.Get(); }
    void SetPosOffset(const VoPoint& p) { posOffset_ = p; }
    VoID GetSpotID(Tile t) const { return spotIds_[t]->Get(); }
    void SetSpotIDs(VoID normal, VoID over, VoID down);

protected:
    void CopySpot(const VoPolarSpotCtrl& source);
    // Press and drag: the pointer's direction, then a redraw.
    void FollowPointer(const CP_Point& p);
    // The release's common part: the control's release, the normal tile, a redraw, the capture let go.
    void EndPress(const CP_Point& p);
    void SetCurrentTile(Tile t) { current_ = t; }

private:
    void ResolveTiles();

    VoPolar direction_;
    VoIDMember spotNormal_{this, "SpotNormal", 0};
    VoIDMember spotOver_{this, "SpotOver", 0};
    VoIDMember spotDown_{this, "SpotDown", 0};
    VoIDMember* spotIds_[3] = {&spotNormal_, &spotOver_, &spotDown_};
    VoSkinMember tiles_[3];
    Tile current_ = kSpotNormal;
    bool hover_ = false;
    VoStreamingArrayTemplate<VoPoint> posOffset_{this, "PosOffset", VoPoint(0, 0)};
    VoStreamingArrayTemplate<VoRect> controlRect_{this, "ControlRect", VoRect(0, 0, -1, -1)};
};
