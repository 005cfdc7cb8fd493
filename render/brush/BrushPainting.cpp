#include "render/brush/BrushPainting.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <typeinfo>
#include <vector>

#include "core/numeric/VoTruncate.h"
#include "core/parallel/VoParallel.h"
#include "core/progress/RenderProgress.h"
#include "image/core/VoTypedImage.h"
#include "render/brush/VoBrush.h"

namespace {

constexpr VoID kAlphaTag = FourCC("AlpB");
constexpr float kByteScale = 1.0f / 255.0f;

// The paint of a dab: one colour, or a table sampled by the distance from the dab's centre.
struct DabPaint {
    PxRgba64 colour;
    std::span<const PxRgba64> table;

    bool UsesTable() const { return !table.empty(); }
    // What alpha targets paint with and test for erasing.
    const PxRgba64& First() const { return UsesTable() ? table.front() : colour; }
};

PxRgbaBytes ToBytes(const PxRgba64& c) {
    return PxRgbaBytes(static_cast<uint8_t>(c.r >> 8), static_cast<uint8_t>(c.g >> 8),
                       static_cast<uint8_t>(c.b >> 8), static_cast<uint8_t>(c.a >> 8));
}

float TipScale(float level) {
    return 10.0f / (level + 10.0f);
}

// The image as a plain one-byte image whose bytes may be read in place (no subclass reads them its own
// way), else null.
const VoTypedImageAlphaByte* PlainBytes(const VoImage* image) {
    return image && typeid(*image) == typeid(VoTypedImageAlphaByte)
               ? static_cast<const VoTypedImageAlphaByte*>(image)
               : nullptr;
}

// A one-byte target's new value under a dab weight t (1..255) of a paint with the given alpha.
uint8_t AlphaDabValue(uint32_t dv, uint32_t t, uint32_t alpha, float fo, bool erase) {
    float v;
    if (erase)
        v = static_cast<float>(dv) * (255.0f - static_cast<float>(alpha * t) * fo * kByteScale) * kByteScale;
    else
        v = static_cast<float>(dv) +
            (static_cast<float>(t) * fo / 255.0f) * static_cast<float>(alpha * (255 - dv)) / 255.0f;
    return TruncToByte(v);
}

// The source alpha a one-colour dab of strength fo lays at each tip value: what BlendOverWithOpacity
// takes for the colour's alpha at opacity t x fo / 255.
void OneColourAlphas(uint32_t alpha, float fo, uint8_t* out) {
    for (uint32_t t = 0; t < 256; ++t)
        out[t] = static_cast<uint8_t>(PxScaledAlpha(alpha, static_cast<float>(t) * fo / 255.0f));
}

// Where a dab's tip lies on a w x h picture: its top left corner (x0, y0) and the picture pixels it
// covers, sides included; false when it misses the picture.
struct DabPlace {
    int32_t x0, y0, xs, ys, xe, ye;
};

bool PlaceDab(const VoFPoint2d& to, int32_t tw, int32_t th, int32_t w, int32_t h, DabPlace& place) {
    if (w <= 0 || h <= 0) return false;
    const int32_t x0 = TruncToInt32(to.x - static_cast<float>(tw) * 0.5f);
    const int32_t y0 = TruncToInt32(to.y - static_cast<float>(th) * 0.5f);
    // A dab wholly outside the target touches nothing.
    if (x0 > w - 1 || y0 > h - 1 || int64_t(x0) + tw - 1 < 0 || int64_t(y0) + th - 1 < 0) return false;
    place.x0 = x0;
    place.y0 = y0;
    place.xs = std::clamp(x0, 0, w - 1);
    place.ys = std::clamp(y0, 0, h - 1);
    place.xe =
        std::clamp(std::min(x0 + tw - 1, TruncToInt32(to.x + static_cast<float>(tw) * 0.5f)), 0, w - 1);
    place.ye =
        std::clamp(std::min(y0 + th - 1, TruncToInt32(to.y + static_cast<float>(th) * 0.5f)), 0, h - 1);
    return true;
}

// A one-byte target's new values of a paint with the given alpha at the dab strength fo, by weight and
// old value: AlphaDabValue(dv, t, ...) at [t * 256 + dv], for dabs whose pixels far outnumber its entries.
std::vector<uint8_t> AlphaDabValues(uint32_t alpha, float fo, bool erase) {
    std::vector<uint8_t> values(65536);
    ParallelBands(0, 256, 16, [&](int32_t t0, int32_t t1) {
        for (int32_t t = t0; t < t1; ++t)
            for (uint32_t dv = 0; dv < 256; ++dv)
                values[static_cast<size_t>(t) * 256 + dv] =
                    AlphaDabValue(dv, static_cast<uint32_t>(t), alpha, fo, erase);
    });
    return values;
}

// Whether the eight bytes from p are all 0.
inline bool ZeroEight(const uint8_t* p) {
    uint64_t word;
    std::memcpy(&word, p, sizeof word);
    return word == 0;
}

// One dab's pixels of picture rows ys..ye (within the place's), written into target, whose pixel (0, 0)
// is the picture's `origin`. fo is the dab's strength. The paint's colour and alpha are worked out once;
// then the fastest loop the target, tip and mask allow lays the pixels.
class DabLayer {
public:
    DabLayer(VoImage& target, const VoPoint& origin, const VoFPoint2d& to, const VoImage& tip,
             const DabPaint& paint, float fo, const DabPlace& at, int32_t ys, int32_t ye, const VoImage* mask)
        : target_(target),
          origin_(origin),
          to_(to),
          tip_(tip),
          paint_(paint),
          fo_(fo),
          at_(at),
          ys_(ys),
          ye_(ye),
          mask_(mask),
          alphaTarget_(target.GetPixelTag() == kAlphaTag),
          erase_(alphaTarget_ && paint.First() == kBrushEraseColour),
          alpha_(paint.First().a >> 8),
          colourBytes_(ToBytes(paint.First())),
          radius_(static_cast<float>(tip.GetHeight() > tip.GetWidth() ? tip.GetHeight() : tip.GetWidth()) *
                  0.5f),
          lastEntry_(paint.table.empty() ? 0 : paint.table.size() - 1) {}

