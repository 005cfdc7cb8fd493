/*
 * Connects a photo layer to a picture browser. The panel's choose button reaches BrowsePictures
 * through ReceiveCustomLink, and that method sends out the browser's window and then a category
 * number. The browser's answer arrives later as a separate action and ends in LoadPicture, which
 * stores the picture, path and name through the photo layer before fitting the first placement. No
 * state records that a browser is open, so an answer is handled the same way whenever it comes.
 */
#include "effects/special/VoAdornmentLayer.h"

#include "core/actions/PanelLinkRows.h"
#include "core/actions/TakePayload.h"
#include "core/actions/VoActionHandler.h"
#include "core/actions/VoAppWinData.h"
#include "core/actions/VoSpecActionData.h"
#include "core/catalog/VoCat.h"
#include "core/init/ModuleInit.h"
#include "core/registry/ClassRegistry.h"
#include "core/settings/VoGlobals.h"
#include "core/settings/VoSettingsRecords.h"
#include "document/catalog/VoEffectCatalog.h"
#include "document/loading/VoImageLoading.h"
#include "effects/messages/EffectMessages.h"
#include "effects/shared/ResolveResourcePath.h"

VO_REGISTER_CLASS(VoAdornmentLayer)

namespace {

// Over the photo layer's rows: its "choose picture" button opens the browser instead, which changes
// nothing yet, and the browser's answer loads the picture (another payload loads nothing but counts).
constexpr VoPanelLink kAdornmentRows[] = {
    LinkCustom(VoPhotoLayer::kActionType, VoAdornmentLayer::kBrowseID, VoLinkRender::kNo),
    LinkCustom(VoAdornmentLayer::kChooserType, VoAdornmentLayer::kChosenID, VoLinkRender::kYes),
};

// One hook shared by all layers of the program; it stays null until SetRemoveViewHook is called,
// so it is tested before use.
VoAdornmentLayer::RemoveViewHook gRemoveView = nullptr;

void RegisterAdornmentLayerPrototype(bool start) {
    if (start)
        AddOfferedPrototype(EffectPrototypes(), VoSmartPtr<VoEffectLayer>(new VoAdornmentLayer()).Get());
}
const ModuleInit::AddToLate kAdornmentLayerPrototype(&RegisterAdornmentLayerPrototype);

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

}  // namespace

void VoAdornmentLayer::SetRemoveViewHook(RemoveViewHook hook) {
    gRemoveView = hook;
}

VoAdornmentLayer::VoAdornmentLayer() {
    // The photo layer's constructor has already run and set its own kind code, panel file and
    // activation action; these calls replace them.
    SetKindCode(FourCC("AdrL"));
    SetGroupCode(FourCC("GhLa"));
    SetPanelFileName("AdornmentLayer.iqu");
    SetActivationAction(activation_msg::kPlanes);
    browserCategory_ = 6;
}

VoAdornmentLayer::~VoAdornmentLayer() {
    // By the time the base destructor runs, the rows added here are out of its reach, as it
    // disconnects only the photo layer's own table.
    LinkTable().Disconnect(*this);
}

const VoPanelLinkTable& VoAdornmentLayer::LinkTable() const {
    // Built on the first call and then shared by all layers of the class, so it must hold nothing
    // that belongs to one layer.
    static const VoPanelLinkTable kLinks(kAdornmentRows, VoPhotoLayer::OwnLinks());
    return kLinks;
}

void VoAdornmentLayer::CopyAdornmentParts(const VoAdornmentLayer& other) {
    // CopyPhotoParts copies only the photo layer's members, so the effect and shading parts are
    // assigned here. The overlay layer's Clone uses this method too.
    VoEffectLayer::Assign(other);
    VoShading::Assign(other);
    CopyPhotoParts(other);
    browserCategory_ = other.browserCategory_;
}

VoLayer* VoAdornmentLayer::Clone() const {
    auto* layer = new VoAdornmentLayer();
    layer->CopyAdornmentParts(*this);
    return layer;
}

// ---- pictures

VoImagePtr VoAdornmentLayer::TakePictureOf(const CP_FileSpec& spec) {
    const VoString name = spec.NameString();
    VoImagePtr picture;
    VoString path;
    LoadImageFromFile(picture, spec, &path);
    if (!picture || picture->GetWidth() <= 0 || picture->GetHeight() <= 0) return nullptr;
    TakePicture(picture, path, name);
    return picture;
}

void VoAdornmentLayer::LoadPicture(const CP_FileSpec& spec) {
    VoImagePtr picture = TakePictureOf(spec);
    // The frame takes the picture's size less one pixel; a picture one pixel wide or high keeps the fit.
    if (picture) FitFirstPlacement(picture->GetWidth() - 1, picture->GetHeight() - 1);
}

namespace {

// The wait cursor while the browser's window is read and handed over, back as it was on every way out.
class WaitCursor {
public:
    explicit WaitCursor(const void* owner) : owner_(reinterpret_cast<uintptr_t>(owner)) {
        if (VoGlobals* g = VoGlobals::Get()) g->SetBusyCursor(1, owner_);
    }
    ~WaitCursor() {
        if (VoGlobals* g = VoGlobals::Get()) g->SetBusyCursor(0, owner_);
    }
    // A copy would switch the busy cursor off a second time when it is destroyed.
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    uintptr_t owner_;
};

}  // namespace

void VoAdornmentLayer::BrowsePictures() {
    const WaitCursor wait(this);
    VoActionHandler& handler = VoActionHandler::Get();
    const VoString file = PreferencePath(kBrowserFilePreference);
    if (!file.empty()) {
        VoSmartPtr<VoStreamable> window(LoadInterfaceRoot(file.c_str(), nullptr));
        if (window) {
            if (gRemoveView) gRemoveView(window.Get(), FourCC("OPEN"));
            VoSmartPtr<VoActionData> holder(new VoAppWinData(window.Get(), uint8_t{1}, true));
            handler.SendActionFrom(LinkOwner(), browser_msg::kWindow, holder.Get());
        }
    }
    // Sent after the window, so that the browser is there to show the category, and sent even when
    // no window could be read.
    VoSmartPtr<VoActionData> category(new VoInt32ActionData(browserCategory_, true));
    handler.SendActionFrom(LinkOwner(), browser_msg::kOpenFolder, category.Get());
}

void VoAdornmentLayer::StripLastPathComponent(VoString& path) const {
    // Traced for "C:\A\B\": the first loop drops the last separator, the second drops "B" and the
    // third drops the separator before it, which leaves "C:\A". For "/a" the index reaches 0, so
    // that path stays whole as well.
    size_t i = path.size();
    while (i > 0 && IsSeparator(path[i - 1]))
        --i;
    while (i > 0 && !IsSeparator(path[i - 1]))
        --i;
    while (i > 0 && IsSeparator(path[i - 1]))
        --i;
    // i is now just after the character before those separators; none there leaves the path whole.
    if (i == 0) return;
    path.resize(i);
}

// ---- the panel

bool VoAdornmentLayer::ReceiveCustomLink(const VoPanelLink& row, VoActionData* data) {
    // The photo layer handles this same id by asking for a file itself, so it has to be caught
    // before the call to the base method.
    if (row.id == kBrowseID) {
        BrowsePictures();
        return true;
    }
    if (row.id != kChosenID) return VoPhotoLayer::ReceiveCustomLink(row, data);
    TakeLink(adornment_msg::kChosen, data, [&](VoSpecActionData& chosen) { LoadPicture(chosen.GetSpec()); });
    return true;
}
