// Adorners drawn in a colour of their own over the whole offscreen image: borders, a fill, lines along
// the bottom or at a height, and a raised bottom-right edge.
#pragma once

#include "core/streaming/VoStreamingMember.h"
#include "core/streaming/members/VoMemberTemplates.h"
#include "ui/views/VoAdorner.h"

// "Color" and, for the adorners that have one, "Width"; in streams older than 1.0 the width as a
// 32-bit value and the colour as four float fractions follow the base's fields.
class VoColorAdorner : public VoAdorner {
public:
    void WriteTo(VoStream& stream) override;
    void ReadFrom(VoStream& stream) override;

    void SetColor(const PxRgba64& colour) { color_ = colour; }
    PxRgba64 GetColor() const { return color_.Get(); }

protected:
    explicit VoColorAdorner(const PxRgba64& colour) : color_{this, "Color", colour} {}
    // The width member in the legacy form, or null for the adorners without one.
    virtual VoInt32Member* LegacyWidth() { return nullptr; }

private:
    VoStreamingRgba64 color_;
};

// A colour adorner with "Width" 1.
class VoWidthColorAdorner : public VoColorAdorner {
public:
    void SetWidth(int32_t width) { width_ = width; }
    int32_t GetWidth() const { return width_.Get(); }

protected:
    VoWidthColorAdorner() : VoColorAdorner(PxRgba64(0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF)) {}

    VoInt32Member width_{this, "Width", 1};
};

// "Width" outlines, the first around the image, each next one a pixel further in.
class VoColorBorderAdorner : public VoWidthColorAdorner {
public:
    VO_ADORNER_CLASS(VoColorBorderAdorner)
    void Draw(VoView* view, const VoRect& rect) override;

protected:
    VoInt32Member* LegacyWidth() override { return &width_; }
};

class VoFillAdorner : public VoColorAdorner {
public:
    VO_ADORNER_CLASS(VoFillAdorner)
    VoFillAdorner() : VoColorAdorner(PxRgba64(0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF)) {}
    void Draw(VoView* view, const VoRect& rect) override;
};

// "Width" rows from the image's last row upward, each without the last column.
class VoColorLineTopAdorner : public VoWidthColorAdorner {
public:
    VO_ADORNER_CLASS(VoColorLineTopAdorner)
    void Draw(VoView* view, const VoRect& rect) override;
};

// "Width" whole rows from "VertPosition" upward.
class VoColorLineHorizontalAdorner : public VoWidthColorAdorner {
public:
    VO_ADORNER_CLASS(VoColorLineHorizontalAdorner)
    void Draw(VoView* view, const VoRect& rect) override;

    void SetVertPosition(int32_t y) { vertPosition_ = y; }

private:
    VoInt32Member vertPosition_{this, "VertPosition", 0};
};

// A column one pixel in from the right and a row one pixel up from the bottom.
class VoBottomRightRaisedEdgeAdorner : public VoColorAdorner {
public:
    VO_ADORNER_CLASS(VoBottomRightRaisedEdgeAdorner)
    VoBottomRightRaisedEdgeAdorner() : VoColorAdorner(PxRgba64(0, 0, 0, 0xFFFF)) {}
    void Draw(VoView* view, const VoRect& rect) override;
};
