// A menu title: a control whose drop-down list (read as its 'mMVW' descendant, then kept apart from its
// sub-views) opens under it on a press and closes on the next. The list grows by the widest shortcut of
// its items, which all start in one column.
#pragma once

#include "core/actions/VoActionStreamable.h"
#include "ui/controls/VoCtrl.h"
#include "ui/windows/VoWin.h"

class VoMenu;

// Registered by every menu for ('MENU', 2) and ('MENU', 3): its own list closed on a press, or an item
// was chosen anywhere.
class VoCloseMenuAction : public VoAction {
public:
    VO_CLASS_NAME("VoCloseMenuAction")
    explicit VoCloseMenuAction(VoMenu* menu) : menu_(menu) {}
    void Execute(void* sender, VoID type, int32_t id, VoActionData* data) override;

private:
    VoMenu* menu_;
};

// Bound to the menu's own pair: a payload naming another pair passes a true value on to that pair.
class VoPushChildMenuAction : public VoActionStreamable {
public:
    VO_CLASS_NAME("VoPushChildMenuAction")
    VoPushChildMenuAction(VoMenu* menu, VoID type, int32_t id);
    void Execute(void* sender, VoID type, int32_t id, VoActionData* data) override;
    VoActionStreamable* Clone() const override { return new VoPushChildMenuAction(*this); }

private:
    VoMenu* menu_;
};

class VoMenu : public VoCtrl {
public:
    VO_CLASS_NAME("VoMenu")

    VoMenu();
    ~VoMenu() override;

    // The drop-down is read inside "SubViews" (or, below 1.0, as an object after the offset) and
    // written back there.
    void WriteTo(VoStream& stream) override;
    void ReadFrom(VoStream& stream) override;
    VoView* Clone() override;
    using VoCtrl::CopyFrom;
    // The control part, both members and the same drop-down.
    virtual void CopyFrom(const VoMenu& source);
    void OnAttached() override;
    void DrawContent(const VoRect& rect) override { VoCtrl::DrawContent(rect); }
    // Pressed state, then the list toggles.
    void OnMouseDown(const CP_Point& p) override;

    virtual void FitMenuWidth(bool redraw);
    // The widest shortcut text of the items at any depth below the view; 0 without one.
    virtual int32_t MeasureShortcutWidth(VoView* view);
    // Every item below the view starts its shortcut `width` pixels left of its parent's right edge.
    virtual void SetShortcutColumn(VoView* view, int32_t width);
    virtual void OpenMenu();
    virtual void CloseMenu();
    virtual bool OwnsMenuView(const VoView* view) const;
    virtual void ResetPressed();
    // Under the title, moved up so that its bottom stays 20 pixels above the window's bottom.
    virtual void PlaceMenuView();

    VoWin* GetDropDown() const { return dropDown_.Get(); }
    void SetDropDown(const VoSmartPtr<VoWin>& list) { dropDown_ = list; }
    bool GetNoRelocation() const { return noRelocation_.Get() != 0; }
    VoPoint GetWindowOffset() const { return windowOffset_.Get(); }

private:
    VoInt32Member noRelocation_{this, "NoRelocation", 0};
    VoStreamingArrayTemplate<VoPoint> windowOffset_{this, "WindowOffset", VoPoint(0, 0)};

    VoSmartPtr<VoWin> dropDown_;
    VoSmartPtr<VoCloseMenuAction> closeAction_;
    VoSmartPtr<VoActionStreamable> pushAction_;
};
