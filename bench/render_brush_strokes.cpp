// A recorded stroke painted dab by dab: 2000 points, diameter 50, spacing 0.25, into alpha masks of
// 2000 x 2000 and 12 megapixels and into an RGBA picture, with and without an open progress run whose
// steps reach a progress-bar stand-in. The dab count is reported.
//
// With VO_BENCH_DUMP_DIR set, the stroke's points are written there as an MVG polyline per size
// (stroke_<w>x<h>.mvg, for bench/compare_strokes_magick.sh) and the painted 2000 x 2000 mask as
// stroke_mask.png for a person to look at.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <type_traits>
#include <vector>

#include "core/actions/VoAction.h"
#include "core/actions/VoActionHandler.h"
#include "core/messages/CoreMessages.h"
#include "core/parallel/VoParallel.h"
#include "core/progress/RenderProgress.h"
#include "core/streaming/VoMemoryStream.h"
#include "formats/png/VoPngImageFile.h"
#include "image/core/VoTypedImage.h"
#include "render/blend/ApplyLevelColours.h"
#include "render/brush/BrushPainting.h"
#include "render/brush/VoBrush.h"

namespace {

constexpr int32_t kPoints = 2000;
constexpr float kDiameter = 50.0f;
const PxRgba64 kWhite(65535, 65535, 65535, 65535);

struct Size {
    int32_t w, h;
};
constexpr Size kSizes[] = {{2000, 2000}, {4000, 3000}};

// A spiral of three turns from the centre outward, over most of the picture.
std::vector<VoFPoint2d> StrokePoints(Size size) {
    std::vector<VoFPoint2d> points;
    points.reserve(kPoints);
    const double pi = 3.14159265358979;
    for (int32_t i = 0; i < kPoints; ++i) {
        const double f = static_cast<double>(i) / (kPoints - 1);
        const double t = 6.0 * pi * f;
        const double r = 0.05 + 0.4 * f;
        points.emplace_back(static_cast<float>(size.w * (0.5 + r * std::cos(t))),
                            static_cast<float>(size.h * (0.5 + r * std::sin(t))));
    }
    return points;
}

// Segments a brush step long or less are one dab; longer ones one dab per piece, plus the call that
// split them: the progress steps less the splits are the dabs.
int64_t SplitSegments(const std::vector<VoFPoint2d>& points, float step) {
    int64_t n = 0;
    for (size_t i = 0; i + 1 < points.size(); ++i)
        n += step + 0.5f < points[i].Distance(points[i + 1]) ? 1 : 0;
    return n;
}

int64_t gDabs = 0;

// The progress bar's end of the progress run.
class ProgressBarStandIn : public VoAction {
public:
    VO_CLASS_NAME("ProgressBarStandIn")
    void Execute(void*, VoID, int32_t, VoActionData*) override { ++steps; }
    int64_t steps = 0;
};

void PaintStroke(VoImage& target, const std::vector<VoFPoint2d>& points, VoBrush& brush) {
    VoRect dirty = VoRect::kEmpty;
    for (size_t i = 0; i + 1 < points.size(); ++i)
        PaintBrushSegment(target, points[i], points[i + 1], kWhite, brush, i + 2 == points.size(), 1.0f,
                          dirty, 0.0f, 0.0f, nullptr, 0.0f);
}

void Dump(const std::vector<VoFPoint2d>& points, Size size) {
    const char* dir = std::getenv("VO_BENCH_DUMP_DIR");
    if (!dir) return;
    const std::string path =
        std::string(dir) + "/stroke_" + std::to_string(size.w) + "x" + std::to_string(size.h) + ".mvg";
    if (FILE* f = std::fopen(path.c_str(), "w")) {
        std::fprintf(
            f, "fill none stroke white stroke-width %g stroke-linecap round stroke-linejoin round\npolyline",
            kDiameter);
        for (const VoFPoint2d& p : points)
            std::fprintf(f, " %.3f,%.3f", p.x, p.y);
        std::fprintf(f, "\n");
        std::fclose(f);
    }
}

void DumpPng(const VoImage& image) {
    const char* dir = std::getenv("VO_BENCH_DUMP_DIR");
    if (!dir) return;
    VoMemoryStream png;
    png.Open();
    if (!VoWritePngImage(png, image)) return;
    if (FILE* f = std::fopen((std::string(dir) + "/stroke_mask.png").c_str(), "wb")) {
        std::fwrite(png.Data(), 1, png.GetLength(), f);
        std::fclose(f);
    }
}

template <class Px>
void Stroke(benchmark::State& state) {
    const Size size = kSizes[state.range(0)];
    const bool progress = state.range(1) != 0;
    const std::vector<VoFPoint2d> points = StrokePoints(size);
    Dump(points, size);
    VoTypedImage<Px> target(size.w, size.h);
    VoBrush brush(kDiameter, 0.5f, 1.0f, 0.25f, nullptr);
    brush.BuildTip();

    VoSmartPtr<ProgressBarStandIn> bar(new ProgressBarStandIn());
    int owner = 0;
    if (progress) VoActionHandler::Get().AddRecipient(VoSmartPtr<VoAction>(bar), &owner, progress_msg::kStep);
    SetProgressStepHook([] { ++gDabs; });
    int64_t dabs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        target.Clear();
        gDabs = 0;
        state.ResumeTiming();
        if (progress) BeginProgress(static_cast<float>(kPoints));
        PaintStroke(target, points, brush);
        if (progress) EndProgress();
        dabs = gDabs;
    }
    SetProgressStepHook(nullptr);
    if (progress) VoActionHandler::Get().RemoveRecipient(&owner, progress_msg::kStep);
    state.counters["progress_steps"] = static_cast<double>(dabs);
    state.counters["dabs"] = static_cast<double>(dabs - SplitSegments(points, 0.25f * kDiameter * 0.5f));
    if (progress) state.counters["bar_steps"] = static_cast<double>(bar->steps) / state.iterations();
    if (std::is_same_v<Px, PxAlphaByte> && size.w == 2000 && !progress) DumpPng(target);
}

