/*
 * Writes small JPEG previews of pictures. Both save functions work out the path and the fitted
 * size first and leave without touching anything when either is missing. The picture is then
 * scaled twice, to the frame and to 80 % of that, and goes through a JPEG streamer into a newly
 * created file. Failures to create, open or close the file are not reported to the caller.
 */
#include "document/thumbnails/Thumbnails.h"

#include <algorithm>

#include "core/paths/VoPathFunctions.h"
#include "core/streaming/VoFileStream.h"
#include "document/streamers/VoStreamerJpeg.h"
#include "image/core/VoImage.h"
#include "image/pixels/PxNumeric.h"
#include "image/utilities/MaskConversion.h"
#include "os/Files.h"
#include "platform/CP_FileSpec.h"

namespace {

constexpr VoResampleMode kBilinear = 2, kBicubic = 3;

struct Fit {
    int32_t width = 0, height = 0;
};

// Into 437 x 331 keeping the aspect; none for an image without pixels.
bool FitFrame(const VoImage& image, Fit& fit) {
    // Rejecting empty sizes first keeps the division below from meeting a zero height.
    if (image.GetWidth() <= 0 || image.GetHeight() <= 0) return false;
    const float aspect = static_cast<float>(image.GetWidth()) / static_cast<float>(image.GetHeight());
    // Width leads: 1600 x 1200 gives 437 x 327. Only when the height passes 331 does height lead:
    // 600 x 800 gives 248 x 331. Small pictures are enlarged to the frame as well.
    float w = 437.0f, h = 437.0f / aspect;
    if (h > 331.0f) {
        h = 331.0f;
        w = aspect * 331.0f;
    }
    // A very long picture would truncate to nothing: 10000 x 10 gives a height of 0.437, raised to
    // 1.
    fit.width = std::max(PxTruncInt(w), 1);
    fit.height = std::max(PxTruncInt(h), 1);
    return true;
}

void ResizeTo(VoImage& image, const Fit& fit) {
    const PxRgba64 zero(0, 0, 0, 0);
    image.Resize(fit.width, fit.height, true, kBilinear, &zero);
}

void Reduce(VoImage& image) {
    const PxRgba64 zero(0, 0, 0, 0);
    // Works from the current size, so it has to follow ResizeTo: 437 x 327 becomes 349 x 261.
    const int32_t w = std::max(PxTruncInt(image.GetWidth() * 0.8f), 1);
    const int32_t h = std::max(PxTruncInt(image.GetHeight() * 0.8f), 1);
    image.Resize(w, h, true, kBicubic, &zero);
}

bool OpenFresh(VoFileStream& stream, uint32_t access) {
    try {
        stream.Create();
        stream.Open(access);
        return true;
    } catch (...) {
        return false;
    }
}

void WriteAndClose(VoFileStream& stream, VoImage& image, int16_t quality) {
    VoSmartPtr<VoStreamerJpeg> streamer(new VoStreamerJpeg());
    streamer->SetQuality(quality);
    streamer->Write(stream, &image, nullptr, 0);
    try {
        stream.Close();
    } catch (...) {
    }
}

}  // namespace

VoString ThumbnailPath(const VoString& folder, const VoString& fileName) {
    VoString base = GetFileNameFromPath(fileName, false);
    // Either separator ends a component here, so no part of the name climbs out of the folder.
    const size_t slash = base.find_last_of('/');
    if (slash != VoString::npos) base = base.substr(slash + 1);
    // Without a dot, find gives npos and the whole name stays. Names that differ only after the
    // first dot share one file: "a.1.psd" and "a.2.psd" both give "a.thm".
    base = base.substr(0, base.find('.'));
    if (base.empty()) return VoString();
    return folder + "\\" + base + ".thm";
}

void SaveThumbnailFile(VoString folder, VoSmartPtr<VoImage>& image, VoString fileName) {
    Fit fit;
    const VoString path = ThumbnailPath(folder, fileName);
    if (!image || path.empty() || !FitFrame(*image, fit)) return;
    const CP_FileSpec spec(path);
    ResizeTo(*image, fit);
    VoSmartPtr<VoFileStream> stream(new VoFileStream(spec));
    if (!OpenFresh(*stream, os::GENERIC_WRITE)) return;
    Reduce(*image);
    WriteAndClose(*stream, *image, 70);
}

void SaveBrowserThumbnailFile(VoString folder, VoSmartPtr<VoImage>& image, VoString fileName) {
    Fit fit;
    const VoString path = ThumbnailPath(folder, fileName);
    if (!image || path.empty() || !FitFrame(*image, fit)) return;
    const CP_FileSpec spec(path);
    const VoID tag = image->GetPixelTag();
    VoSmartPtr<VoFileStream> stream(new VoFileStream(spec));
    // Opened before any scaling, so a failure here leaves the caller's picture at its full size.
    if (!OpenFresh(*stream, os::GENERIC_READ | os::GENERIC_WRITE)) return;
    // This is a second pointer to the same image, not a copy: for tags other than 'GraB' the
    // scaling below changes the caller's picture.
    VoSmartPtr<VoImage> target = image;
    if (tag == FourCC("GraB")) {
        VoSmartPtr<VoImage> copy(image->Clone(true));
        MakeMaskImage(copy, target);
    }
    ResizeTo(*target, fit);
    Reduce(*target);
    WriteAndClose(*stream, *target, 90);
}
