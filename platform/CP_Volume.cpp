/*
 * Makes root names for drive letters and for the home folder.
 */
#include "platform/CP_Volume.h"

#include "os/FindFiles.h"
#include "os/PathMapping.h"

CP_Volume CP_Volume::HomeFolder() {
    CP_Volume volume(static_cast<int16_t>(os::kVirtualDrive - 'A'));
    // Set even when root_ stays empty, so GetName never falls back to a drive letter.
    volume.folder_ = true;
    volume.root_ = os::GetHomeFolder();
    return volume;
}

std::string CP_Volume::GetName() const {
    if (folder_) return root_;
    if (os::GetLogicalDrives() == 0) return {};
    return std::string(1, static_cast<char>('A' + index_)) + ":\\";
}
