// The flare effect: lens flares with a spiky body, rays, streaks, a glow and a ring, drawn at the flare
// ellipses the user places (ellipse mode) or on every region of the selection (mask mode), on a canvas
// twice the picture so that flares reaching past its edges come out right.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/actions/VoPanelLinkTable.h"
#include "core/geometry/VoRect.h"
#include "document/layers/VoEffectLayer.h"
#include "document/layers/VoPreset.h"
#include "effects/flare/FlareParameters.h"
#include "effects/flare/FlareRegion.h"
#include "effects/flare/VoFlareData.h"
#include "effects/flare/VoFlareEllipseShapes.h"
#include "effects/messages/EffectMessages.h"
#include "effects/shared/VoKeptLayer.h"
#include "render/flare/FlareCanvas.h"
#include "render/placements/VoEllipse2d.h"
#include "render/shading/VoShading.h"

class FlarePart;
class VoRenderRequest;

// Fills bins left empty from their neighbours, then averages each bin with its two neighbours, once
// upwards and once downwards, in place.
void SmoothFlareProfile(float profile[256]);
// Linear between neighbouring bins; angle within one turn of 0.
float SampleFlareProfile(float angle, const float profile[256]);

// A flare body as a render painted it over a clear layer: the rows of its painted window on the canvas,
// and everything their pixels were worked out from. A step that leaves the body as it was (a streak's
// width, say) lays these rows again instead of painting the body anew.
struct FlareBodyPainting {
    std::vector<uint8_t> from;
    // Never written once held: a new painting makes new rows.
    VoImagePtr rows;
};

class VoEffectFlare : public VoEffectLayer, public VoShading, public VoPreset, public VoPanelLinkHost {
public:
    VO_CLASS_NAME("VoEffectFlare")

    static constexpr VoID kActionType = effect_panel_msg::kFlare;
    static constexpr int32_t kActivationID = activation_msg::kFlare.id;
    static constexpr VoID kMaskMode = flare::kUITypeOverTheMask.id;
    static constexpr VoID kEllipseMode = flare::kUITypeInEllipses.id;

    VoEffectFlare();
    ~VoEffectFlare() override;

    void WriteTo(VoStream& stream) override;
    // The effect's members, then the keyless block of the shared record when one follows; the working
    // copy then takes the first flare's record, when it has one.
    void ReadFrom(VoStream& stream) override;
    VoLayer* Clone() const override;
    void ApplyResolutionChange(const VoDPoint2d& newSize) override;
    int32_t CountRenderSteps(VoRenderRequest& request) override;
    void RenderImage(VoRenderRequest& request) override;

    // The panel: the lighting links, the direct links, then the flare types and "FlareSoftness" as
    // recorded links.
    void BuildControls(VoStreamable* documentView, VoEffectLayer* layer) override;
    void DisconnectControls() override;
    void RefreshControls() override;
    bool ReceiveAction(VoID type, int32_t id, VoActionData* data) override;
    VoSmartPtr<VoActionData> MakeActionData(void* requester, VoID type, int32_t id) override;
    // The link tables, in registration order.
    static const VoPanelLinkTable& DirectLinks();
    static const VoPanelLinkTable& RecordedLinks();

    VoSleekStreaming* LinkPanelRecord(uint8_t list) override;
    VoSleekStreaming* LinkSelectedRecord(uint8_t list) override;
    bool LinkHasShapes(uint8_t list) override;
    bool ReceiveCustomLink(const VoPanelLink& row, VoActionData* data) override;
    VoSmartPtr<VoActionData> AnswerCustomLink(const VoPanelLink& row) override;

    // Writes the mask of flare index of list over rect: 255 inside its inner ellipse, falling linearly
    // to 0 at the outline, 0 outside. The image's pixel (0, 0) holds the point imageAt.
    static void BuildFlareEllipseMask(int32_t& index, const VoRect& rect, VoImage& image, VoEllipseList& list,
                                      const VoPoint& imageAt = VoPoint(0, 0));
    // A ready-made flare type (2001 .. 2020) applied to the record being edited.
    void ApplyFlareType(int32_t flareTypeId);
    // The threshold at which the mask counts as inside a region.
    uint8_t RegionThreshold() const { return invertedSearch_ ? 245 : 10; }

    // Draws the flares on the canvas; placement is the request's mask (may be null) at the picture's
    // place, ellipses are the effect's list moved into canvas coordinates.
    void DrawFlares(const FlareCanvas& canvas, const VoImage* placement, VoEllipseList& ellipses);
    void DrawFlareRegions(const FlareCanvas& canvas, const FlareMask& canvasMask,
                          std::vector<FlareRegion>& regions, const FlareMask& labels, VoFlareData& data,
                          bool follow, float sizeFactor, bool ellipseMode);
    // Adds the rays, streaks, glow and ring of a region to parts, to be laid after what parts hold; the
    // outline they follow is made once for it.
    void AddFlareParts(const FlareCanvas& canvas, const FlareMask& canvasMask, FlareRegion& region,
                       VoFlareData& data, bool follow, float partScale,
                       std::vector<std::unique_ptr<FlarePart>>& parts);

    VoEllipseList& GetEllipses() { return Ellipses.Get(); }
    // The record the panel shows: the shared one in mask mode, else the working copy.
    VoFlareData& PanelRecord() { return UIType.Get() == kMaskMode ? SharedFlareData : EditFlareData; }
    // The selected flare's record (selecting the first when none is), or null.
    VoFlareData* SelectedRecord();

    // Program-wide count of applied flare types; type 2003 reads the random table by it.
    static float FlareApplyCounter;

    float RenderScale = 1.0f;
    VoIDMember FlareType{this, "FlareType", 123};
    VoIDMember UIType{this, flare::kUIType.key, flare::kUIType.value};
    VoIDMember SubMenu{this, flare::kSubMenu.key, flare::kSubMenu.value};
    VoMemberTemplate<bool> Follow{this, flare::kFollow.key, flare::kFollow.value};
    VoMemberTemplate<bool> AtMask{this, flare::kAtMask.key, flare::kAtMask.value};
    VoMemberTemplate<bool> Crop{this, flare::kCrop.key, flare::kCrop.value};
    VoFlareData SharedFlareData;
    VoEllipseListMember Ellipses{this, "Ellipses"};
    VoEllipse2d TemplateEllipse;
    VoFlareData EditFlareData;
    VoMemberTemplate<bool> Intilize{this, "Intilize", false};
    int32_t BodyGain = 50, BodyEdge = 50, BodyContrast = 40;
    uint8_t splitRegions_ = 1, invertedSearch_ = 0;
    int32_t LastLayerWidth = 0, LastLayerHeight = 0;

private:
    // The painting kept for the next body of this render, or null when the rest of the budget is too small
    // for one of `pixels`.
    FlareBodyPainting* NextBodyPainting(int64_t pixels);

    VoKeptLayer keptLayer_;
    VoFlareEllipseShapes shapes_;
    // The bodies painted, in the order a render draws them; the pixels they may still hold in this render.
    std::vector<FlareBodyPainting> bodies_;
    size_t bodiesUsed_ = 0;
    int64_t bodyBudget_ = 0;
};
