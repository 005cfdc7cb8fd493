// The multi-light sphere in a headless 120 x 120 panel over a stub lighting set that answers the light
// list and the linking switch: dots drawn over the skin, presses and drags through the OS layer's mouse
// injection, the 'SHAD' panel actions in both directions, adding, deleting and the linking conversion.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "ButtonTestSupport.h"
#include "image/core/VoTypedImage.h"
#include "render/shading/VoLightListActionData.h"
#include "support/ActionSpy.h"
#include "ui/controls/sliders/VoCtrlSlider.h"
#include "ui/controls/sphere/VoMultiSphere.h"

using ui_test::Id;
using ui_test::Rgba;

namespace {

// The action type shared by the sphere's ids here, so the tests and the spy name a message by its
// id alone.
const VoID kShad = FourCC("SHAD");
// The light intensity's id on a type not the shading's.
constexpr VoFilePair kIntensityIdOnOtherType(FourCC("OTHR"), sphere_msg::kLightIntensity.id);
// Sixteen bits per channel, as lights store their colours. In the eight-bit offscreen 65535 reads
// back as 255, so kGreen64 is compared with Rgba(0, 255, 0).
const PxRgba64 kGreen64{0, 65535, 0, 65535}, kBlue64{0, 0, 65535, 65535};
const PxRgbaBytes kSkinGrey = Rgba(90, 90, 90);

// The effect's side: answers the list on ('SHAD', 7750) and the linking switch on 7722.
struct StubShading : VoAction {
    VO_CLASS_NAME("StubShading")
    StubShading(VoLightList* l, bool* linkedIn) : list(l), linked(linkedIn) {}
    void Execute(void*, VoID, int32_t, VoActionData*) override {}
    // The list answer carries the fixture's own list pointer, so edits made by a sphere show up
    // directly in the test's list. The switch is read through its pointer at each request, so a
    // test can flip it after the stub is registered. Other ids get null, which stands for no
    // answer.
    VoSmartPtr<VoActionData> GetData(void*, VoID, int32_t id) override {
        if (id == 7750) return VoSmartPtr<VoActionData>(new VoLightListActionData(list, true));
        if (id == 7722 && answerLinking) return VoSmartPtr<VoActionData>(new VoBoolActionData(*linked, true));
        return nullptr;
    }
    // Borrowed pointers: both targets are members of the fixture, which also holds the stub, and
    // the stub frees neither of them.
    VoLightList* list;
    bool* linked;
    bool answerLinking = true;
};

// Both directions get the same value, so a test that must tell light from shadow sets ShadowDir
// afterwards. Type 1 is a light with its shadow, 2 a light alone and 3 a shadow alone, as the
// linking test shows. The remaining members keep their defaults, and the panel test depends on
// these: intensity 75, shadow height 10 and feather 50.
VoShadingLight Light(const VoPolar& d, int32_t type, const PxRgba64& colour = VoShadingLight::kOpaqueWhite) {
    VoShadingLight l;
    l.LightDir = d;
    l.ShadowDir = d;
    l.LightType = type;
    l.LightColor = colour;
    return l;
}

class MultiSphereTest : public ui_test::ButtonFixture {
protected:
    // Builds what a sphere needs before any test reads one: the skin picture, then the skin file
    // that names it, then the stub on both pairs. The stub has to be registered by then because a
    // sphere takes its list and selects light 0 as it is attached.
    void SetUp() override {
        ButtonFixture::SetUp();
        host = VoSmartPtr<ui_test::VoTestHostWindow>(new ui_test::VoTestHostWindow(200, 200));
        // An opaque grey skin, transparent from x = 100.
        VoSmartPtr<VoImage> skin = ui_test::Solid(120, 120, kSkinGrey);
        // Alpha 0 in columns 100 to 119 lets the drawing tests check that a dot changes colours
        // without making clear pixels opaque.
        const PxRgbaBytes clear = Rgba(0, 0, 0, 0);
        for (int32_t y = 0; y < 120; ++y)
            for (int32_t x = 100; x < 120; ++x)
                skin->SetPixelRgbaBytes(&clear, x, y);
        WritePng("Skin/sphere.png", *skin);
        LoadSkinFile(
            "Skin/Sphere.iqk",
            "\r\nSPHK \".\\Skin\\sphere.png\" S S\r\n\tLayers{ } Trim(N) Color{ 0 0 0 0} N 85 { }\r\n"
            "Done\r\nEND\r\n");
        list = VoSmartPtr<VoLightList>(new VoLightList());
        stub = VoSmartPtr<StubShading>(new StubShading(list.Get(), &linked));
        // One stub serves both pairs. The registration is keyed by the fixture's address, and
        // TearDown has to pass the same key and the same pairs to undo it.
        for (int32_t id : {7750, 7722})
            VoActionHandler::Get().AddRecipient(VoSmartPtr<VoAction>(stub), this, VoFilePair(kShad, id));
        // The spy records just these ids. 7743 and 7744, for example, are not among them, so the
        // exact id lists expected below say nothing about whether those were sent.
        for (int32_t id : {7741, 7742, 7745, 7746, 7748, 7750, 7767, 7768, 7800, 7801, 7802})
            spy.Watch(kShad, id);
    }
    void TearDown() override {
        // The handler is reached through Get() and is not a member of the fixture, so both
        // registrations are taken back here; otherwise the stub would still be registered under
        // this fixture's address after the test.
        for (int32_t id : {7750, 7722})
            VoActionHandler::Get().RemoveRecipient(this, VoFilePair(kShad, id));
        // The spheres held by a test body's local pointers are released by now. Dropping the host
        // lets go of its views before the base fixture is taken down.
        host = nullptr;
        ButtonFixture::TearDown();
    }
    // The sphere sits at (0,0) in the host, so window and sphere coordinates are the same. The
    // default control rectangle gives centre (60, 60) and half axes of 50, the numbers behind the
    // points used in the tests. Type 2 is the light sphere and 3 the shadow sphere; an empty pair
    // leaves the sphere without a list source.
    VoSmartPtr<VoMultiSphere> Sphere(int32_t type = 2,
                                     const std::string& extra = "ControlRect(10,10,110,110) ",
                                     const std::string& pair = "LightListType(SHAD) LightListID(7750) ") {
        VoSmartPtr<VoMultiSphere> s =
            Read<VoMultiSphere>("{ Pos(0,0) Size(120,120) Skin(SPHK) " + pair + "LightType(" +
                                std::to_string(type) + ") " + extra + "}");
        host->AddSubView(s);
        s->UpdateOffscreen();
        return s;
    }
    // The bounding box of the pixels that differ from the skin's.
    static VoRect Changed(const VoImage& image, const VoRect& within) {
        // Starts empty, with right and bottom below left and top, and is returned that way when no
        // pixel differs. Edges are inclusive: a 12-pixel dot starting at 53 ends at 64.
        VoRect box(0, 0, -1, -1);
        for (int32_t y = within.top; y <= within.bottom; ++y)
            for (int32_t x = within.left; x <= within.right; ++x) {
                const PxRgbaBytes p = ui_test::At(image, x, y);
                // Pixels that are not opaque are skipped, so the skin's clear columns from x = 100
                // never count as changed, even where a dot has coloured them.
                if (p.a == 255 && !(p == kSkinGrey)) {
                    // The first hit replaces the empty box. A union with its (0, 0) corner could
                    // otherwise stretch the result to the origin.
                    if (box.IsEmpty()) box = VoRect(x, y, x, y);
                    box.Union(VoRect(x, y, x, y));
                }
            }
        return box;
    }
    // Takes ownership of the payload for the length of the call, so a test can pass a fresh object
    // inline. The sphere is called directly and not through the action handler, so the spy sees
    // what the sphere sends and not this incoming action. T cannot be deduced from a bare nullptr,
    // hence the casts where an action has no payload.
    template <class T>
    void Apply(VoMultiSphere& s, int32_t id, T* data) {
        const VoSmartPtr<VoActionData> held(data);
        s.ApplyActionData(kShad, id, data);
    }

