#include "render/brush/VoBrush.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <typeinfo>
#include <vector>

#include "core/geometry/VoNumeric.h"
#include "core/numeric/VoTruncate.h"
#include "core/registry/ClassRegistry.h"
#include "core/settings/VoGlobals.h"
#include "core/streaming/VoStream.h"
#include "image/core/VoTypedImage.h"
#include "image/ops/VoTypedImageSampling.h"
#include "image/utilities/MaskOutlines.h"
#include "render/brush/VoBrushSetting.h"
#include "render/brush/VoMultiBrush.h"

// The three brush classes register here, in this order.
VO_REGISTER_CLASS(VoBrush);
VO_REGISTER_CLASS(VoMultiBrush);
VO_REGISTER_CLASS(VoBrushSetting);

namespace {
constexpr float kSettingTolerance = 1e-5f;
// A tip side no real brush comes near; a diameter read from a damaged file must not allocate more.
constexpr int32_t kMaxTipSide = 8192;
}  // namespace

bool VoBrush::ScaledTipSides(const VoImage& tip, float scale, int32_t& w, int32_t& h) {
    if (!(scale > 0.0f) || !std::isfinite(scale)) return false;
    const float sw = static_cast<float>(tip.GetWidth()) * scale;
    const float sh = static_cast<float>(tip.GetHeight()) * scale;
    if (sw > static_cast<float>(kMaxScaledTipSide) || sh > static_cast<float>(kMaxScaledTipSide))
        return false;
    w = std::max(1, TruncToInt32(sw));
    h = std::max(1, TruncToInt32(sh));
    return true;
}

