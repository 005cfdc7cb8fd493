/*
 * Builds a selection mask for the layers above and hands the request's image on. A render starts
 * the mask from a mask layer, the incoming selection, its inverse or nothing, retracts its edge,
 * then paints the recorded strokes over it; the result stays in renderedImage_ and goes out as
 * request.maskImage. Tool messages come through two link tables to ReceiveStroke, which appends to
 * Strokes(), so painting waits for the next render. LinkApplied dirties the layers above after a
 * change, and DecorateDisplay tints the view through the same mask.
 */
#include "effects/special/VoSelectionLayer.h"

#include <algorithm>
#include <cmath>

#include "core/actions/PanelLinkRows.h"
#include "core/actions/TakePayload.h"
#include "core/actions/VoActionHandler.h"
#include "core/actions/VoActionIDActionData.h"
#include "core/actions/VoPanelLinkTable.h"
#include "core/actions/VoPointListWithModifiersActionData.h"
#include "core/actions/VoRectActionData.h"
#include "core/init/ModuleInit.h"
#include "core/progress/RenderProgress.h"
#include "core/registry/ClassRegistry.h"
#include "core/settings/VoGlobals.h"
#include "document/catalog/VoEffectCatalog.h"
#include "document/messages/DocumentMessages.h"
#include "document/model/VoDocument.h"
#include "document/render/VoImageReferenceActionData.h"
#include "document/view/VoDocumentViewPort.h"
#include "effects/messages/EffectMessages.h"
#include "effects/shared/ProgressBands.h"
#include "effects/shared/RenderValues.h"
#include "effects/shared/RequestRender.h"
#include "effects/special/PaintSelectionStrokes.h"
#include "effects/special/VoAuxiliaryBrushSetting.h"
#include "effects/special/VoAuxiliaryColorSetting.h"
#include "effects/special/VoAuxiliaryToleranceSetting.h"
#include "image/core/VoTypedImage.h"
#include "render/brush/VoPointListWithBrushActionData.h"
#include "render/mask/RetractMask.h"

VO_REGISTER_CLASS(VoSelectionLayer)

