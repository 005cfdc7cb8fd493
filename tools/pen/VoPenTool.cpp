/*
 * Edits the paths of the document under the pointer and exchanges them with its mask layer. Mouse
 * events point the base Bezier tool at the document's own path list before it handles them; on
 * release the result of the press decides whether a new path is named and the change announced.
 * Messages choose a mode or run a command on the active document. PathToMask and RestorePath share
 * kept_, the copy of the last path turned into a mask. Commands that change the path list finish
 * with Notify so that listeners can update.
 */
#include "tools/pen/VoPenTool.h"

#include <algorithm>
#include <cmath>

#include "core/actions/TakePayload.h"
#include "core/actions/VoActionHandler.h"
#include "core/registry/ClassRegistry.h"
#include "core/settings/VoGlobals.h"
#include "document/layers/VoLayerActionData.h"
#include "document/layers/VoLayerManager.h"
#include "document/layers/VoMaskLayer.h"
#include "document/messages/DocumentMessages.h"
#include "document/model/VoDocument.h"
#include "image/utilities/MaskOutlines.h"
#include "render/polygon/PolygonFills.h"
#include "tools/VoToolCanvas.h"
#include "tools/messages/ToolMessages.h"

VO_REGISTER_CLASS(VoPenTool)

namespace {

constexpr int32_t kDeletePath = 116;
constexpr int32_t kPathToMask = 117;
constexpr int32_t kRestorePath = 118;
constexpr int32_t kTraceMask = 119;

VoString Text(VoID code) {
    VoGlobals* g = VoGlobals::Get();
    // Without globals the text is empty, and names built from it lack their word.
    return g ? g->GetString(code) : VoString();
}

// Mode 1 adds a new mask layer named from 'MskL'; mode 2 only finds one.
VoLayer* MaskLayerOf(VoDocument* document, char mode) {
    VoLayerManager* root = document ? document->Layers() : nullptr;
    return root ? root->FindOrAddLayerOfClass("VoMaskLayer", Text(FourCC("MskL")), false, mode) : nullptr;
}

// The active document view's document, or null; the view is set when there is one.
VoDocument* ActiveDocument(VoDocumentView*& view) {
    view = vo_canvas::ActiveView();
    return view ? vo_canvas::GetDocument(view) : nullptr;
}

VoRect ToView(VoDocumentView* view, VoRect area) {
    area = vo_canvas::DocumentToViewRect(view, area);
    // The margin is added after the conversion, so it stays 2 view pixels at any zoom.
    area.Outset(2);
    return area;
}

}  // namespace

VoPenTool::VoPenTool() = default;
VoPenTool::~VoPenTool() = default;

void VoPenTool::CopyFrom(const VoTool& source) {
    VoBezierTool::CopyFrom(source);
    if (auto* s = dynamic_cast<const VoPenTool*>(&source)) kept_ = s->kept_;
}

VoView* VoPenTool::Clone() {
    auto* copy = new VoPenTool();
    copy->CopyFrom(*this);
    return copy;
}

char VoPenTool::ModeOfAction(int32_t id) {
    static const char kModes[] = {'C', 'A', 'D', 'F', 'R', 'S', 'P', 'E'};
    // The 0 for ids outside 201 to 208 lets callers test the result as a condition. Id 203, for
    // example, gives index 2, 'D'.
    return id >= 201 && id <= 208 ? kModes[id - 201] : 0;
}

bool VoPenTool::TakeDocumentPaths(VoDocumentView* view) {
    VoDocument* document = view ? vo_canvas::GetDocument(view) : nullptr;
    if (!document) return false;
    // The address of the document's list is passed, so the tool has to be pointed at it again
    // whenever another document's view gets the event.
    SetCurves(&document->Paths());
    return true;
}

void VoPenTool::MouseDown(const CP_Point& where, VoDocumentView* view) {
    // A press without a document does not reach the base tool, which would otherwise work on
    // curves set earlier.
    if (!TakeDocumentPaths(view)) return;
    VoBezierTool::MouseDown(where, view);
}

void VoPenTool::MouseMove(const CP_Point& where, VoDocumentView* view) {
    // The result is ignored: without a document the base still gets the move.
    TakeDocumentPaths(view);
    VoBezierTool::MouseMove(where, view);
}

void VoPenTool::MouseDrag(const CP_Point& where, VoDocumentView* view) {
    VoBezierTool::MouseDrag(where, view);
}

