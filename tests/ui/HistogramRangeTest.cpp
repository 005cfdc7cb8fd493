// The histogram's bars and data protocol, and the colour-range strip's blends, its feeding action and
// its double-click report, on small headless views.
#include <gtest/gtest.h>

#include "ButtonTestSupport.h"
#include "render/color/VoColorPosListActionData.h"
#include "support/ActionSpy.h"
#include "support/ParallelThreads.h"
#include "ui/controls/colour/VoColorRange.h"
#include "ui/controls/colour/VoHistogram.h"

using ui_test::Id;

namespace {

// The pair a histogram asks for its bars, and the pair of the colour range action of a strip.
constexpr VoMessage kHistogramPair{FourCC("HIST"), 1};
constexpr VoMessage kRangePair{FourCC("RNGE"), 5};

class HistogramRangeTest : public ui_test::ButtonFixture {
protected:
    void SetUp() override {
        ButtonFixture::SetUp();
        host = VoSmartPtr<ui_test::VoTestHostWindow>(new ui_test::VoTestHostWindow(300, 200));
    }
    void TearDown() override {
        host = nullptr;
        ButtonFixture::TearDown();
    }
    template <class T>
    VoSmartPtr<T> Attached(const std::string& body, VoView* parent = nullptr) {
        VoSmartPtr<T> v = Read<T>(body);
        (parent ? parent : host.Get())->AddSubView(v);
        v->UpdateOffscreen();
        return v;
    }
    static VoColorPosList Stops(std::initializer_list<std::pair<PxRgba64, float>> stops) {
        VoColorPosList list;
        for (const auto& [c, p] : stops)
            list.push_back(VoColorPos(c, p));
        return list;
    }
    VoSmartPtr<ui_test::VoTestHostWindow> host;
};

struct Answer : VoAction {
    VO_CLASS_NAME("HistogramAnswer")
    explicit Answer(VoSmartPtr<VoActionData> d) : data(d) {}
    void Execute(void*, VoID, int32_t, VoActionData*) override {}
    VoSmartPtr<VoActionData> GetData(void*, VoID, int32_t) override { return data; }
    VoSmartPtr<VoActionData> data;
};

TEST_F(HistogramRangeTest, BarsAreDrawnAtTwiceTheHeightAndAveragedDown) {
    VoSmartPtr<VoActionData> values(new VoHistogramActionData({1.0f, 0.0f, 0.5f}));
    VoActionHandler::Get().AddRecipient(VoSmartPtr<VoAction>(new Answer(values)), this, kHistogramPair);
    VoSmartPtr<VoHistogram> h =
        Attached<VoHistogram>("{ Size(256,50) ActionType(HIST) ActionID(1) DrawType(2) }");
    VoActionHandler::Get().RemoveRecipient(this, kHistogramPair);
    ASSERT_EQ(h->GetValues().size(), 3u);
    h->Redraw();
    const VoImage& image = *h->GetOffscreen();
    // In the 257 x 100 bar image bin 0 fills column 1, bin 1 nothing, bin 2 rows 51..99 of column 3;
    // column 0 is the frame. The averaging copy onto 256 columns takes source columns x and x + 1
    // (x x 257 / 256 truncated up to (x + 1) x 257 / 256 rounded up) into view column x.
    struct Case {
        int32_t x, y;
        uint8_t alpha;
    };
    const Case cases[] = {
        {0, 40, 255},  // frame and bin 0
        {1, 40, 127},  // bin 0 beside the empty bin 1
        {2, 40, 127},  // empty bin 1 beside bin 2's bar
        {3, 40, 127},  // bin 2's bar beside the empty column 4
        {4, 40, 0},    {2, 20, 0},  // above bin 2's bar
        {1, 20, 127},  {100, 20, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ui_test::At(image, c.x, c.y).a, c.alpha) << c.x << "," << c.y;

    // A payload of another kind is ignored; a histogram payload replaces the values; false either way.
    VoSmartPtr<VoActionData> other(new VoFloatActionData(1.0f));
    EXPECT_FALSE(h->ApplyActionData(kHistogramPair.type, kHistogramPair.id, other.Get()));
    EXPECT_EQ(h->GetValues().size(), 3u);
    std::vector<float> many(300, 2.0f);
    VoSmartPtr<VoActionData> full(new VoHistogramActionData(many));
    EXPECT_FALSE(h->ApplyActionData(kHistogramPair.type, kHistogramPair.id, full.Get()));
    EXPECT_EQ(h->GetValues().size(), 300u);
    EXPECT_FLOAT_EQ(h->GetValues()[0], 2.0f) << "stored unclamped";
    EXPECT_EQ(ui_test::At(*h->GetOffscreen(), 100, 5).a, 255) << "drawn clamped to full height";
}

TEST_F(HistogramRangeTest, WithoutADataSourceOrHeightTheHistogramDrawsNoBars) {
    VoSmartPtr<VoHistogram> unpaired = Attached<VoHistogram>("{ Size(256,50) DrawType(2) }");
    EXPECT_TRUE(unpaired->GetValues().empty()) << "type 0 never asks";
    VoSmartPtr<VoHistogram> unanswered =
        Attached<VoHistogram>("{ Size(256,50) ActionType(HIST) ActionID(2) DrawType(2) }");
    EXPECT_EQ(unanswered->GetValues(), std::vector<float>(255, 0.0f));
    unanswered->Redraw();
    EXPECT_EQ(ui_test::At(*unanswered->GetOffscreen(), 100, 40).a, 0);
    EXPECT_EQ(ui_test::At(*unanswered->GetOffscreen(), 0, 40).a, 127) << "the frame beside empty column 1";
    VoSmartPtr<VoHistogram> flat = Attached<VoHistogram>("{ Size(256,0) DrawType(2) }");
    flat->Redraw();  // a bar image of no rows is never made
    VoSmartPtr<VoHistogram> thin = Attached<VoHistogram>("{ Size(256,1) DrawType(2) }");
    thin->Redraw();
    VoSmartPtr<VoView> copy(unanswered->Clone());
    EXPECT_EQ(static_cast<VoHistogram*>(copy.Get())->GetValues().size(), 255u);
}

TEST_F(HistogramRangeTest, StopsBlendAcrossTheirColumnsOnly) {
    VoSmartPtr<VoColorRange> strip = Attached<VoColorRange>("{ Size(101,4) DrawType(2) }");
    strip->SetColorStops(
        Stops({{PxRgba64(0, 0, 0, 65535), 0.0f}, {PxRgba64(65535, 65535, 65535, 65535), 100.0f}}));
    const VoImage& image = *strip->GetOffscreen();
    // w = int(x / 100 x 65535 + 1); the grey is 65535 w >> 16, about 655.34 x.
    for (int32_t x : {0, 1, 33, 50, 99}) {
        PxRgba64 p;
        image.GetPixelRgba64(&p, x, 2);
        EXPECT_NEAR(p.r, 655.34 * x, 1.0) << x;
    }
    PxRgba64 last;
    image.GetPixelRgba64(&last, 100, 3);
    EXPECT_EQ(last.r, 65535);

    struct Case {
        const char* what;
        float a, b;
        int32_t first, lastColumn;
    };
    const Case cases[] = {
        {"20 to 60", 20.0f, 60.0f, 20, 60},
        {"33.9 counts as 33", 33.9f, 60.0f, 33, 60},
        {"decreasing draws nothing", 60.0f, 20.0f, 1, 0},
    };
    const PxRgba64 red(65535, 0, 0, 65535), blue(0, 0, 65535, 65535);
    for (const Case& c : cases) {
        strip->SetColorStops(Stops({{red, c.a}, {blue, c.b}}));
        for (int32_t x = 0; x <= 100; ++x) {
            PxRgba64 p;
            strip->GetOffscreen()->GetPixelRgba64(&p, x, 0);
            EXPECT_EQ(p.a == 65535, x >= c.first && x <= c.lastColumn) << c.what << " at " << x;
        }
    }
}

TEST_F(HistogramRangeTest, SharedAndSingleColumnsTakeTheLaterStop) {
    VoSmartPtr<VoColorRange> strip = Attached<VoColorRange>("{ Size(101,2) DrawType(2) }");
    const PxRgba64 red(65535, 0, 0, 65535), green(0, 65535, 0, 65535), blue(0, 0, 65535, 65535);
    strip->SetColorStops(Stops({{red, 0.0f}, {green, 50.0f}, {blue, 100.0f}}));
    PxRgba64 p;
    strip->GetOffscreen()->GetPixelRgba64(&p, 50, 0);
    // The second pair starts at green: t = 0 gives weight 1, (65535 x 65535) >> 16 = 65534.
    EXPECT_EQ(p, PxRgba64(0, 65534, 0, 65535));
    // Two stops on one column: t would be 0 / 0; the column is the later stop's colour.
    strip->SetColorStops(Stops({{red, 40.0f}, {blue, 40.5f}}));
    strip->GetOffscreen()->GetPixelRgba64(&p, 40, 1);
    EXPECT_EQ(p, blue);
    // Fewer than two stops draw only the skin.
    strip->SetColorStops(Stops({{red, 0.0f}}));
    strip->GetOffscreen()->GetPixelRgba64(&p, 0, 0);
    EXPECT_NE(p, red);
}

TEST_F(HistogramRangeTest, TheStripIsTheSameAtAnyThreadCount) {
    VoSmartPtr<VoColorRange> strip = Attached<VoColorRange>("{ Size(300,200) DrawType(2) }");
    strip->SetColorStops(
        Stops({{PxRgba64(1000, 2000, 3000, 65535), 3.0f}, {PxRgba64(60000, 100, 30000, 40000), 97.0f}}));
    ExpectSameBytesAtEveryThreadCount("colour range", [&] {
        strip->Redraw();
        const std::unique_ptr<uint8_t[]> bytes = strip->GetOffscreen()->ExportBuffer32();
        return std::vector<uint8_t>(bytes.get(), bytes.get() + 300 * 200 * 4);
    });
}

TEST_F(HistogramRangeTest, TheActionFeedsItsStripAndADoubleClickReportsTheRootPoint) {
    VoSmartPtr<VoView> panel = Attached<VoView>("{ Pos(30,40) Size(200,100) }");
    VoSmartPtr<VoColorRange> strip = Attached<VoColorRange>(
        "{ Pos(10,20) Size(101,10) SendDClickActionType(RNGE) SendDClickActionID('DCLK') "
        "Actions { VoColorRangeAction { ActionType(RNGE) ActionID(5) } } }",
        panel.Get());
    VoColorPosList stops = Stops({{PxRgba64(1, 2, 3, 65535), 0.0f}, {PxRgba64(4, 5, 6, 65535), 100.0f}});
    VoSmartPtr<VoActionData> payload(new VoColorPosListActionData(stops));
    VoActionHandler::Get().SendAction(kRangePair, payload.Get());
    ASSERT_EQ(strip->GetColorStops().size(), 2u);
    EXPECT_EQ(strip->GetColorStops()[1].GetColor(), PxRgba64(4, 5, 6, 65535));
    VoSmartPtr<VoActionData> other(new VoFloatActionData(1.0f));
    VoActionHandler::Get().SendAction(kRangePair, other.Get());
    EXPECT_EQ(strip->GetColorStops().size(), 2u);
    VoColorRangeAction loose;
    loose.Execute(nullptr, kRangePair.type, kRangePair.id, payload.Get());  // without a target: nothing

    ActionSpy spy;
    spy.Watch(Id("RNGE"), static_cast<int32_t>(Id("DCLK")));
    host->Click(45, 65);
    host->Press(45, 65, true);
    host->Press(45, 65, false);
    ASSERT_EQ(spy.seen.size(), 1u);
    auto* point = dynamic_cast<VoPointActionData*>(spy.seen[0].data.Get());
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->GetPoint(), VoPoint(45, 65)) << "strip point (5, 5) in root coordinates";
    EXPECT_TRUE(point->GetUpdate());
    EXPECT_EQ(RoundTrip(*strip)->GetSendDClickActionID(), Id("DCLK"));
}

}  // namespace
