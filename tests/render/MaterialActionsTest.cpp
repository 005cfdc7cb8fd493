// The material panel's actions and values, as tables over the control ids.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "MaterialTestSupport.h"
#include "core/actions/VoActionIDActionData.h"
#include "core/actions/VoSpecActionData.h"
#include "core/actions/VoStringPairActionData.h"
#include "core/settings/PathPreference.h"
#include "document/layers/VoLayer.h"
#include "os/testing_dialogs.h"

using namespace material_test;

namespace {

// The type codes that go with the control ids. A group's answer names its button by type and id,
// and the label texts and transform presses are sent under the same codes.
constexpr VoID kRmap = FourCC("RMAP");
constexpr VoID kBmap = FourCC("BMAP");
constexpr VoID kBevl = FourCC("BEVL");
constexpr VoID kEmap = FourCC("EMAP");
constexpr VoID kTmap = FourCC("TMAP");

// Stands in as the material's dirty target. It counts the calls, so a test can tell one
// notification from none or two, and keeps the last arguments.
struct CountingDirty : VoDirty {
    int calls = 0;
    bool lastDirty = false, lastWhole = false;
    void SetDirty(bool dirty, bool whole) override {
        ++calls;
        lastDirty = dirty;
        lastWhole = whole;
    }
};

// The update flag is true unless a test says otherwise, and a change sent with it is expected to
// ask for a render.
VoSmartPtr<VoActionData> Float(float v, bool update = true) {
    return VoSmartPtr<VoActionData>(new VoFloatActionData(v, update));
}
VoSmartPtr<VoActionData> Color(PxRgba64 c) {
    return VoSmartPtr<VoActionData>(new VoColorActionData(c));
}
VoSmartPtr<VoActionData> Pair(const VoString& first, const VoString& second) {
    return VoSmartPtr<VoActionData>(new VoStringPairActionData(first, second));
}
VoSmartPtr<VoActionData> Text(const VoString& text) {
    return VoSmartPtr<VoActionData>(new VoStringActionData(text));
}
// An empty path becomes a default CP_FileSpec, which plays the part of a chooser that returned no
// file.
VoSmartPtr<VoActionData> Spec(const std::string& path) {
    return VoSmartPtr<VoActionData>(new VoSpecActionData(path.empty() ? CP_FileSpec() : CP_FileSpec(path)));
}

// The material's written form. It serves as a snapshot to compare before and after an action, and
// as input for reading a second material.
std::string TextOf(VoStreamable& object) {
    auto s = EmptyTextStream();
    object.WriteTo(*s);
    return Contents(*s);
}

// A picture whose content does not matter: tests only ask whether it is still held, or whether it
// is the same object.
VoSmartPtr<VoImage> Marker(int32_t width = 1) {
    return VoSmartPtr<VoImage>(new VoTypedImage<PxRgbaBytes>(width, 1));
}

float FloatValue(const VoSmartPtr<VoActionData>& data) {
    // The cast gives null for a missing payload as well as for one of another kind. The failure is
    // recorded and an unlikely number returned, so the caller's comparison fails too, without a
    // crash.
    auto* f = dynamic_cast<VoFloatActionData*>(data.Get());
    EXPECT_NE(f, nullptr);
    return f ? f->GetValue() : -12345.0f;
}

// The (type, id) a choice group's answer names; (0, 0) for none.
std::pair<VoID, int32_t> Named(const VoSmartPtr<VoActionData>& data) {
    VoID type = 0;
    int32_t id = 0;
    // A null answer and a payload of another kind both fail the cast and leave (0, 0).
    if (auto* named = dynamic_cast<VoActionIDActionData*>(data.Get())) named->Get(type, id);
    return {type, id};
}

// Holds one material and a spy on what materials send. Tests that need default values in every
// case make their own fresh material, and the same spy sees its sends too.
struct MaterialPanel : Settings {
    void SetUp() override {
        Settings::SetUp();
        spy.WatchMaterialOutputs();
        // The first transform button of each map is watched as well, because the map buttons press
        // it as a side effect and tests check that press.
        for (auto [type, id] : {std::pair{kRmap, 8311}, {kBmap, 8511}, {kEmap, 8741}, {kTmap, 8851}})
            spy.Watch(type, id);
        // Dialog scripts are cleared before and after each test, so an answer left unused by one
        // test cannot serve a dialog in the next.
        os::testing::ClearDialogs();
    }
    void TearDown() override {
        os::testing::ClearDialogs();
        Settings::TearDown();
    }
    // Calls the material directly, with RMAP as the default type. The caller's smart pointer keeps
    // the payload alive for the length of the call.
    bool Send(int32_t id, const VoSmartPtr<VoActionData>& data = nullptr, VoID type = kRmap) {
        return m.ReceiveAction(type, id, data.Get());
    }
    // Looks the member up by its key, which ties a control id to a named member. The key must name
    // a float member, since the reference comes straight from the cast.
    VoMemberTemplate<float>& FloatMember(const char* key) {
        auto* member = dynamic_cast<VoMemberTemplate<float>*>(m.FindMember(key));
        EXPECT_NE(member, nullptr) << key;
        return *member;
    }
    // The ids sent to the render request and the undo record.
    std::vector<int32_t> RenderSends() const {
        // Keeps the order of sending and ignores everything else the spy saw, such as transform
        // presses and label texts.
        std::vector<int32_t> ids;
        for (const Sent& s : spy.seen)
            if (s.type == FourCC("DOCV") || s.type == FourCC("EDIT")) ids.push_back(s.id);
        return ids;
    }

    VoMaterial m;
    Spy spy;
};

// What one change that asks for a render must send. Comparing whole vectors also catches a
// missing, doubled or swapped send.
const std::vector<int32_t> kRender = {102, 30};

}  // namespace

