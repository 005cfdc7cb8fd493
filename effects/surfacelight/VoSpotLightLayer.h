// What the surface light and the shader share: the effect layer that throws one spot per light vector
// (drawn on the canvas with the light-vector tool) and puts the spots on the picture, its members and
// run-time fields, reading, copying, rescaling, its panel links and actions, and the render up to the
// composition of each spot, which each of the two effects does its own way.
#pragma once

#include <cstdint>
#include <vector>

#include "core/geometry/VoPoint.h"
#include "document/layers/VoEffectLayer.h"
#include "document/layers/VoPreset.h"
#include "document/layers/VoStreamingLayer.h"
#include "effects/shared/VoProtectMask.h"
#include "effects/surfacelight/VoSpotLightVectorData.h"
#include "render/brush/VoStreamableBrushStroke.h"
#include "render/geometry/VoTDistanceSegment.h"
#include "render/placements/VoSegmentPlacements.h"
#include "render/shading/VoShading.h"

// Where an effect's source picture comes from: 'U' a layer of the document, 'L' a picture file.
using VoImageSourceType = uint8_t;

class CP_FileSpec;
class VoBrush;

class VoSpotLightLayer : public VoEffectLayer, public VoShading, public VoPreset {
public:
    static constexpr VoID kPanelType = FourCC("DOUB");
    static constexpr VoID kVectorToolType = FourCC("TVsn");
    static constexpr int32_t kComposeFirst = 501;
    static constexpr int32_t kComposeLast = 507;
    static constexpr int32_t kComposeReveal = 506;
    static constexpr int32_t kDarkenOutside = 1119;
    static constexpr int32_t kDarkenInside = 1120;

    ~VoSpotLightLayer() override;

    void WriteTo(VoStream& stream) override;
    void ReadFrom(VoStream& stream) override;
    VoLayer* Clone() const override;
    int32_t CountRenderSteps(VoRenderRequest& request) override;
    void RenderImage(VoRenderRequest& request) override;
    void ApplyResolutionChange(const VoDPoint2d& newSize) override;

    void BuildControls(VoStreamable* documentView, VoEffectLayer* layer) override;
    void DisconnectControls() override;
    void RefreshControls() override;
    bool ReceiveAction(VoID type, int32_t id, VoActionData* data) override;
    VoSmartPtr<VoActionData> MakeActionData(void* requester, VoID type, int32_t id) override;

    // The first light vector's geometry: a horizontal segment 0.6 x resolution long through the centre of
    // the last render's document, 150 pixels wide.
    virtual VoTDistanceSegment MakeDefaultSegment(double resolution);
    // Repaint the stroke lists into the protect masks (which must exist).
    virtual void PaintProtectStrokes();
    virtual void PaintLightenProtectStrokes();
    // Make the masks exist and be at least width x height (sides below 1 count as 1); never shrunk.
    void EnsureProtectMask(int32_t width, int32_t height) { protectMask_.Ensure(width, height); }
    void EnsureLightenProtectMask(int32_t width, int32_t height) {
        lightenProtectMask_.Ensure(width, height);
    }

    // The behaviour of the rows whose payload classes belong to other subsystems, with plain arguments:
    // the source picture (9122), a recorded protect stroke (83, 84, 3113, 3114; multiTip when the brush
    // has several tips), the texture browser (4004) and a texture file chosen there (4001).
    void SetSource(VoImageSourceType kind, VoLayer* layer, const VoString& path);
    void AddProtectStroke(int32_t id, const std::vector<VoPoint>& points, const VoBrush& brush, float level,
                          bool update, bool multiTip);
    void OpenTextureBrowser();
    void TakeChosenTexture(const CP_FileSpec& spec);
    // The open-file dialog (4002).
    void AskForTexture();

