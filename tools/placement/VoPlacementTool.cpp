// The placement tool's settings, selection, streaming and the list operations on request. The mouse
// handling, hit test and overlay are in VoPlacementToolEditing.cpp.
#include "tools/placement/VoPlacementTool.h"

#include "core/actions/VoActionHandler.h"
#include "core/actions/VoActionStreamable.h"
#include "core/registry/ClassRegistry.h"
#include "core/streaming/VoStream.h"
#include "render/placements/VoSegmentsActionData.h"
#include "tools/VoToolCanvas.h"
#include "tools/messages/ToolMessages.h"

VO_REGISTER_CLASS(VoPlacementTool)

namespace {

// Wraps the value in action data and sends it on the pair. A zero type means the pair is not set,
// so nothing goes out and callers need not check.
void SendInt(void* sender, VoFilePair pair, int32_t value) {
    if (pair.type == 0) return;
    VoSmartPtr<VoInt32ActionData> data(new VoInt32ActionData(value, true));
    VoActionHandler::Get().SendActionFrom(sender, pair, data.Get());
}

}  // namespace

VoPlacementTool::VoPlacementTool() = default;

VoPlacementTool::~VoPlacementTool() {
    // The handler holds this tool as a recipient and must not keep it past its life.
    UnregisterSource();
}

void VoPlacementTool::CopyFrom(const VoTool& source) {
    VoTool::CopyFrom(source);
    auto* s = dynamic_cast<const VoPlacementTool*>(&source);
    if (!s) return;
    sourceAction_ = s->sourceAction_.Get();
    sourceId_ = s->sourceId_.Get();
    transformAction_ = s->transformAction_.Get();
    transformId_ = s->transformId_.Get();
    createAction_ = s->createAction_.Get();
    createId_ = s->createId_.Get();
    selectAction_ = s->selectAction_.Get();
    selectPlacementId_ = s->selectPlacementId_.Get();
    changeAction_ = s->changeAction_.Get();
    changeId_ = s->changeId_.Get();
    extenders_ = s->extenders_.Get();
    cursorList_ = s->cursorList_;
    mode_.Set(s->mode_.Get());
    allowFree_ = s->allowFree_.Get();
    deleteId_ = s->deleteId_.Get();
    // Both tools now edit the same list. The keeper is copied with it, so the layer that owns the
    // list stays alive for each of them.
    list_ = s->list_;
    keeper_ = s->keeper_;
    cursorIndex_ = s->cursorIndex_;
    lastPoint_ = s->lastPoint_;
    hitCode_ = s->hitCode_;
    buttonDown_ = s->buttonDown_;
    keepAspectDefault_ = s->keepAspectDefault_;
    outline_ = s->outline_;
    outlineChanged_ = s->outlineChanged_;
    lastOverlay_ = s->lastOverlay_;
    creating_ = s->creating_;
    hoverIndex_ = s->hoverIndex_;
    // The transform and a clone of the settings; the working placement is never selected.
    working_ = VoPlacement();
    working_ = s->working_;
}

VoView* VoPlacementTool::Clone() {
    auto* copy = new VoPlacementTool();
    copy->CopyFrom(*this);
    return copy;
}

// --- streaming

void VoPlacementTool::WriteTo(VoStream& stream) {
    VoTool::WriteTo(stream);
    // Below version 1.0 the mode, source type and source id follow the base data in this order,
    // and ReadFrom must take them in the same order.
    if (stream.GetVersion() >= 1.0f) return;
    stream.WriteChar(static_cast<int8_t>(mode_.Get()), "Mode", true);
    stream.WriteID(sourceAction_.Get(), "SourceAction");
    stream.WriteInt32(sourceId_.Get(), "SourceID");
}

void VoPlacementTool::ReadFrom(VoStream& stream) {
    // Comes before the read, because the registration is looked up by the old source pair, which
    // the read replaces.
    UnregisterSource();
    VoTool::ReadFrom(stream);
    if (stream.GetVersion() < 1.0f) {
        mode_.Set(static_cast<uint8_t>(stream.ReadChar()));
        sourceAction_ = stream.ReadID();
        sourceId_ = stream.ReadInt32();
    }
    RegisterSource();
}

void VoPlacementTool::RegisterSource() {
    if (sourceAction_.Get() == 0) return;
    VoSmartPtr<VoAction> action(new VoViewAction(this, sourceAction_.Get(), sourceId_.Get()));
    VoActionHandler::Get().AddRecipient(action, this, VoFilePair(sourceAction_.Get(), sourceId_.Get()));
    // Records that there is something to remove; UnregisterSource does nothing without it.
    registered_ = true;
}

void VoPlacementTool::UnregisterSource() {
    if (!registered_) return;
    VoActionHandler::Get().RemoveRecipient(this, VoFilePair(sourceAction_.Get(), sourceId_.Get()));
    registered_ = false;
}

// --- selection and the list

void VoPlacementTool::SetPlacementList(VoPlacements* list, CP_M_ReferenceCounted* keeper) {
    list_ = list;
    // Without a list there is no reason to hold the layer, so a null list releases it whatever
    // keeper was passed.
    keeper_ = list ? keeper : nullptr;
    outlineChanged_ = true;
}

