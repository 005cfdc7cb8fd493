// Hooks that interface files attach to a view: offered the view's events, state requests and drawing
// steps before the view handles them itself. A true result vetoes the step or takes the event.
#pragma once

#include "core/streaming/VoSleekStreaming.h"
#include "core/streaming/VoStreamingMember.h"
#include "platform/CP_Point.h"
#include "platform/CP_Rect.h"
#include "platform/CP_Size.h"

class VoView;
class VoImage;
struct VoRect;

class VoBehavior : public VoSleekStreaming {
public:
    VoBehavior() = default;
    VoBehavior(const VoBehavior&) = default;
    ~VoBehavior() override = default;

    virtual void OnDetached() {}
    virtual void OnAttached() {}
    virtual void SetID(VoID id) { id_ = id; }
    virtual VoID GetID() const { return id_.Get(); }
    virtual bool OnShow(bool /*redraw*/) { return false; }
    virtual bool OnHide(bool /*redraw*/) { return false; }
    virtual bool OnEnable() { return false; }
    virtual bool OnDisable() { return false; }
    virtual bool OnSetFrame(const CP_Rect&, bool /*redraw*/, bool /*childRedraw*/) { return false; }
    virtual bool OnSetSize(const CP_Size&, bool /*redraw*/, bool /*childRedraw*/) { return false; }
    virtual bool OnMouseDoubleClick(const CP_Point&) { return false; }
    virtual bool OnMouseDown(const CP_Point&) { return false; }
    virtual bool OnMouseUp(const CP_Point&) { return false; }
    virtual bool OnMouseMove(const CP_Point&) { return false; }
    virtual bool OnMouseDrag(const CP_Point&) { return false; }
    virtual bool OnMouseEnter(const CP_Point&) { return false; }
    virtual bool OnMouseLeave(const CP_Point&) { return false; }
    virtual bool OnRightMouseDown(const CP_Point&) { return false; }
    virtual bool OnRightMouseUp(const CP_Point&) { return false; }
    virtual bool OnCommand(VoID /*command*/, VoView* /*sender*/, VoID* /*id*/) { return false; }
    virtual bool OnIdle(uint32_t* /*tick*/) { return false; }
    virtual bool OnPreDraw(const VoRect&) { return false; }
    virtual bool OnDrawContent(const VoRect&) { return false; }
    virtual bool OnPostDraw(const VoRect&) { return false; }
    virtual bool OnPost() { return false; }
    // The view's DrawSelf arguments: target, the view whose coordinates it uses, the area in view
    // coordinates.
    virtual bool OnDrawSelf(VoImage* /*target*/, VoView* /*owner*/, const VoRect& /*area*/) { return false; }
    virtual VoView* GetView() const { return view_; }
    virtual void SetView(VoView* view) { view_ = view; }
    virtual bool IsEnabled() const { return enabled_; }
    virtual void SetEnabled(bool enabled) { enabled_ = enabled; }
    virtual bool OnKeyDown(uint16_t /*code*/, const VoString& /*name*/) { return false; }
    virtual bool OnKeyUp(uint16_t /*code*/, const VoString& /*name*/) { return false; }
    virtual bool OnKeyDownQuery(uint16_t /*code*/, const VoString& /*name*/) { return false; }
    virtual bool OnKeyUpQuery(uint16_t /*code*/, const VoString& /*name*/) { return false; }
    // Clears the owner view's focus flag.
    virtual bool OnLoseFocus();
    // Each registered behaviour returns a new object of its class with owner, id, enabled flag and its
    // own fields copied.
    virtual VoBehavior* Clone() const = 0;

private:
    VoIDMember id_{this, "ID", 0};
    VoView* view_ = nullptr;  // back pointer, holds no reference
    bool enabled_ = true;
};

// The class name and the copying Clone of a behaviour class (register it with VO_REGISTER_CLASS).
#define VO_BEHAVIOR_CLASS(Class)         \
    VO_CLASS_NAME(#Class)                \
    VoBehavior* Clone() const override { \
        return new Class(*this);         \
    }
