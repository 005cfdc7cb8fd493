/*
 * Narrows the general preference lookup of the settings to path preferences. Lookups pass through
 * a dynamic_cast, so a code held by another kind of preference yields null, or an empty path,
 * instead of a wrongly typed object.
 */
#include "core/settings/PathPreference.h"

#include "core/settings/VoGlobals.h"

VoPathPreference* FindPathPreference(const VoGlobals* settings, VoID code) {
    return settings ? dynamic_cast<VoPathPreference*>(settings->FindPreference(code)) : nullptr;
}

VoPathPreference* FindPathPreference(VoID code) {
    return FindPathPreference(VoGlobals::Get(), code);
}

VoString PreferencePath(VoID code) {
    const VoPathPreference* preference = FindPathPreference(code);
    return preference ? preference->path : VoString();
}

VoPathPreference* EnsurePathPreference(VoGlobals* settings, VoID code) {
    return settings ? dynamic_cast<VoPathPreference*>(settings->EnsurePreference(code, "VoPathPreference"))
                    : nullptr;
}
