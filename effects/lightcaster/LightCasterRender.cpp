// The light caster's render: per light vector a dense fan of beams is sampled into sum, count and
// position buffers, turned into a coloured light image, softened, masked by smoke, the protect strokes
// and the working mask with its glow, and composed into the output.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <typeinfo>
#include <vector>

#include "core/parallel/VoParallel.h"
#include "core/progress/RenderProgress.h"
#include "document/render/VoRenderRequest.h"
#include "effects/lightcaster/LightCastFan.h"
#include "effects/lightcaster/LightCasterParameters.h"
#include "effects/lightcaster/VoEffectLightCaster.h"
#include "effects/shared/ComposeLight.h"
#include "effects/shared/LightCastSteps.h"
#include "effects/shared/ProgressBands.h"
#include "effects/shared/RenderValues.h"
#include "effects/shared/SmokeMask.h"
#include "image/core/VoTypedImage.h"
#include "image/pixels/PxNumeric.h"
#include "image/utilities/MaskBounds.h"
#include "os/BlockKeeper.h"
#include "render/blend/ByteOver.h"
#include "render/blur/BoxBlur.h"
#include "render/geometry/IntersectFSegments.h"
#include "render/mask/SpreadMask.h"
#include "render/mask/VoBevelCallback.h"
#include "render/raster/VoChannelBuffer.h"

namespace {

using Mask = VoTypedImage<PxAlphaByte>;

using cast_fan::FanBuffer;
using cast_fan::LightCastBeam;
using cast_fan::LightCastBeamCells;
using cast_fan::LightCastFanExtent;
using cast_fan::LightCastStepsWithin;
using cast_fan::MakeFan;
using cast_fan::ReserveKept;

// The per-vector settings with every value the render reads made finite.
struct VectorSettings {
    VoID colorMix, smokeStyle;
    float smokeStrength, smokeDensity, smokeVariation, distance, spread, fade, softness, innerGlow, opacity;

    explicit VectorSettings(const VoLightCastVectorData& d)
        : colorMix(d.ColorMixType.Get()),
          smokeStyle(d.SmokeStyle.Get()),
          smokeStrength(FiniteOr(d.SmokeStrength.Get(), light_caster::kSmokeStrength.value)),
          smokeDensity(FiniteOr(d.SmokeDensity.Get(), light_caster::kSmokeDensity.value)),
          smokeVariation(FiniteOr(d.SmokeVariation.Get(), light_caster::kSmokeVariation.value)),
          distance(FiniteOr(d.Distance.Get(), light_caster::kDistance.value)),
          spread(FiniteOr(d.Spread.Get(), light_caster::kSpread.value)),
          fade(FiniteOr(d.Fade.Get(), light_caster::kFade.value)),
          softness(FiniteOr(d.Softness.Get(), light_caster::kSoftness.value)),
          innerGlow(FiniteOr(d.InnerGlow.Get(), light_caster::kInnerGlow.value)),
          opacity(FiniteOr(d.ColorOpacity.Get(), light_caster::kColorOpacity.value)) {}
};

// Thins the alpha of the light image (the part of the picture from part.left, part.top on) by the beam
// mask: the working mask, inverted when invert, and the glow that carries light past its edge when
// reach > 0, scaled by 1.1, the two added up to 255. The glow of a pixel looks back along e through the
// whole picture's beam mask, read from the working mask of the w x h picture (null: 0 everywhere). No
// mask is held: where the beam mask is 255 the light is left as it is.
class BeamThinning {
public:
    BeamThinning(const Mask* working, int32_t w, int32_t h, bool invert, const VoRect& part, VoFPoint2d e,
                 int32_t reach)
        : working_(working), w_(w), h_(h), invert_(invert), part_(part), e_(e), reach_(reach) {
        for (int32_t i = 0; i < 256; ++i)
            scaled_[i] = static_cast<uint8_t>(std::clamp(PxTruncInt(i * 1.1), 0, 255));
    }

