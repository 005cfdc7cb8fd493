// The status bar of the shipped window at the smallest width the window allows, its first width and a
// wide one: the file-name field takes the room the right-anchored read-outs leave, and no two of its
// parts overlap (the progress bar counted at its widest, as it stands over the field while it runs).
#include <gtest/gtest.h>

#include <vector>

#include "ShellTestSupport.h"
#include "ui/views/VoProgressBar.h"

namespace {

using StatusBarLayoutTest = shell_test::ShellWindowTest;

struct StatusSpan {
    VoID pane;
    int32_t left, right;  // in the status bar
};

TEST_F(StatusBarLayoutTest, NothingOverlapsAtAnyWidthTheWindowAllows) {
    VoView* bar = window_->FindSubView(FourCC("STAT"));
    ASSERT_NE(bar, nullptr);
    auto* progress = dynamic_cast<VoProgressBar*>(bar->FindSubView(FourCC("PRGS")));
    ASSERT_NE(progress, nullptr);
    // The right-hand parts keep their distance from the right edge; the field stretches: 724 wide at
    // 1200, 400 less at 800, 400 more at 1600.
    struct Case {
        int16_t width;
        std::vector<StatusSpan> spans;
    };
    const Case cases[] = {
        {800,
         {{FourCC("STFD"), 6, 330},
          {FourCC("PSPL"), 336, 408},
          {FourCC("PSPD"), 412, 512},
          {FourCC("STZM"), 520, 678},
          {FourCC("ZOOM"), 684, 794}}},
        {1200,
         {{FourCC("STFD"), 6, 730},
          {FourCC("PSPL"), 736, 808},
          {FourCC("PSPD"), 812, 912},
          {FourCC("STZM"), 920, 1078},
          {FourCC("ZOOM"), 1084, 1194}}},
        {1600,
         {{FourCC("STFD"), 6, 1130},
          {FourCC("PSPL"), 1136, 1208},
          {FourCC("PSPD"), 1212, 1312},
          {FourCC("STZM"), 1320, 1478},
          {FourCC("ZOOM"), 1484, 1594}}},
    };
    for (const Case& c : cases) {
        window_->SetSize(CP_Size{c.width, 800}, false, false);
        ASSERT_EQ(bar->GetWidth(), c.width);
        int32_t before = 0;
        int32_t leftOf = 0;  // the left edge of the part before
        // The progress bar, at its widest, ends left of the first right-hand part.
        const int32_t progressRight = progress->GetPosition().x + progress->GetMaxWidth();
        EXPECT_LT(progressRight, c.spans[1].left) << c.width;
        for (const StatusSpan& s : c.spans) {
            VoView* part = bar->FindSubView(s.pane);
            ASSERT_NE(part, nullptr) << s.left;
            const int32_t l = part->GetPosition().x, r = l + part->GetWidth();
            EXPECT_EQ(l, s.left) << c.width << " at " << s.left;
            EXPECT_EQ(r, s.right) << c.width << " at " << s.left;
            EXPECT_GE(l, before) << c.width << ": the part at " << s.left << " reaches over the one at "
                                 << leftOf;
            before = r;
            leftOf = l;
        }
        EXPECT_LE(before, c.width) << c.width;
    }
    // The name inside the field follows it.
    VoView* name = bar->FindSubView(FourCC("STFN"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->GetWidth(), 1120);
}

}  // namespace
