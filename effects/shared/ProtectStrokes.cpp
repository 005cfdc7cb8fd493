/*
 * Files finished strokes into one of two lists and paints segments of a stroke still being drawn
 * straight into a mask. Recording paints nothing: it sizes the list's mask, numbers the brush and
 * appends the stroke.
 */
#include "effects/shared/ProtectStrokes.h"

#include "core/geometry/VoRect.h"
#include "core/settings/VoGlobals.h"
#include "effects/messages/EffectMessages.h"
#include "effects/shared/NumberProtectStroke.h"
#include "effects/shared/VoProtectMask.h"
#include "render/brush/BrushPainting.h"

bool RecordProtectStroke(const VoProtectStrokeLists& lists, int32_t id, const std::vector<VoPoint>& points,
                         VoBrush* brush, float level, const VoPoint& size, bool update,
                         int32_t& nextStrokeNumber) {
    // Every id but these two falls to the lighten list, so an unrelated id must not be passed in.
    const bool protect = id == stroke_msg::kProtect.id || id == stroke_msg::kUnprotect.id;
    (protect ? lists.protectMask : lists.lightenMask).Ensure(size.x, size.y);
    // The mask is already sized here, even when no stroke gets recorded.
    if (!update || !brush) return false;
    const bool paints = id == stroke_msg::kProtect.id || id == stroke_msg::kPaint.id;
    // Comes before the stroke is made from the brush below. A kPaint stroke with Alt held uses up
    // a number too, though it erases.
    if (paints) NumberProtectStroke(brush, nextStrokeNumber);
    const VoGlobals* globals = VoGlobals::Get();
    const bool erase = !paints || (globals && globals->IsAltDown());
    (protect ? lists.protect : lists.lighten).push_back(MakeProtectStroke(points, *brush, level, erase));
    return true;
}

void PaintLiveProtectSegment(VoImage& mask, const VoDPoint2d& from, const VoDPoint2d& to, VoBrush& brush,
                             float strength, VoRect& dirty) {
    const VoFPoint2d a(static_cast<float>(from.x), static_cast<float>(from.y));
    const VoFPoint2d b(static_cast<float>(to.x), static_cast<float>(to.y));
    PaintBrushSegment(mask, a, b, PxRgba64(65535, 65535, 65535, 65535), brush, false, strength, dirty, 0.0f,
                      0.0f, nullptr, 0.0f);
}
