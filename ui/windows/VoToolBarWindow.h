// Tool bars: interface files under Styles\ToolBars opened as floating windows of the application window.
// A window root registers itself with the application window while it is read; a plain view root is
// added here, so every tool bar shows whatever its root.
#pragma once

#include "ui/views/VoView.h"

// Reads Styles\ToolBars\<name>.iqu, makes it a floating window and shows it; null when the name leaves
// the tool-bar folder or the file gives no view.
VoSmartPtr<VoView> OpenToolBar(const VoString& name);
// Makes an already read view a floating window of the application window (once) and shows it.
void ShowAsFloatingWindow(const VoSmartPtr<VoView>& view);