    // Without a working mask the inverted beam mask is 255 everywhere: nothing is thinned.
    bool Thins() const { return working_ || !invert_; }
    // The progress steps and checks of a pass over every row, when the glow reaches.
    void Steps() const {
        for (int32_t y = 0; reach_ > 0 && y < h_; y += 15) {
            CheckRenderAbort();
            ProgressStep();
        }
    }
    // Row y of the picture (within the part), row `row` of light.
    void Row(VoImage& light, int32_t y, int32_t row) const {
        if (!Thins()) return;
        auto* plain = typeid(light) == typeid(VoTypedImageRgbaBytes)
                          ? static_cast<VoTypedImageRgbaBytes*>(&light)
                          : nullptr;
        for (int32_t x = part_.left; x <= part_.right; ++x) {
            const uint8_t beam = BeamAt(x, y);
            if (beam == 255) continue;
            const uint8_t m =
                reach_ > 0 ? static_cast<uint8_t>(std::min(255, beam + scaled_[GlowAt(x, y)])) : beam;
            if (m == 255) continue;
            PxRgbaBytes p;
            if (plain)
                p = plain->PixelAt(x - part_.left, row);
            else
                light.GetPixelRgbaBytes(&p, x - part_.left, row);
            p.a = static_cast<uint8_t>(m * p.a / 255);
            if (plain)
                plain->StorePixel(x - part_.left, row, p);
            else
                light.SetPixelRgbaBytes(&p, x - part_.left, row);
        }
    }

private:
    uint8_t BeamAt(int32_t x, int32_t y) const {
        const uint8_t m = working_ ? working_->PixelAt(x, y).value : uint8_t(0);
        return invert_ ? static_cast<uint8_t>(255 - m) : m;
    }
    // The glow's byte at a pixel whose beam is under 255: the nearest lit pixel back along e.
    uint8_t GlowAt(int32_t x, int32_t y) const {
        for (int32_t j = 0; j <= reach_; ++j) {
            const float px = static_cast<float>(x) - static_cast<float>(j) * e_.x;
            const float py = static_cast<float>(y) - static_cast<float>(j) * e_.y;
            if (!(px >= 0.0f && py >= 0.0f && px < static_cast<float>(w_) && py < static_cast<float>(h_)))
                break;
            if (BeamAt(static_cast<int32_t>(px), static_cast<int32_t>(py)) != 255) continue;
            const float f = static_cast<float>(j) / static_cast<float>(reach_);
            const float g = (1.0f - f * f * (3.0f - 2.0f * f)) * 255.0f;
            return static_cast<uint8_t>(std::clamp(g, 0.0f, 255.0f));
        }
        return uint8_t(0);
    }

