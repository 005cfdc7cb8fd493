// A top-level window of the operating system that is at the same time the root view of its tree: reading
// it from an interface file creates, places and paints the OS window. The whole tree is drawn into one
// offscreen image of the client size, and rectangles of it are copied to the screen.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "core/idle/VoIdleList.h"
#include "platform/CP_M_Idler.h"
#include "platform/CP_Window.h"
#include "ui/views/VoView.h"

// The platform window layer, one byte: 1 document windows, 3 dialog-face windows, others plain.
enum CP_E_WINDOW_LAYER : uint8_t {
    kCP_WindowLayerDocument = 1,
    kCP_WindowLayerOther = 2,
    kCP_WindowLayerPlain = 3,
};

class VOAppWindow;

// The six mouse events a window routes.
enum class VoMouseEvent : uint8_t { DoubleClick, Down, Up, Move, RightDown, RightUp };

class VOMainWindow : public CP_Window, public CP_M_Idler, public VoView {
public:
    VO_CLASS_NAME("VOMainWindow")

    VOMainWindow();
    ~VOMainWindow() override;

    // Streaming and copying.
    void WriteTo(VoStream& stream) override;
    void ReadFrom(VoStream& stream) override;
    VoView* Clone() override;

    // The platform window's side. Both halves share these names; the window answers for both.
    void Show() override;
    void Hide() override;
    // The root view is visible and so is the OS window.
    bool IsVisible() const override;
    int16_t GetWidth() const override { return VoView::GetWidth(); }
    int16_t GetHeight() const override { return VoView::GetHeight(); }
    void Activate() override;
    void Deactivate() override;
    void Enable() override;
    void Disable() override;
    void ClickDown(const CP_Point& p) override;
    void ClickUp(const CP_Point& p) override;
    void MouseMoved(const CP_Point& p) override;
    void SecondaryClick(const CP_Point* p) override;
    void SecondaryClickUp(const CP_Point& p) override;
    void DoubleClick(const CP_Event& event, const CP_Point& p, uint16_t count) override;
    // The OS asks to paint: PaintRect of the region's bounding box.
    void DrawSelf(const CP_Region& region) override;
    int32_t HandleMessage(os::HWND window, os::UINT message, os::WPARAM wParam, os::LPARAM lParam) override;
    // A window that closes in steps of its own (the browser, which gives the window it blocks its input
    // back) takes the desktop's close request (the close box) through this instead of closing at once.
    void SetCloseRequestHandler(std::function<void()> handler) { closeRequest_ = std::move(handler); }
    int32_t Resized(int16_t width, int16_t height) override;
    void SpendTime(const CP_Event& event) override;

    // The view's side.
    void Draw(VoImage* target, VoView* owner, const VoRect& area) override;
    void OnAttached() override;
    void FlushRectToParent(const CP_Rect& rect) override;
    // Draws the rectangle into the offscreen image and copies it to the screen before returning.
    void InvalidateRect(const CP_Rect& rect, bool erase) override;
    void DrawContent(const VoRect& rect) override;
    void Show(bool redraw) override;
    void Hide(bool redraw) override;
    // Width right - left and height bottom - top; the position is ignored.
    void SetSizeFromRect(const CP_Rect& rect, bool redraw, bool childRedraw) override;
    void SetSize(const CP_Size& size, bool redraw, bool childRedraw) override;
    // Moves the OS window to the screen point; the root view stays at (0, 0).
    void SetPosition(const VoPoint& point, bool redraw) override;
    void CaptureMouseFor(VoView* view) override;
    void ReleaseMouseFor(VoView* view) override;
    void AddToFocusChain(const VoSmartPtr<VoView>& view, bool focusNow) override;
    void RemoveFromFocusChain(VoView* view) override;
    // Null leaves no focus view.
    void SetFocus(VoView* view = nullptr) override;
    void AddKeyHandler(const VoSmartPtr<VoView>& view = nullptr) override;
    void RemoveKeyHandler(VoView* view = nullptr) override;
    VoView* GetHostWindow() const override;
    VoView* GetWin() const override;
    bool OnKeyDown(uint16_t code, const VoString& name) override;
    bool OnKeyUp(uint16_t code, const VoString& name) override;
    void SaveLocation() override;
    void SaveSize() override;
    void SavePosition() override;
    void BeginDrag(int32_t kind, const VoSmartPtr<CP_M_ReferenceCounted>& payload,
                   const VoSmartPtr<VoImage>& image, const VoPoint& grabOffset) override;

    // The window's own operations.
    virtual void AddIdleItem(VoIdleItem* item);
    virtual void RemoveIdleItem(VoIdleItem* item);
    // Copies the rectangle (right and bottom exclusive) of the offscreen image to the OS window.
    virtual void PaintRect(const VoRect& rect);
    virtual void CycleFocus(bool backwards);
    // Upper case while Shift is down, lower case otherwise: the text of one character, in place.
    virtual void AdjustKeyCase(char* text);
    VoView* GetCaptureView() const override { return capture_.Get(); }
    virtual void SetInputBlocked(bool blocked) { inputBlocked_ = blocked; }
    virtual bool IsInputBlocked() const { return inputBlocked_; }
    // No reference added.
    virtual VoImage* GetOffscreenImage() const { return offscreenImage_.Get(); }
    virtual bool IsMacCentered() const { return macCenter_.Get(); }
    // One idle pass: due views of the idle and tooltip lists, then the idle items.
    virtual void ProcessIdle();
    // A mouse event at p, window coordinates.
    virtual void RouteMouse(VoMouseEvent event, const CP_Point& p);

