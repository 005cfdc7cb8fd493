// Skinned windows that are views inside the application window: dialogs, palettes, pop-ups and tool
// tips. A window keeps its own focus list for Tab and a list of views offered the keys that no focused
// view took.
#pragma once

#include <vector>

#include "ui/views/VoView.h"

class VoWin : public VoView {
public:
    VO_CLASS_NAME("VoWin")

    VoWin() = default;
    ~VoWin() override;

    VoView* Clone() override;
    // The view's keyed members and the window's; the skin read is remembered as the inactive skin.
    void ReadFrom(VoStream& stream) override;

    VoView* GetWin() const override { return const_cast<VoWin*>(this); }
    // Appends (null: this window); the first entry of the view goes on removal.
    void AddKeyHandler(const VoSmartPtr<VoView>& view = nullptr) override;
    void RemoveKeyHandler(VoView* view = nullptr) override;
    // The views of the key-handler list, in order, until one takes the key.
    bool OnKeyDownQuery(uint16_t code, const VoString& name) override;
    bool OnKeyUpQuery(uint16_t code, const VoString& name) override;
    // The window's own views form its focus list (no test for duplicates).
    void AddToFocusChain(const VoSmartPtr<VoView>& view, bool focusNow) override;
    void RemoveFromFocusChain(VoView* view) override;
    // Tab inside the window: the entry after the focus view, or the first; the flag is not used, Tab
    // always moves forward here.
    virtual void FocusNext(bool backwards);

    const VoSkinTiles& GetActiveSkin() const { return activeSkin_.Get(); }
    const VoSkinTiles& GetInactiveSkin() const { return inactiveSkin_; }
    const std::vector<VoSmartPtr<VoView>>& FocusList() const { return focusList_; }
    const std::vector<VoSmartPtr<VoView>>& KeyViews() const { return keyViews_; }

protected:
    void CopyWinPart(const VoWin& source);

private:
    bool OfferKeyViews(uint16_t code, const VoString& name, bool down);

    VoStreamingSkinTiles activeSkin_{this, "ActiveSkin"};
    VoMemberTemplate<bool> resizeWin_{this, "ResizeWin", false};
    VoInt32Member resizeRightOffset_{this, "ResizeRightOffset", 20};
    VoInt32Member resizeBottomOffset_{this, "ResizeBottomOffset", 20};
    VoStreamingArrayTemplate<VoPoint> centerOffset_{this, "CenterOffset", VoPoint(0, 0)};
    VoInt32Member resizeStyle_{this, "ResizeStyle", 1};
    VoStreamingArrayTemplate<VoPoint> minWindowSize_{this, "MinWindowSize", VoPoint(50, 50)};

    VoSkinTiles inactiveSkin_;
    std::vector<VoSmartPtr<VoView>> focusList_;
    std::vector<VoSmartPtr<VoView>> keyViews_;
};

// A window that neither moves, resizes nor swaps skins: the base of pop-up windows and menus. Its press
// handling is the view's.
class VoPopupWin : public VoWin {
public:
    VO_CLASS_NAME("VoPopupWin")
    VoView* Clone() override;
};

// A modal window: dialogs and message boxes. "DragRect" is the area, in its own coordinates, by which it
// can be dragged.
class VoModalWin : public VoWin {
public:
    VO_CLASS_NAME("VoModalWin")
    VoView* Clone() override;
    // The view part, the window members and the "DragRect" of another modal window.
    virtual void Assign(const VoModalWin& other);
    // The payload of the action that opened the dialog; nothing here.
    virtual void ReceiveDialogData(VoActionData*) {}
    const VoRect& GetDragRect() const { return dragRect_.Get(); }

private:
    VoStreamingArrayTemplate<VoRect> dragRect_{this, "DragRect", VoRect(0, 0, 0, 0)};
    bool dragging_ = false;
};
