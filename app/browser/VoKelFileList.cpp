/*
 * Keeps a set of file entries and the row views built from them. An incoming send list replaces
 * the entries and rebuilds the rows; a row's request for a report finds the chosen row, follows it
 * back to its entry and sends that entry's file on. Building and lookup share the map from
 * attached row to entry, so rows and map must change together.
 */
#include "app/browser/VoKelFileList.h"

#include "app/browser/KelBrowserSupport.h"
#include "app/browser/VoKelTreeBase.h"
#include "core/actions/TakePayload.h"
#include "core/registry/ClassRegistry.h"
#include "ui/controls/VoCtrl.h"

VO_REGISTER_CLASS(VoKelFileList)

VoView* VoKelFileList::Clone() {
    auto* copy = new VoKelFileList();
    copy->CopyViewPart(*this);
    copy->fileItemPath_ = fileItemPath_;
    copy->parentSize_ = parentSize_;
    copy->entries_ = entries_;
    copy->selected_ = selected_;
    return copy;
}

bool VoKelFileList::ApplyActionData(VoID, int32_t id, VoActionData* data) {
    VoSmartPtr<VoView> self;
    self = this;  // held while the actions sent from here rebuild the views around it
    switch (id) {
        case kel_msg::kReportFile.id:
            FindSelectedFile();
            SendSelectedFile();
            break;
        case kel_msg::kFiles.id:
            TakeLink(kel_msg::kFiles, data, [&](VoKelSendListActionData& payload) {
                if (payload.GetList()) SetItemsFromSendList(*payload.GetList());
            });
            break;
        case kel_msg::kClear.id:
            Clear();
            break;
        default:
            break;
    }
    return false;
}

void VoKelFileList::SetItemsFromSendList(const VoKelSendList& list) {
    entries_.clear();
    for (const VoKelSendItem& item : list)
        entries_.emplace_back(item.GetFileSpec(), item.GetName(), item.GetFlag());
    Rebuild();
}

void VoKelFileList::Rebuild() {
    RemoveAllSubViews();
    rowEntries_.clear();
    if (!entries_.empty()) {
        int32_t y = 0;
        for (size_t i = 0; i < entries_.size(); ++i) {
            VoSmartPtr<VoKelFileItemView> row = LoadKelLayout<VoKelFileItemView>(fileItemPath_.Get());
            auto* name = row ? dynamic_cast<VoCtrl*>(row->FindSubView(kKelFileNamePane)) : nullptr;
            // A row that fails to load or has no name control is skipped before y moves, so it
            // leaves no gap. The map skips it too: if entry 1 of entries 0, 1 and 2 fails,
            // rowEntries_ holds 0 and 2, and the second row still leads to entry 2.
            if (!name) continue;
            row->SetName(entries_[i].GetName());
            name->SetTextColor(PxRgba64(0, 0, 0, 0xFFFF));
            name->SetText(entries_[i].GetName(), true);
            name->Show(false);
            row->SetPosition(VoPoint(0, y), false);
            AddSubView(row, false);
            rowEntries_.push_back(i);
            y += row->GetSize().y;
            row->Show(false);
        }
        // The height is the sum of the attached rows, so three rows of 20 give a y of 60. An empty
        // list does not come here and keeps its earlier size.
        SetSize(CP_Size(GetWidth(), KelViewExtent(y)), false, false);
    }
    const VoPoint pos = GetPosition();
    const VoPoint corner = parentSize_.Get();
    InvalidateRect(
        CP_Rect(KelViewExtent(pos.x), KelViewExtent(pos.y), KelViewExtent(corner.x), KelViewExtent(corner.y)),
        true);
    Refresh(true);
}

void VoKelFileList::FindSelectedFile() {
    size_t entry = 0;
    if (FindChosenEntry<VoKelFileItemView>(*this, rowEntries_, entry))
        selected_ = entries_[entry].GetFileSpec();
}

void VoKelFileList::SendSelectedFile() {
    SendKelSpec(this, selected_);
}

void VoKelFileList::Clear() {
    RemoveAllSubViews();
    // The map goes with the rows; an index left in it would point past the emptied entries.
    rowEntries_.clear();
    entries_.clear();
}
