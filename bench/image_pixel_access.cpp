// Pixel access over a 12-megapixel image: the native pair (no virtual call) against the canonical
// accessors of the interface (one virtual call and a conversion per pixel), and a plain buffer walk.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "image/core/VoTypedImage.h"
#include "platform/VoSmartPtr.h"

namespace {
constexpr int32_t kWidth = 4000, kHeight = 3000;

// Reads come from one picture and writes go to another, so no loop collapses into nothing.
template <class Px>
VoTypedImage<Px>* Picture(int which = 0) {
    // There is one pair per pixel type, made on first use and kept until the program ends.
    // Benchmarks of the same pixel type therefore share their pictures, and the returned pointer
    // is borrowed. The index must be 0 or 1.
    static VoSmartPtr<VoTypedImage<Px>> images[2] = {new VoTypedImage<Px>(kWidth, kHeight),
                                                     new VoTypedImage<Px>(kWidth, kHeight)};
    return images[which].Get();
}

// The pointers keep the concrete image type, so pixels move in their own format without
// conversion. This is the figure the interface versions are measured against.
template <class Px>
void NativeReadWrite(benchmark::State& state) {
    VoTypedImage<Px>* image = Picture<Px>();
    VoTypedImage<Px>* target = Picture<Px>(1);
    for (auto _ : state) {
        for (int32_t y = 0; y < kHeight; ++y)
            for (int32_t x = 0; x < kWidth; ++x) {
                Px p;
                image->GetPixel(&p, x, y);
                target->SetPixel(&p, x, y);
            }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * int64_t(kWidth) * kHeight);
}

// The pointers are of the interface type, so each read and write goes through it, and every pixel
// is widened to 16 bits a channel and narrowed again on the way back.
template <class Px>
void InterfaceRgba64(benchmark::State& state) {
    VoImage* image = Picture<Px>();
    VoImage* target = Picture<Px>(1);
    for (auto _ : state) {
        for (int32_t y = 0; y < kHeight; ++y)
            for (int32_t x = 0; x < kWidth; ++x) {
                PxRgba64 p;
                image->GetPixelRgba64(&p, x, y);
                target->SetPixelRgba64(&p, x, y);
            }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * int64_t(kWidth) * kHeight);
}

// The same walk with 8-bit RGBA as the exchange format. For PxRgbaBytes that is the stored format,
// so mainly the cost of the calls remains; PxRgbBytes adds a conversion in both directions.
template <class Px>
void InterfaceRgbaBytes(benchmark::State& state) {
    VoImage* image = Picture<Px>();
    VoImage* target = Picture<Px>(1);
    for (auto _ : state) {
        for (int32_t y = 0; y < kHeight; ++y)
            for (int32_t x = 0; x < kWidth; ++x) {
                PxRgbaBytes p;
                image->GetPixelRgbaBytes(&p, x, y);
                target->SetPixelRgbaBytes(&p, x, y);
            }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * int64_t(kWidth) * kHeight);
}

// Baseline: the same bytes read and written with memcpy.
void MemcpyBaseline(benchmark::State& state) {
    VoTypedImage<PxRgbaBytes>* image = Picture<PxRgbaBytes>();
    // The buffer is allocated once, outside the timing, at the image's own buffer size, which
    // keeps both copies within bounds.
    static std::vector<uint8_t> other(image->GetBufferSize());
    for (auto _ : state) {
        // The bytes go out and straight back, so the picture shared with the other benchmarks is
        // left unchanged. Each pixel is moved twice but counted once, like the read and write pair
        // in the loops above.
        std::memcpy(other.data(), image->GetPixelBuffer(), other.size());
        std::memcpy(image->GetPixelBuffer(), other.data(), other.size());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * int64_t(kWidth) * kHeight);
}
}  // namespace

// The type in angle brackets is the stored pixel format; for the interface benchmarks the
// function's name gives the exchange format.
BENCHMARK(NativeReadWrite<PxRgbaBytes>)->Unit(benchmark::kMillisecond);
BENCHMARK(NativeReadWrite<PxAlphaByte>)->Unit(benchmark::kMillisecond);
BENCHMARK(NativeReadWrite<PxRgb48>)->Unit(benchmark::kMillisecond);
BENCHMARK(NativeReadWrite<PxGrayBit>)->Unit(benchmark::kMillisecond);
BENCHMARK(InterfaceRgba64<PxRgbaBytes>)->Unit(benchmark::kMillisecond);
BENCHMARK(InterfaceRgba64<PxGrayABytes>)->Unit(benchmark::kMillisecond);
BENCHMARK(InterfaceRgbaBytes<PxRgbaBytes>)->Unit(benchmark::kMillisecond);
BENCHMARK(InterfaceRgbaBytes<PxRgbBytes>)->Unit(benchmark::kMillisecond);
BENCHMARK(MemcpyBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
