// The fixed tables of the value noise: four byte permutations for the lattice hash and a table of
// random floats in [0, 1). Generated once (MakeNoiseTables.py) and kept as data.
#pragma once

#include <cstdint>

extern const uint8_t kNoisePermutations[4][256];
extern const float kRandomLatticeTable[16384];
