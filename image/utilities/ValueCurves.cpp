#include "image/utilities/ValueCurves.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <typeinfo>
#include <vector>

#include "core/geometry/VoDSegment.h"
#include "core/geometry/VoFPoint2d.h"
#include "core/geometry/VoPoint.h"
#include "core/geometry/VoRect.h"
#include "core/parallel/VoParallel.h"
#include "core/progress/RenderProgress.h"
#include "image/core/VoTypedImage.h"
#include "image/pixels/PxNumeric.h"
#include "image/utilities/VoCoordinates.h"
#include "platform/VoSmartPtr.h"

namespace {

uint8_t ClampByte(int32_t v) {
    return static_cast<uint8_t>(std::clamp(v, 0, 255));
}

// Visits the rectangle's pixels that lie on the image, rows in bands on all cores; a visit reads and writes
// its own pixel only. Pixels off the image read 0 and are not written, so leaving them out changes nothing.
// Inside a VoRenderAbortScope each row looks for a cancel first.
template <class Visit>
void ForEachPixel(const VoImage& image, const VoRect* rect, Visit visit) {
    VoRect r(0, 0, image.GetWidth() - 1, image.GetHeight() - 1);
    if (rect) r.IntersectWith(*rect);
    if (r.IsEmpty()) return;
    ParallelRows(r.top, r.bottom + 1, r.right - r.left + 1, [&](int32_t y0, int32_t y1) {
        for (int32_t y = y0; y < y1; ++y) {
            CheckRenderAbortInScope();
            for (int32_t x = r.left; x <= r.right; ++x)
                visit(x, y);
        }
    });
}

// One cross of the fading ramp: where it stands and the value it paints.
struct CrossAt {
    double x, y;
    uint8_t value;
};

// From p within [lo, hi), the steps of d after which p, summed up step by step, is surely still within:
// the exact steps to the side it moves towards less three, and only as many as the sums' rounding (at most
// eps a step) cannot carry past one step. A coordinate that does not move limits nothing.
int64_t StepsSurelyWithin(double p, double d, double lo, double hi) {
    if (d == 0.0) return INT64_MAX;
    const double eps = (std::max({std::fabs(p), std::fabs(lo), std::fabs(hi)}) + 1.0) * 0x1p-50;
    const double steps = std::min(std::floor((d > 0.0 ? hi - p : p - lo) / std::fabs(d)) - 3.0,
                                  std::floor(std::fabs(d) / eps));
    return steps > 0.0 ? static_cast<int64_t>(std::min(steps, 1e15)) : 0;
}

// Crosses generated at a time, and crosses a band of the parallel loop paints.
constexpr size_t kCrossBatch = 4096;
constexpr size_t kCrossBand = 16;
// The first batch beyond the segment's end: sixteen bands, so that the batches a long run of full crosses
// takes give every core work from the first (each band tests up to one cross that misses).
constexpr size_t kFirstFullBatch = 16 * kCrossBand;

// The mask itself when it is of the plain one-byte kind (its accessors are then not virtual calls).
VoTypedImageAlphaByte* ExactlyByteMask(VoImage& image) {
    auto* typed = dynamic_cast<VoTypedImageAlphaByte*>(&image);
    return typed && typeid(*typed) == typeid(VoTypedImageAlphaByte) ? typed : nullptr;
}

}  // namespace

