/*
 * Picks a placement that carries a picture source, by that source's outline, and writes the menu's
 * choice into the source in place. MouseUp stores the hit source in picked_ and opens the menu;
 * ApplyActionData later fills whatever picked_ holds and then notifies the owning layer. A new
 * press or a change of the tool's selection clears picked_, so an answer that comes after that
 * changes no source.
 */
#include "tools/source/VoGetSourceTool.h"

#include "core/actions/TakePayload.h"
#include "core/actions/VoActionHandler.h"
#include "core/actions/VoRectActionData.h"
#include "core/registry/ClassRegistry.h"
#include "document/layers/VoLayer.h"
#include "document/layers/VoLayerActionData.h"
#include "document/layers/VoLayerManager.h"
#include "document/messages/DocumentMessages.h"
#include "effects/special/VoImageSource.h"
#include "tools/VoToolCanvas.h"

VO_REGISTER_CLASS(VoGetSourceTool)

VoImageSource* VoGetSourceTool::SourceOf(const VoPlacement& placement) {
    // Gives null when the placement has no settings or settings of another kind; callers use that
    // to pass over such placements.
    return dynamic_cast<VoImageSource*>(placement.auxData.Get());
}

VoView* VoGetSourceTool::Clone() {
    auto* copy = new VoGetSourceTool();
    copy->CopyFrom(*this);
    return copy;
}

void VoGetSourceTool::CopyFrom(const VoTool& source) {
    VoSourcePickTool::CopyFrom(source);
    if (auto* s = dynamic_cast<const VoGetSourceTool*>(&source)) picked_ = s->picked_;
}

void VoGetSourceTool::SetSelected(bool selected, bool redraw) {
    VoSourcePickTool::SetSelected(selected, redraw);
    // Cleared on selecting as well as on deselecting, so a pick does not outlive the session it
    // was made in.
    picked_ = nullptr;
}

// Searches from the end, so the later placement wins where outlines overlap. The result is an
// index into the whole list, not a count of picture sources: with sources at 1 and 4 only, a hit
// on the second gives 4.
int32_t VoGetSourceTool::FindSourceAt(const VoPoint& documentPoint) {
    VoPlacements* list = GetPlacementList();
    if (!list) return -1;
    const VoDPoint2d p(documentPoint.x, documentPoint.y);
    for (int32_t i = static_cast<int32_t>(list->size()) - 1; i >= 0; --i)
        if (VoImageSource* source = SourceOf((*list)[static_cast<size_t>(i)]))
            if (source->Outline().ContainsPoint(p)) return i;
    return -1;
}

void VoGetSourceTool::MouseDown(const CP_Point& where, VoDocumentView* view) {
    VoTool::MouseDown(where, view);
    picked_ = nullptr;
    SendSelection(FindSourceAt(vo_canvas::ViewToDocumentPoint(view, where)));
    VoRect area = VoRect::kEmpty;
    if (GetOverlayRect(view, area)) {
        VoSmartPtr<VoRectActionData> redraw(new VoRectActionData(area));
        VoActionHandler::Get().SendActionFrom(this, docview_msg::kRenderAgain, redraw.Get());
    }
}

void VoGetSourceTool::MouseUp(const CP_Point& where, VoDocumentView* view) {
    VoTool::MouseUp(where, view);
    VoPlacements* list = GetPlacementList();
    if (!list) return;
    const int32_t index = FindSourceAt(vo_canvas::ViewToDocumentPoint(view, where));
    if (index == -1 || !SourceOf((*list)[static_cast<size_t>(index)])) return;
    SendSelection(index);
    // The counted reference keeps the source alive until the menu answers, even if the placement
    // drops it meanwhile. It must be set before OpenMenu, since ApplyActionData writes only to
    // picked_.
    picked_ = (*list)[static_cast<size_t>(index)].auxData;
    VoRect area = VoRect::kEmpty;
    GetOverlayRect(view, area);
    OpenMenu(where, view, area);
}

bool VoGetSourceTool::ApplyActionData(VoID type, int32_t id, VoActionData* data) {
    VoImageSource* source = picked_ ? dynamic_cast<VoImageSource*>(picked_.Get()) : nullptr;
    if (source)
        TakePayload<VoLayerActionData>(type, id, data, [&](VoLayerActionData& choice) {
            VoLayer* layer = choice.GetLayer();
            source->ImageRef() = VoLayerManager::WholeOutputOf(layer);
            source->SourceType.Set(static_cast<VoPlacedSourceType>(choice.GetKind()));
            source->SourcePath.Set(choice.GetPath());
        });
    // Sent whether or not a source was filled. The new values already sit in the source, so the
    // notice needs no payload.
    if (SourceType() != 0)
        VoActionHandler::Get().SendActionFrom(this, VoFilePair(SourceType(), SourceID()), nullptr);
    return true;
}

bool VoGetSourceTool::GetOverlayRect(VoDocumentView* view, VoRect& area) {
    VoPlacements* list = GetPlacementList();
    if (!list) return false;
    // Only the hovered placement is measured. During MouseMove the index is already the new one
    // while the outline still holds the old highlight, so together with UniteOutline the area
    // covers both.
    const int32_t hovered = GetHoveredIndex();
    if (hovered >= 0 && static_cast<size_t>(hovered) < list->size())
        if (VoImageSource* source = SourceOf((*list)[static_cast<size_t>(hovered)])) {
            const VoRect bounds = source->Outline().GetBounds();
            if (!bounds.IsEmpty()) {
                VoRect r = vo_canvas::DocumentToViewRect(view, bounds);
                r.Outset(1);
                area.Union(r);
            }
        }
    UniteOutline(area);
    return true;
}

void VoGetSourceTool::BuildHighlight(VoDocumentView* view) {
    VoPlacements* list = GetPlacementList();
    const int32_t hovered = GetHoveredIndex();
    if (!list || hovered < 0 || static_cast<size_t>(hovered) >= list->size()) return;
    VoImageSource* source = SourceOf((*list)[static_cast<size_t>(hovered)]);
    if (!source) return;
    VoPointList line;
    for (const VoDPoint2d& p : source->Outline())
        line.points.push_back(vo_canvas::TruncPoint(vo_canvas::DocumentToViewDPoint(view, p)));
    // Repeating the first point closes the loop, so a three-point outline gives four entries. The
    // check matters because front() on an empty list is undefined.
    if (!line.points.empty()) line.points.push_back(line.points.front());
    line.option4 = 6;
    Outline().lists.push_back(line);
}
