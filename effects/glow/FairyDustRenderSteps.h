// The steps of the fairy dust's render, shared by its files: the items of a curve's two families
// (VoEffectFairyDustItems.cpp), their tips and painting (VoEffectFairyDustTips.cpp), their glow and the
// laying of a curve (VoEffectFairyDustGlow.cpp), the pixels kept of a curve in tiles
// (VoEffectFairyDustKept.cpp), and the render that plans and stacks the curves (VoEffectFairyDustRender.cpp).
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/geometry/VoFPoint2d.h"
#include "core/parallel/VoParallel.h"
#include "effects/glow/VoEffectFairyDust.h"
#include "image/core/VoTypedImage.h"
#include "render/raster/VoChannelBuffer.h"

// A shape set loaded, resized to a family's side and softened, kept for the later curves and renders
// that ask for the same; `whole` when its file was read whole, `idle` the renders since one took it.
struct VoEffectFairyDust::PreparedShapes {
    int32_t number, side;
    float radius;
    bool whole;
    int32_t idle;
    VoPixieShapes set;
};

// Tips kept for the later curves and renders: a tip is the same for every item of its shape (null for
// dots), softness and diameter, so a step that paints the same items (a size slider's release after its
// drag, a colour or the glow changed, a drag back to an earlier size) builds none of them again. Each
// holds its shape's set, so no later set takes the shape's address. Up to kKeptTipBytes in all, the
// tips the present render takes first and the others by the render that last took them.
struct VoEffectFairyDust::KeptTips {
    using Key = std::tuple<const VoImage*, float, float>;
    // The tips one chunk of items built to keep, one after another.
    using Memory = std::vector<uint8_t, VoUninitialisedAllocator<uint8_t>>;
    struct Tip {
        VoSmartPtr<VoImage> tip;  // a view of its memory
        std::shared_ptr<Memory> memory;
        std::shared_ptr<PreparedShapes> set;
        uint64_t render;
        int64_t bytes;
    };
    // Hashed: each chunk of items looks up and adds its tips on the calling thread, where a tree's walk
    // over thousands of scattered nodes took longer than some of the passes on all cores.
    struct KeyHash {
        size_t operator()(const Key& k) const {
            const size_t a = std::hash<const VoImage*>()(std::get<0>(k));
            const size_t b = std::hash<float>()(std::get<1>(k)), c = std::hash<float>()(std::get<2>(k));
            return ((a * 0x9E3779B97F4A7C15ull) ^ b) * 0x9E3779B97F4A7C15ull ^ c;
        }
    };
    using TipMap = std::unordered_map<Key, Tip, KeyHash>;
    TipMap tips;
    uint64_t render = 0;
    // All the tips' bytes, and those the present render took or made.
    int64_t bytes = 0, rendered = 0;
};

// What a curve laid at the last render: its items with their glow as they are laid over the stack of
// curves over `area` (picture pixels, empty when the curve lays nothing), made from `settings` with the
// families' shape sets (held, so a set made later never passes for a freed one at the same address);
// `made` once laid whole, `kept` when the pixels are held too, in tiles of the area from its top-left:
// a tile whose every pixel is transparent (laying it changes nothing) is left out, one no item reaches
// is held as its glow levels (its pixels are the glow colour at those), the others as their pixels.
// The spare curve holds the area's pixels whole instead, row after row.
struct VoEffectFairyDust::KeptCurve {
    std::vector<double> settings;
    std::shared_ptr<PreparedShapes> shapes[2];
    bool made = false, kept = false;
    VoRect painted = VoRect::kEmpty, area = VoRect::kEmpty;
    // Per tile, row by row: its kind, and where it starts in `tiles`.
    std::vector<uint8_t> tileKinds;
    std::vector<size_t> tileAt;
    std::array<uint32_t, 256> glowPixels{};
    std::vector<uint8_t, VoUninitialisedAllocator<uint8_t>> tiles, pixels;
    // How many of the spare's first bytes of memory are 0.
    size_t clearBytes = 0;
};

