// What the text actions and the message box ask of an edit-text view: empty it, or replace its whole
// text (laying it out and, when asked, redrawing). The edit-text view implements it.
#pragma once

#include "core/VoTypes.h"

class VoEditTextPort {
public:
    virtual ~VoEditTextPort() = default;
    virtual void Clear() = 0;
    virtual void SetText(const VoString& text, bool redraw) = 0;
};
