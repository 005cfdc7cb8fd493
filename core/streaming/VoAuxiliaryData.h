// Settings that belong to one on-canvas shape (a placement, a light vector, a stroke).
#pragma once

#include <cstdint>

#include "core/geometry/VoDPoint2d.h"
#include "core/streaming/VoSleekStreaming.h"
#include "platform/VoSmartPtr.h"

class VoAuxiliaryData : public VoSleekStreaming {
public:
    VoAuxiliaryData() = default;
    // The base part copies nothing: the copy has its own count and members.
    VoAuxiliaryData(const VoAuxiliaryData&) : VoSleekStreaming() {}
    VoAuxiliaryData& operator=(const VoAuxiliaryData&) { return *this; }

    // A new object of the same kind with the same settings.
    virtual void Clone(VoSmartPtr<VoAuxiliaryData>& out) const = 0;
    // Copies the settings of an object of the same kind; another kind copies nothing.
    virtual void CopyFrom(const VoAuxiliaryData& other) = 0;
    // Kinds holding sizes or positions follow a change of the document size.
    virtual void Rescale(const VoDPoint2d& newSize, const VoDPoint2d& oldSize, uint8_t mode);
};

// The plainest kind: no settings.
class VoGenericAuxData : public VoAuxiliaryData {
public:
    VO_CLASS_NAME("VoGenericAuxData")
    void Clone(VoSmartPtr<VoAuxiliaryData>& out) const override;
    void CopyFrom(const VoAuxiliaryData& other) override;
    // A new empty object, one reference for the caller.
    static VoGenericAuxData* NewInstance() { return new VoGenericAuxData(); }
};