namespace {
constexpr uint8_t kHardEdgeLevel = 200;
constexpr uint8_t kSoftEdgeLevel = 20;

const PxRgbaBytes kCursorRed(255, 0, 0, 255);
const PxRgbaBytes kCursorGreen(0, 255, 0, 255);

uint8_t TipValue(const VoImage& tip, int32_t x, int32_t y) {
    if (!tip.Contains(x, y)) return 0;
    PxAlphaByte v;
    tip.GetPixelByte(&v, x, y);
    return v.value;
}

// Whether any of the eight neighbours lies below the level (outside the tip counts as 0).
bool NeighbourBelow(const VoImage& tip, int32_t x, int32_t y, uint8_t level) {
    for (int32_t dy = -1; dy <= 1; ++dy)
        for (int32_t dx = -1; dx <= 1; ++dx)
            if ((dx || dy) && TipValue(tip, x + dx, y + dy) < level) return true;
    return false;
}

// The image as an alpha image through its one-byte form: the values the tip samples.
VoSmartPtr<VoImage> AsAlphaImage(VoImage& image) {
    if (image.GetPixelTag() == FourCC("AlpB")) return VoSmartPtr<VoImage>(image.Clone(true));
    VoSmartPtr<VoImage> alpha(new VoTypedImage<PxAlphaByte>(image.GetWidth(), image.GetHeight()));
    for (int32_t y = 0; y < image.GetHeight(); ++y)
        for (int32_t x = 0; x < image.GetWidth(); ++x) {
            PxAlphaByte v;
            image.GetPixelByte(&v, x, y);
            alpha->SetPixelByte(&v, x, y);
        }
    return alpha;
}

// Four floats at a time (the compiler's vector form: SSE or NEON lanes, each an IEEE single operation).
using DiscFloats = float __attribute__((vector_size(16)));

DiscFloats DiscSqrt(DiscFloats v) {
#if defined(__SSE__)
    return __builtin_ia32_sqrtps(v);
#else
    return DiscFloats{std::sqrt(v[0]), std::sqrt(v[1]), std::sqrt(v[2]), std::sqrt(v[3])};
#endif
}

// The soft disc's opacity at pixels from..to - 1 of a tip row w wide: opacity within the inner radius, a
// smooth step down to 0 at the radius; four pixels at a time (in the row's groups of four, which may
// write a few pixels on either side), each lane's operations those of one pixel alone.
void SoftDiscRow(float* out, int32_t from, int32_t to, int32_t w, float cx, float dy2, float inner,
                 float radius, float k, float opacity) {
    auto one = [&](float dx) {
        const float d = std::sqrt(dx * dx + dy2);
        if (d < inner) return opacity;
        if (!(d < radius)) return 0.0f;
        const float t = (radius - d) * k;
        return t * t * (3.0f - 2.0f * t) * opacity;
    };
    int32_t x = from & ~3;
    const DiscFloats lanes{0.0f, 1.0f, 2.0f, 3.0f};
    for (; x < to && x + 4 <= w; x += 4) {
        const DiscFloats dx = (static_cast<float>(x) + lanes) - cx;
        const DiscFloats d = DiscSqrt(dx * dx + dy2);
        const DiscFloats t = (radius - d) * k;
        const DiscFloats ramp = t * t * (3.0f - 2.0f * t) * opacity;
        const DiscFloats a = d < inner ? DiscFloats{} + opacity : (d < radius ? ramp : DiscFloats{});
        std::memcpy(out + x, &a, sizeof a);
    }
    for (x = std::max(x, from); x < to; ++x)
        out[x] = one(static_cast<float>(x) - cx);
}

// The pixels of a tip row that may be within the radius, from..to - 1 (the others are 0 whatever the
// softness 0..1 and opacity): the disc's chord, widened by 4 pixels for the rounding of the single
// operations, or none when the row lies a pixel or more past the radius. The whole row for a disc of
// other settings.
void DiscChord(int32_t w, float cx, float dy, float inner, float radius, int32_t& from, int32_t& to) {
    from = 0;
    to = w;
    if (!(std::isfinite(radius) && std::isfinite(inner) && inner <= radius && radius < 1e6f)) return;
    const double r = radius, y = std::fabs(static_cast<double>(dy));
    if (y >= r + 1.0) {
        to = 0;
        return;
    }
    const double half = std::sqrt(std::max(0.0, r * r - y * y)) + 4.0;
    from = static_cast<int32_t>(std::clamp(std::floor(cx - half), 0.0, static_cast<double>(w)));
    to = static_cast<int32_t>(std::clamp(std::ceil(cx + half) + 1.0, 0.0, static_cast<double>(w)));
    if (from > to) from = to;
}

// TruncToByte of a value that is never NaN, in a form the compiler puts in vector lanes.
inline uint8_t DiscByte(float v) {
    const float low = v > 0.0f ? v : 0.0f;
    return static_cast<uint8_t>(static_cast<int32_t>(low < 255.0f ? low : 255.0f));
}

// TruncToByte(a x 255) of each opacity.
__attribute__((optimize("vect-cost-model=dynamic"))) void DiscBytes(uint8_t* __restrict out,
                                                                    const float* __restrict disc, int32_t w) {
    for (int32_t x = 0; x < w; ++x)
        out[x] = DiscByte(disc[x] * 255.0f);
}

// TruncToByte(s x a) of each shape sample and opacity.
__attribute__((optimize("vect-cost-model=dynamic"))) void ShapedDiscBytes(uint8_t* __restrict out,
                                                                          const float* __restrict disc,
                                                                          const float* __restrict shape,
                                                                          int32_t w) {
    for (int32_t x = 0; x < w; ++x)
        out[x] = DiscByte(shape[x] * disc[x]);
}

// A plain shape's bilinear samples, split by axis: the sample points of a column (and of a row) are the
// same in every row, so their indices, fractions and weights are found once.
struct ShapeAxis {
    int32_t i0, i1;
    uint32_t weight;
    bool inside;
};

// Those of indices first..first + n - 1, out[0] holding first's.
void ShapeAxes(std::vector<ShapeAxis>& out, int32_t first, int32_t n, float scale, int32_t size) {
    out.resize(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        const float v = static_cast<float>(first + i) * scale;
        float fraction;
        ShapeAxis& a = out[static_cast<size_t>(i)];
        a.i0 = vo_sampling::ClampedIndex(v, size, fraction);
        a.i1 = a.i0 < size - 1 ? a.i0 + 1 : a.i0;
        a.weight = PxByteWeight(fraction);
        a.inside = v >= 0.0f && v < static_cast<float>(size);
    }
}

// SampleBilinearByte: 0 outside, else the rows' mix of the columns' mixes.
inline __attribute__((always_inline)) uint8_t ShapeSample(const uint8_t* top, const uint8_t* bottom,
                                                          const ShapeAxis& column, const ShapeAxis& row) {
    return !(column.inside && row.inside)
               ? 0
               : PxByteLerp(PxByteLerp(top[column.i0], top[column.i1], column.weight),
                            PxByteLerp(bottom[column.i0], bottom[column.i1], column.weight), row.weight);
}

// ShapeSample's last mix for a row whose shape rows are mixed across already: inside[x] is 0xff for the
// columns inside the shape, else 0.
__attribute__((optimize("vect-cost-model=dynamic"))) void MixDown(uint8_t* __restrict out,
                                                                  const uint8_t* __restrict top,
                                                                  const uint8_t* __restrict bottom,
                                                                  const uint8_t* __restrict inside,
                                                                  uint32_t weight, int32_t n) {
    for (int32_t x = 0; x < n; ++x)
        out[x] = static_cast<uint8_t>(PxByteLerp(top[x], bottom[x], weight) & inside[x]);
}

// The first and last columns of each row of a plain shape that are not 0 (first past last for a row of
// 0 alone), found when a tip row first reads the row: a sprite's rows are 0 over much of their width
// (a star's between its points), and there every sample of them is 0 too.
class ShapeRowSpans {
public:
    explicit ShapeRowSpans(const VoTypedImageAlphaByte& shape)
        : shape_(shape),
          first_(static_cast<size_t>(shape.GetHeight()), -1),
          last_(static_cast<size_t>(shape.GetHeight()), -1) {}

