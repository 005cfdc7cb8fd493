// Small fixtures of the document tests: pictures of one colour, a layer that counts its renders, and
// text and binary round trips through a memory stream.
#pragma once

#include <functional>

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
