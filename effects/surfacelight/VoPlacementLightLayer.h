// What the perspective light and shadow play share: a light-mask effect whose shapes are placements,
// each carrying a settings record of the effect's own class. It holds the placements, the current
// settings the panel edits and new placements copy, the template placement that follows the tool's
// selection, and the strokes; it reads, copies and rescales them, makes the first placement on the first
// render, runs the render frame around the effect's own per-placement pass, and serves the placement
// rows of the panel (placement_msg's and light_vector_msg::kSelect) and the texture rows.
#pragma once

#include <algorithm>

#include "effects/messages/EffectMessages.h"
#include "effects/shared/VoKeptMask.h"
#include "effects/shared/WarpLightMask.h"
#include "effects/surfacelight/VoLightMaskLayer.h"
#include "render/placements/VoPlacement.h"

// Record: the placement settings class; it has TextureImage, LCTexturePath, LastTexture, Perspective,
// Clone and CopySettings.
template <class Record>
class VoPlacementLightLayer : public VoLightMaskLayer {
public:
    static constexpr VoID kPlacementType = placement_msg::kType;
    static constexpr VoID kTextureFolder = FourCC("SuFp");
    // The first placement's texture, below the resource folder.
    static constexpr const char* kDoorTexture = ".\\SurfaceLight\\door1.png";

    ~VoPlacementLightLayer() override;

    void ReadFrom(VoStream& stream) override;
    // n + base + 4 + n x picture width / 20 x 2.
    int32_t CountRenderSteps(VoRenderRequest& request) override;
    void RenderImage(VoRenderRequest& request) override;
    void ApplyResolutionChange(const VoDPoint2d& newSize) override;

    Record& Settings() { return *settings_; }
    const Record& Settings() const { return *settings_; }
    VoPlacement& CurrentPlacement() { return currentPlacement_; }
    // Placement i's record when it is a Record, else null.
    Record* RecordOf(size_t i);
    // The selected placement's record (selecting the first when none is), or null.
    Record* SelectedRecord();

    VoMemberTemplate<bool> Init{this, "Init", false};
    VoPlacementsMember Placements{this, "Placements"};
    VoStreamableBrushStrokesMember LightenProtectStrokes{this, "LightenProtectStrokes"};
    VoStreamableBrushStrokesMember ProtectStrokes{this, "ProtectStrokes"};

    VoSleekStreaming* LinkPanelRecord(uint8_t list) override;
    VoSleekStreaming* LinkSelectedRecord(uint8_t list) override;
    bool LinkHasShapes(uint8_t list) override;
    bool ReceiveCustomLink(const VoPanelLink& row, VoActionData* data) override;
    VoSmartPtr<VoActionData> AnswerCustomLink(const VoPanelLink& row) override;

protected:
    VoPlacementLightLayer(const VoChoiceParameter& compose, VoID browserTitle);

    // Everything a clone copies; records are owned by the copy, textures and masks shared.
    void AssignPlacementLight(const VoPlacementLightLayer& other);
    // The placements' pass, between the darkening and the final mix; baseMask is where light (or
    // shadow) may fall: the inverse of the request's mask, or everywhere.
    virtual void RenderPlacements(VoRenderRequest& request, const VoImage& baseMask) = 0;
    // The record's texture for this render: the kept picture, read from its path the first time, as a
    // one-byte mask of the render's own, inverted when the record says so. Null without a texture.
    VoSmartPtr<VoImage> RenderTexture(Record& record);
    // Placement index's texture (or, without one, 255) laid into its frame at its "Opacity" and warped
    // through its "Perspective" by the sense (over bounds, or with areaAtOrigin over a rectangle of
    // bounds' size at (0, 0)), into the kept shape mask of the picture's size, which is returned; bounds
    // becomes the frame's integer bounding rectangle and nonZero the rectangle outside which the shape is
    // 0. The texture is drawn into the part of a 2w x 2h mask (picture point (x, y) at (x + w/2,
    // y + h/2)) that the frame covers; under default corners and even sides, where the warp would only
    // copy the middle back, straight into the shape, the picture's own points only, with the warp's polls
    // and steps. A frame without an inverse draws nothing.
    VoImage& DrawShape(size_t index, const Record& record, const VoImage* texture, VoMaskWarp sense,
                       bool areaAtOrigin, VoRect& bounds, VoRect& nonZero);
    // Outside rect the shape is still 0; say so before a step writes beyond what was said, and after.
    void ShapeWritten(const VoRect& rect) { shape_.Written(rect); }
    // The kept shape mask all 0, for a shape made elsewhere.
    VoImage& ZeroedShape(int32_t w, int32_t h) { return shape_.Zeroed(std::max(w, 1), std::max(h, 1)); }
    // Cuts a placement's mask away from the protect strokes, then from outside (1119) or inside (1120)
    // the selection that baseMask is the inverse of; only within area, outside which the mask is 0.
    void KeepToSelection(VoImage& mask, const VoImage& baseMask, const VoRect& area);
    // This render's base is 255 everywhere: there is no selection and nothing spread.
    bool WholeBase() const { return wholeBase_; }

    VoStreamableBrushStrokesMember& ProtectStrokeList() override { return ProtectStrokes; }
    VoStreamableBrushStrokesMember& LightenProtectStrokeList() override { return LightenProtectStrokes; }
    const VoString& CurrentTexturePath() const override { return settings_->LCTexturePath.Get(); }
    const VoString& CurrentLastTexture() const override { return settings_->LastTexture.Get(); }
    void TakeTexture(const VoString& path, const VoSmartPtr<VoImage>& picture) override;

private:
    void MakeFirstPlacement(const VoRenderRequest& request);
    // The template placement takes the selected placement's frame and a copy of its record.
    void FollowSelected();
    void AddPlacement(const VoPoint& p);
    void ToolSelected(int32_t index);
    void PanelSelected(int32_t index);

    VoSmartPtr<Record> settings_;
    VoPlacement currentPlacement_;
    // Work memory kept for the next render: where light may fall, the drawn part and the warped shape.
    VoWorkMask baseMask_;
    bool wholeBase_ = false;
    VoMaskMemory drawn_;
    VoWorkMask shape_;
};

class VoSurfaceLightPersData;
class VoShadowPlayPersData;
extern template class VoPlacementLightLayer<VoSurfaceLightPersData>;
extern template class VoPlacementLightLayer<VoShadowPlayPersData>;
