// What the two kinds of placed light vector share: a segment placed on the picture, the effect's own
// data for that vector, a type code and a selection flag, streamed as "Segment", "AuxData",
// "SegmentType" and "Selected" in that order.
#pragma once

#include "core/streaming/VoAuxiliaryData.h"
#include "core/streaming/members/VoBlockMemberTemplates.h"
#include "render/geometry/VoSegmentMembers.h"

template <class S>
class VoPlacedVector : public VoSleekStreaming {
public:
    static constexpr VoID kDefaultType = FourCC("segm");

    // What a list reader starts from: the zero segment as value and default, so that whatever segment
    // it reads other than zero is written back.
    VoPlacedVector() : Segment(this, "Segment", S()) {}
    // A vector drawn by an effect or tool. The segment is the value over the zero default a reader starts
    // from: were it its own default, an unmoved vector would not be written and would come back as
    // zero. The data is shared, not cloned (the maker hands it over).
    VoPlacedVector(const S& segment, VoAuxiliaryData* data, VoID type) : Segment(this, "Segment", S()) {
        Segment.Set(segment);
        AuxData.Set(Shared(data));
        SegmentType.Set(type);
    }
    // Fresh members registered with this record, then the source copied into them; the data is cloned.
    VoPlacedVector(const VoPlacedVector& other) : VoSleekStreaming(), Segment(this, "Segment", S()) {
        Assign(other);
    }
    VoPlacedVector& operator=(const VoPlacedVector& other) {
        Assign(other);
        return *this;
    }

    // The segment member whole (name, tag, flag, value, default), the type code and selection values, and
    // a clone of the source's data, or none when it has none.
    void Assign(const VoPlacedVector& other) {
        if (this == &other) return;
        Segment = other.Segment;
        Selected.Set(other.Selected.Get());
        SegmentType.Set(other.SegmentType.Get());
        VoSmartPtr<VoAuxiliaryData> data;
        if (other.AuxData.Get()) other.AuxData.Get()->Clone(data);
        AuxData.Set(data);
    }

    virtual void SetSegmentType(VoID type) { SegmentType.Set(type); }
    virtual VoID GetSegmentType() const { return SegmentType.Get(); }

    const S& GetSegment() const { return Segment.Get(); }
    S& GetSegment() { return Segment.Value(); }
    VoAuxiliaryData* GetAuxData() const { return AuxData.Get().Get(); }
    // Takes a reference of its own; the caller keeps its one.
    void SetAuxData(VoAuxiliaryData* data) { AuxData.Set(Shared(data)); }
    bool IsSelected() const { return Selected.Get(); }
    void SetSelected(bool selected) { Selected.Set(selected); }

private:
    static VoSmartPtr<VoAuxiliaryData> Shared(VoAuxiliaryData* data) {
        VoSmartPtr<VoAuxiliaryData> held;
        held = data;
        return held;
    }

public:
    // Declared in streaming order: the members register as they are built.
    VoStreamingArrayTemplate<S> Segment;
    VoStreamingSmartPtr<VoAuxiliaryData> AuxData{this, "AuxData"};
    VoIDMember SegmentType{this, "SegmentType", kDefaultType};
    VoMemberTemplate<bool> Selected{this, "Selected", false};
};
