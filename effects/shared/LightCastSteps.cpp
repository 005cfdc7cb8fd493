#include "effects/shared/LightCastSteps.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "core/parallel/VoParallel.h"
#include "core/progress/RenderProgress.h"
#include "document/layers/VoEffectLayer.h"
#include "document/loading/VoImageLoading.h"
#include "document/render/VoRenderRequest.h"
#include "effects/shared/ResolveResourcePath.h"
#include "effects/shared/TextureMask.h"
#include "effects/shared/VoKeptLayer.h"
#include "image/core/VoTypedImage.h"
#include "image/utilities/MaskBounds.h"
#include "os/Memory.h"

namespace {

constexpr const char* kDefaultTexture = ".\\LightCasts\\Noise1.jpg";

}  // namespace

VoImage& PrepareLightOutput(VoEffectLayer& effect, VoRenderRequest& request, VoKeptLayer& kept,
                            VoRect* untaken) {
    request.EnsureImage();
    VoImagePtr& output = effect.RenderedImageRef();
    int32_t w = 0, h = 0;
    request.WantedSize(w, h);
    // A fresh output the caller takes the picture into is made unfilled: the caller's copy then runs
    // beside its own work instead of a whole clone before it. The kept state is forgotten, so all of it
    // is untaken (a new output may lie where a freed one did).
    if (untaken && !output && typeid(*request.image) == typeid(VoTypedImageRgbaBytes) &&
        request.image->GetWidth() == w && request.image->GetHeight() == h) {
        output = VoImagePtr(VoTypedImageRgbaBytes::MakeUnfilled(w, h));
        request.AddDirtyRect(VoRect(0, 0, w - 1, h - 1));
        effect.AddDirtyRect(request.dirtyRect);
        kept.Forget();
        kept.Restore(*output, request, false, untaken);
        return *output;
    }
    // A fresh output is cloned from the picture; a kept one holds the last render.
    const bool fresh = output.Get() == nullptr;
    // A pending dirty rectangle makes the take below cover the whole layer: no copy of it first.
    request.PrepareRetakenOutputImage(output, true);
    if (request.dirtyPending) effect.AddDirtyRect(request.dirtyRect);
    kept.Restore(*output, request, fresh, untaken);
    return *output;
}

void TakePictureOutside(VoImage& output, const VoImage& picture, VoRect& untaken, const VoRect& laid) {
    VoRect inner = laid;
    inner.IntersectWith(untaken);
    // Plain pixels are streamed into the output: a picture-sized copy leaves little of itself in the
    // caches for the render to read again, and streamed its rows need not be read in first nor push the
    // work beside the copy out of the caches.
    auto* const to = typeid(output) == typeid(VoTypedImageRgbaBytes)
                         ? &static_cast<VoTypedImageRgbaBytes&>(output)
                         : nullptr;
    const auto* const from = typeid(picture) == typeid(VoTypedImageRgbaBytes)
                                 ? &static_cast<const VoTypedImageRgbaBytes&>(picture)
                                 : nullptr;
    const auto take = [&](int32_t left, int32_t top, int32_t right, int32_t bottom) {
        VoRect r(left, top, right, bottom);
        if (r.IsEmpty()) return;
        if (!to || !from || to == from) {
            output.CopyRectFrom(&picture, r, r.TopLeft());
            return;
        }
        r.IntersectWith(output.GetBounds());
        r.IntersectWith(picture.GetBounds());
        if (r.IsEmpty()) return;
        const size_t from0 = size_t{4} * static_cast<size_t>(r.left);
        const size_t bytes = size_t{4} * static_cast<size_t>(r.right - r.left + 1);
        ParallelRows(r.top, r.bottom + 1, r.right - r.left + 1, [&](int32_t y0, int32_t y1) {
            for (int32_t y = y0; y < y1; ++y)
                os::StreamBytes(to->Row(y) + from0, from->Row(y) + from0, bytes);
            os::StreamedBytesDone();
        });
    };
    if (inner.IsEmpty()) {
        take(untaken.left, untaken.top, untaken.right, untaken.bottom);
    } else {
        // The rows above and below the laid part, then the pieces of its rows either side of it.
        take(untaken.left, untaken.top, untaken.right, inner.top - 1);
        take(untaken.left, inner.bottom + 1, untaken.right, untaken.bottom);
        take(untaken.left, inner.top, inner.left - 1, inner.bottom);
        take(inner.right + 1, inner.top, untaken.right, inner.bottom);
    }
    untaken = VoRect::kEmpty;
}