namespace {

using R = VoLinkRender;

// A selection tool's edit, recorded as a stroke (ReceiveStroke).
constexpr VoPanelLink Stroke(const VoMessage& m) {
    // The custom payload sends the row to ReceiveCustomLink, which passes it on to ReceiveStroke.
    // There is no key because a stroke belongs to no single parameter, and so nothing to answer
    // either.
    return {
        m.type, m.id, VoLinkPayload::kCustom, nullptr, VoLinkMirror::kEffect, R::kYes, VoLinkAnswer::kNone};
}
// The rows of the panel's parameters (SelectionLayerParameters.h).
template <VoLinkPayload kPayload, class P>
constexpr VoPanelLink Value(const P& p, VoLinkRender render = R::kYes) {
    return {p.type, p.id, kPayload, p.key, VoLinkMirror::kEffect, render, VoLinkAnswer::kValue};
}
constexpr VoPanelLink Slider(const VoFloatParameter& p, VoLinkRender render = R::kYes) {
    return Value<VoLinkPayload::kFloat>(p, render);
}
// A value that also reaches the last stroke's setting (ReceiveCustomLink).
constexpr VoPanelLink LastStroke(const VoFloatParameter& p) {
    // Setting goes the custom way through SetNumber, but the key and the value answer stay, so the
    // panel still reads the number from the member.
    return Value<VoLinkPayload::kCustom>(p);
}
// The group's row only answers which choice is current. It takes no payload and asks for no
// render; the buttons below do the changing.
constexpr VoPanelLink SelectionQuery(const VoChoiceParameter& p) {
    return {p.type, p.id, VoLinkPayload::kNone, p.key, VoLinkMirror::kEffect, R::kNo, VoLinkAnswer::kChoice};
}
// Each button has its own id under the group's key. RenderImage compares SelectionType with these
// same ids, so a button's id is also the stored value.
constexpr VoPanelLink SelectionButton(const VoChoiceParameter& group, int32_t id) {
    return {group.type,         id, VoLinkPayload::kAny, group.key, VoLinkMirror::kEffect, R::kYes,
            VoLinkAnswer::kNone};
}

// The layer's own links. The display decoration is taken by its pair in ReceiveAction, so this row only
// links it.
constexpr VoPanelLink kSelectionRows[] = {
    LinkOnly(docview_msg::kDecorateDisplay),
    SelectionQuery(selection::kSelectionType),
    SelectionButton(selection::kSelectionType, VoSelectionLayer::kFromIncoming),
    SelectionButton(selection::kSelectionType, VoSelectionLayer::kFromIncomingInverted),
    SelectionButton(selection::kSelectionType, VoSelectionLayer::kFromNothing),
    Stroke(selection_tool_msg::kLasso),
    Stroke(selection_tool_msg::kBrush),
    Stroke(selection_tool_msg::kRectangle),
    Value<VoLinkPayload::kColor>(selection::kColor),
    LinkOnly(selection_tool_msg::kRectanglePreview),
    Stroke(selection_tool_msg::kRectangleUnrendered),
    Stroke(selection_tool_msg::kWand),
    Stroke(selection_tool_msg::kEraseBrush),
    LastStroke(selection::kSelectionOpacity),
    Slider(selection::kSelectionTolerance, R::kNo),  // read by the next wand stroke
    {selection::kColorAlpha.type, selection::kColorAlpha.id, VoLinkPayload::kCustom,
     selection::kColorAlpha.key, VoLinkMirror::kEffect, R::kYes, VoLinkAnswer::kCustom},
    LastStroke(selection::kAntiAlias),
    Stroke(selection_tool_msg::kInvert),
    Stroke(selection_tool_msg::kLassoAgain),
    Stroke(selection_tool_msg::kEllipse),
    Stroke(selection_tool_msg::kRoundedRectangle),
};
// Linked through the effect's links.
constexpr VoPanelLink kSelectionRecordedRows[] = {
    SelectionButton(selection::kSelectionType, VoSelectionLayer::kFromMaskLayer),
    Slider(selection::kSmoothEdge),
    Slider(selection::kRetractAmount),
    Stroke(selection_tool_msg::kGrowShrinkBrush),
    Value<VoLinkPayload::kBool>(selection::kShowLayersAbove),
};
// The tables differ in how they are linked: Build connects this one itself, while BuildControls
// passes the recorded rows one by one to AddControlLink. ReceiveAction and MakeActionData ask
// both, this one first.
constexpr VoPanelLinkTable kSelectionOwnLinks(kSelectionRows);
constexpr VoPanelLinkTable kSelectionRecorded(kSelectionRecordedRows);
// The brush colour that takes away from the selection: used by the erase brush, and by the normal
// brush while Alt is held.
constexpr PxRgba64 kOpaqueBlack64{0, 0, 0, 65535};

void RegisterSelectionLayerPrototype(bool start) {
    // Acts on start only. The temporary pointer owns the new layer until the call ends.
    if (start)
        AddPrototype(SelectionLayerPrototypes(), VoSmartPtr<VoEffectLayer>(new VoSelectionLayer()).Get());
}
const ModuleInit::AddToLate kSelectionLayerPrototype(&RegisterSelectionLayerPrototype);

// Percent to a 16-bit alpha: the single-precision 0.01 widened, so 100 gives 65534.
uint16_t AlphaFromPercent(float percent) {
    // For 50 percent the product is about 32767.499, which truncates to 32767.
    const double a = std::trunc(static_cast<double>(percent) * static_cast<double>(kPercent) * 65535.0);
    // Written as a negated comparison so that NaN gives 0 too, along with zero and negative
    // percentages; converting NaN to an integer would be undefined.
    if (!(a > 0.0)) return 0;
    return a >= 65535.0 ? 65535 : static_cast<uint16_t>(a);
}

bool AltHeld() {
    // Without globals Alt counts as not held, so strokes then add to the selection.
    const VoGlobals* globals = VoGlobals::Get();
    return globals && globals->IsAltDown();
}

// The edge of the ellipse, or of the rounded rectangle (corners of a quarter of the shorter side), inside
// the rectangle (its sides in either order), as a closed outline of document points.
std::vector<VoPoint> ShapeOutline(const VoRect& spanned, bool ellipse) {
    // A drag up or to the left gives swapped sides, so they are sorted before any radius is taken;
    // otherwise the radii would come out negative.
    const double left = std::min(spanned.left, spanned.right), right = std::max(spanned.left, spanned.right);
    const double top = std::min(spanned.top, spanned.bottom), bottom = std::max(spanned.top, spanned.bottom);
    // For a rounded rectangle of 100 by 40 at the origin both radii are min(100, 40) / 4 = 10, and
    // the corner centres lie at x 90 or 10 and y 30 or 10. An ellipse in the same rectangle has
    // radii 50 and 20, and all four centres at (50, 20).
    const double rx = ellipse ? (right - left) / 2.0 : std::min(right - left, bottom - top) / 4.0;
    const double ry = ellipse ? (bottom - top) / 2.0 : rx;
    // A quarter arc around each corner's centre; an ellipse's four centres coincide.
    const double cx[4] = {right - rx, left + rx, left + rx, right - rx};
    const double cy[4] = {bottom - ry, bottom - ry, top + ry, top + ry};
    constexpr int kStepsPerQuarter = 24;
    constexpr double kPi = 3.14159265358979323846;
    std::vector<VoPoint> points;
    // Both ends of each quarter are included, which makes 25 points per corner. The straight sides
    // of a rounded rectangle need no points of their own: they are the lines from the end of one
    // arc to the start of the next, such as (90, 40) to (10, 40) in the example above.
    for (int quarter = 0; quarter < 4; ++quarter)
        for (int i = 0; i <= kStepsPerQuarter; ++i) {
            const double a = (quarter + double(i) / kStepsPerQuarter) * kPi / 2.0;
            points.emplace_back(static_cast<int32_t>(std::lround(cx[quarter] + rx * std::cos(a))),
                                static_cast<int32_t>(std::lround(cy[quarter] + ry * std::sin(a))));
        }
    // Repeating the first point closes the outline and makes 101 points in all.
    points.push_back(points.front());
    return points;
}

VoSmartPtr<VoActionData> SelectionFloat(float value) {
    return VoSmartPtr<VoActionData>(new VoFloatActionData(value, true));
}

}  // namespace

