// The rainbow: bands coloured from a texture strip (or the hue circle) painted along Bezier curves and
// along straight segments, each segment turned into an arc. Every shape carries its own VoRainbowData;
// the panel edits one of two records, the curves' or the segments', chosen by CurveMode.
#pragma once

#include <cstdint>

#include "core/actions/VoPanelLinkTable.h"
#include "core/geometry/VoDPoint2dList.h"
#include "core/geometry/VoDSegment.h"
#include "core/geometry/VoPoint.h"
#include "core/streaming/members/VoBlockMemberTemplates.h"
#include "document/layers/VoEffectLayer.h"
#include "document/layers/VoPreset.h"
#include "document/paths/VoBezierCurveList.h"
#include "effects/messages/EffectMessages.h"
#include "effects/rainbow/RainbowParameters.h"
#include "effects/rainbow/VoRainbowData.h"
#include "effects/shared/VoKeptMask.h"
#include "effects/shared/VoWorkImage.h"
#include "render/material/VoMaterial.h"
#include "render/placements/VoSegmentPlacements.h"
#include "render/shading/VoShading.h"

class CP_FileSpec;

class VoEffectRainbow : public VoEffectLayer, public VoShading, public VoPreset, public VoPanelLinkHost {
public:
    VO_CLASS_NAME("VoEffectRainbow")

    static constexpr VoID kKindCode = FourCC("Rbow");
    static constexpr VoID kGroupCode = FourCC("Gbow");
    static constexpr VoID kActionType = effect_panel_msg::kRainbow;
    static constexpr VoID kCurveActionType = effect_panel_msg::kCurve;
    // The two mask-area choices: bands where the selection is empty, or only where it is set.
    static constexpr VoID kMaskOutside = rainbow::kMaskAreaOutsideTheMask.id;
    static constexpr VoID kMaskInside = rainbow::kMaskAreaInsideTheMask.id;
    static constexpr int32_t kTextureNameID = rainbow::kTextureName.id;

    VoEffectRainbow();
    ~VoEffectRainbow() override;

    // Reads the members, then selects a curve, loads the records' textures and the panel records, and
    // announces the texture name.
    void ReadFrom(VoStream& stream) override;
    VoLayer* Clone() const override;
    int32_t CountRenderSteps(VoRenderRequest& request) override;
    void RenderImage(VoRenderRequest& request) override;
    void ApplyResolutionChange(const VoDPoint2d& newSize) override;

    void BuildControls(VoStreamable* source, VoEffectLayer* owner) override;
    void DisconnectControls() override;
    void RefreshControls() override;
    bool ReceiveAction(VoID type, int32_t id, VoActionData* data) override;
    VoSmartPtr<VoActionData> MakeActionData(void* requester, VoID type, int32_t id) override;

    // The panel's links (VoEffectRainbowActions.cpp): the direct ones, and those recorded through the
    // effect base (refreshed by it, also inside a refresh of the panel's own pairs).
    static const VoPanelLinkTable& DirectLinks();
    static const VoPanelLinkTable& RecordedLinks();

    // A horizontal segment 0.6 x length long centred on the middle of the last rendered picture.
    virtual VoDSegment MakeDefaultSegment(double length);

    // The record the panel shows: CurveSettings in curve mode, else SegmentSettings.
    VoRainbowData& ActiveRecord() { return CurveMode ? CurveSettings : SegmentSettings; }
    // The record of the shape the panel's edits also reach (the first selected curve, or curve 0; the
    // first selected segment, selecting segment 0 when none is), or null.
    VoRainbowData* ActiveShapeRecord();

    VoBezierCurveList& GetCurves() { return Curves.Get(); }
    VoSegmentPlacements& GetSegments() { return Segments.Get(); }

    // The whole refresh of the panel's own pairs is running; nested refreshes leave them alone.
    static bool RefreshGuard;

    // Streamed members after the base parts, in writing order.
    VoBezierCurveListMember Curves{this, "Curves"};
    VoStreamingObject<VoMaterial> Material{this, "Material"};
    VoRainbowData CurveSettings;
    VoPoint LastRenderSize{640, 480};
    double LastRenderResolution = 480.0;
    bool CurveMode = true;
    VoSegmentPlacementsMember Segments{this, "Segments"};
    VoRainbowData SegmentSettings;
    VoIDMember MaskArea{this, rainbow::kMaskArea.key, rainbow::kMaskArea.value};

private:
    // The link host: the active record, the active shape's, and the rows the table leaves to the effect.
    VoSleekStreaming* LinkPanelRecord(uint8_t list) override;
    VoSleekStreaming* LinkSelectedRecord(uint8_t list) override;
    bool LinkHasShapes(uint8_t list) override;
    void LinkApplied(const VoPanelLink& row, VoActionData* data) override;
    bool ReceiveCustomLink(const VoPanelLink& row, VoActionData* data) override;
    VoSmartPtr<VoActionData> AnswerCustomLink(const VoPanelLink& row) override;

    // Texture name sent to the panel: the file name of the active record's texture, or the 'B170' text.
    void SendTextureName();
    void SendText(VoMessage text, const VoString& value);
    // The panel's actions (VoEffectRainbowActions.cpp).
    void AddSegment(const VoPanelLink& row, VoActionData* data);
    // Curve or segment mode; the panel is refreshed when it changes.
    void AddressShapes(bool curves);
    // Segment i's record becomes the panel's and segment i the selected one; nothing for a bad index.
    void SelectSegment(int32_t i);
    bool TakeChosenTexture(const CP_FileSpec& spec);
    void AskForTexture();
    void RemoveTexture();
    void OpenTextureBrowser();

    // Kept for the next render: the selection's copy and the collector of the bands, with the part of the
    // collector last drawn in (the whole of it while a render runs, so an abort leaves it to be cleared).
    VoWorkImage maskWork_, collectorWork_;
    VoRect collectorDrawn_ = VoRect::kEmpty;
    // A band's window of plain pixels, whose size follows the shape.
    VoLightMemory bandMemory_;
};

// Loads the record's texture from its path (resolved by the resource-path rule) into TextureImage;
// an empty path keeps the picture, a file that does not load leaves none.
void LoadRainbowTexture(VoRainbowData& record);
