/*
 * Checks that brush and pen stroke records survive streaming, copying and rescaling. The
 * parameterised tests write an owner's two stroke lists to a memory stream and read them into a
 * second owner, once in text and once in binary encoding. A test setting, registered by its class
 * name, stands for the data a pen stroke carries, so that its cloning, reading and scaling can be
 * watched. The remaining tests use the records directly and look for members shared between copy
 * and source.
 */
#include <gtest/gtest.h>

#include "core/StreamTestSupport.h"
#include "core/init/ModuleInit.h"
#include "core/registry/ClassRegistry.h"
#include "core/streaming/VoParser.h"
#include "render/brush/VoBrush.h"
#include "render/brush/VoStreamableBrushStroke.h"
#include "render/brush/VoStreamablePenStroke.h"

namespace {

// A setting record of the kind the selection layer attaches, with a size that follows rescaling.
class TestStrokeSetting : public VoAuxiliaryData {
public:
    // SetUp registers a factory under this same name, so the two strings must agree for the record
    // to be created on reading.
    VO_CLASS_NAME("TestStrokeSetting")
    VoMemberTemplate<float> Diameter{this, "Diameter", 20.0f};
    // Hands over a new object with the same diameter, so the clone and its source share nothing.
    void Clone(VoSmartPtr<VoAuxiliaryData>& out) const override {
        auto* c = new TestStrokeSetting();
        c->Diameter.Set(Diameter.Get());
        out = VoSmartPtr<VoAuxiliaryData>(c);
    }
    void CopyFrom(const VoAuxiliaryData& other) override {
        if (auto* o = dynamic_cast<const TestStrokeSetting*>(&other)) Diameter.Set(o->Diameter.Get());
    }
    // Follows the width ratio alone and ignores the mode: 20 rescaled from 640 to 1280 wide gives
    // 40.
    void Rescale(const VoDPoint2d& newSize, const VoDPoint2d& oldSize, uint8_t) override {
        Diameter.Set(static_cast<float>(Diameter.Get() * newSize.x / oldSize.x));
    }
};

// An owner streaming both list members, as effects and the selection layer do.
struct StrokesOwner : VoSleekStreaming {
    VO_CLASS_NAME("StrokesOwner")
    VoStreamableBrushStrokesMember Strokes{this, "Strokes"};
    VoStreamablePenStrokesMember Pens{this, "ActionStrokes"};
};

class Strokes : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        if (!ModuleInit::HasRun()) ModuleInit::RunAll();
        // SetUp runs before each test, but the name is to be registered once per process.
        static bool registered = false;
        if (!registered)
            ClassRegistry::Instance().Register("TestStrokeSetting",
                                               []() -> VoStreamable* { return new TestStrokeSetting(); });
        registered = true;
    }
    void RoundTrip(StrokesOwner& out, StrokesOwner& in) {
        // The encoding is chosen before anything is written, and the position goes back to 0 so
        // that reading starts at the first byte.
        VoSmartPtr<VoMemoryStream> s = EmptyTextStream();
        if (GetParam()) UseBinaryEncoding(*s);
        out.WriteTo(*s);
        s->SetPosition(0);
        in.ReadFrom(*s);
    }
};

// Gives members values other than their defaults, such as diameter 64 instead of 50 and style 4
// instead of 1, so one lost in streaming or copying shows up. A member added to the record belongs
// here and in ExpectSame.
VoStreamableBrushStroke EveryMemberChanged() {
    VoStreamableBrushStroke s;
    s.BrushColor.Set(PxRgba64(65535, 0, 0, 65535));
    s.SecondaryBrushColor.Set(PxRgba64(0, 65535, 0, 32768));
    s.Diameter.Set(64.0f);
    s.Softness.Set(0.25f);
    s.Opacity.Set(0.75f);
    s.Spacing.Set(0.5f);
    s.StrokeSizeVariation.Set(0.1f);
    s.StrokeRotationVariation.Set(0.2f);
    s.StrokeOpacityVariation.Set(0.3f);
    s.StrokeBrushImagePath.Set("Splatters\\Splat 3.png");
    s.StrokeBrushStyle.Set(4);
    s.Level.Set(0.9f);
    s.Type.Set(FourCC("Eras"));
    s.ID.Set(FourCC("St07"));
    s.SetPoints({VoPoint(1, 2), VoPoint(30, -4), VoPoint(7, 7)});
    return s;
}

