/*
 * Centres a tracker on a point, remembering its old frame so that the control can repaint the
 * place it left.
 */
#include "ui/controls/colour/ColourTracker.h"

#include "ui/views/VoView.h"

void CentreTrackerOn(VoView& control, VoView* tracker, int32_t x, int32_t y, bool redraw) {
    if (!tracker) return;
    const VoRect old = tracker->GetFrame();
    tracker->SetPosition(VoPoint(x - tracker->GetWidth() / 2, y - tracker->GetHeight() / 2), redraw);
    if (redraw) control.RedrawRect(old, true);
}