void ScaleImageValues(VoImage& image, double factor, const VoRect* rect) {
    auto scaled = [factor](int32_t v, int32_t top) { return std::clamp(PxTruncInt(v * factor), 0, top); };
    if (auto* mask = dynamic_cast<VoTypedImageAlphaByte*>(&image)) {
        ForEachPixel(image, rect, [&](int32_t x, int32_t y) {
            PxAlphaByte p;
            mask->GetPixel(&p, x, y);
            if (p.value == 0) return;
            p.value = static_cast<uint8_t>(scaled(p.value, 255));
            mask->SetPixel(&p, x, y);
        });
    } else if (auto* rgba = dynamic_cast<VoTypedImageRgbaBytes*>(&image)) {
        ForEachPixel(image, rect, [&](int32_t x, int32_t y) {
            PxRgbaBytes p;
            rgba->GetPixel(&p, x, y);
            p.r = static_cast<uint8_t>(scaled(p.r, 255));
            p.g = static_cast<uint8_t>(scaled(p.g, 255));
            p.b = static_cast<uint8_t>(scaled(p.b, 255));
            rgba->SetPixel(&p, x, y);
        });
    } else if (image.GetPixelTag() == FourCC("AlpB")) {
        uint8_t table[256];
        for (int32_t i = 0; i < 256; ++i)
            table[i] = static_cast<uint8_t>(scaled(i, 255));
        ForEachPixel(image, rect, [&](int32_t x, int32_t y) {
            PxAlphaByte p;
            image.GetPixelByte(&p, x, y);
            if (p.value == 0) return;
            p.value = table[p.value];
            image.SetPixelByte(&p, x, y);
        });
    } else {
        ForEachPixel(image, rect, [&](int32_t x, int32_t y) {
            PxRgba64 p;
            image.GetPixelRgba64(&p, x, y);
            p.r = static_cast<uint16_t>(scaled(p.r, 65535));
            p.g = static_cast<uint16_t>(scaled(p.g, 65535));
            p.b = static_cast<uint16_t>(scaled(p.b, 65535));
            image.SetPixelRgba64(&p, x, y);
        });
    }
}

void BuildContrastCurve(float amount, int (&table)[256]) {
    const float k = 1.01f + amount;
    const float inverse = 1.0f / k;
    for (int i = 0; i < 256; ++i) {
        const float base = 1.0f - static_cast<float>(i) / 256.0f;
        const float a = static_cast<float>(std::pow(static_cast<double>(base), static_cast<double>(k)));
        const float b =
            static_cast<float>(std::pow(static_cast<double>(1.0f - a), static_cast<double>(inverse)));
        // Amounts from about 1.917 on reach 256 at the top; a byte holds 255.
        table[i] = std::clamp(PxTruncInt(b * 256.0f), 0, 255);
    }
}

void ApplyContrastCurve(VoImage& image, float amount) {
    int table[256];
    BuildContrastCurve(amount, table);
    if (amount == 0.0f) return;
    const bool mask = image.GetPixelTag() == FourCC("AlpB");
    ForEachPixel(image, nullptr, [&](int32_t x, int32_t y) {
        if (mask) {
            PxAlphaByte p;
            image.GetPixelByte(&p, x, y);
            p.value = static_cast<uint8_t>(table[p.value]);
            image.SetPixelByte(&p, x, y);
            return;
        }
        PxRgbaBytes p;
        image.GetPixelRgbaBytes(&p, x, y);
        p.r = static_cast<uint8_t>(table[p.r]);
        p.g = static_cast<uint8_t>(table[p.g]);
        p.b = static_cast<uint8_t>(table[p.b]);
        image.SetPixelRgbaBytes(&p, x, y);
    });
}

void FadeMaskToFull(VoImage& mask, float t) {
    // A fade by 0 keeps every byte.
    if (t == 0.0f) return;
    const float a = 1.0f - t, b = t * 255.0f;
    ForEachPixel(mask, nullptr, [&](int32_t x, int32_t y) {
        PxAlphaByte p;
        mask.GetPixelByte(&p, x, y);
        p.value = ClampByte(PxTruncInt(static_cast<float>(p.value) * a + b));
        mask.SetPixelByte(&p, x, y);
    });
}

void FadeMaskAlongSegment(VoImage& mask, const VoDSegment& segment) {
    FadeMaskAlongSegment(mask, segment, VoPoint(0, 0), mask.GetWidth(), mask.GetHeight(), nullptr);
}

