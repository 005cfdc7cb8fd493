// The payload of a chosen file: one file specification, handed out as a copy.
#pragma once

#include "core/actions/VoActionData.h"
#include "platform/CP_FileSpec.h"

class VoSpecActionData : public VoActionData {
public:
    VoSpecActionData() = default;
    explicit VoSpecActionData(const CP_FileSpec& spec, bool update = true)
        : VoActionData(update), spec_(spec) {}

    virtual void SetSpec(const CP_FileSpec& spec) { spec_ = spec; }
    virtual CP_FileSpec GetSpec() const { return spec_; }
    // The same copy; the two further arguments of this form are not used.
    virtual CP_FileSpec GetSpec(int32_t, int32_t) const { return spec_; }

private:
    CP_FileSpec spec_;
};
