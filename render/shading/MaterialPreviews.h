// The material panel's two generated reflection pictures. Each makes a new RGBA picture of the given size
// in out, which then holds the only reference, and returns out; a size below 1 leaves out empty.
#pragma once

#include <cstdint>

#include "platform/VoSmartPtr.h"

class VoImage;

// Three soft curved light-blue streaks over opaque black.
VoSmartPtr<VoImage>& MakeStreakPreview(VoSmartPtr<VoImage>& out, int32_t width, int32_t height);
// A grey ramp over rounded-square rings about the centre: darkest at the centre, the ramp's last entry
// at the edges.
VoSmartPtr<VoImage>& MakeRingPreview(VoSmartPtr<VoImage>& out, int32_t width, int32_t height);