    // alphas, when given, are the one colour's alphas by tip value (OneColourAlphas at fo); dabValues are
    // AlphaDabValues of the paint at fo, for a one-byte target.
    void Lay(const uint8_t* alphas, const uint8_t* dabValues) {
        // Plain one-byte tips and plain RGBA targets are read and written in place.
        const VoTypedImageAlphaByte* plainTip = PlainBytes(&tip_);
        auto* plainTarget = !mask_ && typeid(target_) == typeid(VoTypedImageRgbaBytes)
                                ? static_cast<VoTypedImageRgbaBytes*>(&target_)
                                : nullptr;
        // A plain one-byte target (the masks strokes are painted into), its mask plain and covering the dab.
        const VoTypedImageAlphaByte* plainBytes = alphaTarget_ ? PlainBytes(&target_) : nullptr;
        const VoTypedImageAlphaByte* plainMask = PlainBytes(mask_);
        if (plainTip && plainBytes &&
            (!mask_ || (plainMask && plainMask->GetWidth() > at_.xe && plainMask->GetHeight() > ye_))) {
            LayBytes(*plainTip, *plainBytes, plainMask, dabValues);
        } else if (plainTip && plainTarget && !paint_.UsesTable()) {
            LayOneColour(*plainTip, *plainTarget, alphas);
        } else if (plainTip && plainTarget) {
            LayByDistance(*plainTip, *plainTarget);
        } else {
            LayAnyKind();
        }
    }

private:
    // The colour, or the table's entry by the distance from the dab's centre.
    PxRgbaBytes SourceAt(int32_t x, int32_t y) const {
        if (!paint_.UsesTable()) return colourBytes_;
        const float dx = static_cast<float>(x) - to_.x;
        const float dy = static_cast<float>(y) - to_.y;
        const float distance = std::sqrt(dx * dx + dy * dy);
        const int32_t k = TruncToInt32(distance / radius_ * 256.0f);
        return ToBytes(paint_.table[std::min<size_t>(static_cast<size_t>(std::max(k, 0)), lastEntry_)]);
    }

