// The drop-down that lists the presets of the current effect, one row per preset found in the effect's
// folder below the presets folder, and the action that rebuilds it when an effect is added ('EFFE', 1),
// when an effect layer becomes the active layer ('LAYA', 1) and when the presets change ('EFPR', 5).
#pragma once

#include <vector>

#include "core/actions/VoActionStreamable.h"
#include "platform/CP_FileSpec.h"
#include "ui/menus/VoMenu.h"

class VoEffectPresetMenu : public VoMenu {
public:
    VO_CLASS_NAME("VoEffectPresetMenu")

    // The row file read once per preset.
    static constexpr const char* kRowFile = ".\\Styles\\Menus\\EffectPresetMenuRow.iqu";

    VoView* Clone() override;
    using VoMenu::CopyFrom;
    void CopyFrom(const VoEffectPresetMenu& source);
    // Without entries a press is a plain control press and nothing drops down.
    void OnMouseDown(const CP_Point& p) override;

    virtual void Reserved() {}
    // A folder name that is one path component selects that effect's folder; an empty one scans the
    // same folder again. Other names leave the menu as it is.
    virtual void Rebuild(const VoString& folderName);
    // Appends the presets of the folder and its sub-folders, depth first, in the folder's own order.
    virtual void ScanFolder(const CP_FileSpec& folder);
    virtual void BuildItems();

    const VoString& GetFolder() const { return folder_; }
    const std::vector<VoString>& GetEntries() const { return entries_; }
    bool GetRemovePresets() const { return removePresets_.Get(); }

private:
    void RemovePreviousItems();
    // A row holding a picture view 'PREV' shows the preset's preview in it (none without one).
    void ShowPreview(VoView& item, const VoString& entry) const;

    VoMemberTemplate<bool> removePresets_{this, "RemovePresets", false};
    VoString folder_;
    VoString folderName_;  // the effect's folder below the presets folder
    std::vector<VoString> entries_;
    std::vector<VoSmartPtr<VoView>> directItems_;  // rows put into the drop-down itself
    int depth_ = 0;
};

class VoEffectPresetMenuAction : public VoActionStreamable {
public:
    VO_CLASS_NAME("VoEffectPresetMenuAction")

    void Execute(void* sender, VoID type, int32_t id, VoActionData* data) override;
    void SetTarget(VoActionTarget* target) override;
    VoActionStreamable* Clone() const override { return new VoEffectPresetMenuAction(*this); }

private:
    VoEffectPresetMenu* menu_ = nullptr;  // the menu's view tree owns it
};
