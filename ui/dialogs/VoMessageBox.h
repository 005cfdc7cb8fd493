// The program's own message box: a modal window read from ".\Styles\Dialogs\VoMessageBox.iqu", given a
// message (its body grows to hold it), a second text, an icon and up to four buttons, centred on the
// application window. Nothing blocks: OK and Cancel close it, then their actions carry the answer.
#pragma once

#include "ui/skins/VoSkinTiles.h"
#include "ui/windows/VoWin.h"

class VoMessageBox : public VoModalWin {
public:
    VO_CLASS_NAME("VoMessageBox")

    // Reads, fills, centres on the window's size before the message grew it, and opens the box.
    static void Show(const VoString& message, const VoString& secondText, uint8_t iconStyle, uint8_t iconKind,
                     VoID okType, int32_t okId, bool showCancel, VoID cancelType, int32_t cancelId,
                     bool showThird, VoID thirdType, int32_t thirdId, bool showHelp, VoID helpType,
                     int32_t helpId);
    using VoModalWin::Show;

    // After the window part: six integers (the insets, "MaxWidth", "MinHeight"), then the three icon
    // tile lists.
    void WriteTo(VoStream& stream) override;
    void ReadFrom(VoStream& stream) override;
    VoView* Clone() override;
    // OK and Cancel close the box; no release notice goes further.
    void ChildMouseUp(const CP_Point& p, VoView* child) override;

    // 'MESG' takes the text; when its height changes, 'NAME' follows it and 'EWIN' and the box grow.
    virtual void SetMessage(const VoString& text);
    virtual void SetNameText(const VoString& text);
    // Kinds 0, 1 and 2 give 'WARN' the icon tiles of that number; others leave the file's icon.
    virtual void SetIcon(uint8_t style, uint8_t kind);
    virtual void SetOKButtonAction(VoID type, int32_t id);
    virtual void ShowCancelButton(bool show);
    virtual void ShowThirdButton(bool show);
    virtual void ShowHelpButton(bool show);
    virtual void SetCancelButtonAction(VoID type, int32_t id);
    virtual void SetThirdButtonAction(VoID type, int32_t id);
    virtual void SetHelpButtonAction(VoID type, int32_t id);

    int32_t GetInitialBodyHeight() const { return initialBodyHeight_; }
    int32_t GetNameGap() const { return nameGap_; }
    int32_t GetMinHeight() const { return minHeight_; }
    int16_t GetBottomInset() const { return insets_[3]; }
    uint8_t GetIconKind() const { return iconKind_; }
    const VoSkinTiles& GetIconTiles(int i) const { return icons_[i]; }

private:
    void SetButtonAction(VoID part, VoID type, int32_t id);
    void ShowPart(VoID part, bool show);

    VoSkinTiles icons_[3];
    uint8_t iconStyle_ = 0;
    uint8_t iconKind_ = 0;
    int16_t insets_[4] = {0, 0, 0, 0};  // left, top, right, bottom
    int32_t maxWidth_ = 0;
    int32_t minHeight_ = 0;
    int32_t initialBodyHeight_ = 0;
    int32_t nameGap_ = 0;
};
