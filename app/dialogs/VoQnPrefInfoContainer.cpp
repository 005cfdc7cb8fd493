/*
 * Holds the preferences dialog's choices as pending values and exchanges them with its controls by
 * action id. The constructor loads the fields from the settings, MakeActionData answers the
 * controls, ApplyActionData changes the fields, and Commit writes them back and closes the dialog.
 * Not everything waits for Commit: the warnings box, the size unit, the ground tile and the skin
 * are stored as soon as they are chosen, and a flavour changes the live tint at once while its hue
 * is stored by Commit. Small tables pair many of the ids with their values.
 */
#include "app/dialogs/VoQnPrefInfoContainer.h"

#include <cstddef>
#include <iterator>
#include "core/actions/TakePayload.h"

#include "app/dialogs/VoDialogWindows.h"
#include "app/dialogs/VoPrefsDialogAction.h"
#include "app/dialogs/VoTintPreference.h"
#include "app/docview/VoDocumentView.h"
#include "app/messages/AppMessages.h"
#include "core/actions/IsDeselection.h"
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

constexpr VoID kRolloverPreference = FourCC("SHRP");

// Null stands for no settings, no such preference or one of another type, so callers test a single
// pointer.
template <class T>
T* Find(VoID code) {
    VoGlobals* g = VoGlobals::Get();
    return g ? dynamic_cast<T*>(g->FindPreference(code)) : nullptr;
}

VoBoolPreferenceObj* Bool(VoID code) {
    return Find<VoBoolPreferenceObj>(code);
}

// A box's state into value; false (value kept) for another kind or none.
bool ReadBool(VoID type, int32_t id, VoActionData* data, bool& value) {
    return TakePayload<VoBoolActionData>(type, id, data, [&](VoBoolActionData& b) { value = b.GetBool(); });
}

VoSmartPtr<VoBoolActionData> BoolData(bool value) {
    return VoSmartPtr<VoBoolActionData>(new VoBoolActionData(value, true));
}

VoSmartPtr<VoActionData> Choice(VoMessage message) {
    return VoSmartPtr<VoActionData>(new VoActionIDActionData(message.type, message.id));
}

// The delay choices and their timed delays in seconds.
struct Delay {
    VoMessage message;
    int32_t seconds;
};
constexpr Delay kDelays[] = {
    {prefs_msg::kDelay0, 0}, {prefs_msg::kDelay2, 2}, {prefs_msg::kDelay4, 4},
    {prefs_msg::kDelay6, 6}, {prefs_msg::kDelay8, 8}, {prefs_msg::kDelay1, 1},
};

// The proxy size choices and their sizes; the last is answered for a size not listed.
struct ProxySize {
    VoMessage message;
    int32_t pixels;
};
constexpr ProxySize kProxySizes[] = {
    {prefs_msg::kProxy1024, 1024}, {prefs_msg::kProxy800, 800}, {prefs_msg::kProxy640, 640},
    {prefs_msg::kProxy512, 512},   {prefs_msg::kProxy0, 0},
};

// The row of the table whose message has this id; null for none.
template <typename Row, size_t N>
const Row* FindRow(const Row (&rows)[N], int32_t id) {
    for (const Row& row : rows)
        if (row.message.id == id) return &row;
    return nullptr;
}

