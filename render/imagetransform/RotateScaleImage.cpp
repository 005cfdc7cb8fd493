/*
 * Builds one transform about the centre, then walks the destination in parallel rows, maps each
 * pixel to a source position and writes the bilinear sample found there.
 */
#include "render/imagetransform/RotateScaleImage.h"

#include "core/parallel/VoParallel.h"
#include "core/progress/RenderProgress.h"
#include "image/core/VoImage.h"
#include "platform/VoSmartPtr.h"
#include "render/transform/VoSimpleTransform.h"

void RotateScaleImage(const VoImage& source, VoImage& destination, float cx, float cy, float s, float r) {
    ProgressStep();
    VoSimpleTransform transform;
    transform.SourceWidth = 1;
    transform.SourceHeight = 1;
    transform.Center = VoDPoint2d(cx, cy);
    transform.Rotation = r;
    transform.Scale = VoDPoint2d(s, s);
    transform.Update();
    // Working in place would read pixels already written: sample a copy instead.
    VoSmartPtr<VoImage> copy;
    if (&source == &destination) copy = VoSmartPtr<VoImage>(source.Clone(true));
    const VoImage& from = copy ? *copy : source;
    const int32_t w = destination.GetWidth(), h = destination.GetHeight();
    // A bilinear sample also reads the next column and row, so a source 10 wide takes x from 0 up
    // to but not including 9. A source 1 wide has limit 0 and leaves every pixel transparent.
    const double limitX = from.GetWidth() - 1, limitY = from.GetHeight() - 1;
    // Each pixel samples the source alone, so rows may go in any order.
    ParallelEachRow(0, h, w, false, [&](int32_t y) {
        CheckRenderAbortInScope();
        for (int32_t x = 0; x < w; ++x) {
            // The point goes in as an offset from the centre and comes out in source pixels, as
            // the range test takes it.
            VoDPoint2d p(x - static_cast<double>(cx), y - static_cast<double>(cy));
            transform.MapPoint(p);
            PxRgba64 c(0, 0, 0, 0);
            if (p.x >= 0 && p.x < limitX && p.y >= 0 && p.y < limitY)
                from.SampleBilinearRgba64(&c, static_cast<float>(p.x), static_cast<float>(p.y));
            destination.SetPixelRgba64(&c, x, y);
        }
    });
}
