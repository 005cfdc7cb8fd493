// The special layer that makes the selection for the layers above it. It draws nothing into the
// picture: it records the user's selection edits as strokes, replays them into an 8-bit mask at every
// render, and hands that mask on in the render request. While selected it tints the document view's
// display picture with its colour where the selection lies.
#pragma once

#include <cstdint>

#include "core/streaming/members/VoMemberTemplates.h"
#include "document/layers/VoEffectLayer.h"
#include "document/layers/VoPreset.h"
#include "effects/messages/EffectMessages.h"
#include "render/brush/VoStreamablePenStroke.h"
#include "render/shading/VoShading.h"

class VoSelectionLayer : public VoEffectLayer, public VoShading, public VoPreset {
public:
    VO_CLASS_NAME("VoSelectionLayer")

    static constexpr VoID kActionType = effect_panel_msg::kSelection;
    // "SelectionType": what the replay starts from.
    static constexpr int32_t kFromIncoming = 2;
    static constexpr int32_t kFromIncomingInverted = 3;
    static constexpr int32_t kFromNothing = 4;
    static constexpr int32_t kFromMaskLayer = 19;
    static constexpr PxRgba64 kDefaultColor{65535, 0, 0, 32767};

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

    VoIDMember SelectionType{this, "SelectionType", kFromIncoming};
    VoStreamablePenStrokesMember ActionStrokes{this, "ActionStrokes"};
    VoStreamingRgba64 Color{this, "Color", kDefaultColor};
    VoMemberTemplate<float> SelectionOpacity{this, "SelectionOpacity", 100.0f};
    VoMemberTemplate<float> SelectionTolerance{this, "SelectionTolerance", 8.0f};
    VoMemberTemplate<float> AntiAlias{this, "AntiAlias", 8.0f};
    VoMemberTemplate<float> SmoothEdge{this, "SmoothEdge", 0.0f};
    VoMemberTemplate<float> RetractAmount{this, "RetractAmount", -3.0f};
    VoMemberTemplate<bool> ShowLayersAbove{this, "ShowLayersAbove", false};

private:
    // Appends a stroke of the points, the kind and the setting record (adopted).
    void Record(const std::vector<VoPoint>& points, int32_t id, VoAuxiliaryData* setting);
    // White of the alpha "SelectionOpacity" gives (0 while Alt is held).
    PxRgba64 OpacityColour() const;
    bool ReceiveStroke(int32_t id, VoActionData* data);
    bool ReceiveValue(int32_t id, VoActionData* data, bool& render);
    // Paints "Color" through the mask onto a copy of the display picture.
    void DecorateDisplay(VoActionData* data);

    int32_t pictureWidth_ = 640;
    int32_t pictureHeight_ = 480;
    mutable VoImagePtr emptyMask_;
};
