// Skinned windows that are views inside the application window: dialogs, palettes, pop-ups and tool
// tips. A window shows its "ActiveSkin" while it is the front window, moves when dragged by a free area,
// resizes by its grip, keeps its own focus list for Tab and a list of views offered the keys that no
// focused view took. Its window frame is its own local frame.
#pragma once

#include <vector>

#include "ui/views/VoView.h"

class VoWin : public VoView {
public:
    VO_CLASS_NAME("VoWin")

    VoWin() = default;
    // Clears the view under the mouse, lets the behaviours below it go, drops the lists.
    ~VoWin() override;

    // Older streams carry the active skin after the view's fields.
    void WriteTo(VoStream& stream) override;
    // The skin read becomes the inactive skin; the window then opens at the front of the application
    // window (not without one) and is refreshed.
    void ReadFrom(VoStream& stream) override;
    // Copies the lists too: the copy's own views register again as they are attached.
    VoView* Clone() override;

    // A press in the grip starts a resize, anywhere else a move; the window captures the mouse.
    void OnMouseDown(const CP_Point& p) override;
    void OnMouseUp(const CP_Point& p) override;
    void OnMouseDrag(const CP_Point& p) override;
    // The skins swap, the focus is remembered or given back, the views follow, the window is redrawn.
    void SetActive(bool active) override;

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

    // The window chain ends here.
    VoRect RectLocalToWindow(const VoRect& rect) const override { return rect; }
    VoRect RectWindowToLocal(const VoRect& rect) const override { return rect; }
    VoPoint LocalToWindow(const VoPoint& p) const override { return p; }
    VoPoint WindowToLocal(const VoPoint& p) const override { return p; }

    virtual void SetActiveSkin(const VoSkinTiles& tiles) { activeSkin_.Set(tiles); }
    virtual VoSkinTiles GetActiveSkin() const { return activeSkin_.Get(); }
    virtual void SetInactiveSkin(const VoSkinTiles& tiles) { inactiveSkin_ = tiles; }
    virtual VoSkinTiles GetInactiveSkin() const { return inactiveSkin_; }
    const std::vector<VoSmartPtr<VoView>>& FocusList() const { return focusList_; }
    const std::vector<VoSmartPtr<VoView>>& KeyViews() const { return keyViews_; }
    VoView* GetRememberedFocus() const { return rememberedFocus_.Get(); }
    bool IsResizing() const { return resizing_; }

protected:
    void CopyWinPart(const VoWin& source);
    // The view's reading and the inactive skin, without opening.
    void ReadWinPart(VoStream& stream);

private:
    bool OfferKeyViews(uint16_t code, const VoString& name, bool down);
    bool InGrip(const CP_Point& p) const;

    VoStreamingSkinTiles activeSkin_{this, "ActiveSkin"};
    VoMemberTemplate<bool> resizeWin_{this, "ResizeWin", false};
    VoInt32Member resizeRightOffset_{this, "ResizeRightOffset", 20};
    VoInt32Member resizeBottomOffset_{this, "ResizeBottomOffset", 20};
    VoStreamingArrayTemplate<VoPoint> centerOffset_{this, "CenterOffset", VoPoint(0, 0)};
    VoInt32Member resizeStyle_{this, "ResizeStyle", 1};
    VoStreamingArrayTemplate<VoPoint> minWindowSize_{this, "MinWindowSize", VoPoint(50, 50)};

    VoSkinTiles inactiveSkin_;
    bool resizing_ = false;
    VoSmartPtr<VoView> rememberedFocus_;
    std::vector<VoSmartPtr<VoView>> focusList_;
    std::vector<VoSmartPtr<VoView>> keyViews_;
};

// A window that neither moves, resizes nor swaps skins: the base of pop-up windows and menus. Its
// streaming and press handling are the view's; reading it opens nothing.
class VoPopupWin : public VoWin {
public:
    VO_CLASS_NAME("VoPopupWin")
    void WriteTo(VoStream& stream) override;
    void ReadFrom(VoStream& stream) override;
    VoView* Clone() override;
    void OnMouseDown(const CP_Point& p) override;
    void OnMouseUp(const CP_Point& p) override;
    // Only the last drag point is recorded.
    void OnMouseDrag(const CP_Point& p) override;
    // Only the pop-up's own flag.
    void SetActive(bool active) override;
};

// A modal window: dialogs and message boxes. "DragRect" (in its own coordinates, in force when both its
// spans are positive) is the area by which it can be dragged; presses elsewhere are ignored. Its owner
// opens it; reading it does not.
class VoModalWin : public VoWin {
public:
    VO_CLASS_NAME("VoModalWin")
    // Older streams: the active skin, then the four sides of "DragRect".
    void WriteTo(VoStream& stream) override;
    void ReadFrom(VoStream& stream) override;
    VoView* Clone() override;
    void OnMouseDown(const CP_Point& p) override;
    // Every release ends the capture the press took, inside "DragRect" or not.
    void OnMouseUp(const CP_Point& p) override;
    void OnMouseDrag(const CP_Point& p) override;
    // The view part, the window members and the "DragRect" of another modal window.
    virtual void Assign(const VoModalWin& other);
    // In front, the dialog holds the keys: a field outside it gives up the focus, which goes to the
    // dialog's first field (none without one).
    void SetActive(bool active) override;
    // After its own views: Enter (either) presses the dialog's default button (OK or Save), Escape its
    // Cancel.
    bool OnKeyDownQuery(uint16_t code, const VoString& name) override;
    // The payload of the action that opened the dialog; nothing here.
    virtual void ReceiveDialogData(VoActionData*) {}
    const VoRect& GetDragRect() const { return dragRect_.Get(); }
    void SetDragRect(const VoRect& rect) { dragRect_ = rect; }
    bool IsDragging() const { return dragging_; }

private:
    bool DragRectInForce() const;

    VoStreamingArrayTemplate<VoRect> dragRect_{this, "DragRect", VoRect(0, 0, 0, 0)};
    bool dragging_ = false;
};
