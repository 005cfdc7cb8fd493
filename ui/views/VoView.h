// The base of every interface element: a streamable object that interface files create by class name
// and fill by key. It owns its children (first = topmost), two adorner lists, behaviours and actions,
// draws from skin tiles, optionally through an offscreen image of its own size.
#pragma once

#include <cstdint>
#include <list>
#include <vector>

#include "core/actions/VoActionStreamable.h"
#include "core/geometry/VoRect.h"
#include "core/streaming/VoSleekStreaming.h"
#include "core/streaming/VoStreamingMember.h"
#include "core/streaming/members/VoBlockMemberTemplates.h"
#include "core/streaming/members/VoMemberTemplates.h"
#include "image/core/VoImage.h"
#include "platform/CP_Point.h"
#include "platform/CP_Rect.h"
#include "platform/CP_Size.h"
#include "ui/skins/VoStreamingSkinTiles.h"
#include "ui/views/VoAdorner.h"
#include "ui/views/VoBehavior.h"

// "DrawType" bits.
enum VoDrawType : uint8_t {
    kVoDrawSkin = 1,         // skin tiles straight into the target
    kVoDrawOffscreen = 2,    // keeps an offscreen image of the view's size
    kVoDrawChildrenIn = 4,   // children are drawn into the offscreen image
    kVoDrawOpaque = 8,       // copied, not blended, at an effective opacity of 1.0
    kVoDrawCovering = 0x10,  // with 8: may be returned by FindCoveringView
};

// "Resize": 0 keeps the frame when the parent is resized; 1..32 move or stretch the view.
enum VoViewBindings : uint8_t { kVoBindNone = 0 };

class VoIdleItem;
class VoView;
using VoViewList = std::list<VoSmartPtr<VoView>>;
using VoActionList = std::vector<VoSmartPtr<VoActionStreamable>>;
using VoBehaviorList = std::vector<VoSmartPtr<VoBehavior>>;
using VoAdornerList = std::list<VoSmartPtr<VoAdorner>>;

class VoView : public VoSleekStreaming, public VoActionTarget {
public:
    VO_CLASS_NAME("VoView")

    VoView();
    // "Pos" and "Size" from the frame, an offscreen image of that size in opaque white.
    explicit VoView(const CP_Rect& frame);
    // As the frame form with transparent white; appended to the parent (when given) without redraw.
    VoView(VoView* parent, const CP_Rect& frame);
    VoView(VoView* parent, VoID id, const CP_Rect& frame);
    VoView(const VoView&) = delete;
    VoView& operator=(const VoView&) = delete;
    ~VoView() override;

    // Streaming and copying.
    void WriteTo(VoStream& stream) override;
    void ReadFrom(VoStream& stream) override;
    // A plain view sharing this view's children, adorners, behaviours, actions and images.
    virtual VoView* Clone();

    // Tree, activation and saved location.
    virtual void OnDetached();
    virtual void Deactivate();
    virtual void Activate();
    virtual void UnregisterActions();
    virtual void RegisterActions();
    virtual void UpdateOffscreen();
    virtual void ReleaseOffscreen();

    // Drawing. Areas are in this view's coordinates; the owner is the view whose coordinates the target
    // image uses.
    // The deepest visible opaque covering view (bits 8 and 0x10) holding the whole rectangle, or null.
    virtual VoSmartPtr<VoView> FindCoveringView(const VoRect& rect);
    // Composites the view and, unless bit 4 holds them already, its children (first child on top).
    virtual void Draw(VoImage* target, VoView* owner, const VoRect& area);
    // The view alone: its offscreen copied or blended at the effective opacity, or its skin drawn.
    virtual void DrawSelf(VoImage* target, VoView* owner, const VoRect& area);
    // Rebuilds the whole content and invalidates the bounds.
    virtual void Redraw();
    // Rebuilds the view and every descendant; invalidates the view when asked.
    virtual void Refresh(bool invalidate);

    virtual void OnAttached();
    virtual void RefreshActions();
    virtual void RunPostBehaviors();

