#include "formats/png/VoPngImageFile.h"

#include <png.h>

#include <algorithm>
#include <bit>
#include <csetjmp>
#include <cstring>
#include <memory>

#include "core/progress/RenderProgress.h"
#include "core/streaming/VoParser.h"
#include "core/streaming/VoStream.h"
#include "formats/common/VoImageLimits.h"
#include "formats/common/VoImageRows.h"
#include "formats/metadata/VoMetadataWriting.h"
#include "image/core/VoImage.h"
#include "image/kinds/CreateImageByDepth.h"
#include "image/pixels/PxRgbaBytes.h"
#include "platform/VoSmartPtr.h"

// libpng returns from errors by longjmp: every function below that calls the library keeps only trivially
// destructible locals, and the stream callbacks turn C++ exceptions into library errors after their try
// block has ended, so neither a jump nor an exception crosses a C++ frame that owns resources.

namespace {

constexpr bool kLittleEndian = std::endian::native == std::endian::little;

struct PngIo {
    VoStream* stream = nullptr;
};

void PngStreamRead(png_structp png, png_bytep data, size_t length) {
    auto* io = static_cast<PngIo*>(png_get_io_ptr(png));
    uint32_t got = 0;
    if (length <= UINT32_MAX) {
        try {
            got = io->stream->ReadBytes(data, static_cast<uint32_t>(length));
        } catch (...) {
            got = 0;
        }
    }
    if (got != length) png_error(png, "file ends early");
}

void PngStreamWrite(png_structp png, png_bytep data, size_t length) {
    auto* io = static_cast<PngIo*>(png_get_io_ptr(png));
    uint32_t put = 0;
    if (length <= UINT32_MAX) {
        try {
            put = io->stream->WriteBytes(data, static_cast<uint32_t>(length), true);
        } catch (...) {
            put = 0;
        }
    }
    if (put != length) png_error(png, "stream write failed");
}

void PngStreamFlush(png_structp) {}

// Library messages are diagnostics only; the caller learns of errors from the result.
void PngQuietError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}
void PngQuietWarning(png_structp, png_const_charp) {}

// What the header asks for, once the transformations are chosen.
struct PngReadPlan {
    uint32_t width = 0;
    uint32_t height = 0;
    VoID tag = 0;
    uint32_t bitsPerPixel = 0;
    int passes = 1;
    size_t rowBytes = 0;
};

// Reads the header and sets the transformations that bring the rows into the layout of plan.tag.
bool ReadPngHeader(png_structp png, png_infop info, PngReadPlan* plan) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_info(png, info);
    png_uint_32 width = 0, height = 0;
    int depth = 0, colour = 0, interlace = 0;
    png_get_IHDR(png, info, &width, &height, &depth, &colour, &interlace, nullptr, nullptr);
    const bool trns = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    const bool wide = depth == 16;
    VoID tag = 0;
    bool bgr = true;
    switch (colour) {
        case PNG_COLOR_TYPE_PALETTE:
            png_set_palette_to_rgb(png);
            if (trns) {
                png_set_tRNS_to_alpha(png);
                tag = FourCC("Rgba");
            } else if (depth < 8) {
                png_set_filler(png, 0xff, PNG_FILLER_AFTER);
                tag = FourCC("Rgba");
            } else {
                tag = FourCC("RG24");
            }
            break;
        case PNG_COLOR_TYPE_GRAY:
            if (depth < 8) {
                png_set_expand_gray_1_2_4_to_8(png);
                if (trns)
                    png_set_tRNS_to_alpha(png);
                else
                    png_set_filler(png, 0xff, PNG_FILLER_AFTER);
                png_set_gray_to_rgb(png);
                tag = FourCC("Rgba");
            } else if (wide) {
                png_set_strip_16(png);
                if (trns)
                    png_set_tRNS_to_alpha(png);
                else
                    png_set_filler(png, 0xff, PNG_FILLER_AFTER);
                tag = FourCC("GraA");
            } else if (trns) {
                png_set_tRNS_to_alpha(png);
                tag = FourCC("GraA");
            } else {
                tag = FourCC("GraB");
            }
            break;
        case PNG_COLOR_TYPE_GRAY_ALPHA:
            if (wide) {
                png_set_strip_16(png);
                png_set_gray_to_rgb(png);
                tag = FourCC("Rgba");
            } else {
                tag = FourCC("GraA");
            }
            break;
        case PNG_COLOR_TYPE_RGB:
            if (trns) png_set_tRNS_to_alpha(png);
            tag = wide ? (trns ? FourCC("Rg64") : FourCC("RG48")) : (trns ? FourCC("Rgba") : FourCC("RG24"));
            // The 16-bit kinds keep red first in their rows; the byte kinds keep blue first.
            bgr = !wide;
            break;
        case PNG_COLOR_TYPE_RGB_ALPHA:
            tag = wide ? FourCC("Rg64") : FourCC("Rgba");
            bgr = !wide;
            break;
        default:
            return false;
    }
    if (kLittleEndian) {
        if (bgr) png_set_bgr(png);
        if (wide) png_set_swap(png);
    }
    plan->passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    plan->width = width;
    plan->height = height;
    plan->tag = tag;
    plan->rowBytes = png_get_rowbytes(png, info);
    return true;
}

