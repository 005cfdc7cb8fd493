/*
 * Renders and edits lights that are placed as frames holding a texture, for two record types
 * through one template. RenderImage prepares the layer image, builds the base mask from the
 * selection, paints the protect strokes and hands over to RenderPlacements; DrawShape,
 * RenderTexture and KeepToSelection are the steps for a single light's mask. settings_ is what the
 * panel shows, each placement carries its own record, and currentPlacement_ is the pattern for the
 * next light. The selection methods keep these three in step, so an edit that touches one usually
 * has to touch the others.
 */
#include "effects/surfacelight/VoPlacementLightLayer.h"

#include <algorithm>
#include <typeinfo>

#include "core/actions/TakePayload.h"
#include "core/numeric/VoTruncate.h"
#include "core/progress/RenderProgress.h"
#include "effects/shadowplay/VoShadowPlayPersData.h"
#include "effects/shared/ProgressBands.h"
#include "effects/shared/QuadTextureMask.h"
#include "effects/shared/RenderValues.h"
#include "effects/shared/ResolveResourcePath.h"
#include "effects/surfacelight/SpotTextureMask.h"
#include "effects/surfacelight/VoSurfaceLightPersData.h"
#include "image/core/VoTypedImage.h"
#include "image/utilities/MaskBounds.h"
#include "render/mask/SpreadMask.h"
#include "render/mask/VoBevelCallback.h"
#include "render/placements/VoPlacementActionData.h"
#include "render/placements/VoSegmentsActionData.h"
#include "render/transform/QuadBoundingRect.h"

// The false given to the base means that a protect stroke sends no separate record step before its
// render request.
template <class Record>
VoPlacementLightLayer<Record>::VoPlacementLightLayer(const VoChoiceParameter& compose, VoID browserTitle)
    : VoLightMaskLayer(compose, false, kTextureFolder, browserTitle), settings_(new Record()) {
    SetActivationAction(activation_msg::kPlacements);
}

template <class Record>
VoPlacementLightLayer<Record>::~VoPlacementLightLayer() = default;

template <class Record>
Record* VoPlacementLightLayer<Record>::RecordOf(size_t i) {
    // Null for an index past the end, for a placement without a record and for a record of another
    // class, so callers must test the result.
    VoPlacements& list = Placements.Get();
    if (i >= list.size()) return nullptr;
    return dynamic_cast<Record*>(list[i].auxData.Get());
}

template <class Record>
Record* VoPlacementLightLayer<Record>::SelectedRecord() {
    VoPlacements& list = Placements.Get();
    if (list.empty()) return nullptr;
    // A negative index turns into a huge size_t and is caught by the range test in RecordOf.
    return RecordOf(static_cast<size_t>(list.SelectedIndex()));
}

// ---- copying, streaming, rescaling

template <class Record>
void VoPlacementLightLayer<Record>::AssignPlacementLight(const VoPlacementLightLayer& other) {
    AssignLightMask(other);
    // The settings are copied into the record this layer already owns, so the two layers do not
    // share one.
    settings_->CopySettings(*other.settings_);
    currentPlacement_ = other.currentPlacement_;
    currentPlacement_.Selected = other.currentPlacement_.Selected;
    Init.Set(other.Init.Get());
    Placements.Get() = other.Placements.Get();
    LightenProtectStrokes.Assign(other.LightenProtectStrokes);
    ProtectStrokes.Assign(other.ProtectStrokes);
}

template <class Record>
void VoPlacementLightLayer<Record>::ReadFrom(VoStream& stream) {
    VoEffectLayer::ReadFrom(stream);
    // A first placement without a record of this class leaves the current settings alone.
    if (Record* first = RecordOf(0)) settings_->CopySettings(*first);
    // Comes after the settings were copied, because it sends the name of the current settings'
    // texture to the panel.
    FinishReading();
}

template <class Record>
void VoPlacementLightLayer<Record>::ApplyResolutionChange(const VoDPoint2d& newSize) {
    // The old size is asked for first, as the placements and the strokes must be scaled by the
    // same pair of sizes to stay aligned.
    VoDPoint2d oldSize;
    GetResolution(oldSize);
    Placements.Get().RescaleAll(newSize, oldSize, kScaleStretch, true);
    RescaleStrokes(newSize, oldSize, kScaleStretch);
}

