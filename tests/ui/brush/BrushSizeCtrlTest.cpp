// The brush panel: reading it wires its parts, a press opens one pop-up whose thumb drags at once and
// closes on release, presets and the brush tool's brush move the sliders, the cursor window is centred,
// and the members stream in both forms.
#include <gtest/gtest.h>

#include <fstream>

#include "../ActionRecorder.h"
#include "BrushSizeTestSupport.h"
#include "core/actions/VoActionTypeIdData.h"
#include "core/actions/VoSizeActionData.h"
#include "render/brush/VoBrush.h"
#include "ui/actions/VoBrushActionData.h"
#include "ui/actions/VoImageActionData.h"
#include "ui/controls/brush/VoDumbSlider.h"
#include "ui/controls/fields/VoNumberText.h"
#include "ui/controls/sliders/VoActiveThumb.h"
#include "ui/messages/UiMessages.h"

using namespace ui_test;

namespace {

// The pair the panel's view action is read with.
constexpr VoMessage kPanelViewPair{FourCC("PRST"), 12};

// Every send on its pairs, with sizes and named pairs as text.
class PairRecorder : public VoAction {
public:
    // The text of a send starts with its ID, and a size or a named pair is added when the payload
    // is of that class. A send without data, or with another payload, leaves the ID alone, because
    // dynamic_cast gives null for both.
    VO_CLASS_NAME("PairRecorder")
    void Execute(void* sender, VoID, int32_t id, VoActionData* data) override {
        std::string text = std::to_string(id);
        if (auto* s = dynamic_cast<VoSizeActionData*>(data))
            text += " size " + std::to_string(s->GetSize().width) + "x" + std::to_string(s->GetSize().height);
        if (auto* t = dynamic_cast<VoActionTypeIdData*>(data))
            text += " pair " + FourCCString(t->GetActionType()) + " " + std::to_string(t->GetActionID());
        lines.push_back(text);
        // Pushed together with the text, so senders[i] belongs to lines[i].
        senders.push_back(sender);
    }
    std::vector<std::string> lines;
    std::vector<void*> senders;
};

// Fills the array in the order opacity, size, feather. The tests rely on these indexes: the slider
// IDs 1931 to 1933 and the "open" column of the area cases follow the same order, so a change here
// has to be made there too.
VoPopupWin* const* PopupsOf(const VoBrushSizeCtrl& c, VoPopupWin* (&out)[3]) {
    out[0] = c.GetOpacityPopup();
    out[1] = c.GetSizePopup();
    out[2] = c.GetFeatherPopup();
    return out;
}

}  // namespace

// Adds two things to the base fixture: reading a control straight from text with no window around
// it, and recorders on 'ABSH' pairs that are taken off again when the test ends.
class BrushSizeCtrlTest : public BrushSizeFixture {
protected:
    // The version decides which form the reader expects. The default 1.31 is the one the fixture
    // writes into its control files; the 0.9 case passes the old version to reach the positional
    // form.
    static VoSmartPtr<VoBrushSizeCtrl> ReadControl(const std::string& body, float version = 1.31f) {
        VoMemoryStream stream;
        OpenTextStream(stream, body, version);
        VoSmartPtr<VoBrushSizeCtrl> control(new VoBrushSizeCtrl());
        control->ReadFrom(stream);
        return control;
    }
    // The handler is reached through Get() and is not part of the fixture, so recipients
    // registered under the address of pairOwner have to go before that member does. The base then
    // releases the panel and the window.
    void TearDown() override {
        for (auto& [type, id] : watched)
            VoActionHandler::Get().RemoveRecipient(&pairOwner, VoFilePair(type, id));
        BrushSizeFixture::TearDown();
    }
    // Call this before OpenApp or LoadInterfaceView when the sends made during reading matter: a
    // recorder added afterwards would miss them. Each pair is also noted in "watched", from which
    // TearDown removes it.
    VoSmartPtr<PairRecorder> WatchPairs(std::initializer_list<int32_t> ids) {
        VoSmartPtr<PairRecorder> r(new PairRecorder());
        for (int32_t id : ids) {
            VoActionHandler::Get().AddRecipient(VoSmartPtr<VoAction>(r), &pairOwner,
                                                VoFilePair(Id("ABSH"), id));
            watched.emplace_back(Id("ABSH"), id);
        }
        return r;
    }
    // The result of SliderOf is used unchecked, so the pop-up must exist and hold a slider. The
    // test with missing parts therefore does not use this helper.
    float SliderValue(VoPopupWin* popup) const { return VoBrushSizeCtrl::SliderOf(popup)->GetValue(); }

    // Its value is never read. Only its address counts, as the owner under which recipients are
    // added and removed.
    int pairOwner = 0;
    std::vector<std::pair<VoID, int32_t>> watched;
};

