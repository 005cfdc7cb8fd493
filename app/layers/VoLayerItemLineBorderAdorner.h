// Single-pixel lines in one colour along chosen sides of a view, and dividers across it: horizontal at a
// height where the divider's h is 0, else vertical at h. Rows of the layers palette draw their borders
// and separators with it.
#pragma once

#include <vector>

#include "core/pixels/PxRgba64.h"
#include "platform/CP_Point.h"
#include "ui/views/VoAdorner.h"

class VoLayerItemLineBorderAdorner : public VoAdorner {
public:
    VO_ADORNER_CLASS(VoLayerItemLineBorderAdorner)

    // The base's part, then positionally in every version: the colour as four named fractions, the four
    // side flags, the divider count and the dividers (h, v).
    void WriteTo(VoStream& stream) override;
    // As written; the dividers read are added to those the adorner has.
    void ReadFrom(VoStream& stream) override;
    void Draw(VoView* view, const VoRect& rect) override;

    void SetColor(const PxRgba64& colour) { colour_ = colour; }
    PxRgba64 GetColor() const { return colour_; }
    void SetSides(bool top, bool left, bool right, bool bottom) {
        top_ = top;
        left_ = left;
        right_ = right;
        bottom_ = bottom;
    }
    std::vector<CP_Point>& Dividers() { return dividers_; }

private:
    PxRgba64 colour_{};
    bool top_ = false;
    bool left_ = false;
    bool right_ = false;
    bool bottom_ = false;
    std::vector<CP_Point> dividers_;
};