    void Of(int32_t r, int32_t& first, int32_t& last) {
        const auto i = static_cast<size_t>(r);
        if (first_[i] < 0) Find(r);
        first = first_[i];
        last = last_[i];
    }

private:
    void Find(int32_t r) {
        const uint8_t* row = shape_.Row(r);
        const int32_t w = shape_.GetWidth();
        int32_t a = 0, b = w - 1;
        // Eight bytes at a time from either end.
        while (a + 8 <= w) {
            uint64_t word;
            std::memcpy(&word, row + a, sizeof word);
            if (word) break;
            a += 8;
        }
        while (a < w && row[a] == 0)
            ++a;
        while (b >= a + 7) {
            uint64_t word;
            std::memcpy(&word, row + b - 7, sizeof word);
            if (word) break;
            b -= 8;
        }
        while (b >= a && row[b] == 0)
            --b;
        first_[static_cast<size_t>(r)] = a;
        last_[static_cast<size_t>(r)] = b;
    }

    const VoTypedImageAlphaByte& shape_;
    std::vector<int32_t> first_, last_;
};

// The tip columns x0..x1 - 1 narrowed to those whose samples may read a shape column first..last: with
// columns in order their indices do not fall, so those are one run.
void ColumnsReading(const std::vector<ShapeAxis>& columns, int32_t first, int32_t last, int32_t& x0,
                    int32_t& x1) {
    const auto begin = columns.begin() + x0, end = columns.begin() + x1;
    x0 = static_cast<int32_t>(
        std::partition_point(begin, end, [&](const ShapeAxis& c) { return c.i1 < first; }) - columns.begin());
    x1 = static_cast<int32_t>(
        std::partition_point(columns.begin() + x0, end, [&](const ShapeAxis& c) { return c.i0 <= last; }) -
        columns.begin());
}

// The scale from a tip's pixels to a shape's along one side.
float ShapeScale(int32_t shapeSide, int32_t tipSide) {
    return static_cast<float>(shapeSide - 1) / static_cast<float>(NonZeroOrOne(tipSide - 1));
}

// TruncToByte(s x a) of each shape byte and opacity.
__attribute__((optimize("vect-cost-model=dynamic"))) void ShapeBytesDiscBytes(uint8_t* __restrict out,
                                                                              const float* __restrict disc,
                                                                              const uint8_t* __restrict shape,
                                                                              int32_t w) {
    for (int32_t x = 0; x < w; ++x)
        out[x] = DiscByte(static_cast<float>(shape[x]) * disc[x]);
}
}  // namespace

