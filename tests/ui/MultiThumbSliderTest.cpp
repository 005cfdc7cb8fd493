// The multi-thumb slider and the colour range slider through injected double clicks, presses, drags,
// right-button releases and the Alt key: where thumbs land, what they report and send, how stop lists
// are gathered, sorted, received and sent to a real gradient effect, the stop's colour palette, and
// streaming at 1.31 and before 1.0.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "ButtonTestSupport.h"
#include "chips/RecordingPalette.h"
#include "effects/flare/VoEffectFlare.h"
#include "render/color/VoColorPosListActionData.h"
#include "support/ActionSpy.h"
#include "ui/controls/sliders/VoColorRangeSlider.h"

using ui_test::Id;

namespace {

// The pairs their files give: a thumb that is dragged, the thumbs a double click adds, the colour range
// slider, the gradient it sends its stops to and the strip's double-click point; and the pairs the
// range and set-colour actions are run on by hand.
constexpr VoMessage kMovedThumb{FourCC("MTHB"), 1};
// Must match the ActionType and ActionID that SetUp writes into the MultiThumb file; the spy
// listens on this pair.
constexpr VoMessage kAddedThumb{FourCC("MTHB"), 9};
// This pair and the next two are repeated as text in ColourRange's slider description, so a change
// here has to be made there as well.
constexpr VoMessage kRangeSliderPair{FourCC("GTHB"), 1};
constexpr VoMessage kGradientPair{FourCC("GRAD"), 1};
constexpr VoMessage kStripPoint{FourCC("GPNT"), 1};
constexpr VoMessage kSendPair{FourCC("SEND"), 1};
constexpr VoMessage kSetColourPair{FourCC("SETC"), 1};

// Opaque colours. Black is also what a newly added stop and an end stop without a given colour
// hold, so it appears in many expected lists.
constexpr PxRgba64 kBlack{0, 0, 0, 65535}, kRed{65535, 0, 0, 65535}, kWhite{65535, 65535, 65535, 65535},
    kGreen{0, 65535, 0, 65535}, kBlue{0, 0, 65535, 65535};

// Keeps the order it is given and does not sort, so a test states exactly the list a slider
// receives. Positions are percentages from 0 to 100.
VoColorPosList Stops(std::initializer_list<std::pair<PxRgba64, float>> stops) {
    VoColorPosList list;
    for (const auto& [colour, pos] : stops)
        list.push_back(VoColorPos(colour, pos));
    return list;
}

// Stands for a gradient effect on a pair: answers its list (nothing for an empty one) and records the
// lists it is sent.
class FakeGradient : public VoAction {
public:
    VO_CLASS_NAME("FakeGradient")
    explicit FakeGradient(VoColorPosList answer) : answer_(std::move(answer)) {}
    // Keeps a copy of each list with its sender and its Update flag, so a later edit in the slider
    // does not alter what was recorded. Payloads of another kind are passed over.
    void Execute(void* sender, VoID, int32_t, VoActionData* data) override {
        if (auto* list = dynamic_cast<VoColorPosListActionData*>(data))
            received.push_back({sender, list->GetColorPosList(), list->GetUpdate()});
    }
    // Gives the same answer at each request; lists received later do not change it. With null for
    // an empty list, the slider keeps the stops written in its description.
    VoSmartPtr<VoActionData> GetData(void*, VoID, int32_t) override {
        if (answer_.empty()) return nullptr;
        return VoSmartPtr<VoActionData>(new VoColorPosListActionData(answer_));
    }
    struct List {
        void* sender;
        VoColorPosList stops;
        bool update;
    };
    std::vector<List> received;

private:
    VoColorPosList answer_;
};

class MultiThumbTest : public ui_test::ButtonFixture {
protected:
    // Writes small thumb files in place of the shipped ones, with values chosen as markers:
    // percentage 7 shows when an added thumb keeps its file's value, and the id TRNS shows which
    // colour file was used. The gradient pair is not watched by the spy, since FakeGradient
    // records what arrives there.
    void SetUp() override {
        ButtonFixture::SetUp();
        host = VoSmartPtr<ui_test::VoTestHostWindow>(new ui_test::VoTestHostWindow(300, 120));
        WriteCluster("MultiThumb",
                     "VoMultiThumb { Size(20,16) ActionType(MTHB) ActionID(9) PercentagePosition(7) }");
        WriteCluster("MultiColorThumb", "VoColorThumb { Size(20,16) }");
        WriteCluster("MultiColorTransThumb", "VoColorThumb { PaneID(TRNS) Size(20,16) Trans(true) }");
        ui_test::WritePaletteFile(temp, "VoRecordingPalette { Size(200,150) }");
        spy.Watch(kMovedThumb);
        spy.Watch(kAddedThumb);
        spy.Watch(kRangeSliderPair);
    }
    void TearDown() override {
        // ColourRange is what registers the fake effect, so the tests of the plain slider have
        // nothing to remove. The key and the pair must be those used there.
        if (gradient) VoActionHandler::Get().RemoveRecipient(this, kGradientPair);
        // The opened palettes are recorded outside the fixture, so they are dropped here to keep
        // one test from counting those of another.
        ui_test::VoRecordingPalette::DropAll();
        ButtonFixture::TearDown();
    }
    // Also overwrites an existing file. Thumb files are read when a thumb is added, so a test can
    // change one after its slider has been built.
    void WriteCluster(const char* name, const std::string& root) {
        temp.WriteFile(std::string("Styles/Controls/Clusters/") + name + ".iqu",
                       "IQUI \"layout\" Version(1.31)\r\n" + root + "\r\nEND\r\n");
    }
    // The slider read from its member text and attached to the host.
    template <class T>
    VoSmartPtr<T> Attach(const std::string& body) {
        VoSmartPtr<T> slider = Read<T>(body);
        host->AddSubView(slider);
        return slider;
    }
    // A 200-pixel track at (20, 20): window x = track x + 20.
    VoSmartPtr<VoMultiThumbSlider> MultiThumb(const std::string& members = "",
                                              const std::string& thumbs = "") {
        // The extra members come after Size, so a test can pass "Size(0,16)" to replace the usual
        // 200-pixel track.
        return Attach<VoMultiThumbSlider>("{ Pos(20,20) Size(200,16) " + members + " SubViews { " + thumbs +
                                          " } }");
    }
    // Both clicks happen at the same tick and pair up as a double click. The jump in time
    // afterwards keeps the next press from joining them.
    void DoubleClick(int x, int y) {
        host->Click(x, y);
        host->Click(x, y);
        os::testing::AdvanceTickCount(2000);
    }
    void RightClick(int x, int y) {
        host->Press(x, y, true, os::input::Button::Right);
        host->Press(x, y, false, os::input::Button::Right);
        os::testing::AdvanceTickCount(2000);
    }
    // Press at x, steps to each of xs, release at the last.
    void Drag(int x, std::initializer_list<int> xs, int y = 25) {
        // With no steps the button goes up where it went down, which the tests use for a press
        // without motion. The last position is tracked so that the release adds no movement of its
        // own.
        host->Press(x, y, true);
        int last = x;
        for (int to : xs)
            host->Move(last = to, y);
        host->Press(last, y, false);
        os::testing::AdvanceTickCount(2000);
    }
    // The floats sent, as (value, update).
    std::vector<std::pair<float, bool>> Floats() const {
        // Keeps the order of sending and leaves out payloads that are not floats.
        std::vector<std::pair<float, bool>> out;
        for (const Sent& s : spy.seen)
            if (auto* f = dynamic_cast<VoFloatActionData*>(s.data.Get()))
                out.emplace_back(f->GetValue(), f->GetUpdate());
        return out;
    }
    template <class T>
    static T* Child(const VoView& parent, size_t i) {
        // Gives null both for an index past the end and for a child of another type, so the test
        // can assert once. The size check comes first because stepping past the end of the list is
        // undefined.
        return i < parent.SubViews().size()
                   ? dynamic_cast<T*>(std::next(parent.SubViews().begin(), long(i))->Get())
                   : nullptr;
    }

