// Actions that close tool bars, keep a tool's tool-bar record in step, and make a tool current in the
// document view.
#pragma once

#include "core/actions/VoAction.h"
#include "ui/actions/VoToolBarOwner.h"
#include "ui/actions/VoViewMemberAction.h"
#include "ui/views/VoDocumentToolPort.h"

// Hands its view to the application window to release as a floating window.
VO_MEMBER_ACTION(VoCloseToolBarAction, kNoTests)
// Its view must be a tool: the tool hides its tool bar.
VO_MEMBER_ACTION(VoCloseAllToolBarAction, kNoTests)
// Listed by tool-bar files; no setting is tied to them, so they do nothing.
VO_MEMBER_ACTION(VoSetDoubleClickAction, kNoTests)
VO_MEMBER_ACTION(VoSetAutoActiveAction, kNoTests)
VO_MEMBER_ACTION(VoSetSwapActiveAction, kNoTests)

// Registered by a tool for its close pair: the tool's tool bar is no longer shown.
class VoToolResetCreateAction : public VoAction {
public:
    VO_CLASS_NAME("VoToolResetCreateAction")
    explicit VoToolResetCreateAction(VoToolBarOwner* tool) : tool_(tool) {}
    void Execute(void* sender, VoID type, int32_t id, VoActionData* data) override;
    virtual VoToolResetCreateAction* Clone() const { return new VoToolResetCreateAction(*this); }
    VoToolBarOwner* GetTool() const { return tool_; }

private:
    VoToolBarOwner* tool_;
};

// The payload of ('ATOL', 101): a tool and whether it becomes active.
class VoToolActivationActionData : public VoActionData {
public:
    explicit VoToolActivationActionData(VoView* tool = nullptr, bool active = true, bool update = true)
        : VoActionData(update), active_(active) {
        tool_ = tool;
    }
    virtual VoView* GetTool() const { return tool_.Get(); }
    virtual void SetTool(VoView* tool) { tool_ = tool; }
    virtual bool GetActive() const { return active_; }
    virtual void SetActive(bool active) { active_ = active; }

private:
    VoSmartPtr<VoView> tool_;
    bool active_;
};

// The document view's receiver of ('ATOL', 101): makes the payload's tool current or clears the
// current tool, ignoring the document view's own sends.
class VoToolActivationAction : public VoAction {
public:
    VO_CLASS_NAME("Set active tool")
    VoToolActivationAction(VoDocumentToolPort* documentView, void* ignoredSender)
        : documentView_(documentView), ignoredSender_(ignoredSender) {}
    void Execute(void* sender, VoID type, int32_t id, VoActionData* data) override;
    // A payload without a tool, active.
    VoSmartPtr<VoActionData> GetData(void* sender, VoID type, int32_t id) override;

private:
    VoDocumentToolPort* documentView_;
    void* ignoredSender_;
};
