// Payload of a text selection: its start and end character positions.
#pragma once

#include <cstdint>

#include "core/actions/VoActionData.h"

class VoSelectionActionData : public VoActionData {
public:
    VoSelectionActionData(int32_t start = 0, int32_t end = 0) : start_(start), end_(end) {}
    virtual int32_t GetStart() const { return start_; }
    virtual int32_t GetEnd() const { return end_; }
    virtual void SetSelection(int32_t start, int32_t end) {
        start_ = start;
        end_ = end;
    }

private:
    int32_t start_;
    int32_t end_;
};
