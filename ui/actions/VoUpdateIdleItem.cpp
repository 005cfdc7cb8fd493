/*
 * Invalidates the whole of the held view when the item fires.
 */
#include "ui/actions/VoUpdateIdleItem.h"

void VoUpdateIdleItem::Fire() {
    if (view_) view_->InvalidateAll();
}
