#include "document/dialogs/VoOpenDialog.h"

#include <cstdio>

#include "core/streamers/VoStreamerRegistry.h"
#include "os/CommonDialogs.h"
#include "os/Module.h"
#include "platform/CP_PickColor.h"

namespace {
constexpr VoID ExtensionCodeOf(char a, char b, char c) {
    return (VoID(uint8_t(a)) << 24) | (VoID(uint8_t(b)) << 16) | (VoID(uint8_t(c)) << 8);
}
// The layered thumbnail format and its JPEG form, the document format and GIF are never opened here.
constexpr VoID kNeverOffered[4] = {ExtensionCodeOf('T', 'S', 'Y'), ExtensionCodeOf('J', 'V', 'O'),
                                   ExtensionCodeOf('e', 'v', 'o'), ExtensionCodeOf('G', 'I', 'F')};
}  // namespace

std::string JoinFilterStrings(const std::vector<VoString>& filters) {
    std::string joined;
    for (const VoString& f : filters) {
        joined += f;
        joined.push_back('\0');
    }
    joined.push_back('\0');
    return joined;
}

void VoOpenDialog::SetFilterStrings(const std::vector<VoString>& filters) {
    if (&filters != &filterStrings_) filterStrings_ = filters;
}

std::vector<VoString> VoOpenDialog::FileTypeFilters() const {
    if (!usesStreamerFilters_) return filterStrings_;
    std::vector<VoString> filters;
    BuildFileTypeFilters(filters, objectClass_, secondObjectClass_, 0, kNeverOffered, 0);
    return filters;
}

bool VoOpenDialog::Show(const VoString* title, intptr_t, intptr_t, bool multiple,
                        const VoString* initialPath) {
    DeleteFiles();
    const std::string filter = JoinFilterStrings(FileTypeFilters());
    std::vector<char> name(multiple ? 2048 : 260, 0);
    if (!multiple && initialPath) std::snprintf(name.data(), name.size(), "%s", initialPath->c_str());

    os::OPENFILENAMEA ofn;
    ofn.hwndOwner = DialogOwnerWindow();
    ofn.lpstrFilter = filter.data();
    ofn.nFilterIndex = 1;
    ofn.lpstrDefExt = "*.wtv";
    if (title && !title->empty()) ofn.lpstrTitle = title->c_str();
    ofn.lpstrFile = name.data();
    ofn.nMaxFile = static_cast<os::DWORD>(name.size());
    if ((os::GetVersion() & 0xFF) < 4) {
        ofn.Flags = os::OFN_FILEMUSTEXIST;
    } else {
        ofn.Flags = os::OFN_EXPLORER | os::OFN_FILEMUSTEXIST;
        if (multiple) ofn.Flags |= os::OFN_ALLOWMULTISELECT | os::OFN_ENABLESIZING;
    }
    if (!os::GetOpenFileNameA(&ofn)) return false;
    ReadChosenFiles(ofn, "VoOpenDialog");
    return CountFiles() > 0;
}
