// The one-byte choices of a surface material. Letters stand for their character codes, numbers for the
// byte itself (preset pictures 1, 2, ...); any byte is a valid value, kept and streamed as it is.
#pragma once

#include <cstdint>

// Kind of the reflection map: 'N' none; 'C', 'G', 'S', 'I' and 1..18 the panel's maps; 'P' and 'B' the
// generated pictures; 'U' the picture of "ReflectionFile".
enum class VoReflectionMapType : uint8_t {
    kNone = 'N',
    kC = 'C',
    kG = 'G',
    kS = 'S',
    kI = 'I',
    kStreaks = 'P',
    kRings = 'B',
    kFile = 'U',
};

// Kind of the bump map: 'N' none; 'C', 'M', 'D' the built-in "Cloth.jpg", "Striated.jpg", "Dimpled.jpg";
// 1..30 the panel's maps; 'U' the picture of "BumpFile".
enum class VoBumpMapType : uint8_t {
    kNone = 'N',
    kCloth = 'C',
    kStriated = 'M',
    kDimpled = 'D',
    kFile = 'U',
};

// Kind of the environment map: 'N' none; 1..22 preset pictures named by "EnvFile"; 'C' the picture of
// "EnvFile".
enum class VoEnvironmentMapType : uint8_t {
    kNone = 'N',
    kFile = 'C',
};

// Kind of the texture map: 'N' none; 1..32 preset pictures named by "TextureFile"; 'C' the picture of
// "TextureFile".
enum class VoTextureMapType : uint8_t {
    kNone = 'N',
    kFile = 'C',
};

// How a map is laid on the surface: 'U', 'R', 'S', 'T', 'H', 'V'.
enum class VoMapTransform : uint8_t {
    kU = 'U',
    kR = 'R',
    kS = 'S',
    kT = 'T',
    kH = 'H',
    kV = 'V',
};

// Bevel profile: 'A', 'R', 'C', 'B', 'M', 'F', 'D', 'T', 'L', 'N', 'W', 'H'.
enum class VoBevelType : uint8_t {
    kA = 'A',
    kR = 'R',
    kC = 'C',
    kB = 'B',
    kM = 'M',
    kF = 'F',
    kD = 'D',
    kT = 'T',
    kL = 'L',
    kN = 'N',
    kW = 'W',
    kH = 'H',
};

// Any byte as a choice of kind E.
template <class E>
constexpr E MaterialChoice(uint8_t value) {
    return static_cast<E>(value);
}
template <class E>
constexpr uint8_t MaterialChoiceByte(E value) {
    return static_cast<uint8_t>(value);
}
