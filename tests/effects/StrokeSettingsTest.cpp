// The setting records of recorded selection strokes: defaults, streaming, copies and the rescale.
#include <gtest/gtest.h>

#include "SpecialLayerTestSupport.h"
#include "core/registry/ClassRegistry.h"
#include "effects/special/VoAuxiliaryBrushSetting.h"
#include "effects/special/VoAuxiliaryColorSetting.h"
#include "effects/special/VoAuxiliaryToleranceSetting.h"

namespace {

using special_test::RoundTrip;
using special_test::TextOf;

TEST(StrokeSettings, BrushRescaleDoublesDiameterAndSpacingOnly) {
    VoAuxiliaryBrushSetting s;
    // The arguments are the new size, then the old. The factor is the larger of 1280 / 640 = 2 and
    // 720 / 480 = 1.5, so the diameter goes from 20 to 40 and the spacing from 0.25 to 0.5.
    // Softness, opacity, strength and colour are not lengths and keep their values.
    s.Rescale(VoDPoint2d(1280, 720), VoDPoint2d(640, 480), 'C');
    EXPECT_FLOAT_EQ(s.Diameter.Get(), 40.0f);
    EXPECT_FLOAT_EQ(s.Spacing.Get(), 0.5f);
    EXPECT_FLOAT_EQ(s.Softness.Get(), 0.5f);
    EXPECT_FLOAT_EQ(s.Opacity.Get(), 1.0f);
    EXPECT_FLOAT_EQ(s.Strength.Get(), 1.0f);
    EXPECT_EQ(s.Color.Get(), kOpaqueWhite64);

    // The wider axis decides: 320 x 960 from 640 x 480 is max(0.5, 2).
    VoAuxiliaryBrushSetting t;
    t.Rescale(VoDPoint2d(320, 960), VoDPoint2d(640, 480), 'E');
    EXPECT_FLOAT_EQ(t.Diameter.Get(), 40.0f);

    VoAuxiliaryToleranceSetting tolerance;
    // Both axes double, yet the tolerance stays at 20, since it isn't a distance in the picture.
    tolerance.Rescale(VoDPoint2d(1280, 960), VoDPoint2d(640, 480), 'E');
    EXPECT_FLOAT_EQ(tolerance.Tolerance.Get(), 20.0f);
}

TEST(StrokeSettings, DefaultsWriteNothingAndRoundTrip) {
    VoAuxiliaryBrushSetting brush;
    VoAuxiliaryToleranceSetting tolerance;
    VoAuxiliaryColorSetting colour;
    // Pointers to the common base let one loop cover three records of different classes.
    for (VoStreamable* s : std::initializer_list<VoStreamable*>{&brush, &tolerance, &colour}) {
        const std::string text = TextOf(*s);
        // The bracket is part of the search because a member's value follows its name in brackets.
        // Without it, "Color" or "Tolerance" would also match inside class names such as
        // VoAuxiliaryColorSetting.
        for (const char* key :
             {"Diameter", "Softness", "Opacity", "Spacing", "Strength", "Color", "Tolerance"})
            EXPECT_EQ(text.find(std::string(key) + "("), std::string::npos)
                << s->ClassName() << " wrote " << key << ": " << text;
    }
    for (bool text : {true, false}) {
        // Nothing of the listed members is in the stream, so the values checked here are those a
        // newly made record starts with.
        VoSmartPtr<VoAuxiliaryBrushSetting> b = RoundTrip<VoAuxiliaryBrushSetting>(brush, text);
        ASSERT_TRUE(b);
        EXPECT_FLOAT_EQ(b->Diameter.Get(), 20.0f);
        EXPECT_FLOAT_EQ(b->Spacing.Get(), 0.25f);
        EXPECT_EQ(b->Color.Get(), kOpaqueWhite64);
        VoSmartPtr<VoAuxiliaryToleranceSetting> t = RoundTrip<VoAuxiliaryToleranceSetting>(tolerance, text);
        ASSERT_TRUE(t);
        EXPECT_FLOAT_EQ(t->Tolerance.Get(), 20.0f);
    }
}

TEST(StrokeSettings, ChangedValuesRoundTripInBothEncodings) {
    VoAuxiliaryBrushSetting brush;
    // Every value differs from its default, so each has to be written. The fractions are exact in
    // binary, and the negative strength must come back unclamped.
    brush.Diameter.Set(33.5f);
    brush.Softness.Set(0.125f);
    brush.Opacity.Set(0.75f);
    brush.Spacing.Set(0.5f);
    brush.Strength.Set(-3.0f);
    brush.SetColor(PxRgba64(0, 0, 0, 65535));
    VoAuxiliaryToleranceSetting tolerance;
    tolerance.SetColor(PxRgba64(65535, 65535, 65535, 32768));
    tolerance.SetTolerance(7.0f);
    VoAuxiliaryColorSetting colour;
    // With an alpha of zero the white must still survive: the channels are stored as they are, not
    // multiplied by alpha.
    colour.SetColor(PxRgba64(65535, 65535, 65535, 0));
    for (bool text : {true, false}) {
        auto b = RoundTrip<VoAuxiliaryBrushSetting>(brush, text);
        ASSERT_TRUE(b);
        EXPECT_FLOAT_EQ(b->Diameter.Get(), 33.5f);
        EXPECT_FLOAT_EQ(b->Softness.Get(), 0.125f);
        EXPECT_FLOAT_EQ(b->Opacity.Get(), 0.75f);
        EXPECT_FLOAT_EQ(b->Spacing.Get(), 0.5f);
        EXPECT_FLOAT_EQ(b->Strength.Get(), -3.0f);
        EXPECT_EQ(b->Color.Get(), PxRgba64(0, 0, 0, 65535));
        auto t = RoundTrip<VoAuxiliaryToleranceSetting>(tolerance, text);
        ASSERT_TRUE(t);
        EXPECT_EQ(t->Color.Get(), PxRgba64(65535, 65535, 65535, 32768));
        EXPECT_FLOAT_EQ(t->Tolerance.Get(), 7.0f);
        auto c = RoundTrip<VoAuxiliaryColorSetting>(colour, text);
        ASSERT_TRUE(c);
        EXPECT_EQ(c->Color.Get(), PxRgba64(65535, 65535, 65535, 0));
    }
}

TEST(StrokeSettings, CopyFromTakesItsOwnKindOnlyAndClonesAreEqual) {
    VoAuxiliaryToleranceSetting a, b;
    a.SetColor(PxRgba64(1, 2, 3, 4));
    a.SetTolerance(3.5f);
    b.CopyFrom(a);
    EXPECT_EQ(b.Color.Get(), PxRgba64(1, 2, 3, 4));
    EXPECT_FLOAT_EQ(b.Tolerance.Get(), 3.5f);

    // Records of another class leave every value as it was.
    VoAuxiliaryBrushSetting brush;
    brush.Diameter.Set(99.0f);
    // Brush and tolerance records both have a Color, so only the class check keeps (1, 2, 3, 4)
    // out of the brush. The refusal also holds between tolerance and colour records, in both
    // directions.
    brush.CopyFrom(a);
    EXPECT_FLOAT_EQ(brush.Diameter.Get(), 99.0f);
    EXPECT_EQ(brush.Color.Get(), kOpaqueWhite64);
    VoAuxiliaryColorSetting colour;
    colour.CopyFrom(a);
    EXPECT_EQ(colour.Color.Get(), kOpaqueWhite64);
    a.CopyFrom(colour);
    EXPECT_FLOAT_EQ(a.Tolerance.Get(), 3.5f);
    // The temporary smart pointer owns the new record until the end of the statement, which is
    // long enough for CopyFrom to look at it.
    a.CopyFrom(*VoSmartPtr<VoGenericAuxData>(VoGenericAuxData::NewInstance()));
    EXPECT_EQ(a.Color.Get(), PxRgba64(1, 2, 3, 4));

    VoSmartPtr<VoAuxiliaryData> copy;
    brush.Clone(copy);
    // Borrowed from the smart pointer, which the next Clone refills, so it has to be read before
    // that call.
    auto* cloned = dynamic_cast<VoAuxiliaryBrushSetting*>(copy.Get());
    ASSERT_NE(cloned, nullptr);
    EXPECT_NE(cloned, &brush);
    EXPECT_FLOAT_EQ(cloned->Diameter.Get(), 99.0f);
    a.Clone(copy);
    ASSERT_NE(dynamic_cast<VoAuxiliaryToleranceSetting*>(copy.Get()), nullptr);
    EXPECT_FLOAT_EQ(dynamic_cast<VoAuxiliaryToleranceSetting*>(copy.Get())->Tolerance.Get(), 3.5f);
    colour.Clone(copy);
    EXPECT_NE(dynamic_cast<VoAuxiliaryColorSetting*>(copy.Get()), nullptr);
}

TEST(StrokeSettings, RegisteredByClassName) {
    // The modules are started before the registry is asked for the classes, unless an earlier
    // suite has done so already.
    if (!ModuleInit::HasRun()) ModuleInit::RunAll();
    for (const char* name :
         {"VoAuxiliaryBrushSetting", "VoAuxiliaryToleranceSetting", "VoAuxiliaryColorSetting"}) {
        // Each object made is owned by the smart pointer and released at the end of its turn. A
        // name the registry can't make ends the test here, before the null pointer is used.
        VoSmartPtr<VoStreamable> made(ClassRegistry::Instance().Create(name));
        ASSERT_TRUE(made) << name;
        EXPECT_EQ(made->ClassName(), name);
    }
}

}  // namespace
