// Runs the parallel loops of a scope on a given number of threads.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "core/parallel/VoParallel.h"

class ScopedParallelThreads {
public:
    explicit ScopedParallelThreads(int32_t threads) { SetParallelThreads(threads); }
    ~ScopedParallelThreads() { SetParallelThreads(0); }
    ScopedParallelThreads(const ScopedParallelThreads&) = delete;
    ScopedParallelThreads& operator=(const ScopedParallelThreads&) = delete;
};

// The thread counts every parallel operation is compared at.
inline constexpr int32_t kParallelThreadCounts[] = {1, 2, 7};

// Runs `run` at each of the thread counts above: the bytes it gives at 2 and 7 threads must be those at 1.
inline void ExpectSameBytesAtEveryThreadCount(const std::string& what,
                                              const std::function<std::vector<uint8_t>()>& run) {
    std::vector<uint8_t> serial;
    for (int32_t threads : kParallelThreadCounts) {
        ScopedParallelThreads use(threads);
        std::vector<uint8_t> bytes = run();
        if (threads == 1)
            serial = std::move(bytes);
        else
            ASSERT_EQ(bytes, serial) << what << ", " << threads << " threads";
    }
}

// A render's bytes reduced to 64 bits (FNV-1a): small enough to pin a reference render in a test.
inline uint64_t RenderDigest(const std::vector<uint8_t>& bytes) {
    uint64_t h = 14695981039346656037ull;
    for (uint8_t b : bytes)
        h = (h ^ b) * 1099511628211ull;
    return h;
}

// As ExpectSameBytesAtEveryThreadCount, and the bytes (rows of `width` pixels) must be the pinned
// reference render: a change of how an effect looks fails here, to be renewed on purpose only. With
// ORVELLE_RENDER_REFERENCES naming a folder, a changed render is written there as <what>.pam to be looked at
// (`display` or `convert x.pam x.png` show it); if it is meant, put its new digest in the test.
inline void ExpectReferenceRenderAtEveryThreadCount(const std::string& what, uint64_t reference,
                                                    int32_t width,
                                                    const std::function<std::vector<uint8_t>()>& run) {
    std::vector<uint8_t> serial;
    {
        ScopedParallelThreads one(1);
        serial = run();
    }
    ASSERT_EQ(serial.size() % static_cast<size_t>(width), 0u) << what << ": rows of " << width << " pixels";
    const uint64_t digest = RenderDigest(serial);
    if (digest != reference) {
        std::string written;
        if (const char* folder = std::getenv("ORVELLE_RENDER_REFERENCES")) {
            // Rows of RGBA pixels, or of one grey byte (masks).
            const size_t row = static_cast<size_t>(width);
            const int32_t depth = serial.size() % (row * 4) == 0 ? 4 : 1;
            written = std::string(folder) + "/" + what + ".pam";
            if (FILE* f = std::fopen(written.c_str(), "wb")) {
                std::fprintf(f, "P7\nWIDTH %d\nHEIGHT %zu\nDEPTH %d\nMAXVAL 255\nTUPLTYPE %s\nENDHDR\n",
                             width, serial.size() / (row * depth), depth,
                             depth == 4 ? "RGB_ALPHA" : "GRAYSCALE");
                std::fwrite(serial.data(), 1, serial.size(), f);
                std::fclose(f);
            }
        }
        char hex[32];
        std::snprintf(hex, sizeof hex, "0x%016llx", static_cast<unsigned long long>(digest));
        ADD_FAILURE() << "the reference render of " << what << " changed: its digest is now " << hex
                      << (written.empty() ? ". Set ORVELLE_RENDER_REFERENCES=<folder> to see the new picture"
                                          : ". The new picture is " + written)
                      << "; if the change is meant, put the new digest in the test.";
    }
    for (int32_t threads : kParallelThreadCounts) {
        if (threads == 1) continue;
        ScopedParallelThreads use(threads);
        ASSERT_EQ(run(), serial) << what << ", " << threads << " threads";
    }
}
