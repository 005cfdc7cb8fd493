// The four settings of a brush, kept per brush tool as a preference object under a four-character id.
#pragma once

#include "core/streaming/VoStreamable.h"

class VoBrushSetting : public VoStreamable {
public:
    VO_CLASS_NAME("VoBrushSetting")

    // Diameter 20, Softness 0.5 (a new brush has 1), Opacity 1, Spacing 0.25.
    VoBrushSetting() = default;
    VoBrushSetting(float diameter, float softness, float opacity, float spacing)
        : Diameter(diameter), Softness(softness), Opacity(opacity), Spacing(spacing) {}

    // "Diameter", "Softness", "Opacity" and "Spacing" as named values, read back in that order.
    void WriteTo(VoStream& stream) override;
    void ReadFrom(VoStream& stream) override;
    // A new record of the same values (count 1, the caller's).
    virtual VoBrushSetting* Clone() const { return new VoBrushSetting(Diameter, Softness, Opacity, Spacing); }

    float Diameter = 20.0f;
    float Softness = 0.5f;
    float Opacity = 1.0f;
    float Spacing = 0.25f;
};