VoSelectionLayer::VoSelectionLayer() : VoShading(this, this, this) {
    SetKindCode(FourCC("SelL"));
    SetGroupCode(FourCC("GhLa"));
    SetPanelFileName("SelectionLayer.iqu");
    SetActivationAction(activation_msg::kPlacements);
}

// Cuts the shading's links and the layer's own here as well, so that a layer destroyed without
// DisconnectControls leaves none pointing at a dead object.
VoSelectionLayer::~VoSelectionLayer() {
    VoShading::DisconnectControls(this);
    kSelectionOwnLinks.Disconnect(*this);
}

// Each parameter is copied by hand, so a new member must be added here or the copy silently keeps
// its default.
VoLayer* VoSelectionLayer::Clone() const {
    auto* layer = new VoSelectionLayer();
    layer->VoEffectLayer::Assign(*this);
    layer->VoShading::Assign(*this);
    layer->SelectionType = SelectionType;
    // Stroke copies clone their settings.
    layer->ActionStrokes.Assign(ActionStrokes);
    layer->Color = Color;
    layer->SelectionOpacity.Set(SelectionOpacity.Get());
    layer->SelectionTolerance.Set(SelectionTolerance.Get());
    layer->AntiAlias.Set(AntiAlias.Get());
    layer->SmoothEdge.Set(SmoothEdge.Get());
    layer->RetractAmount.Set(RetractAmount.Get());
    layer->ShowLayersAbove.Set(ShowLayersAbove.Get());
    // The picture size goes along so that GetMaskImage on the copy can size an empty mask before
    // the copy has rendered.
    layer->pictureWidth_ = pictureWidth_;
    layer->pictureHeight_ = pictureHeight_;
    return layer;
}

// ---- render

