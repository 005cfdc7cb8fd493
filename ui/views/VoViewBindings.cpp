// Resize bindings: how a child moves and stretches when its parent's bounds change ("Resize" 0 to 32).
#include <algorithm>

#include "ui/views/VoView.h"

namespace {

int16_t S16(int32_t v) {
    return static_cast<int16_t>(v);
}

CP_Rect Strip(int32_t l, int32_t t, int32_t r, int32_t b) {
    return CP_Rect(S16(l), S16(t), S16(r), S16(b));
}

CP_Rect ToCP(const VoRect& r) {
    return Strip(r.left, r.top, r.right, r.bottom);
}

}  // namespace

void VoView::ParentResized(const CP_Rect& oldBounds, const CP_Rect& newBounds, bool redraw) {
    const int16_t OW = S16(oldBounds.right - oldBounds.left), OH = S16(oldBounds.bottom - oldBounds.top);
    const int16_t NW = S16(newBounds.right - newBounds.left), NH = S16(newBounds.bottom - newBounds.top);
    const int16_t dw = S16(NW - OW), dh = S16(NH - OH);
    const int16_t x = S16(GetPosition().x), y = S16(GetPosition().y);
    const int16_t w = GetWidth(), h = GetHeight();
    auto size = [&](int32_t nw, int32_t nh, bool r) { SetSize(CP_Size(S16(nw), S16(nh)), r, false); };
    auto move = [&](int32_t nx, int32_t ny, bool r) { SetPosition(VoPoint(S16(nx), S16(ny)), r); };
    auto redrawAndInvalidate = [&](const CP_Rect& r, VoView* in) {
        RedrawCPRect(r, false);
        if (in == this)
            InvalidateRect(r, true);
        else if (parent_)
            parent_->InvalidateRect(ToCP(RectLocalToParent(VoRect::ConstructFromShortRect(r))), true);
    };
    auto parentRects = [&] {
        if (!redraw) return;
        InvalidateRect(oldBounds, true);
        InvalidateRect(newBounds, true);
    };
    auto stripS1 = [&] {
        if (redraw)
            redrawAndInvalidate(
                Strip(std::min<int16_t>(w, GetWidth()), 0, std::max<int16_t>(w, GetWidth()), GetHeight()),
                parent_);
    };
    auto stripS2 = [&](bool invalidate) {
        if (!redraw) return;
        const CP_Rect r =
            Strip(0, std::min<int16_t>(h, GetHeight()), GetWidth(), std::max<int16_t>(h, GetHeight()));
        if (invalidate)
            redrawAndInvalidate(r, this);
        else
            RedrawCPRect(r, false);
    };
    // The proportional bindings divide by the old span; a parent of one pixel or less keeps the frame.
    auto scaled = [&](int32_t v) {
        return static_cast<int32_t>(static_cast<float>(v) / static_cast<float>(OW) * static_cast<float>(NW));
    };
    auto scaledLeft = [&] {
        return static_cast<int32_t>(static_cast<float>(x) / static_cast<float>(OW) *
                                        static_cast<float>(NW - OW) +
                                    static_cast<float>(x));
    };
    auto stripP = [&](int32_t left, int32_t right) {
        if (redraw) redrawAndInvalidate(Strip(left, 0, right, GetHeight()), parent_);
    };

    switch (static_cast<uint8_t>(resize_.Get())) {
        case 1:
        case 23:
            size(w + dw, h, redraw);
            stripS1();
            break;
        case 2:
            size(w, h + dh, redraw);
            stripS2(true);
            break;
        case 3: {
            size(w + dw, h + dh, redraw);
            if (!redraw) break;
            const int16_t w2 = GetWidth(), h2 = GetHeight();
            const CP_Rect a = Strip(std::min(w, w2), 0, std::max(w, w2), h2);
            const CP_Rect b = Strip(0, std::min(h, h2), std::max(w, w2), std::max(h, h2));
            RedrawCPRect(b, false);
            RedrawCPRect(a, false);
            InvalidateRect(b, true);
            InvalidateRect(a, true);
            break;
        }
        case 4:
            move(x + dw, y, redraw);
            parentRects();
            break;
        case 5: {
            const CP_Rect old = ToCP(GetFrame());
            move(x, y + dh, redraw);
            if (redraw) {
                if (parent_) parent_->InvalidateRect(old, true);
                InvalidateAll();
            }
            break;
        }
        case 6:
            move(x + dw, y + dh, redraw);
            parentRects();
            break;
        case 7:
            size(w, h + dh, redraw);
            if (redraw) Redraw();
            break;
        case 8:
            move((NW - w) / 2, y + dh, redraw);
            parentRects();
            break;
        case 9:
            move(x, y + dh, redraw);
            size(w + dw, h, false);
            Redraw();
            break;
        case 25:
            move((NW - w) / 2, (NH - h) / 2, redraw);
            parentRects();
            break;
        case 26:
            move(x + dw, (NH - h) / 2, redraw);
            parentRects();
            break;
        case 27:
            move(0, (NH - h) / 2, redraw);
            parentRects();
            break;
        case 28:
            move((NW - w) / 2, 0, redraw);
            parentRects();
            break;
        case 29:
            size(w, h + dh, redraw);
            stripS2(false);
            move(x + dw, y, redraw);
            parentRects();
            break;
        case 30:
            if (OW <= 0) break;
            size(scaled(w), h, false);
            stripP(x, std::max<int16_t>(w, GetWidth()));
            break;
        case 31: {
            if (OW <= 0) break;
            size(scaled(w), h, false);
            const int32_t nx = scaledLeft();
            move(nx, y, false);
            stripP(std::min<int32_t>(x, nx), std::max<int16_t>(w, GetWidth()));
            break;
        }
        case 32: {
            if (OW <= 0) break;
            const int32_t nx = scaledLeft();
            move(nx, y, false);
            stripP(std::min<int32_t>(x, nx), w);
            break;
        }
        default:
            break;
    }
}