    virtual void RedrawRect(const VoRect& rect, bool invalidate);
    // As RedrawRect without the children's own rebuild and without the empty test.
    virtual void RedrawCPRect(const CP_Rect& rect, bool invalidate);
    virtual void FlushRectToParent(const CP_Rect& rect);
    // Passes the rectangle up the tree; the window draws and repaints it.
    virtual void InvalidateRect(const CP_Rect& rect, bool erase);
    virtual void InvalidateAll();
    void SetDim(bool dim) override;
    virtual bool IsDim() const { return dim_.Get(); }
    virtual void SetOpacity(float opacity) { opacity_ = opacity; }
    // Parent's effective opacity (1.0 without parent) times the own, halved when dimmed.
    virtual float GetEffectiveOpacity() const;
    virtual float GetOpacity() const { return opacity_.Get(); }
    // The rebuilding steps, each over a rectangle of the offscreen image.
    virtual void PreDraw(const VoRect& rect);
    virtual void DrawContent(const VoRect& rect);
    virtual void PostDraw(const VoRect& rect);
    virtual void AddBehavior(const VoSmartPtr<VoBehavior>& behavior);
    virtual void RemoveBehavior(VoBehavior* behavior);
    virtual void RemoveBehaviorsByID(VoID id);
    virtual void AddPreAdorner(const VoSmartPtr<VoAdorner>& adorner);
    virtual void AddPostAdorner(const VoSmartPtr<VoAdorner>& adorner);
    virtual void RemovePreAdorner(VoAdorner* adorner);
    virtual void RemovePreAdornersByID(VoID id);
    virtual void RemovePostAdorner(VoAdorner* adorner);
    virtual void RemovePostAdornersByID(VoID id);
    // Pre-adorners, post-adorners, then each child depth first; no reference.
    virtual VoAdorner* FindAdorner(VoID id) const;

    // The window-active flag: set on a skinned window while it is the front window, and on its views.
    virtual void SetActive(bool active);
    virtual bool IsActive() const { return windowActive_; }

    // Visibility and enabling.
    virtual void Show(bool redraw = true);
    virtual void Hide(bool redraw = true);
    virtual bool IsVisible() const;
    // No veto, no redraw, no saving.
    virtual void ToggleShown() { shown_ = !shown_.Get(); }
    void Enable() override;
    void Disable() override;
    virtual bool IsEnabled() const;

    virtual void SetResizeMode(uint8_t mode) { resize_ = static_cast<VoViewBindings>(mode); }
    uint8_t GetResizeMode() const { return static_cast<uint8_t>(resize_.Get()); }
    // Inclusive rectangle; a non-positive span is ignored.
    virtual void SetSizeFromRect(const CP_Rect& rect, bool redraw, bool childRedraw);
    virtual void SetSize(const CP_Size& size, bool redraw, bool childRedraw);
    virtual void SetPosition(const VoPoint& point, bool redraw);
    // Moves or stretches the view by its "Resize" binding after the parent's bounds changed.
    virtual void ParentResized(const CP_Rect& oldBounds, const CP_Rect& newBounds, bool redraw);
    virtual void ChildChanged(VoView* child);

