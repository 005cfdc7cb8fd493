// The lighting set: its lights and list in both encodings, copies, and the lighting panel's links.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "core/StreamTestSupport.h"
#include "core/actions/VoActionHandler.h"
#include "core/actions/VoPanelLinkTable.h"
#include "document/layers/VoEffectLayer.h"
#include "document/messages/DocumentMessages.h"
#include "render/shading/VoLightListActionData.h"
#include "render/shading/VoShading.h"
#include "support/ByteStream.h"

namespace {

// The action type that the set's controls send and ask under; the ids in the 77xx and 79xx ranges
// below pick the value.
constexpr VoID kShad = VoShading::kActionType;

// An effect carrying the lighting set the way every carrying kind does, recording its dirty calls.
class ShadedEffect : public VoEffectLayer, public VoShading {
public:
    VO_CLASS_NAME("VoTestShadedEffect")
    ShadedEffect() : VoShading(this, this, this) {}

    // Counts only calls that dirty the whole bounds, then passes the call on so that the layer
    // behaves as usual.
    void SetDirty(bool dirty, bool wholeBounds) override {
        if (dirty && wholeBounds) ++wholeDirties;
        VoEffectLayer::SetDirty(dirty, wholeBounds);
    }
    // Both bases have their own version of the control methods, so each override here calls the
    // two in turn, the layer first.
    void BuildControls(VoStreamable* context, VoEffectLayer* layer) override {
        VoEffectLayer::BuildControls(context, layer);
        VoShading::BuildControls(context, layer);
    }
    void DisconnectControls() override {
        VoEffectLayer::DisconnectControls();
        VoShading::DisconnectControls(this);
    }
    void RefreshControls() override {
        VoEffectLayer::RefreshControls();
        VoShading::RefreshControls();
    }
    // Goes straight to the lighting set, so a false or null answer in the tests below is the set's
    // own.
    bool ReceiveAction(VoID type, int32_t id, VoActionData* data) override {
        return VoShading::ReceiveAction(type, id, data);
    }
    VoSmartPtr<VoActionData> MakeActionData(void* requester, VoID type, int32_t id) override {
        return VoShading::MakeActionData(requester, type, id);
    }