template <class Record>
int32_t VoPlacementLightLayer<Record>::CountRenderSteps(VoRenderRequest& request) {
    const int32_t base = VoLayer::CountRenderSteps(request);
    // The width is read from the request's picture below, so the picture has to exist by now.
    request.EnsureImage();
    const float n = static_cast<float>(Placements.Get().size());
    const float w = static_cast<float>(request.image->GetWidth());
    // Each light counts one step plus a tenth of the picture's width. With two lights, a base of 1
    // and a width of 800 that is (2 + 1 + 4) + 2 * 80 = 167.
    return TruncToInt32((n + static_cast<float>(base) + 4.0f) + n * (w / 20.0f * 2.0f));
}

// ---- render

template <class Record>
void VoPlacementLightLayer<Record>::MakeFirstPlacement(const VoRenderRequest& request) {
    VoRect b;
    // The first light is fitted to the selection if there is one, otherwise to the opaque part of
    // the picture.
    if (request.maskImage) {
        FindMaskBounds(request.maskImage.Get(), b, 10, false);
    } else {
        FindOpaqueBounds(request.image.Get(), b, 10, false);
    }
    const VoPoint size = request.documentSize;
    // Nothing found means the whole document, with inclusive edges.
    if (b.IsEmpty()) b = VoRect(0, 0, size.x - 1, size.y - 1);
    VoSimpleTransform& frame = currentPlacement_.transform;
    frame.Center = VoDPoint2d((b.left + b.right) * 0.5, (b.top + b.bottom) * 0.5);
    // The frame is square and held to 85 percent of each document side. For an empty result in an
    // 800 x 600 document the candidates are 799, 599, 680 and 510, so the side is 510, centred on
    // (399.5, 299.5).
    const float d = std::min({static_cast<float>(b.right - b.left), static_cast<float>(b.bottom - b.top),
                              0.85f * static_cast<float>(size.x), 0.85f * static_cast<float>(size.y)});
    frame.Scale = VoDPoint2d(d, d);
    VoPerspectivePoints& corners = settings_->Perspective.Get();
    corners.SetTopLeft(VoDPoint2d(0, 0));
    corners.SetTopRight(VoDPoint2d(1, 0));
    corners.SetBottomLeft(VoDPoint2d(0, 1));
    corners.SetBottomRight(VoDPoint2d(1, 1));
    settings_->LCTexturePath.Set(kDoorTexture);
    // The settings must be complete before this point: the clone becomes the placement's record,
    // and push_back then puts that placement in the list.
    settings_->Clone(currentPlacement_.auxData);
    Placements.Get().push_back(currentPlacement_);
    // Keeps RenderImage from making another first light once the user has deleted them all.
    Init.Set(true);
}

template <class Record>
VoSmartPtr<VoImage> VoPlacementLightLayer<Record>::RenderTexture(Record& record) {
    // Loaded on first use and kept in the record. If loading gives no picture, the next render
    // tries again, and the result below may be null.
    if (!record.TextureImage && !record.LCTexturePath.Get().empty())
        record.TextureImage = LoadResourceImage(record.LCTexturePath.Get());
    // Inverted on the render's own copy: the kept texture stays as read.
    VoSmartPtr<VoImage> texture = PrivateMaskOf(record.TextureImage);
    if (texture && record.Invert.Get()) texture->Invert();
    return texture;
}

