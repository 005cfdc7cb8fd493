// The delayed document render on a frozen clock and a recording document view.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DocumentTestSupport.h"
#include "core/actions/VoActionHandler.h"
#include "core/idle/VoIdleList.h"
#include "core/progress/RenderProgress.h"
#include "core/settings/VoGlobals.h"
#include "core/settings/VoSettingsRecords.h"
#include "document/messages/DocumentMessages.h"
#include "document/model/VoDocument.h"
#include "document/render/VoAbortUpdateIdleItem.h"
#include "document/render/VoRenderDocumentIdleItem.h"
#include "document/view/VoDocumentViewPort.h"
#include "os/testing_wm.h"

namespace {

// Settings whose interface can be made busy (a modal dialog open).
class BusySettings : public VoGlobals {
public:
    bool IsInterfaceBusy() const override { return busy; }
    bool busy = false;
};

struct Render {
    VoRect viewRect;
    bool busyCursorEnabled;
    uint64_t at;
};

// A 100 x 80 document shown at (10, 10) of the view; it records renders and can cancel the next one
// the way the real view does: the abort flag, then the abort-update job.
class RecordingView : public VoDocumentViewPort {
public:
    RecordingView() { document.SetPixelSize(VoPoint(100, 80)); }
    VoDocument* GetDocument() const override {
        return hasDocument ? const_cast<VoDocument*>(&document) : nullptr;
    }
    VoRect GetVisibleDocumentRect() const override { return VoRect(0, 0, 59, 39); }
    VoRect DocumentToViewRect(const VoRect& r) const override {
        return VoRect(r.left + 10, r.top + 10, r.right + 10, r.bottom + 10);
    }
    VoRect ViewToDocumentRect(const VoRect& r) const override {
        return VoRect(r.left - 10, r.top - 10, r.right - 10, r.bottom - 10);
    }
    VoRect ClipToDocumentArea(const VoRect& r) const override {
        return VoRect(std::max(r.left, 10), std::max(r.top, 10), std::min(r.right, 109),
                      std::min(r.bottom, 89));
    }
    VoImagePtr RenderViewRect(const VoRect& viewRect) override {
        renders.push_back({viewRect, VoGlobals::Get()->IsBusyCursorEnabled(), now});
        os::testing::AdvanceTickCount(renderMs);
        now += renderMs;
        if (cancelNext || cancels > 0) {
            cancelNext = false;
            cancels = std::max(cancels - 1, 0);
            LastRenderAborted = true;
            ScheduleAbortUpdate();
            return nullptr;
        }
        LastRenderAborted = false;
        return Picture(1, 1, Rgba(0, 0, 0, 255));
    }
    void DrawViewRect(const VoRect& viewRect) override { draws.push_back(viewRect); }

    VoDocument document;
    bool hasDocument = true;
    bool cancelNext = false;
    int cancels = 0;        // so many renders in a row are cancelled
    uint32_t renderMs = 0;  // the time each render takes
    uint64_t now = 0;
    std::vector<Render> renders;
    std::vector<VoRect> draws;
};

// The view's render-now handler.
struct RenderNowAction : VoAction {
    VO_CLASS_NAME("VoTestRenderNowAction")
    explicit RenderNowAction(RecordingView* v) : view(v) {}
    void Execute(void*, VoID, int32_t, VoActionData*) override { RenderDocumentNow(*view, nullptr); }
    RecordingView* view;
};

class DelayedRender : public ::testing::Test {
protected:
    void SetUp() override {
        settings = new BusySettings();
        VoGlobals::SetPrimary(settings);
        os::testing::FreezeTickCount(true);
        SetActiveDocumentView(&view);
        VoActionHandler::Get().AddRecipient(VoSmartPtr<VoAction>(new RenderNowAction(&view)), this,
                                            docview_msg::kRenderNow);
        LastRenderAborted = false;
        RenderSuspended = false;
    }
    void TearDown() override {
        VoActionHandler::Get().RemoveRecipient(this, docview_msg::kRenderNow);
        SetActiveDocumentView(nullptr);
        VoGlobals::SetPrimary(nullptr);  // the list goes, and the jobs with it
        os::testing::FreezeTickCount(false);
        LastRenderAborted = false;
        RenderSuspended = false;
        EXPECT_EQ(PendingRenderItem, nullptr);
        EXPECT_EQ(PendingAbortUpdateItem, nullptr);
    }

