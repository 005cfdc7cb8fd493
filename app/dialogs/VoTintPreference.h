// The interface colour of the dialogs: the hue and saturation of the 'TinP' tint changed in place, its
// control bindings kept, and the windows drawn again with it.
#pragma once

#include <cstdint>

class VoColorAdjustmentObj;
class VoView;

// The 'TinP' preference; null when the settings hold none.
VoColorAdjustmentObj* FindInterfaceTint();
// "Hue" (a fraction of a full turn) and "Sat" of the tint; "Lum", the bindings and the select colour
// stay.
void SetTintHueAndSat(VoColorAdjustmentObj& tint, float hue, float sat);
// "Hue" alone.
void SetTintHue(VoColorAdjustmentObj& tint, float hue);
// The window holding the view rebuilt and drawn again; the application window when the view is in none.
void RefreshHoldingWindow(VoView& view);
// The cached skin images dropped and the skin stamp advanced, so every view loads its tiles again with
// the new tint; then the holding window refreshed.
void ShowNewTint(VoView& view);