    // The colour range on ('GRAD', 1), thumbs on ('GTHB', 1), the strip's points on ('GPNT', 1), with fixed
    // end stops 'MINP' at 0 and 'MAXP' at 100; a fake effect answering `answer` on ('GRAD', 1).
    VoSmartPtr<VoColorRangeSlider> ColourRange(const VoColorPosList& answer, const std::string& middle = "",
                                               const std::string& members = "") {
        // The fake effect is registered before the slider is read and attached, because the slider
        // asks for its list as it loads. Children keep the order of the text: 'MINP', the middle
        // stops, 'MAXP'. Stops added later come after these, so without middle stops in the text
        // the first added one is child 2.
        gradient = VoSmartPtr<FakeGradient>(new FakeGradient(answer));
        VoActionHandler::Get().AddRecipient(VoSmartPtr<VoAction>(gradient), this, kGradientPair);
        return Attach<VoColorRangeSlider>(
            "{ PaneID(SLID) Pos(20,20) Size(200,16) ActionType(GTHB) ActionID(1) SendRangeActionType(GRAD) "
            "SendRangeActionID(1) " +
            members +
            " Actions { VoViewAction { ActionType(GRAD) ActionID(1) } VoViewAction { ActionType(GPNT) "
            "ActionID(1) } } SubViews { "
            "VoColorThumb { PaneID(MINP) Size(20,16) Moveable(false) } " +
            middle +
            " VoColorThumb { PaneID(MAXP) Pos(180,0) Size(20,16) PercentagePosition(100) Moveable(false) } } "
            "}");
    }
    // The left edge and the percentage are given separately and need not agree; the tests expect
    // the stated percentage to be used until the stop is dragged.
    static std::string Stop(const char* id, int left, int percentage, const char* colour,
                            const std::string& extra = "") {
        return std::string("VoColorThumb { PaneID(") + id + ") Pos(" + std::to_string(left) +
               ",0) Size(20,16) PercentagePosition(" + std::to_string(percentage) + ") Color(" + colour +
               ") " + extra + " } ";
    }
    // The colours of a list, in order.
    static std::vector<PxRgba64> Colours(const VoColorPosList& list) {
        std::vector<PxRgba64> out;
        for (const VoColorPos& p : list)
            out.push_back(p.GetColor());
        return out;
    }
    static std::vector<float> Positions(const VoColorPosList& list) {
        std::vector<float> out;
        for (const VoColorPos& p : list)
            out.push_back(p.GetPos());
        return out;
    }