VoBrush::VoBrush() = default;

VoBrush::VoBrush(float diameter, float softness, float opacity, float spacing, VoImage* shapeImage)
    : diameter_(diameter), softness_(softness), opacity_(opacity), spacing_(spacing) {
    shapeImage_ = shapeImage;
}

VoBrush::VoBrush(const VoBrush& other) : VoStreamable(other) {
    *this = other;
}

VoBrush& VoBrush::operator=(const VoBrush& other) {
    if (this == &other) return *this;
    diameter_ = other.diameter_;
    softness_ = other.softness_;
    opacity_ = other.opacity_;
    spacing_ = other.spacing_;
    cursorScale_ = other.cursorScale_;
    outlineScale_ = other.outlineScale_;
    tipDirty_ = other.tipDirty_;
    cursorDirty_ = other.cursorDirty_;
    shapeImage_ = other.shapeImage_;
    tip_ = other.tip_;
    scaledTip_ = other.scaledTip_;
    cursor_.CopyFrom(other.cursor_);
    outline_ = other.outline_;
    outlineDirty_ = other.outlineDirty_;
    return *this;
}

VoBrush::~VoBrush() = default;

VoBrush* VoBrush::Clone() const {
    return new VoBrush(*this);
}

void VoBrush::SetDirty() {
    tipDirty_ = true;
    cursorDirty_ = true;
    outlineDirty_ = true;
}

void VoBrush::SetDiameter(float diameter) {
    if (!std::isfinite(diameter)) return;
    if (!IsWithinF(diameter, diameter_, kSettingTolerance)) SetDirty();
    diameter_ = diameter;
}

void VoBrush::SetSoftness(float softness) {
    if (!IsWithinF(softness, softness_, kSettingTolerance)) SetDirty();
    softness_ = softness;
}

void VoBrush::SetSpacing(float spacing) {
    if (!IsWithinF(spacing, spacing_, kSettingTolerance)) SetDirty();
    spacing_ = spacing;
}

void VoBrush::SetOpacity(float opacity) {
    if (!(opacity >= 0.0f && opacity <= 1.0f)) return;
    if (!IsWithinF(opacity, opacity_, kSettingTolerance)) SetDirty();
    opacity_ = opacity;
}

void VoBrush::SetShapeImage(VoImage* image) {
    shapeImage_ = image;
    SetDirty();
}

void VoBrush::TipSize(const VoImage* aspectImage, int32_t& w, int32_t& h) const {
    w = std::clamp(TruncToInt32(diameter_ + 0.99f), 1, kMaxTipSide);
    h = w;
    if (aspectImage && aspectImage->GetWidth() > 0) {
        const int64_t scaled = int64_t(w) * aspectImage->GetHeight() / aspectImage->GetWidth();
        h = static_cast<int32_t>(std::clamp<int64_t>(scaled, 1, kMaxTipSide));
    }
}

void VoBrush::PrepareTipImage(VoSmartPtr<VoImage>& slot, int32_t w, int32_t h, VoResampleMode mode) {
    // A copy of this brush holds the same image: rewriting it would change the copy's tip too.
    if (!slot || slot->GetRefCount() > 1) {
        slot = VoSmartPtr<VoImage>(new VoTypedImage<PxAlphaByte>(w, h));
        return;
    }
    if (slot->GetWidth() != w || slot->GetHeight() != h) slot->Resize(w, h, true, mode, nullptr);
}

