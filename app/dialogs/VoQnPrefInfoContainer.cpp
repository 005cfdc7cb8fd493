#include "app/dialogs/VoQnPrefInfoContainer.h"

#include <cstdio>

#include "app/dialogs/VoDialogChoices.h"
#include "app/dialogs/VoDialogWindows.h"
#include "app/dialogs/VoPrefsDialogAction.h"
#include "app/dialogs/VoTintPreference.h"
#include "app/docview/VoDocumentView.h"
#include "app/messages/AppMessages.h"
#include "core/actions/VoActionHandler.h"
#include "core/actions/VoActionIDActionData.h"
#include "core/registry/ClassRegistry.h"
#include "core/settings/VoGlobals.h"
#include "core/settings/VoPreferenceObj.h"
#include "core/settings/VoSettingsRecords.h"
#include "document/images/VoProxy.h"
#include "document/layers/VoSkinActionData.h"
#include "ui/windows/VoWin.h"

VO_REGISTER_CLASS(VoQnPrefInfoContainer)

namespace {

template <class T>
T* Find(VoID code) {
    VoGlobals* g = VoGlobals::Get();
    return g ? dynamic_cast<T*>(g->FindPreference(code)) : nullptr;
}

VoBoolPreferenceObj* Bool(VoID code) {
    return Find<VoBoolPreferenceObj>(code);
}

bool ReadBool(VoActionData* data, bool& value) {
    auto* b = dynamic_cast<VoBoolActionData*>(data);
    if (b) value = b->GetBool();
    return b != nullptr;
}

VoSmartPtr<VoActionData> BoolData(bool value) {
    return VoSmartPtr<VoActionData>(new VoBoolActionData(value, true));
}

VoSmartPtr<VoActionData> Choice(VoMessage message) {
    return VoSmartPtr<VoActionData>(new VoActionIDActionData(message.type, message.id));
}

// The timed delays of the delay choices, in seconds.
constexpr int32_t kDelays[prefs_msg::kDelayCount] = {0, 2, 4, 6, 8, 1};
// The proxy sizes of the proxy size choices.
constexpr int32_t kProxySizes[prefs_msg::kProxySizeCount] = {1024, 800, 640, 512, 0};

int32_t DelayChoice(int32_t id) {
    const int32_t k = id - prefs_msg::kFirstDelay.id;
    return k >= 0 && k < prefs_msg::kDelayCount ? k : -1;
}

int32_t ProxySizeChoice(int32_t id) {
    const int32_t k = id - prefs_msg::kFirstProxySize.id;
    return k >= 0 && k < prefs_msg::kProxySizeCount ? k : -1;
}

struct Flavor {
    int32_t id;
    int32_t hue;  // degrees
    float tintHue;
    float sat;
};
constexpr float kSat = 0.7f;
const Flavor kFlavors[] = {
    {205, -105, -105 / 360.0f, kSat},
    {230, -30, -30 / 360.0f, kSat},
    {250, -50, -50 / 360.0f, kSat},
    {260, -160, -160 / 360.0f, kSat},
    {275, -75, -75 / 360.0f, kSat},
    {305, 105, 105 / 360.0f, kSat},
    {330, 130, 130 / 360.0f, kSat},
    {340, 40, 40 / 360.0f, kSat},
    {350, 150, 150 / 360.0f, kSat},
    {375, 175, 175 / 360.0f, kSat},
    {378, 78, 78 / 360.0f, kSat},
    {379, 0, -0.4722f, 0.17f},
    {380, 0, 0.0f, 0.5f},
    {1111, 0, 0.0f, 1.0f},
};

const Flavor* FindFlavor(int32_t id) {
    for (const Flavor& f : kFlavors)
        if (f.id == id) return &f;
    return nullptr;
}

// The texture tile of ids 501 ... 514 and 601 ... 614; 0 for any other id. Two pairs are swapped and
// the last of each row is a tile of its own.
VoID TextureTile(int32_t id) {
    const int32_t row = id / 100, n = id % 100;
    if ((row != 5 && row != 6) || n < 1 || n > 14) return 0;
    if (row == 5 && n == 14) return FourCC("QNDc");
    int32_t number = n;
    if (n == 12) number = 13;
    if (n == 13) number = 12;
    char code[5];
    std::snprintf(code, sizeof(code), "%s%02d", row == 5 ? "TE" : "Tc", static_cast<int>(number));
    return FourCC(code);
}

}  // namespace

