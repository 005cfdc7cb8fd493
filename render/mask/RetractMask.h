// Pulls a mask's edges inward through a local mean: a hard edge becomes a ramp about a radius wide
// inside the old edge.
#pragma once

class VoImage;

// src and dst may be the same image. With grow the inverted values are retracted, so the mask grows.
void RetractMaskGray8(const VoImage* src, VoImage* dst, float radius, bool grow);
