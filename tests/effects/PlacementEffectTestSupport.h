// What the tests of the placement effects (the perspective light, shadow play) share: adding a placement
// with the current settings, a white texture, the checks of a record's copy, a new layer, a rescale and
// the first render's door frame,
// a panel fixture that records what reaches the effect, the resource folder with the door picture, and
// an abort after a number of checks.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "EffectTestSupport.h"
#include "core/actions/VoActionData.h"
#include "core/actions/VoActionHandler.h"
#include "core/actions/VoPanelLinkTable.h"
#include "core/init/ModuleInit.h"
#include "core/progress/RenderProgress.h"
#include "core/progress/VoAbort.h"
#include "document/loading/VoImageLoading.h"
#include "document/messages/DocumentMessages.h"
#include "effects/messages/EffectMessages.h"
#include "effects/surfacelight/LightMaskParameters.h"
#include "effects/surfacelight/VoPlacementLightRecord.h"
#include "image/core/VoTypedImage.h"
#include "render/placements/VoPlacement.h"
#include "render/shading/VoShading.h"
#include "support/ActionSpy.h"
#include "support/ScriptTestPicture.h"

namespace placement_test {

// A placement centred at c, w x h, with a copy of the effect's current settings.
template <class Effect>
void AddPlacement(Effect& effect, VoDPoint2d c, double w, double h) {
    VoPlacement p;
    p.transform.Center = c;
    p.transform.Scale = VoDPoint2d(w, h);
    effect.Settings().Clone(p.auxData);
    effect.Placements.Get().push_back(p);
}

inline VoSmartPtr<VoImage> White(int32_t w, int32_t h) {
    VoSmartPtr<VoImage> t(new VoTypedImageAlphaByte(w, h));
    t->Fill(PxRgba64(65535, 65535, 65535, 65535));
    return t;
}

// The members every placement light's record keeps, set to values other than their defaults: the
// texture path and the last texture's name and softness as given, blur 4.5, colour (1, 2, 3, 4),
// opacity 0.75, the perspective's top left at (0.25, 0), inverted.
struct RecordValues {
    const char* texture;
    const char* lastTexture;
    float softness;
};
inline void SetRecord(VoPlacementLightRecord& r, const RecordValues& v) {
    r.LCTexturePath.Set(v.texture);
    r.BlurAmount.Set(4.5f);
    r.Color.Set(PxRgba64(1, 2, 3, 4));
    r.Opacity.Set(0.75f);
    r.Softness.Set(v.softness);
    r.LastTexture.Set(v.lastTexture);
    r.Perspective.Get().SetTopLeft(VoDPoint2d(0.25, 0));
    r.Invert.Set(true);
}
inline void ExpectRecord(const VoPlacementLightRecord& r, const RecordValues& v) {
    EXPECT_EQ(r.LCTexturePath.Get(), v.texture);
    EXPECT_FLOAT_EQ(r.BlurAmount.Get(), 4.5f);
    EXPECT_EQ(r.Color.Get(), PxRgba64(1, 2, 3, 4));
    EXPECT_FLOAT_EQ(r.Opacity.Get(), 0.75f);
    EXPECT_FLOAT_EQ(r.Softness.Get(), v.softness);
    EXPECT_EQ(r.LastTexture.Get(), v.lastTexture);
    EXPECT_DOUBLE_EQ(r.Perspective.Get().GetTopLeft().x, 0.25);
    EXPECT_TRUE(r.Invert.Get());
}

// A placement record's copy shares the texture picture and owns its values: the copy's opacity set to
// 0.1 leaves the source's as it was.
template <class Record>
void ExpectCopySharesTheTextureAndOwnsItsValues(Record& source, Record& copy) {
    EXPECT_EQ(copy.TextureImage.Get(), source.TextureImage.Get());
    const float opacity = source.Opacity.Get();
    copy.Opacity.Set(0.1f);
    EXPECT_FLOAT_EQ(source.Opacity.Get(), opacity);
}

// A new layer of the effect has its kind code and compose default, and its file holds neither the
// compose type nor the Init flag.
template <class Effect>
void ExpectNewLayer(Effect& effect, VoID kindCode, uint32_t compose) {
    VoID kind = 0;
    EXPECT_EQ(effect.GetKindCode(kind), kindCode);
    EXPECT_EQ(effect.ComposeType.Get(), compose);
    const std::string text = effect_test::StreamedText(effect);
    EXPECT_EQ(text.find("ComposeType"), std::string::npos);
    EXPECT_EQ(text.find("Init"), std::string::npos);
}

// Rescaling from 640 x 480 to 1280 x 960 doubles the first frame (centred at x 100, 40 wide) and drops
// the protect mask.
template <class Effect>
void ExpectRescaleDoublesTheFirstFrame(Effect& effect) {
    effect.EnsureProtectMask(4, 4);
    effect.SetResolution(VoDPoint2d(640, 480));
    effect.ApplyResolutionChange(VoDPoint2d(1280, 960));
    EXPECT_DOUBLE_EQ(effect.Placements.Get()[0].transform.Center.x, 200.0);
    EXPECT_DOUBLE_EQ(effect.Placements.Get()[0].transform.Scale.x, 80.0);
    EXPECT_EQ(effect.GetProtectMask(), nullptr);
}

// After the first render of a new layer: one frame, centred where given and as wide as given, with the
// door texture (read once and kept) in an opaque colour.
template <class Effect>
void ExpectTheDoorFrame(Effect& e, VoDPoint2d centre, double width) {
    ASSERT_EQ(e.Placements.Get().size(), 1u);
    EXPECT_TRUE(e.Init.Get());
    const VoSimpleTransform& frame = e.Placements.Get()[0].transform;
    EXPECT_DOUBLE_EQ(frame.Center.x, centre.x);
    EXPECT_DOUBLE_EQ(frame.Center.y, centre.y);
    EXPECT_NEAR(frame.Scale.x, width, 1e-4);
    ASSERT_NE(e.RecordOf(0), nullptr);
    EXPECT_EQ(e.RecordOf(0)->LCTexturePath.Get(), Effect::kDoorTexture);
    EXPECT_TRUE(e.RecordOf(0)->TextureImage);
    EXPECT_EQ(e.RecordOf(0)->Color.Get().a, 65535);
}

// The effect, recording every action that reaches it.
template <class Effect>
class Recording : public Effect {
public:
    bool ReceiveAction(VoID type, int32_t id, VoActionData* data) override {
        received.emplace_back(type, id);
        return Effect::ReceiveAction(type, id, data);
    }
    std::vector<std::pair<VoID, int32_t>> received;
};

// A recording effect with its panel links built, and a spy on the render requests.
template <class Effect>
struct Panel : ::testing::Test {
    void SetUp() override {
        if (!ModuleInit::HasRun()) ModuleInit::RunAll();
        effect = VoSmartPtr<Recording<Effect>>(new Recording<Effect>());
        spy.Watch(docview_msg::kRenderAgain);
        spy.Watch(edit_msg::kRecordStep);
        effect->BuildControls(nullptr, effect.Get());
    }
    void TearDown() override { effect->DisconnectControls(); }
    void Send(VoID type, int32_t id, VoActionData* data = nullptr) {
        VoActionHandler::Get().SendAction(VoFilePair(type, id), data);
    }
    // The same by the name of a message or a panel parameter, and the effect's answer to one.
    template <class Named>
    void Send(const Named& named, VoActionData* data = nullptr) {
        Send(named.type, named.id, data);
    }
    template <class Named>
    VoSmartPtr<VoActionData> Answer(const Named& named) {
        return effect->MakeActionData(nullptr, named.type, named.id);
    }
    // The tool's selection of index 7, outside a list of three whose third is selected: the first is
    // selected instead, with no render asked for.
    void ExpectASelectionOutsideTheListSelectsTheFirst() {
        effect->Placements.Get().SelectOnly(2);
        spy.seen.clear();
        VoSmartPtr<VoActionData> seven(new VoInt32ActionData(7));
        Send(placement_msg::kSelect, seven.Get());
        EXPECT_TRUE(effect->Placements.Get()[0].Selected);
        EXPECT_FALSE(effect->Placements.Get()[2].Selected);
        EXPECT_FALSE(spy.AskedForRender());
    }
    // Every pair of the effect's two tables, then the lighting part's.
    static std::vector<std::pair<VoID, int32_t>> AllPairs() {
        std::vector<std::pair<VoID, int32_t>> pairs;
        for (const auto* table : {&Effect::DirectLinks(), &Effect::RecordedLinks()})
            for (const VoPanelLink& row : table->Rows())
                pairs.emplace_back(row.type, row.id);
        for (const VoPanelLink& row : VoShading::LightingLinks().Rows())
            pairs.emplace_back(row.type, row.id);
        return pairs;
    }
    // Every pair reaches the effect once while connected, none after the disconnect.
    void ExpectEveryPairOnceAndNoneAfterDisconnect() {
        const auto pairs = AllPairs();
        for (const auto& [type, id] : pairs)
            Send(type, id);
        EXPECT_EQ(effect->received, pairs);
        effect->DisconnectControls();
        effect->received.clear();
        for (const auto& [type, id] : pairs)
            Send(type, id);
        EXPECT_TRUE(effect->received.empty());
    }
    VoSmartPtr<Recording<Effect>> effect;
    ActionSpy spy;
};

// The resource folder holds the door picture, as installed.
struct DoorResources : effect_test::EffectSettings {
    void SetUp() override {
        EffectSettings::SetUp();
        std::filesystem::create_directories(Native("SurfaceLight"));
        std::filesystem::copy_file(
            std::string(ORVELLE_SOURCE_ROOT) + "/resources/Orvelle/SurfaceLight/door1.png",
            Native("SurfaceLight\\door1.png"));
    }
};

// A render-abort hook that lets the given number of checks pass, then asks to abort.
inline int& AbortChecksLeft() {
    static int left = 0;
    return left;
}
inline bool AbortAfterChecks() {
    return --AbortChecksLeft() < 0;
}

// Renders the document once for each count of checks after which the user aborts: each render must end
// by VoAbort.
template <class Document>
void ExpectAbortAfterEachCount(Document& doc, std::initializer_list<int> counts) {
    SetRenderAbortEnabled(true);
    for (int checks : counts) {
        AbortChecksLeft() = checks;
        SetRenderAbortHook(&AbortAfterChecks);
        EXPECT_THROW(doc.Render(), VoAbort) << checks;
        SetRenderAbortHook(nullptr);
    }
}

// scripts/make_test_picture.py's picture at 480 x 360; null when the script cannot run.
inline VoSmartPtr<VoImage> ScriptTestPicture() {
    return test_support::ScriptTestPicture(480, 360);
}

}  // namespace placement_test
