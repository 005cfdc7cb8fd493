// The perspective light: the light of a door or window (a texture picture) thrown onto the picture
// through four-corner frames placed with the placement tool, each warped again by its own perspective.
// It shares the surface light's members, masks, darkening, composition and texture rows; its shapes
// are placements, each carrying a VoSurfaceLightPersData.
#pragma once

#include "effects/surfacelight/VoPlacementLightLayer.h"
#include "effects/surfacelight/VoSurfaceLightPersData.h"

class VoEffectPersLight : public VoPlacementLightLayer<VoSurfaceLightPersData> {
public:
    VO_CLASS_NAME("VoEffectPersLight")
    static constexpr VoID kKindCode = FourCC("EsrF");
    static constexpr VoID kGroupCode = FourCC("GsrF");

    VoEffectPersLight();
    ~VoEffectPersLight() override;

    VoLayer* Clone() const override;

    static const VoPanelLinkTable& DirectLinks();
    static const VoPanelLinkTable& RecordedLinks();

protected:
    const VoPanelLinkTable& DirectTable() const override { return DirectLinks(); }
    const VoPanelLinkTable& RecordedTable() const override { return RecordedLinks(); }
    void RenderPlacements(VoRenderRequest& request, const VoImage& baseMask) override;

private:
    void RenderPlacement(size_t index, VoRenderRequest& request, const VoImage& baseMask);

    // The softening's pass between, kept for the next render so the light is never copied afresh.
    VoMaskMemory softWork_;
};
