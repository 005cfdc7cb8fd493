// A special layer that lays a picture from a file over the document. The placement tool moves, turns
// and sizes it on the canvas; the panel sets its opacity, contrast, brightness and how the selection
// limits it. The render maps every destination pixel back into the picture through the first placement.
#pragma once

#include <array>
#include <cstdint>

#include "core/actions/VoPanelLinkTable.h"
#include "document/layers/VoEffectLayer.h"
#include "document/layers/VoPreset.h"
#include "effects/messages/EffectMessages.h"
#include "effects/special/PhotoLayerParameters.h"
#include "effects/special/VoPhotoLayerData.h"
#include "render/placements/VoPlacement.h"
#include "render/shading/VoShading.h"

class VoPlacementActionData;

class VoPhotoLayer : public VoEffectLayer, public VoShading, public VoPreset, public VoPanelLinkHost {
public:
    VO_CLASS_NAME("VoPhotoLayer")

    static constexpr VoID kActionType = effect_panel_msg::kPhoto;
    static constexpr VoID kToolActionType = placement_msg::kType;
    // The panel.
    static constexpr int32_t kChoosePicture = photo::kChoosePicture.id;
    static constexpr int32_t kOpacityID = photo::kPhotoOpacity.id;
    static constexpr int32_t kContrastID = photo::kPhotoContrast.id;
    static constexpr int32_t kBrightnessID = photo::kPhotoBrightness.id;
    static constexpr int32_t kSelectionGroupID = photo::kSelectionUse.id;
    // "SelectionUse": the picture only outside the selection, only inside it, everywhere.
    static constexpr int32_t kOutsideSelection = photo::kSelectionUseOutsideTheSelection.id;
    static constexpr int32_t kInsideSelection = photo::kSelectionUseInsideTheSelection.id;
    static constexpr int32_t kWholePicture = photo::kSelectionUseWholePicture.id;
    // The placement tool.
    static constexpr int32_t kPlacementEdited = placement_msg::kPhotoEdited.id;
    static constexpr int32_t kAddPlacement = placement_msg::kPhotoAdd.id;
    static constexpr int32_t kSelectPlacement = placement_msg::kSelect.id;
    // The source tools and the panel's source button.
    static constexpr int32_t kPictureSource = placement_msg::kPhotoSource.id;

    VoPhotoLayer();
    ~VoPhotoLayer() override;

    void ReadFrom(VoStream& stream) override;
    VoLayer* Clone() const override;
    int32_t CountRenderSteps(VoRenderRequest& request) override;
    void RenderImage(VoRenderRequest& request) override;
    void BuildControls(VoStreamable* documentView, VoEffectLayer* layer) override;
    void DisconnectControls() override;
    void RefreshControls() override;
    void ApplyResolutionChange(const VoDPoint2d& newSize) override;
    bool ReceiveAction(VoID type, int32_t id, VoActionData* data) override;
    VoSmartPtr<VoActionData> MakeActionData(void* requester, VoID type, int32_t id) override;

    // The panel's own rows ('PLay' 10-13 and the placement tool's 'PSTK' ids), for the panel test.
    static const VoPanelLinkTable& OwnLinks();
    // The rows linked through AddControlLink: the selection group and its buttons.
    static const VoPanelLinkTable& RecordedLinks();

    // The contrast table of a PhotoContrast value: entry i = 256 * (1 - (1 - i / 256) ^ p) ^ (1 / p)
    // with p = 1.01 + contrast / 100, in single precision, truncated and kept within 0..255.
    static std::array<int32_t, 256> ContrastTable(float contrast);

    // Makes the first placement over the whole document (of the given size) when the list is empty:
    // centred, Scale the document size, its photo data a clone of CurrentPhotoData holding the top-left
    // 101 x 101 pixels of the source (when one is given).
    void EnsureFirstPlacement(double documentWidth, double documentHeight, const VoImage* source);
    // Fits the first placement's Scale to a picture of the given size, centred in its current whole-
    // pixel frame, and sets its Aspect; a picture without width or height leaves it as it is.
    void FitFirstPlacement(int32_t width, int32_t height);

    VoPlacements& GetPlacements() { return Placements.Get(); }
    VoPhotoLayerData& CurrentPhotoData() { return *currentPhotoData_; }
    VoPlacement& TemplatePlacement() { return templatePlacement_; }
    int32_t SelectedPlacementIndex() const { return selectedPlacementIndex_; }
    VoImagePtr& PictureRef() { return picture_; }
    VoImage* GetPicture() const { return picture_.Get(); }
    // Why the last reading of the picture file gave no picture (empty when it gave one or none was
    // asked for): the placeholder that stands in is never taken for the picture.
    const VoString& LastLoadError() const { return lastLoadError_; }

    VoPlacementsMember Placements{this, "Placements"};
    VoMemberTemplate<VoString> PhotoPath{this, "PhotoPath", VoString()};
    VoMemberTemplate<VoString> PhotoName{this, "PhotoName", VoString()};
    VoMemberTemplate<float> PhotoOpacity{this, photo::kPhotoOpacity.key, photo::kPhotoOpacity.value};
    VoMemberTemplate<float> PhotoContrast{this, photo::kPhotoContrast.key, photo::kPhotoContrast.value};
    VoMemberTemplate<float> PhotoBrightness{this, photo::kPhotoBrightness.key, photo::kPhotoBrightness.value};
    VoIDMember SelectionUse{this, photo::kSelectionUse.key, photo::kSelectionUse.value};

protected:
    // Everything of the photo layer's part, from another photo layer (Clone of every kind uses it).
    void CopyPhotoParts(const VoPhotoLayer& other);
    // Takes a loaded picture: path, picture and its name (the file name without extension).
    void TakePicture(const VoImagePtr& picture, const VoString& path, const VoString& name);
    // Reloads the picture from PhotoPath after reading; true when a picture came back.
    bool ReloadPicture();
    // The file name shown for the picture of a path: its last component without extension.
    static VoString PictureName(const VoString& path);
    // The table the panel links through: OwnLinks here; a kind that handles some of these pairs its own
    // way answers a table over it (VoPanelLinkTable's base).
    virtual const VoPanelLinkTable& LinkTable() const;
    // The link host: the rows the table leaves to the layer (the picture and the placement tool).
    bool ReceiveCustomLink(const VoPanelLink& row, VoActionData* data) override;

private:
    VoSmartPtr<VoActionData> AnswerCustomLink(const VoPanelLink& row) override;

    void ChoosePicture();
    void PlacementEdited(VoPlacementActionData& edit);
    void AddPlacement(const VoPoint& at);
    void SelectPlacement(int32_t index);
    // The chooser's answer: the chosen picture (copied) becomes the layer's and the selected placement's
    // source, and the first placement fits it. A layer payload naming this layer, or no picture, is
    // ignored; no payload at all takes what the source tool wrote into the placement's record.
    void TakeSource(const VoPanelLink& row, VoActionData* data);
    // Every placement's photo data gets the placement's frame as its outline (document coordinates).
    void OutlinePlacements();
    // TemplatePlacement takes the placement's transform and a clone of its photo data.
    void TakeTemplateFrom(const VoPlacement& placement);
    // The pixel loop of the render over the box (clipped to the layer image).
    void DrawPicture(VoImage& layerImage);

    VoSmartPtr<VoPhotoLayerData> currentPhotoData_;
    VoPlacement templatePlacement_;
    int32_t selectedPlacementIndex_ = -1;
    VoImagePtr picture_;
    VoString lastLoadError_;
};
