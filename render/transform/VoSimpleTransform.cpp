#include "render/transform/VoSimpleTransform.h"

#include <cmath>

#include "core/geometry/VoNumeric.h"

void VoSimpleTransform::Update() {
    double c = std::cos(Rotation);
    double s = std::sin(Rotation);
    double hx = Scale.x * 0.5;
    double hy = Scale.y * 0.5;
    const double offsets[4][2] = {{-hx, -hy}, {-hx, hy}, {hx, -hy}, {hx, hy}};
    for (int i = 0; i < 4; ++i) {
        double ox = offsets[i][0];
        double oy = offsets[i][1];
        corners[i] = Center + VoDPoint2d(ox * c + oy * s, -ox * s + oy * c);
    }
    VoQuadTransform::Update();
}

VoDPoint2d VoSimpleTransform::GetVerticalAxis() const {
    return VoDPoint2d(std::sin(Rotation), std::cos(Rotation));
}

VoDPoint2d VoSimpleTransform::GetHorizontalAxis() const {
    return VoDPoint2d(std::cos(Rotation), -std::sin(Rotation));
}

void VoSimpleTransform::Rescale(const VoDPoint2d& newSize, const VoDPoint2d& oldSize, uint8_t mode,
                                bool keepShape) {
    char m = static_cast<char>(mode);
    Center.ScaleToFit(newSize, oldSize, m);
    Scale.ScaleToFit(newSize, oldSize, (m == 'C' || keepShape) ? 'N' : m);
}

bool VoSimpleTransform::operator==(const VoSimpleTransform& o) const {
    return Center == o.Center && IsWithin(Rotation, o.Rotation, kPointTolerance) != 0.0 && Scale == o.Scale;
}
