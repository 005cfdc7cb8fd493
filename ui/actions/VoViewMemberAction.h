// The base of the actions that interface files attach to a view's "Actions": each performs one fixed
// operation on the view it is bound to when its pair is sent. The tests that may stop an execution
// first, by class:
//   self guard:     nothing when the sender is the target view;
//   boolean gate:   nothing when the payload is a false boolean;
//   boolean choice: only a boolean payload runs, its value chooses the branch.
// An action without a target view does nothing.
#pragma once

#include <cstdint>

#include "core/actions/VoActionStreamable.h"
#include "core/actions/VoFilePair.h"
#include "ui/views/VoView.h"

class VoViewMemberAction : public VoActionStreamable {
public:
    enum Tests : uint8_t { kNoTests = 0, kSelfGuard = 1, kBoolGate = 2, kBoolChoice = 4 };

    void Execute(void* sender, VoID type, int32_t id, VoActionData* data) override;

protected:
    explicit VoViewMemberAction(uint8_t tests) : tests_(tests) {}
    // Runs once the tests passed; value is the boolean payload's (true when there is none).
    virtual void Act(VoView& target, VoActionData* data, bool value) = 0;
    VoView* TargetView() const { return dynamic_cast<VoView*>(GetTarget()); }
    // The pair being acted on, for a payload taken in Act.
    const VoFilePair& Pair() const { return pair_; }

private:
    uint8_t tests_;
    VoFilePair pair_{0, 0};
};

// Holds off a nested execution of the same action (a relay configured into its own pair).
class VoReentryGuard {
public:
    explicit VoReentryGuard(bool& busy) : busy_(busy), entered_(!busy) { busy_ = true; }
    ~VoReentryGuard() {
        if (entered_) busy_ = false;
    }
    VoReentryGuard(const VoReentryGuard&) = delete;
    VoReentryGuard& operator=(const VoReentryGuard&) = delete;
    bool Entered() const { return entered_; }

private:
    bool& busy_;
    bool entered_;
};

// The name and Clone of a member action class.
#define VO_MEMBER_ACTION_BODY(Class)             \
    VO_CLASS_NAME(#Class)                        \
    VoActionStreamable* Clone() const override { \
        return new Class(*this);                 \
    }

// A member action without members of its own.
#define VO_MEMBER_ACTION(Class, TESTS)                                     \
    class Class : public VoViewMemberAction {                              \
    public:                                                                \
        VO_MEMBER_ACTION_BODY(Class)                                       \
        Class() : VoViewMemberAction(TESTS) {}                             \
                                                                           \
    protected:                                                             \
        void Act(VoView& target, VoActionData* data, bool value) override; \
    };
