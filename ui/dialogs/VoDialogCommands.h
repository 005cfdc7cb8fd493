// The menu commands that open dialogs: the dialog table's pairs become ('SSLA', 900) with the dialog's
// name, which a code-made VoCreateDialogAction opens (Help's About is the menu bar's own action). The
// document view registers them with its file actions, under itself, so they go with it.
#pragma once

void RegisterDialogCommands(void* owner);
void UnregisterDialogCommands(void* owner);