    ActionSpy spy;
    VoSmartPtr<FakeGradient> gradient;
};

// ---- the multi-thumb slider

TEST_F(MultiThumbTest, ADoubleClickAddsAThumbWithItsLeftEdgeAtTheClick) {
    // Click position on the track and the percentage expected from x x 100 / 200, cut to a whole
    // number: 199 gives 99.5 and so 99.
    struct Case {
        int x, percentage;
    };
    for (const Case c : {Case{0, 0}, Case{50, 25}, Case{199, 99}}) {
        VoSmartPtr<VoMultiThumbSlider> slider = MultiThumb();
        DoubleClick(20 + c.x, 25);
        ASSERT_EQ(slider->CountSubViews(), 1u) << c.x;
        auto* thumb = Child<VoMultiThumb>(*slider, 0);
        ASSERT_NE(thumb, nullptr);
        // Adding puts the left edge itself at the click, without the 18 pixels that count when a
        // thumb is dragged.
        EXPECT_EQ(thumb->GetPosition(), VoPoint(c.x, 0)) << c.x;
        EXPECT_EQ(thumb->GetPercentage(), c.percentage) << c.x;
        // The pair, size and tiles are the cluster file's.
        EXPECT_EQ(thumb->GetActionType(), kAddedThumb.type);
        EXPECT_EQ(thumb->GetWidth(), 20);
        // The next case builds its slider at the same place, so this one is taken away to let the
        // click reach the new one.
        host->RemoveSubView(slider.Get());
    }
}

TEST_F(MultiThumbTest, ThumbsDragSidewaysWithinTheTrackAndSendTheirPercentageOnRelease) {
    VoSmartPtr<VoMultiThumbSlider> slider = MultiThumb(
        "", "VoMultiThumb { Pos(50,0) Size(20,16) ActionType(MTHB) ActionID(1) PercentagePosition(25) }");
    VoMultiThumb& thumb = *Child<VoMultiThumb>(*slider, 0);
    // A press and release without moving sends the stored value and moves nothing.
    Drag(75, {});
    // The still press leaves the thumb at 50 and sends the stored 25. A recomputed value would
    // have been (50 + 18) / 2 = 34, which is what the next drag gives.
    EXPECT_EQ(thumb.GetPosition().x, 50);
    // Back to left 50 after one step away: (50 + 18) x 100 / 200.
    Drag(75, {76, 75});
    EXPECT_EQ(thumb.GetPercentage(), 34);
    // Far right: one pixel short of the end, 199 - 20; the pointer's height never moves the thumb.
    Drag(75, {200, 295}, 25);
    EXPECT_EQ(thumb.GetPosition(), VoPoint(179, 0));
    // (179 + 18) x 100 / 200 = 98.5, cut to 98. With the left edge held between 0 and 179,
    // dragging on this track gives 9 to 98 and never 0 or 100.
    EXPECT_EQ(thumb.GetPercentage(), 98);
    // Window x 204 is track x 184, inside the thumb that now starts at 179.
    Drag(204, {100, 0});
    EXPECT_EQ(thumb.GetPosition(), VoPoint(0, 0));
    EXPECT_EQ(thumb.GetPercentage(), 9);
    host->Press(25, 25, true);
    // The pointer leaves the track downwards, yet the thumb keeps following: 35 pixels to the
    // right moves the left edge from 0 to 35, and y stays 0.
    host->Move(60, 110);
    EXPECT_EQ(thumb.GetPosition(), VoPoint(35, 0));
    host->Press(60, 110, false);
    // One entry for each of the five releases, the still one included, and none for the steps
    // between. The last is (35 + 18) / 2 = 26.5, cut to 26.
    const std::vector<std::pair<float, bool>> sent = {
        {25, true}, {34, true}, {98, true}, {9, true}, {26, true}};
    EXPECT_EQ(Floats(), sent);
    for (const Sent& s : spy.seen)
        EXPECT_EQ(s.sender, &thumb);
}

TEST_F(MultiThumbTest, ARightReleaseRemovesAThumbButOnlyHidesTheProtectedOne) {
    VoSmartPtr<VoMultiThumbSlider> slider =
        MultiThumb("ThumbID(KEEP)",
                   "VoMultiThumb { PaneID(KEEP) Pos(10,0) Size(20,16) } "
                   "VoMultiThumb { PaneID(GONE) Pos(100,0) Size(20,16) }");
    // Holds a reference so that the thumb can still be examined once the slider has let go of it.
    VoSmartPtr<VoView> gone;
    gone = slider->FindSubView(Id("GONE"));
    RightClick(125, 25);
    EXPECT_EQ(slider->FindSubView(Id("GONE")), nullptr);
    EXPECT_EQ(gone->GetParent(), nullptr);
    // Track x 15 lies on the thumb at 10. Its id equals the slider's ThumbID, so it stays a child
    // and just becomes invisible.
    RightClick(35, 25);
    VoView* kept = slider->FindSubView(Id("KEEP"));
    ASSERT_NE(kept, nullptr);
    EXPECT_FALSE(kept->IsVisible());
    EXPECT_EQ(kept->GetParent(), slider.Get());
    // Under a parent of another kind the thumb only hides.
    VoSmartPtr<VoView> plain =
        Read<VoView>("{ Pos(0,60) Size(100,20) SubViews { VoMultiThumb { Size(20,16) } } }");
    host->AddSubView(plain);
    RightClick(5, 65);
    // Removal is the multi-thumb slider's doing; in a plain view the thumb keeps its place in the
    // tree.
    ASSERT_EQ(plain->CountSubViews(), 1u);
    EXPECT_FALSE(plain->SubViews().front()->IsVisible());
}

TEST_F(MultiThumbTest, NoTrackWidthOrNoThumbFileChangesNothing) {
    VoSmartPtr<VoMultiThumbSlider> flat =
        MultiThumb("Size(0,16)", "VoMultiThumb { Size(20,16) PercentagePosition(40) }");
    VoMultiThumb& thumb = *Child<VoMultiThumb>(*flat, 0);
    // Called directly with a point, since a track without width leaves nothing to drag along. The
    // percentage would need a division by that width, so the old value 40 has to survive.
    thumb.DragTo(CP_Point(3, 3));
    EXPECT_EQ(thumb.GetPercentage(), 40);
    // The thumb is still added; with no width to measure against, it keeps the 7 written in its
    // file.
    VoMultiThumb* added = flat->AddThumb(CP_Point(0, 0));
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->GetPercentage(), 7) << "the file's value stays";

