// The rectangle tool: lays out rotatable rectangles over the picture, each with nine handles. A press on
// free canvas makes a 100 x 100 square around the pointer; a press on a handle picks it, and dragging a
// corner turns the rectangle about that corner (a degree per pixel to the right), the top edge moves that
// edge and the centre moves the whole. The rectangles live in the tool only, in view pixels; they show as
// filled XOR quadrilaterals on ('ARTP', 108) and XOR handle ellipses on ('AETP', 109).
#pragma once

#include <array>
#include <vector>

#include "core/geometry/VoPoint.h"
#include "document/layers/VoLayer.h"
#include "platform/VoSmartPtr.h"
#include "tools/VoTool.h"

// One rectangle's nine points: the corners top-left, top-right, bottom-left, bottom-right, the top,
// bottom, left and right edge midpoints, and the centre.
struct VoRectToolShape {
    enum Position { kTopLeft, kTopRight, kBottomLeft, kBottomRight, kTop, kBottom, kLeft, kRight, kCentre };
    std::array<VoPoint, 9> points{};
};

struct VoRectToolFloatPoint {
    float x = 0.0f;
    float y = 0.0f;
};

class VoRectTool : public VoTool {
public:
    VO_CLASS_NAME("VoRectTool")

    // Handle codes of the nine points (the order of VoRectToolShape's positions is another).
    static constexpr int16_t kNoHandle = -1;
    static constexpr int16_t kTopLeftHandle = 0;
    static constexpr int16_t kTopRightHandle = 1;
    static constexpr int16_t kTopHandle = 2;
    static constexpr int16_t kBottomLeftHandle = 3;
    static constexpr int16_t kBottomHandle = 4;
    static constexpr int16_t kBottomRightHandle = 5;
    static constexpr int16_t kLeftHandle = 6;
    static constexpr int16_t kRightHandle = 7;
    static constexpr int16_t kCentreHandle = 8;
    static constexpr int32_t kNewHalfSide = 50;

    using Snapshot = std::array<VoRectToolFloatPoint, 9>;

    // Takes the active layer of the active document when there is one.
    VoRectTool();
    ~VoRectTool() override;

    VoView* Clone() override;
    void CopyFrom(const VoTool& source) override;
    using VoTool::CopyFrom;

    void MouseDown(const CP_Point& where, VoDocumentView* view) override;
    void MouseUp(const CP_Point& where, VoDocumentView* view) override;
    void MouseMove(const CP_Point& where, VoDocumentView* view) override { VoTool::MouseMove(where, view); }
    void MouseDrag(const CP_Point& where, VoDocumentView* view) override;
    // Selecting takes the active layer again (palettes are read before any document is open) and
    // refreshes ('ATOL', 1).
    void SetSelected(bool selected, bool redraw) override;

    virtual void AddShape(const VoRectToolShape& shape) { shapes_.push_back(shape); }
    // Turns the centre and the corners of the snapshot about the pivot by angle degrees; the midpoints
    // follow their corners.
    virtual void RotateShape(Snapshot& points, float angle, const VoPoint& pivot);
    virtual VoRectToolFloatPoint RotatePoint(float x, float y, float cx, float cy, float angle);
    virtual void MoveCorners(VoPoint& p0, VoPoint& p1, VoPoint& p2, VoPoint& p3, int32_t dx, int32_t dy);
    virtual void MoveMidpoints(VoPoint& p0, VoPoint& p1, VoPoint& p2, VoPoint& p3, VoPoint& p4, int32_t dx,
                               int32_t dy);
    virtual VoPoint MinCorner(const VoPoint& a, const VoPoint& b, const VoPoint& c, const VoPoint& d);
    virtual VoPoint MaxCorner(const VoPoint& a, const VoPoint& b, const VoPoint& c, const VoPoint& d);
    // The nine handle ellipses: the centre first, then around the rectangle from the top-left corner.
    virtual void SendHandles(const VoRectToolShape& shape);
    // Adds the new reference before the old one goes.
    virtual void SetTargetLayer(VoLayer* layer) { target_ = layer; }
    virtual void FetchTargetLayer();

    // The filled XOR quadrilateral of the four corners.
    void SendOutline(const VoRectToolShape& shape);
    // Whether the view point, taken to document pixels and moved by the layer's offset, lies within the
    // layer's cropping (sides included).
    bool InsideTarget(const CP_Point& where, VoDocumentView* view) const;

    VoLayer* GetTargetLayer() const { return target_.Get(); }
    const std::vector<VoRectToolShape>& GetShapes() const { return shapes_; }
    int16_t GetHandle() const { return handle_; }
    bool IsDragging() const { return dragging_; }
    int32_t GetCurrentShapeIndex() const { return current_; }
    const VoPoint& GetLastPoint() const { return lastPoint_; }

private:
    void Draw(const VoRectToolShape& shape, bool outlineFirst);
    void TakeSnapshot(const VoRectToolShape& shape);
    void ApplySnapshot(VoRectToolShape& shape) const;

    VoSmartPtr<VoLayer> target_;
    std::vector<VoRectToolShape> shapes_;
    VoPoint lastPoint_{0, 0};
    bool dragging_ = false;
    int16_t handle_ = kNoHandle;
    // The shape being edited, by its index (-1 none).
    int32_t current_ = -1;
    Snapshot snapshot_{};
};
