// The flare render: the picture in the middle of a canvas twice its size, flares placed by ellipse or by
// mask region, each drawn as a body in its own layer and then its rays, streaks, glow and ring. Only what
// the picture shows of the canvas is kept (the layer image itself); the masks, labels and body layers
// cover only the area they can change.
#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <memory>
#include <typeinfo>
#include <vector>

#include "core/numeric/VoTruncate.h"
#include "core/parallel/VoParallel.h"
#include "core/progress/RenderProgress.h"
#include "document/render/VoRenderRequest.h"
#include "effects/flare/VoEffectFlare.h"
#include "effects/shared/RenderValues.h"
#include "image/core/VoTypedImage.h"
#include "image/utilities/MaskRegions.h"
#include "render/blur/BoxBlur.h"
#include "render/flare/FlareGlow.h"
#include "render/flare/FlareRamp.h"
#include "render/flare/FlareStreaks.h"
#include "render/noise/VoNoiseGenerator.h"

namespace {

constexpr float kBinsPerTurn = 256.0f / 6.283184f;
// An ellipse's flare is drawn at its given sizes where the ellipse's larger side is this many pixels.
constexpr float kFlareEllipseSize = 150.0f;
// A ray's or a streak's distance in pixels for a unit of its Distance at the given sizes.
constexpr float kPixelsPerDistance = 3.0f;

inline bool Finite(float v) {
    return std::isfinite(v);
}

// To the nearest integer, halves away from zero.
int32_t Nearest(float v) {
    return TruncToInt32(v >= 0.0f ? v + 0.5f : v - 0.5f);
}

}  // namespace

void SmoothFlareProfile(float profile[256]) {
    for (int i = 1; i < 256; ++i)
        if (profile[i] == 0.0f) profile[i] = profile[i - 1];
    for (int i = 254; i >= 0; --i)
        if (profile[i] == 0.0f) profile[i] = profile[i + 1];
    for (int i = 0; i < 256; ++i)
        profile[i] = (profile[(i + 255) % 256] + profile[i] + profile[(i + 1) % 256]) * 0.33333f;
    for (int i = 255; i >= 0; --i)
        profile[i] = (profile[(i + 255) % 256] + profile[i] + profile[(i + 1) % 256]) * 0.33333f;
}

float SampleFlareProfile(float angle, const float profile[256]) {
    float t = angle * 40.743675f;
    if (t >= 256.0f) t -= 256.0f;
    if (t < 0.0f) t += 256.0f;
    const int32_t i = std::clamp(TruncToInt32(t), 0, 255);
    const int32_t j = i + 1 > 255 ? 0 : i + 1;
    const float f = t - static_cast<float>(i);
    return (1.0f - f) * profile[i] + f * profile[j];
}

