// The palette's command action: runs the palette's display commands of type 'LAYV' and answers the data
// requests that controls make of the palette (the selected rows, the active effect layer, the opacity of
// the first selected layer). The palette registers one for its own pairs; its interface file may list
// more, each aimed at the palette as its target.
#pragma once

#include "core/actions/VoActionStreamable.h"

class VoLayerView;

inline constexpr VoID kLayerViewCommands = FourCC("LAYV");
inline constexpr VoID kActiveLayerAction = FourCC("LAYA");
inline constexpr VoID kActiveEffectRequest = FourCC("GELY");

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

private:
    VoLayerView* palette_ = nullptr;  // the palette removes its registrations before it goes
};
