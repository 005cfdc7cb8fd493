// What the spot lights (surface light, shader) and the perspective light share: the effect layer that
// builds one light mask per shape and puts it on the picture. It holds the first seven members (compose
// and darken choices, mask softness, the source picture), the protect masks and what the last render
// left, and does the steps every such render and panel has in common: the layer image and its dirty
// area, the darkening, the source, the protect strokes and the texture actions.
#pragma once

#include <cstdint>
#include <vector>

#include "core/actions/VoPanelLinkTable.h"
#include "core/geometry/VoPoint.h"
#include "document/layers/VoEffectLayer.h"
#include "document/layers/VoPreset.h"
#include "document/layers/VoStreamingLayer.h"
#include "effects/messages/EffectMessages.h"
#include "effects/shared/VoImageSourceType.h"
#include "effects/shared/VoProtectMask.h"
#include "effects/shared/VoWorkImage.h"
#include "effects/surfacelight/LightMaskParameters.h"
#include "render/brush/VoStreamableBrushStroke.h"
#include "render/geometry/VoTDistanceSegment.h"
#include "render/shading/VoShading.h"

class VoBrush;
class VoLayerActionData;
class VoPointListWithBrushActionData;
class VoRenderRequest;

class VoLightMaskLayer : public VoEffectLayer, public VoShading, public VoPreset, public VoPanelLinkHost {
public:
    static constexpr VoID kPanelType = panel_msg::kType;
    static constexpr int32_t kComposeFirst = light_mask::kComposeTypeNormal.id;
    static constexpr int32_t kComposeLast = light_mask::kComposeTypeRevealSource.id;
    static constexpr int32_t kComposeReveal = light_mask::kComposeTypeDarkenReveal.id;
    static constexpr int32_t kDarkenOutside = light_mask::kDarkenTypeInvertMask.id;
    static constexpr int32_t kDarkenInside = light_mask::kDarkenTypeKeepMask.id;
    static constexpr int32_t kTextureNameID = light_mask::kTextureName.id;

    ~VoLightMaskLayer() override;

    void WriteTo(VoStream& stream) override;
    bool ReadsOtherLayers() override {
        return SourceType.Get() == VoImageSourceType::kLayer && SourceLayer.DesignatesRender(this);
    }

    // The panel runs from the effect's two link tables (direct, then recorded) and its lighting part.
    void BuildControls(VoStreamable* documentView, VoEffectLayer* layer) override;
    void DisconnectControls() override;
    void RefreshControls() override;
    bool ReceiveAction(VoID type, int32_t id, VoActionData* data) override;
    VoSmartPtr<VoActionData> MakeActionData(void* requester, VoID type, int32_t id) override;
    // The rows all these effects share: 2260 (the record's "Perspective", only while there are shapes),
    // 6006 ("LastTexture", the same), the strokes, 9122 and the texture rows; and their answers (2260,
    // 307).
    bool ReceiveCustomLink(const VoPanelLink& row, VoActionData* data) override;
    VoSmartPtr<VoActionData> AnswerCustomLink(const VoPanelLink& row) override;
    // The selected shape takes the colour whole (the colour row), its default too.
    void LinkApplied(const VoPanelLink& row, VoActionData* data) override;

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

    // The source picture (9122): 'U' a layer's rendered picture, 'L' a layer's own picture from a file.
    void SetSource(VoImageSourceType kind, VoLayer* layer, const VoString& path);
    // A recorded protect stroke (83, 84 protect; 3113, 3114 lighten-protect), then the render request for
    // the changed area. A multi-tip brush painting a protect stroke (83) gets the next stroke number.
    void AddProtectStroke(int32_t id, const std::vector<VoPoint>& points, VoBrush& brush, float level,
                          bool update);
    // The open-file dialog (4002).
    void AskForTexture();
    // The texture browser (4004).
    void OpenTextureBrowser();

    VoImage* GetProtectMask() const { return protectMask_.Get(); }
    VoImage* GetLightenProtectMask() const { return lightenProtectMask_.Get(); }
    VoImage* GetSourcePicture() const { return sourcePicture_.Get(); }
    const VoPoint& GetLastRenderSize() const { return lastRenderSize_; }
    double GetLastRenderResolution() const { return lastRenderResolution_; }
    int32_t GetLastLayerWidth() const { return lastLayerWidth_; }
    int32_t GetLastLayerHeight() const { return lastLayerHeight_; }
    int32_t GetStrokeSerial() const { return strokeSerial_; }
    // For tests and tools that stand in for a render.
    void SetLastRender(const VoPoint& documentSize, double resolution) {
        lastRenderSize_ = documentSize;
        lastRenderResolution_ = resolution;
    }

