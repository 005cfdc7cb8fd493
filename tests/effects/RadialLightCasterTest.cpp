// The radial light caster's parameters: the records' defaults and copies, streaming of every member,
// reading into the current records, rescaling, cloning and the shapes it makes.
#include "RadialCasterTestSupport.h"
#include "effects/messages/EffectMessages.h"
#include "effects/radialcaster/RadialLightCasterParameters.h"

namespace {

using radial_test::AddEllipse;
using radial_test::AddFade;
using radial_test::BytesOf;
using radial_test::EffectSettings;
using radial_test::FlatPicture;
using radial_test::NewCaster;
using radial_test::Occurrences;
using radial_test::RecordOf;
using radial_test::RenderAlone;
using radial_test::StreamedText;

// The tests use this text as the measure of equality between two effects. A member left at its
// default may not appear in it, so equal texts alone cannot show that a particular member was
// written; tests that care check the member itself as well.
std::string TextOf(VoSleekStreaming& o) {
    return StreamedText(o);
}

size_t Count(const std::string& text, const std::string& word) {
    return Occurrences(text, word);
}

// Every member of a cast record off its default.
void SetEveryMember(VoRadialLightCastData& r) {
    // Each value has to differ from the record's default, or a member that is lost on the way
    // would go unnoticed: 603 here against 606, 17 against 18 on the next line. ExpectEveryMember
    // repeats the same values, so change both functions together.
    r.ComposeType.Set(603);
    r.ColorMixType.Set(17);
    // Four different channel values, so that swapped or dropped channels show up in the
    // comparison.
    r.CastColor.Set(PxRgba64(1000, 2000, 3000, 4000));
    r.BlurAmount.Set(12.5f);
    r.Blend.Set(33.0f);
    r.TintColor.Set(PxRgba64(0, 65535, 0, 32768));
    r.TintOpacity.Set(40.0f);
    r.DirectionalSoftness.Set(2.5f);
    r.Fade.Set(15.0f);
    r.Distance.Set(450.0f);
    r.TonalRange.Set(7.0f);
    r.Angle.Set(90.0f);
    r.SoftenCast.Set(3.0f);
    r.LCTexturePath.Set("C:\\textures\\Rays.jpg");
    r.LastTexture.Set("Rays.jpg");
    // Only the third of the five colour stops is moved, from its default 50 to 60. This shows that
    // the list itself is carried over and not rebuilt from the defaults.
    r.Colors.Get()[2].Pos.Set(60.0f);
    r.ColorOpacity.Set(80.0f);
    r.SmokeStyle.Set(79);
    r.SmokeStrength.Set(55.0f);
    r.SmokeDensity.Set(20.0f);
    r.SmokeVariation.Set(9.0f);
    r.DarkenType.Set(1120);
    r.SourceLayer.Set(3);
}

// Counterpart of SetEveryMember, used after copying, cloning, duplicating and streaming. It
// compares values only; the texture pointer and the layer pointer are not covered here and are
// checked by the test that sets them.
void ExpectEveryMember(const VoRadialLightCastData& r) {
    EXPECT_EQ(r.ComposeType.Get(), 603u);
    EXPECT_EQ(r.ColorMixType.Get(), 17u);
    EXPECT_EQ(r.CastColor.Get(), PxRgba64(1000, 2000, 3000, 4000));
    EXPECT_EQ(r.BlurAmount.Get(), 12.5f);
    EXPECT_EQ(r.Blend.Get(), 33.0f);
    EXPECT_EQ(r.TintColor.Get(), PxRgba64(0, 65535, 0, 32768));
    EXPECT_EQ(r.TintOpacity.Get(), 40.0f);
    EXPECT_EQ(r.DirectionalSoftness.Get(), 2.5f);
    EXPECT_EQ(r.Fade.Get(), 15.0f);
    EXPECT_EQ(r.Distance.Get(), 450.0f);
    EXPECT_EQ(r.TonalRange.Get(), 7.0f);
    EXPECT_EQ(r.Angle.Get(), 90.0f);
    EXPECT_EQ(r.SoftenCast.Get(), 3.0f);
    EXPECT_EQ(r.LCTexturePath.Get(), "C:\\textures\\Rays.jpg");
    EXPECT_EQ(r.LastTexture.Get(), "Rays.jpg");
    // Stops before the index below could run past a shorter list. An ASSERT leaves only this
    // helper, so the calling test carries on, already marked as failed, and the checks after this
    // line are not made.
    ASSERT_EQ(r.Colors.Get().size(), 5u);
    EXPECT_EQ(r.Colors.Get()[2].Pos.Get(), 60.0f);
    EXPECT_EQ(r.ColorOpacity.Get(), 80.0f);
    EXPECT_EQ(r.SmokeStyle.Get(), 79u);
    EXPECT_EQ(r.SmokeStrength.Get(), 55.0f);
    EXPECT_EQ(r.SmokeDensity.Get(), 20.0f);
    EXPECT_EQ(r.SmokeVariation.Get(), 9.0f);
    EXPECT_EQ(r.DarkenType.Get(), 1120u);
    EXPECT_EQ(r.SourceLayer.Get(), 3);
}

// An effect with every member of its own off its default, one ellipse with a full record, one fade
// segment and one stroke in each list.
VoSmartPtr<VoEffectRadialLightCaster> FullCaster() {
    // The values here are the ones that the round trip and rescaling tests expect, for example
    // centre (100, 80) and fade 70, so a change here has to be followed there.
    auto caster = NewCaster();
    caster->ComposeType.Set(604);
    caster->DarkenType.Set(1120);
    caster->DarkenAmount.Set(12.5f);
    caster->SourceType.Set(VoImageSourceType::kFile);
    caster->Image.Set("C:\\pictures\\source.png");
    caster->SoftenMask.Set(4.0f);
    VoRadialLightCastData record;
    SetEveryMember(record);
    // AddEllipse returns a reference to the ellipse, which allows the rotation to be set in the
    // same statement.
    AddEllipse(*caster, {100, 80}, {30, 20}, 0.4, &record).Rotation.Set(0.5);
    AddFade(*caster, {10, 20}, {30, 40}, 70.0f);
    VoStreamableBrushStroke stroke;
    stroke.Diameter.Set(9.0f);
    stroke.SetPoints({VoPoint(5, 6), VoPoint(7, 8)});
    caster->ProtectStrokes.Get().push_back(stroke);
    // push_back has stored a copy, so changing the type now affects only the stroke for the second
    // list. The two strokes share diameter and points and differ in type, which lets a reader that
    // mixes up the lists be noticed.
    stroke.Type.Set(FourCC("UnDe"));
    caster->LightenProtectStrokes.Get().push_back(stroke);
    return caster;
}

using RadialParameters = EffectSettings;

TEST_F(RadialParameters, RecordDefaults) {
    const VoRadialLightCastData r;
    EXPECT_EQ(r.ComposeType.Get(), 606u);
    EXPECT_EQ(r.ColorMixType.Get(), 18u);
    EXPECT_EQ(r.CastColor.Get(), PxRgba64(65535, 65535, 65535, 65535));
    EXPECT_EQ(r.TintColor.Get(), PxRgba64(65535, 0, 0, 65535));
    EXPECT_EQ(r.BlurAmount.Get(), 30.0f);
    EXPECT_EQ(r.Distance.Get(), 300.0f);
    EXPECT_EQ(r.SmokeStyle.Get(), 77u);
    EXPECT_EQ(r.DarkenType.Get(), 1119u);
    // White, black, white, black, white at 0, 25, 50, 75, 100.
    ASSERT_EQ(r.Colors.Get().size(), 5u);
    // Worked for i = 3: position 25 x 3 = 75, and an odd index means black, so red is 0. Red
    // stands for the colour here; green and blue are not compared. Alpha is full at each stop.
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(r.Colors.Get()[i].Pos.Get(), 25.0f * static_cast<float>(i));
        EXPECT_EQ(r.Colors.Get()[i].Color.Get().r, i % 2 ? 0 : 65535);
        EXPECT_EQ(r.Colors.Get()[i].Color.Get().a, 65535);
    }
    EXPECT_EQ(VoRadialLightCastVectorFadeData().Fade.Get(), 50.0f);
    const VoEffectRadialLightCaster caster;
    // The effect has a ComposeType of its own whose default, 601, is not the record's 606. The two
    // must not be mixed up when defaults are changed.
    EXPECT_EQ(caster.ComposeType.Get(), 601u);
    EXPECT_EQ(caster.DarkenType.Get(), 1119u);
    VoID kind = 0;
    EXPECT_EQ(caster.GetKindCode(kind), FourCC("RCas"));
    EXPECT_EQ(caster.GetActivationAction(),
              std::make_pair(activation_msg::kPanelEllipses.type, activation_msg::kPanelEllipses.id));
    EXPECT_EQ(caster.templateEllipse.Center.Get(), VoDPoint2d(40, 40));
    EXPECT_EQ(caster.templateEllipse.Radii.Get(), VoDPoint2d(30, 30));
}

