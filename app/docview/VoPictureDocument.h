// A document made for a picture: its sizes, rectangle, cropping and units all follow the picture.
#pragma once

#include "core/geometry/VoPoint.h"
#include "core/geometry/VoRect.h"
#include "document/model/VoDocument.h"

class VoDocumentView;
class VoLayer;

inline void SetPictureGeometry(VoDocument& d, VoPoint size, const VoRect& crop, bool cropChanged,
                               const char* units) {
    d.SetResolution(72.0f);
    d.SetWidth(size.x);
    d.SetHeight(size.y);
    d.SetDocumentRect(0, 0, size.x, size.y);
    d.SetPrintWidth(static_cast<float>(size.x));
    d.SetPrintHeight(static_cast<float>(size.y));
    d.SetCropping(crop, cropChanged);
    d.SetSizeUnit(units);
}

// What the picture file at path carries beside its pixels (EXIF, XMP, ICC); empty for a file without any
// or one that does not read.
VoImageMetadata ReadPictureMetadata(const VoString& path);

// A layered picture (a read layer without a picture of its own, holding the file's layers) made a new
// document in the view with each of its layers, bottom first: the first as the base layer, the others
// above it as they were. Named after the file at path. False, with nothing made, for a flat picture.
bool AddLayeredPictureDocument(VoDocumentView& view, VoLayer& picture, const VoString& path);
// The rulers follow the view's document origin: ('RULS', 1) in window coordinates, then ('RULS', 3).
void SendRulerOrigin(VoDocumentView& view);
