// A document made for a picture: its sizes, rectangle, cropping and units all follow the picture.
#pragma once

#include "core/geometry/VoPoint.h"
#include "core/geometry/VoRect.h"
#include "document/model/VoDocument.h"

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
