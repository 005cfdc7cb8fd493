// A colour stop of a gradient: a 16-bit colour at a position (effects use 0 to 100), streamed as
// "Color" and "Pos".
#pragma once

#include "core/pixels/PxRgba64.h"
#include "core/streaming/members/VoMemberTemplates.h"

class VoColorPos : public VoSleekStreaming {
public:
    VO_CLASS_NAME("VoColorPos")

    static constexpr PxRgba64 kDefaultColor{65535, 65535, 65535, 65535};

    // Opaque white at 0.
    VoColorPos() = default;
    // The given colour and position over the defaults, so both are written.
    VoColorPos(const PxRgba64& color, float pos) {
        Color.Set(color);
        Pos.Set(pos);
    }
    // Fresh members registered with this stop, then the source's members copied whole.
    VoColorPos(const VoColorPos& other) : VoSleekStreaming() { *this = other; }
    VoColorPos& operator=(const VoColorPos& other) {
        Color = other.Color;
        Pos = other.Pos;
        return *this;
    }

    // A new stop with the defaults and this one's colour and position (one reference for the caller).
    virtual VoColorPos* Clone() const;
    virtual void SetColor(const PxRgba64& color) { Color.Set(color); }
    virtual PxRgba64 GetColor() const { return Color.Get(); }
    virtual void SetPos(float pos) { Pos.Set(pos); }
    virtual float GetPos() const { return Pos.Get(); }

    VoStreamingRgba64 Color{this, "Color", kDefaultColor};
    VoMemberTemplate<float> Pos{this, "Pos", 0.0f};
};
