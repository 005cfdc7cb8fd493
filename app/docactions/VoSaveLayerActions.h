// Saving a group of the active document's layers as one picture: the selected layers, a colour group,
// a keyword group or the visible layers, composed by the layers palette (the action's target). The plain
// save writes whatever image format the chosen name's extension is registered for; the brush save always
// writes PNG.
#pragma once

#include <vector>

#include "core/actions/VoActionStreamable.h"
#include "document/render/VoRenderRequest.h"

class VoLayerView;
class VoSaveDialog;
class VoStreamer;

// ('FILE', 41) colour group, 42 keyword group, 43 visible layers, 45 selected layers.
class VoSaveLayerActions : public VoActionStreamable {
public:
    VO_CLASS_NAME("VoSaveLayerActions")
    void Execute(void* sender, VoID type, int32_t id, VoActionData* data) override;
    VoActionStreamable* Clone() const override { return new VoSaveLayerActions(*this); }
};

// ('FILE', 51) colour group, 52 keyword group, 53 visible layers, 54 selected layers, as PNG brushes.
class VoSaveLayerAsBrushActions : public VoActionStreamable {
public:
    VO_CLASS_NAME("VoSaveLayerAsBrushActions")
    void Execute(void* sender, VoID type, int32_t id, VoActionData* data) override;
    VoActionStreamable* Clone() const override { return new VoSaveLayerAsBrushActions(*this); }
};

// The composite of the group (0 colour, 1 keyword, 2 visible, 3 selected) and its default-name suffix;
// null for a payload of the wrong kind or a group without layers.
VoImagePtr ComposeLayerGroup(VoLayerView& palette, int group, VoID type, int32_t id, VoActionData* data);

// Runs the save dialog with the file types and, on confirmation, writes the image to the chosen file
// through the writer (or, without one, the streamer registered for the chosen extension). Nothing is
// created when there is no writer; a failed write leaves a file already there as it was.
void SaveImageWithDialog(const VoString& title, const VoString& defaultPath,
                         const std::vector<VoString>& filters, VoImage& image, VoStreamer* writer);

// The base folder as a folder path, ending in a separator.
VoString BaseFolderPath();
