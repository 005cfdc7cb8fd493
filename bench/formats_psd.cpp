// A 2000 x 2000 PSD of eight full-size layers: writing and reading it, and, as the yardstick, the
// LZW TIFF writer on the same merged picture.
#include <benchmark/benchmark.h>

#include "formats/psd/VoPsdReader.h"
#include "formats/psd/VoPsdWriter.h"
#include "formats/tiff/VoTiffWriter.h"
#include "image/core/VoImage.h"

namespace {

constexpr int32_t kSide = 2000;
constexpr int kLayers = 8;

// Each layer a band pattern of its own with transparent gaps, so runs and literals both occur.
VoRgbaRaster Layer(int i) {
    VoRgbaRaster p(kSide, kSide);
    for (int32_t y = 0; y < kSide; ++y) {
        VoBgra* row = p.Row(y);
        for (int32_t x = 0; x < kSide; ++x) {
            // A third of the 64 x 50 cells are gaps, and each layer shifts the pattern by 37
            // pixels. At (0, 0) layer 0 has a gap, while layer 2 has 74 / 64 = 1 and is drawn.
            const bool gap = ((x + 37 * i) / 64 + y / 50) % 3 == 0;
            // The products are cut to a byte, so the ramps repeat: in layer 1 the first value
            // starts over every 128 pixels.
            row[x] = gap ? VoBgra{}
                         : VoBgra{static_cast<uint8_t>(x * (i + 1)), static_cast<uint8_t>(y ^ x),
                                  static_cast<uint8_t>(30 * i), static_cast<uint8_t>(128 + i * 16)};
        }
    }
    return p;
}

// The job is built once and shared; callers fetch it before their loops, which keeps the drawing
// of the layers out of the timing.
const VoPsdWriteJob& Job() {
    static const VoPsdWriteJob job = [] {
        VoPsdWriteJob j;
        // This is one more pattern, index 8, rather than a blend of the eight layers.
        j.picture = Layer(kLayers);
        for (int i = 0; i < kLayers; ++i)
            j.layers.push_back({"layer " + std::to_string(i), Layer(i)});
        return j;
    }();
    return job;
}

// Eight layers plus the merged picture at 4 bytes a pixel: 144,000,000 bytes of raw pixels,
// whatever the file's size.
constexpr int64_t kBytes = int64_t{kSide} * kSide * 4 * (kLayers + 1);

void PsdWrite8Layers(benchmark::State& state) {
    const auto& job = Job();
    for (auto _ : state)
        benchmark::DoNotOptimize(VoWritePsd(job));
    state.SetBytesProcessed(state.iterations() * kBytes);
}
BENCHMARK(PsdWrite8Layers)->Unit(benchmark::kMillisecond);

void PsdRead8Layers(benchmark::State& state) {
    const auto file = VoWritePsd(Job());
    for (auto _ : state) {
        // Fresh contents per iteration keep one read from adding to the previous one.
        VoPsdContents contents;
        benchmark::DoNotOptimize(VoReadPsd(file, contents));
    }
    state.SetBytesProcessed(state.iterations() * kBytes);
}
BENCHMARK(PsdRead8Layers)->Unit(benchmark::kMillisecond);

// No layers are set, so this is the PSD figure to hold against the TIFF writer below: both take
// the same picture and count the same 16,000,000 bytes per iteration.
void PsdWriteMergedOnly(benchmark::State& state) {
    VoPsdWriteJob flat;
    flat.picture = Job().picture;
    for (auto _ : state)
        benchmark::DoNotOptimize(VoWritePsd(flat));
    state.SetBytesProcessed(state.iterations() * int64_t{kSide} * kSide * 4);
}
BENCHMARK(PsdWriteMergedOnly)->Unit(benchmark::kMillisecond);

void TiffWriteSameMerged(benchmark::State& state) {
    const auto& picture = Job().picture;
    for (auto _ : state)
        benchmark::DoNotOptimize(VoWriteTiff(picture, false, 72.0f, 72.0f));
    state.SetBytesProcessed(state.iterations() * int64_t{kSide} * kSide * 4);
}
BENCHMARK(TiffWriteSameMerged)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
