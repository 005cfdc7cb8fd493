// A direction on a light sphere: the angle in turns and the nearness to the sphere's centre (1 at the
// centre, 0 on the rim).
#pragma once

struct VoPolar {
    float angle = 0;
    float nearness = 0;

    constexpr VoPolar() = default;
    constexpr VoPolar(float angleIn, float nearnessIn) : angle(angleIn), nearness(nearnessIn) {}
    constexpr bool operator==(const VoPolar&) const = default;
};
