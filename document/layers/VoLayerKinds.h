// The kind codes that the object format does not carry, given back to layers read from a stream.
#pragma once

class VoLayer;

// A plain layer read with sub-layers is a group ('GRUP') again, below and including the layer.
void RestoreGroupKinds(VoLayer& layer);
// A document's layers: groups as above, and each plain image layer directly in the root is a picture
// layer ('BASE'), as every one the program puts there is (the opened photo, new and condensed layers).
// Without it a reopened document's photo counted as an effect layer: written into layer presets and
// snapshots, and given a movable row.
void RestoreDocumentKinds(VoLayer& root);