template <class Record>
VoImage& VoPlacementLightLayer<Record>::DrawShape(size_t index, const Record& record, const VoImage* texture,
                                                  VoMaskWarp sense, bool areaAtOrigin, VoRect& bounds,
                                                  VoRect& nonZero) {
    const int32_t w = renderedImage_->GetWidth(), h = renderedImage_->GetHeight();
    // Without a perspective the warp reads only the picture's own area (and a pixel around it), so a
    // frame far larger than the picture costs no more than one that fits.
    const bool plain = record.Perspective.Get() == VoPerspectivePoints();
    // With no perspective and even sides the texture is drawn straight into the picture-sized
    // mask; otherwise, say at a width of 801, it goes through a double-sized mask and the warp.
    const bool warped = plain && w % 2 == 0 && h % 2 == 0;
    VoImage& shape = shape_.Zeroed(std::max(w, 1), std::max(h, 1));
    VoSimpleTransform frame = Placements.Get()[index].transform;
    QuadBoundingRect(bounds, nullptr, frame);
    frame.Update();
    // A NaN or infinite opacity is replaced by the member's default before it can reach the
    // pixels.
    const float opacity = FiniteOr(record.Opacity.Get(), record.Opacity.GetDefault());
    const VoRect picture(-1, -1, w + 1, h + 1);
    const VoRect* within = plain ? &picture : nullptr;
    // A frame that cannot be rendered or has no extent still yields a valid mask, all 0, with an
    // empty nonZero.
    const bool draws = frame.IsRenderable() && !bounds.IsEmpty();
    if (warped) {
        nonZero = draws ? TextureQuadPixels(bounds, w, h, within, true) : VoRect::kEmpty;
        if (draws) DrawTextureThroughQuad(shape, texture, frame, bounds, opacity, w, h, within, true);
        // Reported after drawing, so that the work mask knows which pixels no longer hold 0.
        shape_.Written(nonZero);
        if (!bounds.IsEmpty())
            for (int32_t x = 0; x < w; ++x) {
                // No column is drawn in this loop. It moves the progress on, one step per
                // kBandLines columns, and gives a cancel its chance, because this path has no
                // warp.
                CheckRenderAbort();
                if (x % kBandLines == 0) ProgressStep();
            }
        return shape;
    }
    // The drawn part with a border of 0 wherever it is not the 2w x 2h mask's own edge.
    VoRect part = draws ? TextureQuadPixels(bounds, w, h, within, false) : VoRect::kEmpty;
    if (!part.IsEmpty()) {
        // With w = 100 and h = 80, a part of (0, 10, 50, 60) grows to (-1, 9, 51, 61) and is
        // clipped to (0, 9, 51, 61), so the image taken below is 52 x 53.
        part = VoRect(part.left - 1, part.top - 1, part.right + 1, part.bottom + 1);
        part.IntersectWith(VoRect(0, 0, 2 * w - 1, 2 * h - 1));
    } else {
        // A single pixel of 0, so that the warp has a real image to read even when nothing is
        // drawn.
        part = VoRect(0, 0, 0, 0);
    }
    VoSmartPtr<VoImage> drawn = drawn_.Take(part.right - part.left + 1, part.bottom - part.top + 1);
    // Cleared whether or not anything is drawn, because the warp reads the border and the pixels
    // the quad does not reach.
    drawn->Clear();
    if (draws)
        DrawTextureThroughQuad(*drawn, texture, frame, bounds, opacity, w, h, within, false, part.TopLeft());
    // Moves the area to the origin without changing its size: (30, 40, 129, 89) becomes (0, 0, 99,
    // 49).
    const VoRect area =
        areaAtOrigin ? VoRect(0, 0, bounds.right - bounds.left, bounds.bottom - bounds.top) : bounds;
    nonZero = WarpLightMaskInto(shape, *drawn, part.TopLeft(), record.Perspective.Get(), area, w, h, sense);
    shape_.Written(nonZero);
    return shape;
}

template <class Record>
void VoPlacementLightLayer<Record>::KeepToSelection(VoImage& mask, const VoImage& baseMask,
                                                    const VoRect& area) {
    if (area.IsEmpty()) return;
    // The protect mask is repainted from the strokes at each render: without strokes it is all 0 and
    // takes nothing away; an all-255 base multiplies nothing.
    if (!ProtectStrokes.Get().empty()) SubtractMask(mask, *protectMask_.Get(), area);
    // Darkening outside keeps the light where the base mask is high; the other choice keeps it
    // where the base mask is low.
    if (DarkenType.Get() == kDarkenOutside) {
        if (!wholeBase_) MultiplyMask(mask, baseMask, area);
    } else
        SubtractMask(mask, baseMask, area);
}

