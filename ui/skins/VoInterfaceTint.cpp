#include "ui/skins/VoInterfaceTint.h"

#include <algorithm>

#include "core/parallel/VoParallel.h"
#include "core/settings/VoGlobals.h"
#include "core/settings/VoPreferenceObj.h"
#include "image/core/VoTypedImage.h"
#include "image/pixels/PxHsla.h"

namespace {

int32_t Trunc(float v) {
    return static_cast<int32_t>(v);
}

// The hue turned and brought back into 0..359 whatever the turn's sign.
int16_t Turn(int32_t hue, int32_t turn) {
    return static_cast<int16_t>(((hue + 360 + turn) % 360 + 360) % 360);
}

// The pixel's colour bytes after the full form; alpha is kept.
struct FullTint {
    int32_t turn, lightness;
    float saturation;

    PxRgbaBytes operator()(const PxRgbaBytes& in) const {
        PxHsla hsl;
        hsl.FromRgbaBytes(in);
        hsl.hue = Turn(hsl.hue, turn);
        hsl.saturation = static_cast<uint8_t>(std::clamp(Trunc(hsl.saturation * saturation), 0, 100));
        hsl.lightness = static_cast<uint8_t>(std::clamp(hsl.lightness + lightness, 0, 100));
        PxRgbaBytes out = in;
        hsl.ToRgbaBytes(out);
        out.a = in.a;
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
    // No turn, the saturation kept and no lightness change is the untinted interface: drawn as is, not
    // through the lossy colour conversion.
    if (pref->GetHue() == 0.0f && pref->GetSat() == 1.0f && pref->GetLum() == 0.0f) return tint;
    tint.present = true;
    tint.hue = pref->GetHue();
    tint.saturation = pref->GetSat();
    tint.lightness = pref->GetLum();
    std::copy(pref->GetSelect(), pref->GetSelect() + 3, tint.key);
    return tint;
}

void VoInterfaceTint::ApplyFullRows(VoImage& image, int32_t firstRow, int32_t endRow) const {
    const FullTint f{Trunc(hue * 360.0f), Trunc(lightness * 100.0f), saturation};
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
    const int32_t turn = Trunc(hue * 360.0f), sat = Trunc(saturation * 100.0f),
                  light = Trunc(lightness * 100.0f);
    ParallelRows(r.top, r.bottom + 1, r.Width(), [&](int32_t y0, int32_t y1) {
        PxRgbaBytes p;
        for (int32_t y = y0; y < y1; ++y)
            for (int32_t x = r.left; x <= r.right; ++x) {
                image.GetPixelRgbaBytes(&p, x, y);
                const int32_t m = std::min({p.r, p.g, p.b});
                if (p.r - m < kR || p.g - m < kG || p.b - m < kB) continue;
                PxHsla hsl;
                hsl.FromRgbaBytes(p);
                hsl.hue = Turn(hsl.hue, turn);
                hsl.saturation = static_cast<uint8_t>(std::clamp(hsl.saturation + sat, 0, 100));
                hsl.lightness = static_cast<uint8_t>(std::clamp(hsl.lightness + light, 0, 100));
                const uint8_t alpha = p.a;
                hsl.ToRgbaBytes(p);
                p.a = alpha;
                image.SetPixelRgbaBytes(&p, x, y);
            }
    });
}
