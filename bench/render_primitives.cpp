// The raster primitives at 2000 x 2000 and 12 megapixels: box blurs (the time must not grow with the
// radius), streak blur, mask spread (the ordered search beside the full neighbourhood search),
// retract, chisel, noise and the blend modes; and the same picture blurred by two outside tools, with
// the ratio of their time to ours.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "core/parallel/VoParallel.h"
#include "image/core/VoTypedImage.h"
#include "platform/VoSmartPtr.h"
#include "render/blend/BlendModes.h"
#include "render/blur/BoxBlur.h"
#include "render/blur/StreakBlur.h"
#include "render/mask/ChiselMask.h"
#include "render/mask/RetractMask.h"
#include "render/mask/SpreadMask.h"
#include "render/mask/VoBevelCallback.h"
#include "render/noise/VoNoiseGenerator.h"

// POSIX leaves it to the program to declare this. RunTool passes it on, so the tools start with
// the same environment as the benchmark.
extern char** environ;

namespace {

struct Size {
    int32_t w, h;
};
// 0: 2000 x 2000; 1: 12 megapixels; 2: 1024 x 768 (the full spread search, which is too slow for more).
constexpr Size kSizes[] = {{2000, 2000}, {4000, 3000}, {1024, 768}};

void Fill(VoImage& image, uint32_t seed) {
    std::mt19937 rng(seed);
    for (int32_t y = 0; y < image.GetHeight(); ++y)
        for (int32_t x = 0; x < image.GetWidth(); ++x) {
            uint32_t v = rng();
            // One random draw makes a whole pixel, a byte for each channel. Alpha takes seven bits
            // on top of 128, so it runs from 128 to 255 and no pixel is fully transparent.
            PxRgbaBytes p(v & 255, (v >> 8) & 255, (v >> 16) & 255, 128 + ((v >> 24) & 127));
            image.SetPixelRgbaBytes(&p, x, y);
        }
}

// About 30% covered by soft discs.
void Blobs(VoImage& mask, uint32_t seed) {
    std::mt19937 rng(seed);
    const int32_t w = mask.GetWidth(), h = mask.GetHeight();
    std::vector<uint8_t> cover(static_cast<size_t>(w) * h, 0);
    int64_t covered = 0;
    // Whole-number form of "covered share below 0.3": at 2000 x 2000 the loop ends once 1,200,000
    // pixels are covered. The last disc may carry it somewhat past that.
    while (covered * 10 < int64_t(w) * h * 3) {
        // The radius runs from 5 to w / 40 + 9, so from 5 to 59 at a width of 2000. Centres may
        // lie right at the border; the loops below clip the disc to the mask.
        int32_t cx = rng() % w, cy = rng() % h, r = 5 + rng() % (w / 40 + 5);
        for (int32_t y = std::max(0, cy - r - 2); y <= std::min(h - 1, cy + r + 2); ++y)
            for (int32_t x = std::max(0, cx - r - 2); x <= std::min(w - 1, cx + r + 2); ++x) {
                float d = std::hypot(float(x - cx), float(y - cy));
                // Full cover up to one pixel inside the radius, then a linear fall to 0 at the
                // radius: with r = 10, a distance of 9.5 gives 0.5, stored as 127.
                uint8_t v = uint8_t(255.0f * std::clamp(float(r) - d, 0.0f, 1.0f));
                uint8_t& c = cover[static_cast<size_t>(y) * w + x];
                if (v > c) {
                    // Overlapping discs keep the larger value, and a pixel counts only when it
                    // first leaves 0. Counting it again for each disc would end the loop too
                    // early.
                    covered += (c == 0 && v > 0);
                    c = v;
                }
            }
    }
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            PxAlphaByte p(cover[static_cast<size_t>(y) * w + x]);
            mask.SetPixelByte(&p, x, y);
        }
}

