// The palette's adding operations: every layer the user adds passes through AddLayer or InsertLayer,
// which place it in the active document's tree and rebuild the rows once.
#include <cstdio>

#include "app/docview/VoDocumentView.h"
#include "app/layers/VoLayerView.h"
#include "app/layers/VoLayerViewAction.h"
#include "app/messages/AppMessages.h"
#include "core/actions/VoActionHandler.h"
#include "core/settings/VoGlobals.h"
#include "core/streamers/VoStreamerRegistry.h"
#include "core/streamers/VoTextFileStreamer.h"
#include "core/streaming/VoFileStream.h"
#include "document/catalog/VoEffectCatalog.h"
#include "document/layers/VoImageLayer.h"
#include "document/layers/VoLayerActiveActionData.h"
#include "document/layers/VoLayerManager.h"
#include "document/messages/DocumentMessages.h"
#include "image/core/VoTypedImage.h"
#include "os/Files.h"
#include "platform/CP_BaseException.h"

namespace {

constexpr VoID kNewLayerText = FourCC("NewL");
constexpr VoID kPresetFolder = FourCC("EFPR");

// A new layer of the prototype's class, named with its display name; when sized, an effect made for the
// document's size.
VoLayerPtr FromPrototype(VoEffectLayer* prototype, const VoDocument& document, bool sized) {
    VoLayerPtr layer;
    if (!prototype) return layer;
    VoSmartPtr<VoStreamable> made(prototype->NewOfSameClass());
    auto* fresh = dynamic_cast<VoLayer*>(made.Get());
    if (!fresh) return layer;
    layer = fresh;
    layer->SetName(prototype->GetDisplayName());
    if (auto* effect = dynamic_cast<VoEffectLayer*>(fresh); effect && sized) {
        const VoPoint size = document.GetPixelSize();
        effect->SetResolution(VoDPoint2d(double(size.x), double(size.y)));
    }
    return layer;
}

}  // namespace

// The one effect layer of a preset file, or null. The file is outside input: only class names of the
// prototype lists are constructed, a file that stops before its end gives nothing, and a reader that
// throws ends the read quietly.
VoLayerPtr ReadEffectPresetFile(const VoString& path) {
    VoLayerPtr layer;
    try {
        VoFileStream stream{CP_FileSpec(path)};
        if (!stream.Exists()) return layer;
        stream.Open(os::GENERIC_READ);
        VoStreamerUI streamer;
        streamer.SetRootClassCheck([](const VoString& name) { return IsPrototypeClassRegistered(name); });
        streamer.SetRootCheck(
            [](const VoStreamable& o) { return dynamic_cast<const VoEffectLayer*>(&o) != nullptr; });
        VoSmartPtr<VoStreamable> root;
        streamer.Read(stream, root, VoEmptyStreamingInfo(), 0);
        if (!streamer.LastReadEnded()) return layer;
        if (auto* effect = dynamic_cast<VoEffectLayer*>(root.Get())) layer = effect;
    } catch (const CP_BaseException&) {
        layer = nullptr;
    } catch (const std::exception&) {
        layer = nullptr;
    }
    return layer;
}

void VoLayerView::AddLayer(VoLayer* layer, bool intoGroup, bool select, bool busy, bool markEdited,
                           bool announce, bool announceFlag) {
    if (!layer) return;
    VoSmartPtr<VoLayerView> self;
    self = this;
    VoLayerPtr held;
    held = layer;
    VoGlobals* globals = VoGlobals::Get();
    if (busy && globals) globals->SetBusyCursor(1, reinterpret_cast<uintptr_t>(this));
    ClearCurrentTool();
    VoDocumentView* view = VoDocumentView::GetActive();
    VoLayerViewItemPtr first = selection_.empty() ? nullptr : selection_.front();
    VoLayerPtr group = first ? first->LayerRef() : nullptr;
    // Rows keep their child rows while collapsed; only an expanded row shows them.
    if (first && first->IsExpanded() && !first->ChildItemsRef().empty() && group) {
        // An expanded group row: the layer goes into it whatever into group says.
        group->AppendSubLayer(layer);
        if (select)
            if (VoLayerManager* root = ActiveRoot()) root->SelectLayer(layer, true);
        RebuildRows();
        if (view) view->Refresh(true);
        if (select) AnnounceActive(layer, true);
    } else {
        InsertLayer(layer, intoGroup, select, false, announce, announceFlag);
    }
    if (busy) {
        if (view) view->UpdateDisplay(false);
        if (globals) globals->SetBusyCursor(0, reinterpret_cast<uintptr_t>(this));
    }
    RefreshActions();
    if (markEdited) VoActionHandler::Get().Send(edit_msg::kRecordStep);
}