void VoBrush::FillSoftDisc(VoImage& tip, const VoImage* shape) const {
    FillSoftDiscRows(tip, shape, 0, tip.GetHeight());
}

void VoBrush::FillSoftDiscRows(VoImage& tip, const VoImage* shape, int32_t y0, int32_t y1) const {
    const int32_t w = tip.GetWidth();
    const int32_t h = tip.GetHeight();
    y0 = std::clamp(y0, 0, h);
    y1 = std::clamp(y1, y0, h);
    const float cx = static_cast<float>(w) * 0.5f;
    const float cy = static_cast<float>(h) * 0.5f;
    const float radius = diameter_ * 0.5f;
    const float inner = radius - radius * softness_;
    // Softness 0 leaves no ramp: a hard edge at the radius.
    const float k = radius > inner ? 1.0f / (radius - inner) : 0.0f;
    float sx = 0.0f, sy = 0.0f;
    if (shape) {
        sx = ShapeScale(shape->GetWidth(), w);
        sy = ShapeScale(shape->GetHeight(), h);
    }
    // Plain one-byte images are read and written without a virtual call a pixel.
    auto* plainTip =
        typeid(tip) == typeid(VoTypedImageAlphaByte) ? static_cast<VoTypedImageAlphaByte*>(&tip) : nullptr;
    const auto* plainShape = shape && typeid(*shape) == typeid(VoTypedImageAlphaByte)
                                 ? static_cast<const VoTypedImageAlphaByte*>(shape)
                                 : nullptr;
    // A plain shape of the tip's own size samples each of its pixels as it is (at weight 0, inside).
    const bool sameSize = plainShape && shape->GetWidth() == w && shape->GetHeight() == h;
    std::vector<ShapeAxis> columns, rows;
    if (plainShape && !sameSize) {
        ShapeAxes(columns, 0, w, sx, shape->GetWidth());
        ShapeAxes(rows, y0, y1 - y0, sy, shape->GetHeight());
    }
    std::vector<float> disc(static_cast<size_t>(w)), shaped(plainShape ? static_cast<size_t>(w) : 0);
    std::optional<ShapeRowSpans> spans;
    if (plainTip && plainShape && !sameSize) spans.emplace(*plainShape);
    for (int32_t y = y0; y < y1; ++y) {
        const float dy = static_cast<float>(y) - cy;
        uint8_t* row = plainTip ? plainTip->Row(y) : nullptr;
        // A plain tip's row is worked out over the disc's chord alone, and is 0 on either side of it.
        int32_t from = 0, to = w;
        if (row) {
            DiscChord(w, cx, dy, inner, radius, from, to);
            std::memset(row, 0, static_cast<size_t>(from));
            std::memset(row + to, 0, static_cast<size_t>(w - to));
        }
        const ShapeAxis* across = plainShape && !sameSize ? &rows[static_cast<size_t>(y - y0)] : nullptr;
        const uint8_t* top = across ? plainShape->Row(across->i0) : nullptr;
        const uint8_t* bottom = across ? plainShape->Row(across->i1) : nullptr;
        if (row && across) {
            // Where the two shape rows read are 0 the samples are 0 too, and so are the tip's pixels:
            // the disc is worked out only over the columns that read the rest.
            int32_t first0, last0, first1, last1;
            spans->Of(across->i0, first0, last0);
            spans->Of(across->i1, first1, last1);
            if (first0 > last0) {
                first0 = first1;
                last0 = last1;
            } else if (first1 <= last1) {
                first0 = std::min(first0, first1);
                last0 = std::max(last0, last1);
            }
            int32_t s0 = from, s1 = to;
            if (!across->inside || first0 > last0)
                s1 = s0;
            else
                ColumnsReading(columns, first0, last0, s0, s1);
            std::memset(row + from, 0, static_cast<size_t>(s0 - from));
            std::memset(row + s1, 0, static_cast<size_t>(to - s1));
            if (s0 == s1) continue;
            SoftDiscRow(disc.data(), s0, s1, w, cx, dy * dy, inner, radius, k, opacity_);
            // The row's shape samples first, then the products. Outside the disc the samples are taken
            // times 0, so only those between its first and last pixels are needed (the others hold an
            // earlier row's, or 0).
            int32_t x0 = s0, x1 = s1;
            while (x0 < x1 && disc[static_cast<size_t>(x0)] == 0.0f)
                ++x0;
            while (x1 > x0 && disc[static_cast<size_t>(x1) - 1] == 0.0f)
                --x1;
            for (int32_t x = x0; x < x1; ++x)
                shaped[static_cast<size_t>(x)] =
                    static_cast<float>(ShapeSample(top, bottom, columns[static_cast<size_t>(x)], *across));
            ShapedDiscBytes(row + s0, disc.data() + s0, shaped.data() + s0, s1 - s0);
            continue;
        }
        SoftDiscRow(disc.data(), from, to, w, cx, dy * dy, inner, radius, k, opacity_);
        if (row && !shape) {
            DiscBytes(row + from, disc.data() + from, to - from);
            continue;
        }
        if (row && sameSize) {
            ShapeBytesDiscBytes(row + from, disc.data() + from, plainShape->Row(y) + from, to - from);
            continue;
        }
        for (int32_t x = 0; x < w; ++x) {
            const float a = disc[static_cast<size_t>(x)];
            PxAlphaByte v;
            if (shape) {
                // Outside the disc the shape's value is taken times 0: it need not be sampled.
                PxAlphaByte s;
                if (a != 0.0f) {
                    const float fx = static_cast<float>(x) * sx, fy = static_cast<float>(y) * sy;
                    if (sameSize)
                        s.value = plainShape->Row(y)[x];
                    else if (plainShape)
                        s.value = ShapeSample(top, bottom, columns[static_cast<size_t>(x)], *across);
                    else
                        shape->SampleBilinearByte(&s, fx, fy);
                }
                v.value = TruncToByte(static_cast<float>(s.value) * a);
            } else {
                v.value = TruncToByte(a * 255.0f);
            }
            if (row)
                row[x] = v.value;
            else
                tip.SetPixelByte(&v, x, y);
        }
    }
}

