// The stored effect list a host-mode run hands the plug-in and gets back: the count of effect layers,
// then one "Effect Preset" record each, in the text encoding.
#pragma once

#include "core/streaming/VoMemoryStream.h"
#include "document/layers/VoLayer.h"

// The root's direct sub-layers other than the background and the mask layer, each marked not
// selected, as a new stream at position 0.
VoSmartPtr<VoMemoryStream> WriteStoredEffectList(VoLayer& root);
// The effect layers of the list, each not selected and dirty over its whole bounds. Only effect layer
// classes are built (others are refused before construction and skipped); reading ends at the count or
// at the first record that does not read.
VoLayerList ReadStoredEffectList(VoMemoryStream& list);