namespace {

// One flare body: the noise shape painted into a layer of its own over its window (a plain four-byte
// one, laid over the picture a row at a time once softened), or with over, each pixel of it laid straight
// over a plain four-byte picture, as a full composite of a clear layer painted so would lay it.
class FlareBodyPart : public FlarePart {
public:
    FlareBodyPart(const FlareCanvas& canvas, const VoRect& window, float softRadius, bool over,
                  const VoRect& rect, int32_t k, VoFlareData& data, bool follow, float bodyScale,
                  bool ellipseMode, const float profile[256], const PxRgbaBytes colours[1024],
                  FlareBodyPainting* kept)
        : FlarePart(canvas, FlareMask(nullptr), false),
          window_(window),
          softRadius_(softRadius),
          over_(over),
          follow_(follow),
          profile_(profile),
          colours_(colours),
          rnd_(data.Randomize.Get() / 100.0f),
          rot_(data.Rotate.Get() / 100.0f * 3.141592f),
          twl_(data.Twirl.Get() / 100.0f * 3.141592f),
          rip_(data.Ripple.Get() / 100.0f),
          warp_(data.Rotate.Get() != 0.0f || data.Twirl.Get() != 0.0f || data.Ripple.Get() != 0.0f),
          F_(data.Frequency.Get()),
          strength_(data.Opacity.Get() / 100.0f),
          noise_(static_cast<uint32_t>(data.Seed.Get())) {
        if (over) {
            pixels_ = static_cast<VoTypedImageRgbaBytes*>(&canvas.picture);
            origin_ = canvas.at;
        } else {
            layer_ = std::make_unique<VoTypedImageRgbaBytes>(window.right - window.left + 1,
                                                             window.bottom - window.top + 1);
            layer_->Clear();
            pixels_ = layer_.get();
            origin_ = window.TopLeft();
        }
        // A size below 1 leaves the noise undefined.
        noise_.SetSize(F_ >= 1.0f ? F_ : 1.0f);
        noise_.SetSeed(static_cast<uint32_t>(data.Seed.Get() + k));
        cx_ = (rect.left + rect.right) * 0.5f, cy_ = (rect.top + rect.bottom) * 0.5f;
        const float hw = (rect.right - rect.left) * 0.5f, hh = (rect.bottom - rect.top) * 0.5f;
        r_ = data.Radius.Get() / 100.0f * bodyScale;
        if (follow && !ellipseMode) r_ *= 0.7f;
        if (ellipseMode) r_ *= 1.25f;
        a_ = hw * (1.0f + r_), b_ = hh * (1.0f + r_);
        // The body's window on the canvas, as far as the body image holds it.
        const int32_t cw = canvas.width, ch = canvas.height;
        const int32_t x0 = std::max({0, TruncToInt32(cx_ - 1.5f * a_), origin_.x}),
                      x1 = std::min(
                          {cw - 1, TruncToInt32(cx_ + 1.5f * a_), origin_.x + pixels_->GetWidth() - 1});
        const int32_t y0 = std::max({0, TruncToInt32(cy_ - 1.5f * b_), origin_.y}),
                      y1 = std::min(
                          {ch - 1, TruncToInt32(cy_ + 1.5f * b_), origin_.y + pixels_->GetHeight() - 1});
        if (x0 <= x1 && y0 <= y1) painted_ = VoRect(x0, y0, x1, y1);
        if (over) canvas.Drew(window);
        if (kept && !painted_.IsEmpty()) TakeKept(*kept, data, k);
    }

    VoRect DrawArea() const override { return painted_; }
    // A pixel costs a hundred copied ones or more, and rows across the body's middle many times those at
    // its ends: bands of a few rows keep every core busy to the end.
    int32_t DrawRows() const override { return 4; }
    bool DrawsOnPicture() const override { return over_; }
    void Draw(int32_t ya, int32_t yb) override {
        const int32_t x0 = painted_.left, x1 = painted_.right;
        // A row is painted clear first (into the kept rows, when they are kept) and then laid over the
        // picture's row, as a composite of it would, or stored into the body's own layer, which is clear.
        std::vector<PxRgbaBytes> own(rows_ ? 0 : static_cast<size_t>(x1 - x0 + 1));
        for (int32_t y = ya; y < yb; ++y) {
            PxRgbaBytes* row = rows_ ? reinterpret_cast<PxRgbaBytes*>(
                                           static_cast<VoTypedImageRgbaBytes&>(*rows_).Row(y - painted_.top))
                                     : own.data();
            if (!reused_) Paint(y, row);
            const int32_t by = y - origin_.y;
            if (!over_) {
                for (int32_t x = x0; x <= x1; ++x)
                    pixels_->StorePixel(x - origin_.x, by, row[x - x0]);
                continue;
            }
            for (int32_t x = x0; x <= x1; ++x) {
                PxRgbaBytes below = pixels_->PixelAt(x - origin_.x, by);
                below.BlendOver(row[x - x0]);
                pixels_->StorePixel(x - origin_.x, by, below);
            }
        }
    }
    int32_t Blurs() const override { return layer_ && softRadius_ != 0.0f ? 1 : 0; }
    void Blur(int32_t) override { SoftenImageRgba8(layer_.get(), softRadius_); }
    void Finish() override {
        // Every row was painted: the next render may take them.
        if (kept_ && !reused_) {
            kept_->from = std::move(from_);
            kept_->rows = rows_;
        }
        if (layer_) LayOver(window_);
    }
    void Lay(int32_t y) const override {
        canvas_.picture.CompositeRectFrom(layer_.get(),
                                          VoRect(0, y - window_.top, layer_->GetWidth() - 1, y - window_.top),
                                          VoPoint(window_.left - canvas_.at.x, y - canvas_.at.y), 1.0f);
    }

private:
    template <class T>
    void Note(const T* values, size_t count) {
        const auto* bytes = reinterpret_cast<const uint8_t*>(values);
        from_.insert(from_.end(), bytes, bytes + sizeof(T) * count);
    }

