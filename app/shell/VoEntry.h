// The program's entry: runs the start-up lists, decides whether an image editor's plug-in started the
// program, runs the user interface or re-applies the plug-in's stored effect list without a window, and
// ends through the exit sequence. A normal end answers 0.
#pragma once

int OrvelleMain(int argc, char** argv);

// The exchange's stored effect list applied with no window to the plug-in's picture, which is read
// from the exchange file again (replacing the exchange's list); the result goes to the host object. The
// list read stays alive until it has been rewound.
void ReapplyStoredList();

// The end of a host run: unless cancelled the exchange file is replaced with the result (or the
// incoming picture), and the done flag is always written. Answers whether a stored list is held;
// `answered` (when given) tells whether every file the plug-in waits for was written.
bool EndHostRun(bool cancelled, bool* answered = nullptr);
// The end of a host run's user interface: a confirmed document's effect layers become the stored list
// under the '9264' name, then EndHostRun with the settings' cancelled flag.
bool EndHostInterfaceRun(bool* answered = nullptr);
