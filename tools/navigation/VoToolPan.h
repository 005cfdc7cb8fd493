// The pan tool: dragging scrolls the view with the pointer, at a speed its tool bar sets on
// ('APAN', 101). Speed 50 follows the pointer exactly; 100 moves four view pixels per pointer pixel; 15
// or less a tenth of one, the fractions carried within a drag.
#pragma once

#include "core/actions/VoActionStreamable.h"
#include "core/actions/VoTypedAction.h"
#include "tools/VoTool.h"

// The interface-file form: sets the speed of its target when that is a pan tool.
class VoToolPanAction : public VoTypedAction<VoFloatActionData, VoActionStreamable> {
public:
    VO_CLASS_NAME("VoToolPanAction")
    void Take(void* sender, VoFloatActionData& payload) override;
    VoActionStreamable* Clone() const override { return new VoToolPanAction(*this); }
};

class VoToolPan : public VoTool {
public:
    VO_CLASS_NAME("VoToolPan")

    VoToolPan();
    ~VoToolPan() override;
    VoView* Clone() override;
    void CopyFrom(const VoTool& source) override;
    using VoTool::CopyFrom;

    void MouseDown(const CP_Point& where, VoDocumentView* view) override;
    void MouseUp(const CP_Point& where, VoDocumentView* view) override;
    void MouseDrag(const CP_Point& where, VoDocumentView* view) override;

    virtual void SetSpeed(int32_t speed) { speed_ = speed; }
    virtual int32_t GetSpeed() const { return speed_; }
    // Scrolls the view by the movement since the last point, scaled by the speed; final redraws it all.
    virtual void DoPan(VoDocumentView* view, bool final);

    VoPoint GetDelta() const { return delta_; }
    void SetDelta(const VoPoint& d) { delta_ = d; }
    double GetRemainderX() const { return remainderX_; }
    double GetRemainderY() const { return remainderY_; }

private:
    int32_t speed_ = 50;
    VoPoint last_{0, 0};
    VoPoint delta_{0, 0};
    double remainderX_ = 0.0;
    double remainderY_ = 0.0;
};