    VoSmartPtr<VoMultiThumbSlider> slider = MultiThumb();
    // The file now loads, but its root is a plain view and not a thumb, so nothing may be added.
    // Removing the file next covers the other way to fail.
    WriteCluster("MultiThumb", "VoView { Size(20,16) }");
    EXPECT_EQ(slider->AddThumb(CP_Point(50, 0)), nullptr);
    std::remove(temp.Native("Styles/Controls/Clusters/MultiThumb.iqu").c_str());
    DoubleClick(70, 25);
    EXPECT_EQ(slider->CountSubViews(), 0u);
}

// ---- the colour range slider

TEST_F(MultiThumbTest, TheLoadTimeAnswerBuildsTheMiddleStopsAtTheirPlacement) {
    // The ends of the answered list colour 'MINP' and 'MAXP', and the stop between them becomes a
    // new child after both, at index 2.
    VoSmartPtr<VoColorRangeSlider> slider = ColourRange(Stops({{kBlack, 0}, {kRed, 50}, {kWhite, 100}}));
    ASSERT_EQ(slider->CountSubViews(), 3u);
    auto* middle = Child<VoColorThumb>(*slider, 2);
    ASSERT_NE(middle, nullptr);
    // (200 - 18) x 0.5.
    EXPECT_EQ(middle->GetPosition().x, 91);
    // The percentage is the one from the list. Computed from the left edge it would be (91 + 18) /
    // 2 = 54, which is why a drag that ends where it began still changes it below.
    EXPECT_EQ(middle->GetPercentage(), 50);
    EXPECT_EQ(middle->GetColor(), kRed);
    EXPECT_EQ(middle->GetActionType(), kRangeSliderPair.type) << "the slider's own pair";
    EXPECT_EQ(dynamic_cast<VoColorThumb*>(slider->FindSubView(Id("MAXP")))->GetColor(), kWhite);
    EXPECT_TRUE(gradient->received.empty()) << "a received list is not sent back";

    // One step away and back to the window point of the press: in the thumb's own coordinates, which moved
    // with it, the pointer is off the press point, so both steps send; left 91 reads 54.
    Drag(116, {117, 116});
    EXPECT_EQ(middle->GetPercentage(), 54);
    ASSERT_EQ(gradient->received.size(), 3u);
    EXPECT_FALSE(gradient->received[0].update);
    // One pixel to the right gives left 92: (92 + 18) x 100 / 200 = 55.
    EXPECT_EQ(Positions(gradient->received[0].stops), (std::vector<float>{0, 55, 100}));
    EXPECT_FALSE(gradient->received[1].update);
    EXPECT_EQ(Positions(gradient->received[1].stops), (std::vector<float>{0, 54, 100}));
    EXPECT_TRUE(gradient->received[2].update);
    EXPECT_EQ(Positions(gradient->received[2].stops), (std::vector<float>{0, 54, 100}));
    EXPECT_EQ(gradient->received[2].sender, slider.Get());
    // Pressed and let go where it was pressed: no drag list, the release's one.
    gradient->received.clear();
    Drag(116, {});
    ASSERT_EQ(gradient->received.size(), 1u);
    EXPECT_TRUE(gradient->received[0].update);
    // Each of the two drags sends a single float at its release. The lists sent during the steps
    // go to the gradient pair and do not show up here.
    EXPECT_EQ(Floats(), (std::vector<std::pair<float, bool>>{{54, true}, {54, true}}));
}

