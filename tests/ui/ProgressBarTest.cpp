// The render progress bar: widths through a run, the actions it takes, and a document render driving it.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "core/actions/VoActionHandler.h"
#include "core/messages/CoreMessages.h"
#include "core/progress/RenderProgress.h"
#include "document/model/VoDocument.h"
#include "os/testing_wm.h"
#include "support/PayloadReport.h"
#include "ui/views/VoProgressBar.h"

namespace {

// A progress id the bar has no use for, and a pair of another type.
constexpr VoMessage kUnusedProgressId{FourCC("cPro"), 5};
constexpr VoMessage kOtherProgressType{FourCC("cPrX"), 1};

using ui_test::Id;

class ProgressBarTest : public ui_test::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        bar->SetSize(CP_Size(50, 8), false, false);
        bar->Hide(false);
    }
    void TearDown() override {
        ProgressActive = false;
        UiFixture::TearDown();
    }
    // The widths after each of the steps of a run of that total.
    std::vector<int> Run(float total, int steps) {
        bar->Begin(total);
        ProgressActive = true;
        std::vector<int> widths;
        for (int i = 0; i < steps; ++i) {
            bar->Step();
            widths.push_back(bar->GetWidth());
        }
        return widths;
    }
    VoSmartPtr<VoProgressBar> bar{new VoProgressBar()};
};

TEST_F(ProgressBarTest, StepsGrowFromMinimumToMaximum) {
    bar->SetWidths(100, 400);
    EXPECT_EQ(Run(10.0f, 12), (std::vector<int>{130, 160, 190, 220, 250, 280, 310, 340, 370, 400, 400, 400}));
    EXPECT_TRUE(bar->IsShownFlag());
    EXPECT_EQ(bar->GetHeight(), 8);
    bar->End();
    EXPECT_FALSE(bar->IsShownFlag());
    // A new run starts again at the minimum.
    bar->Begin(4.0f);
    EXPECT_EQ(bar->GetWidth(), 100);
}

TEST_F(ProgressBarTest, EdgeCasesOfTheWidth) {
    struct Case {
        int32_t minimum, maximum;
        float total;
        int steps;
        int width;
    } cases[] = {
        {100, 100, 10.0f, 5, 100},  // defaults: never changes width
        {100, 400, 0.0f, 3, 100},   // no steps announced: stays at the minimum
        {300, 200, 4.0f, 2, 200},   // maximum below the minimum: cut to the maximum
        {300, 200, 4.0f, 0, 300},
    };
    for (const Case& c : cases) {
        bar->SetWidths(c.minimum, c.maximum);
        const std::vector<int> widths = Run(c.total, c.steps);
        EXPECT_EQ(bar->GetWidth(), c.width) << c.minimum << " " << c.maximum << " " << c.total;
    }
}

TEST_F(ProgressBarTest, StepsAndFractionsOutsideARunAreIgnored) {
    bar->SetWidths(100, 400);
    bar->Begin(10.0f);
    bar->Step();
    bar->SetFraction(0.5f);
    EXPECT_EQ(bar->GetWidth(), 100);
    ProgressActive = true;
    bar->SetFraction(1.5f);
    EXPECT_EQ(bar->GetWidth(), 550);  // no cut on this path
    bar->SetFraction(0.5f);
    EXPECT_EQ(bar->GetWidth(), 250);
}