TEST_F(MaterialPanel, FloatControlsSetTheirMemberInThePanelsUnitsAndAnswerTheInverse) {
    // How the panel's number maps to the member: unchanged, divided by 100, or 1 minus the
    // hundredth.
    enum Units { kAsIs, kPercent, kInverse };
    struct Case {
        int32_t id;
        const char* key;
        Units units;
    };
    const Case cases[] = {
        {8321, "Hue", kAsIs},
        {8322, "Sat", kAsIs},
        {8323, "Lum", kAsIs},
        {8324, "Softness", kAsIs},
        {8331, "Gloss", kPercent},
        {8332, "Reflection", kPercent},
        {8333, "Refraction", kPercent},
        {8334, "Silk", kPercent},
        {8335, "Specularity", kInverse},
        {8341, "Glassiness", kAsIs},
        {8501, "Bump", kAsIs},
        {8502, "BumpScale", kAsIs},
        {8601, "BevelRadius", kAsIs},
        {8602, "BevelDepth", kAsIs},
        {8603, "BevelPolish", kAsIs},
        {8733, "Environment", kAsIs},
        {8734, "EnvHue", kAsIs},
        {8735, "EnvSat", kAsIs},
        {8736, "EnvLum", kAsIs},
        {8737, "EnvSoftness", kAsIs},
        {8843, "Texture", kAsIs},
        {8844, "TextureHue", kAsIs},
        {8845, "TextureSat", kAsIs},
        {8846, "TextureLum", kAsIs},
        {8847, "TextureSoftness", kAsIs},
        {8848, "TextureScale", kAsIs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // The type is not looked at: any of the five (or another) selects by the id.
        EXPECT_TRUE(Send(c.id, Float(30), kBevl));
        // A panel value of 30 is stored as 30, 0.3 or 0.7.
        const float expected = c.units == kAsIs ? 30.0f : c.units == kPercent ? 0.3f : 0.7f;
        EXPECT_NEAR(FloatMember(c.key).Get(), expected, 1e-6f);
        // The answer must undo the conversion and give 30 again, asked under a different type than
        // the one it was set with.
        EXPECT_NEAR(FloatValue(m.MakeActionData(nullptr, kTmap, c.id)), 30.0f, 1e-4f);
        // Not clamped.
        EXPECT_TRUE(Send(c.id, Float(-250)));
        EXPECT_NEAR(FloatValue(m.MakeActionData(nullptr, kRmap, c.id)), -250.0f, 1e-3f);
    }
    // The loop left -250 in every control, and the inverse unit stores that as 1 + 2.5 = 3.5.
    EXPECT_NEAR(FloatMember("Specularity").Get(), 3.5f, 1e-6f);
}

TEST_F(MaterialPanel, OpacityControlsUseTheSixteenBitAlpha) {
    // Each row gives both alphas, so it also shows that a control leaves the other colour's alpha
    // at its default: 65535 for the main colour, 0 for dirt. 8337 and 8338 drive the same alpha in
    // opposite directions. Unlike the plain float controls, values outside 0 to 100 are clamped:
    // 150 gives 65535 and -20 gives 0.
    struct Case {
        int32_t id;
        float value;
        uint16_t mainAlpha;
        uint16_t dirtAlpha;
    };
    // 0.01 is single precision, just below a hundredth: 100 gives 65534.
    const Case cases[] = {
        {8337, 100, 65534, 0},    {8337, 50, 32767, 0},  {8338, 0, 65535, 0}, {8338, 100, 0, 0},
        {8339, 25, 65535, 16383}, {8337, 150, 65535, 0}, {8337, -20, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.id << " " << c.value);
        // A new material per row, because the expected values assume that the untouched alpha
        // still has its default.
        VoMaterial fresh;
        EXPECT_TRUE(fresh.ReceiveAction(kRmap, c.id, Float(c.value).Get()));
        EXPECT_EQ(fresh.mainColor.Get().a, c.mainAlpha);
        EXPECT_EQ(fresh.dirt.Get().a, c.dirtAlpha);
        // The opacity controls must leave the colour channels alone; these are the default reds.
        EXPECT_EQ(fresh.mainColor.Get().r, 65535);
        EXPECT_EQ(fresh.dirt.Get().r, 6553);
    }
    m.mainColor.Value().a = 65535;
    EXPECT_NEAR(FloatValue(m.MakeActionData(nullptr, kRmap, 8337)), 100.0f, 1e-4f);
    EXPECT_NEAR(FloatValue(m.MakeActionData(nullptr, kRmap, 8338)), 0.0f, 1e-4f);
    m.mainColor.Value().a = 65534;
    // 65534 / 65535 is 0.999985, so the panel shows 99.9985 and not a rounded 100.
    EXPECT_NEAR(FloatValue(m.MakeActionData(nullptr, kRmap, 8337)), 99.9985f, 1e-4f);
    m.dirt.Value().a = 13107;
    // 13107 is exactly a fifth of 65535, hence 20.
    EXPECT_NEAR(FloatValue(m.MakeActionData(nullptr, kRmap, 8339)), 20.0f, 1e-4f);
}

TEST_F(MaterialPanel, ColourControlsSetRedGreenBlueAndAnswerAllFour) {
    EXPECT_TRUE(Send(8336, Color(PxRgba64(1, 2, 3, 4))));
    // The payload's alpha of 4 is ignored and the material keeps its own 65535, since alpha
    // belongs to the opacity controls. Dirt likewise keeps 0 and not 10.
    EXPECT_EQ(m.mainColor.Get(), PxRgba64(1, 2, 3, 65535));
    EXPECT_TRUE(Send(8340, Color(PxRgba64(7, 8, 9, 10))));
    EXPECT_EQ(m.dirt.Get(), PxRgba64(7, 8, 9, 0));
    m.mainColor.Value().a = 1234;
    // Held in a named pointer because the cast below gives a raw pointer into the payload, which
    // must outlive the checks.
    const VoSmartPtr<VoActionData> answer = m.MakeActionData(nullptr, kRmap, 8336);
    auto* main = dynamic_cast<VoColorActionData*>(answer.Get());
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->GetColor(), PxRgba64(1, 2, 3, 1234));
    auto dirt = m.MakeActionData(nullptr, kRmap, 8340);
    ASSERT_NE(dynamic_cast<VoColorActionData*>(dirt.Get()), nullptr);
    EXPECT_EQ(dynamic_cast<VoColorActionData*>(dirt.Get())->GetColor(), PxRgba64(7, 8, 9, 0));
    EXPECT_TRUE(dirt->GetUpdate());
}

