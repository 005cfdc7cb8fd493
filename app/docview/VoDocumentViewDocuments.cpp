// The list of open documents: a picture made a document, a document added and shown.
#include <algorithm>
#include <cstdio>

#include "app/docview/VoDocumentView.h"
#include "app/docview/VoOpenRefusal.h"
#include "app/docview/VoPictureDocument.h"
#include "app/docview/VoTransparencyMask.h"
#include "app/messages/AppMessages.h"
#include "core/actions/VoActionHandler.h"
#include "core/paths/VoPathFunctions.h"
#include "core/settings/VoGlobals.h"
#include "core/streaming/VoFileStream.h"
#include "document/images/VoProxy.h"
#include "document/layers/VoImageLayer.h"
#include "document/layers/VoLayerManager.h"
#include "document/layers/VoMaskLayer.h"
#include "document/messages/DocumentMessages.h"
#include "formats/common/VoImageLimits.h"
#include "formats/metadata/VoMetadataReading.h"
#include "image/core/VoTypedImage.h"
#include "image/pixels/PxAlphaByte.h"
#include "os/Files.h"
#include "os/MessageBox.h"
#include "platform/CP_Alerts.h"
#include "ui/messages/UiMessages.h"

namespace {

// With a sender given, receivers can tell who sent the text, as VoDocumentChangedAction does to
// skip the view's own messages; without one it goes out through plain SendAction.
void SendDocumentText(VoMessage message, const VoString& text, void* from = nullptr) {
    VoSmartPtr<VoStringActionData> payload(new VoStringActionData(text));
    if (from)
        VoActionHandler::Get().SendActionFrom(from, message, payload.Get());
    else
        VoActionHandler::Get().SendAction(message, payload.Get());
}

void SendZero(VoMessage message, void* from = nullptr) {
    VoSmartPtr<VoInt32ActionData> payload(new VoInt32ActionData(0, true));
    if (from)
        VoActionHandler::Get().SendActionFrom(from, message, payload.Get());
    else
        VoActionHandler::Get().SendAction(message, payload.Get());
}

// Null covers three cases alike: no globals, no such preference, and a preference that is not a
// boolean. Callers must therefore test the pointer before reading the value.
VoBoolPreferenceObj* BoolPreference(VoID code) {
    VoGlobals* g = VoGlobals::Get();
    return g ? dynamic_cast<VoBoolPreferenceObj*>(g->FindPreference(code)) : nullptr;
}

// "Open as the only document": one preference, stored as 'CODO' and, by older files, as 'ODOC'; the first
// found holds.
bool OpensAsOnlyDocument() {
    VoBoolPreferenceObj* only = BoolPreference(FourCC("CODO"));
    if (!only) only = BoolPreference(FourCC("ODOC"));
    return only && only->GetValue();
}

// "W:  8.888\"": inches truncated after the third decimal, 72 dpi when the resolution is not positive.
VoString DocumentInchText(const char* label, float pixels, float resolution) {
    const double dpi = resolution > 0.0f ? resolution : 72.0;
    // The trip through int64_t does the truncating, because "%.3f" alone would round: 640 pixels
    // at 72 dpi are 8.8888 inches, times 1000 and cut 8888, printed as 8.888 instead of 8.889.
    const double inches = static_cast<double>(static_cast<int64_t>(pixels / dpi * 1000.0)) / 1000.0;
    char text[64];
    std::snprintf(text, sizeof(text), "%s %.3f\"", label, inches);
    return text;
}

VoString PixelText(const char* label, float pixels) {
    char text[64];
    std::snprintf(text, sizeof(text), "%s %d", label, static_cast<int32_t>(pixels));
    return text;
}

// A document made here joins the view and is shown; the palette, the rulers and whoever waits for an
// opened picture are told.
void ShowMadeDocument(VoDocumentView& view, const VoSmartPtr<VoDocument>& document) {
    // The layers are marked dirty before the document is added, because AddDocument already
    // renders it. The ruler origin goes last, since adding resets the scroll offset it is read
    // from.
    document->Layers()->SetDirty(true, true);
    view.AddDocument(document);
    VoSmartPtr<VoActionData> plain(new VoActionData());
    VoActionHandler::Get().SendActionFrom(&view, file_msg::kOpened, plain.Get());
    SendZero(layerview_msg::kRefresh, &view);
    SendRulerOrigin(view);
}

}  // namespace

