// The segment kinds as streamed members: Segment(start.x, start.y, end.x, end.y[, width]). Only the
// components travel; anchors and derived fields are never written, and reading leaves the derived
// fields as they were until the owner updates.
#pragma once

#include "core/geometry/VoDSegment.h"
#include "core/geometry/VoNumeric.h"
#include "core/streaming/members/VoMemberTemplates.h"
#include "render/geometry/VoTDistanceSegment.h"

template <>
struct VoArrayTraits<VoDSegment> {
    using Element = double;
    static constexpr int kCount = 4;
    static constexpr int kOverflow = 3;  // fields past the fourth go to end.y
    static double& At(VoDSegment& s, int i) {
        switch (i) {
            case 0:
                return s.start.x;
            case 1:
                return s.start.y;
            case 2:
                return s.end.x;
            default:
                return s.end.y;
        }
    }
    static bool Equal(const VoDSegment& a, const VoDSegment& b);
};

template <>
struct VoArrayTraits<VoTDistanceSegment> {
    using Element = double;
    static constexpr int kCount = 5;
    static constexpr int kOverflow = 0;  // fields past the fifth go to start.x
    static double& At(VoTDistanceSegment& s, int i) { return *s.ComponentAt(static_cast<uint32_t>(i)); }
    static bool Equal(const VoTDistanceSegment& a, const VoTDistanceSegment& b);
};

// Every component within 1e-7 of the other's.
template <class S>
bool SegmentComponentsWithin(S a, S b) {
    for (int i = 0; i < VoArrayTraits<S>::kCount; ++i) {
        if (IsWithin(VoArrayTraits<S>::At(a, i), VoArrayTraits<S>::At(b, i), kPointTolerance) == 0.0)
            return false;
    }
    return true;
}

inline bool VoArrayTraits<VoDSegment>::Equal(const VoDSegment& a, const VoDSegment& b) {
    return SegmentComponentsWithin(a, b);
}
inline bool VoArrayTraits<VoTDistanceSegment>::Equal(const VoTDistanceSegment& a,
                                                     const VoTDistanceSegment& b) {
    return SegmentComponentsWithin(a, b);
}

// A segment at its default is left out even when its always-write flag is set (IsDefault still counts
// the flag).
template <class S>
void WriteSegmentMember(VoStreamingArrayTemplate<S>& member, VoStream& stream) {
    using Traits = VoArrayTraits<S>;
    if (Traits::Equal(member.Get(), member.GetDefault())) return;
    stream.WriteOpen(member.Name().c_str(), '(');
    for (int i = 0; i < Traits::kCount; ++i) {
        if (i) stream.WriteComma();
        stream.WriteDouble(Traits::At(member.Value(), i), nullptr, false);
    }
    stream.WriteClose(')');
}

template <>
inline void VoStreamingArrayTemplate<VoDSegment>::Write(VoStream& stream) {
    WriteSegmentMember(*this, stream);
}
template <>
inline void VoStreamingArrayTemplate<VoTDistanceSegment>::Write(VoStream& stream) {
    WriteSegmentMember(*this, stream);
}