TEST_F(RadialParameters, RecordCopiesShareTheTextureAndForeignRecordsCopyNothing) {
    VoLayer layer;  // outlives the records that refer to it
    VoRadialLightCastData source;
    SetEveryMember(source);
    // The size of the picture does not matter; only the identity of the object is compared below.
    source.texture = VoSmartPtr<VoImage>(new VoTypedImage<PxAlphaByte>(4, 1));
    // The layer pointer is set on top of the number 3 from SetEveryMember. ExpectEveryMember still
    // asks for 3 in the copy, so setting the pointer has to leave the number alone.
    source.SourceLayer.SetLayer(&layer);
    VoRadialLightCastData copy;
    copy.CopyFrom(source);
    ExpectEveryMember(copy);
    // Comparing the pointers, not the pixels, is what proves that the texture is shared.
    EXPECT_EQ(copy.texture.Get(), source.texture.Get());
    EXPECT_EQ(copy.SourceLayer.GetLayer(), &layer);
    VoSmartPtr<VoAuxiliaryData> clone;
    source.Clone(clone);
    // Clone returns its result through a pointer to the base type, hence the cast; Duplicate gives
    // a result that can be compared directly.
    ExpectEveryMember(*dynamic_cast<VoRadialLightCastData*>(clone.Get()));
    ExpectEveryMember(*source.Duplicate());
    // Replacing the texture of the copy leaves the source's.
    copy.texture = nullptr;
    EXPECT_TRUE(source.texture);

    VoRadialLightCastVectorFadeData fade;
    VoRadialLightCastData other;
    other.CopyFrom(fade);  // another kind: nothing
    EXPECT_EQ(other.BlurAmount.Get(), 30.0f);
    fade.Fade.Set(80.0f);
    VoRadialLightCastVectorFadeData fadeCopy;
    fadeCopy.CopyFrom(fade);
    EXPECT_EQ(fadeCopy.Fade.Get(), 80.0f);
    // The opposite direction: a cast record copied into a fade record. The fade was moved to 80,
    // away from its default 50, so a reset would be visible as well as a wrong copy.
    fadeCopy.CopyFrom(source);
    EXPECT_EQ(fadeCopy.Fade.Get(), 80.0f);
}

