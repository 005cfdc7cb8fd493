/*
 * Builds the open dialog's preview of a picture file. LoadOpenPreview drives the loading: the
 * extension decides whether the file is read, then the picture is decoded and copied into 24-bit
 * pixels, and its size, depth and byte count become text. The file is opened again for its length
 * and, for a BMP, its header. FitPreviewRect is plain geometry, separate from loading, and one
 * flag shared by the program holds the on/off state.
 */
#include "document/dialogs/VoOpenPreview.h"

#include <cctype>
#include <cstdio>

#include "document/layers/LoadImageFile.h"
#include "image/core/VoTypedImage.h"
#include "os/Files.h"

VoString PreviewKind(const VoString& path) {
    const size_t dot = path.find_last_of('.');
    const size_t slash = path.find_last_of("\\/");
    // A dot before the last slash belongs to a folder name, so "a.bmp\file" counts as having no
    // extension.
    if (dot == VoString::npos || (slash != VoString::npos && dot < slash)) return VoString();
    // Four characters are kept, one more than the known names have, so "JPEG" and "TIFF" do not
    // shrink to a match.
    VoString extension = path.substr(dot + 1, 4);
    for (char& c : extension)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const char* known : {"BMP", "JPG", "PNG", "PSD", "TIF"})
        if (extension == known) return extension;
    return VoString();
}

VoString PreviewColorsText(int32_t bitsPerPixel) {
    switch (bitsPerPixel) {
        case 1:
            return "Colors: 2 (monocromatic)";
        case 4:
            return "Colors: 16";
        case 8:
            return "Colors: 256";
        case 16:
            return "Colors: 65,536";
        case 24:
            return "Colors: 16 millions";
        default:
            return VoString();
    }
}

VoString PreviewSizeText(uint64_t bytes) {
    char text[64];
    std::snprintf(text, sizeof(text), "Size: %ld Kb", static_cast<long>(bytes / 1024));
    return text;
}

// A 200 x 100 picture in a 100 x 80 area at 0,0: bottom becomes 100 * 100 / 200 = 50, lost is (80
// - 50) / 2 = 15, and the result runs from 15 to 65 vertically. A square picture takes the else
// branch.
VoRect FitPreviewRect(const VoRect& area, int32_t width, int32_t height) {
    VoRect r = area;
    if (width <= 0 || height <= 0) return VoRect(area.left, area.top, area.left, area.top);
    const int64_t areaW = area.right - area.left, areaH = area.bottom - area.top;
    if (width > height) {
        r.bottom = static_cast<int32_t>(area.top + areaW * height / width);
        const int32_t lost = static_cast<int32_t>((areaH - (r.bottom - r.top)) / 2);
        r.top += lost;
        r.bottom += lost;
    } else {
        r.right = static_cast<int32_t>(area.left + areaH * width / height);
        const int32_t lost = static_cast<int32_t>((areaW - (r.right - r.left)) / 2);
        r.left += lost;
        r.right += lost;
    }
    return r;
}

namespace {

// The file's size in bytes, or -1.
int64_t FileSize(const VoString& path) {
    os::HANDLE file = os::CreateFileA(path.c_str(), os::GENERIC_READ, os::FILE_SHARE_READ, nullptr,
                                      os::OPEN_EXISTING, os::FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == os::INVALID_HANDLE_VALUE) return -1;
    os::DWORD high = 0;
    const os::DWORD low = os::GetFileSize(file, &high);
    os::CloseHandle(file);
    // With a nonzero high word, a low word of 0xFFFFFFFF is part of a real size, so the low word
    // alone does not signal failure.
    if (low == os::INVALID_FILE_SIZE && high == 0) return -1;
    return (static_cast<int64_t>(high) << 32) | low;
}

}  // namespace

int32_t BmpFileDepth(const VoString& path) {
    os::HANDLE file = os::CreateFileA(path.c_str(), os::GENERIC_READ, os::FILE_SHARE_READ, nullptr,
                                      os::OPEN_EXISTING, os::FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == os::INVALID_HANDLE_VALUE) return 0;
    uint8_t header[30] = {};
    os::DWORD got = 0;
    const bool read = os::ReadFile(file, header, sizeof(header), &got, nullptr);
    os::CloseHandle(file);
    // 26 bytes reach the end of the 12-byte header's depth field; the longer form needs 30, tested
    // below.
    if (!read || got < 26 || header[0] != 'B' || header[1] != 'M') return 0;
    const uint32_t infoSize =
        header[14] | (header[15] << 8) | (header[16] << 16) | (uint32_t(header[17]) << 24);
    // The old 12-byte header keeps the depth at 24; the others at 28.
    if (infoSize == 12) return header[24] | (header[25] << 8);
    if (got < 30) return 0;
    return header[28] | (header[29] << 8);
}

// Returns a reference to the static itself, so the caller's assignment is what the next call sees.
bool& OpenPreviewEnabled() {
    static bool enabled = true;
    return enabled;
}

bool LoadOpenPreview(const VoString& path, VoOpenPreview& out) {
    out = VoOpenPreview();
    const VoString kind = PreviewKind(path);
    if (kind.empty()) return false;
    VoImagePtr loaded = LoadImageFile(path, false, false);
    const int64_t bytes = FileSize(path);
    // Leaves before out is filled, so a failure keeps the empty preview set at the top.
    if (!loaded || bytes < 0 || loaded->GetWidth() <= 0 || loaded->GetHeight() <= 0) return false;
    VoSmartPtr<VoImage> picture(new VoTypedImage<PxRgbBytes>(loaded->GetWidth(), loaded->GetHeight()));
    picture->CopyFrom(loaded.Get());
    out.picture = picture;
    // A BMP of 32 bits, or one whose header gives 0, ends up with an empty colours text.
    out.bitsPerPixel = kind == "BMP" ? BmpFileDepth(path) : 24;
    char text[64];
    std::snprintf(text, sizeof(text), "Width: %d pixels", static_cast<int>(picture->GetWidth()));
    out.texts[0] = text;
    std::snprintf(text, sizeof(text), "Height: %d pixels", static_cast<int>(picture->GetHeight()));
    out.texts[1] = text;
    out.texts[2] = PreviewColorsText(out.bitsPerPixel);
    out.texts[3] = PreviewSizeText(static_cast<uint64_t>(bytes));
    return true;
}
