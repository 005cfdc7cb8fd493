/*
 * Converts RGBA colours to and from two hue-based records, and packs pairs of x and y values into
 * colours and back. The byte form is the hub for hue: 16-bit colours are narrowed to bytes first,
 * and FromRgbaBytes then does the work. The hue arithmetic is in truncating integers, so a round
 * trip can shift a channel slightly. Sums on the fixed-point pairs are done on decoded floats and
 * encoded again.
 */
#include <algorithm>

#include "image/pixels/PxHsba.h"
#include "image/pixels/PxHsla.h"
#include "image/pixels/PxNumeric.h"
#include "image/pixels/PxXyFixed.h"
#include "image/pixels/PxXyFloats.h"

namespace {
PxRgbaBytes NarrowRgba64(const PxRgba64& c) {
    PxRgbaBytes b;
    b.FromRgba64(c);
    return b;
}
}  // namespace

void PxHsla::FromRgbaBytes(const PxRgbaBytes& c) {
    int32_t mx = std::max({c.r, c.g, c.b});
    int32_t mn = std::min({c.r, c.g, c.b});
    int32_t d = mx - mn;
    int32_t l = (mx + mn) * 100 / 510;
    lightness = static_cast<uint8_t>(l);
    alpha = c.a;
    // A grey has no hue, and returning here keeps d = 0 out of the divisions below.
    if (d == 0) {
        saturation = 0;
        hue = 0;
        return;
    }
    // With d above 0, mx + mn lies between 1 and 509, so neither divisor can be zero.
    saturation = static_cast<uint8_t>(l < 50 ? d * 100 / (mx + mn) : d * 100 / (510 - mx - mn));
    int32_t h;
    // On a tie red is taken before green, and green before blue. (255, 128, 0) gives 128 * 60 /
    // 255 = 30; blue above green makes the red case negative, hence the wrap by 360.
    if (c.r == mx)
        h = (c.g - c.b) * 60 / d;
    else if (c.g == mx)
        h = (c.b - c.r) * 60 / d + 120;
    else
        h = (c.r - c.g) * 60 / d + 240;
    if (h < 0) h += 360;
    if (h > 360) h -= 360;
    hue = static_cast<int16_t>(h);
}

void PxHsla::ToRgbaBytes(PxRgbaBytes& out) const {
    int32_t H = hue, S = saturation, L = lightness;
    // Set before the early returns, so black and a hue outside the sectors still receive their
    // alpha.
    out.a = alpha;
    int32_t m2 = L <= 50 ? (S + 100) * L / 100 : (S + L) - L * S / 100;
    int32_t mx = m2 * 255 / 100;
    if (mx <= 0) {
        out.r = out.g = out.b = 0;
        return;
    }
    // Inverts the lightness formula of FromRgbaBytes. Hue 30, saturation 100 and lightness 50 give
    // mx 255, mn 0 and delta 127, so a green of 128 comes back as 127.
    int32_t mn = L * 510 / 100 - mx;
    int32_t sector = H / 60;
    int32_t delta = (mx - mn) * (H - 60 * sector) / 60;
    int32_t rise = mn + delta, fall = mx - delta;
    int32_t r, g, b;
    switch (sector) {
        case 0:
        // Hue 360 lands here with delta 0 and gives the same colour as hue 0.
        case 6:
            r = mx, g = rise, b = mn;
            break;
        case 1:
            r = fall, g = mx, b = mn;
            break;
        case 2:
            r = mn, g = mx, b = rise;
            break;
        case 3:
            r = mn, g = fall, b = mx;
            break;
        case 4:
            r = rise, g = mn, b = mx;
            break;
        case 5:
            r = mx, g = mn, b = fall;
            break;
        default:
            return;
    }
    out.r = static_cast<uint8_t>(r);
    out.g = static_cast<uint8_t>(g);
    out.b = static_cast<uint8_t>(b);
}

void PxHsla::FromRgba64(const PxRgba64& c) {
    FromRgbaBytes(NarrowRgba64(c));
}

PxRgba64 PxHsla::ToRgba64() const {
    PxRgbaBytes b;
    ToRgbaBytes(b);
    return b.ToRgba64();
}

void PxHsba::FromRgbaBytes(const PxRgbaBytes& c) {
    int32_t r = c.r, g = c.g, b = c.b;
    int32_t mn = std::min({r, g, b});
    int32_t mx = std::max({r, g, b});
    brightness = static_cast<uint8_t>(std::clamp(mx * 100 / 255, 0, 100));
    // For black the divisor becomes 1 and the saturation 0.
    saturation = static_cast<uint8_t>(std::clamp(PxQuotient((mx - mn) * 100, mx == 0 ? 1 : mx), 0, 100));
    auto nz = [](int32_t v) { return v == 0 ? 1 : v; };
    int32_t h;
    // With blue lowest, the hue runs from red (0) to green (120) by green's share of the excess
    // over mn: (255, 128, 0) gives 120 * 128 / 383 = 40, where PxHsla gives 30. Greys also come
    // here; nz turns their zero divisor into 1, for hue 0.
    if (b == mn)
        h = PxQuotient(120 * (g - mn), nz(r + g - 2 * mn));
    else if (r != mn)
        h = PxQuotient(120 * (r - mn), nz(r + b - 2 * mn)) + 240;
    else
        h = PxQuotient(120 * (b - mn), nz(b + g - 2 * mn)) + 120;
    if (h < 0) h += 360;
    if (h >= 361) h -= 360;
    hue = static_cast<int16_t>(h);
    alpha = c.a;
}

