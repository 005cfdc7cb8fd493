// The tooltip clock of a view, run by the windows' idle pass for the views of the tooltip list.
#include "core/actions/VoActionHandler.h"
#include "core/settings/VoGlobals.h"
#include "ui/messages/UiMessages.h"
#include "ui/views/VoToolTipActionData.h"
#include "ui/views/VoView.h"

namespace {

VoString LinkedText(VoID table, bool second) {
    VoString text;
    if (const VoGlobals* g = VoGlobals::Get())
        second ? g->GetSecondLinkedString(table, text) : g->GetFirstLinkedString(table, text);
    return text;
}

}  // namespace

void VoView::OnToolTipIdle(uint32_t tick) {
    if (tableId_.Get() != 0) {
        if (toolTipArmed_) {
            toolTipStart_ = tick;
            toolTipArmed_ = false;
        } else {
            // Unsigned subtraction keeps the wait right when the tick counter wraps: start
            // 0xFFFFFFF0 and tick 0x10 give 32. The tests below run from the longest wait down, so
            // 200 asks for stage 1 and 60 for nothing.
            const uint32_t d = tick - toolTipStart_;
            if (d > 50000)
                ShowToolTipStage(2);
            else if (d > 180)
                ShowToolTipStage(1);
            else if (d > 80)
                ShowToolTipStage(0);
        }
    }
    lastToolTipTick_ = tick;
}

// stage1_ .. stage3_: the long tip armed, the long tip shown, the hover expired.
void VoView::ShowToolTipStage(uint8_t stage) {
    VoString text;
    int32_t kind = 1;
    if (stage == 0 && !stage2_ && !stage3_) {
        text = LinkedText(tableId_.Get(), false);
        stage1_ = true;
        stage2_ = false;
        stage3_ = false;
    } else if (stage == 1 && stage1_) {
        text = LinkedText(tableId_.Get(), false);
        // First text "Pan" and second text "Moves the image" give "Pan: Moves the image" with kind
        // 2. Without a second text the first is sent again and kind stays 1.
        const VoString detail = LinkedText(tableId_.Get(), true);
        if (!detail.empty()) {
            text += ": " + detail;
            kind = 2;
        }
        stage1_ = false;
        stage2_ = true;
        stage3_ = false;
    } else {
        // The expiry counts only after the long tip and sends no message. From then on both
        // earlier stages are refused until HideToolTip resets the flags.
        if (stage == 2 && stage2_) {
            stage1_ = false;
            stage2_ = false;
            stage3_ = true;
        }
        return;
    }
    const VoRect frame = GetRootFrame();
    const CP_Point anchor(static_cast<int16_t>(frame.right), static_cast<int16_t>(frame.top));
    const VoPoint at = LocalToRoot(mousePosition_);
    const CP_Point pointer(static_cast<int16_t>(at.x), static_cast<int16_t>(at.y));
    VoSmartPtr<VoToolTipActionData> data(new VoToolTipActionData(text, anchor, kind, pointer, frame));
    VoActionHandler::Get().Send(tooltip_msg::kShow, *data);
}

void VoView::HideToolTip() {
    VoSmartPtr<VoInt32ActionData> data(new VoInt32ActionData(0, true));
    VoActionHandler::Get().SendAction(tooltip_msg::kHide, data.Get());
    // Armed at once, so a hover whose first measured pass already lies beyond 180 ticks still gets
    // its long tip without passing through stage 0.
    stage1_ = true;
    stage2_ = false;
    stage3_ = false;
}