TEST_F(BrushSizeCtrlTest, ReadingLoadsItsPartsAndNamesThePairsInOrder) {
    VoSmartPtr<PairRecorder> pairs = WatchPairs({201, 203, 204});
    OpenApp(Panel("CanShowBrushes(false)"));
    ASSERT_TRUE(panel);
    // The order is part of the check: first the cursor window's size, then the pair the preview
    // listens on, then the pair it sends on. The recorder was registered before OpenApp, so it
    // sees the sends made while the panel is read.
    EXPECT_EQ(pairs->lines,
              (std::vector<std::string>{"201 size 320x320", "203 pair ABSH 1934", "204 pair ABSH 1937"}));
    for (void* sender : pairs->senders)
        EXPECT_EQ(sender, static_cast<void*>(panel.Get()));

    // Each slider speaks on its own 'ABSH' pair.
    VoPopupWin* popups[3];
    PopupsOf(*panel, popups);
    // In the order of PopupsOf. The slider files of the fixture name no action pair, so these IDs
    // can only have been set by the panel.
    const int32_t ids[3] = {1931, 1932, 1933};
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(popups[i]);
        EXPECT_EQ(VoBrushSizeCtrl::SliderOf(popups[i])->GetActionID(), ids[i]);
        EXPECT_EQ(VoBrushSizeCtrl::SliderOf(popups[i])->GetActionType(), Id("ABSH"));
    }
    // The cursor window took its size from ('ABSH', 201); the preview follows the tool's tips.
    ASSERT_TRUE(panel->GetCursorWindow());
    // The file gives this window Size(10,10), so 320 x 320 shows that its size action received the
    // payload of pair 201.
    EXPECT_EQ(panel->GetCursorWindow()->GetSize(), VoPoint(320, 320));
    VoBrushPreview* preview = panel->GetPreview();
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->GetParent(), panel.Get());
    EXPECT_EQ(preview->GetPosition(), VoPoint(10, 10));
    // The sides are plain differences of "BrushPrevRect"(10,10,74,42): 74 - 10 = 64 and 42 - 10 =
    // 32, with no 1 added. They replace the 10 x 10 of the preview's file.
    EXPECT_EQ(preview->GetSize(), VoPoint(64, 32));
    EXPECT_EQ(preview->GetPreviewPairType(), Id("ABSH"));
    // The payload of 203 ends up as the preview pair and the payload of 204 as the send ID,
    // matching the two lines the pair recorder sees in this test.
    EXPECT_EQ(preview->GetPreviewPairID(), 1934);
    EXPECT_EQ(preview->GetSendID(), 1937);
    EXPECT_FALSE(preview->IsEnabled());
}

TEST_F(BrushSizeCtrlTest, APressOpensOnePopupWhoseThumbDragsAndTheReleaseClosesIt) {
    OpenApp();
    ASSERT_TRUE(panel);
    VoSmartPtr<SendRecorder> size = Record(brush_msg::kDiameter);
    VoSmartPtr<SendRecorder> closing = Record(brush_msg::kClosePopups);
    const int cursorBefore = CursorCount();
    // Taken before the press. The pop-up will open at (60, 110), so this point becomes its pixel
    // (2, 1), above the slider, which starts at row 2. After closing, the same point must show
    // this colour again.
    const PxRgbaBytes background = AppPixel(62, 111);

    // (150, 25) lies in both the size and the pressure areas: the size pop-up alone opens.
    AppDown(200, 65);
    VoPopupWin* popups[3];
    PopupsOf(*panel, popups);
    EXPECT_FALSE(popups[0]->IsVisible());
    EXPECT_TRUE(popups[1]->IsVisible());
    EXPECT_FALSE(popups[2]->IsVisible());
    EXPECT_EQ(popups[1]->GetPosition(), VoPoint(60, 110));  // (50, 40) + "SizeOffset"
    // The slider pop-up and the cursor window are both registered with the application window.
    EXPECT_EQ(app->Popups().size(), 2u);
    EXPECT_TRUE(panel->GetCursorWindow()->IsVisible());
    // The display count drops by exactly one while a pop-up is open. Opening and closing must stay
    // paired, or the pointer would remain hidden or be counted up too far.
    EXPECT_EQ(CursorCount(), cursorBefore - 1);
    // The pop-up is painted while messages are handled, so they are pumped before the pixel is
    // compared.
    os::testing::PumpMessages();
    EXPECT_EQ(AppPixel(62, 111), kPopup);

    // The first step anchors the drag; then one value unit per pixel, from 25.
    for (int x : {200, 210, 220, 230})
        AppMove(x, 65);
    AppUp(230, 65);
    ASSERT_EQ(size->sends.size(), 4u);
    // The slider is 120 wide and the thumb 20, which leaves 100 pixels for 0 to 100. The move to
    // 200 sends nothing; 210, 220 and 230 give 25 + 10, + 20 and + 30. The release repeats 55, and
    // that last send alone carries the update flag.
    const float expected[4] = {35, 45, 55, 55};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(size->sends[i].value, expected[i]) << i;
        EXPECT_EQ(size->sends[i].update, i == 3) << i;
    }
    ASSERT_EQ(closing->sends.size(), 1u);
    EXPECT_FALSE(closing->sends[0].payload);
    // The pop-up's number field followed the slider.
    auto* field = dynamic_cast<VoNumberText*>(popups[1]->FindSubView(Id("NUMT")));
    ASSERT_TRUE(field);
    EXPECT_EQ(field->GetValue(), 55);

    EXPECT_FALSE(popups[1]->IsVisible());
    EXPECT_FALSE(panel->GetCursorWindow()->IsVisible());
    EXPECT_TRUE(app->Popups().empty());
    EXPECT_EQ(CursorCount(), cursorBefore);
    os::testing::PumpMessages();
    EXPECT_EQ(AppPixel(62, 111), background);
}

