// The colour slice through injected presses, drags and releases: the field it draws (offscreen pixels),
// the colours it picks and sends, its tracker, colours shown through SetHSB and its slice action.
#include <gtest/gtest.h>

#include "ButtonTestSupport.h"
#include "support/ActionSpy.h"
#include "support/ParallelThreads.h"
#include "ui/controls/colour/VoColorSliceCtrl.h"
#include "ui/controls/colour/VoHSLActionData.h"

using ui_test::Id;

namespace {

// The slice's own pair in the tests' file.
constexpr VoMessage kSlicePair{FourCC("HSBS"), 1};

// Fixture for one 101 x 101 slice at the top left of a 200 x 200 host. The tests inject input
// through the host, in host coordinates that equal the slice's because it sits at (0,0), then read
// the result from two sides: Picks() turns what the spy recorded into number pairs, and
// TrackerCentre() shows where the tracker went.
class ColourSliceTest : public ui_test::ButtonFixture {
protected:
    void SetUp() override {
        ButtonFixture::SetUp();
        host = VoSmartPtr<ui_test::VoTestHostWindow>(new ui_test::VoTestHostWindow(200, 200));
        spy.Watch(kSlicePair);
        // The sub view with PaneID(TRAC) becomes the tracker. TrackerCentre()'s offset of 4
        // depends on its 9 x 9 size, so the two must change together.
        slice = Read<VoColorSliceCtrl>(
            "{ Pos(0,0) Size(101,101) ActionType(HSBS) ActionID(1) SubViews { VoView { PaneID(TRAC) "
            "Size(9,9) } } }");
        host->AddSubView(slice);
        slice->SetHSB(PxHsba{0, 100, 100, 255});
        // Cleared last, so the tests count only what they cause themselves, not anything sent
        // while the slice was built and given its first colour.
        spy.seen.clear();
    }
    // (saturation, brightness) of every pick sent, each checked for the slice's hue, alpha and Update.
    std::vector<std::pair<int, int>> Picks() const {
        std::vector<std::pair<int, int>> out;
        for (const ::Sent& s : spy.seen) {
            auto* d = dynamic_cast<VoHSLActionData*>(s.data.Get());
            EXPECT_NE(d, nullptr);
            // A payload of another type has already failed the test; skipping it avoids a null
            // dereference and leaves the list one pair short.
            if (!d) continue;
            // Compared with the slice's hue at the time of this call, so Picks() has to run before
            // a test changes the hue.
            EXPECT_EQ(d->GetHSB().hue, slice->GetSliceColor().hue);
            EXPECT_EQ(d->GetHSB().alpha, 255);
            EXPECT_TRUE(d->GetUpdate());
            EXPECT_EQ(s.sender, slice.Get());
            out.emplace_back(d->GetHSB().saturation, d->GetHSB().brightness);
        }
        return out;
    }
    // The tracker's centre in the slice.
    VoPoint TrackerCentre() const {
        const VoRect f = slice->GetTracker()->GetFrame();
        return VoPoint(f.left + 4, f.top + 4);
    }
    VoSmartPtr<VoColorSliceCtrl> slice;
    ActionSpy spy;
};

TEST_F(ColourSliceTest, DrawsEverySaturationAndBrightnessOfTheHue) {
    slice->Redraw();
    // The later draws are read through this same reference, which relies on the slice keeping its
    // offscreen image between them.
    const VoImage& field = *slice->GetOffscreen();
    EXPECT_EQ(ui_test::At(field, 0, 0), ui_test::Rgba(255, 0, 0));
    EXPECT_EQ(ui_test::At(field, 100, 100), ui_test::Rgba(0, 0, 0));
    EXPECT_EQ(ui_test::At(field, 100, 0), ui_test::Rgba(255, 255, 255));
    // Column 50: saturation (100 - 50) x 100 / 100 = 50 at full brightness.
    PxHsba back;
    back.FromRgbaBytes(ui_test::At(field, 50, 0));
    // One step of tolerance, because the saturation is worked back from 8-bit channels: green and
    // blue near 128 against red 255 give about 49.8.
    EXPECT_NEAR(back.saturation, 50, 1);
    EXPECT_EQ(back.hue, 0);
    slice->SetHSB(PxHsba{200, 60, 70, 255});
    // The lambda redraws the field and returns its pixels row by row, four bytes each, so a pixel
    // that depended on how the work was split would change the bytes.
    ExpectSameBytesAtEveryThreadCount("colour slice", [&] {
        slice->DrawContent(slice->GetLocalBounds());
        std::vector<uint8_t> bytes;
        for (int32_t y = 0; y < field.GetHeight(); ++y)
            for (int32_t x = 0; x < field.GetWidth(); ++x) {
                const PxRgbaBytes p = ui_test::At(field, x, y);
                bytes.insert(bytes.end(), {p.r, p.g, p.b, p.a});
            }
        return bytes;
    });
    // Runs only when the variable names a folder, which must already exist. The picture saved has
    // hue 200, from the last SetHSB, and a file that can't be opened is passed over without
    // failing the test.
    if (const char* folder = std::getenv("ORVELLE_SAVE_RENDERS")) {
        VoMemoryStream png;
        png.Open();
        ASSERT_TRUE(VoWritePngImage(png, *slice->GetOffscreen()));
        if (FILE* f = std::fopen((std::string(folder) + "/colour_slice.png").c_str(), "wb")) {
            std::fwrite(png.Data(), 1, static_cast<size_t>(png.GetLength()), f);
            std::fclose(f);
        }
    }
}

TEST_F(ColourSliceTest, PressesAndDragsInsideSendPicksAndTheReleaseSendsTheLastAgain) {
    host->Press(50, 0, true);  // saturation trunc((1 - 50 / 101) x 100) = 50
    host->Move(0, 50);         // saturation 100, brightness trunc((1 - 50 / 101) x 100) = 50
    host->Move(150, 50);       // outside: nothing
    host->Press(160, 60, false);
    // The third pair repeats the last pick and isn't worked out from the release point: y = 60
    // would give brightness trunc((1 - 60 / 101) x 100) = 40, not 50.
    EXPECT_EQ(Picks(), (std::vector<std::pair<int, int>>{{50, 100}, {100, 50}, {100, 50}}));
    EXPECT_EQ(TrackerCentre(), VoPoint(160, 60));  // the tracker follows the release point
}

TEST_F(ColourSliceTest, ShownColoursMoveTheTrackerAndItsOwnPicksDoNotComeBack) {
    struct Case {
        uint8_t saturation, brightness;
        VoPoint centre;
    };
    // x = (100 - saturation) / 100 x 101, y likewise, truncated.
    for (const Case& c :
         {Case{100, 100, VoPoint(0, 0)}, Case{0, 0, VoPoint(101, 101)}, Case{50, 25, VoPoint(50, 75)}}) {
        // For saturation 50 and brightness 25, x = 0.5 x 101 = 50.5, cut to 50, and y = 0.75 x 101
        // = 75.75, cut to 75. Zero gives 101, one past the last column.
        slice->SetHSB(PxHsba{120, c.saturation, c.brightness, 255});
        EXPECT_EQ(TrackerCentre(), c.centre) << int(c.saturation);
    }
    // Showing a colour through SetHSB sends nothing; only input does.
    EXPECT_TRUE(spy.seen.empty());

    VoSmartPtr<VoColorSliceAction> action(new VoColorSliceAction());
    action->SetTarget(slice.Get());
    VoSmartPtr<VoHSLActionData> colour(new VoHSLActionData(PxHsba{240, 30, 40, 255}));
    // With the target itself as sender the action does nothing, so the hue stays 120. This keeps a
    // pick the slice has just sent from being applied to it again.
    action->Execute(slice.Get(), kSlicePair.type, kSlicePair.id, colour.Get());
    EXPECT_EQ(slice->GetSliceColor().hue, 120);
    action->Execute(nullptr, kSlicePair.type, kSlicePair.id, colour.Get());
    EXPECT_EQ(slice->GetSliceColor().hue, 240);
    // Saturation 30 gives 0.7 x 101 = 70.7 and brightness 40 gives 0.6 x 101 = 60.6, both
    // truncated.
    EXPECT_EQ(TrackerCentre(), VoPoint(70, 60));
    VoSmartPtr<VoFloatActionData> other(new VoFloatActionData(3.0f));
    // A payload that holds no HSB colour is ignored and leaves the hue at 240.
    action->Execute(nullptr, kSlicePair.type, kSlicePair.id, other.Get());
    EXPECT_EQ(slice->GetSliceColor().hue, 240);
}

}  // namespace
