// One entry of a control menu, a child of its menu window: a label with the key shortcut bound to its
// pair in a right-hand column, or an engraved separator line. Released on, it closes the window and
// sends its pair with a true boolean.
#pragma once

#include "ui/controls/VoCtrl.h"

class VoCtrlMenuItem : public VoCtrl {
public:
    VO_CLASS_NAME("VoCtrlMenuItem")

    // A separator has no label and no action.
    static constexpr const char* kSeparatorLabel = "Separator Bar";

    VoCtrlMenuItem();
    VoCtrlMenuItem(VoView* parent, const CP_Rect& frame, bool separator);

    VoView* Clone() override;
    void DrawContent(const VoRect& rect) override;
    void OnMouseUp(const CP_Point& p) override;
    void Invoke() override { Trigger(); }
    // Sends the pair with a true boolean, Update set.
    virtual void Trigger();

    void CentreText() { SetJustify(kVoJustifyCentre); }
    // The shortcut of the last key binding of the item's pair: "Key2+", "Key3+" when set, then "Key".
    void FindShortcut();
    bool IsSeparator() const { return separator_; }
    bool HasShortcut() const { return hasShortcut_; }
    VoString GetShortcut() const { return shortcut_; }
    void SetShortcutPos(const VoPoint& at) { shortcutPos_ = at; }
    VoPoint GetShortcutPos() const { return shortcutPos_; }
    int32_t GetSelectionNumber() const { return selection_; }
    void SetSelectionNumber(int32_t number) { selection_ = number; }

private:
    bool separator_ = false;
    int32_t selection_ = 0;
    VoString shortcut_;
    bool hasShortcut_ = false;
    VoPoint shortcutPos_{0, 0};
};
