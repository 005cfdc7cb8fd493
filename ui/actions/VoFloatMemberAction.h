// The float value-binding action lives with the action framework, below the views, so that
// preferences can bind their values too; controls include it from here or from there.
#pragma once

#include "core/actions/VoFloatMemberAction.h"
