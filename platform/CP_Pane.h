// The base of everything visible: a rectangle inside its parent with tri-state visible, active and
// enabled flags (0 off, 1 on, 2 latent), a background, a canvas and, where it owns one, an OS window.
// Also the one window procedure through which every platform message reaches the objects.
#pragma once

#include <cstdint>
#include <vector>

#include "os/OsTypes.h"
#include "os/Window.h"
#include "platform/CP_Canvas.h"
#include "platform/CP_Event.h"
#include "platform/CP_M_ReferenceCounted.h"
#include "platform/CP_PaneInfo.h"
#include "platform/CP_RGBColor.h"
#include "platform/CP_Rect.h"
#include "platform/CP_Region.h"

class CP_Pane;
class CP_ColorTrait;
class CP_TextTrait;
class CP_View;

// Drawn before or after a pane's own content.
class CP_PaneDrawer : public CP_M_ReferenceCounted {
public:
    // Called from Draw with the focus already on the pane.
    virtual void DrawOn(CP_Canvas* canvas, CP_Pane* pane) = 0;
    // Called when the pane is shown through ShowSelf, and when a visible pane is destroyed. In the
    // second case only the CP_Pane part is left, so the pane must not be cast to a derived type.
    virtual void PaneChanged(CP_Pane*) {}
};

// Owns its canvas and one reference for each trait and drawer it holds; the parent and the OS
// window are not owned. The public state methods decide whether a change takes place and call the
// matching Self hook to carry it out, so derived classes normally override the hook.
class CP_Pane {
public:
    static constexpr uint8_t kOff = 0;
    static constexpr uint8_t kOn = 1;
    // Wanted but held back, for example because the parent is not visible. Resume turns it on and
    // Suspend brings it back here, while an explicit off is left alone by both.
    static constexpr uint8_t kLatent = 2;
    // The smallest int32_t, written as a subtraction because 2147483648 does not fit in an int. It
    // is distinct from the -1 of the default handlers.
    static constexpr int32_t kNotHandled = -2147483647 - 1;

    explicit CP_Pane(const CP_PaneInfo& info, CP_Pane* parent = nullptr);
    virtual ~CP_Pane();
    CP_Pane(const CP_Pane&) = delete;
    CP_Pane& operator=(const CP_Pane&) = delete;

    virtual CP_Point LocalToGlobal(const CP_Point& point) const;
    virtual CP_Rect LocalToGlobal(const CP_Rect& rect) const;
    virtual void UpdatePortOrigin(CP_Pane* parent);

    virtual void Activate();
    virtual void Deactivate();
    virtual void ResumeActive();
    virtual void SuspendActive();
    virtual void Show();
    virtual void Hide();
    virtual void ResumeVisible();
    virtual void SuspendVisible();
    virtual void Enable();
    virtual void Disable();
    virtual void ResumeEnabled();
    virtual void SuspendEnabled();

