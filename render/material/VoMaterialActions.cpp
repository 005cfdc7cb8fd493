// The material panel's actions: each id sets the member its control edits, in the material's units;
// map buttons choose a map's kind and picture; every call ends with the resets, drops and the render
// request that its group asked for.
#include <algorithm>
#include <cmath>

#include "core/actions/TakePayload.h"
#include "core/actions/VoActionHandler.h"
#include "core/actions/VoSpecActionData.h"
#include "core/actions/VoStringPairActionData.h"
#include "core/paths/VoPathFunctions.h"
#include "core/settings/PathPreference.h"
#include "core/settings/VoGlobals.h"
#include "core/settings/VoSettingsRecords.h"
#include "document/layers/VoLayer.h"
#include "document/loading/VoImageLoading.h"
#include "document/messages/DocumentMessages.h"
#include "image/utilities/WrapEdge.h"
#include "render/material/VoMaterialControls.h"
#include "render/shading/MaterialPreviews.h"

using namespace vo_material;

// One of these lives for a single ReceiveAction call. The receiving steps mostly record wishes
// here, and FinishAction carries them out once at the end, after the members are set.
struct VoMaterial::ActionState {
    VoID type;  // the pair being received, for reporting a payload of the wrong kind
    int32_t id;
    // Becomes the caller's answer; the panel refreshes a map's button group only when it is true.
    bool handled = false;
    bool changed = false;  // asks for a re-render
    bool resetReflection = false;
    bool resetBumpTransform = false;
    // Only the reflection and bump maps defer this drop to FinishAction. The environment and
    // texture maps clear their prepared_ entry on the spot, so they have no flag here.
    bool dropPreparedReflection = false;
    bool dropPreparedBump = false;
};

namespace {

// Without globals the result is an empty string, so a label sent from it goes out blank.
VoString LookupString(VoID code) {
    VoGlobals* globals = VoGlobals::Get();
    return globals ? globals->GetString(code) : VoString();
}

// A percentage's share of the 16-bit alpha channel, truncated; out-of-range values stop at the
// channel's ends rather than wrap.
uint16_t AlphaFrom(double scaled) {
    // The negated test also catches NaN, which a plain "scaled <= 0" would let through to a cast
    // with no defined result. In range the cast truncates: 32767.5 gives 32767, while 70000 gives
    // 65535.
    if (!(scaled > 0.0)) return 0;
    return static_cast<uint16_t>(std::min(scaled, 65535.0));
}

// The built-in bump pictures, recognised by their exact names.
uint8_t BuiltInBump(const VoString& name) {
    if (name == "Cloth.jpg") return MaterialChoiceByte(VoBumpMapType::kCloth);
    if (name == "Striated.jpg") return MaterialChoiceByte(VoBumpMapType::kStriated);
    if (name == "Dimpled.jpg") return MaterialChoiceByte(VoBumpMapType::kDimpled);
    // Zero can mean "no match" because none of the choice letters has that code.
    return 0;
}

// The preset number 1, 2, ... of an id in [first, last], else 0.
uint8_t PresetNumber(int32_t id, const VoMessage& first, const VoMessage& last) {
    // Counting from 1 keeps 0 free for "outside the run": the first id gives 1, the id two after
    // it gives 3.
    return id >= first.id && id <= last.id ? static_cast<uint8_t>(id - first.id + 1) : 0;
}

// The choice of a reflection map button (not the file chooser's), else 0.
uint8_t ReflectionButtonValue(int32_t id) {
    switch (id) {
        case msg::kReflectionC.id:
            return MaterialChoiceByte(VoReflectionMapType::kC);
        case msg::kReflectionG.id:
            return MaterialChoiceByte(VoReflectionMapType::kG);
        case msg::kReflectionS.id:
            return MaterialChoiceByte(VoReflectionMapType::kS);
        case msg::kReflectionStreaks.id:
            return MaterialChoiceByte(VoReflectionMapType::kStreaks);
        case msg::kReflectionRings.id:
            return MaterialChoiceByte(VoReflectionMapType::kRings);
        case msg::kReflectionI.id:
            return MaterialChoiceByte(VoReflectionMapType::kI);
        default:
            return PresetNumber(id, msg::kReflectionPresetFirst, msg::kReflectionPresetLast);
    }
}

// The choice of a bump map button (not the file chooser's), else 0.
uint8_t BumpButtonValue(int32_t id) {
    // "None" is the letter 'N', not 0, so callers that test for nonzero take it as a real choice.
    switch (id) {
        case msg::kBumpNone.id:
            return MaterialChoiceByte(VoBumpMapType::kNone);
        case msg::kBumpDimpled.id:
            return MaterialChoiceByte(VoBumpMapType::kDimpled);
        case msg::kBumpStriated.id:
            return MaterialChoiceByte(VoBumpMapType::kStriated);
        case msg::kBumpCloth.id:
            return MaterialChoiceByte(VoBumpMapType::kCloth);
        default:
            return PresetNumber(id, msg::kBumpPresetFirst, msg::kBumpPresetLast);
    }
}

}  // namespace

