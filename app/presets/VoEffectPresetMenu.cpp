/*
 * Keeps the rows of a drop-down in step with the preset files in one effect's folder. The action
 * turns three notices into calls of Rebuild: an added effect or a newly active effect layer names
 * the folder, while a change of the presets scans the current one again. Rebuild then runs its
 * steps in a fixed order: old rows out, entries cleared, folder scanned, rows built. BuildItems
 * only adds rows, so skipping the removal would leave the old ones beside the new.
 */
#include "app/presets/VoEffectPresetMenu.h"

#include "app/layers/VoActiveLayersActionData.h"
#include "app/menus/VoEffectPresetMenuItem.h"
#include "app/menus/VoPresetScan.h"
#include "app/messages/AppMessages.h"
#include "app/presets/VoPresetFiles.h"
#include "core/actions/TakePayload.h"
#include "core/registry/ClassRegistry.h"
#include "document/catalog/VoEffectCatalog.h"
#include "document/layers/VoEffectLayer.h"
#include "document/layers/VoLayerActiveActionData.h"
#include "document/loading/VoImageLoading.h"
#include "document/messages/DocumentMessages.h"
#include "document/thumbnails/Thumbnails.h"
#include "os/Files.h"
#include "platform/CP_Size.h"
#include "ui/controls/VoCtrl.h"
#include "ui/controls/buttons/VoImageCtrl.h"

VO_REGISTER_CLASS(VoEffectPresetMenu)
VO_REGISTER_CLASS(VoEffectPresetMenuAction)

namespace {

constexpr VoID kContent = FourCC("CONT");
constexpr VoID kPreview = FourCC("PREV");

// Keeps the low 16 bits only, so 70000 comes out as 4464.
int16_t Low16(int32_t value) {
    return static_cast<int16_t>(value);
}

void SetHeight(VoView* view, int32_t height) {
    view->SetSize(CP_Size(view->GetWidth(), Low16(height)), false, false);
}

}  // namespace

void VoEffectPresetMenu::ShowPreview(VoView& item, const VoString& entry) const {
    auto* picture = dynamic_cast<VoImageCtrl*>(item.FindSubView(kPreview));
    if (!picture) return;
    const VoString path = ThumbnailPath(folder_, entry);
    VoSmartPtr<VoImage> image;
    // Without a thumbnail file the image stays null and is still handed to the picture view below.
    if (!path.empty() && os::IsRegularFile(path.c_str())) LoadImageFromPath(image, path);
    picture->SetImage(image);
}

VoView* VoEffectPresetMenu::Clone() {
    auto* copy = new VoEffectPresetMenu();
    copy->CopyFrom(*this);
    return copy;
}

// The flag goes over as a plain value, since each menu's member is bound to its own object. The
// list of direct rows is not copied: a clone starts with none and so never removes rows of its
// source.
void VoEffectPresetMenu::CopyFrom(const VoEffectPresetMenu& s) {
    VoMenu::CopyFrom(s);
    removePresets_ = s.removePresets_.Get();
    folder_ = s.folder_;
    folderName_ = s.folderName_;
    entries_ = s.entries_;
}

void VoEffectPresetMenu::OnMouseDown(const CP_Point& p) {
    if (entries_.empty()) {
        VoCtrl::OnMouseDown(p);
        return;
    }
    VoMenu::OnMouseDown(p);
}

// A rejected name returns before anything is touched, so the folder, the entries and the rows
// still match each other. The check runs on the converted name, because that is what becomes part
// of the path.
void VoEffectPresetMenu::Rebuild(const VoString& folderName) {
    try {
        if (!folderName.empty()) {
            const VoString name = EffectPresetFolderName(folderName);
            if (!IsSinglePathComponent(name, false)) return;
            // The root ends with a separator, so the name is appended directly.
            folder_ = EffectPresetsRoot() + name;
            folderName_ = name;
        }
        RemovePreviousItems();
        entries_.clear();
        depth_ = 0;
        // Until a first name has been accepted there is no folder; the list then stays empty and
        // the drop-down is built without rows.
        if (!folder_.empty()) ScanFolder(CP_FileSpec(folder_, true));
        BuildItems();
    } catch (...) {
        // A failed rebuild keeps what it built so far.
    }
}

void VoEffectPresetMenu::ScanFolder(const CP_FileSpec& folder) {
    CollectPresetNames(folder, entries_, false);
}

