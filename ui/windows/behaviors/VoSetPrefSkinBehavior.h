// Gives its view, when attached, the skin tile that the 'PRET' preference names, so panels open with the
// background chosen in the preferences.
#pragma once

#include "ui/views/VoBehavior.h"

class VoSetPrefSkinBehavior : public VoBehavior {
public:
    VO_BEHAVIOR_CLASS(VoSetPrefSkinBehavior)
    static constexpr VoID kPreference = FourCC("PRET");
    // No redraw: the drawing that follows the attachment shows the tile.
    void OnAttached() override;
};
