#include "effects/rainbow/RainbowTexturePath.h"

#include "core/settings/VoGlobals.h"
#include "core/settings/VoSettingsRecords.h"

VoString DefaultRainbowTexturePath() {
    VoString folder;
    if (VoGlobals* globals = VoGlobals::Get())
        if (const auto* pref = dynamic_cast<const VoPathPreference*>(globals->FindPreference(FourCC("RaCp"))))
            folder = pref->path;
    return ".\\" + folder + "\\Rainbow1.jpg";
}
