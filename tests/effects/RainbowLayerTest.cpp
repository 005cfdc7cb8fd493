// The rainbow's records and layer: members and their streams, reading with curve selection and texture
// loading, rescaling, render steps and copies.
#include <gtest/gtest.h>

#include "core/StreamTestSupport.h"
#include "effects/RainbowTestSupport.h"
#include "effects/messages/EffectMessages.h"
#include "effects/rainbow/RainbowParameters.h"

namespace {

using rainbow_test::AddSegment;
using rainbow_test::CurveThrough;
using rainbow_test::PictureFolder;
using rainbow_test::RainbowSettings;
using rainbow_test::Record;
using rainbow_test::SetPath;
using rainbow_test::Spy;
using rainbow_test::Strip;

// Writes the object into a text stream in memory and returns what the stream holds. The encoding
// is chosen before the stream is opened, and the contents are taken after it is closed.
std::string ObjectText(VoStreamable& object) {
    VoSmartPtr<VoMemoryStream> s(new VoMemoryStream());
    UseTextEncoding(*s);
    s->Open();
    s->WriteObject(object);
    s->Close();
    return Contents(*s);
}

// Every member of a record away from its default.
void SetEveryValue(VoRainbowData& r) {
    // The numbers are all different from one another, so two members swapped in a stream or a copy
    // do not pass unnoticed. Fade1 and StartFade1 share the default 10 and therefore get 21 and
    // 22.
    r.RainbowSize.Set(12.5f);
    r.Fade1.Set(21);
    r.StartFade1.Set(22);
    r.Opacity.Set(75);
    r.Softness1.Set(5);
    r.Seed.Set(9);
    r.RainbowTexturePath.Set("D:\\Pics\\Arc.jpg");
    r.LastItem.Set("Arc");
    r.FadeTop.Set(33);
    r.FadeBottom.Set(44);
}

// Compares the ten members that SetEveryValue sets. TextureImage is left out on purpose of the
// comparison, so tests that care about the picture check the pointer themselves. A member added to
// the record belongs in both helpers.
void ExpectSameValues(const VoRainbowData& a, const VoRainbowData& b) {
    EXPECT_EQ(a.RainbowSize.Get(), b.RainbowSize.Get());
    EXPECT_EQ(a.Fade1.Get(), b.Fade1.Get());
    EXPECT_EQ(a.StartFade1.Get(), b.StartFade1.Get());
    EXPECT_EQ(a.Opacity.Get(), b.Opacity.Get());
    EXPECT_EQ(a.Softness1.Get(), b.Softness1.Get());
    EXPECT_EQ(a.Seed.Get(), b.Seed.Get());
    EXPECT_EQ(a.RainbowTexturePath.Get(), b.RainbowTexturePath.Get());
    EXPECT_EQ(a.LastItem.Get(), b.LastItem.Get());
    EXPECT_EQ(a.FadeTop.Get(), b.FadeTop.Get());
    EXPECT_EQ(a.FadeBottom.Get(), b.FadeBottom.Get());
}

using RainbowLayer = RainbowSettings;

TEST_F(RainbowLayer, RecordDefaultsWriteNothingAndEveryMemberRoundTrips) {
    VoRainbowData fresh;
    EXPECT_EQ(fresh.RainbowSize.Get(), 30.0f);
    EXPECT_EQ(fresh.Fade1.Get(), 10.0f);
    EXPECT_EQ(fresh.StartFade1.Get(), 10.0f);
    EXPECT_EQ(fresh.Opacity.Get(), 60.0f);
    EXPECT_EQ(fresh.Softness1.Get(), 40.0f);
    EXPECT_EQ(fresh.Seed.Get(), 6.0f);
    // Members are written as a name followed by the value in parentheses, as in "Gloss(0". No
    // opening parenthesis in the text therefore means that no member was written.
    EXPECT_EQ(ObjectText(fresh).find('('), std::string::npos) << ObjectText(fresh);

    VoRainbowData r;
    SetEveryValue(r);
    // Both encodings are tried, text first and then binary; the printed flag tells which one
    // failed.
    for (bool text : {true, false}) {
        VoSmartPtr<VoStreamable> back = RoundTrip(r, text);
        // The cast checks that the reader created an object of the right class. The raw pointer is
        // valid only as long as back holds the object.
        auto* read = dynamic_cast<VoRainbowData*>(back.Get());
        ASSERT_NE(read, nullptr) << text;
        ExpectSameValues(r, *read);
    }
}

TEST_F(RainbowLayer, RecordCopiesShareTheTextureAndCopyNoOtherKind) {
    VoRainbowData r;
    SetEveryValue(r);
    r.TextureImage = Strip(4);
    VoSmartPtr<VoAuxiliaryData> clone;
    r.Clone(clone);
    auto* copy = dynamic_cast<VoRainbowData*>(clone.Get());
    ASSERT_NE(copy, nullptr);
    ExpectSameValues(r, *copy);
    // The same picture object, not an equal one: cloning a record does not duplicate its pixels.
    EXPECT_EQ(copy->TextureImage.Get(), r.TextureImage.Get());
    // The copied value is 12.5, but the default of the member must remain 30. A copy that carried
    // the value into the default would be seen here.
    EXPECT_EQ(copy->RainbowSize.GetDefault(), 30.0f);

    VoRainbowData target;
    // A generic record is not a rainbow record, so the target must keep its default size 30. The
    // real copy that follows shows that the same target does accept its own kind.
    target.CopyFrom(VoGenericAuxData());
    EXPECT_EQ(target.RainbowSize.Get(), 30.0f);
    target.CopyFrom(r);
    ExpectSameValues(r, target);
    EXPECT_EQ(target.TextureImage.Get(), r.TextureImage.Get());
}

TEST_F(RainbowLayer, NewEffectWritesMaterialAndItsThreeLightingValues) {
    VoSmartPtr<VoEffectRainbow> e(new VoEffectRainbow());
    EXPECT_TRUE(e->CurveMode);
    EXPECT_TRUE(e->GetCurves().empty());
    EXPECT_TRUE(e->GetSegments().empty());
    EXPECT_EQ(e->MaskArea.Get(), 1117u);
    EXPECT_EQ(e->LastRenderSize, VoPoint(640, 480));
    EXPECT_EQ(e->LastRenderResolution, 480.0);
    VoID code = 0;
    EXPECT_EQ(e->GetKindCode(code), FourCC("Rbow"));
    EXPECT_EQ(e->GetGroupCode(code), FourCC("Gbow"));
    EXPECT_EQ(e->PanelFileNameRef(), "Rainbow.iqu");
    EXPECT_EQ(e->GetActivationAction(),
              VoEffectLayer::ControlLink(activation_msg::kEllipses.type, activation_msg::kEllipses.id));

    const std::string text = ObjectText(*e);
    // The keys include the start of the value, so the name and the number are checked together,
    // while further digits after 0.86 are still accepted. These entries appear although nothing
    // has been set on the effect.
    for (const char* key : {"Material", "Gloss(0", "ShadowRadius(10", "Antiglare(0.86", "BalanceShading(N)"})
        EXPECT_NE(text.find(key), std::string::npos) << key << "\n" << text;
    // Empty lists and a mask area at its default 1117 leave no trace in the text.
    for (const char* key : {"Curves", "Segments", "MaskArea"})
        EXPECT_EQ(text.find(key), std::string::npos) << key << "\n" << text;

    VoRenderRequest request = RequestFor(64, 48);
    // An effect without shapes still counts one step. Counting must also leave the picture in the
    // request, which the next line checks.
    EXPECT_EQ(e->CountRenderSteps(request), 1);
    EXPECT_TRUE(request.image);
}

TEST_F(RainbowLayer, EffectRoundTripsCurvesSegmentsAndMaskArea) {
    VoSmartPtr<VoEffectRainbow> e(new VoEffectRainbow());
    VoRainbowData r;
    SetEveryValue(r);
    e->GetCurves().push_back(CurveThrough({{10, 20}, {30, 40}, {50, 25}}, &r));
    // The second curve has no record. Reading must give it back without one and not invent a
    // default record.
    e->GetCurves().push_back(CurveThrough({{1, 2}, {3, 4}}, nullptr));
    // The segment gets a new record built from r, so curve and segment hold equal values in
    // separate objects.
    AddSegment(*e, {5, 6}, {70, 80}, VoSmartPtr<VoRainbowData>(new VoRainbowData(r)));
    e->MaskArea.Set(1118);
    e->Material.Get().specularity.Set(0.7f);
    for (bool text : {true, false}) {
        VoSmartPtr<VoStreamable> back = RoundTrip(*e, text);
        auto* read = dynamic_cast<VoEffectRainbow*>(back.Get());
        ASSERT_NE(read, nullptr);
        ASSERT_EQ(read->GetCurves().size(), 2u);
        EXPECT_EQ(read->GetCurves()[0].GetPoints()[2].Anchor, VoDPoint2d(50, 25));
        auto* curveRecord = VoRainbowData::Of(read->GetCurves()[0].GetAuxData().Get());
        // A missing record has to end the test here, as the next line dereferences the pointer.
        ASSERT_NE(curveRecord, nullptr);
        ExpectSameValues(r, *curveRecord);
        EXPECT_EQ(read->GetCurves()[1].GetAuxData().Get(), nullptr);
        ASSERT_EQ(read->GetSegments().size(), 1u);
        EXPECT_EQ(read->GetSegments()[0].GetSegment().end, VoDPoint2d(70, 80));
        ExpectSameValues(r, *VoRainbowData::Of(read->GetSegments()[0].GetAuxData()));
        EXPECT_EQ(read->MaskArea.Get(), 1118u);
        EXPECT_FLOAT_EQ(read->Material.Get().specularity.Get(), 0.7f);
        // Only the specularity of the material was changed. Its gloss must come back as the 0 of a
        // new effect, which shows that the other material values survive next to it.
        EXPECT_FLOAT_EQ(read->Material.Get().gloss.Get(), 0.0f);
        EXPECT_FLOAT_EQ(read->Antiglare.Get(), 0.86f);
        // Reading chose curve 0, took its values and stayed in curve mode.
        EXPECT_TRUE(read->CurveMode);
        EXPECT_TRUE(read->GetCurves()[0].Selected.Get());
        ExpectSameValues(r, read->CurveSettings);
        // The segment settings come from the first segment's record, independently of the choice
        // of curve.
        ExpectSameValues(r, read->SegmentSettings);
    }
}

TEST_F(RainbowLayer, ReadingSelectsAndLoadsTheCurveRecordAndTheTextureName) {
    PictureFolder folder;
    // A real file one pixel wide and six high. The height identifies the picture after loading,
    // and the name is what the panel message is compared with.
    const std::string file = folder.WritePng("Arc.png", 1, 6);
    Spy spy;
    spy.Watch(rainbow::kTextureName);

    VoSmartPtr<VoEffectRainbow> e(new VoEffectRainbow());
    VoRainbowData r;
    r.RainbowTexturePath.Set(file);
    // Opacity 80 marks the record with the texture path and 20 the one without, so the settings
    // show which curve was taken.
    r.Opacity.Set(80);
    VoRainbowData other;
    other.Opacity.Set(20);
    e->GetCurves().push_back(CurveThrough({{10, 20}, {30, 40}}, &r));
    e->GetCurves().push_back(CurveThrough({{10, 20}, {30, 40}}, &other));
    e->GetCurves()[1].Selected.Set(true);
    AddSegment(*e, {5, 6}, {70, 80}, VoSmartPtr<VoRainbowData>(new VoRainbowData(r)));

    VoSmartPtr<VoStreamable> back = RoundTrip(*e, true);
    auto* read = dynamic_cast<VoEffectRainbow*>(back.Get());
    ASSERT_NE(read, nullptr);
    EXPECT_FALSE(read->GetCurves()[0].Selected.Get());
    // The stored selection wins: curve 1 was selected when written and stays so, and its opacity
    // 20 reaches the curve settings. It has no texture path, so those settings have no picture.
    EXPECT_TRUE(read->GetCurves()[1].Selected.Get());
    EXPECT_EQ(read->CurveSettings.Opacity.Get(), 20.0f);
    EXPECT_FALSE(read->CurveSettings.TextureImage);
    // Curve 0 is not the chosen one, yet its picture is loaded too. Loading covers the curve
    // records whatever the selection is.
    auto* first = VoRainbowData::Of(read->GetCurves()[0].GetAuxData().Get());
    ASSERT_TRUE(first->TextureImage);
    EXPECT_EQ(first->TextureImage->GetHeight(), 6);
    // The segment record was taken before the segments' pictures were loaded.
    EXPECT_EQ(read->SegmentSettings.RainbowTexturePath.Get(), file);
    EXPECT_FALSE(read->SegmentSettings.TextureImage);
    EXPECT_TRUE(VoRainbowData::Of(read->GetSegments()[0].GetAuxData())->TextureImage);
    // The name sent belongs to the chosen curve. Curve 1 has no path, so nothing is sent, even
    // though curve 0 and the segment do have one.
    EXPECT_TRUE(spy.Texts(rainbow::kTextureName).empty());

    // With no curve selected, curve 0 is chosen, and its texture name goes to the panel.
    e->GetCurves()[1].Selected.Set(false);
    // Assigning back releases the effect from the first round trip, so read must be fetched again
    // and first must not be used from here on.
    back = RoundTrip(*e, true);
    read = dynamic_cast<VoEffectRainbow*>(back.Get());
    EXPECT_TRUE(read->GetCurves()[0].Selected.Get());
    EXPECT_EQ(read->CurveSettings.Opacity.Get(), 80.0f);
    EXPECT_TRUE(read->CurveSettings.TextureImage);
    // The first reading sent nothing, so the spy's whole list is this one name, without folder and
    // extension.
    EXPECT_EQ(spy.Texts(rainbow::kTextureName), std::vector<std::string>{"Arc"});
}

TEST_F(RainbowLayer, ReadingWithoutCurvesLeavesCurveMode) {
    VoSmartPtr<VoEffectRainbow> e(new VoEffectRainbow());
    AddSegment(*e, {5, 6}, {70, 80}, VoSmartPtr<VoRainbowData>(new VoRainbowData()));
    VoSmartPtr<VoStreamable> back = RoundTrip(*e, false);
    auto* read = dynamic_cast<VoEffectRainbow*>(back.Get());
    ASSERT_NE(read, nullptr);
    // A new effect starts in curve mode, so the flag must have been switched off by reading an
    // effect that has a segment but no curve.
    EXPECT_FALSE(read->CurveMode);
}

TEST_F(RainbowLayer, ShapesWithoutARainbowRecordAreSkippedByReading) {
    VoSmartPtr<VoEffectRainbow> e(new VoEffectRainbow());
    VoBezierCurve curve = CurveThrough({{1, 2}, {3, 4}}, nullptr);
    // A generic record in place of a rainbow record: the curve does have data attached, only of a
    // kind the rainbow does not use.
    curve.SetAuxData(VoSmartPtr<VoAuxiliaryData>(VoGenericAuxData::NewInstance()));
    e->GetCurves().push_back(curve);
    VoSmartPtr<VoAuxiliaryData> generic(VoGenericAuxData::NewInstance());
    e->GetSegments().push_back(
        VoSegmentPlace(VoDSegment({1, 1}, {9, 9}), generic.Get(), VoSegmentPlace::kDefaultType));
    VoSmartPtr<VoStreamable> back = RoundTrip(*e, true);
    auto* read = dynamic_cast<VoEffectRainbow*>(back.Get());
    ASSERT_NE(read, nullptr);
    // 60 is the default opacity, so neither settings record has taken anything from the generic
    // records.
    EXPECT_EQ(read->CurveSettings.Opacity.Get(), 60.0f);
    EXPECT_EQ(read->SegmentSettings.Opacity.Get(), 60.0f);
}

TEST_F(RainbowLayer, TexturePathsFollowTheResourceRule) {
    // The rule itself is the shared resource-path rule; the rainbow's default lies in its folder.
    EXPECT_EQ(ResolveResourcePath("D:\\Pics\\Arc.jpg"), "D:\\Pics\\Arc.jpg");
    // A relative path that climbs upwards with ".." resolves to an empty path.
    EXPECT_EQ(ResolveResourcePath(".\\..\\..\\secret.jpg"), "");
    EXPECT_EQ(DefaultRainbowTexturePath(), ".\\Rainbows\\Rainbow1.jpg");

    // 'ApFl' relative to the base folder.
    SetPath(*VoGlobals::Get(), "ApFl", ".\\Content\\");
    // The parts are joined in order: the base folder C:\\Base, the content folder set above, then
    // the path itself with its leading ".\\" dropped.
    EXPECT_EQ(ResolveResourcePath(".\\Rainbows\\Arc.jpg"), "C:\\Base\\Content\\Rainbows\\Arc.jpg");

    // An empty path loads nothing and keeps the picture.
    VoRainbowData r;
    // The record has no path yet. The picture is put in by hand so that the checks can tell
    // whether loading kept it or removed it.
    r.TextureImage = Strip(2);
    LoadRainbowTexture(r);
    EXPECT_TRUE(r.TextureImage);
    r.RainbowTexturePath.Set("D:\\Pics\\Missing.jpg");
    // Unlike an empty path, a path whose file cannot be loaded clears the picture, so the record
    // does not go on showing a texture that its path no longer names.
    LoadRainbowTexture(r);
    EXPECT_FALSE(r.TextureImage);
}

TEST_F(RainbowLayer, RenderStepsCountEveryShapeThrice) {
    VoSmartPtr<VoEffectRainbow> e(new VoEffectRainbow());
    e->GetCurves().push_back(CurveThrough({{1, 2}, {3, 4}}, nullptr));
    e->GetCurves().push_back(CurveThrough({{1, 2}, {3, 4}}, nullptr));
    AddSegment(*e, {5, 6}, {70, 80}, VoSmartPtr<VoRainbowData>(new VoRainbowData()));
    VoRenderRequest request = RequestFor(64, 48);
    // Two curves and one segment make three shapes, 3 x 3 = 9 steps, plus the one step that an
    // effect without shapes has as well. The curves count although they have no record.
    EXPECT_EQ(e->CountRenderSteps(request), 10);
}

TEST_F(RainbowLayer, RescaleMapsAnchorsHandlesAndSegmentEnds) {
    VoSmartPtr<VoEffectRainbow> e(new VoEffectRainbow());
    VoBezierCurve curve;
    // The arguments are the anchor, the first handle and the second handle. Handles are positions
    // of their own, not offsets from the anchor, so they are scaled in the same way.
    curve.GetPoints().emplace_back(VoDPoint2d(10, 20), VoDPoint2d(5, 15), VoDPoint2d(15, 25));
    curve.GetPoints().emplace_back(VoDPoint2d(100, 200), VoDPoint2d(90, 190), VoDPoint2d(110, 210));
    VoRainbowData r;
    r.RainbowSize.Set(44);
    VoSmartPtr<VoAuxiliaryData> copy;
    r.Clone(copy);
    curve.SetAuxData(copy);
    e->GetCurves().push_back(curve);
    AddSegment(*e, {5, 6}, {70, 80}, VoSmartPtr<VoRainbowData>(new VoRainbowData(r)));
    // The expected values are doubled in both directions, which matches a start at 640 x 480. The
    // second anchor (100, 200) becomes (200, 400) and its first handle (90, 190) becomes (180,
    // 380).
    e->ApplyResolutionChange(VoDPoint2d(1280, 960));

    const VoBezierPoint& p = e->GetCurves()[0].GetPoints()[1];
    EXPECT_EQ(p.Anchor, VoDPoint2d(200, 400));
    EXPECT_EQ(p.Handle1, VoDPoint2d(180, 380));
    EXPECT_EQ(p.Handle2, VoDPoint2d(220, 420));
    EXPECT_EQ(e->GetCurves()[0].GetPoints()[0].Handle1, VoDPoint2d(10, 30));
    EXPECT_EQ(e->GetSegments()[0].GetSegment().start, VoDPoint2d(10, 12));
    EXPECT_EQ(e->GetSegments()[0].GetSegment().end, VoDPoint2d(140, 160));
    // The size in the record is a setting and not a position, so it stays at 44.
    EXPECT_EQ(VoRainbowData::Of(e->GetCurves()[0].GetAuxData().Get())->RainbowSize.Get(), 44.0f);
}

TEST_F(RainbowLayer, ClonesOwnTheirRecordsAndShareTextures) {
    VoSmartPtr<VoEffectRainbow> e(new VoEffectRainbow());
    // The same record is handed to the curve and to the segment, so both shapes refer to one
    // picture. The last check relies on this.
    VoSmartPtr<VoRainbowData> r = Record(Strip(3));
    e->GetCurves().push_back(CurveThrough({{1, 2}, {30, 40}}, r.Get()));
    AddSegment(*e, {5, 6}, {70, 80}, r);
    e->CurveSettings.Opacity.Set(12);
    e->SegmentSettings.Seed.Set(3);
    // The state that is not part of a shape is moved off its initial values too, for example curve
    // mode from true to false, so a clone that merely starts fresh would fail.
    e->CurveMode = false;
    e->LastRenderSize = VoPoint(7, 8);
    e->LastRenderResolution = 99;
    e->MaskArea.Set(1118);
    e->Material.Get().silk.Set(0.4f);
    e->Antiglare.Set(0.5f);

    VoSmartPtr<VoLayer> cloned(e->Clone());
    auto* c = dynamic_cast<VoEffectRainbow*>(cloned.Get());
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->CurveSettings.Opacity.Get(), 12.0f);
    EXPECT_EQ(c->SegmentSettings.Seed.Get(), 3.0f);
    EXPECT_FALSE(c->CurveMode);
    EXPECT_EQ(c->LastRenderSize, VoPoint(7, 8));
    EXPECT_EQ(c->LastRenderResolution, 99.0);
    EXPECT_EQ(c->MaskArea.Get(), 1118u);
    EXPECT_FLOAT_EQ(c->Material.Get().silk.Get(), 0.4f);
    EXPECT_FLOAT_EQ(c->Antiglare.Get(), 0.5f);

