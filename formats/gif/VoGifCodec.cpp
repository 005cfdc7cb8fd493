/*
 * Drives giflib to decode a file into a raster and to encode indexed pixels. The context travels
 * as giflib's user data, which is how the two adapters find the stream again. Reading walks the
 * records until the terminator or the first error, drawing images and discarding extensions.
 * Writing sizes the colour map, then sends screen, image and lines in the order giflib needs. Read
 * errors go on to the message box or hook, while write errors are only returned.
 */
#include "formats/gif/VoGifCodec.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "core/settings/VoGlobals.h"
#include "core/streaming/VoStream.h"
#include "formats/palette/VoColorTable.h"
#include "os/MessageBox.h"

namespace {

// Shared by all reads in the process; null means the message box is used.
VoGifMessageHook gMessageHook = nullptr;

// Valid because both DGifOpen and EGifOpen are given the context's address, so the context must
// outlive the giflib handle.
VoGifContext& ContextOf(GifFileType* gif) {
    return *static_cast<VoGifContext*>(gif->UserData);
}

// giflib calls back through C frames: no exception may pass, a failed transfer is a short count.
int GifReadAdapter(GifFileType* gif, GifByteType* buffer, int count) {
    if (count <= 0) return 0;
    // Cleared first, so whatever a short read leaves unfilled is zero and not old memory.
    std::memset(buffer, 0, static_cast<size_t>(count));
    try {
        return static_cast<int>(ContextOf(gif).stream->ReadRaw(buffer, static_cast<uint32_t>(count)));
    } catch (...) {
        return 0;
    }
}

int GifWriteAdapter(GifFileType* gif, const GifByteType* buffer, int count) {
    if (count <= 0) return 0;
    try {
        return static_cast<int>(ContextOf(gif).stream->WriteRaw(buffer, static_cast<uint32_t>(count)));
    } catch (...) {
        return 0;
    }
}

// Draws one decoded line; an index the colour map lacks takes its entry 0.
void DrawLine(VoRgbaRaster& image, const ColorMapObject& map, const std::vector<GifPixelType>& line,
              int32_t left, int32_t row, int32_t width) {
    for (int32_t x = 0; x < width; ++x) {
        const int index = line[static_cast<size_t>(x)] < map.ColorCount ? line[static_cast<size_t>(x)] : 0;
        const GifColorType& c = map.Colors[index];
        image.Set(left + x, row, VoBgra{c.Blue, c.Green, c.Red, 255});
    }
}

// Decodes one image of the file; 0 or the error code (already reported).
int ReadOneImage(GifFileType* gif, VoGifContext& context, int imageNumber) {
    const GifImageDesc& d = gif->Image;
    // All four values are 16-bit fields in a GIF, so these int sums cannot overflow.
    if (d.Left < 0 || d.Top < 0 || d.Left + d.Width > context.width || d.Top + d.Height > context.height) {
        if (!gMessageHook && !IsHostMode())
            std::fprintf(stderr, "Image %d is not confined to screen dimension, aborted.\n", imageNumber);
        return kVoGifErrorOutsideScreen;
    }
    // An image's own colour map takes precedence over the one of the screen.
    const ColorMapObject* map = d.ColorMap ? d.ColorMap : gif->SColorMap;
    if (!map || map->ColorCount < 1 || !map->Colors) return D_GIF_ERR_NO_COLOR_MAP;
    // One line buffer serves all rows; it has at least one element even for an image of no width.
    std::vector<GifPixelType> line(static_cast<size_t>(std::max(d.Width, 1)));
    auto readRow = [&](int32_t row) {
        if (DGifGetLine(gif, line.data(), d.Width) == GIF_ERROR) return false;
        DrawLine(*context.image, *map, line, d.Left, d.Top + row, d.Width);
        return true;
    };
    if (d.Width == 0 || d.Height == 0) return 0;
    if (!d.Interlace) {
        for (int32_t i = 0; i < d.Height; ++i)
            if (!readRow(i)) return gif->Error;
        return 0;
    }
    // Interlaced rows arrive in four passes. For a height of 10 they are 0 and 8, then 4, then 2
    // and 6, then 1, 3, 5, 7 and 9.
    static constexpr int32_t kFirst[4] = {0, 4, 2, 1};
    static constexpr int32_t kStep[4] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
        for (int32_t row = kFirst[pass]; row < d.Height; row += kStep[pass])
            if (!readRow(row)) return gif->Error;
    return 0;
}

// Skips an extension and its sub-blocks.
int SkipExtension(GifFileType* gif) {
    int code = 0;
    GifByteType* block = nullptr;
    if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) return gif->Error;
    // giflib sets block to null after the last sub-block, which ends the loop; stopping earlier
    // would leave the next record read from the middle of the extension.
    while (block)
        if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) return gif->Error;
    return 0;
}

}  // namespace

