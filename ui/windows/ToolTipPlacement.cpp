#include "ui/windows/ToolTipPlacement.h"

#include <algorithm>

namespace {

// Right of the pointer by the width of an arrow, below it by its height.
constexpr int32_t kRight = 12, kBelow = 20;
// Apart from the hovered control's row, and from the application window's edges.
constexpr int32_t kRowGap = 4, kEdgeGap = 20;

}  // namespace

CP_Point PlaceToolTip(const ToolTipPlacement& p) {
    int32_t x = p.pointer.h + kRight;
    if (x + p.width >= p.bounds.right - kEdgeGap) x = p.bounds.right - p.width - kEdgeGap;
    x = std::max(x, p.bounds.left);
    int32_t y = std::max<int32_t>(p.pointer.v + kBelow, p.hovered.bottom + 1 + kRowGap);
    if (y + p.height >= p.bounds.bottom - kEdgeGap)
        y = std::min<int32_t>(p.pointer.v, p.hovered.top) - kRowGap - p.height;
    y = std::max(y, p.bounds.top);
    return CP_Point(static_cast<int16_t>(x), static_cast<int16_t>(y));
}