VoSmartPtr<VoImage> VoBrush::ShapeAtTipSides(const VoImage& shape, int32_t w, int32_t h) {
    if (typeid(shape) != typeid(VoTypedImageAlphaByte) || w <= 0 || h <= 0) return nullptr;
    const auto& plain = static_cast<const VoTypedImageAlphaByte&>(shape);
    std::vector<ShapeAxis> columns, rows;
    ShapeAxes(columns, 0, w, ShapeScale(shape.GetWidth(), w), shape.GetWidth());
    ShapeAxes(rows, 0, h, ShapeScale(shape.GetHeight(), h), shape.GetHeight());
    auto* sampled = new VoTypedImageAlphaByte(w, h);
    VoSmartPtr<VoImage> out(sampled);
    // ShapeSample's two mixes taken apart: each shape row the tip's rows read is mixed across once (an
    // enlarged shape's row serves several tip rows running), and each tip row mixed down from two of
    // them, which runs on whole rows at a time.
    std::vector<uint8_t> inside(static_cast<size_t>(w)), mixed0(static_cast<size_t>(w)),
        mixed1(static_cast<size_t>(w));
    for (int32_t x = 0; x < w; ++x)
        inside[static_cast<size_t>(x)] = columns[static_cast<size_t>(x)].inside ? 0xff : 0;
    auto mixAcross = [&](std::vector<uint8_t>& into, int32_t r) {
        const uint8_t* from = plain.Row(r);
        for (int32_t x = 0; x < w; ++x) {
            const ShapeAxis& column = columns[static_cast<size_t>(x)];
            into[static_cast<size_t>(x)] = PxByteLerp(from[column.i0], from[column.i1], column.weight);
        }
    };
    int32_t held0 = -1, held1 = -1;  // the shape rows mixed0 and mixed1 hold
    for (int32_t y = 0; y < h; ++y) {
        const ShapeAxis& across = rows[static_cast<size_t>(y)];
        uint8_t* row = sampled->Row(y);
        if (!across.inside) {
            std::memset(row, 0, static_cast<size_t>(w));
            continue;
        }
        if (across.i0 != held0) {
            if (across.i0 == held1) {
                std::swap(mixed0, mixed1);
                std::swap(held0, held1);
            } else {
                mixAcross(mixed0, across.i0);
                held0 = across.i0;
            }
        }
        if (across.i1 != held0 && across.i1 != held1) {
            mixAcross(mixed1, across.i1);
            held1 = across.i1;
        }
        MixDown(row, mixed0.data(), across.i1 == held0 ? mixed0.data() : mixed1.data(), inside.data(),
                across.weight, w);
    }
    return out;
}

