/*
 * Renders each placement's shadow in turn onto the layer image and keeps the finished masks for
 * later renders. RenderPlacements builds the part of the key that the placements share;
 * RenderPlacement adds the placement's own values and looks the key up in kept_. On a hit the kept
 * mask is copied into the shape mask; otherwise the shape is drawn, cut to the selection, softened
 * and then kept. Both ways end in ComposeShadow, so a later shadow falls on a picture that already
 * carries the earlier ones.
 */
#include "effects/shadowplay/VoEffectShadowPlay.h"

#include <algorithm>

#include "core/init/ModuleInit.h"
#include "core/progress/RenderProgress.h"
#include "core/registry/ClassRegistry.h"
#include "document/catalog/VoEffectCatalog.h"
#include "effects/shadowplay/ShadowComposition.h"
#include "effects/shadowplay/ShadowSoftness.h"
#include "effects/shared/RenderValues.h"
#include "image/utilities/MaskBounds.h"

VO_REGISTER_CLASS(VoEffectShadowPlay)

namespace {

void RegisterShadowPlayPrototype(bool start) {
    if (!start) return;
    VoSmartPtr<VoEffectLayer> prototype(new VoEffectShadowPlay());
    AddOfferedPrototype(EffectPrototypes(), prototype.Get());
}

const ModuleInit::AddToLate kShadowPlayPrototype(&RegisterShadowPlayPrototype);

constexpr VoID kTitleText = FourCC("B171");

}  // namespace

VoEffectShadowPlay::VoEffectShadowPlay() : VoPlacementLightLayer(shadow_play::kComposeType, kTitleText) {
    SetKindCode(kKindCode);
    SetGroupCode(kGroupCode);
    SetPanelFileName("ShadowPlay.iqu");
}

VoEffectShadowPlay::~VoEffectShadowPlay() = default;

// The kept shadows and work masks are not copied: the clone starts without them and makes its own
// when it renders.
VoLayer* VoEffectShadowPlay::Clone() const {
    auto* copy = new VoEffectShadowPlay();
    copy->AssignPlacementLight(*this);
    return copy;
}

// ---- render

namespace {

// The halves of a 64-bit digest, each exact as a double.
void AddDigest(std::vector<double>& key, uint64_t digest) {
    // A double holds whole numbers exactly only up to 2^53, so a digest cast in one piece could
    // round and match a different one.
    key.push_back(static_cast<double>(digest >> 32));
    key.push_back(static_cast<double>(digest & 0xffffffffu));
}

}  // namespace

void VoEffectShadowPlay::RenderPlacements(VoRenderRequest& request, const VoImage& baseMask) {
    const size_t count = std::min(Placements.Get().size(), VoPlacements::kMaxPlacements);
    // Kept shadows go by placement index; entries past the count are dropped and new ones start
    // empty.
    kept_.resize(count);
    // What every shadow is made from besides its own placement: the picture's size, the resolution,
    // where shadows may fall and the protect strokes.
    std::vector<double> renderKey{static_cast<double>(renderedImage_->GetWidth()),
                                  static_cast<double>(renderedImage_->GetHeight()), request.resolution,
                                  static_cast<double>(DarkenType.Get())};
    if (count) {
        // A base of 255 everywhere, and the protect mask without strokes (all 0), are known by the size:
        // a mark stands for their digests (which never take one entry).
        if (WholeBase())
            renderKey.push_back(-1.0);
        else
            AddDigest(renderKey, MaskDigest(baseMask));
        if (ProtectStrokes.Get().empty())
            renderKey.push_back(-1.0);
        else
            AddDigest(renderKey, MaskDigest(*protectMask_.Get()));
    }
    for (size_t i = 0; i < count; ++i)
        RenderPlacement(i, request, baseMask, renderKey);
}

