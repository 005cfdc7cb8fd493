// A thin layer over one device context: current colours, a pen, a brush and a font.
#pragma once

#include <cstdint>

#include "os/OsTypes.h"
#include "platform/CP_Brush.h"
#include "platform/CP_Clip.h"
#include "platform/CP_Font.h"
#include "platform/CP_Pen.h"
#include "platform/CP_RGBColor.h"

class CP_Pane;
class CP_ColorTrait;

// Something a subclass hangs on a canvas; the canvas deletes it.
class CP_CanvasAuxiliary {
public:
    virtual ~CP_CanvasAuxiliary() = default;
};

class CP_Canvas {
public:
    CP_Canvas();
    virtual ~CP_Canvas();
    CP_Canvas(const CP_Canvas&) = delete;
    CP_Canvas& operator=(const CP_Canvas&) = delete;

    // Colours are stored; with a context bound they reach it at once.
    virtual void SetBackColor(const CP_RGBColor& color);
    virtual void SetForeColor(const CP_RGBColor& color);
    virtual void SetPixelColor(const CP_RGBColor& color, int16_t h, int16_t v);
    virtual void GetPixelColor(CP_RGBColor& color, int16_t h, int16_t v);
    // Prepares drawing for the pane: origin at its scroll position (views), colours from the trait or
    // the pane, pen, brush and font selected.
    virtual void FocusOn(CP_Pane* pane, CP_ColorTrait* trait);
    // Binds the context and reads its font record.
    virtual void SetDeviceContext(os::HDC dc);
    void ReleaseDeviceContext();

    os::HDC GetDeviceContext() const { return dc_; }
    bool HasContext() const { return hasContext_ != 0; }
    const CP_RGBColor& GetBackColor() const { return back_; }
    const CP_RGBColor& GetForeColor() const { return fore_; }
    CP_Pen& GetPen() { return pen_; }
    CP_Brush& GetBrush() { return brush_; }
    CP_Font& GetFont() { return font_; }
    CP_Clip& GetClip() { return clip_; }
    void SetAuxiliary(CP_CanvasAuxiliary* auxiliary);
    CP_CanvasAuxiliary* GetAuxiliary() const { return auxiliary_; }

private:
    struct BackColorRestorer {
        os::HDC dc = nullptr;
        os::COLORREF saved = 0;
    };

    os::HDC dc_ = nullptr;
    uint8_t hasContext_ = 0;
    CP_Clip clip_;
    CP_Pen pen_;
    CP_Brush brush_;
    CP_Font font_;
    CP_RGBColor fore_ = CP_RGBColor::kBlack;
    CP_RGBColor back_ = CP_RGBColor::kWhite;
    BackColorRestorer restorer_;
    int32_t value_ = 0;
    CP_CanvasAuxiliary* auxiliary_ = nullptr;
};
