// The ellipse shapes and tool, and the effect menu build:
//  - NormalizedDistance over a 4000 x 3000 grid of points, nearest of 1 or 10 ellipses, turned by 0 or
//    0.3, on 1 thread and on all, beside the same loop recomputing the sine and cosine per point;
//  - one drag step of the ellipse tool with 50 ellipses until its outline is built and sent.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/actions/VoActionHandler.h"
#include "core/init/ModuleInit.h"
#include "core/parallel/VoParallel.h"
#include "core/settings/VoGlobals.h"
#include "effects/messages/EffectMessages.h"
#include "render/placements/VoEllipsesActionData.h"
#include "tools/VoToolCanvas.h"
#include "tools/ellipse/VoEllipseTool.h"

namespace {

// One pass visits 4000 x 3000 = 12,000,000 points.
constexpr int32_t kWidth = 4000, kHeight = 3000;

std::vector<VoEllipse2d> Ellipses(int count, double rotation) {
    std::vector<VoEllipse2d> out;
    for (int i = 0; i < count; ++i) {
        VoEllipse2d e;
        // Centres step down the diagonal: with ten ellipses the last one (i = 9) is at (3550,
        // 2460), still inside the grid.
        e.Center.Set(VoDPoint2d(400.0 + 350.0 * i, 300.0 + 240.0 * i));
        e.Radii.Set(VoDPoint2d(900.0, 500.0));
        e.Rotation.Set(rotation);
        // Has to follow the setters, so that what it derives matches the centre, radii and
        // rotation just given.
        e.UpdateGeometry();
        out.push_back(e);
    }
    return out;
}

// The distance as it would be without the cache: the turn worked out at every point.
double Uncached(const VoEllipse2d& e, const VoDPoint2d& p) {
    // Turns the offset from the centre by -r into the ellipse's own axes, then divides by the
    // radii, so the centre gives 0 and the outline 1. Unturned, with centre (400, 300) and radii
    // (900, 500), the point (1300, 300) gives lx = 1, ly = 0 and so 1.
    const double r = e.Rotation.Get();
    const double c = std::cos(r), s = std::sin(r);
    const double dx = p.x - e.Center.Get().x, dy = p.y - e.Center.Get().y;
    const double lx = (dx * c + dy * s) / e.Radii.Get().x, ly = (dy * c - dx * s) / e.Radii.Get().y;
    return std::sqrt(lx * lx + ly * ly);
}

// Args: ellipses, rotation in tenths, recompute (0 cached, 1 not), threads (0 = all).
void BM_NormalizedDistance(benchmark::State& state) {
    // Dividing by 10.0 keeps the fraction: argument 3 becomes 0.3, where an integer division would
    // give 0.
    const std::vector<VoEllipse2d> shapes = Ellipses(static_cast<int>(state.range(0)), state.range(1) / 10.0);
    const bool recompute = state.range(2) != 0;
    SetParallelThreads(static_cast<int32_t>(state.range(3)));
    // One slot per row: bands running in parallel write different elements and need no lock.
    std::vector<double> sums(kHeight);
    for (auto _ : state) {
        ParallelRows(0, kHeight, kWidth, [&](int32_t y0, int32_t y1) {
            for (int32_t y = y0; y < y1; ++y) {
                double sum = 0;
                for (int32_t x = 0; x < kWidth; ++x) {
                    const VoDPoint2d p(x, y);
                    double nearest = 1e300;
                    for (const VoEllipse2d& e : shapes) {
                        const double d = recompute ? Uncached(e, p) : e.NormalizedDistance(p);
                        nearest = d < nearest ? d : nearest;
                    }
                    sum += nearest;
                }
                sums[static_cast<size_t>(y)] = sum;
            }
        });
        benchmark::DoNotOptimize(sums.data());
    }
    // The thread setting outlives this run, so it goes back to 0 (all) for whatever runs next.
    SetParallelThreads(0);
    // The inverted rate is time per grid point, not per ellipse: 12 ms per pass comes to 1 ns, and
    // with ten ellipses a point includes all ten distances.
    state.counters["ns/point"] =
        benchmark::Counter(static_cast<double>(kWidth) * kHeight,
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
// Wall-clock time is used because the main thread's CPU time would miss work done on other
// threads.
BENCHMARK(BM_NormalizedDistance)
    ->ArgsProduct({{1, 10}, {0, 3}, {0, 1}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The overlay built and handed on at once, as the document view's refresh does, without its raster.
class BuildingCanvas : public VoToolCanvas {
public:
    // Registers itself as the tool canvas for exactly its own lifetime. The tool is not owned and
    // must outlive it.
    explicit BuildingCanvas(VoEllipseTool* tool) : tool_(tool) { SetToolCanvas(this); }
    ~BuildingCanvas() override { SetToolCanvas(nullptr); }
    // View and document coordinates are the same here, so a pointer step of one pixel is one
    // document unit.
    VoDPoint2d ViewToDocument(VoDocumentView*, const VoDPoint2d& p) override { return p; }
    VoDPoint2d DocumentToView(VoDocumentView*, const VoDPoint2d& p) override { return p; }
    VoRect DocumentToViewRect(VoDocumentView*, const VoRect& r) override { return r; }
    void DrawPlacementOutline(VoPointLists&, VoQuadTransform&, VoDocumentView*, bool, bool, PxRgba64,
                              bool) override {}
    void RefreshOverlay(VoDocumentView* view, const VoRect& area, bool incremental) override {
        // The area is const, so DrawOverlay gets a local copy. The call is direct, which puts the
        // outline's building inside the timed step that asked for the refresh.
        VoRect drawn = area;
        tool_->DrawOverlay(view, drawn, incremental);
    }
    void RedrawRect(VoDocumentView*, const VoRect&) override {}
    VoDocumentView* GetActiveView() override { return nullptr; }

private:
    VoEllipseTool* tool_;
};

// Answers data requests with the benchmark's list and ignores whatever is sent to it. It holds a
// bare pointer, so it must be unregistered before the list goes.
struct ListAnswer : VoAction {
    VO_CLASS_NAME("BenchEllipseListAnswer")
    explicit ListAnswer(VoEllipseList* list) : list_(list) {}
    void Execute(void*, VoID, int32_t, VoActionData*) override {}
    VoSmartPtr<VoActionData> GetData(void*, VoID, int32_t) override {
        return VoSmartPtr<VoActionData>(new VoEllipsesActionData(list_));
    }
    VoEllipseList* list_;
};

void BM_EllipseDragStep(benchmark::State& state) {
    // The library may call this function several times while it settles the iteration count, so
    // the modules are initialised only once.
    if (!ModuleInit::HasRun()) ModuleInit::RunAll();
    VoGlobals::SetPrimary(new VoGlobals());
    VoEllipseList list;
    for (int i = 0; i < 50; ++i) {
        VoEllipse2d e;
        // Ten columns by five rows: index 25 is column 5, row 2, centred at (245, 200).
        e.Center.Set(VoDPoint2d(60.0 + 37.0 * (i % 10), 60.0 + 70.0 * (i / 10)));
        e.Radii.Set(VoDPoint2d(30, 20));
        e.Inner.Set(0.5);
        list.Insert(list.size(), 1, e);
    }
    list.SetSelectedIndex(25);
    // Only its address matters, as the key under which the recipient is added and later removed.
    int owner = 0;
    VoActionHandler::Get().AddRecipient(VoSmartPtr<VoAction>(new ListAnswer(&list)), &owner,
                                        ellipse_msg::kFocus);
    VoSmartPtr<VoEllipseTool> tool(new VoEllipseTool());
    // The same pair the list's recipient is registered under, so the tool's requests reach it.
    tool->SetTransformPair(ellipse_msg::kFocus.type, ellipse_msg::kFocus.id);
    tool->SetMode(VoEllipseToolMode::kModify);
    tool->SetSelected(true, false);
    // Declared after the tool, so it is destroyed first and never holds a dangling pointer.
    BuildingCanvas canvas(tool.Get());
    const VoDPoint2d c = list[25].Center.Get();
    const int16_t x = static_cast<int16_t>(c.x), y = static_cast<int16_t>(c.y);
    // Pressed once at the selected ellipse's centre, outside the timing; each iteration then
    // continues the same drag.
    tool->MouseDown(CP_Point(x, y), nullptr);
    int16_t step = 0;
    for (auto _ : state) {
        // Alternates 1, 0, 1, so x goes 246, 245, 246: each step really moves the pointer, yet the
        // ellipse cannot drift however many iterations run.
        step = static_cast<int16_t>(step == 0 ? 1 : 0);
        tool->MouseDrag(CP_Point(static_cast<int16_t>(x + step), y), nullptr);
    }
    tool->MouseUp(CP_Point(x, y), nullptr);
    // Comes after the mouse is released, while the list can still answer, and before the list and
    // the owner key go out of scope.
    VoActionHandler::Get().RemoveRecipient(&owner, ellipse_msg::kFocus);
    state.counters["lists"] = static_cast<double>(tool->GetOutline().lists.size());
}
BENCHMARK(BM_EllipseDragStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
