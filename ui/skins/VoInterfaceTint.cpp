#include "ui/skins/VoInterfaceTint.h"

#include <algorithm>
#include <cmath>

#include "core/parallel/VoParallel.h"
#include "core/settings/VoGlobals.h"
#include "core/settings/VoPreferenceObj.h"
#include "image/core/VoTypedImage.h"

namespace {

int32_t Trunc(float v) {
    return static_cast<int32_t>(v);
}

// HSL in floats: hue in degrees 0..360, saturation and lightness 0..1. The whole-degree, whole-percent
// model of PxHsla moves lightness in steps of 2.55 levels, which turns the skins' gentle shades into
// bands with a visible seam; here a colour comes back as it went in, and neighbouring shades stay
// neighbours.
struct Hsl {
    float h, s, l;
};

Hsl ToHsl(const PxRgbaBytes& p) {
    const float r = p.r / 255.0f, g = p.g / 255.0f, b = p.b / 255.0f;
    const float hi = std::max({r, g, b}), lo = std::min({r, g, b}), d = hi - lo;
    Hsl c{0.0f, 0.0f, (hi + lo) / 2.0f};
    if (d <= 0.0f) return c;
    c.s = c.l <= 0.5f ? d / (hi + lo) : d / (2.0f - hi - lo);
    if (hi == r)
        c.h = 60.0f * ((g - b) / d);
    else if (hi == g)
        c.h = 60.0f * ((b - r) / d + 2.0f);
    else
        c.h = 60.0f * ((r - g) / d + 4.0f);
    if (c.h < 0.0f) c.h += 360.0f;
    return c;
}

uint8_t Byte(float v) {
    return static_cast<uint8_t>(std::clamp(static_cast<int32_t>(std::lround(v * 255.0f)), 0, 255));
}

// Colour bytes of the HSL colour; alpha is left to the caller.
void FromHsl(const Hsl& c, PxRgbaBytes& out) {
    const float chroma = (1.0f - std::fabs(2.0f * c.l - 1.0f)) * c.s;
    const float sector = c.h / 60.0f;
    const float x = chroma * (1.0f - std::fabs(std::fmod(sector, 2.0f) - 1.0f));
    const float m = c.l - chroma / 2.0f;
    float r = 0, g = 0, b = 0;
    switch (std::min(5, static_cast<int32_t>(sector))) {
        case 0:
            r = chroma, g = x;
            break;
        case 1:
            r = x, g = chroma;
            break;
        case 2:
            g = chroma, b = x;
            break;
        case 3:
            g = x, b = chroma;
            break;
        case 4:
            r = x, b = chroma;
            break;
        default:
            r = chroma, b = x;
            break;
    }
    out.r = Byte(r + m);
    out.g = Byte(g + m);
    out.b = Byte(b + m);
}

// The hue turned (a fraction of a full turn), the saturation scaled (full form) or moved (keyed form)
// and the lightness moved; alpha is kept.
struct TintStep {
    float turn, saturation, lightness;
    bool offsetSaturation;

    PxRgbaBytes operator()(const PxRgbaBytes& in) const {
        Hsl c = ToHsl(in);
        c.h = std::fmod(c.h + turn * 360.0f + 720.0f, 360.0f);
        c.s = std::clamp(offsetSaturation ? c.s + saturation : c.s * saturation, 0.0f, 1.0f);
        c.l = std::clamp(c.l + lightness, 0.0f, 1.0f);
        PxRgbaBytes out = in;
        FromHsl(c, out);
        return out;
    }
};

}  // namespace

VoInterfaceTint VoInterfaceTint::FromPreferences() {
    VoInterfaceTint tint;
    VoGlobals* globals = VoGlobals::Get();
    if (!globals) return tint;
    auto* pref = dynamic_cast<VoColorAdjustmentObj*>(globals->FindPreference(FourCC("TinP")));
    if (!pref) return tint;
    // No turn, the saturation kept and no lightness change is the untinted interface: drawn as is.
    if (pref->GetHue() == 0.0f && pref->GetSat() == 1.0f && pref->GetLum() == 0.0f) return tint;
    tint.present = true;
    tint.hue = pref->GetHue();
    tint.saturation = pref->GetSat();
    tint.lightness = pref->GetLum();
    std::copy(pref->GetSelect(), pref->GetSelect() + 3, tint.key);
    return tint;
}

void VoInterfaceTint::ApplyFullRows(VoImage& image, int32_t firstRow, int32_t endRow) const {
    const TintStep f{hue, saturation, lightness, false};
    const int32_t w = image.GetWidth();
    // Skins are mostly runs of one colour: a run costs one conversion. The run starts afresh in every
    // band, so the result does not depend on the bands.
    PxRgbaBytes lastIn, lastOut;
    bool have = false;
    auto tint = [&](PxRgbaBytes p) {
        const uint8_t alpha = p.a;
        p.a = 0;
        if (!have || !(p == lastIn)) {
            lastIn = p;
            lastOut = f(p);
            have = true;
        }
        PxRgbaBytes out = lastOut;
        out.a = alpha;
        return out;
    };
    if (auto* rgba = dynamic_cast<VoTypedImageRgbaBytes*>(&image);
        rgba && image.GetPixelTag() == FourCC("Rgba")) {
        for (int32_t y = firstRow; y < endRow; ++y) {
            auto* row = reinterpret_cast<PxRgbaBytes*>(rgba->Row(y));
            for (int32_t x = 0; x < w; ++x)
                row[x] = tint(row[x]);
        }
        return;
    }
    PxRgbaBytes p;
    for (int32_t y = firstRow; y < endRow; ++y)
        for (int32_t x = 0; x < w; ++x) {
            image.GetPixelRgbaBytes(&p, x, y);
            const PxRgbaBytes out = tint(p);
            image.SetPixelRgbaBytes(&out, x, y);
        }
}

void VoInterfaceTint::ApplyFull(VoImage& image) const {
    ParallelRows(0, image.GetHeight(), image.GetWidth(),
                 [&](int32_t y0, int32_t y1) { ApplyFullRows(image, y0, y1); });
}

void VoInterfaceTint::ApplyKeyed(VoImage& image, const VoRect* area) const {
    int32_t kR = Trunc(key[0] * 255.0f), kG = Trunc(key[1] * 255.0f), kB = Trunc(key[2] * 255.0f);
    const int32_t floor = std::max(0, std::min({kR, kG, kB}));
    kR -= floor;
    kG -= floor;
    kB -= floor;
    VoRect r = image.GetBounds();
    if (area && !r.SetToIntersection(r, *area)) return;
    const TintStep step{hue, saturation, lightness, true};
    ParallelRows(r.top, r.bottom + 1, r.Width(), [&](int32_t y0, int32_t y1) {
        PxRgbaBytes p;
        for (int32_t y = y0; y < y1; ++y)
            for (int32_t x = r.left; x <= r.right; ++x) {
                image.GetPixelRgbaBytes(&p, x, y);
                const int32_t m = std::min({p.r, p.g, p.b});
                if (p.r - m < kR || p.g - m < kG || p.b - m < kB) continue;
                p = step(p);
                image.SetPixelRgbaBytes(&p, x, y);
            }
    });
}
