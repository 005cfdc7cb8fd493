// The canvas's solid brush.
#pragma once

#include "os/OsTypes.h"
#include "platform/CP_RGBColor.h"

class CP_Canvas;

class CP_Brush {
public:
    explicit CP_Brush(CP_Canvas* canvas);
    ~CP_Brush();
    CP_Brush(const CP_Brush&) = delete;
    CP_Brush& operator=(const CP_Brush&) = delete;

    void SetColor(const CP_RGBColor& color) { color_ = color; }
    const CP_RGBColor& GetColor() const { return color_; }
    // Stock white brush first, the previous brush deleted, a new solid brush selected.
    void Select(os::HDC dc);
    os::HBRUSH GetHandle() const { return brush_; }

private:
    CP_Canvas* canvas_;
    CP_RGBColor color_ = CP_RGBColor::kWhite;
    CP_RGBColor secondColor_ = CP_RGBColor::kWhite;
    os::HBRUSH brush_;
};