    const Mask* working_;
    int32_t w_, h_;
    bool invert_;
    VoRect part_;
    VoFPoint2d e_;
    int32_t reach_;
    // The glow's byte once scaled by 1.1 (ScaleImageValues), by the glow's byte.
    uint8_t scaled_[256];
};

// A cell's sum of samples and their count, side by side: a sample touches one cache line, not two. Left
// uninitialised when made (each band clears its own cells): LightCastCell{} is a cleared one.
struct LightCastCell {
    float sum, hits;
};

// Rows of cells lie a whole number of cache lines apart, each beginning a line, and bands of columns are
// cut at a whole number of lines of cells: two cores then never write one line, which would cost a sample
// on a band's edge as much as many elsewhere.
constexpr int32_t kLineCells = 16;
// n cells (n >= 0) rounded up to whole lines of cells.
constexpr int32_t WholeLines(int32_t n) {
    return (n + kLineCells - 1) / kLineCells * kLineCells;
}
template <class T>
T* FirstOnALine(FanBuffer<T>& buffer) {
    const auto address = reinterpret_cast<uintptr_t>(buffer.data());
    return buffer.data() + (64 - address % 64) % 64 / sizeof(T);
}

// A sample's byte as the fraction of 255 it adds to its cell's sum, each the quotient itself.
constexpr std::array<float, 256> kByteFractions = [] {
    std::array<float, 256> fractions{};
    for (int32_t i = 0; i < 256; ++i)
        fractions[static_cast<size_t>(i)] = static_cast<float>(i) / 255.0f;
    return fractions;
}();

// The fade along a beam at step di: 255 before the fade's start, down to 0 at the distance.
struct BeamFade {
    float start, distance;
    float At(float di) const {
        if (di < start) return 255.0f;
        const float w = (di - start) / (distance - start);
        return 255.0f - w * w * (3.0f - 2.0f * w) * 255.0f;
    }
};

// What the samples of a fan's beams read and where they are summed: the cells (rowCells to a line) and
// their sums and, where the colours mix, the place along the fan or the beam (null otherwise).
struct FanSampling {
    const FanBuffer<LightCastBeam>& beams;
    const std::vector<VoFadeCrossing>& faders;
    VoRect cells;
    int32_t cw, ch, rowCells, width, height;
    LightCastCell* sums;
    float* position;
    double steps;
    float distance;
    VoID colorMix;
    BeamFade fade;
    // The fade at each of the first fadeSteps steps, worked out once: the same for every beam.
    const float* fades;
    size_t fadeSteps;
};

// The band s0..s1 - 1 of the cells (columns when byColumns, else rows) cleared, then every sample of
// every beam that lands in it summed there, in the order of the beams, so that each cell sums them as
// one pass over the beams would.
void SumBand(const FanSampling& in, bool byColumns, int32_t s0, int32_t s1) {
    const int32_t x0 = byColumns ? s0 : 0, x1 = byColumns ? s1 : in.width;
    const int32_t y0 = byColumns ? 0 : s0, y1 = byColumns ? in.height : s1;
    const int32_t c0 = byColumns ? s0 - in.cells.left : 0, c1 = byColumns ? s1 - in.cells.left : in.cw;
    for (int32_t r = byColumns ? 0 : s0 - in.cells.top; r < (byColumns ? in.ch : s1 - in.cells.top); ++r) {
        const auto from = static_cast<ptrdiff_t>(r) * in.rowCells + c0,
                   to = static_cast<ptrdiff_t>(r) * in.rowCells + c1;
        std::fill(in.sums + from, in.sums + to, LightCastCell{});
        if (in.position) std::fill(in.position + from, in.position + to, 0.0f);
    }
    // What every sample reads, held where no store to a cell can change it.
    const float fw = static_cast<float>(in.width), fh = static_cast<float>(in.height);
    const float distance = in.distance;
    const int32_t top = in.cells.top, left = in.cells.left;
    const auto stride = static_cast<size_t>(in.rowCells);
    const bool across = in.colorMix == VoLightCastVectorData::kMixAcrossFan;
    const bool along = in.colorMix == VoLightCastVectorData::kMixAlongBeam;
    LightCastCell* const cellSums = in.sums;
    float* const place = in.position;
    for (const LightCastBeam& beam : in.beams) {
        CheckRenderAbort();
        if (byColumns ? beam.x1 < static_cast<float>(s0) || beam.x0 >= static_cast<float>(s1)
                      : beam.y1 < static_cast<float>(s0) || beam.y0 >= static_cast<float>(s1))
            continue;
        const VoFPoint2d p = beam.p;
        const VoFPoint2d d = beam.d;
        const float weight = beam.weight, f = beam.f;
        // The steps whose samples can fall in the band's cells.
        double firstStep = 0.0, end = in.steps;
        if (!LightCastStepsWithin(p.y, d.y, y0, y1, firstStep, end) ||
            !LightCastStepsWithin(p.x, d.x, x0, x1, firstStep, end))
            continue;
        for (float di = static_cast<float>(firstStep); di < distance && di < end; di += 1.0f) {
            const VoFPoint2d q(p.x + di * d.x, p.y + di * d.y);
            if (!(q.x >= 0.0f && q.y >= 0.0f && q.x < fw && q.y < fh)) continue;
            // Within the picture a conversion truncates exactly: the sample's cell.
            const auto cx = static_cast<int32_t>(q.x), cy = static_cast<int32_t>(q.y);
            if (cx < x0 || cx >= x1 || cy < y0 || cy >= y1) continue;
            const auto step = static_cast<size_t>(di);
            const float g = step < in.fadeSteps ? in.fades[step] : in.fade.At(di);
            uint8_t sample = LowByte(static_cast<double>(weight * g));
            if (!in.faders.empty()) {
                const VoFPoint2d cell(static_cast<float>(cx), static_cast<float>(cy));
                VoFPoint2d crossing;
                for (const VoFadeCrossing& fader : in.faders)
                    if (IntersectFSegments(cell, p, fader.start, fader.end, crossing))
                        sample = LowByte(static_cast<double>(static_cast<float>(sample) * fader.keep));
            }
            const size_t at = static_cast<size_t>(cy - top) * stride + static_cast<size_t>(cx - left);
            cellSums[at].sum += kByteFractions[sample];
            cellSums[at].hits += 1.0f;
            if (across) place[at] += f;
            if (along) place[at] += di / distance;
        }
    }
}

// The light image's pixels over the part, from the sums of the cells (rowCells to a line): the average
// sample at the colour's alpha by the vector's opacity, the colour the first of the ramp or, where the
// colours mix (position not null), the ramp's at the average place; where no sample fell the first
// colour at alpha 0.
class LightPixels {
public:
    LightPixels(const std::vector<PxRgba64>& table, const VectorSettings& v, const VoRect& cells,
                int32_t rowCells, const LightCastCell* sums, const float* position, const VoRect& part,
                VoImage& light)
        : table_(table),
          first_(table.empty() ? PxRgba64(65535, 65535, 65535, 65535) : table[0]),
          opacity_(v.opacity),
          firstAlpha_(AlphaOf(first_)),
          alphas_(table.size()),
          unlit_(static_cast<uint8_t>(first_.r >> 8), static_cast<uint8_t>(first_.g >> 8),
                 static_cast<uint8_t>(first_.b >> 8), 0),
          acrossFan_(v.colorMix == VoLightCastVectorData::kMixAcrossFan),
          cells_(cells),
          rowCells_(rowCells),
          sums_(sums),
          position_(position),
          part_(part),
          light_(light),
          lightRgba_(dynamic_cast<VoTypedImage<PxRgbaBytes>*>(&light)) {
        for (size_t i = 0; i < table.size(); ++i)
            alphas_[i] = AlphaOf(table[i]);
    }