// Value controls are tried first, and buttons only when no value control owns the id. FinishAction
// runs in every case, and does nothing when no flag was set.
bool VoMaterial::ReceiveAction(VoID type, int32_t id, VoActionData* data) {
    ActionState state{type, id};
    // A true result means only that the id belongs to a value control. Whether the payload was
    // taken is told by state.handled, so a known id can still make ReceiveAction return false.
    if (!ReceiveValue(id, data, state)) ReceiveButton(id, data, state);
    FinishAction(state);
    return state.handled;
}

// The value controls; false for any other id.
bool VoMaterial::ReceiveValue(int32_t id, VoActionData* data, ActionState& state) {
    if (const FloatControl* control = FindFloatControl(id)) {
        TakePayload<VoFloatActionData>(state.type, id, data,
                                       [&](VoFloatActionData& value) { TakeFloat(*control, value, state); });
        return true;
    }
    if (id == kMainOpacity || id == kMainTransparency || id == kDirtAmount) {
        TakePayload<VoFloatActionData>(state.type, id, data, [&](VoFloatActionData& value) {
            // A value of 25 gives a share of about 0.25. As opacity that is 16383 in the alpha
            // channel; as transparency the share is turned round to 0.75 first, giving 49151.
            const double share = static_cast<double>(value.GetValue()) * kHundredth;
            VoStreamingRgba64& color = id == kDirtAmount ? dirt : mainColor;
            color.Value().a = AlphaFrom((id == kMainTransparency ? 1.0 - share : share) * 65535.0);
            state.handled = true;
            // The payload decides whether to render again; the old and new values are not
            // compared.
            state.changed = value.GetUpdate();
        });
        return true;
    }
    if (id == kMainColorControl || id == kDirtColorControl) {
        TakePayload<VoColorActionData>(state.type, id, data, [&](VoColorActionData& value) {
            PxRgba64& color = (id == kDirtColorControl ? dirt : mainColor).Value();
            const PxRgba64& from = value.GetColor();
            // The channels are copied one by one so that alpha stays as it is: it holds the
            // opacity or dirt amount, which other controls set.
            color.r = from.r;
            color.g = from.g;
            color.b = from.b;
            state.handled = true;
            state.changed = value.GetUpdate();
        });
        return true;
    }
    return false;
}

// A value control's member takes the value in its units; what it feeds is made again.
void VoMaterial::TakeFloat(const FloatControl& control, VoFloatActionData& value, ActionState& state) {
    // The conversion is done in double precision and narrowed once, when the member is set.
    const double v = value.GetValue();
    VoMemberTemplate<float>& member = this->*control.member;
    // A value of 40 is stored as 40 for kAsIs, about 0.4 for kPercent and about 0.6 for
    // kInversePercent.
    switch (control.units) {
        case Units::kAsIs:
            member.Set(static_cast<float>(v));
            break;
        case Units::kPercent:
            member.Set(static_cast<float>(v * kHundredth));
            break;
        case Units::kInversePercent:
            member.Set(static_cast<float>(1.0 - v * kHundredth));
            break;
    }
    // The drop happens even when the value equals the old one. The prepared reflection waits for
    // FinishAction, the other two go at once.
    switch (control.stale) {
        case Stale::kReflection:
            state.dropPreparedReflection = true;
            break;
        case Stale::kEnvironment:
            prepared_[kEnvironmentMap] = nullptr;
            break;
        case Stale::kTexture:
            prepared_[kTextureMap] = nullptr;
            break;
        case Stale::kNothing:
            break;
    }
    state.handled = true;
    state.changed = value.GetUpdate();
}

