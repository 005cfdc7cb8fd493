/*
 * Keeps the installed view port in one unowned pointer, null until set.
 */
#include "tools/VoToolView.h"

namespace {
VoToolView* gToolView = nullptr;
}

void SetToolView(VoToolView* port) {
    gToolView = port;
}

VoToolView* GetToolView() {
    return gToolView;
}
