/*
 * Releasing the button reads a palette, gives it the pair to answer on and a starting colour, and
 * only then shows it.
 */
#include "ui/controls/chips/VoColorPicker.h"

#include "core/registry/ClassRegistry.h"
#include "core/settings/VoGlobals.h"
#include "core/settings/VoPreferenceObj.h"
#include "ui/controls/VoColorPaletteBase.h"
#include "ui/messages/UiMessages.h"

VO_REGISTER_CLASS(VoColorPicker)

VoView* VoColorPicker::Clone() {
    auto* copy = new VoColorPicker();
    copy->CopyFrom(*this);
    return copy;
}

void VoColorPicker::OnMouseUp(const CP_Point& p) {
    VoCtrl::OnMouseUp(p);
    VoSmartPtr<VoColorPaletteBase> palette = ReadColorPalette();
    // Without a palette there is nothing to set up or show.
    if (!palette) return;
    palette->SetTarget(colour_picker_msg::kChosen.type, colour_picker_msg::kChosen.id);
    VoGlobals* g = VoGlobals::Get();
    // Without globals or a colour preference under this ID, the palette still opens, on the colour
    // it already holds.
    if (auto* pref = g ? dynamic_cast<VoColorPreferenceObj*>(g->FindPreference(FourCC("LCOL"))) : nullptr)
        palette->SetColor(pref->GetColor(), true);
    palette->Show(true);
}
