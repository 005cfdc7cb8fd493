// What a link table (VoPanelLinkTable.h) links: the object whose panel controls reach it through pass
// actions. An effect layer is one; so is whatever a lighting set belongs to.
#pragma once

class VoPassActionRecipient;
class VoSleekStreaming;

class VoPanelLinkTarget {
public:
    virtual ~VoPanelLinkTarget() = default;
    // The recipient of the rows' pass actions.
    virtual VoPassActionRecipient* LinkRecipient() = 0;
    // The owner the rows' pass actions are registered under, and the sender of what the target sends.
    virtual void* LinkOwner() const = 0;
    // The record whose members the rows mirrored to the target itself (VoLinkMirror::kEffect) keep.
    virtual VoSleekStreaming* LinkRecord() = 0;
    // After a handled edit: the target is changed over its whole bounds; a final edit (a released
    // slider, a pressed button) also asks for a render and an undo step.
    virtual void LinkChanged(bool final) = 0;
};