    // Takes the kept painting when it was painted from the same values as this one, else starts a new one
    // for it (none kept until this one is whole).
    void TakeKept(FlareBodyPainting& kept, const VoFlareData& data, int32_t k) {
        const int32_t box[4] = {painted_.left, painted_.top, painted_.right, painted_.bottom};
        Note(box, 4);
        const float values[] = {cx_, cy_, a_, b_, r_, rnd_, rot_, twl_, rip_, F_, strength_};
        Note(values, std::size(values));
        const int32_t flags[] = {warp_, follow_, k, data.Seed.Get()};
        Note(flags, std::size(flags));
        if (follow_) Note(profile_, 256);
        Note(colours_, 1024);
        if (kept.rows && kept.from == from_) {
            rows_ = kept.rows;
            reused_ = true;
            return;
        }
        kept.rows = nullptr;
        kept.from.clear();
        kept_ = &kept;
        rows_ = VoImagePtr(VoTypedImageRgbaBytes::MakeUnfilled(painted_.right - painted_.left + 1,
                                                               painted_.bottom - painted_.top + 1));
    }

    // Row y of the body painted over clear pixels, from the painted window's left.
    void Paint(int32_t y, PxRgbaBytes* row) const {
        const float G = 1.05f, Q = 0.6f, P = 0.5f;
        const int32_t x0 = painted_.left, x1 = painted_.right;
        const float cx = cx_, cy = cy_, a = a_, b = b_, r = r_, rnd = rnd_, F = F_;
        std::fill(row, row + (x1 - x0 + 1), PxRgbaBytes());
        for (int32_t x = x0; x <= x1; ++x) {
            const float v = (y - cy) / b, u = (x - cx) / a;
            const float d = std::sqrt(u * u + v * v);
            const float theta = std::atan2(u, v);
            float e;
            if (follow_) {
                const float p = SampleFlareProfile(theta, profile_);
                const float f = d / (p * (1.0f + r));
                e = f * f * f;
            } else {
                e = d * d;
            }
            const float m = 1.0f - e;
            if (!(m > 0.0f)) continue;
            float tw = theta;
            if (warp_)
                tw = theta + rot_ + (1.0f - d) * twl_ + rip_ * std::sin(d * rip_ * 44.0f) * (1.0f - d) * 0.2f;
            float s = tw * F / 3.141592f / 2.0f;
            if (s < F) s = s + F;
            float n = noise_.PeriodicNoise1D(s);
            if (rnd < 0.99f)
                n = rnd * n + (0.5f * std::sin(2.0f * 3.1415f * s) + 0.5f) * (1.0f - rnd) * 0.75f;
            const float z1 = (n - 0.5f) * Q + 0.5f;
            const float z2 = z1 * z1 + (z1 * z1 - 0.5f) * Q;
            const float m4 = m * m * m * m;
            const float T = (1.0f - m4) * z2 + m4;
            float I = (1.0f - (P * m + e) * e) * T * G;
            if (!(I > 0.0f)) continue;
            if (I > 1.0f) I = 1.0f;
            const int32_t idx = std::clamp(TruncToInt32((1.0f - I * I) * 1024.0f), 0, 1023);
            PxRgbaBytes px;
            px.Lerp(colours_[idx], strength_ * I);
            row[x - x0] = px;
        }
    }

    const VoRect window_;
    const float softRadius_;
    const bool over_, follow_;
    const float* profile_;
    const PxRgbaBytes* colours_;
    const float rnd_, rot_, twl_, rip_;
    const bool warp_;
    const float F_, strength_;
    VoNoiseGenerator noise_;
    std::unique_ptr<VoTypedImageRgbaBytes> layer_;
    VoTypedImageRgbaBytes* pixels_ = nullptr;
    VoPoint origin_;
    float cx_ = 0.0f, cy_ = 0.0f, r_ = 0.0f, a_ = 0.0f, b_ = 0.0f;
    VoRect painted_ = VoRect::kEmpty;
    // The painted rows, kept or being painted for the next render (null: painted into a row of a band's).
    VoImagePtr rows_;
    bool reused_ = false;
    FlareBodyPainting* kept_ = nullptr;
    std::vector<uint8_t> from_;
};

}  // namespace

