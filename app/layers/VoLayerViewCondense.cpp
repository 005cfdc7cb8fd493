// Sets of layers as one picture: the group composites, condensing and cloning a set into one picture
// layer, rendering layers in place and selecting a colour or keyword group. A composite renders only its
// layers, bottom first, into a request the size of the document, so the picture never depends on the
// window or the zoom.
#include <algorithm>

#include "app/docview/VoDocumentView.h"
#include "app/files/VoFullResolution.h"
#include "app/layers/VoLayerView.h"
#include "core/progress/VoAbort.h"
#include "core/settings/VoGlobals.h"
#include "document/layers/VoImageLayer.h"
#include "document/layers/VoLayerManager.h"
#include "ui/dialogs/VoMessageBox.h"

namespace {

constexpr uint32_t kComposeMark = 1;
constexpr PxRgba64 kTransparentWhite(0xffff, 0xffff, 0xffff, 0);

bool SameRgb(const PxRgba64& a, const PxRgba64& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

// Every layer below the root loses its cached render and is dirty over its whole bounds: the layers of a
// set are rendered alone, so no cache of the document's own render may leak into the set's picture.
void ForgetRenders(VoLayer& layer) {
    for (const VoLayerPtr& sub : VoLayerList(layer.SubLayers())) {
        if (!sub) continue;
        ForgetRenders(*sub);
        sub->SetRenderedImage(nullptr);
    }
}

// The image placed on a transparent picture the size of the document.
VoImagePtr OnDocumentCanvas(const VoImage& image, const VoPoint& origin, const VoPoint& size) {
    if (origin.x == 0 && origin.y == 0 && image.GetWidth() == size.x && image.GetHeight() == size.y)
        return VoImagePtr(image.Clone(true));
    VoImagePtr out(image.Clone(false, size.x, size.y));
    out->Fill(kTransparentWhite);
    VoRect source(0, 0, image.GetWidth() - 1, image.GetHeight() - 1);
    VoPoint target = origin;
    if (target.x < 0) {
        source.left -= target.x;
        target.x = 0;
    }
    if (target.y < 0) {
        source.top -= target.y;
        target.y = 0;
    }
    source.right = std::min<int32_t>(source.right, source.left + size.x - 1 - target.x);
    source.bottom = std::min<int32_t>(source.bottom, source.top + size.y - 1 - target.y);
    if (!source.IsEmpty()) out->CopyRectFrom(&image, source, target);
    return out;
}

// The layers rendered alone, in the order given, into one fresh request covering the document; null
// when nothing rendered. A render stopped by the user gives null too.
VoImagePtr ComposeLayers(VoDocument& document, const VoLayerList& layers);

// As ComposeLayers, at the size a file holds: on the full-size copy of a document the image proxy
// reduced, its layers standing where the chosen ones stand.
VoImagePtr ComposeLayersAtStoredSize(VoDocument& document, const VoLayerList& layers) {
    VoSmartPtr<VoDocument> full = MakeFullSizeDocument(document);
    if (!full || !document.Layers()) return ComposeLayers(document, layers);
    VoLayerList copied;
    for (const VoLayerPtr& layer : layers) {
        VoLayerPtr copy;
        copy = layer ? CopiedLayer(*document.Layers(), layer.Get(), *full->Layers()) : nullptr;
        if (copy) copied.push_back(copy);
    }
    return ComposeLayers(*full, copied);
}

VoImagePtr ComposeLayers(VoDocument& document, const VoLayerList& layers) {
    VoLayerManager* root = document.Layers();
    const VoPoint size = document.GetPixelSize();
    if (!root || layers.empty() || size.x <= 0 || size.y <= 0) return nullptr;
    ForgetRenders(*root);
    root->DirtyAllLayers();
    VoRenderRequest request;
    request.areaToRender = VoRect(0, 0, size.x - 1, size.y - 1);
    request.documentSize = size;
    request.documentBounds = request.areaToRender;
    request.documentRect = request.areaToRender;
    request.resolution = document.GetRenderResolution();
    VoImagePtr out;
    try {
        for (const VoLayerPtr& layer : layers)
            if (layer) layer->Render(request);
        if (request.image) out = OnDocumentCanvas(*request.image, request.compositeOrigin, size);
    } catch (const VoAbort&) {
        out = nullptr;
    }
    // The set's renders are no part of the document's: the next render of the document does all again.
    root->DirtyAllLayers();
    if (VoDocumentView* view = VoDocumentView::GetActive()) view->SetNeedsRender(false);
    return out;
}

VoString Text(VoID id) {
    VoGlobals* g = VoGlobals::Get();
    return g ? g->GetString(id) : VoString();
}

VoLayerPtr NewPictureLayer(VoImage* image, const VoString& name) {
    VoLayerPtr layer(new VoImageLayer());
    layer->SetKind(kLayerKindBase);
    layer->SetSourceImage(image);
    layer->SetName(name);
    layer->SetExpanded(true);
    layer->SetVisible(true, nullptr);
    return layer;
}

}  // namespace

// --- group composites

VoImagePtr VoLayerView::ComposeMarked(const VoLayerViewItemList& members, bool storedSize) {
    VoDocument* document = VoDocumentView::GetActiveDocumentOfView();
    VoLayerManager* root = document ? document->Layers() : nullptr;
    if (!root) return nullptr;
    root->KeepFlagsEverywhere(~kComposeMark);
    for (const auto& row : members)
        if (VoLayerPtr layer = row ? row->LayerRef() : nullptr) layer->SetFlags(kComposeMark);
    VoLayerList marked;
    root->CollectLayersWithFlags(marked, kComposeMark);
    // A marked group renders its marked sub-layers itself; rendering them again on their own would put
    // them into the picture twice.
    std::erase_if(marked, [](const VoLayerPtr& layer) {
        for (VoLayer* p = layer->GetParent(); p; p = p->GetParent())
            if (p->TestFlags(kComposeMark)) return true;
        return false;
    });
    return storedSize ? ComposeLayersAtStoredSize(*document, marked) : ComposeLayers(*document, marked);
}

VoLayerViewItemList VoLayerView::TopRowsWhere(const std::function<bool(VoLayer&)>& matches) const {
    VoLayerViewItemList out;
    for (const auto& row : rows_)
        if (VoLayerPtr layer = row ? row->LayerRef() : nullptr; layer && matches(*layer)) out.push_back(row);
    return out;
}

VoImagePtr VoLayerView::ComposeSelectedLayers() {
    return ComposeMarked(VoLayerViewItemList(selection_), true);
}

VoImagePtr VoLayerView::ComposeColorGroup(const PxRgba64& colour) {
    VoDocument* document = VoDocumentView::GetActiveDocumentOfView();
    if (!document) return nullptr;
    // All four channels count here, unlike the colour group of condensing.
    return ComposeLayersAtStoredSize(*document, CollectColorLabelLayers(colour));
}

VoImagePtr VoLayerView::ComposeKeyWordGroup(const VoString& keyword) {
    return ComposeMarked(TopRowsWhere([&](VoLayer& layer) { return layer.NoteRef() == keyword; }), true);
}

VoImagePtr VoLayerView::ComposeVisibleLayers() {
    return ComposeMarked(TopRowsWhere([](VoLayer& layer) { return layer.IsVisible(); }), true);
}

// --- condensing and cloning

void VoLayerView::CondenseRows(const VoLayerViewItemList& members, const VoString& name, bool remove,
                               const PxRgba64* label) {
    VoSmartPtr<VoLayerView> self;
    self = this;
    VoDocumentView* view = VoDocumentView::GetActive();
    VoLayerManager* root = ActiveRoot();
    if (!view || !root) return;
    const VoImagePtr picture = ComposeMarked(members);
    if (!picture) return;
    if (remove)
        for (const auto& row : members)
            if (VoLayerPtr layer = row ? row->LayerRef() : nullptr) root->RemoveSubLayer(layer.Get());
    VoLayerPtr layer = NewPictureLayer(picture.Get(), name);
    if (label) layer->SetColorLabel(*label);
    root->AppendSubLayer(layer.Get());
    root->DirtyAllLayers();
    view->Redraw();
    RebuildRows();
}

void VoLayerView::CloneVisibleLayers() {
    CondenseRows(TopRowsWhere([](VoLayer& layer) { return layer.IsVisible(); }), "Cloned Visible Layers",
                 false, nullptr);
}

void VoLayerView::CondenseVisibleLayers() {
    CondenseRows(TopRowsWhere([](VoLayer& layer) { return layer.IsVisible(); }), "Condensed Visible Layers",
                 true, nullptr);
}

void VoLayerView::CondenseSelectedLayers() {
    CondenseRows(VoLayerViewItemList(selection_), "Condensed Selected Layers", true, nullptr);
}

void VoLayerView::CondenseColorGroup(PxRgba64 colour) {
    // Red, green and blue decide; the new layer carries the colour passed in, alpha included.
    CondenseRows(TopRowsWhere([&](VoLayer& layer) { return SameRgb(layer.GetColorLabel(), colour); }),
                 "Condensed Color Group", true, &colour);
}

void VoLayerView::CondenseKeyWordGroup(const VoString& keyword) {
    const VoString text = keyword;
    CondenseRows(TopRowsWhere([&](VoLayer& layer) { return layer.NoteRef() == text; }),
                 "Condensed" + text + " Group", true, nullptr);
}

void VoLayerView::CondenseAllLayers() {
    VoSmartPtr<VoLayerView> self;
    self = this;
    VoDocumentView* view = VoDocumentView::GetActive();
    VoDocument* document = view ? view->GetDocument() : nullptr;
    VoLayerManager* root = document ? document->Layers() : nullptr;
    VoImage* top = root ? root->GetTopImage() : nullptr;
    if (!top) return;
    // What the document's last render left: nothing is rendered here.
    const VoImagePtr picture(top->Clone(true));
    VoLayerPtr layer = NewPictureLayer(picture.Get(), "Condensed " + document->NameRef());
    root->AppendSubLayer(layer.Get());
    for (const auto& row : VoLayerViewItemList(rows_))
        if (VoLayerPtr old = row ? row->LayerRef() : nullptr) root->RemoveSubLayer(old.Get());
    root->DirtyAllLayers();
    view->Redraw();
    RebuildRows();
}

// --- rendering in place

bool VoLayerView::RenderRowInPlace(VoLayerViewItem& row, bool keepName) {
    VoLayerManager* root = ActiveRoot();
    VoLayerPtr old = row.LayerRef();
    if (!root || !old) return true;
    VoImage* top = old->GetTopImage();
    if (!top) {
        VoMessageBox::Show(Text(FourCC("ReNT")), Text(FourCC("ReNP")), 0, 0, 0, 0, false, 0, 0, true, 0, 0,
                           false, 0, 0);
        return false;
    }
    const VoImagePtr copy(top->Clone(true));
    VoLayerPtr layer =
        NewPictureLayer(copy.Get(), keepName ? old->GetName() : old->GetName() + Text(FourCC("RenL")));
    layer->SetNote(old->NoteRef());
    layer->SetColorLabel(old->GetColorLabel());
    layer->SetExpanded(old->IsExpanded());
    layer->SetVisible(old->IsVisible(), nullptr);
    VoLayerViewItem* parentRow = row.GetParentItem();
    VoLayerPtr parent = parentRow ? parentRow->LayerRef() : nullptr;
    if (parent)
        parent->InsertSubLayerBelow(layer.Get(), old.Get());
    else
        root->InsertSubLayerBelow(layer.Get(), old.Get());
    root->RemoveSubLayer(old.Get());
    return true;
}

void VoLayerView::RenderSelectedLayers() {
    VoSmartPtr<VoLayerView> self;
    self = this;
    VoDocumentView* view = VoDocumentView::GetActive();
    if (!view || !ActiveRoot() || selection_.empty()) return;
    for (const auto& row : VoLayerViewItemList(selection_)) {
        if (!row || !row->LayerRef()) continue;
        // Rows already handled stay replaced; the rows are built again so none shows a removed layer.
        if (!RenderRowInPlace(*row, false)) break;
        view->UpdateDisplay(false);
    }
    RebuildRows();
}

void VoLayerView::RenderAllLayers() {
    VoSmartPtr<VoLayerView> self;
    self = this;
    VoDocumentView* view = VoDocumentView::GetActive();
    if (!view || !ActiveRoot()) return;
    for (const auto& row : VoLayerViewItemList(rows_))
        if (row && !RenderRowInPlace(*row, true)) break;
    view->Redraw();
    RebuildRows();
}

// --- selecting a group

void VoLayerView::SelectTopRowsWhere(const std::function<bool(VoLayer&)>& matches) {
    VoSmartPtr<VoLayerView> self;
    self = this;
    VoLayerManager* root = ActiveRoot();
    if (!root) return;
    root->KeepFlagsEverywhere(~kComposeMark);
    for (const auto& row : VoLayerViewItemList(rows_))
        if (VoLayerPtr layer = row ? row->LayerRef() : nullptr) layer->SetSelected(matches(*layer));
    RebuildRows();
}

void VoLayerView::SelectColorGroup(PxRgba64 colour) {
    SelectTopRowsWhere([&](VoLayer& layer) { return SameRgb(layer.GetColorLabel(), colour); });
}

void VoLayerView::SelectKeyWordGroup(const VoString& keyword) {
    const VoString text = keyword;
    SelectTopRowsWhere([&](VoLayer& layer) { return layer.NoteRef() == text; });
}