TEST_F(BrushSizeCtrlTest, EachAreaOpensItsOwnPopupAndAPressElsewhereOpensNothing) {
    struct Case {
        int x, y;  // in the panel
        int open;  // 0 opacity, 1 size, 2 feather, -1 none
    };
    // Points on the edges, since both edges of an area belong to it. (100, 30) is one row below
    // the size area, which ends at 29, so opacity opens. (99, 39) is one column left of the
    // pressure area and one row above the feather area, so nothing opens.
    const Case cases[] = {{199, 0, 1}, {100, 30, 0}, {199, 59, 0}, {0, 40, 2},
                          {99, 59, 2}, {90, 5, -1},  {99, 39, -1}};
    for (const Case& c : cases) {
        // A fresh window for each case, so that no pop-up, position or drag is carried over from
        // the case before.
        OpenApp();
        ASSERT_TRUE(panel);
        const int cursorBefore = CursorCount();
        // Pop-ups moved before are put back at the panel's corner plus their offsets.
        panel->GetFeatherPopup()->SetPosition(VoPoint(0, 0), false);
        AppDown(50 + c.x, 40 + c.y);
        VoPopupWin* popups[3];
        PopupsOf(*panel, popups);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(popups[i]->IsVisible(), i == c.open) << c.x << "," << c.y;
        // Panel corner (50, 40) plus "FeatherOffset"(10, 90) is (60, 130). This is expected in all
        // the cases, so a press places the pop-ups even when it opens none of them, and not only
        // the one it opens.
        EXPECT_EQ(panel->GetFeatherPopup()->GetPosition(), VoPoint(60, 130));
        EXPECT_EQ(panel->GetOpacityPopup()->GetPosition(), VoPoint(60, 150));
        EXPECT_EQ(panel->GetCursorWindow()->IsVisible(), c.open >= 0);
        EXPECT_EQ(CursorCount(), cursorBefore - (c.open >= 0 ? 1 : 0));
        AppUp(50 + c.x, 40 + c.y);
        // No move came between press and release. The release alone must close what the press
        // opened, and it must leave the count untouched where nothing was opened.
        EXPECT_EQ(CursorCount(), cursorBefore);
        // The panel reference goes before the window that holds the panel, in the same order as in
        // the fixture's TearDown.
        panel = nullptr;
        app = nullptr;
    }
}

TEST_F(BrushSizeCtrlTest, PresetsSendSizeFeatherAndOpacity) {
    struct Case {
        int32_t id;
        bool handled;
        float size, feather, opacity;
    };
    // Presets 1 and 24 are the ends of the accepted range; 0 and 25 lie just outside and must be
    // refused without a send. The rows in between catch a mix-up of the three values, as 12 gives
    // 25, 70 and 50, all different.
    const Case cases[] = {{1, true, 10, 100, 100}, {8, true, 75, 100, 100}, {12, true, 25, 70, 50},
                          {17, true, 10, 35, 100}, {24, true, 75, 35, 100}, {0, false, 0, 0, 0},
                          {25, false, 0, 0, 0}};
    OpenApp(Panel("Actions { VoViewAction { ActionType(PRST) ActionID(12) } }"));
    ASSERT_TRUE(panel);
    for (const Case& c : cases) {
        // Built anew for each case, so its records hold the sends of this one preset.
        ActionRecorder sent({brush_msg::kOpacity, brush_msg::kDiameter, brush_msg::kSoftness});
        EXPECT_EQ(panel->ApplyActionData(Id("PSET"), c.id, nullptr), c.handled) << c.id;
        if (!c.handled) {
            EXPECT_TRUE(sent.Records().empty()) << c.id;
            continue;
        }
        const auto r = sent.Records();
        ASSERT_EQ(r.size(), 3u) << c.id;
        // The sends come as size, feather, opacity, which is not the numeric order of their IDs.
        EXPECT_EQ(r[0].id, 1932);
        EXPECT_EQ(r[0].value, std::to_string(int(c.size)));
        EXPECT_EQ(r[1].id, 1933);
        EXPECT_EQ(r[1].value, std::to_string(int(c.feather)));
        EXPECT_EQ(r[2].id, 1931);
        EXPECT_EQ(r[2].value, std::to_string(int(c.opacity)));
        for (const ActionRecord& record : r) {
            // Presets go out with no sender and with the update flag set, unlike the moves of a
            // drag, whose sends carry no update until the release.
            EXPECT_EQ(record.sender, nullptr);
            EXPECT_TRUE(record.update);
        }
    }
    // An interface file's action of any type reaches the presets; the sliders follow.
    VoActionHandler::Get().SendAction(kPanelViewPair, nullptr);
    // The view action has ID 12, hence preset 12. The last preset applied in the loop was 24 with
    // 75, 35 and 100, so none of these values can be left over from it.
    EXPECT_FLOAT_EQ(SliderValue(panel->GetSizePopup()), 25);
    EXPECT_FLOAT_EQ(SliderValue(panel->GetFeatherPopup()), 70);
    EXPECT_FLOAT_EQ(SliderValue(panel->GetOpacityPopup()), 50);
}

