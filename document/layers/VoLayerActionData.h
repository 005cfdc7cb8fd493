// The payload of a chosen picture: a layer of the document ('U'), a layer made from an image file
// ('L', with the file's path), or one of the two kinds of empty image layer ('T', 'B'). It holds no
// reference to the layer: the sender keeps it alive while sending, a receiver that keeps it takes one.
#pragma once

#include <cstdint>

#include "core/VoTypes.h"
#include "core/actions/VoActionData.h"

class VoLayer;

class VoLayerActionData : public VoActionData {
public:
    explicit VoLayerActionData(VoLayer* layer = nullptr, char kind = 0, const VoString& path = VoString(),
                               int32_t value = 0, bool update = true)
        : VoActionData(update), layer_(layer), value_(value), kind_(kind), path_(path) {}

    virtual VoLayer* GetLayer() const { return layer_; }
    virtual int32_t GetValue() const { return value_; }
    virtual char GetKind() const { return kind_; }
    virtual void SetKind(char kind) { kind_ = kind; }
    virtual const VoString& GetPath() const { return path_; }

private:
    VoLayer* layer_;
    int32_t value_;
    char kind_;
    VoString path_;
};
