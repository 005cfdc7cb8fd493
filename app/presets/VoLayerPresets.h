// Layer presets: every effect layer of the document in one file (the layer-set layout of undo steps and
// memory entries) with a preview beside it, saved through the save dialog ('EFFE', 23) or under the name
// set by ('EFFE', 22) ('EFFE', 24), and loaded when the browser's choice names the category "Layers"
// ('EFFE', 6), replacing the document's effect layers or adding to them.
#pragma once

#include <vector>

#include "core/VoTypes.h"

class VoLayerView;

inline constexpr const char* kLayerPresetCategory = "Layers";

void SaveLayerPresetWithDialog();
void SaveLayerPresetNamed();
// What it sends goes out from the sender. Reads the whole file before the document changes: a missing 'EFPR'
// or a file that does not open or read leaves the layers as they are. Either way the memory entries are
// emptied, ('DOCV', 103) false is sent and the add mode ends.
void LoadLayerPreset(VoLayerView& palette, void* sender, const VoString& path);
// The missing-effects window ('misL'), with the class names in two texts: the first six, then the rest.
void ShowMissingEffects(void* sender, const std::vector<VoString>& missing);
