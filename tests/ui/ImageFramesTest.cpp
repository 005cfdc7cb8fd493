// The frame strip: layout, selection by click (adorners switched, the action first), streaming of the
// strip's three unnamed values.
#include <gtest/gtest.h>

#include "ButtonTestSupport.h"
#include "support/ActionSpy.h"
#include "ui/controls/buttons/VoImageFrames.h"
#include "ui/views/VoAdorner.h"

using ui_test::Id;

namespace {

// The pair a frame's order is told on.
constexpr VoMessage kFrameOrderPair{FourCC("FRAM"), 2};

std::string Frame(int x, int id) {
    return "VoImageFrame { Pos(" + std::to_string(x) + ",0) Size(80,60) ActionType(FRAM) ActionID(" +
           std::to_string(id) +
           // The parts take no clicks, so that the frame gets them.
           ") SubViews { VoView { PaneID(TITL) Size(80,12) Enabled(false) PostAdorners { VoAdorner { "
           "ID(INFL) } "
           "VoAdorner { ID(AVFL) } } } VoView { PaneID(IMGV) Pos(0,12) Size(80,48) Enabled(false) "
           "PostAdorners { "
           "VoAdorner { ID(INBR) } VoAdorner { ID(AVBR) } } } } } ";
}

class ImageFramesTest : public ui_test::ButtonFixture {
protected:
    void SetUp() override {
        ButtonFixture::SetUp();
        host->SetSize(CP_Size{300, 100}, false, false);
        for (int id = 1; id <= 3; ++id)
            spy.Watch(Id("FRAM"), id);
    }
    // Three frames at x 0, 85, 170 (before any layout).
    VoSmartPtr<VoImageFrames> Strip(const std::string& values = "0 6 4") {
        VoSmartPtr<VoImageFrames> strip = Read<VoImageFrames>("{ Size(300,60) SubViews { " + Frame(0, 1) +
                                                              Frame(85, 2) + Frame(170, 3) + "} } " + values);
        host->AddSubView(strip);
        return strip;
    }
    // Which of the frame's four adorners are visible, as "INFL AVFL INBR AVBR" flags.
    static std::string Looks(VoImageFrame& frame) {
        std::string out;
        VoView* title = frame.FindSubView(Id("TITL"));
        VoView* image = frame.FindSubView(Id("IMGV"));
        for (auto [view, id] : {std::pair{title, "INFL"}, {title, "AVFL"}, {image, "INBR"}, {image, "AVBR"}})
            out += view->FindAdorner(Id(id))->IsVisible() ? '1' : '0';
        return out;
    }

    ActionSpy spy;
};

TEST_F(ImageFramesTest, LayoutPlacesEachFrameByItsOwnWidth) {
    VoSmartPtr<VoImageFrames> strip = Strip();
    ASSERT_EQ(strip->Frames().size(), 3u);
    strip->LayoutFrames();
    const int32_t expected[] = {4, 90, 176};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(strip->Frames()[i]->GetPosition(), VoPoint(expected[i], 0)) << i;
    }
    // A wider middle frame does not push the last one: 4 + 2 * 80 + 2 * 6 again.
    strip->Frames()[1]->SetSize(CP_Size{120, 60}, false, false);
    strip->LayoutFrames();
    EXPECT_EQ(strip->Frames()[1]->GetPosition().x, 130);  // 120 + 4 + 6
    EXPECT_EQ(strip->Frames()[2]->GetPosition().x, 176);
}