void VoEffectFlare::BuildFlareEllipseMask(int32_t& index, const VoRect& rect, VoImage& image,
                                          VoEllipseList& list, const VoPoint& imageAt) {
    if (list.empty() || index < 0 || static_cast<size_t>(index) >= list.size()) return;
    VoEllipse2d& e = list[static_cast<size_t>(index)];
    e.UpdateGeometry();
    const double inner = e.Inner.Get();
    VoRect area = rect;
    const VoRect held(imageAt.x, imageAt.y, imageAt.x + image.GetWidth() - 1,
                      imageAt.y + image.GetHeight() - 1);
    area.IntersectWith(held);
    if (area.IsEmpty()) return;
    auto* bytes = dynamic_cast<VoTypedImageAlphaByte*>(&image);
    // A pixel's distance costs tens of copied ones: bands of a few rows.
    ParallelBands(area.top, area.bottom + 1, 4, [&](int32_t y0, int32_t y1) {
        for (int32_t y = y0; y < y1; ++y)
            for (int32_t x = area.left; x <= area.right; ++x) {
                const double d = e.NormalizedDistance(VoDPoint2d(x, y));
                double t = (d - inner) / (1.0 - inner);
                if (t < 0) t = 0;
                float tf = static_cast<float>(t);
                if (!(tf < 1.0f)) tf = 1.0f;
                const uint8_t v = TruncToByte((1.0f - tf) * 255.0f);
                if (bytes) {
                    bytes->Row(y - imageAt.y)[x - imageAt.x] = v;
                } else {
                    PxAlphaByte p(v);
                    image.SetPixelByte(&p, x - imageAt.x, y - imageAt.y);
                }
            }
    });
}

void VoEffectFlare::RenderImage(VoRenderRequest& request) {
    ProgressStep();
    CheckRenderAbort();
    request.EnsureImage();
    VoImagePtr& slot = RenderedImageRef();
    // Outside the last render's flares and the picture's changes, a kept layer is the picture already.
    // The picture is taken anew over the rectangle untaken by the first loop that draws flares.
    VoRect untaken;
    const VoRect remade = keptLayer_.Prepare(request, slot, &untaken);
    VoImage& layer = *slot;
    if (request.dirtyPending) AddDirtyRect(request.dirtyRect);
    VoRect dirty;
    if (GetDirtyRect(dirty)) {
        dirty.IntersectWith(VoRect(0, 0, layer.GetWidth() - 1, layer.GetHeight() - 1));
        SetDirtyRect(dirty, !dirty.IsEmpty());
    }
    LastLayerWidth = layer.GetWidth();
    LastLayerHeight = layer.GetHeight();
    RenderScale = UIType.Get() == kEllipseMode ? 1.0f : ResolutionScale(request.resolution);
    if (!Intilize.Get()) Intilize.Set(true);

    CheckRenderAbort();
    ProgressStep();
    const int32_t w = LastLayerWidth, h = LastLayerHeight;

    CheckRenderAbort();
    ProgressStep();
    // The canvas is the layer image in the middle of twice its size: what lies around it is drawn
    // nowhere, as only the middle is kept.
    const int32_t ox = TruncToInt32(w * 0.5), oy = TruncToInt32(h * 0.5);
    FlareCanvas canvas(layer, VoPoint(ox, oy), 2 * w, 2 * h);
    VoRect drawn = VoRect::kEmpty;
    canvas.drawn = &drawn;
    canvas.untaken = &untaken;
    canvas.source = request.image.Get();

    // Geometry only: the records stay with the effect's own ellipses, which the drawing reads.
    VoEllipseList moved;
    moved.resize(Ellipses.Get().size());
    for (size_t i = 0; i < moved.size(); ++i) {
        moved[i] = Ellipses.Get()[i];
        moved[i].Center.Value().x += ox;
        moved[i].Center.Value().y += oy;
    }
    // The bodies kept hold no more pixels than half the layer.
    bodiesUsed_ = 0;
    bodyBudget_ = static_cast<int64_t>(w) * h / 2;
    DrawFlares(canvas, request.maskImage.Get(), moved);
    bodies_.resize(bodiesUsed_);
    canvas.TakeAll();

    CheckRenderAbort();
    ProgressStep();
    if (!Ellipses.Get().empty()) {
        const VoEllipse2d& last = Ellipses.Get().back();
        TemplateEllipse = last;
        if (last.GetAuxData()) {
            VoSmartPtr<VoAuxiliaryData> copy;
            last.GetAuxData()->Clone(copy);
            TemplateEllipse.AuxData.Set(copy);
        }
    }
    // Without a mask the placement is all zero, and four-byte pixels composited through a zero mask stay
    // as they are: that pass is left out. A four-byte pixel mixed with itself stays as it is too, so
    // without the placement the layer is the picture wherever no flare drew, and the passes below need to
    // run only where it was taken anew or drawn on; the placement changes every pixel.
    const bool plain = typeid(layer) == typeid(VoTypedImageRgbaBytes);
    const bool placed = !Crop.Get() && (request.maskImage || !plain);
    VoRect passes = remade;
    passes.Union(drawn);
    if (placed || !plain) passes = layer.GetBounds();
    if (placed) {
        VoImagePtr placement = request.maskImage;
        if (!placement) {
            placement = VoImagePtr(new VoTypedImageAlphaByte(w, h));
            placement->Clear();
        }
        layer.CompositeRectWithMask(request.image.Get(), placement.Get(), passes, passes.TopLeft(), 1.0f);
    }
    CheckRenderAbort();
    ProgressStep();
    if (!passes.IsEmpty()) layer.MixWith(request.image.Get(), 1.0f - GetOpacity(), &passes);
    keptLayer_.Keep(placed || !plain ? layer.GetBounds() : drawn);
}