TEST_F(BrushSizeCtrlTest, TheToolsBrushSetsTheSlidersAndArmsTheThumbs) {
    // Thumbs that the files gave another release pair.
    WriteControl("HorzBrushSlider.iqu",
                 "VoPopupWin { PaneID(SIZE) Size(120,20) Shown(false) SubViews { VoCtrlSlider { PaneID(SLID) "
                 "Size(120,16) Min(1) Max(30) LMn(1) LMx(30) Val(5) SubViews { VoActiveThumb { PaneID(THUM) "
                 "Size(20,16) } } } } }");
    // The control files are read here, so the replacement of the size slider's file has to be
    // written first. Its thumb names no release pair, which is why the ID below starts as 0.
    OpenApp();
    ASSERT_TRUE(panel);
    auto thumb = [](VoPopupWin* p) {
        return dynamic_cast<VoActiveThumb*>(VoBrushSizeCtrl::SliderOf(p)->FindSubView(Id("THUM")));
    };
    EXPECT_EQ(thumb(panel->GetSizePopup())->GetMouseUpActionID(), 0);

    // Another payload kind moves nothing but arms the thumbs.
    VoSmartPtr<VoFloatActionData> other(new VoFloatActionData(3));
    VoActionHandler::Get().SendAction(brush_msg::kBrush, other.Get());
    EXPECT_FLOAT_EQ(SliderValue(panel->GetSizePopup()), 5);
    EXPECT_EQ(thumb(panel->GetSizePopup())->GetMouseUpActionType(), Id("ABSH"));
    EXPECT_EQ(thumb(panel->GetSizePopup())->GetMouseUpActionID(), 1930);

    // Feather and opacity are fractions in the brush and percentages on the sliders: 0.4 becomes
    // 40 and 0.8 becomes 80. The diameter is taken without scaling, but this slider's limits are 1
    // to 30.
    VoSmartPtr<VoBrush> brush(new VoBrush(33.5f, 0.4f, 0.8f, 0.25f, nullptr));
    VoSmartPtr<VoBrushActionData> data(new VoBrushActionData(brush.Get()));
    ActionRecorder sent({brush_msg::kOpacity, brush_msg::kDiameter, brush_msg::kSoftness});
    VoActionHandler::Get().SendAction(brush_msg::kBrush, data.Get());
    EXPECT_FLOAT_EQ(SliderValue(panel->GetSizePopup()), 30);  // 33.5 clamped to "LMx"
    EXPECT_FLOAT_EQ(SliderValue(panel->GetFeatherPopup()), 40);
    EXPECT_FLOAT_EQ(SliderValue(panel->GetOpacityPopup()), 80);
    // Setting the sliders from the tool's brush must stay silent. A send on these pairs would hand
    // the tool's own values back as if the user had moved a slider.
    EXPECT_TRUE(sent.Records().empty());
    for (VoPopupWin* p : {panel->GetOpacityPopup(), panel->GetSizePopup(), panel->GetFeatherPopup()})
        EXPECT_EQ(thumb(p)->GetMouseUpActionID(), 1930);
}

TEST_F(BrushSizeCtrlTest, TheBrushDiameterIsTakenAsItIsWithinTheLimits) {
    OpenApp();
    ASSERT_TRUE(panel);
    VoSmartPtr<VoBrush> brush(new VoBrush(33.5f, 0.4f, 0.8f, 0.25f, nullptr));
    VoSmartPtr<VoBrushActionData> data(new VoBrushActionData(brush.Get()));
    VoActionHandler::Get().SendAction(brush_msg::kBrush, data.Get());
    // The fixture's size slider runs to 100, so nothing is clamped, and the fraction is kept and
    // not rounded to a whole unit.
    EXPECT_FLOAT_EQ(SliderValue(panel->GetSizePopup()), 33.5f);
}