    // A one-byte tip into a one-byte target, through a one-byte mask when there is one.
    void LayBytes(const VoTypedImageAlphaByte& tip, const VoTypedImageAlphaByte& target,
                  const VoTypedImageAlphaByte* mask, const uint8_t* dabValues) const {
        for (int32_t y = ys_; y <= ye_; ++y) {
            const uint8_t* tipRow = tip.Row(y - at_.y0);
            const uint8_t* maskRow = mask ? mask->Row(y) : nullptr;
            uint8_t* row = target.Row(y - origin_.y);
            for (int32_t x = at_.xs; x <= at_.xe; ++x) {
                uint32_t t = tipRow[x - at_.x0];
                if (t == 0) continue;
                if (maskRow) {
                    t = maskRow[x] * t / 255;
                    if (t == 0) continue;
                }
                uint8_t& d = row[x - origin_.x];
                d = dabValues ? dabValues[t * 256 + d] : AlphaDabValue(d, t, alpha_, fo_, erase_);
            }
        }
    }

    // One colour into an RGBA target: the source alpha of each tip value (the dab's own table when it
    // has one).
    void LayOneColour(const VoTypedImageAlphaByte& tip, VoTypedImageRgbaBytes& target,
                      const uint8_t* alphas) const {
        uint8_t own[256];
        if (!alphas) OneColourAlphas(colourBytes_.a, fo_, own);
        const uint8_t* alphaOf = alphas ? alphas : own;
        // Where a tip value of 0 lays nothing, runs of eight such values are passed over at once: a
        // sprite's tip is 0 over much of its square.
        const bool skipZeros = alphaOf[0] == 0;
        for (int32_t y = ys_; y <= ye_; ++y) {
            const uint8_t* tipRow = tip.Row(y - at_.y0);
            uint8_t* row = target.Row(y - origin_.y);
            for (int32_t x = at_.xs; x <= at_.xe; ++x) {
                const uint32_t t = tipRow[x - at_.x0];
                if (t == 0 && skipZeros) {
                    if (x + 8 <= at_.xe + 1 && ZeroEight(tipRow + (x - at_.x0))) x += 7;
                    continue;
                }
                const uint32_t sa = alphaOf[t];
                if (sa == 0) continue;
                uint8_t* px = row + static_cast<size_t>(x - origin_.x) * 4;
                PxRgbaBytes p;
                std::memcpy(&p, px, 4);
                if (p.a == 0) {
                    // The blend over a transparent pixel gives the colour itself at that alpha.
                    p = colourBytes_;
                    p.a = static_cast<uint8_t>(sa);
                } else {
                    p.BlendOverWithAlpha(colourBytes_, sa);
                }
                std::memcpy(px, &p, 4);
            }
        }
    }

    // The table's colours by distance into an RGBA target.
    void LayByDistance(const VoTypedImageAlphaByte& tip, VoTypedImageRgbaBytes& target) const {
        // The opacity of each tip value, as the general loop works it out.
        float opacityOf[256];
        for (uint32_t t = 0; t < 256; ++t)
            opacityOf[t] = static_cast<float>(t) * fo_ / 255.0f;
        for (int32_t y = ys_; y <= ye_; ++y) {
            const uint8_t* tipRow = tip.Row(y - at_.y0);
            uint8_t* row = target.Row(y - origin_.y);
            for (int32_t x = at_.xs; x <= at_.xe; ++x) {
                const uint32_t t = tipRow[x - at_.x0];
                if (t == 0) {
                    if (x + 8 <= at_.xe + 1 && ZeroEight(tipRow + (x - at_.x0))) x += 7;
                    continue;
                }
                const PxRgbaBytes source = SourceAt(x, y);
                uint8_t* px = row + static_cast<size_t>(x - origin_.x) * 4;
                PxRgbaBytes p;
                std::memcpy(&p, px, 4);
                p.BlendOverWithOpacity(source, opacityOf[t]);
                std::memcpy(px, &p, 4);
            }
        }
    }

