// Each effect's tool bar: the tools that shape what its render reads, opened beside the strip while the
// effect's panel is up.
#pragma once

#include "core/VoTypes.h"

class VoEffectLayer;

// The tool bar (a file of Styles\ToolBars, no extension) of the effect whose panel file is named so;
// empty for a panel without one.
VoString ToolBarOfPanel(const VoString& panelFile);
// Closes every tool bar (toolbar_msg::kCloseAll) and, for an effect with a bar, asks for it with
// toolbar_msg::kShow.
void ShowEffectToolBar(VoEffectLayer* effect);
