#include "formats/jpeg/VoJpegImageFile.h"

#include <cstdio>
// The library's header needs the standard types declared first.
#include <jerror.h>
#include <jpeglib.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <memory>

#include "core/progress/RenderProgress.h"
#include "core/streaming/VoStream.h"
#include "formats/common/VoImageLimits.h"
#include "formats/common/VoImageRows.h"
#include "formats/metadata/VoMetadataWriting.h"
#include "image/cmyk/PxCmykBytes.h"
#include "image/core/VoImage.h"
#include "image/kinds/CreateImageByDepth.h"
#include "image/pixels/PxRgbBytes.h"
#include "image/pixels/PxRgbaBytes.h"
#include "platform/VoSmartPtr.h"

// libjpeg leaves errors by our error exit, a longjmp: every function that calls the library keeps only
// trivially destructible locals, and the stream calls turn C++ exceptions into short transfers inside
// their own try blocks, so neither a jump nor an exception crosses a C++ frame that owns resources.

namespace {

// Large enough that the stream is called a few hundred times for a 12-megapixel file, not thousands.
constexpr size_t kJpegBufferSize = 64 * 1024;
// Rows handed to the library in one call.
constexpr JDIMENSION kJpegBand = 16;
// Hostile progressive files can ask for endless scans; real files use a handful.
constexpr int kJpegMaxScans = 1000;

struct JpegError {
    jpeg_error_mgr base;
    jmp_buf target;
    // A warning that says the coded data is cut short or corrupt: what was decoded is not the picture.
    bool damaged;
    // Whether the header has been read, so that the decoder is inside the coded rows.
    bool inRows;
};

void JpegErrorExit(j_common_ptr cinfo) {
    longjmp(reinterpret_cast<JpegError*>(cinfo->err)->target, 1);
}
// The library's messages are diagnostics only; callers learn of failure from the result.
void JpegQuietMessage(j_common_ptr) {}

// The library goes on past damage with grey or garbage rows and tells of it only by a warning. Those
// that mean lost picture data mark the decode damaged; the harmless ones (stray bytes between the
// segments of the header, odd but decodable progressions) do not. Bytes left over after coded data are
// not harmless: the decoder lost its way in the rows and skipped what it could not read (a few corrupt
// bytes in the middle of a photograph end so, and its lower part is then grey or garbage).
void JpegNoteWarning(j_common_ptr cinfo, int level) {
    if (level >= 0) return;
    auto* err = reinterpret_cast<JpegError*>(cinfo->err);
    ++err->base.num_warnings;
    switch (err->base.msg_code) {
        case JWRN_JPEG_EOF:
        case JWRN_HIT_MARKER:
        case JWRN_MUST_RESYNC:
        case JWRN_HUFF_BAD_CODE:
        case JWRN_NOT_SEQUENTIAL:
            err->damaged = true;
            break;
        case JWRN_EXTRANEOUS_DATA:
            if (err->inRows) err->damaged = true;
            break;
        default:
            break;
    }
}

uint32_t JpegStreamRead(VoStream* stream, void* buffer, uint32_t count) {
    try {
        return stream->ReadBytes(buffer, count);
    } catch (...) {
        return 0;
    }
}

uint32_t JpegStreamWrite(VoStream* stream, const void* buffer, uint32_t count) {
    try {
        return stream->WriteBytes(buffer, count, true);
    } catch (...) {
        return 0;
    }
}

struct JpegSource {
    jpeg_source_mgr base;
    VoStream* stream;
    bool started;
    JOCTET buffer[kJpegBufferSize];
};

void SourceInit(j_decompress_ptr cinfo) {
    reinterpret_cast<JpegSource*>(cinfo->src)->started = false;
}

boolean SourceFill(j_decompress_ptr cinfo) {
    auto* src = reinterpret_cast<JpegSource*>(cinfo->src);
    uint32_t got = JpegStreamRead(src->stream, src->buffer, kJpegBufferSize);
    if (got == 0) {
        if (!src->started) ERREXIT(cinfo, JERR_INPUT_EMPTY);
        // A file cut short ends as if its end-of-image marker followed.
        WARNMS(cinfo, JWRN_JPEG_EOF);
        src->buffer[0] = 0xFF;
        src->buffer[1] = JPEG_EOI;
        got = 2;
    }
    src->base.next_input_byte = src->buffer;
    src->base.bytes_in_buffer = got;
    src->started = true;
    return TRUE;
}

void SourceSkip(j_decompress_ptr cinfo, long count) {
    auto* src = reinterpret_cast<JpegSource*>(cinfo->src);
    if (count <= 0) return;
    while (count > static_cast<long>(src->base.bytes_in_buffer)) {
        count -= static_cast<long>(src->base.bytes_in_buffer);
        SourceFill(cinfo);
    }
    src->base.next_input_byte += count;
    src->base.bytes_in_buffer -= static_cast<size_t>(count);
}

void SourceTerm(j_decompress_ptr) {}

struct JpegDestination {
    jpeg_destination_mgr base;
    VoStream* stream;
    JOCTET buffer[kJpegBufferSize];
};

void DestinationInit(j_compress_ptr cinfo) {
    auto* dest = reinterpret_cast<JpegDestination*>(cinfo->dest);
    dest->base.next_output_byte = dest->buffer;
    dest->base.free_in_buffer = kJpegBufferSize;
}

boolean DestinationEmpty(j_compress_ptr cinfo) {
    auto* dest = reinterpret_cast<JpegDestination*>(cinfo->dest);
    if (JpegStreamWrite(dest->stream, dest->buffer, kJpegBufferSize) != kJpegBufferSize)
        ERREXIT(cinfo, JERR_FILE_WRITE);
    dest->base.next_output_byte = dest->buffer;
    dest->base.free_in_buffer = kJpegBufferSize;
    return TRUE;
}

void DestinationTerm(j_compress_ptr cinfo) {
    auto* dest = reinterpret_cast<JpegDestination*>(cinfo->dest);
    const auto rest = static_cast<uint32_t>(kJpegBufferSize - dest->base.free_in_buffer);
    if (rest > 0 && JpegStreamWrite(dest->stream, dest->buffer, rest) != rest)
        ERREXIT(cinfo, JERR_FILE_WRITE);
}

void ScanLimit(j_common_ptr cinfo) {
    if (cinfo->is_decompressor &&
        reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number > kJpegMaxScans)
        ERREXIT(cinfo, JERR_NOTIMPL);
}

// Stores one decoded row; x stops at the narrower of the image and the row.
void StoreJpegRow(VoImage* image, VoID tag, int components, JSAMPROW row, int32_t count, int32_t y) {
    PxRgbaBytes rgba;
    rgba.a = 255;
    for (int32_t x = 0; x < count; ++x) {
        const JSAMPLE* s = row + static_cast<size_t>(x) * components;
        if (components == 1) {
            if (tag == FourCC("GraB")) continue;  // whole row below
            rgba.r = rgba.g = rgba.b = s[0];
            image->SetPixelRgbaBytes(&rgba, x, y);
        } else if (components == 3) {
            if (tag == FourCC("RG24")) {
                PxRgbBytes rgb;
                rgb.r = s[0];
                rgb.g = s[1];
                rgb.b = s[2];
                image->SetPixelRgbBytes(&rgb, x, y);
            } else {
                rgba.r = s[0];
                rgba.g = s[1];
                rgba.b = s[2];
                image->SetPixelRgbaBytes(&rgba, x, y);
            }
        } else {
            // Adobe files keep their inks inverted.
            const PxCmykBytes ink(static_cast<uint8_t>(255 - s[0]), static_cast<uint8_t>(255 - s[1]),
                                  static_cast<uint8_t>(255 - s[2]), static_cast<uint8_t>(255 - s[3]));
            if (tag == FourCC("Cmyk")) {
                image->SetRow32(&ink, x, y, 1);
            } else {
                ink.ToRgbaBytes(rgba);
                image->SetPixelRgbaBytes(&rgba, x, y);
            }
        }
    }
    if (components == 1 && tag == FourCC("GraB")) image->SetRow32(row, 0, y, count);
}

struct JpegReadJob {
    VoStream* stream = nullptr;
    VoImage* image = nullptr;  // the caller's, or made here once the header is known
    bool madeImage = false;
    bool refused = false;         // no image could be made
    bool headerAccepted = false;  // the rows began
    uint64_t streamBytes = 0;
    // A size known before decoding (from the frame scan); a header that disagrees is refused.
    int64_t expectWidth = -1;
    int64_t expectHeight = -1;
};

// A block of one flat colour codes in a few bits: far more than 1024 pixels to the byte is no picture.
bool JpegSizeAcceptable(int64_t w, int64_t h, int bitsPerPixel, uint64_t streamBytes) {
    return VoCheckedImageBytes(w, h, bitsPerPixel) >= 0 && VoPlausibleImageSize(w, h, streamBytes, 1024);
}

// What the decoder needs of a new image: made between the header and the rows.
VoImage* MakeJpegImage(const jpeg_decompress_struct& cinfo, uint64_t streamBytes) {
    const int64_t w = cinfo.output_width, h = cinfo.output_height;
    const int components = cinfo.out_color_components;
    if (components != 1 && components != 3 && components != 4) return nullptr;
    if (!JpegSizeAcceptable(w, h, components * 8, streamBytes)) return nullptr;
    const VoID tag = components == 1 ? FourCC("GraB") : components == 3 ? FourCC("RG24") : FourCC("Cmyk");
    try {
        return CreateImageByDepth(static_cast<int32_t>(w), static_cast<int32_t>(h),
                                  static_cast<uint32_t>(components * 8), tag);
    } catch (...) {
        return nullptr;
    }
}

// The whole decode inside one jump target. Returns whether the library finished without an error.
bool ReadJpegImage(JpegReadJob* job, jpeg_decompress_struct* cinfo, JpegError* err, JpegSource* src,
                   jpeg_progress_mgr* progress) {
    cinfo->err = jpeg_std_error(&err->base);
    err->base.error_exit = JpegErrorExit;
    err->base.output_message = JpegQuietMessage;
    err->base.emit_message = JpegNoteWarning;
    err->damaged = false;
    err->inRows = false;
    if (setjmp(err->target)) {
        jpeg_destroy_decompress(cinfo);
        return false;
    }
    jpeg_create_decompress(cinfo);
    src->base.init_source = SourceInit;
    src->base.fill_input_buffer = SourceFill;
    src->base.skip_input_data = SourceSkip;
    src->base.resync_to_restart = jpeg_resync_to_restart;
    src->base.term_source = SourceTerm;
    src->base.bytes_in_buffer = 0;
    src->base.next_input_byte = nullptr;
    src->stream = job->stream;
    cinfo->src = &src->base;
    progress->progress_monitor = ScanLimit;
    cinfo->progress = progress;
    jpeg_read_header(cinfo, TRUE);
    err->inRows = true;
    if (cinfo->out_color_space != JCS_GRAYSCALE && cinfo->out_color_space != JCS_RGB &&
        cinfo->out_color_space != JCS_CMYK) {
        job->refused = true;
        jpeg_destroy_decompress(cinfo);
        return false;
    }
    jpeg_calc_output_dimensions(cinfo);
    if (job->expectWidth >= 0 &&
        (cinfo->output_width != job->expectWidth || cinfo->output_height != job->expectHeight)) {
        job->refused = true;
        jpeg_destroy_decompress(cinfo);
        return false;
    }
    if (!job->image) {
        job->image = MakeJpegImage(*cinfo, job->streamBytes);
        if (!job->image) {
            job->refused = true;
            jpeg_destroy_decompress(cinfo);
            return false;
        }
        job->madeImage = true;
    }
    job->headerAccepted = true;
    int32_t imageWidth = 0, imageHeight = 0;
    job->image->GetSize(&imageWidth, &imageHeight);
    const VoID tag = job->image->GetPixelTag();
    // Where the library can give rows in the image's own layout, it writes them into the image.
    J_COLOR_SPACE direct = JCS_UNKNOWN;
    if (imageWidth == static_cast<int64_t>(cinfo->output_width) &&
        imageHeight == static_cast<int64_t>(cinfo->output_height)) {
        if (cinfo->out_color_space == JCS_RGB && tag == FourCC("RG24")) direct = JCS_EXT_BGR;
        if (cinfo->out_color_space == JCS_RGB && tag == FourCC("Rgba")) direct = JCS_EXT_BGRA;
        if (cinfo->out_color_space == JCS_GRAYSCALE && tag == FourCC("GraB")) direct = JCS_GRAYSCALE;
    }
    const VoImageRows rows(*job->image);
    if (!rows) direct = JCS_UNKNOWN;
    if (direct != JCS_UNKNOWN) cinfo->out_color_space = direct;
    jpeg_start_decompress(cinfo);
    const int components = cinfo->output_components;
    if (components < 1 || components > 4) ERREXIT(cinfo, JERR_BAD_J_COLORSPACE);
    if (direct != JCS_UNKNOWN) {
        JSAMPROW band[kJpegBand];
        while (cinfo->output_scanline < cinfo->output_height) {
            const JDIMENSION first = cinfo->output_scanline;
            const JDIMENSION n = std::min(kJpegBand, cinfo->output_height - first);
            for (JDIMENSION i = 0; i < n; ++i)
                band[i] = rows.Row(static_cast<int32_t>(first + i));
            if (jpeg_read_scanlines(cinfo, band, n) == 0) break;
        }
    } else {
        if (components == 2) ERREXIT(cinfo, JERR_BAD_J_COLORSPACE);
        const auto count = static_cast<int32_t>(std::min<int64_t>(imageWidth, cinfo->output_width));
        JSAMPARRAY line =
            (*cinfo->mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(cinfo), JPOOL_IMAGE,
                                        cinfo->output_width * static_cast<JDIMENSION>(components), 1);
        while (cinfo->output_scanline < cinfo->output_height) {
            if (jpeg_read_scanlines(cinfo, line, 1) != 1) break;
            const auto y = static_cast<int32_t>(cinfo->output_scanline) - 1;
            if (y < imageHeight) StoreJpegRow(job->image, tag, components, line[0], count, y);
        }
    }
    if (cinfo->output_scanline < cinfo->output_height) err->damaged = true;
    jpeg_finish_decompress(cinfo);
    jpeg_destroy_decompress(cinfo);
    return !err->damaged;
}

struct JpegWriteJob {
    VoStream* stream = nullptr;
    const VoImage* image = nullptr;
    uint32_t width = 0;
    uint32_t height = 0;
    int quality = 100;
    bool grey = false;
    bool flatten = false;
    JSAMPLE* row = nullptr;  // width x 3 samples
    // The image's own rows when the library takes them as they are stored (in space, components wide).
    const VoImageRows* rows = nullptr;
    J_COLOR_SPACE space = JCS_RGB;
    int components = 3;
    // The photograph's own data, written after the header.
    const std::vector<VoJpegSegment>* segments = nullptr;
};

JSAMPLE FlattenedOverWhite(uint8_t c, uint8_t a) {
    return static_cast<JSAMPLE>((c * a + 255 * (255 - a) + 127) / 255);
}

void FillJpegRow(const JpegWriteJob* job, int32_t y) {
    const auto width = static_cast<int32_t>(job->width);
    const VoID tag = job->image->GetPixelTag();
    if (tag == FourCC("GraB")) {
        job->image->GetRow32(job->row, 0, y, width);
        return;
    }
    for (int32_t x = 0; x < width; ++x) {
        if (tag == FourCC("AlpB")) {
            PxAlphaByte a;
            job->image->GetPixelByte(&a, x, y);
            std::memcpy(job->row + x, &a, 1);
            continue;
        }
        PxRgbaBytes p;
        job->image->GetPixelRgbaBytes(&p, x, y);
        if (job->flatten) {
            p.r = FlattenedOverWhite(p.r, p.a);
            p.g = FlattenedOverWhite(p.g, p.a);
            p.b = FlattenedOverWhite(p.b, p.a);
        }
        JSAMPLE* s = job->row + static_cast<size_t>(x) * 3;
        s[0] = p.r;
        s[1] = p.g;
        s[2] = p.b;
    }
}

// The samples of row y: the image's own row, or the job's row filled from it.
JSAMPROW JpegWriteRow(const JpegWriteJob* job, int32_t y) {
    if (!job->rows) {
        FillJpegRow(job, y);
        return job->row;
    }
    uint8_t* stored = job->rows->Row(y);
    if (!job->flatten) return stored;
    for (uint32_t x = 0; x < job->width; ++x) {
        const uint8_t* p = stored + size_t{x} * 4;  // blue, green, red, alpha
        JSAMPLE* s = job->row + size_t{x} * 3;
        s[0] = FlattenedOverWhite(p[2], p[3]);
        s[1] = FlattenedOverWhite(p[1], p[3]);
        s[2] = FlattenedOverWhite(p[0], p[3]);
    }
    return job->row;
}

bool WriteJpegImage(const JpegWriteJob* job, jpeg_compress_struct* cinfo, JpegError* err,
                    JpegDestination* dest) {
    cinfo->err = jpeg_std_error(&err->base);
    err->base.error_exit = JpegErrorExit;
    err->base.output_message = JpegQuietMessage;
    if (setjmp(err->target)) {
        jpeg_destroy_compress(cinfo);
        return false;
    }
    jpeg_create_compress(cinfo);
    dest->base.init_destination = DestinationInit;
    dest->base.empty_output_buffer = DestinationEmpty;
    dest->base.term_destination = DestinationTerm;
    dest->stream = job->stream;
    cinfo->dest = &dest->base;
    cinfo->image_width = job->width;
    cinfo->image_height = job->height;
    cinfo->input_components = job->components;
    cinfo->in_color_space = job->space;
    jpeg_set_defaults(cinfo);
    jpeg_set_quality(cinfo, job->quality, TRUE);
    jpeg_start_compress(cinfo, TRUE);
    if (job->segments)
        for (const VoJpegSegment& segment : *job->segments)
            jpeg_write_marker(cinfo, segment.marker, segment.payload.data(),
                              static_cast<unsigned int>(segment.payload.size()));
    for (uint32_t y = 0; y < job->height; ++y) {
        JSAMPROW rows[1] = {JpegWriteRow(job, static_cast<int32_t>(y))};
        jpeg_write_scanlines(cinfo, rows, 1);
        ProgressRowDone(static_cast<int32_t>(y), static_cast<int32_t>(job->height));
    }
    jpeg_finish_compress(cinfo);
    jpeg_destroy_compress(cinfo);
    return true;
}

bool HasJpegStartAt(const uint8_t* b) {
    const bool soi = b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF;
    return (soi && std::memcmp(b + 6, "JFIF", 4) == 0) || std::memcmp(b + 4, "JFIF", 4) == 0 ||
           (soi && b[3] == 0xED) || (soi && std::memcmp(b + 6, "Exif", 4) == 0) || (soi && b[3] == 0xEE) ||
           (soi && b[3] == 0xE0);
}

// Decodes from the stream's position with the library's records on the heap; false when the stream's
// length is unknown or the data is cut short, corrupt or refused.
bool RunJpegDecode(JpegReadJob& job) {
    try {
        job.streamBytes = job.stream->GetLength();
    } catch (...) {
        return false;
    }
    auto cinfo = std::make_unique<jpeg_decompress_struct>();
    auto err = std::make_unique<JpegError>();
    auto src = std::make_unique<JpegSource>();
    auto progress = std::make_unique<jpeg_progress_mgr>();
    return ReadJpegImage(&job, cinfo.get(), err.get(), src.get(), progress.get());
}

}  // namespace