template <class Record>
// The work images are counted references, the work masks count as written all over until written, and
// kept masks are kept only once finished, so the shared passes may look for a cancel on every row.
void VoPlacementLightLayer<Record>::RenderImage(VoRenderRequest& request) {
    if (!IsVisible()) return;
    const VoRenderAbortScope rowChecks;
    PrepareLayerImage(request);
    VoImage& layerImage = *renderedImage_;
    const int32_t w = layerImage.GetWidth(), h = layerImage.GetHeight();

    // Kept for the next render when of the plain kind, so a render takes no fresh memory for it.
    VoImage* baseMask = nullptr;
    VoSmartPtr<VoImage> ownBase;
    const VoImage* selection = request.maskImage.Get();
    // The test is for the exact type, so a derived image class is cloned as well. Either way the
    // inversion and the softening below work on a copy and leave the request's selection as it
    // came.
    if (selection && typeid(*selection) != typeid(VoTypedImageAlphaByte)) {
        ownBase = VoSmartPtr<VoImage>(selection->Clone(true));
        baseMask = ownBase.Get();
    } else if (selection) {
        baseMask = &baseMask_.Of(selection->GetWidth(), selection->GetHeight());
        baseMask->CopyFrom(selection);
    } else {
        baseMask = &baseMask_.Of(w, h);
        baseMask->Fill(PxRgba64(65535, 65535, 65535, 65535));
    }
    // Only a selection is inverted; the fill used without one is already the wanted 255.
    if (selection) baseMask->Invert();
    const float s = ResolutionScale(request.resolution);
    // True only while the base is still the plain fill, which lets KeepToSelection skip a
    // multiplication. The negated >= also counts a NaN softness as no softening, in agreement with
    // the test below.
    wholeBase_ = !selection && !(MaskSoftness.Get() >= s);
    if (MaskSoftness.Get() >= s) {
        // Half the softness, scaled to the resolution: a softness of 20 at s = 2 gives a radius of
        // 20. A softness below s is skipped.
        const float r = MaskSoftness.Get() * 0.5f * s;
        // The high values spread: the lit or shaded side reaches softly over the selection's edge.
        VoSmartPtr<VoBevelCallback> profile(new VoBevelCCurve());
        SpreadMaskGray8(baseMask, r, r, true, profile.Get(), 1);
    }
    // Both masks must exist before the strokes are painted into them further down.
    EnsureProtectMask(w, h);
    EnsureLightenProtectMask(w, h);
    CheckRenderAbort();
    ProgressStep();

    // Needs the request's picture, which PrepareLayerImage has ensured. Init tells a layer that
    // never had a light from one whose lights were deleted.
    if (Placements.Get().empty() && !Init.Get()) MakeFirstPlacement(request);
    PaintProtectStrokes();
    PaintLightenProtectStrokes();
    if (static_cast<int32_t>(ComposeType.Get()) == kComposeReveal) {
        // A copy, because DarkenThrough may cut the lighten-protect strokes out of the mask it is
        // given, while the lights below still need the base mask whole.
        VoSmartPtr<VoImage> darkening(baseMask->Clone(true));
        if (DarkenType.Get() != kDarkenOutside) darkening->Invert();
        DarkenThrough(*darkening);
    }

    RenderPlacements(request, *baseMask);
    // Where the selection was cloned, baseMask points into this image, so it must not be used from
    // here on.
    ownBase = nullptr;
    CheckRenderAbort();
    ProgressStep();
    // The layer's opacity is applied once, over the finished result: at 0.7 the incoming picture
    // is mixed back in at 0.3.
    renderedImage_->MixWith(request.image, 1.0f - GetOpacity());
    SetDirty(false, true);
}

// ---- the link host

template <class Record>
VoSleekStreaming* VoPlacementLightLayer<Record>::LinkPanelRecord(uint8_t) {
    // The index is ignored, as there is a single set of settings whichever light is asked about.
    return settings_.Get();
}

template <class Record>
VoSleekStreaming* VoPlacementLightLayer<Record>::LinkSelectedRecord(uint8_t) {
    return SelectedRecord();
}

template <class Record>
bool VoPlacementLightLayer<Record>::LinkHasShapes(uint8_t) {
    return !Placements.Get().empty();
}

template <class Record>
bool VoPlacementLightLayer<Record>::ReceiveCustomLink(const VoPanelLink& row, VoActionData* data) {
    switch (row.id) {
        case placement_msg::kEdited.id:
            TakeEither<VoPlacementActionData, VoInt32ActionData>(
                row.type, row.id, data,
                [&](VoPlacementActionData& p) {
                    // A final edit only updates the pattern for the next light from the edited
                    // one.
                    if (p.GetUpdate()) {
                        FollowSelected();
                    } else {
                        // An edit that is not final: without a render the light as it was stays in the
                        // picture and in what is exported, though the document no longer holds it.
                        LinkChanged(true);
                    }
                },
                // The placement tool tells a reorder or a deletion by the index now selected: the panel
                // shows that light's settings (another one after a deletion), and the row's render
                // draws the list as it now is.
                [&](VoInt32ActionData& selected) { ToolSelected(selected.GetValue()); });
            return true;
        case placement_msg::kAdd.id: {
            // Without a point the light starts at the origin.
            VoPoint at(0, 0);
            if (data)
                TakePayload<VoPointActionData>(row, data,
                                               [&](VoPointActionData& point) { at = point.GetPoint(); });
            AddPlacement(at);
            return true;
        }
        case placement_msg::kSelect.id:
            // A choice made with the tool also updates currentPlacement_, whereas the panel's own
            // choice below goes through PanelSelected, which does not.
            TakeLink(placement_msg::kSelect, data,
                     [&](VoInt32ActionData& index) { ToolSelected(index.GetValue()); });
            return true;
        case light_vector_msg::kSelect.id:
            TakeLink(light_vector_msg::kSelect, data,
                     [&](VoInt32ActionData& index) { PanelSelected(index.GetValue()); });
            return true;
        default:
            return VoLightMaskLayer::ReceiveCustomLink(row, data);
    }
}