    // Mouse events. Points are in the coordinates of the view called; a window hands its events to the
    // root (or straight to the capturing view) through the dispatch operations.
    virtual void UpdateCursor(const CP_Point& p);
    // Inside the bounds and, when asked and there is a click mask, on a mask pixel that is not black.
    virtual bool ContainsPoint(const CP_Point& p, bool useClickMask) const;
    // Passed down to the first enabled, shown child holding the point (not while this view captures);
    // the deepest view reached offers it to its behaviours, then handles it itself.
    virtual void DispatchMouseDoubleClick(const CP_Point& p);
    virtual void DispatchMouseDown(const CP_Point& p);
    virtual void DispatchMouseUp(const CP_Point& p);
    virtual void DispatchMouseMove(const CP_Point& p);
    virtual void DispatchRightMouseDown(const CP_Point& p);
    virtual void DispatchRightMouseUp(const CP_Point& p);
    virtual void OnMouseDoubleClick(const CP_Point& p);
    virtual void OnMouseDown(const CP_Point& p);
    virtual void OnMouseUp(const CP_Point& p);
    // Tracks the view under the mouse (leave, then enter), sets the cursor, drags with the left button.
    virtual void OnMouseMove(const CP_Point& p);
    virtual void OnMouseDrag(const CP_Point& p);
    virtual void OnRightMouseDown(const CP_Point& p);
    virtual void OnRightMouseUp(const CP_Point& p);
    virtual bool WasDoubleClick() const { return doubleClick_; }
    // The wheel turned over the view, notches away from the user positive; true when the view took it
    // (a number field steps its value), else the enclosing scroller scrolls.
    virtual bool OnWheel(int32_t notches) {
        (void)notches;
        return false;
    }
    // Notices climbing to the root: the point in this view's coordinates, the view where it happened.
    virtual void ChildMouseDown(const CP_Point& p, VoView* child);
    virtual void ChildMouseUp(const CP_Point& p, VoView* child);
    virtual void ChildMouseDoubleClick(const CP_Point& p, VoView* child);
    // Post ('HELP', 4) and run the tooltip clock.
    virtual void OnMouseEnter(const CP_Point& p);
    virtual void OnMouseLeave(const CP_Point& p);
    virtual void CancelMouseDown() { mouseDown_ = false; }
    bool IsMouseDown() const { return mouseDown_; }
    bool IsRightButton() const { return rightButton_; }
    bool IsCapturing() const { return capturing_; }
    CP_Point GetPressPoint() const { return pressPoint_; }
    CP_Point GetLastMousePoint() const { return lastMousePoint_; }
    VoPoint GetMousePosition() const { return mousePosition_; }
    bool IsToolTipArmed() const { return toolTipArmed_; }
    bool IsToolTipRunning() const { return toolTipRunning_; }
    bool IsIdling() const { return idling_; }
    virtual void SetHelpID(VoID id) { helpId_ = id; }
    virtual VoID GetHelpID() const { return helpId_; }

    // Capture, focus and key handlers: the requests climb to the window, which acts on them.
    // CaptureMouse also sets the capturing flag, so that this view no longer passes events down.
    virtual void CaptureMouse();
    virtual void ReleaseMouse();
    virtual void RequestCapture();
    virtual void RequestRelease();
    virtual void CaptureMouseFor(VoView* view);
    virtual void ReleaseMouseFor(VoView* view);
    // This view and every descendant.
    virtual void SetFocusable(bool focusable);
    virtual bool IsFocusable() const { return focusable_; }
    virtual void AddToFocusChain(const VoSmartPtr<VoView>& view, bool flag);
    virtual void RemoveFromFocusChain(VoView* view);
    // The given view, or this one when null, becomes the focus view.
    virtual void SetFocus(VoView* view = nullptr);
    virtual void OnGetFocus() { focus_ = true; }
    virtual void OnLoseFocus();
    // Registered with the view's window (GetWin); null stands for this view.
    virtual void AddKeyHandler(const VoSmartPtr<VoView>& view = nullptr);
    virtual void RemoveKeyHandler(VoView* view = nullptr);
    virtual void ReservedHook(void*) {}
    virtual void HandleOwnCommand(uint32_t command);
    // Offered to the behaviours, then to the parent.
    virtual void HandleCommand(uint32_t command, VoView* sender, VoID* id);
    // Z-order among the parent's children; nothing is redrawn.
    virtual void MoveToFirst();
    virtual void MoveToLast();
    virtual void MoveSubViewFirst(VoView* child);
    virtual void MoveSubViewLast(VoView* child);