// Does not report failure: an empty path, a file that cannot be opened or metadata that cannot be
// read all give empty metadata, so a picture still opens without it.
VoImageMetadata ReadPictureMetadata(const VoString& path) {
    VoImageMetadata metadata;
    if (path.empty()) return metadata;
    try {
        VoFileStream stream{CP_FileSpec(path)};
        stream.Open(os::GENERIC_READ);
        // A failed read may have filled in part of the fields, so the result is replaced by an
        // empty one instead of being returned half filled.
        if (!VoReadImageMetadata(stream, metadata)) metadata = VoImageMetadata();
    } catch (...) {
        metadata = VoImageMetadata();
    }
    return metadata;
}

// The pixels come from the current proxy, not from the path, so the picture must have been loaded
// there beforehand. Without a proxy a null image is passed on and LoadPicture refuses it.
void VoDocumentView::LoadDocument(const VoString& path) {
    VoProxy* proxy = VoProxy::GetCurrent();
    LoadPicture(path, proxy ? proxy->GetWorkingImage() : VoImagePtr());
}

// Wraps the working image in a base layer, builds a document around it and shows that. The path
// supplies only the names, the folder and the metadata. The document has to be complete before
// AddDocument, which renders it at once, while the transparency mask is added afterwards to the
// document then shown.
void VoDocumentView::LoadPicture(const VoString& path, const VoImagePtr& working) {
    VoProxy* proxy = VoProxy::GetCurrent();
    VoSmartPtr<VoImageLayer> layer(new VoImageLayer());
    layer->SetName("ImageLayer");
    layer->SetSourceImage(working.Get());
    // The refusal comes before anything is closed or added, so the open documents stay as they
    // were.
    if (!layer->SourceImageRef()) {
        ShowPictureRefused(path);
        return;
    }
    // A picture opened while no view is active still lands somewhere: in this view.
    VoDocumentView* v = GetActive();
    // The document joins v, which can be another view than this one; the opened and refresh
    // messages below still name this view as their sender.
    if (!v) v = this;
    layer->PromoteImagesToRgba();
    layer->SetDirty(true, true);
    const VoString base = GetFileNameFromPath(path, true);
    const VoString file = GetFileNameFromPath(path, false);
    layer->SetName(base);
    VoPoint size;
    layer->GetSize(size);
    VoRect crop;
    // A crop the layer already has is kept. Otherwise it becomes the whole image, with right and
    // bottom inclusive: 640 by 480 gives (0, 0, 639, 479).
    if (!layer->GetCropping(crop)) {
        crop = VoRect(0, 0, size.x - 1, size.y - 1);
        layer->SetCropping(crop, false);
    }
    // Sent before the new document is in the view's list, so it cannot be among those closed.
    if (OpensAsOnlyDocument()) VoActionHandler::Get().Send(file_msg::kCloseOthers);

    VoSmartPtr<VoDocument> document(new VoDocument());
    document->SetName(base);
    document->SetFileName(file);
    document->SetFolder(GetFolderFromPath(path, false));
    SetPictureGeometry(*document, size, crop, layer->IsCropChanged(), "pixels");
    // A reduced working copy stands for the picture: the sizes shown are the picture's own.
    VoPoint pictureSize = size;
    // For a picture 4000 pixels wide with a working copy of 1000, the scale is 0.25 and the width
    // shown is 4000, while the geometry set above stays at 1000. The test for a positive width
    // also keeps the division from a zero divisor.
    if (proxy && proxy->IsProxyMode() && proxy->GetFullSize().x > 0) {
        pictureSize = proxy->GetFullSize();
        document->SetPictureScale(static_cast<float>(size.x) / static_cast<float>(pictureSize.x));
    }
    document->SetPixelWidthValue(static_cast<float>(pictureSize.x));
    document->SetPixelHeightValue(static_cast<float>(pictureSize.y));
    if (!IsHostMode()) document->SetMetadata(ReadPictureMetadata(path));
    layer->SetDirty(true, true);
    VoLayerManager* root = document->Layers();
    root->AddBaseLayer(layer.Get(), nullptr);
    root->SetDirty(true, true);
    // The proxy knows the document it made, so that saving it renders the full picture behind it.
    if (proxy) proxy->SetDocument(document.Get());
    // Shows and renders the document at once, so its layer, sizes and scale must be set by now.
    v->AddDocument(document);

    VoSmartPtr<VoActionData> plain(new VoActionData());
    VoActionHandler::Get().SendActionFrom(this, file_msg::kOpened, plain.Get());
    SendZero(layerview_msg::kRefresh, this);

    SendRulerOrigin(*v);
    // Looks up the layers through the view's shown document, so it can only run after AddDocument.
    AddTransparencyMask(*v, proxy);
}

