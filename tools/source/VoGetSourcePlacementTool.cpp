/*
 * Picks a placement by its frame and hands the picture chosen in the menu to the owning layer. A
 * press selects what FindSourceAt hits; a release tests again at its own point, reports the
 * selection and opens the menu inherited from VoSourcePickTool. The answer arrives in
 * ApplyActionData, which packs it into a fresh picture source and sends that as a payload, leaving
 * the placement itself unchanged.
 */
#include "tools/source/VoGetSourcePlacementTool.h"

#include "core/actions/TakePayload.h"
#include "core/actions/VoActionHandler.h"
#include "core/actions/VoRectActionData.h"
#include "core/registry/ClassRegistry.h"
#include "document/layers/VoLayer.h"
#include "document/layers/VoLayerActionData.h"
#include "document/layers/VoLayerManager.h"
#include "document/messages/DocumentMessages.h"
#include "effects/special/VoImageSource.h"
#include "effects/special/VoImageSourceActionData.h"
#include "tools/VoToolCanvas.h"
#include "tools/overlay/VoPlacementOverlay.h"

VO_REGISTER_CLASS(VoGetSourcePlacementTool)

VoView* VoGetSourcePlacementTool::Clone() {
    auto* copy = new VoGetSourcePlacementTool();
    copy->CopyFrom(*this);
    return copy;
}

// Walks from the last placement to the first, so the later one wins where frames overlap. It
// counts the edges lying to the left of the point, and an odd count means inside: for a frame from
// x 10 to 30, a point at x 20 has one edge to its left and hits, while one at x 40 has two and
// misses.
int32_t VoGetSourcePlacementTool::FindSourceAt(const VoPoint& documentPoint) {
    VoPlacements* list = GetPlacementList();
    if (!list) return -1;
    const double px = documentPoint.x, py = documentPoint.y;
    static const int kEdges[4][2] = {{0, 2}, {2, 3}, {3, 1}, {1, 0}};
    for (int32_t i = static_cast<int32_t>(list->size()) - 1; i >= 0; --i) {
        const VoSimpleTransform& t = (*list)[static_cast<size_t>(i)].transform;
        int crossings = 0;
        for (const auto& e : kEdges) {
            const VoDPoint2d a = t.GetCorner(static_cast<int16_t>(e[0]));
            const VoDPoint2d b = t.GetCorner(static_cast<int16_t>(e[1]));
            // The strict comparisons drop horizontal edges, so the division below never has a zero
            // divisor.
            if (!((a.y < py && py < b.y) || (b.y < py && py < a.y))) continue;
            if (a.x + (py - a.y) * (b.x - a.x) / (b.y - a.y) < px) ++crossings;
        }
        if (crossings & 1) return i;
    }
    return -1;
}

void VoGetSourcePlacementTool::MouseDown(const CP_Point& where, VoDocumentView* view) {
    VoTool::MouseDown(where, view);
    const int32_t index = FindSourceAt(vo_canvas::ViewToDocumentPoint(view, where));
    SendSelection(index);
    // On a miss the index is -1: SendSelection sends nothing then, but SelectOnly is still called
    // with it.
    if (VoPlacements* list = GetPlacementList()) list->SelectOnly(index);
    VoRect area = VoRect::kEmpty;
    if (GetOverlayRect(view, area)) {
        VoSmartPtr<VoRectActionData> redraw(new VoRectActionData(area));
        VoActionHandler::Get().SendActionFrom(this, docview_msg::kRenderAgain, redraw.Get());
    }
}

void VoGetSourcePlacementTool::MouseUp(const CP_Point& where, VoDocumentView* view) {
    VoTool::MouseUp(where, view);
    VoPlacements* list = GetPlacementList();
    if (!list || list->empty()) return;
    const int32_t index = FindSourceAt(vo_canvas::ViewToDocumentPoint(view, where));
    if (index == -1) return;
    SendSelection(index);
    VoRect area = VoRect::kEmpty;
    GetOverlayRect(view, area);
    OpenMenu(where, view, area);
}

bool VoGetSourcePlacementTool::ApplyActionData(VoID type, int32_t id, VoActionData* data) {
    TakePayload<VoLayerActionData>(type, id, data, [&](VoLayerActionData& choice) {
        VoImageSource source(nullptr);
        // Without a layer the image reference stays as constructed, and only kind and path carry
        // the choice.
        if (VoLayer* layer = choice.GetLayer()) source.ImageRef() = VoLayerManager::WholeOutputOf(layer);
        source.SourceType.Set(static_cast<VoPlacedSourceType>(choice.GetKind()));
        source.SourcePath.Set(choice.GetPath());
        if (SourceType() != 0) {
            // The payload is built from the address of the local source, so it is sent while that
            // object is still in scope.
            VoSmartPtr<VoImageSourceActionData> payload(new VoImageSourceActionData(&source));
            VoActionHandler::Get().SendActionFrom(this, VoFilePair(SourceType(), SourceID()), payload.Get());
        }
    });
    return true;
}

bool VoGetSourcePlacementTool::GetOverlayRect(VoDocumentView* view, VoRect& area) {
    VoPlacements* list = GetPlacementList();
    if (!list) return false;
    for (auto it = list->rbegin(); it != list->rend(); ++it) {
        it->transform.Update();
        vo_overlay::UniteCornerHandles(view, it->transform, area);
        area.Union(Outline().bounds);
    }
    UniteOutline(area);
    return true;
}

void VoGetSourcePlacementTool::BuildHighlight(VoDocumentView* view) {
    VoPlacements* list = GetPlacementList();
    const int32_t hovered = GetHoveredIndex();
    // The hovered index dates from an earlier pointer move, so it is checked against the list's
    // present size.
    if (!list || hovered < 0 || static_cast<size_t>(hovered) >= list->size()) return;
    VoSimpleTransform& t = (*list)[static_cast<size_t>(hovered)].transform;
    t.Update();
    vo_canvas::DrawPlacementOutline(Outline(), t, view, false, true, PxRgba64(0x8080, 0x8080, 0x8080, 0),
                                    true);
}
