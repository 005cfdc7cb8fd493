/*
 * Runs a file browser window that blocks the application while it is open and reports the chosen
 * file by message. The window message has to arrive first, since opening, choosing and closing do
 * nothing while window_ is empty. Open then sets the kind, the root folder and the reply targets,
 * loads the lists and shows the window, and Select records the file picked. Choose, Close and
 * ChooseNoneOrCustom report the outcome and run ClosingSteps, which clears the selection and lets
 * the window go. kind_ links these steps: it decides which catalogue files are read and where the
 * chosen file is sent.
 */
#include "app/browser/VoKelTreeDialogContainer.h"

#include "app/browser/KelBrowseKinds.h"
#include "app/browser/KelBrowserSupport.h"
#include "app/browser/VoHistoryImageList.h"
#include "app/browser/VoKelTreeBase.h"
#include "app/presets/VoPresetFiles.h"
#include "core/actions/TakePayload.h"
#include "core/actions/VoActionHandler.h"
#include "core/actions/VoAppWinData.h"
#include "core/actions/VoKelTreeActionData.h"
#include "core/actions/VoSpecActionData.h"
#include "core/actions/VoStringPairActionData.h"
#include "core/actions/VoStringTripActionData.h"
#include "core/idle/VoIdleList.h"
#include "core/paths/VoPathFunctions.h"
#include "core/registry/ClassRegistry.h"
#include "core/settings/PathPreference.h"
#include "core/settings/VoGlobals.h"
#include "core/settings/VoSettingsRecords.h"
#include "effects/messages/EffectMessages.h"
#include "ui/windows/VOAppWindow.h"
#include "ui/windows/VOMainWindow.h"

VO_REGISTER_CLASS(VoKelTreeDialogContainer)

namespace {

// One id serves twice: it finds the frame view among the parents and the saved window location
// among the preferences.
constexpr VoID kFrameLocation = FourCC("CATW");

// Code 0 stands for no preference and gives null without a lookup.
VoPathPreference* PathPreference(VoID code) {
    return code ? FindPathPreference(VoGlobals::Get(), code) : nullptr;
}

// The preference's path; false when there is no such path preference.
bool PreferencePath(VoID code, VoString& out) {
    // On failure out keeps its old value, so callers can return before they have changed any
    // state.
    VoPathPreference* p = PathPreference(code);
    if (!p) return false;
    out = p->path;
    return true;
}

// Works on its own copy of the path; without the globals that copy comes back unchanged.
VoString FullPath(VoString path) {
    VoGlobals* g = VoGlobals::Get();
    if (g) MakeFullPath(path, g->GetBaseFolder());
    return path;
}

VOAppWindow* AppWindow() {
    VoGlobals* g = VoGlobals::Get();
    return g ? g->GetAppWindow() : nullptr;
}

// Holds a closed window until the next idle pass: the closing action may come from one of its own
// views, which must outlive the event that is still being handled.
class VoReleaseWindowIdleItem : public VoIdleItem {
public:
    explicit VoReleaseWindowIdleItem(const VoSmartPtr<VoStreamable>& window) : VoIdleItem(0, CurrentTick()) {
        window_ = window;
    }
    // Drops this item's reference; the window goes with it if nothing else holds one.
    void Fire() override { window_ = nullptr; }

private:
    VoSmartPtr<VoStreamable> window_;
};

}  // namespace

VoView* VoKelTreeDialogContainer::Clone() {
    auto* copy = new VoKelTreeDialogContainer();
    copy->CopyViewPart(*this);
    copy->selection_ = selection_;
    // The catalogues and the window are held by smart pointer, so the copy shares them. A path
    // added through one view shows in the other until LoadCatalogue gives either of them a new
    // catalogue.
    copy->history_ = history_;
    copy->favorites_ = favorites_;
    copy->window_ = window_;
    copy->kind_ = kind_;
    copy->historyPath_ = historyPath_;
    copy->sendItems_ = sendItems_;
    copy->favoritesPath_ = favoritesPath_;
    copy->effectName_ = effectName_;
    copy->removePreset_ = removePreset_.Get();
    copy->specListType_ = specListType_.Get();
    copy->specListId_ = specListId_.Get();
    copy->prefId_ = prefId_.Get();
    copy->historyId_ = historyId_.Get();
    copy->noneType_ = noneType_.Get();
    copy->noneId_ = noneId_.Get();
    copy->customType_ = customType_.Get();
    copy->customId_ = customId_.Get();
    copy->textType_ = textType_.Get();
    copy->textId_ = textId_.Get();
    copy->rootPath_ = rootPath_;
    copy->lastItem_ = lastItem_;
    copy->lastItemType_ = lastItemType_.Get();
    copy->lastItemId_ = lastItemId_.Get();
    return copy;
}

