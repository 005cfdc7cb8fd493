// The styled text editor's drawing context: fonts made from the whole text style (no interface-font
// preference, no family replacement), measured character by character through the platform.
#pragma once

#include "ui/canvas/VOCanvas.h"

class VoEditTextCanvas : public VOCanvas {
public:
    using VOCanvas::VOCanvas;

    CP_Size MeasureText(const VoString& text, const VoTextStyle& style, uint8_t unused = 0) override;
    // Looks the style up in the shared font cache; on a miss makes its font: the family's "Regular"
    // member, else the stand-in of "Arial". Throws CP_MemoryException when no font can be made.
    void SelectTextStyle(const VoTextStyle& style) override;

    // "Arial" is looked for under these names, in order, when the family itself is missing.
    static constexpr const char* kArialStandIns[] = {"Arial", "Liberation Sans", "DejaVu Sans"};
};
