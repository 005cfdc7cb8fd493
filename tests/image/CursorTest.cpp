/*
 * Checks that a cursor's data can be copied and applied through a globally registered builder, and
 * that the maximum cursor size can be overridden.
 */
#include <gtest/gtest.h>

#include "image/core/VoTypedImage.h"
#include "image/cursor/VoCursor.h"

namespace {
// Records its calls and clears the rebuild flag, so the test can tell which cursor reached it.
struct CountingBuilder : VoCursorBuilder {
    int applied = 0;
    VoImage* image = nullptr;
    void Apply(VoCursor& cursor) override {
        ++applied;
        image = cursor.GetImage();
        cursor.SetNeedsRebuild(false);
    }
};
}  // namespace

TEST(VoCursor, DataPartCopiesAndAppliesThroughTheBuilder) {
    VoCursor cursor("Cursor", FourCC("HAIR"));
    EXPECT_FALSE(cursor.IsFetched());
    EXPECT_TRUE(cursor.NeedsRebuild());
    cursor.SetCursorID(0);
    EXPECT_TRUE(cursor.IsFetched()) << "id 0: built from the image, nothing to look up";
    VoSmartPtr<VoImage> image(new VoTypedImage<PxRgbaBytes>(32, 32));
    // Cleared first, so the flag found set below must come from SetImage.
    cursor.SetNeedsRebuild(false);
    cursor.SetImage(image.Get());
    // One reference belongs to the smart pointer, the other to the cursor.
    EXPECT_EQ(image->GetRefCount(), 2u);
    EXPECT_TRUE(cursor.NeedsRebuild());
    cursor.Apply();  // no builder: nothing happens

    CountingBuilder builder;
    SetCursorBuilder(&builder);
    VoCursor copy;
    copy.CopyFrom(cursor);
    EXPECT_EQ(copy.GetName(), "Cursor");
    EXPECT_EQ(copy.GetImage(), image.Get());
    copy.Apply();
    // The builder lives in this stack frame, so it is unregistered before the test ends.
    SetCursorBuilder(nullptr);
    EXPECT_EQ(builder.applied, 1);
    EXPECT_EQ(builder.image, image.Get());
    EXPECT_FALSE(copy.NeedsRebuild());
    EXPECT_TRUE(cursor.NeedsRebuild()) << "the source's flags are its own";
}

TEST(VoCursor, MaxCursorSizeCanBeOverridden) {
    EXPECT_EQ(MaxCursorSize(), 128);
    SetMaxCursorSizeOverride(32);
    EXPECT_EQ(MaxCursorSize(), 32);
    // Zero removes the override.
    SetMaxCursorSizeOverride(0);
    EXPECT_EQ(MaxCursorSize(), 128);
}
