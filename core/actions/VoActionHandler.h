// The one dispatcher of actions: buckets of registrations per action type, in order of creation; every
// send, refresh and data request runs over a snapshot, so receivers may register, remove and send
// from inside an execution.
#pragma once

#include <concepts>
#include <initializer_list>
#include <list>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/actions/VoAction.h"
#include "core/actions/VoFilePair.h"
#include "core/actions/VoMessage.h"
#include "core/actions/VoReceiveAction.h"

class VoActionHandler : public CP_M_ReferenceCounted {
public:
    static constexpr size_t kMaxBuckets = 32767;
    // Sends nested deeper than this (relays configured into a loop) are dropped with a debug line.
    static constexpr int kMaxSendDepth = 64;

    static VoActionHandler& Get();

    VoActionHandler() = default;
    ~VoActionHandler() override = default;
    VoActionHandler(const VoActionHandler&) = delete;
    VoActionHandler& operator=(const VoActionHandler&) = delete;

    // Sets the action's owner and appends the registration (duplicates are kept).
    void AddRecipient(const VoSmartPtr<VoAction>& action, void* owner, VoMessage message) {
        AddRecipient(action, owner, message.type, message.id);
    }
    // Removes the first registration of exactly this owner and message; an emptied bucket goes at once.
    void RemoveRecipient(void* owner, VoMessage message) { RemoveRecipient(owner, message.type, message.id); }
    void RefreshAll();
    // Refreshes the message's actions; only the owner's when owner is not null.
    void Refresh(void* owner, VoMessage message) { Refresh(owner, message.type, message.id); }
    // The first answer of the message's actions, its owner set to the answering action's owner.
    VoSmartPtr<VoActionData> RequestData(VoMessage message) { return RequestData(message.type, message.id); }
    void SendAction(VoMessage message, VoActionData* data) { SendAction(message.type, message.id, data); }
    void SendActionFrom(void* sender, VoMessage message, VoActionData* data) {
        SendActionFrom(sender, message.type, message.id, data);
    }

    // Typed sends: the payload is of the kind the message's row names, or none for a message without one.
    template <class Payload, std::derived_from<Payload> Data>
    void Send(const VoTypedMessage<Payload>& message, Data& payload) {
        SendAction(message.type, message.id, &payload);
    }
    void Send(const VoTypedMessage<VoNoPayload>& message) { SendAction(message.type, message.id, nullptr); }
    template <class Payload, std::derived_from<Payload> Data>
    void SendFrom(void* sender, const VoTypedMessage<Payload>& message, Data& payload) {
        SendActionFrom(sender, message.type, message.id, &payload);
    }
    void SendFrom(void* sender, const VoTypedMessage<VoNoPayload>& message) {
        SendActionFrom(sender, message.type, message.id, nullptr);
    }

    // Registers receiver for the message on behalf of owner: it is called as receiver(sender, payload)
    // with the payload typed, or receiver(sender) for a message without one; answer, when given, answers
    // the pair's value as a new payload of that kind. RemoveRecipient(owner, message) ends it.
    template <class Payload, VoReceiverOf<Payload> Receiver>
    VoSmartPtr<VoAction> Receive(void* owner, const VoTypedMessage<Payload>& message, Receiver receiver) {
        VoSmartPtr<VoAction> action(new VoReceiveAction<Payload, Receiver>(std::move(receiver)));
        AddRecipient(action, owner, message);
        return action;
    }
    template <class Payload, VoReceiverOf<Payload> Receiver, VoAnswerOf<Payload> Answer>
    VoSmartPtr<VoAction> Receive(void* owner, const VoTypedMessage<Payload>& message, Receiver receiver,
                                 Answer answer) {
        VoSmartPtr<VoAction> action(
            new VoReceiveAction<Payload, Receiver, Answer>(std::move(receiver), std::move(answer)));
        AddRecipient(action, owner, message);
        return action;
    }

    size_t BucketCount() const { return buckets_.size(); }
    // The type of a bucket (its first entry's), 0 for an empty one.
    VoID BucketType(size_t index) const;

private:
    // The bare pairs, the handler's own: a caller names its message, or wraps a pair its interface file
    // gave as a VoFilePair, so a (type, id) written in code without a name does not compile.
    void AddRecipient(const VoSmartPtr<VoAction>& action, void* owner, VoID type, int32_t id);
    void RemoveRecipient(void* owner, VoID type, int32_t id);
    void Refresh(void* owner, VoID type, int32_t id);
    VoSmartPtr<VoActionData> RequestData(VoID type, int32_t id);
    void SendAction(VoID type, int32_t id, VoActionData* data);
    void SendActionFrom(void* sender, VoID type, int32_t id, VoActionData* data);

    // An action refreshes itself on the pair it was registered for.
    friend class VoAction;

    struct Entry {
        VoSmartPtr<VoAction> action;
        void* owner;
        VoID type;
        int32_t id;
    };
    using Entries = std::list<Entry>;
    // A type's registrations in order of creation, with each id's entries (in the same order) indexed,
    // so a send or request touches only its pair's entries: panels register hundreds on one type and
    // refresh each of them.
    struct Bucket {
        VoID type = 0;
        Entries entries;
        std::unordered_map<int32_t, std::vector<Entries::iterator>> byId;
    };
    using Buckets = std::list<Bucket>;

    Bucket* FindBucket(VoID type);
    // The bucket's entries of this id (and owner when not null), each with its own reference.
    std::vector<Entry> Snapshot(VoID type, int32_t id, const void* owner, bool matchOwner);

    Buckets buckets_;
    std::unordered_map<VoID, Buckets::iterator> byType_;
    int sendDepth_ = 0;
};
