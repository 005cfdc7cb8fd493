#include "platform/CP_Volume.h"

#include "os/FindFiles.h"

std::string CP_Volume::GetName() const {
    if (os::GetLogicalDrives() == 0) return {};
    return std::string(1, static_cast<char>('A' + index_)) + ":\\";
}
