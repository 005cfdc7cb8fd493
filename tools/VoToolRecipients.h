// The action pairs a tool answers through the action handler: a forwarding action bound to the tool for
// each id under one type (pairs its interface file gives), removed again exactly as registered.
#pragma once

#include <cstdint>
#include <vector>

#include "core/VoTypes.h"

class VoView;

class VoToolRecipients {
public:
    VoToolRecipients() = default;
    // Registrations belong to one tool; a copy of the tool registers its own.
    VoToolRecipients(const VoToolRecipients&) = delete;
    VoToolRecipients& operator=(const VoToolRecipients&) = delete;
    ~VoToolRecipients() { Clear(); }

    // Replaces the earlier registrations; each distinct id once, nothing for type 0.
    void Register(VoView* tool, VoID type, const std::vector<int32_t>& ids);
    void Clear();
    VoID GetType() const { return type_; }
    const std::vector<int32_t>& GetIDs() const { return ids_; }

private:
    VoView* tool_ = nullptr;
    VoID type_ = 0;
    std::vector<int32_t> ids_;
};
