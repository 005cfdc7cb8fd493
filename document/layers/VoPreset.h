// The mix-in after which an effect declares its preset-side operations. It holds nothing, so its
// assignment copies nothing.
#pragma once

class VoPreset {
public:
    virtual ~VoPreset() = default;
    // An empty hook that effects may override.
    virtual void PresetHook() {}
    VoPreset& Assign(const VoPreset&) { return *this; }
};
