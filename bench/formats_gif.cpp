// GIF export: the adaptive palette with error diffusion on a photo-like picture (goals: under 150 ms at
// 1024x768, under 2 s at 12 megapixels), and the whole write through giflib.
#include <benchmark/benchmark.h>

#include <cmath>

#include "core/streaming/VoMemoryStream.h"
#include "formats/common/VoImageBridge.h"
#include "formats/gif/VoGifImageFile.h"
#include "formats/palette/VoColorTable.h"
#include "image/core/VoImage.h"
#include "platform/VoSmartPtr.h"

namespace {

// The waves and gradients depend on the position as a fraction of the size, so both benchmark
// sizes show the same broad shapes; only the fine grain is tied to pixel coordinates.
VoRgbaRaster PhotoLike(int32_t width, int32_t height) {
    VoRgbaRaster raster(width, height);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            const double u = x / static_cast<double>(width), v = y / static_cast<double>(height);
            // The sine term is centred on 127.5 with the same amplitude, so it stays within 0 to
            // 255.
            raster.Set(x, y,
                       VoBgra{static_cast<uint8_t>(127.5 + 127.5 * std::sin(9 * u + 4 * v)),
                              static_cast<uint8_t>(255 * v * (1 - 0.3 * u)),
                              static_cast<uint8_t>(255 * u * u + ((x * 7 + y * 13) % 17)), 255});
        }
    return raster;
}

// The picture is built before the loop and is not timed. The table is reused, so the counter
// reports the colours left by the last iteration.
void QuantizeAdaptive(benchmark::State& state) {
    const auto picture =
        PhotoLike(static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)));
    VoColorTable table;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            table.Quantize(picture, VoColorTable::kColour, VoColorTable::kAdaptive, false, 100, 256));
    state.counters["colours"] = table.ColourCount();
}
BENCHMARK(QuantizeAdaptive)->Args({1024, 768})->Args({4000, 3000})->Unit(benchmark::kMillisecond);

void WriteGif(benchmark::State& state) {
    VoSmartPtr<VoImage> image(VoRasterToImage(PhotoLike(1024, 768), false));
    for (auto _ : state) {
        // A new stream per iteration makes every write start from an empty one.
        VoMemoryStream stream;
        stream.Open();
        benchmark::DoNotOptimize(VoWriteGifImage(stream, *image));
    }
}
BENCHMARK(WriteGif)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