// Rows sit in one of two places. A content view holds nothing but rows and is emptied whole; rows
// put straight into the drop-down are taken out one by one, because other views may be its
// children too.
void VoEffectPresetMenu::RemovePreviousItems() {
    VoWin* d = GetDropDown();
    if (!d) return;
    if (VoView* content = d->FindSubView(kContent)) content->ClearSubViews();
    for (const VoSmartPtr<VoView>& item : directItems_)
        if (item->GetParent() == d) d->RemoveSubView(item.Get());
    directItems_.clear();
}

void VoEffectPresetMenu::BuildItems() {
    VoWin* d = GetDropDown();
    if (!d) return;
    VoView* content = d->FindSubView(kContent);
    if (content) {
        content->SetResizeMode(3);
        // Read before the content shrinks: the difference to the drop-down's height is what
        // surrounds the content. A drop-down of 130 around a content of 100 leaves 30, which
        // becomes 28; equal heights leave 0, which stays.
        const int32_t h0 = content->GetHeight();
        SetHeight(content, 1);
        int32_t rest = d->GetHeight() - h0;
        if (rest > 1) rest = 28;
        SetHeight(d, rest);
        // Puts the floor of 1 back in case resizing the drop-down took the content below it.
        if (content->GetHeight() < 1) SetHeight(content, 1);
    }
    int16_t y = 0;
    // The row file is read once and every row copies its item; a row with views inside (copies leave
    // them out) is read anew for each entry.
    const VoSmartPtr<VoView> row(entries_.empty() ? nullptr : LoadInterfaceView(kRowFile));
    const bool plain = row && row->SubViews().empty();
    for (const VoString& entry : entries_) {
        if (!row) break;
        VoSmartPtr<VoView> item(plain ? row->Clone() : LoadInterfaceView(kRowFile));
        // A row that fails to load is skipped before y moves on, so it leaves no gap.
        if (!item) continue;
        ShowPreview(*item, entry);
        item->SetPosition(VoPoint(item->GetPosition().x, y), false);
        y = Low16(y + item->GetHeight());
        if (auto* control = dynamic_cast<VoCtrl*>(item.Get())) control->SetText(entry, false);
        // A preset row names its effect's folder, so that it sends (effect, preset).
        if (auto* row = dynamic_cast<VoEffectPresetMenuItem*>(item.Get())) row->SetGroupName(folderName_);
        if (content) {
            content->AddSubView(item, false);
        } else {
            d->AddSubView(item, false);
            // Remembered so that the next rebuild can find this row among the drop-down's other
            // children.
            directItems_.push_back(item);
        }
    }
    // Replaces the provisional height set above. Three rows of 20 sit at 0, 20 and 40 and give 60
    // + 26 = 86; no rows give 26.
    SetHeight(d, y + 26);
}

void VoEffectPresetMenuAction::SetTarget(VoActionTarget* target) {
    VoActionStreamable::SetTarget(target);
    // A target of another class leaves this null, and Execute then ignores every message.
    menu_ = dynamic_cast<VoEffectPresetMenu*>(target);
}

void VoEffectPresetMenuAction::Execute(void*, VoID type, int32_t id, VoActionData* data) {
    if (!menu_) return;
    if (effects_msg::kAddEffect.Is(type, id)) {
        VoTakeIf(effects_msg::kAddEffect, type, id, data,
                 [&](VoStringActionData& text) { menu_->Rebuild(VoString(text.GetString())); });
    } else if (activelayer_msg::kChanged.Is(type, id)) {
        // Each effect layer made active lists its own effect's presets: one of a reopened document, or
        // of another effect, as one just added does.
        // None comes when the document closed: the menu stays. A refresh hands the palette's selected
        // rows, which name no active layer: the menu follows the notices alone.
        TakeOptionalOf<VoLayerActiveActionData, VoActiveLayersActionData>(
            type, id, data,
            [&](VoLayerActiveActionData& active) {
                VoSmartPtr<VoLayer> layer = active.GetLayer();
                // A layer that is no effect leaves the list as it was.
                if (auto* effect = dynamic_cast<VoEffectLayer*>(layer.Get()))
                    menu_->Rebuild(effect->GetDisplayName());
            },
            [](VoActiveLayersActionData&) {});
    } else if (presets_msg::kChanged.Is(type, id)) {
        menu_->Rebuild(VoString());
    }
}
