/*
 * Hashes styles in two layers: HashTextStyle starts from the glyph hash and mixes in the remaining
 * fields. A hash must not use a field that its matching equality test ignores, or equal styles
 * could hash differently.
 */
#include "ui/canvas/VoTextStyleHash.h"

#include <cstring>
#include <functional>
#include <string>

namespace {

void StyleHashMix(size_t& h, uint64_t v) {
    // The shifted copies of h make the result depend on the order of mixing, so exchanging the two
    // scales normally gives another hash.
    h ^= std::hash<uint64_t>()(v) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
}

// 0 and -0 are equal styles, so they hash alike.
uint32_t Bits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return f == 0.0f ? 0u : u;
}

}  // namespace

size_t HashGlyphs(const VoTextStyle& s) {
    size_t h = std::hash<std::string>()(s.face);
    StyleHashMix(h, static_cast<uint32_t>(s.faceFlags));
    StyleHashMix(h, Bits(s.size));
    StyleHashMix(h, s.orientation);
    StyleHashMix(h, Bits(s.horizontalScale));
    StyleHashMix(h, Bits(s.verticalScale));
    return h;
}

bool SameGlyphs(const VoTextStyle& a, const VoTextStyle& b) {
    return a.face == b.face && a.faceFlags == b.faceFlags && a.size == b.size &&
           a.orientation == b.orientation && a.horizontalScale == b.horizontalScale &&
           a.verticalScale == b.verticalScale;
}

size_t HashTextStyle(const VoTextStyle& s) {
    size_t h = HashGlyphs(s);
    StyleHashMix(h, static_cast<uint32_t>(s.second));
    StyleHashMix(h, static_cast<uint32_t>(s.tracking));
    StyleHashMix(h, static_cast<uint32_t>(s.baseline));
    // The four channels fill one 64-bit value without overlap: r = 1 and g = 2 with the others 0
    // give 0x20001. Each is widened first because a 16-bit value is promoted only to int, too
    // narrow for a shift by 32 or 48.
    StyleHashMix(h, uint64_t(s.color.r) | uint64_t(s.color.g) << 16 | uint64_t(s.color.b) << 32 |
                        uint64_t(s.color.a) << 48);
    StyleHashMix(h, Bits(s.lastFloat));
    return h;
}
