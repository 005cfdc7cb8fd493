// The point and rectangle conversions of the main window's files: the window speaks the platform's
// 16-bit points, its views 32-bit ones (values cut to 16 bits, as the platform keeps them).
#pragma once

#include <cstdint>

#include "core/geometry/VoPoint.h"
#include "core/geometry/VoRect.h"
#include "platform/CP_Point.h"
#include "platform/CP_Rect.h"

namespace main_window {

inline int16_t Cut16(int32_t v) {
    return static_cast<int16_t>(v);
}

inline CP_Rect MainToCP(const VoRect& r) {
    return CP_Rect(Cut16(r.left), Cut16(r.top), Cut16(r.right), Cut16(r.bottom));
}

inline VoPoint MainToVo(const CP_Point& p) {
    return VoPoint(p.h, p.v);
}

inline CP_Point ToCPPoint(const VoPoint& p) {
    return CP_Point(Cut16(p.x), Cut16(p.y));
}

}  // namespace main_window