FlareBodyPainting* VoEffectFlare::NextBodyPainting(int64_t pixels) {
    if (pixels > bodyBudget_) return nullptr;
    bodyBudget_ -= pixels;
    if (bodies_.size() <= bodiesUsed_) bodies_.resize(bodiesUsed_ + 1);
    return &bodies_[bodiesUsed_++];
}

void VoEffectFlare::DrawFlares(const FlareCanvas& canvas, const VoImage* placement, VoEllipseList& ellipses) {
    std::vector<VoRect> rects;
    std::vector<VoPoint> seeds;
    std::vector<FlareRegion> regions;
    // Region rectangles found on a mask held from canvas pixel `at` on.
    auto regionsFrom = [&](const VoPoint& at) {
        regions.clear();
        for (const VoRect& r : rects) {
            regions.emplace_back();
            regions.back().rect = VoRect(r.left + at.x, r.top + at.y, r.right + at.x, r.bottom + at.y);
        }
    };
    const VoRect onCanvas = canvas.Bounds();
    if (UIType.Get() == kMaskMode) {
        // The canvas mask is the placement at the picture's place and 0 elsewhere, which no region
        // reaches: the search runs on the placement itself (cut to the canvas where it is larger).
        VoImagePtr cut;
        const VoImage* mask = placement;
        if (mask &&
            (mask->GetPixelTag() != FourCC("AlpB") || mask->GetWidth() > onCanvas.right + 1 - canvas.at.x ||
             mask->GetHeight() > onCanvas.bottom + 1 - canvas.at.y)) {
            const int32_t mw = std::min(mask->GetWidth(), onCanvas.right + 1 - canvas.at.x);
            const int32_t mh = std::min(mask->GetHeight(), onCanvas.bottom + 1 - canvas.at.y);
            cut = VoImagePtr(new VoTypedImageAlphaByte(mw, mh));
            cut->CopyRectFrom(mask, VoRect(0, 0, mw - 1, mh - 1), VoPoint(0, 0));
            mask = cut.Get();
        }
        VoTypedImageAlphaByte labels(mask ? mask->GetWidth() : 1, mask ? mask->GetHeight() : 1);
        if (mask && AtMask.Get())
            FindMaskRegions(*mask, rects, seeds, RegionThreshold(), splitRegions_ != 0, nullptr, &labels,
                            invertedSearch_ != 0);
        regionsFrom(canvas.at);
        DrawFlareRegions(canvas, FlareMask(mask, canvas.at), regions, FlareMask(&labels, canvas.at),
                         SharedFlareData, Follow.Get(), 2.0f, false);
        return;
    }
    if (UIType.Get() != kEllipseMode) return;
    for (int32_t i = 0; static_cast<size_t>(i) < ellipses.size(); ++i) {
        CheckRenderAbort();
        VoEllipse2d& e = ellipses[static_cast<size_t>(i)];
        VoDPoint2d lo, hi;
        e.GetBounds(lo, hi);
        const VoRect bounds(TruncToInt32(lo.x), TruncToInt32(lo.y), TruncToInt32(hi.x), TruncToInt32(hi.y));
        const float d = static_cast<float>(std::max(bounds.right - bounds.left, bounds.bottom - bounds.top));
        // Only the ellipse's bounds can be non-zero, so the mask and its labels are held there alone.
        VoRect area(bounds.left - 1, bounds.top - 1, bounds.right + 1, bounds.bottom + 1);
        area.IntersectWith(onCanvas);
        auto* data = dynamic_cast<VoFlareData*>(Ellipses.Get()[static_cast<size_t>(i)].GetAuxData());
        if (!data) continue;
        const bool held = !area.IsEmpty();
        const std::vector<double> search{static_cast<double>(RegionThreshold()), double(splitRegions_),
                                         double(invertedSearch_), AtMask.Get() ? 1.0 : 0.0};
        VoFlareEllipseShapes::Shape* shape = shapes_.Find(static_cast<size_t>(i), e, bounds, area, search);
        if (!shape) {
            VoFlareEllipseShapes::Shape made;
            made.mask = VoImagePtr(new VoTypedImageAlphaByte(held ? area.right - area.left + 1 : 1,
                                                             held ? area.bottom - area.top + 1 : 1));
            made.labels =
                VoImagePtr(new VoTypedImageAlphaByte(made.mask->GetWidth(), made.mask->GetHeight()));
            if (held && AtMask.Get()) {
                BuildFlareEllipseMask(i, area, *made.mask, ellipses, area.TopLeft());
                FindMaskRegions(*made.mask, made.rects, made.seeds, RegionThreshold(), splitRegions_ != 0,
                                nullptr, made.labels.Get(), invertedSearch_ != 0);
            }
            shape = &shapes_.Keep(static_cast<size_t>(i), e, bounds, area, search, std::move(made));
        }
        rects = shape->rects;
        seeds = shape->seeds;
        const VoImage& mask = *shape->mask;
        const VoImage& labels = *shape->labels;
        regionsFrom(area.TopLeft());
        if (shape->drawn.size() == regions.size())
            for (size_t k = 0; k < regions.size(); ++k)
                regions[k].TakeOutlines(shape->drawn[k]);
        DrawFlareRegions(canvas, FlareMask(&mask, area.TopLeft()), regions,
                         FlareMask(&labels, area.TopLeft()), *data, true, d / kFlareEllipseSize, true);
        shape->drawn = regions;
    }
    shapes_.KeepAtMost(ellipses.size());
}

