// A panel button that opens a pop-up list of choices under itself. Its stream carries the menu window
// and the entries (pair, label, selection number) after the control's members; it lays the entries and
// the window out from their measured texts, widening the window for long labels and the shortcut
// column.
#pragma once

#include <vector>

#include "ui/controls/buttons/VoCtrlButton.h"
#include "ui/controls/menus/VoCtrlMenuItem.h"
#include "ui/controls/menus/VoMenuWindow.h"

class VoCtrlMenu : public VoCtrlButton {
public:
    VO_CLASS_NAME("VoCtrlMenu")

    VoCtrlMenu() = default;
    using VoCtrlButton::VoCtrlButton;

    // The margins, the window and the entries follow the control's part whatever the version.
    void WriteTo(VoStream& stream) override;
    void ReadFrom(VoStream& stream) override;
    // Shares the window and the entries.
    VoView* Clone() override;
    void OnAttached() override;
    // Opens the menu below the control, the mouse routed to it.
    void OnMouseDown(const CP_Point& p) override;

    // A new empty entry list; the window hidden, 3 x 3 at the origin.
    virtual void ResetMenu();
    virtual VoCtrlMenuItem* CreateItem(VoView* parent, const CP_Rect& frame, bool separator);
    virtual void AddItem(const VoString& label, VoID type, int32_t id, int32_t selection, bool separator);
    virtual void LayoutMenu();
    // Below the control (or beside it), 10 px up, kept inside the parent's right edge.
    virtual void PlaceMenuWindow(bool beside);
    virtual size_t CountItems() const { return items_.size(); }

    VoMenuWindow* GetMenuWindow() const { return window_.Get(); }
    VoCtrlMenuItem* GetItem(size_t i) const { return i < items_.size() ? items_[i] : nullptr; }
    struct Margins {
        int32_t left = 20, top = 0, right = 20, bottom = 20;
    };
    const Margins& GetMargins() const { return margins_; }
    void SetMargins(const Margins& margins) { margins_ = margins; }

private:
    VoSmartPtr<VoMenuWindow> window_;
    // Held by the window, whose children they are.
    std::vector<VoCtrlMenuItem*> items_;
    Margins margins_;
    // A layout widened the window and spread the items between the margins.
    bool stretched_ = false;
};
