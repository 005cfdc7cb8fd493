/*
 * Computes the view area of a placement's four corner handles and sends outline sets to the
 * overlay. Both functions work only on their arguments and keep no state between calls.
 */
#include "tools/overlay/VoPlacementOverlay.h"

#include "core/actions/VoActionHandler.h"
#include "render/transform/VoQuadTransform.h"
#include "tools/VoToolCanvas.h"
#include "tools/messages/ToolMessages.h"
#include "tools/overlay/VoActionDataPolyPolyLine.h"

namespace vo_overlay {

void UniteCornerHandles(VoDocumentView* view, const VoQuadTransform& transform, VoRect& area) {
    for (int16_t k = 0; k < 4; ++k) {
        const VoPoint c =
            vo_canvas::TruncPoint(vo_canvas::DocumentToViewDPoint(view, transform.GetCorner(k)));
        area.Union(VoRect::ConstructAroundPoint(c, 4));
    }
}

void SendOutline(void* sender, const VoPointLists& old, const VoPointLists& outline, bool merge,
                 const VoRect* clip) {
    VoPointLists sent;
    if (merge) {
        sent = old;
        sent.Append(outline);
        sent.UpdateBounds();
    } else {
        sent = outline;
    }
    // The mask flag stays off: with it, a pixel shared by the old and new outline would be drawn
    // once instead of twice and not cancel out.
    VoSmartPtr<VoActionDataPolyPolyLine> payload(new VoActionDataPolyPolyLine(sent, false, false, clip));
    VoActionHandler::Get().SendActionFrom(sender, overlay_msg::kOutlines, payload.Get());
}

}  // namespace vo_overlay
