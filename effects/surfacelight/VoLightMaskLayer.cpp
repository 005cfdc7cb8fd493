/*
 * Does the work the light effects share around their own light drawing: it starts a render,
 * darkens the picture, keeps the source picture and the protect strokes, and serves the panel. In
 * a render PrepareLayerImage has to come first, since DarkenThrough and DarkenWhole draw on the
 * layer image it sets up, and the stroke code sizes its masks from the dimensions it stores. Panel
 * messages enter at ReceiveAction, pass through the two link tables to the custom rows and end in
 * SetSource, AddProtectStroke or a texture method. The strokes are the lasting data; the protect
 * masks are dropped and repainted from them.
 */
#include "effects/surfacelight/VoLightMaskLayer.h"

#include <algorithm>

#include "core/actions/TakePayload.h"
#include "core/actions/VoActionHandler.h"
#include "core/actions/VoKelTreeActionData.h"
#include "core/actions/VoSpecActionData.h"
#include "core/numeric/VoTruncate.h"
#include "core/paths/VoPathFunctions.h"
#include "core/progress/RenderProgress.h"
#include "core/settings/VoGlobals.h"
#include "core/streaming/members/VoBlockMemberTemplates.h"
#include "core/streaming/members/VoMemberTemplates.h"
#include "document/layers/VoLayerActionData.h"
#include "document/loading/VoImageLoading.h"
#include "effects/shared/NumberProtectStroke.h"
#include "effects/shared/RenderValues.h"
#include "effects/shared/RequestRender.h"
#include "effects/shared/ResolveResourcePath.h"
#include "effects/shared/TextureChoice.h"
#include "image/core/VoTypedImage.h"
#include "image/utilities/MaskBounds.h"
#include "platform/CP_FileSpec.h"
#include "render/brush/VoBrush.h"
#include "render/brush/VoPointListWithBrushActionData.h"
#include "render/transform/VoPerspectiveTransformData.h"

namespace {

constexpr VoID kNoTextureText = FourCC("B082");
constexpr VoID kBrowserWindowPreference = FourCC("SiCt");

// Gives null for a null record, a key that is not found and a member of another type alike, so
// callers need only one test before using the result.
template <class T>
T* MemberOf(VoSleekStreaming* record, const char* key) {
    return record ? dynamic_cast<T*>(record->FindMember(key)) : nullptr;
}

using PerspectiveMember = VoStreamingObject<VoPerspectivePoints>;

// A new light vector with no vector to copy: kDefaultSegmentLength x the resolution long, across the
// middle of the last render, kDefaultSegmentWidth wide.
constexpr double kDefaultSegmentLength = 0.6;
constexpr double kDefaultSegmentWidth = 150.0;

}  // namespace

VoLightMaskLayer::VoLightMaskLayer(const VoChoiceParameter& compose, bool strokeEditFirst, VoID textureFolder,
                                   VoID browserTitle)
    : VoShading(this, this, this),
      ComposeType(this, compose.key, compose.value),
      strokeEditFirst_(strokeEditFirst),
      textureFolder_(textureFolder),
      browserTitle_(browserTitle) {}

VoLightMaskLayer::~VoLightMaskLayer() = default;

// ---- copying, streaming, rescaling

void VoLightMaskLayer::AssignLightMask(const VoLightMaskLayer& other) {
    // The bases are assigned one by one, then the members. strokeEditFirst_, textureFolder_ and
    // browserTitle_ are left out: they belong to the kind of effect and stay as the constructor
    // set them.
    VoEffectLayer::Assign(other);
    VoShading::Assign(other);
    VoPreset::Assign(other);
    ComposeType.Set(other.ComposeType.Get());
    DarkenType.Set(other.DarkenType.Get());
    DarkenAmount.Set(other.DarkenAmount.Get());
    MaskSoftness.Set(other.MaskSoftness.Get());
    SourceLayer = other.SourceLayer;
    SourceLayer.SetLayer(other.SourceLayer.GetLayer());
    SourceType = other.SourceType;
    Image.Set(other.Image.Get());
    sourcePicture_ = other.sourcePicture_;
    lastRenderSize_ = other.lastRenderSize_;
    lastRenderResolution_ = other.lastRenderResolution_;
    lastLayerWidth_ = other.lastLayerWidth_;
    lastLayerHeight_ = other.lastLayerHeight_;
    strokeSerial_ = other.strokeSerial_;
    lightenProtectMask_ = other.lightenProtectMask_;
    protectMask_ = other.protectMask_;
}

