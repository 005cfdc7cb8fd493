// The whole-picture passes (of images, masks and the render library) a render shares with the rest of the
// program take a cancel on their rows inside a render's scope, and never outside one (a view's drawing),
// where the key stays for its owner.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/progress/RenderProgress.h"
#include "image/core/VoTypedImage.h"
#include "image/utilities/MaskBounds.h"
#include "image/utilities/MaskConversion.h"
#include "image/utilities/ValueCurves.h"
#include "os/MessageQueue.h"
#include "os/Timing.h"
#include "os/testing_wm.h"
#include "render/blend/ByteOver.h"
#include "render/imagetransform/RotateScaleImage.h"
#include "render/mask/BevelMask.h"
#include "support/QueuedCancelTest.h"

namespace {

using RenderAbortScopeTest = QueuedCancelTest;

// A late pass of a render: the picture's layer, its coverage and a mask, 64 x 48.
struct Pass {
    const char* what;
    std::function<void(VoTypedImageRgbaBytes& layer, VoTypedImageAlphaByte& coverage,
                       const VoTypedImageAlphaByte& mask, const VoTypedImageRgbaBytes& below)>
        run;
};

TEST_F(RenderAbortScopeTest, AQueuedEscapeEndsALatePassOnlyInsideARender) {
    const Pass passes[] = {
        {"fill through a mask",
         [](auto& layer, auto&, auto& mask, auto&) {
             layer.FillThroughMask(PxRgba64(65535, 0, 0, 65535), &mask, VoRect(0, 0, 64, 48), VoPoint(0, 0),
                                   1.0f);
         }},
        {"mask product",
         [](auto&, auto& coverage, auto& mask, auto&) { MultiplyMaskInto(coverage, mask, mask); }},
        {"mask fade", [](auto&, auto& coverage, auto&, auto&) { FadeMaskToFull(coverage, 0.5f); }},
        {"composite through a mask",
         [](auto& layer, auto&, auto& mask, auto& below) {
             layer.CompositeRectWithMask(&below, &mask, VoRect(0, 0, 63, 47), VoPoint(0, 0), 1.0f);
         }},
        {"opacity mix", [](auto& layer, auto&, auto&, auto& below) { layer.MixWith(&below, 0.5f); }},
        {"copy", [](auto& layer, auto&, auto&, auto& below) { layer.CopyFrom(&below); }},
        {"lay over",
         [](auto& layer, auto&, auto&, auto& below) { LayBytesOver(layer, below, VoRect(0, 0, 63, 47)); }},
        {"rotate and scale", [](auto& layer, auto&, auto&,
                                auto& below) { RotateScaleImage(below, layer, 32.0f, 24.0f, 1.5f, 0.3f); }},
        {"mask of a picture",
         [](auto&, auto& coverage, auto&, auto& below) { ConvertToMask(coverage, below); }},
        {"clear", [](auto&, auto& coverage, auto&, auto&) { coverage.Clear(); }},
        // The mask's bytes (117) are above the threshold: all of the coverage would ramp.
        {"bevel",
         [](auto&, auto& coverage, auto& mask, auto&) { BevelMaskGray8(mask, coverage, 3.0f, 3.0f, 100); }},
    };
    for (const Pass& pass : passes)
        for (const bool inRender : {true, false}) {
            SCOPED_TRACE(std::string(pass.what) + (inRender ? ", in a render" : ", elsewhere"));
            os::testing::ResetWindowManager();
            VoTypedImageRgbaBytes layer(64, 48), below(64, 48);
            VoTypedImageAlphaByte coverage(64, 48), mask(64, 48);
            layer.Fill(PxRgba64(0, 0, 65535, 65535));
            below.Fill(PxRgba64(0, 65535, 0, 65535));
            coverage.Fill(PxRgba64(0, 0, 0, 40000));
            mask.Fill(PxRgba64(0, 0, 0, 30000));
            PxAlphaByte held;
            coverage.GetPixelByte(&held, 0, 0);
            os::PostMessageA(nullptr, os::WM_KEYDOWN, os::VK_ESCAPE, 0);
            // The clock has moved on since the last look: the next check looks at the queue.
            os::testing::AdvanceTickCount(1);
            bool aborted = false;
            try {
                if (inRender) {
                    const VoRenderAbortScope scope;
                    pass.run(layer, coverage, mask, below);
                } else {
                    pass.run(layer, coverage, mask, below);
                }
            } catch (const VoAbort&) {
                aborted = true;
            }
            EXPECT_EQ(aborted, inRender);
            // The Escape that cancelled is taken; elsewhere it waits for the window it was meant for.
            EXPECT_EQ(os::testing::QueuedMessages().size(), inRender ? 0u : 1u);
            // A cancelled pass stops at its first row (a picture this small is one band, on this thread):
            // nothing of the layer or the coverage was written.
            if (inRender) {
                PxRgbaBytes p;
                PxAlphaByte c;
                for (int32_t y = 0; y < 48; ++y)
                    for (int32_t x = 0; x < 64; ++x) {
                        layer.GetPixelRgbaBytes(&p, x, y);
                        coverage.GetPixelByte(&c, x, y);
                        ASSERT_EQ(p.r + p.g, 0);
                        ASSERT_EQ(p.b, 255);
                        ASSERT_EQ(c.value, held.value);
                    }
            }
        }
}

}  // namespace
