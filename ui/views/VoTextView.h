// The narrow face of a text area that windows fill with a text of their own (the message box, the
// tool-tip window): they clear it, size it as a view and hand it the text. The styled text editor is
// the one the program ships; tests give these windows a fixture of their own.
#pragma once

#include "ui/views/VoView.h"

class VoTextView : public VoView {
public:
    VoTextView() = default;

    // Empties the text and its styles without laying out or redrawing.
    virtual void Clear() = 0;
    // Replaces the whole text (in the current style), lays it out and, with redraw, draws it.
    virtual void SetText(const VoString& text, bool redraw) = 0;
    virtual VoString GetText() const = 0;
};
