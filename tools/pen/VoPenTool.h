// The Bezier tool on the document's own paths: every press and move takes the path list of the document
// under the pointer. It names new paths, switches its mode from eight action ids, deletes the selected
// path, turns it into a new mask layer (and brings the last such path back), and traces the mask layer
// back into paths.
#pragma once

#include "tools/bezier/VoBezierTool.h"

class VoDocument;

class VoPenTool : public VoBezierTool {
public:
    VO_CLASS_NAME("VoPenTool")

    VoPenTool();
    ~VoPenTool() override;

    VoView* Clone() override;
    void CopyFrom(const VoTool& source) override;
    using VoBezierTool::CopyFrom;

    void MouseDown(const CP_Point& where, VoDocumentView* view) override;
    void MouseMove(const CP_Point& where, VoDocumentView* view) override;
    void MouseUp(const CP_Point& where, VoDocumentView* view) override;
    void MouseDrag(const CP_Point& where, VoDocumentView* view) override;
    // Ids 201-208 set the mode; 116 deletes the selected path; 117 turns it into a mask layer; 118
    // brings it back; 119 traces the mask layer into paths. The type is never looked at.
    bool ApplyActionData(VoID type, int32_t id, VoActionData* data) override;
    // For 201-208 whether the mode is that id's; otherwise the Bezier tool's answer.
    VoSmartPtr<VoActionData> MakeActionData(void* requester, VoID type, int32_t id) override;

    // The mode letter of an id 201-208, 0 for any other id.
    static char ModeOfAction(int32_t id);

    const VoBezierCurve& GetKeptPath() const { return kept_; }

private:
    // The path list of the view's document as the curve list; false without a document.
    bool TakeDocumentPaths(VoDocumentView* view);
    // "<text of 'NewP'> n", n the document's next path number.
    static void NamePath(VoBezierCurve& path, VoDocument& document);
    // Erases the selected path, selects the last when the index fell off the end, and refreshes the
    // overlay over the area and the new selected path.
    static void RemoveSelectedPath(VoDocumentView* view, VoBezierCurveList& paths, VoRect area);
    static void Notify();
    void DeletePath();
    void PathToMask();
    void RestorePath();
    bool TraceMask();

    VoBezierCurve kept_{0};
};
