// GIF files through giflib: every image of a file drawn into one picture of the logical screen size, and
// single-image files written from a palette and an index buffer. giflib reads and writes through the
// system's streams; its error codes become message ids of the string table.
#pragma once

#include <cstdint>

#include "core/VoTypes.h"
#include "formats/common/VoRgbaRaster.h"
#include "formats/palette/VoColorTable.h"
#include "platform/VoSmartPtr.h"

class VoStream;

// Set by ReadGifImage when an image lies outside the logical screen.
inline constexpr int kVoGifErrorOutsideScreen = 124;

// One read or write, handed to giflib as its user data.
struct VoGifContext {
    VoRgbaRaster* image = nullptr;  // reading: the picture filled
    VoStream* stream = nullptr;
    int32_t width = 0;  // logical screen (reading) or picture size (writing)
    int32_t height = 0;
    VoSmartPtr<VoColorTable> colourTable;  // writing only
    const uint8_t* indices = nullptr;      // writing: width x height palette indices, stride width
    bool opened = false;                   // reading: giflib accepted the file's header
};

// Decodes the stream from its position into the context's picture; extensions are skipped, every pixel
// is opaque and later images are drawn over earlier ones. Each failure is reported once and ends the
// read, keeping what was drawn. 0, giflib's error code, kVoGifErrorOutsideScreen, or -1 when closing
// failed.
int ReadGifImage(VoGifContext& context);

// Writes the colour table's palette (the fewest bits that hold its colour count) and the index buffer as
// a single-image file at the stream's position. 0 or the first error code; nothing is written without an
// index buffer.
int WriteGifImage(VoGifContext& context);

// Whether a read that ended with this code lost picture data (the file cut short, its data damaged), so
// that what was drawn is not the picture; an image outside the screen or without colours is not.
bool VoGifErrorLosesData(int errorCode);

// The string-table id of a giflib error code: 'Gi01'..'Gi25'.
VoID GifErrorMessageId(int errorCode);
// Shows the message of the error code (ShowGifErrorMessage).
void ReportGifError(int errorCode);
// The message box titled with 'FiFE' and the text of the id, or the installed hook; nothing in host mode.
void ShowGifErrorMessage(VoID messageId);

// Replaces the message box (tests, hosts); null restores it.
using VoGifMessageHook = void (*)(VoID messageId);
void VoSetGifMessageHook(VoGifMessageHook hook);