TEST_F(BrushSizeCtrlTest, TheCursorWindowIsCentredInTheWindowView) {
    struct Case {
        int width, left;
    };
    // Each half is cut to an integer before subtracting, so an odd and an even width differ by
    // one: 800 / 2 - 319 / 2 = 400 - 159 = 241, and 799 / 2 - 159 = 399 - 159 = 240.
    for (const Case& c : {Case{801, 241}, Case{800, 240}}) {
        OpenApp(Panel(), c.width);
        ASSERT_TRUE(panel);
        // (599 / 2) - (319 / 2) down.
        EXPECT_EQ(panel->GetCursorWindow()->GetPosition(), VoPoint(c.left, 140)) << c.width;
        panel = nullptr;
        app = nullptr;
    }
}

// A tool bar 300 x 40 cannot hold the 320 x 320 cursor window: it is centred on the 800 x 600 application
// window instead, (799 / 2) - (319 / 2) = 240 across and (599 / 2) - (319 / 2) = 140 down.
TEST_F(BrushSizeCtrlTest, TheCursorWindowOfASmallWindowIsCentredOnTheApplicationWindow) {
    OpenApp("VoWin { PaneID(TBAR) Pos(300,20) Size(300,40) Skin(BAK0) SubViews { " +
            Panel("Pos(0,0) Size(200,30)") + " } }");
    ASSERT_TRUE(panel);
    ASSERT_TRUE(panel->GetCursorWindow());
    EXPECT_EQ(panel->GetCursorWindow()->GetPosition(), VoPoint(240, 140));
}

// Numbers at the ends of what an interface file holds (2147483648 reads as -2147483648, -2147483649 as
// 2147483647): the preview's sides and the pop-ups' places are the differences and sums cut to 16 bits.
// In 32 bits they overflowed (the sanitized build stops there).
TEST_F(BrushSizeCtrlTest, TheLargestNumbersOfAFileAreCutNotOverflowed) {
    OpenApp(
        "VoBrushSizeCtrl { PaneID(BsZC) Pos(50,40) Size(200,60) Skin(BAK0) "
        "SizeOffset(2147483648,2147483647) FeatherOffset(-2147483648,-2147483649) PressureOffset(10,110) "
        "SizeRect(100,0,199,29) PressureRect(100,20,199,59) FeatherRect(0,40,99,59) "
        "BrushPrevRect(-2147483648,-2147483647,2147483647,65534) }");
    ASSERT_TRUE(panel);
    ASSERT_TRUE(panel->GetPreview());
    // 2147483647 - -2147483648 = 4294967295, 16 bits -1; 65534 - -2147483647 = 2147549181, 16 bits -3.
    const VoRect preview = panel->GetPreview()->GetLocalBounds();
    // The right and bottom of a VoRect are inclusive, so a width of -1 gives right = -2 and a
    // height of -3 gives bottom = -4.
    EXPECT_EQ(preview.right, -1 - 1);
    EXPECT_EQ(preview.bottom, -3 - 1);
    AppDown(50 + 150, 40 + 5);
    // 50 - 2147483648 = -2147483598, 16 bits 50; 40 + 2147483647 = 2147483687, 16 bits 39.
    EXPECT_EQ(panel->GetSizePopup()->GetPosition(), VoPoint(50, 39));
    // The feather offset reaches the same place by other spellings: -2147483648 is taken as it is,
    // and -2147483649 reads as 2147483647, so the sums equal those of the size pop-up.
    EXPECT_EQ(panel->GetFeatherPopup()->GetPosition(), VoPoint(50, 39));
    EXPECT_TRUE(panel->GetSizePopup()->IsVisible());
    AppUp(50 + 150, 40 + 5);
}

TEST_F(BrushSizeCtrlTest, DrawingPublishesTheValuesOnlyWithTicksAndATip) {
    for (bool ticks : {true, false}) {
        OpenApp(Panel(ticks ? "" : "ShowTicks(false)"));
        ASSERT_TRUE(panel);
        // Added after OpenApp, so sends made while the window was first shown are not recorded.
        ActionRecorder values({brush_msg::kShownOpacity, brush_msg::kShownSize, brush_msg::kShownFeather});
        panel->Redraw();
        EXPECT_TRUE(values.Records().empty()) << "no tip yet";
        VoSmartPtr<VoImage> tip = Solid(8, 8, Rgba(0, 0, 0));
        panel->GetPreview()->SetBrushImage(tip.Get());
        // Drops anything sent while the tip was being set, so that the records below come from the
        // one Redraw that follows.
        values.seen.clear();
        panel->Redraw();
        if (!ticks) {
            EXPECT_TRUE(values.Records().empty());
        } else {
            // The values are those of the slider files, in the order opacity 100, size 25, feather
            // 50. They go out under 'BRSZ', apart from the 'ABSH' pairs the sliders themselves
            // send on.
            EXPECT_EQ(values.Lines(),
                      (std::vector<std::string>{"BRSZ 101: 100", "BRSZ 102: 25", "BRSZ 103: 50"}));
            for (const ActionRecord& r : values.Records())
                EXPECT_EQ(r.sender, static_cast<void*>(panel.Get()));
        }
        panel = nullptr;
        app = nullptr;
    }
}