TEST_F(MultiThumbTest, StopsAreAddedByDoubleClickRemovedByAltPressAndSentWhileDragged) {
    VoSmartPtr<VoColorRangeSlider> slider = ColourRange(Stops({{kBlack, 0}, {kRed, 50}, {kWhite, 100}}));
    // Window x 170 is track x 150, which is 75 percent. The left edge goes to 150 - 18 = 132, so
    // the click falls 18 pixels into the stop.
    DoubleClick(170, 25);
    ASSERT_FALSE(gradient->received.empty());
    // A copy, because the record is cleared further down. Just the first list is examined, the one
    // sent for the new stop.
    const FakeGradient::List added = gradient->received[0];
    EXPECT_TRUE(added.update);
    EXPECT_EQ(Positions(added.stops), (std::vector<float>{0, 50, 75, 100}));
    EXPECT_EQ(Colours(added.stops), (std::vector<PxRgba64>{kBlack, kRed, kBlack, kWhite}));
    auto* fresh = Child<VoColorThumb>(*slider, 3);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->GetPosition().x, 132) << "18 pixels left of the click";

    // Alt held (the live key state: stops never hold the focus): the red stop goes at the press.
    gradient->received.clear();
    host->Key(os::VK_MENU, true);
    host->Press(116, 25, true);
    // Alt is released before the button, so the removal has to be decided at the press. Exactly
    // one list then goes out, and the release adds none.
    host->Key(os::VK_MENU, false);
    host->Press(116, 25, false);
    os::testing::AdvanceTickCount(2000);
    ASSERT_EQ(gradient->received.size(), 1u);
    EXPECT_TRUE(gradient->received[0].update);
    EXPECT_EQ(Colours(gradient->received[0].stops), (std::vector<PxRgba64>{kBlack, kBlack, kWhite}));
    EXPECT_EQ(slider->CountSubViews(), 3u);

    // A drag: lists with Update false at each step, then one with Update true.
    gradient->received.clear();
    // Window x 157 is track x 137, on the black stop at 132, which became the one middle stop once
    // the red one was gone.
    Drag(157, {160, 165});
    ASSERT_EQ(gradient->received.size(), 3u);
    EXPECT_FALSE(gradient->received[0].update);
    EXPECT_FALSE(gradient->received[1].update);
    EXPECT_TRUE(gradient->received[2].update);
    // Left 132 + 8 = 140: (140 + 18) x 100 / 200.
    EXPECT_EQ(Positions(gradient->received[2].stops), (std::vector<float>{0, 79, 100}));
}

TEST_F(MultiThumbTest, TheKeyHooksSetTheAltFlagThatRemovesAStop) {
    VoSmartPtr<VoColorRangeSlider> slider = ColourRange(Stops({{kBlack, 0}, {kRed, 50}, {kWhite, 100}}));
    VoSmartPtr<VoView> red;
    // Keeps the stop alive after the slider drops it, so that its parent can be checked at the
    // end.
    red = Child<VoColorThumb>(*slider, 2);
    auto& stop = static_cast<VoColorThumb&>(*red);
    stop.OnKeyDown(os::VK_SHIFT, "Shift");
    EXPECT_FALSE(stop.IsAltFlagSet());
    // The key code decides and not the name, so the right-hand Alt key sets the same flag. Shift,
    // tried just before, must not.
    EXPECT_TRUE(stop.OnKeyDown(os::VK_MENU, "Right Alt"));
    EXPECT_TRUE(stop.IsAltFlagSet());
    EXPECT_TRUE(stop.OnKeyUp(os::VK_MENU, "Alt"));
    EXPECT_FALSE(stop.IsAltFlagSet());
    // Here the flag comes from the hook alone, with no key held on the host. The press that
    // follows has to honour it just as it does the live key state.
    stop.OnKeyDown(os::VK_MENU, "Alt");
    host->Press(116, 25, true);
    host->Press(116, 25, false);
    EXPECT_EQ(red->GetParent(), nullptr);
    EXPECT_EQ(host->Capture(), nullptr) << "an Alt-press does not grab the mouse";
}

TEST_F(MultiThumbTest, ListsAreSortedWithTiesKeptAndHiddenStopsLeftOut) {
    // The fake effect answers nothing, so the stops written here stay. They are out of order on
    // purpose, with B and C tied at 30 and D hidden.
    VoSmartPtr<VoColorRangeSlider> slider = ColourRange(
        VoColorPosList(), Stop("A", 70, 50, "1,0,0,1") + Stop("B", 40, 30, "0,1,0,1") +
                              Stop("C", 40, 30, "0,0,1,1") + Stop("D", 10, 10, "1,1,1,1", "Shown(false)"));
    VoSmartPtr<VoColorRangeSliderAction> action(new VoColorRangeSliderAction());
    action->SetTarget(slider.Get());
    action->Execute(nullptr, kSendPair.type, kSendPair.id, nullptr);
    ASSERT_EQ(gradient->received.size(), 1u);
    EXPECT_TRUE(gradient->received[0].update);
    // B stays ahead of C as in the child order, so green precedes blue at 30. D would have been
    // second at 10 if hidden stops were counted.
    EXPECT_EQ(Colours(gradient->received[0].stops),
              (std::vector<PxRgba64>{kBlack, kGreen, kBlue, kRed, kBlack}));
    EXPECT_EQ(Positions(gradient->received[0].stops), (std::vector<float>{0, 30, 30, 50, 100}));

    // A two-stop list from elsewhere: the middle stops go and only the ends take its colours.
    gradient->received.clear();
    VoSmartPtr<VoActionData> two(new VoColorPosListActionData(Stops({{kGreen, 20}, {kBlue, 80}})));
    // Sent through the handler, so it reaches both the fake effect and the slider. The single
    // record is this very list; a second one would mean that the slider had sent it back.
    VoActionHandler::Get().SendAction(kGradientPair, two.Get());
    ASSERT_EQ(slider->CountSubViews(), 2u);
    auto* min = dynamic_cast<VoColorThumb*>(slider->FindSubView(Id("MINP")));
    auto* max = dynamic_cast<VoColorThumb*>(slider->FindSubView(Id("MAXP")));
    EXPECT_EQ(min->GetColor(), kGreen);
    EXPECT_EQ(max->GetColor(), kBlue);
    EXPECT_EQ(min->GetPercentage(), 0) << "the ends keep their own places";
    EXPECT_EQ(gradient->received.size(), 1u) << "only the list sent from elsewhere";
    // Another kind of payload on the pair still clears the middle stops; a one-stop list colours 'MINP'.
    VoSmartPtr<VoActionData> one(new VoColorPosListActionData(Stops({{kRed, 0}})));
    VoActionHandler::Get().SendAction(kGradientPair, one.Get());
    EXPECT_EQ(min->GetColor(), kRed);
    // A list of one stop has no separate last colour, so 'MAXP' keeps the blue it took from the
    // list before.
    EXPECT_EQ(max->GetColor(), kBlue);

    // The strip's double-click point, in window coordinates, adds a black stop there.
    gradient->received.clear();
    // Window x 120 is track x 100, so the stop reads 50 percent and its left edge is 100 - 18 =
    // 82.
    VoSmartPtr<VoActionData> point(new VoPointActionData(VoPoint(120, 30)));
    VoActionHandler::Get().SendAction(kStripPoint, point.Get());
    ASSERT_EQ(slider->CountSubViews(), 3u);
    EXPECT_EQ(Child<VoColorThumb>(*slider, 2)->GetPosition().x, 82);
    ASSERT_EQ(gradient->received.size(), 1u);
    EXPECT_EQ(Positions(gradient->received[0].stops), (std::vector<float>{0, 50, 100}));
    EXPECT_EQ(Colours(gradient->received[0].stops), (std::vector<PxRgba64>{kRed, kBlack, kBlue}));
}