    // Rows y0 .. y1 - 1 of the light image.
    void Rows(int32_t y0, int32_t y1) const {
        for (int32_t y = y0; y < y1; ++y) {
            CheckRenderAbort();
            // The row's cells, x0 .. x1 - 1 of the picture; none off the cells' rows.
            const bool sampled = y >= cells_.top && y <= cells_.bottom;
            const int32_t x0 = sampled ? std::max(cells_.left, part_.left) : part_.right + 1;
            const int32_t x1 = sampled ? std::min(cells_.right, part_.right) + 1 : part_.right + 1;
            const size_t rowAt =
                sampled ? static_cast<size_t>(y - cells_.top) * static_cast<size_t>(rowCells_) : 0;
            for (int32_t x = part_.left; x <= part_.right; ++x) {
                const bool inCells = x >= x0 && x < x1;
                const size_t at = inCells ? rowAt + static_cast<size_t>(x - cells_.left) : 0;
                const PxRgbaBytes pixel = Of(inCells ? sums_ + at : nullptr, at);
                if (lightRgba_)
                    lightRgba_->StorePixel(x - part_.left, y - part_.top, pixel);
                else
                    light_.SetPixelRgbaBytes(&pixel, x - part_.left, y - part_.top);
            }
        }
    }

private:
    // A colour's alpha in the light, by the vector's opacity.
    uint8_t AlphaOf(const PxRgba64& c) const {
        return LowByte(static_cast<double>(static_cast<float>(c.a >> 8) * opacity_ * kPercent));
    }
    // The pixel from the sums of the cell at `at` (past the cells: null).
    PxRgbaBytes Of(const LightCastCell* cell, size_t at) const {
        if (!cell || !(cell->hits > 0.0f)) return unlit_;
        const float n = cell->hits;
        const uint8_t avg = LowByte(std::min(255.0, static_cast<double>(cell->sum / n * 255.0f)));
        PxRgba64 c = first_;
        uint8_t alpha = firstAlpha_;
        if (position_ && !table_.empty() && (acrossFan_ || position_[at] != 0.0f)) {
            const int32_t i = std::clamp(static_cast<int32_t>(position_[at] / n * 255.0f), 0,
                                         static_cast<int32_t>(table_.size()) - 1);
            c = table_[static_cast<size_t>(i)];
            alpha = alphas_[static_cast<size_t>(i)];
        }
        return PxRgbaBytes(static_cast<uint8_t>(c.r >> 8), static_cast<uint8_t>(c.g >> 8),
                           static_cast<uint8_t>(c.b >> 8), static_cast<uint8_t>(alpha * avg / 255));
    }

    const std::vector<PxRgba64>& table_;
    const PxRgba64 first_;
    const float opacity_;
    const uint8_t firstAlpha_;
    std::vector<uint8_t> alphas_;
    const PxRgbaBytes unlit_;
    const bool acrossFan_;
    const VoRect cells_;
    const int32_t rowCells_;
    const LightCastCell* const sums_;
    const float* const position_;
    const VoRect part_;
    VoImage& light_;
    VoTypedImage<PxRgbaBytes>* const lightRgba_;
};

// What the smoke of the vector's light is made of.
VoSmokeSettings SmokeOf(const VectorSettings& v) {
    VoSmokeSettings settings;
    settings.kind = v.smokeStyle == VoLightCastVectorData::kPowerSmoke      ? VoSmokeKind::kPower
                    : v.smokeStyle == VoLightCastVectorData::kContrastSmoke ? VoSmokeKind::kContrast
                    : v.smokeStyle == VoLightCastVectorData::kStreakSmoke   ? VoSmokeKind::kStreak
                                                                            : VoSmokeKind::kNone;
    settings.strength = v.smokeStrength;
    settings.density = v.smokeDensity;
    settings.variation = v.smokeVariation;
    return settings;
}

// The count cells' sums and, where the colours mix, their places (null where there are none). A line
// more than the cells, so that the first can begin a line; the summing clears them a band at a time (a
// block may be one handed out again).
struct CellBuffers {
    CellBuffers(size_t count, bool mixes) {
        if (count == 0) return;
        ReserveKept(sumBuffer, count + kLineCells);
        sumBuffer.resize(count + kLineCells);
        sums = FirstOnALine(sumBuffer);
        if (!mixes) return;
        ReserveKept(positionBuffer, count + kLineCells);
        positionBuffer.resize(count + kLineCells);
        position = FirstOnALine(positionBuffer);
    }
    void Release() {
        sumBuffer = {};
        positionBuffer = {};
    }

    FanBuffer<LightCastCell> sumBuffer;
    FanBuffer<float> positionBuffer;
    LightCastCell* sums = nullptr;
    float* position = nullptr;
};

// How the cells and the part are cut into bands: across the way the beams mostly go (columns for beams
// going more down than across), so that a band meets few of them. Bands of columns begin some whole
// lines of cells before the cells, at the part or before it. Every band looks at every beam's bounds:
// bands of some 32 cells at least keep that small. A part small enough for the loop to take it in one
// band of rows stays one band on the calling thread.
struct FanBands {
    FanBands(const LightCastFanExtent& fan, size_t count, const VoRect& cells, const VoRect& part, int32_t pw,
             int32_t ph)
        : byColumns(count > 0 && fan.across <= fan.down),
          lo(byColumns ? cells.left - WholeLines(cells.left - part.left) : part.top),
          hi(byColumns ? part.right + 1 : part.bottom + 1),
          cellsLo(byColumns ? cells.left : cells.top),
          cellsHi(byColumns ? cells.right + 1 : cells.bottom + 1),
          bandCells(ParallelBandRows(std::max(ph, 1), std::max(pw, 1)) >= std::max(ph, 1)
                        ? std::max(hi - lo, 1)
                        : WholeLines(std::max(32, (hi - lo + 127) / 128))) {}