void VoLightMaskLayer::WriteTo(VoStream& stream) {
    // Resolved before the base writes the members, so that the stream gets the source reference in
    // its resolved state.
    SourceLayer.Resolve(this);
    VoEffectLayer::WriteTo(stream);
}

void VoLightMaskLayer::FinishReading() {
    // Masks painted for the strokes held before reading no longer match the lists, so they are
    // released; a render makes them again at its own size.
    protectMask_.Drop();
    lightenProtectMask_.Drop();
    // Only a file source is loaded here. A layer source gets its picture in PrepareLayerImage,
    // when the other layer can be resolved.
    if (SourceType.Get() == VoImageSourceType::kFile && !Image.Get().empty())
        sourcePicture_ = LoadResourceImage(Image.Get());
    SendTextureName();
}

void VoLightMaskLayer::RescaleStrokes(const VoDPoint2d& newSize, const VoDPoint2d& oldSize, uint8_t mode) {
    // The stroke lists hold the geometry, so they are scaled and the painted masks thrown away,
    // which avoids resampling a mask.
    ProtectStrokeList().Get().Rescale(newSize, oldSize, mode);
    LightenProtectStrokeList().Get().Rescale(newSize, oldSize, mode);
    protectMask_.Drop();
    lightenProtectMask_.Drop();
}

// ---- protect masks

void VoLightMaskLayer::PaintProtectStrokes() {
    // Repaints from the whole list, so a stroke added or removed since the last call is accounted
    // for without tracking it.
    protectMask_.Repaint(ProtectStrokeList().Get());
}

void VoLightMaskLayer::PaintLightenProtectStrokes() {
    lightenProtectMask_.Repaint(LightenProtectStrokeList().Get());
}

// ---- render steps

void VoLightMaskLayer::PrepareLayerImage(VoRenderRequest& request) {
    VoLayerPtr source = SourceLayer.ResolveLayer(this);
    // Fetched anew at each render because the source layer may have been rendered again since. If
    // the layer cannot be resolved, the picture from before stays in use.
    if (SourceType.Get() == VoImageSourceType::kLayer && source) sourcePicture_ = source->GetRenderedImage();
    CheckRenderAbort();

    // These sizes outlive the render: MakeDefaultSegment centres a new light with them, and
    // AddProtectStroke works between renders.
    lastRenderSize_ = request.documentSize;
    lastRenderResolution_ = request.resolution;
    request.EnsureImage();
    // The dirty area's copy below takes the picture in, so the slot is not filled from it first.
    request.PrepareOutputImage(renderedImage_, false, true);
    VoImage& layerImage = *renderedImage_;
    const int32_t w = layerImage.GetWidth(), h = layerImage.GetHeight();

    if (request.dirtyPending) AddDirtyRect(request.dirtyRect);
    VoRect dirty;
    GetDirtyRect(dirty);
    // Rectangles include their right and bottom edges, hence the minus one: a 640 x 480 picture is
    // clipped to (0, 0, 639, 479). An area wholly outside the picture becomes empty and nothing is
    // copied.
    dirty.IntersectWith(VoRect(0, 0, w - 1, h - 1));
    if (!dirty.IsEmpty()) layerImage.CopyRectFrom(request.image, dirty, dirty.TopLeft());
    lastLayerWidth_ = w;
    lastLayerHeight_ = h;
    CheckRenderAbort();
    ProgressStep();
}