    VoIDMember ComposeType;
    VoIDMember DarkenType{this, light_mask::kDarkenType.key, light_mask::kDarkenType.value};
    VoMemberTemplate<float> DarkenAmount{this, light_mask::kDarkenAmount.key,
                                         light_mask::kDarkenAmount.value};
    VoMemberTemplate<float> MaskSoftness{this, light_mask::kMaskSoftness.key,
                                         light_mask::kMaskSoftness.value};
    VoStreamingLayer SourceLayer{this, "SourceLayer"};
    VoStreamingEnumTemplate<VoImageSourceType> SourceType{this, "SourceType", VoImageSourceType::kLayer};
    VoMemberTemplate<VoString> Image{this, "Image", VoString()};

protected:
    // compose: the effect's composition parameter (LightMaskParameters.h), the key and default of
    // "ComposeType". strokeEditFirst: the stroke rows send ('EDIT', 30) before the render request (the
    // shader). textureFolder: the folder preference of the texture browser; browserTitle: the
    // string-table text sent with it, or 0.
    VoLightMaskLayer(const VoChoiceParameter& compose, bool strokeEditFirst, VoID textureFolder,
                     VoID browserTitle);

    virtual const VoPanelLinkTable& DirectTable() const = 0;
    virtual const VoPanelLinkTable& RecordedTable() const = 0;
    // The stroke lists, members of the derived effect (written after its shapes).
    virtual VoStreamableBrushStrokesMember& ProtectStrokeList() = 0;
    virtual VoStreamableBrushStrokesMember& LightenProtectStrokeList() = 0;
    // The current settings' texture: its stored path, the browser's start entry, and taking a new one
    // (path and picture) into the current settings and the selected shape's record.
    virtual const VoString& CurrentTexturePath() const = 0;
    virtual const VoString& CurrentLastTexture() const = 0;
    virtual void TakeTexture(const VoString& path, const VoSmartPtr<VoImage>& picture) = 0;

    void AssignLightMask(const VoLightMaskLayer& other);
    // After the members were read: masks released, the source picture loaded, the texture name sent.
    void FinishReading();
    // Strokes rescaled and masks released, after the shapes were rescaled.
    void RescaleStrokes(const VoDPoint2d& newSize, const VoDPoint2d& oldSize, uint8_t mode);
    // The render's first steps: the source picture, the layer image with its dirty area copied from the
    // request's picture, and the sizes kept for the panel. Abort check and progress step after each.
    void PrepareLayerImage(VoRenderRequest& request);
    // Darkens the layer image by "DarkenAmount" through the mask, the lighten-protect strokes cut out of
    // it first; the mask is left as it was when there are no such strokes (their mask, repainted for the
    // render, is then empty).
    void DarkenThrough(VoImage& darkening);
    // The same through a mask of 255 throughout with no lighten-protect strokes, without the
    // picture-sized mask: it is laid a band of rows at a time through a band of 255.
    void DarkenWhole();
    // Sends the current texture's file name without its extension to the panel, when there is a path.
    void SendTextureName();
    void SendTextName(const VoString& text);
    // The shared rows: 4001 to 4004 and the stroke rows; true when handled.
    bool ReceiveTextureLink(int32_t id, VoActionData* data);
    void ReceiveProtectStroke(int32_t id, VoPointListWithBrushActionData& stroke);
    // The source row (9122): the chosen layer becomes the source.
    void ReceiveSource(VoLayerActionData& source);
    // The effect layer itself, with an empty path (307).
    VoSmartPtr<VoActionData> AnswerLayer();

    VoSmartPtr<VoImage> sourcePicture_;
    VoPoint lastRenderSize_{200, 200};
    double lastRenderResolution_ = 0.0;
    int32_t lastLayerWidth_ = 640;
    int32_t lastLayerHeight_ = 480;
    int32_t strokeSerial_ = 1;
    VoProtectMask lightenProtectMask_;
    VoProtectMask protectMask_;
    // The colour layer a light is composed through, kept for the next render (never copied).
    VoWorkImage composeWork_;

private:
    bool strokeEditFirst_;
    VoID textureFolder_;
    VoID browserTitle_;
};
