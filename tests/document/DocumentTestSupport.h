// Small fixtures of the document tests: pictures of one colour, a layer that counts its renders, and
// text and binary round trips through a memory stream.
#pragma once

#include <cstdlib>
#include <functional>

#include <gtest/gtest.h>

#include "core/init/ModuleInit.h"
#include "core/streaming/VoMemoryStream.h"
#include "core/streaming/VoParserText.h"
#include "document/layers/VoImageLayer.h"
#include "document/layers/VoLayer.h"
#include "image/core/VoTypedImage.h"

inline PxRgbaBytes Rgba(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    PxRgbaBytes p;
    p.r = r;
    p.g = g;
    p.b = b;
    p.a = a;
    return p;
}

inline VoImagePtr Picture(int32_t w, int32_t h, PxRgbaBytes colour) {
    VoImagePtr image(new VoTypedImageRgbaBytes(w, h));
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            image->SetPixelRgbaBytes(&colour, x, y);
    return image;
}

inline PxRgbaBytes PixelAt(const VoImage& image, int32_t x, int32_t y) {
    PxRgbaBytes p;
    image.GetPixelRgbaBytes(&p, x, y);
    return p;
}

// Whether the colours are within the tolerance of each other and the alphas equal.
inline bool Near(const PxRgbaBytes& a, const PxRgbaBytes& b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance && a.a == b.a;
}

// An image layer holding a picture at a position.
inline VoSmartPtr<VoImageLayer> ImageLayerWith(VoImagePtr picture, VoPoint at = VoPoint()) {
    VoSmartPtr<VoImageLayer> layer(new VoImageLayer());
    layer->SetSourceImage(picture.Get());
    layer->SetPosition(at);
    return layer;
}

// A plain layer that counts its RenderImage calls.
class CountingLayer : public VoLayer {
public:
    void RenderImage(VoRenderRequest& request) override {
        ++renders;
        VoLayer::RenderImage(request);
    }
    int renders = 0;
};

// A request for a document of the given size, as the document view builds it.
inline VoRenderRequest RequestFor(int32_t w, int32_t h) {
    VoRenderRequest r;
    r.areaToRender = VoRect(0, 0, w - 1, h - 1);
    r.documentSize = VoPoint(w, h);
    r.documentBounds = VoRect(0, 0, w - 1, h - 1);
    return r;
}

// Writes the object, then reads a new object of the stream's content back by class name.
inline VoSmartPtr<VoStreamable> RoundTrip(VoStreamable& object, bool text, float version = 1.31f) {
    if (!ModuleInit::HasRun()) ModuleInit::RunAll();
    VoMemoryStream s;
    if (text) UseTextEncoding(s);
    s.SetVersion(version);
    s.Open();
    s.WriteObject(object);
    s.Close();
    s.Open();
    return VoSmartPtr<VoStreamable>(s.ReadObject());
}

// The old form carries neither "Visible" nor "CompositeLayer".
inline void ExpectSameLayer(const VoLayer& a, const VoLayer& b, bool oldForm) {
    EXPECT_EQ(a.ClassName(), b.ClassName());
    EXPECT_EQ(a.GetName(), b.GetName());
    EXPECT_EQ(a.GetOffset(), b.GetOffset());
    VoRect ca, cb;
    EXPECT_EQ(a.GetCropping(ca), b.GetCropping(cb));
    EXPECT_EQ(ca, cb);
    EXPECT_EQ(a.GetRetain(), b.GetRetain());
    EXPECT_FLOAT_EQ(a.GetOpacity(), b.GetOpacity());
    if (!oldForm) {
        EXPECT_EQ(a.IsVisible(), b.IsVisible());
        EXPECT_EQ(a.IsComposite(), b.IsComposite());
    }
    ASSERT_EQ(a.GetSourceImage() != nullptr, b.GetSourceImage() != nullptr);
    if (const VoImage* p = a.GetSourceImage()) {
        const VoImage* q = b.GetSourceImage();
        ASSERT_EQ(p->GetWidth(), q->GetWidth());
        ASSERT_EQ(p->GetHeight(), q->GetHeight());
        for (int y = 0; y < p->GetHeight(); ++y)
            for (int x = 0; x < p->GetWidth(); ++x) {
                PxRgbaBytes u = PixelAt(*p, x, y), v = PixelAt(*q, x, y);
                EXPECT_EQ(u.r, v.r);
                EXPECT_EQ(u.a, v.a);
            }
    }
    ASSERT_EQ(a.SubLayers().size(), b.SubLayers().size());
    for (size_t i = 0; i < a.SubLayers().size(); ++i)
        ExpectSameLayer(*a.SubLayers()[i], *b.SubLayers()[i], oldForm);
}
