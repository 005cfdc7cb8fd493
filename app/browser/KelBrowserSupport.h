// Pieces the browser's lists share: a fresh view from a row or item file, the test of a file's content
// as a picture, the report of the chosen file and the lookup of the chosen view's entry.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "app/messages/AppMessages.h"
#include "core/catalog/VoCat.h"
#include "platform/CP_FileSpec.h"
#include "ui/views/VoView.h"

// The root of the interface file when it is a T; null when the file cannot be read or holds another class.
template <class T>
VoSmartPtr<T> LoadKelLayout(const VoString& path) {
    return VoSmartPtr<T>(dynamic_cast<T*>(LoadInterfaceRoot(
        path.c_str(), [](const VoStreamable& o) { return dynamic_cast<const T*>(&o) != nullptr; })));
}

// The text of one row file, read once and parsed anew for every row: the same rows as reading the file
// each time, without opening it again. Another path reads the new file.
class VoKelLayoutCache {
public:
    template <class T>
    VoSmartPtr<T> Make(const VoString& path) {
        return VoSmartPtr<T>(dynamic_cast<T*>(
            Parse(path, [](const VoStreamable& o) { return dynamic_cast<const T*>(&o) != nullptr; })));
    }
    void Forget() { read_ = false; }

private:
    VoStreamable* Parse(const VoString& path, const VoParser::ObjectCheck& accept);

    bool read_ = false;
    VoString path_;
    std::string text_;
};

// Whether a registered kind reads the file's content as a picture; false for a file that cannot be opened.
bool IsReadablePicture(const CP_FileSpec& file);

// ('spec', 110) from the sender with the file, update flag set.
void SendKelSpec(void* sender, const CP_FileSpec& file);

// The entry index of the first of the list's views (standing for viewEntries, in order) that is
// chosen by the test; false when none is.
template <class ItemView>
bool FindChosenEntry(const VoView& list, const std::vector<size_t>& viewEntries, size_t& entry) {
    size_t index = 0;
    for (const VoSmartPtr<VoView>& v : list.SubViews()) {
        if (index >= viewEntries.size()) break;
        auto* item = dynamic_cast<ItemView*>(v.Get());
        if (item && item->IsChosen()) {
            entry = viewEntries[index];
            return true;
        }
        ++index;
    }
    return false;
}
