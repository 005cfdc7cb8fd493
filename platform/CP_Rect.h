// The platform layer's 16-bit rectangle {top, left, bottom, right}; edges are inclusive for containment.
#pragma once

#include <cstdint>

#include "os/OsTypes.h"
#include "platform/CP_Point.h"
#include "platform/CP_Size.h"

// Width and Height are plain edge differences, while ContainsPoint takes in the right and bottom
// edges: with left 0 and right 10 the width is 10, yet the eleven h values 0 to 10 are inside.
struct CP_Rect {
    int16_t top = 0;
    int16_t left = 0;
    int16_t bottom = 0;
    int16_t right = 0;

    constexpr CP_Rect() = default;
    // Arguments run left, top, right, bottom, but the fields are declared top first.
    constexpr CP_Rect(int16_t l, int16_t t, int16_t r, int16_t b) : top(t), left(l), bottom(b), right(r) {}
    // The sums are made in int and cut back to 16 bits: h 10 with width 20 gives right 30.
    CP_Rect(const CP_Point& topLeft, const CP_Size& size)
        : top(topLeft.v),
          left(topLeft.h),
          bottom(static_cast<int16_t>(topLeft.v + size.height)),
          right(static_cast<int16_t>(topLeft.h + size.width)) {}
    // Keeps the low 16 bits of each edge, so the OS values must fit int16_t.
    explicit CP_Rect(const os::RECT& r)
        : top(static_cast<int16_t>(r.top)),
          left(static_cast<int16_t>(r.left)),
          bottom(static_cast<int16_t>(r.bottom)),
          right(static_cast<int16_t>(r.right)) {}
    static constexpr CP_Rect ConstructLTRB(int16_t l, int16_t t, int16_t r, int16_t b) {
        return CP_Rect(l, t, r, b);
    }
    static CP_Rect ConstructFromOriginSize(const CP_Point& p, const CP_Size& s) { return CP_Rect(p, s); }

    bool operator!=(const CP_Rect& o) const {
        return top != o.top || left != o.left || bottom != o.bottom || right != o.right;
    }
    bool operator==(const CP_Rect& o) const { return !(*this != o); }
    // Moves opposite edges by the same amount, which leaves the width and height as they were.
    void Offset(int16_t dh, int16_t dv) {
        left = static_cast<int16_t>(left + dh);
        right = static_cast<int16_t>(right + dh);
        top = static_cast<int16_t>(top + dv);
        bottom = static_cast<int16_t>(bottom + dv);
    }
    bool IsZero() const { return top == 0 && left == 0 && bottom == 0 && right == 0; }
    bool ContainsPoint(const CP_Point& p) const {
        return left <= p.h && p.h <= right && top <= p.v && p.v <= bottom;
    }
    // The difference must fit 16 bits: edges -32768 and 32767 give 65535, which is returned as -1.
    int16_t Width() const { return static_cast<int16_t>(right - left); }
    int16_t Height() const { return static_cast<int16_t>(bottom - top); }
    // Writes into one process-wide buffer; valid until the next conversion.
    os::RECT* ToOSRect() const;

    static const CP_Rect kZero;
};
