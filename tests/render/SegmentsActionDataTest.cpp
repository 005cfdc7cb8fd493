// The light-vector payloads edit the effect's own lists; the rectangle payload's start state.
#include <gtest/gtest.h>

#include "render/placements/VoSegmentsActionData.h"

namespace {

TEST(SegmentsActionDataTest, PayloadsPointAtTheListItself) {
    VoSegmentTriPlacements vectors;
    // The payload points at the list and takes no reference: the element added through it appears
    // in the original, and the count stays 1.
    VoTriSegmentsActionData tri(&vectors);
    tri.GetList()->emplace_back();
    EXPECT_EQ(vectors.size(), 1u);
    EXPECT_EQ(vectors.GetRefCount(), 1u);

    VoSegmentPlacements fades;
    VoSegmentsActionData two;
    EXPECT_EQ(two.GetList(), nullptr);
    // A payload made without a list answers null until one is set.
    two.SetList(&fades);
    EXPECT_EQ(two.GetList(), &fades);
}

// The owner of the list outlives its last holder's release while a payload still points into it.
TEST(SegmentsActionDataTest, PlacementPayloadKeepsTheOwnerOfTheList) {
    // Its destructor sets a flag that lives outside it, so the test can tell the moment of
    // deletion without touching freed memory.
    struct Owner : CP_M_ReferenceCounted {
        explicit Owner(bool* gone) : gone(gone) {}
        ~Owner() override { *gone = true; }
        VoPlacements list;
        bool* gone;
    };
    bool gone = false;
    auto* owner = new Owner(&gone);
    {
        // The third argument is the object to keep alive. The payload adds a reference to it, 1 to
        // 2, so the release below leaves one and the list inside stays valid.
        VoPhotoPlacementsActionData payload(&owner->list, true, owner);
        EXPECT_EQ(owner->GetRefCount(), 2u);
        owner->Release();
        EXPECT_FALSE(gone);
        payload.GetPlacements()->emplace_back();
        EXPECT_EQ(payload.GetPlacements()->size(), 1u);
        EXPECT_EQ(payload.GetKeeper(), owner);
    }
    // The end of the block destroyed the payload, which held the last reference, and the owner
    // went with it.
    EXPECT_TRUE(gone);

    VoPhotoPlacementsActionData unkept;
    EXPECT_EQ(unkept.GetPlacements(), nullptr);
    EXPECT_EQ(unkept.GetKeeper(), nullptr);
}

TEST(SegmentsActionDataTest, RectPayloadStartsAtTheOriginPixel) {
    VoActionDataRect r;
    // Values unlike the start state go in first, so that InitPayload has to reset them. It leaves
    // the first flag on and the second one off.
    r.SetRect(VoRect(1, 2, 3, 4));
    r.SetColor(PxRgba64{32896, 32896, 32896, 0});
    r.SetFlags(false, true);
    r.InitPayload();
    EXPECT_EQ(r.GetRect(), VoRect(0, 0, 0, 0));
    EXPECT_EQ(r.GetColor().r, 0);
    EXPECT_EQ(r.GetColor().a, 0);
    EXPECT_TRUE(r.GetFirstFlag());
    EXPECT_FALSE(r.GetSecondFlag());
}

}  // namespace