// Sends the same scroll offset twice, converted to window coordinates and as it stands in the
// view. It has to be called after the scroll has settled, since it reads the offset of that
// moment.
void SendRulerOrigin(VoDocumentView& view) {
    const VoPoint offset = view.GetScrollOffset();
    VoSmartPtr<VoPointActionData> inWindow(new VoPointActionData(view.LocalToWindow(offset)));
    VoActionHandler::Get().Send(ruler_msg::kOriginInWindow, *inWindow);
    VoSmartPtr<VoPointActionData> inView(new VoPointActionData(offset));
    VoActionHandler::Get().Send(ruler_msg::kOriginInView, *inView);
}

// Takes only a picture that is a pure group: one with an image of its own, or without sublayers,
// returns false with nothing created, and so does an empty canvas.
bool AddLayeredPictureDocument(VoDocumentView& view, VoLayer& picture, const VoString& path) {
    if (picture.GetSourceImage() || !picture.HasSubLayers()) return false;
    // The canvas is the file's merged picture; without one, the extent of its layers.
    VoPoint size;
    if (const VoImage* merged = picture.GetRenderedImage()) {
        size = VoPoint(merged->GetWidth(), merged->GetHeight());
    } else {
        for (const VoLayerPtr& sub : picture.SubLayers()) {
            VoRect extent;
            sub->GetExtent(extent);
            // Extents are inclusive, hence the 1: a layer spanning columns 10 to 109 needs a
            // canvas 110 wide. The canvas starts at 0, so parts of a layer left of or above it add
            // nothing.
            size.x = std::max(size.x, extent.right + 1);
            size.y = std::max(size.y, extent.bottom + 1);
        }
    }
    if (size.x <= 0 || size.y <= 0) return false;
    const VoString base = GetFileNameFromPath(path, true);
    VoSmartPtr<VoDocument> document(new VoDocument());
    document->SetName(base);
    document->SetFileName(GetFileNameFromPath(path, false));
    document->SetFolder(GetFolderFromPath(path, false));
    SetPictureGeometry(*document, size, VoRect(0, 0, size.x - 1, size.y - 1), false, "pixels");
    document->SetPixelWidthValue(static_cast<float>(size.x));
    document->SetPixelHeightValue(static_cast<float>(size.y));
    document->SetMetadata(ReadPictureMetadata(path));
    VoLayerManager* root = document->Layers();
    VoLayer* below = nullptr;
    // The loop walks a list built for it, so it holds even if putting a sublayer under the new
    // root changes the picture's own list.
    for (const VoLayerPtr& sub : VoLayerList(picture.SubLayers())) {
        if (!sub) continue;
        sub->PromoteImagesToRgba();
        sub->SetDirty(true, true);
        // The bottom layer is the picture the effects work on; the others stay plain layers, which the
        // user can hide, move or delete.
        if (!below)
            root->AddBaseLayer(sub.Get(), nullptr);
        else
            root->InsertSubLayerAfter(sub.Get(), below);
        // Each layer goes in right after the one before it, which keeps the order of the file from
        // bottom to top.
        below = sub.Get();
    }
    ShowMadeDocument(view, document);
    return true;
}

