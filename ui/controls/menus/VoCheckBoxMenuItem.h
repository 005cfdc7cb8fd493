// A check box drawn as a menu row: hovered, the row is filled with the hilite colour (the disabled one
// when the item is disabled), the label turns white and an item that is on shows the hilite check
// tiles; otherwise "On" or "Off" lie under the label in the normal text colour. Its colours and two tile
// lists follow the check box's data unkeyed.
#pragma once

#include "ui/controls/buttons/VoCheckbox.h"

class VoCheckBoxMenuItem : public VoCheckbox {
public:
    VO_CLASS_NAME("VoCheckBoxMenuItem")
    using VoCheckbox::VoCheckbox;

    // After the check box's part, whatever the version: the two hilite colours as eight floats in 0..1,
    // then the hilite check tiles and the spare tiles.
    void WriteTo(VoStream& stream) override;
    void ReadFrom(VoStream& stream) override;
    VoView* Clone() override;
    void DrawContent(const VoRect& rect) override;
    void OnMouseUp(const CP_Point& p) override;
    void OnMouseEnter(const CP_Point& p) override;
    void OnMouseLeave(const CP_Point& p) override;

    virtual void SetNormalTextColor(const PxRgba64& colour) { normalText_ = colour; }
    virtual void SetHiliteColor(const PxRgba64& colour) { hilite_ = colour; }
    virtual void SetDisabledHiliteColor(const PxRgba64& colour) { disabledHilite_ = colour; }
    virtual PxRgba64 GetNormalTextColor() const { return normalText_; }
    virtual PxRgba64 GetHiliteColor() const { return hilite_; }
    virtual PxRgba64 GetDisabledHiliteColor() const { return disabledHilite_; }
    virtual void SetHiliteCheckTiles(const VoSkinTiles& tiles) { hiliteCheck_ = tiles; }
    virtual VoSkinTiles GetHiliteCheckTiles() const { return hiliteCheck_; }
    virtual void SetSpareTiles(const VoSkinTiles& tiles) { spare_ = tiles; }
    virtual VoSkinTiles GetSpareTiles() const { return spare_; }
    virtual void SetOnTiles(const VoSkinTiles& tiles) { SetStateTiles(true, tiles); }
    virtual VoSkinTiles GetOnTiles() const { return OnTiles(); }
    virtual void SetOffTiles(const VoSkinTiles& tiles) { SetStateTiles(false, tiles); }
    virtual VoSkinTiles GetOffTiles() const { return OffTiles(); }

protected:
    void CopyMenuItem(const VoCheckBoxMenuItem& source);

private:
    PxRgba64 hilite_{0, 0, 0, 65535};
    PxRgba64 disabledHilite_{32767, 32767, 32767, 65535};
    PxRgba64 normalText_{0, 0, 0, 65535};
    VoSkinTiles hiliteCheck_;
    // Streamed and copied; never drawn.
    VoSkinTiles spare_;
};

// Sends its label beside the state, so a receiver learns which row was chosen.
class VoSendStringCBItem : public VoCheckBoxMenuItem {
public:
    VO_CLASS_NAME("VoSendStringCBItem")
    using VoCheckBoxMenuItem::VoCheckBoxMenuItem;
    VoView* Clone() override;
    // Sends (state, "Val", label) before it redraws.
    void SetValue(bool value, bool send, bool redraw) override;
    void ApplyValue(bool value, bool send, bool redraw) override;
};

// A click turns it on; a click on it while on sends nothing.
class VoCheckBoxNoUnselectMenuItem : public VoCheckBoxMenuItem {
public:
    VO_CLASS_NAME("VoCheckBoxNoUnselectMenuItem")
    using VoCheckBoxMenuItem::VoCheckBoxMenuItem;
    VoView* Clone() override;
    void OnMouseUp(const CP_Point& p) override;
};
