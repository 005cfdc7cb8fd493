// Streamable tool-bar actions that tool-bar interface files list: closing the tool bar window, and three
// setting actions that nothing is tied to.
#pragma once

#include "ui/actions/VoViewMemberAction.h"

// Hands its view to the application window to release as a floating window.
VO_MEMBER_ACTION(VoCloseToolBarAction, kNoTests)
// Listed by tool-bar files; no setting is tied to them, so they do nothing.
VO_MEMBER_ACTION(VoSetDoubleClickAction, kNoTests)
VO_MEMBER_ACTION(VoSetAutoActiveAction, kNoTests)
VO_MEMBER_ACTION(VoSetSwapActiveAction, kNoTests)
