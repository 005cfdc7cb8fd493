// A menu bar: a view whose group menus act as one menu. Once one is open, the pointer over another's
// title switches to it without a click; choosing an item or pressing outside closes them all. The bar,
// its menus and their lists talk through 'MBAR' and the lists' ('MENU', 1) pointer notices.
#pragma once

#include "ui/menus/VoMenu.h"
#include "ui/menus/VoMenuView.h"

class VoGroupMenu;
class VoMenubar;

// The payload of ('MBAR', 1): the group menu that was pressed (no reference).
class VoMenubarActionData : public VoActionData {
public:
    explicit VoMenubarActionData(VoGroupMenu* menu) : menu_(menu) {}
    virtual VoGroupMenu* GetMenu() const { return menu_; }

private:
    VoGroupMenu* menu_;
};

// The bar's one action, registered for ('MENU', 1), ('MBAR', 1) and ('MBAR', 2).
class VoMenubarAction : public VoAction {
public:
    VO_CLASS_NAME("VoMenubarAction")
    explicit VoMenubarAction(VoMenubar* bar) : bar_(bar) {}
    void Execute(void* sender, VoID type, int32_t id, VoActionData* data) override;

private:
    VoMenubar* bar_;
};

class VoMenubar : public VoView {
public:
    VO_CLASS_NAME("VoMenubar")

    VoMenubar();
    ~VoMenubar() override;
    VoView* Clone() override;

    // The previous active menu closes; the new one opens when asked.
    virtual void SetActiveMenu(VoGroupMenu* menu, bool open);
    // While a menu is active: the first other enabled, visible group menu whose title holds the root
    // point becomes the open one.
    virtual void TrackPoint(const CP_Point& rootPoint);
    virtual void CloseAllMenus();

    VoGroupMenu* GetActiveMenu() const { return active_; }
    // One of this bar's own group menus.
    bool HoldsMenu(const VoGroupMenu* menu) const;

private:
    VoGroupMenu* active_ = nullptr;  // a sub-view: no reference
    VoSmartPtr<VoMenubarAction> action_;
};

// A menu of a bar: its press also tells the bars which menu is active.
class VoGroupMenu : public VoMenu {
public:
    VO_CLASS_NAME("VoGroupMenu")
    VoView* Clone() override;
    void OnMouseDown(const CP_Point& p) override;

private:
    CP_Point point_{0, 0};
};

// The list of a group menu: a press outside it or any released item closes every menu of the bars.
class VoGroupMenuView : public VoMenuView {
public:
    VO_CLASS_NAME("VoGroupMenuView")
    VoView* Clone() override;
    // Closing by a press outside or Escape closes every bar's menus too.
    void Dismiss(const CP_Point& rootPoint) override;
    void ChildMouseUp(const CP_Point& p, VoView* child) override;
};
