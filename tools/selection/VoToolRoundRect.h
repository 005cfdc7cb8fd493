// The rounded-rectangle selection tool. Its press and current points stream as "TopLeft" and
// "BottomRight"; "Arc", "ArcType" and "ArcID" are kept for the interface files that set them, and the
// shape is drawn with square corners. It sends its rectangle before the shape is removed.
#pragma once

#include "core/streaming/members/VoMemberTemplates.h"
#include "tools/selection/VoToolShapeSelection.h"

class VoToolRoundRect : public VoToolShapeSelection {
public:
    VO_CLASS_NAME("VoToolRoundRect")
    VoView* Clone() override;
    void CopyFrom(const VoTool& source) override;
    using VoToolShapeSelection::CopyFrom;
    // The points are members: they stream under their keys.
    void WriteTo(VoStream& stream) override;
    void ReadFrom(VoStream& stream) override;
    float GetArc() const { return arc_.Get(); }

protected:
    void DrawShape(VoImage& image, const VoRect& r) override;
    bool SendsBeforeErasing() const override { return true; }

private:
    VoStreamingArrayTemplate<VoPoint> topLeft_{this, "TopLeft", VoPoint(0, 0)};
    VoStreamingArrayTemplate<VoPoint> bottomRight_{this, "BottomRight", VoPoint(0, 0)};
    VoMemberTemplate<float> arc_{this, "Arc", 10.0f};
    VoIDMember arcType_{this, "ArcType", 0};
    VoInt32Member arcId_{this, "ArcID", 0};
};
