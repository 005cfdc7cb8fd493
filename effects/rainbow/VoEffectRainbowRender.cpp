// The rainbow's render: every segment becomes a three-point arc, every curve and arc is flattened into
// points, and a band is marched out along the perpendiculars of the points, coloured across from the
// texture's first column (or the hue circle), faded along and across, softened by two box blurs over the
// picture it lies on (made transparent) and collected; the collected bands are laid over the picture
// through the selection mask.
//
// A band touches only the pixels within its reach of the curve, so each band works in a window of the
// picture: its fields cover the points' box grown by the reach, and its band image the touched box grown
// by four blur radii (two passes of a box blur reach two radii, and the replicated edge of the window
// must lie two radii further out). Outside that window the band image would be transparent, which
// composites as nothing, so the result is the same as over the whole picture.
#include <algorithm>
#include <cmath>
#include <typeinfo>
#include <vector>

#include "core/geometry/VoFPoint2d.h"
#include "core/parallel/VoParallel.h"
#include "core/progress/RenderProgress.h"
#include "effects/rainbow/RainbowTexturePath.h"
#include "effects/rainbow/VoEffectRainbow.h"
#include "effects/shared/RenderValues.h"
#include "effects/shared/ResolveResourcePath.h"
#include "image/core/VoTypedImage.h"
#include "image/pixels/PxHsba.h"
#include "render/blur/BoxBlur.h"
#include "render/raster/VoChannelBuffer.h"

namespace {

constexpr float kArcSteps = 2000.0f;
constexpr float kCurveSteps = 1500.0f;

float Smooth(float f) {
    return f * f * (3.0f - 2.0f * f);
}

uint8_t AlphaByte(float a) {
    if (!(a > 0.0f)) return 0;
    return a >= 255.0f ? 255 : static_cast<uint8_t>(a);
}

// A record's values as the render uses them: values that are not finite count as their defaults.
struct BandValues {
    float size, fade, startFade, opacity, softness, fadeTop, fadeBottom;

    explicit BandValues(const VoRainbowData& r)
        : size(FiniteOr(r.RainbowSize.Get(), r.RainbowSize.GetDefault())),
          fade(FiniteOr(r.Fade1.Get(), r.Fade1.GetDefault())),
          startFade(FiniteOr(r.StartFade1.Get(), r.StartFade1.GetDefault())),
          opacity(FiniteOr(r.Opacity.Get(), r.Opacity.GetDefault())),
          softness(FiniteOr(r.Softness1.Get(), r.Softness1.GetDefault())),
          fadeTop(FiniteOr(r.FadeTop.Get(), r.FadeTop.GetDefault())),
          fadeBottom(FiniteOr(r.FadeBottom.Get(), r.FadeBottom.GetDefault())) {}
};

// What the side passes leave at one pixel: distance and side code (0 untouched, 1 or 2), position along
// the curve and signed position across the band. All zero at first: a fresh field's memory comes zeroed
// from the picture allocator, and only the pages the passes touch are ever written.
struct BandCell {
    float d, side, u, v;
};

// The half-open range of whole steps k in [0, reach) for which p + e k can lie in [lo, hi), with a
// margin; the caller still tests every point it takes.
void ClipSteps(float p, float e, float lo, float hi, double& kLo, double& kHi) {
    constexpr double kMargin = 2.0;
    if (std::fabs(e) < 1e-6f) {
        if (!(p >= lo - kMargin && p < hi + kMargin)) kHi = kLo;
        return;
    }
    double a = (lo - kMargin - static_cast<double>(p)) / e;
    double b = (hi + kMargin - static_cast<double>(p)) / e;
    if (a > b) std::swap(a, b);
    kLo = std::max(kLo, std::floor(a) - 2.0);
    kHi = std::min(kHi, std::ceil(b) + 2.0);
}

class BandPainter {
public:
    BandPainter(VoImage& layer, VoImage& collector, float scale, VoLightMemory& bandMemory)
        : layer_(layer),
          collector_(collector),
          bandMemory_(bandMemory),
          scale_(scale),
          width_(layer.GetWidth()),
          height_(layer.GetHeight()) {}

