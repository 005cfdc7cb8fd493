// The special layer that makes the selection for the layers above it. It draws nothing into the
// picture: it records the user's selection edits as strokes, replays them into an 8-bit mask at every
// render, and hands that mask on in the render request. While selected it tints the document view's
// display picture with its colour where the selection lies.
#pragma once

#include <cstdint>

#include "core/actions/VoPanelLinkTable.h"
#include "core/streaming/members/VoMemberTemplates.h"
#include "document/layers/VoEffectLayer.h"
#include "document/layers/VoPreset.h"
#include "effects/messages/EffectMessages.h"
#include "effects/special/SelectionLayerParameters.h"
#include "render/brush/VoStreamablePenStroke.h"
#include "render/shading/VoShading.h"

class VoImageReferenceActionData;

class VoSelectionLayer : public VoEffectLayer, public VoShading, public VoPreset, public VoPanelLinkHost {
public:
    VO_CLASS_NAME("VoSelectionLayer")

    static constexpr VoID kActionType = effect_panel_msg::kSelection;
    // "SelectionType": what the replay starts from, the ids of the panel's choices that name it.
    static constexpr int32_t kFromIncoming = selection::kSelectionTypeSelectionBelow.id;
    static constexpr int32_t kFromIncomingInverted = selection::kSelectionTypeInverted.id;
    static constexpr int32_t kFromNothing = selection::kSelectionTypeNothing.id;
    static constexpr int32_t kFromMaskLayer = selection::kSelectionTypeMaskLayer.id;
    static constexpr PxRgba64 kDefaultColor = selection::kColor.value;

    VoSelectionLayer();
    ~VoSelectionLayer() override;

    VoLayer* Clone() const override;
    VoImagePtr Render(VoRenderRequest& request) override;
    int32_t CountRenderSteps(VoRenderRequest& request) override;
    void RenderImage(VoRenderRequest& request) override;
    // With "SelectionType" 4 and no stroke, an all-0 mask of the picture size; else the output image.
    VoImage* GetMaskImage() const override;
    void BuildControls(VoStreamable* documentView, VoEffectLayer* layer) override;
    void DisconnectControls() override;
    void RefreshControls() override;
    // The strokes follow the picture's size, stretched per axis.
    void ApplyResolutionChange(const VoDPoint2d& newSize) override;
    bool ReceiveAction(VoID type, int32_t id, VoActionData* data) override;
    VoSmartPtr<VoActionData> MakeActionData(void* requester, VoID type, int32_t id) override;

    VoStreamablePenStrokes& Strokes() { return ActionStrokes.Get(); }
    const VoStreamablePenStrokes& Strokes() const { return ActionStrokes.Get(); }
    VoPoint GetPictureSize() const { return VoPoint(pictureWidth_, pictureHeight_); }

    VoIDMember SelectionType{this, selection::kSelectionType.key, selection::kSelectionType.value};
    VoStreamablePenStrokesMember ActionStrokes{this, "ActionStrokes"};
    VoStreamingRgba64 Color{this, selection::kColor.key, selection::kColor.value};
    VoMemberTemplate<float> SelectionOpacity{this, selection::kSelectionOpacity.key,
                                             selection::kSelectionOpacity.value};
    VoMemberTemplate<float> SelectionTolerance{this, selection::kSelectionTolerance.key,
                                               selection::kSelectionTolerance.value};
    VoMemberTemplate<float> AntiAlias{this, selection::kAntiAlias.key, selection::kAntiAlias.value};
    VoMemberTemplate<float> SmoothEdge{this, selection::kSmoothEdge.key, selection::kSmoothEdge.value};
    VoMemberTemplate<float> RetractAmount{this, selection::kRetractAmount.key,
                                          selection::kRetractAmount.value};
    VoMemberTemplate<bool> ShowLayersAbove{this, selection::kShowLayersAbove.key,
                                           selection::kShowLayersAbove.value};

private:
    // Appends a stroke of the points, the kind and the setting record (adopted).
    void Record(const std::vector<VoPoint>& points, int32_t id, VoAuxiliaryData* setting);
    // White of the alpha "SelectionOpacity" gives (0 while Alt is held).
    PxRgba64 OpacityColour() const;
    bool ReceiveStroke(const VoPanelLink& row, VoActionData* data);
    // The opacity, colour alpha and anti-alias numbers of the panel: false when the last stroke has no
    // colour to take the opacity.
    bool SetNumber(int32_t id, float value);
    // The link host: strokes, the values that reach the last stroke too, the colour's opacity, and the
    // layers above made to render again with this one.
    bool ReceiveCustomLink(const VoPanelLink& row, VoActionData* data) override;
    VoSmartPtr<VoActionData> AnswerCustomLink(const VoPanelLink& row) override;
    void LinkApplied(const VoPanelLink& row, VoActionData* data) override;
    // Paints "Color" through the mask onto a copy of the display picture.
    void DecorateDisplay(VoImageReferenceActionData& reference);

    int32_t pictureWidth_ = 640;
    int32_t pictureHeight_ = 480;
    mutable VoImagePtr emptyMask_;
};