// Null when no window was announced and also when the held object is of another class. The opening
// and closing methods use this as their test for having a window to work on.
VOMainWindow* VoKelTreeDialogContainer::GetBrowserWindow() const {
    return dynamic_cast<VOMainWindow*>(window_.Get());
}

static_assert(kel_msg::kChoose.id == kel_msg::kChooseButton.id, "one case chooses for both");

// True means the message is dealt with. kReloadRoot does its work and still returns false, and
// Choose returns false when it lacks a valid file or the window.
bool VoKelTreeDialogContainer::ApplyActionData(VoID type, int32_t id, VoActionData* data) {
    VoSmartPtr<VoView> self;
    self = this;  // the closing steps let the window, and with it this view, go
    switch (id) {
        case browser_msg::kWindow.id:
            // Every browser window of the moment hears this; only the one holding this view is its own.
            TakePayload<VoAppWinData>(type, id, data, [&](VoAppWinData& holder) {
                VoSmartPtr<VoStreamable> window = holder.GetWindow();
                auto* main = dynamic_cast<VOMainWindow*>(window.Get());
                // This is a counted reference to the window that contains this view, so
                // ClosingSteps has to null it before the window can go.
                if (main && main->ContainsView(this)) window_ = window;
            });
            return true;
        case browser_msg::kOpenStartItem.id:
        case browser_msg::kOpenFolder.id:
            Open(VoFilePair(type, id), data, id == browser_msg::kOpenFolder.id);
            return true;
        case kel_msg::kChosenFile.id:
            TakeLink(kel_msg::kChosenFile, data, [&](VoSpecActionData& spec) { Select(spec); });
            return true;
        case kel_msg::kChoose.id:  // and kel_msg::kChooseButton
            return Choose();
        case kel_msg::kClose.id:
            Close();
            return true;
        case kel_msg::kChooseNone.id:
        case kel_msg::kChooseCustom.id:
            ChooseNoneOrCustom(id == kel_msg::kChooseCustom.id);
            return true;
        case kel_msg::kAddToFavourites.id:
            AddToFavorites();
            return true;
        case kel_msg::kImportPreset.id:
            ImportPreset();
            return true;
        case kel_msg::kExportPreset.id:
            ExportPreset();
            return true;
        case kel_msg::kDeleteSelection.id:
            DeleteSelection();
            return true;
        case kel_msg::kReloadRoot.id:
            ReloadRoot();
            return false;
        default:
            return false;
    }
}

// ---- sending

void VoKelTreeDialogContainer::SendSpec(VoMessage message, const CP_FileSpec& spec) {
    VoSmartPtr<VoActionData> data(new VoSpecActionData(spec, true));
    VoActionHandler::Get().SendActionFrom(this, message, data.Get());
}

void VoKelTreeDialogContainer::SendText(VoMessage message, const VoString& text) {
    if (!message.type) return;  // no target was named
    VoSmartPtr<VoStringActionData> data(new VoStringActionData(text));
    data->SetUpdate(true);
    VoActionHandler::Get().SendActionFrom(this, message, data.Get());
}

void VoKelTreeDialogContainer::SendZero(VoMessage message) {
    // A target nobody named has type 0, so choosing none or custom then sends no reply.
    if (!message.type) return;
    VoSmartPtr<VoActionData> data(new VoInt32ActionData(0, true));
    VoActionHandler::Get().SendActionFrom(this, message, data.Get());
}

// kTreeRoot travels with three payload shapes: plain text here, a string pair from OpenPresets and
// a triple with the start item from OpenStartItem. A change to the message has to cover all three.
void VoKelTreeDialogContainer::SendRootAsText() {
    VoSmartPtr<VoStringActionData> data(new VoStringActionData(rootPath_));
    data->SetUpdate(true);
    VoActionHandler::Get().SendFrom(this, browser_msg::kTreeRoot, *data);
}

// ---- open and folder change

