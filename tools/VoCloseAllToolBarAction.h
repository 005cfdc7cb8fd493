// The tool-bar action whose view is a tool: the tool hides its tool bar, sending its close pair.
#pragma once

#include "ui/actions/VoViewMemberAction.h"

VO_MEMBER_ACTION(VoCloseAllToolBarAction, kNoTests)