    int wholeDirties = 0;
};

// Records the ids sent under one action type.
struct Recorder : VoAction {
    VO_CLASS_NAME("VoTestShadingRecorder")
    void Execute(void*, VoID type, int32_t id, VoActionData*) override { sent.emplace_back(type, id); }
    std::vector<std::pair<VoID, int32_t>> sent;
};

std::string TextOf(VoSleekStreaming& o) {
    auto s = EmptyTextStream();
    o.WriteTo(*s);
    return Contents(*s);
}

std::string BinaryOf(VoSleekStreaming& o) {
    VoMemoryStream s;
    s.Open();
    o.WriteTo(s);
    return Contents(s);
}

void ReadBack(VoSleekStreaming& o, const std::string& bytes, bool binary) {
    if (binary) {
        o.ReadFrom(*test_support::StreamOf(bytes));
    } else {
        o.ReadFrom(*TextStream(bytes));
    }
}

// Counts plain substring hits, so a word inside a longer name counts as well. The search resumes
// one character on, which keeps it moving after a hit.
size_t Count(const std::string& text, const std::string& word) {
    size_t n = 0;
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
        ++n;
    return n;
}

// The text of an effect whose "LightList" block holds the given elements.
std::string WithLightBlock(const std::string& elements) {
    // A fresh effect supplies the surrounding text. The cut runs from the brace that follows
    // "LightList" to the first closing brace after "VoShadingLight", so it depends on a fresh
    // effect writing a light.
    ShadedEffect e;
    std::string text = TextOf(e);
    const size_t open = text.find('{', text.find("LightList"));
    const size_t close = text.find('}', text.find("VoShadingLight"));
    return text.substr(0, open + 1) + elements + text.substr(close);
}

TEST(ShadingStreamTest, NewEffectWritesOneDefaultLightAndReadsBackTheSame) {
    ShadedEffect e;
    const std::string text = TextOf(e);
    EXPECT_EQ(Count(text, "LightList"), 1u) << text;
    EXPECT_EQ(Count(text, "VoShadingLight"), 1u) << text;
    // Values at their defaults are left out, so the list block holds just the light's name. These
    // keys must not occur at all.
    for (const char* key : {"LightDir", "ShadowDir", "LightIntensity", "Ambient", "HideShadows",
                            "LinkShadows", "Antiglare", "Caustic", "EdgeIllumination", "DocumentShadows"})
        EXPECT_EQ(Count(text, key), 0u) << key << "\n" << text;

    ShadedEffect back;
    back.ReadFrom(*TextStream(text));
    ASSERT_EQ(back.LightList.Get().size(), 1u);
    EXPECT_EQ(TextOf(back), text);
}

TEST(ShadingStreamTest, LightAwayFromTheDefaultDirectionWritesBothDirections) {
    // The direction differs from the default, so both direction members are written. The intensity
    // of 75 is the default and is left out.
    VoShadingLight light(VoPolar(0.25f, 0.8f), 75.0f, VoShadingLight::kOpaqueWhite, 50.0f,
                         VoShadingLight::kOpaqueBlack, 10.0f, 20.0f, 1);
    const std::string text = TextOf(light);
    EXPECT_NE(text.find("LightDir(0.25,0.8)"), std::string::npos) << text;
    EXPECT_NE(text.find("ShadowDir(0.25,0.8)"), std::string::npos) << text;
    EXPECT_EQ(Count(text, "LightIntensity"), 0u) << text;
}

TEST(ShadingStreamTest, ListBlockReplacesTheDefaultLight) {
    {
        ShadedEffect e;
        // An empty block means no lights, not the default one. It is written again as an empty
        // block, so the state survives another round.
        e.ReadFrom(*TextStream(WithLightBlock("")));
        EXPECT_TRUE(e.LightList.Get().empty());
        const std::string again = TextOf(e);
        EXPECT_EQ(Count(again, "LightList"), 1u) << again;
        EXPECT_EQ(Count(again, "VoShadingLight"), 0u) << again;
    }
    {
        ShadedEffect e;
        // The element names are not checked: each block becomes a light whatever it is called.
        // Values it does not give come from the default light, here type 1 and intensity 75.
        e.ReadFrom(*TextStream(WithLightBlock(" Anything { LightIntensity(3) } Other { LightType(2) } ")));
        ASSERT_EQ(e.LightList.Get().size(), 2u);
        EXPECT_EQ(e.LightList.Get()[0].LightIntensity.Get(), 3.0f);
        EXPECT_EQ(e.LightList.Get()[0].LightType.Get(), 1);
        EXPECT_EQ(e.LightList.Get()[1].LightIntensity.Get(), 75.0f);
        EXPECT_EQ(e.LightList.Get()[1].LightType.Get(), 2);
    }
}

// Adds a second light and changes the set's own values. A value left at its default would be
// missing from the stream, and the round trip would show nothing about it. The fractions are exact
// in binary, so the readers can compare without a tolerance.
void SetEveryValue(ShadedEffect& e) {
    VoShadingLight second;
    second.LightDir.Set(VoPolar(0.125f, 0.25f));
    second.ShadowDir.Set(VoPolar(-0.5f, 1.0f));
    second.LightIntensity.Set(12.5f);
    second.LightColor.Set(PxRgba64{65535, 0, 32768, 65535});
    second.Specular.Set(2.5f);
    second.ShadowIntensity.Set(7.0f);
    second.ShadowColor.Set(PxRgba64{0, 65535, 0, 0});
    second.ShadowHeight.Set(3.0f);
    second.ShadowRadius.Set(4.0f);
    second.LightType.Set(3);
    second.FadingLight.Set(true);
    second.Feather.Set(9.0f);
    second.FeatherDistance.Set(300.0f);
    // The list stores a copy, so the light has to be complete before it is added. The first light
    // stays at its defaults.
    e.LightList.Get().push_back(second);
    e.Ambient.Set(PxRgba64{0, 65535, 65535, 0});
    e.HideShadows.Set(true);
    e.LinkShadows.Set(false);
    e.Antiglare.Set(0.25f);
    e.BalanceShading.Set(true);
    e.ShadePhoto.Set(true);
    e.Caustic.Set(true);
    e.EdgeIllumination.Set(false);
    e.DocumentShadows.Set(true);
}

TEST(ShadingStreamTest, EveryMemberRoundTripsInBothEncodings) {
    ShadedEffect out;
    SetEveryValue(out);
    // One source is written in both encodings, and each result is read into a fresh effect, so
    // nothing carries over between the two.
    for (bool binary : {false, true}) {
        const std::string bytes = binary ? BinaryOf(out) : TextOf(out);
        ShadedEffect back;
        ReadBack(back, bytes, binary);
        const char* kind = binary ? "binary" : "text";
        ASSERT_EQ(back.LightList.Get().size(), 2u) << kind;
        const VoShadingLight& l = back.LightList.Get()[1];
        EXPECT_EQ(l.LightDir.Get(), VoPolar(0.125f, 0.25f)) << kind;
        EXPECT_EQ(l.ShadowDir.Get(), VoPolar(-0.5f, 1.0f)) << kind;
        EXPECT_EQ(l.LightIntensity.Get(), 12.5f) << kind;
        EXPECT_EQ(l.LightColor.Get().b, 32768) << kind;
        EXPECT_EQ(l.Specular.Get(), 2.5f) << kind;
        EXPECT_EQ(l.ShadowIntensity.Get(), 7.0f) << kind;
        EXPECT_EQ(l.ShadowColor.Get().g, 65535) << kind;
        EXPECT_EQ(l.ShadowColor.Get().a, 0) << kind;
        EXPECT_EQ(l.ShadowHeight.Get(), 3.0f) << kind;
        EXPECT_EQ(l.ShadowRadius.Get(), 4.0f) << kind;
        EXPECT_EQ(l.LightType.Get(), 3) << kind;
        EXPECT_TRUE(l.FadingLight.Get()) << kind;
        EXPECT_EQ(l.Feather.Get(), 9.0f) << kind;
        EXPECT_EQ(l.FeatherDistance.Get(), 300.0f) << kind;
        EXPECT_EQ(back.Ambient.Get().r, 0) << kind;
        EXPECT_EQ(back.Ambient.Get().a, 0) << kind;
        EXPECT_TRUE(back.HideShadows.Get()) << kind;
        EXPECT_FALSE(back.LinkShadows.Get()) << kind;
        EXPECT_EQ(back.Antiglare.Get(), 0.25f) << kind;
        EXPECT_TRUE(back.BalanceShading.Get()) << kind;
        EXPECT_TRUE(back.ShadePhoto.Get()) << kind;
        EXPECT_TRUE(back.Caustic.Get()) << kind;
        EXPECT_FALSE(back.EdgeIllumination.Get()) << kind;
        EXPECT_TRUE(back.DocumentShadows.Get()) << kind;
        // Writing the effect that was read must give identical bytes, which also covers values
        // that have no check of their own above.
        EXPECT_EQ(binary ? BinaryOf(back) : TextOf(back), bytes) << kind;
    }
}

TEST(ShadingCopyTest, AssignCopiesLightsIndependentlyAndKeepsOwnTargets) {
    ShadedEffect source;
    SetEveryValue(source);
    ShadedEffect copy;
    // The target starts with no lights, so Assign has to add them rather than only overwrite
    // existing ones.
    copy.LightList.Get().clear();
    copy.VoShading::Assign(source);
    EXPECT_EQ(TextOf(copy), TextOf(source));
    // The link to the owning effect is not part of the copied values. If it were, the copy's panel
    // would dirty the source.
    EXPECT_EQ(copy.OwningEffect(), &copy);

    // The lights are copied, not shared: the source keeps its 75.
    copy.LightList.Get()[0].LightIntensity.Set(1.0f);
    EXPECT_EQ(source.LightList.Get()[0].LightIntensity.Get(), 75.0f);

    // The copy's panel dirties the copy, not its source.
    VoFloatActionData v(5.0f, false);
    EXPECT_TRUE(copy.ReceiveAction(kShad, 7701, &v));
    EXPECT_EQ(copy.wholeDirties, 1);
    EXPECT_EQ(source.wholeDirties, 0);

    // Surplus lights of the target go.
    ShadedEffect shorter;
    // The copy holds 2 lights and the source 1, so one has to be removed.
    copy.VoShading::Assign(shorter);
    EXPECT_EQ(copy.LightList.Get().size(), 1u);
}

class ShadingLinksTest : public ::testing::Test {
protected:
    // Listens for the render request and the undo step, the two messages a change in the panel may
    // send. The handler is shared by the whole program and the fixture serves as the key of the
    // registration, so TearDown has to remove both under the same key.
    void SetUp() override {
        for (auto [type, id] : {std::pair{docview_msg::kRenderAgain.type, docview_msg::kRenderAgain.id},
                                std::pair{edit_msg::kRecordStep.type, edit_msg::kRecordStep.id}})
            VoActionHandler::Get().AddRecipient(recorder, this, VoFilePair(type, id));
    }
    void TearDown() override {
        VoActionHandler::Get().RemoveRecipient(this, docview_msg::kRenderAgain);
        VoActionHandler::Get().RemoveRecipient(this, edit_msg::kRecordStep);
    }

