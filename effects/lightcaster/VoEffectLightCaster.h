// The light caster: fans of light beams thrown from wide light vectors drawn on the picture, weighted by
// a texture, faded along the beam and where they cross fade segments, thinned by smoke and protect
// strokes, and composed into the picture in one of seven ways. It carries the lighting set, which no
// render reads.
#pragma once

#include <vector>

#include "core/actions/VoPanelLinkTable.h"
#include "document/layers/VoEffectLayer.h"
#include "document/layers/VoPreset.h"
#include "document/layers/VoStreamingLayer.h"
#include "effects/lightcaster/LightCasterParameters.h"
#include "effects/lightcaster/VoLightCastVectorData.h"
#include "effects/shared/LightCastSteps.h"
#include "effects/shared/VoImageSourceType.h"
#include "effects/shared/VoKeptLayer.h"
#include "effects/shared/VoKeptMask.h"
#include "effects/shared/VoProtectMask.h"
#include "effects/shared/VoWorkImage.h"
#include "render/brush/VoStreamableBrushStroke.h"
#include "render/placements/VoSegmentPlacements.h"
#include "render/shading/VoShading.h"

enum class VoLightCompose : uint8_t;

class CP_FileSpec;
class VoBrush;

class VoEffectLightCaster : public VoEffectLayer, public VoShading, public VoPreset, public VoPanelLinkHost {
public:
    VO_CLASS_NAME("VoEffectLightCaster")

    static constexpr VoID kKindCode = FourCC("LCas");
    static constexpr VoID kGroupCode = FourCC("GLCa");
    static constexpr int32_t kFirstCompose = light_caster::kComposeTypeNormal.id;
    static constexpr VoID kRevealCompose = light_caster::kComposeTypeDarkenReveal.id;
    static constexpr VoID kInvertMask = light_caster::kDarkenTypeInvertMask.id;
    static constexpr VoID kMaskAsIs = light_caster::kDarkenTypeKeepMask.id;
    // The shape lists the panel rows mirror to.
    static constexpr uint8_t kVectorList = 0;
    static constexpr uint8_t kFadeList = 1;

    VoEffectLightCaster();
    ~VoEffectLightCaster() override;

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

    // The default shapes: centred on half the last document size, half-length scale x 0.3 along +x;
    // the light vector 150 wide.
    virtual void MakeDefaultLightVector(VoTDistanceSegment& out, double scale) const;
    virtual void MakeDefaultFadeSegment(VoDSegment& out, double scale) const;
    // The protect masks at least that large (see VoProtectMask::Ensure).
    void EnsureProtectMask(int32_t width, int32_t height) { protectMask_.Ensure(width, height); }
    void EnsureLightenProtectMask(int32_t width, int32_t height) { lightenMask_.Ensure(width, height); }
    virtual void PaintProtectStrokes() { protectMask_.Repaint(ProtectStrokes.Get()); }
    virtual void PaintLightenProtectStrokes() { lightenMask_.Repaint(LightenProtectStrokes.Get()); }

    // The prototype of the effect menus, offered when its panel file is installed.
    static void RegisterPrototype();
    // The panel's links in registration order (95 rows).
    static const VoPanelLinkTable& PanelLinks();

    // Panel operations with plain arguments, for the rows whose payloads carry them.
    // 304 / 404: a new shape like the last one (or the default one), centred on centre (else half the
    // last document size), with a copy of the panel settings, selected alone. No render request.
    void AddLightVector(const VoPoint* centre);
    void AddFadeSegment(const VoPoint* centre);
    // 306 / 406: copies the shape's record into the panel settings and selects it alone.
    void SelectLightVector(int32_t index);
    void SelectFadeSegment(int32_t index);
    // 83, 84, 3113, 3114: a finished stroke (recorded when update is set) and its render request.
    void RecordProtectStroke(int32_t id, const std::vector<VoPoint>& points, VoBrush* brush, float level,
                             bool update);
    // 1000: a live segment into the protect mask while the stroke is drawn (update clear); the render
    // rebuilds the mask from the strokes. Before the first render there is no mask: nothing is painted.
    void PaintLiveSegment(const VoDPoint2d& from, const VoDPoint2d& to, VoBrush& brush, float strength,
                          bool update);
    // 9122: the source picture, a layer's rendered image ('U') or its own picture ('L', named path).
    void SetSource(VoImageSourceType kind, VoLayer* layer, const VoString& path);
    // 4002 (folder form) and 5004 (start-item form): hands the browser its window and starts it.
    void OpenTextureBrowser(bool startItem);
    // 5001: the browser's file; true when a picture was read.
    bool TakeChosenTexture(const CP_FileSpec& spec);
    // 5002: the open-file dialog; true when a picture was read.
    bool AskForTexture();
    // 5003: no texture.
    void RemoveTexture();