    void SetDelay(int32_t seconds) {
        VoSmartPtr<VoStreamable> pref(new VoInt32Preference(seconds));
        settings->SetPreference(FourCC("REND"), pref.Get());
    }
    // Lets time pass in steps of 100 ms, with an idle pass after each.
    void Wait(uint32_t ms) {
        for (uint32_t done = 0; done < ms; done += 100) {
            os::testing::AdvanceTickCount(100);
            view.now += 100;
            RunIdlePass();
        }
    }
    void Change(const VoRect* rect = nullptr) { RequestDocumentRender(view, rect); }
    // With 'REND' 2, a change whose render (at 2.1 s) is cancelled.
    void RenderAndCancel() {
        SetDelay(2);
        view.cancelNext = true;
        Change();
        Wait(2100);
    }

    BusySettings* settings = nullptr;
    RecordingView view;
};

const VoRect kVisibleInView(10, 10, 69, 49);

}  // namespace

TEST_F(DelayedRender, RendersOnceTheDelayAfterTheLastChange) {
    SetDelay(2);
    Change();
    Wait(1000);
    Change();
    Wait(1000);
    Change();
    Wait(1900);
    EXPECT_TRUE(view.renders.empty());
    Wait(200);
    ASSERT_EQ(view.renders.size(), 1u);
    EXPECT_EQ(view.renders[0].at, 4100u);
    EXPECT_EQ(view.renders[0].viewRect, kVisibleInView);
    EXPECT_FALSE(view.renders[0].busyCursorEnabled);
    EXPECT_TRUE(settings->IsBusyCursorEnabled());
    EXPECT_EQ(view.draws, std::vector<VoRect>{kVisibleInView});
    Wait(5000);
    EXPECT_EQ(view.renders.size(), 1u);
}

TEST_F(DelayedRender, ZeroRendersAtOnceWithoutAJob) {
    SetDelay(0);
    const VoRect part(-5, 20, 30, 200);  // clipped to the document in the view
    Change(&part);
    Change();
    EXPECT_EQ(settings->GetIdleList().Size(), 0u);
    ASSERT_EQ(view.renders.size(), 2u);
    EXPECT_EQ(view.renders[0].viewRect, VoRect(10, 30, 40, 89));
    EXPECT_EQ(view.renders[1].viewRect, kVisibleInView);
    EXPECT_EQ(view.draws.size(), 2u);

    view.hasDocument = false;  // no document: nothing at all
    Change();
    EXPECT_EQ(view.renders.size(), 2u);
}

