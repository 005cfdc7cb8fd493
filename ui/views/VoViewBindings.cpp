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

// One view's move or stretch by its binding when its parent's bounds go from the old to the new, and the
// strips it repaints (when redraw).
class Rebinding {
public:
    Rebinding(VoView& view, const CP_Rect& oldBounds, const CP_Rect& newBounds, bool redraw)
        : v_(view),
          oldBounds_(oldBounds),
          newBounds_(newBounds),
          redraw_(redraw),
          OW(S16(oldBounds.right - oldBounds.left)),
          OH(S16(oldBounds.bottom - oldBounds.top)),
          NW(S16(newBounds.right - newBounds.left)),
          NH(S16(newBounds.bottom - newBounds.top)),
          dw(S16(NW - OW)),
          dh(S16(NH - OH)),
          x(S16(view.GetPosition().x)),
          y(S16(view.GetPosition().y)),
          w(view.GetWidth()),
          h(view.GetHeight()) {}

    // Bindings 1 to 3, 7, 9, 23 and 29: the view stretches with its parent (and 29 moves too).
    bool Stretch(uint8_t binding) {
        switch (binding) {
            case 1:
            case 23:
                SizeTo(w + dw, h, redraw_);
                StripS1();
                return true;
            case 2:
                SizeTo(w, h + dh, redraw_);
                StripS2(true);
                return true;
            case 3:
                SizeTo(w + dw, h + dh, redraw_);
                if (redraw_) BothStrips();
                return true;
            case 7:
                SizeTo(w, h + dh, redraw_);
                if (redraw_) v_.Redraw();
                return true;
            case 9:
                MoveTo(x, y + dh, redraw_);
                SizeTo(w + dw, h, false);
                v_.Redraw();
                return true;
            case 29:
                SizeTo(w, h + dh, redraw_);
                StripS2(false);
                MoveTo(x + dw, y, redraw_);
                ParentRects();
                return true;
            default:
                return false;
        }
    }

    // Bindings 4 to 6, 8 and 25 to 28: the view moves with its parent's edges or keeps to its middle.
    bool Move(uint8_t binding) {
        switch (binding) {
            case 4:
                MoveTo(x + dw, y, redraw_);
                break;
            case 5: {
                const CP_Rect old = ToCP(v_.GetFrame());
                MoveTo(x, y + dh, redraw_);
                if (redraw_) {
                    if (v_.GetParent()) v_.GetParent()->InvalidateRect(old, true);
                    v_.InvalidateAll();
                }
                return true;
            }
            case 6:
                MoveTo(x + dw, y + dh, redraw_);
                break;
            case 8:
                MoveTo((NW - w) / 2, y + dh, redraw_);
                break;
            case 25:
                MoveTo((NW - w) / 2, (NH - h) / 2, redraw_);
                break;
            case 26:
                MoveTo(x + dw, (NH - h) / 2, redraw_);
                break;
            case 27:
                MoveTo(0, (NH - h) / 2, redraw_);
                break;
            case 28:
                MoveTo((NW - w) / 2, 0, redraw_);
                break;
            default:
                return false;
        }
        ParentRects();
        return true;
    }

    // Bindings 30 to 32: the view's width, left edge or both scale with its parent's width. They divide by
    // the old span; a parent of one pixel or less keeps the frame.
    void Scale(uint8_t binding) {
        if (binding < 30 || binding > 32 || OW <= 0) return;
        if (binding == 30) {
            SizeTo(Scaled(w), h, false);
            StripP(x, std::max<int16_t>(w, v_.GetWidth()));
            return;
        }
        if (binding == 31) SizeTo(Scaled(w), h, false);
        const int32_t nx = ScaledLeft();
        MoveTo(nx, y, false);
        StripP(std::min<int32_t>(x, nx), binding == 31 ? std::max<int16_t>(w, v_.GetWidth()) : w);
    }

private:
    void SizeTo(int32_t nw, int32_t nh, bool r) { v_.SetSize(CP_Size(S16(nw), S16(nh)), r, false); }
    void MoveTo(int32_t nx, int32_t ny, bool r) { v_.SetPosition(VoPoint(S16(nx), S16(ny)), r); }
    void RedrawAndInvalidate(const CP_Rect& r, VoView* in) {
        v_.RedrawCPRect(r, false);
        if (in == &v_)
            v_.InvalidateRect(r, true);
        else if (v_.GetParent())
            v_.GetParent()->InvalidateRect(ToCP(v_.RectLocalToParent(VoRect::ConstructFromShortRect(r))),
                                           true);
    }
    void ParentRects() {
        if (!redraw_) return;
        v_.InvalidateRect(oldBounds_, true);
        v_.InvalidateRect(newBounds_, true);
    }
    void StripS1() {
        if (redraw_)
            RedrawAndInvalidate(Strip(std::min<int16_t>(w, v_.GetWidth()), 0,
                                      std::max<int16_t>(w, v_.GetWidth()), v_.GetHeight()),
                                v_.GetParent());
    }
    void StripS2(bool invalidate) {
        if (!redraw_) return;
        const CP_Rect r = Strip(0, std::min<int16_t>(h, v_.GetHeight()), v_.GetWidth(),
                                std::max<int16_t>(h, v_.GetHeight()));
        if (invalidate)
            RedrawAndInvalidate(r, &v_);
        else
            v_.RedrawCPRect(r, false);
    }
    // The strips a stretch both ways uncovers or covers, right and below.
    void BothStrips() {
        const int16_t w2 = v_.GetWidth(), h2 = v_.GetHeight();
        const CP_Rect a = Strip(std::min(w, w2), 0, std::max(w, w2), h2);
        const CP_Rect b = Strip(0, std::min(h, h2), std::max(w, w2), std::max(h, h2));
        v_.RedrawCPRect(b, false);
        v_.RedrawCPRect(a, false);
        v_.InvalidateRect(b, true);
        v_.InvalidateRect(a, true);
    }
    int32_t Scaled(int32_t v) const {
        return static_cast<int32_t>(static_cast<float>(v) / static_cast<float>(OW) * static_cast<float>(NW));
    }
    int32_t ScaledLeft() const {
        return static_cast<int32_t>(static_cast<float>(x) / static_cast<float>(OW) *
                                        static_cast<float>(NW - OW) +
                                    static_cast<float>(x));
    }
    void StripP(int32_t left, int32_t right) {
        if (redraw_) RedrawAndInvalidate(Strip(left, 0, right, v_.GetHeight()), v_.GetParent());
    }

    VoView& v_;
    const CP_Rect oldBounds_, newBounds_;
    const bool redraw_;
    // The parent's old and new spans and their change, the view's place and size before.
    const int16_t OW, OH, NW, NH, dw, dh, x, y, w, h;
};

}  // namespace

void VoView::ParentResized(const CP_Rect& oldBounds, const CP_Rect& newBounds, bool redraw) {
    Rebinding rebinding(*this, oldBounds, newBounds, redraw);
    const auto binding = static_cast<uint8_t>(resize_.Get());
    if (!rebinding.Stretch(binding) && !rebinding.Move(binding)) rebinding.Scale(binding);
}
