// The probe classes of the member template tests: an owner with one member of every kind, the item
// class its lists hold and a stranger class that no list accepts. Shared by the text and binary tests,
// so that one type stands behind each registered name.
#pragma once

#include <list>
#include <vector>

#include "core/registry/ClassRegistry.h"
#include "core/streaming/members/VoBlockMemberTemplates.h"

// The values cover two spellings of an enum in text: kTwo is read from the digit 2, kLetter is
// written as the letter N.
enum class Mode : uint8_t { kNone = 0, kTwo = 2, kLetter = 'N' };

// An object of named members that counts the reads of its class.
template <class Self>
struct VoProbeCounted : VoSleekStreaming {
    // Self gives each probe class a counter of its own; in a plain base, items and strangers would
    // share one. The counts run on across tests, so a test that checks them sets them to zero
    // first.
    static inline int reads = 0;
    void ReadFrom(VoStream& s) override {
        // Counted before the members are read, so a read that ends early still counts.
        ++reads;
        VoSleekStreaming::ReadFrom(s);
    }
};

struct VoProbeItem : VoProbeCounted<VoProbeItem> {
    VO_CLASS_NAME("VoProbeItem")
    VoInt32Member v{this, "V", 0};
};

struct VoProbeStranger : VoProbeCounted<VoProbeStranger> {
    VO_CLASS_NAME("VoProbeStranger")
};

struct VoProbeInner : VoSleekStreaming {
    VO_CLASS_NAME("VoProbeInner")
    VoInt32Member a{this, "A", 0};
    bool operator==(const VoProbeInner& o) const { return a.Get() == o.a.Get(); }
};

// A plain struct that is no VoStreamable: its member kind streams it through the two functions
// below.
struct Fields {
    int32_t a = 0;
    int32_t b = 0;
    bool operator==(const Fields& o) const { return a == o.a && b == o.b; }
    void WriteFields(VoStream& s) const {
        s.WriteInt32(a, "A", true);
        s.WriteInt32(b, "B", true);
    }
    // No names are asked for here, so the order must stay that of WriteFields.
    void ReadFields(VoStream& s) {
        a = s.ReadInt32();
        b = s.ReadInt32();
    }
};

// Each member enters itself in the owner's list through this, in declaration order. The initial
// values are also the defaults, and a member still equal to its default is left out of the text.
struct VoProbeOwner : VoSleekStreaming {
    VO_CLASS_NAME("VoProbeOwner")
    VoMemberTemplate<bool> flag{this, "Flag", false};
    // Must stay the second member: the copy test finds it as Members()[1].
    VoMemberTemplate<int32_t> count{this, "Count", 0};
    VoMemberTemplate<float> ratio{this, "Ratio", 0.0f};
    VoMemberTemplate<double> exact{this, "Exact", 0.0};
    VoMemberTemplate<VoString> text{this, "Text", ""};
    VoStreamingEnumTemplate<Mode> mode{this, "Mode", Mode::kNone};
    VoStreamingArrayTemplate<VoPoint> pos{this, "Pos", VoPoint()};
    VoStreamingArrayTemplate<VoRect> bounds{this, "Bounds", VoRect::kEmpty};
    VoStreamingArrayTemplate<VoDPoint2d> center{this, "Center", VoDPoint2d::kUnset};
    // Holds the same value type as raw below but is spelled in fractions, so 0.5 becomes 32768,
    // while raw takes whole channel values.
    VoStreamingRgba64 color{this, "Color", PxRgba64(0, 0, 0, 65535)};
    VoStreamingArrayTemplate<PxRgba64> raw{this, "Raw", PxRgba64()};
    // The default is not empty on purpose. An emptied list then differs from it and has to be
    // written, and a gap in a read list shows which default element it kept.
    VoStreamingVectorTemplate<std::vector<int32_t>> marks{this, "Marks", {1, 2}};
    VoStreamingVectorTemplate<VoIDList> codes{this, "Codes"};
    VoStreamingObjectList<std::vector<VoSmartPtr<VoProbeItem>>, VoProbeItem> items{this, "Items"};
    VoStreamingStructList<std::list<VoProbeItem>, VoProbeItem> records{this, "Records"};
    VoStreamingFieldList<std::vector<VoDPoint2d>, VoDPoint2d> points{this, "Points"};
    VoStreamingSmartPtr<VoProbeItem> aux{this, "AuxData"};
    VoStreamingObject<VoProbeInner> inner{this, "Inner"};
    VoStreamingStruct<Fields> fields{this, "Fields"};
    VoStreamingNamedStringList variables{this, "Variables"};
    VoUInt32Member serial{this, "Serial", 0};
    VoIDMember kind{this, "Kind", 0};
};

// Registers the two classes once per process, however many tests call it. A test must call it
// before reading text that names them; VoProbeInner needs no entry because the owner holds it by
// value.
inline void RegisterProbes() {
    static bool done = false;
    if (done) return;
    done = true;
    ClassRegistry::Instance().Register("VoProbeItem", []() -> VoStreamable* { return new VoProbeItem; });
    ClassRegistry::Instance().Register("VoProbeStranger",
                                       []() -> VoStreamable* { return new VoProbeStranger; });
}

inline VoSmartPtr<VoProbeItem> Item(int v) {
    VoSmartPtr<VoProbeItem> i(new VoProbeItem);
    i->v = v;
    return i;
}
