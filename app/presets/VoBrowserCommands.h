// The palette's commands that open the file browser in a window of its own: the preset browser on a
// category or on the layer presets, and the map browser on the texture, environment, bump and reflection
// maps. The window comes from the interface file a path preference names; ('KeSw', 4011) hands it to
// the browser, then ('KeTr', 8) or ('KeTr', 6) says where to start. Everything goes out from the sender.
#pragma once

#include <cstdint>

class VoActionData;
class VoLayerView;

// effects_msg::kBrowseTextureMaps, kBrowseEnvironmentMaps, kBrowseBumpMaps and kBrowseReflectionMaps.
void OpenMapBrowser(void* sender, int32_t command);
// effects_msg::kBrowsePresets ('KelP') and kBrowsePresetsOther ('KerP'), with a pair of texts passed on;
// nothing without one.
void OpenPresetBrowser(void* sender, int32_t command, VoActionData* data);
// effects_msg::kBrowseLayerPresets, and kAddLayerPreset, which sets the palette's add mode first.
void OpenLayerPresetBrowser(VoLayerView& palette, void* sender, bool adding);
