// Shadow play: shadows of texture shapes cast onto the picture. Each placement lays its texture's grey
// levels into its four-corner frame, distorts the shape through its own perspective, keeps it off the
// protected and unselected areas, blurs it more and more along its fade direction and composes it as a
// shadow by the effect's compose type. It shares the perspective light's placements, first placement,
// darkening, strokes and panel rows.
#pragma once

#include <vector>

#include "effects/shadowplay/ShadowSoftness.h"
#include "effects/shadowplay/VoShadowPlayPersData.h"
#include "effects/surfacelight/VoPlacementLightLayer.h"

class VoEffectShadowPlay : public VoPlacementLightLayer<VoShadowPlayPersData> {
public:
    VO_CLASS_NAME("VoEffectShadowPlay")
    static constexpr VoID kKindCode = FourCC("SPLa");
    static constexpr VoID kGroupCode = FourCC("GsrF");

    VoEffectShadowPlay();
    ~VoEffectShadowPlay() override;

    VoLayer* Clone() const override;

    static const VoPanelLinkTable& DirectLinks();
    static const VoPanelLinkTable& RecordedLinks();

    // The fade angle's row also marks the whole layer dirty at once.
    void LinkApplied(const VoPanelLink& row, VoActionData* data) override;

protected:
    const VoPanelLinkTable& DirectTable() const override { return DirectLinks(); }
    const VoPanelLinkTable& RecordedTable() const override { return RecordedLinks(); }
    void RenderPlacements(VoRenderRequest& request, const VoImage& baseMask) override;

private:
    void RenderPlacement(size_t index, VoRenderRequest& request, const VoImage& baseMask,
                         const std::vector<double>& renderKey);

    // A placement's finished shadow (before its composition) within its rectangle, kept with all it was
    // made from, so a step of the compose type, the darkening or the layer's opacity reuses it.
    struct KeptShadow {
        VoKeptMask mask;
        VoRect rect = VoRect::kEmpty;
    };
    std::vector<KeptShadow> kept_;
    VoShadowSoftWork softWork_;
};