void VoLayerView::InsertLayer(VoLayer* layer, bool intoGroup, bool select, bool updateView, bool announce,
                              bool announceFlag) {
    VoLayerManager* root = ActiveRoot();
    if (!layer || !root) return;
    VoSmartPtr<VoLayerView> self;
    self = this;
    VoLayerPtr held;
    held = layer;
    VoLayerList selected;
    root->GetSelectedLayers(selected, 0);
    if (selected.empty()) {
        root->AppendSubLayer(layer);
    } else {
        VoLayer* found = root->GetActiveLayer(0);
        // Into a group only when the group is selected: with nothing selected the top-most layer is
        // found, and a new layer goes above it even when it is a group.
        if (found && intoGroup && found->IsSelected() && found->GetKind() == kLayerKindGroup)
            found->AppendSubLayer(layer);
        else
            // A reference no longer in the tree puts the layer on top of the root group.
            root->InsertLayerAbove(layer, found);
    }
    if (select) {
        root->SelectLayer(layer, true);
        if (announce) AnnounceActive(layer, announceFlag);
    }
    RebuildRows();
    if (updateView)
        if (VoDocumentView* view = VoDocumentView::GetActive()) view->UpdateDisplay(false);
}

void VoLayerView::AddImageLayer(const VoImagePtr& image) {
    VoSmartPtr<VoImageLayer> layer(new VoImageLayer());
    layer->SetSourceImage(image.Get());
    layer->SetName("ImageLayer");
    layer->SetDirty(true, true);
    AddLayer(layer.Get(), false, false, true, true, true, true);
    VoActionHandler::Get().SendActionFrom(this, docview_msg::kRenderNow, nullptr);
}

VoLayerPtr VoLayerView::AddNewLayer() {
    VoLayerPtr result;
    VoDocument* document = VoDocumentView::GetActiveDocumentOfView();
    VoLayerManager* root = document ? document->Layers() : nullptr;
    if (!root) return result;
    ClearCurrentTool();
    VoRenderRequest request;
    const VoImagePtr composite = document->RenderComposite(request);
    const VoPoint size =
        composite ? VoPoint(composite->GetWidth(), composite->GetHeight()) : document->GetPixelSize();
    VoImagePtr picture(new VoTypedImageRgbaBytes(size.x, size.y));
    picture->Clear();
    VoSmartPtr<VoImageLayer> layer(new VoImageLayer());
    layer->SetSourceImage(picture.Get());
    VoString name;
    if (VoGlobals* g = VoGlobals::Get()) name = g->GetString(kNewLayerText);
    name += " " + std::to_string(document->NextLayerNumber(true));
    layer->SetName(name);
    root->AddBaseLayer(layer.Get(), root->GetActiveLayer(0));
    RebuildRows();
    result = layer.Get();
    return result;
}

VoLayerPtr VoLayerView::AddEffectLayer(const VoString& effectName, bool select, const VoString& presetPath) {
    VoSmartPtr<VoLayerView> self;
    self = this;
    {
        VoSmartPtr<VoInt32ActionData> data(new VoInt32ActionData(0, true));
        VoActionHandler::Get().SendActionFrom(this, layerview_app_msg::kAddingEffect, data.Get());
    }
    VoLayerPtr layer;
    VoDocument* document = VoDocumentView::GetActiveDocumentOfView();
    VoSmartPtr<VoDocument> heldDocument;
    heldDocument = document;
    if (document && document->Layers()) {
        if (presetPath.empty()) {
            VoEffectLayer* prototype = nullptr;
            for (VoEffectPrototypeList* list : {&EffectPrototypes(), &SpecialLayerPrototypes(),
                                                &SelectionLayerPrototypes(), &FilterPrototypes()})
                if (!prototype) prototype = FindEffectByName(*list, effectName);
            layer = FromPrototype(prototype, *document, true);
        } else if (VoGlobals* g = VoGlobals::Get(); g && g->FindPreference(kPresetFolder)) {
            layer = ReadEffectPresetFile(presetPath);
        }
        if (layer) {
            layer->SetDirty(true, true);
            AddLayer(layer.Get(), true, select, true, true, true, true);
            if (document->Layers()) document->Layers()->SetName("TSY:" + effectName);
        }
    }
    if (VoDocumentView* view = VoDocumentView::GetActive()) view->SetNeedsRender(false);
    VoActionHandler::Get().SendActionFrom(this, docview_msg::kRenderNow, nullptr);
    return layer;
}

VoLayerPtr VoLayerView::AddFilterLayer(const VoString& filterName, bool select) {
    VoLayerPtr layer;
    VoDocument* document = VoDocumentView::GetActiveDocumentOfView();
    if (!document || !document->Layers()) return layer;
    VoEffectLayer* prototype = FindEffectByName(FilterPrototypes(), filterName);
    if (!prototype) return layer;
    layer = FromPrototype(prototype, *document, false);
    if (!layer) return layer;
    layer->SetDirty(true, true);
    AddLayer(layer.Get(), true, select, true, true, true, true);
    return layer;
}