VoQnPrefInfoContainer::VoQnPrefInfoContainer() {
    if (auto* warn = Bool(FourCC("Warn"))) warn_ = warn->GetValue();
    if (auto* last = Find<VoInt32PreferenceObj>(FourCC("PrTi"))) lastDelay_ = last->GetValue();
    if (auto* pixels = Bool(FourCC("InPI"))) sizeInPixels_ = pixels->GetValue();
    if (auto* render = Find<VoInt32Preference>(FourCC("REND"))) renderDelay_ = render->GetValue();
    if (VoProxy* proxy = VoProxy::GetCurrent()) proxyOn_ = proxy->IsEnabled();
    if (auto* size = Find<VoInt32PreferenceObj>(FourCC("PrxS"))) proxySize_ = size->GetValue();
    if (auto* tips = Bool(FourCC("ToTp"))) toolTips_ = tips->GetValue();
    if (IsHostMode()) {
        SendFromHere(uisetup_msg::kSetup5, nullptr);
    } else if (auto* flPl = Bool(FourCC("FlPl"))) {
        flPl_ = flPl->GetValue();
    }
    if (auto* inPl = Bool(FourCC("InPl"))) {
        inPl_ = inPl->GetValue();
        inPlPresent_ = true;
        VoSmartPtr<VoActionData> value = BoolData(inPl_);
        SendFromHere(infobar_msg::kShowSizeRead, value.Get());
    }
    if (auto* flavor = Find<VoInt32Preference>(FourCC("Flav"))) flavorHue_ = flavor->GetValue();
}

VoView* VoQnPrefInfoContainer::Clone() {
    auto* copy = new VoQnPrefInfoContainer();
    copy->CopyViewPart(*this);
    copy->path_ = path_.Get();
    copy->renderDelay_ = renderDelay_;
    copy->lastDelay_ = lastDelay_;
    copy->flavorHue_ = flavorHue_;
    copy->proxyOn_ = proxyOn_;
    copy->toolTips_ = toolTips_;
    copy->flPl_ = flPl_;
    copy->inPl_ = inPl_;
    copy->inPlPresent_ = inPlPresent_;
    copy->sizeInPixels_ = sizeInPixels_;
    copy->warn_ = warn_;
    copy->proxySize_ = proxySize_;
    return copy;
}

void VoQnPrefInfoContainer::SendFromHere(VoMessage message, VoActionData* data) {
    VoActionHandler::Get().SendActionFrom(this, message, data);
}

