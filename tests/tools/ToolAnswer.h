// An effect stand-in for tool tests: answers a data request with a payload made on demand, as an
// effect's panel links do, and runs a call-back when the pair is executed.
#pragma once

#include <functional>
#include <utility>

#include "core/actions/VoActionHandler.h"

class ToolAnswer : public VoAction {
public:
    VO_CLASS_NAME("ToolAnswer")
    explicit ToolAnswer(std::function<VoSmartPtr<VoActionData>()> make,
                        std::function<void(VoActionData*)> onExecute = nullptr)
        : make_(std::move(make)), onExecute_(std::move(onExecute)) {}
    void Execute(void*, VoID, int32_t, VoActionData* data) override {
        if (onExecute_) onExecute_(data);
    }
    VoSmartPtr<VoActionData> GetData(void*, VoID, int32_t) override { return make_ ? make_() : nullptr; }

private:
    std::function<VoSmartPtr<VoActionData>()> make_;
    std::function<void(VoActionData*)> onExecute_;
};
