// The reverie caster: inside ellipses drawn on the picture, the tones near full brightness give off light
// of the ellipse's colour that glows softly around them or smears in one direction; cut-out ellipses take
// the light away again. It carries no lighting set.
#pragma once

#include <cstdint>

#include "core/actions/VoPanelLinkTable.h"
#include "document/layers/VoEffectLayer.h"
#include "document/layers/VoPreset.h"
#include "effects/reverie/VoReverieCastData.h"
#include "effects/shared/VoKeptMask.h"
#include "render/placements/VoEllipse2d.h"

struct PxRgbaBytes;

class VoEffectReverieCaster : public VoEffectLayer, public VoPreset, public VoPanelLinkHost {
public:
    VO_CLASS_NAME("VoEffectReverieCaster")

    static constexpr VoID kKindCode = FourCC("ECas");
    static constexpr VoID kGroupCode = FourCC("GCas");

    VoEffectReverieCaster();
    ~VoEffectReverieCaster() override;

    void ReadFrom(VoStream& stream) override;
    VoLayer* Clone() const override;
    int32_t CountRenderSteps(VoRenderRequest& request) override;
    void RenderImage(VoRenderRequest& request) override;
    void ApplyResolutionChange(const VoDPoint2d& newSize) override;

    void BuildControls(VoStreamable* context, VoEffectLayer* owner) override;
    void DisconnectControls() override;
    void RefreshControls() override;
    bool ReceiveAction(VoID type, int32_t id, VoActionData* data) override;
    VoSmartPtr<VoActionData> MakeActionData(void* requester, VoID type, int32_t id) override;

    // One ellipse's falloff into the cast mask over rect (sides included): 0 inside the inner ellipse,
    // rising to 255 on the outline, 255 outside.
    virtual void PaintEllipseMask(size_t index, const VoRect& rect);
    // 1 for brightness at or above threshold, 0 at or below threshold - width, a smoothstep between.
    static double CastToneWeight(const PxRgbaBytes& pixel, double threshold, double width);
    // The spreading passes a Ghosting value gives: one for each whole k below Ghosting + 1, at most 100;
    // a value that is not a number counts as 0.
    static int32_t SpreadPasses(float ghosting);

    // The prototype of the effect menus, offered when its panel file is installed.
    static void RegisterPrototype();
    // The panel's links in registration order (20 rows).
    static const VoPanelLinkTable& PanelLinks();
    // 1000: a live stroke segment; this effect keeps no stroke mask, so only the top-left pixel is
    // rendered again.
    void ReceiveStrokeSegment();

    // Panel link host.
    VoSleekStreaming* LinkPanelRecord(uint8_t list) override;
    VoSleekStreaming* LinkSelectedRecord(uint8_t list) override;
    bool LinkHasShapes(uint8_t list) override;
    bool ReceiveCustomLink(const VoPanelLink& row, VoActionData* data) override;
    VoSmartPtr<VoActionData> AnswerCustomLink(const VoPanelLink& row) override;
    void LinkApplied(const VoPanelLink& row, VoActionData* data) override;

    VoEllipseListMember Ellipses{this, "Ellipses"};

    // The settings the panel shows; they follow the selected ellipse.
    VoReverieCastData panelSettings;
    // One ellipse's falloff at a time; shared by copies.
    VoSmartPtr<VoImage> castMask;
    // Set once the render has given an empty list its default ellipse. Kept with the layer (written only
    // when set): a layer whose ellipses the user deleted must not get the default back when read again.
    VoMemberTemplate<bool> DefaultEllipseAdded{this, "DefaultEllipseAdded", false};

private:
    // The selected ellipse's cast record (selecting the first when none is), or null.
    VoReverieCastData* SelectedRecord();
    // ("DOUB", 401 or 402) and ("DOUB", 404 or 405) for the cast kind's panel sections.
    void AnnounceSections(VoID castType);

    // The cast and the casts gathered, kept for the next render: fresh picture-sized memory costs the
    // kernel a zeroed page per 4 KB at every render.
    VoLightMemory castMemory_, gatheredMemory_;
};