bool VoFindJpegStart(VoStream& stream, uint32_t& offset) {
    try {
        for (const uint32_t at : {0u, 128u, 2780u}) {
            const uint8_t* head = stream.Peek(at + 10);
            if (head && HasJpegStartAt(head + at)) {
                offset = at;
                return true;
            }
        }
    } catch (...) {
    }
    return false;
}

bool VoReadJpegSize(VoStream& stream, uint32_t start, int32_t& width, int32_t& height) {
    try {
        stream.SetByteOrder(0);
        const uint64_t length = stream.GetLength();
        // Past the start-of-image marker; each segment is a marker, its length (counting itself) and data.
        uint64_t at = uint64_t{start} + 2;
        for (int segment = 0; segment < 40; ++segment) {
            if (at + 4 > length || !stream.SetPosition(static_cast<uint32_t>(at))) return false;
            const uint16_t marker = stream.ReadUInt16();
            const uint16_t size = stream.ReadUInt16();
            if (marker < 0xFFD0 && marker != 0xFFC4) {
                if (at + 9 > length) return false;
                stream.ReadUInt8();  // sample precision
                const uint16_t h = stream.ReadUInt16();
                const uint16_t w = stream.ReadUInt16();
                width = w;
                height = h;
                return true;
            }
            // A length below its own two bytes would step backwards: no valid file has one.
            if (size < 2) return false;
            at += 2 + uint64_t{size};
        }
    } catch (...) {
    }
    return false;
}

