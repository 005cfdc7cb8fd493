// The fixed tables of the value noise: four byte permutations for the lattice hash and a table of
// random floats in [0, 1). Written by scripts/make_noise_tables.py and kept as data: every render that
// uses noise depends on each number.
#pragma once

#include <cstdint>

extern const uint8_t kNoisePermutations[4][256];
extern const float kRandomLatticeTable[16384];
