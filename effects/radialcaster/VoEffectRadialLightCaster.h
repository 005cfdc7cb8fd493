// The radial light caster: coloured rays cast outward from ellipses drawn on the picture, patterned by a
// texture by angle, fading from the inner ellipse to the outline, weakened behind fade segments and by
// smoke, kept off painted protect areas, and composed into the picture in one of seven ways (one of
// them darkens the picture and lets the rays reveal it). It carries the lighting set, which no render
// reads.
#pragma once

#include "core/actions/VoPanelLinkTable.h"
#include "document/layers/VoEffectLayer.h"
#include "document/layers/VoPreset.h"
#include "document/layers/VoStreamingLayer.h"
#include "effects/messages/EffectMessages.h"
#include "effects/radialcaster/RadialLightCasterParameters.h"
#include "effects/radialcaster/VoRadialLightCastData.h"
#include "effects/shared/LightCastSteps.h"
#include "effects/shared/VoImageSourceType.h"
#include "effects/shared/VoKeptLayer.h"
#include "effects/shared/VoKeptMask.h"
#include "effects/shared/VoProtectMask.h"
#include "effects/shared/VoWorkImage.h"
#include "render/brush/VoStreamableBrushStroke.h"
#include "render/placements/VoEllipse2d.h"
#include "render/placements/VoSegmentPlacements.h"
#include "render/shading/VoShading.h"

class CP_FileSpec;
class VoLayerActionData;
class VoPointListWithBrushActionData;
class VoRenderRequest;
class VoStrokeActionData;

