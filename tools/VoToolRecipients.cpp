/*
 * Registers one view action per id of a single type for a tool, and remembers the set so that
 * Clear can remove exactly those.
 */
#include "tools/VoToolRecipients.h"

#include <algorithm>

#include "core/actions/VoActionHandler.h"
#include "core/actions/VoActionStreamable.h"
#include "ui/views/VoView.h"

void VoToolRecipients::Register(VoView* tool, VoID type, const std::vector<int32_t>& ids) {
    Clear();
    if (type == 0 || !tool) return;
    tool_ = tool;
    type_ = type;
    VoActionHandler& handler = VoActionHandler::Get();
    for (int32_t id : ids) {
        // Repeated ids are registered once: 3, 3, 5 gives two recipients.
        if (std::find(ids_.begin(), ids_.end(), id) != ids_.end()) continue;
        ids_.push_back(id);
        handler.AddRecipient(VoSmartPtr<VoAction>(new VoViewAction(tool, type, id)), tool,
                             VoFilePair(type, id));
    }
}

void VoToolRecipients::Clear() {
    // Removal needs the old tool_ and type_, so they are reset last; a second Clear does nothing.
    if (type_ != 0)
        for (int32_t id : ids_)
            VoActionHandler::Get().RemoveRecipient(tool_, VoFilePair(type_, id));
    ids_.clear();
    type_ = 0;
    tool_ = nullptr;
}
