// The one view that ties the browser window together. The opener hands it the window ('KeSw', 4011)
// and says what to browse ('KeTr', 8); it gives the path tree its root, fills the history and
// favourites lists, keeps the item last selected in a list, and on the closing actions sends the
// outcome and closes the window. It also applies, removes, deletes, imports and exports effect
// presets. The interface file binds its ids to action types; it looks at the id alone.
#pragma once

#include <cstdint>

#include "app/browser/VoCatalogHistory.h"
#include "core/actions/VoKelSendListActionData.h"
#include "effects/messages/EffectMessages.h"
#include "platform/CP_FileSpec.h"
#include "ui/views/VoView.h"

class VOMainWindow;
class VoKelTreeActionData;
class VoKelTreeStartItemActionData;
class VoSpecActionData;
class VoStringPairActionData;

inline constexpr int32_t kHistoryLimit = 20;
inline constexpr int32_t kFavoritesLimit = 50;

class VoKelTreeDialogContainer : public VoView {
public:
    VO_CLASS_NAME("VoKelTreeDialogContainer")

    VoView* Clone() override;
    // The container takes no saved location.
    void OnAttached() override {}
    bool ApplyActionData(VoID type, int32_t id, VoActionData* data) override;

    // History and favourites of the current kind.
    virtual void AddSelectionToHistory();
    virtual void LoadHistory();
    virtual void SendHistoryList();
    virtual void SaveHistory();
    virtual void AddSelectionToFavorites();
    virtual void SaveFavorites();
    virtual void SendFavoritesList();
    virtual void LoadFavorites();
    virtual void AfterListsLoaded() {}
    // The tree empties and opens its root again; nothing without a root.
    virtual void ReloadRoot();
    // A saved 'CATW' frame that reaches past the application window ends 20 pixels inside it.
    virtual void FitToApplicationWindow();

    int32_t GetKind() const { return kind_; }
    const CP_FileSpec& GetSelection() const { return selection_; }
    const VoString& GetRootPath() const { return rootPath_; }
    const VoString& GetLastItem() const { return lastItem_; }
    const VoString& GetEffectName() const { return effectName_; }
    const VoString& GetHistoryPath() const { return historyPath_; }
    const VoString& GetFavoritesPath() const { return favoritesPath_; }
    VoCatalogHistory* GetHistory() const { return history_.Get(); }
    VoCatalogHistory* GetFavorites() const { return favorites_.Get(); }
    VOMainWindow* GetBrowserWindow() const;
    bool IsRemovingPresets() const { return removePreset_.Get(); }

private:
    // Open (8) and folder change (6); false when nothing could be started.
    bool Open(VoMessage message, VoActionData* data, bool folderChange);
    bool OpenPresets(const VoStringPairActionData& pair);
    bool OpenChoice(int32_t value, bool folderChange);
    bool OpenStartItem(const VoKelTreeStartItemActionData& start);
    bool OpenTree(const VoKelTreeActionData& tree);
    // The targets of a tree payload, and the root its folder preference names; false without it.
    bool TakeTreeTargets(const VoKelTreeActionData& data, VoString& root);
    void Select(const VoSpecActionData& spec);
    bool Choose();
    void Close();
    void ChooseNoneOrCustom(bool custom);
    void ClosingSteps();
    void AddToFavorites();
    // Preset files.
    void ApplyOrRemovePreset();
    void DeleteSelection();
    void ImportPreset();
    void ExportPreset();
    // The selected file and its thumbnail, when the file lies inside the browsed folder.
    void DeleteSelectedFiles();

    void SendRootAsText();
    void SendSpec(VoMessage message, const CP_FileSpec& spec);
    void SendText(VoMessage message, const VoString& text);
    void SendZero(VoMessage message);
    void ShowAndBlock();
    // One catalogue of the kind: the file its preference names read into it, starting empty.
    void LoadCatalogue(VoID key, VoSmartPtr<VoCatalogHistory>& catalogue, VoString& path);
    void SendCatalogue(const VoCatalogHistory* catalogue, VoMessage files);

    CP_FileSpec selection_;
    VoSmartPtr<VoCatalogHistory> history_;
    VoSmartPtr<VoCatalogHistory> favorites_;
    VoSmartPtr<VoStreamable> window_;
    int32_t kind_ = 0;
    VoString historyPath_;
    VoKelSendList sendItems_;
    VoString favoritesPath_;
    VoString effectName_;
    VoMemberTemplate<bool> removePreset_{this, "RemovePreset", false};
    VoIDMember specListType_{this, "SpecListType", adornment_msg::kChooserType};
    VoInt32Member specListId_{this, "SpecListID", 1099};
    VoIDMember prefId_{this, "PrefID", 0};
    VoIDMember historyId_{this, "HistoryID", 0};
    VoIDMember noneType_{this, "NoneType", 0};
    VoInt32Member noneId_{this, "NoneID", 0};
    VoIDMember customType_{this, "CustomType", 0};
    VoInt32Member customId_{this, "CustomID", 0};
    VoIDMember textType_{this, "TextType", 0};
    VoInt32Member textId_{this, "TextID", 0};
    VoString rootPath_;
    VoString lastItem_;
    VoIDMember lastItemType_{this, "LastItemType", 0};
    VoInt32Member lastItemId_{this, "LastItemID", 0};
};
