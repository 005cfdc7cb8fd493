// What the typed-image template needs of a pixel type: its constants, its place in a row, its conversions
// to and from the four canonical forms, its mix, its channel map, and the rules that differ between kinds
// (the own over rule of same-kind composites, exclusive-or drawing, the cleared pixel). Each pixel type
// specialises VoPixelTraits; VoPixelTraitsBase gives the defaults that most types share, and a
// specialisation overrides a default simply by declaring a static member of the same name.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#include "core/VoTypes.h"
#include "core/pixels/PxRgba64.h"
#include "image/pixels/PxAlphaByte.h"
#include "image/pixels/PxGrayABytes.h"
#include "image/pixels/PxGrayBit.h"
#include "image/pixels/PxGrayByte.h"
#include "image/pixels/PxRgb48.h"
#include "image/pixels/PxRgbBytes.h"
#include "image/pixels/PxRgbaBytes.h"

static_assert(std::endian::native == std::endian::little, "pixel rows store 16-bit words little-endian");

template <class Px>
struct VoPixelTraits;

// Bytes one channel takes in GetChannel/SetChannel, from the bits per channel.
constexpr int32_t VoChannelBytes(int32_t bitsPerChannel) {
    return bitsPerChannel <= 8 ? 1 : bitsPerChannel <= 16 ? 2 : 4;
}

template <class Px>
struct VoPixelTraitsBase {
    using Pixel = Px;

    // Byte-aligned types whose value layout is their storage layout; memcpy keeps unaligned rows legal.
    static Px Load(const uint8_t* row, int32_t x) {
        Px p;
        std::memcpy(&p, row + static_cast<size_t>(x) * sizeof(Px), sizeof(Px));
        return p;
    }
    static void Store(uint8_t* row, int32_t x, const Px& p) {
        std::memcpy(row + static_cast<size_t>(x) * sizeof(Px), &p, sizeof(Px));
    }

    // Conversions through 16-bit RGBA unless a type says otherwise.
    static PxRgba64 ToRgba64(const Px& p) { return p.ToRgba64(); }
    static void FromRgba64(Px& p, const PxRgba64& c) { p.FromRgba64(c); }
    static PxRgbaBytes ToRgbaBytes(const Px& p) {
        PxRgbaBytes b;
        b.FromRgba64(VoPixelTraits<Px>::ToRgba64(p));
        return b;
    }
    static void FromRgbaBytes(Px& p, const PxRgbaBytes& c) { VoPixelTraits<Px>::FromRgba64(p, c.ToRgba64()); }
    static PxRgbBytes ToRgbBytes(const Px& p) { return VoPixelTraits<Px>::ToRgbaBytes(p).ToRgbBytes(); }
    static void FromRgbBytes(Px& p, const PxRgbBytes& c) {
        PxRgbaBytes b;
        b.FromRgbBytes(c);
        VoPixelTraits<Px>::FromRgbaBytes(p, b);
    }
    static uint8_t ToByte(const Px& p) { return VoPixelTraits<Px>::ToRgbaBytes(p).a; }
    static void FromByte(Px& p, uint8_t v) {
        PxRgbaBytes b;
        b.FromAlphaByte(v);
        VoPixelTraits<Px>::FromRgbaBytes(p, b);
    }

    // The pixel a read outside the image gives: transparent black converted.
    static Px OutsidePixel() {
        Px p{};
        VoPixelTraits<Px>::FromRgba64(p, kRgba64ClearBlack);
        return p;
    }
    // What Clear and vacated pixels hold: every byte 0 unless a type says otherwise.
    static Px ZeroPixel() {
        Px p;
        std::memset(static_cast<void*>(&p), 0, sizeof(Px));
        return p;
    }
    // Clear: true sets the whole buffer, row padding included, to 0; false stores ZeroPixel into every
    // pixel and leaves the padding alone.
    static constexpr bool kClearWholeBuffer = false;
    // What ClearRect stores.
    static Px ClearRectPixel() { return VoPixelTraits<Px>::ZeroPixel(); }
    // What Scroll leaves where no content arrives: the pixel made from the one-byte value 0.
    static Px BlankPixel() {
        Px p{};
        VoPixelTraits<Px>::FromByte(p, 0);
        return p;
    }

