/*
 * Tells a click from a lasso by pressed_, which the press sets and the first long enough drag
 * clears. While it is set, drags are swallowed and the release selects a placement; once it is
 * clear, drags and release go to VoToolLasso. The placement list is borrowed: SetSelected asks for
 * it over the transform pair and drops it again, and without it the click and the overlay methods
 * do nothing.
 */
#include "tools/lasso/VoToolLassoPlacement.h"

#include "core/actions/VoActionHandler.h"
#include "core/registry/ClassRegistry.h"
#include "render/placements/VoSegmentsActionData.h"
#include "tools/VoToolCanvas.h"
#include "tools/overlay/VoPlacementOverlay.h"
#include "tools/placement/VoPlacementTool.h"

VO_REGISTER_CLASS(VoToolLassoPlacement)

void VoToolLassoPlacement::CopyFrom(const VoTool& source) {
    VoToolLasso::CopyFrom(source);
    auto* s = dynamic_cast<const VoToolLassoPlacement*>(&source);
    if (!s) return;
    transformAction_ = s->transformAction_.Get();
    transformId_ = s->transformId_.Get();
    selectAction_ = s->selectAction_.Get();
    selectPlacementId_ = s->selectPlacementId_.Get();
    outline_ = s->outline_;
    // The list is a plain pointer, so the keeper has to be copied with it for the copy to hold the
    // owner too.
    placements_ = s->placements_;
    keeper_ = s->keeper_;
    pressed_ = s->pressed_;
}

VoView* VoToolLassoPlacement::Clone() {
    auto* copy = new VoToolLassoPlacement();
    copy->CopyFrom(*this);
    return copy;
}

void VoToolLassoPlacement::MouseDown(const CP_Point& where, VoDocumentView* view) {
    VoToolLasso::MouseDown(where, view);
    pressed_ = true;
}

void VoToolLassoPlacement::MouseDrag(const CP_Point& where, VoDocumentView* view) {
    // The distance runs from the press point, as the previous point moves only in the base
    // MouseDrag; slow moves of 1 pixel therefore add up. The cast drops the fraction: 1.9 counts
    // as 1 and is still a click, 2.0 starts the lasso. After that even the shortest move is drawn.
    const int32_t d = static_cast<int32_t>(VoPoint(where.h, where.v).Distance(GetPrevViewPoint()));
    if (pressed_ && d <= 1) return;
    pressed_ = false;
    VoToolLasso::MouseDrag(where, view);
}

void VoToolLassoPlacement::MouseUp(const CP_Point& where, VoDocumentView* view) {
    if (!pressed_) {
        VoToolLasso::MouseUp(where, view);
        return;
    }
    pressed_ = false;
    if (!placements_) return;
    VoSmartPtr<VoPlacementTool> finder(new VoPlacementTool());
    finder->SetPlacementList(placements_);
    // Kept from before SelectOnly, to tell whether the click changed anything. With 2 selected, a
    // click that finds 2 again sends no notice, though the overlay is still refreshed; one that
    // finds 0 sends 0.
    const int32_t old = placements_->SelectedIndex();
    int32_t index = old;
    finder->FindPlacementAt(view, where, index, true);
    placements_->SelectOnly(index);
    if (!placements_->empty() && placements_->SelectedIndex() != old && selectAction_.Get() != 0) {
        VoSmartPtr<VoInt32ActionData> notice(new VoInt32ActionData(placements_->SelectedIndex(), true));
        VoActionHandler::Get().SendActionFrom(this, VoFilePair(selectAction_.Get(), selectPlacementId_.Get()),
                                              notice.Get());
    }
    VoRect area = VoRect::kEmpty;
    GetOverlayRect(view, area);
    vo_canvas::RefreshOverlay(view, area, true);
}

// Widens the caller's area by the corner handles of every placement, not just the selected one,
// and by the bounds of the last outline. An empty list still returns true and leaves the area as
// it came.
bool VoToolLassoPlacement::GetOverlayRect(VoDocumentView* view, VoRect& area) {
    if (!placements_) return false;
    for (auto it = placements_->rbegin(); it != placements_->rend(); ++it) {
        VoSimpleTransform& t = it->transform;
        t.Update();
        vo_overlay::UniteCornerHandles(view, t, area);
        area.Union(outline_.bounds);
    }
    return true;
}

void VoToolLassoPlacement::DrawOverlay(VoDocumentView* view, VoRect& area, bool incremental) {
    DrawSelectedPlacement(view, area, incremental);
}

void VoToolLassoPlacement::DrawSelectedPlacement(VoDocumentView* view, const VoRect& clip, bool immediate) {
    if (!placements_) return;
    // The former outline must be saved before outline_ is emptied, as SendOutline gets both. With
    // an empty list or an index out of range the new one stays empty, and only the old one has
    // anything in it.
    const VoPointLists old = outline_;
    outline_ = VoPointLists();
    if (!placements_->empty()) {
        const int32_t s = placements_->SelectedIndex();
        if (s >= 0 && static_cast<size_t>(s) < placements_->size()) {
            VoSimpleTransform& t = (*placements_)[static_cast<size_t>(s)].transform;
            t.Update();
            vo_canvas::DrawPlacementOutline(outline_, t, view, false, true, PxRgba64(32896, 32896, 32896, 0),
                                            true);
        }
    }
    vo_overlay::SendOutline(this, old, outline_, immediate, &clip);
}

void VoToolLassoPlacement::SetSelected(bool selected, bool redraw) {
    VoToolLasso::SetSelected(selected, redraw);
    // Dropped on every call, also before a new request, so a list from an earlier selection can't
    // outlast a request that brings none. The pointer goes before the keeper, so it is never left
    // pointing into a released owner.
    placements_ = nullptr;
    keeper_ = nullptr;
    outline_ = VoPointLists();
    if (!selected) return;
    VoSmartPtr<VoActionData> answer =
        VoActionHandler::Get().RequestData(VoFilePair(transformAction_.Get(), transformId_.Get()));
    // A null answer or another payload type fails the cast, and the tool then runs without a list.
    if (auto* payload = dynamic_cast<VoPhotoPlacementsActionData*>(answer.Get())) {
        placements_ = payload->GetList();
        keeper_ = placements_ ? payload->GetKeeper() : nullptr;
    }
}
