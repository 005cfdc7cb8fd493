/*
 * Builds small layer trees in memory and checks the rules that hold between a layer and its
 * sub-layers. Sub-layers are kept bottom first, and the iterator walks them in either direction;
 * inserting, removing and hiding are checked through the order of that walk. Positions, bounds and
 * dirty areas are in the coordinates of the whole picture, with rectangles that include their
 * right and bottom edge. Cloning, the choice of the picture to show and reading a pixel are tested
 * on single layers and small groups.
 */
#include <gtest/gtest.h>

#include <vector>

#include "DocumentTestSupport.h"
#include "document/layers/VoLayerIterator.h"

namespace {

VoLayerPtr Named(const char* name, VoID kind = 0) {
    VoLayerPtr layer(new VoLayer(kind));
    layer->SetName(name);
    return layer;
}

// Lists the names in the order visited, the root included.
std::vector<VoString> Walk(VoLayer* root, bool topDown) {
    std::vector<VoString> names;
    for (VoLayerIterator it(root, topDown); !it.IsDone();) {
        names.push_back(it.CurrentLayer()->GetName());
        // The step has to match the direction given to the constructor, which decides where the
        // walk starts.
        topDown ? it.NextTopDown() : it.NextBottomUp();
    }
    return names;
}

// R holds A (with A1, A2 above it) and B above A.
struct TwoLevelTree : ::testing::Test {
    // The fixture holds its own reference to each layer, so a layer taken out of the tree can
    // still be examined.
    VoLayerPtr r = Named("R"), a = Named("A"), a1 = Named("A1"), a2 = Named("A2"), b = Named("B");
    void SetUp() override {
        r->AppendSubLayer(a);
        a->AppendSubLayer(a1);
        a->AppendSubLayer(a2);
        r->AppendSubLayer(b);
    }
};

TEST(LayerBase, NewLayerIsEmptyAndDirty) {
    VoLayer layer;
    VoPoint size;
    VoRect bounds, dirty;
    EXPECT_EQ(layer.GetSize(size), VoPoint(0, 0));
    EXPECT_TRUE(layer.GetBounds(bounds).IsEmpty());
    // A new layer is dirty although its dirty rectangle is empty: the two are separate answers.
    EXPECT_TRUE(layer.IsDirty());
    EXPECT_TRUE(layer.GetDirtyRect(dirty));
    EXPECT_TRUE(dirty.IsEmpty());
    EXPECT_EQ(layer.GetRootLayer(), &layer);
    VoRect crop;
    // Without a cropping the call returns false but still fills in a default rectangle.
    EXPECT_FALSE(layer.GetCropping(crop));
    EXPECT_EQ(crop, VoRect(0, 0, 1000, 1000));
}

TEST(LayerBase, BoundsUniteTheSubLayers) {
    VoSmartPtr<VoImageLayer> layer = ImageLayerWith(Picture(10, 4, Rgba(1, 2, 3, 255)), VoPoint(5, 7));
    VoRect bounds;
    // Right is 5 + 10 - 1 = 14 and bottom 7 + 4 - 1 = 10.
    EXPECT_EQ(layer->GetBounds(bounds), VoRect(5, 7, 14, 10));
    VoSmartPtr<VoImageLayer> sub = ImageLayerWith(Picture(3, 3, Rgba(1, 2, 3, 255)));
    layer->AppendSubLayer(sub);
    // The sub-layer covers (0, 0) to (2, 2), which moves only the left and top edges of the union.
    EXPECT_EQ(layer->GetBounds(bounds), VoRect(0, 0, 14, 10));
    EXPECT_EQ(sub->GetParent(), layer.Get());
    EXPECT_EQ(sub->GetRootLayer(), layer.Get());
}

TEST(LayerBase, DirtyRectangleStates) {
    VoLayer layer;
    // A new layer starts out dirty, so it is cleared first.
    layer.SetDirty(false, true);
    VoRect r;
    EXPECT_FALSE(layer.GetDirtyRect(r));
    EXPECT_TRUE(r.IsEmpty());
    EXPECT_FALSE(layer.IsDirty());
    layer.AddDirtyRect(VoRect(5, 5, 6, 6));
    EXPECT_TRUE(layer.GetDirtyRect(r));
    // The first rectangle after clearing is taken as it is. Uniting it with an empty one at the
    // origin would wrongly stretch it to (0, 0).
    EXPECT_EQ(r, VoRect(5, 5, 6, 6));
    layer.AddDirtyRect(VoRect(0, 0, 1, 1));
    layer.GetDirtyRect(r);
    // The second rectangle is united with the first, and the gap between them becomes dirty too.
    EXPECT_EQ(r, VoRect(0, 0, 6, 6));
    EXPECT_TRUE(layer.IsDirty());
}

TEST(LayerBase, LargeMovesReachTheSubLayers) {
    VoLayerPtr parent(new VoLayer()), child(new VoLayer());
    parent->AppendSubLayer(child);
    child->SetPosition(VoPoint(10, -10));
    parent->SetPosition(VoPoint(40000, -70000));
    VoPoint p;
    // The child moves by as much as its parent: 10 + 40000 and -10 - 70000. Both results lie
    // outside the range of 16 bits.
    EXPECT_EQ(child->GetPosition(p), VoPoint(40010, -70010));
}

TEST(LayerBase, OpaqueBounds) {
    struct Case {
        const char* what;
        uint8_t corners[4];
        uint8_t inner;
        VoRect expected;
    };
    // The 10 x 8 picture lies at (2, 3), so its full bounds end at 2 + 9 = 11 and 3 + 7 = 10. In
    // the second case the opaque corners are opposite ones, so the scan finds the full bounds as
    // well. The inner pixel (4, 4) lands at (6, 7).
    const Case cases[] = {
        {"three opaque corners: whole image", {255, 255, 255, 0}, 0, VoRect(2, 3, 11, 10)},
        {"two corners: scanned", {255, 0, 255, 0}, 0, VoRect(2, 3, 11, 10)},
        {"alpha 9 ignored", {0, 0, 0, 0}, 9, VoRect::kEmpty},
        {"alpha 10 counts", {0, 0, 0, 0}, 10, VoRect(6, 7, 6, 7)},
    };
    for (const Case& c : cases) {
        VoImagePtr picture = Picture(10, 8, Rgba(0, 0, 0, 0));
        // Clockwise from the top left, in the order of the corner values in each case.
        const VoPoint at[4] = {{0, 0}, {9, 0}, {9, 7}, {0, 7}};
        for (int i = 0; i < 4; ++i) {
            PxRgbaBytes p = Rgba(0, 0, 0, c.corners[i]);
            picture->SetPixelRgbaBytes(&p, at[i].x, at[i].y);
        }
        PxRgbaBytes p = Rgba(0, 0, 0, c.inner);
        picture->SetPixelRgbaBytes(&p, 4, 4);
        VoSmartPtr<VoImageLayer> layer = ImageLayerWith(picture, VoPoint(2, 3));
        VoRect r;
        layer->GetOpaqueBounds(r);
        if (c.expected.IsEmpty())
            EXPECT_TRUE(r.IsEmpty()) << c.what;
        else
            EXPECT_EQ(r, c.expected) << c.what;
    }
}

TEST_F(TwoLevelTree, IteratorOrders) {
    // Bottom-up, sub-layers come before the layer that holds them; top-down is the exact reverse.
    EXPECT_EQ(Walk(r, false), (std::vector<VoString>{"A1", "A2", "A", "B", "R"}));
    EXPECT_EQ(Walk(r, true), (std::vector<VoString>{"R", "B", "A", "A2", "A1"}));
    VoLayerPtr lone = Named("L");
    EXPECT_EQ(Walk(lone, false), std::vector<VoString>{"L"});
    EXPECT_EQ(Walk(lone, true), std::vector<VoString>{"L"});
}

TEST_F(TwoLevelTree, FindRecordsTheLayerVisitedBefore) {
    VoLayerIterator it(r, true);
    ASSERT_TRUE(it.Find(r, true, a1));
    // Top-down the walk is R, B, A, A2, A1, so A2 comes just before A1, and R just before B.
    EXPECT_EQ(it.LastVisitedLayer(), a2.Get());
    EXPECT_EQ(it.ParentLayer(), a.Get());
    ASSERT_TRUE(it.Find(r, true, b));
    EXPECT_EQ(it.LastVisitedLayer(), r.Get());
    VoLayerPtr stranger = Named("X");
    EXPECT_FALSE(it.Find(r, true, stranger));
}

TEST_F(TwoLevelTree, InsertAfterReachesOneLevelDown) {
    VoLayerPtr n = Named("N");
    r->InsertSubLayerAfter(n, a1);  // a1 lies in A: N goes directly above A
    ASSERT_EQ(r->SubLayers().size(), 3u);
    EXPECT_EQ(r->SubLayers()[1].Get(), n.Get());

    VoLayerPtr deep = Named("D"), deeper = Named("E");
    a1->AppendSubLayer(deep);
    r->InsertSubLayerAfter(deeper, deep);  // two levels down: nothing inserted, parent set
    EXPECT_EQ(r->SubLayers().size(), 3u);
    // The parent is set even though R does not list the layer, so a parent alone does not prove
    // that a layer is in the tree.
    EXPECT_EQ(deeper->GetParent(), r.Get());
}

TEST_F(TwoLevelTree, RemoveAndInsertBelowAtAnyDepth) {
    VoLayerPtr n = Named("N");
    ASSERT_TRUE(r->InsertSubLayerBelow(n, a2));
    // N went into A, beside A2, although the call was made on R.
    EXPECT_EQ(Walk(r, false), (std::vector<VoString>{"A1", "N", "A2", "A", "B", "R"}));
    ASSERT_TRUE(r->RemoveSubLayer(a1));
    EXPECT_EQ(Walk(r, false), (std::vector<VoString>{"N", "A2", "A", "B", "R"}));
    EXPECT_FALSE(r->RemoveSubLayer(a1));
    // A1 has just been removed, so there is no place to insert below.
    EXPECT_FALSE(r->InsertSubLayerBelow(n, a1));
    // A layer is not among its own sub-layers, so it cannot remove itself.
    EXPECT_FALSE(r->RemoveSubLayer(r));
}

TEST_F(TwoLevelTree, RemoveAllKeepsParentsAndMarksNothing) {
    // Cleared first, so that any marking by the removal would show.
    r->SetDirty(false, true);
    r->RemoveAllSubLayers();
    EXPECT_FALSE(r->HasSubLayers());
    // The removal goes down the tree: A loses A1 and A2 as well.
    EXPECT_FALSE(a->HasSubLayers());
    EXPECT_EQ(a->GetParent(), r.Get());
    EXPECT_FALSE(r->IsDirty());
}

TEST_F(TwoLevelTree, HidingMarksTheLayerBelowInTheWalk) {
    VoSmartPtr<VoImageLayer> pic = ImageLayerWith(Picture(4, 4, Rgba(9, 9, 9, 255)), VoPoint(1, 1));
    r->InsertSubLayerBelow(pic, b);
    b->SetDirty(false, true);
    a2->SetDirty(false, true);
    // The root is passed so that the walk can find the layer visited before the picture.
    pic->SetVisible(false, r);
    // Top-down, B (the sibling above, without sub-layers) comes just before the picture.
    VoRect dirty;
    EXPECT_TRUE(b->GetDirtyRect(dirty));
    // The marked area is that of the hidden picture: it starts at (1, 1) and ends at 1 + 4 - 1 =
    // 4.
    EXPECT_EQ(dirty, VoRect(1, 1, 4, 4));
    EXPECT_FALSE(a2->IsDirty());
}

TEST(LayerBase, CloneCopiesAllButSelectionExclusionAndBackdrop) {
    VoSmartPtr<VoImageLayer> layer = ImageLayerWith(Picture(2, 2, Rgba(4, 5, 6, 255)));
    layer->SetName("Pic");
    layer->SetKind(kLayerKindBase);
    layer->SetFlags(0x5);
    layer->SetNote("note");
    layer->SetSelected(true);
    layer->SetExcluded(true, nullptr);
    layer->SetBackdropImage(Picture(1, 1, Rgba(0, 0, 0, 0)).Get());
    layer->SetColorLabel(PxRgba64(1, 2, 65535, 4));
    layer->SetDirtyRect(VoRect(1, 1, 2, 2), true);
    layer->AppendSubLayer(VoLayerPtr(new VoLayer()));
    // Selection, exclusion and backdrop are set above to something other than their defaults, so
    // finding them unset in the clone shows they were left out.
    VoLayerPtr clone(layer->Clone());
    ASSERT_NE(dynamic_cast<VoImageLayer*>(clone.Get()), nullptr);
    EXPECT_EQ(clone->GetName(), "Pic");
    EXPECT_EQ(clone->GetKind(), kLayerKindBase);
    EXPECT_EQ(clone->GetFlags(), 0x5u);
    EXPECT_EQ(clone->NoteRef(), "note");
    EXPECT_EQ(clone->GetColorLabel().b, 65535);
    VoRect d;
    EXPECT_TRUE(clone->GetDirtyRect(d));
    EXPECT_EQ(d, VoRect(1, 1, 2, 2));
    EXPECT_FALSE(clone->IsSelected());
    EXPECT_FALSE(clone->IsExcluded());
    EXPECT_EQ(clone->GetBackdropImage(), nullptr);
    ASSERT_NE(clone->GetSourceImage(), nullptr);
    // The clone has an image of its own with the same pixels, so painting on one does not change
    // the other.
    EXPECT_NE(clone->GetSourceImage(), layer->GetSourceImage());
    EXPECT_EQ(PixelAt(*clone->GetSourceImage(), 1, 1).g, 5);
    ASSERT_EQ(clone->SubLayers().size(), 1u);
    // The copied sub-layer must point to the clone; a parent taken over from the source would lead
    // back into the old tree.
    EXPECT_EQ(clone->SubLayers()[0]->GetParent(), clone.Get());
}

TEST(LayerBase, DisplayAndTopImages) {
    VoLayerPtr group(new VoLayer(kLayerKindGroup));
    EXPECT_EQ(group->GetDisplayImage(), nullptr);
    VoImagePtr rendered = Picture(1, 1, Rgba(0, 0, 0, 0));
    group->SetRenderedImage(rendered);
    // Without a base layer the group shows its rendered picture.
    EXPECT_EQ(group->GetDisplayImage(), rendered.Get());
    VoSmartPtr<VoImageLayer> base = ImageLayerWith(Picture(2, 2, Rgba(1, 1, 1, 255)));
    group->AddBaseLayer(base, nullptr);
    EXPECT_EQ(base->GetKind(), kLayerKindBase);
    EXPECT_EQ(group->GetBaseImageLayer(), base.Get());
    // Once there is a base layer, its source image goes before the group's rendered picture.
    EXPECT_EQ(group->GetDisplayImage(), base->GetSourceImage());
    EXPECT_EQ(group->GetTopImage(), base->GetSourceImage());

    VoSmartPtr<VoImageLayer> plain = ImageLayerWith(Picture(2, 2, Rgba(1, 1, 1, 255)));
    plain->SetRenderedImage(rendered);
    // For a plain picture layer the source also goes before the rendered picture.
    EXPECT_EQ(plain->GetTopImage(), plain->GetSourceImage());
}

TEST(LayerBase, PixelColorInsideTheSourceOnly) {
    VoSmartPtr<VoImageLayer> layer = ImageLayerWith(Picture(2, 2, Rgba(7, 8, 9, 200)), VoPoint(3, 3));
    PxRgbaBytes p;
    // The 2 x 2 source lies at (3, 3), so the point (4, 4) is its last pixel (1, 1), and x = 5 is
    // already outside and gives alpha 0.
    EXPECT_EQ(layer->GetPixelColor(p, VoPoint(4, 4)).r, 7);
    EXPECT_EQ(layer->GetPixelColor(p, VoPoint(5, 4)).a, 0);
    VoLayer empty;
    // A layer without a source image gives a transparent pixel as well.
    EXPECT_EQ(empty.GetPixelColor(p, VoPoint(0, 0)).a, 0);
}

}  // namespace
