// The folder walks of the browser's views: the entries of one folder in the platform's order, names
// from a damaged listing left out.
#pragma once

#include <functional>
#include <string>

#include "platform/CP_FileSpec.h"

// A name that can stand as one path component joined to its folder: not empty, not "." or "..", and
// without '\', '/' or ':' (each of which would make the joined path name another file).
bool IsPlainComponent(const std::string& name);
// The folder the path names, resolved as a folder; cleared when the path cannot be resolved or names no
// existing folder.
CP_FileSpec ResolveFolder(const std::string& path);
// Calls visit for every entry of the folder whose name is a plain component; nothing for a cleared spec
// or a folder that cannot be read.
void WalkFolder(const CP_FileSpec& folder, const std::function<void(const CP_FileSpec&)>& visit);