TEST_F(MaterialPanel, ARenderIsAskedForOnlyWithTheUpdateFlagAndTheNotifyFlag) {
    CountingDirty dirty;
    m.SetDirtyTarget(&dirty);
    // Without the update flag the member still changes, but nothing is sent and the dirty target
    // is not called.
    EXPECT_TRUE(Send(8331, Float(40, false)));
    EXPECT_NEAR(m.gloss.Get(), 0.4f, 1e-6f);
    EXPECT_TRUE(spy.seen.empty());
    EXPECT_EQ(dirty.calls, 0);

    EXPECT_TRUE(Send(8331, Float(41, true)));
    EXPECT_EQ(RenderSends(), kRender);
    EXPECT_EQ(dirty.calls, 1);
    EXPECT_TRUE(dirty.lastDirty && dirty.lastWhole);
    for (const Sent& s : spy.seen) {
        // Both sends name the material as their sender and carry no payload.
        EXPECT_EQ(s.sender, static_cast<void*>(&m));
        EXPECT_FALSE(s.data);
    }

    spy.seen.clear();
    // Switches off the other condition. The press of 8202 still sets the map, while the dirty
    // count stays at the 1 left by the step before.
    m.SetNotify(false);
    EXPECT_TRUE(Send(8202));  // a map change: members and resets, but no render
    EXPECT_EQ(m.reflectionMap.Get(), VoReflectionMapType::kG);
    EXPECT_TRUE(RenderSends().empty());
    EXPECT_EQ(dirty.calls, 1);
}

TEST_F(MaterialPanel, AMissingOrWrongPayloadAnswersFalseAndChangesNothing) {
    struct Case {
        int32_t id;
        VoSmartPtr<VoActionData> data;
    };
    // Each control is given no payload or one of the wrong kind: a colour for a float, a float for
    // a colour, a plain text where a pair is needed.
    const Case cases[] = {
        {8331, nullptr},    {8331, Color(PxRgba64())}, {8336, Float(1)}, {8340, nullptr},
        {8337, Text("50")}, {8701, Text("file.jpg")},  {8832, nullptr},  {8801, Float(2)},
        {91913, nullptr},   {84443, Float(1)},         {87773, nullptr}, {88883, Color(PxRgba64())},
    };
    // A successful preset press drops the map's picture, so finding this one afterwards shows that
    // the refused press of 8701 stopped before changing anything.
    m.SetPicture(VoMaterial::kEnvironmentMap, Marker());
    const std::string before = TextOf(m);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_FALSE(Send(c.id, c.data));
    }
    EXPECT_EQ(TextOf(m), before);
    EXPECT_TRUE(m.GetPicture(VoMaterial::kEnvironmentMap));
    EXPECT_TRUE(spy.seen.empty());
}

TEST_F(MaterialPanel, IdsWithoutAnActionAnswerFalse) {
    // The list mixes the group ids, which answer a value but cannot be pressed, with numbers just
    // beside real controls, such as 8406 and 8407 between the bump buttons 8405 and 8408, or 8723
    // after the last environment preset. A float payload is sent along, so the refusal does not
    // come merely from an absent payload.
    for (int32_t id : {8200, 8310, 8400, 8510, 8610, 8700, 8740, 8800, 8850, 8444, 8732, 8777,
                       8842, 8888, 9191, 8406, 8407, 8723, 8738, 8849, 0,    -1,   99999}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(Send(id, Float(1)));
    }
    EXPECT_TRUE(spy.seen.empty());
}

TEST_F(MaterialPanel, TransformAndBevelButtonsSetTheirChoiceAndGroupsAnswerTheirButton) {
    // One row per transform group: the id that is asked for the choice, the first of its six
    // buttons, and a way to read the stored letter.
    struct Group {
        VoID type;
        int32_t group;
        int32_t first;
        std::function<uint8_t()> value;
    };
    const Group groups[] = {
        {kRmap, 8310, 8311, [&] { return MaterialChoiceByte(m.mapTransform.Get()); }},
        {kBmap, 8510, 8511, [&] { return MaterialChoiceByte(m.bumpTransform.Get()); }},
        {kEmap, 8740, 8741, [&] { return MaterialChoiceByte(m.envTransform.Get()); }},
        {kTmap, 8850, 8851, [&] { return MaterialChoiceByte(m.textureTransform.Get()); }},
    };
    // Button first + i stores letters[i]; for the reflection map 8311 gives 'U' and 8316 gives
    // 'V'.
    const char letters[] = "URSTHV";
    for (const Group& g : groups) {
        // Counts down because the material starts at 'U'. Every press is then a real change that
        // asks for a render, and the loop ends on 'U', ready for the repeated press below.
        for (int i = 5; i >= 0; --i) {
            SCOPED_TRACE(::testing::Message() << g.first + i);
            spy.seen.clear();
            EXPECT_TRUE(Send(g.first + i));
            EXPECT_EQ(g.value(), letters[i]);
            EXPECT_EQ(RenderSends(), kRender);
            // The question is asked under BEVL, yet the answer must carry the group's own type.
            EXPECT_EQ(Named(m.MakeActionData(nullptr, kBevl, g.group)), std::pair(g.type, g.first + i));
        }
        spy.seen.clear();
        EXPECT_TRUE(Send(g.first));  // pressed again: no change, no render
        EXPECT_TRUE(RenderSends().empty());
    }
    // A value no button has shows the 'U' button.
    m.envTransform.Set(MaterialChoice<VoMapTransform>('Z'));
    EXPECT_EQ(Named(m.MakeActionData(nullptr, kEmap, 8740)), std::pair(kEmap, 8741));

    // The twelve bevel buttons run from 8611 for 'A' to 8622 for 'H', in this order and not
    // alphabetically.
    const char bevels[] = "ARCBMFDTLNWH";
    for (int i = 0; i < 12; ++i) {
        EXPECT_TRUE(Send(8611 + i));
        EXPECT_EQ(MaterialChoiceByte(m.bevelType.Get()), bevels[i]);
        EXPECT_EQ(Named(m.MakeActionData(nullptr, kBevl, 8610)), std::pair(kBevl, 8611 + i));
    }
    // 'C' owns button 8613. A letter without a button and the value 0 must fall back to that same
    // button.
    for (uint8_t other : {uint8_t('C'), uint8_t('Z'), uint8_t(0)}) {
        m.bevelType.Set(MaterialChoice<VoBevelType>(other));
        EXPECT_EQ(Named(m.MakeActionData(nullptr, kBevl, 8610)), std::pair(kBevl, 8613));
    }
}

