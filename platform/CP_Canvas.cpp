/*
 * Keeps drawing state and passes it to the one device context bound at the time. SetDeviceContext
 * binds it, FocusOn then sets origin and colours and selects pen, brush and font for a pane, and
 * ReleaseDeviceContext unbinds it. Fore and back colours set while nothing is bound are only
 * stored.
 */
#include "platform/CP_Canvas.h"

#include "os/Gdi.h"
#include "platform/CP_ColorTrait.h"
#include "platform/CP_Pane.h"
#include "platform/CP_View.h"

CP_Canvas::CP_Canvas() : pen_(this), brush_(this), font_(this) {}

CP_Canvas::~CP_Canvas() {
    delete auxiliary_;
    pen_.Unreference();
    if (restorer_.dc) os::SetBkColor(restorer_.dc, restorer_.saved);
}

void CP_Canvas::SetAuxiliary(CP_CanvasAuxiliary* auxiliary) {
    // Passing the object already held must not delete it; passing null drops the old one.
    if (auxiliary_ != auxiliary) delete auxiliary_;
    auxiliary_ = auxiliary;
}

void CP_Canvas::SetBackColor(const CP_RGBColor& color) {
    back_ = color;
    if (!hasContext_) return;
    os::SetBkColor(dc_, color.ToColorRef());
    // Unlike the pen in SetForeColor, the brush only stores the colour here; it reaches the
    // context at the next Select, which FocusOn makes after setting the colours.
    brush_.SetColor(color);
}

void CP_Canvas::SetForeColor(const CP_RGBColor& color) {
    fore_ = color;
    if (!hasContext_) return;
    pen_.SetColor(color);
    pen_.Select(dc_);
    os::SetTextColor(dc_, color.ToColorRef());
}

void CP_Canvas::SetPixelColor(const CP_RGBColor& color, int16_t h, int16_t v) {
    if (hasContext_) os::SetPixelV(dc_, h, v, color.ToColorRef());
}

void CP_Canvas::GetPixelColor(CP_RGBColor& color, int16_t h, int16_t v) {
    if (!hasContext_) return;
    os::COLORREF c = os::GetPixel(dc_, h, v);
    // When no pixel can be read, the caller's colour keeps its value.
    if (c != os::CLR_INVALID) color.SetFromColorRef(c);
}

void CP_Canvas::FocusOn(CP_Pane* pane, CP_ColorTrait* trait) {
    if (!pane) return;
    if (hasContext_) {
        auto* view = dynamic_cast<CP_View*>(pane);
        CP_Point scroll = view ? view->GetScrollPosition() : CP_Point();
        // With a scroll position of (0, 40), content at v = 40 lands where v = 0 was. A pane that
        // is not a view gets (0, 0), which clears the origin left by an earlier focus.
        os::SetWindowOrgEx(dc_, scroll.h, scroll.v, nullptr);
    }
    if (trait) {
        SetBackColor(trait->background);
        SetForeColor(trait->foreground);
    } else {
        // The system window colour is the fallback. The pane's own background wins over it; the
        // containing window's counts only for a pane that has no window handle of its own.
        CP_RGBColor back(os::GetSysColor(os::COLOR_WINDOW));
        if (pane->HasOwnBackground())
            back = pane->GetOwnBackgroundColor();
        else if (CP_Pane* window = pane->GetContainingWindow();
                 !pane->GetWindowHandle() && window && window->HasOwnBackground())
            back = window->GetOwnBackgroundColor();
        SetBackColor(back);
        SetForeColor(CP_RGBColor::kBlack);
    }
    if (hasContext_) {
        pen_.Select(dc_);
        brush_.Select(dc_);
        font_.Select(dc_);
    }
}

void CP_Canvas::SetDeviceContext(os::HDC dc) {
    dc_ = dc;
    font_.ReadFrom(dc);
    hasContext_ = dc ? 1 : 0;
    // A new context has none of the focus preparation.
    CP_Pane::ForgetFocus();
}

void CP_Canvas::ReleaseDeviceContext() {
    dc_ = nullptr;
    hasContext_ = 0;
    CP_Pane::ForgetFocus();
}
