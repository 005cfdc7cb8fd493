// The placement tool with switchable handles: "ResizePlacement" off, corners and edges give no hit;
// "RotatePlacement" off, the turn zones act as corners. Its search is tighter (5 view pixels), and a
// press drags the handle found while hovering, even where a smaller placement lies on top.
#pragma once

#include "tools/placement/VoPlacementTool.h"

class VoPlacementToolRotateResize : public VoPlacementTool {
public:
    VO_CLASS_NAME("VoPlacementToolRotateResize")
    static constexpr double kSearchTolerance = 5.0;

    VoView* Clone() override;
    void CopyFrom(const VoTool& source) override;
    using VoTool::CopyFrom;

    virtual uint8_t HitTestResizeRotate(VoDocumentView* view, VoSimpleTransform& placement,
                                        const VoPoint& where, double tolerance);
    VoSimpleTransform* FindPlacementAt(VoDocumentView* view, const CP_Point& where, int32_t& index,
                                       bool preferSelected) override;
    void MouseDown(const CP_Point& where, VoDocumentView* view) override;
    void MouseMove(const CP_Point& where, VoDocumentView* view) override;

    bool GetResize() const { return resize_.Get(); }
    void SetResize(bool on) { resize_ = on; }
    bool GetRotate() const { return rotate_.Get(); }
    void SetRotate(bool on) { rotate_ = on; }

private:
    VoMemberTemplate<bool> resize_{this, "ResizePlacement", true};
    VoMemberTemplate<bool> rotate_{this, "RotatePlacement", true};
};
