// The actions interface files attach to a scroller (their target: the view whose "Actions" list holds
// them): steps, fractions from sliders, the ends, scrollability checks, the increment, and three that
// switch or resize the scrolled content and tell the others.
#pragma once

#include "core/actions/VoActionStreamable.h"
#include "core/actions/VoTypedAction.h"

class VoScrollerView;

// The action kinds without members of their own.
#define VO_SCROLLER_ACTION(Class)                                                       \
    class Class : public VoActionStreamable {                                           \
    public:                                                                             \
        VO_CLASS_NAME(#Class)                                                           \
        void Execute(void* sender, VoID type, int32_t id, VoActionData* data) override; \
        VoActionStreamable* Clone() const override { return new Class(*this); }         \
    };

// A step when the target can scroll.
VO_SCROLLER_ACTION(VoScrollerUpAction)
VO_SCROLLER_ACTION(VoScrollerDownAction)
// A step, without the scrollability test.
VO_SCROLLER_ACTION(VoScrollerLeftAction)
VO_SCROLLER_ACTION(VoScrollerRightAction)
// A slider's percent (a float payload whose update flag is clear) when the target can scroll.
VO_TYPED_ACTION(VoScrollerVerticalAction, VoFloatActionData, VoActionStreamable)
// A float payload's percent, update flag or not.
VO_TYPED_ACTION(VoScrollerHorizontalAction, VoFloatActionData, VoActionStreamable)
VO_SCROLLER_ACTION(VoCheckScrollableAction)

#undef VO_SCROLLER_ACTION

// Sets the target's increment. The amount is streamed after the members, unlabelled when read; an
// action that has not been read (nor given an amount) does nothing.
class VoChangeIncAction : public VoActionStreamable {
public:
    VO_CLASS_NAME("VoChangeIncAction")
    void WriteTo(VoStream& stream) override;
    void ReadFrom(VoStream& stream) override;
    void Execute(void* sender, VoID type, int32_t id, VoActionData* data) override;
    VoActionStreamable* Clone() const override { return new VoChangeIncAction(*this); }
    void SetIncAmount(int32_t amount) {
        amount_ = amount;
        hasAmount_ = true;
    }

private:
    int32_t amount_ = 0;
    bool hasAmount_ = false;
};

// To the start (or the far end), then ("ZeroType", "ZeroID") / ("MaxType", "MaxID") with 0 or 100.
class VoSetScrollToZeroAction : public VoActionStreamable {
public:
    VO_CLASS_NAME("VoSetScrollToZeroAction")
    void Execute(void* sender, VoID type, int32_t id, VoActionData* data) override;
    VoActionStreamable* Clone() const override { return new VoSetScrollToZeroAction(*this); }

protected:
    VoIDMember zeroType_{this, "ZeroType", 0};
    VoInt32Member zeroId_{this, "ZeroID", 0};
};

class VoSetScrollToMaxAction : public VoActionStreamable {
public:
    VO_CLASS_NAME("VoSetScrollToMaxAction")
    void Execute(void* sender, VoID type, int32_t id, VoActionData* data) override;
    VoActionStreamable* Clone() const override { return new VoSetScrollToMaxAction(*this); }

private:
    VoIDMember maxType_{this, "MaxType", 0};
    VoInt32Member maxId_{this, "MaxID", 0};
};

// As the zero action, only while the target cannot scroll.
class VoCheckToSetToZeroAction : public VoSetScrollToZeroAction {
public:
    VO_CLASS_NAME("VoCheckToSetToZeroAction")
    void Execute(void* sender, VoID type, int32_t id, VoActionData* data) override;
    VoActionStreamable* Clone() const override { return new VoCheckToSetToZeroAction(*this); }
};

// Sends its pair, then shows the target unless the sender is the target or the payload is false.
class VoShowSubviewAction : public VoActionStreamable {
public:
    VO_CLASS_NAME("VoShowSubviewAction")
    void Execute(void* sender, VoID type, int32_t id, VoActionData* data) override;
    VoActionStreamable* Clone() const override { return new VoShowSubviewAction(*this); }

private:
    VoIDMember sendType_{this, "SendActionType", 0};
    VoIDMember sendId_{this, "SendActionID", 0};
};

// Any target view takes the height "ResizeHeight"; then the pair is sent.
class VoResizeScrollViewAction : public VoActionStreamable {
public:
    VO_CLASS_NAME("VoResizeScrollViewAction")
    void Execute(void* sender, VoID type, int32_t id, VoActionData* data) override;
    VoActionStreamable* Clone() const override { return new VoResizeScrollViewAction(*this); }

private:
    VoIDMember sendType_{this, "SendActionType", 0};
    VoIDMember sendId_{this, "SendActionID", 0};
    VoInt32Member resizeHeight_{this, "ResizeHeight", 0};
};

// On a true payload: tells its pair, puts the 'PANE' scroller above the target back at the start,
// zeroes the slider and tells the sub-view's pair.
class VoSwitchSubViewAction : public VoTypedAction<VoBoolActionData, VoActionStreamable> {
public:
    VO_CLASS_NAME("VoSwitchSubViewAction")
    void Take(void* sender, VoBoolActionData& payload) override;
    VoActionStreamable* Clone() const override { return new VoSwitchSubViewAction(*this); }

private:
    VoIDMember sendType_{this, "SendActionType", 0};
    VoIDMember sendId_{this, "SendActionID", 0};
    VoIDMember subViewId_{this, "SubViewActionID", 0};
    VoIDMember sliderZeroType_{this, "SliderZeroActionType", 0};
    VoIDMember sliderZeroId_{this, "SliderZeroActionID", 0};
};

class VoSetIncAmountAction : public VoActionStreamable {
public:
    VO_CLASS_NAME("VoSetIncAmountAction")
    void Execute(void* sender, VoID type, int32_t id, VoActionData* data) override;
    VoActionStreamable* Clone() const override { return new VoSetIncAmountAction(*this); }

private:
    VoInt32Member incAmount_{this, "IncAmount", 20};
};