void VoBrush::BuildTip() {
    if (!tipDirty_) return;
    int32_t w, h;
    TipSize(shapeImage_.Get(), w, h);
    PrepareTipImage(tip_, w, h, 7);
    FillSoftDisc(*tip_, shapeImage_.Get());
    // The scaled copy shows the old tip.
    scaledTip_ = nullptr;
    tipDirty_ = false;
}

const VoSmartPtr<VoImage>& VoBrush::GetScaledTip(float scale, float) {
    int32_t sw = 0, sh = 0;
    if (!tip_ || !ScaledTipSides(*tip_, scale, sw, sh)) {
        scaledTip_ = nullptr;
        return scaledTip_;
    }
    if (scaledTip_ && scaledTip_->GetWidth() == sw && scaledTip_->GetHeight() == sh) return scaledTip_;
    scaledTip_ = VoSmartPtr<VoImage>(tip_->Clone(true));
    scaledTip_->Resize(sw, sh, true, 2, nullptr);
    return scaledTip_;
}

bool VoBrush::ExceedsCursorSize(float scale) const {
    const float limit = static_cast<float>(MaxCursorSize());
    return limit < static_cast<float>(GetTipWidth()) * scale ||
           limit < static_cast<float>(GetTipHeight()) * scale;
}

VoSmartPtr<VoImage> VoBrush::BuildCursorImage(float s) {
    if (tipDirty_) BuildTip();
    const int32_t sw = TruncToInt32(static_cast<float>(GetTipWidth()) * s);
    const int32_t sh = TruncToInt32(static_cast<float>(GetTipHeight()) * s);
    int32_t size = 16;
    while (std::max(sw, sh) > size && MaxCursorSize() > size)
        size *= 2;
    VoSmartPtr<VoImage> image(new VoTypedImage<PxRgbaBytes>(size, size));
    const int32_t half = size / 2;
    int32_t hotX = half, hotY = half;
    if (sw > size || sh > size || !tip_) {
        for (int32_t i = 6; i <= size - 7; ++i) {
            image->SetPixelRgbaBytes(&kCursorGreen, i, half);
            image->SetPixelRgbaBytes(&kCursorGreen, half, i);
        }
    } else {
        const int32_t ox = TruncToInt32(static_cast<float>(size - sw) * 0.5f);
        const int32_t oy = TruncToInt32(static_cast<float>(size - sh) * 0.5f);
        const float ox_s = static_cast<float>(ox) / s;
        const float oy_s = static_cast<float>(oy) / s;
        for (int32_t y = oy; y <= oy + sh - 1; ++y) {
            const int32_t ty = TruncToInt32(static_cast<float>(y) / s - oy_s);
            for (int32_t x = ox; x <= ox + sw - 1; ++x) {
                const int32_t tx = TruncToInt32(static_cast<float>(x) / s - ox_s);
                const uint8_t v = TipValue(*tip_, tx, ty);
                if (v >= kHardEdgeLevel && NeighbourBelow(*tip_, tx, ty, kHardEdgeLevel))
                    image->SetPixelRgbaBytes(&kCursorRed, x, y);
                if (v >= kSoftEdgeLevel && NeighbourBelow(*tip_, tx, ty, kSoftEdgeLevel))
                    image->SetPixelRgbaBytes(&kCursorGreen, x, y);
            }
        }
        hotX = ox + sw / 2;
        hotY = oy + sh / 2;
    }
    PxRgbaBytes hot;
    image->GetPixelRgbaBytes(&hot, hotX, hotY);
    hot.b = 255;
    hot.a = 255;
    image->SetPixelRgbaBytes(&hot, hotX, hotY);
    return image;
}