namespace {

PxRgba64 DarkeningColour(float amount) {
    const float q = amount * kPercent;
    // The fraction is cut to a byte and then widened to 16 bits by 257, which maps 255 to 65535
    // exactly. With q = 0.5, 127.5 becomes 127 and the stored alpha is 127 * 257 = 32639.
    const int64_t a = static_cast<int64_t>(TruncToInt32(q * 255.0f));
    // Amounts above 100 wrap in the low byte, as the stored value always has.
    return PxRgba64(0, 0, 0, static_cast<uint16_t>((a & 0xff) * 257));
}

}  // namespace

void VoLightMaskLayer::DarkenThrough(VoImage& darkening) {
    VoImage& layerImage = *renderedImage_;
    // The subtraction writes into the caller's mask, so a caller that needs the mask afterwards
    // must pass a copy. It also needs the lighten-protect mask to exist and to be painted already.
    if (!LightenProtectStrokeList().Get().empty()) SubtractMask(darkening, *lightenProtectMask_.Get());
    layerImage.FillThroughMask(DarkeningColour(DarkenAmount.Get()), &darkening,
                               VoRect(0, 0, layerImage.GetWidth() - 1, layerImage.GetHeight() - 1),
                               VoPoint(0, 0), 1.0f);
}

void VoLightMaskLayer::DarkenWhole() {
    VoImage& layerImage = *renderedImage_;
    const int32_t w = layerImage.GetWidth(), h = layerImage.GetHeight();
    // A picture without area has nothing to darken, and the band mask below could not be given a
    // valid size.
    if (w <= 0 || h <= 0) return;
    constexpr int32_t kBandRows = 256;
    // One band mask serves all the bands, and a picture lower than 256 rows gets a mask of just
    // its own height.
    VoTypedImageAlphaByte full(w, std::min(h, kBandRows));
    full.Fill(PxRgba64(65535, 65535, 65535, 65535));
    const PxRgba64 colour = DarkeningColour(DarkenAmount.Get());
    for (int32_t y0 = 0; y0 < h; y0 += kBandRows) {
        // The last band may be shorter, and only that many mask rows are used. A height of 600
        // gives bands of 256, 256 and 88 rows, starting at 0, 256 and 512.
        const int32_t rows = std::min(kBandRows, h - y0);
        layerImage.FillThroughMask(colour, &full, VoRect(0, 0, w - 1, rows - 1), VoPoint(0, y0), 1.0f);
    }
}

// ---- the shared rows

void VoLightMaskLayer::SendTextName(const VoString& text) {
    VoSmartPtr<VoActionData> name(new VoStringActionData(text));
    VoActionHandler::Get().SendActionFrom(LinkOwner(), light_mask::kTextureName, name.Get());
}

void VoLightMaskLayer::SendTextureName() {
    // An empty path sends nothing and the panel keeps the name it shows, which is why removing a
    // texture sends its own text.
    const VoString& path = CurrentTexturePath();
    if (!path.empty()) SendTextName(GetFileNameFromPath(path, true));
}

void VoLightMaskLayer::SetSource(VoImageSourceType kind, VoLayer* layer, const VoString& path) {
    // A layer that takes its picture from this one, or this one itself, would feed the output back in.
    if (layer && VoStreamingLayer::LeadsBackTo(layer, this)) layer = nullptr;
    // The kind is stored even when the layer was refused above; the source then has no layer and
    // no picture. The path is emptied for a layer source, so that only a file source carries one.
    SourceType = kind;
    if (kind == VoImageSourceType::kLayer) {
        sourcePicture_ = layer ? layer->GetRenderedImage() : nullptr;
        Image.Set(VoString());
    } else if (kind == VoImageSourceType::kFile) {
        // A file source takes the layer's own unrendered picture for now, while the path lets
        // FinishReading load the same source after the document is read.
        sourcePicture_ = layer ? layer->GetSourceImage() : nullptr;
        Image.Set(path);
    }
    SourceLayer.SetLayer(layer);
}

