// Keys as a PC keyboard reports them: set-1 scan codes (with the extended bit for the keys of the
// navigation block, the right-hand modifiers and the keypad's Enter and '/'), the names of keys and
// their characters on a US layout.
#include <cstdio>
#include <cstring>

#include "os/Input.h"

namespace os {

namespace {

// A virtual key, its scan code and whether the key sits in the extended block.
struct ScanEntry {
    int vk;
    int scan;
    bool extended;
};

// Side-specific modifiers come first so that the scan-to-key direction finds the generic key only
// where no side was told.
constexpr ScanEntry kScanCodes[] = {
    {VK_ESCAPE, 0x01, false},
    {'1', 0x02, false},
    {'2', 0x03, false},
    {'3', 0x04, false},
    {'4', 0x05, false},
    {'5', 0x06, false},
    {'6', 0x07, false},
    {'7', 0x08, false},
    {'8', 0x09, false},
    {'9', 0x0A, false},
    {'0', 0x0B, false},
    {VK_OEM_MINUS, 0x0C, false},
    {VK_OEM_PLUS, 0x0D, false},
    {VK_BACK, 0x0E, false},
    {VK_TAB, 0x0F, false},
    {'Q', 0x10, false},
    {'W', 0x11, false},
    {'E', 0x12, false},
    {'R', 0x13, false},
    {'T', 0x14, false},
    {'Y', 0x15, false},
    {'U', 0x16, false},
    {'I', 0x17, false},
    {'O', 0x18, false},
    {'P', 0x19, false},
    {VK_OEM_4, 0x1A, false},
    {VK_OEM_6, 0x1B, false},
    {VK_RETURN, 0x1C, false},
    {VK_CONTROL, 0x1D, false},
    {VK_LCONTROL, 0x1D, false},
    {VK_RCONTROL, 0x1D, true},
    {'A', 0x1E, false},
    {'S', 0x1F, false},
    {'D', 0x20, false},
    {'F', 0x21, false},
    {'G', 0x22, false},
    {'H', 0x23, false},
    {'J', 0x24, false},
    {'K', 0x25, false},
    {'L', 0x26, false},
    {VK_OEM_1, 0x27, false},
    {VK_OEM_7, 0x28, false},
    {VK_OEM_3, 0x29, false},
    {VK_SHIFT, 0x2A, false},
    {VK_LSHIFT, 0x2A, false},
    {VK_OEM_5, 0x2B, false},
    {'Z', 0x2C, false},
    {'X', 0x2D, false},
    {'C', 0x2E, false},
    {'V', 0x2F, false},
    {'B', 0x30, false},
    {'N', 0x31, false},
    {'M', 0x32, false},
    {VK_OEM_COMMA, 0x33, false},
    {VK_OEM_PERIOD, 0x34, false},
    {VK_OEM_2, 0x35, false},
    {VK_DIVIDE, 0x35, true},
    {VK_RSHIFT, 0x36, false},
    {VK_MULTIPLY, 0x37, false},
    {VK_SNAPSHOT, 0x37, true},
    {VK_MENU, 0x38, false},
    {VK_LMENU, 0x38, false},
    {VK_RMENU, 0x38, true},
    {VK_SPACE, 0x39, false},
    {VK_CAPITAL, 0x3A, false},
    {VK_F1, 0x3B, false},
    {VK_F1 + 1, 0x3C, false},
    {VK_F1 + 2, 0x3D, false},
    {VK_F1 + 3, 0x3E, false},
    {VK_F1 + 4, 0x3F, false},
    {VK_F1 + 5, 0x40, false},
    {VK_F1 + 6, 0x41, false},
    {VK_F1 + 7, 0x42, false},
    {VK_F1 + 8, 0x43, false},
    {VK_F1 + 9, 0x44, false},
    {VK_PAUSE, 0x45, false},
    {VK_NUMLOCK, 0x45, true},
    {VK_SCROLL, 0x46, false},
    {VK_NUMPAD0 + 7, 0x47, false},
    {VK_HOME, 0x47, true},
    {VK_NUMPAD0 + 8, 0x48, false},
    {VK_UP, 0x48, true},
    {VK_NUMPAD0 + 9, 0x49, false},
    {VK_PRIOR, 0x49, true},
    {VK_SUBTRACT, 0x4A, false},
    {VK_NUMPAD0 + 4, 0x4B, false},
    {VK_LEFT, 0x4B, true},
    {VK_NUMPAD0 + 5, 0x4C, false},
    {VK_NUMPAD0 + 6, 0x4D, false},
    {VK_RIGHT, 0x4D, true},
    {VK_ADD, 0x4E, false},
    {VK_NUMPAD0 + 1, 0x4F, false},
    {VK_END, 0x4F, true},
    {VK_NUMPAD0 + 2, 0x50, false},
    {VK_DOWN, 0x50, true},
    {VK_NUMPAD0 + 3, 0x51, false},
    {VK_NEXT, 0x51, true},
    {VK_NUMPAD0, 0x52, false},
    {VK_INSERT, 0x52, true},
    {VK_DECIMAL, 0x53, false},
    {VK_DELETE, 0x53, true},
    {VK_F1 + 10, 0x57, false},
    {VK_F1 + 11, 0x58, false},
    {VK_LWIN, 0x5B, true},
    {VK_RWIN, 0x5C, true},
    {VK_APPS, 0x5D, true},
    {VK_F1 + 12, 0x64, false},
    {VK_F1 + 13, 0x65, false},
    {VK_F1 + 14, 0x66, false},
    {VK_F1 + 15, 0x67, false},
    {VK_F1 + 16, 0x68, false},
    {VK_F1 + 17, 0x69, false},
    {VK_F1 + 18, 0x6A, false},
    {VK_F1 + 19, 0x6B, false},
    {VK_F1 + 20, 0x6C, false},
    {VK_F1 + 21, 0x6D, false},
    {VK_F1 + 22, 0x6E, false},
    {VK_F1 + 23, 0x76, false},
};

const ScanEntry* EntryForKey(int vk) {
    for (const ScanEntry& e : kScanCodes)
        if (e.vk == vk) return &e;
    return nullptr;
}

const ScanEntry* EntryForScan(int scan, bool extended) {
    for (const ScanEntry& e : kScanCodes)
        if (e.scan == scan && e.extended == extended) return &e;
    return nullptr;
}

// Names of the keys that have one; the others are named by their character.
struct NameEntry {
    int code;  // scan code | extended << 8
    const char* name;
};
constexpr NameEntry kNames[] = {
    {0x001, "Esc"},         {0x00E, "Backspace"},   {0x00F, "Tab"},          {0x01C, "Enter"},
    {0x11C, "Num Enter"},   {0x01D, "Ctrl"},        {0x11D, "Right Ctrl"},   {0x02A, "Shift"},
    {0x036, "Right Shift"}, {0x037, "Num *"},       {0x137, "Prnt Scrn"},    {0x038, "Alt"},
    {0x138, "Right Alt"},   {0x039, "Space"},       {0x03A, "Caps Lock"},    {0x045, "Pause"},
    {0x145, "Num Lock"},    {0x046, "Scroll Lock"}, {0x047, "Num 7"},        {0x147, "Home"},
    {0x048, "Num 8"},       {0x148, "Up"},          {0x049, "Num 9"},        {0x149, "Page Up"},
    {0x04A, "Num -"},       {0x04B, "Num 4"},       {0x14B, "Left"},         {0x04C, "Num 5"},
    {0x04D, "Num 6"},       {0x14D, "Right"},       {0x04E, "Num +"},        {0x04F, "Num 1"},
    {0x14F, "End"},         {0x050, "Num 2"},       {0x150, "Down"},         {0x051, "Num 3"},
    {0x151, "Page Down"},   {0x052, "Num 0"},       {0x152, "Insert"},       {0x053, "Num Del"},
    {0x153, "Delete"},      {0x135, "Num /"},       {0x15B, "Left Windows"}, {0x15C, "Right Windows"},
    {0x15D, "Application"},
};

struct Punctuation {
    int vk;
    char plain, shifted;
};
constexpr Punctuation kPunctuation[] = {
    {VK_OEM_1, ';', ':'},      {VK_OEM_PLUS, '=', '+'}, {VK_OEM_COMMA, ',', '<'}, {VK_OEM_MINUS, '-', '_'},
    {VK_OEM_PERIOD, '.', '>'}, {VK_OEM_2, '/', '?'},    {VK_OEM_3, '`', '~'},     {VK_OEM_4, '[', '{'},
    {VK_OEM_5, '\\', '|'},     {VK_OEM_6, ']', '}'},    {VK_OEM_7, '\'', '"'},
};
constexpr char kShiftedDigits[] = ")!@#$%^&*(";

}  // namespace

UINT MapVirtualKeyA(UINT code, UINT mapType) {
    if (mapType == MAPVK_VK_TO_VSC) {
        const ScanEntry* e = EntryForKey(static_cast<int>(code));
        return e ? static_cast<UINT>(e->scan) : 0;
    }
    if (mapType == MAPVK_VSC_TO_VK) {
        const ScanEntry* e = EntryForScan(static_cast<int>(code & 0xFF), false);
        return e ? static_cast<UINT>(e->vk) : 0;
    }
    return 0;
}

UINT KeyScanCode(int virtualKey, bool extended) {
    const ScanEntry* e = EntryForKey(virtualKey);
    if (!e) return 0;
    // Keys of the extended block always carry the bit; Enter, Ctrl and Alt carry it when the caller
    // says the key was the keypad's or the right-hand one.
    bool ext = e->extended || extended;
    return static_cast<UINT>(e->scan) | (ext ? 0x100u : 0u);
}

int GetKeyNameTextA(LPARAM keyData, char* buffer, int size) {
    if (!buffer || size <= 0) return 0;
    const int scan = static_cast<int>((keyData >> 16) & 0xFF);
    const bool extended = ((keyData >> 24) & 1) != 0;
    const int code = scan | (extended ? 0x100 : 0);
    char text[32] = {};
    for (const NameEntry& n : kNames)
        if (n.code == code) std::snprintf(text, sizeof(text), "%s", n.name);
    if (!text[0]) {
        const ScanEntry* e = EntryForScan(scan, extended);
        int vk = e ? e->vk : 0;
        if (vk >= VK_F1 && vk <= VK_F24) {
            std::snprintf(text, sizeof(text), "F%d", vk - VK_F1 + 1);
        } else if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z')) {
            text[0] = static_cast<char>(vk);
        } else {
            for (const Punctuation& p : kPunctuation)
                if (p.vk == vk) text[0] = p.plain;
        }
    }
    int n = static_cast<int>(std::strlen(text));
    if (n > size - 1) n = size - 1;
    std::memcpy(buffer, text, static_cast<size_t>(n));
    buffer[n] = 0;
    return n;
}

