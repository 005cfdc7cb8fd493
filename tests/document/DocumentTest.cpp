/*
 * Checks a document mainly by writing it to a memory stream, reading a new one back by class name
 * and comparing the two getter by getter. Both the text and the binary encoding go through the
 * same helpers, so a value lost in one of them shows up as a mismatch in that pass. The remaining
 * tests call the document directly: size clamping, memory size text, numbering counters, render
 * preparation and cloning. RoundTrip runs the module initialisation on first use, and a test that
 * builds its own streams has to do that itself.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "DocumentTestSupport.h"
#include "document/layers/VoLayerManager.h"
#include "document/layers/VoMaskLayer.h"
#include "document/model/VoDocument.h"
#include "platform/CP_BaseException.h"

namespace {

// The cast leaves the result empty when the stream yields an object of another class, so callers
// assert on it before dereferencing.
VoSmartPtr<VoDocument> ReadBack(VoDocument& doc, bool text) {
    VoSmartPtr<VoStreamable> read = RoundTrip(doc, text);
    return VoSmartCast<VoDocument>(read);
}

// Every streamed value of two documents, side by side.
void ExpectSameBody(VoDocument& a, VoDocument& b) {
    EXPECT_EQ(a.NameRef(), b.NameRef());
    EXPECT_EQ(a.GetPixelSize(), b.GetPixelSize());
    EXPECT_EQ(a.GetResolution(), b.GetResolution());
    EXPECT_EQ(a.GetPrintWidth(), b.GetPrintWidth());
    EXPECT_EQ(a.GetPrintHeight(), b.GetPrintHeight());
    EXPECT_EQ(a.GetSizeOption(), b.GetSizeOption());
    EXPECT_EQ(a.GetSizeFlag(), b.GetSizeFlag());
    EXPECT_EQ(a.CreatorRef(), b.CreatorRef());
    EXPECT_EQ(a.SizeUnitRef(), b.SizeUnitRef());
    EXPECT_EQ(a.MemoryUnitRef(), b.MemoryUnitRef());
    EXPECT_EQ(a.GetPixelWidthValue(), b.GetPixelWidthValue());
    EXPECT_EQ(a.GetPixelHeightValue(), b.GetPixelHeightValue());
    EXPECT_EQ(a.GetShowPreviews(), b.GetShowPreviews());
    EXPECT_EQ(a.GetSortOrder(), b.GetSortOrder());
    VoKeywordList ka, kb;
    a.GetKeywords(ka);
    b.GetKeywords(kb);
    EXPECT_EQ(ka, kb);
    VoRect ra, rb;
    // Compares the returned flags as well as the rectangles filled in, since the flag is separate
    // state from the rectangle.
    EXPECT_EQ(a.GetCropping(ra), b.GetCropping(rb));
    EXPECT_EQ(ra, rb);
    a.GetDocumentRect(ra);
    b.GetDocumentRect(rb);
    EXPECT_EQ(ra, rb);
    EXPECT_EQ(a.SplicesRef(), b.SplicesRef());
    EXPECT_EQ(a.GetJpegMode(), b.GetJpegMode());
    EXPECT_EQ(a.GetProgressive(), b.GetProgressive());
    EXPECT_EQ(a.GetGlobal(), b.GetGlobal());
    EXPECT_EQ(a.GetTonal(), b.GetTonal());
    EXPECT_EQ(a.GetColorPress(), b.GetColorPress());
    EXPECT_EQ(a.GetDither(), b.GetDither());
    EXPECT_EQ(a.GetNumColors(), b.GetNumColors());
    EXPECT_EQ(a.GetSaveMode(), b.GetSaveMode());
    EXPECT_EQ(a.GetWebGlobal(), b.GetWebGlobal());
    EXPECT_EQ(a.GetWebTonal(), b.GetWebTonal());
    EXPECT_EQ(a.GetWebColorPress(), b.GetWebColorPress());
    // Passing false only peeks at the next number. Passing true here would advance the counters of
    // both documents as a side effect of comparing them.
    EXPECT_EQ(a.NextLayerNumber(false), b.NextLayerNumber(false));
    EXPECT_EQ(a.NextPathNumber(false), b.NextPathNumber(false));
    // Only the number of top-level layers is compared; their kinds and pictures are not looked at
    // here.
    EXPECT_EQ(a.Layers()->SubLayers().size(), b.Layers()->SubLayers().size());
}

TEST(Document, DefaultReadsBackAsTheDefault) {
    for (bool text : {true, false}) {
        VoDocument doc;
        VoSmartPtr<VoDocument> back = ReadBack(doc, text);
        ASSERT_TRUE(back) << text;
        ExpectSameBody(doc, *back);
        // Literal values are needed besides the comparison: two documents that share the same
        // wrong default would still compare equal.
        EXPECT_EQ(back->CreatorRef(), "UnKnown Creator");
        EXPECT_EQ(back->GetNumColors(), 256);
        EXPECT_EQ(back->GetWebTonal(), 25.0f);
        EXPECT_TRUE(back->SplicesRef().empty());
    }
}

TEST(Document, FilledDocumentReadsBack) {
    for (bool text : {true, false}) {
        VoDocument doc;
        doc.SetName("Harbour");
        doc.SetPixelSize(VoPoint(640, 480));
        doc.SetResolution(72.0f);
        doc.SetSizeUnit("pixels");
        doc.SetKeywords({{"sea", true}, {"night", false}});
        doc.SetCropping(VoRect(1, 2, 300, 400), false);
        doc.SetDocumentRect(0, 0, 640, 480);
        // The second rectangle has a negative left edge, so the coordinates must keep their sign
        // through both encodings.
        doc.SetSplices({VoRect(0, 0, 10, 10), VoRect(-5, 3, 7, 9)});
        doc.SetSortOrder(7);
        doc.SetShowPreviews(true);
        doc.SetNumColors(16);
        doc.SetWebGlobal(12.5f);
        // Takes number 1, so the stored counter is 2 and differs from that of a new document,
        // which would hide a counter that is not streamed.
        doc.NextLayerNumber(true);
        // The temporary smart pointer lives until the end of this statement, so the layer list has
        // to take its own reference during the call.
        doc.Layers()->AppendSubLayer(ImageLayerWith(Picture(2, 2, Rgba(9, 8, 7, 255))).Get());
        VoSmartPtr<VoDocument> back = ReadBack(doc, text);
        ASSERT_TRUE(back) << text;
        ExpectSameBody(doc, *back);
    }
}

TEST(Document, StateObjectTheReaderLacksFailsTheRead) {
    VoDocument doc;
    VoSmartPtr<VoStreamable> state(new VoImageLayer());
    doc.SetNormalState(state.Get());
    // The expectation covers the whole round trip, so the exception may come from any step of it.
    // The specific type matters: another exception class fails the test.
    EXPECT_THROW(RoundTrip(doc, true), CP_RuntimeException);
}

TEST(Document, TruncatedBodyNeverCrashes) {
    // RoundTrip is not used in this test, so the initialisation it would have run is done here.
    if (!ModuleInit::HasRun()) ModuleInit::RunAll();
    VoDocument doc;
    doc.SetKeywords({{"a", true}, {"b", false}, {"c", true}});
    doc.SetSplices({VoRect(0, 0, 1, 1), VoRect(2, 2, 3, 3)});
    VoMemoryStream whole;
    whole.Open();
    whole.WriteObject(doc);
    const uint32_t size = whole.GetLength();
    // Cuts at 0, 3, 6 and so on, always short of the full length. Each prefix may either read or
    // throw a CP_BaseException; any other exception escapes the handler and fails the test.
    for (uint32_t cut = 0; cut < size; cut += 3) {
        // The extra byte keeps the array non-empty at cut 0; the stream is still told that it
        // holds cut bytes.
        auto* bytes = new uint8_t[cut + 1];
        std::memcpy(bytes, whole.Data(), cut);
        VoMemoryStream part(bytes, cut, true);
        part.Open();
        try {
            // Scoped inside the try block so that an object from a successful read is released
            // before the next cut.
            VoSmartPtr<VoStreamable> read(part.ReadObject());
        } catch (const CP_BaseException&) {
        }
    }
}

// Fractions are dropped (3.9 gives 3), negative values and NaN give 0, and values too large for
// the type stop at INT32_MAX. The limits must be applied before the conversion, because converting
// an out-of-range float to an integer is undefined in C++.
TEST(Document, SizesReadAsFloatsAreClamped) {
    const struct {
        float in;
        int32_t out;
    } cases[] = {
        {3.9f, 3},
        {-3.9f, 0},
        {0.0f, 0},
        {std::numeric_limits<float>::quiet_NaN(), 0},
        {std::numeric_limits<float>::infinity(), INT32_MAX},
        {1e20f, INT32_MAX},
        {16384.0f, 16384},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VoDocument::ClampedSize(c.in), c.out) << c.in;
}

// The size is width x height x 4 bytes, divided by 1024 per unit step. 16 x 16 gives 1024 bytes,
// shown as 1 KB, but 16384 x 16384 gives 2^30 bytes and stays at 1024 MB; 32768 x 16384 gives 2^31
// and becomes 2 GB. That last product no longer fits a signed 32-bit integer. The unit text
// includes its leading space.
TEST(Document, MemorySizeText) {
    const struct {
        int32_t w, h;
        float value;
        const char* unit;
    } cases[] = {
        {1, 1, 4.0f, " B"},          {16, 16, 1.0f, " KB"},
        {512, 512, 1.0f, " MB"},     {16384, 16384, 1024.0f, " MB"},
        {32768, 16384, 2.0f, " GB"}, {10, 10, 400.0f, " B"},
    };
    for (const auto& c : cases) {
        VoDocument doc;
        doc.SetPixelSize(VoPoint(c.w, c.h));
        VoString unit;
        EXPECT_EQ(doc.GetMemorySize(unit), c.value) << c.w << "x" << c.h;
        EXPECT_EQ(unit, c.unit) << c.w << "x" << c.h;
    }
}

TEST(Document, NumberingCounters) {
    VoDocument doc;
    EXPECT_EQ(doc.NextLayerNumber(false), 1);
    EXPECT_EQ(doc.NextLayerNumber(false), 1);
    // With true the current number is returned first and the counter advances afterwards, so this
    // still gives 1 and the next peek gives 2. The path counter starts at 1 regardless of the
    // layer counter.
    EXPECT_EQ(doc.NextLayerNumber(true), 1);
    EXPECT_EQ(doc.NextLayerNumber(false), 2);
    EXPECT_EQ(doc.NextPathNumber(true), 1);
    EXPECT_EQ(doc.NextPathNumber(true), 2);
}

TEST(Document, RenderPreparesTheRequestAndAppliesTheColourMode) {
    for (uint8_t mode : {uint8_t(1), uint8_t(2)}) {
        VoDocument doc;
        doc.SetPixelSize(VoPoint(4, 3));
        doc.SetDocumentRect(0, 0, 4, 3);
        doc.SetColorMode(mode);
        doc.Layers()->AppendSubLayer(ImageLayerWith(Picture(4, 3, Rgba(100, 100, 100, 255))).Get());
        VoRenderRequest r = RequestFor(4, 3);
        // Reaches beyond the document on all four sides, so each edge must be clipped to the 0 to
        // 1000 rectangle checked below.
        r.areaToRender = VoRect(-10, -10, 2000, 2000);
        EXPECT_GT(doc.CountRenderSteps(r), -1);
        VoImagePtr out = doc.RenderComposite(r);
        ASSERT_TRUE(out);
        EXPECT_EQ(r.documentRect, VoRect(0, 0, 1000, 1000));
        EXPECT_EQ(r.areaToRender, VoRect(0, 0, 1000, 1000));
        EXPECT_EQ(r.resolution, 4.0);
        EXPECT_EQ(out->GetWidth(), 4);
        EXPECT_EQ(out->GetHeight(), 3);
        // Mode 2 gives an image of the gray and alpha type; the 1 x 1 image exists just to supply
        // the tag to compare. Mode 1 hands back the request's own image, which the pointer
        // comparison proves.
        if (mode == 2)
            EXPECT_EQ(out->GetPixelTag(), VoTypedImageGrayABytes(1, 1).GetPixelTag());
        else
            EXPECT_EQ(out.Get(), r.image.Get());
    }
    VoRenderRequest r;
    r.areaToRender = VoRect(100, 100, 2000, 2000);
    VoDocument doc;
    // Without a render call, this shows that counting the steps already prepares the request: the
    // far corner is clipped from 2000 to 1000, while the near corner at 100 is kept.
    doc.CountRenderSteps(r);
    EXPECT_EQ(r.areaToRender, VoRect(100, 100, 1000, 1000));
    EXPECT_EQ(r.resolution, 0.0);
}

TEST(Document, CloneSharesLayersAndCopiesLists) {
    VoDocument doc;
    doc.SetKeywords({{"k", true}});
    VoSmartPtr<VoDocument> copy(doc.Clone());
    // Both documents point to the same layer manager, so a layer change made through one is seen
    // through the other.
    EXPECT_EQ(copy->Layers(), doc.Layers());
    // Emptying the original's list after cloning proves that the copy holds its own keywords.
    doc.SetKeywords({});
    VoKeywordList k;
    copy->GetKeywords(k);
    EXPECT_EQ(k.size(), 1u);
    EXPECT_EQ(copy->GetRefCount(), 1u);
}

}  // namespace

// The kind codes are not in the file: a reopened document's photo is its picture layer again, a plain
// layer with sub-layers a group, the mask a mask; an image layer inside a group keeps the kind it read.
TEST(Document, ReadingGivesThePicturesGroupsAndMaskTheirKindsAgain) {
    for (bool text : {true, false}) {
        SCOPED_TRACE(text ? "text" : "binary");
        VoDocument doc;
        doc.SetPixelSize(VoPoint(2, 2));
        VoLayerManager* root = doc.Layers();
        // The checks below go by index, so the order of these four additions matters: photo,
        // group, mask, plain layer.
        root->AddBaseLayer(ImageLayerWith(Picture(2, 2, Rgba(9, 8, 7, 255))).Get(), nullptr);
        VoSmartPtr<VoLayer> group(new VoLayer(kLayerKindGroup));
        group->AppendSubLayer(ImageLayerWith(Picture(2, 2, Rgba(1, 2, 3, 255))).Get());
        root->AppendSubLayer(group.Get());
        root->AppendSubLayer(VoSmartPtr<VoLayer>(new VoMaskLayer()).Get());
        root->AppendSubLayer(VoSmartPtr<VoLayer>(new VoLayer()).Get());
        VoSmartPtr<VoDocument> back = ReadBack(doc, text);
        ASSERT_TRUE(back);
        const VoLayerList& layers = back->Layers()->SubLayers();
        ASSERT_EQ(layers.size(), 4u);
        EXPECT_EQ(layers[0]->GetKind(), kLayerKindBase);
        EXPECT_EQ(layers[1]->GetKind(), kLayerKindGroup);
        ASSERT_EQ(layers[1]->SubLayers().size(), 1u);
        // The same class of layer reads back as the base kind at the top level but as kind 0 here,
        // so the kind depends on where the layer sits.
        EXPECT_EQ(layers[1]->SubLayers()[0]->GetKind(), 0u);
        EXPECT_EQ(layers[2]->GetKind(), kLayerKindMask);
        EXPECT_EQ(layers[3]->GetKind(), 0u) << "a plain layer without sub-layers is no group";
    }
}