    const bool byColumns;
    // The bands' span, and that of the cells within it.
    const int32_t lo, hi, cellsLo, cellsHi;
    const int32_t bandCells;
};

// Laid over, the light's rows go from the picture's rows straight into the output's: the picture is
// then taken only outside the part.
bool LaysOverPicture(const VoImage& output, const VoImage& picture, VoLightCompose mode) {
    return mode == VoLightCompose::kOver && typeid(output) == typeid(VoTypedImageRgbaBytes) &&
           typeid(picture) == typeid(VoTypedImageRgbaBytes) && picture.GetWidth() == output.GetWidth() &&
           picture.GetHeight() == output.GetHeight();
}

// The smoke over the light image's part (a pw x ph mask from memory), or null without smoke: the smoke
// only thins the light image's alpha, and smoke beyond the part would touch nothing.
VoSmartPtr<VoImage> SmokeOverPart(VoMaskMemory& memory, const VectorSettings& v, const VoRect& part,
                                  int32_t pw, int32_t ph, int32_t width, int32_t height, float scale) {
    if (v.smokeStrength == 0.0f) return nullptr;
    VoSmartPtr<VoImage> smoke = memory.Take(pw, ph);
    PaintSmokeMask(static_cast<Mask&>(*smoke), part, width, height, SmokeOf(v), scale, VoSmokePace::kRows);
    return smoke;
}

// The fade of a beam's first steps, the same for every beam; how many are worked out (none without
// cells to sum into).
size_t FirstFades(const BeamFade& fade, double steps, bool anyCells, std::array<float, 4096>& fades) {
    const auto fadeSteps = static_cast<size_t>(std::min(steps, static_cast<double>(fades.size())));
    if (anyCells)
        for (size_t i = 0; i < fadeSteps; ++i)
            fades[i] = fade.At(static_cast<float>(i));
    return fadeSteps;
}

// The beam mask's glow carries the light past its edge, square to the vector: how far (0 without a
// glow), and the unit vector e across it.
int32_t GlowReach(const VectorSettings& v, const VoFPoint2d& a, const VoFPoint2d& b, float length,
                  float scale, VoFPoint2d& e) {
    if (v.innerGlow == 0.0f || !(length > 0.0f)) return 0;
    e = VoFPoint2d(-(b.y - a.y) / length, (b.x - a.x) / length);
    return 4 * static_cast<int32_t>(std::trunc(std::clamp(v.innerGlow * 0.2f * scale, -1.0e6f, 1.0e6f)));
}

}  // namespace

VoLightCompose VoEffectLightCaster::ComposeMode() const {
    return LightComposeFromChoice(static_cast<int32_t>(ComposeType.Get()), kFirstCompose);
}

int32_t VoEffectLightCaster::CountRenderSteps(VoRenderRequest& request) {
    int32_t steps = VoLayer::CountRenderSteps(request) + 3;
    request.EnsureImage();
    const float w = Bands(static_cast<float>(request.image->GetWidth()));
    for (const VoSegmentTriPlace& vector : LightVectors.Get()) {
        steps += static_cast<int32_t>(w);
        auto* data = dynamic_cast<const VoLightCastVectorData*>(vector.GetAuxData());
        if (!data) continue;
        if (data->SmokeStrength.Get() != 0.0f) steps += static_cast<int32_t>(w);
        if (data->InnerGlow.Get() != 0.0f) steps += static_cast<int32_t>(w);
    }
    return steps;
}