VoImagePtr VoSelectionLayer::Render(VoRenderRequest& request) {
    // A hidden layer leaves request.maskImage alone, so the selection from below passes through to
    // the layers above.
    if (!IsVisible()) return request.image;
    // The kept mask is reused only when neither the request, this layer nor a sublayer is dirty.
    // An empty selection leaves renderedImage_ null and therefore goes through RenderImage each
    // time.
    if (!request.dirtyPending && !IsDirty() && renderedImage_ && !AnySubLayerDirty()) {
        request.maskImage = renderedImage_;
        return request.image;
    }
    if (request.image) request.dirtyRect.IntersectWith(request.image->GetBounds());
    RenderImage(request);
    VoRect dirty;
    GetDirtyRect(dirty);
    request.AddDirtyRect(dirty);
    // Cleared only after RenderImage has returned: an abort thrown from there skips this line, so
    // the layer stays dirty and renders again.
    SetDirty(false, true);
    VoSmartPtr<VoBoolActionData> no(new VoBoolActionData(false));
    VoActionHandler::Get().SendFrom(LinkOwner(), docview_msg::kNeedsRender, *no);
    return request.image;
}

// The estimate has to follow the work of the strokes: brush and grow/shrink strokes count three
// steps per band plus 5, others 2. With 4 bands, one brush stroke and one wand stroke add 17 + 2 =
// 19 to the base count.
int32_t VoSelectionLayer::CountRenderSteps(VoRenderRequest& request) {
    request.EnsureImage();
    const double height = request.image->GetHeight();
    int32_t count = VoLayer::CountRenderSteps(request) + 1;
    for (const VoStreamablePenStroke& stroke : Strokes()) {
        const int32_t id = stroke.ID.Get();
        if (id == kSelectionBrush || id == kSelectionGrowShrink)
            count = static_cast<int32_t>(count + Bands(height) * 3.0) + 5;
        else
            count += 2;
    }
    return count;
}

void VoSelectionLayer::RenderImage(VoRenderRequest& request) {
    SetShowLayersAbove(ShowLayersAbove.Get());
    CheckRenderAbort();
    // Stroke and edge sizes are meant for the base resolution; at twice that resolution the scale
    // is 2 and a retraction of 3 becomes 6.
    const float scale = static_cast<float>(request.resolution) / static_cast<float>(kBaseResolution);
    request.EnsureImage();
    try {
        request.PrepareMaskImage(renderedImage_, false);
        VoImage& mask = *renderedImage_;
        // The image may be reused from an earlier render, so it is emptied first; the start
        // choices below may copy nothing into it.
        mask.Clear();
        if (request.dirtyPending) AddDirtyRect(request.dirtyRect);
        VoRect dirty;
        // The request's area is merged with the layer's own and clipped to the mask, keeping the
        // pending flag as it was. Render reads this rectangle back afterwards to report it in the
        // request.
        const bool pending = GetDirtyRect(dirty);
        dirty.IntersectWith(mask.GetBounds());
        SetDirtyRect(dirty, pending);
        pictureWidth_ = request.image->GetWidth();
        pictureHeight_ = request.image->GetHeight();
        CheckRenderAbort();

        const VoImage* incoming = request.maskImage.Get();
        const int32_t type = SelectionType.Get();
        // The first mask layer among the document's top-level layers decides. If it has no image
        // the search still stops there and the mask stays empty.
        if (type == kFromMaskLayer) {
            VoDocument* document = GetActiveDocument();
            if (VoLayerManager* root = document ? document->Layers() : nullptr)
                for (const VoLayerPtr& layer : root->SubLayers())
                    if (layer->GetKind() == kLayerKindMask) {
                        if (VoImage* image = layer->GetMaskImage()) mask.CopyFrom(image);
                        break;
                    }
        } else if (incoming && type == kFromIncoming) {
            mask.CopyFrom(incoming);
        } else if (incoming && type == kFromIncomingInverted) {
            mask.CopyFrom(incoming);
            mask.Invert();
        }
        // Done before the strokes are painted, so it shapes the starting mask and leaves the edges
        // of the strokes alone.
        if (SmoothEdge.Get() >= scale) RetractMaskGray8(&mask, &mask, SmoothEdge.Get() * scale, false);

        if (Strokes().empty()) {
            // With no strokes and nothing to start from, the result is no mask at all rather than
            // an empty one. The reference mask refers to this image and must not be used after
            // this line. A mask layer as the start keeps its image even when that is empty.
            if (type != kFromMaskLayer && (type == kFromNothing || !incoming)) renderedImage_ = nullptr;
        } else {
            PaintSelectionStrokes(Strokes(), mask, request.image.Get(), scale);
        }
        // The incoming mask is replaced only here, at the end, because the start choices above
        // still read it.
        request.maskImage = renderedImage_;
    } catch (const VoAbort&) {
        ThrowRenderAbort();
    }
}