TEST_F(RadialParameters, ANewCasterWritesItsEmptyEllipsesAndReadsBackTheSame) {
    auto caster = NewCaster();
    const std::string text = TextOf(*caster);
    // The ellipse list is written even when it is empty, whereas the members named below stay out
    // of the text while they have their defaults.
    EXPECT_EQ(Count(text, "Ellipses"), 1u) << text;
    for (const char* key :
         {"ComposeType", "DarkenType", "DarkenAmount", "SoftenMask", "FadeList", "ProtectStrokes"})
        EXPECT_EQ(Count(text, key), 0u) << key << "\n" << text;
    auto back = NewCaster();
    back->ReadFrom(*TextStream(text));
    EXPECT_EQ(TextOf(*back), text);
}

TEST_F(RadialParameters, EveryMemberRoundTripsInTextAndBinary) {
    auto caster = FullCaster();
    // This text is the reference for both encodings. The effect read from binary is written as
    // text again, so the two paths can be compared in one form.
    const std::string text = TextOf(*caster);
    auto fromText = NewCaster();
    fromText->ReadFrom(*TextStream(text));
    EXPECT_EQ(TextOf(*fromText), text);

    VoSmartPtr<VoMemoryStream> binary(new VoMemoryStream());
    UseBinaryEncoding(*binary);
    caster->WriteTo(*binary);
    // Writing leaves the position behind the data, so the stream must be rewound before it is
    // read.
    binary->SetPosition(0);
    auto fromBinary = NewCaster();
    fromBinary->ReadFrom(*binary);
    EXPECT_EQ(TextOf(*fromBinary), text);

    // Equal texts would also result if the writer left a member out on both sides. Checking the
    // members one by one closes that gap for both encodings.
    for (VoEffectRadialLightCaster* c : {fromText.Get(), fromBinary.Get()}) {
        EXPECT_EQ(c->ComposeType.Get(), 604u);
        EXPECT_EQ(c->DarkenType.Get(), 1120u);
        EXPECT_EQ(c->DarkenAmount.Get(), 12.5f);
        EXPECT_EQ(c->SourceType.Get(), VoImageSourceType::kFile);
        EXPECT_EQ(c->Image.Get(), "C:\\pictures\\source.png");
        EXPECT_EQ(c->SoftenMask.Get(), 4.0f);
        ASSERT_EQ(c->Ellipses.Get().size(), 1u);
        const VoEllipse2d& e = c->Ellipses.Get()[0];
        EXPECT_EQ(e.Center.Get(), VoDPoint2d(100, 80));
        EXPECT_EQ(e.Radii.Get(), VoDPoint2d(30, 20));
        EXPECT_EQ(e.Rotation.Get(), 0.5);
        EXPECT_EQ(e.Inner.Get(), 0.4);
        ExpectEveryMember(RecordOf(*c, 0));
        // The current records come from the first ellipse and the first fade segment.
        ExpectEveryMember(c->currentRecord);
        // 70 is the value FullCaster gave the fade segment; the default would be 50.
        EXPECT_EQ(c->currentFade.Fade.Get(), 70.0f);
        ASSERT_EQ(c->FadeList.Get().size(), 1u);
        EXPECT_EQ(c->FadeList.Get()[0].GetSegment().end, VoDPoint2d(30, 40));
        ASSERT_EQ(c->ProtectStrokes.Get().size(), 1u);
        EXPECT_EQ(c->ProtectStrokes.Get()[0].Diameter.Get(), 9.0f);
        ASSERT_EQ(c->LightenProtectStrokes.Get().size(), 1u);
        EXPECT_EQ(c->LightenProtectStrokes.Get()[0].Type.Get(), FourCC("UnDe"));
    }
}

