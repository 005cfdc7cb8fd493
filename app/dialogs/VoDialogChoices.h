// The choices the dialogs' radio groups report to their containers.
#pragma once

#include "core/actions/VoActionData.h"

// A radio box that its group turns off sends false on its own pair; the containers act on a choice's id
// whatever its payload otherwise, so that report must not count as choosing it.
inline bool IsDeselection(const VoActionData* data) {
    auto* flag = dynamic_cast<const VoBoolActionData*>(data);
    return flag && !flag->GetBool();
}
