// The narrow face of a text area that windows fill with a text of their own (the message box, the
// tool-tip window): they clear it, size it as a view and hand it the text. The styled text editor is
// the one the program ships; tests give these windows a fixture of their own.
#pragma once

#include "ui/canvas/VoTextStyle.h"
#include "ui/views/VoView.h"

class VoTextView : public VoView {
public:
    VoTextView() = default;

    // Empties the text and its styles without laying out or redrawing.
    virtual void Clear() = 0;
    // Replaces the whole text (in the current style), lays it out and, with redraw, draws it.
    virtual void SetText(const VoString& text, bool redraw) = 0;
    virtual VoString GetText() const = 0;
    // The size of one line of the text in the style, measured with the fonts this view draws in, so that
    // a window sized from it holds the line as the view lays it out.
    virtual CP_Size MeasureLine(const VoString& text, const VoTextStyle& style);
};