void VoEffectLightCaster::RenderImage(VoRenderRequest& request) {
    if (!IsVisible()) return;
    // The set-up before the first loop hides the threads' waking.
    ParallelWake();
    if (VoLayerPtr layer = SourceLayer.ResolveLayer(this))
        if (SourceType.Get() == VoImageSourceType::kLayer && layer->GetRenderedImage())
            sourceImage = VoSmartPtr<VoImage>(layer->RenderedImageRef());
    CheckRenderAbort();
    const double resolution = std::isfinite(request.resolution) ? request.resolution : kBaseResolution;
    const float scale = ResolutionScale(resolution);
    lastDocumentSize = request.documentSize;
    lastResolution = resolution;

    const bool reveals = ComposeType.Get() == kRevealCompose;
    // A lone vector composes onto the picture itself, so the output need not be the picture first: the
    // copy is left to the vector, which lays the part it composes straight from the picture.
    VoRect untaken = VoRect::kEmpty;
    const bool lone = LightVectors.Get().size() == 1 && !reveals;
    VoImage* output = &PrepareLightOutput(*this, request, backdrop_, lone ? &untaken : nullptr);
    const int32_t width = output->GetWidth(), height = output->GetHeight();
    CheckRenderAbort();
    ProgressStep();
    lastOutputSize = VoPoint(width, height);
    CheckRenderAbort();

    const float softness = FiniteOr(MaskEdgeSoftness.Get(), light_caster::kMaskEdgeSoftness.value);
    const bool spreads = scale <= softness;
    // Without a selection nor its spreading the working mask is 0 everywhere: none is made (null) but
    // for the reveal mode's darkening, and that one stays 0, so the next render need not clear it.
    Mask* working = nullptr;
    if (request.maskImage || spreads || reveals) {
        working = &static_cast<Mask&>(workingMask_.Zeroed(width, height));
        CopySelectionMask(*working, request);
        if (!request.maskImage && !spreads) workingMask_.Written(VoRect::kEmpty);
    }
    if (spreads) {
        const float r = std::max(0.0f, softness * 0.5f * scale);
        VoSmartPtr<VoBevelCallback> profile(new VoBevelCCurve());
        SpreadMaskGray8(working, r, r, false, profile.Get(), 1);
        CheckRenderAbort();
        ProgressStep();
    }

    // A mask no stroke paints and no pass reads is not made: two picture-sized masks cleared at a first
    // render for nothing. Once made (a stroke begun makes it) it is kept and repainted as before.
    if (protectMask_ || !ProtectStrokes.Get().empty()) {
        EnsureProtectMask(width, height);
        PaintProtectStrokes();
    }
    if (lightenMask_ || reveals || !LightenProtectStrokes.Get().empty()) {
        EnsureLightenProtectMask(width, height);
        PaintLightenProtectStrokes();
    }
    CheckRenderAbort();
    ProgressStep();

    if (reveals) {
        const float amount =
            std::clamp(FiniteOr(DarkenAmount.Get(), light_caster::kDarkenAmount.value), 0.0f, 100.0f);
        backdrop_.Drawn(VoRect(0, 0, width - 1, height - 1));
        DarkenThroughMask(*output, *working, DarkenType.Get() == kInvertMask, *lightenMask_.Get(),
                          static_cast<uint8_t>(amount * kPercent * 255.0f));
    }

    for (const VoSegmentTriPlace& vector : LightVectors.Get())
        CastVector(request, vector, working, scale, lone ? &untaken : nullptr);
    // What no vector took (one without its record composes nothing) is taken here.
    if (!untaken.IsEmpty()) TakePictureOutside(*output, *request.image, untaken, VoRect::kEmpty);

    const float opacity = FiniteOr(GetOpacity(), kDefaultOpacity);
    if (opacity != 1.0f) {
        backdrop_.Drawn(VoRect(0, 0, width - 1, height - 1));
        output->MixWith(request.image.Get(), 1.0f - opacity);
    }
    CheckRenderAbort();
    ProgressStep();
    ProgressStep();
    SetDirty(false, true);
}

