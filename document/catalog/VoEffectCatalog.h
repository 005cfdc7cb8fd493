// The prototypes of the effect kinds that menus and the layers palette offer: one default instance of
// each kind, registered at start-up, and the group names the menus list them under.
#pragma once

#include <vector>

#include "core/VoTypes.h"
#include "document/layers/VoEffectLayer.h"
#include "platform/VoSmartPtr.h"

using VoEffectPrototypeList = std::vector<VoSmartPtr<VoEffectLayer>>;
using VoGroupNameList = std::vector<VoString>;

// The lighting effects and the adornment and overlay layers.
VoEffectPrototypeList& EffectPrototypes();
// The selection layer.
VoEffectPrototypeList& SelectionLayerPrototypes();
// The kinds of the filter menu: no kind registers here, so the list stays empty.
VoEffectPrototypeList& FilterPrototypes();
// The adjustment and photo layers.
VoEffectPrototypeList& SpecialLayerPrototypes();
VoGroupNameList& EffectGroupNames();
VoGroupNameList& FilterGroupNames();

// Appends a prototype (the list adds its reference).
void AddPrototype(VoEffectPrototypeList& list, VoEffectLayer* prototype);
// Whether the effect's panel file is in the panel folder the shipped settings name, below the settings'
// folder or the program's: a kind offered without it would open no panel. For the late start-up.
bool EffectInterfaceFileExists(const VoEffectLayer& effect);
// For each kind's late start-up function: appends the prototype only when its panel file exists.
void AddOfferedPrototype(VoEffectPrototypeList& list, VoEffectLayer* prototype);
// A prototype of exactly that run-time class name.
bool PrototypeListHasClass(const VoEffectPrototypeList& list, const VoString& className);
// Over the effect, selection, filter and special lists.
bool IsPrototypeClassRegistered(const VoString& className);
// The first prototype of that display name, or null.
VoEffectLayer* FindEffectByName(const VoEffectPrototypeList& list, const VoString& displayName);
// Ascending by display name; prototypes of equal names keep their order.
void SortEffectsByName(VoEffectPrototypeList& list);
// Empties names, then inserts every prototype's group name in list order.
void CollectEffectGroupNames(const VoEffectPrototypeList& list, VoGroupNameList& names);
// Keeps names ascending and free of duplicates. Bytes compare as signed characters, and of two names
// one of which begins the other, the longer comes first.
void InsertUniqueSorted(VoGroupNameList& names, const VoString& name);
// The name of an effect's preset folder below "Effect Presets\": the display name, with each '/' and
// '\' (which would reach into another folder) and each ':' turned into '-'.
VoString EffectPresetFolderName(const VoString& displayName);