TEST_F(ProgressBarTest, ActionsOfTheProgressPairs) {
    bar->SetWidths(100, 400);
    VoSmartPtr<VoActionData> total(new VoFloatActionData(3.0f));
    EXPECT_TRUE(bar->ApplyActionData(progress_msg::kBegin.type, progress_msg::kBegin.id, total.Get()));
    EXPECT_FLOAT_EQ(bar->GetTotal(), 3.0f);
    EXPECT_TRUE(bar->IsShownFlag());
    ProgressActive = true;
    EXPECT_TRUE(bar->ApplyActionData(progress_msg::kStep.type, progress_msg::kStep.id, nullptr));
    EXPECT_EQ(bar->GetWidth(), 200);
    VoSmartPtr<VoActionData> half(new VoFloatActionData(0.5f));
    EXPECT_TRUE(bar->ApplyActionData(progress_msg::kFraction.type, progress_msg::kFraction.id, half.Get()));
    EXPECT_EQ(bar->GetWidth(), 250);
    EXPECT_TRUE(bar->ApplyActionData(progress_msg::kFraction.type, progress_msg::kFraction.id, nullptr));
    EXPECT_EQ(bar->GetWidth(), 250);
    EXPECT_FALSE(bar->ApplyActionData(kUnusedProgressId.type, kUnusedProgressId.id, half.Get()));
    EXPECT_FALSE(bar->ApplyActionData(kOtherProgressType.type, kOtherProgressType.id, total.Get()));
    EXPECT_EQ(bar->GetWidth(), 250);
    EXPECT_TRUE(bar->IsShownFlag());
    EXPECT_TRUE(bar->ApplyActionData(progress_msg::kEnd.type, progress_msg::kEnd.id, nullptr));
    EXPECT_FALSE(bar->IsShownFlag());
    // A begin without a float payload starts a run of 0 steps.
    EXPECT_TRUE(bar->ApplyActionData(progress_msg::kBegin.type, progress_msg::kBegin.id, nullptr));
    EXPECT_FLOAT_EQ(bar->GetTotal(), 0.0f);
}

TEST_F(ProgressBarTest, ABeginOfAnotherKindStartsNoStepsAndIsReportedOnce) {
    struct Case {
        VoSmartPtr<VoActionData> data;
        float total;
        const char* report;
    };
    const Case cases[] = {
        {nullptr, 0.0f, ""},
        {VoSmartPtr<VoActionData>(new VoBoolActionData(true)), 0.0f,
         "('cPro', 1) carried VoBoolActionData where VoFloatActionData is due; not passed on (reported "
         "once)\n"},
        {VoSmartPtr<VoActionData>(new VoInt32ActionData(6)), 0.0f, ""},
        {VoSmartPtr<VoActionData>(new VoFloatActionData(6.0f)), 6.0f, ""},
    };
    for (const Case& c : cases) {
        bar->Begin(3.0f);
        testing::internal::CaptureStderr();
        EXPECT_TRUE(bar->ApplyActionData(progress_msg::kBegin.type, progress_msg::kBegin.id, c.data.Get()));
        EXPECT_EQ(PayloadReport(testing::internal::GetCapturedStderr()), c.report) << c.total;
        EXPECT_FLOAT_EQ(bar->GetTotal(), c.total);
    }
}

TEST_F(ProgressBarTest, StreamsWidthsAndClonesTheRun) {
    bar->SetWidths(100, 400);
    Run(10.0f, 2);
    VoSmartPtr<VoView> copy(bar->Clone());
    auto* c = dynamic_cast<VoProgressBar*>(copy.Get());
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->GetMaxWidth(), 400);
    EXPECT_FLOAT_EQ(c->GetStepsDone(), 2.0f);
    EXPECT_FLOAT_EQ(c->GetTotal(), 10.0f);
    EXPECT_EQ(c->GetWidth(), 160);
}

TEST_F(ProgressBarTest, ADelayedRunShowsTheBarOnlyAtItsFirstStepAfterTheDelay) {
    os::testing::FreezeTickCount(true);
    bar->SetWidths(100, 400);
    bar->SetShowDelay(300);
    // A quick render: begun, stepped and ended within the delay, never shown.
    bar->Begin(10.0f);
    ProgressActive = true;
    bar->Step();
    EXPECT_FALSE(bar->IsShownFlag());
    bar->End();
    EXPECT_FALSE(bar->IsShownFlag());
    // A slow one: hidden for the steps before 300 ms, shown from the first step at or after it, at the
    // width the steps so far give.
    bar->Begin(10.0f);
    // A step of no steps shows it as well, and leaves its width.
    struct Step {
        os::DWORD advance;
        float by;
        bool shown;
        int width;
    } steps[] = {{100, 1, false, 130}, {150, 0, false, 130}, {20, 1, false, 160},
                 {30, 0, true, 160},   {10, 1, true, 190},   {10, 0, true, 190}};
    for (const Step& s : steps) {
        os::testing::AdvanceTickCount(s.advance);
        bar->Step(s.by);
        EXPECT_EQ(bar->IsShownFlag(), s.shown) << s.width;
        EXPECT_EQ(bar->GetWidth(), s.width);
    }
    bar->End();
    EXPECT_FALSE(bar->IsShownFlag());
    os::testing::FreezeTickCount(false);
}