void VoPlacementTool::SetSelected(bool selected, bool redraw) {
    VoTool::SetSelected(selected, redraw);
    // Dropped before the request, so a missing or foreign answer leaves no list instead of the
    // former layer's.
    SetPlacementList(nullptr);
    if (!selected) return;
    if (VoSmartPtr<VoActionData> answer =
            VoActionHandler::Get().RequestData(VoFilePair(transformAction_.Get(), transformId_.Get()))) {
        if (auto* payload = dynamic_cast<VoPhotoPlacementsActionData*>(answer.Get()))
            SetPlacementList(payload->GetList(), payload->GetKeeper());
    }
    const VoID pane = GetID();
    if (pane == FourCC("FRAM") || pane == FourCC("FImg")) keepAspectDefault_ = true;
    if (GetMode() == 'M' && selectAction_.Get() != 0 && list_)
        SendInt(this, VoFilePair(selectAction_.Get(), selectPlacementId_.Get()), list_->SelectedIndex());
    // The old hover index counted in the list just dropped.
    hoverIndex_ = -1;
}

// The pointer reaches into the list itself, so don't keep it across an insert or erase.
VoSimpleTransform* VoPlacementTool::GetLastPlacement() {
    if (!list_ || list_->empty()) return nullptr;
    return &list_->back().transform;
}

VoSimpleTransform* VoPlacementTool::GetSelectedPlacement() {
    VoPlacement* p = list_ ? list_->SelectedPlacement() : nullptr;
    return p ? &p->transform : nullptr;
}

VoSimpleTransform* VoPlacementTool::GetPlacementAt(int32_t index) {
    // A negative index is turned away before the cast to an unsigned type.
    if (!list_ || index < 0 || static_cast<size_t>(index) >= list_->size()) return nullptr;
    return &(*list_)[static_cast<size_t>(index)].transform;
}

// True only when the selected index names an existing element; -1 and an index past the end both
// fail.
bool VoPlacementTool::SelectedInList() {
    if (!list_ || list_->empty()) return false;
    const int32_t s = list_->SelectedIndex();
    return s >= 0 && static_cast<size_t>(s) < list_->size();
}

void VoPlacementTool::SendSelected() {
    if (list_)
        SendInt(this, VoFilePair(selectAction_.Get(), selectPlacementId_.Get()), list_->SelectedIndex());
}

// --- requests

bool VoPlacementTool::ApplyActionData(VoID type, int32_t id, VoActionData*) {
    if (id == kDeleteSelectedID) {
        DeleteSelectedPlacement();
    } else if ((placement_order_msg::kToEnd.Is(type, id) || placement_order_msg::kToStart.Is(type, id)) &&
               IsSelected() && list_) {
        // The type has been matched above, so the id alone tells the end from the start.
        MoveSelected(id == placement_order_msg::kToEnd.id);
    }
    // Handled requests answer false as well.
    return false;
}

void VoPlacementTool::MoveSelected(bool toEnd) {
    if (SelectedInList()) {
        const size_t from = static_cast<size_t>(list_->SelectedIndex());
        VoPlacement moved((*list_)[from]);
        list_->erase(list_->begin() + static_cast<std::ptrdiff_t>(from));
        // Taken after the erase, when the size is one less. Moving A to the end of A, B, C leaves
        // two elements, so it goes in at 2 and the order becomes B, C, A.
        const size_t to = toEnd ? list_->size() : 0;
        list_->insert(list_->begin() + static_cast<std::ptrdiff_t>(to), std::move(moved));
        list_->SelectOnly(static_cast<int32_t>(to));
        outlineChanged_ = true;
    }
    // Sent even when nothing moved. The caller has already checked that there is a list.
    SendInt(this, VoFilePair(transformAction_.Get(), transformId_.Get()), list_->SelectedIndex());
}

void VoPlacementTool::DeleteSelectedPlacement() {
    if (!IsSelected() || !list_ || list_->empty()) return;
    VoDocumentView* view = vo_canvas::ActiveView();
    VoRect area(0, 0, 0, 0);
    // Measured before the erase, while the overlay still includes the placement about to go.
    if (view) GetOverlayRect(view, area);
    // Keep the layer alive through the notification, whatever its receivers do.
    VoSmartPtr<CP_M_ReferenceCounted> keep = keeper_;
    const size_t at = static_cast<size_t>(list_->SelectedIndex());
    list_->erase(list_->begin() + static_cast<std::ptrdiff_t>(at));
    // The last remaining placement is selected, or -1 when none is left: deleting the middle one
    // of three leaves two and selects index 1.
    const int32_t selected = list_->empty() ? -1 : static_cast<int32_t>(list_->size()) - 1;
    list_->SelectOnly(selected);
    // Goes out after the erase and the new selection, so receivers find the list in its final
    // state.
    SendInt(this, VoFilePair(transformAction_.Get(), transformId_.Get()), selected);
    outlineChanged_ = true;
    // Without an active view the deletion and its notification still stand; only the redraw is
    // skipped.
    if (!view) return;
    vo_canvas::RedrawRect(view, area);
    vo_canvas::RefreshOverlay(view, area, true);
}