void VoLightMaskLayer::AddProtectStroke(int32_t id, const std::vector<VoPoint>& points, VoBrush& brush,
                                        float level, bool update) {
    const bool protect = id == stroke_msg::kProtect.id || id == stroke_msg::kUnprotect.id;
    // Strokes arrive between renders, so the mask is sized from the last layer image, or from the
    // 640 x 480 defaults if there has been no render.
    if (protect)
        EnsureProtectMask(lastLayerWidth_, lastLayerHeight_);
    else
        EnsureLightenProtectMask(lastLayerWidth_, lastLayerHeight_);
    // Only a message with the update flag stores a stroke. Without it the mask is still ensured
    // and a render still requested, but the list stays as it is.
    if (update) {
        // Done before SetFromBrush, so that the stored stroke is made from the brush with its
        // number already in it.
        if (id == stroke_msg::kProtect.id) NumberProtectStroke(&brush, strokeSerial_);
        VoStreamableBrushStroke stroke;
        stroke.SetFromBrush(brush);
        stroke.Level.Set(level);
        const VoGlobals* globals = VoGlobals::Get();
        const bool alt = globals && globals->IsAltDown();
        // Two of the ids erase by themselves. Alt turns the other two into erasers but does not
        // turn an eraser back into a protecting stroke.
        const bool erase = id == stroke_msg::kUnprotect.id || id == stroke_msg::kPaintProtect.id ||
                           ((id == stroke_msg::kProtect.id || id == stroke_msg::kPaint.id) && alt);
        stroke.Type.Set(erase ? VoProtectMask::kEraseType : VoProtectMask::kProtectType);
        stroke.SetPoints(points);
        (protect ? ProtectStrokeList() : LightenProtectStrokeList()).Get().push_back(stroke);
    }
    // Starts as the single pixel at the origin, since edges are inclusive. A stored stroke widens
    // it to the layer's whole bounds rather than the stroke's own area.
    VoRect changed(0, 0, 0, 0);
    if (update) {
        VoRect bounds;
        GetBounds(bounds);
        changed.Union(bounds);
    }
    // The record step has to go out before the render request. The same flag, negated, is handed
    // to the request, so the two ways of announcing an edit exclude each other.
    if (strokeEditFirst_) VoActionHandler::Get().SendFrom(LinkOwner(), edit_msg::kRecordStep);
    RequestRenderOfRect(*this, changed, !strokeEditFirst_);
}

void VoLightMaskLayer::ReceiveProtectStroke(int32_t id, VoPointListWithBrushActionData& stroke) {
    VoSmartPtr<VoBrush> brush = stroke.GetBrush();
    // Stands in when the message carries no brush, so AddProtectStroke can take a reference and
    // need not test for null.
    VoBrush plain;
    AddProtectStroke(id, stroke.GetPoints(), brush ? *brush : plain, stroke.GetPressure(),
                     stroke.GetUpdate());
}

void VoLightMaskLayer::AskForTexture() {
    VoString full, name;
    VoSmartPtr<VoImage> picture = ::AskForTexture(full, name);
    // No picture came back, so the present texture and the name on the panel both stay untouched.
    if (!picture) return;
    TakeTexture(full, picture);
    SendTextName(GetFileNameFromPath(name, false));
}

void VoLightMaskLayer::OpenTextureBrowser() {
    // The browser is told by message pairs how to answer: its choice, load and remove requests
    // come back through ReceiveTextureLink, and the last item shown through the kBrowserLastItem
    // row of ReceiveCustomLink.
    const VoKelTreeStartItemActionData start(
        PairOf(light_mask::kRemoveTexture), PairOf(light_mask::kLoadTexture),
        PairOf(panel_msg::kTextureChosen), textureFolder_, PairOf(light_mask::kTextureName),
        PairOf(panel_msg::kBrowserLastItem), FourCC("ApFl"), CurrentLastTexture());
    ::OpenTextureBrowser(*this, kBrowserWindowPreference, start, browserTitle_);
}

