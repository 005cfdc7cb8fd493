// What the two browser trees share: the rows read from the row file, their layout, the selection search
// and the send list of the selected drive or folder's files. Each tree adds how it fills itself and how
// it opens rows.
#pragma once

#include <cstdint>

#include "app/browser/KelBrowserSupport.h"
#include "app/browser/VoKelTreeViewItem.h"
#include "core/actions/VoKelSendListActionData.h"

inline constexpr const char* kKelTreeItemFile = ".\\styles\\kel\\KelTreeItem.iqu";

struct VoKelTreeSelection {
    CP_FileSpec spec;
    CP_Volume volume;
    uint32_t kind = kKelEntryNone;
};

class VoKelTreeBase : public VoView {
public:
    VoKelTreeBase();

    virtual void Rebuild() = 0;
    // A row from the row file for the entry, appended to the list; null (nothing appended) when the
    // file cannot be read, holds no row or lacks the expander or the name control.
    virtual VoKelTreeViewItem* MakeRow(int32_t unused, const VoKelFileTreeListItem& entry,
                                       VoKelTreeRows& rows);
    virtual void ApplyExpansion() = 0;
    // Releases the rows below; opening the row again reads the folder again.
    virtual void CollapseRow(VoKelTreeViewItem& row);
    // The root "/" and the home folder, as drive rows.
    virtual void AddDrives();
    virtual VoKelTreeSelection FindSelection();
    // The row or the first selected row below it; kind 0 when none.
    virtual VoKelTreeSelection FindSelectionIn(VoKelTreeViewItem& row);
    virtual void BuildSendList();
    virtual void AddDriveFiles();
    virtual void AddFolderFiles();
    // Appends the file when a registered file kind claims its extension.
    virtual void AddFile(const CP_FileSpec& file);
    virtual void Clear();
    virtual void Layout();
    virtual int32_t LayoutRows();

    const VoKelSendList& SendList() const { return sendList_; }
    const VoKelTreeSelection& Selection() const { return selection_; }
    VoKelTreeRows& TopRows() { return topRows_; }
    VoString GetKelTreePath() const { return kelTreePath_.Get(); }
    void SetKelTreePath(const VoString& path) { kelTreePath_ = path; }
    VoPoint GetItemSize() const { return itemSize_.Get(); }

protected:
    // The next id of the tree class's own counter.
    virtual uint32_t NextItemID() = 0;
    // Subfolder rows of the row's drive or folder, made into its children; returns how many.
    int32_t ReadSubfolders(VoKelTreeViewItem& row);
    // Sends ('KeFl', 3) with the send list.
    void SendSendList();
    void SelectRow(VoKelTreeViewItem& row, bool selected);
    void CopyTreePart(const VoKelTreeBase& source);
    // Selection search, send list, ('KeFl', 3): the answer to id 1.
    void ListSelectedFiles();
    // Whether the row is open: its expander is shown and not checked.
    static bool IsOpenByExpander(const VoKelTreeViewItem& row) { return !row.IsCollapsedByExpander(); }

    VoKelSendList sendList_;
    VoKelTreeSelection selection_;
    VoKelTreeRows topRows_;
    CP_Size emptySize_{1, 1};
    VoKelLayoutCache rowFile_;

private:
    VoMemberTemplate<VoString> kelTreePath_{this, "KelTreePath", VoString()};

protected:
    VoStreamingArrayTemplate<VoPoint> parentSize_{this, "ParentSize", VoPoint(0, 0)};
    VoStreamingArrayTemplate<VoPoint> itemSize_{this, "ItemSize", VoPoint(152, 17)};
};

// A 32-bit extent as the 16-bit size of a view, held at the largest size a view can take.
int16_t KelViewExtent(int32_t extent);