TEST_F(DelayedRender, NeverWithoutAUsableDelay) {
    struct Case {
        const char* name;
        VoStreamable* pref;  // null: no preference
    };
    const Case cases[] = {
        {"-1", new VoInt32Preference(-1)},
        {"missing", nullptr},
        {"not an integer", new VoPathPreference("2")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VoSmartPtr<VoStreamable> held(c.pref);
        settings->SetPreference(FourCC("REND"), c.pref);
        EXPECT_EQ(RenderDelaySeconds(), -1);
        Change();
        LastRenderAborted = true;
        ScheduleAbortUpdate();
        EXPECT_EQ(PendingAbortUpdateItem, nullptr);
        EXPECT_EQ(settings->GetIdleList().Size(), 0u);
        Wait(10000);
        EXPECT_TRUE(view.renders.empty());
    }
}

TEST_F(DelayedRender, HeldButtonPostponesTheRenderPastTheRelease) {
    SetDelay(2);
    Change();
    Wait(500);
    SuspendDocumentRender();
    Wait(10000);
    EXPECT_TRUE(view.renders.empty());
    ResumeDocumentRender();
    Wait(1900);
    EXPECT_TRUE(view.renders.empty());
    Wait(200);
    ASSERT_EQ(view.renders.size(), 1u);
    EXPECT_EQ(view.renders[0].at, 10500u + 2100u);
}

TEST_F(DelayedRender, CancelledRenderIsRedoneAfterOneAndAHalfSeconds) {
    RenderAndCancel();
    ASSERT_EQ(view.renders.size(), 1u);
    // The half-drawn picture of the cancelled render is not put on screen.
    EXPECT_TRUE(view.draws.empty());
    EXPECT_NE(PendingAbortUpdateItem, nullptr);
    Wait(1400);
    EXPECT_EQ(view.renders.size(), 1u);
    Wait(200);
    ASSERT_EQ(view.renders.size(), 2u);
    EXPECT_EQ(view.renders[1].at, 2100u + 1600u);
    EXPECT_EQ(view.renders[1].viewRect, kVisibleInView);
    EXPECT_FALSE(view.renders[1].busyCursorEnabled);
    EXPECT_EQ(view.draws, std::vector<VoRect>{kVisibleInView});
    EXPECT_EQ(PendingAbortUpdateItem, nullptr);
    EXPECT_FALSE(LastRenderAborted);
}

// A press waiting in the queue cancels every render until the event loop takes it. A render that takes
// time ends the idle pass all the same: its redo starts after the pass's tick and waits for a later pass,
// rather than running (and being cancelled) again and again in the same one.
TEST_F(DelayedRender, ACancelledRenderThatTookTimeIsRedoneInALaterPass) {
    SetDelay(1);
    view.renderMs = 50;
    view.cancels = 5;
    Change();
    Wait(1100);
    ASSERT_EQ(view.renders.size(), 1u);
    EXPECT_EQ(view.renders[0].at, 1100u);
    EXPECT_NE(PendingAbortUpdateItem, nullptr);
    view.cancels = 0;  // the loop has taken the press
    Wait(1400);
    EXPECT_EQ(view.renders.size(), 1u);
    Wait(200);
    ASSERT_EQ(view.renders.size(), 2u);
    EXPECT_EQ(view.renders[1].at, 2750u);  // the first pass more than 1.5 s after the cancel at 1150
    EXPECT_FALSE(LastRenderAborted);
}

TEST_F(DelayedRender, ChangeAfterACancelRendersOnlyThroughItsOwnJob) {
    RenderAndCancel();
    Wait(500);
    Change();  // schedules its own render, due 2 s from now
    Wait(1100);
    EXPECT_EQ(PendingAbortUpdateItem, nullptr);  // ran and did nothing
    EXPECT_EQ(view.renders.size(), 1u);
    Wait(1000);
    ASSERT_EQ(view.renders.size(), 2u);
    EXPECT_EQ(view.renders[1].at, 2600u + 2100u);
}

TEST_F(DelayedRender, RedoAfterACancelWaitsWhileTheInterfaceIsBusy) {
    RenderAndCancel();
    settings->busy = true;
    Wait(5000);
    EXPECT_EQ(view.renders.size(), 1u);
    // A delayed render does not wait for dialogs.
    Change();
    Wait(2100);
    EXPECT_EQ(view.renders.size(), 2u);
    settings->busy = false;
    Wait(100);
    EXPECT_EQ(view.renders.size(), 2u);  // the render just done was not cancelled
    EXPECT_EQ(PendingAbortUpdateItem, nullptr);

    // A second cancel restarts the waiting job rather than adding one.
    LastRenderAborted = true;
    ScheduleAbortUpdate();
    VoAbortUpdateIdleItem* job = PendingAbortUpdateItem;
    Wait(1000);
    ScheduleAbortUpdate();
    EXPECT_EQ(PendingAbortUpdateItem, job);
    EXPECT_EQ(settings->GetIdleList().Size(), 1u);
    Wait(1400);
    EXPECT_EQ(view.renders.size(), 2u);
    Wait(200);
    EXPECT_EQ(view.renders.size(), 3u);
}

TEST_F(DelayedRender, PendingJobKeepsTheRectangleItWasMadeWith) {
    SetDelay(2);
    const VoRect small(5, 5, 9, 9);
    Change(&small);
    Wait(1000);
    Change();
    Wait(2100);
    ASSERT_EQ(view.renders.size(), 1u);
    EXPECT_EQ(view.renders[0].viewRect, VoRect(15, 15, 19, 19));
}

TEST_F(DelayedRender, RenderNowDropsThePendingJob) {
    SetDelay(2);
    Change();
    ASSERT_NE(PendingRenderItem, nullptr);
    const VoRect part(0, 0, 4, 4);
    RenderDocumentNow(view, &part);
    EXPECT_EQ(PendingRenderItem, nullptr);
    EXPECT_EQ(settings->GetIdleList().Size(), 0u);
    ASSERT_EQ(view.renders.size(), 1u);
    EXPECT_EQ(view.renders[0].viewRect, VoRect(10, 10, 14, 14));
    Wait(5000);
    EXPECT_EQ(view.renders.size(), 1u);
}

TEST_F(DelayedRender, ShippedPreferencesRenderAtOnceAfterAChange) {
    if (!ModuleInit::HasRun()) ModuleInit::RunAll();
    std::string path = "C:" + std::string(ORVELLE_SOURCE_ROOT) + "/resources/Orvelle/OrvellePreferences.iqu";
    std::replace(path.begin(), path.end(), '/', '\\');
    VoGlobals* shipped = VoGlobals::ReadFile(path);
    ASSERT_NE(shipped, nullptr);
    VoGlobals::SetPrimary(shipped);
    EXPECT_EQ(RenderDelaySeconds(), 0);
}
