// What the surface light and the shader share: the effect layer that throws one spot per light vector
// (drawn on the canvas with the light-vector tool) and puts the spots on the picture, its members and
// run-time fields, reading, copying, rescaling, its panel links and actions, and the render up to the
// composition of each spot, which each of the two effects does its own way.
#pragma once

#include <cstdint>

#include "effects/messages/EffectMessages.h"
#include "effects/surfacelight/VoLightMaskLayer.h"
#include "effects/surfacelight/VoSpotLightVectorData.h"
#include "render/geometry/VoTDistanceSegment.h"
#include "render/placements/VoSegmentPlacements.h"

class VoSpotLightLayer : public VoLightMaskLayer {
public:
    static constexpr VoID kVectorToolType = vector_msg::kToolType;

    ~VoSpotLightLayer() override;

    void ReadFrom(VoStream& stream) override;
    VoLayer* Clone() const override;
    int32_t CountRenderSteps(VoRenderRequest& request) override;
    void RenderImage(VoRenderRequest& request) override;
    void ApplyResolutionChange(const VoDPoint2d& newSize) override;

    // The panel's pairs, in the order they are registered: direct, then recorded.
    static const VoPanelLinkTable& DirectLinks();
    static const VoPanelLinkTable& RecordedLinks();

    // The current light settings: what the panel shows and edits, and what new vectors copy.
    VoSpotLightVectorData& Settings() { return *settings_; }
    const VoSpotLightVectorData& Settings() const { return *settings_; }
    // The record of the selected vector when it is of this effect's class (selecting the first one when
    // none is), else null.
    VoSpotLightVectorData* SelectedRecord();
    // Vector i's record when it is of this effect's class, else null.
    VoSpotLightVectorData* RecordOf(size_t i);

    bool IsPerspectiveInitialised() const { return perspectiveInitialised_; }

    VoSegmentTriPlacementsMember LightVectors{this, "LightVectors"};
    VoStreamableBrushStrokesMember LightenProtectStrokes{this, "LightenProtectStrokes"};
    VoStreamableBrushStrokesMember ProtectStrokes{this, "ProtectStrokes"};

    // VoPanelLinkHost: the current settings and the selected vector's record.
    VoSleekStreaming* LinkPanelRecord(uint8_t list) override;
    VoSleekStreaming* LinkSelectedRecord(uint8_t list) override;
    bool LinkHasShapes(uint8_t list) override;
    bool ReceiveCustomLink(const VoPanelLink& row, VoActionData* data) override;
    VoSmartPtr<VoActionData> AnswerCustomLink(const VoPanelLink& row) override;

protected:
    // settings is the effect's own record (adopted); compose the effect's composition parameter; shades
    // selects the shader's cancel cadence and stroke announcement order.
    VoSpotLightLayer(VoSpotLightVectorData* settings, const VoChoiceParameter& compose, bool shades);

    virtual VoSpotLightLayer* NewEffect() const = 0;
    // Whether the picture is darkened before the spots are put on it.
    virtual bool DarkensPicture() const = 0;
    // Puts one finished light mask (w x h) on the layer image; outside `lit` the mask is 0.
    virtual void ComposeSpot(VoImage& layerImage, VoSmartPtr<VoImage>& light, const VoRenderRequest& request,
                             const VoSpotLightVectorData& record, const VoRect& lit) = 0;
    bool IsOwnRecord(const VoAuxiliaryData* data) const;

    const VoPanelLinkTable& DirectTable() const override { return DirectLinks(); }
    const VoPanelLinkTable& RecordedTable() const override { return RecordedLinks(); }
    VoStreamableBrushStrokesMember& ProtectStrokeList() override { return ProtectStrokes; }
    VoStreamableBrushStrokesMember& LightenProtectStrokeList() override { return LightenProtectStrokes; }
    const VoString& CurrentTexturePath() const override { return settings_->LCTexturePath.Get(); }
    const VoString& CurrentLastTexture() const override { return settings_->LastTexture.Get(); }
    void TakeTexture(const VoString& path, const VoSmartPtr<VoImage>& picture) override;

private:
    // The layer image, the protect masks and the shape mask; then the darkening through it.
    void PrepareRender(VoRenderRequest& request);
    void RenderVector(size_t index, VoRenderRequest& request);
    void AddLightVector(const VoPoint& p);
    void SelectLightVector(int32_t index);

    bool shades_;
    VoSmartPtr<VoSpotLightVectorData> settings_;
    bool perspectiveInitialised_ = false;
    // Kept for the next render (never copied): the selection (or nothing), softened and inverted when
    // darkening outside, which the darkening and every spot go through; the darkening through it less
    // the lighten-protect strokes. One spot's light, let go after the render's last spot.
    VoWorkImage shapeMask_;
    VoWorkImage darkening_;
    VoWorkImage light_;
    // The shape mask is all 255 (no selection, darkening outside): a multiply by it changes nothing, and
    // without lighten-protect strokes it is not made.
    bool shapeMaskFull_ = false;
};