void VoEffectShadowPlay::RenderPlacement(size_t index, VoRenderRequest& request, const VoImage& baseMask,
                                         const std::vector<double>& renderKey) {
    CheckRenderAbort();
    ProgressStep();
    VoShadowPlayPersData* record = RecordOf(index);
    // A placement without a record of this class casts nothing.
    if (!record) return;
    VoImage& layerImage = *renderedImage_;
    const int32_t w = layerImage.GetWidth(), h = layerImage.GetHeight();
    const float s = ResolutionScale(request.resolution);

    PxRgba64 colour = record->Color.Get();
    colour.a = 65535;
    // Without a texture there is no shape, so no shadow.
    VoSmartPtr<VoImage> texture = RenderTexture(*record);
    if (!texture) {
        record->Color.Set(colour);
        return;
    }

    VoShadowSoftness soft;
    // A value that is not finite falls back to its default before the clamp to 0, then becomes
    // render pixels: 10 at a scale of 0.5 gives 5.
    soft.softness = std::max(FiniteOr(record->Softness.Get(), shadow_play::kSoftness.value), 0.0f) * s;
    soft.endSoftness =
        std::max(FiniteOr(record->EndSoftness.Get(), shadow_play::kEndSoftness.value), 0.0f) * s;
    soft.fadeTurns = FiniteOr(record->FadeAngle.Get(), shadow_play::kFadeAngle.value);
    const VoSimpleTransform& frame = Placements.Get()[index].transform;
    const VoPerspectivePoints& corners = record->Perspective.Get();
    // Whatever changes the finished mask has to be in this key, or be passed beside it like the
    // texture image, or an outdated shadow would be reused. The compose type stays out because it
    // matters only once the mask is finished.
    std::vector<double> key = renderKey;
    for (double v : {frame.Center.x, frame.Center.y, frame.Rotation, frame.Scale.x, frame.Scale.y,
                     corners.GetTopLeft().x, corners.GetTopLeft().y, corners.GetTopRight().x,
                     corners.GetTopRight().y, corners.GetBottomLeft().x, corners.GetBottomLeft().y,
                     corners.GetBottomRight().x, corners.GetBottomRight().y})
        key.push_back(v);
    for (float v : {record->Opacity.Get(), soft.softness, soft.endSoftness, soft.fadeTurns})
        key.push_back(static_cast<double>(v));
    key.push_back(record->Invert.Get() ? 1.0 : 0.0);

    KeptShadow& kept = kept_[index];
    VoRect nonZero;
    VoImage* shadow = nullptr;
    if (const VoImage* made = kept.mask.Find(key, record->TextureImage)) {
        texture = nullptr;
        nonZero = kept.rect;
        shadow = &ZeroedShape(w, h);
        // Rectangles include their right and bottom edges: columns 10 to 19 are kept as 0 to 9, so
        // the last index is right minus left.
        if (!nonZero.IsEmpty()) {
            ShapeWritten(nonZero);
            shadow->CopyRectFrom(made,
                                 VoRect(0, 0, nonZero.right - nonZero.left, nonZero.bottom - nonZero.top),
                                 nonZero.TopLeft());
        }
    } else {
        VoRect bounds;
        shadow = &DrawShape(index, *record, texture.Get(), VoMaskWarp::kOutOfCorners, false, bounds, nonZero);
        texture = nullptr;

        // Done before the softening, so the blur can still spread the shadow a little past the
        // selection's border.
        KeepToSelection(*shadow, baseMask, nonZero);
        CheckRenderAbort();
        ProgressStep();

        // The softening may write anywhere in the frame, so all of it is declared first; the exact
        // rectangle follows once SoftenShadow has answered.
        ShapeWritten(VoRect(0, 0, w - 1, h - 1));
        nonZero = SoftenShadow(*shadow, bounds, soft, nonZero, softWork_);
        ShapeWritten(nonZero);
        CheckRenderAbort();
        ProgressStep();

        // An empty shadow is kept too, as one pixel that is never read because its rectangle is
        // empty, so the next render need not draw the shape again to find nothing.
        VoSmartPtr<VoImage> copy = kept.mask.Blank(nonZero.IsEmpty() ? 1 : nonZero.right - nonZero.left + 1,
                                                   nonZero.IsEmpty() ? 1 : nonZero.bottom - nonZero.top + 1);
        if (!nonZero.IsEmpty()) copy->CopyRectFrom(shadow, nonZero, VoPoint(0, 0));
        kept.mask.Keep(key, record->TextureImage, copy);
        kept.rect = nonZero;
    }

    record->Color.Set(colour);
    ComposeShadow(static_cast<int32_t>(ComposeType.Get()), layerImage, *shadow, nonZero);
}
