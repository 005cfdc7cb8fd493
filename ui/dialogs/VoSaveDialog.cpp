/*
 * Runs the platform's save dialog and turns its answer into a file specification with an extension
 * code. The public calls differ only in the mode they hand to Run, which repeats RunOnce until the
 * user cancels or the name may be used. RunOnce shows the dialog once, splits the returned path,
 * adjusts the name for the mode and stores the choice. It also hands back the name before that
 * adjustment, from which Run sees whether a second question about replacing is needed.
 */
#include "ui/dialogs/VoSaveDialog.h"

#include <cctype>
#include <cstring>
#include <string>

#include "document/dialogs/VoOpenDialog.h"
#include "os/CommonDialogs.h"
#include "os/Files.h"
#include "os/MessageBox.h"
#include "os/Module.h"
#include "platform/CP_PickColor.h"

namespace {

bool SameIgnoringCase(const VoString& a, const VoString& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The first pattern of a filter entry without its asterisk (".JPG"); empty when it names no extension.
VoString AddedExtension(const VoString& patterns) {
    // Only the first of several patterns counts: "*.jpg;*.jpeg" gives ".jpg". Without a semicolon
    // find returns npos and the whole entry is taken.
    VoString first = patterns.substr(0, patterns.find(';'));
    if (first.size() < 3 || first[0] != '*' || first[1] != '.') return VoString();
    VoString extension = first.substr(1);
    // "*.*" passes the test above and is turned away here, so choosing such a type adds nothing to
    // the name.
    if (extension.find_first_of("*? ") != VoString::npos) return VoString();
    return extension;
}

}  // namespace

void VoSaveDialog::SetFilterStrings(const std::vector<VoString>& filters) {
    if (&filters != &filterStrings_) filterStrings_ = filters;
}

void VoSaveDialog::SetFormatList(const std::vector<FormatEntry>& formats) {
    if (&formats != &formatList_) formatList_ = formats;
}

VoString VoSaveDialog::ApplyExtensionRule(const VoString& fileTitle, const std::vector<VoString>& filters,
                                          uint32_t filterIndex) {
    // A title shorter than four characters is compared whole.
    const VoString pattern =
        "*" + (fileTitle.size() > 4 ? fileTitle.substr(fileTitle.size() - 4) : fileTitle);
    // With "photo.JPG" the pattern is "*.JPG", which equals a listed "*.jpg" because case is
    // ignored. An entry must match as a whole.
    for (const VoString& f : filters)
        if (SameIgnoringCase(f, pattern)) return fileTitle;
    // Patterns stand at the odd places: type 1 is at index 1, type 2 at index 3. An index of 0 is
    // treated as type 1, and one past the list leaves the title as it is.
    const size_t at = 2 * static_cast<size_t>(filterIndex < 1 ? 1 : filterIndex) - 1;
    if (at >= filters.size()) return fileTitle;
    return fileTitle + AddedExtension(filters[at]);
}

VoID VoSaveDialog::ExtensionCodeOf(const VoString& name) {
    const size_t dot = name.find_last_of('.');
    if (dot == VoString::npos) return 0;
    VoID code = 0;
    for (size_t i = 0; i < 4; ++i) {
        const size_t at = dot + 1 + i;
        const uint8_t c = at < name.size() ? static_cast<uint8_t>(name[at]) : 0;
        // The first character is shifted by 24 bits and the fourth by 0. A missing character
        // leaves its byte zero, and those after the fourth are ignored.
        code |= VoID(c) << (24 - 8 * i);
    }
    return code;
}

bool VoSaveDialog::Run(const VoString& title, const VoString& defaultName, Mode mode) {
    VoString start = defaultName;
    for (;;) {
        VoString typed;
        if (!RunOnce(title, start, mode, typed)) return false;
        // The dialog asked about the name as typed; one the extension rule lengthened is asked about here,
        // with the same question, and a "no" shows the dialog again.
        const VoString path = chosen_.GetFullPath();
        // Equal names mean the extension step changed nothing, so the platform's prompt has
        // covered this path. If "photo" became "photo.jpg", that prompt looked only for "photo".
        if (!askBeforeReplacing_ || typed == chosen_.GetName() ||
            os::GetFileAttributesA(path.c_str()) == os::INVALID_FILE_ATTRIBUTES)
            return true;
        const std::string text = chosen_.GetName() + " already exists.\rDo you want to replace it?";
        if (os::MessageBoxA(DialogOwnerWindow(), text.c_str(), "Confirm Save As",
                            os::MB_YESNO | os::MB_ICONEXCLAMATION) == os::IDYES)
            return true;
        // The next showing starts from the full path with its extension, not from the caller's
        // default name.
        start = path;
    }
}

bool VoSaveDialog::RunOnce(const VoString& title, const VoString& defaultName, Mode mode, VoString& typed) {
    const bool presets = mode == Mode::Presets;
    char file[260] = {};
    char fileTitle[260] = {};
    // At most 259 of the 260 zeroed bytes are filled, so the buffer stays terminated.
    std::memcpy(file, defaultName.data(), std::min<size_t>(defaultName.size(), 259));
    const std::vector<VoString> filters =
        presets ? std::vector<VoString>{"Presets", "*.iqp"} : filterStrings_;
    // The dialog structure only points to this string and to the two buffers, so they must live
    // until GetSaveFileNameA returns.
    const std::string filter = JoinFilterStrings(filters);

    os::OPENFILENAMEA ofn;
    ofn.hwndOwner = presets ? nullptr : DialogOwnerWindow();
    ofn.lpstrFilter = filters.empty() ? nullptr : filter.data();
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof(file);
    ofn.lpstrFileTitle = fileTitle;
    ofn.nMaxFileTitle = sizeof(fileTitle);
    if (!title.empty()) ofn.lpstrTitle = title.c_str();
    if (presets) ofn.lpstrDefExt = "iqp";
    // A save dialog must take new names: the file need not exist; an existing one is asked about.
    ofn.Flags = os::OFN_EXPLORER | (askBeforeReplacing_ ? os::OFN_OVERWRITEPROMPT : 0);
    // Leaving here, before chosen_ and chosenExtension_ are touched, is what keeps the earlier
    // choice on a cancel.
    if (!os::GetSaveFileNameA(&ofn)) return false;

    std::string path(file);
    // The offset is where the file name starts: for "C:\Pics\a.png" it is 8, giving the folder
    // "C:\Pics" and the name "a.png". The limit keeps substr within the string.
    const size_t offset = ofn.nFileOffset <= path.size() ? ofn.nFileOffset : path.size();
    VoString folder = path.substr(0, offset);
    if (!folder.empty() && folder.back() == '\\') folder.pop_back();
    VoString name = path.substr(offset);
    // Taken before the name is changed below, since Run compares it with the final name.
    typed = name;
    if (presets) {
        if (name.find('.') == VoString::npos) name += ".iqp";
    } else if (mode == Mode::ExtensionRule) {
        name = ApplyExtensionRule(name, filters, ofn.nFilterIndex);
    }
    chosen_.Set(name, folder, false);
    chosenExtension_ = ExtensionCodeOf(name);
    return true;
}

bool VoSaveDialog::Show(const VoString& title, const VoString& defaultName, intptr_t) {
    return Run(title, defaultName, Mode::ExtensionRule);
}

bool VoSaveDialog::ShowPresets(const VoString& title, const VoString& defaultName, intptr_t) {
    return Run(title, defaultName, Mode::Presets);
}
