// The layer set of a document: the root group's direct sub-layers that are neither a background ('BASE')
// nor the document's mask layer ('MskL'), each with whatever lies inside it. Undo steps, the memory
// buttons and layer presets keep it as one text stream: the layer count, then one interface record
// described "Effect Preset" per layer, the bottom one first.
#pragma once

#include <cstdint>
#include <vector>

#include "core/streaming/VoMemoryStream.h"
#include "document/layers/VoLayer.h"

// Whether a direct sub-layer of the root belongs to the set.
bool IsInLayerSet(const VoLayer& layer);
// The set's layers, bottom one first.
VoLayerList CollectLayerSet(const VoLayer& root);
// The root's set written at the stream's position in the text encoding: the count, then the records.
void WriteLayerSet(VoStream& stream, const VoLayer& root);
// A new memory stream of the root's set, at position 0.
VoSmartPtr<VoMemoryStream> WriteLayerSetStream(const VoLayer& root);
// The layer's position among the set's layers from the bottom: the set layers up to and including it,
// minus one. A fixed layer gives the nearest set layer below it (-1 when there is none); a layer that is
// not a direct sub-layer of the root, or none, gives 0.
int32_t LayerSetIndexOf(const VoLayer& root, const VoLayer* layer);
// The document's own layer classes and every effect prototype's class: the only names a stored set may
// construct.
bool IsRegisteredLayerClass(const VoString& className);
// Every layer of a set stream, read from position 0. All or nothing: a count that is no number or is
// negative, a record of a class that is no registered layer class (refused before it is constructed), a
// record cut short, or a reader that throws gives false and an empty list.
bool ReadLayerSetStream(VoStream& stream, VoLayerList& out);
// A layer preset file: the same layout, read leniently. Records of classes that are no registered layer
// class are skipped unbuilt and their class names appended to missing, in the order met; reading stops
// at a record that yields no layer or is cut short, keeping the layers read before it. False (and
// nothing read) only when the count is no number or is negative.
bool ReadLayerPresetStream(VoStream& stream, VoLayerList& out, std::vector<VoString>& missing);
// Takes the root's set out and puts the layers on top of what remains, in order, each directly above the
// one before. Each added layer is dirty over its whole bounds; until it renders it shows the picture of
// the layer it replaces (the same class and name at the same place).
void ReplaceLayerSet(VoLayer& root, const VoLayerList& layers);