TEST_F(MultiThumbTest, RightReleasesRemoveMoveableStopsEvenProtectedOnesAndFixedEndsStay) {
    VoSmartPtr<VoColorRangeSlider> slider =
        ColourRange(VoColorPosList(), Stop("KEEP", 100, 50, "1,0,0,1"), "ThumbID(KEEP)");
    // ThumbID protects a thumb on the plain slider, where it would just be hidden. The colour
    // range slider removes the stop all the same and reports the two that remain.
    RightClick(125, 25);
    EXPECT_EQ(slider->FindSubView(Id("KEEP")), nullptr);
    ASSERT_EQ(gradient->received.size(), 1u);
    EXPECT_EQ(gradient->received[0].stops.size(), 2u);

    // The fixed end: Alt-press only presses it, right release and drags neither move, remove nor send.
    gradient->received.clear();
    VoView* min = slider->FindSubView(Id("MINP"));
    // 'MINP' is not moveable. With Alt down the press has to act as an ordinary one, which the
    // pressed state shows, and the drag and the right release after it must have no effect.
    host->Key(os::VK_MENU, true);
    host->Press(25, 25, true);
    host->Key(os::VK_MENU, false);
    EXPECT_EQ(static_cast<VoCtrl*>(min)->GetCtrlState(), kVoCtrlPressed);
    host->Move(80, 25);
    host->Press(80, 25, false);
    RightClick(25, 25);
    EXPECT_EQ(min->GetParent(), slider.Get());
    EXPECT_EQ(min->GetPosition().x, 0);
    EXPECT_TRUE(gradient->received.empty());
    EXPECT_TRUE(Floats().empty());
}

TEST_F(MultiThumbTest, ADoubleClickedStopOpensThePaletteOnOnePairOfItsOwnAndTakesItsColour) {
    // The stop is given the slider's pair in its own text, because the palette is opened on the
    // stop's action type.
    VoSmartPtr<VoColorRangeSlider> slider = ColourRange(
        VoColorPosList(), Stop("MIDL", 100, 50, "0,0,1,1", "Trans(true) ActionType(GTHB) ActionID(1)"));
    auto& stop = *dynamic_cast<VoColorThumb*>(slider->FindSubView(Id("MIDL")));
    auto& opened = ui_test::VoRecordingPalette::Opened();
    DoubleClick(125, 25);
    ASSERT_EQ(opened.size(), 1u);
    // The palette uses the stop's type with an id of the stop's own, so a confirmed colour comes
    // back to this stop. The id is kept, and a second double click opens on the same one.
    const int32_t pair = stop.GetPickerID();
    EXPECT_NE(pair, 0);
    EXPECT_EQ(opened[0]->type_, Id("GTHB"));
    EXPECT_EQ(opened[0]->id_, pair);
    EXPECT_EQ(opened[0]->colour_, kBlue);
    EXPECT_TRUE(opened[0]->keepAlpha_);
    EXPECT_TRUE(opened[0]->notify_) << "the stop's \"Trans\"";
    DoubleClick(125, 25);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1]->id_, pair) << "the same pair again";
    EXPECT_EQ(host->Capture(), nullptr);

    gradient->received.clear();
    // Eight-bit values: 255 comes back as 65535 in the stop's colour. The confirmation also makes
    // the slider send its list once, with Update set.
    opened[1]->Confirm(255, 0, 0);
    EXPECT_EQ(stop.GetColor(), kRed);
    ASSERT_EQ(gradient->received.size(), 1u);
    EXPECT_TRUE(gradient->received[0].update);
    EXPECT_EQ(Colours(gradient->received[0].stops), (std::vector<PxRgba64>{kBlack, kRed, kBlack}));

    // A stop gone takes its palette registration with it (its own type's bucket empties).
    VoActionHandler& handler = VoActionHandler::Get();
    // The count is taken before a stop with a type used nowhere else in this test opens its
    // palette. One more bucket is then due to that stop, and it has to vanish with the stop's last
    // reference.
    const size_t buckets = handler.BucketCount();
    VoSmartPtr<VoColorThumb> lone = Read<VoColorThumb>("{ Size(20,16) ActionType(LONE) ActionID(1) }");
    lone->OnMouseDoubleClick(CP_Point(2, 2));
    EXPECT_EQ(handler.BucketCount(), buckets + 1);
    lone = nullptr;
    EXPECT_EQ(handler.BucketCount(), buckets);
}

