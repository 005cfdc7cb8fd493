// A menu item that owns a sub-menu, carried in its "InsetMenu" list, which opens beside it as soon as
// the pointer enters it; the item itself can still be chosen. The non-selectable kind cannot.
#pragma once

#include "ui/menus/VoMenuItem.h"
#include "ui/menus/VoMenuView.h"

class VoHierMenuItem : public VoMenuItem {
public:
    VO_CLASS_NAME("VoHierMenuItem")

    // As an item; the sub-menu is the first "InsetMenu" element (below 1.0: an object after the offset).
    void ReadFrom(VoStream& stream) override;
    VoView* Clone() override;
    bool OwnsMenuView(VoView* view) const override { return view && view == subMenu_.Get(); }
    // The open sub-menu closes, then the item is chosen as any item.
    void OnMouseUp(const CP_Point& p) override;
    // Enabled and opening on hover: the sub-menu is placed and opened from the item's list.
    void OnMouseEnter(const CP_Point& p) override;

    virtual void SetOpensOnHover(bool opens) { opensOnHover_ = opens; }
    virtual bool GetOpensOnHover() const { return opensOnHover_; }
    // Beside the item's right edge, moved up so that its bottom stays 20 pixels above the window's.
    virtual void PlaceSubMenu();

    VoMenuView* GetSubMenu() const { return subMenu_.Get(); }
    VoPoint GetWindowOffset() const { return windowOffset_.Get(); }

protected:
    void CopyHierPart(const VoHierMenuItem& source);

private:
    VoSmartPtr<VoMenuView> subMenu_;
    VoStreamingArrayTemplate<VoPoint> windowOffset_{this, "WindowOffset", VoPoint(0, 0)};
    VoStreamingObjectList<VoViewList, VoView> insetMenu_{this, "InsetMenu"};
    bool opensOnHover_ = true;
};

// A hierarchical item that only opens its sub-menu: clicks on it do nothing.
class VoNonSelectableHierMenuItem : public VoHierMenuItem {
public:
    VO_CLASS_NAME("VoNonSelectableHierMenuItem")
    VoView* Clone() override;
    void OnMouseDoubleClick(const CP_Point&) override {}
    void OnMouseDown(const CP_Point&) override {}
    void OnMouseUp(const CP_Point&) override {}
};
