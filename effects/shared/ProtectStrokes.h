// The protect strokes of a caster's panel. Its two lists keep the light off (protect: the pairs
// stroke_msg::kProtect and kUnprotect) and the darkening off (lighten: kPaint and kPaintProtect); each
// list is painted into a mask of its own at every render, and live segments go into the protect mask
// while a stroke is drawn.
#pragma once

#include <cstdint>
#include <vector>

#include "core/geometry/VoDPoint2d.h"
#include "core/geometry/VoPoint.h"
#include "render/brush/VoStreamableBrushStroke.h"

class VoBrush;
class VoImage;
class VoProtectMask;
struct VoRect;

struct VoProtectStrokeLists {
    VoProtectMask& protectMask;
    VoStreamableBrushStrokes& protect;
    VoProtectMask& lightenMask;
    VoStreamableBrushStrokes& lighten;
};

// A finished stroke of one of the four pairs (id). The mask of its list is first made at least size
// large. With update set and a brush, the stroke is recorded in its list: kProtect and kPaint add
// protection (a multi-tip brush's tips numbered from nextStrokeNumber), kUnprotect and kPaintProtect, or
// any stroke while Alt is held, erase it. True when a stroke was recorded.
bool RecordProtectStroke(const VoProtectStrokeLists& lists, int32_t id, const std::vector<VoPoint>& points,
                         VoBrush* brush, float level, const VoPoint& size, bool update,
                         int32_t& nextStrokeNumber);
// A live segment of a stroke being drawn, painted opaque into the mask at the given strength (not as the
// stroke's last segment); dirty grows by what it touched.
void PaintLiveProtectSegment(VoImage& mask, const VoDPoint2d& from, const VoDPoint2d& to, VoBrush& brush,
                             float strength, VoRect& dirty);
