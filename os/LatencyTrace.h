// Time stamps along the path from an input event to its pixels on screen, for finding where a repaint's
// time goes. Off unless ORVELLE_LATENCY_TRACE names a file (or "-" for standard error); then each mark
// is a line "wall-clock ms (microseconds), what, and its rectangle or figure when it has one".
#pragma once

namespace os::trace {

bool On();
void Mark(const char* what);
void Mark(const char* what, int left, int top, int right, int bottom);

}  // namespace os::trace
