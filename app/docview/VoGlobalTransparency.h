// The program's transparency display settings ('TRAN'): the checkerboard behind transparent pixels or a
// flat backdrop, and how the selection is shown. Every live settings object answers the 'GLOB' commands
// through its own action object, and the document view updates its display after each.
#pragma once

#include "core/actions/VoAction.h"

#include "core/pixels/PxRgba64.h"
#include "core/settings/VoGlobals.h"
#include "core/settings/VoPreferenceObj.h"
#include "core/settings/VoSettingsRecords.h"
#include "image/pixels/PxRgbaBytes.h"

class VoGlobalTransparency;

// The 'GLOB' commands 1 to 13 on one settings object (not held), each followed by ('DOCV', 103).
class VoGlobalTransAction : public VoAction {
public:
    VO_CLASS_NAME("VoGlobalTransAction")
    explicit VoGlobalTransAction(VoGlobalTransparency* settings) : settings_(settings) {}
    void Execute(void* sender, VoID type, int32_t id, VoActionData* data) override;
    // ('GLOB', 9): the user colour as 16-bit channels, for a colour control bound to the pair.
    VoSmartPtr<VoActionData> GetData(void* sender, VoID type, int32_t id) override;
    void Forget() { settings_ = nullptr; }

private:
    // False when the command did nothing (a colour command without a colour).
    bool Run(int32_t id, VoActionData* data);

    VoGlobalTransparency* settings_;
};

class VoGlobalTransparency : public VoStreamable {
public:
    VO_CLASS_NAME("VoGlobalTransparency")

    VoGlobalTransparency();
    ~VoGlobalTransparency() override;
    VoGlobalTransparency(const VoGlobalTransparency&) = delete;
    VoGlobalTransparency& operator=(const VoGlobalTransparency&) = delete;

    bool checker = true;
    uint16_t checkSize = 8;
    PxRgbaBytes color1{255, 255, 255, 255};
    PxRgbaBytes color2{184, 184, 184, 255};
    PxRgbaBytes color3{204, 0, 0, 255};
    char backMode = 'X';
    char maskDisplay = 'A';
    char lastMode = 'N';
    PxRgbaBytes maskColor{255, 255, 255, 255};
    PxRgba64 overlay{65535, 0, 0, 26214};  // red at 0.4

    // "Checker", "CheckSize", "Color1" to "Color3", "MaskDisplay", "LastMode", "MaskColor", "Overlay", and
    // above version 1.3 "BackMode" (a 1.3 stream, held as a float, counts as below).
    void WriteTo(VoStream& stream) override;
    // The same values in the same order; the mask display is 'A' afterwards whatever was stored, since
    // the display follows 'SelL' anyway.
    void ReadFrom(VoStream& stream) override;
    // A new object (with its own action object) holding the same settings.
    virtual VoGlobalTransparency* Clone() const;
    void CopySettingsFrom(const VoGlobalTransparency& other);

    // 'A' (outline shown) sets 'SelL' to 1 and 'N' to 0, adding it when missing, and sends the outline
    // switch's label ('B169' for shown, 'B168' for hidden) on ('VIEW', 22); other modes only record
    // themselves. Every mode but 'A' becomes the last mode.
    void SetMaskDisplay(char mode);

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
    // The registered settings, added under 'TRAN' when missing; without global settings one default
    // object kept for the program's run.
    static VoGlobalTransparency& Current();

private:
    VoSmartPtr<VoGlobalTransAction> action_;
};
