/*
 * Answers each resource lookup with null or zero; LockResource just hands its argument back.
 */
#include "os/Resources.h"

namespace os {

HRSRC FindResourceA(HMODULE, const char*, const char*) {
    return nullptr;
}
HGLOBAL LoadResource(HMODULE, HRSRC) {
    return nullptr;
}
void* LockResource(HGLOBAL data) {
    return data;
}
DWORD SizeofResource(HMODULE, HRSRC) {
    return 0;
}

}  // namespace os