TEST_F(MaterialPanel, ATransformChangeDropsItsMapsPreparedPicture) {
    const VoMaterial::Map maps[] = {VoMaterial::kReflectionMap, VoMaterial::kBumpMap,
                                    VoMaterial::kEnvironmentMap, VoMaterial::kTextureMap};
    const int32_t firsts[] = {8311, 8511, 8741, 8851};
    for (int i = 0; i < 4; ++i) {
        m.SetPreparedPicture(maps[i], Marker());
        EXPECT_TRUE(Send(firsts[i]));  // 'U' again: unchanged, kept
        EXPECT_TRUE(m.GetPreparedPicture(maps[i]));
        // Two buttons on is 'S', a real change, so the picture prepared with the former transform
        // is dropped.
        EXPECT_TRUE(Send(firsts[i] + 2));
        EXPECT_FALSE(m.GetPreparedPicture(maps[i]));
    }
}

TEST_F(MaterialPanel, ReflectionMapButtons) {
    struct Case {
        int32_t id;
        uint8_t value;
    };
    // The lettered maps have ids of their own. From 8208 on the value is the id minus 8207, so
    // 8221 gives 14 and 8225 gives 18.
    const Case cases[] = {{8201, 'C'}, {8202, 'G'}, {8203, 'S'}, {8205, 'P'}, {8206, 'B'},
                          {8207, 'I'}, {8208, 1},   {8221, 14},  {8225, 18}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        VoMaterial fresh;
        // No button stores 200, so each press counts as a change. The settings below get values
        // other than their defaults, to make the reset visible.
        fresh.reflectionMap.Set(MaterialChoice<VoReflectionMapType>(200));
        fresh.hue.Set(5);
        fresh.softness.Set(1);
        fresh.mapTransform.Set(VoMapTransform::kH);
        fresh.SetPicture(VoMaterial::kReflectionMap, Marker());
        fresh.SetPreparedPicture(VoMaterial::kReflectionMap, Marker());
        spy.seen.clear();
        EXPECT_TRUE(fresh.ReceiveAction(kRmap, c.id, nullptr));
        EXPECT_EQ(MaterialChoiceByte(fresh.reflectionMap.Get()), c.value);
        // A change resets the map's settings.
        EXPECT_EQ(fresh.hue.Get(), 0.0f);
        EXPECT_EQ(fresh.softness.Get(), 75.0f);
        EXPECT_EQ(fresh.mapTransform.Get(), VoMapTransform::kU);
        EXPECT_FALSE(fresh.GetPreparedPicture(VoMaterial::kReflectionMap));
        const VoSmartPtr<VoImage>& picture = fresh.GetPicture(VoMaterial::kReflectionMap);
        // These two maps come with a generated picture of 200 by 200, and a count of 1 means that
        // the material is its sole owner. The other maps leave the picture empty.
        if (c.id == 8205 || c.id == 8206) {
            ASSERT_TRUE(picture);
            EXPECT_EQ(picture->GetWidth(), 200);
            EXPECT_EQ(picture->GetHeight(), 200);
            EXPECT_EQ(picture->GetRefCount(), 1u);
        } else {
            EXPECT_FALSE(picture);
        }
        // The 'U' transform button is pressed, then the render is asked for.
        EXPECT_EQ(spy.Ids(kRmap), std::vector<int32_t>{8311});
        EXPECT_EQ(RenderSends(), kRender);
    }
}

TEST_F(MaterialPanel, TheChosenReflectionMapPressedAgainOnlyDropsPictures) {
    m.hue.Set(9);
    m.SetPicture(VoMaterial::kReflectionMap, Marker());
    m.SetPreparedPicture(VoMaterial::kReflectionMap, Marker());
    EXPECT_TRUE(Send(8201));  // 'C' is the default
    EXPECT_FALSE(m.GetPicture(VoMaterial::kReflectionMap));
    EXPECT_FALSE(m.GetPreparedPicture(VoMaterial::kReflectionMap));
    // The map did not change, so its settings are not reset and no render is asked for. The
    // pictures go all the same, and the 'U' transform button is still pressed.
    EXPECT_EQ(m.hue.Get(), 9.0f);
    EXPECT_TRUE(RenderSends().empty());
    EXPECT_EQ(spy.Ids(kRmap), std::vector<int32_t>{8311});

    EXPECT_TRUE(Send(8206));
    // Holding the first picture keeps its address in use, so the comparison below cannot be fooled
    // by a new picture placed at the same address.
    const VoSmartPtr<VoImage> first = m.GetPicture(VoMaterial::kReflectionMap);
    EXPECT_TRUE(Send(8206));  // made afresh
    EXPECT_NE(m.GetPicture(VoMaterial::kReflectionMap).Get(), first.Get());

    // 8202 takes the pair's second string even when the map stays.
    EXPECT_TRUE(Send(8202, Pair("Gold", "gold.png")));
    spy.seen.clear();
    EXPECT_TRUE(Send(8202, Pair("Gold", "other.png")));
    // Only the file name is replaced. The map was already chosen by the press before, so no render
    // follows.
    EXPECT_EQ(m.reflectionFile.Get(), "other.png");
    EXPECT_TRUE(RenderSends().empty());
}

