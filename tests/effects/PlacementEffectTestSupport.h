// What the tests of the placement effects (the perspective light, shadow play) share: adding a placement
// with the current settings, a white texture, a panel fixture that records what reaches the effect,
// the resource folder with the door picture, and an abort after a number of checks.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "EffectTestSupport.h"
#include "core/actions/VoActionHandler.h"
#include "core/actions/VoPanelLinkTable.h"
#include "core/init/ModuleInit.h"
#include "core/progress/RenderProgress.h"
#include "core/progress/VoAbort.h"
#include "document/loading/VoImageLoading.h"
#include "document/messages/DocumentMessages.h"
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
        spy.Watch(docview_msg::kRenderAgain.type, docview_msg::kRenderAgain.id);
        spy.Watch(edit_msg::kRecordStep.type, edit_msg::kRecordStep.id);
        effect->BuildControls(nullptr, effect.Get());
    }
    void TearDown() override { effect->DisconnectControls(); }
    void Send(VoID type, int32_t id, VoActionData* data = nullptr) {
        VoActionHandler::Get().SendAction(type, id, data);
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