    // Any other tip, target and mask, a pixel at a time.
    void LayAnyKind() const {
        for (int32_t y = ys_; y <= ye_; ++y) {
            for (int32_t x = at_.xs; x <= at_.xe; ++x) {
                PxAlphaByte tv;
                tip_.GetPixelByte(&tv, x - at_.x0, y - at_.y0);
                uint32_t t = tv.value;
                if (t == 0) continue;
                if (mask_) {
                    PxAlphaByte m;
                    mask_->GetPixelByte(&m, x, y);
                    t = m.value * t / 255;
                    if (t == 0) continue;
                }
                const int32_t tx = x - origin_.x, ty = y - origin_.y;
                if (alphaTarget_) {
                    PxAlphaByte d;
                    target_.GetPixelByte(&d, tx, ty);
                    d.value = AlphaDabValue(d.value, t, alpha_, fo_, erase_);
                    target_.SetPixelByte(&d, tx, ty);
                    continue;
                }
                const PxRgbaBytes source = SourceAt(x, y);
                PxRgbaBytes p;
                target_.GetPixelRgbaBytes(&p, tx, ty);
                p.BlendOverWithOpacity(source, static_cast<float>(t) * fo_ / 255.0f);
                target_.SetPixelRgbaBytes(&p, tx, ty);
            }
        }
    }