// Transform, bevel and map buttons, choosers, load buttons and chooser folders.
bool VoMaterial::ReceiveButton(int32_t id, VoActionData* data, ActionState& state) {
    // Each map owns a run of six transform buttons and three single ids, all read from its kMaps
    // row, so one loop serves the four maps.
    for (int m = 0; m < kMapCount; ++m) {
        const Map map = static_cast<Map>(m);
        const MapKeys& keys = kMaps[m];
        const int32_t button = id - keys.firstTransform.id;
        // Both bounds are needed, since the difference is negative for ids below the run. An
        // offset of 2 picks 'S' from kTransformButtons.
        if (button >= 0 && button < static_cast<int32_t>(std::size(kTransformButtons))) {
            VoStreamingEnumTemplate<VoMapTransform>& transform = TransformMember(map);
            const auto value =
                MaterialChoice<VoMapTransform>(static_cast<uint8_t>(kTransformButtons[button]));
            // The comparison must come before Set. Pressing the button already in force is
            // handled, but keeps the prepared picture and asks for no render.
            state.changed = transform.Get() != value;
            transform.Set(value);
            if (state.changed) {
                if (map == kReflectionMap)
                    state.dropPreparedReflection = true;
                else if (map == kBumpMap)
                    state.dropPreparedBump = true;
                else
                    prepared_[map] = nullptr;
            }
            state.handled = true;
            return true;
        }
        if (id == keys.chosenFile) {
            ReceiveFileChoice(map, data, state);
            return true;
        }
        if (id == keys.loadButton) {
            ReceiveLoad(map, state);
            return true;
        }
        if (id == keys.folderChoice) {
            // state.changed stays false: a chooser folder is a preference, not part of the
            // material.
            state.handled = ReceiveChooserFolder(map, state.type, id, data);
            return true;
        }
    }

    // Works like the transform run: offset 3 gives 'B'. No prepared picture is dropped for a
    // bevel.
    const int32_t bevel = id - kFirstBevelButton;
    if (bevel >= 0 && bevel < static_cast<int32_t>(std::size(kBevelButtons))) {
        const auto value = MaterialChoice<VoBevelType>(static_cast<uint8_t>(kBevelButtons[bevel]));
        state.changed = bevelType.Get() != value;
        bevelType.Set(value);
        state.handled = true;
        return true;
    }

    // ReflectionButtonValue does not cover the "none" button, so its 'N' is supplied here; 0 lets
    // the id fall through to the bump buttons.
    const uint8_t reflectionValue = id == material_msg::kReflectionNone.id ? 'N' : ReflectionButtonValue(id);
    if (reflectionValue) {
        state.changed = Choice(kReflectionMap) != reflectionValue;
        SetChoice(kReflectionMap, reflectionValue);
        DropPictures(kReflectionMap);
        // All of these hang on a real change, so pressing the current map again keeps the hue,
        // saturation and other adjustments.
        state.resetReflection = state.dropPreparedReflection = state.changed;
        state.handled = true;
        if (id == material_msg::kReflectionNone.id) {
            SendLabelString(kReflectionMap, kMaps[kReflectionMap].noneText);
            return true;
        }
        // The button alone keeps the file; a chooser's pick names a new one.
        if (id == msg::kReflectionG.id)
            TakeOptional<VoStringPairActionData>(state.type, id, data, [&](VoStringPairActionData& pair) {
                reflectionFile.Set(pair.GetString2());
            });
        // This is sent before FinishAction runs. If the press comes back, it is a nested
        // ReceiveAction with an ActionState of its own, which finishes before this one.
        PressFirstTransform(kReflectionMap);
        // Made afresh on every press.
        if (id == msg::kReflectionStreaks.id) MakeStreakPreview(pictures_[kReflectionMap], 200, 200);
        if (id == msg::kReflectionRings.id) MakeRingPreview(pictures_[kReflectionMap], 200, 200);
        return true;
    }

    if (const uint8_t bumpValue = BumpButtonValue(id)) {
        // Only the render and the drop depend on a change; unlike the reflection map, the
        // transform goes back to 'U' on every press.
        state.changed = state.dropPreparedBump = Choice(kBumpMap) != bumpValue;
        SetChoice(kBumpMap, bumpValue);
        DropPictures(kBumpMap);
        state.resetBumpTransform = true;
        state.handled = true;
        if (id == msg::kBumpNone.id) SendLabelString(kBumpMap, kMaps[kBumpMap].noneText);
        return true;
    }

    if (id == msg::kEnvironmentNone.id || id == msg::kTextureNone.id) {
        const Map map = id == msg::kEnvironmentNone.id ? kEnvironmentMap : kTextureMap;
        const uint8_t none = 'N';
        state.changed = Choice(map) != none;
        SetChoice(map, none);
        DropPictures(map);
        // Numbered presets and the file kind both name their picture through this member, so
        // "none" empties it.
        FileMember(map).Set(VoString());
        SendLabelString(map, kMaps[map].noneText);
        // FinishAction has no transform reset for these two maps, so their return to 'U' rests on
        // this press coming back.
        PressFirstTransform(map);
        state.handled = true;
        return true;
    }

    const uint8_t environmentPreset =
        PresetNumber(id, msg::kEnvironmentPresetFirst, msg::kEnvironmentPresetLast);
    const uint8_t texturePreset = PresetNumber(id, msg::kTexturePresetFirst, msg::kTexturePresetLast);
    if (environmentPreset || texturePreset) {
        TakePayload<VoStringPairActionData>(state.type, id, data, [&](VoStringPairActionData& pair) {
            const Map map = environmentPreset ? kEnvironmentMap : kTextureMap;
            const uint8_t n = environmentPreset ? environmentPreset : texturePreset;
            state.changed = Choice(map) != n;
            SetChoice(map, n);
            DropPictures(map);
            // The folder path ends in its separator; none is inserted.
            FileMember(map).Set(PreferencePath(kMaps[map].presetFolder) + pair.GetString2());
            PressFirstTransform(map);
            state.handled = true;
        });
        return true;
    }
    // No flag was set on this way out, so the action ends as not handled.
    return false;
}

