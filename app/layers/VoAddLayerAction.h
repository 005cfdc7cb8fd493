// Actions that hand a finished layer or a bare image to the palette's adding operations, so that senders
// need not know the palette. The two layer actions are listed in the palette's interface file with their
// pairs and aimed at the palette; the image action is made and registered by the palette itself.
#pragma once

#include "core/actions/VoActionStreamable.h"
#include "core/actions/VoTypedAction.h"
#include "document/layers/VoAddImageActionData.h"
#include "document/layers/VoAddLayerActionData.h"

class VoLayerView;

// ('LAYV', 5) in the palette's file: adds the payload's layer as its flags say.
class VoAddLayerAction : public VoTypedAction<VoAddLayerActionData, VoActionStreamable> {
public:
    VO_CLASS_NAME("VoAddLayerAction")
    void Take(void* sender, VoAddLayerActionData& payload) override;
    VoActionStreamable* Clone() const override { return new VoAddLayerAction(*this); }
};

// ('LAYV', 6) in the palette's file: inserts the payload's layer unselected, whatever its flags.
class VoAddLayerBeforeAction : public VoTypedAction<VoAddLayerActionData, VoActionStreamable> {
public:
    VO_CLASS_NAME("VoAddLayerBeforeAction")
    void Take(void* sender, VoAddLayerActionData& payload) override;
    VoActionStreamable* Clone() const override { return new VoAddLayerBeforeAction(*this); }
};

// ('AIAT', 212): the payload's image as a new image layer.
class VoAddImageAction : public VoTypedAction<VoAddImageActionData, VoAction> {
public:
    VO_CLASS_NAME("VoAddImageAction")
    explicit VoAddImageAction(VoLayerView* palette) : palette_(palette) {}
    void Take(void* sender, VoAddImageActionData& payload) override;

private:
    VoLayerView* palette_;  // the palette removes its registrations before it goes
};

// Remembers the last effect added from a menu or a preset and puts it back in its first state on
// ('EFFE', 7): the effect layers go and a fresh one is added, from the same preset file when there was one.
class VoRevertQuillonAction : public VoViewAction {
public:
    VO_CLASS_NAME("VoRevertQuillonAction")
    void Execute(void* sender, VoID type, int32_t id, VoActionData* data) override;
    VoActionStreamable* Clone() const override { return new VoRevertQuillonAction(*this); }

    // Shared by every revert action, for the whole run.
    static VoString& LastEffectName();
    static VoString& LastPresetPath();
};
