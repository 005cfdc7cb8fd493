// The document view's request to decorate its display picture: the handle of the picture (owned by the
// drawing call, so nothing here is released) and the area of the document the picture shows.
#pragma once

#include "core/actions/VoActionData.h"
#include "core/geometry/VoRect.h"
#include "document/render/VoRenderRequest.h"

class VoImageReferenceActionData : public VoActionData {
public:
    VoImageReferenceActionData(VoImagePtr* handle, const VoRect& area, bool update = true)
        : VoActionData(update), handle_(handle), area_(area) {}
    // Stores a new picture into the sender's handle (which adds a reference and releases the old one).
    virtual void SetImage(VoImage* image) {
        if (handle_) *handle_ = image;
    }
    virtual VoImagePtr* GetImageHandle() const { return handle_; }
    virtual void GetArea(VoRect& out) const { out = area_; }

private:
    VoImagePtr* handle_;
    VoRect area_;
};
