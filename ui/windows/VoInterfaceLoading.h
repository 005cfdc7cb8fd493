// What controls that build parts of themselves from their own interface files share: the application
// window the parts open over, and an interface file's root taken as the class the control expects.
#pragma once

#include "core/settings/VoGlobals.h"
#include "ui/views/VoView.h"
#include "ui/windows/VOAppWindow.h"

// The application window the settings know, or null.
inline VOAppWindow* SettingsAppWindow() {
    VoGlobals* g = VoGlobals::Get();
    return g ? g->GetAppWindow() : nullptr;
}

// The root of the interface file as T; null when the file cannot be read or its root is another class.
template <class T>
VoSmartPtr<T> LoadInterfaceViewAs(const char* path) {
    VoSmartPtr<VoView> root(LoadInterfaceView(path));
    VoSmartPtr<T> typed;
    typed = dynamic_cast<T*>(root.Get());
    return typed;
}
