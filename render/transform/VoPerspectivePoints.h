// Four corners as fractions of a rectangle, streamed, with the cached projective matrix that maps a
// point of the quadrilateral back into the rectangle.
#pragma once

#include "core/geometry/VoDPoint2d.h"
#include "core/geometry/VoFPoint2d.h"
#include "core/geometry/VoRect.h"
#include "core/streaming/members/VoMemberTemplates.h"
#include "render/transform/VoMatrix3.h"

class VoPerspectivePoints : public VoSleekStreaming {
public:
    VO_CLASS_NAME("VoPerspectivePoints")

    VoPerspectivePoints() = default;
    VoPerspectivePoints(const VoPerspectivePoints& other) = default;
    // The corner members, not the matrix: a copy computes its mapping before it maps.
    VoPerspectivePoints& operator=(const VoPerspectivePoints& other);
    // The corners within 1e-7.
    bool operator==(const VoPerspectivePoints& other) const;

    virtual void SetTopLeft(const VoDPoint2d& p) { topLeft_ = p; }
    virtual VoDPoint2d GetTopLeft() const { return topLeft_.Get(); }
    virtual void SetTopRight(const VoDPoint2d& p) { topRight_ = p; }
    virtual VoDPoint2d GetTopRight() const { return topRight_.Get(); }
    virtual void SetBottomLeft(const VoDPoint2d& p) { bottomLeft_ = p; }
    virtual VoDPoint2d GetBottomLeft() const { return bottomLeft_.Get(); }
    virtual void SetBottomRight(const VoDPoint2d& p) { bottomRight_ = p; }
    virtual VoDPoint2d GetBottomRight() const { return bottomRight_.Get(); }
    // Integer bounds of the stored corners (not scaled), one pixel wider on every side.
    virtual VoRect GetBounds() const;
    // The inverse of the mapping of (0, 0)-(width, height) onto the scaled corners.
    virtual void ComputeMapping(int32_t width, int32_t height);
    // A quadrilateral point to the rectangle point that maps onto it.
    virtual void MapPoint(VoFPoint2d& p) const;

    // False when the corners have no projective mapping (three of them on a line): the matrix is then
    // the identity and the shape must not be rendered.
    bool IsRenderable() const { return renderable_; }
    const VoMatrix3& GetMatrix() const { return matrix_; }

private:
    VoStreamingArrayTemplate<VoDPoint2d> topLeft_{this, "TopLeft", VoDPoint2d(0, 0)};
    VoStreamingArrayTemplate<VoDPoint2d> topRight_{this, "TopRight", VoDPoint2d(1, 0)};
    VoStreamingArrayTemplate<VoDPoint2d> bottomLeft_{this, "BottomLeft", VoDPoint2d(0, 1)};
    VoStreamingArrayTemplate<VoDPoint2d> bottomRight_{this, "BottomRight", VoDPoint2d(1, 1)};
    VoMatrix3 matrix_;
    bool renderable_ = true;
};