void VoEffectLightCaster::CastVector(VoRenderRequest& request, const VoSegmentTriPlace& vector,
                                     const VoImage* workingMask, float scale, VoRect* untaken) {
    CheckRenderAbort();
    ProgressStep();
    // A vector without its record casts nothing.
    auto* data = dynamic_cast<VoLightCastVectorData*>(vector.GetAuxData());
    if (!data) return;
    const VectorSettings v(*data);
    VoImage& output = *RenderedImageRef();
    const int32_t width = output.GetWidth(), height = output.GetHeight();

    const VoSmartPtr<VoImage> textureMask = rayTextures_.Of(data->texture, data->LCTexturePath.Get());

    const bool mixes = v.colorMix == VoLightCastVectorData::kMixAcrossFan ||
                       v.colorMix == VoLightCastVectorData::kMixAlongBeam;
    VoColorPosList& ramp = data->Colors.Get();
    ramp.BuildRamp(256, 1.0f);
    // Beams.
    const VoTDistanceSegment& segment = vector.GetSegment();
    const VoFPoint2d a(static_cast<float>(segment.start.x), static_cast<float>(segment.start.y));
    const VoFPoint2d b(static_cast<float>(segment.end.x), static_cast<float>(segment.end.y));
    const float length = std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y));
    const float step = scale * 0.02f;
    CheckRenderAbort();
    ProgressStep();
    const std::vector<VoFadeCrossing> faders = FadeCrossings<VoLightCastVectorFadeData>(FadeList.Get());
    // Whole steps, exact in a float (a float stops counting at 2^24), so a beam may start at any of them.
    const double steps = std::min(std::ceil(static_cast<double>(v.distance)), 16777216.0);
    // The fan's beams, in order, those whose steps never reach the picture left out: they add to no cell.
    FanBuffer<LightCastBeam> beams;
    LightCastFanExtent fan;
    const bool casts = length > 0.0f && std::isfinite(length) && v.distance > 0.0f && step > 0.0f;
    if (casts) MakeFan(a, b, length, step, v.spread, steps, *textureMask, width, height, beams, fan);
    // The samples land only in these cells: the sums are held there alone, and the light they make
    // reaches only as far again as its softening spreads it. Past that the light is the first colour at
    // alpha 0, which the softening keeps and the composing leaves out.
    const VoRect cells = casts ? LightCastBeamCells(fan, steps - 1.0, width, height) : VoRect::kEmpty;
    const int32_t cw = cells.IsEmpty() ? 0 : cells.right - cells.left + 1;
    const int32_t ch = cells.IsEmpty() ? 0 : cells.bottom - cells.top + 1;
    const int32_t rowCells = WholeLines(cw);
    const size_t count = static_cast<size_t>(rowCells) * static_cast<size_t>(ch);
    CellBuffers buffers(count, mixes);
    LightCastCell* const sums = buffers.sums;
    float* const position = buffers.position;

    // Light image, over the part the softened light can reach.
    const float soften = std::max(0.0f, (v.softness * 0.25f + 3.0f) * scale);
    const VoRect part = SoftenedLightPart(cells, soften, width, height);
    const int32_t pw = part.IsEmpty() ? 0 : part.right - part.left + 1;
    const int32_t ph = part.IsEmpty() ? 0 : part.bottom - part.top + 1;
    const VoSmartPtr<VoImage> smoke = SmokeOverPart(smokeMemory_, v, part, pw, ph, width, height, scale);
    // Every pixel of the light is written below, and every pixel of its softening's work by the
    // softening's first pass: plain four-byte ones lie in kept memory never cleared. Other kinds are kept
    // images of the output's kind.
    const bool plain = typeid(output) == typeid(VoTypedImageRgbaBytes);
    const VoSmartPtr<VoImage> plainLight = plain ? lightMemory_.Take(pw, ph) : nullptr;
    VoImage* const light =
        plain ? plainLight.Get() : &lightImage_.Like(output, std::max(pw, 1), std::max(ph, 1));
    const VoSmartPtr<VoImage> plainWork = plain ? softenMemory_.Take(pw, ph) : nullptr;
    VoImage& softening = plain ? *plainWork : softenWork_.Like(*light);
    const LightPixels lightPixels(ramp.Ramp, v, cells, rowCells, sums, position, part, *light);
    auto LightRows = [&](int32_t y0, int32_t y1) { lightPixels.Rows(y0, y1); };

    // The fade is the same for every beam: the first steps' are worked out once.
    const BeamFade fade{v.fade * kPercent * v.distance, v.distance};
    std::array<float, 4096> fades;
    const size_t fadeSteps = FirstFades(fade, steps, count > 0, fades);
    // The cells in bands on all cores: each band sums the samples of every beam that land in its cells,
    // in the same order, so every pixel sums them as one pass over the beams would; a band of rows then
    // makes its rows of the light image from them, bands of columns a pass by rows after them.
    const FanBands bands(fan, count, cells, part, pw, ph);
    const bool byColumns = bands.byColumns;
    const int32_t lo = bands.lo, hi = bands.hi;
    // The progress steps of a pass over every row of the picture, one every 15 rows, shared out among
    // the bands by their place.
    const int64_t passSteps = (static_cast<int64_t>(height) + kBandLines - 1) / kBandLines;
    auto StepsBefore = [&](int32_t b) { return passSteps * (b - lo) / std::max(hi - lo, 1); };
    const FanSampling sampling{beams,      faders, cells,        cw,       ch,    rowCells,
                               width,      height, sums,         position, steps, v.distance,
                               v.colorMix, fade,   fades.data(), fadeSteps};
    // The picture still to be taken into the output is copied by the bands too, each a share of its
    // rows: the copy is bound by memory, the summing by arithmetic, and side by side on all cores they
    // take less than one after the other. The compose lays its part straight from the picture when it
    // can: that part is left out.
    const VoRect taking = untaken && hi > lo ? *untaken : VoRect::kEmpty;
    const VoRect laid = LaysOverPicture(output, *request.image, ComposeMode()) ? part : VoRect::kEmpty;
    auto TakeShare = [&](int32_t b0, int32_t b1) {
        if (taking.IsEmpty()) return;
        const int64_t rows = int64_t{taking.bottom} - taking.top + 1, span = int64_t{hi} - lo;
        VoRect share(taking.left, static_cast<int32_t>(taking.top + rows * (b0 - lo) / span), taking.right,
                     static_cast<int32_t>(taking.top + rows * (b1 - lo) / span - 1));
        TakePictureOutside(output, *request.image, share, laid);
    };
    ParallelBands(lo, hi, bands.bandCells, [&](int32_t b0, int32_t b1) {
        for (int64_t s = StepsBefore(b0); s < StepsBefore(b1); ++s) {
            CheckRenderAbort();
            ProgressStep();
        }
        TakeShare(b0, b1);
        // The band's cells: x0..x1 - 1 by y0..y1 - 1, cut to those that hold sums.
        const int32_t s0 = std::max(b0, bands.cellsLo), s1 = std::min(b1, bands.cellsHi);
        if (count > 0 && s0 < s1) SumBand(sampling, byColumns, s0, s1);
        // The band's rows of the light image. Bands of columns leave it to a pass by rows, for the same
        // reason as the cells: a band's piece of a row shares lines with its neighbours'.
        if (!byColumns) LightRows(std::max(b0, part.top), std::min(b1, part.bottom + 1));
    });
    if (byColumns) ParallelRows(part.top, part.bottom + 1, pw, LightRows);
    if (!taking.IsEmpty()) *untaken = VoRect::kEmpty;
    CheckRenderAbort();
    ProgressStep();
    buffers.Release();

    VoFPoint2d e;
    const int32_t reach = GlowReach(v, a, b, length, scale, e);
    ComposeCast(request, *light, softening, smoke.Get(), part, soften, e, reach, workingMask, untaken);
}

