// The curve editor that shows each curve as the smooth spline through its anchors rather than as its
// Bezier segments. Hit testing, the nine modes and the gestures are the Bezier tool's; this tool adds
// the stored delete id, smooths a fitted free-hand stroke, closes and activates the first point only
// on curves that may close, and never stretches a curve while the pointer sits on the drag centre.
// The overlay: every shown curve as 1000 samples per anchor pair, the current one inverted with
// square markers on its anchors (the active one filled), the others plain blue.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/bezier/VoBezierTool.h"

class VoSplineTool : public VoBezierTool {
public:
    VO_CLASS_NAME("VoSplineTool")

    // Samples of each piece between two anchors; the drawn pixels depend on it.
    static constexpr int kSamplesPerPiece = 1000;

    VoSplineTool();
    ~VoSplineTool() override;

    VoView* Clone() override;
    void CopyFrom(const VoTool& source) override;
    using VoBezierTool::CopyFrom;

    void DrawCurveOverlay(VoDocumentView* view, VoRect& area, bool clearFirst) override;

    int32_t GetDeleteID() const { return deleteId_.Get(); }
    void SetDeleteID(int32_t id) { deleteId_ = id; }

    // The view points of the spline through the anchors (already in view coordinates): 1000 per piece
    // between consecutive anchors, one more piece back to the start when closed; a single anchor gives
    // 1000 samples on itself.
    static std::vector<VoPoint> SampleSpline(const std::vector<VoDPoint2d>& anchors, bool closed);

protected:
    void AfterFreehandFit(VoBezierCurve& curve) override;
    void FinishOnDoubleClick(VoBezierCurve& curve) override;
    bool StretchesAt(const VoDPoint2d& offset, const VoDPoint2d& stretch) const override;

private:
    VoInt32Member deleteId_{this, "DeleteID", 0};
};