// Gives a cleared mask where RenderImage would leave null, so that callers see an empty selection.
// In the other cases the result is renderedImage_, which can still be null before the first
// render. The layer owns the returned image; an empty one lasts only until the next call that
// makes another.
VoImage* VoSelectionLayer::GetMaskImage() const {
    if (SelectionType.Get() != kFromNothing || !Strokes().empty()) return renderedImage_.Get();
    if (renderedImage_)
        emptyMask_ = VoImagePtr(renderedImage_->Clone(false));
    else
        emptyMask_ =
            VoImagePtr(new VoTypedImageAlphaByte(std::max(pictureWidth_, 1), std::max(pictureHeight_, 1)));
    emptyMask_->Clear();
    return emptyMask_.Get();
}

// GetResolution must still give the old size here, so this has to run before the layer takes on
// the new one.
void VoSelectionLayer::ApplyResolutionChange(const VoDPoint2d& newSize) {
    VoDPoint2d old;
    GetResolution(old);
    Strokes().Rescale(newSize, old, 'E');
}

// ---- the panel and the tools

void VoSelectionLayer::BuildControls(VoStreamable* documentView, VoEffectLayer* layer) {
    VoEffectLayer::BuildControls(documentView, layer);
    VoShading::BuildControls(documentView, this);
    kSelectionOwnLinks.Build(*this);
    for (const VoPanelLink& row : kSelectionRecorded.Rows())
        AddControlLink(row.type, row.id);
}

void VoSelectionLayer::DisconnectControls() {
    VoEffectLayer::DisconnectControls();
    VoShading::DisconnectControls(this);
    kSelectionOwnLinks.Disconnect(*this);
}

void VoSelectionLayer::RefreshControls() {
    VoEffectLayer::RefreshControls();
    VoShading::RefreshControls();
    kSelectionOwnLinks.Refresh();
}

// Takes ownership of setting, which must come from new. Strokes are appended, so the last one in
// the list is the newest, and SetNumber relies on that.
void VoSelectionLayer::Record(const std::vector<VoPoint>& points, int32_t id, VoAuxiliaryData* setting) {
    VoStreamablePenStroke stroke;
    stroke.SetPoints(points);
    stroke.ID.Set(id);
    stroke.AuxData.Set(VoSmartPtr<VoAuxiliaryData>(setting));
    Strokes().push_back(std::move(stroke));
}

// Alt is read when the stroke is recorded and stored as alpha 0, so releasing the key later does
// not alter the stroke. The opacity slider has no say while Alt is held.
PxRgba64 VoSelectionLayer::OpacityColour() const {
    return PxRgba64(65535, 65535, 65535, AltHeld() ? 0 : AlphaFromPercent(SelectionOpacity.Get()));
}

