/*
 * Measures a line through a temporary canvas on the view's own offscreen.
 */
#include "ui/views/VoTextView.h"

#include "ui/canvas/VOCanvas.h"

CP_Size VoTextView::MeasureLine(const VoString& text, const VoTextStyle& style) {
    VOCanvas canvas(GetOffscreen(), this);
    return canvas.MeasureText(text, style);
}
