// The drawing context of one drawing pass over a target image: lines, rectangles and ovals in a
// foreground colour, and anti-aliased interface text. Text is rendered by the platform into a coverage
// bitmap, at a multiple of its size when smoothed, reduced back, and blended into the target through it
// as a mask, so it works on any image type.
#pragma once

#include <cstdint>
#include <vector>

#include "core/geometry/VoPoint.h"
#include "core/geometry/VoRect.h"
#include "core/pixels/PxRgba64.h"
#include "image/core/VoImage.h"
#include "os/Gdi.h"
#include "platform/CP_M_ReferenceCounted.h"
#include "platform/CP_Size.h"
#include "ui/canvas/VoTextStyle.h"

class VoView;

struct VoFontMetrics {
    int32_t ascent = 0;  // already times the vertical scale
    int32_t descent = 0;
    int32_t unused1 = 0;
    int32_t unused2 = 0;
};

class VOCanvas : public CP_M_ReferenceCounted {
public:
    // Neither is owned: the caller keeps both alive for the canvas's life. The view may be null.
    VOCanvas(VoImage* target, VoView* view);
    ~VOCanvas() override = default;

    virtual void DrawLine(const VoPoint& from, const VoPoint& to);
    virtual void FillRect(const VoRect& rect);
    virtual void FrameRect(const VoRect& rect);
    virtual void FrameOval(const VoRect& rect);
    virtual void FillOval(const VoRect& rect);

    // The text in the colour at the top-left point, limited to the clip; an anti-alias amount of 0 draws
    // 1-bit glyphs, 1 the reduced double-size rendering, amounts between mix the two.
    virtual void DrawText(const VoRect& clip, const VoString& text, const VoPoint& topLeft,
                          const PxRgba64& color, const VoTextStyle& style, float antiAlias,
                          bool unused = false);
    // Character by character, with tracking and baseline offset; carriage returns are skipped.
    virtual void DrawTextRun(const VoRect& clip, const VoString& text, const VoPoint& point,
                             const PxRgba64& color, const VoTextStyle& style, float antiAlias);
    // Plain text in the screen's default font, no style and no smoothing.
    virtual void DrawCString(const void* unused, const char* text, const VoPoint& topLeft,
                             const PxRgba64& color);
    virtual void MeasureCString(const char* text, VoRect& result, const VoTextStyle& style,
                                uint8_t withMargin, int32_t margin);
    virtual void SetForeColor(const PxRgba64& color) { foreColor_ = color; }
    virtual void SetBackColor(const PxRgba64& color) { backColor_ = color; }
    virtual CP_Size MeasureText(const VoString& text, const VoTextStyle& style, uint8_t unused = 0);
    virtual VoFontMetrics GetFontMetrics(const VoTextStyle& style);
    virtual int32_t TextWidth(const VoString& text, const VoTextStyle& style, uint8_t flag = 0);
    virtual int32_t CharWidth(char c, const VoTextStyle& style, uint8_t flag = 0);
    // Family names with a "Regular" face of the ANSI character set, in enumeration order.
    virtual std::vector<VoString> ListFontFamilies();
    // Makes the style's font current: the 'FONT' face ("Arial" stands for the private font), the size
    // plus 'FSIZ', created once and cached for the program's life.
    virtual void SelectTextStyle(const VoTextStyle& style);

    const PxRgba64& GetForeColor() const { return foreColor_; }
    const PxRgba64& GetBackColor() const { return backColor_; }
    const VoTextStyle& GetCurrentStyle() const { return current_; }
    VoImage* GetTarget() const { return target_; }
    VoView* GetView() const { return view_; }

    // The family and file of the private font.
    static constexpr const char* kPrivateFamily = "ARQN1";
    static constexpr const char* kPrivateFontFile = "ARQN1.ttf";

protected:
    // The size of the text in the current font (selected into the memory context), without scales.
    CP_Size Extent(const VoString& text, bool vertical);
    // Renders the text white on black into the coverage buffer at (0, 0) in the style's font; a column of
    // characters centred in width when vertical. Given pen positions, each character of a horizontal text
    // starts at its own position instead of where the font's advances put it.
    void RenderCoverage(const VoString& text, const VoTextStyle& style, int32_t width,
                        const std::vector<int32_t>* pens = nullptr);
    // Where each character of a horizontal text starts in the style's font, the first at 0.
    std::vector<int32_t> PenPositions(const VoString& text, const VoTextStyle& style);

    VoImage* target_;
    VoView* view_;
    PxRgba64 foreColor_{0, 0, 0, 65535};
    PxRgba64 backColor_{65535, 65535, 65535, 65535};
    VoTextStyle current_;
    os::LOGFONTA description_;
};