    auto* source = VoRainbowData::Of(e->GetCurves()[0].GetAuxData().Get());
    auto* copy = VoRainbowData::Of(c->GetCurves()[0].GetAuxData().Get());
    ASSERT_NE(copy, nullptr);
    // The records must be separate objects while the picture inside them is the same one. Writing
    // opacity 1 into the copy then has to leave the source at 60.
    EXPECT_NE(copy, source);
    EXPECT_EQ(copy->TextureImage.Get(), source->TextureImage.Get());
    copy->Opacity.Set(1);
    EXPECT_EQ(source->Opacity.Get(), 60.0f);
    auto* segmentCopy = VoRainbowData::Of(c->GetSegments()[0].GetAuxData());
    EXPECT_NE(segmentCopy, VoRainbowData::Of(e->GetSegments()[0].GetAuxData()));
    EXPECT_EQ(segmentCopy->TextureImage.Get(), source->TextureImage.Get());
}

TEST_F(RainbowLayer, PrototypeIsOfferedByClassName) {
    // Module start is triggered only if the class is not in the list yet, so the test does not
    // depend on whether the modules were started before it.
    if (!PrototypeListHasClass(EffectPrototypes(), "VoEffectRainbow")) ModuleInit::StartLate();
    EXPECT_TRUE(PrototypeListHasClass(EffectPrototypes(), "VoEffectRainbow"));
}

}  // namespace
