// The fairy dust: two families of glowing dabs and sprites scattered along Bezier curves. Every curve
// carries its own VoDustData; the panel edits the working record and copies each edit into the selected
// curve's record, and a new curve starts as a copy of the working record.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/actions/VoPanelLinkTable.h"
#include "document/layers/VoEffectLayer.h"
#include "document/layers/VoPreset.h"
#include "document/paths/VoBezierCurveList.h"
#include "effects/glow/FairyDustParameters.h"
#include "effects/glow/VoDustData.h"
#include "effects/glow/VoPixieShapes.h"
#include "effects/messages/EffectMessages.h"
#include "effects/shared/VoWorkImage.h"
#include "render/shading/VoShading.h"

class VoEffectFairyDust : public VoEffectLayer, public VoShading, public VoPreset, public VoPanelLinkHost {
public:
    VO_CLASS_NAME("VoEffectFairyDust")

    static constexpr VoID kPanelType = effect_panel_msg::kFairyDust;
    static constexpr VoID kCurveType = effect_panel_msg::kCurve;
    static constexpr VoID kMaskOutside = fairy_dust::kMaskAreaOutsideTheMask.id;
    static constexpr VoID kMaskInside = fairy_dust::kMaskAreaInsideTheMask.id;

    VoEffectFairyDust();
    ~VoEffectFairyDust() override;

    // Reads the members, then selects the first selected curve (or curve 0) and loads its record into
    // the working record.
    void ReadFrom(VoStream& stream) override;
    VoLayer* Clone() const override;
    // 3 plus every curve's item counts, each sum truncated.
    int32_t CountRenderSteps(VoRenderRequest& request) override;
    void RenderImage(VoRenderRequest& request) override;
    void ApplyResolutionChange(const VoDPoint2d& newSize) override;
    // The kept render pixels go with the images.
    void ClearImages() override;

    void BuildControls(VoStreamable* source, VoEffectLayer* owner) override;
    void DisconnectControls() override;
    void RefreshControls() override;
    bool ReceiveAction(VoID type, int32_t id, VoActionData* data) override;
    VoSmartPtr<VoActionData> MakeActionData(void* requester, VoID type, int32_t id) override;

    // The panel's links (VoEffectFairyDustActions.cpp): the direct ones, and those recorded through the
    // effect base (refreshed by it, also inside a refresh of the panel's own pairs).
    static const VoPanelLinkTable& DirectLinks();
    static const VoPanelLinkTable& RecordedLinks();

    VoBezierCurveList& GetCurves() { return Curves.Get(); }
    // The selected curve's record (curve 0 when none is selected), or null.
    VoDustData* SelectedRecord();
    VoPixieShapes& Brush1Shapes() { return shapes_; }

    // A refresh of a fairy dust panel's own pairs is running; a nested one leaves them alone.
    static bool RefreshGuard;

    // The render's pixels kept for the next render (VoEffectFairyDustRender.cpp): the image the curves
    // are stacked in, transparent outside workUsed; each curve's items with their glow over the area they
    // reach, with what they were made from, so that a render paints only the curves that changed and
    // stacks the others' kept pixels; and what the layer image was made from, so that a render from the
    // same picture, mask and layer settings makes it anew only where curves changed or the picture did.
    struct PreparedShapes;
    struct KeptCurve;
    struct KeptTips;
    struct RenderBuffers {
        // The glow buffers hold a curve's levels during a render only.
        VoWorkImage work, glow, blurred;
        VoRect workUsed = VoRect::kEmpty;
        // The shape sets the curves' families took, loaded, resized and softened, kept while renders use
        // them.
        std::vector<std::shared_ptr<PreparedShapes>> shapes;
        // The tips the curves' items were painted with, for later renders.
        std::shared_ptr<KeptTips> tips;
        // One a curve, in order.
        std::vector<std::shared_ptr<KeptCurve>> curves;
        // The pixels of a curve past the memory the kept ones may take, made anew at each render.
        std::shared_ptr<KeptCurve> spare;
        // The layer image holds the last render, made from these; false while a render changes it.
        bool layerMade = false;
        VoSmartPtr<VoImage> layer, picture, mask;
        int32_t width = 0, height = 0;
        VoID maskArea = 0;
        float opacity = 0.0f;
    };
    VoBezierCurveListMember Curves{this, "Curves"};
    // What the panel shows and edits; not streamed with the effect.
    VoDustData Working;
    VoIDMember MaskArea{this, fairy_dust::kMaskArea.key, fairy_dust::kMaskArea.value};
    VoIDMember ShapeMenu{this, fairy_dust::kShapeMenu.key, fairy_dust::kShapeMenu.value};

private:
    // The link host: the working record, the selected curve's while there are curves, and the rows the
    // table leaves to the effect (the curve tools, colours, opacities and ramps).
    VoSleekStreaming* LinkPanelRecord(uint8_t list) override;
    VoSleekStreaming* LinkSelectedRecord(uint8_t list) override;
    bool LinkHasShapes(uint8_t list) override;
    bool ReceiveCustomLink(const VoPanelLink& row, VoActionData* data) override;
    VoSmartPtr<VoActionData> AnswerCustomLink(const VoPanelLink& row) override;

    // Brush 1's shapes, loaded by the render.
    VoPixieShapes shapes_;

    RenderBuffers buffers_;
};