TEST_F(MaterialPanel, NoReflectionMap) {
    m.softness.Set(3);
    // The map changes from its default 'C' to none, which resets the settings as any other change
    // does: softness goes from 3 back to 75.
    EXPECT_TRUE(Send(82000));
    EXPECT_EQ(m.reflectionMap.Get(), VoReflectionMapType::kNone);
    EXPECT_EQ(m.softness.Get(), 75.0f);
    EXPECT_EQ(spy.Texts(kRmap, 83011), std::vector<std::string>{"text of B023"});
    EXPECT_TRUE(spy.Ids(kRmap) == std::vector<int32_t>{83011});  // no transform press
    EXPECT_EQ(RenderSends(), kRender);
}

TEST_F(MaterialPanel, BumpMapButtonsResetTheTransformEvenWithoutAChange) {
    struct Case {
        int32_t id;
        uint8_t value;
    };
    // From 8408 on the value is the id minus 8407, so 8437 gives 30.
    const Case cases[] = {{8401, 'N'}, {8402, 'D'}, {8403, 'M'}, {8405, 'C'}, {8408, 1}, {8437, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        VoMaterial fresh;
        // The material already has the value that the button sets, so the first press is no
        // change. The transform and both pictures are reset nevertheless, but no render is asked
        // for.
        fresh.bumpMap.Set(MaterialChoice<VoBumpMapType>(c.value));
        fresh.bumpTransform.Set(VoMapTransform::kT);
        fresh.SetPicture(VoMaterial::kBumpMap, Marker());
        fresh.SetPreparedPicture(VoMaterial::kBumpMap, Marker());
        spy.seen.clear();
        EXPECT_TRUE(fresh.ReceiveAction(kBmap, c.id, nullptr));
        EXPECT_EQ(fresh.bumpTransform.Get(), VoMapTransform::kU);
        EXPECT_FALSE(fresh.GetPicture(VoMaterial::kBumpMap));
        EXPECT_FALSE(fresh.GetPreparedPicture(VoMaterial::kBumpMap));
        EXPECT_TRUE(RenderSends().empty());  // unchanged
        // Of these buttons only 8401, for no bump map, sends a text to the label.
        EXPECT_EQ(spy.Texts(kBmap, 85166),
                  c.id == 8401 ? std::vector<std::string>{"text of B020"} : std::vector<std::string>{});

        // No button stores 99, so the same press is now a change and asks for a render.
        fresh.bumpMap.Set(MaterialChoice<VoBumpMapType>(99));
        EXPECT_TRUE(fresh.ReceiveAction(kBmap, c.id, nullptr));
        EXPECT_EQ(MaterialChoiceByte(fresh.bumpMap.Get()), c.value);
        EXPECT_EQ(RenderSends(), kRender);
    }
}

TEST_F(MaterialPanel, NoEnvironmentOrTextureMap) {
    struct Case {
        int32_t id;
        VoMaterial::Map map;
        VoID type;
        int32_t label;
        int32_t firstTransform;
        const char* text;
    };
    // Both buttons do the same work for their own map: clear the picture and the file name, store
    // 'N', send the label text and press the first transform button.
    const Case cases[] = {{8730, VoMaterial::kEnvironmentMap, kEmap, 87461, 8741, "text of B022"},
                          {8840, VoMaterial::kTextureMap, kTmap, 88561, 8851, "text of B021"}};
    for (const Case& c : cases) {
        VoMaterial fresh;
        fresh.textureFile.Set("t.jpg");
        fresh.SetPicture(c.map, Marker());
        spy.seen.clear();
        EXPECT_TRUE(fresh.ReceiveAction(c.type, c.id, nullptr));
        EXPECT_FALSE(fresh.GetPicture(c.map));
        const bool environment = c.map == VoMaterial::kEnvironmentMap;
        EXPECT_EQ(environment ? fresh.envFile.Get() : fresh.textureFile.Get(), "");
        EXPECT_EQ(
            environment ? MaterialChoiceByte(fresh.envMap.Get()) : MaterialChoiceByte(fresh.textureMap.Get()),
            'N');
        // The order matters here: the label is sent first, the transform press second.
        EXPECT_EQ(spy.Ids(c.type), (std::vector<int32_t>{c.label, c.firstTransform}));
        EXPECT_EQ(spy.Texts(c.type, c.label), std::vector<std::string>{c.text});
        // The environment map changed from 1; the texture map was 'N' already.
        EXPECT_EQ(RenderSends(), environment ? kRender : std::vector<int32_t>{});
    }
}

TEST_F(MaterialPanel, PresetPicturesNameTheirFileUnderThePresetFolder) {
    m.SetPicture(VoMaterial::kEnvironmentMap, Marker());
    // The value is the id minus 8700, so 5. The pair's second string is the file name, put behind
    // the folder preference; the first string does not enter the path.
    EXPECT_TRUE(Send(8705, Pair("Sunset", "Sunset.jpg"), kEmap));
    EXPECT_EQ(MaterialChoiceByte(m.envMap.Get()), 5);
    EXPECT_EQ(m.envFile.Get(), "C:\\App\\EnvironmentMaps\\Sunset.jpg");
    EXPECT_FALSE(m.GetPicture(VoMaterial::kEnvironmentMap));
    // Only the transform press is sent under this type; choosing a preset does not send a label
    // text.
    EXPECT_EQ(spy.Ids(kEmap), std::vector<int32_t>{8741});
    EXPECT_EQ(RenderSends(), kRender);

    EXPECT_TRUE(Send(8832, Pair("Oak", "Oak.jpg"), kTmap));
    EXPECT_EQ(MaterialChoiceByte(m.textureMap.Get()), 32);
    EXPECT_EQ(m.textureFile.Get(), "C:\\App\\Textures\\Oak.jpg");

    // A missing folder preference is an empty folder.
    VoGlobals::SetPrimary(new VoGlobals());
    EXPECT_TRUE(Send(8801, Pair("Pine", "Pine.jpg"), kTmap));
    EXPECT_EQ(m.textureFile.Get(), "Pine.jpg");
}

TEST_F(MaterialPanel, ChooserFoldersAreRememberedWithoutARender) {
    struct Case {
        int32_t id;
        const char* key;
    };
    const Case cases[] = {{91913, "RefL"}, {84443, "BmpL"}, {87773, "EnvL"}, {88883, "TxtL"}};
    for (const Case& c : cases) {
        // Checked first, so the successful lookup after the press shows that the press itself
        // created the preference.
        SCOPED_TRACE(c.key);
        // The preference is missing: made in the primary settings.
        EXPECT_EQ(Globals().FindPreference(Code(c.key)), nullptr);
        EXPECT_TRUE(Send(c.id, Text("C:\\Pictures\\")));
        auto* folder = FindPathPreference(&Globals(), Code(c.key));
        ASSERT_NE(folder, nullptr);
        EXPECT_EQ(folder->path, "C:\\Pictures\\");
        // A pair is accepted as well as a text, and its first string is the folder. The old
        // pointer already shows the new path, so the existing preference is updated and not
        // replaced.
        EXPECT_TRUE(Send(c.id, Pair("C:\\Other\\", "")));
        EXPECT_EQ(folder->path, "C:\\Other\\");
    }
    EXPECT_TRUE(spy.seen.empty());
}

TEST_F(MaterialPanel, MapGroupsAnswerTheirButtonAndSendTheirLabel) {
    // One row per stored map value: the button the group must answer and the text it must send to
    // the map's label. An empty list of texts means that no label is sent, while a list holding ""
    // means one send with empty text.
    struct Case {
        const char* what;
        std::function<void(VoMaterial&)> set;
        int32_t group;
        std::pair<VoID, int32_t> answer;  // (0, 0): none
        VoID labelType;
        int32_t label;
        std::vector<std::string> texts;
    };
    // Each helper turns a raw byte into a function that stores it in one map member, so the table
    // can also hold values that no button sets.
    const auto map = [](uint8_t v) {
        return [v](VoMaterial& x) { x.reflectionMap.Set(MaterialChoice<VoReflectionMapType>(v)); };
    };
    const auto bump = [](uint8_t v) {
        return [v](VoMaterial& x) { x.bumpMap.Set(MaterialChoice<VoBumpMapType>(v)); };
    };
    const auto env = [](uint8_t v) {
        return [v](VoMaterial& x) { x.envMap.Set(MaterialChoice<VoEnvironmentMapType>(v)); };
    };
    const auto tex = [](uint8_t v) {
        return [v](VoMaterial& x) { x.textureMap.Set(MaterialChoice<VoTextureMapType>(v)); };
    };
    // Values without a button of their own differ by group. An unknown reflection or bump value
    // answers the file button (8204, 8404), an unknown environment or texture value the button for
    // no map (8730, 8840). The environment and texture values 'C' and 'N' answer nothing, yet
    // their label is still sent.
    const Case cases[] = {
        {"Map C", map('C'), 8200, {kRmap, 8201}, kRmap, 83011, {"text of 1684"}},
        {"Map G", map('G'), 8200, {kRmap, 8202}, kRmap, 83011, {"text of 1685"}},
        {"Map S", map('S'), 8200, {kRmap, 8203}, kRmap, 83011, {"text of 1686"}},
        {"Map P", map('P'), 8200, {kRmap, 8205}, kRmap, 83011, {"text of 1687"}},
        {"Map B", map('B'), 8200, {kRmap, 8206}, kRmap, 83011, {"text of 1688"}},
        {"Map I", map('I'), 8200, {kRmap, 8207}, kRmap, 83011, {"text of 1706"}},
        {"Map 1", map(1), 8200, {kRmap, 8208}, kRmap, 83011, {"text of 1689"}},
        {"Map 13", map(13), 8200, {kRmap, 8220}, kRmap, 83011, {"text of 1701"}},
        {"Map 14", map(14), 8200, {kRmap, 8221}, kRmap, 83011, {"text of 1150"}},
        {"Map 15", map(15), 8200, {kRmap, 8222}, kRmap, 83011, {"text of 1702"}},
        {"Map 18", map(18), 8200, {kRmap, 8225}, kRmap, 83011, {"text of 1705"}},
        {"Map N", map('N'), 8200, {kRmap, 8204}, kRmap, 83011, {"text of B023"}},
        {"Map U", map('U'), 8200, {kRmap, 8204}, kRmap, 83011, {"steel"}},
        {"Map 19", map(19), 8200, {kRmap, 8204}, kRmap, 83011, {}},
        {"BumpMap N", bump('N'), 8400, {kBmap, 8401}, kBmap, 85166, {"text of B020"}},
        {"BumpMap D", bump('D'), 8400, {kBmap, 8402}, kBmap, 85166, {"text of 1628"}},
        {"BumpMap C", bump('C'), 8400, {kBmap, 8405}, kBmap, 85166, {"text of 1630"}},
        {"BumpMap 30", bump(30), 8400, {kBmap, 8437}, kBmap, 85166, {"text of 1660"}},
        {"BumpMap U", bump('U'), 8400, {kBmap, 8404}, kBmap, 85166, {"knit"}},
        {"BumpMap 200", bump(200), 8400, {kBmap, 8404}, kBmap, 85166, {""}},
        {"EnvMap 1", env(1), 8700, {kEmap, 8701}, kEmap, 87461, {"text of 1662"}},
        {"EnvMap 22", env(22), 8700, {kEmap, 8722}, kEmap, 87461, {"text of 1683"}},
        {"EnvMap C", env('C'), 8700, {0, 0}, kEmap, 87461, {"sky"}},
        {"EnvMap N", env('N'), 8700, {0, 0}, kEmap, 87461, {"text of B022"}},
        {"EnvMap 0", env(0), 8700, {kEmap, 8730}, kEmap, 87461, {""}},
        {"TextureMap 1", tex(1), 8800, {kTmap, 8801}, kTmap, 88561, {"text of 1707"}},
        {"TextureMap 23", tex(23), 8800, {kTmap, 8823}, kTmap, 88561, {"text of 1729"}},
        {"TextureMap 32", tex(32), 8800, {kTmap, 8832}, kTmap, 88561, {"text of 1738"}},
        {"TextureMap C", tex('C'), 8800, {0, 0}, kTmap, 88561, {"wood"}},
        {"TextureMap N", tex('N'), 8800, {0, 0}, kTmap, 88561, {"text of B021"}},
        {"TextureMap 100", tex(100), 8800, {kTmap, 8840}, kTmap, 88561, {""}},
    };
    // For the file kinds the label is the bare file name, without folder and extension:
    // "C:\\Maps\\steel.png" gives "steel" and "wood.jpg" gives "wood".
    m.reflectionFile.Set("C:\\Maps\\steel.png");
    m.bumpFile.Set(".\\Bumps\\knit.jpg");
    m.envFile.Set("C:\\Env\\sky.jpg");
    m.textureFile.Set("wood.jpg");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.set(m);
        spy.seen.clear();
        const VoSmartPtr<VoActionData> answer = m.MakeActionData(nullptr, kBevl, c.group);
        EXPECT_EQ(Named(answer), c.answer);
        // Rows that expect (0, 0) get a null answer, so the flag is read only if there is one.
        if (answer) {
            EXPECT_TRUE(answer->GetUpdate());
        }
        EXPECT_EQ(spy.Texts(c.labelType, c.label), c.texts);
        // The label is the only thing a question may send, so nothing else turns up in the spy,
        // neither a transform press nor a render.
        EXPECT_EQ(spy.seen.size(), c.texts.size());
        for (const Sent& s : spy.seen)
            EXPECT_EQ(s.sender, static_cast<void*>(&m));
    }
    // Asking twice sends twice and gives two payloads.
    m.envMap.Set(MaterialChoice<VoEnvironmentMapType>(4));
    spy.seen.clear();
    const VoSmartPtr<VoActionData> a = m.MakeActionData(nullptr, kEmap, 8700);
    const VoSmartPtr<VoActionData> b = m.MakeActionData(nullptr, kEmap, 8700);
    EXPECT_NE(a.Get(), b.Get());
    // The caller holds the only reference, so the material keeps no payload back for the next
    // question.
    EXPECT_EQ(a->GetRefCount(), 1u);
    EXPECT_EQ(spy.seen.size(), 2u);
}