namespace {

// Paints a ramp's part [origin, origin + (mw, mh)) into rows of stride bytes from base, all 0 on entry, by
// crosses along the segment, each over the ones before; their values never fall along it, so the last cross
// to reach a pixel is also the greatest, and the crosses can be painted in any order (on all cores) by
// keeping the greatest.
class RampPainter {
public:
    RampPainter(uint8_t* base, size_t stride, int32_t mw, int32_t mh, const VoPoint& origin, int32_t w,
                int32_t h, const VoFPoint2d& step)
        : base_(base),
          rowBytes_(static_cast<int64_t>(stride)),
          ox_(origin.x),
          oy_(origin.y),
          rx0_(origin.x),
          ry0_(origin.y),
          rx1_(rx0_ + mw),
          ry1_(ry0_ + mh),
          w_(w),
          h_(h) {
        step.Perpendicular(cross_[0], true);
        step.Perpendicular(cross_[1], false);
    }

    // The crosses from the segment's start up to its length, valued by how far along they are.
    void PaintFade(double& px, double& py, const VoFPoint2d& step, float length) {
        float t = 0.0f;
        while (t < length) {
            batch_.clear();
            for (; t < length && batch_.size() < kCrossBatch; t += 0.5f) {
                px += step.x;
                py += step.y;
                batch_.push_back({px, py, static_cast<uint8_t>(PxTruncInt(t / length * 255.0f))});
            }
            PaintAll(batch_.size());
        }
    }

    // Beyond the end, full crosses as long as they reach the picture (the first that does not ends them):
    // looked for a batch at a time, a band stopping at its first miss (or any known earlier one), then
    // painted up to it.
    void PaintBeyond(double& px, double& py, const VoFPoint2d& step) {
        for (size_t size = kFirstFullBatch;; size = std::min(size * 2, kCrossBatch)) {
            batch_.clear();
            for (size_t i = 0; i < size; ++i) {
                px += step.x;
                py += step.y;
                batch_.push_back({px, py, 255});
            }
            const size_t reaching = FirstMiss(size);
            PaintAll(reaching);
            if (reaching < size) break;
        }
    }

private:
    struct Line {
        double x, y, dx, dy;
        int64_t sure;  // the steps certain to stay in the part
    };

    // Whether a cross reaches the picture at all.
    bool Reaches(const CrossAt& at) const {
        for (const VoFPoint2d& c : cross_) {
            double x = at.x, y = at.y;
            while (x >= -w_ && x < 2.0 * w_ && y >= -h_ && y < 2.0 * h_) {
                if (x >= 0 && x < w_ && y >= 0 && y < h_) return true;
                x += c.x;
                y += c.y;
            }
        }
        return false;
    }

    // The index of the batch's first cross that reaches nothing, or the batch's size.
    size_t FirstMiss(size_t size) const {
        std::atomic<int64_t> firstMiss{static_cast<int64_t>(size)};
        ParallelBands(
            0, static_cast<int32_t>(size), static_cast<int32_t>(kCrossBand), [&](int32_t i0, int32_t i1) {
                for (int32_t i = i0; i < i1 && i < firstMiss.load(std::memory_order_relaxed); ++i)
                    if (!Reaches(batch_[static_cast<size_t>(i)])) {
                        int64_t known = firstMiss.load(std::memory_order_relaxed);
                        while (i < known &&
                               !firstMiss.compare_exchange_weak(known, i, std::memory_order_relaxed)) {
                        }
                        break;
                    }
            });
        return static_cast<size_t>(firstMiss.load());
    }

    bool InPart(double x, double y) const { return x >= rx0_ && x < rx1_ && y >= ry0_ && y < ry1_; }