    // Draws the band of one curve copy; returns whether anything reached the collector.
    bool Draw(VoBezierCurve& curve, bool userCurve, VoRainbowData& record) {
        const BandValues values(record);
        texture_ = record.TextureImage;
        if (!texture_) {
            if (record.RainbowTexturePath.Get().empty())
                record.RainbowTexturePath.Set(DefaultRainbowTexturePath());
            texture_ = LoadResourceImage(record.RainbowTexturePath.Get());
        }
        reach_ = values.size * scale_;

        curve.TidyHandles();
        VoDPoint2dList points;
        if (userCurve) {
            curve.FlattenThroughAnchors(points, kCurveSteps);
            points.Smooth(1.0);
        } else {
            curve.Flatten(points, kArcSteps);
        }
        if (!PlaceFields(points)) return false;
        // A step after each of the two long passes: with the render's own per shape, the three it counts.
        SidePasses(points);
        ProgressStep();
        if (bandRight_ < bandLeft_) return false;
        const bool coloured = Colour(values);
        ProgressStep();
        return coloured;
    }

private:
    // The window of the fields: the box of the finite points grown by the reach, within the picture.
    bool PlaceFields(const VoDPoint2dList& points) {
        double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
        for (const VoDPoint2d& p : points) {
            if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        }
        if (points.size() < 2 || minX > maxX || !(reach_ > 0.0f)) return false;
        const double diagonal = std::hypot(static_cast<double>(width_), static_cast<double>(height_));
        const double grow = std::min<double>(reach_, diagonal) * (1.0 + 1e-5) + 3.0;
        fieldLeft_ = static_cast<int32_t>(std::max(0.0, std::floor(minX - grow)));
        fieldTop_ = static_cast<int32_t>(std::max(0.0, std::floor(minY - grow)));
        const double right = std::min<double>(width_ - 1, std::ceil(maxX + grow));
        const double bottom = std::min<double>(height_ - 1, std::ceil(maxY + grow));
        if (right < fieldLeft_ || bottom < fieldTop_) return false;
        fieldWidth_ = static_cast<int32_t>(right) - fieldLeft_ + 1;
        fieldHeight_ = static_cast<int32_t>(bottom) - fieldTop_ + 1;
        Cells fresh;
        fresh.resize(static_cast<size_t>(fieldWidth_) * fieldHeight_);
        cells_.swap(fresh);
        bandLeft_ = width_, bandTop_ = height_, bandRight_ = -1, bandBottom_ = -1;
        return true;
    }

    // Marches from every point but the first out along its perpendicular, one pixel per step, on side 1 and
    // then side 2. The field's rows run in bands on all cores, each band taking only the steps that land in
    // its rows, in the same order, so every cell sees the writes of the whole march in turn.
    void SidePasses(const VoDPoint2dList& points) {
        const size_t n = points.size();
        const float fw = static_cast<float>(width_), fh = static_cast<float>(height_);
        std::vector<VoRect> touched(static_cast<size_t>(fieldHeight_), VoRect::kEmpty);
        ParallelRows(0, fieldHeight_, fieldWidth_, [&](int32_t y0, int32_t y1) {
            int32_t left = width_, top = height_, right = -1, bottom = -1;
            const float rowsTop = static_cast<float>(fieldTop_ + y0),
                        rowsEnd = static_cast<float>(fieldTop_ + y1);
            for (int side = 1; side <= 2; ++side)
                for (size_t j = 1; j < n; ++j) {
                    CheckRenderAbort();
                    const VoFPoint2d p = VoFPoint2d::ConstructFromDPoint2d(points[j]);
                    const VoFPoint2d q0 = VoFPoint2d::ConstructFromDPoint2d(points[j - 1]);
                    VoFPoint2d dir(p.x - q0.x, p.y - q0.y);
                    const float length = dir.Length();
                    dir = VoFPoint2d(dir.x / length, dir.y / length);
                    const VoFPoint2d e = side == 1 ? VoFPoint2d(dir.y, -dir.x) : VoFPoint2d(-dir.y, dir.x);
                    const float u = static_cast<float>(j) / static_cast<float>(n);
                    // Steps that cannot reach the picture, or these rows, are skipped; so is a point whose
                    // direction is not finite (repeated points), which would write nothing.
                    double kLo = 0.0, kHi = std::ceil(static_cast<double>(reach_));
                    if (!std::isfinite(e.x) || !std::isfinite(e.y)) continue;
                    ClipSteps(p.x, e.x, 0.0f, fw, kLo, kHi);
                    ClipSteps(p.y, e.y, 0.0f, fh, kLo, kHi);
                    ClipSteps(p.y, e.y, rowsTop, rowsEnd, kLo, kHi);
                    for (double kd = std::max(kLo, 0.0); kd < kHi; kd += 1.0) {
                        const float k = static_cast<float>(kd);
                        if (!(k < reach_)) break;
                        const float qx = p.x + e.x * k, qy = p.y + e.y * k;
                        if (!(qx >= 0.0f && qx < fw && qy >= 0.0f && qy < fh)) continue;
                        const int32_t x = static_cast<int32_t>(qx) - fieldLeft_,
                                      y = static_cast<int32_t>(qy) - fieldTop_;
                        if (x < 0 || y < y0 || x >= fieldWidth_ || y >= y1) continue;
                        BandCell& c = cells_[static_cast<size_t>(y) * fieldWidth_ + x];
                        c.d = c.side > 0.0f ? std::min(k, c.d) : k;
                        c.side = static_cast<float>(side);
                        c.u = u;
                        c.v = side == 1 ? k / reach_ : -k / reach_;
                        left = std::min(left, x), right = std::max(right, x);
                        top = std::min(top, y), bottom = std::max(bottom, y);
                    }
                }
            if (right >= left)
                touched[static_cast<size_t>(y0)] =
                    VoRect(left + fieldLeft_, top + fieldTop_, right + fieldLeft_, bottom + fieldTop_);
        });
        for (const VoRect& r : touched) {
            if (r.IsEmpty()) continue;
            bandLeft_ = std::min(bandLeft_, r.left), bandRight_ = std::max(bandRight_, r.right);
            bandTop_ = std::min(bandTop_, r.top), bandBottom_ = std::max(bandBottom_, r.bottom);
        }
    }

