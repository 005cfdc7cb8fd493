// Folder creation and file deletion on file specs.
#pragma once

#include <string>

#include "platform/CP_FileSpec.h"

// Creates the folder `name` inside the spec's containing folder; an existing folder of that name is
// accepted. Any other failure (also an existing file of that name) throws CP_PlfrmErrorException -1.
// out names the folder: is folder set, folder = the spec's folder.
void CreateFolder(CP_FileSpec& out, const CP_FileSpec& spec, const std::string& name);

// Clears the read-only attribute when set, then deletes the file; failures are ignored.
void DeleteSpecFile(const CP_FileSpec& spec);