TEST_F(MaterialPanel, ButtonsAndOtherIdsHaveNoValue) {
    // Asking a button, a load button, a chooser folder or an unknown id for its value gives null
    // and, unlike asking a map group, sends nothing.
    for (int32_t id :
         {8201,  8225,  8311,  8316,  8401,  8405,  8408,  8437, 8511, 8516, 8611, 8622, 8701,  8722,
          8730,  8731,  8732,  8741,  8746,  8801,  8832,  8840, 8841, 8842, 8851, 8856, 91919, 84444,
          87777, 88888, 91913, 84443, 87773, 88883, 82000, 8444, 8777, 8888, 9191, 0,    12345}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(m.MakeActionData(nullptr, kRmap, id));
    }
    EXPECT_TRUE(spy.seen.empty());
}

// Picked and loaded files: a folder of pictures below the base folder.
struct MaterialFiles : MaterialPanel {
    void SetUp() override {
        MaterialPanel::SetUp();
        files = std::make_unique<PictureFolder>();
        // The picked files' paths are shortened against the folder preferences.
        const std::string folder = files->Path();
        // Splits the picture folder at its last backslash: for C:\\Temp\\pics the base is C:\\Temp
        // and the relative part becomes ".\\pics\\".
        const std::string base = folder.substr(0, folder.rfind('\\'));
        Globals().GetBaseFolder() = base;
        const std::string relative = ".\\" + folder.substr(folder.rfind('\\') + 1) + "\\";
        // All four maps share the one folder, so a picked file is shortened in the same way
        // whichever chooser it came from.
        for (const char* key : {"RrLc", "BrLc", "ErLc", "TrLc"})
            SetPath(Globals(), key, relative);
        relativePrefix = relative;
    }
    void TearDown() override {
        // Undoes SetUp in reverse: the picture folder goes while the settings still exist.
        files.reset();
        MaterialPanel::TearDown();
    }
    std::unique_ptr<PictureFolder> files;
    // What the shortened name of a picked file must start with.
    std::string relativePrefix;
};

