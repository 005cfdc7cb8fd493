// The payload of ('ATOL', 101): a tool asks the document view to make it current, or to drop it.
#pragma once

#include "core/actions/VoActionData.h"

class VoTool;

class VoToolActivationActionData : public VoActionData {
public:
    // The tool is not counted: the sender outlives the send.
    explicit VoToolActivationActionData(VoTool* tool = nullptr, bool activate = true, bool update = true)
        : VoActionData(update), tool_(tool), activate_(activate) {}
    virtual void SetTool(VoTool* tool) { tool_ = tool; }
    virtual VoTool* GetTool() const { return tool_; }
    virtual void SetActivate(bool activate) { activate_ = activate; }
    virtual bool GetActivate() const { return activate_; }

private:
    VoTool* tool_;
    bool activate_;
};