bool VoKelTreeDialogContainer::TakeTreeTargets(const VoKelTreeActionData& data, VoString& root) {
    // The preference is looked up before a target is written, so a failed open leaves the earlier
    // targets whole.
    if (!PreferencePath(data.FolderPreference(), root)) return false;
    noneType_ = data.NoneAction().type;
    noneId_ = data.NoneAction().id;
    customType_ = data.CustomAction().type;
    customId_ = data.CustomAction().id;
    specListType_ = data.SpecListAction().type;
    specListId_ = data.SpecListAction().id;
    textType_ = data.TextAction().type;
    textId_ = data.TextAction().id;
    return true;
}

// A kind's presets (the pair's first string names it); false without the presets' root.
bool VoKelTreeDialogContainer::OpenPresets(const VoStringPairActionData& pair) {
    VoString presets;
    if (!PreferencePath(kPresetRootPreference, presets)) return false;
    selection_.Clear();
    kind_ = kKindPresets;
    effectName_ = pair.GetString1();
    // A presets path of Presets and the name Glow give Presets\Glow.
    rootPath_ = presets + "\\" + effectName_;
    // Presets of a kind none were saved for yet have no folder: it is made, so that the tree shows
    // the folder they go to (empty) rather than nothing, and Import has a place to put them.
    if (IsSinglePathComponent(effectName_, false)) {
        // The outer folder is made before the one inside it. Both calls get full paths, while
        // rootPath_ keeps the form the preference has.
        MakePresetFolder(FullPath(presets));
        MakePresetFolder(FullPath(rootPath_));
    }
    VoSmartPtr<VoStringPairActionData> root(new VoStringPairActionData(rootPath_, "true", true));
    VoActionHandler::Get().SendFrom(this, browser_msg::kTreeRoot, *root);
    return true;
}

// A folder chosen by its number in the open or folder-change menu; false without its root.
bool VoKelTreeDialogContainer::OpenChoice(int32_t value, bool folderChange) {
    // The number has a meaning only together with folderChange, which selects the table it is
    // looked up in.
    const std::optional<KelFolderChoice> choice =
        folderChange ? FolderChoiceOfValue(value) : OpenChoiceOfValue(value);
    VoString root;
    // A number the table does not hold falls back to the preference in prefId_, as a custom kind
    // with no subfolder.
    if (!PreferencePath(choice ? choice->root : prefId_.Get(), root)) return false;
    selection_.Clear();
    kind_ = choice ? choice->kind : kKindCustom;
    // The parts are joined without a separator, so the root or the folder has to bring the
    // backslash.
    rootPath_ = root + (choice ? choice->folder : "");
    SendRootAsText();
    return true;
}

// A tree under one or two folder preferences, with the item to show first; false without them.
bool VoKelTreeDialogContainer::OpenStartItem(const VoKelTreeStartItemActionData& start) {
    VoString first, second;
    // A second key of 0 means a single folder. Both preferences are checked before any member
    // changes, so a missing one leaves the browser's state alone.
    const VoID secondKey = start.SecondFolderPreference();
    if (!PreferencePath(start.FolderPreference(), first)) return false;
    if (secondKey && !PreferencePath(secondKey, second)) return false;
    VoString root;
    // Called for the targets only. Its lookup repeats the first one above, which has just
    // succeeded, so the result needs no test and root is not used further.
    TakeTreeTargets(start, root);
    selection_.Clear();
    kind_ = kKindCustom;
    lastItemType_ = start.LastItemAction().type;
    lastItemId_ = start.LastItemAction().id;
    lastItem_ = start.StartItem();
    rootPath_ = secondKey ? second + first : first;
    VoSmartPtr<VoStringTripActionData> trip(
        new VoStringTripActionData(rootPath_, lastItem_, VoString(), true));
    VoActionHandler::Get().SendFrom(this, browser_msg::kTreeRoot, *trip);
    return true;
}

// A tree under a folder preference, with its targets; false without the preference.
bool VoKelTreeDialogContainer::OpenTree(const VoKelTreeActionData& tree) {
    VoString root;
    if (!PathPreference(tree.FolderPreference())) return false;
    // The preference was found on the line above, so this fills root. The last-item target and
    // lastItem_ are not touched.
    TakeTreeTargets(tree, root);
    selection_.Clear();
    kind_ = kKindCustom;
    rootPath_ = root;
    SendRootAsText();
    return true;
}

