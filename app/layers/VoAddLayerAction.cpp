/*
 * Turns actions into calls on the layers palette: two add a ready layer, one adds a picture, and
 * the last replays an effect. The layer and revert actions find the palette by casting their
 * target, so a target of another class makes them do nothing; the image action holds its palette
 * directly. The revert action works in two steps: it notes a name and a path when an effect or
 * preset is chosen, and uses them when the effect is asked for again.
 */
#include "app/layers/VoAddLayerAction.h"

#include "app/layers/VoLayerView.h"
#include "app/presets/VoLayerPresets.h"
#include "core/actions/TakePayload.h"
#include "core/actions/VoActionHandler.h"
#include "core/actions/VoStringPairActionData.h"
#include "core/registry/ClassRegistry.h"
#include "document/layers/VoAddImageActionData.h"
#include "document/layers/VoAddLayerActionData.h"
#include "document/messages/DocumentMessages.h"

VO_REGISTER_CLASS(VoAddLayerAction)
VO_REGISTER_CLASS(VoAddLayerBeforeAction)
VO_REGISTER_CLASS(VoRevertQuillonAction)

namespace {

VoLayerView* PaletteOf(const VoActionStreamable& action) {
    return dynamic_cast<VoLayerView*>(action.GetTarget());
}

}  // namespace

void VoAddLayerAction::Take(void*, VoAddLayerActionData& added) {
    VoLayerView* palette = PaletteOf(*this);
    if (!palette || !added.GetLayer()) return;
    // Holds the layer through a pointer of its own while the palette works on it.
    VoLayerPtr layer;
    layer = added.GetLayer();
    palette->AddLayer(layer.Get(), added.GetFlag(1), added.GetFlag(2), added.GetFlag(3), true, true, true);
}

void VoAddLayerBeforeAction::Take(void*, VoAddLayerActionData& added) {
    VoLayerView* palette = PaletteOf(*this);
    if (!palette || !added.GetLayer()) return;
    VoLayerPtr layer;
    layer = added.GetLayer();
    palette->InsertLayer(layer.Get(), false, false, true, true, true);
}

void VoAddImageAction::Take(void*, VoAddImageActionData& added) {
    if (!palette_) return;
    const VoSmartPtr<VoImage> image = added.GetImage();
    if (image) palette_->AddImageLayer(image);
}

VoString& VoRevertQuillonAction::LastEffectName() {
    static VoString name;
    return name;
}

VoString& VoRevertQuillonAction::LastPresetPath() {
    static VoString path;
    return path;
}

void VoRevertQuillonAction::Execute(void*, VoID type, int32_t id, VoActionData* data) {
    if (type != effects_msg::kType) return;
    if (id == effects_msg::kChoosePreset.id) {
        TakePayload<VoStringPairActionData>(type, id, data, [](VoStringPairActionData& pair) {
            LastEffectName() = pair.GetString1();
            LastPresetPath() = pair.GetString2();
        });
        return;
    }
    if (id == effects_msg::kAddEffect.id) {
        // An effect added this way has no preset file. Clearing the path stops an earlier preset's
        // file from being loaded for the new name: after ("A", "a.x") and then "B", the replay
        // adds "B" with an empty path.
        TakeLink(effects_msg::kAddEffect, data, [](VoStringActionData& text) {
            LastEffectName() = text.GetString();
            LastPresetPath().clear();
        });
        return;
    }
    if (id != effects_msg::kAddAgain.id || LastEffectName().empty()) return;
    VoLayerView* palette = PaletteOf(*this);
    if (!palette) return;
    // Keeps the palette alive through the sends and the preset loading below, which run other
    // handlers.
    VoSmartPtr<VoLayerView> held;
    held = palette;
    // A layer preset ("Layers") is no effect's preset: it is loaded again, replacing the effect layers.
    if (LastEffectName() == kLayerPresetCategory) {
        const VoString path = LastPresetPath();
        if (path.empty()) return;
        palette->SetAddMode(false);
        LoadLayerPreset(*palette, this, path);
        return;
    }
    // Copies: the sends below may change the remembered texts.
    const VoString name = LastEffectName();
    const VoString path = LastPresetPath();
    VoActionHandler::Get().SendAction(layerview_msg::kRemoveEffects, nullptr);
    palette->AddEffectLayer(name, true, path);
}
