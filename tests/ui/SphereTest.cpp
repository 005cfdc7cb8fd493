// The light sphere and the ring through injected presses, drags and releases: the directions they map
// and send, the spot tile drawn per state (offscreen pixels), following other senders, the attach-time
// answer, a real lighting set as the receiver, and streaming at 1.31 and before 1.0.
#include <gtest/gtest.h>

#include "ButtonTestSupport.h"
#include "effects/shadowplay/VoEffectShadowPlay.h"
#include "support/ActionSpy.h"
#include "ui/controls/sphere/VoLightSphere.h"
#include "ui/controls/sphere/VoRing.h"

using ui_test::Id;
using ui_test::Rgba;

using ui_test::kBlue;
using ui_test::kGreen;
using ui_test::kRed;

namespace {

// The pair of the sphere the tests read, and of a ring that asks for its start.
constexpr VoMessage kSpherePair{FourCC("SPHR"), 1};
// A pair of its own keeps the recipient registered for the ring's start apart from kSpherePair,
// which the spy watches from SetUp on.
constexpr VoMessage kRingPair{FourCC("RING"), 2};

// Differs from the red, green and blue spots, so a single pixel tells whether the backdrop or a
// particular state's tile was drawn there.
const PxRgbaBytes kSphereGrey = Rgba(90, 90, 90);

// Each test builds a control from text through Control, drives it with presses and moves on the
// host window, then reads what the spy recorded on kSpherePair or the control's own direction and
// pixels.
class SphereTest : public ui_test::ButtonFixture {
protected:
    void SetUp() override {
        ButtonFixture::SetUp();
        // The host is larger than the 120 x 120 controls, so a press or release can also fall
        // beside them.
        host = VoSmartPtr<ui_test::VoTestHostWindow>(new ui_test::VoTestHostWindow(200, 200));
        // An 11 x 11 spot per state over a grey background tile.
        std::string body = "\r\n";
        // An odd spot size has a true centre pixel with 5 pixels on either side, which the edge
        // checks at plus and minus 5 rely on.
        for (const auto& [id, colour, size] : {std::tuple{"BACK", kSphereGrey, 4},
                                               {"SPN0", kRed, 11},
                                               {"SPO0", kGreen, 11},
                                               {"SPD0", kBlue, 11}}) {
            WritePng(std::string("Skin/") + id + ".png", *ui_test::Solid(size, size, colour));
            body += std::string(id) + " \".\\Skin\\" + id +
                    ".png\" S S\r\n\tLayers{ } Trim(N) Color{ 0 0 0 0} N 85 { }\r\n";
        }
        // Loaded after the loop because the skin text refers to the PNG files written there.
        LoadSkinFile("Skin/Sphere.iqk", body + "Done\r\nEND\r\n");
        spy.Watch(kSpherePair);
    }
    // The default rectangle gives round numbers: centre (60, 60) and half axes of 50. Passing
    // another string replaces it altogether, so a test that gives only other members gets no
    // ControlRect. The control is attached to the host before it is returned, so any answer to its
    // pair has already been applied.
    template <class T>
    VoSmartPtr<T> Control(const std::string& extra = "ControlRect(10,10,110,110) ") {
        VoSmartPtr<T> c = Read<T>(
            "{ Pos(0,0) Size(120,120) Skin(BACK) ActionType(SPHR) ActionID(1) "
            "SpotNormal(SPN0) SpotOver(SPO0) SpotDown(SPD0) " +
            extra + "}");
        host->AddSubView(c);
        return c;
    }
    // The polar payloads sent, in order.
    std::vector<VoPolar> SentPolars() const {
        // Payloads of other kinds are skipped, so the size of the result counts polar sends only.
        // Every polar payload found must also carry the Update flag.
        std::vector<VoPolar> out;
        for (const Sent& s : spy.seen)
            if (auto* p = dynamic_cast<VoActionDataPolar*>(s.data.Get())) {
                VoPolar d;
                p->GetPolar(d);
                EXPECT_TRUE(p->GetUpdate());
                out.push_back(d);
            }
        return out;
    }
    ActionSpy spy;
};

TEST_F(SphereTest, ReleasesMapToDirectionsAndAreSentOnce) {
    struct Case {
        int x, y;
        // Elevation is 1 minus the distance from the centre in half axes, and not below 0: 25
        // pixels out gives 1 - 25 / 50 = 0.5, while 55 pixels out would give -0.1 and is expected
        // as 0.
        float azimuth, elevation;
    };
    // Centre (60, 60), half axes 50; azimuth -atan2(dx, dy) / 6.28318 + 0.25.
    const Case cases[] = {
        {85, 60, -0.00000021f, 0.5f},   // right of the centre, half way out
        {60, 60, 0.25f, 1.0f},          // the centre: atan2(0, 0) is 0
        {110, 60, -0.00000021f, 0.0f},  // on the rim
        {60, 110, 0.25f, 0.0f},         // below, on the rim
        {5, 60, 0.50000021f, 0.0f},     // outside, to the left
    };
    VoSmartPtr<VoLightSphere> sphere = Control<VoLightSphere>();
    for (const Case& c : cases) {
        // Emptied for each case so that the size check below sees this press and release alone.
        spy.seen.clear();
        host->Press(c.x, c.y, true);
        EXPECT_TRUE(spy.seen.empty()) << "nothing while pressed";
        host->Press(c.x, c.y, false);
        const std::vector<VoPolar> sent = SentPolars();
        ASSERT_EQ(sent.size(), 1u) << c.x << "," << c.y;
        EXPECT_NEAR(sent[0].angle, c.azimuth, 1e-5) << c.x << "," << c.y;
        EXPECT_NEAR(sent[0].nearness, c.elevation, 1e-5) << c.x << "," << c.y;
        EXPECT_EQ(spy.seen[0].sender, sphere.Get());
        os::testing::AdvanceTickCount(2000);
    }
}

TEST_F(SphereTest, FollowsOtherSendersAndDrawsTheSpotAtItsOffset) {
    VoSmartPtr<VoLightSphere> sphere = Control<VoLightSphere>("ControlRect(10,10,110,110) PosOffset(3,-2) ");
    VoSmartPtr<VoActionDataPolar> polar(new VoActionDataPolar(VoPolar(0.25f, 0.5f), false));
    VoActionHandler::Get().SendAction(kSpherePair, polar.Get());
    // An angle of 0.25 points straight down and 0.5 is half way to the rim, so the spot's place
    // before the offset is x = 60, y = 60 + 0.5 * 50 = 85.
    EXPECT_FLOAT_EQ(sphere->GetPolar().angle, 0.25f);
    EXPECT_FLOAT_EQ(sphere->GetPolar().nearness, 0.5f);
    // (60, 85) plus the offset: the 11-pixel spot spans 63 - 5 .. 63 + 5 and 83 - 5 .. 83 + 5.
    const VoImage& image = *sphere->GetOffscreen();
    EXPECT_EQ(ui_test::At(image, 63, 83), kRed);
    EXPECT_EQ(ui_test::At(image, 58, 78), kRed);
    EXPECT_EQ(ui_test::At(image, 68, 88), kRed);
    // One pixel past the right edge at 68, and in the next check one above the top edge at 78, the
    // backdrop must show; this pins both the spot's size and its offset.
    EXPECT_EQ(ui_test::At(image, 69, 83), kSphereGrey);
    EXPECT_EQ(ui_test::At(image, 63, 77), kSphereGrey);

    // Its own sends do not come back to it.
    VoLightSphereSetAction own(sphere.Get());
    VoSmartPtr<VoActionDataPolar> echo(new VoActionDataPolar(VoPolar(0.9f, 0.1f)));
    // The action is run directly with the sphere itself as the sender, which is what marks the
    // payload as its own; the angle must stay 0.25 and not become 0.9.
    own.Execute(sphere.Get(), kSpherePair.type, kSpherePair.id, echo.Get());
    EXPECT_FLOAT_EQ(sphere->GetPolar().angle, 0.25f);
    // Payloads of another kind change nothing.
    VoSmartPtr<VoFloatActionData> number(new VoFloatActionData(0.7f));
    VoActionHandler::Get().SendAction(kSpherePair, number.Get());
    EXPECT_FLOAT_EQ(sphere->GetPolar().nearness, 0.5f);
}

TEST_F(SphereTest, TilesFollowHoverAndPressAndAnEmptyRectangleIsTheInsetBounds) {
    VoSmartPtr<VoLightSphere> sphere = Control<VoLightSphere>("");
    // The 120-pixel view spans 0 to 119, and taking 10 off each side leaves 10 to 109, one less
    // than the rectangle the other tests spell out.
    EXPECT_EQ(sphere->GetControlRect(), VoRect(10, 10, 109, 109));
    // Start at (0.25, 0.5): the spot sits at (59.5, 84.75) on the 10..109 ellipse.
    sphere->SetPolar(VoPolar(0.25f, 0.5f));
    host->Move(60, 85);
    EXPECT_EQ(sphere->GetCurrentTile(), VoPolarSpotCtrl::kSpotOver);
    host->Move(20, 20);
    EXPECT_EQ(sphere->GetCurrentTile(), VoPolarSpotCtrl::kSpotNormal);
    host->Press(60, 85, true);
    EXPECT_EQ(sphere->GetCurrentTile(), VoPolarSpotCtrl::kSpotDown);
    // Leaving the spot and coming back with the button held covers both hover changes, neither of
    // which may replace the pressed tile.
    host->Move(20, 20);
    host->Move(60, 85);
    EXPECT_EQ(sphere->GetCurrentTile(), VoPolarSpotCtrl::kSpotDown) << "no hover look while pressed";
    const VoImage& image = *sphere->GetOffscreen();
    float x, y;
    sphere->PolarToPoint(sphere->GetPolar(), x, y);
    // Cutting the position down to whole pixels moves it by less than one, well inside the 5
    // pixels the spot has around its centre.
    EXPECT_EQ(ui_test::At(image, static_cast<int>(x), static_cast<int>(y)), kBlue);
    host->Press(60, 85, false);
    // The release goes back to the normal tile, not the hover one, although the pointer is still
    // on the spot.
    EXPECT_EQ(sphere->GetCurrentTile(), VoPolarSpotCtrl::kSpotNormal);
}

TEST_F(SphereTest, ARectangleWithoutWidthMovesNothing) {
    // Left and right are both 60, so the horizontal half axis is 0 and a point has no horizontal
    // scale to be mapped with. The direction stays at its starting value of (0, 0.5) through press
    // and release.
    VoSmartPtr<VoLightSphere> sphere = Control<VoLightSphere>("ControlRect(60,10,60,110) ");
    host->Press(90, 60, true);
    host->Press(90, 60, false);
    EXPECT_FLOAT_EQ(sphere->GetPolar().angle, 0.0f);
    EXPECT_FLOAT_EQ(sphere->GetPolar().nearness, 0.5f);
}

TEST_F(SphereTest, AReleaseReachesAnEffectsLightingSet) {
    VoSmartPtr<VoEffectShadowPlay> effect(new VoEffectShadowPlay());
    // Comes before the sphere is attached, since the sphere takes its first direction from whoever
    // answers its pair at that moment.
    effect->BuildControls(nullptr, effect.Get());
    VoSmartPtr<VoLightSphere> sphere = Read<VoLightSphere>(
        "{ Pos(0,0) Size(120,120) ActionType(SHAD) ActionID(7700) ControlRect(10,10,110,110) }");
    host->AddSubView(sphere);
    // Attached: the lighting set's first light's default direction.
    EXPECT_FLOAT_EQ(sphere->GetPolar().angle, -0.375f);
    EXPECT_FLOAT_EQ(sphere->GetPolar().nearness, 0.5f);
    // 25 pixels above the centre: dx is 0 and dy is -25, so atan2 gives pi and the angle is -0.5 +
    // 0.25, about -0.25. The sphere passes this on as a negative number, whereas the ring's sends
    // run from 0 to 1.
    host->Press(60, 35, true);
    host->Press(60, 35, false);
    // Stops the test here if there is no light, because front() on an empty list is undefined.
    ASSERT_FALSE(effect->LightList.Get().empty());
    const VoPolar d = effect->LightList.Get().front().LightDir.Get();
    EXPECT_NEAR(d.angle, -0.25000042f, 1e-5);  // straight up
    EXPECT_NEAR(d.nearness, 0.5f, 1e-5);
    effect->DisconnectControls();
}

TEST_F(SphereTest, TheRingSendsThePressAngleAndKeepsElevationZero) {
    VoSmartPtr<VoRing> ring = Control<VoRing>();
    EXPECT_FLOAT_EQ(ring->GetPolar().nearness, 0.0f);
    // One pixel below the centre the sphere would give an elevation near 1; the ring takes only
    // the angle and keeps 0, which places its spot on the rim at (60, 110).
    host->Press(60, 61, true);
    EXPECT_NEAR(ring->GetPolar().angle, 0.25f, 1e-6);
    EXPECT_FLOAT_EQ(ring->GetPolar().nearness, 0.0f);
    float x, y;
    ring->PolarToPoint(ring->GetPolar(), x, y);
    EXPECT_NEAR(x, 60.0f, 1e-3);
    EXPECT_NEAR(y, 110.0f, 1e-3);
    // Mapping the release point instead would give 0.125, as dx and dy are both 140, so the 0.25
    // expected below can only come from the press.
    host->Press(200, 200, false);  // released elsewhere: the press's angle is sent
    ASSERT_EQ(spy.seen.size(), 1u);
    auto* f = dynamic_cast<VoFloatActionData*>(spy.seen[0].data.Get());
    ASSERT_NE(f, nullptr);
    EXPECT_NEAR(f->GetValue(), 0.25f, 1e-6);
    EXPECT_TRUE(f->GetUpdate());

    // Angles sent later by others do not move it.
    VoSmartPtr<VoFloatActionData> other(new VoFloatActionData(0.5f));
    VoActionHandler::Get().SendAction(kSpherePair, other.Get());
    EXPECT_NEAR(ring->GetPolar().angle, 0.25f, 1e-6);
}

// The ring sends a turn from 0 to 1 whichever side is pressed (ControlRect (10, 10, 110, 110), centre
// (60, 60)): just below the right 0.25 - atan2(50, 1) / 6.28318 = 0.003183, below a quarter, left a half,
// above three quarters, above-right seven eighths.
TEST_F(SphereTest, TheRingSendsATurnFromZeroToOne) {
    VoSmartPtr<VoRing> ring = Control<VoRing>();
    const struct {
        int16_t x, y;
        // Angles that come out negative are expected one turn higher: straight above gives -0.25
        // and is sent as 0.75, above-right gives -0.125 and is sent as 0.875. The first case lies
        // a pixel below the exact right because (110, 60) comes out just under 0, at the seam
        // where 0 and 1 meet.
        float turn;
    } cases[] = {{110, 61, 0.003183f}, {60, 110, 0.25f}, {10, 60, 0.5f}, {60, 10, 0.75f}, {110, 10, 0.875f}};
    for (const auto& c : cases) {
        spy.seen.clear();
        host->Press(c.x, c.y, true);
        host->Press(c.x, c.y, false);
        ASSERT_EQ(spy.seen.size(), 1u);
        auto* f = dynamic_cast<VoFloatActionData*>(spy.seen[0].data.Get());
        ASSERT_NE(f, nullptr);
        EXPECT_NEAR(f->GetValue(), c.turn, 1e-5) << c.x << "," << c.y;
    }
}

TEST_F(SphereTest, TheRingStartsFromAFloatAnswerOnly) {
    // Stands in for a receiver that holds a value: it ignores sends and hands out the same payload
    // whenever it is asked for data.
    struct Answer : VoAction {
        VO_CLASS_NAME("Answer")
        explicit Answer(VoSmartPtr<VoActionData> d) : data(d) {}
        void Execute(void*, VoID, int32_t, VoActionData*) override {}
        VoSmartPtr<VoActionData> GetData(void*, VoID, int32_t) override { return data; }
        VoSmartPtr<VoActionData> data;
    };
    for (bool asFloat : {true, false}) {
        VoSmartPtr<VoActionData> payload = asFloat ? VoSmartPtr<VoActionData>(new VoFloatActionData(0.4f))
                                                   : VoSmartPtr<VoActionData>(new VoBoolActionData(true));
        // Registered before the ring is attached, as the ring asks for its start on attaching.
        VoActionHandler::Get().AddRecipient(VoSmartPtr<VoAction>(new Answer(payload)), this, kRingPair);
        VoSmartPtr<VoRing> ring =
            Read<VoRing>("{ Size(120,120) ActionType(RING) ActionID(2) ControlRect(10,10,110,110) }");
        host->AddSubView(ring);
        // The bool answer is no angle, so the ring stays at 0.
        EXPECT_FLOAT_EQ(ring->GetPolar().angle, asFloat ? 0.4f : 0.0f);
        EXPECT_FLOAT_EQ(ring->GetPolar().nearness, 0.0f);
        host->RemoveAllSubViews();
        // Without this the first pass's float answer would still be registered on the pair during
        // the second pass.
        VoActionHandler::Get().RemoveRecipient(this, kRingPair);
    }
}

TEST_F(SphereTest, MembersRoundTripAtTheCurrentVersionAndBefore1) {
    VoSmartPtr<VoLightSphere> sphere = Read<VoLightSphere>(
        "{ Size(120,120) SpotNormal(SPN0) SpotOver(SPO0) SpotDown(SPD0) ControlRect(5,6,95,96) "
        "PosOffset(2,3) }");
    VoSmartPtr<VoLightSphere> back = RoundTrip(*sphere);
    EXPECT_EQ(back->GetSpotID(VoPolarSpotCtrl::kSpotNormal), Id("SPN0"));
    EXPECT_EQ(back->GetSpotID(VoPolarSpotCtrl::kSpotDown), Id("SPD0"));
    EXPECT_EQ(back->GetControlRect(), VoRect(5, 6, 95, 96));
    EXPECT_EQ(back->GetPosOffset(), VoPoint(2, 3));

    // Before 1.0: after the view's and the control's positional blocks, the three tile ids.
    VoSmartPtr<VoRing> ring(new VoRing());
    ring->SetSpotIDs(Id("SPN0"), Id("SPO0"), Id("SPD0"));
    // Writing for a version before 1.0 still labels the three ids with their member names, whereas
    // the text read below gives them bare.
    const std::string written = Written(*ring, 0.9f);
    EXPECT_NE(written.find("SpotNormal('SPN0') SpotOver('SPO0') SpotDown('SPD0')"), std::string::npos)
        << written;
    // The values in this string and the next are taken by position, so adding or dropping one
    // would shift the three ids that follow them.
    const std::string view =
        "Skin{ } Mask{ } 1 0 false true true RING 0 0 120 120 0 0 100 0 0 0 0 ClickMask{ } 2 0 0 ";
    const std::string control = "Over{ } Down{ } \"\" 1.0 0.5 0.0 1.0 1 2 3 4 \"Courier\" 12 1 0.5 ";
    VoSmartPtr<VoRing> legacy = Read<VoRing>(view + control + "SPN0 SPO0 SPD0 END", 0.95f);
    EXPECT_EQ(legacy->GetSpotID(VoPolarSpotCtrl::kSpotNormal), Id("SPN0"));
    EXPECT_EQ(legacy->GetSpotID(VoPolarSpotCtrl::kSpotOver), Id("SPO0"));
    EXPECT_EQ(legacy->GetSpotID(VoPolarSpotCtrl::kSpotDown), Id("SPD0"));
    // The old text carries no control rectangle, so the ring falls back to its 120 x 120 bounds
    // less 10 on each side.
    EXPECT_EQ(legacy->GetControlRect(), VoRect(10, 10, 109, 109));
}

}  // namespace