// Chooses the way to open by the class of the payload. A false return means the window or a needed
// preference was missing; no list has been loaded and nothing shown by then.
bool VoKelTreeDialogContainer::Open(VoMessage message, VoActionData* data, bool folderChange) {
    // Without the window there is nothing to show and nothing to close later.
    if (!GetBrowserWindow()) return false;
    // Stays true when no handler runs, which lets a message without a payload go on to the lists
    // and the window.
    bool started = true;
    // A start-item payload also passes as a plain tree payload, as the call OpenTree(start) shows.
    // It is named first so that its start item is not lost to the more general handler.
    const VoTaken taken = TakeOptionalOf<VoStringPairActionData, VoInt32ActionData,
                                         VoKelTreeStartItemActionData, VoKelTreeActionData>(
        message.type, message.id, data, [&](VoStringPairActionData& pair) { started = OpenPresets(pair); },
        [&](VoInt32ActionData& value) { started = OpenChoice(value.GetValue(), folderChange); },
        [&](VoKelTreeStartItemActionData& start) {
            // A folder change keeps the tree's targets, not its start item.
            started = folderChange ? OpenTree(start) : OpenStartItem(start);
        },
        [&](VoKelTreeActionData& tree) { started = OpenTree(tree); });
    if (!started) return false;
    // None (or a kind it cannot open) shows the tree as it stands.
    if (taken != VoTaken::kTaken) {
        // kind_ and rootPath_ keep their values from the previous open, so the lists below are
        // loaded for that kind.
        selection_.Clear();
        if (folderChange) SendRootAsText();
    }
    // A plain open neither reloads nor sends the favourites.
    if (folderChange) {
        LoadFavorites();
        SendFavoritesList();
    }
    // Must come after the handlers, because the history file is picked by the kind_ they set.
    LoadHistory();
    SendHistoryList();
    AfterListsLoaded();
    // A folder change leaves the window at the place and size it has.
    if (!folderChange) FitToApplicationWindow();
    ShowAndBlock();
    return true;
}

void VoKelTreeDialogContainer::ShowAndBlock() {
    VOMainWindow* window = GetBrowserWindow();
    if (!window) return;
    // The qualified name calls VoView's own Refresh and passes by any override in the window
    // class.
    window->VoView::Refresh(true);
    window->Show(true);
    // ClosingSteps undoes this. A new way of closing that skips it would leave the application
    // without input.
    if (VOAppWindow* app = AppWindow()) app->SetInputBlocked(true);
    // Closed from the desktop, it closes as its Cancel does, or the window it blocks stays blocked.
    window->SetCloseRequestHandler([this] {
        VoSmartPtr<VoView> self;
        self = this;  // the closing steps let the window, and with it this view, go
        Close();
    });
}

void VoKelTreeDialogContainer::Select(const VoSpecActionData& spec) {
    // An invalid file is stored as well, so Choose refuses until a real one is picked.
    selection_ = spec.GetSpec();
    // A list that found nothing to report sends an empty file: the last item stays what it was.
    if (!selection_.IsValid()) return;
    VoString folder = selection_.GetFolder();
    while (!folder.empty() && folder.back() == '\\')
        folder.pop_back();
    lastItem_ = GetFileNameFromPath(folder, false) + "\\" + selection_.GetName();
    SendText(VoFilePair(lastItemType_.Get(), lastItemId_.Get()), lastItem_);
}

// ---- closing

bool VoKelTreeDialogContainer::Choose() {
    // Everything that reads selection_ has to happen before ClosingSteps, which clears it. The
    // history is written first, so the file is recorded before any receiver reacts to the choice.
    if (!selection_.IsValid() || !GetBrowserWindow()) return false;
    AddSelectionToHistory();
    SaveHistory();
    SendSpec(browser_msg::kClosing, selection_);
    const VoString baseName = WithoutLastExtension(selection_.GetName());
    switch (kind_) {
        case kKindPresets:
            ApplyOrRemovePreset();
            break;
        case kKindTextures:
            SendSpec(kel_msg::kTextureChosen, selection_);
            break;
        case kKindLightTiles:
            SendSpec(kel_msg::kLightTileChosen, selection_);
            break;
        default:
            // Other kinds have no message of their own; their file goes to the target the opener
            // named, which TakeTreeTargets stored.
            SendSpec(VoFilePair(specListType_.Get(), specListId_.Get()), selection_);
            break;
    }
    SendText(VoFilePair(lastItemType_.Get(), lastItemId_.Get()), lastItem_);
    SendText(VoFilePair(textType_.Get(), textId_.Get()), baseName);
    ClosingSteps();
    return true;
}