// Makes a document of one white or fully transparent layer. All checks come before the first
// allocation and before other documents are asked to close, so a refused size or resolution
// returns false and changes nothing.
bool AddBlankDocument(VoDocumentView& view, const VoString& name, int32_t width, int32_t height,
                      float resolution, bool transparent) {
    // The area is multiplied in 64 bits, because a product such as 50000 times 50000 does not fit
    // in 32. Sides below 1 are turned away first, so the product is positive.
    if (width < 1 || height < 1 || width > kMaxBlankSide || height > kMaxBlankSide ||
        static_cast<int64_t>(width) * height > kVoMaxImagePixels)
        return false;
    // Written as a negated range so that NaN, which fails every comparison, is refused too.
    if (!(resolution >= 1.0f && resolution <= 10000.0f)) return false;
    VoImagePtr picture(new VoTypedImageRgbaBytes(width, height));
    // The transparent fill is still white in its colour channels; only the alpha is zero.
    picture->Fill(transparent ? PxRgba64(65535, 65535, 65535, 0) : PxRgba64(65535, 65535, 65535, 65535));
    VoSmartPtr<VoImageLayer> layer(new VoImageLayer());
    layer->SetName(name);
    layer->SetSourceImage(picture.Get());
    const VoRect crop(0, 0, width - 1, height - 1);
    layer->SetCropping(crop, false);
    layer->SetDirty(true, true);
    if (OpensAsOnlyDocument()) VoActionHandler::Get().Send(file_msg::kCloseOthers);
    VoSmartPtr<VoDocument> document(new VoDocument());
    // Only the name is set, no file name, path or folder, as there is no file behind the document
    // yet.
    document->SetName(name);
    SetPictureGeometry(*document, VoPoint(width, height), crop, false, "pixels");
    // Needed before the document is shown, because the inch read-out divides by it: 3000 pixels at
    // 300 read as 10.000 inches.
    document->SetResolution(resolution);
    document->SetPixelWidthValue(static_cast<float>(width));
    document->SetPixelHeightValue(static_cast<float>(height));
    VoLayerManager* root = document->Layers();
    root->AddBaseLayer(layer.Get(), nullptr);
    ShowMadeDocument(view, document);
    return true;
}

// Builds the mask from the proxy's source image and hands it to the proxy, then gives the layer
// the proxy's working mask, the counterpart of the working image that LoadDocument uses for the
// base layer.
void AddTransparencyMask(VoDocumentView& view, VoProxy* proxy) {
    VoDocumentView* v = &view;
    VoImagePtr source = proxy ? proxy->GetSourceImage() : nullptr;
    // Also covers a null proxy, so the code below can use it without a test.
    if (!source) return;
    VoImagePtr mask = MakeTransparencyMask(source.Get());
    if (!mask) return;
    proxy->SetMask(mask.Get());
    VoImagePtr working = proxy->GetWorkingMask();
    VoLayerManager* group = v->GetDocument() ? v->GetDocument()->Layers() : nullptr;
    if (!group) return;
    // A mask layer already there gets the new image, so no second one is added; otherwise a new
    // one goes directly above the base layer. Either way the layers above are marked dirty, as
    // they were rendered without this mask.
    if (VoLayer* existing = group->GetMaskLayer()) {
        existing->SetSourceImage(working.Get());
        existing->SetDirty(true, true);
        group->DirtyLayersAbove(existing);
    } else {
        VoSmartPtr<VoMaskLayer> maskLayer(new VoMaskLayer());
        maskLayer->SetSourceImage(working.Get());
        group->InsertSubLayerAfter(maskLayer.Get(), group->GetBaseLayer());
        maskLayer->SetDirty(true, true);
        group->DirtyLayersAbove(maskLayer.Get());
    }
    v->SetNeedsRender(false);
    SendZero(layerview_msg::kRefresh, v);
}

// The name is announced before the document is shown, so whoever keeps a list has the entry by the
// time SetDocument sends its messages. The result is true in every case.
bool VoDocumentView::AddDocument(const VoSmartPtr<VoDocument>& document) {
    documents_.push_back(document);
    {
        VoSmartPtr<VoStringActionData> name(
            new VoStringActionData(document ? document->NameRef() : VoString()));
        VoActionHandler::Get().Send(doclist_msg::kAdded, *name);
    }
    // Reset before SetDocument, because its render works from these values and fits a document
    // that is not yet positioned.
    zoomX_ = zoomY_ = 1.0f;
    scrollOffset_ = VoPoint(0, 0);
    positioned_ = false;
    shrunkFrom_ = 0.0f;
    SetDocument(document.Get());
    return true;
}

