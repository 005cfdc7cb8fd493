/*
 * Walks a folder with one OS search handle that the first Next opens and later ones continue. A
 * new iterator has no current entry until Next has run once. Each entry found is turned into a
 * spec and offered to the filter, and the loop goes on until one is accepted or the search runs
 * out.
 */
#include "platform/CP_FileIterator.h"

#include <cstring>

CP_FileIterator::~CP_FileIterator() {
    if (search_ != os::INVALID_HANDLE_VALUE) os::FindClose(search_);
}

void CP_FileIterator::EndWalk() {
    if (search_ != os::INVALID_HANDLE_VALUE) os::FindClose(search_);
    search_ = os::INVALID_HANDLE_VALUE;
    // The emptied name is what SameEntry compares, so this reset marks the end of the walk.
    findData_ = os::WIN32_FIND_DATAA();
}

void CP_FileIterator::Next() {
    const std::string folderPath = folder_.GetFullPath();
    for (;;) {
        bool found;
        if (!started_) {
            started_ = true;
            std::string pattern = folderPath;
            if (pattern.empty()) {
                EndWalk();
                return;
            }
            if (pattern.back() != '\\') pattern += '\\';
            pattern += "*.*";
            search_ = os::FindFirstFileA(pattern.c_str(), &findData_);
            found = search_ != os::INVALID_HANDLE_VALUE;
        } else {
            // After the end the handle is invalid while started_ stays set, so further calls end
            // again instead of restarting.
            found = search_ != os::INVALID_HANDLE_VALUE && os::FindNextFileA(search_, &findData_);
        }
        if (!found) {
            EndWalk();
            return;
        }
        const char* name = findData_.cFileName;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
        CP_FileSpec entry;
        entry.Set(name, folderPath, (findData_.dwFileAttributes & os::FILE_ATTRIBUTE_DIRECTORY) != 0);
        if (!filter_ || filter_->Matches(entry)) {
            current_ = entry;
            return;
        }
    }
}

bool CP_FileIterator::SameEntry(const CP_FileIterator& other) const {
    return os::lstrcmp(findData_.cFileName, other.findData_.cFileName) == 0;
}
