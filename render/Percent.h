// A panel's percentage (a darkening, a fade, a size change) as the fraction a render takes. Here, below
// the effects, so that the render parts and the effects share one value.
#pragma once

inline constexpr float kPercent = 0.01f;
// The same in double precision, where a render takes the percentage as a double (not kPercent widened,
// which is 0.01f's value).
inline constexpr double kDoublePercent = 0.01;
