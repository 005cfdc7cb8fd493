// The brush tool that streams a stroke as it is painted: one segment per mouse step, from the previous
// pointer position to the current one (document pixels), to the stroke pair, which the receiving effect
// paints at once. A press sends a segment of length 0 and the release a last one with the update flag.
#pragma once

#include "core/geometry/VoPoint.h"
#include "tools/brush/VoToolWithBrush.h"

class VoToolPush : public VoToolWithBrush {
public:
    VO_CLASS_NAME("VoToolPush")

    VoToolPush();

    VoView* Clone() override;
    // Every member and the gesture state; the brush is shared.
    void CopyFrom(const VoTool& source) override;
    using VoTool::CopyFrom;

    void MouseDown(const CP_Point& where, VoDocumentView* view) override;
    void MouseDrag(const CP_Point& where, VoDocumentView* view) override;
    void MouseUp(const CP_Point& where, VoDocumentView* view) override;
    // Selected, the brush is published once more so that the painting effect has it.
    void SetSelected(bool selected, bool redraw) override;

    virtual void SetBrushDiameter(float diameter);
    virtual void SetBrushOpacity(float opacity);
    virtual void SetBrushSoftness(float softness);
    // The segment from the last to the current point; nothing unless both stroke action and id are set.
    virtual void SendStrokeSegment(VoDocumentView* view, bool final);

    void SetStrokePair(VoID type, int32_t id) {
        strokeAction_ = type;
        strokeId_ = id;
    }
    void SetStrokeMode(VoID mode) { strokeMode_ = mode; }
    VoID GetStrokeAction() const { return strokeAction_.Get(); }
    int32_t GetStrokeID() const { return strokeId_.Get(); }
    VoID GetStrokeMode() const { return strokeMode_.Get(); }
    float GetPressure() const { return pressure_; }
    const VoPoint& GetLastPoint() const { return last_; }
    const VoPoint& GetCurrentPoint() const { return current_; }
    float GetPreviousLength() const { return previousLength_; }
    float GetSegmentLength() const { return segmentLength_; }

private:
    VoIDMember strokeAction_{this, "StrokeAction", 0};
    VoInt32Member strokeId_{this, "StrokeID", 0};
    VoIDMember strokeMode_{this, "StrokeMode", 0};

    float pressure_ = 1.0f;
    VoPoint last_{0, 0};
    VoPoint current_{0, 0};
    float previousLength_ = 0.0f;
    float segmentLength_ = 0.0f;
};
