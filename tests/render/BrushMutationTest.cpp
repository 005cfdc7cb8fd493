// Damaged brush and stroke data read without a crash or an over-read, and what was read paints.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "RenderTestImages.h"
#include "core/StreamTestSupport.h"
#include "core/init/ModuleInit.h"
#include "core/streaming/VoParser.h"
#include "platform/CP_BaseException.h"
#include "render/brush/BrushPainting.h"
#include "render/brush/VoBrush.h"
#include "render/brush/VoStreamableBrushStroke.h"
#include "support/ByteStream.h"
#include "support/Mutator.h"

namespace {

// Gives the stroke list a streamed parent, so it can be written after the brush and read back from
// the same stream.
struct StrokeOwner : VoSleekStreaming {
    VO_CLASS_NAME("StrokeOwner")
    VoStreamableBrushStrokesMember Strokes{this, "Strokes"};
};

// Copies the stream's bytes into a vector, so the result stays valid once the stream is released
// on return.
std::vector<uint8_t> Written(VoStreamable& object, bool binary) {
    VoSmartPtr<VoMemoryStream> s = EmptyTextStream();
    if (binary) UseBinaryEncoding(*s);
    object.WriteTo(*s);
    return std::vector<uint8_t>(s->Data(), s->Data() + s->GetLength());
}

// Reads the brush first and the strokes second, the order in which the test joins the two byte
// runs. Whatever values come out are then painted, so a damaged number must survive both the
// reader and the painter.
void ReadAndPaint(const std::vector<uint8_t>& bytes, bool binary) {
    test_support::ByteStream in(bytes);
    if (binary)
        UseBinaryEncoding(in.stream);
    else
        UseTextEncoding(in.stream);
    VoBrush brush;
    brush.ReadFrom(in.stream);
    StrokeOwner owner;
    owner.ReadFrom(in.stream);
    // Tips of damaged diameters are capped, but a large one is slow to build in a test.
    if (!(brush.GetDiameter() < 200.0f) || !(brush.GetDiameter() > -1e6f)) brush.SetDiameter(20.0f);
    // The negated comparisons above are also true for NaN, which a plain "not below 200" written
    // as >= would let through, so NaN gets diameter 20 as well. The tip is built after that, from
    // the final diameter.
    brush.BuildTip();
    VoTypedImage<PxAlphaByte> target(32, 32);
    VoRect dirty = VoRect::kEmpty;
    for (const VoStreamableBrushStroke& stroke : owner.Strokes.Get()) {
        VoDPoint2dList points = stroke.Points.Get();
        // Bounds the painting time when damage has produced a long point list.
        if (points.size() > 50) points.resize(50);
        PaintStrokeIntoMask(target, points, PxRgba64(65535, 65535, 65535, 65535), brush, stroke.Level.Get(),
                            dirty);
    }
}

}  // namespace

TEST(BrushMutation, DamagedBrushesAndStrokesReadSafely) {
    if (!ModuleInit::HasRun()) ModuleInit::RunAll();
    VoSmartPtr<VoImage> shape(new VoTypedImage<PxAlphaByte>(6, 4));
    FillBytes(*shape, [](int32_t x, int32_t y) { return static_cast<uint8_t>(30 * x + y); });
    VoBrush brush(18.0f, 0.3f, 0.9f, 0.25f, shape.Get());
    StrokeOwner owner;
    VoStreamableBrushStroke stroke;
    stroke.SetPoints({VoPoint(3, 4), VoPoint(20, 25), VoPoint(8, 30)});
    stroke.Diameter.Set(12.0f);
    stroke.Level.Set(0.8f);
    owner.Strokes.Get().push_back(stroke);
    for (bool binary : {false, true}) {
        std::vector<uint8_t> file = Written(brush, binary);
        const std::vector<uint8_t> rest = Written(owner, binary);
        file.insert(file.end(), rest.begin(), rest.end());
        // The undamaged bytes go through first and outside the try block, so an exception here
        // fails the test.
        ReadAndPaint(file, binary);
        test_support::Mutator mutator(binary ? 7 : 3);
        int refused = 0;
        for (int i = 0; i < 300; ++i) {
            // Damaged binary blocks are reported with the streams' exception; nothing else may escape.
            try {
                ReadAndPaint(mutator.Mutate(file), binary);
            } catch (const CP_BaseException&) {
                ++refused;
            }
        }
        // Text input must be read without this exception, however damaged; for binary the number
        // of refusals is left open.
        if (!binary) EXPECT_EQ(refused, 0);
    }
}

// Apart from the tip width, nothing is compared: the paint calls pass by returning. The NaN brush
// must still build a tip, one pixel wide, and both brushes get the same NaN and infinite end
// points.
TEST(BrushMutation, NonFiniteSettingsAndPointsPaintNothingHarmful) {
    VoBrush brush(std::nanf(""), std::nanf(""), 1.0f, std::nanf(""), nullptr);
    brush.BuildTip();
    EXPECT_EQ(brush.GetTipWidth(), 1);
    VoTypedImage<PxAlphaByte> target(16, 16);
    VoRect dirty = VoRect::kEmpty;
    const float inf = std::numeric_limits<float>::infinity();
    VoBrush plain;
    plain.BuildTip();
    for (VoBrush* b : {&brush, &plain}) {
        PaintBrushSegment(target, VoFPoint2d(std::nanf(""), 0), VoFPoint2d(inf, -inf),
                          PxRgba64(0, 0, 0, 65535), *b, true, 1.0f, dirty, 0, 0, nullptr, 0);
        PaintBrushSegment(target, VoFPoint2d(-inf, 0), VoFPoint2d(inf, 0), PxRgba64(0, 0, 0, 65535), *b, true,
                          1.0f, dirty, 0, 0, nullptr, 0);
        PaintStrokeIntoMask(target, VoDPoint2dList{{0, 0}, {std::nan(""), 5}},
                            PxRgba64(65535, 65535, 65535, 65535), *b, 1.0f, dirty);
    }
}
