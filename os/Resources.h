// Module resources. The program ships none of the resource kinds the platform layer asks for (string
// lists, menus, file kinds), so lookups find nothing.
#pragma once

#include "os/OsTypes.h"

namespace os {

HRSRC FindResourceA(HMODULE module, const char* name, const char* type);
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
void* LockResource(HGLOBAL data);
DWORD SizeofResource(HMODULE module, HRSRC resource);

// The integer-id form of a resource name.
inline const char* MAKEINTRESOURCEA(int id) {
    return reinterpret_cast<const char*>(static_cast<uintptr_t>(static_cast<uint16_t>(id)));
}

}  // namespace os