    virtual void SetFocusFlag(bool focus) { focus_ = focus; }
    bool HasFocusFlag() const { return focus_; }
    virtual VoView* GetParent() const { return parent_; }
    virtual void SetParent(VoView* parent) { parent_ = parent; }
    // The view part of the top-level window hosting the tree; windows answer themselves.
    virtual VoView* GetHostWindow() const { return parent_ ? parent_->GetHostWindow() : nullptr; }
    // The nearest enclosing skinned window; windows answer themselves.
    virtual VoView* GetWin() const { return parent_ ? parent_->GetWin() : nullptr; }
    // The view holding the mouse capture of the hosting window: asked up the tree, answered by the window;
    // null without a window or a capture.
    virtual VoView* GetCaptureView() const { return parent_ ? parent_->GetCaptureView() : nullptr; }

    // Depth first by "PaneID" (this view's own id is not tested); no reference.
    virtual VoView* FindSubView(VoID id) const;
    virtual VoView* FindAncestor(VoID id) const;
    // This view or a descendant.
    virtual bool ContainsView(const VoView* view) const;
    virtual bool ContainsViewID(VoID id) const;

    // Action list.
    virtual void AddAction(const VoSmartPtr<VoActionStreamable>& action);
    virtual void RemoveAction(const VoSmartPtr<VoActionStreamable>& action);
    virtual VoSmartPtr<VoActionStreamable> FindAction(VoID type, int32_t id) const;

    // Linked views: a list that subsystems linking views keep; no duplicates.
    virtual void AddLinkedView(VoView* view);
    virtual void RemoveLinkedView(VoView* view);
    virtual void RemoveLinkedViewByID(VoID id);
    const std::vector<VoSmartPtr<VoView>>& LinkedViews() const { return linkedViews_; }

    // Children. Removing the view under the mouse, or a view holding it, clears the view under the mouse.
    virtual void ClearSubViews() { RemoveAllSubViews(); }
    virtual void RemoveSubView(VoView* child);
    virtual void RemoveSubViewByID(VoID id);
    virtual void RemoveAllSubViews();
    // Appended (it lies under the earlier children), attached; this view is refreshed when asked.
    virtual void AddSubView(const VoSmartPtr<VoView>& child, bool refresh = false);
    // Leaves the old parent, joins the new one; under an open window the view adopts its saved location,
    // its actions are registered and refreshed and a post-attach call is queued.
    virtual void AttachToParent(VoView* parent, bool unused = false);
    virtual void DetachFromParent(VoView* oldParent = nullptr);

    // Keys: a character code and a key name. OnKeyDown and OnKeyUp offer the key to the behaviours and
    // answer false even when one took it, so the window goes on offering it; the query pair answers
    // whether a behaviour took it.
    virtual bool OnKeyDown(uint16_t code, const VoString& name);
    virtual bool OnKeyUp(uint16_t code, const VoString& name);
    virtual bool OnKeyDownQuery(uint16_t code, const VoString& name);
    virtual bool OnKeyUpQuery(uint16_t code, const VoString& name);

    // Idle and tooltip lists.
    virtual void StartIdle();
    virtual void StopIdle();
    virtual void SetIdle(int32_t ticks) { idle_ = ticks; }
    int32_t GetIdle() const { return idle_.Get(); }
    virtual void StartToolTip();
    virtual void StopToolTip();
    virtual void SetToolTipIdle(uint32_t ticks) { toolTipIdle_ = ticks; }
    virtual void OnIdle(uint32_t& tick);
    // The tooltip clock: armed, it starts; then it shows the stages 0, 1 and 2 as ticks pass.
    virtual void OnToolTipIdle(uint32_t tick);
    virtual void AddToIdleList();
    virtual void RemoveFromIdleList();
    virtual void AddToToolTipList();
    virtual void RemoveFromToolTipList();
    // Whether the view is in the list now (kept with the list, so the idle pass asks in constant time).
    bool IsInIdleList() const { return inIdleList_; }
    bool IsInToolTipList() const { return inToolTipList_; }
    bool IsIdleDue(uint32_t tick) const { return lastIdleTick_ + static_cast<uint32_t>(idle_.Get()) < tick; }
    bool IsToolTipDue(uint32_t tick) const { return lastToolTipTick_ + toolTipIdle_.Get() < tick; }