TEST_F(ImageFramesTest, ClickingSelectsAfterTheAction) {
    VoSmartPtr<VoImageFrames> strip = Strip();
    VoImageFrame& a = *strip->Frames()[0];
    VoImageFrame& b = *strip->Frames()[1];
    struct Order : VoAction {
        VO_CLASS_NAME("Order")
        explicit Order(VoImageFrame* f) : frame(f) {}
        void Execute(void*, VoID, int32_t, VoActionData*) override { selectedAtSend = frame->IsActive(); }
        VoImageFrame* frame;
        bool selectedAtSend = true;
    };
    auto* order = new Order(&b);
    VoActionHandler::Get().AddRecipient(VoSmartPtr<VoAction>(order), this, kFrameOrderPair);
    host->Click(100, 30);
    EXPECT_FALSE(order->selectedAtSend);  // receivers see the previous selection
    EXPECT_TRUE(b.IsActive());
    EXPECT_FALSE(a.IsActive());
    EXPECT_EQ(Looks(b), "0101");
    EXPECT_EQ(Looks(a), "1010");
    EXPECT_EQ(spy.Ids(Id("FRAM")), (std::vector<int32_t>{2}));
    VoActionHandler::Get().RemoveRecipient(this, kFrameOrderPair);

    // The selected frame again: sent, the adorners left as they are (even when changed behind its back).
    b.FindSubView(Id("TITL"))->FindAdorner(Id("INFL"))->Show();
    os::testing::AdvanceTickCount(2000);
    host->Click(100, 30);
    EXPECT_EQ(spy.Ids(Id("FRAM")), (std::vector<int32_t>{2, 2}));
    EXPECT_EQ(Looks(b), "1101");

    // Pressed on C, released outside: nothing sent, C selected all the same.
    os::testing::AdvanceTickCount(2000);
    host->Press(190, 30, true);
    host->Press(190, 90, false);
    EXPECT_EQ(spy.Ids(Id("FRAM")), (std::vector<int32_t>{2, 2}));
    EXPECT_TRUE(strip->Frames()[2]->IsActive());
    EXPECT_FALSE(b.IsActive());
    EXPECT_EQ(Looks(b), "1010");
}

TEST_F(ImageFramesTest, AFrameOutsideAStripOnlySendsAndMissingPartsAreSkipped) {
    VoSmartPtr<VoImageFrame> frame =
        Read<VoImageFrame>("{ Pos(10,10) Size(40,40) ActionType(FRAM) ActionID(1) }");
    host->AddSubView(frame);
    host->Click(20, 20);
    EXPECT_EQ(spy.Ids(Id("FRAM")), (std::vector<int32_t>{1}));
    EXPECT_FALSE(frame->IsActive());
    frame->SetSelected(true);  // no title or image view
    EXPECT_TRUE(frame->IsActive());
}

TEST_F(ImageFramesTest, TheThreeValuesStreamInEveryVersion) {
    VoSmartPtr<VoImageFrames> strip = Strip("2 -3 17");
    EXPECT_TRUE(strip->GetFlag());
    EXPECT_EQ(strip->GetSpacing(), -3);
    EXPECT_EQ(strip->GetFirstOffset(), 17);
    const std::string text = Written(*strip);
    const std::string tail = text.substr(text.rfind('}') + 1);
    EXPECT_NE(tail.find("1"), std::string::npos) << tail;
    EXPECT_EQ(tail.find("2"), std::string::npos) << tail;  // written back as 1
    VoSmartPtr<VoImageFrames> back = RoundTrip(*strip);
    EXPECT_TRUE(back->GetFlag());
    EXPECT_EQ(back->GetSpacing(), -3);
    EXPECT_EQ(back->GetFirstOffset(), 17);
    EXPECT_EQ(back->Frames().size(), 3u);
    VoSmartPtr<VoImageFrames> off = Strip("0 0 0");
    EXPECT_FALSE(off->GetFlag());
    VoSmartPtr<VoView> copy(strip->Clone());
    auto* c = dynamic_cast<VoImageFrames*>(copy.Get());
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->GetFirstOffset(), 17);
    EXPECT_EQ(c->Frames().size(), 3u);
    EXPECT_EQ(c->Frames()[0].Get(), strip->Frames()[0].Get());
}

}  // namespace
