// The light casters' re-renders in a document, where only what changed renders again: after every step
// (a shape moved, a setting changed, a selection, the picture or the layer under the effect changed, a
// cancelled render ...) the kept layer holds the bytes a fresh copy of the effect renders over the same
// picture at once.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/progress/RenderProgress.h"
#include "document/layers/VoImageLayer.h"
#include "document/layers/VoLayerManager.h"
#include "effects/EffectPixels.h"
#include "effects/EffectTestSupport.h"
#include "effects/lightcaster/VoEffectLightCaster.h"
#include "effects/radialcaster/VoEffectRadialLightCaster.h"
#include "effects/shared/VoProtectMask.h"
#include "render/brush/VoBrush.h"
#include "support/ParallelThreads.h"
#include "support/ProgressSpy.h"

// Named: the suites are built as one unit, whose unnamed namespaces hold other fixtures of these names.
namespace caster_rerender {

using effect_test::BytesOf;
using effect_test::EffectSettings;

// A picture of every colour in turn, offset by seed so two pictures differ at every pixel.
VoSmartPtr<VoImage> Picture(int32_t w, int32_t h, int32_t seed) {
    VoSmartPtr<VoImage> image(new VoTypedImage<PxRgbaBytes>(w, h));
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const PxRgbaBytes p(static_cast<uint8_t>(x * 3 + seed), static_cast<uint8_t>(y * 5 + seed),
                                static_cast<uint8_t>((x ^ y) + 2 * seed), 255);
            image->SetPixelRgbaBytes(&p, x, y);
        }
    return image;
}

// A one-byte selection: an ellipse of rising values over the middle of a w x h picture.
VoSmartPtr<VoImage> Selection(int32_t w, int32_t h) {
    VoSmartPtr<VoImage> mask(new VoTypedImage<PxAlphaByte>(w, h));
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const double dx = (x - w * 0.5) / (w * 0.4), dy = (y - h * 0.5) / (h * 0.35);
            const PxAlphaByte v(dx * dx + dy * dy < 1.0 ? static_cast<uint8_t>(60 + x % 190) : 0);
            mask->SetPixelByte(&v, x, y);
        }
    return mask;
}

// A beam texture of varied levels, so the light is not flat.
VoSmartPtr<VoImage> Texture() {
    VoSmartPtr<VoImage> texture(new VoTypedImage<PxAlphaByte>(32, 1));
    for (int32_t x = 0; x < 32; ++x) {
        const PxAlphaByte v(static_cast<uint8_t>(40 + x * 6));
        texture->SetPixelByte(&v, x, 0);
    }
    return texture;
}

// A document of a picture, an effect of kind Under and the effect under test above it, rendered the way
// the document view renders an edit: only the layers made dirty render again.
template <class Effect, class Under>
struct Scene {
    using Kind = Effect;
    Scene() {
        base = VoSmartPtr<VoImageLayer>(new VoImageLayer());
        picture = Picture(160, 120, 0);
        base->SetSourceImage(picture.Get());
        under = VoSmartPtr<Under>(new Under());
        under->SetVisible(false, nullptr);
        effect = VoSmartPtr<Effect>(new Effect());
        group.AppendSubLayer(base.Get());
        group.AppendSubLayer(under.Get());
        group.AppendSubLayer(effect.Get());
    }
    VoImage& Render() {
        RenderGroup();
        return *effect->GetRenderedImage();
    }
    void RenderGroup() {
        const int32_t w = picture->GetWidth(), h = picture->GetHeight();
        VoRenderRequest r;
        r.areaToRender = r.documentBounds = VoRect(0, 0, w - 1, h - 1);
        r.documentSize = VoPoint(w, h);
        r.resolution = 480.0;
        r.maskImage = mask;
        group.Render(r);
    }
    // The bytes a copy of the effect renders at once over a copy of the picture.
    std::vector<uint8_t> Fresh() {
        Scene fresh;
        fresh.picture = VoSmartPtr<VoImage>(picture->Clone(true));
        fresh.base->SetSourceImage(fresh.picture.Get());
        fresh.group.RemoveSubLayer(fresh.under.Get());
        fresh.under = VoSmartPtr<Under>(static_cast<Under*>(under->Clone()));
        fresh.group.RemoveSubLayer(fresh.effect.Get());
        fresh.group.AppendSubLayer(fresh.under.Get());
        // The layers below render first, as the selection reaches an effect only over cached ones.
        fresh.effect = VoSmartPtr<Effect>(new Effect());
        fresh.effect->SetVisible(false, nullptr);
        fresh.group.AppendSubLayer(fresh.effect.Get());
        fresh.RenderGroup();
        fresh.group.RemoveSubLayer(fresh.effect.Get());
        fresh.effect = VoSmartPtr<Effect>(static_cast<Effect*>(effect->Clone()));
        fresh.group.AppendSubLayer(fresh.effect.Get());
        fresh.effect->SetDirty(true, true);
        fresh.mask = mask;
        return BytesOf(fresh.Render());
    }
    void Changed() { effect->SetDirty(true, true); }
    // A new picture in the base layer, which renders again.
    void NewPicture(int32_t w, int32_t h, int32_t seed) {
        picture = Picture(w, h, seed);
        base->SetSourceImage(picture.Get());
        base->SetDirty(true, true);
    }