namespace dust_steps {

using PreparedShapes = VoEffectFairyDust::PreparedShapes;
using ShapeCache = std::vector<std::shared_ptr<PreparedShapes>>;
using KeptTips = VoEffectFairyDust::KeptTips;
using KeptCurve = VoEffectFairyDust::KeptCurve;

// The values of one item family of a curve, as the render uses them.
struct Family {
    float size, variation, spread, startSpread, count, opacityVariation, colourVariation, density, softness;
    int32_t shapeNumber;
    bool singleColour;
    PxRgba64 colour;
    VoColorPosList* colours;
    uint32_t column;        // the family's column offset in the random table
    float shapeSoftenBase;  // b of the shape softening
};

inline float AtLeastZero(float v) {
    return v > 0.0f ? v : 0.0f;
}

// The colour base with its hue, saturation and brightness jittered by cv for item `item`.
PxRgba64 Jittered(const PxRgba64& base, float cv, int64_t item, uint32_t column, int64_t seedBase);

// Before a render: the sets idle too long, and those whose file did not read whole (it may read now), go.
void SweepShapes(ShapeCache& cache);

// The family's prepared set (a set that did not load, or holds nothing, is empty); null for plain dots.
std::shared_ptr<PreparedShapes> FamilyShapes(const Family& f, ShapeCache& cache);

// One family of one curve as its items are drawn.
struct FamilyRun {
    const Family& f;
    const VoDPoint2dList& points;
    int64_t seedBase;
    std::vector<float> density;
    std::vector<PxRgba64> ramp;
    std::vector<VoImage*> shapes;              // empty for plain dots
    std::shared_ptr<PreparedShapes> prepared;  // the set the shapes are of
    float softness, alpha;
    int64_t items;

    FamilyRun(const Family& family, const std::shared_ptr<PreparedShapes>& set, const VoDPoint2dList& curve,
              int64_t seed);
};

// Where item i lies and how large, which shape it takes and how strongly it is painted.
struct ItemPlan {
    VoFPoint2d at;
    float diameter, opacity;
    uint32_t shape;
    bool last;
};

ItemPlan PlanItem(const FamilyRun& run, int64_t i);

// The rectangle the family's items paint on a w x h picture, as the dirty rectangle of painting them;
// each item's own is added to `reached`.
VoRect FamilyBounds(const FamilyRun& run, int32_t w, int32_t h, std::vector<VoRect>& reached);

// Shapes sampled at a tip's sides (VoBrush::ShapeAtTipSides) by shape and tip width, for the render: the
// items of one shape take a few dozen widths, and a tip built of its sampled shape samples nothing.
// Up to kSampledShapePixels pixels in all; past that, tips sample their shape themselves.
using SampledShapes = std::map<std::pair<const VoImage*, int32_t>, VoSmartPtr<VoImage>>;

struct TipCaches {
    KeptTips* tips = nullptr;
    SampledShapes sampled;
    int64_t sampledPixels = 0;
    // The memory a chunk's tips are built in, one after another: thousands of small blocks allocated,
    // zeroed and freed a chunk would cost more than building the tips.
    std::vector<uint8_t, VoUninitialisedAllocator<uint8_t>> tipMemory;
};

// Before a render: the tips of sets no longer kept go (no later render takes those sets again).
void StartTipRender(KeptTips& kept, const ShapeCache& sets);

// Called with each band of rows y0..y1 - 1 of a part once a family's last item is painted there.
using RowsDone = std::function<void(int32_t y0, int32_t y1)>;

// The family's items painted in order into part, which holds the w x h picture's pixels from origin.
// The tips are built on all cores, a chunk at a time, and each chunk is painted in bands of the part's
// rows, every band taking the dabs in order, so the pixels are those of painting one dab after another.
// Items of one shape, softness and diameter share one tip (it depends on nothing else), taken from the
// kept tips or built once and kept while there is room. rowsDone(y0, y1), when given, is called for each band
// of the part's rows once the family's last item is painted there. Returns whether it was called (the family
// has items).
bool PaintFamily(const FamilyRun& run, VoImage& part, const VoPoint& origin, int32_t w, int32_t h,
                 TipCaches& caches, const RowsDone& rowsDone);

// Which pieces of kSide pixels of each row of the cut-out its items' rectangles reach: the others hold 0
// throughout (the items are scattered, and most of their rectangle's pixels are never painted).
class ReachedPieces {
public:
    static constexpr int32_t kSide = 64;

