// Maps a source rectangle bilinearly onto four corners, with an approximate inverse (exact for
// parallelograms). Corners: 0 top-left, 1 bottom-left, 2 top-right, 3 bottom-right.
#pragma once

#include <cstdint>

#include "core/geometry/VoDPoint2d.h"

class VoQuadTransform {
public:
    VoDPoint2d corners[4];
    // Terms of the inverse mapping, valid after Update.
    VoDPoint2d a;       // corner 1 in the top edge's frame (x along, y across)
    VoDPoint2d bPrime;  // corner 3 in the sheared frame
    double k1 = 0;
    double k2 = 0;
    double c0 = 0;
    double c1 = 0;
    VoDPoint2d origin;
    double invLength = 0;
    double ux = 0;
    double uy = 0;
    double kc = 0;
    double SourceWidth = 1;
    double SourceHeight = 1;

    VoQuadTransform() = default;
    virtual ~VoQuadTransform() = default;
    VoQuadTransform(const VoQuadTransform&) = default;
    VoQuadTransform& operator=(const VoQuadTransform&) = default;

    virtual void Update();
    virtual VoDPoint2d GetCenter() const;
    virtual VoDPoint2d GetVerticalAxis() const;
    virtual VoDPoint2d GetHorizontalAxis() const;
    // Indices are 0..3; others are taken modulo 4 rather than read out of bounds.
    virtual VoDPoint2d GetCorner(int16_t index) const { return corners[index & 3]; }
    virtual void SetCorner(int16_t index, const VoDPoint2d& p) { corners[index & 3] = p; }

    // Source point to quadrilateral.
    void MapPoint(VoDPoint2d& p) const;
    // Quadrilateral point to source.
    void UnmapPoint(VoDPoint2d& p) const { UnmapXY(p.x, p.y); }
    // Inline: the shape drawings call it for every pixel.
    void UnmapXY(double& x, double& y) const {
        const double dx = x - origin.x;
        const double dy = y - origin.y;
        const double s = (dy * ux - dx * uy) * kc;
        const double t = (dy * uy + dx * ux) * invLength + s * k2;
        x = t / (s * c0 + 1.0) * SourceWidth;
        y = s / (t * c1 + 1.0) * SourceHeight;
    }

    // A quad whose top edge collapses after truncation or whose left edge lies along the top has no
    // inverse: its terms are not finite and it must not be rendered.
    bool IsRenderable() const { return renderable_; }

private:
    bool renderable_ = false;
};
