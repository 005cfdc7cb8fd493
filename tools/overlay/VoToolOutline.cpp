/*
 * Builds styled outline sets and sends them to the overlay, with the geometry tests that go with
 * them. Callers fill a VoPointLists through the two Add functions, which both take their look from
 * Style, and then pass it to SendOutline.
 */
#include "tools/overlay/VoToolOutline.h"

#include <cmath>

#include "core/actions/VoActionHandler.h"
#include "platform/VoSmartPtr.h"
#include "tools/messages/ToolMessages.h"
#include "tools/overlay/VoActionDataPolyPolyLine.h"

namespace vo_outline {

void Style(VoPointList& list, const PxRgba64& colour, bool highlighted) {
    list.colour = highlighted ? kHighlight : colour;
    list.option1 = highlighted;  // XOR
    list.option2 = false;        // fill
    list.option3 = false;        // closed
    list.option4 = 0;            // dash
}

void AddStyledLine(VoPointLists& outline, const VoPoint& a, const VoPoint& b, const PxRgba64& colour,
                   bool highlighted) {
    VoPointList line;
    line.points = {a, b};
    Style(line, colour, highlighted);
    outline.lists.push_back(line);
}

void AddStyledMarker(VoPointLists& outline, const VoPoint& centre, bool octagon, float radius,
                     const PxRgba64& colour, bool highlighted) {
    outline.AddMarker(centre, octagon, radius);
    // Relies on AddMarker having appended the marker as the last list.
    Style(outline.lists.back(), colour, highlighted);
}

double Distance(const VoDPoint2d& a, const VoDPoint2d& b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

bool BodyStripHolds(VoSegmentGeometry segment, VoDPoint2d p, double tolerance) {
    // Both arguments are copies, so the caller's segment and point stay as they were. In the local
    // frame x runs along the segment and y across it.
    segment.Update();
    segment.ToLocalFrame(p, false);
    return std::fabs(static_cast<float>(p.y)) < static_cast<float>(tolerance) && p.x > 0.0 &&
           p.x < segment.Length();
}

int32_t Octant(float angle) {
    constexpr float kTwoPi = 6.2831855f;
    constexpr float kPi = 3.1415927f;
    float a = angle + kTwoPi;
    if (a < 0.0f) a += kTwoPi;
    if (a >= kTwoPi) a -= kTwoPi;
    // Adding half an eighth before truncating rounds to the nearest octant. An angle of 0 gives
    // 0.5, so 0; -90 degrees becomes 270 and gives 6.5, so 6; 350 degrees gives about 8.3, so 8,
    // which wraps to 0.
    int32_t k = static_cast<int32_t>((a + kPi / 8.0f) * 4.0f / kPi);
    if (k < 0) k += 8;
    if (k > 7) k -= 8;
    return k;
}

void SendOutline(VoView* sender, const VoPointLists& lists, const VoRect& area) {
    VoSmartPtr<VoActionDataPolyPolyLine> data(new VoActionDataPolyPolyLine(lists, false, false, &area));
    VoActionHandler::Get().SendActionFrom(sender, overlay_msg::kOutlines, data.Get());
}

}  // namespace vo_outline