    // Saved location under "PaneID".
    virtual void SaveLocation();
    virtual void SaveSize();
    virtual void SavePosition();

    virtual void SetID(VoID id) { paneId_ = id; }
    virtual VoID GetID() const { return paneId_.Get(); }

    // Bounds and coordinates.
    virtual VoRect ClipToBounds(const VoRect& rect) const;
    virtual VoRect GetVisibleBounds() const;
    virtual VoRect RectLocalToParent(const VoRect& rect) const;
    virtual VoRect RectLocalToRoot(const VoRect& rect) const;
    virtual VoRect RectLocalToWindow(const VoRect& rect) const;
    virtual VoRect RectParentToLocal(const VoRect& rect) const;
    virtual VoRect RectRootToLocal(const VoRect& rect) const;
    virtual VoRect RectWindowToLocal(const VoRect& rect) const;
    virtual VoPoint LocalToParent(const VoPoint& p) const;
    virtual VoPoint LocalToRoot(const VoPoint& p) const;
    virtual VoPoint LocalToWindow(const VoPoint& p) const;
    virtual VoPoint ParentToLocal(const VoPoint& p) const;
    virtual VoPoint RootToLocal(const VoPoint& p) const;
    virtual VoPoint WindowToLocal(const VoPoint& p) const;
    virtual VoRect GetLocalBounds() const;
    virtual VoRect GetFrame() const { return RectLocalToParent(GetLocalBounds()); }
    virtual VoRect GetRootFrame() const { return RectLocalToRoot(GetLocalBounds()); }
    virtual VoPoint GetPosition() const { return pos_.Get(); }
    virtual int16_t GetWidth() const { return static_cast<int16_t>(size_.Get().x); }
    virtual int16_t GetHeight() const { return static_cast<int16_t>(size_.Get().y); }
    virtual VoPoint GetSize() const { return size_.Get(); }
    virtual void SetAction(VoID type, int32_t id) {
        actionType_ = type;
        actionId_ = id;
    }
    virtual void Invoke() {}
    bool ApplyActionData(VoID, int32_t, VoActionData*) override { return false; }
    VoSmartPtr<VoActionData> MakeActionData(void*, VoID, int32_t) override { return nullptr; }
    virtual VoID GetActionType() const { return actionType_.Get(); }
    virtual int32_t GetActionID() const { return actionId_.Get(); }

    // In-window dragging. The first enabled, shown child holding the point that names a drop target
    // answers; the base view never names itself, so without an overriding class the answer is null.
    virtual VoSmartPtr<VoView>& FindDropTarget(VoSmartPtr<VoView>& out, int32_t kind, const CP_Point& p);
    virtual void DragHook(int32_t /*kind*/, VoImage* /*target*/,
                          const VoSmartPtr<CP_M_ReferenceCounted>& /*payload*/, const CP_Point& /*p*/) {}
    virtual void DropHook(int32_t /*kind*/, const VoSmartPtr<CP_M_ReferenceCounted>& /*payload*/,
                          const CP_Point& /*p*/) {}
    // Ends a capture as a leave of the view under the mouse would.
    virtual void CancelCapture(const CP_Point& p);
    // Clears the mouse-down flag and passes the drag start up to the window.
    virtual void BeginDrag(int32_t kind, const VoSmartPtr<CP_M_ReferenceCounted>& payload,
                           const VoSmartPtr<VoImage>& image, const VoPoint& grabOffset);
    // The bounds in root coordinates; kind and point are not used.
    virtual VoRect& GetWindowFrame(VoRect& out, int32_t kind, const CP_Point& p);

