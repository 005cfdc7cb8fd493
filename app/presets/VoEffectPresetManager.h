// The preset panel's two objects: the manager, a view without drawing that remembers the preset name
// the user typed and the effect added last, and the action that carries out the preset commands on it
// (remember a name, save with a dialog, quick save, load, remove).
#pragma once

#include <utility>
#include <vector>

#include "core/actions/VoActionStreamable.h"
#include "document/layers/VoLayer.h"
#include "ui/views/VoView.h"

class VoEffectLayer;
class VoStringPairActionData;

class VoEffectPresetManager : public VoView {
public:
    VO_CLASS_NAME("VoEffectPresetManager")

    VoView* Clone() override;
    virtual VoString GetPresetName() const { return presetName_; }
    virtual void SetPresetName(const VoString& name) { presetName_ = name; }
    virtual void SetEffectName(const VoString& name) { effectName_ = name; }
    virtual VoString GetEffectName() const { return effectName_; }
    // The strip is one for every panel, its name one per layer: the name typed is the active layer's,
    // and a layer made active shows its own (none for a layer never named).
    void RememberName(const VoString& name);
    void ShowNameOf(VoLayer* layer);

private:
    VoString presetName_;
    VoString effectName_;
    VoSmartPtr<VoLayer> activeLayer_;
    // Held while anything else holds the layer; an entry whose layer only this list holds goes.
    std::vector<std::pair<VoSmartPtr<VoLayer>, VoString>> layerNames_;
};

class VoEffectPresetAction : public VoActionStreamable {
public:
    VO_CLASS_NAME("VoEffectPresetAction")

    void Execute(void* sender, VoID type, int32_t id, VoActionData* data) override;
    void SetTarget(VoActionTarget* target) override;
    VoActionStreamable* Clone() const override { return new VoEffectPresetAction(*this); }
    VoEffectPresetManager* GetManager() const { return manager_; }

private:
    void SaveWithDialog();
    void QuickSave();
    void Load(const VoStringActionData& text);
    void Remove(const VoStringPairActionData& pair);
    void AnnounceSaved();

    VoEffectPresetManager* manager_ = nullptr;  // the manager's view tree owns it
};

// The active effect layer as the layers palette answers ('GELY', 1); none when it is no effect.
VoEffectLayer* ActiveEffectLayer();
// The folder name of an effect's presets: its display name with '\', '/' and ':' made '-'.
VoString PresetFolderNameOf(VoEffectLayer& effect);
