#include "image/utilities/ValueCurves.h"

#include <algorithm>
#include <cmath>

#include "core/geometry/VoDSegment.h"
#include "core/geometry/VoFPoint2d.h"
#include "core/geometry/VoPoint.h"
#include "core/geometry/VoRect.h"
#include "image/core/VoTypedImage.h"
#include "image/pixels/PxNumeric.h"
#include "image/utilities/VoCoordinates.h"
#include "platform/VoSmartPtr.h"

namespace {

uint8_t ClampByte(int32_t v) {
    return static_cast<uint8_t>(std::clamp(v, 0, 255));
}

// Visits the rectangle's pixels that lie on the image, rows outer. Pixels off the image read 0 and are
// not written, so leaving them out changes nothing.
template <class Visit>
void ForEachPixel(const VoImage& image, const VoRect* rect, Visit visit) {
    VoRect r(0, 0, image.GetWidth() - 1, image.GetHeight() - 1);
    if (rect) r.IntersectWith(*rect);
    for (int32_t y = r.top; y <= r.bottom; ++y)
        for (int32_t x = r.left; x <= r.right; ++x)
            visit(x, y);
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
    const float a = 1.0f - t, b = t * 255.0f;
    ForEachPixel(mask, nullptr, [&](int32_t x, int32_t y) {
        PxAlphaByte p;
        mask.GetPixelByte(&p, x, y);
        p.value = ClampByte(PxTruncInt(static_cast<float>(p.value) * a + b));
        mask.SetPixelByte(&p, x, y);
    });
}

void FadeMaskAlongSegment(VoImage& mask, const VoDSegment& segment) {
    const VoDPoint2d &start = segment.start, &end = segment.end;
    const int32_t w = mask.GetWidth(), h = mask.GetHeight();
    VoSmartPtr<VoImage> ramp(mask.Clone(true));
    ramp->Fill(PxRgba64(0, 0, 0, 0));
    const VoPoint a(TruncCoordinate(start.x), TruncCoordinate(start.y)),
        b(TruncCoordinate(end.x), TruncCoordinate(end.y));
    const double ddx = double(b.x) - a.x, ddy = double(b.y) - a.y;
    const float length = static_cast<float>(PxTruncInt(std::sqrt(ddx * ddx + ddy * ddy)));
    VoFPoint2d step(static_cast<float>(ddx), static_cast<float>(ddy));
    const float stepLength = step.Length();
    if (stepLength > 0.0f) {
        step = VoFPoint2d(step.x / stepLength * 0.5f, step.y / stepLength * 0.5f);
        VoFPoint2d cross[2];
        step.Perpendicular(cross[0], true);
        step.Perpendicular(cross[1], false);
        // Writes v along both perpendiculars through (px, py); true when any pixel of the mask was hit.
        auto drawCross = [&](double px, double py, uint8_t v) {
            bool wrote = false;
            const PxAlphaByte value(v);
            for (const VoFPoint2d& c : cross) {
                double x = px, y = py;
                while (x >= -w && x < 2.0 * w && y >= -h && y < 2.0 * h) {
                    if (x >= 0 && x < w && y >= 0 && y < h) {
                        ramp->SetPixelByte(&value, static_cast<int32_t>(x), static_cast<int32_t>(y));
                        wrote = true;
                    }
                    x += c.x;
                    y += c.y;
                }
            }
            return wrote;
        };
        double px = a.x, py = a.y;
        for (float t = 0.0f; t < length; t += 0.5f) {
            px += step.x;
            py += step.y;
            drawCross(px, py, static_cast<uint8_t>(PxTruncInt(t / length * 255.0f)));
        }
        do {
            px += step.x;
            py += step.y;
        } while (drawCross(px, py, 255));
    }
    const float scale = 1.0f / 255.0f;
    ForEachPixel(mask, nullptr, [&](int32_t x, int32_t y) {
        PxAlphaByte m, r;
        mask.GetPixelByte(&m, x, y);
        ramp->GetPixelByte(&r, x, y);
        m.value = ClampByte(PxTruncInt(static_cast<float>(r.value) * scale * static_cast<float>(m.value)));
        mask.SetPixelByte(&m, x, y);
    });
}