    virtual void SetOffscreen(const VoSmartPtr<VoImage>& image) { offscreen_ = image; }
    virtual VoImage* GetOffscreen() const { return offscreen_.Get(); }
    virtual VoSkinTiles GetSkinTiles() const { return skin_.Get(); }
    virtual void SetSkinTiles(const VoSkinTiles& tiles) { skin_.Set(tiles); }
    virtual VoSkinTiles GetMaskTiles() const { return mask_.Get(); }
    virtual void SetMaskTiles(const VoSkinTiles& tiles) { mask_.Set(tiles); }
    // Stage 0 posts ('TTIP', 1) with the short tip, stage 1 the long one, stage 2 ends the hover's tips.
    virtual void ShowToolTipStage(uint8_t stage);
    // Posts ('TTIP', 2) whether or not a tip shows and arms the long tip for the next hover.
    virtual void HideToolTip();
    // A new cleared offscreen image of the view's size for bit 2 of "DrawType".
    virtual void ResetOffscreen();
    virtual VoID GetTableID() const { return tableId_.Get(); }
    virtual void SetTableID(VoID id) { tableId_ = id; }
    virtual size_t CountSubViews() const { return subViews_.Get().size(); }
    virtual uint8_t GetDrawType() const { return static_cast<uint8_t>(drawType_.Get()); }
    virtual void SetDrawType(uint8_t type) { drawType_ = static_cast<VoDrawType>(type); }

    // Gives the first skin tile the id (unresolved), or appends one tile of that id.
    void SetSkinID(VoID id);

    const VoViewList& SubViews() const { return subViews_.Get(); }
    const VoActionList& Actions() const { return actions_.Get(); }
    const VoBehaviorList& Behaviors() const { return behaviors_.Get(); }
    const VoAdornerList& PreAdorners() const { return preAdorners_.Get(); }
    const VoAdornerList& PostAdorners() const { return postAdorners_.Get(); }
    VoImage* GetClickMask() const { return clickMask_.Get(); }
    // A click mask made by code; views read from files build theirs from "ClickMask".
    void SetClickMask(const VoSmartPtr<VoImage>& mask) { clickMask_ = mask; }
    bool IsDeactivated() const { return deactivated_; }
    bool IsAttached() const { return attached_; }
    bool IsShownFlag() const { return shown_.Get(); }

    // The view that last received OnMouseMove, shared by all windows (one reference), or null.
    static VoView* GetViewUnderMouse();
    // Windows call this when they are destroyed; tests between cases.
    static void ClearViewUnderMouse();

    // While off, RefreshActions does nothing (code that inserts views without refreshing them).
    static void SetActionRefresh(bool on);
    static bool GetActionRefresh();
    // The global idle and tooltip lists, front first.
    static const std::vector<VoSmartPtr<VoView>>& IdleList();
    static const std::vector<VoSmartPtr<VoView>>& ToolTipList();
    // Empties both lists, releasing their references (tests and shut-down).
    static void ClearIdleLists();

    // Drawing suspension: while set, invalidations stop and Redraw rebuilds content only.
    static void SuspendDrawing();
    // Clears the flag; a visible view is refreshed and invalidated.
    static void ResumeDrawing(VoView* view);
    // When suspended: clears the flag and invalidates a visible view's bounds.
    static void ResumeDrawingAndInvalidate(VoView* view);
    static void ClearDrawingSuspension();
    static bool IsDrawingSuspended();
    // Deferral collects the rectangles of a batch into one invalidation of the root. Calls nest; only the
    // outermost pair suspends drawing and invalidates. An end without a begin is ignored.
    static void BeginDeferredInvalidation(VoView* root);
    // A rectangle in window (root) coordinates.
    static void AddDeferredRect(const CP_Rect& rect);
    static void EndDeferredInvalidation();
    static uint16_t GetDeferralDepth();
    // Back to the start state: not suspended, no deferral (tests).
    static void ResetDrawingState();

protected:
    // The base's member copy for clones: every field and member of the view part.
    void CopyViewPart(const VoView& source);
    // The window-active flag of this view alone.
    void SetActiveFlagOnly(bool active) { windowActive_ = active; }

private:
    // Clears the view under the mouse when it is `root` or lies inside it.
    static void ForgetViewUnderMouseIn(const VoView* root);
    // The first enabled, shown child holding the point (converted into its coordinates), unless this
    // view captures.
    VoView* ChildAt(const CP_Point& p, CP_Point& local) const;
    void BuildClickMask();
    // Steps 2-6 of a rebuild: clearing, adorners, content, post step.
    void RebuildContent(const VoRect& rect);
    // Children, last to first, drawn into this view's offscreen image.
    void DrawChildrenIntoOffscreen(const VoRect& rect);
    // Invalidates, or adds the rectangle to the deferred ones during a deferral.
    void InvalidateOrDefer(const VoRect& rect);
    static void ForgetDeferralRoot(VoView* view);
    // Settings' location record under "PaneID", or null.
    class VoWindowLocation* FindLocation() const;
    void StoreLocation(const VoRect& frame);

