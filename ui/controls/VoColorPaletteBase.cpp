/*
 * Opens the modal colour palette from its interface file, with its target and colour in place
 * before it appears.
 */
#include "ui/controls/VoColorPaletteBase.h"

VoSmartPtr<VoColorPaletteBase> ReadColorPalette() {
    VoSmartPtr<VoView> root(LoadInterfaceView(".Styles\\Dialogs\\Colorpicker.iqu"));
    VoSmartPtr<VoColorPaletteBase> palette;
    palette = dynamic_cast<VoColorPaletteBase*>(root.Get());
    return palette;
}

bool OpenColorPalette(VoID type, int32_t id, const PxRgba64& colour, bool notifyOnShow) {
    VoSmartPtr<VoColorPaletteBase> palette = ReadColorPalette();
    if (!palette) return false;
    palette->SetTarget(type, id);
    palette->SetColor(colour, true);
    // Set ahead of Show, because the announcement is made as the palette is shown.
    if (notifyOnShow) palette->SetNotifyOnShow(true);
    palette->Show(true);
    return true;
}