    // The current light settings: what the panel shows and edits, and what new vectors copy.
    VoSpotLightVectorData& Settings() { return *settings_; }
    const VoSpotLightVectorData& Settings() const { return *settings_; }
    // The record of the selected vector when it is of this effect's class (selecting the first one when
    // none is), else null.
    VoSpotLightVectorData* SelectedRecord();
    // Vector i's record when it is of this effect's class, else null.
    VoSpotLightVectorData* RecordOf(size_t i);

    VoImage* GetProtectMask() const { return protectMask_.Get(); }
    VoImage* GetLightenProtectMask() const { return lightenProtectMask_.Get(); }
    VoImage* GetSourcePicture() const { return sourcePicture_.Get(); }
    const VoPoint& GetLastRenderSize() const { return lastRenderSize_; }
    double GetLastRenderResolution() const { return lastRenderResolution_; }
    int32_t GetLastLayerWidth() const { return lastLayerWidth_; }
    int32_t GetLastLayerHeight() const { return lastLayerHeight_; }
    int32_t GetStrokeSerial() const { return strokeSerial_; }
    bool IsPerspectiveInitialised() const { return perspectiveInitialised_; }
    // For tests and tools that stand in for a render.
    void SetLastRender(const VoPoint& documentSize, double resolution) {
        lastRenderSize_ = documentSize;
        lastRenderResolution_ = resolution;
    }

    VoIDMember ComposeType;
    VoIDMember DarkenType{this, "DarkenType", kDarkenOutside};
    VoMemberTemplate<float> DarkenAmount{this, "DarkenAmount", 50.0f};
    VoMemberTemplate<float> MaskSoftness{this, "MaskSoftness", 0.0f};
    VoStreamingLayer SourceLayer{this, "SourceLayer"};
    VoStreamingEnumTemplate<VoImageSourceType> SourceType{this, "SourceType", 'U'};
    VoMemberTemplate<VoString> Image{this, "Image", VoString()};
    VoSegmentTriPlacementsMember LightVectors{this, "LightVectors"};
    VoStreamableBrushStrokesMember LightenProtectStrokes{this, "LightenProtectStrokes"};
    VoStreamableBrushStrokesMember ProtectStrokes{this, "ProtectStrokes"};

protected:
    // settings is the effect's own record (adopted); composeDefault the default of "ComposeType"; shades
    // selects the shader's cancel cadence.
    VoSpotLightLayer(VoSpotLightVectorData* settings, VoID composeDefault, bool shades);

    virtual VoSpotLightLayer* NewEffect() const = 0;
    // Whether the picture is darkened before the spots are put on it.
    virtual bool DarkensPicture() const = 0;
    // Puts one finished light mask (w x h) on the layer image.
    virtual void ComposeSpot(VoImage& layerImage, VoSmartPtr<VoImage>& light, const VoRenderRequest& request,
                             const VoSpotLightVectorData& record) = 0;
    bool IsOwnRecord(const VoAuxiliaryData* data) const;

private:
    void AssignSpotLight(const VoSpotLightLayer& other);
    void PrepareRender(VoRenderRequest& request, VoSmartPtr<VoImage>& baseMask);
    void RenderVector(size_t index, VoRenderRequest& request, const VoImage& baseMask);
    void SendTextureName();
    void SendRenderRequest(VoActionData* data);
    bool ReceiveProtectStroke(int32_t id, VoActionData* data);
    void AddLightVector(VoActionData* data);
    void SelectLightVector(VoActionData* data);
    void ReceiveSource(VoActionData* data);
    void TakeTexture(const VoString& path, const VoSmartPtr<VoImage>& picture);

    bool shades_;
    VoSmartPtr<VoImage> sourcePicture_;
    VoSmartPtr<VoSpotLightVectorData> settings_;
    VoPoint lastRenderSize_{200, 200};
    double lastRenderResolution_ = 0.0;
    int32_t lastLayerWidth_ = 640;
    int32_t lastLayerHeight_ = 480;
    int32_t strokeSerial_ = 1;
    VoProtectMask lightenProtectMask_;
    VoProtectMask protectMask_;
    bool perspectiveInitialised_ = false;
};