void VoEffectLightCaster::ComposeCast(VoRenderRequest& request, VoImage& light, VoImage& softening,
                                      const VoImage* smoke, const VoRect& part, float soften,
                                      const VoFPoint2d& e, int32_t reach, const VoImage* workingMask,
                                      VoRect* untaken) {
    VoImage& output = *RenderedImageRef();
    const int32_t width = output.GetWidth(), height = output.GetHeight();
    const int32_t pw = part.IsEmpty() ? 0 : part.right - part.left + 1;
    const bool plain = typeid(output) == typeid(VoTypedImageRgbaBytes);
    // By the working mask RenderImage makes.
    const BeamThinning thinning(static_cast<const Mask*>(workingMask), width, height,
                                DarkenType.Get() == kInvertMask, part, e, reach);
    thinning.Steps();
    // Without strokes the protect mask is 0 everywhere: nothing to take away (and, handed to no one, it
    // need not be cleared again).
    const bool protects = !ProtectStrokes.Get().empty();
    const VoLightCompose mode = ComposeMode();
    const VoPoint at(part.left, part.top), back(-part.left, -part.top);
    backdrop_.Drawn(part);
    const VoImage& picture = *request.image;
    const bool laysOver = untaken && LaysOverPicture(output, picture, mode);
    if (untaken) TakePictureOutside(output, picture, *untaken, laysOver ? part : VoRect::kEmpty);
    if (plain) {
        // The softening's second pass hands over each row once blurred: it is thinned by the smoke, the
        // protect strokes and the beam mask and composed there, each pass working pixel by pixel, so the
        // rows composed alone give the bytes of the whole.
        if (soften != 0.0f) ProgressStep();
        BoxBlurRgba8(&light, &softening, soften * 0.5f);
        auto& rows = static_cast<VoTypedImageRgbaBytes&>(light);
        BoxBlurRgba8Then(&softening, &light, soften * 0.35f, [&](int32_t y, const uint8_t*) {
            const VoSmartPtr<VoImage> row(
                new VoTypedImageRgbaBytes(rows.GetWidth(), 1, rows.GetRowBytes(), rows.Row(y)));
            if (smoke) MultiplyAlphaByMask(*row, *smoke, VoPoint(0, -y));
            if (protects) MultiplyAlphaByInverseMask(*row, *protectMask_.Get(), VoPoint(back.x, back.y - y));
            thinning.Row(*row, part.top + y, 0);
            if (laysOver) {
                const size_t from = size_t{4} * static_cast<size_t>(at.x);
                BlendBytesOverInto(static_cast<VoTypedImageRgbaBytes&>(output).Row(at.y + y) + from,
                                   static_cast<const VoTypedImageRgbaBytes&>(picture).Row(at.y + y) + from,
                                   rows.Row(y), pw);
                return;
            }
            ComposeLightPart(mode, output, *row, VoPoint(at.x, at.y + y), request.image.Get(),
                             sourceImage.Get());
        });
        CheckRenderAbort();
        ProgressStep();
        return;
    }
    SoftenImageRgba8(&light, soften, softening);
    if (smoke) MultiplyAlphaByMask(light, *smoke, VoPoint(0, 0));
    if (protects) MultiplyAlphaByInverseMask(light, *protectMask_.Get(), back);
    if (thinning.Thins())
        ParallelRows(part.top, part.bottom + 1, width, [&](int32_t y0, int32_t y1) {
            for (int32_t y = y0; y < y1; ++y)
                thinning.Row(light, y, y - part.top);
        });
    CheckRenderAbort();
    ProgressStep();
    ComposeLightPart(mode, output, light, at, request.image.Get(), sourceImage.Get());
}
