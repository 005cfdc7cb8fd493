// The tooltip clock of a view, run by the windows' idle pass for the views of the tooltip list.
#include "ui/views/VoView.h"

void VoView::OnToolTipIdle(uint32_t tick) {
    if (tableId_.Get() != 0) {
        if (toolTipArmed_) {
            toolTipStart_ = tick;
            toolTipArmed_ = false;
        } else {
            const uint32_t d = tick - toolTipStart_;
            if (d >= 50001)
                ShowToolTipStage(2);
            else if (d >= 181)
                ShowToolTipStage(1);
            else if (d >= 81)
                ShowToolTipStage(0);
        }
    }
    lastToolTipTick_ = tick;
}