    static void Lerp(Px& d, const Px& o, float t) { d.Lerp(o, t); }
    static void* ChannelPtr(Px& p, int16_t channel) { return p.ChannelPtr(channel); }
    // The own rule of a same-kind composite at full opacity: a copy unless a type says otherwise.
    static void OverRule(Px& d, const Px& s) { d = s; }
    // Same-kind composites below full opacity: false goes through 16-bit RGBA with the source alpha scaled;
    // true applies OverRuleWithOpacity to the stored pixels.
    static constexpr bool kOwnRuleBelowFull = false;
    // Samplers outside the image: false gives the outside pixel converted to the form asked for; true
    // gives transparent black in that form, as the checked reads do.
    static constexpr bool kSampleOutsideAsClear = false;
    static void OverRuleWithOpacity(Px& d, const Px& s, float) { VoPixelTraits<Px>::OverRule(d, s); }
    // Mean intensity 0..1 of the bilinear luminance sampler.
    static float Luminance(const Px& p) {
        if constexpr (VoPixelTraits<Px>::kBitsPerChannel > 8) {
            const PxRgba64 c = VoPixelTraits<Px>::ToRgba64(p);
            return static_cast<float>(uint32_t(c.r) + c.g + c.b) * (1.0f / (3.0f * 65535.0f));
        } else {
            const PxRgbaBytes c = VoPixelTraits<Px>::ToRgbaBytes(p);
            return static_cast<float>(uint32_t(c.r) + c.g + c.b) * (1.0f / 765.0f);
        }
    }
    // Exclusive-or drawing: the bytes of the record.
    static void Xor(Px& d, const Px& s) {
        uint8_t* db = reinterpret_cast<uint8_t*>(&d);
        const uint8_t* sb = reinterpret_cast<const uint8_t*>(&s);
        for (size_t i = 0; i < sizeof(Px); ++i)
            db[i] ^= sb[i];
    }

    // Drawing by coverage (soft polygon edges, weight masks): the drawn pixel mixed in by the weight.
    static void BlendWithOpacity(Px& d, const Px& s, float weight) { VoPixelTraits<Px>::Lerp(d, s, weight); }
    // A masked composite lays the source colour, its alpha already scaled by mask and opacity, on by the
    // kind's own over rule after converting it.
    static void MaskComposite(Px& d, const PxRgba64& weighted) {
        Px s{};
        VoPixelTraits<Px>::FromRgba64(s, weighted);
        VoPixelTraits<Px>::OverRule(d, s);
    }
    // One channel value as GetChannel and SetChannel move it (1, 2 or 4 bytes by bits per channel).
    static void ReadChannel(const Px& p, int16_t channel, void* out) {
        Px copy = p;
        std::memcpy(out, VoPixelTraits<Px>::ChannelPtr(copy, channel),
                    VoChannelBytes(VoPixelTraits<Px>::kBitsPerChannel));
    }
    static void WriteChannel(Px& p, int16_t channel, const void* in) {
        std::memcpy(VoPixelTraits<Px>::ChannelPtr(p, channel), in,
                    VoChannelBytes(VoPixelTraits<Px>::kBitsPerChannel));
    }
};

template <>
struct VoPixelTraits<PxGrayByte> : VoPixelTraitsBase<PxGrayByte> {
    static constexpr VoID kPixelTag = FourCC("GraB"), kCanonicalTag = FourCC("GraB");
    static constexpr int32_t kBitsPerPixel = 8, kBytesPerPixel = 1, kBitsPerChannel = 8, kChannelCount = 1;
    static constexpr bool kHasAlpha = false;
    static constexpr const char* kStreamClassName = "VoImageGrayByte";
    static constexpr bool kClearWholeBuffer = true;

    static PxRgbaBytes ToRgbaBytes(const PxGrayByte& p) { return PxRgbaBytes(p.grey, p.grey, p.grey, 255); }
    static void FromRgbaBytes(PxGrayByte& p, const PxRgbaBytes& c) { p.grey = c.ToRgbBytes().Grey(); }
    static PxRgbBytes ToRgbBytes(const PxGrayByte& p) { return PxRgbBytes(p.grey, p.grey, p.grey); }
    static void FromRgbBytes(PxGrayByte& p, const PxRgbBytes& c) { p.grey = c.Grey(); }
    static uint8_t ToByte(const PxGrayByte&) { return 255; }
    // A grey pixel has no alpha: it takes its default value.
    static void FromByte(PxGrayByte& p, uint8_t) { p.grey = 0; }
    // Without alpha the source byte replaces the pixel whatever the opacity.
    static constexpr bool kOwnRuleBelowFull = true;
    static constexpr bool kSampleOutsideAsClear = true;
    static float Luminance(const PxGrayByte& p) { return static_cast<float>(p.grey) / 255.0f; }
    static void BlendWithOpacity(PxGrayByte& d, const PxGrayByte& s, float) { d = s; }
};