uint32_t BitsPerPixelOf(VoID tag) {
    if (tag == FourCC("GraB")) return 8;
    if (tag == FourCC("GraA")) return 16;
    if (tag == FourCC("RG24")) return 24;
    if (tag == FourCC("RG48")) return 48;
    if (tag == FourCC("Rg64")) return 64;
    return 32;
}

// Reads every pass straight into the image's rows; in the passes after the first each row holds what the
// earlier passes left, which the library combines with.
bool ReadPngRows(png_structp png, const PngReadPlan* plan, const VoImageRows* rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    for (int pass = 0; pass < plan->passes; ++pass)
        for (uint32_t y = 0; y < plan->height; ++y)
            png_read_row(png, rows->Row(static_cast<int32_t>(y)), nullptr);
    png_read_end(png, nullptr);
    return true;
}

struct PngReadStructs {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~PngReadStructs() {
        if (png) png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    }
};

struct PngWriteStructs {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~PngWriteStructs() {
        if (png) png_destroy_write_struct(&png, info ? &info : nullptr);
    }
};

struct PngWritePlan {
    uint32_t width = 0;
    uint32_t height = 0;
    int depth = 8;
    int colour = PNG_COLOR_TYPE_RGB_ALPHA;
    bool bgr = true;
    const VoImage* image = nullptr;
    const VoImageRows* rows = nullptr;  // the image's own rows, when they are in the declared layout
    bool convert = false;               // else each row goes through RGBA bytes into row
    uint8_t* row = nullptr;
    // The photograph's own data, sized for this picture (may be null).
    const VoImageMetadata* metadata = nullptr;
};

char kXmpKey[] = "XML:com.adobe.xmp";
char kProfileName[] = "ICC profile";
char kNoLanguage[] = "";

// Level 3 with the adaptive row filters: on 12-megapixel pictures about as small as the library's default
// level and several times faster, since the slower levels search far longer for little gain once the
// filters have done their work.
constexpr int kPngCompressionLevel = 3;

const uint8_t* PngWriteRow(const PngWritePlan* plan, int32_t y) {
    if (plan->convert) {
        auto* out = reinterpret_cast<PxRgbaBytes*>(plan->row);
        for (int32_t x = 0; x < static_cast<int32_t>(plan->width); ++x)
            plan->image->GetPixelRgbaBytes(out + x, x, y);
        return plan->row;
    }
    if (plan->rows) return plan->rows->Row(y);
    plan->image->GetRow32(plan->row, 0, y, static_cast<int32_t>(plan->width));
    return plan->row;
}

char kTitleKey[] = "Title";
char kTitleText[] = "Quillon Image";
char kAuthorKey[] = "Author";
char kAuthorText[] = "Tessaly";
char kDescriptionKey[] = "Description";
char kDescriptionText[] = "A picture saved by a program that adds photographic lighting effects to pictures.";

