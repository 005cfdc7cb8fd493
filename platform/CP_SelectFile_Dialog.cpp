/*
 * Runs the system's open dialog and turns its answer into file specs that the object owns. The
 * public run methods all go through RunDialog, which drops the earlier files, prepares the path
 * buffer and the optional filter, and after a confirmation hands the structure to ReadChosenFiles.
 * That splits the buffer into paths and stores them with AddFile. DeleteFiles frees them, so a
 * pointer from GetFile lasts only until the next run or the object's end.
 */
#include "platform/CP_SelectFile_Dialog.h"

#include <cstdio>
#include <cstring>

#include "os/CommonDialogs.h"
#include "os/Module.h"
#include "os/Resources.h"
#include "platform/CP_BaseException.h"
#include "platform/CP_PickColor.h"

namespace {
// The filter list from the "open" (extensions) and "kind" (descriptions) resources; empty without them.
std::string KindsFilter(int16_t id) {
    os::HRSRC open = os::FindResourceA(nullptr, os::MAKEINTRESOURCEA(id), "open");
    os::HRSRC kind = os::FindResourceA(nullptr, os::MAKEINTRESOURCEA(id), "kind");
    if (!open || !kind) return {};
    const auto* ext = static_cast<const char*>(os::LockResource(os::LoadResource(nullptr, open)));
    const auto* desc = static_cast<const char*>(os::LockResource(os::LoadResource(nullptr, kind)));
    size_t extSize = os::SizeofResource(nullptr, open), descSize = os::SizeofResource(nullptr, kind);
    // Both resources start with two bytes before the text, so anything shorter cannot be read.
    if (!ext || !desc || extSize < 2 || descSize < 2) return {};
    uint16_t count;
    std::memcpy(&count, ext, 2);
    // Splits at each CR and yields at least one item, which may be empty.
    auto items = [](const char* data, size_t size, size_t from) {
        std::vector<std::string> out(1);
        for (size_t i = from; i < size; ++i) {
            if (data[i] == '\r')
                out.emplace_back();
            else
                out.back() += data[i];
        }
        return out;
    };
    std::vector<std::string> exts = items(ext, extSize, 2), descs = items(desc, descSize, 2);
    std::string filter;
    // The count comes from "open" alone, so the loop also stops at the end of the shorter list.
    for (size_t i = 0; i < count && i < exts.size() && i < descs.size(); ++i) {
        std::string e = exts[i].substr(0, 4);
        // Description "Text" with extension "txt" gives "Text {*.txt}", NUL, "*.txt", NUL. One
        // more NUL after the last pair ends the list for the dialog.
        filter += descs[i] + " {*." + e + "}";
        filter.push_back('\0');
        filter += "*." + e;
        filter.push_back('\0');
    }
    if (!filter.empty()) filter.push_back('\0');
    return filter;
}
}  // namespace

CP_SelectFile_Dialog::~CP_SelectFile_Dialog() {
    DeleteFiles();
}

CP_FileSpec* CP_SelectFile_Dialog::GetFile(int index) const {
    if (index < 1 || index > CountFiles()) return nullptr;
    return files_[static_cast<size_t>(index - 1)];
}

// Takes ownership: the spec must come from new and must not be added twice, because DeleteFiles
// deletes each entry.
void CP_SelectFile_Dialog::AddFile(CP_FileSpec* spec) {
    if (spec) files_.push_back(spec);
}

void CP_SelectFile_Dialog::DeleteFiles() {
    for (CP_FileSpec* s : files_)
        delete s;
    files_.clear();
}

bool CP_SelectFile_Dialog::RunWithName(const char* title, intptr_t, intptr_t, bool multiple,
                                       const char* initialName) {
    return RunDialog(title, multiple, initialName, false, 0);
}

bool CP_SelectFile_Dialog::Run(const char* title, intptr_t, intptr_t, bool multiple) {
    return RunDialog(title, multiple, nullptr, false, 0);
}

bool CP_SelectFile_Dialog::RunWithKinds(const char* title, int16_t kindsId, bool multiple) {
    return RunDialog(title, multiple, nullptr, true, kindsId);
}

bool CP_SelectFile_Dialog::RunDialog(const char* title, bool multiple, const char* initialName,
                                     bool withKinds, int16_t kindsId) {
    DeleteFiles();
    // The zero fill makes the dialog start with an empty name unless a single choice brings an
    // initial one.
    std::vector<char> buffer(multiple ? 2048 : 260, 0);
    if (initialName && !multiple) std::snprintf(buffer.data(), buffer.size(), "%s", initialName);
    std::string filter = withKinds ? KindsFilter(kindsId) : std::string();
    os::OPENFILENAMEA ofn;
    ofn.hwndOwner = DialogOwnerWindow();
    if (title && *title) ofn.lpstrTitle = title;
    ofn.lpstrFile = buffer.data();
    ofn.nMaxFile = static_cast<os::DWORD>(buffer.size());
    ofn.lpstrFilter = filter.empty() ? nullptr : filter.data();
    // The low byte of GetVersion is the major version. Below 4 the multiple flag is not set, so
    // the answer is read as one path.
    bool modern = (os::GetVersion() & 0xFF) >= 4;
    ofn.Flags = os::OFN_FILEMUSTEXIST;
    if (!modern) {
        ofn.Flags |= os::OFN_ENABLEHOOK;
    } else {
        ofn.Flags |= os::OFN_EXPLORER | (multiple ? os::OFN_ALLOWMULTISELECT : 0u);
        ofn.Flags |= withKinds ? os::OFN_ENABLEHOOK : os::OFN_ENABLESIZING;
    }
    if (!os::GetOpenFileNameA(&ofn)) return false;
    ReadChosenFiles(ofn, "CP_SelectFile_Dialog");
    return true;
}

void CP_SelectFile_Dialog::ReadChosenFiles(const os::OPENFILENAMEA& ofn, const char* source) {
    const char* buffer = ofn.lpstrFile;
    const size_t size = buffer ? ofn.nMaxFile : 0;
    auto add = [this, source](CP_FileSpec* spec) {
        ThrowIfNull(spec, source, __LINE__);
        AddFile(spec);
    };
    if (!(ofn.Flags & os::OFN_ALLOWMULTISELECT)) {
        add(new CP_FileSpec(std::string(buffer, strnlen(buffer, size)), false));
        return;
    }
    // Explorer-style answers separate the pieces with NUL, old-style ones with a space.
    char separator = (ofn.Flags & os::OFN_EXPLORER) ? '\0' : ' ';
    size_t end = 0;
    while (end < size && buffer[end] != separator && buffer[end] != '\0')
        ++end;
    std::string first(buffer, end);
    if (first.size() > ofn.nFileOffset) {
        add(new CP_FileSpec(first, false));
        return;
    }
    size_t pos = end + 1;
    // An empty piece is the double NUL that ends the list.
    while (pos < size && buffer[pos] != '\0') {
        size_t stop = pos;
        while (stop < size && buffer[stop] != separator && buffer[stop] != '\0')
            ++stop;
        auto* spec = new CP_FileSpec();
        spec->Set(std::string(buffer + pos, stop - pos), first, false);
        add(spec);
        pos = stop + 1;
    }
}
