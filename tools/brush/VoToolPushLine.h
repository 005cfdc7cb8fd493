// The push tool that also records the whole gesture: while dragging it draws the path into the view's
// overlay, and at the release it sends the document path (with the Shift, Control and Alt states of
// the press) to the line pair as one stroke. With "Contig" the gaps between the recorded points are
// filled with one-pixel steps.
#pragma once

#include "core/geometry/VoPointList.h"
#include "tools/brush/VoToolPush.h"

class VoToolPushLine : public VoToolPush {
public:
    VO_CLASS_NAME("VoToolPushLine")

    VoToolPushLine();

    VoView* Clone() override;
    void CopyFrom(const VoTool& source) override;
    using VoTool::CopyFrom;

    void MouseDown(const CP_Point& where, VoDocumentView* view) override;
    void MouseDrag(const CP_Point& where, VoDocumentView* view) override;
    void MouseUp(const CP_Point& where, VoDocumentView* view) override;
    // Selected, ("SelectType", "SelectID") is told 0, without a sender.
    void SetSelected(bool selected, bool redraw) override;

    void SetLinePair(VoID type, int32_t id) {
        lineActionType_ = type;
        lineActionId_ = id;
    }
    VoID GetLineActionType() const { return lineActionType_.Get(); }
    int32_t GetLineActionID() const { return lineActionId_.Get(); }
    void SetContiguous(bool on) { contig_ = on; }
    void SetPathMode(VoID mode) { mode_ = mode; }
    const VoPointList& GetViewPath() const { return viewPath_; }
    const VoPointList& GetDocumentPath() const { return documentPath_; }
    bool GetShift() const { return shift_; }
    bool GetControl() const { return control_; }
    bool GetAlt() const { return alt_; }

private:
    void SendOverlay(const VoPointList& line, bool skipStart);

    bool shift_ = false;
    bool control_ = false;
    bool alt_ = false;
    VoIDMember lineActionType_{this, "LineActionType", 0};
    VoInt32Member lineActionId_{this, "LineActionID", 0};
    VoMemberTemplate<bool> contig_{this, "Contig", false};
    VoPointList viewPath_;
    VoPointList documentPath_;
    VoPoint previousView_{0, 0};
    VoPoint previousDocument_{0, 0};
    VoIDMember mode_{this, "Mode", 0};
};
