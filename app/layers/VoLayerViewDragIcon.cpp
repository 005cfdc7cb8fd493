// The row drag as the window carries it: the icon under the pointer and the insertion line drawn over
// the window's image while the pointer is over the palette.
#include <algorithm>

#include "app/docview/VoDocumentView.h"
#include "app/layers/VoLayerView.h"
#include "core/streaming/VoMemoryStream.h"
#include "document/layers/VoEffectLayer.h"
#include "document/layers/VoImageLayer.h"
#include "ui/windows/VOMainWindow.h"

VoSmartPtr<CP_M_ReferenceCounted> VoLayerView::MakeRowDragPayload() const {
    VoLayer* layer = nullptr;
    for (const auto& row : selection_)
        if (row && row->LayerRef()) {
            layer = row->LayerRef().Get();
            break;
        }
    // A bare layer of the same kind: the icon needs the kind only, and a picture's pixels would make
    // every drag start slow.
    VoSmartPtr<VoLayer> standIn;
    if (dynamic_cast<VoImageLayer*>(layer))
        standIn = VoSmartPtr<VoLayer>(new VoImageLayer());
    else if (dynamic_cast<VoEffectLayer*>(layer))
        standIn = VoSmartPtr<VoLayer>(new VoEffectLayer());
    if (!standIn) return nullptr;
    VoSmartPtr<CP_M_ReferenceCounted> payload;
    payload = VoDocumentView::MakeDragStream(*standIn);
    return payload;
}

bool VoLayerView::StartIconDrag() {
    VoView* root = this;
    while (root->GetParent())
        root = root->GetParent();
    auto* window = dynamic_cast<VOMainWindow*>(root);
    VoDocumentView* view = VoDocumentView::GetActive();
    if (!window || !view || window->IsDragging()) return false;
    VoSmartPtr<CP_M_ReferenceCounted> payload = MakeRowDragPayload();
    if (!payload) return false;
    VoSmartPtr<VoImage> icon = view->GetDragIcon(payload);
    if (!icon) return false;
    // The pointer holds the icon by its middle.
    BeginDrag(kRowDragKind, payload, icon, VoPoint(icon->GetWidth() / 2, icon->GetHeight() / 2));
    windowDrag_ = window->IsDragging();
    return windowDrag_;
}

VoSmartPtr<VoView>& VoLayerView::FindDropTarget(VoSmartPtr<VoView>& out, int32_t kind, const CP_Point& p) {
    if (kind == kRowDragKind && windowDrag_) {
        out = this;
        return out;
    }
    return VoView::FindDropTarget(out, kind, p);
}

void VoLayerView::DragHook(int32_t kind, VoImage* target, const VoSmartPtr<CP_M_ReferenceCounted>&,
                           const CP_Point& p) {
    if (kind != kRowDragKind || !windowDrag_ || !target) return;
    CP_Point point(0, 0);
    const bool found = InsertionPointAt(p, point);
    insertion_ = point;
    if (!found) return;
    // The line as the palette draws it into its own image, moved to the window's coordinates and kept
    // inside the palette.
    const VoRect frame = GetRootFrame();
    const VoPoint at = LocalToRoot(VoPoint(0, point.v));
    const PxRgba64 black(0, 0, 0, 65535);
    const int32_t top = std::max(at.y - 5, frame.top);
    target->DrawLine(VoPoint(frame.left, at.y), VoPoint(frame.right, at.y), black, 0, false, nullptr, 0);
    target->DrawLine(VoPoint(frame.left, at.y), VoPoint(frame.left, top), black, 0, false, nullptr, 0);
}
