// The colour wheel over the picture scripts/make_colour_wheel.py generates, the pixel picker and the two
// sampling actions, through injected presses, drags and releases: the colours sent, the tracker, colours
// set from outside, and the sampling actions' streamed values.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "ButtonTestSupport.h"
#include "document/loading/VoImageLoading.h"
#include "formats/png/VoPngImageFile.h"
#include "image/pixels/PxHsla.h"
#include "os/PathMapping.h"
#include "support/ActionSpy.h"
#include "ui/controls/colour/VoColorWheel.h"
#include "ui/controls/colour/VoPixelFromViewActionCtrl.h"

using ui_test::Id;

namespace {

// The wheel's own pair in the tests' file, and the pair the sampling actions are given to send on.
constexpr VoMessage kWheelPair{FourCC("WHEL"), 1};
constexpr VoMessage kSamplePair{FourCC("SAMP"), 7};

class ColourWheelTest : public ui_test::ButtonFixture {
protected:
    // scripts/make_colour_wheel.py's 120 x 120 picture, made once for the suite; null when the script fails.
    // Written under a name of this process's own: the tests run as parallel processes in one folder.
    static VoSmartPtr<VoImage>& Picture() {
        static VoSmartPtr<VoImage> picture = [] {
            const std::string out =
                std::filesystem::absolute("colour_wheel_test_" + std::to_string(getpid()) + ".png").string();
            const std::string command = std::string("python3 \"") + ORVELLE_SOURCE_ROOT +
                                        "/scripts/make_colour_wheel.py\" 120 120 \"" + out + "\"";
            VoSmartPtr<VoImage> read;
            if (std::system(command.c_str()) == 0) LoadImageFromPath(read, os::FromNativePath(out));
            std::error_code ignored;
            std::filesystem::remove(out, ignored);
            return read;
        }();
        return picture;
    }
    void SetUp() override {
        ButtonFixture::SetUp();
        host = VoSmartPtr<ui_test::VoTestHostWindow>(new ui_test::VoTestHostWindow(200, 200));
        ASSERT_TRUE(Picture());
        const VoImage& picture = *Picture();
        WritePng("Skin/wheel.png", picture);
        LoadSkinFile(
            "Skin/Wheel.iqk",
            "\r\n'WHEL' \".\\Skin\\wheel.png\" S S\r\n\tLayers{ } Trim(N) Color{ 0 0 0 0} N 85 { }\r\n"
            "Done\r\nEND\r\n");
        spy.Watch(kWheelPair);
    }
    template <class T>
    VoSmartPtr<T> Control() {
        VoSmartPtr<T> c = Read<T>(
            "{ Pos(0,0) Size(120,120) Skin(WHEL) ActionType(WHEL) ActionID(1) SubViews { VoView { "
            "PaneID(TRAC) "
            "Size(7,7) Enabled(false) } } }");
        host->AddSubView(c);
        c->Redraw();
        return c;
    }
    std::vector<PxRgba64> Colours() const {
        std::vector<PxRgba64> out;
        for (const Sent& s : spy.seen) {
            auto* c = dynamic_cast<VoColorActionData*>(s.data.Get());
            EXPECT_NE(c, nullptr);
            if (c) out.push_back(c->GetColor());
            EXPECT_TRUE(s.data->GetUpdate());
        }
        return out;
    }
    static VoPoint Centre(VoView* tracker) {
        const VoRect f = tracker->GetFrame();
        return VoPoint(f.left + 3, f.top + 3);
    }
    ActionSpy spy;
};

const PxRgba64 kRed64(65535, 0, 0, 65535);

TEST_F(ColourWheelTest, PicksThePixelUnderThePointerOnPressDragAndRelease) {
    VoSmartPtr<VoColorWheel> wheel = Control<VoColorWheel>();
    // Pure red at the rim along +x: centre 60, radius 59.
    host->Press(119, 60, true);
    host->Move(60, 1);  // straight up: hue 90, full saturation
    host->Press(60, 1, false);
    const std::vector<PxRgba64> sent = Colours();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0], kRed64);
    PxHsla up;
    up.FromRgba64(sent[1]);
    EXPECT_NEAR(up.hue, 90, 2);
    EXPECT_GE(up.saturation, 97);
    EXPECT_EQ(Centre(wheel->GetTracker()), VoPoint(60, 1));
    EXPECT_EQ(spy.seen[0].sender, wheel.Get());
}