TEST_F(MaterialFiles, AFilePickedInAChooserIsLoadedAndNamedBelowItsFolder) {
    struct Case {
        int32_t id;
        VoMaterial::Map map;
        uint8_t fileValue;
        int32_t width;  // the bump picture gains its wrap column
    };
    // The reflection and bump maps store 'U' for a picture from a file, the environment and
    // texture maps 'C'.
    const Case cases[] = {{8204, VoMaterial::kReflectionMap, 'U', 4},
                          {8404, VoMaterial::kBumpMap, 'U', 5},
                          {8731, VoMaterial::kEnvironmentMap, 'C', 4},
                          {8841, VoMaterial::kTextureMap, 'C', 4}};
    const std::string path = files->WritePng("pick.png", 4, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        VoMaterial fresh;
        fresh.SetPreparedPicture(c.map, Marker());
        spy.seen.clear();
        EXPECT_TRUE(fresh.ReceiveAction(kRmap, c.id, Spec(path).Get()));
        const VoSmartPtr<VoImage>& picture = fresh.GetPicture(c.map);
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->GetWidth(), c.width);
        // The name is stored relative to the base folder, which lets the written material find the
        // file again.
        EXPECT_EQ(fresh.GetLastFile(c.map), relativePrefix + "pick.png");
        EXPECT_FALSE(fresh.GetPreparedPicture(c.map));
        EXPECT_EQ(RenderSends(), kRender);
        // Written as the shortened path; a read finds it again below the base folder.
        VoMaterial reread;
        reread.ReadFrom(*TextStream(TextOf(fresh)));
        ASSERT_TRUE(reread.GetPicture(c.map));
        // Also 4 for the bump map, whose picked picture was 5 wide: a picture that was read has
        // the file's own columns, without the extra one.
        EXPECT_EQ(reread.GetPicture(c.map)->GetWidth(), 4);
    }
}

