// The record that travels down the layer tree during a render: the composite built so far, the area and
// resolution asked for, the selection mask built by mask layers, and what changed during this render.
// Copies share the images.
#pragma once

#include "core/geometry/VoPoint.h"
#include "core/geometry/VoRect.h"
#include "image/core/VoImage.h"
#include "platform/VoSmartPtr.h"

using VoImagePtr = VoSmartPtr<VoImage>;

class VoRenderRequest {
public:
    // Copies the area, the document rectangle, the settings image, the resolution, the document size and
    // bounds and whether outputs are kept; not the images, masks, origin or dirty state.
    void CopySettingsFrom(const VoRenderRequest& other);
    // The first call after nothing was pending stores the rectangle (even an empty one); later calls
    // unite with it.
    void AddDirtyRect(const VoRect& rect);
    // Without an image, a 640 x 480 RGBA image of transparent white.
    void EnsureImage();
    // Makes the slot hold an image covering the document bounds (see the .cpp).
    void PrepareOutputImage(VoImagePtr& slot, bool copyBackground, bool addDirty);
    // The same with the background copied into a new slot, but the dirty rectangle of a kept one left as
    // it was: for a caller that takes the image anew over all of it (and more) itself.
    void PrepareRetakenOutputImage(VoImagePtr& slot, bool addDirty);
    // Makes the slot hold a one-byte alpha image of the document bounds' size.
    void PrepareMaskImage(VoImagePtr& slot, bool keepContents);

    VoImagePtr image;
    VoImagePtr baseImage;
    VoImagePtr thirdImage;
    bool differsFromPicture = false;
    VoRect areaToRender;
    VoRect documentRect;
    VoImagePtr maskImage;
    VoPoint placementPosition;
    float placementScaleX = 1.0f;
    float placementScaleY = 1.0f;
    float placementValue1 = 0.0f;
    float placementValue2 = 0.0f;
    // Document position of the image's top-left pixel; negative when a layer reaches left of or above
    // the document.
    VoPoint compositeOrigin;
    double resolution = 640.0;
    // Upper bound of the composite's size (width, height).
    VoPoint documentSize;
    VoRect documentBounds;
    bool dirtyPending = false;
    VoRect dirtyRect = VoRect::kEmpty;
    VoImagePtr settingsImage;
    VoImagePtr maskOverride;
    VoImagePtr blendMask;
    // Every layer keeps its output (a layer reads another's): none is given up, and a layer without one
    // renders again.
    bool keepOutputs = false;

    // The output's size: (bounds.right + 1) x (bounds.bottom + 1), each at least 1.
    void WantedSize(int32_t& width, int32_t& height) const;

private:
    // Makes or grows the slot; true when it was just cloned from the image, the background in it.
    bool SizeOutputImage(VoImagePtr& slot, bool copyBackground, bool addDirty);
};
