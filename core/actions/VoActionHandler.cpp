#include "core/actions/VoActionHandler.h"

#include <algorithm>

#include "core/init/ModuleInit.h"
#include "os/Debug.h"

namespace {
VoActionHandler* gHandler = nullptr;

void CreateHandler(bool start) {
    if (start && !gHandler) gHandler = new VoActionHandler();
}
const ModuleInit::AddToEarly kCreateHandler(&CreateHandler);
}  // namespace

VoActionHandler& VoActionHandler::Get() {
    // Made by the early start-up list; made here too when asked for before (tests, static users).
    CreateHandler(true);
    return *gHandler;
}

VoID VoActionHandler::BucketType(size_t index) const {
    return index < buckets_.size() && !buckets_[index].empty() ? buckets_[index].front().type : 0;
}

VoActionHandler::Bucket* VoActionHandler::FindBucket(VoID type) {
    for (Bucket& b : buckets_)
        if (!b.empty() && b.front().type == type) return &b;
    return nullptr;
}

std::vector<VoActionHandler::Entry> VoActionHandler::Snapshot(VoID type, int32_t id, const void* owner,
                                                              bool matchOwner) {
    std::vector<Entry> snapshot;
    if (Bucket* b = FindBucket(type))
        for (const Entry& e : *b)
            if (e.id == id && (!matchOwner || e.owner == owner)) snapshot.push_back(e);
    return snapshot;
}

void VoActionHandler::AddRecipient(const VoSmartPtr<VoAction>& action, void* owner, VoID type, int32_t id) {
    if (!action) return;
    action->SetOwner(owner);
    Bucket* b = FindBucket(type);
    if (!b) {
        if (buckets_.size() >= kMaxBuckets) return;
        buckets_.emplace_back();
        b = &buckets_.back();
    }
    b->push_back({action, owner, type, id});
}

void VoActionHandler::RemoveRecipient(void* owner, VoID type, int32_t id) {
    for (auto bucket = buckets_.begin(); bucket != buckets_.end(); ++bucket) {
        if (bucket->empty() || bucket->front().type != type) continue;
        for (auto e = bucket->begin(); e != bucket->end(); ++e) {
            if (e->id == id && e->owner == owner) {
                // Drop the handler's reference only after the entry is out of the table: the action's
                // destructor may call back into the handler.
                VoSmartPtr<VoAction> keep = e->action;
                bucket->erase(e);
                if (bucket->empty()) buckets_.erase(bucket);
                return;
            }
        }
        return;
    }
}

void VoActionHandler::RefreshAll() {
    std::vector<Entry> snapshot;
    for (const Bucket& b : buckets_)
        snapshot.insert(snapshot.end(), b.begin(), b.end());
    for (const Entry& e : snapshot)
        e.action->Refresh(e.type, e.id);
}

void VoActionHandler::Refresh(void* owner, VoID type, int32_t id) {
    for (const Entry& e : Snapshot(type, id, owner, owner != nullptr))
        e.action->Refresh(type, id);
}

VoSmartPtr<VoActionData> VoActionHandler::RequestData(VoID type, int32_t id) {
    for (const Entry& e : Snapshot(type, id, nullptr, false)) {
        VoSmartPtr<VoActionData> answer = e.action->GetData(nullptr, type, id);
        if (answer) {
            answer->SetOwner(e.action->GetOwner());
            return answer;
        }
    }
    return nullptr;
}

void VoActionHandler::SendAction(VoID type, int32_t id, VoActionData* data) {
    SendActionFrom(nullptr, type, id, data);
}

void VoActionHandler::SendActionFrom(void* sender, VoID type, int32_t id, VoActionData* data) {
    if (sendDepth_ >= kMaxSendDepth) {
        os::OutputDebugStringA("VoActionHandler: send nested too deep, dropped\n");
        return;
    }
    ++sendDepth_;
    struct Leave {
        int& depth;
        ~Leave() { --depth; }
    } leave{sendDepth_};
    for (const Entry& e : Snapshot(type, id, nullptr, false))
        e.action->Execute(sender, type, id, data);
}
