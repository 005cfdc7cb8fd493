// A ruler beside the document view: ticks and numbers in document pixels that follow the active view's
// zoom and scroll (it listens to ('SLUR', 2) and ('RULS', 3) through its "Actions"), and the place a
// guide is pulled from: a drag out of the ruler shows the track line in the view, and a release over
// the view sends the ruler's own pair with a `VoGuideData` that adds a guide there.
#pragma once

#include "core/streaming/members/VoMemberTemplates.h"
#include "ui/views/VoView.h"

class VoDocumentView;

class VoRulerView : public VoView {
public:
    VO_CLASS_NAME("VoRulerView")

    VoView* Clone() override;
    void DrawContent(const VoRect& rect) override;
    // A scroll or zoom of the document view: drawn again.
    bool ApplyActionData(VoID type, int32_t id, VoActionData* data) override;
    void OnMouseDown(const CP_Point& p) override;
    void OnMouseDrag(const CP_Point& p) override;
    void OnMouseUp(const CP_Point& p) override;

    // A vertical ruler stands left of the view and pulls vertical guides.
    bool IsVertical() const { return vertical_.Get(); }
    void SetVertical(bool on) { vertical_ = on; }
    // The document step between two numbered ticks at a zoom: 1, 2 or 5 times a power of ten, at least
    // 50 view pixels apart; and the step between small ticks, at least 5 apart.
    static double LabelStep(double zoom);
    static double TickStep(double zoom);

private:
    // Where document coordinate 0 lies in the ruler's own pixels along its axis.
    double Origin(const VoDocumentView& view, double zoom) const;
    VoDocumentView* Tracked() const;

    VoMemberTemplate<bool> vertical_{this, "Vertical", false};
    VoStreamingRgba64 tickColour_{this, "TickColor", PxRgba64(44000, 45000, 47000, 65535)};
    bool pulling_ = false;
};