void ExpectSame(const VoStreamableBrushStroke& a, const VoStreamableBrushStroke& b) {
    EXPECT_EQ(a.BrushColor.Get(), b.BrushColor.Get());
    EXPECT_EQ(a.SecondaryBrushColor.Get(), b.SecondaryBrushColor.Get());
    EXPECT_FLOAT_EQ(a.Diameter.Get(), b.Diameter.Get());
    EXPECT_FLOAT_EQ(a.Softness.Get(), b.Softness.Get());
    EXPECT_FLOAT_EQ(a.Opacity.Get(), b.Opacity.Get());
    EXPECT_FLOAT_EQ(a.Spacing.Get(), b.Spacing.Get());
    EXPECT_FLOAT_EQ(a.StrokeSizeVariation.Get(), b.StrokeSizeVariation.Get());
    EXPECT_FLOAT_EQ(a.StrokeRotationVariation.Get(), b.StrokeRotationVariation.Get());
    EXPECT_FLOAT_EQ(a.StrokeOpacityVariation.Get(), b.StrokeOpacityVariation.Get());
    EXPECT_EQ(a.StrokeBrushImagePath.Get(), b.StrokeBrushImagePath.Get());
    EXPECT_EQ(a.StrokeBrushStyle.Get(), b.StrokeBrushStyle.Get());
    EXPECT_FLOAT_EQ(a.Level.Get(), b.Level.Get());
    EXPECT_EQ(a.Type.Get(), b.Type.Get());
    EXPECT_EQ(a.ID.Get(), b.ID.Get());
    EXPECT_EQ(a.Points.Get(), b.Points.Get());
}

}  // namespace

TEST_P(Strokes, BrushStrokeRoundTripsEveryMember) {
    StrokesOwner out, in;
    out.Strokes.Get().push_back(EveryMemberChanged());
    out.Strokes.Get().push_back(VoStreamableBrushStroke());
    // Five stale entries in the reader's list must be replaced, not added to: the size has to end
    // at 2.
    in.Strokes.Get().resize(5);
    RoundTrip(out, in);
    ASSERT_EQ(in.Strokes.Get().size(), 2u);
    ExpectSame(in.Strokes.Get()[0], out.Strokes.Get()[0]);
    ExpectSame(in.Strokes.Get()[1], VoStreamableBrushStroke());
    EXPECT_FLOAT_EQ(in.Strokes.Get()[1].Level.Get(), 50.0f);
    EXPECT_FLOAT_EQ(in.Strokes.Get()[1].Diameter.Get(), 50.0f);
    EXPECT_EQ(in.Strokes.Get()[1].StrokeBrushStyle.Get(), 1);
}

TEST_P(Strokes, PenStrokesRoundTripWithTheirSettings) {
    StrokesOwner out, in;
    VoStreamablePenStroke pen;
    pen.SetPoints({VoPoint(3, 4), VoPoint(5, 6)});
    pen.ID.Set(1);
    auto* setting = new TestStrokeSetting();
    setting->Diameter.Set(33.0f);
    pen.AuxData.Set(VoSmartPtr<VoAuxiliaryData>(setting));
    out.Pens.Get().push_back(pen);
    // The second pen has no setting, and must come back with a null one.
    out.Pens.Get().push_back(VoStreamablePenStroke());
    RoundTrip(out, in);
    ASSERT_EQ(in.Pens.Get().size(), 2u);
    const VoStreamablePenStroke& back = in.Pens.Get()[0];
    EXPECT_EQ(back.Points.Get(), pen.Points.Get());
    EXPECT_EQ(back.ID.Get(), 1u);
    // The cast succeeds only if the reader created the setting's own class, not just some base
    // record.
    auto* read = dynamic_cast<TestStrokeSetting*>(back.AuxData.Get().Get());
    ASSERT_NE(read, nullptr);
    EXPECT_FLOAT_EQ(read->Diameter.Get(), 33.0f);
    EXPECT_FALSE(in.Pens.Get()[1].AuxData.Get());
}

INSTANTIATE_TEST_SUITE_P(TextAndBinary, Strokes, ::testing::Bool());

TEST(VoStreamableBrushStroke, CopiesCarryEveryValueIntoTheirOwnMembers) {
    VoStreamableBrushStroke source = EveryMemberChanged();
    VoStreamableBrushStroke copy(source);
    ExpectSame(copy, source);
    EXPECT_EQ(copy.Members().size(), source.Members().size());
    // Index 2 is the diameter. A list of member pointers copied as it stands would still point
    // into the source, so comparing addresses finds what equal values would hide.
    EXPECT_EQ(copy.Members()[2], &copy.Diameter) << "the copy's members are its own";
    VoStreamableBrushStroke assigned;
    assigned = source;
    ExpectSame(assigned, source);
    copy.Diameter.Set(1.0f);
    EXPECT_FLOAT_EQ(source.Diameter.Get(), 64.0f);
}