int ReadGifImage(VoGifContext& context) {
    int error = 0;
    GifFileType* gif = DGifOpen(&context, GifReadAdapter, &error);
    if (!gif) {
        ReportGifError(error);
        return error;
    }
    // Set only once giflib has taken the header, so the caller can tell a refused file from one
    // that failed later.
    context.opened = true;
    int result = 0;
    int imageNumber = 0;
    GifRecordType type = UNDEFINED_RECORD_TYPE;
    do {
        if (DGifGetRecordType(gif, &type) == GIF_ERROR) {
            result = gif->Error;
        } else if (type == IMAGE_DESC_RECORD_TYPE) {
            // The number is raised before the call, so messages count images from 1.
            result =
                DGifGetImageDesc(gif) == GIF_ERROR ? gif->Error : ReadOneImage(gif, context, ++imageNumber);
        } else if (type == EXTENSION_RECORD_TYPE) {
            result = SkipExtension(gif);
        }
    } while (result == 0 && type != TERMINATE_RECORD_TYPE);
    if (result != 0) ReportGifError(result);
    int closeError = 0;
    // Closing also follows a failed read, because it frees giflib's state. Its own error counts
    // only when the read succeeded, which keeps it to one message for each file.
    if (DGifCloseFile(gif, &closeError) == GIF_ERROR && result == 0) {
        ReportGifError(closeError);
        result = -1;
    }
    return result;
}

int WriteGifImage(VoGifContext& context) {
    // GIF stores both sides in 16 bits, so larger pictures are turned away before anything is
    // written.
    if (!context.indices || !context.colourTable.Get() || context.width <= 0 || context.height <= 0 ||
        context.width > 65535 || context.height > 65535)
        return E_GIF_ERR_NOT_WRITEABLE;
    const VoColorTable& table = *context.colourTable.Get();
    const std::vector<VoBgra>& palette = table.Palette();
    // A GIF colour map has a power of two entries, from 2 to 256. Five colours give 3 bits and 8
    // entries; a single colour still gives 2 entries.
    int bits = 1;
    while (bits < 8 && (1 << bits) < table.ColourCount())
        ++bits;
    const int entries = 1 << bits;

    int error = 0;
    GifFileType* gif = EGifOpen(&context, GifWriteAdapter, &error);
    if (!gif) return error;
    ColorMapObject* map = GifMakeMapObject(entries, nullptr);
    int result = 0;
    if (!map) {
        result = E_GIF_ERR_NOT_ENOUGH_MEM;
    } else {
        for (int i = 0; i < entries; ++i) {
            // Entries beyond the palette are filled with black.
            const VoBgra e =
                static_cast<size_t>(i) < palette.size() ? palette[static_cast<size_t>(i)] : VoBgra{};
            map->Colors[i] = GifColorType{e.r, e.g, e.b};
        }
        if (EGifPutScreenDesc(gif, context.width, context.height, bits, 0, map) == GIF_ERROR ||
            EGifPutImageDesc(gif, 0, 0, context.width, context.height, false, nullptr) == GIF_ERROR) {
            result = gif->Error;
        } else {
            std::vector<GifPixelType> line(static_cast<size_t>(context.width));
            for (int32_t y = 0; y < context.height && result == 0; ++y) {
                const uint8_t* row = context.indices + static_cast<size_t>(y) * context.width;
                for (int32_t x = 0; x < context.width; ++x)
                    line[static_cast<size_t>(x)] =
                        static_cast<GifPixelType>(std::min<int>(row[x], entries - 1));
                if (EGifPutLine(gif, line.data(), context.width) == GIF_ERROR) result = gif->Error;
            }
        }
        // giflib keeps its own copy of the map from EGifPutScreenDesc, so this one is still ours
        // to free, after a failure too.
        GifFreeMapObject(map);
    }
    int closeError = 0;
    // Closing writes the file's trailer and frees the handle, so its failure makes the write fail;
    // an earlier error is kept as the first cause.
    if (EGifCloseFile(gif, &closeError) == GIF_ERROR && result == 0) result = closeError;
    return result;
}

bool VoGifErrorLosesData(int errorCode) {
    return errorCode != 0 && errorCode != kVoGifErrorOutsideScreen && errorCode != D_GIF_ERR_NO_COLOR_MAP &&
           errorCode != -1;
}

VoID GifErrorMessageId(int errorCode) {
    static constexpr char kDigits[] = "0123456789";
    // Codes outside the ranges below, such as the -1 of a failed close, share message 25.
    int number = 25;
    if (errorCode >= 1 && errorCode <= 10)
        number = errorCode;
    else if (errorCode >= 101 && errorCode <= 113)
        number = errorCode - 90;
    else if (errorCode == kVoGifErrorOutsideScreen)
        number = 24;
    const char id[5] = {'G', 'i', kDigits[number / 10], kDigits[number % 10], 0};
    return FourCC(id);
}

void ReportGifError(int errorCode) {
    ShowGifErrorMessage(GifErrorMessageId(errorCode));
}

void ShowGifErrorMessage(VoID messageId) {
    // The hook is asked before host mode, so an installed hook gets messages even where no box may
    // appear.
    if (gMessageHook) {
        gMessageHook(messageId);
        return;
    }
    if (IsHostMode()) return;
    const VoGlobals* globals = VoGlobals::Get();
    const VoString text = globals ? globals->GetString(messageId) : VoString();
    const VoString title = globals ? globals->GetString(FourCC("FiFE")) : VoString();
    // With no text found, the box shows the four characters of the id, so the error can still be
    // identified.
    os::MessageBoxA(nullptr, text.empty() ? FourCCString(messageId).c_str() : text.c_str(), title.c_str(),
                    os::MB_OK);
}

void VoSetGifMessageHook(VoGifMessageHook hook) {
    gMessageHook = hook;
}
