// Reading and writing a 12-megapixel LZW TIFF. With VO_BENCH_DUMP_DIR set, the file written is left
// there as picture.tif for a side-by-side run of another tool (bench/compare_tiff_vips.sh).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <random>

#include "formats/tiff/VoTiffReader.h"
#include "formats/tiff/VoTiffWriter.h"

namespace {

// The picture is built once, on the first call, and the fixed seed makes it the same in each run.
const VoRgbaRaster& Picture() {
    static const VoRgbaRaster picture = [] {
        VoRgbaRaster p(4000, 3000);
        std::mt19937 rng(3);
        for (int32_t y = 0; y < p.Height(); ++y) {
            VoBgra* row = p.Row(y);
            for (int32_t x = 0; x < p.Width(); ++x) {
                // One number is drawn per pixel in row order and used for both noisy channels, so
                // changing the loop order would change the picture.
                const int noise = static_cast<int>(rng() % 9);
                row[x] =
                    VoBgra{static_cast<uint8_t>((x / 16 + noise) & 255), static_cast<uint8_t>((y / 12) & 255),
                           static_cast<uint8_t>(((x + y) / 28 + noise) & 255), 255};
            }
        }
        return p;
    }();
    return picture;
}

// The file is encoded, and dumped if asked for, on the first call only; later calls return the
// kept bytes.
const std::vector<uint8_t>& File() {
    static const std::vector<uint8_t> file = [] {
        auto bytes = VoWriteTiff(Picture(), false, 72.0f, 72.0f);
        if (const char* dir = std::getenv("VO_BENCH_DUMP_DIR")) {
            std::ofstream out(std::string(dir) + "/picture.tif", std::ios::binary);
            out.write(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<std::streamsize>(bytes.size()));
        }
        return bytes;
    }();
    return file;
}

void TiffWriteLzw12Mp(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(VoWriteTiff(Picture(), false, 72.0f, 72.0f));
    // The rate counts raw pixels, 4000 x 3000 x 4 = 48,000,000 bytes per iteration, not the
    // compressed size. The read benchmark uses the same measure, so the two compare directly.
    state.SetBytesProcessed(state.iterations() * int64_t{4000} * 3000 * 4);
}
BENCHMARK(TiffWriteLzw12Mp)->Unit(benchmark::kMillisecond);

void TiffReadLzw12Mp(benchmark::State& state) {
    // Fetched before the loop, so encoding the file and dumping it are not timed.
    const auto& file = File();
    for (auto _ : state) {
        // Each iteration reads into an empty raster, so the cost of giving it its storage is part
        // of the figure.
        VoRgbaRaster out;
        benchmark::DoNotOptimize(VoReadTiff(file, out));
    }
    state.SetBytesProcessed(state.iterations() * int64_t{4000} * 3000 * 4);
}
BENCHMARK(TiffReadLzw12Mp)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
