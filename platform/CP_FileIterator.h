// Walks the entries of one folder (never "." and ".."), optionally only those a filter accepts. The walk
// ends when the iterator is the same entry as an end iterator (SameEntry), whose name is empty.
//
// The folder is searched by its absolute path; the process's current directory is never changed, so
// iterators on other threads or alive at the same time do not disturb each other or relative paths.
#pragma once

#include "os/FindFiles.h"
#include "platform/CP_FileFilter.h"
#include "platform/CP_FileSpec.h"

class CP_FileIterator {
public:
    // The end iterator.
    CP_FileIterator() = default;
    // filter: not owned, may be null (every entry); must outlive the iterator.
    explicit CP_FileIterator(const CP_FileSpec& folder, const CP_FileFilter* filter = nullptr)
        : folder_(folder), filter_(filter) {}
    static CP_FileIterator ConstructForFolder(const CP_FileSpec& folder) { return CP_FileIterator(folder); }
    CP_FileIterator(const CP_FileIterator&) = delete;
    CP_FileIterator& operator=(const CP_FileIterator&) = delete;
    ~CP_FileIterator();

    // Advances to the next accepted entry; after the last one the found name is empty and the current
    // entry stays what it was.
    void Next();
    void GetCurrent(CP_FileSpec& out) const { out = current_; }
    const CP_FileSpec& GetCurrent() const { return current_; }
    // True when both found names are equal; an ended iterator equals the end iterator.
    bool SameEntry(const CP_FileIterator& other) const;

private:
    void EndWalk();

    CP_FileSpec folder_;
    CP_FileSpec current_;
    const CP_FileFilter* filter_ = nullptr;
    bool started_ = false;
    os::WIN32_FIND_DATAA findData_;
    os::HANDLE search_ = os::INVALID_HANDLE_VALUE;
};