// Turns a tool's message into a stroke with its own setting object. The current panel values are
// copied into that setting, so later panel changes leave older strokes as they were. An id without
// a case gives false.
bool VoSelectionLayer::ReceiveStroke(const VoPanelLink& row, VoActionData* data) {
    const int32_t id = row.id;
    auto brushSetting = [&](const VoBrush& brush, const PxRgba64& colour, float strength) {
        auto* s = new VoAuxiliaryBrushSetting();
        s->Diameter.Set(brush.GetDiameter());
        s->Softness.Set(brush.GetSoftness());
        s->Opacity.Set(brush.GetOpacity());
        s->Spacing.Set(brush.GetSoftness() * 0.35f);
        s->Strength.Set(strength);
        s->SetColor(colour);
        return s;
    };
    switch (id) {
        case selection_tool_msg::kLasso.id:
        case selection_tool_msg::kLassoAgain.id:
            return TakePayload<VoPointListWithModifiersActionData>(
                row, data, [&](VoPointListWithModifiersActionData& outline) {
                    auto* s = new VoAuxiliaryToleranceSetting();
                    s->SetColor(OpacityColour());
                    // The lasso's setting holds the anti-alias value in its tolerance field, while
                    // the wand's holds the real selection tolerance.
                    s->SetTolerance(AntiAlias.Get());
                    Record(outline.GetPoints(), kSelectionLasso, s);
                });
        case selection_tool_msg::kBrush.id:
        case selection_tool_msg::kEraseBrush.id:
        case selection_tool_msg::kGrowShrinkBrush.id:
            return TakePayload<VoPointListWithBrushActionData>(
                row, data, [&](VoPointListWithBrushActionData& stroke) {
                    VoSmartPtr<VoBrush> brush = stroke.GetBrush();
                    // Without a brush there is no diameter or softness to record, so the stroke is
                    // refused.
                    if (!brush) return false;
                    if (id == selection_tool_msg::kBrush.id)
                        Record(stroke.GetPoints(), kSelectionBrush,
                               brushSetting(*brush, AltHeld() ? kOpaqueBlack64 : kOpaqueWhite64, 1.0f));
                    else if (id == selection_tool_msg::kEraseBrush.id)
                        Record(stroke.GetPoints(), kSelectionBrush,
                               brushSetting(*brush, kOpaqueBlack64, 1.0f));
                    else
                        Record(stroke.GetPoints(), kSelectionGrowShrink,
                               brushSetting(*brush, kOpaqueWhite64, RetractAmount.Get()));
                    return true;
                });
        case selection_tool_msg::kRectangle.id:
        case selection_tool_msg::kRectangleUnrendered.id:
            return TakePayload<VoRectActionData>(row, data, [&](VoRectActionData& rect) {
                // LinkApplied passes over a payload whose update flag is off, so the flag is
                // raised for the layers above to be dirtied.
                rect.SetUpdate(true);
                const VoRect& r = rect.GetRect();
                auto* s = new VoAuxiliaryColorSetting();
                s->SetColor(OpacityColour());
                Record({VoPoint(r.left, r.top), VoPoint(r.right, r.bottom)},
                       id == selection_tool_msg::kRectangle.id ? kSelectionRectangle
                                                               : kSelectionRectangleNoRender,
                       s);
                // Both rectangles are recorded, but the unrendered one reports false and has its
                // own stroke id.
                return id == selection_tool_msg::kRectangle.id;
            });
        case selection_tool_msg::kEllipse.id:
        case selection_tool_msg::kRoundedRectangle.id:
            // The shape tools send the rectangle they span; the shape inside it is selected as the lasso's
            // outline would be.
            return TakePayload<VoRectActionData>(row, data, [&](VoRectActionData& rect) {
                rect.SetUpdate(true);
                auto* s = new VoAuxiliaryToleranceSetting();
                s->SetColor(OpacityColour());
                s->SetTolerance(AntiAlias.Get());
                // Recorded under the lasso's id with a lasso's setting, so rendering needs no case
                // of its own for ellipses and rounded rectangles.
                Record(ShapeOutline(rect.GetRect(), id == selection_tool_msg::kEllipse.id), kSelectionLasso,
                       s);
            });
        case selection_tool_msg::kWand.id:
            return TakeLink(selection_tool_msg::kWand, data, [&](VoPointActionData& point) {
                auto* s = new VoAuxiliaryToleranceSetting();
                s->SetColor(OpacityColour());
                s->SetTolerance(SelectionTolerance.Get());
                Record({point.GetPoint()}, kSelectionWand, s);
            });
        case selection_tool_msg::kInvert.id:
            // Inversion is a stroke like the others, which keeps its place in their order. It
            // reads no payload, so data may be null.
            Record({VoPoint(0, 0)}, kSelectionInvert, VoGenericAuxData::NewInstance());
            return true;
        default:
            return false;
    }
}

bool VoSelectionLayer::ReceiveCustomLink(const VoPanelLink& row, VoActionData* data) {
    const int32_t id = row.id;
    // Only these three numbers go to SetNumber; every other custom row is taken for a stroke. A
    // new custom number must be added here, or ReceiveStroke will turn it down.
    if (id != selection::kSelectionOpacity.id && id != selection::kColorAlpha.id &&
        id != selection::kAntiAlias.id)
        return ReceiveStroke(row, data);
    return TakePayload<VoFloatActionData>(
        row, data, [&](VoFloatActionData& number) { return SetNumber(id, number.GetValue()); });
}

