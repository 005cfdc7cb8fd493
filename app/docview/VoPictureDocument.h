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
// A new document of one white (or clear) picture of width x height at the resolution (pixels per inch),
// named name and shown in the view, as an opened picture is. False, with nothing made, for a side
// outside 1..kMaxBlankSide, more pixels than a picture may have, or a resolution outside 1..10000.
inline constexpr int32_t kMaxBlankSide = 30000;
bool AddBlankDocument(VoDocumentView& view, const VoString& name, int32_t width, int32_t height,
                      float resolution, bool transparent);
// The rulers follow the view's document origin: ('RULS', 1) in window coordinates, then ('RULS', 3).
void SendRulerOrigin(VoDocumentView& view);