// Ends the browser without a choice: the closing message and the clear go out first, then the
// window is let go, then the target is told that there is no file.
void VoKelTreeDialogContainer::Close() {
    if (!GetBrowserWindow()) return;
    SendSpec(browser_msg::kClosing, selection_);
    SendZero(kel_msg::kClear);
    ClosingSteps();
    if (removePreset_.Get()) return;
    // An empty file stands for no choice. It is sent after ClosingSteps, when the window reference
    // is gone, so the caller must hold this view, as ApplyActionData and the close handler do
    // through self.
    const CP_FileSpec none;
    if (kind_ == kKindTextures)
        SendSpec(kel_msg::kTextureChosen, none);
    else if (kind_ == kKindLightTiles)
        SendSpec(kel_msg::kLightTileChosen, none);
    else
        SendSpec(VoFilePair(specListType_.Get(), specListId_.Get()), none);
}

void VoKelTreeDialogContainer::ChooseNoneOrCustom(bool custom) {
    if (!GetBrowserWindow()) return;
    // kClosing carries a zero here but a file from Choose and Close, so its receivers meet both
    // payloads.
    SendZero(browser_msg::kClosing);
    if (custom)
        SendZero(VoFilePair(customType_.Get(), customId_.Get()));
    else
        SendZero(VoFilePair(noneType_.Get(), noneId_.Get()));
    ClosingSteps();
}

// Shared end of every way out. The application gets its input back before the browser window is
// hidden and closed.
void VoKelTreeDialogContainer::ClosingSteps() {
    selection_.Clear();
    if (VOAppWindow* app = AppWindow()) {
        app->SetInputBlocked(false);
        app->Activate();
    }
    if (VOMainWindow* window = GetBrowserWindow()) {
        // The handler holds a bare pointer to this view and calls Close. It is removed before
        // AttemptClose, while window_ is still set and a second Close would run in full.
        window->SetCloseRequestHandler(nullptr);
        window->Hide(false);
        window->AttemptClose();
        // The idle item takes its own reference before window_ is emptied below; in the other
        // order the window could be destroyed in the middle of the event.
        VoSmartPtr<VoIdleItem> release(new VoReleaseWindowIdleItem(window_));
        AddIdleItem(release.Get());
    }
    // From here on Choose, Close and ChooseNoneOrCustom return at once, so a late message cannot
    // report twice.
    window_ = nullptr;
}

void VoKelTreeDialogContainer::ReloadRoot() {
    // An empty root means no tree has been opened, so there is nothing to clear or send again.
    if (rootPath_.empty()) return;
    SendZero(kel_msg::kClear);
    SendRootAsText();
}

void VoKelTreeDialogContainer::FitToApplicationWindow() {
    // Climbs the parents to the frame view; a browser placed outside such a frame is left as it
    // is.
    VoView* frameView = GetParent();
    while (frameView && frameView->GetID() != kFrameLocation)
        frameView = frameView->GetParent();
    if (!frameView) return;
    auto* parentWindow = dynamic_cast<VOMainWindow*>(GetParent());
    if (!parentWindow || parentWindow->IsMacCentered()) return;
    VoGlobals* g = VoGlobals::Get();
    auto* saved = g ? dynamic_cast<VoWindowLocation*>(g->FindPreference(kFrameLocation)) : nullptr;
    VOAppWindow* app = AppWindow();
    if (!saved || !app) return;
    const VoRect frame = saved->GetFrame();
    const int32_t right = app->VoView::GetWidth() - 1, bottom = app->VoView::GetHeight() - 1;
    if (frame.right > right) {
        // Ends the frame 20 short of the limit. For an application width of 1000 the limit is 999;
        // a frame from 700 to 1100 gets 400 - (1100 - 999 + 20) = 279 and ends at 979. A frame
        // starting at 990 would come out at -11, which KelViewExtent raises to 0.
        const int32_t width = (frame.right - frame.left) - (frame.right - right + 20);
        frameView->SetSize(CP_Size(KelViewExtent(width), frameView->GetHeight()), false, false);
    }
    if (frame.bottom > bottom) {
        const int32_t height = (frame.bottom - frame.top) - (frame.bottom - bottom + 20);
        // The width is read back from the view, so a reduction made just above is kept.
        frameView->SetSize(CP_Size(frameView->GetWidth(), KelViewExtent(height)), false, false);
    }
    // The saved corner is used unchanged; the sizes above were worked out from it.
    frameView->SetPosition(VoPoint(frame.left, frame.top), false);
}

