/*
 * Tries the full path, then its native form, and falls back to the text given if either fails.
 */
#include "core/paths/VoShownPath.h"

#include <string>

#include "os/PathMapping.h"

VoString ShownPath(const VoString& internal) {
    if (internal.empty()) return internal;
    const std::string full = os::FullPathName(internal);
    std::string native;
    if (!full.empty() && os::ToNativePath(full, native)) return native;
    return internal;
}