TEST_F(RadialParameters, ReadingAnnouncesTheTextureNameOnlyWhenThereIsOne) {
    struct Case {
        const char* path;
        std::vector<std::string> sent;
    };
    const Case cases[] = {
        {"C:\\any\\folder\\Rays.jpg", {"Rays"}},
        {".\\LightCasts\\Streaks", {"Streaks"}},
        {"", {}},
    };
    // The announced name is the last part of the path without its extension, so
    // "C:\\any\\folder\\Rays.jpg" gives "Rays", and a name without an extension stays whole. An
    // empty path must send no message at all, not an empty text.
    for (const Case& c : cases) {
        auto caster = NewCaster();
        VoRadialLightCastData record;
        record.LCTexturePath.Set(c.path);
        AddEllipse(*caster, {10, 10}, {5, 5}, 0.3, &record);
        const std::string text = TextOf(*caster);
        // The spy starts after the caster has been built and written, and is new for each case, so
        // it hears only what this reading sends.
        ActionSpy spy;
        spy.Watch(radial::kTextureName);
        auto back = NewCaster();
        back->ReadFrom(*TextStream(text));
        EXPECT_EQ(spy.Texts(radial::kTextureName), c.sent) << c.path;
    }
}

TEST_F(RadialParameters, ReadingKeepsTheCurrentRecordWithoutAFirstRecord) {
    // First pass: the ellipse has no record. Second pass: it has a record of another kind, which
    // must count as none.
    for (bool foreign : {false, true}) {
        auto caster = NewCaster();
        VoEllipse2d& e = AddEllipse(*caster, {10, 10}, {5, 5});
        if (foreign) {
            VoSmartPtr<VoAuxiliaryData> other(new VoRadialLightCastVectorFadeData());
            e.SetAuxData(other.Get());
        }
        const std::string text = TextOf(*caster);
        auto back = NewCaster();
        // 16 is not the default 18, so the check fails both if the record is replaced and if it is
        // reset.
        back->currentRecord.ColorMixType.Set(16);
        back->ReadFrom(*TextStream(text));
        EXPECT_EQ(back->currentRecord.ColorMixType.Get(), 16u) << foreign;
        ASSERT_EQ(back->Ellipses.Get().size(), 1u);
    }
    // An empty list leaves it too.
    auto empty = NewCaster();
    empty->currentRecord.ColorMixType.Set(16);
    empty->ReadFrom(*TextStream(TextOf(*NewCaster())));
    EXPECT_EQ(empty->currentRecord.ColorMixType.Get(), 16u);
}

