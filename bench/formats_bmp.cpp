// Decoding a 2 MB run-length BMP of 16384 x 16384 pixels through the image loader, which decodes into
// the image it returns: the peak resident memory of the process (a counter, in megabytes) stays near
// one picture (16384 x 16384 x 3 bytes, 768 MB).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdint>
#include <vector>

#include "core/streaming/VoMemoryStream.h"
#include "formats/bmp/VoBmpImageFile.h"
#include "formats/common/VoByteWriter.h"
#include "image/core/VoImage.h"
#include "platform/VoSmartPtr.h"

namespace {

constexpr int32_t kSide = 16384;

// 8-bit run-length rows of 255-pixel runs of changing palette entries.
std::vector<uint8_t> RleFile() {
    VoByteWriter pixels(false);
    for (int32_t y = 0; y < kSide; ++y) {
        for (int32_t x = 0; x < kSide; x += 255) {
            pixels.U8(static_cast<uint8_t>(std::min(255, kSide - x)));
            pixels.U8(static_cast<uint8_t>((x / 255 + y / 64) & 255));
        }
        pixels.U8(0);
        pixels.U8(y + 1 == kSide ? 1 : 0);
    }
    const uint32_t dataOffset = 14 + 40 + 256 * 4;
    VoByteWriter w(false);
    w.U8('B');
    w.U8('M');
    w.U32(static_cast<uint32_t>(dataOffset + pixels.Data().size()));
    w.U32(0);
    w.U32(dataOffset);
    w.U32(40);
    w.U32(kSide);
    w.U32(kSide);
    w.U16(1);
    w.U16(8);
    w.U32(1);  // RLE8
    w.U32(static_cast<uint32_t>(pixels.Data().size()));
    w.U32(2835);
    w.U32(2835);
    w.U32(256);
    w.U32(0);
    for (int i = 0; i < 256; ++i) {
        w.U8(static_cast<uint8_t>(i));
        w.U8(static_cast<uint8_t>(255 - i));
        w.U8(static_cast<uint8_t>(i / 2));
        w.U8(0);
    }
    w.Bytes(pixels.Data());
    return w.Data();
}

void BmpRleDecode16k(benchmark::State& state) {
    const std::vector<uint8_t> file = RleFile();
    for (auto _ : state) {
        VoMemoryStream stream(const_cast<uint8_t*>(file.data()), static_cast<uint32_t>(file.size()), false);
        stream.Open();
        VoSmartPtr<VoImage> image(VoReadBmpImage(stream));
        if (!image) state.SkipWithError("the file did not decode");
        benchmark::DoNotOptimize(image.Get());
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["file_MB"] = static_cast<double>(file.size()) / 1e6;
    state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

BENCHMARK(BmpRleDecode16k)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
