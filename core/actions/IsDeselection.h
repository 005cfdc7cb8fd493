// What a radio group's box reports when the group turns it off.
#pragma once

#include "core/actions/VoActionData.h"

// A radio box that its group turns off sends false on its own pair; a dialog or panel acts on a choice's
// id whatever its payload otherwise, so that report must not count as choosing it. A test of the kind,
// not a take: every other kind the pair may carry goes on.
inline bool IsDeselection(const VoActionData* data) {
    auto* flag = dynamic_cast<const VoBoolActionData*>(data);
    return flag && !flag->GetBool();
}