    // Panel link host.
    VoSleekStreaming* LinkPanelRecord(uint8_t list) override;
    VoSleekStreaming* LinkSelectedRecord(uint8_t list) override;
    bool LinkHasShapes(uint8_t list) override;
    bool ReceiveCustomLink(const VoPanelLink& row, VoActionData* data) override;
    VoSmartPtr<VoActionData> AnswerCustomLink(const VoPanelLink& row) override;
    void LinkApplied(const VoPanelLink& row, VoActionData* data) override;

    VoIDMember ComposeType{this, light_caster::kComposeType.key, light_caster::kComposeType.value};
    VoIDMember DarkenType{this, light_caster::kDarkenType.key, light_caster::kDarkenType.value};
    VoMemberTemplate<float> DarkenAmount{this, light_caster::kDarkenAmount.key,
                                         light_caster::kDarkenAmount.value};
    VoMemberTemplate<float> MaskEdgeSoftness{this, light_caster::kMaskEdgeSoftness.key,
                                             light_caster::kMaskEdgeSoftness.value};
    VoStreamingLayer SourceLayer{this, "SourceLayer"};
    VoStreamingEnumTemplate<VoImageSourceType> SourceType{this, "SourceType", VoImageSourceType::kLayer};
    VoMemberTemplate<VoString> Image{this, "Image", VoString()};
    VoSegmentTriPlacementsMember LightVectors{this, "LightVectors"};
    VoSegmentPlacementsMember FadeList{this, "FadeList"};
    VoStreamableBrushStrokesMember ProtectStrokes{this, "ProtectStrokes"};
    VoStreamableBrushStrokesMember LightenProtectStrokes{this, "LightenProtectStrokes"};

    // Working state.
    VoSmartPtr<VoImage> sourceImage;
    VoLightCastVectorData panelVector;
    VoLightCastVectorFadeData panelFade;
    VoPoint lastDocumentSize{200, 200};
    double lastResolution = 0;
    VoPoint lastOutputSize{640, 480};
    int32_t nextStrokeNumber = 1;

    const VoProtectMask& ProtectMask() const { return protectMask_; }
    const VoProtectMask& LightenProtectMask() const { return lightenMask_; }

private:
    VoLightCastVectorData* SelectedVector();
    VoLightCastVectorFadeData* SelectedFade();
    // The texture path and picture on the panel settings and, with vectors, on the selected one's record.
    void SetTexture(const VoString& path, const VoSmartPtr<VoImage>& texture);
    void SendTextureName(const VoString& text);
    bool ReceiveColour(const VoPanelLink& row, VoActionData* data);

    // Both ends of a default shape: along +x through the centre of the last document size.
    void DefaultEnds(VoSegmentGeometry& out, double scale) const;
    void DropProtectMasks() {
        protectMask_.Drop();
        lightenMask_.Drop();
    }
    // One vector's light into the output (steps 1 to 12 of a vector), masked by the working mask (null: 0
    // everywhere). untaken, when given, is the part of the output still to be taken from the picture
    // (the output is the picture everywhere else): the vector takes it before it composes and leaves it
    // empty.
    void CastVector(VoRenderRequest& request, const VoSegmentTriPlace& vector, const VoImage* workingMask,
                    float scale, VoRect* untaken = nullptr);
    // How the compose type lays the light.
    VoLightCompose ComposeMode() const;
    // The vector's light over the part composed onto the output: softened by soften, thinned by the
    // smoke (null: none), the protect strokes and the beam mask (the glow past its edge looks back along
    // e up to reach), then laid by the compose mode; untaken as for CastVector.
    void ComposeCast(VoRenderRequest& request, VoImage& light, VoImage& softening, const VoImage* smoke,
                     const VoRect& part, float soften, const VoFPoint2d& e, int32_t reach,
                     const VoImage* workingMask, VoRect* untaken);

    VoProtectMask protectMask_;
    VoProtectMask lightenMask_;
    // The smoke over a vector's light, its memory kept for the next vector and render.
    VoMaskMemory smokeMemory_;
    // A vector's light and the image its softening works through: plain ones in memory kept for any
    // vector's part, others kept images.
    VoLightMemory lightMemory_, softenMemory_;
    VoWorkImage lightImage_, softenWork_;
    // What the output holds of the picture, so a re-render restores only what it lit.
    VoKeptLayer backdrop_;
    VoRayTextureMasks rayTextures_;
    // The selection mask the beams are masked with, its memory kept for the next render.
    VoWorkMask workingMask_;
};
