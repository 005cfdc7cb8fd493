// A quad placed by a centre, a rotation (radians, counter-clockwise on the screen) and a scale (the
// placed width and height; negative mirrors): every placement's and photo picture's geometry.
#pragma once

#include "render/transform/VoQuadTransform.h"

class VoStream;

class VoSimpleTransform : public VoQuadTransform {
public:
    VoDPoint2d Center{0, 0};
    double Rotation = 0;
    VoDPoint2d Scale{100, 100};
    // Width over height of the placed picture, kept by the photo layers; neither streamed nor mapped.
    double Aspect = 1;

    // Places the corners from Center, Rotation and Scale, then updates the inverse terms.
    void Update() override;
    VoDPoint2d GetCenter() const override { return Center; }
    // These ignore the sign of Scale.
    VoDPoint2d GetVerticalAxis() const override;
    VoDPoint2d GetHorizontalAxis() const override;
    // Center with the mode; Scale with 'N' when the mode is 'C' or the shape is kept. No update.
    virtual void Rescale(const VoDPoint2d& newSize, const VoDPoint2d& oldSize, uint8_t mode, bool keepShape);

    // Center, Rotation and Scale within 1e-7; corners, terms and Aspect are not compared.
    bool operator==(const VoSimpleTransform& other) const;
    bool operator!=(const VoSimpleTransform& other) const { return !(*this == other); }
    // Everything but member records: corners, terms, source size, Center, Rotation, Scale, Aspect.
    void CopyTransform(const VoSimpleTransform& other) { *this = other; }

    // The member group of a streamed transform: "Center", "Rotation", "Scale", always all three, in
    // that order. Reading takes the next three values by position, whatever their names, each starting
    // from the unset value -99999; corners and terms stay stale until Update.
    void WriteMembers(VoStream& stream) const;
    void ReadMembers(VoStream& stream);
    // The hooks through which the streamed-record member reaches the two.
    void WriteFields(VoStream& stream) const { WriteMembers(stream); }
    void ReadFields(VoStream& stream) { ReadMembers(stream); }
};