    VoImage& target_;
    const VoPoint& origin_;
    const VoFPoint2d& to_;
    const VoImage& tip_;
    const DabPaint& paint_;
    const float fo_;
    const DabPlace& at_;
    const int32_t ys_, ye_;
    const VoImage* mask_;
    const bool alphaTarget_;
    const bool erase_;
    const uint32_t alpha_;
    const PxRgbaBytes colourBytes_;
    const float radius_;
    const size_t lastEntry_;
};

void LayDab(VoImage& target, const VoPoint& origin, const VoFPoint2d& to, const VoImage& tip,
            const DabPaint& paint, float fo, const DabPlace& at, int32_t ys, int32_t ye, const VoImage* mask,
            const uint8_t* alphas = nullptr, const uint8_t* dabValues = nullptr) {
    DabLayer(target, origin, to, tip, paint, fo, at, ys, ye, mask).Lay(alphas, dabValues);
}

float DabStrength(float spacing, bool isLast, float strength) {
    return (isLast || spacing >= 1.0f ? 1.0f : 0.5f) * strength;
}

void PaintDab(VoImage& target, const VoFPoint2d& to, const VoImage& tip, const DabPaint& paint, float spacing,
              bool isLast, float strength, VoRect& dirty, const VoImage* mask) {
    DabPlace at;
    if (!PlaceDab(to, tip.GetWidth(), tip.GetHeight(), target.GetWidth(), target.GetHeight(), at)) return;
    LayDab(target, VoPoint(0, 0), to, tip, paint, DabStrength(spacing, isLast, strength), at, at.ys, at.ye,
           mask);
    if (at.xe >= at.xs && at.ye >= at.ys) dirty.Union(VoRect(at.xs, at.ys, at.xe + 1, at.ye + 1));
}

// The dabs of a segment in painting order, each as dab(to, tip, isLast), with a progress step per piece.
template <class Dab>
void WalkSegment(const VoFPoint2d& from, const VoFPoint2d& to, VoBrush& brush, bool isLast, float fromLevel,
                 float toLevel, float angle, Dab& dab) {
    ProgressStep();
    const VoSmartPtr<VoImage> tip = brush.GetScaledTip(TipScale(toLevel), angle);
    if (!tip) return;
    const float step =
        brush.GetSpacing() * static_cast<float>(std::min(tip->GetWidth(), tip->GetHeight())) * 0.5f;
    const float length = from.Distance(to);
    // Without a positive step, or along a segment of no finite length, splitting would never end.
    if (step > 0.0f && std::isfinite(length) && step + 0.5f < length) {
        const float dx = to.x - from.x;
        const float dy = to.y - from.y;
        float previous = fromLevel;
        for (float s = 0.0f; s < length;) {
            const float level = fromLevel + s * (toLevel - fromLevel) / length;
            const float r = s / length;
            const VoFPoint2d start(from.x + dx * r, from.y + dy * r);
            const double e = std::min(1.0, (static_cast<double>(s) + step) / length);
            const VoFPoint2d end(static_cast<float>(from.x + dx * e), static_cast<float>(from.y + dy * e));
            WalkSegment(start, end, brush, false, previous, level, angle, dab);
            previous = level;
            const float next = s + step;
            if (!(next > s)) break;
            s = next;
        }
        return;
    }
    dab(to, tip, isLast);
}

void PaintSegment(VoImage& target, const VoFPoint2d& from, const VoFPoint2d& to, const DabPaint& paint,
                  VoBrush& brush, bool isLast, float strength, VoRect& dirty, float fromLevel, float toLevel,
                  const VoImage* mask, float angle) {
    auto dab = [&](const VoFPoint2d& at, const VoSmartPtr<VoImage>& tip, bool last) {
        PaintDab(target, at, *tip, paint, brush.GetSpacing(), last, strength, dirty, mask);
    };
    WalkSegment(from, to, brush, isLast, fromLevel, toLevel, angle, dab);
}

// Dabs found ahead of painting, then laid in bands of rows on all cores, each pixel taking them in the
// order they were added: the bytes of painting them one after another.
class DabPlan {
public:
    explicit DabPlan(const VoImage& target) : w_(target.GetWidth()), h_(target.GetHeight()) {}

    // A dab as PaintDab lays it (no mask), its dirty rectangle added at once.
    void Add(const VoFPoint2d& to, const VoSmartPtr<VoImage>& tip, float strength, VoRect& dirty) {
        DabPlace at;
        if (!PlaceDab(to, tip->GetWidth(), tip->GetHeight(), w_, h_, at)) return;
        dabs_.push_back({to, tip, strength, at});
        if (at.xe >= at.xs && at.ye >= at.ys) dirty.Union(VoRect(at.xs, at.ys, at.xe + 1, at.ye + 1));
        top_ = std::min(top_, at.ys);
        bottom_ = std::max(bottom_, at.ye);
    }
    void Lay(VoImage& target, const DabPaint& paint) const {
        if (dabs_.empty()) return;
        // Over a one-byte target a dab's value is one of a few strengths' tables, looked up, where the
        // dabs of a strength cover many times the table's entries.
        std::vector<std::pair<float, std::vector<uint8_t>>> tables;
        std::vector<const uint8_t*> values(dabs_.size(), nullptr);
        if (target.GetPixelTag() == kAlphaTag && !paint.UsesTable()) {
            const PxRgba64& first = paint.First();
            std::vector<std::pair<float, int64_t>> covered;
            for (const Planned& dab : dabs_) {
                auto it = std::find_if(covered.begin(), covered.end(),
                                       [&](const auto& c) { return c.first == dab.strength; });
                if (it == covered.end()) it = covered.insert(covered.end(), {dab.strength, 0});
                it->second += int64_t(dab.at.xe - dab.at.xs + 1) * (dab.at.ye - dab.at.ys + 1);
            }
            for (const auto& [strength, pixels] : covered)
                if (pixels >= 8 * 65536)
                    tables.push_back(
                        {strength, AlphaDabValues(first.a >> 8, strength, first == kBrushEraseColour)});
            for (size_t i = 0; i < dabs_.size(); ++i)
                for (const auto& [strength, table] : tables)
                    if (strength == dabs_[i].strength) values[i] = table.data();
        }
        ParallelRows(top_, bottom_ + 1, w_, [&](int32_t y0, int32_t y1) {
            for (size_t i = 0; i < dabs_.size(); ++i) {
                const Planned& dab = dabs_[i];
                CheckRenderAbortInScope();
                const int32_t ys = std::max(dab.at.ys, y0), ye = std::min(dab.at.ye, y1 - 1);
                if (ys <= ye)
                    LayDab(target, VoPoint(0, 0), dab.to, *dab.tip, paint, dab.strength, dab.at, ys, ye,
                           nullptr, nullptr, values[i]);
            }
        });
    }

private:
    struct Planned {
        VoFPoint2d to;
        VoSmartPtr<VoImage> tip;
        float strength;
        DabPlace at;
    };
    const int32_t w_, h_;
    int32_t top_ = INT32_MAX, bottom_ = -1;
    std::vector<Planned> dabs_;
};

}  // namespace