    // Whether the line's exact ray misses the part grown by a pixel: then its sums, which stray from the ray
    // by far less than that over the few thousand steps a line takes, never land in the part.
    bool Misses(const Line& l) const {
        double lo = 0.0, hi = HUGE_VAL;
        const auto slab = [&](double p, double d, double from, double to) {
            if (d == 0.0) {
                if (!(p >= from && p < to)) hi = -1.0;
                return;
            }
            const double t0 = (from - p) / d, t1 = (to - p) / d;
            lo = std::max(lo, std::min(t0, t1));
            hi = std::min(hi, std::max(t0, t1));
        };
        slab(l.x, l.dx, rx0_ - 1.0, rx1_ + 1.0);
        slab(l.y, l.dy, ry0_ - 1.0, ry1_ + 1.0);
        return !(lo <= hi);
    }

    // Walks the line to its first point in the part; false when it never gets there. A line walks from its
    // cross's centre while within twice the picture around it; both coordinates move one way, so a line
    // past the part never comes back to it, and its pixels in the part are one run.
    bool Enter(Line& l) const {
        if (Misses(l)) return false;
        while (!InPart(l.x, l.y)) {
            if (!(l.x >= -w_ && l.x < 2.0 * w_ && l.y >= -h_ && l.y < 2.0 * h_) ||
                (l.dx > 0 && l.x >= rx1_) || (l.dx < 0 && l.x < rx0_) || (l.dy > 0 && l.y >= ry1_) ||
                (l.dy < 0 && l.y < ry0_))
                return false;
            l.x += l.dx;
            l.y += l.dy;
        }
        l.sure = std::min(StepsSurelyWithin(l.x, l.dx, rx0_, rx1_), StepsSurelyWithin(l.y, l.dy, ry0_, ry1_));
        return true;
    }

    // Points in the part are at or right of the origin (which is not negative), so the plain signed
    // truncation is the pixel.
    void Paint(Line& l, uint8_t value) const {
        uint8_t& v = base_[(static_cast<int64_t>(l.y) - oy_) * rowBytes_ + static_cast<int64_t>(l.x) - ox_];
        if (v < value) v = value;
        l.x += l.dx;
        l.y += l.dy;
    }

    // The lines of one cross, or of two side by side: their unchecked steps together (their sums are
    // independent, and the greatest value stays whatever the order of the paints), then each one's own
    // rest, unchecked and then checked.
    void PaintCrosses(const CrossAt& at, const CrossAt* next) const {
        Line lines[4];
        uint8_t values[4];
        int32_t count = 0;
        for (const CrossAt* c : {&at, next}) {
            if (!c) continue;
            for (const VoFPoint2d& d : cross_) {
                Line l{c->x, c->y, d.x, d.y, 0};
                if (Enter(l)) {
                    values[count] = c->value;
                    lines[count++] = l;
                }
            }
        }
        if (count >= 2) {
            int64_t all = lines[0].sure;
            for (int32_t i = 1; i < count; ++i)
                all = std::min(all, lines[i].sure);
            if (count == 4) {
                for (int64_t n = 0; n < all; ++n) {
                    Paint(lines[0], values[0]);
                    Paint(lines[1], values[1]);
                    Paint(lines[2], values[2]);
                    Paint(lines[3], values[3]);
                }
            } else {
                for (int64_t n = 0; n < all; ++n)
                    for (int32_t i = 0; i < count; ++i)
                        Paint(lines[i], values[i]);
            }
            for (int32_t i = 0; i < count; ++i)
                lines[i].sure -= all;
        }
        for (int32_t i = 0; i < count; ++i) {
            Line& l = lines[i];
            for (int64_t n = l.sure; n > 0; --n)
                Paint(l, values[i]);
            while (InPart(l.x, l.y))
                Paint(l, values[i]);
        }
    }

    // Crosses lie half a pixel apart, so two that share a pixel are at most three apart: bands of them with
    // a band between never meet, and the even bands, then the odd ones, run at once.
    void PaintAll(size_t count) const {
        const int32_t bands = static_cast<int32_t>((count + kCrossBand - 1) / kCrossBand);
        for (int32_t parity : {0, 1})
            ParallelBands(0, (bands + 1 - parity) / 2, 1, [&](int32_t b0, int32_t b1) {
                for (int32_t b = b0; b < b1; ++b) {
                    const size_t first = static_cast<size_t>(2 * b + parity) * kCrossBand;
                    const size_t end = std::min(first + kCrossBand, count);
                    for (size_t i = first; i < end; i += 2)
                        PaintCrosses(batch_[i], i + 1 < end ? &batch_[i + 1] : nullptr);
                }
            });
    }

