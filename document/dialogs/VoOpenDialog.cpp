/*
 * Shows the file-open dialog in several variants and gathers the files chosen. The Show functions
 * differ in the arguments they hand to Run, which fills the dialog structure, opens the dialog and
 * passes the answer to ReadChosenFiles. File types travel as alternating names and patterns, which
 * JoinFilterStrings packs into one buffer. When a preview is wanted, the dialog gets it through a
 * callback to MakeOpenDialogPreview.
 */
#include "document/dialogs/VoOpenDialog.h"

#include <cstdio>

#include "core/settings/VoGlobals.h"
#include "core/streamers/VoStreamerRegistry.h"
#include "document/dialogs/VoOpenPreview.h"
#include "image/core/VoImage.h"
#include "os/CommonDialogs.h"
#include "os/Module.h"
#include "platform/CP_PickColor.h"

namespace {
// Packs three letters from the top byte down and leaves the lowest byte zero: 'T', 'S', 'Y' give
// 0x54535900. The cast to uint8_t keeps a negative char from setting the bits above its own.
constexpr VoID ExtensionCodeOf(char a, char b, char c) {
    return (VoID(uint8_t(a)) << 24) | (VoID(uint8_t(b)) << 16) | (VoID(uint8_t(c)) << 8);
}
// The layered thumbnail format and its JPEG form and the document format are never opened here. GIF is
// offered: its reader opens it like any other picture.
constexpr VoID kNeverOffered[4] = {ExtensionCodeOf('T', 'S', 'Y'), ExtensionCodeOf('J', 'V', 'O'),
                                   ExtensionCodeOf('e', 'v', 'o'), 0};

// One entry first that takes every listed type, so a picture of any kind shows without choosing its type.
void PrependAllPictures(std::vector<VoString>& filters) {
    // Fewer than four strings means at most one name and pattern pair, which needs no combined
    // entry.
    if (filters.size() < 4) return;
    VoString patterns;
    // Patterns sit at the odd places: {"PNG", "*.png", "JPEG", "*.jpg"} gives "*.png;*.jpg".
    for (size_t i = 1; i < filters.size(); i += 2)
        patterns += (patterns.empty() ? "" : ";") + filters[i];
    const VoGlobals* g = VoGlobals::Get();
    VoString name = g ? g->GetString(FourCC("OpAl")) : VoString();
    if (name.empty()) name = "All pictures";
    filters.insert(filters.begin(), {name, patterns});
}
}  // namespace

std::string JoinFilterStrings(const std::vector<VoString>& filters) {
    std::string joined;
    for (const VoString& f : filters) {
        joined += f;
        joined.push_back('\0');
    }
    // One more null after the last string's own marks the end of the whole list for the dialog.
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
    PrependAllPictures(filters);
    return filters;
}

void MakeOpenDialogPreview(const VoString& path, int32_t areaWidth, int32_t areaHeight,
                           os::FilePreview& out) {
    out = os::FilePreview();
    VoOpenPreview preview;
    if (!LoadOpenPreview(path, preview)) return;
    for (int i = 0; i < 4; ++i)
        out.texts[i] = preview.texts[i];
    VoImage& picture = *preview.picture;
    const VoRect place =
        FitPreviewRect(VoRect(0, 0, areaWidth, areaHeight), picture.GetWidth(), picture.GetHeight());
    const int32_t w = place.right - place.left, h = place.bottom - place.top;
    // No room for the picture, but the texts are already in out and still reach the caller.
    if (w <= 0 || h <= 0) return;
    out.x = place.left, out.y = place.top, out.width = w, out.height = h;
    // Nearest pixels, as a stretched copy of the picture would draw.
    const size_t stride = (static_cast<size_t>(w) * 3 + 3) & ~size_t(3);
    // Rows are padded to a multiple of four bytes: a width of 5 needs 15 and takes 16. The fill
    // also zeroes the padding.
    out.bgr.assign(stride * static_cast<size_t>(h), 0);
    // 64-bit sizes keep y * sh from overflowing. As y is at most h - 1, the source row stays below
    // sh: with h 100 and sh 400, row 99 reads source row 396.
    const int64_t sw = picture.GetWidth(), sh = picture.GetHeight();
    for (int32_t y = 0; y < h; ++y) {
        const int32_t sy = static_cast<int32_t>(y * sh / h);
        uint8_t* row = out.bgr.data() + stride * static_cast<size_t>(y);
        for (int32_t x = 0; x < w; ++x) {
            PxRgbBytes p;
            picture.GetPixelRgbBytes(&p, static_cast<int32_t>(x * sw / w), sy);
            row[3 * x] = p.b, row[3 * x + 1] = p.g, row[3 * x + 2] = p.r;
        }
    }
}

bool VoOpenDialog::Run(const VoString* title, bool multiple, bool preview, const VoString* initialPath,
                       const std::vector<VoString>& filters, const char* defaultExtension) {
    DeleteFiles();
    const std::string filter = JoinFilterStrings(filters);
    // Several chosen names share this one buffer, so it is larger for them. Filled with zeros, it
    // starts the dialog with an empty name unless a path is copied in.
    std::vector<char> name(multiple ? 2048 : 260, 0);
    if (!multiple && initialPath) std::snprintf(name.data(), name.size(), "%s", initialPath->c_str());

    os::OPENFILENAMEA ofn;
    ofn.hwndOwner = DialogOwnerWindow();
    // ofn only points into filter and name, so both must outlive the dialog call and the reading
    // of its answer.
    ofn.lpstrFilter = filter.data();
    ofn.nFilterIndex = 1;
    ofn.lpstrDefExt = defaultExtension;
    if (title && !title->empty()) ofn.lpstrTitle = title->c_str();
    ofn.lpstrFile = name.data();
    ofn.nMaxFile = static_cast<os::DWORD>(name.size());
    ofn.Flags = os::OFN_EXPLORER | os::OFN_FILEMUSTEXIST;
    if (multiple) ofn.Flags |= os::OFN_ALLOWMULTISELECT | os::OFN_ENABLESIZING;
    if (preview) {
        ofn.preview = [](const std::string& path, int w, int h, os::FilePreview& out) {
            MakeOpenDialogPreview(path, w, h, out);
        };
        ofn.previewEnabled = &OpenPreviewEnabled();
    }
    if (!os::GetOpenFileNameA(&ofn)) return false;
    ReadChosenFiles(ofn, "VoOpenDialog");
    return CountFiles() > 0;
}

bool VoOpenDialog::ShowWithPreview(const VoString* title, intptr_t, intptr_t, bool withPreview,
                                   const VoString* initialPath) {
    return Run(title, false, withPreview, initialPath, FileTypeFilters(), "*.wtv");
}

bool VoOpenDialog::ShowPresets(const VoString* title) {
    return Run(title, true, false, nullptr, {"Presets", "*.iqp"}, "iqp");
}

bool VoOpenDialog::Show(const VoString* title, intptr_t, intptr_t, bool multiple,
                        const VoString* initialPath) {
    return Run(title, multiple, false, initialPath, FileTypeFilters(), "*.wtv");
}
