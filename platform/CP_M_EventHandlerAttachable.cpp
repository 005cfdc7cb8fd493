/*
 * Keeps attachments in a vector that is created on the first add, and puts a message to them in
 * the order they were added.
 */
#include "platform/CP_M_EventHandlerAttachable.h"

#include <algorithm>

bool CP_EventHandlerAttachment::Execute(uint32_t code, intptr_t parameter) {
    // A code that does not match counts as a pass, so an attachment can veto only what it handles.
    if (message == kAnyMessageCode || message == code) return Handle(code, parameter);
    return true;
}

CP_M_EventHandlerAttachable::~CP_M_EventHandlerAttachable() {
    if (!attachments_) return;
    // Every entry is deleted, so an attachment must be added once and to one owner only.
    for (CP_EventHandlerAttachment* a : *attachments_)
        delete a;
    delete attachments_;
}

bool CP_M_EventHandlerAttachable::ExecuteAttachments(uint32_t code, intptr_t parameter) {
    if (!attachments_) return true;
    bool pass = true;
    // By index: an attachment may add others while it runs.
    for (size_t i = 0; i < attachments_->size(); ++i)
        if (!(*attachments_)[i]->Execute(code, parameter)) pass = false;
    return pass;
}

void CP_M_EventHandlerAttachable::AddAttachment(CP_EventHandlerAttachment* attachment) {
    if (!attachment) return;
    if (!attachments_) attachments_ = new std::vector<CP_EventHandlerAttachment*>();
    attachments_->push_back(attachment);
}

void CP_M_EventHandlerAttachable::RemoveAttachment(CP_EventHandlerAttachment* attachment) {
    if (!attachments_) return;
    // Takes the pointer out without deleting it.
    attachments_->erase(std::remove(attachments_->begin(), attachments_->end(), attachment),
                        attachments_->end());
}
