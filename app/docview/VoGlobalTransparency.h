// The program's transparency display settings ('TRAN'): the checkerboard behind transparent pixels or a
// flat backdrop, and how the selection is shown.
#pragma once

#include "core/pixels/PxRgba64.h"
#include "core/settings/VoGlobals.h"
#include "core/settings/VoPreferenceObj.h"
#include "core/settings/VoSettingsRecords.h"
#include "image/pixels/PxRgbaBytes.h"

class VoGlobalTransparency : public VoStreamable {
public:
    VO_CLASS_NAME("VoGlobalTransparency")

    bool checker = true;
    uint16_t checkSize = 8;
    PxRgbaBytes color1{255, 255, 255, 255};
    PxRgbaBytes color2{184, 184, 184, 255};
    PxRgbaBytes color3{204, 0, 0, 255};
    char backMode = 'X';
    char maskDisplay = 'A';
    char lastMode = 'A';
    PxRgbaBytes maskColor{255, 255, 255, 255};
    PxRgba64 overlay{65535, 0, 0, 26214};  // red at 0.4

    // "Checker", "CheckSize", "Color1" to "Color3", "MaskDisplay", "LastMode", "MaskColor", "Overlay", and
    // above version 1.3 "BackMode" (a 1.3 stream, held as a float, counts as below).
    void WriteTo(VoStream& stream) override;
    // The same values in the same order; the mask display is 'A' afterwards whatever was stored, since
    // the display follows 'SelL' anyway.
    void ReadFrom(VoStream& stream) override;
    virtual VoGlobalTransparency* Clone() const { return new VoGlobalTransparency(*this); }

    // 'SelL' 1 shows the selection outline ('A'); missing or 0 shows none ('N').
    char GetMaskDisplay() {
        VoGlobals* g = VoGlobals::Get();
        VoStreamable* pref = g ? g->FindPreference(FourCC("SelL")) : nullptr;
        // The plain integer record, or the one bound to a control.
        int32_t v = 0;
        if (auto* plain = dynamic_cast<VoInt32Preference*>(pref))
            v = plain->GetValue();
        else if (auto* bound = dynamic_cast<VoInt32PreferenceObj*>(pref))
            v = bound->GetValue();
        if (v == 1) return maskDisplay = 'A';
        if (v == 0) maskDisplay = 'N';
        return 'N';
    }

    // The registered settings, or null.
    static VoGlobalTransparency* Find() {
        VoGlobals* g = VoGlobals::Get();
        return g ? dynamic_cast<VoGlobalTransparency*>(g->FindPreference(FourCC("TRAN"))) : nullptr;
    }
};
