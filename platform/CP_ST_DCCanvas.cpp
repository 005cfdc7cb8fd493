/*
 * Gets the window's DC for the canvas, sets the pane's background colour, and gives the DC back on
 * destruction. window_ must stay declared before dc_, whose initialiser reads it.
 */
#include "platform/CP_ST_DCCanvas.h"

#include "os/Gdi.h"
#include "platform/CP_Pane.h"

CP_ST_DCCanvas::CP_ST_DCCanvas(CP_Pane* pane)
    : canvas_(pane->GetCanvas()), window_(pane->GetWindowHandle()), dc_(os::GetDC(window_)) {
    canvas_->SetDeviceContext(dc_);
    CP_RGBColor back;
    pane->GetBackgroundColor(back);
    canvas_->SetBackColor(back);
}

CP_ST_DCCanvas::~CP_ST_DCCanvas() {
    if (dc_) os::ReleaseDC(window_, dc_);
    canvas_->ReleaseDeviceContext();
}
