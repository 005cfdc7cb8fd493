// The menu of the special layer kinds: its drop-down lists one item per special-layer prototype, each
// labelled with the prototype's display name and read from the item file, built once when the menu is
// read.
#pragma once

#include "ui/menus/VoMenu.h"

class VoSpecialMenu : public VoMenu {
public:
    VO_CLASS_NAME("VoSpecialMenu")
    void ReadFrom(VoStream& stream) override;
    VoView* Clone() override;
    // Stacks the items from the first item's own place downwards; the drop-down ends 41 pixels below the
    // last item.
    virtual void BuildItems();
};