    VoLayerManager group;
    VoSmartPtr<VoImageLayer> base;
    VoSmartPtr<Under> under;
    VoSmartPtr<Effect> effect;
    VoSmartPtr<VoImage> picture, mask;
};

template <class S>
struct Step {
    std::string name;
    std::function<void(S&)> apply;
    // The render of this step is counted through, then cancelled at its first, middle and last few
    // checks in turn, each time rendered again through after: each must mend what the cancelled one
    // left.
    bool cancelled = false;
};

// Applies the steps in turn to one scene, comparing each render with a fresh one.
template <class S>
void RunSteps(S& scene, const std::vector<Step<S>>& steps) {
    SetRenderAbortEnabled(true);
    auto compare = [&](const std::string& name) {
        const std::vector<uint8_t> kept = BytesOf(scene.Render()), fresh = scene.Fresh();
        size_t at = 0;
        while (at < kept.size() && at < fresh.size() && kept[at] == fresh[at])
            ++at;
        EXPECT_EQ(kept, fresh) << name << " first differs at pixel " << at / 4;
    };
    for (const Step<S>& step : steps) {
        step.apply(scene);
        if (!step.cancelled) {
            compare(step.name);
            continue;
        }
        // On one thread every check is the caller's, so each render of the same state counts the same.
        ScopedParallelThreads serial(1);
        int64_t checks = 0;
        {
            ProgressSpy count;
            scene.Render();
            checks = count.checks;
        }
        for (int64_t at : {int64_t{1}, checks / 2, checks - 3, checks - 2, checks - 1, checks}) {
            scene.Changed();
            {
                ProgressSpy spy(at);
                EXPECT_THROW(scene.Render(), VoAbort) << step.name << " at check " << at;
            }
            scene.Changed();
            compare(step.name + ", rendered after the cancel at check " + std::to_string(at));
        }
    }
}

// The pending change of the layer under the effect, which names no rectangle: it moves its light.
template <class S>
void MoveUnderLight(S& scene, double dx);

using LightScene = Scene<VoEffectLightCaster, VoEffectRadialLightCaster>;
using RadialScene = Scene<VoEffectRadialLightCaster, VoEffectLightCaster>;

VoLightCastVectorData& AddVector(VoEffectLightCaster& caster, VoDPoint2d a, VoDPoint2d b) {
    VoTDistanceSegment segment(a, b);
    segment.width = 40;
    VoSmartPtr<VoAuxiliaryData> data;
    caster.panelVector.Clone(data);
    caster.LightVectors.Get().push_back(VoSegmentTriPlace(segment, data.Get(), FourCC("segm")));
    auto& record = *dynamic_cast<VoLightCastVectorData*>(caster.LightVectors.Get().back().GetAuxData());
    record.texture = Texture();
    record.Distance.Set(40.0f);
    return record;
}

void MoveVector(VoEffectLightCaster& caster, size_t i, VoDPoint2d by) {
    VoTDistanceSegment& s = caster.LightVectors.Get()[i].GetSegment();
    s.start = VoDPoint2d(s.start.x + by.x, s.start.y + by.y);
    s.end = VoDPoint2d(s.end.x + by.x, s.end.y + by.y);
    s.Update();
}