// The map takes its file value, with the resets and drops of a map change.
void VoMaterial::TakeFileValue(Map map, ActionState& state) {
    // The value is 'U' for the reflection and bump maps and 'C' for the environment and texture
    // maps.
    SetChoice(map, kMaps[map].fileValue);
    if (map == kReflectionMap) {
        state.resetReflection = state.dropPreparedReflection = true;
    } else if (map == kBumpMap) {
        state.resetBumpTransform = state.dropPreparedBump = true;
    } else {
        prepared_[map] = nullptr;
    }
}

void VoMaterial::ReceiveFileChoice(Map map, VoActionData* data, ActionState& state) {
    // Set before anything can fail, so a missing pick or a failed load still counts as handled and
    // asks for a render.
    state.handled = state.changed = true;
    TakeFileValue(map, state);
    // Without a pick the map still takes its file kind, keeping the file it had.
    CP_FileSpec spec;
    if (TakeOptional<VoSpecActionData>(state.type, state.id, data, [&](VoSpecActionData& chosen) {
            spec = chosen.GetSpec();
        }) != VoTaken::kTaken)
        return;
    const VoString own = spec.NameString();
    if (own.empty()) return;
    if (map == kBumpMap)
        if (const uint8_t builtIn = BuiltInBump(own)) {
            // Replaces the file value set just above: picking "Cloth.jpg" ends as 'C', with no
            // path stored. The resets of the file change still apply.
            SetChoice(kBumpMap, builtIn);
            DropPictures(kBumpMap);
            return;
        }
    VoSmartPtr<VoImage> picture;
    VoString path;
    // On failure the file member and picture keep what they had.
    if (!LoadImageFromFile(picture, spec, &path)) return;
    RelativizePathToFolder(path, kMaps[map].relativeFolder);
    FileMember(map).Set(path);
    lastFiles_[map] = path;
    // The edge is added before the picture is stored, and for bump maps only.
    if (map == kBumpMap) AppendWrapEdge(*picture);
    pictures_[map] = picture;
}