bool VoQnPrefInfoContainer::ApplyActionData(VoID, int32_t id, VoActionData* data) {
    bool flag = false;
    // A radio box turned off by its group reports false on its own pair: that is no choice.
    const bool deselected = IsDeselection(data);
    switch (id) {
        case prefs_msg::kCancel.id: {
            VoSmartPtr<VoActionData> zero(new VoInt32ActionData(0, true));
            SendFromHere(prefs_msg::kClose, zero.Get());
            return true;
        }
        case prefs_msg::kOK.id:
            Commit();
            return true;
        case prefs_msg::kRenderAtOnce.id:
        case prefs_msg::kRenderAtOnceToo.id:
            if (ReadBool(data, flag) && flag) renderDelay_ = -1;
            return true;
        case prefs_msg::kRenderTimed.id:
            if (ReadBool(data, flag) && flag) renderDelay_ = lastDelay_;
            return true;
        case prefs_msg::kProxy.id:
            ReadBool(data, proxyOn_);
            return true;
        case prefs_msg::kToolTips.id:
            ReadBool(data, toolTips_);
            return true;
        case prefs_msg::kWarnings.id:
            if (ReadBool(data, warn_))
                if (auto* warn = Bool(FourCC("Warn"))) warn->SetValue(warn_);
            return true;
        case prefs_msg::kFurther.id:
            OpenFurtherDialog();
            return true;
        case prefs_msg::kAbout.id:
            OpenAboutWindow();
            return true;
        case prefs_msg::kShowFileName.id:
            ReadBool(data, flPl_);
            return true;
        case prefs_msg::kShowSize.id:
            ReadBool(data, inPl_);
            return true;
        case infobar_msg::kSizeInInches.id:
        case infobar_msg::kSizeInPixels.id:
            if (deselected) return true;
            sizeInPixels_ = id == infobar_msg::kSizeInPixels.id;
            if (auto* pixels = Bool(FourCC("InPI"))) pixels->SetValue(sizeInPixels_);
            return true;
        case prefs_msg::kSecondSkin.id:
            if (auto* skin = Find<VoMainSkinPreference>(FourCC("MSKN"))) {
                skin->SetSkinID(FourCC("SK2L"));
                if (VoGlobals* g = VoGlobals::Get()) g->LoadSkin();
                ShowNewTint(*this);
            }
            return true;
        default:
            break;
    }
    if (const int32_t k = DelayChoice(id); k >= 0) {
        if (!deselected) lastDelay_ = renderDelay_ = kDelays[k];
        return true;
    }
    if (const int32_t k = ProxySizeChoice(id); k >= 0) {
        if (!deselected) proxySize_ = kProxySizes[k];
        return true;
    }
    if (FindFlavor(id)) {
        ChooseFlavor(id);
        return true;
    }
    if (TextureTile(id) != 0) {
        ChooseTexture(id);
        return true;
    }
    return false;
}

void VoQnPrefInfoContainer::ChooseFlavor(int32_t id) {
    const Flavor* f = FindFlavor(id);
    flavorHue_ = f->hue;
    VoColorAdjustmentObj* tint = FindInterfaceTint();
    if (!tint) return;
    SetTintHueAndSat(*tint, f->tintHue, f->sat);
    ShowNewTint(*this);
}

void VoQnPrefInfoContainer::ChooseTexture(int32_t id) {
    const VoID tile = TextureTile(id);
    if (auto* texture = Find<VoIDPreferenceObj>(FourCC("PRET"))) texture->SetID(tile);
    VoSmartPtr<VoActionData> tiles(new VoSkinActionData(VoSkinTileIds{tile}));
    VoActionHandler::Get().SendAction(desktop_texture_msg::kChosen, tiles.Get());
}

void VoQnPrefInfoContainer::Commit() {
    VoSmartPtr<VoActionData> zero(new VoInt32ActionData(0, true));
    if (renderDelay_ == -1) {
        SendFromHere(shell_msg::kRenderAtOnce, zero.Get());
        // Timed rendering chosen next time starts at once.
        lastDelay_ = 0;
    } else {
        SendFromHere(shell_msg::kRenderAfterDelay, zero.Get());
    }
    if (auto* last = Find<VoInt32PreferenceObj>(FourCC("PrTi"))) last->SetValue(lastDelay_);
    if (auto* render = Find<VoInt32Preference>(FourCC("REND"))) render->SetValue(renderDelay_);
    if (VoProxy* proxy = VoProxy::GetCurrent()) proxy->SetEnabled(proxyOn_);
    VoProxy::StoreSetting(proxyOn_);
    if (auto* size = Find<VoInt32PreferenceObj>(FourCC("PrxS"))) size->SetValue(proxySize_);
    if (auto* tips = Bool(FourCC("ToTp"))) tips->SetValue(toolTips_);
    const bool documentOpen = VoDocumentView::GetActiveDocumentOfView() != nullptr;
    const struct {
        VoID code;
        bool value;
        VoMessage notice;
    } switches[] = {{FourCC("InPl"), inPl_, infobar_msg::kShowSize},
                    {FourCC("FlPl"), flPl_, infobar_msg::kShowFileName}};
    for (const auto& s : switches) {
        auto* stored = Bool(s.code);
        if (!stored) continue;
        if (stored->GetValue() != s.value && documentOpen) {
            VoSmartPtr<VoActionData> value = BoolData(s.value);
            SendFromHere(s.notice, value.Get());
        }
        stored->SetValue(s.value);
    }
    if (auto* flavor = Find<VoInt32Preference>(FourCC("Flav"))) flavor->SetValue(flavorHue_);
    if (VoGlobals* g = VoGlobals::Get()) g->SetDirty();
    SendFromHere(prefs_msg::kClose, zero.Get());
}

