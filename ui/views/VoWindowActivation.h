// A window's activation reaches every view of its tree through VoView::SetActive. Views that give the
// same operation another meaning (a tool's SetActive makes it the current tool) ask whether the call
// is that pass.
#pragma once

// True while a window's activation or deactivation is handed down its views.
bool InWindowActivationPass();
