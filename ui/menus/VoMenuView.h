// The list that drops down from a menu title or opens beside a hierarchical item. While open it is a
// pop-up of the application window; the top list of a chain holds the mouse capture and hands events
// over the open sub-menus to them, so every click reaches the chain first.
#pragma once

#include "core/streaming/members/VoMemberTemplates.h"
#include "ui/windows/VoWin.h"

class VOAppWindow;

class VoMenuView : public VoPopupWin {
public:
    VO_CLASS_NAME("VoMenuView")

    VoMenuView() = default;
    ~VoMenuView() override;

    VoView* Clone() override;
    // The pop-up part, both chain references, the three members and the full height.
    virtual void CopyFrom(const VoMenuView& source);

    // Fits whole rows above the window's bottom (and no more rows than the content has), then shows.
    void Show(bool redraw = true) override;
    void DispatchMouseDoubleClick(const CP_Point& p) override;
    void DispatchMouseDown(const CP_Point& p) override;
    void DispatchMouseUp(const CP_Point& p) override;
    // Also sends ('MENU', 1) with the root point while the pointer is outside the visible list.
    void DispatchMouseMove(const CP_Point& p) override;
    void DispatchRightMouseDown(const CP_Point& p) override;
    void DispatchRightMouseUp(const CP_Point& p) override;
    // A press on no item: the chain closes and ('MENU', 2) tells the menu whose list this is.
    void OnMouseDown(const CP_Point& p) override;
    // A released item closes the whole chain from the top; the scroll arrows keep it open.
    void ChildMouseUp(const CP_Point& p, VoView* child) override;
    // Escape closes an open sub-menu, else this list as a press outside it would.
    bool OnKeyDown(uint16_t code, const VoString& name) override;
    // The chain closes and ('MENU', 2) with the root point tells the menu whose list this is.
    virtual void Dismiss(const CP_Point& rootPoint);

    // The open sub-menu closes its own first, deepest first.
    virtual void CloseSubMenu();
    virtual void OpenSubMenu(const VoSmartPtr<VoMenuView>& menu);
    // A back pointer: the list that opened this one holds this one while it is open.
    virtual void SetParentMenu(VoMenuView* menu) { parentMenu_ = menu; }
    // The natural height a menu builder computed; the refit on showing aims at it.
    virtual void SetFullHeight(int32_t height) { fullHeight_ = height; }
    // A root point inside the open sub-menu chain or inside this list (click mask included).
    virtual bool HitTestMenus(const CP_Point& rootPoint) const;

    VoMenuView* GetSubMenu() const { return subMenu_.Get(); }
    VoMenuView* GetParentMenu() const { return parentMenu_; }
    int32_t GetFullHeight() const { return fullHeight_; }
    int32_t GetItemHeight() const { return itemHeight_.Get(); }
    VoPoint GetInsets1() const { return insets1_.Get(); }
    VoPoint GetInsets2() const { return insets2_.Get(); }
    void SetItemHeight(int32_t height) { itemHeight_ = height; }

    // The application window the menus open over, or null.
    static VOAppWindow* AppWindow();
    // Where a list of the height opens at the point: there, or moved up so that its bottom edge lies
    // 20 pixels above the window's bottom; x never changes.
    static VoPoint KeepAboveWindowBottom(const VoPoint& at, int32_t height);
    // Out of the application window's pop-ups (hidden with redraw); hidden only without a window.
    static void RemoveFromPopups(VoView* view);

protected:
    // Streams older than 1.0 carry the insets and the row height positionally (VoInsetMenuView).
    void SetInsets(const VoPoint& insets1, const VoPoint& insets2) {
        insets1_ = insets1;
        insets2_ = insets2;
    }

private:
    using Dispatch = void (VoView::*)(const CP_Point&);
    // True when the point lies in the open sub-menu chain, which then gets the event.
    bool ForwardToSubMenu(Dispatch dispatch, const CP_Point& p);
    // The list closes as a whole: sub-menus, itself, the capture.
    void CloseChainFromTop();

    VoStreamingArrayTemplate<VoPoint> insets1_{this, "Insets1", VoPoint(0, 0)};
    VoStreamingArrayTemplate<VoPoint> insets2_{this, "Insets2", VoPoint(0, 0)};
    VoInt32Member itemHeight_{this, "ItemHeight", 20};

    VoSmartPtr<VoMenuView> subMenu_;
    VoMenuView* parentMenu_ = nullptr;
    int32_t fullHeight_ = 0;
};

// A list whose streams older than 1.0 hold its insets and row height as five integers after the pop-up
// part.
class VoInsetMenuView : public VoMenuView {
public:
    VO_CLASS_NAME("VoInsetMenuView")
    VoView* Clone() override;
    void WriteTo(VoStream& stream) override;
    void ReadFrom(VoStream& stream) override;
};
