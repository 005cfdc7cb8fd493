// The inner glow: a ring of light inside the selection's edge on the side an angle gives, strongest at
// the edge and fading inward, softened, filled with one colour and blended into the picture by one of
// the five blend codes. Like the other effects of the family it carries an ellipse list, two stroke
// lists and paper settings that stream and copy but take no part in its render.
#pragma once

#include <cstdint>
#include <vector>

#include "effects/atmosphere/VoAtmosphereEffect.h"
#include "effects/glow/InnerGlowParameters.h"
#include "effects/shared/VoWorkImage.h"
#include "render/raster/VoChannelBuffer.h"

class VoInnerGlow : public VoAtmosphereEffect {
public:
    VO_CLASS_NAME("VoInnerGlow")

    static constexpr int32_t kAngleID = inner_glow_msg::kAngle.id;
    static constexpr int32_t kOpacityID = inner_glow_msg::kOpacity.id;
    static constexpr int32_t kColourID = inner_glow_msg::kColour.id;
    static constexpr int32_t kComposeQueryID = inner_glow_msg::kCompose.id;
    static constexpr int32_t kFirstComposeID = inner_glow_msg::kComposeFirst.id;
    static constexpr int32_t kLastComposeID = inner_glow_msg::kComposeLast.id;
    static constexpr int32_t kMaskSoftnessID = inner_glow_msg::kMaskSoftness.id;

    VoInnerGlow();

    VoLayer* Clone() const override;
    int32_t CountRenderSteps(VoRenderRequest& request) override;
    void RenderImage(VoRenderRequest& request) override;
    // The ids no link reaches (20, 405, 406, 1000 to 1005, 7001) first, then the frame's table.
    bool ReceiveAction(VoID type, int32_t id, VoActionData* data) override;
    VoSmartPtr<VoActionData> MakeActionData(void* requester, VoID type, int32_t id) override;

    VoImage* GetStrokeMask() const { return strokeMask_.Get(); }
    VoImage* GetProtectMask() const { return protectMask_.Get(); }
    const VoEllipse2d& GetEllipse() const { return ellipse_; }

    VoMemberTemplate<float> Softness{this, inner_glow::kSoftness.key, inner_glow::kSoftness.value};
    VoMemberTemplate<float> InnerGlow{this, inner_glow::kInnerGlow.key, inner_glow::kInnerGlow.value};
    VoStreamingRgba64 GlowColor{this, "GlowColor", PxRgba64(65535, 65535, 65535, 65535)};
    VoIDMember ComposeType{this, "ComposeType", 1004};
    VoMemberTemplate<float> GlowAngle{this, "GlowAngle", 0.0f};
    VoMemberTemplate<float> MaskSoftness{this, "MaskSoftness", 0.0f};
    VoMemberTemplate<float> PaperSizeBack{this, "PaperSizeBack", 0.0f};
    VoMemberTemplate<float> PaperStrengthBack{this, "PaperStrengthBack", 0.0f};
    VoMemberTemplate<VoString> PaperTextureBack{this, "PaperTextureBack", VoString()};
    VoMemberTemplate<float> Variation{this, "Variation", 0.0f};
    VoMemberTemplate<bool> Invert{this, "Invert", true};
    VoMemberTemplate<bool> ProtectInvert{this, "ProtectInvert", false};
    VoStreamableBrushStrokesMember Strokes{this, "Strokes"};
    VoStreamableBrushStrokesMember ProtectStrokes{this, "ProtectStrokes"};

protected:
    VoProtectMask* PaintStrokeMask() override { return &strokeMask_; }
    VoProtectMask* ProtectStrokeMask() override { return &protectMask_; }
    VoStreamableBrushStrokesMember* PaintStrokeList() override { return &Strokes; }
    VoStreamableBrushStrokesMember* ProtectStrokeList() override { return &ProtectStrokes; }

private:
    // Copied by Clone, read by nothing else.
    VoEllipse2d ellipse_;
    VoProtectMask strokeMask_;
    VoProtectMask protectMask_;
    // The render's work images, kept for the next render so that a step takes no fresh pages: the
    // selection's copy, the ring, the softening's second mask, the glow and the walk's stop distances.
    VoWorkImage selection_, ring_, softening_, glow_;
    std::vector<uint16_t, VoUninitialisedAllocator<uint16_t>> stopDistances_;
};

// The ring of the glow: for every selected pixel a walk of at most 4n steps along (dx, dy) until it
// leaves the selection; the pixel gets 255 x (1 - smoothstep(j / 4n)) for the step j that first lands
// outside, and the first `outside` pixels each walk meets outside become 255. ring is cleared first and
// has the selection's size. Steps over the inside of the selection by each pixel's distance to its
// edge, in time that grows with the steps taken near the edge, not with 4n; along a row (dy 0, dx 1 or
// -1) in two passes over each row. Checks for an abort at every step it takes (every row along a row)
// and makes one progress step per 15 columns.
void BuildInnerGlowRing(const VoImage& selection, VoImage& ring, float dx, float dy, int32_t n,
                        int32_t outside);
// The same with the stop distances in `distances`, kept by the caller (its values are whatever they
// become).
void BuildInnerGlowRing(const VoImage& selection, VoImage& ring, float dx, float dy, int32_t n,
                        int32_t outside,
                        std::vector<uint16_t, VoUninitialisedAllocator<uint16_t>>& distances);