void PxHsba::ToRgbaBytes(PxRgbaBytes& out) const {
    int32_t v = brightness * 255 / 100;
    int32_t s = saturation * 255 / 100;
    int32_t low = (255 - s) * v / 255;
    int32_t range = v - low;
    int32_t h = hue;
    int32_t r, g, b;
    // Solves the proportional hue for the middle channel: hue 40 at full saturation and brightness
    // gives green 255 * 40 / 80 = 127. For hues 0 to 360 the divisor in each branch is at least
    // 60.
    if (h <= 60) {
        r = v, g = low + PxQuotient(range * h, 120 - h), b = low;
    } else if (h <= 120) {
        r = low + PxQuotient(range * (120 - h), h), g = v, b = low;
    } else if (h <= 180) {
        r = low, g = v, b = low + PxQuotient(range * (h - 120), 240 - h);
    } else if (h <= 240) {
        r = low, g = low + PxQuotient(range * (240 - h), h - 120), b = v;
    } else if (h <= 300) {
        r = low + PxQuotient(range * (h - 240), 360 - h), g = low, b = v;
    } else {
        r = v, g = low, b = low + PxQuotient(range * (360 - h), h - 240);
    }
    out.r = static_cast<uint8_t>(std::clamp(r, 0, 255));
    out.g = static_cast<uint8_t>(std::clamp(g, 0, 255));
    out.b = static_cast<uint8_t>(std::clamp(b, 0, 255));
    out.a = alpha;
}

void PxHsba::FromRgba64(const PxRgba64& c) {
    FromRgbaBytes(NarrowRgba64(c));
}

// The sum is exact in double precision (an 8-bit whole part and an 8-bit multiple of the 24-bit k) and
// rounded to single precision once; float arithmetic would round the product first.
void PxXyFixed::ToFloats(float& x, float& y) const {
    const double k = static_cast<double>(1.0f / 127.0f);
    x = static_cast<float>(static_cast<double>(bytes[0]) + static_cast<double>(bytes[1]) * k);
    y = static_cast<float>(static_cast<double>(bytes[2]) + static_cast<double>(bytes[3]) * k);
}

void PxXyFixed::FromFloats(float x, float y) {
    // The fraction is stored in 127ths with the sign of the value: 1.5 becomes 1 and 63, -1.5
    // becomes -1 and -63.
    auto encode = [](float v, int8_t& whole, int8_t& part) {
        whole = static_cast<int8_t>(PxTruncLow8(v));
        // In double precision, as the 127.0 says: a float product would round 0.99999999 up to 1.
        part =
            static_cast<int8_t>(PxTruncLow8((static_cast<double>(v) - static_cast<double>(whole)) * 127.0));
    };
    encode(x, bytes[0], bytes[1]);
    encode(y, bytes[2], bytes[3]);
}

// Going through floats lets the fraction carry: 1 + 100/127 plus 100/127 has whole part 2, while
// the two part bytes added directly would exceed an int8_t.
void PxXyFixed::Add(const PxXyFixed& o) {
    float x, y, ox, oy;
    ToFloats(x, y);
    o.ToFloats(ox, oy);
    FromFloats(x + ox, y + oy);
}

void PxXyFixed::AddScaled(const PxXyFixed& o, float f) {
    float x, y, ox, oy;
    ToFloats(x, y);
    o.ToFloats(ox, oy);
    FromFloats(x + ox * f, y + oy * f);
}

// t is not limited to 0..1 here, so values outside it extrapolate.
void PxXyFixed::Lerp(const PxXyFixed& o, float t) {
    float x, y, ox, oy;
    ToFloats(x, y);
    o.ToFloats(ox, oy);
    FromFloats(ox * t + x * (1.0f - t), oy * t + y * (1.0f - t));
}

PxRgba64 PxXyFixed::ToRgba64() const {
    auto w = [](int8_t v) { return static_cast<uint16_t>(static_cast<int32_t>(v) * 257); };
    return PxRgba64(w(bytes[0]), w(bytes[1]), w(bytes[2]), w(bytes[3]));
}

void PxXyFixed::FromRgba64(const PxRgba64& c) {
    bytes[0] = static_cast<int8_t>(c.r >> 8);
    bytes[1] = static_cast<int8_t>(c.g >> 8);
    bytes[2] = static_cast<int8_t>(c.b >> 8);
    bytes[3] = static_cast<int8_t>(c.a >> 8);
}

PxRgba64 PxXyFloats::ToRgba64() const {
    // Only the low 16 bits of the scaled whole part are kept: 3.7 becomes 3 * 257 = 771. The
    // unsigned product wraps where a signed one could overflow.
    uint16_t a = static_cast<uint16_t>(static_cast<uint32_t>(PxTruncInt(x)) * 257u);
    uint16_t b = static_cast<uint16_t>(static_cast<uint32_t>(PxTruncInt(y)) * 257u);
    return PxRgba64(a, b, a, b);
}

// y comes from green, where ToRgba64 puts it, so that a round trip keeps both components.
void PxXyFloats::FromRgba64(const PxRgba64& c) {
    x = static_cast<float>(c.r >> 8);
    y = static_cast<float>(c.g >> 8);
}
