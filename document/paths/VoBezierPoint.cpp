/*
 * Edits one curve point and moves it to and from a stream. An edit goes through Move to the
 * routine for the chosen part; the two handle routines then let the opposite handle follow by one
 * shared rule. Writing leaves out unset positions and a null tag, and reading fills in handles
 * that were left out, so the two sides have to change together. Text and binary streams share the
 * order of values but differ in how a name is attached.
 */
#include "document/paths/VoBezierPoint.h"

#include "core/streaming/VoStream.h"
#include "core/streaming/members/VoBlockMemberTemplates.h"

namespace {

// Bounds the pairs read for one point, so that damaged data cannot keep the loop going without
// end.
constexpr int kMaxPointPairs = 99999;

// The other handle after one was moved: reflected through the anchor, or turned opposite the moved
// handle at its own length. A moved handle on the anchor gives no direction: the other stays.
void FollowHandle(const VoDPoint2d& anchor, const VoDPoint2d& moved, VoDPoint2d& other, bool keepCollinear,
                  bool mirror) {
    if (mirror) {
        other = anchor - (moved - anchor);
        return;
    }
    if (!keepCollinear) return;
    const VoDPoint2d away = anchor - moved;
    const double length = away.Length();
    if (length == 0) return;
    // Only the direction comes from the moved handle. With the anchor at (0, 0), the moved handle
    // at (3, 0) and the other 2 away, the other lands on (-2, 0).
    other = anchor + away * ((other - anchor).Length() / length);
}

void WriteNamedPoint(VoStream& stream, bool text, const char* name, const VoDPoint2d& p) {
    // A point at the unset value stands for no value.
    if (p == VoDPoint2d::kUnset) return;
    // In binary the name is a string of its own ahead of the value; in text it is part of the
    // opening bracket.
    if (!text) stream.WriteString(name);
    stream.WriteOpen(text ? name : nullptr, '(');
    stream.WriteDouble(p.x, nullptr, false);
    stream.WriteComma();
    stream.WriteDouble(p.y, nullptr, false);
    stream.WriteClose(')');
}

}  // namespace

void VoBezierPoint::Set(const VoDPoint2d& anchor, const VoDPoint2d& handle1, const VoDPoint2d& handle2) {
    Anchor = anchor;
    Handle1 = handle1;
    Handle2 = handle2;
}

void VoBezierPoint::Move(const VoDPoint2d& position, VoBezierHandleChoice choice, bool keepCollinear,
                         bool mirror) {
    switch (choice) {
        case VoBezierHandleChoice::Anchor:
            MoveAnchor(position, keepCollinear, mirror);
            break;
        case VoBezierHandleChoice::Handle1:
            MoveHandle1(position, keepCollinear, mirror);
            break;
        // Handle2, and also a value outside the enumeration.
        default:
            MoveHandle2(position, keepCollinear, mirror);
            break;
    }
}

void VoBezierPoint::MoveAnchor(const VoDPoint2d& position, bool, bool) {
    // Taken before Anchor is overwritten, since the handles need the old position. Both shift by
    // the same offset, which keeps their relation, so the two flags have nothing to do here.
    const VoDPoint2d offset = position - Anchor;
    Anchor = position;
    Handle1 = Handle1 + offset;
    Handle2 = Handle2 + offset;
}

void VoBezierPoint::MoveHandle1(const VoDPoint2d& position, bool keepCollinear, bool mirror) {
    Handle1 = position;
    FollowHandle(Anchor, Handle1, Handle2, keepCollinear, mirror);
}

void VoBezierPoint::MoveHandle2(const VoDPoint2d& position, bool keepCollinear, bool mirror) {
    Handle2 = position;
    FollowHandle(Anchor, Handle2, Handle1, keepCollinear, mirror);
}

void VoBezierPoint::ScaleToFit(const VoDPoint2d& newSize, const VoDPoint2d& oldSize, char mode) {
    Anchor.ScaleToFit(newSize, oldSize, mode);
    Handle1.ScaleToFit(newSize, oldSize, mode);
    Handle2.ScaleToFit(newSize, oldSize, mode);
}

void VoBezierPoint::WriteTo(VoStream& stream) const {
    const bool text = stream.GetParser()->IsTextEncoding();
    stream.WriteOpen(nullptr, '{');
    WriteNamedPoint(stream, text, "Anchor", Anchor);
    WriteNamedPoint(stream, text, "Handle1", Handle1);
    WriteNamedPoint(stream, text, "Handle2", Handle2);
    if (Tag != 0) {
        if (!text) stream.WriteString("Tag");
        stream.WriteID(Tag, text ? "Tag" : nullptr, true);
    }
    stream.WriteSpace();
    stream.WriteClose('}');
}

void VoBezierPoint::ReadFrom(VoStream& stream) {
    // Without an opening brace the point keeps its present values.
    if (!stream.ReadOpen()) return;
    const bool text = stream.GetParser()->IsTextEncoding();
    bool gotHandle1 = false;
    bool gotHandle2 = false;
    for (int count = 0; count < kMaxPointPairs && vo_members::BlockGoesOn(stream); ++count) {
        VoString name;
        VoString value;
        if (text) {
            // A nested block holds no value of a point, so it is passed over whole, whatever its
            // name.
            if (stream.ReadToken(value, &name) == '{') {
                vo_members::SkipOpenedBlock(stream);
                continue;
            }
        } else {
            name = stream.ReadString();
        }
        VoDPoint2d* target = name == "Anchor"    ? &Anchor
                             : name == "Handle1" ? &Handle1
                             : name == "Handle2" ? &Handle2
                                                 : nullptr;
        if (target) {
            // Noted by name and not by value, so a handle read as lying at the origin still counts
            // as given.
            gotHandle1 |= target == &Handle1;
            gotHandle2 |= target == &Handle2;
            if (text)
                target->ParseToken(value);
            else
                target->ReadFrom(stream);
        } else if (name == "Tag") {
            Tag = text ? VoParser::TokenToID(value) : stream.ReadID();
        } else if (!text) {
            // A binary value of a name we do not know has no size to step over.
            break;
        }
    }
    // Waits until the loop is done because the names may come in any order and Anchor may be the
    // last of them.
    if (!gotHandle1) Handle1 = Anchor;
    if (!gotHandle2) Handle2 = Anchor;
}
