#include <gtest/gtest.h>

#include <vector>

#include "core/actions/VoAction.h"
#include "core/actions/VoActionHandler.h"
#include "core/progress/RenderProgress.h"
#include "os/MessageQueue.h"
#include "os/Timing.h"
#include "os/testing_wm.h"
#include "support/QueuedCancelTest.h"

namespace {

struct Received {
    int32_t id;
    float value;
    bool hadData;
};

class ProgressRecorder : public VoAction {
public:
    VO_CLASS_NAME("ProgressRecorder")
    explicit ProgressRecorder(std::vector<Received>* log) : log_(log) {}
    void Execute(void*, VoID, int32_t id, VoActionData* data) override {
        auto* f = dynamic_cast<VoFloatActionData*>(data);
        log_->push_back({id, f ? f->GetValue() : 0.0f, data != nullptr});
    }

private:
    std::vector<Received>* log_;
};

struct Progress : ::testing::Test {
    std::vector<Received> log;
    int owner = 0;
    void SetUp() override {
        for (int32_t id = 1; id <= 4; ++id)
            VoActionHandler::Get().AddRecipient(VoSmartPtr<VoAction>(new ProgressRecorder(&log)), &owner,
                                                VoFilePair(FourCC("cPro"), id));
    }
    void TearDown() override {
        for (int32_t id = 1; id <= 4; ++id)
            VoActionHandler::Get().RemoveRecipient(&owner, VoFilePair(FourCC("cPro"), id));
        ProgressActive = false;
    }
};

TEST_F(Progress, ActionsOfARun) {
    ProgressStep();  // outside a run: nothing
    BeginProgress(45.0f);
    EXPECT_TRUE(ProgressActive);
    ProgressStep();
    ProgressStep();
    EndProgress();
    EXPECT_FALSE(ProgressActive);
    EndProgress();  // without a run: still sent
    ASSERT_EQ(log.size(), 5u);
    EXPECT_EQ(log[0].id, 1);
    EXPECT_FLOAT_EQ(log[0].value, 45.0f);
    EXPECT_EQ(log[1].id, 4);
    EXPECT_FALSE(log[1].hadData);
    EXPECT_EQ(log[2].id, 4);
    EXPECT_EQ(log[3].id, 3);
    EXPECT_EQ(log[4].id, 3);
}

// The abort check against the real queue, with a frozen tick clock.
struct Abort : QueuedCancelTest {
    // Whether the check throws within the calls that one clock tick allows.
    static bool ThrowsWithinATick() {
        os::testing::AdvanceTickCount(1);
        try {
            for (int i = 0; i < 1000; ++i)
                CheckRenderAbort();
        } catch (const VoAbort& e) {
            EXPECT_EQ(e.GetErrorCode(), 0);
            return true;
        }
        return false;
    }
};

TEST_F(Abort, AQueuedLeftPressOrEscapeCancels) {
    struct Case {
        const char* what;
        os::UINT message;
        os::WPARAM key;
        bool enabled;
        bool cancels;
        bool staysQueued;
    } cases[] = {{"left press", os::WM_LBUTTONDOWN, 0, true, true, true},
                 {"right press", os::WM_RBUTTONDOWN, 0, true, false, true},
                 {"key", os::WM_KEYDOWN, 'A', true, false, true},
                 {"escape", os::WM_KEYDOWN, os::VK_ESCAPE, true, true, false},
                 {"left press, checking off", os::WM_LBUTTONDOWN, 0, false, false, true},
                 {"escape, checking off", os::WM_KEYDOWN, os::VK_ESCAPE, false, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        os::testing::ResetWindowManager();
        SetRenderAbortEnabled(c.enabled);
        os::PostMessageA(nullptr, c.message, c.key, 0);
        EXPECT_EQ(ThrowsWithinATick(), c.cancels);
        // A press is looked at, never taken: the event loop handles it after the render. The Escape
        // that cancelled has done its work and is gone.
        auto queued = os::testing::QueuedMessages();
        ASSERT_EQ(queued.size(), c.staysQueued ? 1u : 0u);
        if (c.staysQueued) EXPECT_EQ(queued[0].message, c.message);
        SetRenderAbortEnabled(true);
    }
}

TEST_F(Abort, TheQueueIsLookedAtOnlyWhenTheTickMovesOn) {
    EXPECT_FALSE(ThrowsWithinATick());
    os::PostMessageA(nullptr, os::WM_LBUTTONDOWN, 0, 0);
    // The clock stands still: however often it is called, the check does not look again.
    for (int i = 0; i < 10000; ++i)
        EXPECT_NO_THROW(CheckRenderAbort());
    EXPECT_TRUE(ThrowsWithinATick());
}

TEST_F(Abort, TickWrapAroundDoesNotStopTheLooks) {
    // Bring the millisecond counter just below its wrap, look there, then step across it.
    const uint32_t now = os::GetTickCount();
    os::testing::AdvanceTickCount(0xFFFFFFFFu - now - 1);
    EXPECT_FALSE(ThrowsWithinATick());
    os::PostMessageA(nullptr, os::WM_LBUTTONDOWN, 0, 0);
    os::testing::AdvanceTickCount(2);
    EXPECT_LT(os::GetTickCount(), now);
    EXPECT_TRUE(ThrowsWithinATick());
}

TEST(AbortSeam, HookAnswersEveryCheck) {
    static int checks = 0;
    checks = 0;
    SetRenderAbortHook([] { return ++checks == 3; });
    CheckRenderAbort();
    CheckRenderAbort();
    EXPECT_THROW(CheckRenderAbort(), VoAbort);
    SetRenderAbortHook(nullptr);
    EXPECT_THROW(ThrowRenderAbort(), VoAbort);
}

}  // namespace
