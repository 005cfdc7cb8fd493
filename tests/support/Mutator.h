// Mutants of a valid file for the hostile-input runs: a few bytes flipped, set to extremes, or the file
// cut short. The same seed gives the same mutants. Header-only, so every test executable can use it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace test_support {

class Mutator {
public:
    explicit Mutator(uint32_t seed) : rng_(seed) {}

    std::vector<uint8_t> Mutate(const std::vector<uint8_t>& file) {
        std::vector<uint8_t> m = file;
        if (m.empty()) return m;
        std::uniform_int_distribution<int> kind(0, 9);
        std::uniform_int_distribution<size_t> at(0, m.size() - 1);
        std::uniform_int_distribution<int> byte(0, 255);
        const int edits = 1 + kind(rng_) % 4;
        for (int e = 0; e < edits; ++e) {
            const int k = kind(rng_);
            if (k < 5) {
                m[at(rng_)] = static_cast<uint8_t>(byte(rng_));
            } else if (k < 7) {
                m[at(rng_)] = (k == 5) ? 0xFF : 0x00;
            } else if (k < 9) {
                const size_t p = at(rng_);
                for (size_t i = p; i < std::min(m.size(), p + 4); ++i)
                    m[i] = 0xFF;
            } else {
                m.resize(at(rng_) + 1);
            }
        }
        return m;
    }

private:
    std::mt19937 rng_;
};

}  // namespace test_support