// hue is what gets stored as 'Flav'; tintHue and sat are what the live tint takes, tintHue as a
// fraction of a turn. For -30 that is -30 / 360, about -0.083. The last three rows share hue 0 and
// differ in the tint.
struct Flavor {
    VoMessage message;
    int32_t hue;  // degrees
    float tintHue;
    float sat;
};
constexpr float kSat = 0.7f;
const Flavor kFlavors[] = {
    {prefs_msg::kFlavorMinus105, -105, -105 / 360.0f, kSat},
    {prefs_msg::kFlavorMinus30, -30, -30 / 360.0f, kSat},
    {prefs_msg::kFlavorMinus50, -50, -50 / 360.0f, kSat},
    {prefs_msg::kFlavorMinus160, -160, -160 / 360.0f, kSat},
    {prefs_msg::kFlavorMinus75, -75, -75 / 360.0f, kSat},
    {prefs_msg::kFlavor105, 105, 105 / 360.0f, kSat},
    {prefs_msg::kFlavor130, 130, 130 / 360.0f, kSat},
    {prefs_msg::kFlavor40, 40, 40 / 360.0f, kSat},
    {prefs_msg::kFlavor150, 150, 150 / 360.0f, kSat},
    {prefs_msg::kFlavor175, 175, 175 / 360.0f, kSat},
    {prefs_msg::kFlavor78, 78, 78 / 360.0f, kSat},
    {prefs_msg::kFlavorPale, 0, -0.4722f, 0.17f},
    {prefs_msg::kFlavorGrey, 0, 0.0f, 0.5f},
    {prefs_msg::kFlavorNeutral, 0, 0.0f, 1.0f},
};

// The ground buttons and the tiles they choose.
struct Ground {
    VoMessage message;
    VoID tile;
};
const Ground kGrounds[] = {
    {prefs_msg::kGroundTE01, FourCC("TE01")}, {prefs_msg::kGroundTE02, FourCC("TE02")},
    {prefs_msg::kGroundTE03, FourCC("TE03")}, {prefs_msg::kGroundTE04, FourCC("TE04")},
    {prefs_msg::kGroundTE05, FourCC("TE05")}, {prefs_msg::kGroundTE06, FourCC("TE06")},
    {prefs_msg::kGroundTE07, FourCC("TE07")}, {prefs_msg::kGroundTE08, FourCC("TE08")},
    {prefs_msg::kGroundTE09, FourCC("TE09")}, {prefs_msg::kGroundTE10, FourCC("TE10")},
    {prefs_msg::kGroundTE11, FourCC("TE11")}, {prefs_msg::kGroundTE13, FourCC("TE13")},
    {prefs_msg::kGroundTE12, FourCC("TE12")}, {prefs_msg::kGroundQNDc, FourCC("QNDc")},
    {prefs_msg::kGroundTc01, FourCC("Tc01")}, {prefs_msg::kGroundTc02, FourCC("Tc02")},
    {prefs_msg::kGroundTc03, FourCC("Tc03")}, {prefs_msg::kGroundTc04, FourCC("Tc04")},
    {prefs_msg::kGroundTc05, FourCC("Tc05")}, {prefs_msg::kGroundTc06, FourCC("Tc06")},
    {prefs_msg::kGroundTc07, FourCC("Tc07")}, {prefs_msg::kGroundTc08, FourCC("Tc08")},
    {prefs_msg::kGroundTc09, FourCC("Tc09")}, {prefs_msg::kGroundTc10, FourCC("Tc10")},
    {prefs_msg::kGroundTc11, FourCC("Tc11")}, {prefs_msg::kGroundTc13, FourCC("Tc13")},
    {prefs_msg::kGroundTc12, FourCC("Tc12")}, {prefs_msg::kGroundTc14, FourCC("Tc14")},
};

}  // namespace