// Fills a picture on first request and keeps it until the program ends, so the references stay
// valid. The two pictures of a size get different seeds. The blurs are given picture 1 as their
// destination, so don't rely on it still holding its first content.
VoTypedImageRgbaBytes& Picture(int size, int which = 0) {
    // One row for each entry of kSizes; a new size needs another row here and another slot in
    // Mask.
    static VoSmartPtr<VoTypedImageRgbaBytes> images[3][2];
    auto& slot = images[size][which];
    if (!slot) {
        slot = VoSmartPtr<VoTypedImageRgbaBytes>(new VoTypedImageRgbaBytes(kSizes[size].w, kSizes[size].h));
        Fill(*slot, 17 + which);
    }
    return *slot;
}

// Made once per size and handed out as const, because several benchmarks start from it. Those
// whose function works on the mask itself take a copy with CopyFrom first.
const VoTypedImageAlphaByte& Mask(int size) {
    static VoSmartPtr<VoTypedImageAlphaByte> masks[3];
    if (!masks[size]) {
        masks[size] =
            VoSmartPtr<VoTypedImageAlphaByte>(new VoTypedImageAlphaByte(kSizes[size].w, kSizes[size].h));
        Blobs(*masks[size], 5);
    }
    return *masks[size];
}

// Reports pixels handled, so that rates can be compared across sizes. The cast keeps the product
// in 64 bits.
void Pixels(benchmark::State& state, int size) {
    state.SetItemsProcessed(state.iterations() * int64_t(kSizes[size].w) * kSizes[size].h);
}

void BM_BoxBlurRgba8(benchmark::State& state) {
    int size = static_cast<int>(state.range(0));
    VoTypedImageRgbaBytes& src = Picture(size);
    VoTypedImageRgbaBytes& dst = Picture(size, 1);
    for (auto _ : state)
        BoxBlurRgba8(&src, &dst, static_cast<float>(state.range(1)));
    Pixels(state, size);
}
BENCHMARK(BM_BoxBlurRgba8)->ArgsProduct({{0, 1}, {1, 10, 100}})->Unit(benchmark::kMillisecond);

void BM_BoxBlurGray8(benchmark::State& state) {
    int size = static_cast<int>(state.range(0));
    // The blur gets no separate destination, so it is given a private copy and the shared mask
    // stays as it was.
    VoTypedImageAlphaByte mask(kSizes[size].w, kSizes[size].h);
    mask.CopyFrom(&Mask(size));
    for (auto _ : state)
        BoxBlurGray8(&mask, static_cast<float>(state.range(1)));
    Pixels(state, size);
}
BENCHMARK(BM_BoxBlurGray8)->ArgsProduct({{0, 1}, {1, 10, 100}})->Unit(benchmark::kMillisecond);

void BM_StreakBlurRgba8(benchmark::State& state) {
    int size = static_cast<int>(state.range(0));
    // A short and a long level streak and a slanted one. The benchmark's argument is only an index
    // into this table, so the label prints the direction itself.
    const VoFPoint2d directions[] = {{3, 0}, {40, 25}, {200, 0}};
    VoFPoint2d d = directions[state.range(1)];
    for (auto _ : state)
        StreakBlurRgba8(&Picture(size), &Picture(size, 1), d);
    state.SetLabel("direction (" + std::to_string(int(d.x)) + ", " + std::to_string(int(d.y)) + ")");
    Pixels(state, size);
}
BENCHMARK(BM_StreakBlurRgba8)->ArgsProduct({{0, 1}, {0, 1, 2}})->Unit(benchmark::kMillisecond);

// The flag picks the search at compile time, so both variants share the same setup, curve and
// arguments and differ only in the function called.
template <bool kFull>
void BM_SpreadMaskGray8(benchmark::State& state) {
    int size = static_cast<int>(state.range(0));
    float r = static_cast<float>(state.range(1));
    VoBevelCCurve curve;
    VoTypedImageAlphaByte mask(kSizes[size].w, kSizes[size].h);
    for (auto _ : state) {
        state.PauseTiming();
        // The spread works on the mask itself, so each iteration needs the starting mask back;
        // otherwise it would spread an already spread one. The copy is made with the clock
        // stopped.
        mask.CopyFrom(&Mask(size));
        state.ResumeTiming();
        if (kFull)
            SpreadMaskGray8FullSearch(&mask, r, r, true, &curve, 1);
        else
            SpreadMaskGray8(&mask, r, r, true, &curve, 1);
    }
    Pixels(state, size);
}
// Size 2 is here as well so that this search and the full one are measured on the same mask with
// the same radii.
BENCHMARK(BM_SpreadMaskGray8<false>)
    ->Name("BM_SpreadMaskGray8")
    ->ArgsProduct({{2, 0, 1}, {5, 20, 60}})
    ->Unit(benchmark::kMillisecond);
