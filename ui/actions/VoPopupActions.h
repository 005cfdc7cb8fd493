// Member actions that open and close pop-ups, take and give back the mouse, and show or hide the
// pointer.
#pragma once

#include "ui/actions/VoViewMemberAction.h"

VO_MEMBER_ACTION(VoSetCaptureAction, kSelfGuard)
VO_MEMBER_ACTION(VoReleaseCaptureAction, kSelfGuard)
// One more (or one less) in the operating system's pointer display count; the view is not used.
VO_MEMBER_ACTION(VoShowCursorAction, kSelfGuard)
VO_MEMBER_ACTION(VoHideCursorAction, kSelfGuard)
// A pop-up window view: shown undrawn, listed with the application window, given the mouse, refreshed.
VO_MEMBER_ACTION(VoShowPopupAction, kSelfGuard)
// A pop-up window view: hidden, the mouse given back, taken off the application window's list.
VO_MEMBER_ACTION(VoHidePopupAction, kSelfGuard)