TEST_F(ColourWheelTest, ASetColourPutsTheTrackerWhereThePictureHoldsItAndSendsIt) {
    VoSmartPtr<VoColorWheel> wheel = Control<VoColorWheel>();
    wheel->SetColor(kRed64);
    EXPECT_EQ(Centre(wheel->GetTracker()), VoPoint(119, 60));
    ASSERT_EQ(Colours().size(), 1u);
    EXPECT_EQ(Colours()[0], kRed64);
    PxRgba64 there;
    wheel->GetOffscreen()->GetPixelRgba64(&there, 119, 60);
    EXPECT_EQ(there, kRed64);

    // A colour of the picture reads back from the tracker's point: hue and saturation within a step.
    PxRgba64 picked;
    wheel->GetOffscreen()->GetPixelRgba64(&picked, 30, 85);
    wheel->SetColor(picked);
    const VoPoint c = Centre(wheel->GetTracker());
    PxRgba64 back;
    wheel->GetOffscreen()->GetPixelRgba64(&back, c.x, c.y);
    PxHsla a, b;
    a.FromRgba64(picked);
    b.FromRgba64(back);
    EXPECT_NEAR(a.hue, b.hue, 3);
    EXPECT_NEAR(a.saturation, b.saturation, 3);

    // The wheel action passes colours on, but not the wheel's own.
    VoSmartPtr<VoColorWheelAction> action(new VoColorWheelAction());
    action->SetTarget(wheel.Get());
    spy.seen.clear();
    VoSmartPtr<VoColorActionData> colour(new VoColorActionData(kRed64));
    action->Execute(wheel.Get(), kWheelPair.type, kWheelPair.id, colour.Get());
    EXPECT_TRUE(spy.seen.empty());
    action->Execute(nullptr, kWheelPair.type, kWheelPair.id, colour.Get());
    EXPECT_EQ(spy.seen.size(), 1u);
    EXPECT_EQ(Centre(wheel->GetTracker()), VoPoint(119, 60));
}

TEST_F(ColourWheelTest, ThePixelPickerSendsOnReleaseAndDragsNotOnThePress) {
    VoSmartPtr<VoPixelFromViewActionCtrl> picker = Control<VoPixelFromViewActionCtrl>();
    host->Press(119, 60, true);
    EXPECT_TRUE(spy.seen.empty());
    host->Move(118, 60);
    host->Press(119, 60, false);
    const std::vector<PxRgba64> sent = Colours();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1], kRed64);
    EXPECT_EQ(Centre(picker->GetTracker()), VoPoint(119, 60));
}

TEST_F(ColourWheelTest, SamplingActionsSendTheirTargetsPixelAndStreamTheirValues) {
    VoSmartPtr<VoColorWheel> wheel = Control<VoColorWheel>();
    spy.Watch(kSamplePair);
    spy.seen.clear();
    VoSmartPtr<VoColorFromViewLocAction> located(new VoColorFromViewLocAction());
    located->SetSendPair(kSamplePair.type, kSamplePair.id);
    located->SetLocation(119, 60);
    located->SetTarget(wheel.Get());
    VoSmartPtr<VoBoolActionData> any(new VoBoolActionData(true));
    located->Execute(nullptr, 0, 0, any.Get());
    located->SetLocation(0, 0);  // the top-left pixel: outside the wheel, transparent
    located->Execute(nullptr, 0, 0, nullptr);
    VoSmartPtr<VoColorFromViewAction> centre(new VoColorFromViewAction());
    centre->SetSendPair(kSamplePair.type, kSamplePair.id);
    centre->SetTarget(wheel.Get());
    centre->Execute(nullptr, 0, 0, nullptr);
    const std::vector<PxRgba64> sent = Colours();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0], kRed64);
    EXPECT_EQ(sent[1].a, 0);
    PxHsla mid;
    mid.FromRgba64(sent[2]);
    EXPECT_EQ(mid.saturation, 0);  // the centre of the wheel is grey
    EXPECT_EQ(spy.seen[0].sender, located.Get());

    // Without a target nothing is sent.
    VoSmartPtr<VoColorFromViewAction> lost(new VoColorFromViewAction());
    lost->Execute(nullptr, 0, 0, nullptr);
    EXPECT_EQ(spy.seen.size(), 3u);

    // Written and read back: the send pair and the location.
    VoSmartPtr<VoColorFromViewLocAction> kept(new VoColorFromViewLocAction());
    kept->SetSendPair(Id("SAMP"), Id("ABCD"));
    kept->SetLocation(12, -3);
    const std::string text = Written(*kept);
    EXPECT_NE(text.find("LocationY(-3)"), std::string::npos) << text;
    VoMemoryStream stream;
    ui_test::OpenTextStream(stream, text);
    VoSmartPtr<VoColorFromViewLocAction> back(new VoColorFromViewLocAction());
    back->ReadFrom(stream);
    back->SetTarget(wheel.Get());
    spy.seen.clear();
    back->Execute(nullptr, 0, 0, nullptr);
    ASSERT_EQ(spy.seen.size(), 0u);  // sent on (SAMP, 'ABCD'), which the spy does not watch
    spy.Watch(Id("SAMP"), static_cast<int32_t>(Id("ABCD")));
    back->Execute(nullptr, 0, 0, nullptr);
    ASSERT_EQ(spy.seen.size(), 1u);
}

}  // namespace
