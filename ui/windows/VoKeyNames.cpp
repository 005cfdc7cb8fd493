/*
 * Builds a key name in three steps: the OS's name, then the table's name when the upper word of
 * the key data matches, then one name for the left and right forms of a modifier. A later step may
 * replace what an earlier one gave, so their order matters. The character a key types is found
 * separately, from the keyboard state at the time of the call.
 */
#include "ui/windows/VoKeyNames.h"

#include "os/Input.h"

namespace {

// Codes are the whole upper word of the key data: scan code, extended bit, context bit, previous state
// and transition. A repeated press or a release carries other bits and keeps the OS's name.
struct NamedCode {
    uint16_t code;
    const char* name;
};
// The low byte is the scan code, 0x0100 the extended bit and 0x2000 the context bit: 0x2138 is
// scan code 0x38 with both set.
constexpr NamedCode kKeyNames[] = {
    {0x0001, "Esc"},         {0x000E, "Backspace"},   {0x000F, "Tab"},         {0x001C, "Enter"},
    {0x001D, "Ctrl"},        {0x002A, "Shift"},       {0x0036, "Right Shift"}, {0x0037, "Num *"},
    {0x0039, "Space"},       {0x003A, "Caps Lock"},   {0x003B, "F1"},          {0x003C, "F2"},
    {0x003D, "F3"},          {0x003E, "F4"},          {0x003F, "F5"},          {0x0040, "F6"},
    {0x0041, "F7"},          {0x0042, "F8"},          {0x0043, "F9"},          {0x0044, "F10"},
    {0x0045, "Pause"},       {0x0046, "Scroll Lock"}, {0x0047, "Num 7"},       {0x0048, "Num 8"},
    {0x0049, "Num 9"},       {0x004A, "Num -"},       {0x004B, "Num 4"},       {0x004C, "Num 5"},
    {0x004D, "Num 6"},       {0x004E, "Num +"},       {0x004F, "Num 1"},       {0x0050, "Num 2"},
    {0x0051, "Num 3"},       {0x0052, "Num 0"},       {0x0053, "Num Del"},     {0x0057, "F11"},
    {0x0058, "F12"},         {0x011C, "Num Enter"},   {0x011D, "Right Ctrl"},  {0x0135, "Num /"},
    {0x0145, "Num Lock"},    {0x0147, "Home"},        {0x0148, "Up"},          {0x0149, "Page Up"},
    {0x014B, "Left"},        {0x014D, "Right"},       {0x014F, "End"},         {0x0150, "Down"},
    {0x0151, "Page Down"},   {0x0152, "Insert"},      {0x0153, "Delete"},      {0x015B, "Left Windows"},
    {0x015D, "Application"}, {0x2038, "Alt"},         {0x2138, "Right Alt"},
};

}  // namespace

VoString KeyNameFromKeyData(os::LPARAM keyData) {
    char buffer[20] = {};
    // The zeroed buffer leaves an empty name when the OS gives none.
    os::GetKeyNameTextA(keyData, buffer, sizeof(buffer));
    VoString name(buffer);
    // 0x011C0001 gives 0x011C, "Num Enter"; its repeat while held gives 0x411C and matches no
    // entry.
    const auto code = static_cast<uint16_t>((static_cast<uint32_t>(keyData) >> 16) & 0xFFFF);
    for (const NamedCode& k : kKeyNames)
        if (k.code == code) name = k.name;
    // This comes after the table, whose own entries include "Right Shift" and "Right Alt".
    if (name == "Left Alt" || name == "Right Alt") return "Alt";
    if (name == "Left Ctrl" || name == "Right Ctrl") return "Ctrl";
    if (name == "Left Shift" || name == "Right Shift") return "Shift";
    return name;
}

uint16_t KeyCharacter(os::WPARAM virtualKey) {
    os::BYTE state[256];
    os::GetKeyboardState(state);
    os::WORD out = 0;
    // A dead key gives a negative count, which is not zero, so its character is returned too.
    if (!os::ToAscii(static_cast<os::UINT>(virtualKey & 0xFFFF), 0, state, &out, 0)) return 0;
    return static_cast<uint16_t>(out & 0xFF);
}
