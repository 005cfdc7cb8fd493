// A payload naming an entry to replace and its new text: the old and the new name of a renamed
// document. The texts are copies, so a receiver that keeps the payload keeps valid texts.
#pragma once

#include "core/actions/VoActionData.h"

class VoUpdateStringActionData : public VoActionData {
public:
    VoUpdateStringActionData(const VoString& first, const VoString& second)
        : first_(first), second_(second) {}
    virtual const VoString& FirstString() const { return first_; }
    virtual const VoString& SecondString() const { return second_; }

private:
    VoString first_;
    VoString second_;
};
