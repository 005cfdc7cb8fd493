// A counted object handed out as a view: one more reference when it is a view, else null.
#pragma once

#include "ui/views/VoView.h"

inline VoSmartPtr<VoView> SmartCastToView(const VoSmartPtr<VoStreamable>& object) {
    VoSmartPtr<VoView> view;
    view = dynamic_cast<VoView*>(object.Get());
    return view;
}