bool VoSelectionLayer::SetNumber(int32_t id, float value) {
    // The newest stroke can still be adjusted from the panel after it was drawn; older ones keep
    // their values. The pointer is null when there are no strokes, and the casts below then find
    // nothing.
    VoAuxiliaryData* last = Strokes().empty() ? nullptr : Strokes().back().AuxData.Get().Get();
    if (id == selection::kSelectionOpacity.id) {
        SelectionOpacity.Set(value);
        PxRgba64* colour = nullptr;
        if (auto* t = dynamic_cast<VoAuxiliaryToleranceSetting*>(last)) colour = &t->Color.Value();
        if (auto* c = dynamic_cast<VoAuxiliaryColorSetting*>(last)) colour = &c->Color.Value();
        // The new opacity is already stored for later strokes, but no stroke colour changed, so
        // false is returned.
        if (!colour) return false;
        colour->a = AlphaFromPercent(value);
    } else if (id == selection::kColorAlpha.id) {
        // This is the colour DecorateDisplay tints the view with, not the strength of the
        // selection.
        Color.Value().a = AlphaFromPercent(value);
    } else {
        AntiAlias.Set(value);
        if (auto* t = dynamic_cast<VoAuxiliaryToleranceSetting*>(last)) t->SetTolerance(value);
    }
    return true;
}

// The row is not looked at because kColorAlpha is the only one with a custom answer; a second such
// row would need a check. An alpha of 65534 answers as about 99.998.
VoSmartPtr<VoActionData> VoSelectionLayer::AnswerCustomLink(const VoPanelLink&) {
    // The colour's opacity, in percent.
    return SelectionFloat(static_cast<float>(Color.Get().a) * (1.0f / 65535.0f) * 100.0f);
}

// Rows that ask for no render, such as the wand tolerance, stop here. A missing payload counts as
// an update.
void VoSelectionLayer::LinkApplied(const VoPanelLink& row, VoActionData* data) {
    // The layers above read this selection: they render again too.
    if (row.render != R::kYes || (data && !data->GetUpdate())) return;
    if (VoDocument* document = GetActiveDocument())
        if (VoLayerManager* root = document->Layers()) root->DirtyLayersAbove(this);
}

bool VoSelectionLayer::ReceiveAction(VoID type, int32_t id, VoActionData* data) {
    // The tables are given only the id, so this message is matched first by type and id together.
    // It counts as handled even when the payload is of another kind.
    if (docview_msg::kDecorateDisplay.Is(type, id)) {
        TakePayload<VoImageReferenceActionData>(
            type, id, data, [&](VoImageReferenceActionData& reference) { DecorateDisplay(reference); });
        return true;
    }
    return kSelectionOwnLinks.Receive(*this, *this, id, data) ||
           kSelectionRecorded.Receive(*this, *this, id, data) || VoShading::ReceiveAction(type, id, data);
}

void VoSelectionLayer::DecorateDisplay(VoImageReferenceActionData& reference) {
    // The tint shows only while the layer is selected, and a null mask means there is nothing to
    // tint.
    if (!IsSelected() || !renderedImage_) return;
    VoImagePtr* handle = reference.GetImageHandle();
    if (!handle || !*handle) return;
    VoRect area;
    reference.GetArea(area);
    // The tint is painted on a copy which then replaces the image in the reference, so the image
    // handed in keeps its pixels.
    VoImagePtr decorated((*handle)->Clone(true));
    decorated->FillThroughMask(Color.Get(), renderedImage_.Get(), area, VoPoint(0, 0), 1.0f);
    reference.SetImage(decorated.Get());
}

// The first part with an answer wins: own rows, recorded rows, shading, and last the effect layer.
VoSmartPtr<VoActionData> VoSelectionLayer::MakeActionData(void* requester, VoID type, int32_t id) {
    if (VoSmartPtr<VoActionData> answer = kSelectionOwnLinks.Answer(*this, *this, id)) return answer;
    if (VoSmartPtr<VoActionData> answer = kSelectionRecorded.Answer(*this, *this, id)) return answer;
    if (VoSmartPtr<VoActionData> shading = VoShading::MakeActionData(requester, type, id)) return shading;
    return VoEffectLayer::MakeActionData(requester, type, id);
}