void VoEffectFlare::DrawFlareRegions(const FlareCanvas& canvas, const FlareMask& canvasMask,
                                     std::vector<FlareRegion>& regions, const FlareMask& labels,
                                     VoFlareData& data, bool follow, float sizeFactor, bool ellipseMode) {
    // Renders of an unchanged ramp build it once.
    const std::shared_ptr<const std::vector<PxRgba64>> kept = KeptFlareRamp(data.Colors.Get(), 1024);
    if (!kept) data.Colors.Get().BuildRamp(1024, 1.0f);
    const std::vector<PxRgba64>& ramp = kept ? *kept : data.Colors.Get().Ramp;
    PxRgbaBytes colours[1024];
    for (size_t i = 0; i < 1024; ++i) {
        const PxRgba64 c = i < ramp.size() ? ramp[i] : PxRgba64();
        colours[i] = PxRgbaBytes(c.r >> 8, c.g >> 8, c.b >> 8, c.a >> 8);
    }
    int32_t largest = 0;
    for (const FlareRegion& r : regions)
        largest = std::max({largest, r.rect.right - r.rect.left, r.rect.bottom - r.rect.top});
    const int32_t cw = canvas.width, ch = canvas.height;
    const auto* labelBytes = dynamic_cast<const VoTypedImageAlphaByte*>(labels.image);

    for (size_t k = 0; k < regions.size(); ++k) {
        CheckRenderAbort();
        FlareRegion& region = regions[k];
        const VoRect& rc = region.rect;
        const float cx = (rc.left + rc.right) * 0.5f, cy = (rc.top + rc.bottom) * 0.5f;
        const float hw = (rc.right - rc.left) * 0.5f, hh = (rc.bottom - rc.top) * 0.5f;
        if (follow && region.follow && !(region.profiled && region.bodyRadius == data.Radius.Get())) {
            std::fill(region.profile, region.profile + 256, 0.0f);
            const float rr = data.Radius.Get() / 100.0f;
            const float a = hw * (1.0f + rr), b = hh * (1.0f + rr);
            const uint8_t label = static_cast<uint8_t>(k % 255 + 1);
            // Labels lie only where the label image is held.
            VoRect scan(std::max(rc.left, 0), std::max(rc.top, 0), std::min(rc.right, cw - 1),
                        std::min(rc.bottom, ch - 1));
            if (labels.image)
                scan.IntersectWith(VoRect(labels.at.x, labels.at.y,
                                          labels.at.x + labels.image->GetWidth() - 1,
                                          labels.at.y + labels.image->GetHeight() - 1));
            else
                scan = VoRect::kEmpty;
            // Each bin keeps the farthest of the region's pixels in it, so bands of rows find their own
            // farthest and the farthest of those is the same whatever the bands.
            constexpr int32_t kScanBandRows = 8;
            const int32_t bands = scan.IsEmpty() ? 0 : (scan.bottom - scan.top) / kScanBandRows + 1;
            std::vector<std::array<float, 256>> farthest(static_cast<size_t>(bands));
            ParallelBands(scan.top, scan.bottom + 1, kScanBandRows, [&](int32_t y0, int32_t y1) {
                std::array<float, 256>& reach =
                    farthest[static_cast<size_t>((y0 - scan.top) / kScanBandRows)];
                reach.fill(0.0f);
                for (int32_t y = y0; y < y1; ++y)
                    for (int32_t x = scan.left; x <= scan.right; ++x) {
                        const uint8_t lv =
                            labelBytes ? labelBytes->Row(y - labels.at.y)[x - labels.at.x] : labels.At(x, y);
                        if (lv != label) continue;
                        const float v = (y - cy + 0.1f) / b, u = (x - cx) / a;
                        float t = std::atan2(u, v) * kBinsPerTurn;
                        if (t < 0.0f) t += 256.0f;
                        if (t >= 256.0f) t -= 256.0f;
                        const float q = u * u + v * v;
                        // A one-row or one-column region divides 0 by 0 here; such pixels count for nothing.
                        if (!Finite(t) || !Finite(q)) continue;
                        const int32_t bin = std::clamp(TruncToInt32(t), 0, 255);
                        if (reach[bin] == 0.0f || reach[bin] < q) reach[bin] = q;
                    }
            });
            for (const std::array<float, 256>& reach : farthest)
                for (size_t i = 0; i < 256; ++i)
                    if (region.profile[i] < reach[i]) region.profile[i] = reach[i];
            for (float& p : region.profile)
                p = std::sqrt(p);
            SmoothFlareProfile(region.profile);
            region.profiled = true;
            region.bodyRadius = data.Radius.Get();
        }
        if (rc.right - rc.left <= 10 && rc.bottom - rc.top <= 10) continue;

        const float bodyScale = ellipseMode ? 1.0f : sizeFactor;
        float r = data.Radius.Get() / 100.0f * bodyScale;
        if (follow && !ellipseMode) r *= 0.7f;
        if (ellipseMode) r *= 1.25f;
        const float a = hw * (1.0f + r), b = hh * (1.0f + r);
        // The body layer covers the body's window and the reach of its softening, which gives the same
        // canvas as a canvas-sized layer: everything outside stays transparent and composites to nothing.
        const float softness = data.FlareSoftness.Get();
        const float softRadius = softness * 0.5f * RenderScale;
        const int32_t margin = softness != 0.0f ? std::max(0, TruncToInt32(std::fabs(softRadius))) + 2 : 0;
        VoRect window(std::max(0, TruncToInt32(cx - 1.5f * a)) - margin,
                      std::max(0, TruncToInt32(cy - 1.5f * b)) - margin,
                      std::min(cw - 1, TruncToInt32(cx + 1.5f * a)) + margin,
                      std::min(ch - 1, TruncToInt32(cy + 1.5f * b)) + margin);
        window.IntersectWith(canvas.Bounds());
        // Past the picture the body matters only as far as its softening carries it in: the two blurs
        // extend a cut edge by replication, which changes nothing further in than their radii.
        const float reachRadius = std::fabs(softRadius);
        window.IntersectWith(canvas.Needed(
            softness != 0.0f ? FlareBlurReach(reachRadius * 0.5f) + FlareBlurReach(reachRadius * 0.35f) : 0));
        // The body and the parts share their loops: the body's rows are painted with the parts' work
        // images, and a softened body is laid a row at a time before the parts over it.
        std::vector<std::unique_ptr<FlarePart>> parts;
        // Unsoftened, the body is laid straight over a plain picture.
        const bool over = softness == 0.0f && typeid(canvas.picture) == typeid(VoTypedImageRgbaBytes);
        if (!window.IsEmpty() && data.Opacity.Get() != 0.0f)
            parts.push_back(
                std::make_unique<FlareBodyPart>(canvas, window, softRadius, over, rc, static_cast<int32_t>(k),
                                                data, follow, bodyScale, ellipseMode, region.profile, colours,
                                                NextBodyPainting(int64_t{window.Width()} * window.Height())));
        const float q = ellipseMode || largest == 0
                            ? 1.0f
                            : static_cast<float>(std::max(rc.right - rc.left, rc.bottom - rc.top)) / largest;
        AddFlareParts(canvas, canvasMask, region, data, follow, sizeFactor * q, parts);
        LayFlareParts(canvas, parts);
    }
}

