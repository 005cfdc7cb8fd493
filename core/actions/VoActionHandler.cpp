/*
 * Routes an action type and id to the actions registered for that pair. Registrations live in one
 * list per type, and two indexes hold iterators into those lists, so a list and its index have to
 * change together. Sends, refreshes and data requests first copy the matching entries and then
 * call the actions from the copy. Lists are used because their iterators stay valid while other
 * elements come and go.
 */
#include "core/actions/VoActionHandler.h"

#include <algorithm>
#include <iterator>

#include "core/init/ModuleInit.h"
#include "os/Debug.h"

namespace {
// Only a name or a file pair reaches the handler from outside: a bare pair does not compile.
template <class Handler>
concept TakesBarePairs = requires(Handler& h, VoActionData* data) {
    // The overload with a bare type and id is private, so this expression is invalid here and the
    // concept yields false instead of stopping the build.
    h.SendAction(VoID{1}, int32_t{1}, data);
};
static_assert(!TakesBarePairs<VoActionHandler>);
static_assert(requires(VoActionHandler & h, VoActionData* data) {
    h.SendAction(VoFilePair(VoID{1}, 1), data);
});

VoActionHandler* gHandler = nullptr;

void CreateHandler(bool start) {
    // A call with start false does nothing, and an existing handler is kept, so early start-up and
    // Get may come in either order.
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
    // An index past the end gives 0; otherwise the list is walked from the front, so the cost
    // grows with the index.
    if (index >= buckets_.size()) return 0;
    auto b = buckets_.begin();
    std::advance(b, static_cast<std::ptrdiff_t>(index));
    return b->type;
}

VoActionHandler::Bucket* VoActionHandler::FindBucket(VoID type) {
    auto found = byType_.find(type);
    return found == byType_.end() ? nullptr : &*found->second;
}

// An action removed by an earlier receiver of the same round is still in the copy, so it still
// runs once more. One added during the round waits for the next.
std::vector<VoActionHandler::Entry> VoActionHandler::Snapshot(VoID type, int32_t id, const void* owner,
                                                              bool matchOwner) {
    std::vector<Entry> snapshot;
    Bucket* b = FindBucket(type);
    if (!b) return snapshot;
    auto found = b->byId.find(id);
    if (found == b->byId.end()) return snapshot;
    snapshot.reserve(found->second.size());
    for (const Entries::iterator& e : found->second)
        if (!matchOwner || e->owner == owner) snapshot.push_back(*e);
    return snapshot;
}

void VoActionHandler::AddRecipient(const VoSmartPtr<VoAction>& action, void* owner, VoID type, int32_t id) {
    if (!action) return;
    action->SetOwner(owner);
    Bucket* b = FindBucket(type);
    if (!b) {
        // The limit counts types, not registrations: at the limit a new type is turned away, while
        // known types still accept entries.
        if (buckets_.size() >= kMaxBuckets) return;
        buckets_.emplace_back();
        buckets_.back().type = type;
        byType_[type] = std::prev(buckets_.end());
        b = &buckets_.back();
    }
    // Appending to both the list and the id index keeps each id's entries in registration order,
    // which decides who answers a data request first.
    b->entries.push_back({action, owner, type, id});
    b->byId[id].push_back(std::prev(b->entries.end()));
}

void VoActionHandler::RemoveRecipient(void* owner, VoID type, int32_t id) {
    auto bucket = byType_.find(type);
    if (bucket == byType_.end()) return;
    Bucket& b = *bucket->second;
    auto list = b.byId.find(id);
    if (list == b.byId.end()) return;
    std::vector<Entries::iterator>& ofId = list->second;
    for (auto e = ofId.begin(); e != ofId.end(); ++e) {
        if ((*e)->owner != owner) continue;
        // Drop the handler's reference only after the entry is out of the table: the action's
        // destructor may call back into the handler.
        VoSmartPtr<VoAction> keep = (*e)->action;
        // The order matters: *e is the list iterator kept in the index, so the entry is erased
        // before its index slot. Likewise, bucket->second is used to erase the bucket before the
        // byType_ element holding it goes, and b is not touched after that.
        b.entries.erase(*e);
        ofId.erase(e);
        if (ofId.empty()) b.byId.erase(list);
        if (b.entries.empty()) {
            buckets_.erase(bucket->second);
            byType_.erase(bucket);
        }
        return;
    }
}

void VoActionHandler::RefreshAll() {
    std::vector<Entry> snapshot;
    // Copies the entries of all buckets before the first refresh, since a refresh runs actions
    // that may change the tables.
    for (const Bucket& b : buckets_)
        snapshot.insert(snapshot.end(), b.entries.begin(), b.entries.end());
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
        // A null answer passes the question on to the next action; the first real answer ends the
        // search.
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
    // The outermost send enters at depth 0, so with a limit of 64 the 64th nested send enters at
    // 63 and runs, and the 65th finds 64 and is dropped.
    if (sendDepth_ >= kMaxSendDepth) {
        os::OutputDebugStringA("VoActionHandler: send nested too deep, dropped\n");
        return;
    }
    ++sendDepth_;
    // The destructor lowers the depth on every way out, also when an action throws; otherwise the
    // count would creep up until all sends were dropped.
    struct Leave {
        int& depth;
        ~Leave() { --depth; }
    } leave{sendDepth_};
    // Each action gets the same payload pointer, so a change made by one is seen by those after
    // it.
    for (const Entry& e : Snapshot(type, id, nullptr, false))
        e.action->Execute(sender, type, id, data);
}