void PaintBrushDab(VoImage& target, const VoFPoint2d&, const VoFPoint2d& to, const PxRgba64& colour,
                   VoBrush& brush, bool isLast, float strength, VoRect& dirty, float, float toLevel,
                   const VoImage* mask, float angle) {
    ProgressStep();
    const VoSmartPtr<VoImage> tip = brush.GetScaledTip(TipScale(toLevel), angle);
    if (!tip) return;
    PaintDab(target, to, *tip, DabPaint{colour, {}}, brush.GetSpacing(), isLast, strength, dirty, mask);
}

void PaintBrushSegment(VoImage& target, const VoFPoint2d& from, const VoFPoint2d& to, const PxRgba64& colour,
                       VoBrush& brush, bool isLast, float strength, VoRect& dirty, float fromLevel,
                       float toLevel, const VoImage* mask, float angle) {
    PaintSegment(target, from, to, DabPaint{colour, {}}, brush, isLast, strength, dirty, fromLevel, toLevel,
                 mask, angle);
}

void PaintBrushPath(VoImage& target, std::span<const VoFPoint2d> points, const PxRgba64& colour,
                    VoBrush& brush, float strength, VoRect& dirty) {
    if (points.empty()) return;
    DabPlan plan(target);
    auto add = [&](const VoFPoint2d& to, const VoSmartPtr<VoImage>& tip, bool last) {
        plan.Add(to, tip, DabStrength(brush.GetSpacing(), last, strength), dirty);
    };
    if (points.size() == 1) WalkSegment(points[0], points[0], brush, true, 0.0f, 0.0f, 0.0f, add);
    for (size_t i = 0; i + 1 < points.size(); ++i)
        WalkSegment(points[i], points[i + 1], brush, i + 2 == points.size(), 0.0f, 0.0f, 0.0f, add);
    plan.Lay(target, DabPaint{colour, {}});
}

void PaintBrushSegmentRamp(VoImage& target, const VoFPoint2d& from, const VoFPoint2d& to,
                           std::span<const PxRgba64> table, VoBrush& brush, bool isLast, float strength,
                           VoRect& dirty, float fromLevel, float toLevel, const VoImage* mask, float angle) {
    if (table.empty()) return;
    PaintSegment(target, from, to, DabPaint{PxRgba64(), table}, brush, isLast, strength, dirty, fromLevel,
                 toLevel, mask, angle);
}

