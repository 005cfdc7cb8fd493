// The browser's file list: one row per file of the send list a tree sent, stacked in its order; the
// file of the row the user presses is reported as ('spec', 110). It reads nothing from the disk.
#pragma once

#include <vector>

#include "app/browser/KelBrowserSupport.h"
#include "app/browser/VoKelFileItemView.h"
#include "core/actions/VoKelSendListActionData.h"

// One entry of the file list, of the send item's shape.
class VoKelFileItem : public VoKelSendItem {
public:
    using VoKelSendItem::VoKelSendItem;
};

class VoKelFileList : public VoView {
public:
    VO_CLASS_NAME("VoKelFileList")

    VoView* Clone() override;
    // 1: report the chosen row's file; 3: take a send list; 1201: clear.
    bool ApplyActionData(VoID type, int32_t id, VoActionData* data) override;

    virtual CP_FileSpec GetSelectedFileSpec() const { return selected_; }
    virtual void SetSelectedFileSpec(const CP_FileSpec& spec) { selected_ = spec; }
    // A row per entry from the file-row file; rows that cannot be made are left out.
    virtual void Rebuild();
    // The first chosen row's file becomes the selected file; without one it stays.
    virtual void FindSelectedFile();
    // ('spec', 110) with the selected file, even an empty one.
    virtual void SendSelectedFile();
    virtual void SetItemsFromSendList(const VoKelSendList& list);
    // Rows and entries go; the selected file and the size stay.
    virtual void Clear();

    const std::vector<VoKelFileItem>& Entries() const { return entries_; }
    // The entry each attached row stands for, in row order.
    const std::vector<size_t>& RowEntries() const { return rowEntries_; }

private:
    VoMemberTemplate<VoString> fileItemPath_{this, "FileItemPath", VoString()};
    VoStreamingArrayTemplate<VoPoint> parentSize_{this, "ParentSize", VoPoint(0, 0)};
    std::vector<VoKelFileItem> entries_;
    std::vector<size_t> rowEntries_;
    CP_FileSpec selected_;
};
