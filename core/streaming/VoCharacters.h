// ASCII character classes of the encodings (letters are A-Z and a-z only).
#pragma once

inline bool VoIsLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
inline bool VoIsDigit(char c) {
    return c >= '0' && c <= '9';
}
inline bool VoIsLetterOrDigit(char c) {
    return VoIsLetter(c) || VoIsDigit(c);
}
// The value of a hexadecimal digit, or -1.
inline int VoHexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}