VoImage* VoDecodeJpeg(VoStream& stream, VoImage* into) {
    JpegReadJob job;
    job.stream = &stream;
    job.image = into;
    // A picture with rows missing or garbled is refused whole: nothing damaged looks like a picture.
    if (!RunJpegDecode(job)) {
        if (job.madeImage && job.image) job.image->Release();
        return nullptr;
    }
    if (!job.image) return nullptr;
    if (!job.madeImage) job.image->AddRef();
    return job.image;
}

VoImage* VoReadJpegImage(VoStream& stream, VoImage* into) {
    uint32_t start = 0;
    VoFindJpegStart(stream, start);
    try {
        stream.SetByteOrder(0);
        if (!stream.SetPosition(start)) return nullptr;
    } catch (...) {
        return nullptr;
    }
    return VoDecodeJpeg(stream, into);
}

VoImage* VoReadJpegAt(VoStream& stream, uint32_t defaultStart) {
    uint32_t start = defaultStart;
    VoFindJpegStart(stream, start);
    // The frame scan gives the size; the image is made in RGBA bytes before the rows arrive.
    int32_t w = 0, h = 0;
    if (!VoReadJpegSize(stream, start, w, h)) return nullptr;
    VoSmartPtr<VoImage> rgba;
    JpegReadJob job;
    try {
        if (start > stream.GetLength() || !JpegSizeAcceptable(w, h, 32, stream.GetLength()) ||
            !stream.SetPosition(start))
            return nullptr;
        rgba = VoSmartPtr<VoImage>(CreateImageByDepth(w, h, 32, FourCC("Rgba")));
        if (!rgba) return nullptr;
        // Rows the decoder never reaches stay white, as a flattened picture would be.
        rgba->Fill(PxRgba64(65535, 65535, 65535, 65535));
    } catch (...) {
        return nullptr;
    }
    job.stream = &stream;
    job.image = rgba.Get();
    job.expectWidth = w;
    job.expectHeight = h;
    if (!RunJpegDecode(job)) return nullptr;
    rgba->AddRef();
    return rgba.Get();
}