TEST_F(MultiThumbTest, TheTransparentPickerTakesItsStopsFromTheirOwnFile) {
    // With this setting new stops come from the MultiColorTransThumb file, recognised by the id
    // TRNS and the Trans flag that SetUp wrote there.
    VoSmartPtr<VoColorRangeSlider> slider = ColourRange(VoColorPosList(), "", "TransparentPicker(true)");
    VoMultiThumb* added = slider->AddThumb(CP_Point(100, 0));
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->GetID(), Id("TRNS"));
    EXPECT_TRUE(static_cast<VoColorThumb*>(added)->GetTrans());
    EXPECT_EQ(static_cast<VoColorThumb*>(added)->GetColor(), kBlack);
    // Without a stop file nothing is added and nothing sent.
    std::remove(temp.Native("Styles/Controls/Clusters/MultiColorTransThumb.iqu").c_str());
    gradient->received.clear();
    EXPECT_EQ(slider->AddThumb(CP_Point(50, 0)), nullptr);
    // The second way to add a stop depends on the same file, and its failure must likewise leave
    // the gradient without a list.
    EXPECT_EQ(slider->AddColorThumb(50, kRed, true), nullptr);
    EXPECT_TRUE(gradient->received.empty());
}

TEST_F(MultiThumbTest, TheSetColourActionRecoloursAStopSilently) {
    VoSmartPtr<VoColorRangeSlider> slider = ColourRange(VoColorPosList(), Stop("MIDL", 100, 50, "0,0,1,1"));
    VoSmartPtr<VoSetColorAction> action(new VoSetColorAction());
    action->SetTarget(slider->FindSubView(Id("MIDL")));
    VoSmartPtr<VoActionData> green(new VoColorActionData(kGreen));
    VoSmartPtr<VoActionData> number(new VoFloatActionData(3.0f));
    // A float is the wrong kind of payload, so the stop stays blue; the colour on the same pair is
    // then taken. Unlike a palette choice, neither makes the slider send its list.
    action->Execute(nullptr, kSetColourPair.type, kSetColourPair.id, number.Get());
    EXPECT_EQ(static_cast<VoColorThumb*>(slider->FindSubView(Id("MIDL")))->GetColor(), kBlue);
    action->Execute(nullptr, kSetColourPair.type, kSetColourPair.id, green.Get());
    EXPECT_EQ(static_cast<VoColorThumb*>(slider->FindSubView(Id("MIDL")))->GetColor(), kGreen);
    EXPECT_TRUE(gradient->received.empty());
}

TEST_F(MultiThumbTest, ARealFlareGivesItsGlowColoursAndTakesTheEditedList) {
    VoSmartPtr<VoEffectFlare> flare(new VoEffectFlare());
    // Done before the slider is attached, so that the effect can answer the slider's request for
    // its list at load. DisconnectControls at the end is the counterpart.
    flare->BuildControls(nullptr, flare.Get());
    const VoColorPosList before = static_cast<VoColorPosListActionData&>(
                                      *flare->MakeActionData(nullptr, VoEffectFlare::kActionType, 430))
                                      .GetColorPosList();
    ASSERT_EQ(before.size(), 3u);
    // No Actions are given here, so this slider asks for the list once and sends its own, without
    // listening on the pair for later changes.
    VoSmartPtr<VoColorRangeSlider> slider = Attach<VoColorRangeSlider>(
        "{ PaneID(SLID) Pos(20,20) Size(200,16) ActionType(GTHB) ActionID(1) SendRangeActionType(FLAR) "
        "SendRangeActionID(430) SubViews { VoColorThumb { PaneID(MINP) Size(20,16) Moveable(false) } "
        "VoColorThumb { PaneID(MAXP) Pos(180,0) Size(20,16) PercentagePosition(100) Moveable(false) } } }");
    ASSERT_EQ(slider->CountSubViews(), 3u);
    auto* middle = Child<VoColorThumb>(*slider, 2);
    EXPECT_EQ(middle->GetColor(), before[1].GetColor());
    // The stop holds a whole percentage, so the effect's float position is cut before comparing.
    EXPECT_EQ(middle->GetPercentage(), static_cast<int32_t>(before[1].GetPos()));
    // Dragged to the right end: (179 + 18) x 100 / 200.
    const int x = 20 + middle->GetPosition().x + 5;
    Drag(x, {x + 10, 290});
    const VoColorPosList after = static_cast<VoColorPosListActionData&>(
                                     *flare->MakeActionData(nullptr, VoEffectFlare::kActionType, 430))
                                     .GetColorPosList();
    ASSERT_EQ(after.size(), 3u);
    // The edit has reached the effect itself: its own answer now holds the dragged position, while
    // the fixed end is still at 100.
    EXPECT_EQ(after[1].GetPos(), 98.0f);
    EXPECT_EQ(after[2].GetPos(), 100.0f);
    flare->DisconnectControls();
}

