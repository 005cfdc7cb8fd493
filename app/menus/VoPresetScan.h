// The scan of a preset folder that the effect menus and the preset menu list: files whose name holds
// "iqp" give their name without its last extension, sub-folders are scanned where they stand (depth
// first, in the folder's own order). Linked folders and folders deeper than 16 are not followed.
#pragma once

#include <vector>

#include "core/VoTypes.h"
#include "platform/CP_FileSpec.h"

inline constexpr int kMaxPresetFolderDepth = 16;

// Appends to names; with skipCvs a folder whose path holds "CVS" adds nothing.
void CollectPresetNames(const CP_FileSpec& folder, std::vector<VoString>& names, bool skipCvs, int depth = 0);