// ---- history and favourites

void VoKelTreeDialogContainer::LoadCatalogue(VoID key, VoSmartPtr<VoCatalogHistory>& catalogue,
                                             VoString& path) {
    if (!key) return;  // a kind without files keeps what it has in memory
    // Each kind starts from its own file: what another kind recorded never reaches it.
    catalogue = VoSmartPtr<VoCatalogHistory>(new VoCatalogHistory());
    // An empty path keeps SaveCatalogue from writing. Without a preference the new catalogue lives
    // in memory only and cannot land in the previous kind's file.
    path.clear();
    VoPathPreference* preference = PathPreference(key);
    if (!preference) return;
    path = FullPath(preference->path);
    // When nothing can be read, the empty catalogue from above stays and path is already set, so
    // the next save writes the file.
    if (VoSmartPtr<VoCatalogHistory> read = ReadCatalogFile(path)) catalogue = read;
}

void VoKelTreeDialogContainer::LoadHistory() {
    LoadCatalogue(HistoryKeyOfKind(kind_, historyId_.Get()), history_, historyPath_);
}

void VoKelTreeDialogContainer::LoadFavorites() {
    LoadCatalogue(FavoritesKeyOfKind(kind_), favorites_, favoritesPath_);
}

void VoKelTreeDialogContainer::AddSelectionToHistory() {
    // LoadCatalogue returns early for a kind without a key, so there may be no catalogue yet.
    if (!history_) history_ = VoSmartPtr<VoCatalogHistory>(new VoCatalogHistory());
    history_->AddPath(selection_.GetFullPath(), kHistoryLimit);
}

void VoKelTreeDialogContainer::AddSelectionToFavorites() {
    // A plain open does not load favourites, so the first one added may have to create the
    // catalogue. They have a limit separate from the history's.
    if (!favorites_) favorites_ = VoSmartPtr<VoCatalogHistory>(new VoCatalogHistory());
    favorites_->AddPath(selection_.GetFullPath(), kFavoritesLimit);
}

namespace {

void SaveCatalogue(const VoString& path, VoCatalogHistory* catalogue) {
    // An empty path marks a catalogue without a file, which LoadCatalogue leaves behind when the
    // preference is missing.
    if (path.empty() || !catalogue) return;
    // The folder of the catalogues is made on the first save.
    MakePresetFolder(GetFolderFromPath(path, false));
    WriteCatalogFile(path, *catalogue);
}

}  // namespace

void VoKelTreeDialogContainer::SaveHistory() {
    SaveCatalogue(historyPath_, history_.Get());
}

void VoKelTreeDialogContainer::SaveFavorites() {
    SaveCatalogue(favoritesPath_, favorites_.Get());
}

void VoKelTreeDialogContainer::SendCatalogue(const VoCatalogHistory* catalogue, VoMessage files) {
    // One buffer serves both lists. Open with a folder change fills it with the favourites and
    // then again with the history, so it holds whichever was sent last.
    sendItems_.clear();
    if (catalogue)
        for (const VoString& path : catalogue->Paths()) {
            // Blank and invalid paths are left out of what is sent but stay in the catalogue, so
            // the list shown can be shorter than the stored one.
            if (path.empty()) continue;
            CP_FileSpec spec;
            spec.SetFromPath(path, false);
            if (!spec.IsValid()) continue;
            sendItems_.emplace_back(spec, spec.GetName(), false);
        }
    // Sent even when no entry was found or there is no catalogue, so the receiver learns that the
    // list is empty.
    VoSmartPtr<VoActionData> data(new VoKelSendListActionData(&sendItems_));
    VoActionHandler::Get().SendActionFrom(this, files, data.Get());
}

void VoKelTreeDialogContainer::SendHistoryList() {
    SendCatalogue(history_.Get(), kel_msg::kHistoryFiles);
}

void VoKelTreeDialogContainer::SendFavoritesList() {
    SendCatalogue(favorites_.Get(), kel_msg::kFavouriteFiles);
}

void VoKelTreeDialogContainer::AddToFavorites() {
    // Without a valid file nothing is added, saved or sent. Otherwise the list goes out again at
    // once, so the new favourite appears while the browser stays open.
    if (!selection_.IsValid()) return;
    AddSelectionToFavorites();
    SaveFavorites();
    SendFavoritesList();
}
