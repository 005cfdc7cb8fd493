// The one checked cast of a receiver's payload. A receiver says the kind it takes and gets it typed; a
// payload of another kind, or none where one is due, is not passed on and is reported once per
// receiver on the debug log, with the receiver, the pair and both kinds: interface files may send what
// they like on a pair, and a pair that carries the wrong kind should be found, not guessed at.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <typeinfo>

#include "core/actions/VoActionStreamable.h"
#include "core/actions/VoMessage.h"

namespace vo_payload {

// Writes the one debug line of a payload that is not of a kind due (data null for none).
void ReportWrong(const char* receiver, VoID type, int32_t id, const VoActionData* data,
                 std::initializer_list<const std::type_info*> due);

// The name of a receiving place (a lambda's names its enclosing function).
std::string PlaceName(const std::type_info& place);

// The payload as the kind due, or null after reporting it (once: reported is set).
template <class Payload>
Payload* Checked(const char* receiver, VoID type, int32_t id, VoActionData* data, bool& reported) {
    if (auto* payload = dynamic_cast<Payload*>(data)) return payload;
    if (!reported) {
        reported = true;
        ReportWrong(receiver, type, id, data, {&typeid(Payload)});
    }
    return nullptr;
}

// As Checked, for a receiving place known by its type: its name is made only for the report, not on
// every message taken.
template <class Payload>
Payload* CheckedAt(const std::type_info& place, VoID type, int32_t id, VoActionData* data, bool& reported) {
    if (auto* payload = dynamic_cast<Payload*>(data)) return payload;
    if (!reported) {
        reported = true;
        ReportWrong(PlaceName(place).c_str(), type, id, data, {&typeid(Payload)});
    }
    return nullptr;
}

}  // namespace vo_payload

// A receiver of one payload kind: Take is called with the payload typed. Base is the action class it
// extends (an interface-file action by default), whose constructors it keeps.
template <class Payload, class Base = VoActionStreamable>
class VoTypedAction : public Base {
public:
    using Base::Base;

    void Execute(void* sender, VoID type, int32_t id, VoActionData* data) final {
        Payload* payload = vo_payload::Checked<Payload>(this->ClassName().c_str(), type, id, data, reported_);
        if (!payload) return;
        const VoMessage outer = pair_;
        pair_ = VoMessage{type, id};
        Take(sender, *payload);
        pair_ = outer;
    }

protected:
    virtual void Take(void* sender, Payload& payload) = 0;
    // The pair being taken, for a receiver registered on several.
    const VoMessage& Pair() const { return pair_; }

private:
    bool reported_ = false;
    VoMessage pair_;
};

// The kinds of a receiver that takes one of several (tried in this order): VoTypedAction<VoKinds<A, B>>
// has a Take for each.
template <class... Kinds>
struct VoKinds {};

template <class Payload>
class VoTakerOf {
protected:
    virtual ~VoTakerOf() = default;
    virtual void Take(void* sender, Payload& payload) = 0;
};

template <class... Kinds, class Base>
class VoTypedAction<VoKinds<Kinds...>, Base> : public Base, protected VoTakerOf<Kinds>... {
public:
    using Base::Base;

    void Execute(void* sender, VoID type, int32_t id, VoActionData* data) final {
        if ((TakeAs<Kinds>(sender, data) || ...) || reported_) return;
        reported_ = true;
        vo_payload::ReportWrong(this->ClassName().c_str(), type, id, data, {&typeid(Kinds)...});
    }

protected:
    using VoTakerOf<Kinds>::Take...;

private:
    template <class Kind>
    bool TakeAs(void* sender, VoActionData* data) {
        auto* payload = dynamic_cast<Kind*>(data);
        if (payload) this->Take(sender, *payload);
        return payload != nullptr;
    }

    bool reported_ = false;
};

// An interface-file action class of one payload kind (Base derives from VoActionStreamable): its Take
// gets the payload typed.
#define VO_TYPED_ACTION(Class, Payload, Base)                                   \
    class Class : public VoTypedAction<Payload, Base> {                         \
    public:                                                                     \
        VO_CLASS_NAME(#Class)                                                   \
        VoActionStreamable* Clone() const override { return new Class(*this); } \
                                                                                \
    protected:                                                                  \
        void Take(void* sender, Payload& payload) override;                     \
    };