void PaintStrokeIntoMask(VoImage& target, const VoDPoint2dList& points, const PxRgba64& colour,
                         VoBrush& brush, float strength, VoRect& dirty) {
    if (points.empty()) return;
    ProgressStep();
    const VoSmartPtr<VoImage> tip = brush.GetScaledTip(1.0f, 0.0f);
    if (!tip) return;
    const float step =
        brush.GetSpacing() * static_cast<float>(std::min(tip->GetWidth(), tip->GetHeight())) * 0.5f;
    // Each dab as PaintBrushDab would paint it, with its progress step; laid together at the end.
    DabPlan plan(target);
    auto dab = [&](const VoDPoint2d&, const VoDPoint2d& b, bool isLast) {
        ProgressStep();
        const VoSmartPtr<VoImage> dabTip = brush.GetScaledTip(TipScale(0.0f), 0.0f);
        if (dabTip)
            plan.Add(VoFPoint2d::ConstructFromDPoint2d(b), dabTip,
                     DabStrength(brush.GetSpacing(), isLast, strength), dirty);
    };
    if (points.size() == 1) {
        dab(points.front(), points.front(), true);
    } else {
        VoDPoint2dList path;
        points.Subdivide(path, 30);
        path.RemoveClosePoints(step);
        if (path.size() == 1)
            dab(path.front(), path.front(), true);
        else
            for (size_t i = 0; i + 1 < path.size(); ++i)
                dab(path[i], path[i + 1], i + 2 == path.size());
    }
    plan.Lay(target, DabPaint{colour, {}});
}

bool MakeBrushDab(VoBrush& brush, const VoFPoint2d& to, const PxRgba64& colour,
                  std::span<const PxRgba64> table, bool isLast, float strength, VoBrushDab& dab) {
    ProgressStep();
    return MakeBrushDabOfTip(brush.GetScaledTip(TipScale(0.0f), 0.0f), brush.GetSpacing(), to, colour, table,
                             isLast, strength, dab);
}

bool MakeBrushDabOfTip(const VoSmartPtr<VoImage>& tip, float spacing, const VoFPoint2d& to,
                       const PxRgba64& colour, std::span<const PxRgba64> table, bool isLast, float strength,
                       VoBrushDab& dab) {
    if (!tip) return false;
    dab.tip = tip;
    FillBrushDab(spacing, to, colour, table, isLast, strength, dab);
    return true;
}

void FillBrushDab(float spacing, const VoFPoint2d& to, const PxRgba64& colour,
                  std::span<const PxRgba64> table, bool isLast, float strength, VoBrushDab& dab) {
    dab.at = to;
    dab.colour = colour;
    dab.table = table;
    dab.strength = DabStrength(spacing, isLast, strength);
    if (table.empty()) OneColourAlphas(colour.a >> 8, dab.strength, dab.alphas.data());
}

VoRect BrushDabDirtyRect(const VoFPoint2d& to, int32_t tipWidth, int32_t tipHeight, int32_t w, int32_t h) {
    DabPlace at;
    if (!PlaceDab(to, tipWidth, tipHeight, w, h, at) || at.xe < at.xs || at.ye < at.ys) return VoRect::kEmpty;
    return VoRect(at.xs, at.ys, at.xe + 1, at.ye + 1);
}

void PaintBrushDabRows(VoImage& target, const VoPoint& origin, int32_t w, int32_t h, const VoBrushDab& dab,
                       int32_t top, int32_t bottom) {
    DabPlace at;
    if (!dab.tip || !PlaceDab(dab.at, dab.tip->GetWidth(), dab.tip->GetHeight(), w, h, at)) return;
    const int32_t ys = std::max(at.ys, top), ye = std::min(at.ye, bottom);
    if (ys > ye) return;
    const DabPaint paint{dab.table.empty() ? dab.colour : PxRgba64(), dab.table};
    LayDab(target, origin, dab.at, *dab.tip, paint, dab.strength, at, ys, ye, nullptr,
           dab.table.empty() ? dab.alphas.data() : nullptr);
}
