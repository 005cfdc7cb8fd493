// A drop-down chooser assembled from interface files: a cluster whose included layout holds a menu
// ('MENU') with its list, a scroller ('SCRV') with its two arrows ('SCUP', 'SCDN'), an item container
// ('VtsC') and a template item ('ITM1'). From its "Items" it stacks one item per specification (every
// item after the first read from "ItemPath"), lets the menu's title show the chosen item's text, and
// places the list: above the menu when it sits low in the window, with the arrows when the items do not
// fit.
#pragma once

#include <vector>

#include "ui/menus/VoClusterView.h"
#include "ui/menus/VoMenuItemSpec.h"

class VoCtrl;
class VoMenu;
class VoMenuItem;
class VoMenuView;
class VoScrollerView;

class VoPopupMenuCluster : public VoClusterView {
public:
    VO_CLASS_NAME("VoPopupMenuCluster")
    using ItemList = std::vector<VoSmartPtr<VoMenuItemSpec>>;

    // As a cluster (below 1.0 with the legacy items); then the parts are found, the text actions
    // registered and, on the first reading, the items built and the list placed.
    void ReadFrom(VoStream& stream) override;
    void WriteTo(VoStream& stream) override;
    // Shares the parts and the specifications; a copy of a built cluster is built.
    VoView* Clone() override;
    void OnDetached() override { VoView::OnDetached(); }
    void OnAttached() override { VoView::OnAttached(); }
    void OnMouseDown(const CP_Point& p) override { VoView::OnMouseDown(p); }

    // The free template ("text") takes the item, else a new item is read and appended.
    virtual void AddItem(const VoString& text, VoID type, int32_t id, bool refresh);
    virtual void RemoveAllItems(bool redraw);
    // All items but the last go; that one is the free template at (0, 0) again.
    virtual void ClearItems(bool redraw);
    virtual void AppendItemView(const VoSmartPtr<VoMenuItem>& item);

    ItemList& Items() { return items_.Get(); }
    bool IsBuilt() const { return built_; }
    VoMenu* GetMenu() const { return menu_.Get(); }
    VoMenuView* GetList() const { return list_.Get(); }
    VoScrollerView* GetScroller() const { return scroller_.Get(); }
    VoView* GetItemContainer() const { return container_.Get(); }
    VoMenuItem* GetTemplateItem() const { return template_.Get(); }
    VoCtrl* GetScrollUp() const { return scrollUp_.Get(); }
    VoCtrl* GetScrollDown() const { return scrollDown_.Get(); }

private:
    void FindParts();
    bool HasAllParts() const;
    void RegisterTextActions();
    void AddTextAction(VoID type, int32_t id, const VoString& text);
    // The menu takes the cluster's size, a 'PASS' control the right edge.
    void FitMenu();
    // A new item from "ItemPath", its face "Arial"; null when the file gives none.
    VoSmartPtr<VoMenuItem> ReadItem() const;
    void BuildItems();
    void PlaceList(int32_t stackBottom);
    void Grow(int32_t y);

    bool built_ = false;
    VoSmartPtr<VoScrollerView> scroller_;
    VoSmartPtr<VoCtrl> scrollUp_;
    VoSmartPtr<VoCtrl> scrollDown_;
    VoSmartPtr<VoView> container_;
    VoSmartPtr<VoMenu> menu_;
    VoSmartPtr<VoMenuView> list_;
    VoSmartPtr<VoMenuItem> template_;
    VoMemberTemplate<VoString> itemPath_{this, "ItemPath", VoString()};
    VoMemberTemplate<bool> multiActions_{this, "MultiActions", true};
    VoMemberTemplate<bool> createActions_{this, "CreateActions", true};
    VoStreamingObjectList<ItemList, VoMenuItemSpec> items_{this, "Items"};
    VoInt32Member menuBorder_{this, "MenuBorder", 0};
};