bool WritePngFile(png_structp png, png_infop info, const PngWritePlan* plan) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_IHDR(png, info, plan->width, plan->height, plan->depth, plan->colour, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color_8 sig;
    sig.red = sig.green = sig.blue = sig.gray = sig.alpha = static_cast<png_byte>(plan->depth);
    png_set_sBIT(png, info, &sig);
    png_text text[4];
    std::memset(text, 0, sizeof text);
    text[0].compression = PNG_TEXT_COMPRESSION_NONE;
    text[0].key = kTitleKey;
    text[0].text = kTitleText;
    text[0].text_length = sizeof kTitleText - 1;
    text[1].compression = PNG_TEXT_COMPRESSION_NONE;
    text[1].key = kAuthorKey;
    text[1].text = kAuthorText;
    text[1].text_length = sizeof kAuthorText - 1;
    text[2].compression = PNG_TEXT_COMPRESSION_zTXt;
    text[2].key = kDescriptionKey;
    text[2].text = kDescriptionText;
    text[2].text_length = sizeof kDescriptionText - 1;
    int texts = 3;
    if (const VoImageMetadata* m = plan->metadata) {
        // A profile the library finds malformed is left out with a warning, not a failed save.
        png_set_benign_errors(png, 1);
        if (!m->icc.empty() && m->icc.size() <= UINT32_MAX)
            png_set_iCCP(png, info, kProfileName, PNG_COMPRESSION_TYPE_BASE, m->icc.data(),
                         static_cast<png_uint_32>(m->icc.size()));
        if (!m->exif.empty() && m->exif.size() <= UINT32_MAX)
            png_set_eXIf_1(png, info, static_cast<png_uint_32>(m->exif.size()),
                           const_cast<png_bytep>(m->exif.data()));
        if (!m->xmp.empty()) {
            text[3].compression = PNG_ITXT_COMPRESSION_NONE;
            text[3].key = kXmpKey;
            text[3].text = reinterpret_cast<char*>(const_cast<uint8_t*>(m->xmp.data()));
            text[3].itxt_length = m->xmp.size();
            text[3].lang = kNoLanguage;
            text[3].lang_key = kNoLanguage;
            texts = 4;
        }
    }
    png_set_text(png, info, text, texts);
    png_set_compression_level(png, kPngCompressionLevel);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_ALL_FILTERS);
    png_write_info(png, info);
    if (kLittleEndian) {
        if (plan->bgr) png_set_bgr(png);
        if (plan->depth == 16) png_set_swap(png);
    }
    for (uint32_t y = 0; y < plan->height; ++y) {
        png_write_row(png, PngWriteRow(plan, static_cast<int32_t>(y)));
        ProgressRowDone(static_cast<int32_t>(y), static_cast<int32_t>(plan->height));
    }
    png_write_end(png, nullptr);
    return true;
}

// The library allocates and clears a chunk's whole declared length before it reads the chunk, so one
// damaged length in a small file costs a buffer of up to 2 GiB and seconds of clearing. Every chunk
// before the image data must therefore fit inside the file; the stream is left where it was.
bool ChunksBeforeImageDataFit(VoStream& stream) {
    bool fit = false;
    try {
        const uint32_t start = stream.GetPosition();
        const uint64_t end = stream.GetLength();
        uint64_t at = uint64_t{start} + 8;  // past the signature
        while (at + 12 <= end) {
            uint8_t head[8];
            if (!stream.SetPosition(static_cast<uint32_t>(at)) || stream.ReadBytes(head, 8) != 8) break;
            const uint64_t length =
                (uint64_t{head[0]} << 24) | (uint64_t{head[1]} << 16) | (uint64_t{head[2]} << 8) | head[3];
            if (length > 0x7FFFFFFFu || at + 12 + length > end) break;
            if (std::memcmp(head + 4, "IDAT", 4) == 0) {
                fit = true;
                break;
            }
            at += 12 + length;
        }
        if (!stream.SetPosition(start)) return false;
    } catch (...) {
        return false;
    }
    return fit;
}

}  // namespace

bool VoIsPngStream(VoStream& stream) {
    try {
        const uint8_t* head = stream.Peek(40);
        return head && png_sig_cmp(head, 0, 4) == 0;
    } catch (...) {
        return false;
    }
}