template <>
struct VoPixelTraits<PxGrayABytes> : VoPixelTraitsBase<PxGrayABytes> {
    static constexpr VoID kPixelTag = FourCC("GraA"), kCanonicalTag = FourCC("GraB");
    static constexpr int32_t kBitsPerPixel = 16, kBytesPerPixel = 2, kBitsPerChannel = 8, kChannelCount = 2;
    static constexpr bool kHasAlpha = true;
    static constexpr const char* kStreamClassName = "VoImageGrayABytes";
    static constexpr bool kClearWholeBuffer = true;

    static PxRgbaBytes ToRgbaBytes(const PxGrayABytes& p) {
        return PxRgbaBytes(p.grey, p.grey, p.grey, p.alpha);
    }
    static void FromRgbaBytes(PxGrayABytes& p, const PxRgbaBytes& c) {
        p = PxGrayABytes(c.ToRgbBytes().Grey(), c.a);
    }
    static PxRgbBytes ToRgbBytes(const PxGrayABytes& p) { return PxRgbBytes(p.grey, p.grey, p.grey); }
    static void FromRgbBytes(PxGrayABytes& p, const PxRgbBytes& c) { p = PxGrayABytes(c.Grey(), 255); }
    static uint8_t ToByte(const PxGrayABytes& p) { return p.alpha; }
    static void FromByte(PxGrayABytes& p, uint8_t v) { p = PxGrayABytes(255, v); }
    static void OverRule(PxGrayABytes& d, const PxGrayABytes& s) { d.BlendOver(s); }
    static constexpr bool kOwnRuleBelowFull = true;
    static constexpr bool kSampleOutsideAsClear = true;
    static void OverRuleWithOpacity(PxGrayABytes& d, const PxGrayABytes& s, float opacity) {
        PxGrayABytes scaled(s.grey, static_cast<uint8_t>(PxScaledAlpha(s.alpha, opacity)));
        d.BlendOver(scaled);
    }
    static float Luminance(const PxGrayABytes& p) { return static_cast<float>(p.grey) / 255.0f; }
    static void BlendWithOpacity(PxGrayABytes& d, const PxGrayABytes& s, float weight) {
        d.BlendOverWithOpacity(s, weight);
    }
    // Opaque black, unlike Clear's transparent black.
    static PxGrayABytes ClearRectPixel() { return PxGrayABytes(0, 255); }
};

template <>
struct VoPixelTraits<PxAlphaByte> : VoPixelTraitsBase<PxAlphaByte> {
    static constexpr VoID kPixelTag = FourCC("AlpB"), kCanonicalTag = FourCC("AlpB");
    static constexpr int32_t kBitsPerPixel = 8, kBytesPerPixel = 1, kBitsPerChannel = 8, kChannelCount = 1;
    static constexpr bool kHasAlpha = true;
    static constexpr const char* kStreamClassName = "VoImageAlphaByte";
    static constexpr bool kClearWholeBuffer = true;

    static PxRgbaBytes ToRgbaBytes(const PxAlphaByte& p) { return PxRgbaBytes(255, 255, 255, p.value); }
    static void FromRgbaBytes(PxAlphaByte& p, const PxRgbaBytes& c) { p.value = c.a; }
    static PxRgbBytes ToRgbBytes(const PxAlphaByte& p) { return p.ToRgbBytes(); }
    static void FromRgbBytes(PxAlphaByte& p, const PxRgbBytes& c) { p.FromRgbBytes(c); }
    static uint8_t ToByte(const PxAlphaByte& p) { return p.value; }
    static void FromByte(PxAlphaByte& p, uint8_t v) { p.value = v; }
    // A union of coverage.
    static void OverRule(PxAlphaByte& d, const PxAlphaByte& s) {
        d.value = static_cast<uint8_t>(d.value + (s.value * (255 - d.value)) / 255);
    }
    static float Luminance(const PxAlphaByte& p) { return static_cast<float>(p.value) * (1.0f / 255.0f); }
    static void BlendWithOpacity(PxAlphaByte& d, const PxAlphaByte& s, float weight) {
        const float v = static_cast<float>(d.value) + static_cast<float>(s.value) *
                                                          static_cast<float>(255 - d.value) *
                                                          PxClampUnit(weight) / 255.0f;
        d.value = static_cast<uint8_t>(v);
    }
};

