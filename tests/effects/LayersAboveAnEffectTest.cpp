// The layers above an effect compose only what the request names as changed, so an effect that renders
// anew must name every pixel it changed: whatever changed, the document must give the bytes of a fresh
// document made in the changed state.
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "../render/RenderTestImages.h"
#include "core/init/ModuleInit.h"
#include "document/layers/VoImageLayer.h"
#include "document/layers/VoLayerManager.h"
#include "document/layers/VoTransparencyLayer.h"
#include "document/render/VoRenderRequest.h"
#include "effects/flare/VoEffectFlare.h"
#include "effects/flare/VoFlareData.h"
#include "effects/reverie/VoEffectReverieCaster.h"
#include "effects/reverie/VoReverieCastData.h"
#include "support/ParallelThreads.h"

namespace {

constexpr int32_t kW = 120, kH = 90;

VoEllipse2d EllipseAt(double x, VoAuxiliaryData* record) {
    VoEllipse2d e;
    e.Center.Set(VoDPoint2d(x, 45));
    e.Radii.Set(VoDPoint2d(20, 20));
    e.Inner.Set(0.3);
    e.SetAuxData(record);
    return e;
}

// The reverie caster clears its own rectangle as it renders; the flare keeps the one it was given.
VoEffectLayer* Reverie() {
    auto* effect = new VoEffectReverieCaster();
    VoSmartPtr<VoAuxiliaryData> record(new VoReverieCastData());
    effect->Ellipses.Get().push_back(EllipseAt(30, record.Get()));
    return effect;
}

VoEffectLayer* Flare() {
    auto* effect = new VoEffectFlare();
    effect->Crop.Set(false);
    VoSmartPtr<VoAuxiliaryData> record(new VoFlareData());
    effect->Ellipses.Get().push_back(EllipseAt(30, record.Get()));
    return effect;
}

VoEllipseList& EllipsesOf(VoEffectLayer& effect) {
    if (auto* reverie = dynamic_cast<VoEffectReverieCaster*>(&effect)) return reverie->Ellipses.Get();
    return dynamic_cast<VoEffectFlare&>(effect).Ellipses.Get();
}

struct Document {
    VoSmartPtr<VoLayerManager> root{new VoLayerManager()};
    VoSmartPtr<VoImageLayer> base{new VoImageLayer()};
    VoSmartPtr<VoEffectLayer> effect;
    VoImagePtr picture{new VoTypedImageRgbaBytes(kW, kH)};

    VoImagePtr Render() {
        VoRenderRequest r;
        r.areaToRender = VoRect(0, 0, kW - 1, kH - 1);
        r.documentSize = VoPoint(kW, kH);
        r.documentBounds = r.areaToRender;
        r.resolution = 480.0;
        return root->Render(r);
    }
};

// A picture layer of a half-transparent red over all of the document.
VoLayer* PictureAbove() {
    VoImagePtr red(new VoTypedImageRgbaBytes(kW, kH));
    red->Fill(PxRgba64(60000, 1000, 1000, 20000));
    auto* layer = new VoImageLayer();
    layer->SetSourceImage(red.Get());
    return layer;
}

// Takes alpha down to a little under half over all of the document.
VoLayer* TransparencyAbove() {
    VoImagePtr mask(new VoTypedImageAlphaByte(kW, kH));
    mask->Fill(PxRgba64(30000, 30000, 30000, 30000));
    auto* layer = new VoTransparencyLayer();
    layer->SetSourceImage(mask.Get());
    return layer;
}

VoLayer* GroupedPictureAbove() {
    auto* group = new VoLayer(kLayerKindGroup);
    VoLayerPtr picture(PictureAbove());
    group->AppendSubLayer(picture.Get());
    return group;
}

// A square of the picture below painted green, the picture layer naming it as a painting tool does.
void Paint(Document& d, bool live, const VoRect& painted) {
    d.picture->FillRect(painted, PxRgba64(0, 40000, 0, 65535), true, false, nullptr);
    if (live) d.base->AddDirtyRect(painted);
}

TEST(LayersAboveAnEffect, GiveAFreshDocumentsBytesAfterEveryChange) {
    if (!ModuleInit::HasRun()) ModuleInit::RunAll();
    const struct {
        const char* what;
        std::function<VoEffectLayer*()> make;
    } effects[] = {{"reverie caster", Reverie}, {"flare", Flare}};
    const struct {
        const char* what;
        std::function<VoLayer*()> make;
    } aboves[] = {
        {"a picture layer", PictureAbove},
        {"a transparency layer", TransparencyAbove},
        {"a picture layer in a group", GroupedPictureAbove},
    };
    // Each change is made to the rendered document (live) and, before its first render, to a fresh one.
    const struct {
        const char* what;
        std::function<void(Document&, bool live)> change;
    } changes[] = {
        {"the effect moved",
         [](Document& d, bool live) {
             EllipsesOf(*d.effect)[0].Center.Set(VoDPoint2d(90, 45));
             if (live) d.effect->SetDirty(true, true);
         }},
        {"the effect's opacity",
         [](Document& d, bool live) {
             d.effect->SetOpacity(0.4f);
             if (live) d.effect->SetDirty(true, true);
         }},
        {"a second light",
         [](Document& d, bool live) {
             VoEllipseList& list = EllipsesOf(*d.effect);
             VoEllipse2d second = list[0];
             VoSmartPtr<VoAuxiliaryData> copy;
             list[0].GetAuxData()->Clone(copy);
             second.AuxData.Set(copy);
             second.Center.Set(VoDPoint2d(100, 70));
             list.push_back(second);
             if (live) d.effect->SetDirty(true, true);
         }},
        {"the picture painted far from the light",
         [](Document& d, bool live) {
             Paint(d, live, {100, 5, 115, 20});
         }},
        // The cast spreads the light it takes from the picture past the painted square.
        {"the picture painted under the light",
         [](Document& d, bool live) {
             Paint(d, live, {42, 50, 49, 57});
         }},
    };
    for (const int32_t threads : {1, 3}) {
        ScopedParallelThreads scoped(threads);
        for (const auto& effect : effects)
            for (const auto& above : aboves)
                for (const auto& change : changes) {
                    auto make = [&] {
                        Document d;
                        RandomRgba(*d.picture, 7);
                        d.base->SetSourceImage(d.picture.Get());
                        d.effect = VoSmartPtr<VoEffectLayer>(effect.make());
                        VoLayerPtr top(above.make());
                        d.root->AppendSubLayer(d.base.Get());
                        d.root->AppendSubLayer(d.effect.Get());
                        d.root->AppendSubLayer(top.Get());
                        return d;
                    };
                    Document live = make();
                    const std::vector<uint8_t> before = RgbaBytesOf(*live.Render());
                    change.change(live, true);
                    const std::vector<uint8_t> after = RgbaBytesOf(*live.Render());
                    Document fresh = make();
                    change.change(fresh, false);
                    const std::vector<uint8_t> expected = RgbaBytesOf(*fresh.Render());
                    ASSERT_NE(before, expected) << change.what << " changes nothing";
                    EXPECT_EQ(after, expected) << effect.what << " under " << above.what << ", "
                                               << change.what << ", " << threads << " threads";
                }
    }
}

}  // namespace
