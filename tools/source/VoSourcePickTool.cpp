/*
 * Carries the shared work of the source-picking tools: settings, hover tracking, the highlight and
 * the menu. ReadFrom registers the tool for the menu's answer, SetSelected fetches the placement
 * list from the owning layer, and MouseMove then tracks the hovered index through the subclass's
 * FindSourceAt. UpdateSourceOutline rebuilds the highlight through BuildHighlight, and OpenMenu
 * passes the registered id along so that the answer finds its way back.
 */
#include "tools/source/VoSourcePickTool.h"

#include "core/actions/VoActionHandler.h"
#include "core/actions/VoActionStreamable.h"
#include "core/actions/VoNewActionID.h"
#include "core/actions/VoRectActionData.h"
#include "core/settings/VoGlobals.h"
#include "core/streaming/VoStream.h"
#include "document/messages/DocumentMessages.h"
#include "render/placements/VoSegmentsActionData.h"
#include "tools/VoToolCanvas.h"
#include "tools/overlay/VoPlacementOverlay.h"
#include "ui/controls/brush/VoSelectImageMenu.h"

VoSourcePickTool::~VoSourcePickTool() {
    // Only a tool that registered itself removes a recipient; a clone has the same id but leaves
    // registered_ false.
    if (registered_)
        VoActionHandler::Get().RemoveRecipient(this, VoFilePair(sourceAction_.Get(), registeredId_));
}

void VoSourcePickTool::CopyFrom(const VoTool& source) {
    VoTool::CopyFrom(source);
    auto* s = dynamic_cast<const VoSourcePickTool*>(&source);
    if (!s) return;
    sourceAction_ = s->sourceAction_.Get();
    sourceId_ = s->sourceId_.Get();
    selectionAction_ = s->selectionAction_.Get();
    selectionId_ = s->selectionId_.Get();
    toolSelectType_ = s->toolSelectType_.Get();
    toolSelectId_ = s->toolSelectId_.Get();
    useTrans_ = s->useTrans_.Get();
    useLayers_ = s->useLayers_.Get();
    // The raw list pointer and the reference that keeps its owner alive are copied as a pair, so
    // the copy's list cannot outlive its owner.
    list_ = s->list_;
    keeper_ = s->keeper_;
    hovered_ = s->hovered_;
    outline_ = s->outline_;
    // The copy answers under the same id but registers nothing of its own.
    registeredId_ = s->registeredId_;
}

void VoSourcePickTool::WriteTo(VoStream& stream) {
    VoTool::WriteTo(stream);
    // Streams below version 1.0 carry the action and then the id after the base data; ReadFrom
    // takes them in the same order.
    if (stream.GetVersion() >= 1.0f) return;
    stream.WriteID(sourceAction_.Get(), "SourceAction");
    stream.WriteInt32(sourceId_.Get(), "SourceID");
}

void VoSourcePickTool::ReadFrom(VoStream& stream) {
    // The old registration has to go first: removal needs the old action and id, and both may be
    // replaced below.
    if (registered_)
        VoActionHandler::Get().RemoveRecipient(this, VoFilePair(sourceAction_.Get(), registeredId_));
    registered_ = false;
    VoTool::ReadFrom(stream);
    if (stream.GetVersion() < 1.0f) {
        sourceAction_ = stream.ReadID();
        sourceId_ = stream.ReadInt32();
    }
    // With no source action there is nothing to answer to, and the tool stays unregistered.
    if (sourceAction_.Get() == 0) return;
    registeredId_ = NewActionID() + 5000;
    VoSmartPtr<VoAction> answer(new VoViewAction(this, sourceAction_.Get(), registeredId_));
    VoActionHandler::Get().AddRecipient(answer, this, VoFilePair(sourceAction_.Get(), registeredId_));
    registered_ = true;
}

