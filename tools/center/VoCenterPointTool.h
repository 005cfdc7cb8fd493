// The centre point tool: the point where the button is released becomes the effect's centre, is sent to
// the effect on (CenterType, CenterID) and is shown as a small inverted circle. Selecting and
// deselecting the tool fetch the centre from the effect and tell listeners on (PushType, PushID) or
// (PushType, PushOffID).
#pragma once

#include <cstdint>

#include "core/geometry/VoPoint.h"
#include "core/geometry/VoPointLists.h"
#include "core/streaming/members/VoMemberTemplates.h"
#include "tools/VoTool.h"
#include "tools/VoToolRecipients.h"

class VoCenterPointTool : public VoTool {
public:
    VO_CLASS_NAME("VoCenterPointTool")

    // The circle's radius and the overlay's margin around the centre, document pixels.
    static constexpr int32_t kCircleRadius = 10;
    static constexpr int32_t kOverlayMargin = 15;

    VoCenterPointTool();
    ~VoCenterPointTool() override;

    VoView* Clone() override;
    void CopyFrom(const VoTool& source) override;
    using VoTool::CopyFrom;
    // Then registers the tool for (CenterType, CenterID) when CenterType is set; the tool answers it with
    // the view's defaults, so the effect's own answer is the one a request gets.
    void ReadFrom(VoStream& stream) override;

    void MouseUp(const CP_Point& where, VoDocumentView* view) override;
    // The view rectangles 15 document pixels around the centre and the previous centre; false with
    // "ShowTool" off.
    bool GetOverlayRect(VoDocumentView* view, VoRect& area) override;
    void DrawOverlay(VoDocumentView* view, VoRect& area, bool incremental) override;
    void SetSelected(bool selected, bool redraw) override;

    const VoPoint& GetCenter() const { return center_; }
    const VoPoint& GetPreviousCenter() const { return previousCenter_; }
    const VoPointLists& GetOutline() const { return outline_; }
    bool GetShowTool() const { return showTool_.Get(); }

private:
    VoIDMember centerType_{this, "CenterType", 0};
    VoInt32Member centerId_{this, "CenterID", 0};
    VoMemberTemplate<bool> showTool_{this, "ShowTool", true};
    VoIDMember pushType_{this, "PushType", 0};
    VoInt32Member pushId_{this, "PushID", 0};
    VoInt32Member pushOffId_{this, "PushOffID", 0};

    VoPoint center_{0, 0};
    VoPoint previousCenter_{0, 0};
    VoPointLists outline_;
    VoToolRecipients recipients_;
};
