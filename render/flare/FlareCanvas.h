// Where the flare part routines draw: a canvas of which only the part the picture shows is held, a
// one-byte mask placed on it, and work images over windows of it. Pixels of the canvas that no picture
// shows are drawn nowhere, so they need no memory; a work image need only reach as far past the picture
// as its blurs carry a pixel.
#pragma once

#include <algorithm>
#include <cstdint>
#include <typeinfo>

#include "core/geometry/VoPoint.h"
#include "core/geometry/VoRect.h"
#include "image/core/VoTypedImage.h"

// A canvas of width x height pixels whose pixel (x, y) is the picture's (x - at.x, y - at.y). A picture
// on its own is a canvas of its own size.
struct FlareCanvas {
    FlareCanvas(VoImage& image) : picture(image), width(image.GetWidth()), height(image.GetHeight()) {}
    FlareCanvas(VoImage& image, const VoPoint& place, int32_t w, int32_t h)
        : picture(image), at(place), width(w), height(h) {}

    VoRect Bounds() const { return VoRect(0, 0, width - 1, height - 1); }
    // The canvas pixels the picture shows.
    VoRect Shown() const {
        VoRect r(at.x, at.y, at.x + picture.GetWidth() - 1, at.y + picture.GetHeight() - 1);
        r.IntersectWith(Bounds());
        return r;
    }
    // The pixels a work image needs when its blurs carry a pixel `reach` pixels in all: what the picture
    // shows, grown by that reach, on the canvas.
    VoRect Needed(int32_t reach) const {
        const VoRect s = Shown();
        VoRect r(s.left - reach, s.top - reach, s.right + reach, s.bottom + reach);
        r.IntersectWith(Bounds());
        return r;
    }

    // Notes that the canvas rectangle r may have changed the picture (when the drawn rectangle is kept).
    void Drew(const VoRect& r) const {
        if (!drawn) return;
        VoRect p(r.left - at.x, r.top - at.y, r.right - at.x, r.bottom - at.y);
        p.IntersectWith(picture.GetBounds());
        drawn->Union(p);
    }

    // Copies the rows of the untaken pixels that lie on canvas rows y0 .. y1 - 1 from the source.
    void TakeRows(int32_t y0, int32_t y1) const {
        if (!untaken || untaken->IsEmpty()) return;
        const int32_t top = std::max(y0 - at.y, untaken->top),
                      bottom = std::min(y1 - 1 - at.y, untaken->bottom);
        if (top <= bottom)
            picture.CopyRectFrom(source, VoRect(untaken->left, top, untaken->right, bottom),
                                 VoPoint(untaken->left, top));
    }
    // Copies what is left untaken.
    void TakeAll() const {
        if (!untaken || untaken->IsEmpty()) return;
        picture.CopyRectFrom(source, *untaken, untaken->TopLeft());
        *untaken = VoRect::kEmpty;
    }

    VoImage& picture;
    VoPoint at;
    int32_t width, height;
    // The picture's pixels the drawing may have changed (null: not kept).
    VoRect* drawn = nullptr;
    // The picture's pixels still to be copied from source before anything reads or writes them there
    // (null: none): the first drawing loop copies them in its bands.
    VoRect* untaken = nullptr;
    const VoImage* source = nullptr;
};

// A one-byte mask whose image pixel (x - at.x, y - at.y) lies at canvas pixel (x, y); 0 off the image.
struct FlareMask {
    FlareMask(const VoImage* mask) : FlareMask(mask, VoPoint(0, 0)) {}
    FlareMask(const VoImage* mask, const VoPoint& place)
        : image(mask),
          at(place),
          bytes(mask && typeid(*mask) == typeid(VoTypedImageAlphaByte)
                    ? static_cast<const VoTypedImageAlphaByte*>(mask)
                    : nullptr) {}

    bool Present() const { return image != nullptr; }
    uint8_t At(int32_t x, int32_t y) const {
        const int32_t ix = x - at.x, iy = y - at.y;
        if (!image->Contains(ix, iy)) return 0;
        // A plain mask is read in place, as the loops over a region read it for every pixel.
        if (bytes) return bytes->Row(iy)[ix];
        PxAlphaByte m;
        image->GetPixelByte(&m, ix, iy);
        return m.value;
    }

    const VoImage* image = nullptr;
    VoPoint at;
    const VoTypedImageAlphaByte* bytes = nullptr;
};

// A one-byte work image over a window of the canvas (all 0 at first), and the rectangle of every pixel
// written into it, in canvas pixels.
struct FlareWork {
    explicit FlareWork(const VoRect& area)
        : window(area),
          image(std::max(1, area.right - area.left + 1), std::max(1, area.bottom - area.top + 1)) {}

    bool Holds(int32_t x, int32_t y) const {
        return x >= window.left && x <= window.right && y >= window.top && y <= window.bottom;
    }
    uint8_t& At(int32_t x, int32_t y) { return image.Row(y - window.top)[x - window.left]; }
    uint8_t At(int32_t x, int32_t y) const { return image.Row(y - window.top)[x - window.left]; }

    VoRect window;
    VoTypedImageAlphaByte image;
    VoRect written = VoRect::kEmpty;
};