TEST_F(MultiThumbTest, TheShippedThumbFilesGiveThumbsOfTheirKind) {
    // Replaces the small files from SetUp with the ones in the source tree, so the checks below
    // are about the real files.
    for (const char* name : {"MultiThumb", "MultiColorThumb", "MultiColorTransThumb"}) {
        std::ifstream in(std::string(ORVELLE_SOURCE_ROOT) + "/styles/Controls/Clusters/" + name + ".iqu",
                         std::ios::binary);
        temp.WriteFile(std::string("Styles/Controls/Clusters/") + name + ".iqu",
                       std::string((std::istreambuf_iterator<char>(in)), {}));
    }
    VoSmartPtr<VoMultiThumbSlider> plain = MultiThumb();
    VoMultiThumb* thumb = plain->AddThumb(CP_Point(50, 0));
    ASSERT_NE(thumb, nullptr);
    EXPECT_EQ(thumb->GetWidth(), 36) << "the fixed 18-pixel offset points at its middle";
    VoSmartPtr<VoColorRangeSlider> range = ColourRange(VoColorPosList());
    for (bool trans : {false, true}) {
        range->SetTransparentPicker(trans);
        auto* stop = dynamic_cast<VoColorThumb*>(range->AddThumb(CP_Point(100, 0)));
        ASSERT_NE(stop, nullptr);
        EXPECT_EQ(stop->GetTrans(), trans);
        // The added stop's left edge is 18 pixels before the point: 100 - 18 = 82. Both files have
        // to give this same placement.
        EXPECT_EQ(stop->GetPosition().x, 82);
    }
}

// ---- streaming

TEST_F(MultiThumbTest, MembersRoundTripAt131AndLegacyStreamsKeepTheirDefaults) {
    // Each value differs from the default that the legacy part checks, so a member lost in
    // streaming would show. The colour has alpha 0 to prove that alpha is stored too.
    VoSmartPtr<VoColorThumb> stop = Read<VoColorThumb>(
        "{ Pos(5,1) Size(20,16) PercentagePosition(40) Color(1,0,0,0) Moveable(false) Trans(true) }");
    VoSmartPtr<VoColorThumb> back = RoundTrip(*stop);
    EXPECT_EQ(back->GetPercentage(), 40);
    EXPECT_EQ(back->GetColor(), PxRgba64(65535, 0, 0, 0));
    EXPECT_FALSE(back->IsMoveable());
    EXPECT_TRUE(back->GetTrans());
    // Before 1.0 only the view's and the control's positional blocks: the stop's members keep defaults.
    const std::string legacy =
        "Skin{ } Mask{ } 1 0 false true true STOP 0 0 20 16 0 0 100 0 0 0 0 ClickMask{ } 2 0 0 "
        "Over{ } Down{ } \"\" 1.0 0.5 0.0 1.0 1 2 3 4 \"Courier\" 12 1 0.5 END";
    // The version passed beside the text selects the old positional reading. The same text serves
    // the slider below, since it holds none of the members particular to either type.
    VoSmartPtr<VoColorThumb> old = Read<VoColorThumb>(legacy, 0.95f);
    EXPECT_EQ(old->GetID(), Id("STOP"));
    EXPECT_EQ(old->GetPercentage(), 0);
    EXPECT_EQ(old->GetColor(), kBlack);
    EXPECT_TRUE(old->IsMoveable());
    EXPECT_FALSE(old->GetTrans());
    VoSmartPtr<VoColorRangeSlider> oldSlider = Read<VoColorRangeSlider>(legacy, 0.95f);
    EXPECT_EQ(oldSlider->GetThumbID(), 0u);
    EXPECT_EQ(oldSlider->GetSendRangeType(), 0u);

    // The slider's own members get values unlike their empty defaults, and the clone checks at the
    // end use the same object.
    VoSmartPtr<VoColorRangeSlider> slider = Read<VoColorRangeSlider>(
        "{ Size(200,16) ThumbID(KEEP) SendRangeActionType(GRAD) SendRangeActionID(7) TransparentPicker(true) "
        "}");
    VoSmartPtr<VoColorRangeSlider> sliderBack = RoundTrip(*slider);
    EXPECT_EQ(sliderBack->GetThumbID(), Id("KEEP"));
    EXPECT_EQ(sliderBack->GetSendRangeType(), Id("GRAD"));
    EXPECT_EQ(sliderBack->GetSendRangeID(), 7);
    EXPECT_TRUE(sliderBack->IsTransparentPicker());

    // Clones carry every member; a cloned stop takes a palette pair of its own.
    stop->OnMouseDoubleClick(CP_Point(1, 1));
    // The original must already own a palette pair, or the clone's 0 below would prove nothing.
    ASSERT_NE(stop->GetPickerID(), 0);
    VoSmartPtr<VoView> copy(stop->Clone());
    auto& clone = static_cast<VoColorThumb&>(*copy);
    EXPECT_EQ(clone.GetColor(), stop->GetColor());
    EXPECT_EQ(clone.GetPercentage(), 40);
    EXPECT_FALSE(clone.IsMoveable());
    // The pair is deliberately not copied: two stops on one pair would both take the colour chosen
    // for one of them.
    EXPECT_EQ(clone.GetPickerID(), 0);
    VoSmartPtr<VoView> sliderCopy(slider->Clone());
    EXPECT_EQ(static_cast<VoColorRangeSlider&>(*sliderCopy).GetSendRangeID(), 7);
    EXPECT_EQ(static_cast<VoColorRangeSlider&>(*sliderCopy).GetThumbID(), Id("KEEP"));
}

}  // namespace
