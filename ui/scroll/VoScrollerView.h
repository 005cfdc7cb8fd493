// A view that shows a larger descendant (named by "ViewToScrollID") through its bounds and moves it,
// vertically or horizontally, by steps, fractions or to either end. Interface files drive it through the
// scroller actions; code through two pass actions. It reports its position in percent and whether it
// can scroll through the pairs of its members.
#pragma once

#include "core/actions/VoActionTarget.h"
#include "ui/views/VoView.h"

class VoScrollerView : public VoView, public VoPassActionRecipient {
public:
    VO_CLASS_NAME("VoScrollerView")

    VoScrollerView() { ResetScrollState(); }
    ~VoScrollerView() override;

    // Below version 1.0 the scroller's members follow the view part positionally. After reading, the
    // scrolled view is found and put at offset zero.
    void WriteTo(VoStream& stream) override;
    void ReadFrom(VoStream& stream) override;
    // A copy looks its scrolled view up in its own subtree.
    VoView* Clone() override;
    void OnAttached() override;
    void Show(bool redraw = true) override;
    void ParentResized(const CP_Rect& oldBounds, const CP_Rect& newBounds, bool redraw) override;
    void ChildChanged(VoView* child) override;
    bool ApplyActionData(VoID type, int32_t id, VoActionData* data) override {
        return ReceivePassedAction(type, id, data);
    }
    VoSmartPtr<VoActionData> MakeActionData(void*, VoID, int32_t) override { return nullptr; }

    // The up pass id scrolls up, the down pass id down; only the id is compared.
    bool ReceivePassedAction(VoID type, int32_t id, VoActionData* data) override;
    void GetPassedActionData(VoSmartPtr<VoActionData>& out, void*, VoID, int32_t) override { out = nullptr; }

    virtual void ResetScrollState();
    // One step; false without a scrolled view.
    virtual bool ScrollUp();
    virtual bool ScrollDown();
    virtual bool ScrollLeft();
    virtual bool ScrollRight();
    // 0 is the start, 1 the far end.
    virtual bool SetVerticalFraction(float fraction);
    virtual bool SetHorizontalFraction(float fraction);
    virtual bool IsScrollable() const;
    // Sends the enable or disable pair of the scroller's direction.
    virtual void CheckScrollable();
    // 0 at the start, 100 at the far end; 0 when the content is exactly as large as the scroller.
    virtual float GetVerticalPercent() const;
    virtual float GetHorizontalPercent() const;
    virtual void SetIncAmount(int32_t amount) { incAmount_ = amount; }
    virtual int32_t GetIncAmount() const { return incAmount_.Get(); }
    virtual VoView* GetScrolledView() const;
    virtual void RegisterPassActions();
    virtual void UnregisterPassActions();
    virtual void SetUpPassActionID(int32_t id) { upPassId_ = id; }
    virtual void SetDownPassActionID(int32_t id) { downPassId_ = id; }
    virtual void SetUpPassActionType(VoID type) { upPassType_ = type; }
    virtual void SetDownPassActionType(VoID type) { downPassType_ = type; }
    virtual void ScrollToZero();
    virtual void ScrollToMax();
    // To the start, the position (0 %) and whether it can scroll told, for content that has changed.
    void Rewind();
    virtual float GetValue() const { return 0.0f; }

    bool IsHorizontal() const { return horz_.Get(); }
    bool IsVertical() const { return vert_.Get(); }
    VoID GetViewToScrollID() const { return viewToScrollId_.Get(); }

protected:
    // The scrolled view found again by "ViewToScrollID" among the descendants.
    void FindScrolledView();
    void CopyScrollerPart(const VoScrollerView& source);
    // The scrolled view's position and size as the 16-bit values the arithmetic takes.
    struct Extent {
        int16_t x, y, w, h;
    };
    Extent ContentExtent() const;
    void MoveContent(int32_t x, int32_t y, bool invalidate);

private:
    void SendPercent(VoID type, int32_t id, float percent, bool update);

    VoMemberTemplate<bool> horz_{this, "Horz", false};
    VoMemberTemplate<bool> vert_{this, "Vert", true};
    VoIDMember viewToScrollId_{this, "ViewToScrollID", 0};
    VoIDMember disableHorzType_{this, "DisableHorzType", 0};
    VoInt32Member disableHorzId_{this, "DisableHorzID", 0};
    VoIDMember disableVertType_{this, "DisableVertType", 0};
    VoInt32Member disableVertId_{this, "DisableVertID", 0};
    VoIDMember enableHorzType_{this, "EnableHorzType", 0};
    VoInt32Member enableHorzId_{this, "EnableHorzID", 0};
    VoIDMember enableVertType_{this, "EnableVertType", 0};
    VoInt32Member enableVertId_{this, "EnableVertID", 0};
    VoIDMember vertValType_{this, "VertValType", 0};
    VoInt32Member vertValId_{this, "VertValID", 0};
    VoIDMember horzValType_{this, "HorzValType", 0};
    VoInt32Member horzValId_{this, "HorzValID", 0};
    VoInt32Member incAmount_{this, "IncAmount", 20};
    VoMemberTemplate<bool> noCheckSubView_{this, "NoCheckSubView", true};
    VoInt32Member zeroId_{this, "ZeroID", 0};
    VoIDMember zeroType_{this, "ZeroType", 0};

    VoView* scrolled_ = nullptr;  // a descendant: no reference
    VoID upPassType_ = 0;
    int32_t upPassId_ = 0;
    int32_t downPassId_ = 0;
    VoID downPassType_ = 0;
    bool passActionsRegistered_ = false;
};

// A scroller that rolls its content up by its increment on every idle call and starts again from the
// top once the content's bottom has come into view. It rolls while it is attached under a window: the
// idle list holds a counted reference, which from construction on would keep every scroller alive.
class VoAutomaticScroller : public VoScrollerView {
public:
    VO_CLASS_NAME("VoAutomaticScroller")
    ~VoAutomaticScroller() override { StopIdle(); }
    VoView* Clone() override;
    void OnIdle(uint32_t& tick) override;
    void DetachFromParent(VoView* oldParent = nullptr) override;
    void OnAttached() override;
};
