// Puts the view toolkit's global state back to its start, so that no test sees what an earlier one left:
// the idle and tool-tip lists, the view under the mouse, the focus view, the action-refresh switch, the
// text-refresh switch, the drawing suspension and deferral, and the spin controllers' id counter.
#pragma once

#include "ui/controls/VoCtrl.h"
#include "ui/controls/fields/VoIdleSpinController.h"
#include "ui/views/VoView.h"
#include "ui/windows/VOMainWindow.h"

namespace ui_test {

inline void ResetToolkitState() {
    VoView::ClearIdleLists();
    VoView::ClearViewUnderMouse();
    VOMainWindow::ClearFocusView();
    VoView::SetActionRefresh(true);
    VoCtrl::SetRefreshTexts(false);
    VoView::ResetDrawingState();
    VoIdleSpinController::ResetIDCounter();
}

// Resets on construction and again on destruction.
struct ToolkitStateGuard {
    ToolkitStateGuard() { ResetToolkitState(); }
    ~ToolkitStateGuard() { ResetToolkitState(); }
    ToolkitStateGuard(const ToolkitStateGuard&) = delete;
    ToolkitStateGuard& operator=(const ToolkitStateGuard&) = delete;
};

}  // namespace ui_test