void VoPenTool::MouseUp(const CP_Point& where, VoDocumentView* view) {
    VoBezierTool::MouseUp(where, view);
    switch (pressResult_) {
        case 'C': {
            VoDocument* document = view ? vo_canvas::GetDocument(view) : nullptr;
            // The base has finished its release by now, so the selected curve is read afresh from
            // the document.
            VoBezierCurve* path = document ? document->Paths().GetSelectedCurve() : nullptr;
            if (!path) return;
            NamePath(*path, *document);
            Notify();
            return;
        }
        case 'E':
        case 'M':
            Notify();
            return;
        default:
            return;
    }
}

void VoPenTool::NamePath(VoBezierCurve& path, VoDocument& document) {
    VoString name = Text(FourCC("NewP"));
    name += " ";
    // With a text of "Path" and the number 3 the name becomes "Path 3".
    name += std::to_string(document.NextPathNumber(true));
    path.Name = name;
}

void VoPenTool::Notify() {
    // The payload is a constant 0; it only signals a change, and listeners have to fetch the paths
    // themselves.
    VoSmartPtr<VoInt32ActionData> data(new VoInt32ActionData(0, true));
    VoActionHandler::Get().SendAction(pen_msg::kChanged, data.Get());
}

bool VoPenTool::ApplyActionData(VoID type, int32_t id, VoActionData* data) {
    if (const char mode = ModeOfAction(id)) {
        const bool taken = TakePayload<VoBoolActionData>(type, id, data, [&](VoBoolActionData& flag) {
            // A false flag is ignored, so a mode ends only when another one is set.
            if (flag.GetBool()) SetMode(static_cast<VoBezierMode>(mode));
        });
        return taken || VoBezierTool::ApplyActionData(type, id, data);
    }
    switch (id) {
        case kDeletePath:
            DeletePath();
            return true;
        case kPathToMask:
            PathToMask();
            return true;
        case kRestorePath:
            RestorePath();
            return true;
        case kTraceMask:
            TraceMask();
            // Unlike the three commands above, this one also goes on to the base, whose answer is
            // returned.
            return VoBezierTool::ApplyActionData(type, id, data);
        default:
            return VoBezierTool::ApplyActionData(type, id, data);
    }
}

VoSmartPtr<VoActionData> VoPenTool::MakeActionData(void* requester, VoID type, int32_t id) {
    if (const char mode = ModeOfAction(id))
        return VoSmartPtr<VoActionData>(new VoBoolActionData(static_cast<char>(GetMode()) == mode, true));
    return VoBezierTool::MakeActionData(requester, type, id);
}

void VoPenTool::RemoveSelectedPath(VoDocumentView* view, VoBezierCurveList& paths, VoRect area) {
    const int32_t index = paths.GetSelectedIndex();
    // Needs a selected path, which both callers check first. The erase also invalidates pointers
    // into the list, so callers take the bounds and anything else they need before calling.
    paths.erase(paths.begin() + index);
    // Removing the last entry would leave the index past the end. With three paths and index 2
    // gone, 2 >= 2 selects index 1; removing the only path selects -1, meaning none.
    if (index >= static_cast<int32_t>(paths.size()))
        paths.SelectCurve(static_cast<int32_t>(paths.size()) - 1);
    // The path now selected is redrawn too, since its look may change with the selection.
    if (VoBezierCurve* now = paths.GetSelectedCurve()) area.Union(now->GetBounds());
    vo_canvas::RefreshOverlay(view, ToView(view, area), true);
}

void VoPenTool::DeletePath() {
    VoDocumentView* view = nullptr;
    VoDocument* document = ActiveDocument(view);
    if (!document) return;
    VoBezierCurveList& paths = document->Paths();
    VoBezierCurve* path = paths.GetSelectedCurve();
    if (!path) return;
    RemoveSelectedPath(view, paths, path->GetBounds());
    Notify();
}

