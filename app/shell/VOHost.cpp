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

VoString CommandLineFile(int argc, char** argv) {
    if (argc < 2 || !argv[1]) return VoString();
    VoString file = argv[1];
    if (file.size() >= 2 && file.front() == '"' && file.back() == '"') file = file.substr(1, file.size() - 2);
    return file;
}