// Makes d the shown document and brings the window up to date: tool, effect menus, read-outs,
// render and redraw. The name, a first zoom and the memory size go out before the render, the info
// bar's values after it. Null is allowed and means that no document is shown.
void VoDocumentView::SetDocument(VoDocument* d) {
    // Done while document_ still holds the old document, so the tool is dropped before the switch.
    // Showing the same document again keeps the tool.
    if (d != document_.Get()) SetCurrentTool(static_cast<VoTool*>(nullptr), false);
    document_ = d;
    // The effect menus add to the shown document: without one they are off.
    VoActionHandler::Get().Send(d ? effectmenu_msg::kDocument : effectmenu_msg::kNoDocument);
    // Returns here because everything below reads from d.
    if (!d) {
        SendZero(docview_msg::kNoDocument);
        SetNeedsRender(false);
        Refresh(true);
        return;
    }
    SendDocumentText(file_msg::kName, d->NameRef(), this);
    char zoom[32];
    std::snprintf(zoom, sizeof(zoom), "%d", PictureZoomPercent());
    SendDocumentText(file_msg::kZoom, zoom);
    VoString unit;
    // The call returns the number and fills in its unit, and the two go out as separate messages
    // that belong together.
    const float memory = d->GetMemorySize(unit);
    char number[64];
    std::snprintf(number, sizeof(number), "%f", memory);
    SendDocumentText(file_msg::kMemorySize, number);
    SendDocumentText(file_msg::kMemoryUnit, unit);
    SendZero(layerview_msg::kRefresh);
    SetNeedsRender(false);
    VoImagePtr rendered;
    // The image handed back is not used here; the call is made for the render itself, which covers
    // the whole view.
    RenderDocument(rendered, GetLocalBounds());
    // The render may have fitted the document: the read-out shows the zoom it ended at.
    std::snprintf(zoom, sizeof(zoom), "%d", PictureZoomPercent());
    // This text carries a percent sign, "100%", while file_msg::kZoom above gets the bare number
    // "100".
    SendDocumentText(infobar_msg::kZoom, VoString(zoom) + "%");
    VoBoolPreferenceObj* pixels = BoolPreference(FourCC("InPI"));
    const float w = d->GetPixelWidthValue(), h = d->GetPixelHeightValue();
    // Without the 'InPI' preference the size is shown in inches, just as when it is off.
    if (pixels && pixels->GetValue()) {
        SendDocumentText(infobar_msg::kWidth, PixelText("W: ", w));
        SendDocumentText(infobar_msg::kHeight, PixelText("H: ", h));
    } else {
        SendDocumentText(infobar_msg::kWidth, DocumentInchText("W: ", w, d->GetResolution()));
        SendDocumentText(infobar_msg::kHeight, DocumentInchText("H: ", h, d->GetResolution()));
    }
    // A missing preference sends nothing at all, which is not the same as sending false. The file
    // name below follows the same rule: its text goes out whenever 'FlPl' exists, even when its
    // value is false.
    if (VoBoolPreferenceObj* inPl = BoolPreference(FourCC("InPl"))) {
        VoSmartPtr<VoBoolActionData> value(new VoBoolActionData(inPl->GetValue(), true));
        VoActionHandler::Get().SendFrom(this, infobar_msg::kShowSize, *value);
    }
    if (VoBoolPreferenceObj* flPl = BoolPreference(FourCC("FlPl"))) {
        SendDocumentText(infobar_msg::kFileName, d->FileNameRef());
        VoSmartPtr<VoBoolActionData> value(new VoBoolActionData(flPl->GetValue(), true));
        VoActionHandler::Get().SendFrom(this, infobar_msg::kShowFileName, *value);
    }
    Refresh(true);
}

// Takes the first document in the list with exactly this name; if none matches, the shown document
// and the view stay as they are.
void VoDocumentView::SelectDocumentByName(const VoString& name) {
    for (const auto& d : documents_)
        if (d && d->NameRef() == name) {
            // Another document comes fitted and centred, as when it was opened, not at the zoom and
            // scroll the one before it left.
            if (d != document_) {
                zoomX_ = zoomY_ = 1.0f;
                scrollOffset_ = VoPoint(0, 0);
                positioned_ = false;
                shrunkFrom_ = 0.0f;
            }
            // Also runs when the document is already shown: the read-outs are sent and the view
            // rendered again, with the zoom, scroll and tool it had.
            SetDocument(d.Get());
            return;
        }
}
