// Tints: each channel of the view's offscreen pixels through a table built from a tint and a lift.
#pragma once

#include <array>
#include <cstdint>

#include "ui/views/VoAdorner.h"

class VoTintAdorner : public VoAdorner {
public:
    VO_ADORNER_CLASS(VoTintAdorner)

    // The block, then the eight values as named floats (tints R, G, B, A, then lifts).
    void WriteTo(VoStream& stream) override;
    // The block, then eight floats in that order, names not matched.
    void ReadFrom(VoStream& stream) override;
    // The rectangle's right column and bottom row are left alone.
    void Draw(VoView* view, const VoRect& rect) override;

    void SetTints(float r, float g, float b, float a) { tint_ = {r, g, b, a}; }
    void SetLifts(float r, float g, float b, float a) { lift_ = {r, g, b, a}; }
    // Channel 0 R, 1 G, 2 B, 3 A.
    float GetTint(int channel) const { return tint_[channel & 3]; }
    float GetLift(int channel) const { return lift_[channel & 3]; }
    // Entry i: trunc(lift x 255 + i x (tint + 1)), clamped to 0..255.
    static std::array<uint8_t, 256> BuildTable(float tint, float lift);

private:
    std::array<float, 4> tint_{};
    std::array<float, 4> lift_{};
    std::array<std::array<uint8_t, 256>, 4> tables_{};
};

// Draws nothing.
class VoSelectiveTintAdorner : public VoAdorner {
public:
    VO_ADORNER_CLASS(VoSelectiveTintAdorner)
};
