/*
 * Places a quad from a centre, a rotation and a scale, and streams those three values. Update
 * turns them into corners and then has the base class derive the inverse terms. Rescaling and
 * reading change only the three values, so the corners describe the old placement until Update
 * runs. Writing and reading must keep the same order, since values are matched by position.
 */
#include "render/transform/VoSimpleTransform.h"

#include <cmath>

#include "core/geometry/VoNumeric.h"
#include "core/streaming/VoStream.h"

namespace {

void WritePoint(VoStream& stream, const char* name, const VoDPoint2d& p) {
    stream.WriteOpen(name, '(');
    stream.WriteDouble(p.x, nullptr, false);
    stream.WriteComma();
    stream.WriteDouble(p.y, nullptr, false);
    stream.WriteClose(')');
}

// The next name and value pair's value; text only.
VoString NextValue(VoStream& stream) {
    VoString value, name;
    stream.ReadToken(value, &name);
    return value;
}

// x and y from the first two fields; a missing or empty field keeps its coordinate.
void ParsePoint(const VoString& token, VoDPoint2d& p) {
    const uint32_t n = VoParser::CountFields(token);
    for (uint32_t i = 0; i < n && i < 2; ++i) {
        VoString f = VoParser::GetField(token, i);
        if (!f.empty()) (i == 0 ? p.x : p.y) = VoParser::TokenToDouble(f);
    }
}

void ReadPoint(VoStream& stream, VoDPoint2d& p) {
    stream.ReadOpen();
    p.x = stream.ReadDouble();
    stream.ReadComma();
    p.y = stream.ReadDouble();
    stream.ReadClose();
}

}  // namespace

void VoSimpleTransform::Update() {
    double c = std::cos(Rotation);
    double s = std::sin(Rotation);
    double hx = Scale.x * 0.5;
    double hy = Scale.y * 0.5;
    // In the corner order of the base class: top-left, bottom-left, top-right, bottom-right. A
    // negative Scale flips the sign of hx or hy, which mirrors the quad.
    const double offsets[4][2] = {{-hx, -hy}, {-hx, hy}, {hx, -hy}, {hx, hy}};
    for (int i = 0; i < 4; ++i) {
        double ox = offsets[i][0];
        double oy = offsets[i][1];
        // With y pointing down this turns counter-clockwise: Rotation pi/2 and Scale (100, 50)
        // send the top-left offset (-50, -25) to (-25, 50).
        corners[i] = Center + VoDPoint2d(ox * c + oy * s, -ox * s + oy * c);
    }
    // Has to come last, because it derives its terms from the corners just placed.
    VoQuadTransform::Update();
}

VoDPoint2d VoSimpleTransform::GetVerticalAxis() const {
    // Taken from Rotation alone, so it holds before Update and for a zero Scale, where the base
    // version would divide by a zero length.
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
    // Rotation is compared as a plain number: 0 and a full turn differ although they place the
    // same corners.
    return Center == o.Center && IsWithin(Rotation, o.Rotation, kPointTolerance) != 0.0 && Scale == o.Scale;
}

void VoSimpleTransform::WriteMembers(VoStream& stream) const {
    WritePoint(stream, "Center", Center);
    stream.WriteDouble(Rotation, "Rotation", true);
    WritePoint(stream, "Scale", Scale);
}

void VoSimpleTransform::ReadMembers(VoStream& stream) {
    Center = VoDPoint2d::kUnset;
    Rotation = VoDPoint2d::kUnset.x;
    Scale = VoDPoint2d::kUnset;
    if (!stream.GetParser()->IsTextEncoding()) {
        ReadPoint(stream, Center);
        Rotation = stream.ReadDouble();
        ReadPoint(stream, Scale);
        return;
    }
    ParsePoint(NextValue(stream), Center);
    // Taken from the stream even if it turns out empty, so that the next value read is still
    // Scale.
    VoString rotation = NextValue(stream);
    if (!rotation.empty()) Rotation = VoParser::TokenToDouble(rotation);
    ParsePoint(NextValue(stream), Scale);
}
