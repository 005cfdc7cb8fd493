/*
 * Registers the menu pop-up class and clones it through the window copy.
 */
#include "ui/controls/menus/VoMenuWindow.h"

#include "core/registry/ClassRegistry.h"

VO_REGISTER_CLASS(VoMenuWindow)

VoView* VoMenuWindow::Clone() {
    auto* copy = new VoMenuWindow();
    copy->CopyWinPart(*this);
    return copy;
}
