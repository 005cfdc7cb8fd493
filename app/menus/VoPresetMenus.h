// The effect menu's variants for the tasks around presets: removing presets, a flat list without group
// rows, and new-preset rows in place of the saved presets. Each replaces one or two building steps of
// the effect menu; an interface file picks the variant by class name.
#pragma once

#include "app/menus/VoEffectMenu.h"

// Grouped; an effect with presets gets one removal row standing for all of them. Rebuilds only.
class VoRemoveEffectPresetMenu : public VoEffectMenu {
public:
    VO_CLASS_NAME("VoRemoveEffectPresetMenu")
    VoView* Clone() override;
    void BuildMenu() override;
    void BuildPresetItems(VoMenuView* submenu, const VoString& effectName) override;
    bool ApplyActionData(VoID type, int32_t id, VoActionData* data) override;
};

// One flat list of effects, each with its saved presets.
class VoNoGroupEffectMenu : public VoEffectMenu {
public:
    VO_CLASS_NAME("VoNoGroupEffectMenu")
    VoView* Clone() override;
    void BuildMenu() override;
};

// One flat list of effects without submenus. Rebuilds only.
class VoNoGroupRemoveEffectPresetMenu : public VoEffectMenu {
public:
    VO_CLASS_NAME("VoNoGroupRemoveEffectPresetMenu")
    VoView* Clone() override;
    void BuildMenu() override;
    // Removal rows, one per listed preset (the flat build never asks for them).
    void BuildPresetItems(VoMenuView* submenu, const VoString& effectName) override;
    bool ApplyActionData(VoID type, int32_t id, VoActionData* data) override;
};

// Grouped; every effect row gets one new-preset row, whatever is saved.
class VoNewPresetMenu : public VoEffectMenu {
public:
    VO_CLASS_NAME("VoNewPresetMenu")
    VoView* Clone() override;
    void AddPresetSubmenu(VoHierMenuItem* row) override;
};

// As the new-preset menu, with the layers palette's group rows.
class VoNewLayerViewPresetMenu : public VoNewPresetMenu {
public:
    VO_CLASS_NAME("VoNewLayerViewPresetMenu")
    VoView* Clone() override;
    void BuildMenu() override;
};

// The flat list without submenus; its one new-preset row (never asked for by the build) is 50 taller.
class VoNewPresetMenuNoGroup : public VoNoGroupRemoveEffectPresetMenu {
public:
    VO_CLASS_NAME("VoNewPresetMenuNoGroup")
    VoView* Clone() override;
    void AddPresetSubmenu(VoHierMenuItem* row) override;
};
