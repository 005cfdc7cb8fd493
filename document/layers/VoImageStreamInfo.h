// The record handed to an image file reader with the stream: a read option and a name.
#pragma once

#include "core/VoTypes.h"
#include "core/streamers/VoStreamer.h"

class VoImageStreamInfo : public VoStreamingInfo {
public:
    VoImageStreamInfo(bool readOption = false, const VoString& name = VoString())
        : readOption_(readOption), name_(name) {}
    // Handed on by the readers; no result depends on it.
    bool GetReadOption() const { return readOption_; }
    // The layer name the PSD writer gives a bare image.
    const VoString& GetName() const { return name_; }
    void SetName(const VoString& name) { name_ = name; }

private:
    bool readOption_;
    VoString name_;
};