// Any of these lookups may fail, and then the field keeps the value it was declared with. The
// constructor also sends messages, so building a container has effects outside it.
VoQnPrefInfoContainer::VoQnPrefInfoContainer() {
    if (auto* warn = Bool(FourCC("Warn"))) warn_ = warn->GetValue();
    if (auto* last = Find<VoInt32PreferenceObj>(FourCC("PrTi"))) lastDelay_ = last->GetValue();
    if (auto* pixels = Bool(FourCC("InPI"))) sizeInPixels_ = pixels->GetValue();
    if (auto* render = Find<VoInt32Preference>(FourCC("REND"))) renderDelay_ = render->GetValue();
    if (VoProxy* proxy = VoProxy::GetCurrent()) proxyOn_ = proxy->IsEnabled();
    if (auto* size = Find<VoInt32PreferenceObj>(FourCC("PrxS"))) proxySize_ = size->GetValue();
    if (auto* tips = Bool(FourCC("ToTp"))) toolTips_ = tips->GetValue();
    if (auto* rollover = Bool(kRolloverPreference)) rolloverPreview_ = rollover->GetValue();
    // In host mode a message goes out here and 'FlPl' is not read.
    if (IsHostMode()) {
        SendFromHere(uisetup_msg::kSetup5, nullptr);
    } else if (auto* flPl = Bool(FourCC("FlPl"))) {
        flPl_ = flPl->GetValue();
    }
    if (auto* inPl = Bool(FourCC("InPl"))) {
        inPl_ = inPl->GetValue();
        // Remembered for OpenFurtherDialog, which sends its set-up message only when 'InPl' was
        // missing here.
        inPlPresent_ = true;
        VoSmartPtr<VoActionData> value = BoolData(inPl_);
        SendFromHere(infobar_msg::kShowSizeRead, value.Get());
    }
    if (auto* flavor = Find<VoInt32Preference>(FourCC("Flav"))) flavorHue_ = flavor->GetValue();
}

VoView* VoQnPrefInfoContainer::Clone() {
    // The new object runs the constructor first, with its lookups and messages; the copies below
    // then replace the loaded values with those pending in the source. A field added to the class
    // has to be added here too.
    auto* copy = new VoQnPrefInfoContainer();
    copy->CopyViewPart(*this);
    copy->path_ = path_.Get();
    copy->renderDelay_ = renderDelay_;
    copy->lastDelay_ = lastDelay_;
    copy->flavorHue_ = flavorHue_;
    copy->proxyOn_ = proxyOn_;
    copy->toolTips_ = toolTips_;
    copy->rolloverPreview_ = rolloverPreview_;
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

bool VoQnPrefInfoContainer::ApplyActionData(VoID type, int32_t id, VoActionData* data) {
    // The id alone picks the branch; type is only passed on to ReadBool. True means that the id
    // belongs to this dialog, even when the payload could not be read and nothing changed. The
    // fixed ids are tried first, then the tables in turn.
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
            // -1 stands for rendering at once, and 0 or more is a delay in seconds. A box
            // reporting false changes nothing, since the box that gets ticked sets the value.
            if (ReadBool(type, id, data, flag) && flag) renderDelay_ = -1;
            return true;
        case prefs_msg::kRenderTimed.id:
            // Goes back to the last timed delay: after choosing 4 seconds and then rendering at
            // once, ticking this box gives 4 again.
            if (ReadBool(type, id, data, flag) && flag) renderDelay_ = lastDelay_;
            return true;
        case prefs_msg::kProxy.id:
            // A payload of another kind leaves proxyOn_ as it was. The value waits for Commit, as
            // do the tool tip, rollover, file name and size boxes.
            ReadBool(type, id, data, proxyOn_);
            return true;
        case prefs_msg::kToolTips.id:
            ReadBool(type, id, data, toolTips_);
            return true;
        case prefs_msg::kRolloverPreview.id:
            ReadBool(type, id, data, rolloverPreview_);
            return true;
        case prefs_msg::kWarnings.id:
            // Written through at once, so it holds even if the dialog is cancelled; Commit does
            // not touch 'Warn'.
            if (ReadBool(type, id, data, warn_))
                if (auto* warn = Bool(FourCC("Warn"))) warn->SetValue(warn_);
            return true;
        case prefs_msg::kFurther.id:
            OpenFurtherDialog();
            return true;
        case prefs_msg::kAbout.id:
            OpenAboutWindow();
            return true;
        case prefs_msg::kShowFileName.id:
            ReadBool(type, id, data, flPl_);
            return true;
        case prefs_msg::kShowSize.id:
            ReadBool(type, id, data, inPl_);
            return true;
        case infobar_msg::kSizeInInches.id:
        case infobar_msg::kSizeInPixels.id:
            // Without this test the box being turned off would win the unit back: on a change to
            // pixels the inches box reports false, and its id would select inches.
            if (deselected) return true;
            sizeInPixels_ = id == infobar_msg::kSizeInPixels.id;
            if (auto* pixels = Bool(FourCC("InPI"))) pixels->SetValue(sizeInPixels_);
            return true;
        case prefs_msg::kSecondSkin.id:
            if (auto* skin = Find<VoMainSkinPreference>(FourCC("MSKN"))) {
                // The skin id is set first so that LoadSkin finds the new choice; the tint is
                // shown after the load.
                skin->SetSkinID(FourCC("SK2L"));
                if (VoGlobals* g = VoGlobals::Get()) g->LoadSkin();
                ShowNewTint(*this);
            }
            return true;
        default:
            break;
    }
    if (const Delay* delay = FindRow(kDelays, id)) {
        // Both fields move together: picking 6 seconds also makes rendering timed, and lastDelay_
        // keeps the 6 if rendering at once is ticked afterwards.
        if (!deselected) lastDelay_ = renderDelay_ = delay->seconds;
        return true;
    }
    if (const ProxySize* size = FindRow(kProxySizes, id)) {
        if (!deselected) proxySize_ = size->pixels;
        return true;
    }
    if (FindRow(kFlavors, id)) {
        ChooseFlavor(id);
        return true;
    }
    if (FindRow(kGrounds, id)) {
        ChooseTexture(id);
        return true;
    }
    return false;
}