    VoSmartPtr<ui_test::VoTestHostWindow> host;
    VoSmartPtr<VoLightList> list;
    VoSmartPtr<StubShading> stub;
    // What the stub answers on 7722. The sphere also keeps a mirror that changes with a 7722
    // action, so a test that switches linking sets this first and then applies the action, to keep
    // both in agreement.
    bool linked = true;
    ActionSpy spy;
};

TEST_F(MultiSphereTest, DotsSitAtTheirDirectionsOverTheSkinAndChangeOnlyItsColours) {
    // Angles are fractions of a turn with y growing downwards, so 0.75 points straight up.
    // Nearness 0.5 leaves half of the half axis: y = 60 - 50 x (1 - 0.5) = 35.
    list->push_back(Light(VoPolar(0.75f, 0.5f), 1, kGreen64));
    list->push_back(Light(VoShadingLight::kDefaultDirection, 1, kBlue64));
    // Nearness 0.2 leaves a distance of 0.8, so x = 60 + 50 x 0.8 = 100 and the dot straddles the
    // edge of the clear columns.
    list->push_back(Light(VoPolar(0.0f, 0.2f), 1, kBlue64));  // centre (100, 60), on the skin's clear edge
    VoSmartPtr<VoMultiSphere> sphere = Sphere();
    ASSERT_EQ(sphere->GetSelectedIndex(), 0) << "light 0 selected at attach";
    sphere->Redraw();
    const VoImage& image = *sphere->GetOffscreen();
    // A: centre (60, 35) (x 59.99997 in float); the 12 x 12 dot starts at trunc(x - 6) = 53, 35 - 6 = 29.
    EXPECT_EQ(Changed(image, VoRect(48, 20, 75, 50)), VoRect(53, 29, 64, 40));
    // Light 0 is selected, which gives its dot the larger size and the ring. Both rims are probed
    // on the centre row, 53 and 64, and then the middle, which shows the light's own colour.
    EXPECT_EQ(ui_test::At(image, 53, 35), Rgba(255, 0, 0)) << "red ring at the rim";
    EXPECT_EQ(ui_test::At(image, 64, 35), Rgba(255, 0, 0));
    EXPECT_EQ(ui_test::At(image, 59, 35), Rgba(0, 255, 0));
    // B: centre 60 - 25 x 0.7071 = 42.32 on both axes; the 10 x 10 dot covers 37..46, without a ring.
    EXPECT_EQ(Changed(image, VoRect(30, 30, 52, 52)), VoRect(37, 37, 46, 46));
    EXPECT_EQ(ui_test::At(image, 37, 42), Rgba(0, 0, 255));
    EXPECT_EQ(ui_test::At(image, 42, 42), Rgba(0, 0, 255));
    // C spans 95..104; from x = 100 the skin is transparent and stays so.
    EXPECT_EQ(ui_test::At(image, 97, 60), Rgba(0, 0, 255));
    for (int32_t x = 100; x <= 104; ++x)
        EXPECT_EQ(ui_test::At(image, x, 60).a, 0) << "alpha 0 stays 0 at " << x;
}

TEST_F(MultiSphereTest, ADragMovesTheLightAndTheReleaseSendsTheListOnce) {
    list->push_back(Light(VoPolar(0.75f, 0.5f), 1));
    list->push_back(Light(VoShadingLight::kDefaultDirection, 1));
    VoSmartPtr<VoMultiSphere> sphere = Sphere();
    // Light 1 has the default direction, whose dot is centred near (42.3, 42.3), so this press
    // picks it in place of light 0, selected at attach.
    host->Press(42, 42, true);
    EXPECT_EQ(sphere->GetSelectedIndex(), 1);
    // The press has just picked another light and broadcast its values; these are dropped so that
    // the lists below hold the drag alone.
    spy.seen.clear();
    host->Move(50, 50);
    host->Move(60, 60);
    EXPECT_EQ(spy.Ids(kShad), (std::vector<int32_t>{7748, 7748})) << "one notice per step";
    // Released where the last step ended, so no further 7748 is due and just the finished list
    // goes out.
    host->Press(60, 60, false);
    EXPECT_EQ(spy.Ids(kShad), (std::vector<int32_t>{7748, 7748, 7750}));
    auto* sent = dynamic_cast<VoLightListActionData*>(spy.seen.back().data.Get());
    ASSERT_NE(sent, nullptr);
    EXPECT_TRUE(sent->GetUpdate());
    // Pointer equality matters: the receiver gets the very list it answered with, already edited
    // in place by the drag.
    EXPECT_EQ(sent->GetList(), list.Get()) << "the effect's own list, not a copy";
    EXPECT_EQ(spy.seen.back().sender, sphere.Get());
    // The centre is (0.25, 1): atan2(0, 0) = 0.
    for (const VoPolar& d : {(*list)[1].LightDir.Get(), (*list)[1].ShadowDir.Get()}) {
        EXPECT_NEAR(d.angle, 0.25f, 1e-3);
        EXPECT_NEAR(d.nearness, 1.0f, 1e-3);
    }
    // The drag writes to the selected light and leaves its neighbour exactly as it was, so this
    // comparison needs no tolerance.
    EXPECT_EQ((*list)[0].LightDir.Get(), VoPolar(0.75f, 0.5f));

    // A click without motion, on the selected light or on empty space, sends and moves nothing.
    spy.seen.clear();
    // Moves the clock on so that the next click is not paired with the earlier press as a double
    // click.
    os::testing::AdvanceTickCount(2000);
    // The drag left light 1 at the centre, so this click lands on the light that is already
    // selected and there are no new values to broadcast.
    host->Click(60, 60);
    os::testing::AdvanceTickCount(2000);
    host->Click(100, 100);
    EXPECT_TRUE(spy.seen.empty());
    EXPECT_NEAR((*list)[1].LightDir.Get().nearness, 1.0f, 1e-3);
}

TEST_F(MultiSphereTest, PickingALightBroadcastsItsValuesInOrder) {
    list->push_back(Light(VoPolar(0.75f, 0.5f), 1));
    // Type 2 is already a light without a shadow, so unlinking does not split it. The light before
    // it does split, which moves this one from index 1 to index 2.
    VoShadingLight b = Light(VoPolar(0.25f, 0.5f), 2);
    b.LightIntensity = 40.0f;
    b.FadingLight = true;
    list->push_back(b);
    linked = false;
    VoSmartPtr<VoMultiSphere> sphere = Sphere();
    // The mirror follows 7722 actions only; unlinking splits A into a light and its shadow light.
    Apply(*sphere, 7722, new VoBoolActionData(false, true));
    ASSERT_EQ(list->size(), 3u);
    spy.seen.clear();
    // Angle 0.25 with nearness 0.5 lies straight below the centre: y = 60 + 50 x 0.5 = 85.
    host->Press(60, 85, true);
    ASSERT_EQ(sphere->GetSelectedIndex(), 2);
    // The order is part of the expectation: the light colour comes first and the notice about the
    // fading light last.
    EXPECT_EQ(spy.Ids(kShad), (std::vector<int32_t>{7745, 7741, 7742, 7746, 7800, 7801, 7802, 7767}))
        << "a fading light while unlinked gives 7767";
    for (const Sent& s : spy.seen) {
        EXPECT_EQ(s.sender, sphere.Get());
        // Update is set on the light colour alone; the other values of the broadcast travel with
        // it clear.
        EXPECT_EQ(s.data->GetUpdate(), s.id == 7745) << s.id;
    }
    // Index 1 in the order checked above is 7741, the light intensity.
    auto* intensity = dynamic_cast<VoFloatActionData*>(spy.seen[1].data.Get());
    ASSERT_NE(intensity, nullptr);
    EXPECT_FLOAT_EQ(intensity->GetValue(), 40.0f);
    EXPECT_FLOAT_EQ(sphere->GetTemplateLight().LightIntensity.Get(), 40.0f) << "the template took its values";
}

TEST_F(MultiSphereTest, PanelValuesReachTheSelectedLightAndTheTemplate) {
    // One panel edit per row. The flags after the value are the payload's Update, the linking
    // state while the sphere is built, whether the light takes the value, and whether 7750
    // follows. The last two differ for a shadow value on an unlinked light sphere, where the light
    // is written and no list goes out.
    struct Case {
        const char* what;
        int32_t id;
        float value;
        bool update;
        bool linkedShadows;
        bool lightChanges;
        bool listSent;
    };
    const Case cases[] = {
        {"light intensity", 7741, 30.0f, true, true, true, true},
        {"same value: no change, no send", 7741, 75.0f, true, true, false, false},
        {"update clear changes nothing", 7741, 30.0f, false, true, false, false},
        {"shadow height, linked: the light sphere owns shadows", 7743, 4.0f, true, true, true, true},
        {"shadow height, unlinked: written but not reported", 7743, 4.0f, true, false, true, false},
        {"feather", 7801, 10.0f, true, true, true, true},
    };
    for (const Case& c : cases) {
        list->clear();
        list->push_back(Light(VoPolar(0.75f, 0.5f), 1));
        // Set before the sphere is built, so the linking state is in place from the start and no
        // 7722 action, which would split the light, is needed.
        linked = c.linkedShadows;
        // A new sphere for each row starts with a fresh template, so a value kept from the
        // previous row cannot satisfy the check.
        VoSmartPtr<VoMultiSphere> sphere = Sphere();
        spy.seen.clear();
        Apply(*sphere, c.id, new VoFloatActionData(c.value, c.update));
        const VoShadingLight& l = list->front();
        const float now = c.id == 7741   ? l.LightIntensity.Get()
                          : c.id == 7743 ? l.ShadowHeight.Get()
                                         : l.Feather.Get();
        // The defaults of an untouched light. The second row sends 75 on purpose: it equals the
        // default, so there is no change to report.
        const float before = c.id == 7741 ? 75.0f : c.id == 7743 ? 10.0f : 50.0f;
        EXPECT_FLOAT_EQ(now, c.lightChanges ? c.value : before) << c.what;
        EXPECT_EQ(spy.Ids(kShad), c.listSent ? std::vector<int32_t>{7750} : std::vector<int32_t>{}) << c.what;
        const VoShadingLight& t = sphere->GetTemplateLight();
        const float kept = c.id == 7741   ? t.LightIntensity.Get()
                           : c.id == 7743 ? t.ShadowHeight.Get()
                                          : t.Feather.Get();
        // The template follows Update and not the light: a repeated value still counts as kept,
        // while a payload with Update clear leaves the default in place.
        EXPECT_FLOAT_EQ(kept, c.update ? c.value : before) << c.what << ": the template";
        host->RemoveAllSubViews();
    }
    // A colour payload on a float id is ignored.
    list->clear();
    list->push_back(Light(VoPolar(0.75f, 0.5f), 1));
    VoSmartPtr<VoMultiSphere> sphere = Sphere();
    // The payload's kind has to fit the id. The same colour is ignored on 7741 and accepted on
    // 7745 two lines further down.
    Apply(*sphere, 7741, new VoColorActionData(kBlue64));
    EXPECT_FLOAT_EQ(list->front().LightIntensity.Get(), 75.0f);
    Apply(*sphere, 7745, new VoColorActionData(kBlue64));
    EXPECT_EQ(list->front().LightColor.Get(), kBlue64);
}

TEST_F(MultiSphereTest, LinkingSplitsAndJoinsLightsAndAddingAndDeletingEditTheList) {
    VoShadingLight a = Light(VoPolar(0.75f, 0.5f), 1);
    // Unlike the light direction, so that after the split it is visible which half received which
    // direction.
    a.ShadowDir = VoPolar(0.1f, 0.2f);
    list->push_back(a);
    VoSmartPtr<VoMultiSphere> sphere = Sphere();

    linked = false;
    spy.seen.clear();
    // The single type 1 light becomes two neighbours: a type 2 light that keeps intensity 75 and a
    // type 3 light whose intensity is 0, so it adds no light of its own.
    Apply(*sphere, 7722, new VoBoolActionData(false, true));
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ((*list)[0].LightType.Get(), 2);
    EXPECT_FLOAT_EQ((*list)[0].LightIntensity.Get(), 75.0f);
    EXPECT_EQ((*list)[1].LightType.Get(), 3);
    EXPECT_FLOAT_EQ((*list)[1].LightIntensity.Get(), 0.0f);
    EXPECT_EQ((*list)[1].ShadowDir.Get(), VoPolar(0.1f, 0.2f))
        << "the shadow light keeps the shadow direction";
    EXPECT_EQ(spy.Ids(kShad), (std::vector<int32_t>{7768, 7750, 7748}));
    EXPECT_FALSE(sphere->GetLinkingMirror());

    linked = true;
    // Joining undoes the split: the two entries fold back into one type 1 light, and the selection
    // ends on it.
    Apply(*sphere, 7722, new VoBoolActionData(true, true));
    ASSERT_EQ(list->size(), 1u);
    EXPECT_EQ((*list)[0].LightType.Get(), 1);
    EXPECT_EQ(sphere->GetSelectedIndex(), 0);

    // Adding copies the template above the centre, halfway out, and selects it.
    Apply(*sphere, 7745, new VoColorActionData(kGreen64));
    spy.seen.clear();
    // The colour applied just before went to the selected light and to the template, and the added
    // light takes it from there. Here the notice 7748 precedes the list, the reverse of the order
    // after a split.
    Apply(*sphere, 7760, static_cast<VoActionData*>(nullptr));
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ((*list)[1].LightDir.Get(), VoPolar(0.75f, 0.5f));
    EXPECT_EQ((*list)[1].ShadowDir.Get(), VoPolar(0.75f, 0.5f));
    EXPECT_EQ((*list)[1].LightType.Get(), 1);
    EXPECT_EQ((*list)[1].LightColor.Get(), kGreen64) << "the template's colour";
    EXPECT_EQ(sphere->GetSelectedIndex(), 1);
    EXPECT_EQ(spy.Ids(kShad), (std::vector<int32_t>{7748, 7750}));

    // Deleting the selected light selects light 0, not the neighbour.
    list->push_back(Light(VoPolar(0.5f, 0.5f), 1));
    // The list now holds three lights. Removing index 1 moves the light at (0.5, 0.5) from index 2
    // to 1, and the selection goes to 0 rather than to the light that moved up.
    sphere->SelectLight(1);
    Apply(*sphere, 7766, static_cast<VoActionData*>(nullptr));
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ((*list)[1].LightDir.Get(), VoPolar(0.5f, 0.5f));
    EXPECT_EQ(sphere->GetSelectedIndex(), 0);
    // The last light can go; an empty list then adds and deletes nothing odd.
    Apply(*sphere, 7766, static_cast<VoActionData*>(nullptr));
    // Works without a new selection because the delete before it selected light 0 again. With the
    // last light gone the index becomes -1, and the next delete finds nothing to remove.
    Apply(*sphere, 7766, static_cast<VoActionData*>(nullptr));
    EXPECT_TRUE(list->empty());
    EXPECT_EQ(sphere->GetSelectedIndex(), -1);
    Apply(*sphere, 7766, static_cast<VoActionData*>(nullptr));
    EXPECT_TRUE(list->empty());
}

// Shadows linked again take the keyboard focus for the light sphere; the same switch repeated (the panel's
// refresh as it opens) leaves the focus where it was.
TEST_F(MultiSphereTest, OnlyShadowsLinkedAgainTakeTheFocus) {
    list->push_back(Light(VoPolar(0.75f, 0.5f), 1));
    // The linking state before the switch, the state applied, and whether the sphere should hold
    // the focus afterwards. Just the change from unlinked to linked should move it.
    const struct {
        const char* what;
        bool before, sent, focused;
    } cases[] = {
        {"linked, the switch repeated", true, true, false},
        {"unlinked, then linked again", false, true, true},
        {"linked, then unlinked", true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        VoSmartPtr<VoMultiSphere> sphere = Sphere();
        // The sphere is built linked, so the unlinked start is reached through an action, which
        // also sets the mirror that the next switch is compared with.
        if (!c.before) {
            linked = false;
            Apply(*sphere, 7722, new VoBoolActionData(false, true));
        }
        // Clears whatever focus came from attaching or from the first switch, so that a focus
        // found below was taken by the switch under test.
        host->SetFocus(nullptr);
        linked = c.sent;
        Apply(*sphere, 7722, new VoBoolActionData(c.sent, true));
        EXPECT_EQ(host->Focus() == sphere.Get(), c.focused);
        host->RemoveSubView(sphere.Get());
        // An unlinking row leaves the light split in two, so both the switch and the list are put
        // back before the next sphere is built.
        linked = true;
        list->clear();
        list->push_back(Light(VoPolar(0.75f, 0.5f), 1));
    }
}

TEST_F(MultiSphereTest, AFullListTakesNoMoreLights) {
    // Exactly at the limit, where one more light would go past it. The add has to leave the size
    // alone and send neither 7748 nor 7750.
    list->assign(VoMultiSphere::kMaxLights, Light(VoPolar(0.75f, 0.5f), 1));
    VoSmartPtr<VoMultiSphere> sphere = Sphere(2, "ControlRect(10,10,110,110) DrawType(0) ");  // no dots drawn
    spy.seen.clear();
    Apply(*sphere, 7760, static_cast<VoActionData*>(nullptr));
    EXPECT_EQ(list->size(), static_cast<size_t>(VoMultiSphere::kMaxLights));
    EXPECT_TRUE(spy.seen.empty());
}

TEST_F(MultiSphereTest, TheShadowSphereShowsShadowsAndLosesItsSelectionWhileLinked) {
    VoShadingLight lightOnly = Light(VoPolar(0.75f, 0.5f), 2);
    VoShadingLight shadow = Light(VoPolar(0.25f, 0.5f), 3);
    shadow.ShadowColor = kBlue64;
    list->push_back(lightOnly);
    list->push_back(shadow);
    linked = false;
    VoSmartPtr<VoMultiSphere> sphere = Sphere(3);
    // The two lights are already of types 2 and 3, so unlinking has nothing to split and the
    // indexes stay as they were pushed.
    Apply(*sphere, 7722, new VoBoolActionData(false, true));
    EXPECT_EQ(sphere->GetSelectedIndex(), 1) << "the first shadow light";
    sphere->Redraw();
    const VoImage& image = *sphere->GetOffscreen();
    EXPECT_EQ(ui_test::At(image, 60, 85), Rgba(0, 0, 255)) << "its shadow colour at its shadow direction";
    // The light-only light's dot would cover x = 53 to 64 around (60, 35), so this point would
    // show it if it were drawn.
    EXPECT_EQ(ui_test::At(image, 62, 35), kSkinGrey) << "a light-only light is not shown";
    // A light-only light is not deleted here; the shadow light is, without a 7748 from this sphere.
    sphere->SelectLight(0);
    // SelectLight takes an index this sphere does not show, so it is the delete that must refuse
    // the type 2 light. The clear keeps the selection's own messages out of the count.
    spy.seen.clear();
    Apply(*sphere, 7766, static_cast<VoActionData*>(nullptr));
    EXPECT_EQ(list->size(), 2u);
    sphere->SelectLight(1);
    spy.seen.clear();
    Apply(*sphere, 7766, static_cast<VoActionData*>(nullptr));
    EXPECT_EQ(list->size(), 1u);
    EXPECT_EQ(spy.Ids(kShad), (std::vector<int32_t>{7750})) << "the list on its pair, no 7748";

    // No 7722 is applied this time: the selection has to go at the next draw because the stub now
    // answers that shadows are linked.
    linked = true;
    list->push_back(Light(VoPolar(0.25f, 0.5f), 1));
    sphere->SelectLight(1);
    sphere->Redraw();
    EXPECT_EQ(sphere->GetSelectedIndex(), -1) << "dropped at the draw";
    Apply(*sphere, 7766, static_cast<VoActionData*>(nullptr));
    EXPECT_EQ(list->size(), 2u) << "nothing selected, nothing deleted";
}

TEST_F(MultiSphereTest, AnswersTheSelectedLightsValuesOnly) {
    VoSmartPtr<VoMultiSphere> sphere = Sphere();
    EXPECT_EQ(sphere->MakeActionData(nullptr, kShad, 7741).Get(), nullptr) << "no list, no selection";
    VoShadingLight l = Light(VoPolar(0.75f, 0.5f), 1);
    l.ShadowRadius = 33.0f;
    l.ShadowColor = kGreen64;
    list->push_back(l);
    // The light was added after the sphere was attached to an empty list. Sending the list again
    // makes the sphere look at it anew and select a light.
    Apply(*sphere, 7750, new VoLightListActionData(list.Get(), true));
    EXPECT_EQ(sphere->GetSelectedIndex(), 0);
    VoSmartPtr<VoActionData> radius = sphere->MakeActionData(nullptr, kShad, 7744);
    ASSERT_NE(dynamic_cast<VoFloatActionData*>(radius.Get()), nullptr);
    EXPECT_FLOAT_EQ(static_cast<VoFloatActionData*>(radius.Get())->GetValue(), 33.0f);
    EXPECT_TRUE(radius->GetUpdate());
    VoSmartPtr<VoActionData> colour = sphere->MakeActionData(nullptr, kShad, 7746);
    ASSERT_NE(dynamic_cast<VoColorActionData*>(colour.Get()), nullptr);
    EXPECT_EQ(static_cast<VoColorActionData*>(colour.Get())->GetColor(), kGreen64);
    spy.seen.clear();
    // This request has a side effect: besides answering the switch, the sphere sends 7768.
    VoSmartPtr<VoActionData> link = sphere->MakeActionData(nullptr, kShad, 7722);
    ASSERT_NE(dynamic_cast<VoBoolActionData*>(link.Get()), nullptr);
    EXPECT_TRUE(static_cast<VoBoolActionData*>(link.Get())->GetBool());
    EXPECT_EQ(spy.Ids(kShad), std::vector<int32_t>{7768});
    // The id is a known one, so the null answer shows that the type is compared as well.
    EXPECT_EQ(sphere->MakeActionData(nullptr, kIntensityIdOnOtherType.type, kIntensityIdOnOtherType.id).Get(),
              nullptr);
}

TEST_F(MultiSphereTest, WithoutAListPairTheSphereStillFollowsTheShadingList) {
    list->push_back(Light(VoPolar(0.75f, 0.5f), 1));
    list->push_back(Light(VoPolar(0.25f, 0.5f), 1));
    // The empty last argument leaves out the list type and id, so nothing is fetched at attach and
    // the list arrives with the 7750 action below.
    VoSmartPtr<VoMultiSphere> sphere = Sphere(2, "ControlRect(10,10,110,110) ", "");
    EXPECT_EQ(sphere->GetLightList(), nullptr);
    Apply(*sphere, 7750, new VoLightListActionData(list.Get(), true));
    EXPECT_EQ(sphere->GetSelectedIndex(), 1) << "the last light";
    spy.seen.clear();
    host->Press(60, 85, true);
    host->Move(70, 70);
    host->Press(70, 70, false);
    // One step gives one 7748. The release adds nothing, while the panel edit below still reports
    // the list, so the two go out under different conditions.
    EXPECT_EQ(spy.Ids(kShad), (std::vector<int32_t>{7748})) << "no list send without the pair";
    Apply(*sphere, 7741, new VoFloatActionData(20.0f, true));
    EXPECT_EQ(spy.Ids(kShad), (std::vector<int32_t>{7748, 7750})) << "panel edits still report";
}

TEST_F(MultiSphereTest, DirectionsMapToPointsAndBack) {
    VoSmartPtr<VoMultiSphere> sphere = Sphere();
    // One row type for both directions: the first table turns a, b into x, y, and the second reads
    // x, y and expects a, b.
    struct Case {
        float a, b, x, y;
    };
    // Centre (60, 60), half axes 50; theta = a x 3.14159 x 2.
    const Case toPoint[] = {
        {0.75f, 0.5f, 60.0f, 35.0f}, {0.25f, 0.5f, 60.0f, 85.0f},         {0.0f, 0.0f, 110.0f, 60.0f},
        {0.5f, 1.0f, 60.0f, 60.0f},  {-0.375f, 0.5f, 42.3223f, 42.3223f},
    };
    for (const Case& c : toPoint) {
        float x, y;
        sphere->PolarToPoint(VoPolar(c.a, c.b), x, y);
        EXPECT_NEAR(x, c.x, 1e-3) << c.a << "," << c.b;
        EXPECT_NEAR(y, c.y, 1e-3) << c.a << "," << c.b;
    }
    // a = -atan2(dx, dy) / 6.28318 + 0.25; b = 1 - distance, 0 outside.
    const Case toPolar[] = {
        {-0.25f, 0.5f, 60.0f, 35.0f}, {0.25f, 1.0f, 60.0f, 60.0f}, {0.25f, 0.0f, 60.0f, 200.0f},
        {0.5f, 0.0f, 0.0f, 60.0f},    {0.0f, 0.5f, 85.0f, 60.0f},
    };
    // For (60, 35), dx is 0 and dy is -0.5, so atan2 gives half a turn and a = -0.5 + 0.25 =
    // -0.25. This is the direction called 0.75 above, one whole turn lower, so a round trip keeps
    // the direction and not always the number.
    for (const Case& c : toPolar) {
        VoPolar d;
        sphere->PointToPolar(d, c.x, c.y);
        EXPECT_NEAR(d.angle, c.a, 1e-5) << c.x << "," << c.y;
        EXPECT_NEAR(d.nearness, c.b, 1e-5) << c.x << "," << c.y;
    }
    // Without a "ControlRect" a 120 x 120 sphere fills its bounds inset by 10.
    EXPECT_EQ(Sphere(2, "")->GetControlRect(), VoRect(10, 10, 109, 109));
    // A rectangle without height has no directions: the polar stays.
    VoSmartPtr<VoMultiSphere> flat = Sphere(2, "ControlRect(10,60,110,60) ");
    // A height of zero leaves nothing to scale the vertical distance by. The polar passed in has
    // to come back as it was, which is why it starts with recognisable values.
    VoPolar kept(0.3f, 0.4f);
    flat->PointToPolar(kept, 20.0f, 20.0f);
    EXPECT_EQ(kept, VoPolar(0.3f, 0.4f));
}

TEST_F(MultiSphereTest, DotsAtTheEdgeAreClippedAndCloneSharesTheList) {
    list->push_back(Light(VoPolar(0.0f, 0.0f), 1, kGreen64));  // centre at x = 119
    list->push_back(Light(VoPolar(0.5f, 0.0f), 1, kGreen64));  // centre at x = 0
    VoSmartPtr<VoMultiSphere> sphere = Sphere(2, "ControlRect(0,0,119,119) ");
    // The counter is static and may already hold counts, so the test compares it before and after
    // the draw. Both dots reach past the picture, and an unclipped pixel would raise it.
    const uint32_t before = VoImage::GetOutOfRangeCount();
    sphere->Redraw();
    EXPECT_EQ(VoImage::GetOutOfRangeCount(), before);
    EXPECT_EQ(ui_test::At(*sphere->GetOffscreen(), 118, 60), Rgba(0, 255, 0, 0)) << "coloured, still clear";
    EXPECT_EQ(ui_test::At(*sphere->GetOffscreen(), 2, 65).a, 255);

    // The clone arrives as a raw pointer and is handed straight to a smart pointer. It refers to
    // the same list object, so an edit made through either sphere is seen by both.
    VoSmartPtr<VoView> copy(sphere->Clone());
    auto* twin = dynamic_cast<VoMultiSphere*>(copy.Get());
    ASSERT_NE(twin, nullptr);
    EXPECT_EQ(twin->GetLightList(), list.Get());
    EXPECT_EQ(twin->GetSelectedIndex(), 0);
    EXPECT_EQ(twin->GetControlRect(), VoRect(0, 0, 119, 119));
    EXPECT_EQ(twin->GetLightListID(), 7750);
    EXPECT_EQ(twin->GetLightType(), 2);
}

}  // namespace

namespace {

TEST_F(MultiSphereTest, TheLightingPanelFileHoldsBothSpheresBoundToTheShadingPairs) {
    // Copies the panel file from the source tree into the test's own folder, where the loader
    // looks for it. Binary mode keeps its line ends as they are.
    std::ifstream in(std::string(ORVELLE_SOURCE_ROOT) + "/styles/Panels/Lighting.iqu", std::ios::binary);
    temp.WriteFile("Styles/Panels/Lighting.iqu", std::string(std::istreambuf_iterator<char>(in), {}));
    list->push_back(Light(VoPolar(0.75f, 0.5f), 1));
    list->push_back(Light(VoPolar(0.25f, 0.5f), 1));
    VoSmartPtr<VoView> panel(LoadInterfaceView(".\\Styles\\Panels\\Lighting.iqu"));
    ASSERT_TRUE(panel);
    host->AddSubView(panel);
    auto* lights = dynamic_cast<VoMultiSphere*>(panel->FindSubView(Id("LSPH")));
    auto* shadows = dynamic_cast<VoMultiSphere*>(panel->FindSubView(Id("SSPH")));
    ASSERT_TRUE(lights && shadows);
    EXPECT_EQ(lights->GetLightList(), list.Get());
    EXPECT_EQ(shadows->GetLightList(), list.Get());
    EXPECT_EQ(lights->GetLightType(), 2);
    EXPECT_EQ(shadows->GetLightType(), 3);
    // The panel's buttons: add on the light sphere, then unlink through the pair both spheres hear.
    VoActionHandler::Get().SendAction(sphere_msg::kAddLight, nullptr);
    // Both spheres are attached to the same list, yet the size grows from 2 to 3: one add action
    // must not be carried out twice.
    EXPECT_EQ(list->size(), 3u);
    linked = false;
    VoSmartPtr<VoActionData> off(new VoBoolActionData(false, true));
    VoActionHandler::Get().SendAction(shading_msg::kLinked, off.Get());
    // Three lights give six entries although both spheres hear the switch; whichever handles it
    // second must find nothing left to split.
    EXPECT_EQ(list->size(), 6u) << "each light split into a light and its shadow";
    EXPECT_EQ(shadows->GetSelectedIndex(), 1) << "the shadow sphere takes the first shadow light";
    VoActionHandler::Get().SendAction(sphere_msg::kDeleteShadowLight, nullptr);
    EXPECT_EQ(list->size(), 5u) << "the shadow sphere's delete";
    host->RemoveAllSubViews();
}

// A fading light has no shadow of its own while shadows are unlinked: picking one on the light sphere
// disables the panel's shadow controls, picking any other light enables them again, and each control
// shows the picked light's value.
TEST_F(MultiSphereTest, TheLightingPanelsShadowControlsFollowThePickedLight) {
    std::ifstream in(std::string(ORVELLE_SOURCE_ROOT) + "/styles/Panels/Lighting.iqu", std::ios::binary);
    temp.WriteFile("Styles/Panels/Lighting.iqu", std::string(std::istreambuf_iterator<char>(in), {}));
    // Type 1 against type 2 matters here: unlinking splits this light and leaves the fading one
    // whole, which gives the order light, shadow light, fading light.
    VoShadingLight plain = Light(VoPolar(0.75f, 0.5f), 1);
    plain.LightIntensity = 80.0f;
    plain.ShadowIntensity = 30.0f;
    VoShadingLight fading = Light(VoPolar(0.25f, 0.5f), 2);
    fading.LightIntensity = 40.0f;
    fading.FadingLight = true;
    list->push_back(plain);
    list->push_back(fading);
    VoSmartPtr<VoView> panel(LoadInterfaceView(".\\Styles\\Panels\\Lighting.iqu"));
    ASSERT_TRUE(panel);
    host->AddSubView(panel);
    auto* lights = dynamic_cast<VoMultiSphere*>(panel->FindSubView(Id("LSPH")));
    ASSERT_NE(lights, nullptr);
    // The panel's control sending the id: shadow intensity, height, radius and colour; light intensity.
    auto control = [&](int32_t id) -> VoCtrl* {
        // Looks through the panel's direct children for the first control that sends the id. A
        // missing one is recorded as a failure that names the id before null is returned.
        for (const auto& v : panel->SubViews())
            if (auto* c = dynamic_cast<VoCtrl*>(v.Get());
                c && c->GetActionType() == kShad && c->GetActionID() == id)
                return c;
        ADD_FAILURE() << "no control sends " << id;
        return nullptr;
    };
    const int32_t shadowControls[] = {7742, 7743, 7744, 7746};
    // Meant for ids whose control is a slider, here 7741 and 7742; the colour control on 7746 is
    // checked just for being enabled.
    auto value = [&](int32_t id) { return dynamic_cast<VoCtrlSlider*>(control(id))->GetValue(); };

    linked = false;
    VoSmartPtr<VoActionData> off(new VoBoolActionData(false, true));
    VoActionHandler::Get().SendAction(shading_msg::kLinked, off.Get());
    ASSERT_EQ(list->size(), 3u) << "the plain light split into a light and its shadow light";
    ASSERT_TRUE((*list)[2].FadingLight.Get());
    // Index 2 is the fading light, as the check above confirms. Its light intensity stays editable
    // while the shadow controls are disabled.
    lights->SelectLight(2);
    for (int32_t id : shadowControls)
        EXPECT_FALSE(control(id)->IsEnabled()) << id << ": the fading light casts no shadow";
    EXPECT_TRUE(control(7741)->IsEnabled());
    EXPECT_FLOAT_EQ(value(7741), 40.0f);

    // Picking a light that does not fade has to enable the controls again, and the sliders must
    // now show 80 and 30 in place of the fading light's values.
    lights->SelectLight(0);
    for (int32_t id : shadowControls)
        EXPECT_TRUE(control(id)->IsEnabled()) << id;
    EXPECT_FLOAT_EQ(value(7741), 80.0f);
    EXPECT_FLOAT_EQ(value(7742), 30.0f);

    // Linked again, the fading light's shadow settings are its own light's: nothing is disabled.
    linked = true;
    VoSmartPtr<VoActionData> on(new VoBoolActionData(true, true));
    VoActionHandler::Get().SendAction(shading_msg::kLinked, on.Get());
    // The plain light is a single entry again after the join, so the fading light is back at index
    // 1.
    lights->SelectLight(1);
    for (int32_t id : shadowControls)
        EXPECT_TRUE(control(id)->IsEnabled()) << id;
    host->RemoveAllSubViews();
}

}  // namespace
