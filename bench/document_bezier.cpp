// Curve work the tools and effects do interactively: sampling a smooth curve through 50 anchors at
// 1500 steps, finding the point of a 5000-pixel curve nearest the mouse (called per mouse move, so
// under 5 ms), and fitting a curve to a 3000-point free-hand drag (under 1 s), with its pass count.
// No outside tool does the same work, so nothing is compared.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

#include "document/paths/VoBezierCurve.h"

namespace {

// A wavy curve of the given anchors spread over the width, handles a third of the way to the neighbours.
VoBezierCurve WavyCurve(int anchors, double width) {
    VoBezierCurve c;
    const double dx = width / (anchors - 1);
    for (int i = 0; i < anchors; ++i) {
        const VoDPoint2d a(i * dx, 200 * std::sin(i * 0.7));
        c.GetPoints().push_back(VoBezierPoint(a, a - VoDPoint2d(dx / 3, 0), a + VoDPoint2d(dx / 3, 0)));
    }
    return c;
}

// A hand-drawn-like drag: a slow loop with a little seeded tremor, one point per pixel or so.
VoDPoint2dList Drag(int n, double tremor) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> jitter(-tremor, tremor);
    VoDPoint2dList s;
    for (int i = 0; i < n; ++i) {
        const double t = i * 0.004;
        s.push_back({600 * t + 150 * std::sin(3 * t) + jitter(rng), 300 * std::cos(2.2 * t) + jitter(rng)});
    }
    return s;
}

void BM_FlattenThroughAnchors(benchmark::State& state) {
    const VoBezierCurve c = WavyCurve(50, 3000);
    VoDPoint2dList out;
    for (auto _ : state) {
        c.FlattenThroughAnchors(out, 1500);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["samples"] = static_cast<double>(out.size());
}
BENCHMARK(BM_FlattenThroughAnchors)->Unit(benchmark::kMillisecond);

// The tools measure the curve, then look for the nearest point, on every mouse move.
void BM_NearestPoint(benchmark::State& state) {
    VoBezierCurve c = WavyCurve(20, 4300);
    const bool measure = state.range(0) != 0;
    c.MeasureLength(0.25);
    int32_t move = 0;
    for (auto _ : state) {
        if (measure) c.MeasureLength(0.25);
        VoDPoint2d p;
        double d = 0;
        c.NearestPoint(p, d, {double(move++ % 4000), 50}, 0.25);
        benchmark::DoNotOptimize(d);
    }
    state.counters["length"] = c.Length;
}
BENCHMARK(BM_NearestPoint)->Arg(0)->Arg(1)->ArgNames({"measured_each_move"})->Unit(benchmark::kMillisecond);

// Passes: every pass that inserts a point, and the one that finds nothing left to insert unless the
// budget of a third of the stroke stopped the fit first.
void BM_FitPoints(benchmark::State& state) {
    const int n = 3000;
    const double tolerance = state.range(0) / 10.0;
    const VoDPoint2dList drag = Drag(n, 1.5);
    int32_t points = 0;
    for (auto _ : state) {
        VoBezierCurve c;
        c.FitPoints(drag, tolerance, 0.4);
        points = c.PointCount();
        benchmark::DoNotOptimize(points);
    }
    const int32_t inserted = points - 2;
    state.counters["points"] = points;
    state.counters["passes"] = inserted + (points < n / 3 ? 1 : 0);
}
BENCHMARK(BM_FitPoints)->Arg(20)->Arg(2)->ArgNames({"tolerance_x10"})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
