// An invisible view that keeps a text for later (sent to it by a VoSetStorageAction). The text is not
// streamed: the view reads and writes only its view members.
#pragma once

#include "ui/views/VoView.h"

class VoCloneStorage : public VoView {
public:
    VO_CLASS_NAME("VoCloneStorage")
    // The view part as views copy themselves, then the text.
    VoView* Clone() override;
    virtual void SetStoredText(const VoString& text) { stored_ = text; }
    virtual const VoString& GetStoredText() const { return stored_; }

private:
    VoString stored_;
};