void VoPenTool::PathToMask() {
    VoDocumentView* view = nullptr;
    VoDocument* document = ActiveDocument(view);
    if (!document) return;
    VoBezierCurveList& paths = document->Paths();
    VoBezierCurve* path = paths.GetSelectedCurve();
    if (!path) return;
    const VoRect area = path->GetBounds();
    // Copied while the path is still in the list; RestorePath puts this copy back.
    kept_ = *path;
    VoLayer* mask = MaskLayerOf(document, 1);
    bool filled = false;
    if (mask) {
        // A path read from a file may lie anywhere: the mask covers no more than the document, which is
        // all of it anyone sees, so a stray coordinate cannot ask for a giant image.
        const VoPoint size = document->GetPixelSize();
        VoRect cover = area;
        // The rectangle includes its last row and column: 800 by 600 pixels gives 0 to 799 and 0
        // to 599. The lower limit of 1 keeps it from turning inside out for an empty document.
        cover.IntersectWith(VoRect(0, 0, std::max(size.x, 1) - 1, std::max(size.y, 1) - 1));
        // A path wholly outside the document still gets a one-pixel area, so the image request is
        // never for an empty one.
        if (cover.IsEmpty()) cover = VoRect(0, 0, 0, 0);
        VoImagePtr& image = mask->EnsureSourceImage(cover, FourCC("AlpB"));
        VoDPoint2dList outline;
        path->Flatten(outline, 20.0f);
        if (!outline.empty() && image) {
            const VoDPoint2d first = outline.front(), last = outline.back();
            // Closes the outline unless its ends already meet within 1e-7, which avoids a doubled
            // end point.
            if (std::fabs(last.x - first.x) > 1e-7 || std::fabs(last.y - first.y) > 1e-7)
                outline.push_back(first);
            FillPolygonSoftEdge(*image, outline, PxRgba64(0xffff, 0xffff, 0xffff, 0xffff), 2.0f, 2, true);
            VoRect bounds;
            mask->AddDirtyRect(mask->GetBounds(bounds));
            filled = true;
        }
    }
    // The path goes even when no mask could be filled; kept_ still holds it.
    RemoveSelectedPath(view, paths, area);
    Notify();
    if (filled) {
        // The picture changes only if the mask was filled; otherwise the overlay refresh above is
        // enough.
        vo_canvas::SetNeedsRender(view, false);
        vo_canvas::UpdateVisibleArea(view, false);
    }
}

void VoPenTool::RestorePath() {
    VoDocumentView* view = nullptr;
    VoDocument* document = ActiveDocument(view);
    if (!document) return;
    VoBezierCurveList& paths = document->Paths();
    VoRect area = VoRect::kEmpty;
    // The path selected until now loses its selection below, so its area is redrawn along with the
    // restored one.
    if (VoBezierCurve* path = paths.GetSelectedCurve()) area.Union(path->GetBounds());
    // No points means that nothing has been kept yet, and the list is left alone.
    if (kept_.PointCount() > 0) {
        paths.push_back(kept_);
        paths.SelectCurve(static_cast<int32_t>(paths.size()) - 1);
        area.Union(kept_.GetBounds());
    }
    VoLayer* mask = MaskLayerOf(document, 2);
    vo_canvas::RefreshOverlay(view, ToView(view, area), true);
    Notify();
    if (mask) {
        // Sent last, after the path is back in the list and announced. The lookup above used mode
        // 2, so no layer is created just to be toggled.
        VoSmartPtr<VoLayerActionData> data(new VoLayerActionData(mask));
        VoActionHandler::Get().SendAction(layerview_msg::kToggleVisibility, data.Get());
    }
}

bool VoPenTool::TraceMask() {
    VoDocumentView* view = nullptr;
    VoDocument* document = ActiveDocument(view);
    // A null document gives a null layer and so a null image; past the check below, both document
    // and view are therefore set.
    VoLayer* mask = MaskLayerOf(document, 2);
    VoImage* image = mask ? mask->GetMaskImage() : nullptr;
    if (!image) return false;
    std::vector<VoOutline> outlines;
    // The tracer gets the line tolerance cut to a whole number, while the curve fit below uses it
    // in full: 2.7 is 2 here and 2.7 there.
    TraceMaskOutlines(outlines, *image, 2.0f, static_cast<int32_t>(std::trunc(GetLineTolerance())), 12.0f);
    VoBezierCurveList& paths = document->Paths();
    for (const VoOutline& outline : outlines) {
        if (outline.empty()) continue;
        const VoDPoint2dList points = VoDPoint2dList::ConstructFromPoints(outline);
        VoBezierCurve path(0);
        path.FitPoints(points, GetLineTolerance(), GetBreakingAngle());
        paths.push_back(path);
        paths.SelectCurve(static_cast<int32_t>(paths.size()) - 1);
        // The list holds its own copy of the path, so the name goes to that entry and not to the
        // local one. Each pass selects its path, which leaves the last one traced selected.
        NamePath(paths.back(), *document);
        Notify();
    }
    vo_canvas::UpdateVisibleArea(view, false);
    return true;
}
