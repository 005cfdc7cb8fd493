/*
 * Evaluates small stateless curves: a square, a cubic weight, a 256-entry response table and a
 * four-neighbour blend that the point version runs per coordinate.
 */
#include "image/numeric/VoCurveFunctions.h"

#include <cmath>

double Square(float x) {
    return static_cast<double>(x) * static_cast<double>(x);
}

float CubicKernel(float t) {
    const float x = std::fabs(t);
    if (x < 1.0f) return 1.5f * x * x * x - 2.5f * x * x + 1.0f;
    // Nothing cuts the weight to 0 past the range: t = 3 would give -1.
    return -0.5f * x * x * x + 2.5f * x * x - 4.0f * x + 2.0f;
}

std::vector<float> ResponseCurve256(float k) {
    // k must be above -1.01, or e is no longer positive.
    const float e = 1.01f + k;
    std::vector<float> curve(256);
    for (int i = 0; i < 256; ++i) {
        const float a = std::pow(1.0f - static_cast<float>(i) / 256.0f, e);
        curve[i] = std::pow(1.0f - a, 1.0f / e);
    }
    return curve;
}

double BlendFourValues(float t, float p0, float p1, float p2, float p3) {
    const double td = t;
    const double t2 = static_cast<float>(t * t);
    const double t3 = t2 * td;
    const double u = 1.0 - td;
    // At t = 0 this is exactly p1, and the right curve is exactly p2 at t = 1.
    const double left =
        (double(p2) - p0) * (td + 1.0) * 0.5 + p0 + (1.0 - t3) * (p1 - (double(p0) + p2) * 0.5);
    const double right =
        (double(p3) - p1) * td * 0.5 + p1 + (1.0 - u * u * u) * (p2 - (double(p1) + p3) * 0.5);
    // Smoothstep weight: 0 at t = 0, 1 at t = 1.
    const double w = (3.0 - 2.0 * td) * t2;
    return right * w + left * (1.0 - w);
}

void BlendFourPoints(const VoFPoint2d& p0, const VoFPoint2d& p1, const VoFPoint2d& p2, const VoFPoint2d& p3,
                     VoFPoint2d& out, float t) {
    out.x = static_cast<float>(BlendFourValues(t, p0.x, p1.x, p2.x, p3.x));
    out.y = static_cast<float>(BlendFourValues(t, p0.y, p1.y, p2.y, p3.y));
}
