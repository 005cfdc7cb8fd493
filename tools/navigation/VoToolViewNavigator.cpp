/*
 * Holds the single navigator pointer that the tools look up when needed.
 */
#include "tools/navigation/VoToolViewNavigator.h"

namespace {
VoToolViewNavigator* gNavigator = nullptr;
}

void SetToolViewNavigator(VoToolViewNavigator* navigator) {
    gNavigator = navigator;
}

VoToolViewNavigator* GetToolViewNavigator() {
    return gNavigator;
}
