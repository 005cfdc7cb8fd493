// ('ATOL', 101): a tool's activation reaches the document view, which makes it current or drops it.
#pragma once

#include "core/actions/VoAction.h"
#include "core/actions/VoTypedAction.h"
#include "tools/VoToolActivationActionData.h"

class VoDocumentView;

class VoToolActivationAction : public VoTypedAction<VoToolActivationActionData, VoAction> {
public:
    VO_CLASS_NAME("VoToolActivationAction")
    VoToolActivationAction(VoDocumentView* target = nullptr, void* owner = nullptr)
        : target_(target), owner_(owner) {}
    // Ignores its own owner and payloads of another kind.
    void Take(void* sender, VoToolActivationActionData& payload) override;
    // A payload with no tool and activate true.
    VoSmartPtr<VoActionData> GetData(void* sender, VoID type, int32_t id) override;
    const char* GetName() const { return "Set active tool"; }

private:
    VoDocumentView* target_;  // plain: a counted view would keep the view alive for ever
    void* owner_;
};