void CopySelectionMask(VoTypedImage<PxAlphaByte>& mask, const VoRenderRequest& request) {
    if (request.maskImage)
        mask.CopyRectFrom(request.maskImage.Get(), VoRect(0, 0, mask.GetWidth() - 1, mask.GetHeight() - 1),
                          VoPoint(0, 0));
}

void DarkenThroughMask(VoImage& output, const VoImage& mask, bool invert, const VoImage& lightenProtect,
                       uint8_t alpha) {
    const int32_t w = output.GetWidth(), h = output.GetHeight();
    const PxRgba64 black(0, 0, 0, static_cast<uint16_t>(alpha * 257));
    // Band by band, each through a mask of its own rows: no picture-sized mask is taken and filled.
    ParallelRows(0, h, w, [&](int32_t y0, int32_t y1) {
        CheckRenderAbortInScope();
        VoTypedImage<PxAlphaByte> darken(w, y1 - y0);
        darken.CopyRectFrom(&mask, VoRect(0, y0, w - 1, y1 - 1), VoPoint(0, 0));
        if (invert) darken.Invert();
        VoTypedImage<PxAlphaByte> protect(w, y1 - y0);
        protect.CopyRectFrom(&lightenProtect, VoRect(0, y0, w - 1, y1 - 1), VoPoint(0, 0));
        SubtractMask(darken, protect);
        output.FillThroughMask(black, &darken, VoRect(0, 0, w - 1, y1 - y0 - 1), VoPoint(0, y0), 1.0f);
    });
}

std::vector<VoRayTextureMasks::Kept>& VoRayTextureMasks::KeptMasks() {
    // Never destroyed: a caster another static holds may drop its masks at exit after this unit's statics.
    static auto* const kept = new std::vector<Kept>();
    return *kept;
}

namespace {

// The rays read the texture's first row alone: the mask of that row, not of the whole texture, which
// took a render some 90 us on one core before its first loop.
VoSmartPtr<VoImage> FirstRowMask(const VoSmartPtr<VoImage>& texture) {
    if (!texture || texture->GetHeight() <= 1 || texture->GetWidth() < 1) return MakeTextureMask(texture);
    VoSmartPtr<VoImage> row(texture->Clone(false, texture->GetWidth(), 1));
    row->CopyRectFrom(texture.Get(), VoRect(0, 0, texture->GetWidth() - 1, 0), VoPoint(0, 0));
    return MakeTextureMask(row);
}

}  // namespace

VoSmartPtr<VoImage> VoRayTextureMasks::Of(const VoSmartPtr<VoImage>& held, const VoString& path) {
    // A record's own texture is not held here: the record alone decides how long it lives.
    if (held) return FirstRowMask(held);
    constexpr size_t kKept = 8;
    std::vector<Kept>& kept = KeptMasks();
    Kept wanted;
    wanted.file = ResolveResourcePath(path.empty() ? VoString(kDefaultTexture) : path);
    if (!wanted.file.empty()) wanted.stamp = os::StampOfFile(wanted.file.c_str());
    for (auto it = kept.begin(); it != kept.end(); ++it)
        if (it->file == wanted.file && it->stamp == wanted.stamp) {
            std::rotate(kept.begin(), it, it + 1);
            return kept.front().mask;
        }
    VoSmartPtr<VoImage> texture;
    // A path that names no plain file (or nothing) reads as no texture, as LoadResourceImage has it.
    if (wanted.stamp != os::FileStamp()) LoadImageFromPath(texture, wanted.file);
    wanted.mask = FirstRowMask(texture);
    kept.insert(kept.begin(), wanted);
    if (kept.size() > kKept) kept.pop_back();
    return wanted.mask;
}

VoRect SoftenedLightPart(const VoRect& lit, float radius, int32_t w, int32_t h) {
    if (lit.IsEmpty()) return VoRect(0, 0, 0, 0);
    const VoRect whole(0, 0, w - 1, h - 1);
    // The passes' radii are radius x 0.5 and x 0.35, truncated.
    const double r = std::fabs(static_cast<double>(radius));
    const double by = std::ceil(r * 0.5) + std::ceil(r * 0.35) + 2.0;
    if (!(by < static_cast<double>(std::max(w, h)))) return whole;
    const int32_t b = static_cast<int32_t>(by);
    VoRect part(lit.left - b, lit.top - b, lit.right + b, lit.bottom + b);
    part.IntersectWith(whole);
    return part;
}