VoCursor& VoBrush::GetCursor(float scale) {
    if (scale != cursorScale_) cursorDirty_ = true;
    if (cursorDirty_) {
        VoSmartPtr<VoImage> image = BuildCursorImage(scale);
        cursor_.SetCursorID(0);
        cursor_.SetImage(image.Get());
        cursorDirty_ = false;
    }
    cursorScale_ = scale;
    return cursor_;
}

float VoBrush::OutlineTolerance(float displayedWidth) {
    if (displayedWidth > 200.0f) return 8.0f;
    if (displayedWidth > 120.0f) return 5.0f;
    if (displayedWidth > 80.0f) return 3.0f;
    return 2.0f;
}

const VoPolyPolyLine& VoBrush::GetOutline(float scale) {
    if (!outlineDirty_ && scale == outlineScale_) return outline_;
    outline_.Clear();
    int32_t sw = 0, sh = 0;
    if (tip_ && ScaledTipSides(*tip_, scale, sw, sh)) {
        const float t = OutlineTolerance(static_cast<float>(tip_->GetWidth()) * scale);
        VoSmartPtr<VoImage> image = tip_;
        if (!(std::fabs(scale - 1.0f) <= 1e-5f)) {
            image = VoSmartPtr<VoImage>(tip_->Clone(true));
            image->Resize(sw, sh, true, 1, nullptr);
        }
        std::vector<VoOutline> traced;
        TraceMaskOutlines(traced, *image, t, kSoftEdgeLevel, 2.0f * t);
        outline_.AppendPointLists(traced);
        if (softness_ > 0.1f) {
            traced.clear();
            TraceMaskOutlines(traced, *image, t, kHardEdgeLevel, 2.0f * t);
            outline_.AppendPointLists(traced);
        }
    }
    outlineDirty_ = false;
    outlineScale_ = scale;
    return outline_;
}

void VoBrush::StorePreference(VoID id) const {
    VoGlobals* settings = VoGlobals::Get();
    if (!settings) return;
    if (auto* found = dynamic_cast<VoBrushSetting*>(settings->FindPreference(id))) {
        found->Diameter = diameter_;
        found->Softness = softness_;
        found->Opacity = opacity_;
        found->Spacing = spacing_;
        return;
    }
    VoSmartPtr<VoBrushSetting> setting(new VoBrushSetting(diameter_, softness_, opacity_, spacing_));
    settings->SetPreference(id, setting.Get());
}

void VoBrush::WriteTo(VoStream& stream) {
    stream.WriteFloat(diameter_, "Diameter", true);
    stream.WriteFloat(softness_, "Softness", true);
    stream.WriteFloat(opacity_, "Opacity", true);
    stream.WriteFloat(spacing_, "Spacing", true);
    stream.WriteBool(shapeImage_ != nullptr, "HasOriginal", true);
    // Readers take the shape back as an alpha image, so that is the form written.
    if (shapeImage_) AsAlphaImage(*shapeImage_)->Write(stream);
}

void VoBrush::ReadFrom(VoStream& stream) {
    diameter_ = stream.ReadFloat();
    softness_ = stream.ReadFloat();
    opacity_ = stream.ReadFloat();
    spacing_ = stream.ReadFloat();
    const bool hasShape = stream.ReadBool();
    shapeImage_ = nullptr;
    if (hasShape) {
        VoSmartPtr<VoImage> shape(new VoTypedImage<PxAlphaByte>(1, 1));
        shape->Read(stream);
        shapeImage_ = shape;
    }
    SetDirty();
}
