// Saving and loading a 12-megapixel RGBA compressed image member (object stream write; read and
// decompress), beside a plain PNG encode and decode of the same picture, which is most of that work.
#include <benchmark/benchmark.h>

#include <random>

#include "core/init/ModuleInit.h"
#include "core/streaming/VoMemoryStream.h"
#include "document/images/VoCompressedImage.h"
#include "formats/png/VoPngImageFile.h"

namespace {

// All four benchmarks work on one picture, made on first use and kept for the process. The two
// writers fill a fresh memory stream in each iteration, while the two readers fill one stream
// before the loop and reopen it for each pass. All report throughput in uncompressed bytes, so
// their rates compare directly whatever the encoded size.
constexpr int32_t kWidth = 4000, kHeight = 3000;

VoCompressedImageRgbaBytes& Picture() {
    // The initializer runs once, and the static pointer keeps the picture alive, so the returned
    // reference stays valid. It also runs the module initialization if needed, which the readers
    // rely on by calling Picture before they read.
    static const VoSmartPtr<VoCompressedImageRgbaBytes> picture = [] {
        if (!ModuleInit::HasRun()) ModuleInit::RunAll();
        VoSmartPtr<VoCompressedImageRgbaBytes> p(new VoCompressedImageRgbaBytes(kWidth, kHeight));
        // The fixed seed gives the same noise, and so the same picture, in every run.
        std::mt19937 rng(5);
        PxRgbaBytes c;
        for (int32_t y = 0; y < kHeight; ++y)
            for (int32_t x = 0; x < kWidth; ++x) {
                // Noise is 0 to 8 and shared by red and blue. At x = 3999 red is 249 + 8 = 257 at
                // most, which the mask wraps to 1.
                const int noise = static_cast<int>(rng() % 9);
                c.r = static_cast<uint8_t>((x / 16 + noise) & 255);
                c.g = static_cast<uint8_t>((y / 12) & 255);
                c.b = static_cast<uint8_t>(((x + y) / 28 + noise) & 255);
                c.a = static_cast<uint8_t>((x / 40) & 255);
                p->SetPixelRgbaBytes(&c, x, y);
            }
        return p;
    }();
    return *picture;
}

void Bytes(benchmark::State& state) {
    // One iteration counts 4000 * 3000 * 4 = 48,000,000 bytes; the 64-bit factor keeps the product
    // from overflowing 32 bits.
    state.SetBytesProcessed(state.iterations() * int64_t{kWidth} * kHeight * 4);
}

void MemberWrite12Mp(benchmark::State& state) {
    Picture();  // made before the clock starts
    for (auto _ : state) {
        VoMemoryStream s;
        s.Open();
        s.WriteObject(Picture());
        benchmark::DoNotOptimize(s.GetLength());
    }
    Bytes(state);
}

void MemberReadAndDecompress12Mp(benchmark::State& state) {
    VoMemoryStream written;
    written.Open();
    written.WriteObject(Picture());
    for (auto _ : state) {
        // Each pass depends on this to read from the start again.
        written.Open();
        VoSmartPtr<VoStreamable> object(written.ReadObject());
        auto* image = dynamic_cast<VoCompressedImageRgbaBytes*>(object.Get());
        // The cast gives null for a missing object or another type, so both are reported as
        // errors, as is a failed decompression.
        if (!image || !image->Decompress()) state.SkipWithError("the member did not read back");
    }
    Bytes(state);
}

void PlainPngEncode12Mp(benchmark::State& state) {
    // Needed here too: under a filter this benchmark may run first, and its first iteration would
    // then include making the picture.
    Picture();
    for (auto _ : state) {
        VoMemoryStream s;
        s.Open();
        VoWritePngImage(s, Picture());
        benchmark::DoNotOptimize(s.GetLength());
    }
    Bytes(state);
}

void PlainPngDecode12Mp(benchmark::State& state) {
    VoMemoryStream file;
    file.Open();
    VoWritePngImage(file, Picture());
    for (auto _ : state) {
        file.Open();
        VoSmartPtr<VoImage> image(VoReadPngImage(file));
        benchmark::DoNotOptimize(image.Get());
    }
    Bytes(state);
}

}  // namespace

// Registration order is run order, so each member benchmark is followed by its plain PNG
// counterpart in the results.
BENCHMARK(MemberWrite12Mp)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainPngEncode12Mp)->Unit(benchmark::kMillisecond);
BENCHMARK(MemberReadAndDecompress12Mp)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainPngDecode12Mp)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