void VoQnPrefInfoContainer::ChooseFlavor(int32_t id) {
    // The id must be one of kFlavors, since the row is used without a null test; ApplyActionData
    // has looked it up already.
    const Flavor* f = FindRow(kFlavors, id);
    flavorHue_ = f->hue;
    VoColorAdjustmentObj* tint = FindInterfaceTint();
    if (!tint) return;
    SetTintHueAndSat(*tint, f->tintHue, f->sat);
    ShowNewTint(*this);
}

void VoQnPrefInfoContainer::ChooseTexture(int32_t id) {
    // The id must be one of kGrounds, for the same reason. The tile is stored and announced at
    // once and does not wait for Commit.
    const VoID tile = FindRow(kGrounds, id)->tile;
    if (auto* texture = Find<VoIDPreferenceObj>(FourCC("PRET"))) texture->SetID(tile);
    VoSmartPtr<VoActionData> tiles(new VoSkinActionData(VoSkinTileIds{tile}));
    VoActionHandler::Get().SendAction(desktop_texture_msg::kChosen, tiles.Get());
}

void VoQnPrefInfoContainer::Commit() {
    // The closing message goes out last, when the pending values have been written. A preference
    // that Find does not return is skipped, not created.
    VoSmartPtr<VoActionData> zero(new VoInt32ActionData(0, true));
    // With -1 pending, 'REND' is stored as -1 and 'PrTi' as 0; with 6 picked from the delay
    // choices both are stored as 6.
    if (renderDelay_ == -1) {
        SendFromHere(shell_msg::kRenderAtOnce, zero.Get());
        // Timed rendering chosen next time starts at once.
        lastDelay_ = 0;
    } else {
        SendFromHere(shell_msg::kRenderAfterDelay, zero.Get());
    }
    if (auto* last = Find<VoInt32PreferenceObj>(FourCC("PrTi"))) last->SetValue(lastDelay_);
    if (auto* render = Find<VoInt32Preference>(FourCC("REND"))) render->SetValue(renderDelay_);
    // The current proxy is switched only if there is one; StoreSetting gets the choice either way.
    if (VoProxy* proxy = VoProxy::GetCurrent()) proxy->SetEnabled(proxyOn_);
    VoProxy::StoreSetting(proxyOn_);
    if (auto* size = Find<VoInt32PreferenceObj>(FourCC("PrxS"))) size->SetValue(proxySize_);
    if (auto* tips = Bool(FourCC("ToTp"))) tips->SetValue(toolTips_);
    // The rows read it as they are built: the next rebuild of the palette shows the choice.
    if (auto* rollover = Bool(kRolloverPreference)) rollover->SetValue(rolloverPreview_);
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
        // The comparison has to come before SetValue, or no difference would be left to see. With
        // true stored and false pending, an open document brings a notice carrying false; without
        // a document the value is only stored.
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
    // Tick boxes get a bool, while the unit and delay choices get their own pair when selected and
    // null otherwise. Some cases also send messages or change lastDelay_, so asking is not free of
    // effects.
    VoActionHandler& handler = VoActionHandler::Get();
    switch (id) {
        case prefs_msg::kRenderAtOnceToo.id:
            if (renderDelay_ == -1) {
                VoSmartPtr<VoBoolActionData> on = BoolData(true);
                handler.Send(prefs_msg::kRenderAtOnceToo, *on);
            }
            return BoolData(renderDelay_ == -1);
        case prefs_msg::kRenderTimed.id:
            if (renderDelay_ != -1) {
                // Brings lastDelay_ in line with the delay in force, because the delay rows below
                // compare against it. With 'REND' 6 and 'PrTi' 2 loaded, the 2-second row answers
                // as selected before this line has run, and the 6-second row after it.
                lastDelay_ = renderDelay_;
                VoSmartPtr<VoBoolActionData> on = BoolData(true);
                handler.Send(prefs_msg::kRenderTimed, *on);
            }
            return BoolData(renderDelay_ != -1);
        case prefs_msg::kProxy.id: {
            // Answers from the current proxy, not from proxyOn_; no proxy counts as off.
            VoProxy* proxy = VoProxy::GetCurrent();
            return BoolData(proxy && proxy->IsEnabled());
        }
        case prefs_msg::kToolTips.id:
            return BoolData(toolTips_);
        case prefs_msg::kRolloverPreview.id:
            return BoolData(rolloverPreview_);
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
            // Starting at the last row gives an unlisted size an answer: 640 finds kProxy640,
            // while 700 stays at kProxy0.
            const ProxySize* choice = &kProxySizes[std::size(kProxySizes) - 1];
            for (const ProxySize& size : kProxySizes)
                if (proxySize_ == size.pixels) choice = &size;
            return Choice(choice->message);
        }
        default:
            break;
    }
    // The rows follow lastDelay_, not renderDelay_, so a delay can stay marked while rendering at
    // once is chosen.
    if (const Delay* delay = FindRow(kDelays, id))
        return lastDelay_ == delay->seconds ? Choice(delay->message) : nullptr;
    return nullptr;
}

void VoQnPrefInfoContainer::OpenFurtherDialog() {
    VoSmartPtr<VoModalWin> window = ReadNamedDialog(path_.Get());
    if (!window) return;
    // Pushed and shown in two steps, because the set-up message has to go out between them, with
    // the window in place but not yet visible.
    PushDialog(*window);
    if (!inPlPresent_) SendFromHere(uisetup_msg::kSetup5, nullptr);
    window->Show(true);
}

void VoQnPrefInfoContainer::OpenAboutWindow() {
    // The same window as VoAboutDialogAction opens, with the version text sent as well. The
    // messages go out after the window has been read and before it shows; without 'verS' no
    // version is sent.
    VoSmartPtr<VoModalWin> window = ReadPreferenceDialog(FourCC("Abox"));
    if (!window) return;
    if (auto* version = Find<VoPathPreference>(FourCC("verS"))) {
        VoSmartPtr<VoStringActionData> text(new VoStringActionData(version->path));
        VoActionHandler::Get().Send(about_msg::kVersion, *text);
    }
    SendAboutWindowOpened();
    PushAndShowDialog(*window);
}