    virtual void FocusDraw(CP_Canvas* canvas = nullptr);
    virtual void Draw(const CP_Region& region);
    virtual void UpdateNow();
    virtual CP_Pane* GetContainingWindow();
    virtual CP_Point GetOrigin() const { return origin_; }
    virtual int16_t GetWidth() const { return size_.width; }
    virtual int16_t GetHeight() const { return size_.height; }
    virtual CP_Rect GetFrame() const;
    virtual void GetBackgroundColor(CP_RGBColor& color) const;
    virtual void RefreshRegion(const CP_Region& region);
    virtual void RefreshRect(const CP_Rect& rect);
    virtual void DoubleClick(const CP_Event&, const CP_Point&, uint16_t) {}
    virtual void SetFrame(const CP_Rect& rect, bool redraw);
    virtual void AdaptToParentResize(int16_t dw, int16_t dh);
    virtual void ParentScrolled(int16_t dh, int16_t dv);
    virtual void MoveBy(const CP_Point& delta);
    virtual void DrawInto(const CP_Region& region, CP_Canvas* canvas, uint32_t flags);
    virtual void GetScrollUnits(int16_t& h, int16_t& v) const {
        h = 1;
        v = 1;
    }
    virtual void PutInside(CP_Pane* newParent, bool recursive);
    virtual bool IsVisible() const;
    // Runs with the flag already on. Its counterpart DeactivateSelf runs before the flag changes
    // in Deactivate but after it in SuspendActive, so neither hook should rely on the flag alone.
    virtual void ActivateSelf() {}
    virtual void DeactivateSelf() {}
    virtual void ShowSelf();
    virtual void HideSelf();
    virtual void EnableSelf();
    virtual void DisableSelf();
    // Called by Draw between the two drawer lists, with the focus set.
    virtual void DrawSelf(const CP_Region&) {}
    // Drops the flags; a class that needs them overrides this one.
    virtual void DrawSelfInto(const CP_Region& region, uint32_t) { DrawSelf(region); }
    virtual void ResizeFrame(const CP_Size& size);
    virtual void MoveTo(const CP_Point& point, bool redraw);
    virtual void ScrolledBy(int16_t, int16_t) {}
    virtual int32_t HandleMessage(os::HWND window, os::UINT message, os::WPARAM wParam, os::LPARAM lParam);
    // The call is virtual, so an override of HandleMessage that calls this method without also
    // overriding it would recurse without end.
    virtual int32_t DefaultHandler(os::HWND window, os::UINT message, os::WPARAM wParam, os::LPARAM lParam) {
        return HandleMessage(window, message, wParam, lParam);
    }
    virtual void RegisterPaneClass();
    virtual int32_t DrawItem(os::HWND, os::WPARAM, os::LPARAM) { return -1; }
    virtual int32_t Paint(os::HWND window, os::HDC dc);
    virtual os::HBRUSH CtlColor(os::HWND window, os::UINT message, os::HDC dc, os::HWND control);
    virtual int32_t EraseBackground(os::HWND window, os::HDC dc, os::LPARAM lParam);
    // Called on the pane of the control that scrolled, not on the pane that received the message.
    virtual int32_t HScroll(os::HWND, os::WPARAM, os::LPARAM) { return -1; }
    virtual int32_t VScroll(os::HWND, os::WPARAM, os::LPARAM) { return -1; }
    // When a previous window procedure is set, it runs after this handler and its answer replaces
    // this one.
    virtual int32_t MouseDown(os::HWND, os::WPARAM, os::LPARAM) { return -1; }
    virtual int32_t MouseUp(os::HWND, os::WPARAM, os::LPARAM) { return -1; }
    virtual int32_t MouseMove(os::HWND, os::WPARAM, os::LPARAM) { return -1; }
    virtual int32_t RightDown(os::HWND, os::WPARAM, os::LPARAM) { return -1; }
    virtual int32_t RightUp(os::HWND, os::WPARAM, os::LPARAM) { return -1; }
    virtual int32_t ControlNotify(os::WPARAM, os::HWND) { return -1; }
    virtual int32_t Notify(os::HWND, os::WPARAM, os::LPARAM) { return -1; }

    // A pane that is on but hidden does not count as active.
    bool IsActive() const { return active_ == kOn && IsVisible(); }
    bool IsEnabled() const { return enabled_ == kOn && IsVisible(); }
    uint8_t GetVisibleState() const { return visible_; }
    uint8_t GetActiveState() const { return active_; }
    uint8_t GetEnabledState() const { return enabled_; }
    // Whole pane: RefreshRect of (0, 0, width, height) when visible.
    void Refresh();
    CP_Pane* GetParent() const { return parent_; }
    // Changes only the pointer; no view's list of panes is touched. PutInside does the full move.
    void SetParentLink(CP_Pane* parent) { parent_ = parent; }
    os::HWND GetWindowHandle() const { return window_; }
    os::HWND GetHWND() const { return window_; }
    CP_Canvas* GetCanvas() const { return canvas_; }
    CP_Size GetSize() const { return size_; }
    CP_Point GetPortOrigin() const { return portOrigin_; }
    int32_t GetPaneId() const { return id_; }
    bool HasOwnBackground() const { return ownBackground_ != 0; }
    const CP_RGBColor& GetOwnBackgroundColor() const { return background_; }
    // Panes below without a background of their own pick this up through GetBackgroundColor.
    // Nothing is redrawn here.
    void SetBackgroundColor(const CP_RGBColor& color) {
        background_ = color;
        ownBackground_ = 1;
    }
    CP_ColorTrait* GetColorTrait() const { return colorTrait_; }
    // Holds a reference.
    void SetColorTrait(CP_ColorTrait* trait);
    // Holds a reference too. CtlColor takes its text colour from this trait.
    void SetTextTrait(CP_TextTrait* trait);
    void AddPreDrawer(CP_PaneDrawer* drawer);
    void AddPostDrawer(CP_PaneDrawer* drawer);