template <class Record>
VoSmartPtr<VoActionData> VoPlacementLightLayer<Record>::AnswerCustomLink(const VoPanelLink& row) {
    switch (row.id) {
        case placement_msg::kList.id:
        case placement_msg::kEdited.id:
        case placement_msg::kListAgain.id:
        case placement_msg::kChangedInPlace.id:
            // Hands out the address of the layer's own list, so the receiver sees the placements
            // as they are, and the same answer serves all four rows.
            return VoSmartPtr<VoActionData>(new VoPhotoPlacementsActionData(&Placements.Get(), true, this));
        default:
            return VoLightMaskLayer::AnswerCustomLink(row);
    }
}

// ---- actions

template <class Record>
void VoPlacementLightLayer<Record>::TakeTexture(const VoString& path, const VoSmartPtr<VoImage>& picture) {
    // Path and picture are always set as a pair, since RenderTexture loads from the path only when
    // there is no picture; a new path beside an old picture would go on drawing the old texture.
    settings_->LCTexturePath.Set(path);
    settings_->TextureImage = picture;
    if (Record* selected = SelectedRecord()) {
        selected->LCTexturePath.Set(path);
        selected->TextureImage = picture;
    }
}

template <class Record>
void VoPlacementLightLayer<Record>::FollowSelected() {
    VoPlacement* selected = Placements.Get().SelectedPlacement();
    if (!selected) return;
    // The pattern follows the frame of the selected light, so the next one added has the same
    // shape. A light without a record leaves the pattern's record as it was.
    currentPlacement_.transform.CopyTransform(selected->transform);
    if (selected->auxData) selected->auxData->Clone(currentPlacement_.auxData);
}

template <class Record>
void VoPlacementLightLayer<Record>::AddPlacement(const VoPoint& p) {
    VoPlacements& list = Placements.Get();
    // At the limit the request is dropped without a change to the list.
    if (list.size() >= VoPlacements::kMaxPlacements) return;
    list.push_back(currentPlacement_);
    VoPlacement& added = list.back();
    added.Selected = currentPlacement_.Selected;
    // The new light gets its own clone of the panel's settings in place of the pattern's record,
    // so later edits to one light do not reach another. Its centre is then set to the given point,
    // while the rest of the frame stays the pattern's.
    settings_->Clone(added.auxData);
    added.transform.Center = VoDPoint2d(p.x, p.y);
}

template <class Record>
void VoPlacementLightLayer<Record>::ToolSelected(int32_t index) {
    VoPlacements& list = Placements.Get();
    if (list.empty()) return;
    list.SelectOnly(index);
    const int32_t last = static_cast<int32_t>(list.size()) - 1;
    // The index is read back and held to the list: with two lights left, only 0 or 1 can be chosen
    // here, even if the tool named the one just deleted.
    list.SelectOnly(std::clamp<int32_t>(list.SelectedIndex(), 0, last));
    // Copied before the refresh, which shows the panel from these settings.
    if (Record* record = SelectedRecord()) settings_->CopySettings(*record);
    RefreshControls();
    FollowSelected();
}

template <class Record>
void VoPlacementLightLayer<Record>::PanelSelected(int32_t index) {
    if (index < 0) return;
    const size_t i = static_cast<size_t>(index);
    // An index past the end, or a light with another kind of record, leaves the settings and the
    // selection alone, though the controls are still refreshed.
    if (Record* record = RecordOf(i)) {
        settings_->CopySettings(*record);
        Placements.Get().SelectOnly(static_cast<int32_t>(i));
    }
    RefreshControls();
}

// The member definitions are in this source file, so each record type must be instantiated here;
// another type without such a line would fail at link time.
template class VoPlacementLightLayer<VoSurfaceLightPersData>;
template class VoPlacementLightLayer<VoShadowPlayPersData>;
