// The canvas's pen: colour and width; the OS pen is made when it is selected.
#pragma once

#include <cstdint>

#include "os/OsTypes.h"
#include "platform/CP_M_ReferenceCounted.h"
#include "platform/CP_RGBColor.h"

class CP_Canvas;

class CP_Pen : public CP_M_ReferenceCounted {
public:
    explicit CP_Pen(CP_Canvas* canvas) : canvas_(canvas) {}
    ~CP_Pen() override;
    CP_Pen(const CP_Pen&) = delete;
    CP_Pen& operator=(const CP_Pen&) = delete;

    void SetColor(const CP_RGBColor& color) { color_ = color; }
    const CP_RGBColor& GetColor() const { return color_; }
    void SetWidth(int16_t width) { width_ = width; }
    int16_t GetWidth() const { return width_; }
    // Stock black pen first, the previous pen deleted, a new inside-frame pen selected.
    void Select(os::HDC dc);
    os::HPEN GetHandle() const { return pen_; }

private:
    CP_Canvas* canvas_;
    CP_RGBColor color_ = CP_RGBColor::kBlack;
    int16_t width_ = 1;
    int16_t second_ = 1;
    CP_RGBColor secondColor_ = CP_RGBColor::kBlack;
    os::HPEN pen_ = nullptr;
};
