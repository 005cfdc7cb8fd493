// The palette's command action: one table of (type, id) pairs of the types 'EFFE', 'FILm', 'LAYE', 'CLPB'
// and 'LAYV', each calling one operation of the palette, and the data requests that controls make of the
// palette (the selected rows, the active effect layer, the opacity of the first selected layer). The
// palette registers one for its own pairs; its interface file may list more, each aimed at the palette as
// its target. Every one runs the same table, so a pair means the same wherever it is sent from. A pair
// not in the table, or a payload of another kind than its command needs, does nothing.
#pragma once

#include <vector>

#include "core/actions/VoActionStreamable.h"
#include "document/messages/DocumentMessages.h"

class VoLayerView;

class VoLayerViewAction : public VoActionStreamable {
public:
    VO_CLASS_NAME("VoLayerViewAction")
    VoLayerViewAction() = default;
    explicit VoLayerViewAction(VoLayerView* palette) : palette_(palette) {}

    void Execute(void* sender, VoID type, int32_t id, VoActionData* data) override;
    VoSmartPtr<VoActionData> GetData(void* sender, VoID type, int32_t id) override;
    VoActionStreamable* Clone() const override { return new VoLayerViewAction(*this); }

    // The palette given in code, else the target an interface file's list gave it.
    VoLayerView* GetPalette() const;

    // One command of the table: the palette, the action (the sender of what it sends) and the payload.
    using Command = void (*)(VoLayerView& palette, VoLayerViewAction& action, VoActionData* data);
    struct Entry {
        VoMessage message;
        Command run;
    };
    // The table, for the pairs that run a command.
    static const std::vector<Entry>& Commands();
    // The name of the next layer preset saved without a dialog (effects_msg::kLayerPresetName).
    static VoString& LayerPresetName();

private:
    VoLayerView* palette_ = nullptr;  // the palette removes its registrations before it goes
};
