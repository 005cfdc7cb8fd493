// The on-canvas tool that draws and edits the Bezier curves of the active effect layer: it appends,
// drags, inserts, converts and deletes points, moves, turns and stretches whole curves, fits free-hand
// strokes, draws ellipses as closed four-point curves and erases curves. The list belongs to the layer:
// the tool asks for it on the curve pair when selected, edits it in place and tells the layer after
// every change on the update pair. Its overlay is XOR-drawn into the document view, so painting the
// same outline again erases it.
#pragma once

#include <cstdint>

#include "core/actions/VoFilePair.h"
#include "core/geometry/VoDPoint2dList.h"
#include "core/geometry/VoPointLists.h"
#include "document/paths/VoBezierCurveList.h"
#include "tools/VoStreamingCursorList.h"
#include "tools/VoTool.h"
#include "tools/bezier/VoBezierMode.h"

class VoBezierTool : public VoTool {
public:
    VO_CLASS_NAME("VoBezierTool")

    // What a search found: curve and point -1 for none; part 0 anchor, 1 Handle1, 2 Handle2, 3 the
    // segment starting at the point within the line tolerance, 4 that segment outside it.
    struct Hit {
        int32_t curve = -1;
        int32_t point = -1;
        int32_t part = 0;
    };

    VoBezierTool();
    ~VoBezierTool() override;

    VoView* Clone() override;
    void CopyFrom(const VoTool& source) override;
    using VoTool::CopyFrom;

    // Below version 1.0 the mode, the curve pair and eight cursor ids follow the tool's fields.
    void WriteTo(VoStream& stream) override;
    void ReadFrom(VoStream& stream) override;

    // Id 100 with a curve payload replaces the list; the straight pair sets the straight flag; 8765
    // deletes the selected curve.
    bool ApplyActionData(VoID type, int32_t id, VoActionData* data) override;
    // The straight flag on the straight pair; null otherwise.
    VoSmartPtr<VoActionData> MakeActionData(void* requester, VoID type, int32_t id) override;

    void MouseDown(const CP_Point& where, VoDocumentView* view) override;
    void MouseDoubleClick(const CP_Point& where, VoDocumentView* view) override;
    void MouseUp(const CP_Point& where, VoDocumentView* view) override;
    void MouseDrag(const CP_Point& where, VoDocumentView* view) override;
    // The cursor of the gesture held, or of the one a press here would start.
    void AdjustCursor(const CP_Point& where, VoDocumentView* view) override;
    bool GetOverlayRect(VoDocumentView* view, VoRect& area) override;
    void DrawOverlay(VoDocumentView* view, VoRect& area, bool flag) override;
    // Selecting fetches the list on the curve pair and registers for it; deselecting drops both.
    void SetSelected(bool selected, bool redraw) override;

    // Rebuilds the outline from the curves and paints it; with clear-first the old outline is painted
    // over itself first.
    virtual void DrawCurveOverlay(VoDocumentView* view, VoRect& area, bool clearFirst);
    // Removes the selected curve and tells the layer; without a view it skips only the redraw.
    virtual void DeleteSelectedCurve();

    // The gesture a press at the document point would start; with select the press's selection too.
    char HitTest(const VoDPoint2d& p, bool select, double z);
    // The part under the point, coarser than the hit test; changes nothing.
    Hit FindPartAt(const VoDPoint2d& p, double z) const;
    // Paints the outline as it is into the view's offscreen image through the cleared overlay mask.
    void PaintOutline(VoDocumentView* view, const VoRect& area);
    // Grows the document area by the selected curve (whole) or the active point's neighbourhood.
    void AddSelectedCurveArea(VoRect& area, bool whole);

    VoBezierMode GetMode() const { return mode_.Get(); }
    void SetMode(VoBezierMode mode) { mode_ = mode; }
    VoBezierCurveList* GetCurves() const { return curves_.Get(); }
    // Adds a reference; null drops the list.
    void SetCurves(VoBezierCurveList* list) { curves_ = list; }
    void SetCurvePair(VoID type, int32_t id) {
        curveAction_ = type;
        curveId_ = id;
    }
    void SetUpdatePair(VoID type, int32_t id) {
        updateAction_ = type;
        updateId_ = id;
    }
    void SetSelectBezierPair(VoID type, int32_t id) {
        selectBezierAction_ = type;
        selectBezierId_ = id;
    }
    void SetAddCurvePair(VoID type, int32_t id) {
        addCurveAction_ = type;
        addCurveId_ = id;
    }
    void SetStraightPair(VoID type, int32_t id) {
        setStraightAction_ = type;
        setStraightId_ = id;
    }
    void SetFreehandCompletePair(VoID type, int32_t id) {
        freehandCompleteAction_ = type;
        freehandCompleteId_ = id;
    }
    VoID GetCurveAction() const { return curveAction_.Get(); }
    int32_t GetCurveID() const { return curveId_.Get(); }
    VoID GetUpdateAction() const { return updateAction_.Get(); }
    int32_t GetUpdateID() const { return updateId_.Get(); }
    float GetCloseTolerance() const { return closeTolerance_.Get(); }
    float GetLineTolerance() const { return lineTolerance_.Get(); }
    void SetLineTolerance(float v) { lineTolerance_ = v; }
    float GetBreakingAngle() const { return breakingAngle_.Get(); }
    VoStreamingCursorList& GetCursorList() { return cursorList_; }
    bool IsStraight() const { return straight_; }
    char GetGesture() const { return gesture_; }
    char GetPressResult() const { return pressResult_; }
    int32_t GetAffectedIndex() const { return affectedIndex_; }
    double GetSegmentParameter() const { return segmentT_; }
    const VoPointLists& GetOutline() const { return outline_; }
    const VoDPoint2dList& GetFreehandPoints() const { return freehand_; }
    bool IsTracking() const { return tracking_; }
    bool HasSymmetricHandles() const { return symmetric_; }
    bool HasIndependentHandles() const { return independent_; }