void VoLightMaskLayer::ReceiveSource(VoLayerActionData& source) {
    SetSource(static_cast<VoImageSourceType>(source.GetKind()), source.GetLayer(), source.GetPath());
}

VoSmartPtr<VoActionData> VoLightMaskLayer::AnswerLayer() {
    return VoSmartPtr<VoActionData>(new VoLayerActionData(this));
}

bool VoLightMaskLayer::ReceiveTextureLink(int32_t id, VoActionData* data) {
    switch (id) {
        case panel_msg::kTextureChosen.id:
            // LoadChosenTexture also fills in the path to store. If it yields no picture the old
            // texture stays, yet the message still counts as handled.
            TakeLink(panel_msg::kTextureChosen, data, [&](VoSpecActionData& chosen) {
                VoString stored;
                if (VoSmartPtr<VoImage> picture = LoadChosenTexture(chosen.GetSpec(), textureFolder_, stored))
                    TakeTexture(stored, picture);
            });
            return true;
        case light_mask::kLoadTexture.id:
            AskForTexture();
            return true;
        case light_mask::kRemoveTexture.id: {
            // The empty path and the null picture go in together; a picture left behind would
            // still be drawn, and a path left behind would be loaded again.
            TakeTexture(VoString(), VoSmartPtr<VoImage>());
            const VoGlobals* globals = VoGlobals::Get();
            SendTextName(globals ? globals->GetString(kNoTextureText) : VoString());
            return true;
        }
        case light_mask::kBrowseTextures.id:
            OpenTextureBrowser();
            return true;
        default:
            return false;
    }
}

// ---- panel

void VoLightMaskLayer::BuildControls(VoStreamable* documentView, VoEffectLayer* layer) {
    VoEffectLayer::BuildControls(documentView, layer);
    VoShading::BuildControls(documentView, layer);
    // The direct table builds its own links, while the recorded rows are linked one at a time
    // through AddControlLink.
    DirectTable().Build(*this);
    for (const VoPanelLink& row : RecordedTable().Rows())
        AddControlLink(row.type, row.id);
}

void VoLightMaskLayer::DisconnectControls() {
    VoEffectLayer::DisconnectControls();
    VoShading::DisconnectControls(this);
    DirectTable().Disconnect(*this);
}

void VoLightMaskLayer::RefreshControls() {
    VoEffectLayer::RefreshControls();
    VoShading::RefreshControls();
    SendTextureName();
    DirectTable().Refresh();
}

bool VoLightMaskLayer::ReceiveAction(VoID type, int32_t id, VoActionData* data) {
    // The order sets precedence: the direct table, then the recorded one, then the lighting part.
    // The || stops at the first table that reports the action handled, so a row in both tables
    // acts once.
    if (DirectTable().Receive(*this, *this, id, data) || RecordedTable().Receive(*this, *this, id, data))
        return true;
    return VoShading::ReceiveAction(type, id, data);
}

VoSmartPtr<VoActionData> VoLightMaskLayer::MakeActionData(void* requester, VoID type, int32_t id) {
    // Asked in the same order as ReceiveAction, with the effect layer last. A null answer, such as
    // AnswerCustomLink gives for rows it does not know, passes the question on.
    if (auto answer = DirectTable().Answer(*this, *this, id)) return answer;
    if (auto answer = RecordedTable().Answer(*this, *this, id)) return answer;
    if (auto answer = VoShading::MakeActionData(requester, type, id)) return answer;
    return VoEffectLayer::MakeActionData(requester, type, id);
}