    // rects in picture pixels; the cut-out is w x h from origin.
    ReachedPieces(const std::vector<VoRect>& rects, const VoPoint& origin, int32_t w, int32_t h);

    // Calls each(x0, x1, reached) for the runs of row y's pieces alike, left to right.
    template <class Each>
    void Runs(int32_t y, Each&& each) const {
        const uint8_t* row = &marks_[static_cast<size_t>(y) * pieces_];
        for (int32_t p = 0; p < pieces_;) {
            int32_t q = p + 1;
            while (q < pieces_ && row[q] == row[p])
                ++q;
            each(p * kSide, std::min(q * kSide, w_), row[p] != 0);
            p = q;
        }
    }

    // Whether row y's piece p is reached.
    bool At(int32_t y, int32_t p) const { return marks_[static_cast<size_t>(y) * pieces_ + p] != 0; }

private:
    int32_t pieces_, w_;
    std::vector<uint8_t> marks_;
};

// The grey levels of the part's rows y0..y1 - 1 into the glow mask, as ConvertToMask makes them; the
// part is 0 outside the pieces its items reach, and so is the grey there.
void GreyRows(const VoTypedImageRgbaBytes& part, VoTypedImageAlphaByte& glow, const ReachedPieces& reached,
              int32_t y0, int32_t y1);

// The glow colour at each glow level, as FillThroughMask lays it over a transparent pixel.
using GlowPixels = std::array<uint32_t, 256>;
GlowPixels GlowPixelsOf(const PxRgba64& colour);

// each(y, levels, glowBytes, out, row) for each row y of the part on all cores, with the row's glow
// levels, its glow colour pixels, the work image's pixels at its start (null without one) and its own.
template <class Each>
void EachGlowRow(VoTypedImageRgbaBytes* work, const VoPoint& at, VoTypedImageRgbaBytes& part,
                 const VoTypedImageAlphaByte& glow, const GlowPixels& glowPixel, Each&& each) {
    const int32_t w = part.GetWidth();
    ParallelRows(0, part.GetHeight(), w, [&](int32_t y0, int32_t y1) {
        std::vector<uint32_t> glowRow(static_cast<size_t>(w));
        auto* glowBytes = reinterpret_cast<const uint8_t*>(glowRow.data());
        for (int32_t y = y0; y < y1; ++y) {
            const uint8_t* g = glow.Row(y);
            for (int32_t x = 0; x < w; ++x)
                glowRow[static_cast<size_t>(x)] = glowPixel[g[x]];
            each(y, g, glowBytes, work ? work->Row(y + at.y) + static_cast<size_t>(at.x) * 4 : nullptr,
                 part.Row(y));
        }
    });
}

// The glow colour laid through the glow over the part's items, and the result over the work image, in
// one pass: FillThroughMask and then CompositeRectFrom at full opacity, on plain RGBA images (without a
// work image, nothing is laid). Outside the pieces its items reach the part is 0, and there the glow
// alone is laid. With `keep` the part is left holding what was laid, to be laid again from there;
// without, its pixels are set back to 0 once read, so it is left clear. Over a transparent pixel the
// byte blend gives the source itself, and that is taken as it is, as the vector blend gives it.
void LayGlowOver(VoTypedImageRgbaBytes* work, const VoPoint& at, VoTypedImageRgbaBytes& part,
                 const VoTypedImageAlphaByte& glow, const PxRgba64& colour, const ReachedPieces& reached,
                 bool keep);

// Rows of a plain image's pixels set to 0 within rect, on all cores.
void ZeroRect(VoTypedImageRgbaBytes& image, const VoRect& rect);

// The painted rectangle grown by the reach of the two blurs of the radius, within the picture: where a
// curve's glow can differ from transparent. The blurs extend edges by replication, and there the
// rectangle's edge is 0 as the whole frame is, so a cut-out of it gives the frame's bytes.
VoRect CurveReach(VoRect painted, float radius, const VoRect& whole);

// The curve's items with their glow, laid over the work image over the curve's reach. Plain images
// paint the cut-out in the spare curve's memory and take their glows from the kept buffers; with room
// for tiles (and when `lay` is false, when it is not laid) it is kept in the tiles of keepIn when they take
// at most `room` bytes: laid straight into them where they fit as told before the laying, else left
// holding what was laid and kept from there; otherwise it is left clear for the next curve. A cut-out
// laid into the tiles is left clear too. `reached` holds each item's rectangle, of which `painted` is
// the union. Returns the curve's reach.
VoRect LayCurve(const FamilyRun* runs, VoImage& layer, VoImage& work, VoRect painted,
                const std::vector<VoRect>& reached, float radius, const PxRgba64& colour,
                VoEffectFairyDust::RenderBuffers& kept, TipCaches& tips, KeptCurve* keepIn, int64_t room,
                bool lay);

// The kept curves' tiles may take this many times the layer image's own bytes; the curves past that are
// painted again where a later render needs their pixels. One frame: a step over curves that fill more
// repaints some of them (ten curves across 12 MP: a seed step 10 -> 26 ms on 8 threads), for a frame to
// three less memory.
constexpr int64_t kKeptCurveFrames = 1;

// Makes a buffer of the picture allocator hold n bytes (whatever they were), in the memory it has when
// that is enough.
void ResizeKeptBytes(std::vector<uint8_t, VoUninitialisedAllocator<uint8_t>>& bytes, size_t n);

// The kinds of the curve's tiles told before its glow is laid, from what its items reach and its glow
// levels (glow, its area's size): a tile an item reaches holds its pixels (transparent ones too), one no
// item reaches its glow levels where one of them shows, on all cores; then placed as PlaceCurveTiles.
bool PlanCurveTiles(KeptCurve& curve, const VoTypedImageAlphaByte& glow, const ReachedPieces& pieces,
                    const GlowPixels& glowPixel, int64_t room);

// The glow colour laid through the glow over the part's items into the curve's tiles as PlanCurveTiles
// placed them, and from there over the work image when there is one, in one pass on all cores: the
// bytes LayGlowOver lays and keeps, and the part left clear.
void LayGlowIntoTiles(VoTypedImageRgbaBytes* work, const VoPoint& at, VoTypedImageRgbaBytes& part,
                      const VoTypedImageAlphaByte& glow, const GlowPixels& glowPixel,
                      const ReachedPieces& reached, KeptCurve& curve);

// The curve's laid pixels (the part, its area's size) into its tiles, on all cores, when they take at
// most `room` bytes (else its tiles' memory goes); glow holds the levels the pixels no item reaches took
// their colour from. Returns whether they were kept.
bool KeepCurveTiles(KeptCurve& curve, const VoTypedImageRgbaBytes& part, const VoTypedImageAlphaByte& glow,
                    const ReachedPieces& pieces, const PxRgba64& colour, int64_t room);

// Rows of a kept curve's tiles laid over the work image within rect (inside the curve's area), on all
// cores: the bytes its painting laid there.
void LayKeptTiles(VoTypedImageRgbaBytes& work, const KeptCurve& curve, const VoRect& rect);

// Rows of the spare curve's pixels laid over the work image within rect (inside the curve's area), on
// all cores.
void LayKeptCurve(VoTypedImageRgbaBytes& work, const KeptCurve& curve, const VoRect& rect);

}  // namespace dust_steps
