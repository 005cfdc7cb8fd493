/*
 * Prepares the images that layers render into and gathers the area changed during a render. Output
 * slots are created from the composite or grown to cover the document bounds, and a kept slot has
 * only its dirty part refreshed. Mask slots follow the bounds exactly.
 */
#include "document/render/VoRenderRequest.h"

#include <algorithm>

#include "image/core/VoTypedImage.h"

namespace {
constexpr PxRgba64 kTransparentWhite(0xffff, 0xffff, 0xffff, 0);
}

void VoRenderRequest::CopySettingsFrom(const VoRenderRequest& other) {
    areaToRender = other.areaToRender;
    documentRect = other.documentRect;
    settingsImage = other.settingsImage;
    resolution = other.resolution;
    documentSize = other.documentSize;
    documentBounds = other.documentBounds;
    keepOutputs = other.keepOutputs;
}

void VoRenderRequest::AddDirtyRect(const VoRect& rect) {
    if (!dirtyPending) {
        dirtyRect = rect;
        dirtyPending = true;
    } else {
        dirtyRect.Union(rect);
    }
}

void VoRenderRequest::EnsureImage() {
    if (image) return;
    image = VoImagePtr(new VoTypedImageRgbaBytes(640, 480));
    image->Fill(kTransparentWhite);
}

// Right and bottom are inclusive, hence the added 1: a right of 639 gives a width of 640, and a
// right of -1 gives 0, raised to 1.
void VoRenderRequest::WantedSize(int32_t& width, int32_t& height) const {
    width = std::max<int64_t>(int64_t(documentBounds.right) + 1, 1);
    height = std::max<int64_t>(int64_t(documentBounds.bottom) + 1, 1);
}

bool VoRenderRequest::SizeOutputImage(VoImagePtr& slot, bool copyBackground, bool addDirty) {
    int32_t w = 0, h = 0;
    WantedSize(w, h);
    // A slot cloned here from the image holds the background already, also after growing below.
    const bool cloned = !slot && image && copyBackground;
    if (!slot) {
        if (!image) {
            slot = VoImagePtr(new VoTypedImageRgbaBytes(w, h));
            slot->Clear();
        } else {
            slot = VoImagePtr(image->Clone(copyBackground));
            if (!copyBackground) slot->Clear();
        }
        // Covers the slot as created; if it is then grown, the second call below unites the larger
        // area with this one.
        if (addDirty) AddDirtyRect(VoRect(0, 0, slot->GetWidth() - 1, slot->GetHeight() - 1));
    }
    // An output slot never shrinks: one of 900 x 400 with 800 x 600 wanted becomes 900 x 600.
    if (slot->GetWidth() < w || slot->GetHeight() < h) {
        slot->Resize(std::max(slot->GetWidth(), w), std::max(slot->GetHeight(), h), true, 0, nullptr);
        if (addDirty) AddDirtyRect(VoRect(0, 0, w - 1, h - 1));
    }
    return cloned;
}

void VoRenderRequest::PrepareOutputImage(VoImagePtr& slot, bool copyBackground, bool addDirty) {
    // Sizing must come first, since it may extend the dirty rectangle that the copy below uses. A
    // slot just cloned already holds the background and skips the copy.
    const bool cloned = SizeOutputImage(slot, copyBackground, addDirty);
    if (copyBackground && !cloned && !dirtyRect.IsEmpty() && image)
        slot->CopyRectFrom(image, dirtyRect, dirtyRect.TopLeft());
}

void VoRenderRequest::PrepareRetakenOutputImage(VoImagePtr& slot, bool addDirty) {
    SizeOutputImage(slot, true, addDirty);
}

void VoRenderRequest::PrepareMaskImage(VoImagePtr& slot, bool keepContents) {
    int32_t w = 0, h = 0;
    WantedSize(w, h);
    if (!slot) {
        // Made zeroed.
        slot = VoImagePtr(new VoTypedImageAlphaByte(w, h));
    } else if (slot->GetWidth() != w || slot->GetHeight() != h) {
        // Resized on any difference, so unlike an output slot a mask can also become smaller.
        slot->Resize(w, h, keepContents, 0, nullptr);
    }
}