template <>
struct VoPixelTraits<PxRgbBytes> : VoPixelTraitsBase<PxRgbBytes> {
    static constexpr VoID kPixelTag = FourCC("RG24"), kCanonicalTag = FourCC("Rgba");
    static constexpr int32_t kBitsPerPixel = 24, kBytesPerPixel = 3, kBitsPerChannel = 8, kChannelCount = 3;
    static constexpr bool kHasAlpha = false;
    static constexpr const char* kStreamClassName = "VoImageRgbBytes";
    static constexpr bool kClearWholeBuffer = true;

    static PxRgbaBytes ToRgbaBytes(const PxRgbBytes& p) { return PxRgbaBytes(p.r, p.g, p.b, 255); }
    static void FromRgbaBytes(PxRgbBytes& p, const PxRgbaBytes& c) { p = c.ToRgbBytes(); }
    static PxRgbBytes ToRgbBytes(const PxRgbBytes& p) { return p; }
    static void FromRgbBytes(PxRgbBytes& p, const PxRgbBytes& c) { p = c; }
    static uint8_t ToByte(const PxRgbBytes& p) { return p.Grey(); }
    static void FromByte(PxRgbBytes& p, uint8_t v) { p = PxRgbBytes(v, v, v); }
    static void BlendWithOpacity(PxRgbBytes& d, const PxRgbBytes& s, float weight) {
        d.BlendWithOpacity(s, weight);
    }
};

template <>
struct VoPixelTraits<PxRgbaBytes> : VoPixelTraitsBase<PxRgbaBytes> {
    static constexpr VoID kPixelTag = FourCC("Rgba"), kCanonicalTag = FourCC("Rgba");
    static constexpr int32_t kBitsPerPixel = 32, kBytesPerPixel = 4, kBitsPerChannel = 8, kChannelCount = 4;
    static constexpr bool kHasAlpha = true;
    static constexpr const char* kStreamClassName = "VoImageRgbaBytes";

    static PxRgbaBytes ToRgbaBytes(const PxRgbaBytes& p) { return p; }
    static void FromRgbaBytes(PxRgbaBytes& p, const PxRgbaBytes& c) { p = c; }
    static PxRgbBytes ToRgbBytes(const PxRgbaBytes& p) { return p.ToRgbBytes(); }
    static void FromRgbBytes(PxRgbaBytes& p, const PxRgbBytes& c) { p.FromRgbBytes(c); }
    static uint8_t ToByte(const PxRgbaBytes& p) { return p.a; }
    static void FromByte(PxRgbaBytes& p, uint8_t v) { p.FromAlphaByte(v); }
    static void OverRule(PxRgbaBytes& d, const PxRgbaBytes& s) { d.BlendOver(s); }
    static void BlendWithOpacity(PxRgbaBytes& d, const PxRgbaBytes& s, float weight) {
        d.BlendOverWithOpacity(s, weight);
    }
    // Exclusive-or drawing keeps the pixel's alpha.
    static void Xor(PxRgbaBytes& d, const PxRgbaBytes& s) {
        d.b ^= s.b;
        d.g ^= s.g;
        d.r ^= s.r;
    }
};

// Eight pixels a byte, the leftmost in the most significant bit; only the pixel's own bit is written.
template <>
struct VoPixelTraits<PxGrayBit> : VoPixelTraitsBase<PxGrayBit> {
    static constexpr VoID kPixelTag = FourCC("GrBt"), kCanonicalTag = FourCC("GraB");
    static constexpr int32_t kBitsPerPixel = 1, kBytesPerPixel = 1, kBitsPerChannel = 1, kChannelCount = 1;
    static constexpr bool kHasAlpha = false;
    static constexpr const char* kStreamClassName = "VoImageGrayBit";
    static constexpr bool kClearWholeBuffer = true;

    static uint8_t Mask(int32_t x) { return static_cast<uint8_t>(0x80u >> (x & 7)); }
    static PxGrayBit Load(const uint8_t* row, int32_t x) { return PxGrayBit((row[x >> 3] & Mask(x)) != 0); }
    static void Store(uint8_t* row, int32_t x, const PxGrayBit& p) {
        uint8_t& byte = row[x >> 3];
        byte = p.IsSet() ? static_cast<uint8_t>(byte | Mask(x)) : static_cast<uint8_t>(byte & ~Mask(x));
    }