TEST_F(BrushSizeCtrlTest, MissingOrWrongPartsAreLeftOut) {
    // A slider file that does not exist, one whose root is not a pop-up, and a preview of another class.
    std::remove(temp.Native("Styles/Controls/HorzBrushSlider.iqu").c_str());
    WriteControl("FeatherBrushSlider.iqu", "VoView { Size(10,10) }");
    WriteControl("BrushPreview.iqu", "VoView { Size(10,10) }");
    WriteControl("OpacityBrushSlider.iqu", "VoPopupWin { Size(120,20) Shown(false) }");
    VoSmartPtr<PairRecorder> pairs = WatchPairs({203, 204});
    OpenApp();
    ASSERT_TRUE(panel);
    // A missing file and a root of the wrong class end the same way: the part is null and the rest
    // of the panel still loads.
    EXPECT_FALSE(panel->GetSizePopup());
    EXPECT_FALSE(panel->GetFeatherPopup());
    EXPECT_FALSE(panel->GetPreview());
    ASSERT_TRUE(panel->GetOpacityPopup());
    // The pairs are still named for whatever preview the files give.
    EXPECT_EQ(pairs->lines.size(), 2u);

    const int cursorBefore = CursorCount();
    AppDown(200, 45);  // the size area: nothing to open
    // With no size pop-up, the press must not show the cursor window or hide the pointer either,
    // as no release of a thumb would undo that.
    EXPECT_FALSE(panel->GetCursorWindow()->IsVisible());
    EXPECT_EQ(CursorCount(), cursorBefore);
    AppUp(200, 45);
    // The opacity pop-up without a slider opens and closes by the close pair.
    AppDown(200, 85);
    EXPECT_TRUE(panel->GetOpacityPopup()->IsVisible());
    EXPECT_EQ(CursorCount(), cursorBefore - 1);
    // This pop-up holds no slider and so no thumb that could send the close pair on release. The
    // test sends it in the thumb's place.
    VoActionHandler::Get().SendAction(brush_msg::kClosePopups, nullptr);
    EXPECT_FALSE(panel->GetOpacityPopup()->IsVisible());
    EXPECT_FALSE(panel->GetCursorWindow()->IsVisible());
    EXPECT_EQ(CursorCount(), cursorBefore);
    // With nothing open the close pair does nothing, the pointer count included.
    VoActionHandler::Get().SendAction(brush_msg::kClosePopups, nullptr);
    EXPECT_EQ(CursorCount(), cursorBefore);
    // The brush now meets two missing pop-ups, an opacity pop-up without a slider and no preview.
    // There is nothing to compare; the check is that both this send and the Redraw get through.
    VoSmartPtr<VoBrush> brush(new VoBrush(10, 0.5f, 0.5f, 0.25f, nullptr));
    VoSmartPtr<VoBrushActionData> data(new VoBrushActionData(brush.Get()));
    VoActionHandler::Get().SendAction(brush_msg::kBrush, data.Get());
    panel->Redraw();
}

TEST_F(BrushSizeCtrlTest, AClonesharesThePopupsAndOpensThem) {
    OpenApp();
    ASSERT_TRUE(panel);
    VoSmartPtr<VoView> copyView(panel->Clone());
    auto* copy = dynamic_cast<VoBrushSizeCtrl*>(copyView.Get());
    ASSERT_TRUE(copy);
    // Pointers are compared, not contents: the clone refers to the very same pop-ups, preview and
    // cursor window. A change made through one control is therefore seen through the other, as the
    // opening and closing below show.
    EXPECT_EQ(copy->GetSizePopup(), panel->GetSizePopup());
    EXPECT_EQ(copy->GetOpacityPopup(), panel->GetOpacityPopup());
    EXPECT_EQ(copy->GetFeatherPopup(), panel->GetFeatherPopup());
    EXPECT_EQ(copy->GetPreview(), panel->GetPreview());
    EXPECT_EQ(copy->GetCursorWindow(), panel->GetCursorWindow());
    EXPECT_EQ(copy->GetSizeRect(), VoRect(100, 0, 199, 29));
    EXPECT_EQ(copy->GetBrushPrevRect(), VoRect(10, 10, 74, 42));
    EXPECT_EQ(copy->GetPressureOffset(), VoPoint(10, 110));
    copy->OpenPopup(copy->GetSizePopup());
    EXPECT_TRUE(panel->GetSizePopup()->IsVisible());
    // The clone's own close action; the panel's closes the same pop-up object.
    panel->ClosePopups();
    EXPECT_FALSE(copy->GetSizePopup()->IsVisible());
}

