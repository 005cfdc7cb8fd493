// A layered document saved in the binary encoding keeps its whole layer tree, as the text encoding does.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "DocumentTestSupport.h"
#include "core/streamers/VoStreamerRegistry.h"
#include "core/streamers/VoStreamerRvo.h"
#include "document/layers/VoLayerManager.h"
#include "document/layers/VoMaskLayer.h"
#include "document/model/VoDocument.h"
#include "platform/CP_BaseException.h"
#include "support/ByteStream.h"

namespace {

// A group of an image layer, a nested group holding a mask and an image, and a plain layer; an image
// layer above the group. Every streamed layer member takes a value other than its default somewhere.
void FillLayers(VoDocument& doc) {
    VoLayerPtr group(new VoLayer(kLayerKindGroup));
    group->SetName("Group of layers");
    group->SetOpacity(0.5f);
    group->SetComposite(false);

    VoSmartPtr<VoImageLayer> picture = ImageLayerWith(Picture(3, 2, Rgba(10, 20, 30, 255)), VoPoint(4, 5));
    picture->SetKind(kLayerKindBase);
    picture->SetOffset(VoPoint(-1, 2));
    // The crop rectangle is smaller than the 3 x 2 picture, so it cannot be confused with the
    // picture's full area.
    picture->SetCropping(VoRect(0, 0, 2, 1), true);
    picture->SetRetain(3);
    group->AppendSubLayer(picture.Get());

    VoLayerPtr nested(new VoLayer(kLayerKindGroup));
    nested->SetName("Nested");
    VoSmartPtr<VoMaskLayer> mask(new VoMaskLayer());
    // The name contains a comment marker, which the text reader must take as part of the string.
    mask->SetName("Mask // not a comment");
    mask->SetVisible(false, nullptr);
    nested->AppendSubLayer(mask.Get());
    // The temporary smart pointer is gone at the end of this statement, so the parent has to take
    // its own reference during the call. The other layers depend on the same rule once this
    // function returns.
    nested->AppendSubLayer(ImageLayerWith(Picture(1, 4, Rgba(1, 2, 3, 4))).Get());
    group->AppendSubLayer(nested.Get());

    VoLayerPtr plain(new VoLayer());
    plain->SetOpacity(0.125f);
    group->AppendSubLayer(plain.Get());

    doc.Layers()->AppendSubLayer(group.Get());
    VoSmartPtr<VoImageLayer> top = ImageLayerWith(Picture(2, 2, Rgba(200, 100, 50, 25)));
    top->SetName("Top");
    doc.Layers()->AppendSubLayer(top.Get());
}

std::string Saved(VoDocument& doc, bool text) {
    VoMemoryStream s;
    if (text) UseTextEncoding(s);
    s.Open();
    VoStreamerRvo streamer;
    EXPECT_TRUE(streamer.Write(s, &doc, VoEmptyStreamingInfo(), 0));
    // The length is passed explicitly because binary data can contain zero bytes, which would
    // otherwise end the string early.
    return std::string(reinterpret_cast<const char*>(s.Data()), s.GetLength());
}

// Nobody tells the reader which encoding to expect: the data itself begins with RVOT for text or
// RVOP for binary. The result is null when nothing was delivered or the object is not a document,
// and exceptions from damaged data pass through to the caller.
VoSmartPtr<VoDocument> Opened(const std::string& bytes) {
    auto s = test_support::StreamOf(bytes);
    VoSmartPtr<VoStreamable> result;
    VoStreamerRvo().Read(*s, result, VoEmptyStreamingInfo(), 0);
    return VoSmartCast<VoDocument>(result);
}

}  // namespace

TEST(BinaryDocument, LayerTreeSurvivesBothEncodings) {
    // These tests have no fixture, so each one that streams a document starts the modules itself
    // and can also run alone.
    if (!ModuleInit::HasRun()) ModuleInit::RunAll();
    VoDocument doc;
    doc.SetName("Harbour");
    doc.SetPixelSize(VoPoint(8, 8));
    FillLayers(doc);
    for (bool text : {false, true}) {
        SCOPED_TRACE(text ? "text" : "binary");
        const std::string bytes = Saved(doc, text);
        EXPECT_EQ(bytes.substr(0, 4), text ? "RVOT" : "RVOP");
        VoSmartPtr<VoDocument> back = Opened(bytes);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->NameRef(), "Harbour");
        EXPECT_EQ(back->GetPixelSize(), VoPoint(8, 8));
        ExpectSameLayer(*doc.Layers(), *back->Layers(), false);
    }
}

TEST(BinaryDocument, DamagedLayerStackIsReported) {
    if (!ModuleInit::HasRun()) ModuleInit::RunAll();
    VoDocument doc;
    FillLayers(doc);
    const std::string bytes = Saved(doc, false);
    // The layer stack follows the 26 bytes of tag, description and version.
    VoMemoryStream stack;
    stack.Open();
    doc.Layers()->WriteTo(stack);
    const size_t stackEnd = 26 + stack.GetLength();
    // Proves that the stack really starts at byte 26 before the loops below depend on that offset.
    // If the header changes, the test stops here instead of cutting in the wrong places.
    ASSERT_EQ(bytes.substr(26, stack.GetLength()),
              std::string(reinterpret_cast<const char*>(stack.Data()), stack.GetLength()));
    // Each of these cuts removes at least the last byte of the layer stack, so opening must throw,
    // and not just return null.
    for (size_t cut = 27; cut < stackEnd; ++cut)
        EXPECT_THROW(Opened(bytes.substr(0, cut)), CP_RuntimeException) << cut;
    // Past the stack the body's plain values read what is there; nothing crashes.
    for (size_t cut = stackEnd; cut < bytes.size(); ++cut) {
        // Both outcomes are accepted here, a document or one of the library's own exceptions. Any
        // other exception still fails the test.
        try {
            Opened(bytes.substr(0, cut));
        } catch (const CP_BaseException&) {
        }
    }
}

