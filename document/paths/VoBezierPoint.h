// One point of a Bezier curve: the anchor the curve passes through, the incoming handle (Handle1) and
// the outgoing handle (Handle2), with a four-character tag for callers.
#pragma once

#include <cstdint>
#include <vector>

#include "core/VoTypes.h"
#include "core/geometry/VoDPoint2d.h"

class VoStream;

// Which part of a point is being edited.
enum class VoBezierHandleChoice : uint8_t { Anchor = 0, Handle1 = 1, Handle2 = 2 };

struct VoBezierPoint {
    VoDPoint2d Anchor;
    VoDPoint2d Handle1;
    VoDPoint2d Handle2;
    VoID Tag = 0;

    VoBezierPoint() = default;
    VoBezierPoint(const VoDPoint2d& anchor, const VoDPoint2d& handle1, const VoDPoint2d& handle2,
                  VoID tag = 0)
        : Anchor(anchor), Handle1(handle1), Handle2(handle2), Tag(tag) {}
    // Anchor and both handles at the point.
    explicit VoBezierPoint(const VoDPoint2d& p, VoID tag = 0) : Anchor(p), Handle1(p), Handle2(p), Tag(tag) {}

    // Positions within the point tolerance, the same tag.
    bool operator==(const VoBezierPoint& o) const {
        return Anchor == o.Anchor && Handle1 == o.Handle1 && Handle2 == o.Handle2 && Tag == o.Tag;
    }
    bool operator!=(const VoBezierPoint& o) const { return !(*this == o); }

    // The tag is kept.
    void Set(const VoDPoint2d& anchor, const VoDPoint2d& handle1, const VoDPoint2d& handle2);

    // The editing moves. Mirror reflects the other handle through the anchor; keep collinear (when not
    // mirroring) turns the other handle opposite the moved one and keeps its length.
    void Move(const VoDPoint2d& position, VoBezierHandleChoice choice, bool keepCollinear, bool mirror);
    // The handles travel with the anchor.
    void MoveAnchor(const VoDPoint2d& position, bool keepCollinear, bool mirror);
    void MoveHandle1(const VoDPoint2d& position, bool keepCollinear, bool mirror);
    void MoveHandle2(const VoDPoint2d& position, bool keepCollinear, bool mirror);

    // Anchor and handles follow a change of the picture size ('E', 'N', 'M', 'C').
    void ScaleToFit(const VoDPoint2d& newSize, const VoDPoint2d& oldSize, char mode);

    // The name written in front of every point in streams.
    VoString ClassName() const { return "VoBezierPoint"; }
    // { Anchor(x,y) Handle1(x,y) Handle2(x,y) Tag(code) }, the tag only when it is not null.
    void WriteTo(VoStream& stream) const;
    // Name and value pairs in any order up to the closing brace or the end of the data; unknown names
    // are skipped. A handle the body leaves out lies on the anchor.
    void ReadFrom(VoStream& stream);
};

using VoBezierPointList = std::vector<VoBezierPoint>;
