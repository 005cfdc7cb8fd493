// A menu row standing for a saved preset (or for the presets of an effect): chosen, it closes the open
// menus and sends its own pair with (group name, text), the group name being the effect's folder name
// that the menu building it gave it. The palvane kind is its own group: it sends (text, text).
#pragma once

#include "ui/menus/VoMenuItem.h"

class VoEffectPresetMenuItem : public VoMenuItem {
public:
    VO_CLASS_NAME("VoEffectPresetMenuItem")

    VoView* Clone() override;
    void OnMouseUp(const CP_Point& p) override;

    virtual void SetGroupName(const VoString& name) { groupName_ = name; }
    const VoString& GetGroupName() const { return groupName_; }

protected:
    void CopyPresetPart(const VoEffectPresetMenuItem& source);

private:
    VoString groupName_;
};

class VoEffectPalvaneMenuItem : public VoEffectPresetMenuItem {
public:
    VO_CLASS_NAME("VoEffectPalvaneMenuItem")

    VoView* Clone() override;
    void OnMouseUp(const CP_Point& p) override;
};
