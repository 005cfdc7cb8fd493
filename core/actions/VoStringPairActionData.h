// A payload of two texts. It is a string payload whose text is the first string, so a receiver that
// knows only string payloads reads the first.
#pragma once

#include "core/actions/VoActionData.h"

class VoStringPairActionData : public VoStringActionData {
public:
    VoStringPairActionData() = default;
    VoStringPairActionData(const VoString& first, const VoString& second, bool update = true)
        : VoStringActionData(first), second_(second) {
        SetUpdate(update);
    }

    virtual void SetString1(const VoString& text) { SetString(text); }
    virtual void SetString2(const VoString& text) { second_ = text; }
    virtual const VoString& GetString1() const { return GetString(); }
    virtual const VoString& GetString2() const { return second_; }

private:
    VoString second_;
};