    // Colours the touched cells into a transparent window, softens it and composites it.
    bool Colour(const BandValues& values) {
        const float radius = std::max(0.0f, (values.softness * 0.25f + 3.0f) * scale_);
        const int64_t blurReach = 4 * static_cast<int64_t>(std::min(radius, 1e6f)) + 2;
        const VoRect window(static_cast<int32_t>(std::max<int64_t>(0, bandLeft_ - blurReach)),
                            static_cast<int32_t>(std::max<int64_t>(0, bandTop_ - blurReach)),
                            static_cast<int32_t>(std::min<int64_t>(width_ - 1, bandRight_ + blurReach)),
                            static_cast<int32_t>(std::min<int64_t>(height_ - 1, bandBottom_ + blurReach)));
        const int32_t bw = window.right - window.left + 1, bh = window.bottom - window.top + 1;
        // Plain pixels take the kept memory (a step of the same shape reuses it), cleared here.
        const bool plain = typeid(layer_) == typeid(VoTypedImageRgbaBytes);
        VoImagePtr band(plain ? bandMemory_.Take(bw, bh) : VoImagePtr(layer_.Clone(false, bw, bh)));
        // The band starts as the picture under it, made transparent: the softening mixes the band's edge
        // with the picture's own colours, as a soft bow over a scene looks.
        band->CopyRectFrom(&layer_, window, VoPoint(0, 0));
        auto* typed = dynamic_cast<VoTypedImageRgbaBytes*>(band.Get());
        if (typed) {
            ParallelRows(0, bh, bw, [&](int32_t y0, int32_t y1) {
                for (int32_t y = y0; y < y1; ++y) {
                    uint8_t* row = typed->Row(y);
                    for (int32_t x = 0; x < bw; ++x)
                        row[4 * x + 3] = 0;
                }
            });
        } else {
            for (int32_t y = 0; y < bh; ++y)
                for (int32_t x = 0; x < bw; ++x) {
                    PxRgbaBytes p;
                    band->GetPixelRgbaBytes(&p, x, y);
                    p.a = 0;
                    band->SetPixelRgbaBytes(&p, x, y);
                }
        }

        std::vector<PxRgbaBytes> strip;
        if (texture_ && texture_->GetHeight() > 0 && texture_->GetWidth() > 0) {
            strip.resize(static_cast<size_t>(texture_->GetHeight()));
            for (int32_t row = 0; row < texture_->GetHeight(); ++row)
                texture_->GetPixelRgbaBytes(&strip[static_cast<size_t>(row)], 0, row);
        }
        PxRgbaBytes hues[361];
        for (int16_t h = 0; h <= 360; ++h) {
            PxHsba c;
            c.hue = h, c.saturation = 100, c.brightness = 100, c.alpha = 255;
            c.ToRgbaBytes(hues[h]);
        }
        auto colourOf = [&](const BandCell& c, PxRgbaBytes& out) {
            const float t = 1.0f - c.d / reach_;
            const float s = c.side == 1.0f ? 0.5f - (1.0f - t) * 0.5f : 0.5f + (1.0f - t) * 0.5f;
            if (strip.empty()) {
                const float h = s * 360.0f;
                out = hues[h > 0.0f ? std::min(static_cast<int32_t>(h), 360) : 0];
                return;
            }
            const float rowf = static_cast<float>(strip.size()) * s;
            const int32_t row = rowf > 0.0f ? std::min(static_cast<int32_t>(std::min(rowf, 2e9f)),
                                                       static_cast<int32_t>(strip.size()) - 1)
                                            : 0;
            out = strip[static_cast<size_t>(row)];
            float alpha = std::trunc(static_cast<float>(out.a) * values.opacity / 100.0f);
            const float startFade = values.startFade / 100.0f, fade = values.fade / 100.0f;
            if (c.u < startFade)
                alpha = std::trunc(alpha * Smooth(c.u / startFade));
            else if (c.u > 1.0f - fade)
                alpha = std::trunc(alpha * (1.0f - Smooth((c.u - (1.0f - fade)) / fade)));
            const float top = values.fadeTop / 100.0f, bottom = values.fadeBottom / 100.0f;
            if (c.v > 0.0f && c.v > 1.0f - top)
                alpha = std::trunc(alpha * (1.0f - Smooth((c.v - (1.0f - top)) / top)));
            if (c.v < 0.0f && -c.v > 1.0f - bottom)
                alpha = std::trunc(alpha * (1.0f - Smooth((-c.v - (1.0f - bottom)) / bottom)));
            out.a = AlphaByte(alpha);
        };
        auto store = [&](int32_t x, int32_t y, const PxRgbaBytes& p) {
            if (typed)
                typed->StorePixel(x, y, p);
            else
                band->SetPixelRgbaBytes(&p, x, y);
        };
        // Rows in bands, each row's cells and pixels read and written in turn.
        ParallelRows(0, bh, bw, [&](int32_t y0, int32_t y1) {
            for (int32_t y = y0; y < y1; ++y) {
                CheckRenderAbort();
                const int32_t fy = y + window.top - fieldTop_;
                if (fy < 0 || fy >= fieldHeight_) continue;
                const BandCell* cellRow = &cells_[static_cast<size_t>(fy) * fieldWidth_];
                for (int32_t x = 0; x < bw; ++x) {
                    const int32_t fx = x + window.left - fieldLeft_;
                    if (fx < 0 || fx >= fieldWidth_) continue;
                    const BandCell& c = cellRow[fx];
                    if (!(c.side > 0.0f)) continue;
                    PxRgbaBytes p;
                    colourOf(c, p);
                    store(x, y, p);
                }
            }
        });
        cells_.clear();
        cells_.shrink_to_fit();
        // Two plain box blurs of the band over its picture.
        BoxBlurRgba8(band.Get(), band.Get(), radius);
        BoxBlurRgba8(band.Get(), band.Get(), radius);
        collector_.CompositeRectFrom(band.Get(), band->GetBounds(), window.TopLeft(), 1.0f);
        if (drawn_.IsEmpty())
            drawn_ = window;
        else
            drawn_.Union(window);
        return true;
    }

public:
    // The union of the windows composited so far.
    VoRect drawn_ = VoRect::kEmpty;

private:
    VoImage& layer_;
    VoImage& collector_;
    VoLightMemory& bandMemory_;
    const float scale_;
    const int32_t width_, height_;
    float reach_ = 0.0f;
    VoSmartPtr<VoImage> texture_;
    // All 0 at first: a cell of side 0 is one no step reached.
    using Cells = std::vector<BandCell, VoZeroedAllocator<BandCell>>;
    Cells cells_;
    int32_t fieldLeft_ = 0, fieldTop_ = 0, fieldWidth_ = 0, fieldHeight_ = 0;
    int32_t bandLeft_ = 0, bandTop_ = 0, bandRight_ = -1, bandBottom_ = -1;
};

// The arc of a segment: three points, bulging away from the segment's left side by half its length.
VoBezierCurve ArcOfSegment(const VoDSegment& segment) {
    const VoDPoint2d p0 = segment.start, p1 = segment.end;
    const double ls = std::hypot(p1.x - p0.x, p1.y - p0.y);
    const VoDPoint2d dir((p1.x - p0.x) / ls, (p1.y - p0.y) / ls);
    VoFPoint2d perpF;
    VoFPoint2d(static_cast<float>(dir.x), static_cast<float>(dir.y)).Perpendicular(perpF, true);
    const VoDPoint2d perp(perpF.x, perpF.y);
    const double b = 0.3 * ls;
    const VoDPoint2d m = p0 + (p1 - p0) * 0.5;
    const VoDPoint2d top = m + perp * (0.5 * ls);
    VoBezierCurve arc;
    VoBezierPointList& points = arc.GetPoints();
    points.emplace_back(p0, p0, p0 + perp * b);
    points.emplace_back(top, top - dir * b, top + dir * b);
    points.emplace_back(p1, p1 + perp * b, p1);
    return arc;
}

}  // namespace

