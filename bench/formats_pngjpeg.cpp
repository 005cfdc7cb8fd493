// Decoding and encoding a 12-megapixel RGB picture as PNG and as JPEG (quality 90). With
// VO_BENCH_DUMP_DIR set, the files are left there as picture.png and picture.jpg for a side-by-side run
// of another tool (bench/compare_pngjpeg_vips.sh).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <string>

#include "core/streaming/VoMemoryStream.h"
#include "formats/common/VoImageBridge.h"
#include "formats/jpeg/VoJpegImageFile.h"
#include "formats/png/VoPngImageFile.h"
#include "image/core/VoImage.h"
#include "image/kinds/CreateImageByDepth.h"
#include "image/pixels/PxRgbBytes.h"
#include "platform/VoSmartPtr.h"

namespace {

// The picture is built on the first call and shared by both formats afterwards.
const VoImage& Picture() {
    static const VoSmartPtr<VoImage> picture = [] {
        VoSmartPtr<VoImage> p(CreateImageByDepth(4000, 3000, 24, 0));
        // The fixed seed gives the same pixels, and so comparable work, in each run.
        std::mt19937 rng(3);
        PxRgbBytes c;
        for (int32_t y = 0; y < 3000; ++y)
            for (int32_t x = 0; x < 4000; ++x) {
                const int noise = static_cast<int>(rng() % 9);
                // The bands are 16 pixels wide with noise of 0 to 8. The mask wraps the top end: x
                // = 3999 gives 249, and with noise 8 the sum 257 becomes 1.
                c.r = static_cast<uint8_t>((x / 16 + noise) & 255);
                c.g = static_cast<uint8_t>((y / 12) & 255);
                c.b = static_cast<uint8_t>(((x + y) / 28 + noise) & 255);
                p->SetPixelRgbBytes(&c, x, y);
            }
        return p;
    }();
    return *picture;
}

// The bytes are copied out because the stream is local; the encode benchmarks time that copy too.
std::vector<uint8_t> Encode(bool png) {
    VoMemoryStream stream;
    stream.Open();
    if (png)
        VoWritePngImage(stream, Picture());
    else
        VoEncodeJpeg(stream, Picture(), 90, true);
    std::vector<uint8_t> bytes;
    VoReadStreamBytes(stream, bytes);
    return bytes;
}

const std::vector<uint8_t>& File(bool png) {
    // Index 0 is the JPEG and index 1 the PNG, the order the dump and the return rely on. The
    // first call encodes both, whichever is asked for.
    static const std::vector<uint8_t> files[2] = {Encode(false), Encode(true)};
    // The flag exists only so that the dump runs once. It must follow the files, which its
    // initializer reads.
    static const bool dumped = [] {
        if (const char* dir = std::getenv("VO_BENCH_DUMP_DIR"))
            for (int i = 0; i < 2; ++i) {
                std::ofstream out(std::string(dir) + (i ? "/picture.png" : "/picture.jpg"), std::ios::binary);
                out.write(reinterpret_cast<const char*>(files[i].data()),
                          static_cast<std::streamsize>(files[i].size()));
            }
        return true;
    }();
    (void)dumped;
    return files[png ? 1 : 0];
}

void Decode(benchmark::State& state, bool png) {
    // This is a copy made before the loop: the stream gets a writable pointer without touching the
    // shared file, and the bytes outlive every stream made on them.
    auto bytes = File(png);
    for (auto _ : state) {
        VoMemoryStream stream(bytes.data(), static_cast<uint32_t>(bytes.size()), false);
        stream.Open();
        VoSmartPtr<VoImage> image(png ? VoReadPngImage(stream) : VoReadJpegImage(stream));
        benchmark::DoNotOptimize(image.Get());
    }
    // The rate counts decoded pixels, 36,000,000 bytes per iteration, not the file size, so PNG
    // and JPEG figures can be compared directly.
    state.SetBytesProcessed(state.iterations() * int64_t{4000} * 3000 * 3);
}

void PngEncode12Mp(benchmark::State& state) {
    Picture();  // made before the clock starts
    for (auto _ : state)
        benchmark::DoNotOptimize(Encode(true));
}
void PngDecode12Mp(benchmark::State& state) {
    Decode(state, true);
}
void JpegEncode12Mp(benchmark::State& state) {
    Picture();
    for (auto _ : state)
        benchmark::DoNotOptimize(Encode(false));
}
void JpegDecode12Mp(benchmark::State& state) {
    Decode(state, false);
}

BENCHMARK(PngEncode12Mp)->Unit(benchmark::kMillisecond);
BENCHMARK(PngDecode12Mp)->Unit(benchmark::kMillisecond);
BENCHMARK(JpegEncode12Mp)->Unit(benchmark::kMillisecond);
BENCHMARK(JpegDecode12Mp)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