// A bar read as an interface file gives it: widths 100 to 400, `more` items, hidden, registered for the
// four progress actions.
VoSmartPtr<VoView> ReadBar(const std::string& more) {
    const std::string body =
        "{ Size(50,8) MinProgressWidth(100) MaxProgressWidth(400) " + more +
        "Shown(false) Actions { "
        "VoViewAction { ActionType(cPro) ActionID(1) } VoViewAction { ActionType(cPro) ActionID(2) } "
        "VoViewAction { ActionType(cPro) ActionID(3) } VoViewAction { ActionType(cPro) ActionID(4) } } }";
    VoMemoryStream stream;
    ui_test::OpenTextStream(stream, body);
    VoSmartPtr<VoView> read(new VoProgressBar());
    read->ReadFrom(stream);
    return read;
}

// A layer whose render reports a step per band, as the effect renders do.
class SteppingLayer : public VoLayer {
public:
    int32_t CountRenderSteps(VoRenderRequest& request) override {
        return 5 + VoLayer::CountRenderSteps(request);
    }
    void RenderImage(VoRenderRequest& request) override {
        for (int i = 0; i < 5; ++i)
            ProgressStep();
        VoLayer::RenderImage(request);
    }
};

TEST_F(ProgressBarTest, ADocumentRenderDrivesTheBarThroughItsActions) {
    VoSmartPtr<VoView> read = ReadBar("");
    auto* progress = dynamic_cast<VoProgressBar*>(read.Get());
    ASSERT_EQ(progress->GetMaxWidth(), 400);
    std::vector<int> widths;
    static std::vector<int>* seen;
    static VoProgressBar* watched;
    seen = &widths;
    watched = progress;
    SetProgressStepHook([] { seen->push_back(watched->GetWidth()); });

    VoDocument doc;
    for (int i = 0; i < 2; ++i) {
        VoSmartPtr<SteppingLayer> layer(new SteppingLayer());
        layer->AppendSubLayer(ImageLayerWith(Picture(4, 4, Rgba(10, 20, 30, 255))));
        doc.Layers()->AppendSubLayer(layer.Get());
    }
    VoRenderRequest request = RequestFor(4, 4);
    const int32_t steps = doc.CountRenderSteps(request);
    ASSERT_EQ(steps, 10);
    BeginProgress(static_cast<float>(steps));
    EXPECT_TRUE(progress->IsShownFlag());
    EXPECT_EQ(progress->GetWidth(), 100);
    VoImagePtr out = doc.RenderComposite(request);
    EndProgress();
    SetProgressStepHook(nullptr);
    ASSERT_TRUE(out);
    // The hook sees the width before each step's action: 100, 130, ..., 370; the last step reaches 400.
    ASSERT_EQ(widths.size(), 10u);
    EXPECT_EQ(widths[0], 100);
    EXPECT_EQ(widths[9], 370);
    EXPECT_EQ(progress->GetWidth(), 400);
    EXPECT_FALSE(progress->IsShownFlag());
}

// A render that goes long without a step (making a shape set, say) only checks for a cancel: past the
// delay those checks show the waiting bar, at the width of the steps so far.
TEST_F(ProgressBarTest, ChecksWithoutStepsShowADelayedBar) {
    VoSmartPtr<VoView> read = ReadBar("ShowDelay(300) ");
    auto* progress = dynamic_cast<VoProgressBar*>(read.Get());
    ASSERT_EQ(progress->GetShowDelay(), 300);
    os::testing::FreezeTickCount(true);
    SetRenderAbortEnabled(true);
    BeginProgress(10.0f);
    ProgressStep();
    EXPECT_FALSE(progress->IsShownFlag());
    for (int ms = 0; ms < 400; ms += 5) {
        os::testing::AdvanceTickCount(5);
        CheckRenderAbort();
    }
    EXPECT_TRUE(progress->IsShownFlag());
    EXPECT_EQ(progress->GetWidth(), 130);
    EndProgress();
    EXPECT_FALSE(progress->IsShownFlag());
    os::testing::FreezeTickCount(false);
}

}  // namespace
