// A payload of three texts. It is a string payload whose text is the first string, so a receiver that
// knows only string payloads reads the first.
#pragma once

#include "core/actions/VoActionData.h"

class VoStringTripActionData : public VoStringActionData {
public:
    VoStringTripActionData() = default;
    VoStringTripActionData(const VoString& first, const VoString& second, const VoString& third,
                           bool update = true)
        : VoStringActionData(first), second_(second), third_(third) {
        SetUpdate(update);
    }

    virtual void SetString1(const VoString& text) { SetString(text); }
    virtual void SetString2(const VoString& text) { second_ = text; }
    virtual void SetString3(const VoString& text) { third_ = text; }
    virtual const VoString& GetString1() const { return GetString(); }
    virtual const VoString& GetString2() const { return second_; }
    virtual const VoString& GetString3() const { return third_; }

private:
    VoString second_;
    VoString third_;
};
