// A real document: a 12-megapixel picture with a photo layer over it, its picture placed, turned and
// sized; saved to a file and opened again, and recorded in undo snapshots, undone and redone.
#include <gtest/gtest.h>

#include <cstdint>

#include "EffectTestSupport.h"
#include "SpecialLayerTestSupport.h"
#include "core/streamers/VoStreamerRvo.h"
#include "core/streaming/VoFileStream.h"
#include "document/layers/LoadImageFile.h"
#include "document/layers/VoImageLayer.h"
#include "document/model/VoDocument.h"
#include "document/undo/VoUndo.h"
#include "effects/special/VoPhotoLayer.h"

namespace {

using special_test::Px;
using special_test::Restored;
using special_test::RgbaAt;
using special_test::SameRgba;
using special_test::Snapshot;
using special_test::StartUpOnce;
using special_test::ViewRequest;

using effect_test::EffectSettings;

// 4000 x 3000 is 12 million pixels, at 4 bytes each the 48 MB named below.
constexpr int32_t kDocW = 4000, kDocH = 3000;

// FNV-1a over the composite's bytes: the renders are compared without keeping 48 MB copies.
uint64_t Digest(const VoImage& image) {
    uint64_t h = 1469598103934665603ull;
    for (int32_t y = 0; y < image.GetHeight(); ++y)
        for (int32_t x = 0; x < image.GetWidth(); ++x) {
            const PxRgbaBytes p = RgbaAt(image, x, y);
            // The channels are taken by name in a fixed order, so the digest does not depend on
            // how the image lays them out in memory.
            for (uint8_t b : {p.r, p.g, p.b, p.a})
                h = (h ^ b) * 1099511628211ull;
        }
    return h;
}

uint64_t Rendered(VoDocument& doc) {
    VoRenderRequest r = ViewRequest(kDocW, kDocH);
    VoImagePtr out = doc.RenderComposite(r);
    // EXPECT and an early return, because the ASSERT macros work only in functions returning void.
    // The 0 that comes back after a failure never hides it: the test is already marked as failed.
    EXPECT_TRUE(out);
    if (!out) return 0;
    EXPECT_EQ(out->GetWidth(), kDocW);
    return Digest(*out);
}

// Looks only at the document's direct sublayers and gives the first photo layer, or null. The
// pointer is borrowed from the document and must not outlive it.
VoPhotoLayer* PhotoOf(VoDocument& doc) {
    for (const VoLayerPtr& layer : doc.Layers()->SubLayers())
        if (auto* photo = dynamic_cast<VoPhotoLayer*>(layer.Get())) return photo;
    return nullptr;
}

struct PhotoDocument : EffectSettings {};

TEST_F(PhotoDocument, SavesReopensUndoesAndRedoesWithTheSameRender) {
    StartUpOnce();
    // The placed picture, on disk: bands of colour with a dark frame, so a lost picture shows.
    VoImagePtr placed(new VoTypedImageRgbaBytes(640, 480));
    for (int32_t y = 0; y < 480; ++y)
        for (int32_t x = 0; x < 640; ++x) {
            // The dark frame is 8 pixels wide on each side: 0 to 7 and 632 to 639 across.
            const bool frame = x < 8 || y < 8 || x >= 632 || y >= 472;
            const PxRgbaBytes p = frame ? Px(10, 10, 10, 255)
                                        : Px(static_cast<uint8_t>(x * 255 / 639), static_cast<uint8_t>(y / 2),
                                             static_cast<uint8_t>((x / 40) % 2 ? 220 : 40), 255);
            placed->SetPixelRgbaBytes(&p, x, y);
        }
    const std::string picturePath = ResourcePath("placed.png");
    ASSERT_TRUE(effect_test::WritePng(placed.Get(), picturePath));

    VoDocument doc;
    doc.SetPixelSize(VoPoint(kDocW, kDocH));
    VoSmartPtr<VoImageLayer> base(new VoImageLayer());
    VoImagePtr image(new VoTypedImageRgbaBytes(kDocW, kDocH));
    for (int32_t y = 0; y < kDocH; ++y)
        for (int32_t x = 0; x < kDocW; ++x) {
            // The divisors keep both ramps within a byte: 3999 / 16 and 2999 / 12 are both 249.
            const PxRgbaBytes p = Px(static_cast<uint8_t>(x / 16), static_cast<uint8_t>(y / 12), 128);
            image->SetPixelRgbaBytes(&p, x, y);
        }
    base->SetSourceImage(image.Get());
    VoSmartPtr<VoPhotoLayer> photo(new VoPhotoLayer());
    photo->SetResolution(VoDPoint2d(kDocW, kDocH));
    photo->PhotoPath.Set(picturePath);
    // The picture is read back from the file, not taken from memory, so the layer holds what its
    // path names.
    photo->PictureRef() = LoadImageFile(picturePath, false, false);
    ASSERT_TRUE(photo->GetPicture());
    // Has to come before GetPlacements()[0] below, which needs a first placement to exist.
    photo->EnsureFirstPlacement(kDocW, kDocH, image.Get());
    VoSimpleTransform& t = photo->GetPlacements()[0].transform;
    t.Center = VoDPoint2d(2100, 1400);
    t.Rotation = 0.3;
    t.Scale = VoDPoint2d(2400, 1800);
    // Centre, rotation and scale are written directly, so Update follows before anything is
    // rendered, as it does after the later change of rotation.
    t.Update();
    photo->PhotoContrast = 50;
    photo->PhotoBrightness = 20;
    photo->PhotoOpacity = 90;
    // The order of appending is the stacking order: the base first, the photo over it.
    doc.Layers()->AppendSubLayer(base.Get());
    doc.Layers()->AppendSubLayer(photo.Get());

    const uint64_t first = Rendered(doc);
    // The picture shows: the centre of the placement is the placed picture's centre, not the base.
    {
        VoRenderRequest r = ViewRequest(kDocW, kDocH);
        VoImagePtr out = doc.RenderComposite(r);
        ASSERT_TRUE(out);
        EXPECT_FALSE(SameRgba(RgbaAt(*out, 2100, 1400), RgbaAt(*image, 2100, 1400)));
        // Turned by 0.3, the 2400 x 1800 placement reaches left to about 2100 - 1412 = 688 and up
        // to about 1400 - 1214 = 186, so (10, 10) is still bare base.
        EXPECT_TRUE(SameRgba(RgbaAt(*out, 10, 10), RgbaAt(*image, 10, 10)));
    }

    // Saved to a file and opened again.
    const std::string file = ResourcePath("harbour.evo");
    {
        // The block limits the writing stream's life, so its smart pointer is gone before the file
        // is opened for reading.
        VoSmartPtr<VoFileStream> out(new VoFileStream(CP_FileSpec(file)));
        out->Create();
        out->Open(os::GENERIC_READ | os::GENERIC_WRITE);
        ASSERT_TRUE(VoStreamerRvo().Write(*out, &doc, VoEmptyStreamingInfo(), 0));
    }
    {
        VoSmartPtr<VoFileStream> in(new VoFileStream(CP_FileSpec(file)));
        in->Open(os::GENERIC_READ);
        VoSmartPtr<VoStreamable> result;
        VoStreamerRvo().Read(*in, result, VoEmptyStreamingInfo(), 0);
        // The reader gives a general streamable; a result of another type ends as null here and
        // stops the test.
        VoSmartPtr<VoDocument> back = VoSmartCast<VoDocument>(result);
        ASSERT_TRUE(back);
        VoPhotoLayer* reopened = PhotoOf(*back);
        ASSERT_NE(reopened, nullptr);
        ASSERT_TRUE(reopened->GetPicture());
        // The width is the placed picture's own 640, not the document's 4000: the picture comes
        // back at its full size.
        EXPECT_EQ(reopened->GetPicture()->GetWidth(), 640);
        EXPECT_EQ(reopened->PhotoPath.Get(), picturePath);
        EXPECT_EQ(Rendered(*back), first);
    }

    // Undo and redo through snapshots.
    VoUndo undo;
    VoUndoStep a;
    // Each snapshot holds a whole state: a the document before the change, b after it. Undoing
    // from b therefore gives a, and redoing gives b again.
    a.Snapshot = Snapshot(doc);
    undo.Push(a);
    photo->PhotoContrast = 0;
    photo->GetPlacements()[0].transform.Rotation = -0.2;
    photo->GetPlacements()[0].transform.Update();
    // The members were changed directly, so the layer is marked dirty before the next render; the
    // check on the digests below shows that the change was drawn.
    photo->SetDirty(true, true);
    const uint64_t second = Rendered(doc);
    EXPECT_NE(second, first);
    VoUndoStep b;
    b.Snapshot = Snapshot(doc);
    undo.Push(b);

    VoUndoStep step;
    ASSERT_TRUE(undo.Undo(step));
    // The snapshot is rebuilt as a new document and the edited one is left alone, so the digest
    // tests what the snapshot holds.
    std::unique_ptr<VoDocument> undone = Restored(*step.Snapshot, VoPoint(kDocW, kDocH));
    ASSERT_NE(PhotoOf(*undone), nullptr);
    EXPECT_TRUE(PhotoOf(*undone)->GetPicture());
    EXPECT_EQ(Rendered(*undone), first);
    ASSERT_TRUE(undo.Redo(step));
    std::unique_ptr<VoDocument> redone = Restored(*step.Snapshot, VoPoint(kDocW, kDocH));
    EXPECT_TRUE(PhotoOf(*redone)->GetPicture());
    EXPECT_EQ(Rendered(*redone), second);
}

}  // namespace
