// What the tests of placed shapes share: per-shape data with one setting that counts its rescales,
// and an object's text and binary forms.
#pragma once

#include <string>

#include "core/StreamTestSupport.h"
#include "core/registry/ClassRegistry.h"
#include "core/streaming/VoAuxiliaryData.h"

namespace shape_test {

class TestShapeData : public VoAuxiliaryData {
public:
    VO_CLASS_NAME("TestShapeData")
    VoInt32Member level{this, "Level", 0};
    int rescales = 0;

    void Clone(VoSmartPtr<VoAuxiliaryData>& out) const override {
        auto* c = new TestShapeData();
        c->level.Set(level.Get());
        out = VoSmartPtr<VoAuxiliaryData>(c);
    }
    void CopyFrom(const VoAuxiliaryData& other) override {
        if (auto* o = dynamic_cast<const TestShapeData*>(&other)) level.Set(o->level.Get());
    }
    void Rescale(const VoDPoint2d&, const VoDPoint2d&, uint8_t) override { ++rescales; }
};

// Makes the data readable from streams.
inline void RegisterTestData() {
    static const bool once = [] {
        ClassRegistry::Instance().Register("TestShapeData",
                                           []() -> VoStreamable* { return new TestShapeData; });
        return true;
    }();
    (void)once;
}

inline std::string TextOf(VoSleekStreaming& o) {
    auto s = EmptyTextStream();
    o.WriteTo(*s);
    return Contents(*s);
}

inline std::string BinaryOf(VoSleekStreaming& o) {
    VoMemoryStream s;
    s.Open();
    o.WriteTo(s);
    return Contents(s);
}

}  // namespace shape_test
