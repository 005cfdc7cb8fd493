/*
 * Supplies the default focus-loss hook, which returns false and so vetoes nothing.
 */
#include "ui/views/VoBehavior.h"

#include "ui/views/VoView.h"

bool VoBehavior::OnLoseFocus() {
    if (view_) view_->SetFocusFlag(false);
    return false;
}