// The level colouring over 12 megapixels on one thread (argument 1) and on all (0).
void LevelColours(benchmark::State& state) {
    const int32_t w = 4000, h = 3000;
    auto filled = [&](uint8_t r, uint8_t g, uint8_t b) {
        VoSmartPtr<VoImage> image(new VoTypedImage<PxRgbaBytes>(w, h));
        image->Fill(PxRgbaBytes(r, g, b, 255).ToRgba64());
        return image;
    };
    VoSmartPtr<VoImage> base = filled(20, 30, 40), top = filled(250, 240, 200), middle = filled(200, 120, 60),
                        bottom = filled(60, 20, 90), out = filled(0, 0, 0);
    VoTypedImage<PxAlphaByte> level(w, h);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const PxAlphaByte v(static_cast<uint8_t>((x + y) & 255));
            level.SetPixelByte(&v, x, y);
        }
    const float amount = 0.8f;
    SetParallelThreads(static_cast<int32_t>(state.range(0)));
    for (auto _ : state)
        ApplyLevelColours(*base, *out, *top, *middle, *bottom, level, &amount, nullptr);
    state.counters["threads"] = ParallelThreads();
    SetParallelThreads(0);
}

// Tips filled one after another on one thread, as a fairy dust step of large sprites builds them: 600
// of diameters 224.5 to 449.5 (softness 0.4) into one buffer, plain discs (argument 0) and shaped by a
// 450 x 450 sprite (1). The tip pixels filled a second are reported.
void DustTips(benchmark::State& state) {
    VoSmartPtr<VoImage> shape(new VoTypedImage<PxAlphaByte>(450, 450));
    for (int32_t y = 0; y < 450; ++y)
        for (int32_t x = 0; x < 450; ++x) {
            const PxAlphaByte v(static_cast<uint8_t>((x * 7 + y * 3) & 255));
            shape->SetPixelByte(&v, x, y);
        }
    VoImage* tipShape = state.range(0) != 0 ? shape.Get() : nullptr;
    std::vector<uint8_t> memory(512 * 512);
    int64_t pixels = 0;
    for (auto _ : state)
        for (int32_t i = 0; i < 600; ++i) {
            VoBrush brush(224.5f + 225.0f * static_cast<float>((i * 389) % 600) / 600.0f, 0.4f, 1.0f, 0.25f,
                          tipShape);
            int32_t w, h;
            brush.GetTipSides(w, h);
            VoTypedImage<PxAlphaByte> tip(w, h, static_cast<int32_t>(VoImage::DefaultRowBytes(w, 8)),
                                          memory.data());
            brush.FillTip(tip);
            pixels += int64_t(w) * h;
        }
    state.counters["tip_pixels"] =
        benchmark::Counter(static_cast<double>(pixels), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(DustTips)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(LevelColours)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(Stroke<PxAlphaByte>)
    ->Name("StrokeAlpha")
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"size", "progress"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(Stroke<PxRgbaBytes>)
    ->Name("StrokeRgba")
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"size", "progress"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