    bool IsDragging() const { return dragging_; }
    const VoRect& GetDropHighlight() const { return dropHighlight_; }
    VoView* GetDropTarget() const { return dropTarget_.Get(); }
    const std::vector<VoSmartPtr<VoView>>& FocusChain() const { return focusChain_; }
    const std::vector<VoSmartPtr<VoView>>& KeyHandlers() const { return keyHandlers_; }
    // The window's idle items (the application window's are the framework's list).
    virtual VoIdleList& IdleItems() { return idleItems_; }
    uint32_t GetWinExtStyleFlags() const { return winExtStyle_.Get(); }

    // The one focus view of the program, in whichever window it lives; null when none.
    static VoView* GetFocusView();
    // Drops the focus view without telling it (tests and shut-down).
    static void ClearFocusView();
    // The window module's application window, from its construction to its destruction.
    static VOAppWindow* GetAppWindowOfModule();
    static void SetAppWindowOfModule(VOAppWindow* window);
    // The view that gets a mouse event: its dispatch operation for the event.
    static void DispatchTo(VoView* view, VoMouseEvent event, const CP_Point& p);

protected:
    // Copies the window part: members, fields, the view part (the clone's platform part stays without
    // an OS window until it is read).
    void CopyWindowPart(const VOMainWindow& source);
    // Steps 1-5 of a main window's routing: drag, blocked input, capture, root view.
    void RouteToTree(VoMouseEvent event, const CP_Point& p);
    // The drag takes every event while one is in progress; false when none is.
    bool RouteDrag(VoMouseEvent event, const CP_Point& p);
    // The capture view takes the event; false without one.
    bool RouteToCapture(VoMouseEvent event, const CP_Point& p);
    // The OS window handle exists.
    bool HasOSWindow() const { return GetFrameWindow() != nullptr; }
    // The record's window part from the members (kind 1 first).
    CP_WindowInfo MakeWindowInfo() const;
    // Window placement centred in the work area.
    void CenterInWorkArea();
    // The focus view, unless it is out of sight.
    static VoSmartPtr<VoView> VisibleFocus();
    // A key press or release: the focused view, then the key handlers, then the bindings.
    bool OfferKey(uint16_t code, const VoString& name, bool down);
    // Offers a key to the key handlers' query operation in order.
    bool OfferKeyHandlers(uint16_t code, const VoString& name, bool down);
    // The key bindings of the settings ('KEYB'), unless input is blocked.
    bool OfferKeyBindings(uint16_t code, const VoString& name, bool down);

private:
    VoRect DragImageRect(const VoPoint& at) const;
    void FindDropTargetAt(const CP_Point& p);
    bool IsTopmostStyle() const;

    VoMemberTemplate<bool> macCenter_{this, "MacCenter", false};
    VoUInt32Member winStyle_{this, "WinStyleFlags", 0};
    std::function<void()> closeRequest_;
    VoUInt32Member winExtStyle_{this, "WinExtStyleFlags", 0};
    VoUInt32Member macStyle_{this, "MacStyleFlags", 2};
    VoMemberTemplate<bool> zoomable_{this, "IsZoomable", true};
    VoMemberTemplate<bool> growable_{this, "IsGrowable", true};
    VoStreamingEnumTemplate<CP_E_WINDOW_LAYER> layer_{this, "WinPropertyLayer", kCP_WindowLayerDocument};
    VoMemberTemplate<bool> eraseOnUpdate_{this, "EraseOnUpdate", false};
    VoMemberTemplate<bool> transparent_{this, "Transparent", false};
    VoMemberTemplate<bool> centerView_{this, "CenterView", false};
    VoMemberTemplate<VoString> title_{this, "Title", VoString()};
    VoMemberTemplate<bool> fillScreen_{this, "FillScreen", false};
    VoStreamingArrayTemplate<VoPoint> minWindowSize_{this, "MinWindowSize", VoPoint(800, 600)};

    bool dragging_ = false;
    VoPoint dragPosition_{0, 0};
    bool firstMove_ = false;
    VoPoint grabOffset_{0, 0};
    int32_t dragKind_ = 0;
    VoRect dropHighlight_{0, 0, -1, -1};
    VoSmartPtr<CP_M_ReferenceCounted> dragPayload_;
    VoSmartPtr<VoImage> dragImage_;
    // Found again on every move; counted, so a target that leaves the tree before the drop cannot dangle.
    VoSmartPtr<VoView> dropTarget_;
    VoSmartPtr<VoView> capture_;
    std::vector<VoSmartPtr<VoView>> focusChain_;
    size_t focusPosition_ = 0;
    std::vector<VoSmartPtr<VoView>> keyHandlers_;
    VoSmartPtr<VoImage> offscreenImage_;
    bool inputBlocked_ = false;
    VoIdleList idleItems_;
    bool shownOnce_ = false;
    bool suppressSave_ = false;
};