void VoMaterial::ReceiveLoad(Map map, ActionState& state) {
    state.handled = state.changed = true;
    TakeFileValue(map, state);
    VoSmartPtr<VoImage> picture;
    VoString own, path;
    // The kind has already changed by now; without a loaded image the path, picture and label stay
    // as they were.
    if (AskAndLoadImage(picture, own, &path, true)) {
        FileMember(map).Set(path);
        lastFiles_[map] = path;
        if (map == kBumpMap) AppendWrapEdge(*picture);
        pictures_[map] = picture;
        SendLabel(map, own);
    }
    // The bump map needs no press, because TakeFileValue has asked FinishAction to reset its
    // transform.
    if (map != kBumpMap) PressFirstTransform(map);
}

bool VoMaterial::ReceiveChooserFolder(Map map, VoID type, int32_t id, VoActionData* data) {
    VoGlobals* globals = VoGlobals::Get();
    if (!globals) return false;
    return TakePayload<VoStringActionData>(type, id, data, [&](VoStringActionData& text) {
        // A missing folder preference is made, empty, in the primary settings.
        auto* folder = EnsurePathPreference(globals, kMaps[map].chooserFolder);
        if (!folder) return false;
        folder->path = text.GetString();
        return true;
    });
}

// Resets and drops come before the render request, so whatever answers that request finds the
// final values and no stale prepared picture.
void VoMaterial::FinishAction(const ActionState& state) {
    VoActionHandler& handler = VoActionHandler::Get();
    if (state.resetReflection) {
        hue.Set(hue.GetDefault());
        sat.Set(sat.GetDefault());
        lum.Set(lum.GetDefault());
        softness.Set(softness.GetDefault());
        mapTransform.Set(VoMapTransform::kU);
        // The members were set directly rather than through their controls, so each control is
        // refreshed to match.
        for (const VoMessage& control : {msg::kReflectionHue, msg::kReflectionSat, msg::kReflectionLum,
                                         msg::kReflectionSoftness, msg::kReflectionTransform})
            handler.Refresh(nullptr, control);
    }
    if (state.resetBumpTransform) {
        bumpTransform.Set(VoMapTransform::kU);
        handler.Refresh(nullptr, msg::kBumpTransform);
    }
    if (state.dropPreparedReflection) prepared_[kReflectionMap] = nullptr;
    if (state.dropPreparedBump) prepared_[kBumpMap] = nullptr;
    // With notify_ off, the resets and drops above still happen; only the dirty mark, the render
    // request and the recorded step are left out.
    if (state.changed && notify_) {
        if (dirtyTarget_) dirtyTarget_->SetDirty(true, true);
        handler.SendActionFrom(this, docview_msg::kRenderAgain, nullptr);
        handler.SendFrom(this, edit_msg::kRecordStep);
    }
}

void VoMaterial::SendLabel(Map map, const VoString& text) {
    VoSmartPtr<VoActionData> payload(new VoStringActionData(text));
    VoActionHandler::Get().SendActionFrom(this, kMaps[map].label, payload.Get());
}

void VoMaterial::SendLabelString(Map map, VoID stringId) {
    SendLabel(map, LookupString(stringId));
}

// The map's transform group shows 'U'; through the panel links the press also comes back here.
void VoMaterial::PressFirstTransform(Map map) {
    VoSmartPtr<VoActionData> press(new VoBoolActionData(true, true));
    VoActionHandler::Get().SendActionFrom(this, kMaps[map].firstTransform, press.Get());
}