// A fixed single iteration, as the library would otherwise choose the count itself and could
// repeat a very slow search.
BENCHMARK(BM_SpreadMaskGray8<true>)
    ->Name("BM_SpreadMaskGray8FullSearch")
    ->ArgsProduct({{2}, {5, 20, 60}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void BM_RetractMaskGray8(benchmark::State& state) {
    int size = static_cast<int>(state.range(0));
    // The result goes to an image of its own, so the shared mask can be read directly and nothing
    // has to be restored between iterations.
    VoTypedImageAlphaByte out(kSizes[size].w, kSizes[size].h);
    for (auto _ : state)
        RetractMaskGray8(&Mask(size), &out, static_cast<float>(state.range(1)), false);
    Pixels(state, size);
}
BENCHMARK(BM_RetractMaskGray8)->ArgsProduct({{0, 1}, {4, 40}})->Unit(benchmark::kMillisecond);

void BM_ChiselMaskFastAlpha(benchmark::State& state) {
    int size = static_cast<int>(state.range(0));
    VoTypedImageAlphaByte mask(kSizes[size].w, kSizes[size].h);
    for (auto _ : state) {
        state.PauseTiming();
        // Restores the mask that the previous iteration chiselled, outside the measured time.
        mask.CopyFrom(&Mask(size));
        state.ResumeTiming();
        ChiselMaskFastAlpha(&mask, static_cast<float>(state.range(1)), static_cast<float>(state.range(1)),
                            127);
    }
    Pixels(state, size);
}
BENCHMARK(BM_ChiselMaskFastAlpha)->ArgsProduct({{0, 1}, {4, 40}})->Unit(benchmark::kMillisecond);

void BM_Fractal(benchmark::State& state) {
    int size = static_cast<int>(state.range(0));
    VoNoiseGenerator noise(1234);
    noise.SetOctaves(static_cast<int32_t>(state.range(1)));
    // A noise picture as an effect makes one: a float a pixel, rows on the parallel loop.
    const int32_t w = kSizes[size].w, h = kSizes[size].h;
    std::vector<float> field(static_cast<size_t>(w) * h);
    for (auto _ : state) {
        // Each call gets the rows from y0 up to but not including y1 and writes only those, so the
        // threads need no lock on the field. They do share the one generator.
        ParallelRows(0, h, w, [&](int32_t y0, int32_t y1) {
            for (int32_t y = y0; y < y1; ++y)
                for (int32_t x = 0; x < w; ++x)
                    field[static_cast<size_t>(y) * w + x] = noise.Fractal(x * 0.05f, y * 0.05f);
        });
        benchmark::DoNotOptimize(field.data());
    }
    Pixels(state, size);
}
BENCHMARK(BM_Fractal)->ArgsProduct({{0, 1}, {4, 6}})->Unit(benchmark::kMillisecond);

// The same picture a row at a time (FractalRow), as effects fill theirs.
void BM_FractalRows(benchmark::State& state) {
    int size = static_cast<int>(state.range(0));
    VoNoiseGenerator noise(1234);
    noise.SetOctaves(static_cast<int32_t>(state.range(1)));
    const int32_t w = kSizes[size].w, h = kSizes[size].h;
    std::vector<float> field(static_cast<size_t>(w) * h);
    // The x coordinates are the same in every row, so they are worked out once, ahead of the
    // clock. Seed, octaves and the step of 0.05 match BM_Fractal, so the two times can be set
    // against each other: pixel 20 lies at 1.0 in both.
    std::vector<float> xs(static_cast<size_t>(w));
    for (int32_t x = 0; x < w; ++x)
        xs[static_cast<size_t>(x)] = x * 0.05f;
    for (auto _ : state) {
        ParallelRows(0, h, w, [&](int32_t y0, int32_t y1) {
            for (int32_t y = y0; y < y1; ++y)
                noise.FractalRow(y * 0.05f, xs.data(), w, &field[static_cast<size_t>(y) * w]);
        });
        benchmark::DoNotOptimize(field.data());
    }
    Pixels(state, size);
}
BENCHMARK(BM_FractalRows)->ArgsProduct({{0, 1}, {4, 6}})->Unit(benchmark::kMillisecond);

void BM_StreakNoise(benchmark::State& state) {
    int size = static_cast<int>(state.range(0));
    VoNoiseGenerator noise(99);
    const Size s = kSizes[size];
    for (auto _ : state) {
        // The values are summed and the sum handed to DoNotOptimize, since the compiler could drop
        // calls whose results nobody uses. No field is stored, and the loop stays on the calling
        // thread.
        float sum = 0;
        for (int32_t y = 0; y < s.h; ++y)
            for (int32_t x = 0; x < s.w; ++x)
                sum +=
                    noise.StreakNoise(x + 100.0f, y + 100.0f, float(s.w), float(s.h), 0.7f, 0.5f, 0, 1, 0, 0);
        benchmark::DoNotOptimize(sum);
    }
    Pixels(state, size);
}
BENCHMARK(BM_StreakNoise)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_Blend(benchmark::State& state) {
    int size = static_cast<int>(state.range(0));
    VoTypedImageRgbaBytes& picture = Picture(size);
    VoTypedImageRgbaBytes& light = Picture(size, 1);
    // In the order of the switch below, as the same number picks both. A new mode needs a name, a
    // case and a further value in the registration; without a case it would land in the default.
    const char* names[] = {"Overlay", "ContrastBlend", "OverlayByBase", "BrightenBlend"};
    int mode = static_cast<int>(state.range(1));
    for (auto _ : state) {
        // The light goes second in the two overlay calls but last in the other two, so the
        // argument lists can't be swapped between cases.
        switch (mode) {
            case 0:
                Overlay(&picture, &light, &picture);
                break;
            case 1:
                ContrastBlend(&picture, &picture, &light);
                break;
            case 2:
                OverlayByBase(&picture, &light, &picture);
                break;
            default:
                BrightenBlend(&picture, &picture, &light);
        }
    }
    state.SetLabel(names[mode]);
    Pixels(state, size);
}
BENCHMARK(BM_Blend)->ArgsProduct({{0, 1}, {0, 1, 2, 3}})->Unit(benchmark::kMillisecond);

// ---- Side by side with outside tools on the same picture ----

// The picture as a binary PPM (the tools read it; alpha is dropped).
std::string WritePicture(int size) {
    std::string path = "/tmp/orvelle_bench_" + std::to_string(size) + ".ppm";
    // A file already there is used as it is, even from an earlier run. After a change to Fill, its
    // seed or kSizes, delete the old files, or the tools will blur a different picture from ours.
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        std::fclose(f);
        return path;
    }
    VoTypedImageRgbaBytes& p = Picture(size);
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return "";
    // The header gives the size and the highest sample value, 255, which means one byte a sample.
    // Three bytes a pixel follow, row by row with no padding: 12,000,000 for 2000 x 2000.
    std::fprintf(f, "P6\n%d %d\n255\n", p.GetWidth(), p.GetHeight());
    std::vector<uint8_t> row(3 * static_cast<size_t>(p.GetWidth()));
    for (int32_t y = 0; y < p.GetHeight(); ++y) {
        for (int32_t x = 0; x < p.GetWidth(); ++x) {
            PxRgbaBytes px;
            p.GetPixelRgbaBytes(&px, x, y);
            row[3 * x] = px.r, row[3 * x + 1] = px.g, row[3 * x + 2] = px.b;
        }
        std::fwrite(row.data(), 1, row.size(), f);
    }
    std::fclose(f);
    return path;
}

// Runs the tool (argument vector, no shell); seconds taken, or a negative value when it failed.
double RunTool(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    // The pointers lead into the strings of args, which must stay unchanged until the tool has
    // been started. The cast is needed only because the spawn call takes non-const pointers.
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    // The argument list must end with a null pointer; the spawn call gets no count.
    argv.push_back(nullptr);
    auto start = std::chrono::steady_clock::now();
    pid_t pid;
    posix_spawn_file_actions_t quiet;  // the tools' chatter would bury the table
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    // Looks the tool up on PATH and returns the error number itself instead of setting errno. On
    // failure pid holds nothing usable, so the function must return before waitpid.
    int failed = posix_spawnp(&pid, argv[0], &quiet, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (failed != 0) return -1;
    int status = 0;
    // Blocks until the tool ends, so the time read next covers its whole run, and no finished
    // child is left behind.
    waitpid(pid, &status, 0);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // A non-zero exit code or death by a signal counts as failure too, so a quick crash is not
    // taken for a fast run.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1;
}

// The best of three runs, as the tool runs are.
double OurBlurSeconds(int size, float radius) {
    double best = 1e9;
    for (int i = 0; i < 3; ++i) {
        auto start = std::chrono::steady_clock::now();
        // Both pictures are fetched inside the measured span, so the first run may also pay for
        // filling them. Keeping the best of the three leaves that out.
        BoxBlurRgba8(&Picture(size), &Picture(size, 1), radius);
        best =
            std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

// Tool time (process start, file load and save included) over ours, for a box of radius 10 against a
// Gaussian of sigma 10.
void SideBySide(benchmark::State& state, const std::vector<std::string>& command, const char* tool) {
    int size = static_cast<int>(state.range(0));
    std::string in = WritePicture(size);
    // Measured once, before the loop, so our blur does not run while a tool is being timed.
    double ours = OurBlurSeconds(size, 10);
    double best = 1e9;
    for (auto _ : state) {
        std::vector<std::string> args;
        // Only an argument that is exactly "IN" is replaced by the picture's path; the rest pass
        // through unchanged.
        for (const std::string& a : command)
            args.push_back(a == "IN" ? in : a);
        double seconds = RunTool(args);
        if (seconds < 0) {
            // Marks this benchmark as failed and leaves at once, so no ratio is worked out from a
            // missing time. The other benchmarks still run.
            state.SkipWithError((std::string(tool) + " is not available").c_str());
            return;
        }
        // The registrations ask for manual time, so the library reports this value and not its own
        // clock, which would also count building the arguments.
        state.SetIterationTime(seconds);
        best = std::min(best, seconds);
    }
    double toolSeconds = best;
    state.counters["ours_ms"] = ours * 1e3;
    // Above 1 the tool took longer: 500 ms against our 20 ms gives 25.
    state.counters["tool_over_ours"] = toolSeconds / ours;
    std::printf("%s on %dx%d: best %.1f ms; box blur r 10 best: %.1f ms; ratio %.2f\n", tool, kSizes[size].w,
                kSizes[size].h, toolSeconds * 1e3, ours * 1e3, toolSeconds / ours);
}

void BM_VipsGaussBlur(benchmark::State& state) {
    SideBySide(state, {"vips", "gaussblur", "IN", "/tmp/orvelle_bench_vips.v", "10"}, "vips gaussblur");
}
// Three iterations, to match the three runs in OurBlurSeconds, so that both sides of the ratio are
// the best of three.
BENCHMARK(BM_VipsGaussBlur)->Arg(0)->Arg(1)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_GeglGaussianBlur(benchmark::State& state) {
    // What follows "--" is the operation and its settings. The deviation is given for x and y
    // separately, and both must stay equal to match the vips run.
    SideBySide(state,
               {"gegl", "IN", "-o", "/tmp/orvelle_bench_gegl.ppm", "--", "gaussian-blur", "std-dev-x=10",
                "std-dev-y=10"},
               "gegl gaussian-blur");
}
BENCHMARK(BM_GeglGaussianBlur)->Arg(0)->Arg(1)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

// Supplies main, which runs the benchmarks registered above, so this file builds into a program of
// its own.
BENCHMARK_MAIN();
