/*
 * Hands out ids from one plain counter, without a lock.
 */
#include "core/actions/VoNewActionID.h"

namespace {
int32_t gLastActionID = 25000;
}  // namespace

int32_t NewActionID() {
    return ++gLastActionID;
}
