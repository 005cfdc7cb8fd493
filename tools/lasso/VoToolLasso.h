// The free-hand lasso: the outline follows the mouse while the button is held and the release sends it
// under the tool's ("ActionType", "ActionID") as document points with the keys held at the press. The
// line is drawn by exclusive-or, so sending it again erases it. Selection and deselection are announced
// on ("PushType", "PushID") and ("PushType", "PushOffID").
#pragma once

#include "core/actions/VoFilePair.h"
#include "core/geometry/VoPointList.h"
#include "tools/VoTool.h"

class VoToolLasso : public VoTool {
public:
    VO_CLASS_NAME("VoToolLasso")

    VoToolLasso() = default;
    VoView* Clone() override;
    void CopyFrom(const VoTool& source) override;
    using VoTool::CopyFrom;

    void MouseDown(const CP_Point& where, VoDocumentView* view) override;
    void MouseUp(const CP_Point& where, VoDocumentView* view) override;
    void MouseDrag(const CP_Point& where, VoDocumentView* view) override;
    void SetSelected(bool selected, bool redraw) override;

    const VoPointList& GetViewPath() const { return viewPath_; }
    const VoPointList& GetDocumentPath() const { return documentPath_; }
    const VoPoint& GetPrevViewPoint() const { return prevViewPoint_; }

protected:
    VoIDMember pushType_{this, "PushType", 0};
    VoInt32Member pushId_{this, "PushID", 0};
    VoInt32Member pushOffId_{this, "PushOffID", 0};

private:
    VoPoint prevViewPoint_{0, 0};
    bool shiftKey_ = false;
    bool controlKey_ = false;
    bool altKey_ = false;
    VoPointList documentPath_;
    VoPointList viewPath_;
};

// The lasso tools' shared pieces.
namespace vo_lasso {
// The push announcement: a zero integer with the update flag, from the tool; nothing when type is 0.
void SendPush(void* sender, VoFilePair pair);
// Sends ('ARTP', 108) with a copy of the line.
void SendLine(void* sender, const VoPointList& line, bool skipStart);
// The modifier keys as the settings object reports them.
void ReadKeys(bool& alt, bool& shift, bool& control);
}  // namespace vo_lasso