VoSmartPtr<VoActionData> VoQnPrefInfoContainer::MakeActionData(void*, VoID, int32_t id) {
    VoActionHandler& handler = VoActionHandler::Get();
    switch (id) {
        case prefs_msg::kRenderAtOnceToo.id:
            if (renderDelay_ == -1) {
                VoSmartPtr<VoActionData> on = BoolData(true);
                handler.SendAction(prefs_msg::kRenderAtOnceToo, on.Get());
            }
            return BoolData(renderDelay_ == -1);
        case prefs_msg::kRenderTimed.id:
            if (renderDelay_ != -1) {
                lastDelay_ = renderDelay_;
                VoSmartPtr<VoActionData> on = BoolData(true);
                handler.SendAction(prefs_msg::kRenderTimed, on.Get());
            }
            return BoolData(renderDelay_ != -1);
        case prefs_msg::kProxy.id: {
            VoProxy* proxy = VoProxy::GetCurrent();
            return BoolData(proxy && proxy->IsEnabled());
        }
        case prefs_msg::kToolTips.id:
            return BoolData(toolTips_);
        case prefs_msg::kWarnings.id:
            return BoolData(warn_);
        case prefs_msg::kShowFileName.id:
            return BoolData(flPl_);
        case prefs_msg::kShowSize.id:
            if (IsHostMode()) SendFromHere(uisetup_msg::kSetup5, nullptr);
            return BoolData(inPl_);
        case infobar_msg::kSizeInInches.id:
            return sizeInPixels_ ? nullptr : Choice(infobar_msg::kSizeInInches);
        case infobar_msg::kSizeInPixels.id:
            return sizeInPixels_ ? Choice(infobar_msg::kSizeInPixels) : nullptr;
        case prefs_msg::kProxySizeChoice.id: {
            int32_t choice = prefs_msg::kProxySizeCount - 1;
            for (int32_t i = 0; i + 1 < prefs_msg::kProxySizeCount; ++i)
                if (proxySize_ == kProxySizes[i]) choice = i;
            return Choice({prefs_msg::kType, prefs_msg::kFirstProxySize.id + choice});
        }
        default:
            break;
    }
    if (const int32_t k = DelayChoice(id); k >= 0)
        return lastDelay_ == kDelays[k] ? Choice({prefs_msg::kType, id}) : nullptr;
    return nullptr;
}

void VoQnPrefInfoContainer::OpenFurtherDialog() {
    VoSmartPtr<VoModalWin> window = ReadNamedDialog(path_.Get());
    if (!window) return;
    PushDialog(*window);
    if (!inPlPresent_) SendFromHere(uisetup_msg::kSetup5, nullptr);
    window->Show(true);
}

void VoQnPrefInfoContainer::OpenAboutWindow() {
    VoSmartPtr<VoModalWin> window = ReadPreferenceDialog(FourCC("Abox"));
    if (!window) return;
    if (auto* version = Find<VoPathPreference>(FourCC("verS"))) {
        VoSmartPtr<VoActionData> text(new VoStringActionData(version->path));
        VoActionHandler::Get().SendAction(about_msg::kVersion, text.Get());
    }
    SendAboutWindowOpened();
    PushAndShowDialog(*window);
}
