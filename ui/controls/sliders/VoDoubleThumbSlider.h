// A track holding the thumbs its interface file declares, typically two bounding a range. Each thumb is
// a value of its own: a percentage of the travel left once its width is taken away, sent as an integer
// under its own pair. Thumbs register with the slider as they attach; with "LockThumbs" set a thumb
// cannot pass its neighbours in that order.
#pragma once

#include <vector>

#include "ui/controls/VoCtrl.h"

class VoDoubleThumb;

class VoDoubleThumbSlider : public VoCtrl {
public:
    VO_CLASS_NAME("VoDoubleThumbSlider")

    VoDoubleThumbSlider() = default;

    VoView* Clone() override;

    // The range of the thumb's left edge: from its left neighbour's right edge to its right neighbour's
    // left edge (the track's ends at the ends of the order); the whole track for fewer than two thumbs.
    // A thumb not registered counts as the last.
    virtual void GetThumbLimits(const VoDoubleThumb* thumb, int32_t& min, int32_t& max) const;
    // Appends the thumb unless it is already registered.
    virtual void RegisterThumb(VoDoubleThumb* thumb);
    virtual bool IsLocked() const { return locked_.Get(); }
    void SetLocked(bool locked) { locked_ = locked; }
    size_t CountRegistered() const { return thumbs_.size(); }

private:
    VoMemberTemplate<bool> locked_{this, "LockThumbs", false};
    // Counted, so that a thumb detached from the tree never leaves a dangling entry.
    std::vector<VoSmartPtr<VoDoubleThumb>> thumbs_;
};

class VoDoubleThumb : public VoCtrl {
public:
    VO_CLASS_NAME("VoDoubleThumb")

    VoDoubleThumb() = default;

    VoView* Clone() override;
    // Takes the pair's current value, then registers with a double-thumb parent.
    void OnAttached() override;
    void OnMouseDoubleClick(const CP_Point& p) override;
    void OnMouseDown(const CP_Point& p) override;
    void OnMouseUp(const CP_Point& p) override;
    void OnMouseDrag(const CP_Point& p) override;
    void OnRightMouseUp(const CP_Point& p) override;
    // Integer payloads on the thumb's own pair set the value; true for that pair whatever the payload.
    bool ApplyActionData(VoID type, int32_t id, VoActionData* data) override;

    virtual void SetMoveable(bool moveable) { moveable_ = moveable; }
    // Stores the value and moves the thumb to value x 0.01f x travel.
    virtual void SetPercentage(int32_t percentage);
    // The free drag: grab point under the pointer, one pixel short of the track's right end.
    virtual void DragTo(const CP_Point& p);
    // left x 100 / travel; nothing without travel.
    virtual void UpdatePercentage();
    virtual int32_t GetPercentage() const { return percentage_.Get(); }

    bool IsMoveable() const { return moveable_.Get(); }
    bool UpdatesOnDrag() const { return updateOnDrag_.Get(); }

private:
    // The parent's width less the thumb's, or 0 without a parent.
    int32_t Travel() const;
    void Send(bool update);

    VoMemberTemplate<bool> moveable_{this, "Moveable", true};
    VoPoint grab_{0, 0};
    VoInt32Member percentage_{this, "PercentagePosition", 0};
    VoMemberTemplate<bool> updateOnDrag_{this, "UpdateOnDrag", false};
};