class VoEffectRadialLightCaster : public VoEffectLayer,
                                  public VoShading,
                                  public VoPreset,
                                  public VoPanelLinkHost {
public:
    VO_CLASS_NAME("VoEffectRadialLightCaster")

    static constexpr VoID kKindCode = FourCC("RCas");
    static constexpr VoID kGroupCode = FourCC("RLCa");
    static constexpr VoID kPanelType = panel_msg::kType;
    static constexpr int32_t kRerenderID = activation_msg::kPanelEllipses.id;
    static constexpr int32_t kTextureNameID = radial::kTextureName.id;
    // Compose choices: 601 .. 606 in the order of VoLightCompose, and 507 for the source image.
    static constexpr int32_t kFirstCompose = radial::kComposeTypeNormal.id;
    static constexpr VoID kNoCompose = 600;
    static constexpr VoID kRevealCompose = radial::kComposeTypeDarkenReveal.id;
    static constexpr VoID kSourceCompose = radial::kComposeTypeRevealSource.id;
    static constexpr VoID kInvertMask = radial::kDarkenTypeInvertMask.id;
    static constexpr VoID kMaskAsIs = radial::kDarkenTypeKeepMask.id;
    // The panel's shape lists (VoPanelLinkHost numbering).
    static constexpr uint8_t kEllipseList = 0;
    static constexpr uint8_t kFadeList = 1;

    VoEffectRadialLightCaster();
    ~VoEffectRadialLightCaster() override;

    void WriteTo(VoStream& stream) override;
    void ReadFrom(VoStream& stream) override;
    VoLayer* Clone() const override;
    int32_t CountRenderSteps(VoRenderRequest& request) override;
    void RenderImage(VoRenderRequest& request) override;
    bool ReadsOtherLayers() override {
        return SourceType.Get() == VoImageSourceType::kLayer && SourceLayer.DesignatesRender(this);
    }
    void ApplyResolutionChange(const VoDPoint2d& newSize) override;

    void BuildControls(VoStreamable* context, VoEffectLayer* owner) override;
    void DisconnectControls() override;
    void RefreshControls() override;
    bool ReceiveAction(VoID type, int32_t id, VoActionData* data) override;
    VoSmartPtr<VoActionData> MakeActionData(void* requester, VoID type, int32_t id) override;
    // The 58 panel pairs, in registration order.
    static const VoPanelLinkTable& PanelLinks();

    // The linear fall-off of ellipse index (255 inside the inner ellipse, 0 on and beyond the outline)
    // into the ellipse mask over rect, both sides inclusive, the mask made at the last render's size
    // when there is none; nothing without ellipses, nor before a first render without a mask.
    virtual void DrawEllipseFalloff(int32_t index, const VoRect& rect);
    // A horizontal segment 0.6 x resolution long on the middle of the last document size.
    virtual VoDSegment MakeDefaultFadeSegment(double resolution) const;
    virtual void PaintProtectStrokes() { protectMask_.Repaint(ProtectStrokes.Get()); }
    virtual void PaintLightenProtectStrokes() { lightenMask_.Repaint(LightenProtectStrokes.Get()); }
    // The masks at least that large (sizes below 1 count as 1); never shrunk.
    void PrepareProtectMask(int32_t width, int32_t height) { protectMask_.Ensure(width, height); }
    void PrepareLightenProtectMask(int32_t width, int32_t height) { lightenMask_.Ensure(width, height); }

    // The prototype of the effect menus.
    static void RegisterPrototype();

    // The selected ellipse's record (selecting the first ellipse when none is), or null when there are no
    // ellipses or the selected one holds no cast record.
    VoRadialLightCastData* SelectedRecord();
    VoRadialLightCastVectorFadeData* SelectedFadeRecord();

    VoSleekStreaming* LinkPanelRecord(uint8_t list) override;
    VoSleekStreaming* LinkSelectedRecord(uint8_t list) override;
    bool LinkHasShapes(uint8_t list) override;
    bool ReceiveCustomLink(const VoPanelLink& row, VoActionData* data) override;
    VoSmartPtr<VoActionData> AnswerCustomLink(const VoPanelLink& row) override;
    void LinkApplied(const VoPanelLink& row, VoActionData* data) override;

    VoIDMember ComposeType{this, radial::kComposeType.key, radial::kComposeType.value};
    VoIDMember DarkenType{this, radial::kDarkenType.key, radial::kDarkenType.value};
    VoMemberTemplate<float> DarkenAmount{this, radial::kDarkenAmount.key, radial::kDarkenAmount.value};
    VoStreamingLayer SourceLayer{this, "SourceLayer"};
    VoStreamingEnumTemplate<VoImageSourceType> SourceType{this, "SourceType", VoImageSourceType::kLayer};
    VoMemberTemplate<VoString> Image{this, "Image", VoString()};
    VoMemberTemplate<float> SoftenMask{this, radial::kSoftenMask.key, radial::kSoftenMask.value};
    VoEllipseListMember Ellipses{this, "Ellipses"};
    VoSegmentPlacementsMember FadeList{this, "FadeList"};
    VoStreamableBrushStrokesMember LightenProtectStrokes{this, "LightenProtectStrokes"};
    VoStreamableBrushStrokesMember ProtectStrokes{this, "ProtectStrokes"};
    // Set once the render has given an empty list its default ellipse. Kept with the layer (written only
    // when set): a layer whose ellipses the user deleted must not get the default back when read again.
    VoMemberTemplate<bool> DefaultEllipseAdded{this, "DefaultEllipseAdded", false};

    // Working state.
    VoSmartPtr<VoImage> sourceImage;
    VoRadialLightCastData currentRecord;
    VoRadialLightCastVectorFadeData currentFade;
    VoEllipse2d templateEllipse;
    VoSmartPtr<VoImage> ellipseMask;
    VoPoint lastDocumentSize{200, 200};
    double lastResolution = 0;
    VoPoint lastOutputSize{640, 480};
    int32_t strokeCounter = 1;
    // Ray loops over each ellipse's bounding box only (the same bytes); off runs every pixel, for tests
    // and benchmarks that compare the two.
    bool boundedRays = true;

    const VoProtectMask& ProtectMask() const { return protectMask_; }
    const VoProtectMask& LightenProtectMask() const { return lightenMask_; }

private:
    void DropProtectMasks() {
        protectMask_.Drop();
        lightenMask_.Drop();
    }
    void AnnounceTexture(const VoString& path);
    // One ellipse's rays into the output (steps 14 to 24 of the render); the mask copy is null where it
    // would be 255 everywhere. untaken, when given, is the part of the output still to be taken from the
    // picture: the ellipse takes it before it composes and leaves it empty.
    void CastEllipse(VoRenderRequest& request, VoEllipse2d& ellipse, const VoImage* ellipseMaskCopy,
                     float scale, VoRect* untaken = nullptr);

    // Panel cases beyond the table's plain rows.
    void GiveSelectedEllipseRecord();
    void LoadSelectedRecord();
    void AddFadeSegment(const VoPanelLink& row, VoActionData* data);
    void RecordProtectStroke(int32_t id, VoPointListWithBrushActionData& stroke);
    void PaintLiveStroke(VoStrokeActionData& segment);
    bool TakeChosenTexture(const CP_FileSpec& spec);
    void AskForTexture();
    void RemoveTexture();
    void OpenBrowser();
    bool ChooseSource(VoLayerActionData& choice);
    void SetTexture(const VoString& path, const VoSmartPtr<VoImage>& image);
    void SendText(VoMessage text, const VoString& value);

    VoProtectMask protectMask_;
    VoProtectMask lightenMask_;
    // The smoke over an ellipse's rays, its memory kept for the next ellipse and render.
    VoMaskMemory smokeMemory_;
    // An ellipse's rays and the image their softening works through, kept so: of the plain kind over
    // memory any ellipse's part takes, of another kind as images of the last part's size.
    VoLightMemory castMemory_, softenMemory_;
    VoWorkImage castImage_, softenWork_;
    // What the output holds of the picture, so a re-render restores only what it lit.
    VoKeptLayer backdrop_;
    VoRayTextureMasks rayTextures_;
    // The selection mask the rays are masked with, its memory kept for the next render.
    VoWorkMask effectMask_;
};