bool VoCanEncodeJpeg(const VoImage& image) {
    int32_t w = 0, h = 0;
    image.GetSize(&w, &h);
    return w > 0 && h > 0 && w <= JPEG_MAX_DIMENSION && h <= JPEG_MAX_DIMENSION;
}

bool VoEncodeJpeg(VoStream& stream, const VoImage& image, int16_t quality, bool flattenAlpha) {
    if (!VoCanEncodeJpeg(image)) return false;
    JpegWriteJob job;
    int32_t w = 0, h = 0;
    image.GetSize(&w, &h);
    job.stream = &stream;
    job.image = &image;
    job.width = static_cast<uint32_t>(w);
    job.height = static_cast<uint32_t>(h);
    job.quality = std::clamp<int>(quality, 1, 100);
    const VoID tag = image.GetPixelTag();
    job.grey = tag == FourCC("GraB") || tag == FourCC("AlpB");
    // Every kind with transparency is put over white when asked, grey with alpha (a PNG's) as well as RGBA:
    // its colour bytes alone are what lies under the transparency, often black.
    job.flatten = flattenAlpha && image.HasAlpha() && !job.grey;
    job.space = job.grey ? JCS_GRAYSCALE : JCS_RGB;
    job.components = job.grey ? 1 : 3;
    const VoImageRows rows(image);
    if (rows) {
        job.rows = &rows;
        if (tag == FourCC("GraB") || tag == FourCC("AlpB")) {
        } else if (tag == FourCC("RG24")) {
            job.space = JCS_EXT_BGR;
        } else if (tag == FourCC("Rgba") && !job.flatten) {
            job.space = JCS_EXT_BGRX;
            job.components = 4;
        } else if (tag != FourCC("Rgba")) {
            job.rows = nullptr;
        }
    }
    auto row = std::make_unique<JSAMPLE[]>(static_cast<size_t>(w) * 3 + 4);
    job.row = row.get();
    std::vector<VoJpegSegment> segments;
    if (const VoImageMetadata* metadata = image.GetMetadata()) {
        segments = VoJpegMetadataSegments(VoMetadataForPicture(*metadata, w, h));
        job.segments = &segments;
    }
    try {
        stream.SetByteOrder(0);
    } catch (...) {
        return false;
    }
    auto cinfo = std::make_unique<jpeg_compress_struct>();
    auto err = std::make_unique<JpegError>();
    auto dest = std::make_unique<JpegDestination>();
    return WriteJpegImage(&job, cinfo.get(), err.get(), dest.get());
}
