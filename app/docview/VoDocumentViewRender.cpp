// Renders, display updates and the render and redraw commands.
#include "app/docview/VoDocumentView.h"
#include "app/docview/VoLayersRenderedIdleItem.h"
#include "document/messages/DocumentMessages.h"

#include "core/actions/TakePayload.h"
#include "core/actions/VoActionHandler.h"
#include "core/actions/VoRectActionData.h"
#include "core/progress/RenderProgress.h"
#include "core/settings/VoGlobals.h"
#include "document/layers/VoLayerManager.h"
#include "document/render/VoAbortUpdateIdleItem.h"
#include "document/render/VoRenderDocumentIdleItem.h"

namespace {

void BusyCursor(bool enable) {
    // Does nothing while there are no globals.
    if (VoGlobals* g = VoGlobals::Get()) g->EnableBusyCursor(enable);
}

// The document rectangle a render command carries, when it carries one (else the whole is meant).
bool PayloadRect(VoID type, int32_t id, VoActionData* data, VoRect& out) {
    // Two kinds of rectangle payload are accepted. out is filled in their callbacks, so it means
    // something only when this returns true.
    return TakeOptionalOf<VoRectActionData, VoActionDataRect>(
               type, id, data, [&](VoRectActionData& r) { out = r.GetRect(); },
               [&](VoActionDataRect& r) { out = r.GetRect(); }) == VoTaken::kTaken;
}

}  // namespace

// Leaves out null when there is no document, while drawing is suspended, or after an abort;
// LastRenderAborted tells the abort apart, but it is reset only once a render really starts.
void VoDocumentView::RenderDocument(VoImagePtr& out, const VoRect& viewArea) {
    out = nullptr;
    if (!document_ || VoView::IsDrawingSuspended()) return;
    // A copy, because the mapping rewrites the rectangle it is given.
    VoRect area = viewArea, documentArea;
    // Zoomed out, the blit may show any document pixel under a view pixel: the area reaches to the last
    // one under its last view pixel, or those columns and rows would keep an earlier render.
    ViewToDocumentRect(documentArea, area, true);
    const VoPoint size = document_->GetPixelSize();
    VoRenderRequest request;
    request.areaToRender = documentArea;
    request.documentSize = size;
    request.documentBounds = VoRect(0, 0, size.x - 1, size.y - 1);
    request.documentRect = request.documentBounds;
    LastRenderAborted = false;
    const VoLayerManager* layers = document_->Layers();
    // Asked before the render, which may itself settle what was pending; afterwards the answer
    // could no longer tell whether layers were rendered anew.
    const bool anew = layers && layers->NeedsRender();
    try {
        // Counting works on its own copy, so nothing it does to the request can reach the real
        // render.
        VoRenderRequest counting = request;
        const int32_t steps = document_->CountRenderSteps(counting);
        if (steps != 0) BeginProgress(static_cast<float>(steps));
        out = document_->RenderComposite(request);
        EndProgress();
        if (anew) VoLayersRenderedIdleItem::Schedule(layersRendered_);
    } catch (const VoAbort&) {
        // An aborted render may leave layers half done: the image is dropped, an update is
        // scheduled to try again, and all layers are marked dirty so that no partial result is
        // reused.
        out = nullptr;
        LastRenderAborted = true;
        EndProgress();
        ScheduleAbortUpdate();
        if (VoLayerManager* root = document_->Layers()) root->DirtyAllLayers();
    }
}

VoImagePtr VoDocumentView::RenderViewRect(const VoRect& viewRect) {
    VoImagePtr image;
    RenderDocument(image, viewRect);
    return image;
}

void VoDocumentView::DrawViewRect(const VoRect& viewRect) {
    RedrawRect(viewRect, true);
}

void VoDocumentView::SetNeedsRender(bool now) {
    // Without now this is only a mark; the next UpdateDisplay or AnimateSelectionOutline rebuilds
    // the selection edges and clears it.
    needsRender_ = true;
    if (now) UpdateDisplay(false);
}

void VoDocumentView::UpdateDisplay(bool outset) {
    if (needsRender_) {
        // Called here although BuildSelectionEdges prepares too: that one returns early without a
        // document or layers, and the old outline would then stay.
        PrepareSelectionEdges();
        BuildSelectionEdges();
        needsRender_ = false;
    }
    VoRect area;
    GetVisibleDocumentRect(area);
    // The area is in view pixels, so the margin has the same width at any zoom.
    if (outset) area.Outset(22, 22);
    RedrawRect(area, true);
}

bool VoDocumentView::ApplyActionData(VoID type, int32_t id, VoActionData* data) {
    bool handled = false;
    // View commands come first; when one matches, its own handled value is the answer and the ids
    // below are not looked at.
    if (ApplyViewCommand(type, id, data, handled)) return handled;
    if (type != docview_msg::kType) return false;
    VoRect rect;
    switch (id) {
        case docview_msg::kRedraw.id:
            // Without a rectangle (or with another kind) everything is redrawn.
            if (TakeOptional<VoRectActionData>(type, id, data, [&](VoRectActionData& r) {
                    // The busy cursor is off just for the length of the redraw.
                    BusyCursor(false);
                    RedrawRect(r.GetRect(), true);
                    BusyCursor(true);
                }) != VoTaken::kTaken)
                UpdateDisplay(false);
            return true;
        case docview_msg::kRenderAgain.id:
            // Answers true even without a document, whereas kRenderNow below then answers false. A
            // null rectangle stands for the whole document.
            if (document_) RequestDocumentRender(*this, PayloadRect(type, id, data, rect) ? &rect : nullptr);
            return true;
        case docview_msg::kNeedsRender.id: {
            // None (or another kind) asks for a render.
            bool value = true;
            TakeOptional(docview_msg::kNeedsRender, data,
                         [&](VoBoolActionData& flag) { value = flag.GetBool(); });
            if (value)
                SetNeedsRender(true);
            else
                needsRender_ = true;
            // Answers false although the mark was set, unlike the redraw and render ids.
            return false;
        }
        case docview_msg::kRenderNow.id:
            if (!document_) return false;
            RenderDocumentNow(*this, PayloadRect(type, id, data, rect) ? &rect : nullptr);
            return true;
        default:
            return false;
    }
}
