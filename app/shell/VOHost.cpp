/*
 * Passes pictures between a host-mode run and the shared exchange state: the picture is fetched
 * through the exchange file, while a result is only parked in that state until EndHostRun writes
 * it out.
 */
#include "app/shell/VOHost.h"

#include "app/docview/VoTransparencyMask.h"
#include "app/shell/VoHostExchange.h"
#include "platform/CP_PickColor.h"

VOHost::VOHost() {
    SetCurrent(this);
}

VOHost::~VOHost() = default;

bool VOHost::GetHostPicture(VoImagePtr&, VoImagePtr&, uint8_t&) {
    return false;
}

bool VOHost::SetHostResult(const VoImagePtr&, const VoImagePtr&) {
    return false;
}

bool VOHost::ChooseColor(CP_RGBColor& color) {
    PickColor(color);
    return false;
}

bool VOHostApp::GetHostPicture(VoImagePtr& picture, VoImagePtr& mask, uint8_t& mode) {
    ReadHostImageFile(true, picture, mask);
    VoHostExchangeState& state = HostExchange();
    mode = state.mode;
    // A result left here from before would be picked up by EndHostRun as this run's answer.
    state.resultPicture = nullptr;
    state.resultMask = nullptr;
    if (!mask && picture) mask = MakeTransparencyMask(picture.Get());
    return true;
}

bool VOHostApp::SetHostResult(const VoImagePtr& picture, const VoImagePtr& mask) {
    VoHostExchangeState& state = HostExchange();
    state.resultPicture = picture;
    state.resultMask = mask;
    return true;
}

std::vector<VoString> CommandLineFiles(int argc, char** argv) {
    std::vector<VoString> files;
    for (int i = 1; i < argc && argv[i]; ++i) {
        VoString file = argv[i];
        // The length check leaves a lone quote as it stands; "" shrinks to nothing and is dropped
        // below, and "a b.png" (9 characters) keeps the 7 from index 1.
        if (file.size() >= 2 && file.front() == '"' && file.back() == '"') file = file.substr(1, file.size() - 2);
        if (!file.empty()) files.push_back(file);
    }
    return files;
}