TEST(VoStreamableBrushStroke, BrushSettingsTravelBothWays) {
    VoBrush brush(12.0f, 0.3f, 0.4f, 0.6f, nullptr);
    VoStreamableBrushStroke stroke;
    stroke.SetFromBrush(brush);
    EXPECT_FLOAT_EQ(stroke.Diameter.Get(), 12.0f);
    EXPECT_FLOAT_EQ(stroke.Spacing.Get(), 0.6f);
    stroke.Diameter.Set(70.0f);
    stroke.Softness.Set(0.1f);
    // Above 1, so ApplyToBrush has to leave the brush's 0.4 while it takes the other three.
    stroke.Opacity.Set(1.2f);
    stroke.Spacing.Set(0.2f);
    stroke.ApplyToBrush(brush);
    EXPECT_FLOAT_EQ(brush.GetDiameter(), 70.0f);
    EXPECT_FLOAT_EQ(brush.GetSoftness(), 0.1f);
    EXPECT_FLOAT_EQ(brush.GetOpacity(), 0.4f) << "an opacity above 1 is not taken";
    EXPECT_FLOAT_EQ(brush.GetSpacing(), 0.2f);
}

TEST(VoStreamableBrushStroke, RescaleMovesPointsAndScalesTheDiameter) {
    struct Case {
        char mode;
        VoDPoint2d newSize;
        float diameter;
        VoDPoint2d first;
    };
    // 'C' fits by the factor 1 and centres: the points move by 320, the diameter only scales.
    const Case cases[] = {
        {'E', {1280, 960}, 100.0f, {20, 40}},
        {'C', {1280, 480}, 50.0f, {330, 20}},
        {'N', {1280, 480}, 50.0f, {10, 20}},
        {'M', {1280, 480}, 100.0f, {20, 40}},
    };
    for (const Case& c : cases) {
        // From 640 x 480 to 1280 x 480 the axis factors are 2 and 1: 'C' and 'N' take 1, 'M' takes
        // 2. 'C' also shifts by (1280 - 640) / 2 = 320, so 10 becomes 330. Two strokes show that
        // the list passes the call on to each.
        VoStreamableBrushStrokes list(2);
        for (VoStreamableBrushStroke& s : list) {
            s.SetPoints({VoPoint(10, 20), VoPoint(640, 480)});
            s.Diameter.Set(50.0f);
        }
        list.Rescale(c.newSize, VoDPoint2d(640, 480), static_cast<uint8_t>(c.mode));
        for (const VoStreamableBrushStroke& s : list) {
            EXPECT_FLOAT_EQ(s.Diameter.Get(), c.diameter) << c.mode;
            EXPECT_EQ(s.Points.Get()[0], c.first) << c.mode;
        }
    }
    VoStreamableBrushStroke e;
    e.SetPoints({VoPoint(640, 480)});
    e.Rescale(VoDPoint2d(1280, 960), VoDPoint2d(640, 480), 'E');
    EXPECT_EQ(e.Points.Get()[0], VoDPoint2d(1280, 960));
}

TEST(VoStreamablePenStroke, CopyOwnsItsSettingAndRescaleReachesIt) {
    VoStreamablePenStroke pen;
    pen.SetPoints({VoPoint(100, 50)});
    pen.ID.Set(FourCC("Lass"));
    auto* setting = new TestStrokeSetting();
    pen.AuxData.Set(VoSmartPtr<VoAuxiliaryData>(setting));
    VoStreamablePenStroke copy(pen);
    ASSERT_TRUE(copy.AuxData.Get());
    // A clone, not the same object; the raw pointer stays usable because `pen` still holds it.
    EXPECT_NE(copy.AuxData.Get().Get(), setting);
    EXPECT_EQ(copy.ID.Get(), FourCC("Lass"));
    // Changed after the copy was made, so the copy must keep its default of 20.
    setting->Diameter.Set(5.0f);
    EXPECT_FLOAT_EQ(dynamic_cast<TestStrokeSetting*>(copy.AuxData.Get().Get())->Diameter.Get(), 20.0f);
    VoStreamablePenStroke assigned;
    assigned = pen;
    EXPECT_NE(assigned.AuxData.Get().Get(), setting);

    VoStreamablePenStrokes list;
    list.push_back(copy);
    // A pen without a setting in the list: rescaling has to pass over the null.
    list.push_back(VoStreamablePenStroke());
    list.Rescale(VoDPoint2d(1280, 960), VoDPoint2d(640, 480), 'E');
    EXPECT_EQ(list[0].Points.Get()[0], VoDPoint2d(200, 100));
    EXPECT_FLOAT_EQ(dynamic_cast<TestStrokeSetting*>(list[0].AuxData.Get().Get())->Diameter.Get(), 40.0f);
}