void VoLightMaskLayer::LinkApplied(const VoPanelLink& row, VoActionData*) {
    // Other payloads need no extra step here. For a colour, the assignment of the whole member
    // replaces the single value set, provided both records have a member of that name.
    if (row.payload != VoLinkPayload::kColor) return;
    auto* current = MemberOf<VoStreamingRgba64>(LinkPanelRecord(0), row.member);
    auto* selected = MemberOf<VoStreamingRgba64>(LinkSelectedRecord(0), row.member);
    if (current && selected) *selected = *current;
}

bool VoLightMaskLayer::ReceiveCustomLink(const VoPanelLink& row, VoActionData* data) {
    VoSleekStreaming* current = LinkPanelRecord(0);
    // Null without shapes; MemberOf accepts that, so the branches below can use it untested.
    VoSleekStreaming* selected = LinkHasShapes(0) ? LinkSelectedRecord(0) : nullptr;
    switch (row.id) {
        case panel_msg::kPerspective.id:
            TakePayload<VoPerspectiveTransformData>(row, data, [&](VoPerspectiveTransformData& p) {
                auto* corners = MemberOf<PerspectiveMember>(current, "Perspective");
                // Corners are taken only while a shape exists to wear them. The panel's record is
                // changed first and the selected record is then assigned from it, so both end up
                // equal.
                if (corners && LinkHasShapes(0)) {
                    corners->Get() = p.GetPoints();
                    if (auto* theirs = MemberOf<PerspectiveMember>(selected, "Perspective"))
                        theirs->Assign(*corners);
                }
            });
            return true;
        case panel_msg::kBrowserLastItem.id:
            return TakeLink(panel_msg::kBrowserLastItem, data, [&](VoStringActionData& text) {
                // The browser's place is remembered in the panel's settings and in the selected
                // shape, so it comes back when that shape is selected again.
                if (LinkHasShapes(0))
                    for (VoSleekStreaming* record : {current, selected})
                        if (auto* m = MemberOf<VoMemberTemplate<VoString>>(record, "LastTexture"))
                            m->Set(text.GetString());
            });
        case stroke_msg::kProtect.id:
        case stroke_msg::kUnprotect.id:
        case stroke_msg::kPaint.id:
        case stroke_msg::kPaintProtect.id:
            TakePayload<VoPointListWithBrushActionData>(
                row, data,
                [&](VoPointListWithBrushActionData& stroke) { ReceiveProtectStroke(row.id, stroke); });
            // The stroke rows count as not handled: the lighting part has the last word.
            return false;
        case panel_msg::kSourceLayer.id:
            return TakeLink(panel_msg::kSourceLayer, data,
                            [&](VoLayerActionData& source) { ReceiveSource(source); });
        default:
            return ReceiveTextureLink(row.id, data);
    }
}

VoSmartPtr<VoActionData> VoLightMaskLayer::AnswerCustomLink(const VoPanelLink& row) {
    VoSleekStreaming* current = LinkPanelRecord(0);
    switch (row.id) {
        case panel_msg::kPerspective.id:
            if (auto* m = MemberOf<PerspectiveMember>(current, "Perspective"))
                return VoSmartPtr<VoActionData>(new VoPerspectiveTransformData(m->Get()));
            return nullptr;
        case light_vector_msg::kLayer.id:
            return AnswerLayer();
        default:
            return nullptr;
    }
}

VoTDistanceSegment VoLightMaskLayer::MakeDefaultSegment(double resolution) {
    const VoDPoint2d c(lastRenderSize_.x * 0.5, lastRenderSize_.y * 0.5);
    // Half the length goes to each side of the centre. With a resolution of 100 and the initial
    // size of 200 x 200, h is 30 and the segment runs from (130, 100) to (70, 100), right end
    // first.
    const double h = 0.5 * kDefaultSegmentLength * resolution;
    VoTDistanceSegment segment(VoDPoint2d(c.x + h, c.y), VoDPoint2d(c.x - h, c.y));
    segment.Update();
    segment.width = kDefaultSegmentWidth;
    return segment;
}
