#include "ui/controls/effecttab/VoEffectToolBars.h"

#include "core/actions/VoActionData.h"
#include "core/actions/VoActionHandler.h"
#include "document/layers/VoEffectLayer.h"
#include "ui/messages/UiMessages.h"

namespace {

// Panels whose bar has another name; every other panel's bar is named after the panel file.
const struct {
    const char* panel;
    const char* toolBar;
} kOwnNames[] = {
    {"PixieDust.iqu", "FairyDust"},
    {"SurfaceLight.iqu", "PerspectiveLight"},  // the perspective light's panel
    {"SpotLight.iqu", "SurfaceLight"},         // the surface light's panel
    {"AdornmentLayer.iqu", "PhotoLayer"},
    {"KelOverlay.iqu", "PhotoLayer"},
};

// Panels of layers no canvas tool shapes.
const char* const kWithout[] = {"AdjustmentLayer.iqu"};

}  // namespace

VoString ToolBarOfPanel(const VoString& panelFile) {
    for (const auto& row : kOwnNames)
        if (panelFile == row.panel) return row.toolBar;
    for (const char* panel : kWithout)
        if (panelFile == panel) return VoString();
    const VoString extension = ".iqu";
    if (panelFile.size() <= extension.size() ||
        panelFile.compare(panelFile.size() - extension.size(), extension.size(), extension) != 0)
        return VoString();
    return panelFile.substr(0, panelFile.size() - extension.size());
}

void ShowEffectToolBar(VoEffectLayer* effect) {
    VoActionHandler& handler = VoActionHandler::Get();
    VoSmartPtr<VoInt32ActionData> all(new VoInt32ActionData(0, true));
    handler.SendAction(toolbar_msg::kCloseAll, all.Get());
    const VoString name = effect ? ToolBarOfPanel(effect->PanelFileNameRef()) : VoString();
    if (name.empty()) return;
    VoSmartPtr<VoStringActionData> bar(new VoStringActionData(name));
    handler.Send(toolbar_msg::kShow, *bar);
}
