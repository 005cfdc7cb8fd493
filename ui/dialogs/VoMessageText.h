// What a message box asks of its 'MESG' view: to be emptied and given a text, which it lays out; its
// height then follows the laid-out lines. The styled text editor and the plain text view implement it.
#pragma once

#include "core/VoTypes.h"

class VoMessageText {
public:
    virtual ~VoMessageText() = default;
    virtual void ClearMessage() = 0;
    virtual void SetMessageText(const VoString& text, bool redraw) = 0;
};