char CharacterForKey(int vk, bool shift, bool control) {
    if (vk >= 'A' && vk <= 'Z') {
        if (control) return static_cast<char>(vk - 'A' + 1);
        return static_cast<char>(shift ? vk : vk - 'A' + 'a');
    }
    if (control) return 0;
    if (vk >= '0' && vk <= '9') return shift ? kShiftedDigits[vk - '0'] : static_cast<char>(vk);
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) return static_cast<char>('0' + vk - VK_NUMPAD0);
    switch (vk) {
        case VK_BACK:
            return 8;
        case VK_TAB:
            return 9;
        case VK_RETURN:
            return 13;
        case VK_ESCAPE:
            return 27;
        case VK_SPACE:
            return ' ';
        case VK_MULTIPLY:
            return '*';
        case VK_ADD:
            return '+';
        case VK_SUBTRACT:
            return '-';
        case VK_DECIMAL:
            return '.';
        case VK_DIVIDE:
            return '/';
        default:
            break;
    }
    for (const Punctuation& p : kPunctuation)
        if (p.vk == vk) return shift ? p.shifted : p.plain;
    return 0;
}

int ToAscii(UINT virtualKey, UINT, const BYTE* keyState, WORD* result, UINT) {
    if (!keyState || !result) return 0;
    const int vk = static_cast<int>(virtualKey & 0xFF);
    bool shift = (keyState[VK_SHIFT] & 0x80) != 0;
    const bool control = (keyState[VK_CONTROL] & 0x80) != 0;
    // Caps Lock turns the case of letters only, against Shift.
    if (vk >= 'A' && vk <= 'Z' && (keyState[VK_CAPITAL] & 1)) shift = !shift;
    char c = CharacterForKey(vk, shift, control);
    if (!c) return 0;
    *result = static_cast<unsigned char>(c);
    return 1;
}

BOOL GetKeyboardState(BYTE* keyState) {
    if (!keyState) return FALSE;
    for (int vk = 0; vk < 256; ++vk) {
        const SHORT s = GetKeyState(vk);
        keyState[vk] = static_cast<BYTE>(((s & 0x8000) ? 0x80 : 0) | (s & 1));
    }
    return TRUE;
}

}  // namespace os