VoRadialLightCastData& AddEllipse(VoEffectRadialLightCaster& caster, VoDPoint2d centre, double r) {
    VoEllipse2d e;
    e.Center.Set(centre);
    e.Radii.Set({r, r * 0.7});
    e.Inner.Set(0.3);
    VoSmartPtr<VoAuxiliaryData> record(new VoRadialLightCastData());
    e.SetAuxData(record.Get());
    caster.Ellipses.Get().push_back(std::move(e));
    auto& data = *dynamic_cast<VoRadialLightCastData*>(caster.Ellipses.Get().back().GetAuxData());
    data.texture = Texture();
    return data;
}

template <>
void MoveUnderLight(LightScene& scene, double dx) {
    VoEffectRadialLightCaster& under = *scene.under;
    if (under.Ellipses.Get().empty()) AddEllipse(under, {50, 60}, 30);
    VoEllipse2d& e = under.Ellipses.Get()[0];
    e.Center.Set({e.Center.Get().x + dx, e.Center.Get().y});
    under.SetVisible(true, nullptr);
    under.SetDirty(true, true);
}

template <>
void MoveUnderLight(RadialScene& scene, double dx) {
    VoEffectLightCaster& under = *scene.under;
    if (under.LightVectors.Get().empty()) AddVector(under, {30, 30}, {70, 30});
    MoveVector(under, 0, {dx, 0});
    under.SetVisible(true, nullptr);
    under.SetDirty(true, true);
}

// The steps both casters take; shape-specific ones come from the caller.
template <class S>
std::vector<Step<S>> CommonSteps(std::function<void(S&)> moveShape, std::function<void(S&)> changeSetting) {
    using St = Step<S>;
    return {
        St{"first render", [](S& s) { s.Changed(); }},
        St{"shape moved", [=](S& s) { moveShape(s), s.Changed(); }},
        St{"setting changed", [=](S& s) { changeSetting(s), s.Changed(); }},
        St{"selection added",
           [](S& s) {
               s.mask = Selection(s.picture->GetWidth(), s.picture->GetHeight());
               s.Changed();
           }},
        St{"selection removed", [](S& s) { s.mask = nullptr, s.Changed(); }},
        St{"shape moved, nothing else dirty", [=](S& s) { moveShape(s), s.Changed(); }},
        St{"the picture painted in place",
           [](S& s) {
               const PxRgba64 red(65535, 0, 0, 65535);
               s.picture->FillRect(VoRect(0, 0, 159, 119), red, true, false, nullptr);
               s.base->SetDirty(true, true);
           }},
        St{"the layer under the effect lit", [](S& s) { MoveUnderLight(s, 0.0); }},
        St{"the layer under the effect moved its light", [](S& s) { MoveUnderLight(s, 25.0); }},
        St{"the layer under the effect hidden", [](S& s) { s.under->SetVisible(false, &s.group); }},
        St{"another picture of the same size", [](S& s) { s.NewPicture(160, 120, 7); }},
        St{"a larger picture", [](S& s) { s.NewPicture(200, 150, 3); }},
        St{"the reveal mode darkens the whole picture",
           [](S& s) { s.effect->ComposeType.Set(S::Kind::kRevealCompose), s.Changed(); }},
        St{"back to plain light",
           [](S& s) { s.effect->ComposeType.Set(S::Kind::kFirstCompose), s.Changed(); }},
        St{"half opacity", [](S& s) { s.effect->SetOpacity(0.5f), s.Changed(); }},
        St{"full opacity", [](S& s) { s.effect->SetOpacity(1.0f), s.Changed(); }},
        St{"a move cancelled", [=](S& s) { moveShape(s), s.Changed(); }, true},
    };
}