// The work images are counted references and the collector counts as drawn all over until the end, so a
// cancel anywhere leaves nothing the next render trusts: the shared passes may look for one on every row.
void VoEffectRainbow::RenderImage(VoRenderRequest& request) {
    const VoRenderAbortScope rowChecks;
    CheckRenderAbort();
    request.EnsureImage();
    if (!renderedImage_) AddDirtyRect(request.image->GetBounds());
    // A fresh layer is cloned from the picture; a kept one holds the last render.
    const bool kept = renderedImage_.Get() != nullptr;
    request.PrepareOutputImage(renderedImage_, true, false);
    VoImage& layer = *renderedImage_;
    const int32_t w = layer.GetWidth(), h = layer.GetHeight();
    LastRenderSize = VoPoint(w, h);
    LastRenderResolution = request.resolution;

    VoImage* mask = nullptr;
    if (request.maskImage) {
        mask = &maskWork_.CopyOf(*request.maskImage);
    } else {
        mask = &maskWork_.Of(w, h);
        mask->Clear();
    }
    if (request.dirtyPending) AddDirtyRect(request.dirtyRect);
    VoRect dirty;
    if (GetDirtyRect(dirty)) {
        dirty.IntersectWith(VoRect(0, 0, w - 1, h - 1));
        SetDirtyRect(dirty, true);
    }

    CheckRenderAbort();
    // The collector of plain pixels is kept: transparent when fresh, and cleared where the last render drew
    // when kept. Other kinds are made and cleared each time (their cleared rectangle need not be what Clear
    // gives).
    const bool plain = typeid(layer) == typeid(VoTypedImageRgbaBytes);
    if (!plain) collectorWork_.Image() = nullptr;
    const VoImage* before = collectorWork_.Get();
    VoImage* collector = &collectorWork_.Like(layer);
    if (!plain)
        collector->Clear();
    else if (collector == before && !collectorDrawn_.IsEmpty())
        collector->ClearRect(collectorDrawn_);
    collectorDrawn_ = collector->GetBounds();
    if (kept) layer.CopyFrom(request.image.Get());
    const float scale = ResolutionScale(request.resolution);

    // Copies: a band may fill in a default path or load a texture; neither reaches the effect.
    std::vector<VoBezierCurve> shapes(Curves.Get().begin(), Curves.Get().end());
    const size_t userCurves = shapes.size();
    for (const VoSegmentPlace& placement : Segments.Get()) {
        CheckRenderAbort();
        const VoRainbowData* record = VoRainbowData::Of(placement.GetAuxData());
        if (!record) continue;
        VoBezierCurve arc = ArcOfSegment(placement.GetSegment());
        VoSmartPtr<VoAuxiliaryData> copy;
        record->Clone(copy);
        arc.SetAuxData(copy);
        shapes.push_back(std::move(arc));
    }

    BandPainter painter(layer, *collector, scale, bandMemory_);
    for (size_t i = 0; i < shapes.size(); ++i) {
        CheckRenderAbort();
        ProgressStep();
        if (VoRainbowData* record = VoRainbowData::Of(shapes[i].GetAuxData().Get()))
            painter.Draw(shapes[i], i < userCurves, *record);
    }

    if (!painter.drawn_.IsEmpty()) {
        if (MaskArea.Get() == kMaskOutside) mask->Invert();
        layer.CompositeRectWithMask(collector, mask, painter.drawn_, painter.drawn_.TopLeft(), 1.0f);
    }
    collectorDrawn_ = painter.drawn_;
    layer.MixWith(request.image.Get(), 1.0f - GetOpacity());
}
