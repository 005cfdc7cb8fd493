// What the openers of the modal colour palette need of it: a dialog told where to send the confirmed
// colour, on which colour to open, whether to announce its showing, and shown. The palette itself derives
// from this; openers read it from its interface file.
#pragma once

#include "core/pixels/PxRgba64.h"
#include "ui/windows/VoWin.h"

class VoColorPaletteBase : public VoModalWin {
public:
    // The pair a confirmed colour is sent on (only when both are non-zero).
    virtual void SetTarget(VoID type, int32_t id) = 0;
    // The opening colour; its alpha is kept when keepAlpha is true.
    virtual void SetColor(const PxRgba64& colour, bool keepAlpha) = 0;
    // When set, showing the palette announces it (colour_palette_msg::kShown).
    virtual void SetNotifyOnShow(bool notify) = 0;
};

// The palette of ".Styles\Dialogs\Colorpicker.iqu", freshly read; null when the file cannot be read or its
// root is not a palette.
VoSmartPtr<VoColorPaletteBase> ReadColorPalette();
// Reads a palette, aims it at the pair, gives it the colour (alpha kept) and shows it; false when there
// was none to open.
bool OpenColorPalette(VoID type, int32_t id, const PxRgba64& colour, bool notifyOnShow = false);
