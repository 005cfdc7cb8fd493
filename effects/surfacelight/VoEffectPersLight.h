// The perspective light: the light of a door or window (a texture picture) thrown onto the picture
// through four-corner frames placed with the placement tool, each warped again by its own perspective.
// It shares the surface light's members, masks, darkening, composition and texture rows; its shapes
// are placements, each carrying a VoSurfaceLightPersData.
#pragma once

#include "effects/surfacelight/VoLightMaskLayer.h"
#include "effects/surfacelight/VoSurfaceLightPersData.h"
#include "render/placements/VoPlacement.h"

class VoEffectPersLight : public VoLightMaskLayer {
public:
    VO_CLASS_NAME("VoEffectPersLight")
    static constexpr VoID kKindCode = FourCC("EsrF");
    static constexpr VoID kGroupCode = FourCC("GsrF");
    static constexpr VoID kPlacementType = FourCC("PSTK");
    static constexpr VoID kTextureFolder = FourCC("SuFp");
    // The first placement's texture, below the resource folder.
    static constexpr const char* kDoorTexture = ".\\SurfaceLight\\door1.png";

    VoEffectPersLight();
    ~VoEffectPersLight() override;

    void ReadFrom(VoStream& stream) override;
    VoLayer* Clone() const override;
    int32_t CountRenderSteps(VoRenderRequest& request) override;
    void RenderImage(VoRenderRequest& request) override;
    void ApplyResolutionChange(const VoDPoint2d& newSize) override;

    static const VoPanelLinkTable& DirectLinks();
    static const VoPanelLinkTable& RecordedLinks();

    // The current light settings, which the panel edits and new placements copy.
    VoSurfaceLightPersData& Settings() { return *settings_; }
    const VoSurfaceLightPersData& Settings() const { return *settings_; }
    // The template of new placements; it follows the placement tool's selection.
    VoPlacement& CurrentPlacement() { return currentPlacement_; }
    // Placement i's record when it is a VoSurfaceLightPersData, else null.
    VoSurfaceLightPersData* RecordOf(size_t i);
    // The selected placement's record (selecting the first when none is), or null.
    VoSurfaceLightPersData* SelectedRecord();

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
    const VoPanelLinkTable& DirectTable() const override { return DirectLinks(); }
    const VoPanelLinkTable& RecordedTable() const override { return RecordedLinks(); }
    VoStreamableBrushStrokesMember& ProtectStrokeList() override { return ProtectStrokes; }
    VoStreamableBrushStrokesMember& LightenProtectStrokeList() override { return LightenProtectStrokes; }
    const VoString& CurrentTexturePath() const override { return settings_->LCTexturePath.Get(); }
    const VoString& CurrentLastTexture() const override { return settings_->LastTexture.Get(); }
    void TakeTexture(const VoString& path, const VoSmartPtr<VoImage>& picture) override;

private:
    void MakeFirstPlacement(const VoRenderRequest& request);
    void RenderPlacement(size_t index, VoRenderRequest& request, const VoImage& baseMask);
    // The current placement takes the selected placement's frame and a copy of its record.
    void FollowSelected();
    void AddPlacement(VoActionData* data);
    void ToolSelected(VoActionData* data);
    void PanelSelected(VoActionData* data);

    VoSmartPtr<VoSurfaceLightPersData> settings_;
    VoPlacement currentPlacement_;
};
