// A fixture for the abort check against the real queue: an empty queue, a frozen tick clock (a test moves
// it on to have the next check look), abort checking on.
#pragma once

#include <gtest/gtest.h>

#include "core/progress/RenderProgress.h"
#include "os/Timing.h"
#include "os/testing_wm.h"

struct QueuedCancelTest : ::testing::Test {
    void SetUp() override {
        os::testing::ResetWindowManager();
        os::testing::FreezeTickCount(true);
        SetRenderAbortEnabled(true);
    }
    void TearDown() override {
        os::testing::ResetWindowManager();
        os::testing::FreezeTickCount(false);
        SetRenderAbortEnabled(true);
    }
};
