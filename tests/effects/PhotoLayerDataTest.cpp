// The photo data of placements: ids, clones, streaming; and the placement tool's edit payload.
#include <gtest/gtest.h>

#include "SpecialLayerTestSupport.h"
#include "effects/special/VoAuxiliaryColorSetting.h"
#include "effects/special/VoPhotoLayerData.h"
#include "render/placements/VoPlacementActionData.h"

namespace {

using special_test::FlatPicture;
using special_test::Px;
using special_test::RoundTrip;
using special_test::StartUpOnce;
using special_test::TextOf;

// Checks which parts of a photo record travel with it when it is cloned, copied, streamed or
// wrapped as an edit payload. Placed fills path, type, picture, outline and transform with
// non-default values, so a dropped part stands out against an empty default. Clone and CopyFrom
// carry the id and the transform, CloneAll adds the picture, path, type and outline, and streaming
// carries path, type and transform but leaves the id to the reader. Ids come from a running
// counter, so the tests compare them with one another and not with fixed numbers.
VoSmartPtr<VoPhotoLayerData> Placed() {
    VoSmartPtr<VoPhotoLayerData> d(new VoPhotoLayerData());
    d->SourcePath.Set("C:\\Pictures\\frame.png");
    d->SourceType.Set('F');
    d->ImageRef() = FlatPicture(4, 3, Px(1, 2, 3));
    d->Outline().push_back(VoDPoint2d(5, 6));
    VoSimpleTransform& t = d->GetImagePlace();
    t.Center = VoDPoint2d(40, 30);
    t.Rotation = 0.25;
    t.Scale = VoDPoint2d(200, -50);
    t.Aspect = 4;
    return d;
}

TEST(PhotoLayerData, IdsCountOnAndClonesKeepThem) {
    StartUpOnce();
    VoSmartPtr<VoPhotoLayerData> a(new VoPhotoLayerData()), b(new VoPhotoLayerData());
    // Declarators are initialised from left to right, so a draws its id before b. Another record
    // created between the two would break the count.
    EXPECT_EQ(b->GetId(), a->GetId() + 1);
    EXPECT_EQ(NextPhotoDataId(), b->GetId() + 1);

    VoSmartPtr<VoPhotoLayerData> source = Placed();
    VoSmartPtr<VoAuxiliaryData> copy;
    source->Clone(copy);
    auto* clone = dynamic_cast<VoPhotoLayerData*>(copy.Get());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetId(), source->GetId());
    EXPECT_EQ(clone->GetImagePlace(), source->GetImagePlace());
    EXPECT_EQ(clone->GetImagePlace().Aspect, 4);
    EXPECT_FALSE(clone->ImageRef());
    EXPECT_EQ(clone->SourcePath.Get(), "");
    EXPECT_TRUE(clone->Outline().empty());

    VoSmartPtr<VoPhotoLayerData> all = source->CloneAll();
    EXPECT_EQ(all->GetId(), source->GetId());
    // Equal addresses show that the picture is shared and not duplicated, so a pixel changed
    // through one record is changed for both.
    EXPECT_EQ(all->ImageRef().Get(), source->ImageRef().Get());
    EXPECT_EQ(all->SourcePath.Get(), "C:\\Pictures\\frame.png");
    EXPECT_EQ(all->SourceType.Get(), 'F');
    EXPECT_EQ(all->Outline().size(), 1u);
    EXPECT_EQ(all->GetImagePlace().Aspect, 4);
    // Through the sub-placement interface.
    VoSubplacement& sub = *all;
    EXPECT_EQ(sub.GetSubTransform().Center, VoDPoint2d(40, 30));
}

TEST(PhotoLayerData, CopyFromAnotherKindChangesNothing) {
    VoSmartPtr<VoPhotoLayerData> d = Placed();
    const int32_t id = d->GetId();
    // A colour setting is auxiliary data too, so the call compiles; the kind is told apart at run
    // time and a mismatch leaves the id and transform standing.
    VoAuxiliaryColorSetting other;
    d->CopyFrom(other);
    EXPECT_EQ(d->GetId(), id);
    EXPECT_EQ(d->GetImagePlace().Center, VoDPoint2d(40, 30));
    VoPhotoLayerData fresh;
    fresh.CopyFrom(*d);
    EXPECT_EQ(fresh.GetId(), id);
    EXPECT_EQ(fresh.GetImagePlace().Scale, VoDPoint2d(200, -50));
    EXPECT_FALSE(fresh.ImageRef());
}

TEST(PhotoLayerData, DefaultsWriteAnEmptyGroupAndValuesRoundTrip) {
    StartUpOnce();
    VoPhotoLayerData plain;
    // Fields still at their defaults are left out of the stream, so their names must not turn up
    // in the text.
    const std::string text = TextOf(plain);
    EXPECT_EQ(text.find("SourcePath"), std::string::npos) << text;
    EXPECT_EQ(text.find("SourceType"), std::string::npos) << text;
    EXPECT_EQ(text.find("ImagePlace"), std::string::npos) << text;
    VoSmartPtr<VoPhotoLayerData> d = Placed();
    for (bool textForm : {true, false}) {
        VoSmartPtr<VoPhotoLayerData> back = RoundTrip<VoPhotoLayerData>(*d, textForm);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->SourcePath.Get(), "C:\\Pictures\\frame.png");
        EXPECT_EQ(back->SourceType.Get(), 'F');
        EXPECT_EQ(back->GetImagePlace(), d->GetImagePlace());
        // Neither the picture nor the outline is streamed; the id is the reader's own.
        EXPECT_FALSE(back->ImageRef());
        EXPECT_TRUE(back->Outline().empty());
        EXPECT_NE(back->GetId(), d->GetId());
    }
}

TEST(PlacementActionData, HoldsTheOldPlacementWithItsOwnSettings) {
    VoPlacement p;
    p.transform.Center = VoDPoint2d(7, 8);
    p.auxData = Placed();
    // Set to true so that the check below sees a flag the payload dropped, not one that was false
    // from the start.
    p.Selected = true;
    VoSmartPtr<VoPlacementActionData> data(new VoPlacementActionData(2));
    data->SetPlacement(p);
    EXPECT_EQ(data->GetValue(), 2);
    EXPECT_EQ(data->GetPlacement().transform.Center, VoDPoint2d(7, 8));
    EXPECT_FALSE(data->GetPlacement().Selected);
    ASSERT_TRUE(data->GetPlacement().auxData);
    // Different addresses mean the payload has its own settings object, so a later edit of the
    // live placement's record does not alter the remembered one.
    EXPECT_NE(data->GetPlacement().auxData.Get(), p.auxData.Get());
}

}  // namespace