TEST_F(BrushSizeCtrlTest, DumbPartsPassPressesToThePanel) {
    // The panel's points as its press handler sees them: a dumb thumb converts, a dumb slider does not.
    OpenApp(
        Panel("SubViews { VoDumbSlider { PaneID(DUMB) Pos(110,5) Size(80,16) SubViews { VoDumbThumb { "
              "PaneID(THUM) Size(10,16) } } } }"));
    ASSERT_TRUE(panel);
    auto* slider = dynamic_cast<VoDumbSlider*>(panel->FindSubView(Id("DUMB")));
    ASSERT_TRUE(slider);
    auto* thumb = dynamic_cast<VoDumbThumb*>(slider->FindSubView(Id("THUM")));
    ASSERT_TRUE(thumb);
    // Kept to show that a press on a dumb thumb does not move it, unlike one on an active thumb.
    const VoPoint thumbAt = thumb->GetPosition();
    // Thumb (2, 3) is panel (110 + x + 2, 5 + y + 3): inside the size area.
    thumb->OnMouseDown(CP_Point(2, 3));
    EXPECT_TRUE(panel->GetSizePopup()->IsVisible());
    EXPECT_EQ(thumb->GetPosition(), thumbAt);
    // Closes the first pop-up so that the press on the slider starts with nothing open.
    panel->ClosePopups();
    // The slider's (5, 45) reaches the panel unchanged: the feather area.
    slider->OnMouseDown(CP_Point(5, 45));
    // Had the slider converted the point, it would be (110 + 5, 5 + 45) = (115, 50), which lies in
    // the pressure area and would open the opacity pop-up. The feather pop-up thus proves that the
    // point was passed on as it was.
    EXPECT_TRUE(panel->GetFeatherPopup()->IsVisible());
    EXPECT_FALSE(panel->GetSizePopup()->IsVisible());
    panel->ClosePopups();
}

TEST_F(BrushSizeCtrlTest, MembersRoundTripInBothForms) {
    // The numbers 1 to 22 run in the order the old form stores them, PressureRect before SizeRect.
    // Each number thus identifies one field, and a swapped pair shows up at once.
    const std::string members =
        "SizeOffset(1,2) FeatherOffset(3,4) PressureOffset(5,6) PressureRect(7,8,9,10) SizeRect(11,12,13,14) "
        "FeatherRect(15,16,17,18) BrushPrevRect(19,20,21,22) CanShowBrushes(false) ShowTicks(false)";
    VoSmartPtr<VoBrushSizeCtrl> control = ReadControl("{ " + members + " }");
    const std::string written = Written(*control);
    for (const char* part : {"SizeOffset(1,2)", "FeatherOffset(3,4)", "PressureOffset(5,6)",
                             "PressureRect(7,8,9,10)", "SizeRect(11,12,13,14)", "FeatherRect(15,16,17,18)",
                             "BrushPrevRect(19,20,21,22)", "CanShowBrushes(", "ShowTicks("})
        EXPECT_NE(written.find(part), std::string::npos) << part;
    VoSmartPtr<VoBrushSizeCtrl> back = ReadControl(written);
    // Writing what was just read must reproduce the text exactly, so nothing is lost or changed in
    // a round trip. The two flags, whose values the search above leaves open, are read back below.
    EXPECT_EQ(Written(*back), written);
    EXPECT_FALSE(back->GetCanShowBrushes());
    EXPECT_FALSE(back->GetShowTicks());

    // Below 1.0 the seven geometry members follow the view as 22 integers, named as they are written.
    VoMemoryStream legacy;
    legacy.Open();
    UseTextEncoding(legacy);
    // Set before WriteTo, since the stream's version selects the old form.
    legacy.SetVersion(0.97f);
    control->WriteTo(legacy);
    const std::string old(reinterpret_cast<const char*>(legacy.Data()), legacy.GetLength());
    // The spelling is uneven, with "m" on some names and no "B" on the last. These are the names
    // as written, so they must not be tidied up.
    const char* names[] = {
        "SizeOffsetX",        "SizeOffsetY",      "FeatherOffsetX",     "FeatherOffsetY",
        "PressureOffsetX",    "PressureOffsetY",  "PressureRectX",      "PressureRectY",
        "PressureRectR",      "PressureRectB",    "mSizeRectX",         "mSizeRectY",
        "mSizeRectR",         "mSizeRectB",       "mFeatherRectX",      "mFeatherRectY",
        "mFeatherRectR",      "mFeatherRectB",    "mBrushPreviewRectX", "mBrushPreviewRectY",
        "mBrushPreviewRectR", "mBrushPreviewRect"};
    size_t at = 0;
    // Each search starts where the last name was found, which checks the order as well as the
    // presence. The bracket in the searched text keeps the last name, "mBrushPreviewRect", from
    // matching "mBrushPreviewRectX(19)".
    for (int i = 0; i < 22; ++i) {
        const std::string expected = std::string(names[i]) + "(" + std::to_string(i + 1) + ")";
        const size_t found = old.find(expected, at);
        ASSERT_NE(found, std::string::npos) << expected;
        at = found;
    }
    // A 0.9 stream: the view's positional block, then the 22 integers.
    const std::string view =
        "Skin{ } Mask{ } 1 0 false true true BsZC 0 0 200 60 0 0 100 \"g\" 0 \"g\" 0 0 0 ClickMask{ } 2 0 "
        "\"g\" 0 ";
    std::string numbers;
    for (int i = 1; i <= 22; ++i)
        numbers += std::to_string(i) + " ";
    // In this form values are told apart by position alone. One value too many or too few in the
    // view's block would shift all the geometry after it, so the view's size of 200 x 60 is
    // checked as well.
    VoSmartPtr<VoBrushSizeCtrl> oldBack = ReadControl(view + numbers + "END", 0.9f);
    EXPECT_EQ(oldBack->GetSize(), VoPoint(200, 60));
    EXPECT_EQ(oldBack->GetSizeOffset(), VoPoint(1, 2));
    EXPECT_EQ(oldBack->GetFeatherOffset(), VoPoint(3, 4));
    EXPECT_EQ(oldBack->GetPressureOffset(), VoPoint(5, 6));
    EXPECT_EQ(oldBack->GetSizeRect(), VoRect(11, 12, 13, 14));
    EXPECT_EQ(oldBack->GetPressureRect(), VoRect(7, 8, 9, 10));
    EXPECT_EQ(oldBack->GetFeatherRect(), VoRect(15, 16, 17, 18));
    EXPECT_EQ(oldBack->GetBrushPrevRect(), VoRect(19, 20, 21, 22));
}