struct CasterReRender : EffectSettings {
    // Steps that weight the first shape by the file ray.png below the resource folder, written, written
    // anew with other levels and removed; Record gives the first shape's record.
    template <class S, class Record>
    std::vector<Step<S>> TextureFileSteps(Record* (*record)(S&)) {
        const std::string path = Native("ray.png").string();
        auto write = [path](uint8_t from, int32_t width) {
            VoSmartPtr<VoImage> texture(new VoTypedImage<PxRgbaBytes>(width, 1));
            for (int32_t x = 0; x < width; ++x) {
                const auto v = static_cast<uint8_t>(from + x * 9);
                const PxRgbaBytes p(v, v, v, 255);
                texture->SetPixelRgbaBytes(&p, x, 0);
            }
            ASSERT_TRUE(effect_test::WritePng(texture.Get(), effect_test::Internal(path)));
        };
        return {
            {"the texture read from a file",
             [=](S& s) {
                 write(20, 24);
                 record(s)->texture = nullptr;
                 record(s)->LCTexturePath.Set(".\\ray.png");
                 s.Changed();
             }},
            {"the texture file written anew", [=](S& s) { write(120, 12), s.Changed(); }},
            {"the texture file removed", [=](S& s) { std::filesystem::remove(path), s.Changed(); }},
        };
    }
};

TEST_F(CasterReRender, LightCasterKeptLayerMatchesAFreshRenderAfterEveryStep) {
    LightScene scene;
    AddVector(*scene.effect, {40, 50}, {110, 50});
    auto move = [](LightScene& s) { MoveVector(*s.effect, 0, {9, 14}); };
    auto spread = [](LightScene& s) {
        auto* d = dynamic_cast<VoLightCastVectorData*>(s.effect->LightVectors.Get()[0].GetAuxData());
        d->Spread.Set(d->Spread.Get() + 35.0f);
    };
    std::vector<Step<LightScene>> steps = CommonSteps<LightScene>(move, spread);
    steps.push_back({"a second vector", [](LightScene& s) {
                         AddVector(*s.effect, {20, 20}, {60, 30}), s.Changed();
                     }});
    steps.push_back({"the first vector moved off", [](LightScene& s) {
                         MoveVector(*s.effect, 0, {-30, 40}), s.Changed();
                     }});
    steps.push_back({"a protect stroke", [](LightScene& s) {
                         s.effect->ProtectStrokes.Get().push_back(
                             MakeProtectStroke({VoPoint(50, 60), VoPoint(90, 70)}, VoBrush(), 1.0f, false));
                         s.Changed();
                     }});
    steps.push_back(
        {"the strokes removed", [](LightScene& s) { s.effect->ProtectStrokes.Get().clear(), s.Changed(); }});
    for (auto& step : TextureFileSteps<LightScene>(+[](LightScene& s) {
             return dynamic_cast<VoLightCastVectorData*>(s.effect->LightVectors.Get()[0].GetAuxData());
         }))
        steps.push_back(step);
    steps.push_back(
        {"every vector removed", [](LightScene& s) { s.effect->LightVectors.Get().clear(), s.Changed(); }});
    RunSteps(scene, steps);
}

TEST_F(CasterReRender, RadialCasterKeptLayerMatchesAFreshRenderAfterEveryStep) {
    RadialScene scene;
    AddEllipse(*scene.effect, {80, 60}, 35);
    auto move = [](RadialScene& s) {
        VoEllipse2d& e = s.effect->Ellipses.Get()[0];
        e.Center.Set({e.Center.Get().x + 11, e.Center.Get().y - 7});
    };
    auto blur = [](RadialScene& s) {
        auto* d = dynamic_cast<VoRadialLightCastData*>(s.effect->Ellipses.Get()[0].GetAuxData());
        d->BlurAmount.Set(d->BlurAmount.Get() + 20.0f);
    };
    std::vector<Step<RadialScene>> steps = CommonSteps<RadialScene>(move, blur);
    steps.push_back({"a second ellipse", [](RadialScene& s) {
                         AddEllipse(*s.effect, {30, 30}, 20), s.Changed();
                     }});
    steps.push_back({"the first ellipse shrunk", [](RadialScene& s) {
                         s.effect->Ellipses.Get()[0].Radii.Set({12.0, 9.0});
                         s.Changed();
                     }});
    for (auto& step : TextureFileSteps<RadialScene>(+[](RadialScene& s) {
             return dynamic_cast<VoRadialLightCastData*>(s.effect->Ellipses.Get()[0].GetAuxData());
         }))
        steps.push_back(step);
    steps.push_back({"every ellipse flat", [](RadialScene& s) {
                         for (VoEllipse2d& e : s.effect->Ellipses.Get())
                             e.Radii.Set({0.0, 0.0});
                         s.Changed();
                     }});
    RunSteps(scene, steps);
}

}  // namespace caster_rerender
