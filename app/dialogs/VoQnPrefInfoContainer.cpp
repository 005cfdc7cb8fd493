#include "app/dialogs/VoQnPrefInfoContainer.h"

#include <cstdio>

#include "app/dialogs/VoDialogChoices.h"
#include "app/dialogs/VoDialogWindows.h"
#include "app/dialogs/VoPrefsDialogAction.h"
#include "app/dialogs/VoTintPreference.h"
#include "app/docview/VoDocumentView.h"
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

constexpr VoID kDialog = FourCC("PrDg");
constexpr VoID kInfoBar = FourCC("INFB");
constexpr VoID kUiSetup = FourCC("UISE");
constexpr VoID kRenderButtons = FourCC("RnBt");
constexpr VoID kTexture = FourCC("PTEX");
constexpr VoID kAbout = FourCC("abbx");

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

VoSmartPtr<VoActionData> Choice(VoID type, int32_t id) {
    return VoSmartPtr<VoActionData>(new VoActionIDActionData(type, id));
}

// The timed delays of the choices 101 ... 106, in seconds.
constexpr int32_t kDelays[] = {0, 2, 4, 6, 8, 1};
// The proxy sizes of the choices 9001 ... 9005.
constexpr int32_t kProxySizes[] = {1024, 800, 640, 512, 0};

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
        SendFromHere(kUiSetup, 5, nullptr);
    } else if (auto* flPl = Bool(FourCC("FlPl"))) {
        flPl_ = flPl->GetValue();
    }
    if (auto* inPl = Bool(FourCC("InPl"))) {
        inPl_ = inPl->GetValue();
        inPlPresent_ = true;
        VoSmartPtr<VoActionData> value = BoolData(inPl_);
        SendFromHere(kInfoBar, 722, value.Get());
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

void VoQnPrefInfoContainer::SendFromHere(VoID type, int32_t id, VoActionData* data) {
    VoActionHandler::Get().SendActionFrom(this, type, id, data);
}

bool VoQnPrefInfoContainer::ApplyActionData(VoID, int32_t id, VoActionData* data) {
    bool flag = false;
    // A radio box turned off by its group reports false on its own pair: that is no choice.
    const bool deselected = IsDeselection(data);
    switch (id) {
        case 2: {
            VoSmartPtr<VoActionData> zero(new VoInt32ActionData(0, true));
            SendFromHere(kDialog, 1, zero.Get());
            return true;
        }
        case 3:
            Commit();
            return true;
        case 5:
        case 6:
            if (ReadBool(data, flag) && flag) renderDelay_ = -1;
            return true;
        case 7:
            if (ReadBool(data, flag) && flag) renderDelay_ = lastDelay_;
            return true;
        case 9:
            ReadBool(data, proxyOn_);
            return true;
        case 11:
            ReadBool(data, toolTips_);
            return true;
        case 12:
            if (ReadBool(data, warn_))
                if (auto* warn = Bool(FourCC("Warn"))) warn->SetValue(warn_);
            return true;
        case 21:
            OpenFurtherDialog();
            return true;
        case 401:
            OpenAboutWindow();
            return true;
        case 709:
            ReadBool(data, flPl_);
            return true;
        case 710:
            ReadBool(data, inPl_);
            return true;
        case 720:
        case 721:
            if (deselected) return true;
            sizeInPixels_ = id == 721;
            if (auto* pixels = Bool(FourCC("InPI"))) pixels->SetValue(sizeInPixels_);
            return true;
        case 2001:
            if (auto* skin = Find<VoMainSkinPreference>(FourCC("MSKN"))) {
                skin->SetSkinID(FourCC("SK2L"));
                if (VoGlobals* g = VoGlobals::Get()) g->LoadSkin();
                ShowNewTint(*this);
            }
            return true;
        default:
            break;
    }
    if (id >= 101 && id <= 106) {
        if (!deselected) lastDelay_ = renderDelay_ = kDelays[id - 101];
        return true;
    }
    if (id >= 9001 && id <= 9005) {
        if (!deselected) proxySize_ = kProxySizes[id - 9001];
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
    VoActionHandler::Get().SendAction(kTexture, 1, tiles.Get());
}

void VoQnPrefInfoContainer::Commit() {
    VoSmartPtr<VoActionData> zero(new VoInt32ActionData(0, true));
    if (renderDelay_ == -1) {
        SendFromHere(kRenderButtons, 1, zero.Get());
        // Timed rendering chosen next time starts at once.
        lastDelay_ = 0;
    } else {
        SendFromHere(kRenderButtons, 2, zero.Get());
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
        int32_t notice;
    } switches[] = {{FourCC("InPl"), inPl_, 707}, {FourCC("FlPl"), flPl_, 705}};
    for (const auto& s : switches) {
        auto* stored = Bool(s.code);
        if (!stored) continue;
        if (stored->GetValue() != s.value && documentOpen) {
            VoSmartPtr<VoActionData> value = BoolData(s.value);
            SendFromHere(kInfoBar, s.notice, value.Get());
        }
        stored->SetValue(s.value);
    }
    if (auto* flavor = Find<VoInt32Preference>(FourCC("Flav"))) flavor->SetValue(flavorHue_);
    if (VoGlobals* g = VoGlobals::Get()) g->SetDirty();
    SendFromHere(kDialog, 1, zero.Get());
}

VoSmartPtr<VoActionData> VoQnPrefInfoContainer::MakeActionData(void*, VoID, int32_t id) {
    VoActionHandler& handler = VoActionHandler::Get();
    switch (id) {
        case 6:
            if (renderDelay_ == -1) {
                VoSmartPtr<VoActionData> on = BoolData(true);
                handler.SendAction(kDialog, 6, on.Get());
            }
            return BoolData(renderDelay_ == -1);
        case 7:
            if (renderDelay_ != -1) {
                lastDelay_ = renderDelay_;
                VoSmartPtr<VoActionData> on = BoolData(true);
                handler.SendAction(kDialog, 7, on.Get());
            }
            return BoolData(renderDelay_ != -1);
        case 9: {
            VoProxy* proxy = VoProxy::GetCurrent();
            return BoolData(proxy && proxy->IsEnabled());
        }
        case 11:
            return BoolData(toolTips_);
        case 12:
            return BoolData(warn_);
        case 709:
            return BoolData(flPl_);
        case 710:
            if (IsHostMode()) SendFromHere(kUiSetup, 5, nullptr);
            return BoolData(inPl_);
        case 720:
            return sizeInPixels_ ? nullptr : Choice(kInfoBar, 720);
        case 721:
            return sizeInPixels_ ? Choice(kInfoBar, 721) : nullptr;
        case 9006: {
            int32_t choice = 9005;
            for (int32_t i = 0; i < 4; ++i)
                if (proxySize_ == kProxySizes[i]) choice = 9001 + i;
            return Choice(kDialog, choice);
        }
        default:
            break;
    }
    if (id >= 101 && id <= 106) return lastDelay_ == kDelays[id - 101] ? Choice(kDialog, id) : nullptr;
    return nullptr;
}

void VoQnPrefInfoContainer::OpenFurtherDialog() {
    VoSmartPtr<VoModalWin> window = ReadNamedDialog(path_.Get());
    if (!window) return;
    PushDialog(*window);
    if (!inPlPresent_) SendFromHere(kUiSetup, 5, nullptr);
    window->Show(true);
}

void VoQnPrefInfoContainer::OpenAboutWindow() {
    VoSmartPtr<VoModalWin> window = ReadPreferenceDialog(FourCC("Abox"));
    if (!window) return;
    if (auto* version = Find<VoPathPreference>(FourCC("verS"))) {
        VoSmartPtr<VoActionData> text(new VoStringActionData(version->path));
        VoActionHandler::Get().SendAction(kAbout, 4, text.Get());
    }
    SendAboutWindowOpened();
    PushAndShowDialog(*window);
}
