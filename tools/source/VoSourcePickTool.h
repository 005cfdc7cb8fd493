// What the two source-picking tools share: their settings, the placement list of the owning layer (held
// with a counted reference to that layer while the tool is selected), the highlight of the placement
// under the pointer, and the select-image menu whose answer comes back to the tool alone, under
// ("SourceAction", NewActionID() + 5000).
#pragma once

#include <cstdint>

#include "core/geometry/VoPointLists.h"
#include "render/placements/VoPlacement.h"
#include "tools/VoTool.h"

class VoSourcePickTool : public VoTool {
public:
    VoSourcePickTool() = default;
    ~VoSourcePickTool() override;
    void CopyFrom(const VoTool& source) override;
    using VoTool::CopyFrom;

    void WriteTo(VoStream& stream) override;
    // Then registers for the menu's answer when "SourceAction" is set.
    void ReadFrom(VoStream& stream) override;
    void MouseMove(const CP_Point& where, VoDocumentView* view) override;
    void DrawOverlay(VoDocumentView* view, VoRect& area, bool incremental) override;
    void SetSelected(bool selected, bool redraw) override;

    // Rebuilds the highlight and sends it as ('ARTP', 108); with merge the old one goes along.
    virtual void UpdateSourceOutline(VoDocumentView* view, const VoRect* clip, bool merge);
    // The index of the placement under the document point, -1 when none.
    virtual int32_t FindSourceAt(const VoPoint& documentPoint) = 0;

    VoPlacements* GetPlacementList() const { return list_; }
    int32_t GetHoveredIndex() const { return hovered_; }
    int32_t GetRegisteredID() const { return registeredId_; }
    const VoPointLists& GetOutline() const { return outline_; }
    VoID GetSourceAction() const { return sourceAction_.Get(); }

protected:
    // The highlight of the hovered placement, appended to the outline.
    virtual void BuildHighlight(VoDocumentView* view) = 0;
    // Sends ("SelectionAction", "SelectionID") with the index.
    void SendSelection(int32_t index);
    // Opens the menu at the release and has the view redraw the area the release covers.
    void OpenMenu(const CP_Point& where, VoDocumentView* view, VoRect area);
    VoPointLists& Outline() { return outline_; }
    VoID SourceType() const { return sourceAction_.Get(); }
    int32_t SourceID() const { return sourceId_.Get(); }
    // Unites the outline's bounds, grown by 1, into the area.
    void UniteOutline(VoRect& area);

private:
    VoIDMember sourceAction_{this, "SourceAction", 0};
    VoInt32Member sourceId_{this, "SourceID", 0};
    VoIDMember selectionAction_{this, "SelectionAction", 0};
    VoInt32Member selectionId_{this, "SelectionID", 0};
    VoIDMember toolSelectType_{this, "ToolSelectType", 0};
    VoInt32Member toolSelectId_{this, "ToolSelectID", 0};
    VoMemberTemplate<bool> useTrans_{this, "UseTrans", false};
    VoMemberTemplate<bool> useLayers_{this, "UseLayers", false};

    VoPlacements* list_ = nullptr;
    VoSmartPtr<CP_M_ReferenceCounted> keeper_;
    int32_t hovered_ = -1;
    VoPointLists outline_;
    int32_t registeredId_ = 0;
    bool registered_ = false;
};
