// Payload of the styled text editor's style notice: a copy of its current style.
#pragma once

#include "core/actions/VoActionData.h"
#include "ui/canvas/VoTextStyle.h"

class VoStyleActionData : public VoActionData {
public:
    explicit VoStyleActionData(const VoTextStyle& style) : style_(style) {}
    ~VoStyleActionData() override = default;

    const VoTextStyle& GetStyle() const { return style_; }

private:
    VoTextStyle style_;
};
