// The effect menu: a drop-down that builds its own rows from the effect catalogue, one row per effect
// group and under it one row per effect in name order, each effect row with a submenu of the presets
// saved for it. Rows are the style folder's interface files, loaded anew for every row; it builds when
// read and again on ('EFPR', 5), the notice that the presets changed. The preset variants derive from
// it and replace one or two of its five building steps.
#pragma once

#include <vector>

#include "core/actions/VoActionStreamable.h"
#include "platform/CP_FileSpec.h"
#include "ui/menus/VoHierMenuItem.h"
#include "ui/menus/VoMenu.h"
#include "ui/menus/VoMenuView.h"

class VoEffectMenu : public VoMenu {
public:
    VO_CLASS_NAME("VoEffectMenu")

    VoEffectMenu();
    // Reads as a menu, then builds every row.
    void ReadFrom(VoStream& stream) override;
    VoView* Clone() override;
    using VoMenu::CopyFrom;
    void CopyFrom(const VoEffectMenu& source);
    // ('EFPR', 5): rebuilds, then clears and redraws the menu control; true. Anything else: false.
    bool ApplyActionData(VoID type, int32_t id, VoActionData* data) override;

    virtual void BuildMenu();
    // Fills the effect row's submenu with the effect's presets, or keeps it from opening.
    virtual void AddPresetSubmenu(VoHierMenuItem* row);
    // Appends the presets of the folder and its sub-folders, depth first, in the folder's own order.
    virtual void CollectPresetFiles(const CP_FileSpec& folder);
    // One row per listed preset in the submenu, which scrolls beyond 220 pixels of rows.
    virtual void BuildPresetItems(VoMenuView* submenu, const VoString& effectName);
    virtual void ClearAndRedraw();

    bool GetRemovePresets() const { return removePresets_.Get(); }
    void SetRemovePresets(bool on) { removePresets_ = on; }
    const std::vector<VoString>& PresetNames() const { return presetNames_; }
    // The drop-down as a menu view, or null.
    VoMenuView* DropDownView() const;

    // A submenu holding one row of the file (a new-preset row), with the effect's name.
    void BuildSingleRowFor(VoMenuView* submenu, const VoString& effectName, const char* rowFile,
                           int16_t extra) {
        BuildSingleRow(submenu, effectName, rowFile, FourCC("ScrR"), extra, true);
    }

    // The folder of an effect's presets: 'ApFl' + "Effect Presets\" + the effect's folder name, made
    // absolute against the base folder.
    static VoString PresetFolderOf(const VoString& effectName);

protected:
    // Where the build's files and sizes differ between the variants.
    struct Layout {
        const char* groupRow = ".\\Styles\\Menus\\EffectMenuGroupItem.iqu";
        const char* effectRow = ".\\Styles\\Menus\\EffectMenuItem.iqu";
        bool grouped = true;
        // Effect rows get a submenu when they are of this kind (0: never).
        enum class Submenu { kNone, kHier, kNonSelectable } submenu = Submenu::kHier;
        int16_t groupSubmenuExtra = 46;
    };
    // The grouped or flat build with the variant's files.
    void Build(const Layout& layout);
    // One row of the file per listed preset, then the sizes and, when needed, scrolling.
    void BuildPresetRows(VoMenuView* submenu, const VoString& effectName, const char* rowFile);
    // The submenu of one row (the new-preset and removal rows): the card prepared, the file's row put at
    // the top with the effect's name, the sizes and, when needed, scrolling.
    void BuildSingleRow(VoMenuView* submenu, const VoString& effectName, const char* rowFile, VoID scrollerId,
                        int16_t extra, bool scrollerResize);
    // Card 'CrdT' resize mode 1, height 1, the submenu's height cut to d (38 when more than 1), 'CaMV' set
    // to the card's size. Null without a card.
    VoView* PrepareCard(VoMenuView* submenu);
    // Beyond 220 pixels of rows: the scroller and its two buttons under fresh 'EFII' ids.
    void SetUpScrolling(VoMenuView* submenu, VoView* card, VoID scrollerId, bool scrollerResize);
    // Takes a row for the container (or the drop-down) and remembers it so the next build removes it.
    void AttachTopRow(VoView* container, const VoSmartPtr<VoView>& row);
    void RemovePreviousRows();
    // The drop-down's 'CONT', or the drop-down itself.
    VoView* TopContainer() const;

private:
    VoMemberTemplate<bool> removePresets_{this, "RemovePresets", false};
    std::vector<VoString> presetNames_;
    // Rows attached to the drop-down itself, which has no container to empty.
    std::vector<VoSmartPtr<VoView>> topRows_;
};

// Enables (the view's document notice, id 2) or disables and dims (any other id) its target view. Only
// the id is read: the action hears just the pairs its interface file registers it for.
class VoEffectMenuEnableAction : public VoActionStreamable {
public:
    VO_CLASS_NAME("VoEffectMenuEnableAction")
    void Execute(void* sender, VoID type, int32_t id, VoActionData* data) override;
    VoActionStreamable* Clone() const override { return new VoEffectMenuEnableAction(*this); }

protected:
    void Apply(bool enable);
};

// The same with id 3 enabling. No view tells that id (no filter registers itself, so the filter menu
// is empty); an interface file that uses this action names its type and ids.
class VoFilterMenuEnableAction : public VoEffectMenuEnableAction {
public:
    VO_CLASS_NAME("VoFilterMenuEnableAction")
    static constexpr int32_t kEnablingId = 3;
    void Execute(void* sender, VoID type, int32_t id, VoActionData* data) override;
    VoActionStreamable* Clone() const override { return new VoFilterMenuEnableAction(*this); }
};

// Loads a row file's root as a view; null when it cannot be read.
VoSmartPtr<VoView> LoadMenuRow(const char* path);
