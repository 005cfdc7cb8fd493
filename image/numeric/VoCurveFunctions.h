// Small curve functions shared by the image resampler, curve geometry, profiles and effects.
#pragma once

#include <vector>

#include "core/geometry/VoFPoint2d.h"

// x * x in double precision.
double Square(float x);
// Cubic convolution weight at distance t (Catmull-Rom, a = -0.5); meant for |t| < 2.
float CubicKernel(float t);
// 256 entries rising from 0 toward 1: (1 - (1 - i / 256)^e)^(1 / e) with e = 1.01 + k, in single precision.
std::vector<float> ResponseCurve256(float k);
// A smooth curve from p1 (t = 0) to p2 (t = 1) shaped by the neighbours p0 and p3.
double BlendFourValues(float t, float p0, float p1, float p2, float p3);
void BlendFourPoints(const VoFPoint2d& p0, const VoFPoint2d& p1, const VoFPoint2d& p2, const VoFPoint2d& p3,
                     VoFPoint2d& out, float t);