    VoUInt32Member toolTipIdle_{this, "ToolTipIdle", 90};
    VoStreamingSkinTiles skin_{this, "Skin"};
    VoStreamingSkinTiles mask_{this, "Mask"};
    VoStreamingSkinTiles clickMaskTiles_{this, "ClickMask"};
    VoIDMember paneId_{this, "PaneID", 0};
    VoIDMember actionType_{this, "ActionType", 0};
    VoInt32Member actionId_{this, "ActionID", 0};
    VoStreamingArrayTemplate<VoPoint> pos_{this, "Pos", VoPoint(0, 0)};
    VoStreamingArrayTemplate<VoPoint> size_{this, "Size", VoPoint(100, 100)};
    VoInt32Member idle_{this, "Idle", 100};
    VoMemberTemplate<float> opacity_{this, "Opacity", 1.0f};
    VoMemberTemplate<bool> enabled_{this, "Enabled", true};
    VoMemberTemplate<bool> dim_{this, "Dim", false};
    VoMemberTemplate<bool> shown_{this, "Shown", true};
    VoStreamingEnumTemplate<VoDrawType> drawType_{this, "DrawType", kVoDrawOffscreen};
    VoStreamingEnumTemplate<VoViewBindings> resize_{this, "Resize", kVoBindNone};
    VoIDMember tableId_{this, "TableID", 0};
    VoStreamingObjectList<VoActionList, VoActionStreamable> actions_{this, "Actions"};
    VoStreamingObjectList<VoViewList, VoView> subViews_{this, "SubViews"};
    VoStreamingObjectList<VoAdornerList, VoAdorner> preAdorners_{this, "PreAdorners"};
    VoStreamingObjectList<VoAdornerList, VoAdorner> postAdorners_{this, "PostAdorners"};
    VoStreamingObjectList<VoBehaviorList, VoBehavior> behaviors_{this, "Behaviors"};

    bool deactivated_ = false;
    bool doubleClick_ = false;
    bool rightButton_ = false;
    bool attached_ = false;
    bool capturing_ = false;
    VoSmartPtr<VoImage> offscreen_;
    VoView* parent_ = nullptr;  // back pointer, holds no reference
    CP_Point pressPoint_{};
    CP_Point lastMousePoint_{};
    bool focusable_ = true;
    bool focus_ = false;
    bool mouseDown_ = false;
    bool idling_ = false;
    uint32_t lastIdleTick_ = 0;
    bool toolTipRunning_ = false;
    uint32_t lastToolTipTick_ = 0;
    std::vector<VoSmartPtr<VoView>> linkedViews_;
    VoID helpId_ = FourCC("DEF ");
    VoSmartPtr<VoImage> clickMask_;
    bool toolTipArmed_ = false;
    uint32_t toolTipStart_ = 0;
    VoPoint mousePosition_{};
    bool stage1_ = false;
    bool stage2_ = false;
    bool stage3_ = false;
    bool windowActive_ = false;
    bool inIdleList_ = false;
    bool inToolTipList_ = false;
    // The post-attach call still to come, owned by the idle list.
    friend class VoPostDrawIdleItem;
    VoIdleItem* postDraw_ = nullptr;
};

// Reads an interface file whose root is a view; null when it cannot be opened or read or its root is
// not a view.
VoView* LoadInterfaceView(const char* path);