TEST_F(RadialParameters, RescalingDoublesShapesAndStrokesAndDropsTheMasks) {
    auto caster = FullCaster();
    // Sets the starting size for the change below: 1280 / 640 and 960 / 480 both give a factor of
    // 2, so the centre (100, 80) moves to (200, 160).
    caster->SetResolution(VoDPoint2d(640, 480));
    RenderAlone(*caster, FlatPicture(64, 48, PxRgbaBytes(50, 50, 50, 255)));
    // Rendering has to build the mask first; otherwise the final checks that the masks are gone
    // would pass without proving anything.
    ASSERT_TRUE(caster->ProtectMask());
    caster->ApplyResolutionChange(VoDPoint2d(1280, 960));
    const VoEllipse2d& e = caster->Ellipses.Get()[0];
    EXPECT_EQ(e.Center.Get(), VoDPoint2d(200, 160));
    EXPECT_EQ(e.Radii.Get(), VoDPoint2d(60, 40));
    EXPECT_EQ(caster->FadeList.Get()[0].GetSegment().start, VoDPoint2d(20, 40));
    EXPECT_EQ(caster->FadeList.Get()[0].GetSegment().end, VoDPoint2d(60, 80));
    EXPECT_EQ(caster->ProtectStrokes.Get()[0].Points.Get()[1], VoDPoint2d(14, 16));
    EXPECT_EQ(caster->LightenProtectStrokes.Get()[0].Points.Get()[0], VoDPoint2d(10, 12));
    // Only geometry is scaled. The lengths in the record, distance and blur, keep the values that
    // were set.
    EXPECT_EQ(RecordOf(*caster, 0).Distance.Get(), 450.0f);
    EXPECT_EQ(RecordOf(*caster, 0).BlurAmount.Get(), 12.5f);
    EXPECT_FALSE(caster->ProtectMask());
    EXPECT_FALSE(caster->LightenProtectMask());
}

TEST_F(RadialParameters, ACloneIsIndependentAndRendersTheSameBytes) {
    auto caster = NewCaster();
    AddEllipse(*caster, {32, 24}, {20, 14}, 0.3, &caster->currentRecord);
    AddFade(*caster, {20, 0}, {20, 48}, 50.0f);
    caster->strokeCounter = 4;
    VoSmartPtr<VoEffectRadialLightCaster> copy(static_cast<VoEffectRadialLightCaster*>(caster->Clone()));
    EXPECT_EQ(copy->strokeCounter, 4);
    EXPECT_EQ(TextOf(*copy), TextOf(*caster));
    const auto picture = FlatPicture(64, 48, PxRgbaBytes(40, 60, 80, 255));
    // Both effects are rendered before anything is altered, since the changes that follow would
    // make the pictures differ.
    EXPECT_EQ(BytesOf(*RenderAlone(*copy, picture)), BytesOf(*RenderAlone(*caster, picture)));
    RecordOf(*copy, 0).BlurAmount.Set(5.0f);
    // Alters the copy's first light, after its record, to show that neither is shared with the
    // source.
    copy->LightList.Get().front().LightIntensity.Set(3.0f);
    EXPECT_EQ(RecordOf(*caster, 0).BlurAmount.Get(), 30.0f);
    EXPECT_NE(caster->LightList.Get().front().LightIntensity.Get(), 3.0f);
}

