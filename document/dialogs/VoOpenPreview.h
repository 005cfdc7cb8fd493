// The open dialog's preview: which files get one (exactly BMP, JPG, PNG, PSD and TIF, any letter case),
// the 24-bit picture made of them, its fit into the preview area, and the four information texts.
#pragma once

#include <cstdint>

#include "core/VoTypes.h"
#include "core/geometry/VoRect.h"
#include "image/core/VoImage.h"
#include "platform/VoSmartPtr.h"

struct VoOpenPreview {
    // The 24-bit picture of the file (BGR rows), null when the file has no preview.
    VoSmartPtr<VoImage> picture;
    // The depth the colours text reports: the BMP file's own, 24 for the others.
    int32_t bitsPerPixel = 0;
    // "Width: %d pixels", "Height: %d pixels", the colours, "Size: %ld Kb"; all empty without a picture.
    VoString texts[4];
};

// The extension the preview knows, upper-cased ("BMP", "JPG", "PNG", "PSD", "TIF"), or empty.
VoString PreviewKind(const VoString& path);
// Reads the file's preview; false (and an empty preview) for a file that gives none.
bool LoadOpenPreview(const VoString& path, VoOpenPreview& out);
// The picture's place in the area, its proportions kept: a wide picture spans the width and moves down by
// half the height it lost, a tall one spans the height and moves right.
VoRect FitPreviewRect(const VoRect& area, int32_t width, int32_t height);
// The colours text of a depth: 1, 4, 8, 16 and 24 bits are named, any other depth gives "".
VoString PreviewColorsText(int32_t bitsPerPixel);
// "Size: %ld Kb" of a byte count, the remainder of the division by 1024 dropped.
VoString PreviewSizeText(uint64_t bytes);
// The depth a BMP file's header gives, or 0.
int32_t BmpFileDepth(const VoString& path);
// Whether the open dialog shows previews: the check box's state, kept for the run of the program.
bool& OpenPreviewEnabled();