    uint8_t* const base_;
    const int64_t rowBytes_, ox_, oy_;
    // The part of the w x h ramp the mask holds.
    const double rx0_, ry0_, rx1_, ry1_;
    const int32_t w_, h_;
    VoFPoint2d cross_[2];
    std::vector<CrossAt> batch_;
};

void PaintRamp(uint8_t* base, size_t stride, int32_t mw, int32_t mh, const VoDSegment& segment,
               const VoPoint& origin, int32_t w, int32_t h) {
    const VoDPoint2d &start = segment.start, &end = segment.end;
    const VoPoint a(TruncCoordinate(start.x), TruncCoordinate(start.y)),
        b(TruncCoordinate(end.x), TruncCoordinate(end.y));
    const double ddx = double(b.x) - a.x, ddy = double(b.y) - a.y;
    const float length = static_cast<float>(PxTruncInt(std::sqrt(ddx * ddx + ddy * ddy)));
    VoFPoint2d step(static_cast<float>(ddx), static_cast<float>(ddy));
    const float stepLength = step.Length();
    if (!(stepLength > 0.0f)) return;
    step = VoFPoint2d(step.x / stepLength * 0.5f, step.y / stepLength * 0.5f);
    RampPainter painter(base, stride, mw, mh, origin, w, h, step);
    double px = a.x, py = a.y;
    painter.PaintFade(px, py, step, length);
    painter.PaintBeyond(px, py, step);
}

}  // namespace

void PaintFadeRamp(VoImage& ramp, const VoDSegment& segment, const VoPoint& origin, int32_t w, int32_t h) {
    ramp.Clear();
    auto* plain = ExactlyByteMask(ramp);
    if (!plain || !plain->GetPixelBuffer() || w <= 0 || h <= 0) return;
    PaintRamp(plain->GetPixelBuffer(), static_cast<size_t>(plain->GetRowBytes()), plain->GetWidth(),
              plain->GetHeight(), segment, origin, w, h);
}

void FadeMaskAlongSegment(VoImage& mask, const VoDSegment& segment, const VoPoint& origin, int32_t w,
                          int32_t h, std::vector<uint8_t>* scratch) {
    const int32_t mw = mask.GetWidth(), mh = mask.GetHeight();
    if (w <= 0 || h <= 0 || mw <= 0 || mh <= 0) return;
    std::vector<uint8_t> own;
    std::vector<uint8_t>& ramp = scratch ? *scratch : own;
    ramp.assign(static_cast<size_t>(mw) * static_cast<size_t>(mh), 0);
    PaintRamp(ramp.data(), static_cast<size_t>(mw), mw, mh, segment, origin, w, h);
    const float scale = 1.0f / 255.0f;
    VoTypedImageAlphaByte* plain = ExactlyByteMask(mask);
    ParallelRows(0, mh, mw, [&](int32_t y0, int32_t y1) {
        for (int32_t y = y0; y < y1; ++y) {
            const uint8_t* r = ramp.data() + static_cast<size_t>(y) * static_cast<size_t>(mw);
            for (int32_t x = 0; x < mw; ++x) {
                PxAlphaByte m;
                if (plain)
                    plain->GetPixel(&m, x, y);
                else
                    mask.GetPixelByte(&m, x, y);
                m.value =
                    ClampByte(PxTruncInt(static_cast<float>(r[x]) * scale * static_cast<float>(m.value)));
                if (plain)
                    plain->SetPixel(&m, x, y);
                else
                    mask.SetPixelByte(&m, x, y);
            }
        }
    });
}
