// Basic types of the OS layer: the subset of Win32's vocabulary that the platform layer speaks.
// Handles are pointer-sized opaque values, unique within a run.
#pragma once

#include <cstdint>

namespace os {

using BOOL = int32_t;
using BYTE = uint8_t;
using WORD = uint16_t;
using DWORD = uint32_t;
using UINT = uint32_t;
using LONG = int32_t;
using SHORT = int16_t;
using USHORT = uint16_t;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;
using LONG_PTR = intptr_t;
using COLORREF = uint32_t;
using ATOM = uint16_t;

inline constexpr BOOL TRUE = 1;
inline constexpr BOOL FALSE = 0;

// Each handle name becomes a pointer to its own struct that is declared but not defined, so mixing
// up, say, an HPEN and an HBRUSH fails to compile.
#define OS_DECLARE_HANDLE(name) \
    struct name##__;            \
    using name = name##__*
OS_DECLARE_HANDLE(HWND);
OS_DECLARE_HANDLE(HDC);
OS_DECLARE_HANDLE(HBITMAP);
OS_DECLARE_HANDLE(HBRUSH);
OS_DECLARE_HANDLE(HPEN);
OS_DECLARE_HANDLE(HFONT);
OS_DECLARE_HANDLE(HRGN);
OS_DECLARE_HANDLE(HMENU);
OS_DECLARE_HANDLE(HCURSOR);
OS_DECLARE_HANDLE(HICON);
OS_DECLARE_HANDLE(HINSTANCE);
OS_DECLARE_HANDLE(HACCEL);
OS_DECLARE_HANDLE(HDROP);
OS_DECLARE_HANDLE(HRSRC);
#undef OS_DECLARE_HANDLE
using HGDIOBJ = void*;
using HGLOBAL = void*;
using HANDLE = void*;
using HMODULE = HINSTANCE;

// Not constexpr, since a reinterpret_cast cannot appear in a constant expression. It differs from
// null, so a null test does not catch it.
inline const HANDLE INVALID_HANDLE_VALUE = reinterpret_cast<HANDLE>(static_cast<intptr_t>(-1));

struct POINT {
    LONG x = 0;
    LONG y = 0;
};

struct SIZE {
    LONG cx = 0;
    LONG cy = 0;
};

// Right and bottom are exclusive, as on Windows.
struct RECT {
    LONG left = 0;
    LONG top = 0;
    LONG right = 0;
    LONG bottom = 0;
};

// The result is unsigned: a packed coordinate of -1 comes back as 65535 until cast to SHORT.
inline constexpr WORD LOWORD(uintptr_t v) {
    return static_cast<WORD>(v & 0xFFFF);
}
inline constexpr WORD HIWORD(uintptr_t v) {
    return static_cast<WORD>((v >> 16) & 0xFFFF);
}
// Going through uint32_t keeps a negative high half from sign-extending into the upper bits of a
// 64-bit LPARAM: (0, -1) gives 0xFFFF0000.
inline constexpr LPARAM MAKELPARAM(int lo, int hi) {
    return static_cast<LPARAM>(static_cast<uint32_t>((lo & 0xFFFF) | ((hi & 0xFFFF) << 16)));
}
// Red is the low byte: RGB(1, 2, 3) is 0x030201.
inline constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) {
    return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) | (static_cast<COLORREF>(b) << 16);
}

}  // namespace os
