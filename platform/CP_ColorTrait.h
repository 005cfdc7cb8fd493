// Counted colour holders a pane may carry: background and foreground, and the text colour of native
// child controls.
#pragma once

#include "platform/CP_M_ReferenceCounted.h"
#include "platform/CP_RGBColor.h"

class CP_ColorTrait : public CP_M_ReferenceCounted {
public:
    CP_ColorTrait() = default;
    CP_ColorTrait(const CP_RGBColor& fore, const CP_RGBColor& back) : foreground(fore), background(back) {}
    CP_RGBColor foreground = CP_RGBColor::kBlack;
    CP_RGBColor background = CP_RGBColor::kWhite;
};

class CP_TextTrait : public CP_M_ReferenceCounted {
public:
    CP_RGBColor text = CP_RGBColor::kBlack;
};
