// The one lookup of a path preference (a folder or file the settings name under a code).
#pragma once

#include "core/VoTypes.h"
#include "core/settings/VoSettingsRecords.h"

class VoGlobals;

// The path preference under code in settings; null without settings, without a preference of that code,
// or when the preference is of another kind.
VoPathPreference* FindPathPreference(const VoGlobals* settings, VoID code);
// The same in the current settings (VoGlobals::Get()).
VoPathPreference* FindPathPreference(VoID code);
// The path the current settings' path preference holds, as stored; empty where there is none.
VoString PreferencePath(VoID code);
// The path preference under code, made with an empty path in the primary settings when no preference has
// that code; null without settings, when the class is not registered, or when the code holds another kind.
VoPathPreference* EnsurePathPreference(VoGlobals* settings, VoID code);