    // The cursor index that a gesture shows, -1 for the tool's own cursor.
    static int32_t CursorIndexOf(char gesture);
    // The length of the view's pair of zoom factors (about 1.414 at 100 %).
    static double ZoomLength(VoDocumentView* view);

protected:
    // The pointer in document coordinates.
    static VoDPoint2d ToDocument(const CP_Point& where, VoDocumentView* view);
    void RefreshModifiers();
    // Press, release and double click: the area grown by 4 view pixels, the overlay redrawn with the flag
    // true. A drag step: grown by 1, converted, grown by 2, the old outline painted over first.
    void RedrawArea(VoDocumentView* view, VoRect area, bool dragStep);
    void SendUpdate(bool update);
    void SendInt(VoFilePair pair, int32_t value);
    // Appends an empty curve, selects it and reports it as created by this press.
    void StartNewCurve(bool announce);
    // Hooks for tools that edit the same curves with other finishing rules: what follows the fitting of
    // a free-hand stroke (nothing), what a double click does to the curve (finalized, closed when it
    // may be, first point active), and whether a turn-and-stretch drag stretches (the pointer off the
    // centre by at least 1e-4).
    virtual void AfterFreehandFit(VoBezierCurve& curve);
    virtual void FinishOnDoubleClick(VoBezierCurve& curve);
    virtual bool StretchesAt(const VoDPoint2d& offset, const VoDPoint2d& stretch) const;

    char pressResult_ = 'M';
    int32_t affectedIndex_ = -1;
    // The overlay as last painted, in view pixels.
    VoPointLists outline_;

private:
    void PressGesture(const VoDPoint2d& p, double z, VoRect& area);
    void DragGesture(VoDPoint2d p, VoRect& area, bool& changed);
    void ReleaseGesture(const VoDPoint2d& p, double z, VoRect& area);
    void ClassifyHandles();
    void BuildOutline();

    VoStreamingEnumTemplate<VoBezierMode> mode_{this, "Mode", VoBezierMode::Create};
    VoIDMember curveAction_{this, "CurveAction", 0};
    VoInt32Member curveId_{this, "CurveID", 0};
    VoIDMember updateAction_{this, "UpdateAction", 0};
    VoInt32Member updateId_{this, "UpdateID", 0};
    VoIDMember selectBezierAction_{this, "SelectBezierAction", 0};
    VoInt32Member selectBezierId_{this, "SelectBezierID", 0};
    VoIDMember addCurveAction_{this, "AddCurveAction", 0};
    VoInt32Member addCurveId_{this, "AddCurveActionID", 0};
    VoIDMember setStraightAction_{this, "SetStraightAction", 0};
    VoInt32Member setStraightId_{this, "SetStraightID", 0};
    VoIDMember freehandCompleteAction_{this, "FreehandCompleteAction", 0};
    VoInt32Member freehandCompleteId_{this, "FreehandCompleteID", 0};
    VoStreamingCursorList cursorList_{this, "CursorList"};
    VoMemberTemplate<float> closeTolerance_{this, "CloseTolerance", 5.0f};
    VoMemberTemplate<float> lineTolerance_{this, "LineTolerance", 2.0f};
    VoMemberTemplate<float> breakingAngle_{this, "BreakingAngle", 0.4f};

    VoSmartPtr<VoBezierCurveList> curves_;
    VoBezierCurve working_{0};
    VoDPoint2d transformCentre_;
    VoDPoint2d transformStart_;
    bool straight_ = false;
    bool shift_ = false;
    bool control_ = false;
    bool alt_ = false;
    VoDPoint2d lastPoint_;
    VoDPoint2d pressPoint_;
    bool tracking_ = false;
    char gesture_ = 'N';
    double segmentT_ = 0;
    VoDPoint2dList freehand_;
    bool symmetric_ = false;
    bool independent_ = false;
};