    static void ForgetFocus();
    static CP_Pane* GetFocusPane();
    // The window procedure of every platform window.
    static os::LRESULT WindowProc(os::HWND window, os::UINT message, os::WPARAM wParam, os::LPARAM lParam);
    // The object stored in a window's user data, or null.
    static CP_Pane* FromWindow(os::HWND window);

protected:
    // Window-to-screen conversions of points and rectangles (toScreen false: the other way).
    static CP_Point ConvertPoint(os::HWND window, const CP_Point& point, bool toScreen);
    static CP_Rect ConvertRect(os::HWND window, const CP_Rect& rect, bool toScreen);
    // Fills the window's client rectangle with a solid colour; answers 1 (erased).
    static int32_t FillClient(os::HWND window, os::HDC dc, const CP_RGBColor& color);
    // Only stores the handle. FromWindow also needs this pane in the window's user data, which has
    // to be set separately.
    void SetWindowHandle(os::HWND window) { window_ = window; }
    // These field setters neither redraw nor move the OS window, and setting the origin leaves the
    // port origin unchanged.
    void SetOriginFields(const CP_Point& origin) { origin_ = origin; }
    void SetSizeField(const CP_Size& size) { size_ = size; }
    void SetPortOrigin(const CP_Point& p) { portOrigin_ = p; }
    os::WNDPROC GetPreviousProc() const { return previousProc_; }
    // Once set, HandleMessage passes on to it the mouse messages and those it does not know.
    void SetPreviousProc(os::WNDPROC proc) { previousProc_ = proc; }
    // Sets the flag without running any hook; likewise for the two setters below.
    void SetVisibleState(uint8_t v) { visible_ = v; }
    void SetActiveState(uint8_t v) { active_ = v; }
    void SetEnabledState(uint8_t v) { enabled_ = v; }
    bool IsBound(int side) const;
    // False without a parent, so with the base methods a pane at the top can only become latent
    // through Show, Activate or Enable.
    bool ParentVisible() const { return parent_ && parent_->IsVisible(); }

private:
    // Created in the constructor and deleted in the destructor.
    CP_Canvas* canvas_;
    CP_ColorTrait* colorTrait_ = nullptr;
    CP_RGBColor background_ = CP_RGBColor::kWhite;
    // Becomes 1 with the first SetBackgroundColor and is not reset afterwards.
    uint8_t ownBackground_ = 0;
    CP_TextTrait* textTrait_ = nullptr;
    int32_t id_;
    CP_Pane* parent_ = nullptr;
    CP_Point origin_;
    // Normally the negated origin, unless an override of UpdatePortOrigin sets something else.
    CP_Point portOrigin_;
    CP_Size size_;
    // Nonzero ties that side to the same side of the parent; two opposite ties stretch the pane
    // when the parent is resized.
    uint8_t bindLeft_, bindTop_, bindRight_, bindBottom_;
    uint8_t visible_, active_, enabled_;
    CP_Point initialOrigin_;
    CP_Size initialSize_;
    // Each entry holds one reference.
    std::vector<CP_PaneDrawer*> preDrawers_;
    std::vector<CP_PaneDrawer*> postDrawers_;
    // Null for a pane without an OS window, which makes the base IsVisible false and RefreshRect
    // do nothing.
    os::HWND window_ = nullptr;
    os::WNDPROC previousProc_ = nullptr;
};
