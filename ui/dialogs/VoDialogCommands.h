// The menu commands that open dialogs: the dialog table's pairs become ('SSLA', 900) with the dialog's
// name, which a code-made VoCreateDialogAction opens, and Help's About shows the message box. The
// document view is to register the table's part of this itself; until it does, the shell does it here.
#pragma once

void RegisterDialogCommands(void* owner);
void UnregisterDialogCommands(void* owner);