VoImage* VoReadPngImage(VoStream& stream) {
    PngReadStructs s;
    s.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngQuietError, PngQuietWarning);
    if (!s.png) return nullptr;
    s.info = png_create_info_struct(s.png);
    if (!s.info) return nullptr;
    uint64_t streamBytes = 0;
    try {
        streamBytes = stream.GetLength();
    } catch (...) {
        return nullptr;
    }
    if (stream.CanSeek() && !ChunksBeforeImageDataFit(stream)) return nullptr;
    // The header's sides are checked by the library against these limits before anything is allocated.
    png_set_user_limits(s.png, 1u << 20, 1u << 20);
    png_set_chunk_malloc_max(s.png, std::clamp<uint64_t>(streamBytes, 64u << 10, 8u << 20));
    PngIo io{&stream};
    png_set_read_fn(s.png, &io, PngStreamRead);
    PngReadPlan plan;
    if (!ReadPngHeader(s.png, s.info, &plan)) return nullptr;
    plan.bitsPerPixel = BitsPerPixelOf(plan.tag);
    const int64_t imageBytes = VoCheckedImageBytes(plan.width, plan.height, plan.bitsPerPixel);
    if (imageBytes < 0) return nullptr;
    // Deflate packs at most about a thousand bytes into one, eight 1-bit pixels to the byte.
    if (!VoPlausibleImageSize(plan.width, plan.height, streamBytes, 1032 * 8)) return nullptr;
    // The library's rows must fit the image's own layout exactly, or no row is stored.
    const size_t layoutBytes = static_cast<size_t>(plan.width) * (plan.bitsPerPixel / 8);
    if (plan.rowBytes != layoutBytes) return nullptr;
    VoSmartPtr<VoImage> image(CreateImageByDepth(static_cast<int32_t>(plan.width),
                                                 static_cast<int32_t>(plan.height), plan.bitsPerPixel,
                                                 FourCC("GraB")));
    if (!image || image->GetPixelTag() != plan.tag) return nullptr;
    // A fresh image starts zeroed, so the passes of an interlaced file combine into cleared rows.
    const VoImageRows rows(*image);
    if (!rows) return nullptr;
    if (!ReadPngRows(s.png, &plan, &rows)) return nullptr;
    image->AddRef();
    return image.Get();
}

bool VoWritePngImage(VoStream& stream, const VoImage& image) {
    int32_t width = 0, height = 0;
    image.GetSize(&width, &height);
    if (width <= 0 || height <= 0) return false;
    PngWritePlan plan;
    plan.width = static_cast<uint32_t>(width);
    plan.height = static_cast<uint32_t>(height);
    plan.image = &image;
    VoImageMetadata metadata;
    if (const VoImageMetadata* own = image.GetMetadata()) {
        metadata = VoMetadataForPicture(*own, width, height);
        // The library measures the text up to its zero.
        std::erase(metadata.xmp, uint8_t{0});
        if (!metadata.xmp.empty()) metadata.xmp.push_back(0);
        plan.metadata = &metadata;
    }
    const VoID tag = image.GetPixelTag();
    if (tag == FourCC("GraB") || tag == FourCC("AlpB")) {
        plan.colour = PNG_COLOR_TYPE_GRAY;
    } else if (tag == FourCC("RG24")) {
        plan.colour = PNG_COLOR_TYPE_RGB;
    } else if (tag == FourCC("RG48")) {
        plan.colour = PNG_COLOR_TYPE_RGB;
        plan.depth = 16;
        plan.bgr = false;
    } else if (tag == FourCC("Rg64")) {
        plan.depth = 16;
        plan.bgr = false;
    } else if (tag != FourCC("Rgba")) {
        // Kinds PNG cannot declare as they are stored go as RGBA bytes, a row at a time.
        plan.convert = true;
    }
    const VoImageRows rows(image);
    if (rows && !plan.convert) plan.rows = &rows;
    std::unique_ptr<uint8_t[]> row;
    if (!plan.rows) {
        try {
            row = std::make_unique<uint8_t[]>(static_cast<size_t>(width) * 8);
        } catch (...) {
            return false;
        }
        plan.row = row.get();
    }
    try {
        VoSmartPtr<VoParser> binary(new VoParser());
        stream.SetParser(binary.Get());
        stream.SetByteOrder(0);
    } catch (...) {
        return false;
    }
    PngWriteStructs s;
    s.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, PngQuietError, PngQuietWarning);
    if (!s.png) return false;
    s.info = png_create_info_struct(s.png);
    if (!s.info) return false;
    PngIo io{&stream};
    png_set_write_fn(s.png, &io, PngStreamWrite, PngStreamFlush);
    return WritePngFile(s.png, s.info, &plan);
}