TEST_F(BrushSizeCtrlTest, TheShippedFilesGiveEveryPart) {
    for (const char* file : {"OpacityBrushSlider.iqu", "HorzBrushSlider.iqu", "FeatherBrushSlider.iqu",
                             "BrushCursorWin.iqu", "BrushPreview.iqu", "BrushSizePanel.iqu"}) {
        std::ifstream in(std::string(ORVELLE_SOURCE_ROOT) + "/styles/Controls/" + file, std::ios::binary);
        ASSERT_TRUE(in) << file;
        // Replaces the small files the fixture wrote, so this has to be done before the panel is
        // loaded. The binary read above keeps the line ends as they are.
        temp.WriteFile(std::string("Styles/Controls/") + file,
                       std::string(std::istreambuf_iterator<char>(in), {}));
    }
    VoSmartPtr<PairRecorder> pairs = WatchPairs({201});
    app = ReadWindow<VOAppWindow>("{ Pos(0,0) Size(800,600) MinWindowSize(10,10) }");
    VoSmartPtr<VoView> root(LoadInterfaceView(".\\Styles\\Controls\\BrushSizePanel.iqu"));
    // The panel is the root of its own file here and is not put into the application window.
    panel = dynamic_cast<VoBrushSizeCtrl*>(root.Get());
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->GetID(), Id("BsZC"));
    EXPECT_EQ(pairs->lines, std::vector<std::string>{"201 size 320x320"});
    for (VoPopupWin* popup : {panel->GetOpacityPopup(), panel->GetSizePopup(), panel->GetFeatherPopup()}) {
        ASSERT_TRUE(popup);
        EXPECT_FALSE(popup->IsShownFlag());
        VoCtrlSlider* slider = VoBrushSizeCtrl::SliderOf(popup);
        ASSERT_TRUE(slider);
        auto* thumb = dynamic_cast<VoActiveThumb*>(slider->FindSubView(Id("THUM")));
        ASSERT_TRUE(thumb);
        // Closing on release holds before any brush tool has armed the thumbs.
        EXPECT_EQ(thumb->GetMouseUpActionType(), Id("ABSH"));
        EXPECT_EQ(thumb->GetMouseUpActionID(), 1930);
        EXPECT_TRUE(thumb->IsRelative());
    }
    ASSERT_TRUE(panel->GetCursorWindow());
    EXPECT_EQ(panel->GetCursorWindow()->GetSize(), VoPoint(320, 320));
    EXPECT_FALSE(panel->GetCursorWindow()->IsShownFlag());
    ASSERT_TRUE(panel->GetPreview());
    EXPECT_EQ(panel->GetPreview()->GetSendID(), 1937);
    // The panel lies in a tool bar's row: the preview is 32 x 32.
    EXPECT_EQ(panel->GetPreview()->GetSize(), VoPoint(32, 32));
    // The panel's small sliders show the published values.
    auto* shown = dynamic_cast<VoDumbSlider*>(panel->FindSubView(Id("D102")));
    ASSERT_TRUE(shown);
    // The same type under which drawing publishes opacity, size and feather. With another type,
    // this small slider would not hear those values.
    EXPECT_EQ(shown->GetActionType(), Id("BRSZ"));
}