void VoSourcePickTool::SetSelected(bool selected, bool redraw) {
    VoTool::SetSelected(selected, redraw);
    // The old list is forgotten before the reference that keeps it alive is released. Deselecting
    // stops after that; selecting asks for a new list, and an answer of another kind leaves the
    // list null.
    list_ = nullptr;
    keeper_ = nullptr;
    if (!selected) return;
    VoSmartPtr<VoActionData> answer =
        VoActionHandler::Get().RequestData(VoFilePair(sourceAction_.Get(), sourceId_.Get()));
    if (auto* payload = dynamic_cast<VoPhotoPlacementsActionData*>(answer.Get())) {
        list_ = payload->GetList();
        if (list_) keeper_ = payload->GetKeeper();
    }
    // An index into the former list means nothing in the new one.
    hovered_ = -1;
}

void VoSourcePickTool::SendSelection(int32_t index) {
    if (index == -1 || selectionAction_.Get() == 0) return;
    VoSmartPtr<VoInt32ActionData> data(new VoInt32ActionData(index, true));
    VoActionHandler::Get().SendActionFrom(this, VoFilePair(selectionAction_.Get(), selectionId_.Get()),
                                          data.Get());
}

void VoSourcePickTool::MouseMove(const CP_Point& where, VoDocumentView* view) {
    VoTool::MouseMove(where, view);
    const int32_t before = hovered_;
    hovered_ = FindSourceAt(vo_canvas::ViewToDocumentPoint(view, where));
    // Movement within one placement, or over empty ground, causes no redraw.
    if (hovered_ == before) return;
    VoRect area = VoRect::kEmpty;
    if (GetOverlayRect(view, area)) vo_canvas::RefreshOverlay(view, area, true);
}

void VoSourcePickTool::DrawOverlay(VoDocumentView* view, VoRect& area, bool incremental) {
    UpdateSourceOutline(view, &area, incremental);
}

void VoSourcePickTool::UniteOutline(VoRect& area) {
    if (outline_.lists.empty()) return;
    outline_.UpdateBounds();
    area.Union(outline_.bounds);
    // The growth applies to the whole united area, not just to the outline's part; an empty
    // outline leaves the area untouched.
    area.Outset(1);
}

void VoSourcePickTool::UpdateSourceOutline(VoDocumentView* view, const VoRect* clip, bool merge) {
    if (!list_) return;
    VoPointLists old;
    // Must be copied before the lists are cleared; without merge, an empty old outline is sent.
    if (merge) old = outline_;
    outline_.lists.clear();
    BuildHighlight(view);
    outline_.UpdateBounds();
    vo_overlay::SendOutline(this, old, outline_, merge, clip);
}

void VoSourcePickTool::OpenMenu(const CP_Point& release, VoDocumentView* view, VoRect area) {
    // The chooser stands in the application window: the release is in the view's own coordinates.
    const VoPoint root = vo_canvas::ViewToWindowPoint(view, VoPoint(release.h, release.v));
    const CP_Point where(static_cast<int16_t>(root.x), static_cast<int16_t>(root.y));
    const bool trans = useTrans_.Get();
    // UseLayers decides first and takes UseTrans inverted as the last argument. Without it,
    // UseTrans off opens the default menu and UseTrans on the NoTran one.
    if (useLayers_.Get())
        ShowSelectImageMenu(where, sourceAction_.Get(), registeredId_, toolSelectType_.Get(),
                            toolSelectId_.Get(), true, !trans);
    else if (!trans)
        ShowSelectImageMenuDefault(where, sourceAction_.Get(), registeredId_, toolSelectType_.Get(),
                                   toolSelectId_.Get());
    else
        ShowSelectImageMenuNoTran(where, sourceAction_.Get(), registeredId_, toolSelectType_.Get(),
                                  toolSelectId_.Get());
    VoGlobals* g = VoGlobals::Get();
    if (g) g->EnableBusyCursor(false);
    VoSmartPtr<VoRectActionData> redraw(new VoRectActionData(area));
    VoActionHandler::Get().SendActionFrom(this, docview_msg::kRenderNow, redraw.Get());
    if (g) g->EnableBusyCursor(true);
    // The highlight goes out again after the render request, with merge off, so no old outline is
    // sent with it.
    UpdateSourceOutline(view, &area, false);
}
