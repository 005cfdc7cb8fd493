// The framework's basic value types: strings and four-character codes.
#pragma once

#include <cstdint>
#include <string>

using VoString = std::string;

// A four-character code; the first character is the most significant byte ('FILE' = 0x46494C45).
using VoID = uint32_t;

constexpr VoID FourCC(const char (&s)[5]) {
    return (static_cast<VoID>(static_cast<uint8_t>(s[0])) << 24) |
           (static_cast<VoID>(static_cast<uint8_t>(s[1])) << 16) |
           (static_cast<VoID>(static_cast<uint8_t>(s[2])) << 8) | static_cast<VoID>(static_cast<uint8_t>(s[3]));
}

// The four characters of a code, most significant first.
inline VoString FourCCString(VoID id) {
    VoString s(4, ' ');
    for (int i = 0; i < 4; ++i) s[i] = static_cast<char>((id >> (24 - 8 * i)) & 0xFF);
    return s;
}