TEST_F(RadialParameters, DefaultFadeSegmentAndEllipseFalloff) {
    auto caster = NewCaster();
    // For a 200 x 100 document the centre is (100, 50). The expected segment lies level through
    // it, from 30 to the right to 30 to the left.
    caster->lastDocumentSize = VoPoint(200, 100);
    const VoDSegment s = caster->MakeDefaultFadeSegment(100);
    EXPECT_EQ(s.start, VoDPoint2d(130, 50));
    // The landed segment update nudges an end level with the start by 0.01.
    EXPECT_NEAR(s.end.x, 70, 1e-9);
    // The tolerance is just wide enough for the nudge of 0.01. x is not nudged, so it is held to
    // rounding error only.
    EXPECT_NEAR(s.end.y, 50, 0.011);

    // Linear: 255 inside the inner ellipse, 0 on the outline; inner 0.5, radius 10 at (20, 20).
    AddEllipse(*caster, {20, 20}, {10, 10}, 0.5, &caster->currentRecord);
    caster->ellipseMask = VoSmartPtr<VoImage>(new VoTypedImage<PxAlphaByte>(40, 40));
    caster->DrawEllipseFalloff(0, VoRect(0, 0, 39, 39));
    struct Case {
        int32_t x;
        uint8_t value;
    };
    // d = 0.2 and 0.5: inside; d = 0.7: u = 0.4, 0.6 x 255 = 153; d = 1 and beyond: 0.
    for (const Case& c : {Case{22, 255}, Case{25, 255}, Case{27, 153}, Case{30, 0}, Case{35, 0}}) {
        PxAlphaByte v;
        caster->ellipseMask->GetPixelByte(&v, c.x, 20);
        EXPECT_EQ(v.value, c.value) << c.x;
    }
    // Another index or a rectangle past the mask does nothing harmful.
    caster->DrawEllipseFalloff(5, VoRect(0, 0, 39, 39));
    // There is one ellipse, so index 5 names none, and this rectangle overshoots the 40 x 40 mask
    // on all sides. Nothing is compared afterwards; the calls only have to return.
    caster->DrawEllipseFalloff(0, VoRect(-10, -10, 100, 100));

    // Without a mask: nothing before a render; after one, the mask is made at the render's size.
    auto fresh = NewCaster();
    AddEllipse(*fresh, {20, 20}, {10, 10}, 0.5, &fresh->currentRecord);
    fresh->DrawEllipseFalloff(0, VoRect(0, 0, 39, 39));
    EXPECT_FALSE(fresh->ellipseMask);
    // Width and height differ, so a mask made with the two swapped would be caught.
    RenderAlone(*fresh, FlatPicture(60, 45, PxRgbaBytes(0, 0, 0, 255)));
    fresh->DrawEllipseFalloff(0, VoRect(0, 0, 59, 44));
    ASSERT_TRUE(fresh->ellipseMask);
    EXPECT_EQ(fresh->ellipseMask->GetWidth(), 60);
    EXPECT_EQ(fresh->ellipseMask->GetHeight(), 45);
    // Both points lie 7 from the centre, one sideways and one upwards, so d is 0.7 and the value
    // 153 each time. The falloff must be the same along both axes.
    for (const VoPoint p : {VoPoint(27, 20), VoPoint(20, 13)}) {
        PxAlphaByte v;
        fresh->ellipseMask->GetPixelByte(&v, p.x, p.y);
        EXPECT_EQ(v.value, 153) << p.x << "," << p.y;
    }
}

}  // namespace