TEST(DamagedDocument, EveryCutOfATextOrBinaryDocumentIsRefused) {
    // Cut anywhere, the body or its end mark is missing: never part of a document taken for the whole.
    if (!ModuleInit::HasRun()) ModuleInit::RunAll();
    VoDocument doc;
    doc.SetPixelSize(VoPoint(8, 8));
    FillLayers(doc);
    for (bool text : {false, true}) {
        SCOPED_TRACE(text ? "text" : "binary");
        const std::string bytes = Saved(doc, text);
        // The uncut data must open first. Otherwise a reader that refused everything would pass
        // the loop below.
        ASSERT_TRUE(Opened(bytes));
        // Whatever the cut, the reader throws or delivers nothing.
        for (size_t cut = 27; cut < bytes.size(); cut += text ? 1 : 3) {
            bool refused = false;
            try {
                refused = !Opened(bytes.substr(0, cut));
            } catch (const CP_RuntimeException&) {
                // Only this exception type counts as a refusal. A different one leaves the loop
                // and fails the test.
                refused = true;
            }
            EXPECT_TRUE(refused) << cut << " of " << bytes.size();
        }
    }
}

TEST(DamagedDocument, SizesAndPlacesNoPictureHasAreRefused) {
    if (!ModuleInit::HasRun()) ModuleInit::RunAll();
    struct Case {
        const char* name;
        VoPoint size;
        VoPoint offset;
        bool refused;
    };
    // The largest picture has 16384 * 16384 = 268,435,456 pixels. A height of 2,147,483,647 with a
    // width of 10 gives a product too big for 32 bits. The same width with no height gives a
    // product of 0, so a check of the pixel count alone would let it through.
    const Case cases[] = {
        {"an ordinary document", VoPoint(640, 480), VoPoint(-20, 30), false},
        {"the largest picture, 16384 x 16384", VoPoint(16384, 16384), VoPoint(), false},
        {"one pixel more than the largest picture", VoPoint(16384, 16385), VoPoint(), true},
        {"a height of 2,147,483,647", VoPoint(10, 2147483647), VoPoint(), true},
        {"a width of 2,147,483,647 and no height", VoPoint(2147483647, 0), VoPoint(), true},
        {"a layer offset of 2,147,483,647", VoPoint(10, 10), VoPoint(2147483647, 0), true},
        {"a layer offset of -2,147,483,648", VoPoint(10, 10), VoPoint(0, INT32_MIN), true},
        {"a layer offset at the largest picture's side", VoPoint(10, 10), VoPoint(268435456, 0), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VoDocument doc;
        doc.SetWidth(c.size.x);
        doc.SetHeight(c.size.y);
        // The layer's picture is a plain 2 x 2 in each case, so a refusal can only come from the
        // document size or the layer offset.
        VoSmartPtr<VoImageLayer> layer = ImageLayerWith(Picture(2, 2, Rgba(1, 2, 3, 255)));
        layer->SetOffset(c.offset);
        doc.Layers()->AppendSubLayer(layer.Get());
        for (bool text : {false, true}) {
            SCOPED_TRACE(text ? "text" : "binary");
            // Saving succeeds even for the sizes and offsets to be refused. The limits are tested
            // when the data is opened.
            const std::string bytes = Saved(doc, text);
            if (c.refused) {
                EXPECT_THROW(Opened(bytes), CP_RuntimeException);
            } else {
                VoSmartPtr<VoDocument> back = Opened(bytes);
                ASSERT_TRUE(back);
                EXPECT_EQ(back->GetPixelSize(), c.size);
            }
        }
    }
}

TEST(DamagedDocument, StoredRectanglesAtTheEndsOfTheNumbersGiveTheirTrueSpan) {
    struct Case {
        VoRect rect;
        int32_t width, height;  // of a 100 x 50 document
    };
    // The spans need more than 32 bits. From INT32_MIN to 0 is 2,147,483,648, one more than an
    // int32_t can hold, and the document's own size is used instead. The reversed rectangle spans
    // -4,294,967,295, which is held at INT32_MIN, where a 32-bit subtraction would wrap round to
    // 1.
    const Case cases[] = {
        {VoRect(0, 0, 40, 30), 40, 30},
        // Spans beyond 2^31: the document's own size.
        {VoRect(INT32_MIN, INT32_MIN, 0, 0), 100, 50},
        {VoRect(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX), 100, 50},
        // Reversed: a negative span, which no render draws.
        {VoRect(INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN), INT32_MIN, INT32_MIN},
    };
    for (const Case& c : cases) {
        VoDocument doc;
        doc.SetWidth(100);
        doc.SetHeight(50);
        doc.SetDocumentRect(c.rect.left, c.rect.top, c.rect.right, c.rect.bottom);
        EXPECT_EQ(doc.GetVisibleWidth(), c.width) << c.rect.left << " " << c.rect.right;
        EXPECT_EQ(doc.GetVisibleHeight(), c.height) << c.rect.top << " " << c.rect.bottom;
    }
}