void VoEffectFlare::AddFlareParts(const FlareCanvas& canvas, const FlareMask& canvasMask, FlareRegion& region,
                                  VoFlareData& data, bool follow, float partScale,
                                  std::vector<std::unique_ptr<FlarePart>>& parts) {
    const VoRect& rect = region.rect;
    const float S = partScale * RenderScale;
    const bool rays =
        data.RayWidth.Get() != 0.0f && data.RayDistance.Get() != 0.0f && data.NumRays.Get() != 0.0f;
    const bool streaks =
        data.StreakWidth.Get() != 0.0f && data.NumStreaks.Get() != 0.0f && data.StreakDistance.Get() != 0.0f;
    if (follow && (rays || streaks) && !region.outlined) {
        BuildAngularProfile(canvasMask, region.outline, rect.left, rect.top, rect.right, rect.bottom);
        region.outlined = true;
    }
    const float* outline = follow ? region.outline : nullptr;
    if (rays) {
        VoColorPosList colours = data.RayColors.Get();
        parts.push_back(FlareRaysPart(
            canvas, canvasMask, rect.left, rect.top, rect.right, rect.bottom, colours,
            TruncToInt32(data.RayWidth.Get() * S), Nearest(data.NumRays.Get()),
            TruncToInt32(data.RayDistance.Get() * kPixelsPerDistance * S), data.RayOffsetChange.Get() * S,
            data.RaySizeChange.Get() * S, data.RayDistanceChange.Get() * S, data.RaySoftness.Get() * S, false,
            follow, outline));
    }
    if (streaks) {
        VoColorPosList colours = data.StreakColors.Get();
        parts.push_back(
            FlareStreaksPart(canvas, canvasMask, rect.left, rect.top, rect.right, rect.bottom, colours,
                             TruncToInt32(data.StreakWidth.Get() * S), Nearest(data.NumStreaks.Get()),
                             TruncToInt32(data.StreakDistance.Get() * kPixelsPerDistance * S),
                             static_cast<float>(data.StreakStartAngle.Get() / 100.0f * 3.141592653589793),
                             data.StreakSoftness.Get() * S, 1, false, follow, outline));
    }
    if (data.GlowSize.Get() != 0.0f) {
        VoColorPosList colours = data.GlowColors.Get();
        parts.push_back(FlareGlowPart(canvas, canvasMask, rect.left, rect.top, rect.right, rect.bottom,
                                      colours, TruncToInt32(data.GlowSize.Get() * S),
                                      data.GlowFeather.Get() / 100.0f, false));
    }
    if (data.RingRadius.Get() != 0.0f) {
        VoColorPosList colours = data.RingColors.Get();
        parts.push_back(FlareRingPart(canvas, canvasMask, rect.left, rect.top, rect.right, rect.bottom,
                                      colours, TruncToInt32(data.RingRadius.Get() * S),
                                      data.RingSize.Get() * S, data.RingSoftness.Get(),
                                      data.RingOpacity.Get() / 100.0f, false));
    }
}
