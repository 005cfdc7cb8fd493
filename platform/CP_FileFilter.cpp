/*
 * Looks the spec's kind up in the list; an empty filter matches nothing.
 */
#include "platform/CP_FileFilter.h"

#include <algorithm>

bool CP_FileFilter::Matches(const CP_FileSpec& spec) const {
    return std::find(kinds_.begin(), kinds_.end(), spec.GetKind()) != kinds_.end();
}