TEST_F(MaterialFiles, AnEmptyOrFailedPickKeepsThePictureButTakesTheFileKind) {
    const std::string junk = files->WriteBytes("junk.png", "not a picture");
    // Three ways to get no picture: no file chosen, a file whose content is not a picture, and a
    // path where no file exists.
    for (const std::string& path : {std::string(), junk, files->PathOf("missing.png")}) {
        SCOPED_TRACE(path);
        VoMaterial fresh;
        VoSmartPtr<VoImage> old = Marker();
        fresh.SetPicture(VoMaterial::kTextureMap, old);
        fresh.SetPreparedPicture(VoMaterial::kTextureMap, Marker());
        fresh.textureFile.Set("old.jpg");
        spy.seen.clear();
        EXPECT_TRUE(fresh.ReceiveAction(kTmap, 8841, Spec(path).Get()));
        EXPECT_EQ(fresh.textureMap.Get(), VoTextureMapType::kFile);
        // The very same object is still held and the old file name stays with it. The prepared
        // picture is dropped and a render asked for, because the kind has changed.
        EXPECT_EQ(fresh.GetPicture(VoMaterial::kTextureMap).Get(), old.Get());
        EXPECT_FALSE(fresh.GetPreparedPicture(VoMaterial::kTextureMap));
        EXPECT_EQ(fresh.textureFile.Get(), "old.jpg");
        EXPECT_EQ(RenderSends(), kRender);
    }
    // Without a file payload at all, the same.
    EXPECT_TRUE(Send(8204, Text("x")));
    EXPECT_EQ(m.reflectionMap.Get(), VoReflectionMapType::kFile);
}

TEST_F(MaterialFiles, TheBuiltInBumpPicturesAreKnownByTheirExactName) {
    // A real picture is written under the built-in name, so the checks below show that the name
    // wins: the kind is set, no picture is loaded and the file name stays empty.
    const std::string striated = files->WritePng("Striated.jpg", 6, 2);
    m.SetPicture(VoMaterial::kBumpMap, Marker());
    EXPECT_TRUE(Send(8404, Spec(striated), kBmap));
    EXPECT_EQ(m.bumpMap.Get(), VoBumpMapType::kStriated);
    EXPECT_FALSE(m.GetPicture(VoMaterial::kBumpMap));
    EXPECT_EQ(m.bumpFile.Get(), "");

    for (auto [name, kind] :
         {std::pair{"Cloth.jpg", VoBumpMapType::kCloth}, {"Dimpled.jpg", VoBumpMapType::kDimpled}}) {
        // Neither of these files was written, so the kind must come from the name alone, before
        // any attempt to open the file.
        EXPECT_TRUE(Send(8404, Spec(files->PathOf(name)), kBmap));
        EXPECT_EQ(m.bumpMap.Get(), kind);
    }

    // Another letter case is an ordinary file (the content decides how it is read).
    const std::string renamed = files->WritePng("striated.jpg", 6, 2);
    EXPECT_TRUE(Send(8404, Spec(renamed), kBmap));
    EXPECT_EQ(m.bumpMap.Get(), VoBumpMapType::kFile);
    ASSERT_TRUE(m.GetPicture(VoMaterial::kBumpMap));
    // The 6 columns of the file plus the wrap column.
    EXPECT_EQ(m.GetPicture(VoMaterial::kBumpMap)->GetWidth(), 7);
}

TEST_F(MaterialFiles, LoadButtonsAskForAFile) {
    struct Case {
        int32_t id;
        VoMaterial::Map map;
        VoID type;
        int32_t label;
        int32_t firstTransform;  // 0: none pressed
        int32_t width;
    };
    // The load buttons open the dialog themselves and need no payload. Only the bump button leaves
    // its transform unpressed, hence the 0.
    const Case cases[] = {{91919, VoMaterial::kReflectionMap, kRmap, 83011, 8311, 4},
                          {84444, VoMaterial::kBumpMap, kBmap, 85166, 0, 5},
                          {87777, VoMaterial::kEnvironmentMap, kEmap, 87461, 8741, 4},
                          {88888, VoMaterial::kTextureMap, kTmap, 88561, 8851, 4}};
    const std::string path = files->WritePng("loaded.png", 4, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        VoMaterial fresh;
        spy.seen.clear();
        // The answer has to be in place first, since the dialog opens within the call below.
        os::testing::ScriptFileAnswer({path});
        EXPECT_TRUE(fresh.ReceiveAction(c.type, c.id, nullptr));
        ASSERT_TRUE(fresh.GetPicture(c.map));
        EXPECT_EQ(fresh.GetPicture(c.map)->GetWidth(), c.width);
        // The full path, not shortened.
        EXPECT_EQ(fresh.GetLastFile(c.map), path);
        // Here the label keeps the extension, unlike the text that a map group sends for the same
        // kind of map.
        EXPECT_EQ(spy.Texts(c.type, c.label), std::vector<std::string>{"loaded.png"});
        std::vector<int32_t> pressed;
        // The label goes out under the same type as the transform presses, so it is filtered out
        // to leave only the presses.
        for (int32_t id : spy.Ids(c.type))
            if (id != c.label) pressed.push_back(id);
        EXPECT_EQ(pressed,
                  c.firstTransform ? std::vector<int32_t>{c.firstTransform} : std::vector<int32_t>{});
        EXPECT_EQ(RenderSends(), kRender);

        // Cancelled: the file kind and a render, the old picture kept.
        VoSmartPtr<VoImage> old = fresh.GetPicture(c.map);
        // Sets the kind back to 'N', so the cancelled press changes it again and a render is due
        // although no file was chosen.
        fresh.SetChoice(c.map, 'N');
        spy.seen.clear();
        os::testing::ScriptDialogCancel();
        EXPECT_TRUE(fresh.ReceiveAction(c.type, c.id, nullptr));
        EXPECT_EQ(fresh.GetPicture(c.map).Get(), old.Get());
        EXPECT_EQ(RenderSends(), kRender);
        // The label must not change when the dialog is cancelled.
        EXPECT_TRUE(spy.Texts(c.type, c.label).empty());
    }
    // The fixture's own material took no part in the loop and still has no bump file.
    EXPECT_EQ(m.GetLastFile(VoMaterial::kBumpMap), "");
}