    static PxRgbaBytes ToRgbaBytes(const PxGrayBit& p) {
        return p.IsSet() ? PxRgbaBytes(255, 255, 255, 255) : PxRgbaBytes(0, 0, 0, 0);
    }
    // White above half of full scale: a channel sum of 383 and more.
    static void FromRgbaBytes(PxGrayBit& p, const PxRgbaBytes& c) { p.Set(uint32_t(c.r) + c.g + c.b > 382u); }
    static PxRgbBytes ToRgbBytes(const PxGrayBit& p) {
        return p.IsSet() ? PxRgbBytes(255, 255, 255) : PxRgbBytes(0, 0, 0);
    }
    static void FromRgbBytes(PxGrayBit& p, const PxRgbBytes& c) { p.Set(uint32_t(c.r) + c.g + c.b > 382u); }
    static uint8_t ToByte(const PxGrayBit& p) { return p.IsSet() ? 255 : 0; }
    static void FromByte(PxGrayBit& p, uint8_t v) { p.Set(v > 127); }
    // The channel is the pixel's bit as 0 or 1.
    static void* ChannelPtr(PxGrayBit& p, int16_t) {
        p.bits &= 1;
        return &p.bits;
    }
    // No mix: set when d + t x o > 0.5, bits as 0.0 or 1.0.
    static void Lerp(PxGrayBit& d, const PxGrayBit& o, float t) {
        const float v = (d.IsSet() ? 1.0f : 0.0f) + PxClampUnit(t) * (o.IsSet() ? 1.0f : 0.0f);
        d.Set(v > 0.5f);
    }
    static void OverRule(PxGrayBit& d, const PxGrayBit& s) { d.Set(d.IsSet() || s.IsSet()); }
    static void BlendWithOpacity(PxGrayBit& d, const PxGrayBit& s, float) { OverRule(d, s); }
    static float Luminance(const PxGrayBit& p) { return p.IsSet() ? 1.0f : 0.0f; }
    static void Xor(PxGrayBit& d, const PxGrayBit& s) { d.Set(d.IsSet() != s.IsSet()); }
};

template <>
struct VoPixelTraits<PxRgba64> : VoPixelTraitsBase<PxRgba64> {
    static constexpr VoID kPixelTag = FourCC("Rg64"), kCanonicalTag = FourCC("Rgba");
    static constexpr int32_t kBitsPerPixel = 64, kBytesPerPixel = 8, kBitsPerChannel = 16, kChannelCount = 4;
    static constexpr bool kHasAlpha = true;
    static constexpr const char* kStreamClassName = "VoImageRgba64";

    static PxRgba64 ToRgba64(const PxRgba64& p) { return p; }
    static void FromRgba64(PxRgba64& p, const PxRgba64& c) { p = c; }
    static uint8_t ToByte(const PxRgba64& p) { return static_cast<uint8_t>(p.a >> 8); }
    static void FromByte(PxRgba64& p, uint8_t v) { p = PxRgba64(65535, 65535, 65535, v * 257); }
    static void OverRule(PxRgba64& d, const PxRgba64& s) { d.BlendOver(s); }
    static void BlendWithOpacity(PxRgba64& d, const PxRgba64& s, float weight) {
        d.BlendOverWithOpacity(s, weight);
    }
};

// Stored red, green, blue (16-bit little-endian words), the reverse of the value's blue, green, red.
template <>
struct VoPixelTraits<PxRgb48> : VoPixelTraitsBase<PxRgb48> {
    static constexpr VoID kPixelTag = FourCC("RG48"), kCanonicalTag = FourCC("Rgba");
    static constexpr int32_t kBitsPerPixel = 48, kBytesPerPixel = 6, kBitsPerChannel = 16, kChannelCount = 3;
    static constexpr bool kHasAlpha = false;
    static constexpr const char* kStreamClassName = "VoImageRgb48";

    static PxRgb48 Load(const uint8_t* row, int32_t x) {
        uint16_t w[3];
        std::memcpy(w, row + static_cast<size_t>(x) * 6, 6);
        return PxRgb48(w[0], w[1], w[2]);
    }
    static void Store(uint8_t* row, int32_t x, const PxRgb48& p) {
        const uint16_t w[3] = {p.r, p.g, p.b};
        std::memcpy(row + static_cast<size_t>(x) * 6, w, 6);
    }
    static uint8_t ToByte(const PxRgb48& p) {
        return static_cast<uint8_t>(((p.r >> 8) + (p.g >> 8) + (p.b >> 8)) / 3);
    }
    static void FromByte(PxRgb48& p, uint8_t v) { p = PxRgb48(v * 257, v * 257, v * 257); }
    static void BlendWithOpacity(PxRgb48& d, const PxRgb48& s, float weight) {
        d.BlendWithOpacity(s, weight);
    }
};