    float FloatShown(int32_t id) {
        // The smart pointer keeps the payload alive while the cast pointer reads from it. A
        // payload of another kind fails the expectation and returns -1 instead of being
        // dereferenced.
        VoSmartPtr<VoActionData> d = effect.MakeActionData(nullptr, kShad, id);
        auto* f = dynamic_cast<VoFloatActionData*>(d.Get());
        EXPECT_NE(f, nullptr) << id;
        return f ? f->GetValue() : -1.0f;
    }
    bool BoolShown(int32_t id) {
        VoSmartPtr<VoActionData> d = effect.MakeActionData(nullptr, kShad, id);
        auto* b = dynamic_cast<VoBoolActionData*>(d.Get());
        EXPECT_NE(b, nullptr) << id;
        return b && b->GetBool();
    }
    // Sends a value as a slider does and returns whether the set took it. The update flag decides
    // whether a render and an undo step are asked for.
    bool SendFloat(int32_t id, float v, bool update = true) {
        VoFloatActionData d(v, update);
        return effect.ReceiveAction(kShad, id, &d);
    }
    bool SendBool(int32_t id, bool v, bool update = true) {
        VoBoolActionData d(v, update);
        return effect.ReceiveAction(kShad, id, &d);
    }

    ShadedEffect effect;
    VoSmartPtr<Recorder> recorder{new Recorder};
};

TEST_F(ShadingLinksTest, AmbientAndAntiglareScaling) {
    // The default alpha is 32767, and 32767 * 100 / 65535 = 49.9992.
    EXPECT_NEAR(FloatShown(7707), 49.9992f, 0.0001f);
    EXPECT_EQ(FloatShown(7708), 100.0f);

    struct Case {
        float sent;
        // A percent is worth 655.34 steps of alpha, so 50 gives 32767 and 100 gives 65534, one
        // short of the maximum. 250 would overflow 16 bits and is held at 65535, and -10 is held
        // at 0.
        uint16_t alpha;
    } ambient[] = {{100.0f, 65534}, {50.0f, 32767}, {0.0f, 0}, {250.0f, 65535}, {-10.0f, 0}};
    for (const Case& c : ambient) {
        EXPECT_TRUE(SendFloat(7707, c.sent));
        EXPECT_EQ(effect.Ambient.Get().a, c.alpha) << c.sent;
    }
    SendFloat(7707, 100.0f);
    // Reading divides by 65535, so the 65534 stored for 100 comes back as 99.99847.
    EXPECT_NEAR(FloatShown(7707), 99.99847f, 0.0001f);

    // The slider runs against the member: 30 stores 1 - 0.3 = 0.7, and reading turns it round
    // again. The untouched member is 0 and therefore shows 100.
    EXPECT_TRUE(SendFloat(7708, 30.0f));
    EXPECT_NEAR(effect.Antiglare.Get(), 0.7f, 1e-6f);
    EXPECT_NEAR(FloatShown(7708), 30.0f, 1e-4f);
    // Set directly, past the slider. -0.5 would show as 150 and 1.5 as -50, so the shown value is
    // held within 0 to 100.
    effect.Antiglare.Set(-0.5f);
    EXPECT_EQ(FloatShown(7708), 100.0f);
    effect.Antiglare.Set(1.5f);
    EXPECT_EQ(FloatShown(7708), 0.0f);

    // A chosen ambient colour brings its own alpha.
    VoColorActionData colour(PxRgba64{1, 2, 3, 400});
    // The colour replaces all four channels, so the ambient slider moves with it: alpha 400 shows
    // as about 0.61.
    EXPECT_TRUE(effect.ReceiveAction(kShad, 7717, &colour));
    EXPECT_EQ(effect.Ambient.Get().a, 400);
    EXPECT_NEAR(FloatShown(7707), 400 * 100.0f / 65535.0f, 1e-4f);
}

TEST_F(ShadingLinksTest, InvertedFlagsAndPlainFlags) {
    // The control says "shown" while the member says "hidden", so the value is inverted both when
    // sent and when read. 7901 works the same way; 7721 and 7723 are passed as they are.
    EXPECT_TRUE(BoolShown(7720));  // shadows shown
    EXPECT_TRUE(SendBool(7720, false));
    EXPECT_TRUE(effect.HideShadows.Get());
    EXPECT_FALSE(BoolShown(7720));
    EXPECT_TRUE(SendBool(7901, false));
    EXPECT_TRUE(effect.DocumentShadows.Get());
    EXPECT_FALSE(BoolShown(7901));
    EXPECT_TRUE(SendBool(7721, true));
    EXPECT_TRUE(effect.BalanceShading.Get());
    EXPECT_TRUE(SendBool(7723, true));
    EXPECT_TRUE(BoolShown(7723));
}

TEST_F(ShadingLinksTest, UpdateFlagDecidesTheRenderRequestAndLinkShadowsDirtiesNothing) {
    // With the update flag on, a change dirties the effect and then asks for a render and an undo
    // step, in that order.
    EXPECT_TRUE(SendFloat(7701, 20.0f, true));
    EXPECT_EQ(effect.LightList.Get()[0].LightIntensity.Get(), 20.0f);
    EXPECT_EQ(effect.wholeDirties, 1);
    ASSERT_EQ(recorder->sent.size(), 2u);
    EXPECT_EQ(recorder->sent[0],
              std::make_pair(docview_msg::kRenderAgain.type, docview_msg::kRenderAgain.id));
    EXPECT_EQ(recorder->sent[1], std::make_pair(edit_msg::kRecordStep.type, edit_msg::kRecordStep.id));

    // With the flag off the effect is dirtied all the same, but no message goes out.
    EXPECT_TRUE(SendFloat(7702, 5.0f, false));
    EXPECT_EQ(effect.wholeDirties, 2);
    EXPECT_EQ(recorder->sent.size(), 2u);

    // This flag is stored and nothing more: even with the update flag on, it neither dirties the
    // effect nor sends a message.
    EXPECT_TRUE(SendBool(7722, false, true));
    EXPECT_FALSE(effect.LinkShadows.Get());
    EXPECT_FALSE(BoolShown(7722));
    EXPECT_EQ(effect.wholeDirties, 2);
    EXPECT_EQ(recorder->sent.size(), 2u);
}

TEST_F(ShadingLinksTest, LightDirectionMovesTheShadowWhateverTheLink) {
    // The link is switched off first to show that it is not consulted: the shadow direction
    // follows the light direction anyway.
    effect.LinkShadows.Set(false);
    VoActionDataPolar d(VoPolar(0.1f, 0.9f), false);
    EXPECT_TRUE(effect.ReceiveAction(kShad, 7700, &d));
    EXPECT_EQ(effect.LightList.Get()[0].LightDir.Get(), VoPolar(0.1f, 0.9f));
    EXPECT_EQ(effect.LightList.Get()[0].ShadowDir.Get(), VoPolar(0.1f, 0.9f));
    VoSmartPtr<VoActionData> shown = effect.MakeActionData(nullptr, kShad, 7700);
    auto* polar = dynamic_cast<VoActionDataPolar*>(shown.Get());
    ASSERT_NE(polar, nullptr);
    VoPolar p;
    polar->GetPolar(p);
    EXPECT_EQ(p, VoPolar(0.1f, 0.9f));
}

TEST_F(ShadingLinksTest, ColoursAndLightValuesAct) {
    VoColorActionData c(PxRgba64{10, 20, 30, 40});
    EXPECT_TRUE(effect.ReceiveAction(kShad, 7705, &c));
    EXPECT_EQ(effect.LightList.Get()[0].LightColor.Get().a, 40);
    EXPECT_TRUE(effect.ReceiveAction(kShad, 7706, &c));
    EXPECT_EQ(effect.LightList.Get()[0].ShadowColor.Get().r, 10);
    // The pointers reach into the first light of the list, so they hold only while the list is
    // neither resized nor replaced.
    const std::vector<std::pair<int32_t, const VoMemberTemplate<float>*>> floats{
        {7701, &effect.LightList.Get()[0].LightIntensity},
        {7702, &effect.LightList.Get()[0].ShadowIntensity},
        {7703, &effect.LightList.Get()[0].ShadowHeight},
        {7704, &effect.LightList.Get()[0].ShadowRadius},
        {7709, &effect.LightList.Get()[0].Specular}};
    float v = 1.0f;
    for (auto [id, member] : floats) {
        // Each id gets its own value, from 2 to 6, so an id tied to a neighbour's member would
        // show up.
        v += 1.0f;
        EXPECT_TRUE(SendFloat(id, v)) << id;
        EXPECT_EQ(member->Get(), v) << id;
        EXPECT_EQ(FloatShown(id), v) << id;
    }
}

TEST_F(ShadingLinksTest, WrongPayloadUnknownIdAndEmptyListChangeNothing) {
    // A payload of another kind is turned down: a bool for a float id, a bool for the list and a
    // float for a flag. Ids without an entry are refused too, and a refusal must neither dirty the
    // effect nor send a message.
    VoBoolActionData wrong(true);
    EXPECT_FALSE(effect.ReceiveAction(kShad, 7701, &wrong));
    EXPECT_FALSE(effect.ReceiveAction(kShad, 7750, &wrong));
    EXPECT_FALSE(SendFloat(7720, 1.0f));
    EXPECT_FALSE(SendFloat(7799, 1.0f));
    EXPECT_EQ(effect.MakeActionData(nullptr, kShad, 7799).Get(), nullptr);
    EXPECT_EQ(effect.wholeDirties, 0);
    EXPECT_TRUE(recorder->sent.empty());

    // The light ids act on the first light. Without one, a request has to answer null and a sent
    // value is refused; it must not add a light to hold it.
    effect.LightList.Get().clear();
    for (int32_t id : {7700, 7701, 7702, 7703, 7704, 7705, 7706, 7709})
        EXPECT_EQ(effect.MakeActionData(nullptr, kShad, id).Get(), nullptr) << id;
    EXPECT_FALSE(SendFloat(7701, 3.0f));
    EXPECT_TRUE(effect.LightList.Get().empty());
    EXPECT_EQ(effect.wholeDirties, 0);
    // The set's own values still answer.
    EXPECT_TRUE(SendFloat(7708, 30.0f));
}

TEST_F(ShadingLinksTest, LightListPayloadSharesTheListAndSendsItBack) {
    VoSmartPtr<VoActionData> d = effect.MakeActionData(nullptr, kShad, 7750);
    auto* lights = dynamic_cast<VoLightListActionData*>(d.Get());
    ASSERT_NE(lights, nullptr);
    // The payload carries the effect's own list and a reference to it, hence the count of 2. An
    // edit through it is in the effect at once.
    EXPECT_EQ(lights->GetList(), &effect.LightList.Get());
    EXPECT_EQ(effect.LightList.Get().GetRefCount(), 2u);
    lights->GetList()->front().LightIntensity.Set(9.0f);
    EXPECT_EQ(effect.LightList.Get()[0].LightIntensity.Get(), 9.0f);
    // Sending the same list back tells the effect about the edit: it is dirtied once, and the
    // render request and the undo step follow.
    EXPECT_TRUE(effect.ReceiveAction(kShad, 7750, lights));
    EXPECT_EQ(effect.wholeDirties, 1);
    EXPECT_EQ(recorder->sent.size(), 2u);
    // Dropping the payload gives its reference back. The cast pointer above must not be used after
    // this.
    d = nullptr;
    EXPECT_EQ(effect.LightList.Get().GetRefCount(), 1u);
}

TEST_F(ShadingLinksTest, AListHeldBeyondItsEffectKeepsItsLights) {
    // The light sphere keeps the list while its panel outlives a deleted layer.
    VoSmartPtr<VoLightList> held;
    {
        // Lives on the heap so that it can be destroyed while the list is still held.
        VoSmartPtr<ShadedEffect> gone(new ShadedEffect());
        gone->LightList.Get()[0].LightIntensity.Set(9.0f);
        VoSmartPtr<VoActionData> d = gone->MakeActionData(nullptr, kShad, 7750);
        auto* lights = dynamic_cast<VoLightListActionData*>(d.Get());
        ASSERT_NE(lights, nullptr);
        // A third reference beside those of the effect and the payload. At the end of the block
        // those two go and this one keeps the list alive.
        held = lights->GetList();
    }
    ASSERT_EQ(held->size(), 1u);
    EXPECT_EQ((*held)[0].LightIntensity.Get(), 9.0f);
    EXPECT_EQ(held->GetRefCount(), 1u);
    // The surviving list is still complete enough to take another light.
    held->push_back(VoShadingLight());
    EXPECT_EQ(held->size(), 2u);
}

TEST_F(ShadingLinksTest, ALightDraggedOnTheSphereRendersAgainWhileItMoves) {
    // Registers the set's links with the handler. Without this step the notice below would find no
    // recipient.
    effect.BuildControls(nullptr, &effect);
    // The sphere's notice while a light is dragged: no payload, the list already holds the move.
    VoActionHandler::Get().SendActionFrom(nullptr, shading_msg::kLightMoving, nullptr);
    EXPECT_EQ(effect.wholeDirties, 1);
    // A move asks for a render only. An undo step here would record one for every movement of the
    // drag.
    ASSERT_EQ(recorder->sent.size(), 1u);
    EXPECT_EQ(recorder->sent[0],
              std::make_pair(docview_msg::kRenderAgain.type,
                             docview_msg::kRenderAgain.id));  // no undo step until the release
    // After the links are removed the same notice has no effect, so both counts stay as they were.
    effect.DisconnectControls();
    VoActionHandler::Get().SendActionFrom(nullptr, shading_msg::kLightMoving, nullptr);
    EXPECT_EQ(effect.wholeDirties, 1);
    EXPECT_EQ(recorder->sent.size(), 1u);
}

TEST_F(ShadingLinksTest, LinksExistFromBuildToDisconnect) {
    effect.BuildControls(nullptr, &effect);
    // Goes through the set's own link table, so a row added later is checked as well. A null
    // answer would mean a control opens without a value.
    for (const VoPanelLink& row : VoShading::LightingLinks().Rows())
        EXPECT_NE(VoActionHandler::Get().RequestData(VoFilePair(row.type, row.id)).Get(), nullptr) << row.id;
    // A control's action reaches the set through the links.
    VoFloatActionData d(42.0f, false);
    VoActionHandler::Get().SendActionFrom(nullptr, shading::kShadowHeight, &d);
    // The action was sent through the handler, not to the effect, so this value shows that the
    // links also carry data inwards.
    EXPECT_EQ(effect.LightList.Get()[0].ShadowHeight.Get(), 42.0f);

    // The handler outlives the effect, so each link has to be gone by the time the effect is; a
    // request then answers null.
    effect.DisconnectControls();
    for (const VoPanelLink& row : VoShading::LightingLinks().Rows())
        EXPECT_EQ(VoActionHandler::Get().RequestData(VoFilePair(row.type, row.id)).Get(), nullptr) << row.id;
}

// Each slider of the lighting panel's file starts where a fresh lighting set puts it: the file's value is
// the one the set answers for the slider's id (the panel file once said 100, 0, 0 and 0 for the first four).
TEST(ShadingPanelFile, ItsSlidersStartWhereAFreshSetAnswers) {
    // The single table for both halves of the test: the sliders in the file and the answers of a
    // fresh set are each compared with it.
    const std::map<int32_t, float> shown{{7701, 75.0f}, {7709, 1.0f},  {7707, 50.0f}, {7708, 100.0f},
                                         {7702, 50.0f}, {7703, 10.0f}, {7704, 20.0f}};
    // Read whole and in binary, so that line endings reach the pattern unchanged. A file that
    // cannot be opened yields an empty text and fails at the comparison.
    std::ifstream in(std::string(ORVELLE_SOURCE_ROOT) + "/styles/Panels/Shading.iqu", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const std::string file = text.str();
    // Captures the value and the id of a slider whose action type is SHAD. Excluding braces before
    // Val keeps the match from running on into the next block.
    const std::regex slider(
        R"(VoCtrlSlider \{[^{}]*? Val\(([-0-9.]+)\) ActionType\(SHAD\) ActionID\((\d+)\))");
    std::map<int32_t, float> found;
    for (auto m = std::sregex_iterator(file.begin(), file.end(), slider); m != std::sregex_iterator(); ++m)
        found[std::stoi((*m)[2])] = std::stof((*m)[1]);
    // Comparing whole maps also catches a slider that is missing from the file or one that the
    // table does not list.
    EXPECT_EQ(found, shown);

    ShadedEffect fresh;
    for (const auto& [id, value] : shown) {
        auto answer = fresh.MakeActionData(nullptr, kShad, id);
        // The payload is checked before use, so an id without a float answer stops the test with
        // its number instead of reading through null.
        auto* number = dynamic_cast<VoFloatActionData*>(answer.Get());
        ASSERT_NE(number, nullptr) << id;
        EXPECT_NEAR(number->GetValue(), value, 0.001f) << id;  // the ambient's 32767 / 65535 is 49.9992 %
    }
}

}  // namespace
