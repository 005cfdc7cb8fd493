/*
 * Builds the rows of a folder tree, lays them out and turns the selected row into a list of files.
 * AddDrives makes the top rows and ReadSubfolders fills a row's children, both through MakeRow.
 * ListSelectedFiles runs the chain from the selected row to selection_, from there to sendList_,
 * and on to a message carrying that list. New or removed top rows reach the screen through
 * LayoutRows, which attaches them as subviews.
 */
#include "app/browser/VoKelTreeBase.h"

#include <algorithm>

#include "app/browser/KelBrowserSupport.h"
#include "app/browser/KelFolderWalk.h"
#include "core/actions/VoActionHandler.h"
#include "core/streamers/VoStreamerRegistry.h"
#include "core/streaming/VoFileStream.h"
#include "platform/CP_VolumeIterator.h"
#include "ui/controls/buttons/VoCheckbox.h"

// Clamps before narrowing: 40000 becomes 32767 and -5 becomes 0, where a bare cast would turn
// 40000 into -25536.
int16_t KelViewExtent(int32_t extent) {
    return static_cast<int16_t>(std::clamp<int32_t>(extent, 0, INT16_MAX));
}

VoKelTreeBase::VoKelTreeBase() {
    kelTreePath_ = VoString(kKelTreeItemFile);
}

// rowFile_ is left out, so the copy keeps a cache of its own for the row file.
void VoKelTreeBase::CopyTreePart(const VoKelTreeBase& s) {
    CopyViewPart(s);
    kelTreePath_ = s.kelTreePath_;
    parentSize_ = s.parentSize_;
    itemSize_ = s.itemSize_;
    emptySize_ = s.emptySize_;
    sendList_ = s.sendList_;
    selection_ = s.selection_;
    topRows_ = s.topRows_;
}

VoKelTreeViewItem* VoKelTreeBase::MakeRow(int32_t, const VoKelFileTreeListItem& entry, VoKelTreeRows& rows) {
    VoSmartPtr<VoKelTreeViewItem> row = rowFile_.Make<VoKelTreeViewItem>(kelTreePath_.Get());
    if (!row) return nullptr;
    auto* expander = dynamic_cast<VoCheckbox*>(row->FindSubView(kKelExpanderPane));
    auto* name = dynamic_cast<VoCtrl*>(row->FindSubView(kKelNamePane));
    // The casts give null for a missing pane and for one of another class alike, so such a row is
    // dropped before it reaches the list.
    if (!expander || !name) return nullptr;
    // A checked expander means closed and a hidden one is not open either, so a new row starts out
    // closed.
    expander->SetValue(true, false, false);
    expander->Enable();
    expander->Show(false);
    name->SetTextColor(PxRgba64(0, 0, 0, 0xFFFF));
    name->SetText(entry.GetName(), true);
    row->SetName(entry.GetName());
    row->SetParentItemID(entry.GetParentItemID());
    row->SetItemID(entry.GetItemID());
    // ReadSubfolders depends on these later: it resolves a drive row by its name and a folder row
    // by its file spec.
    row->SetKind(entry.GetKind());
    row->SetFileSpec(entry.GetFileSpec());
    row->SetVolume(entry.GetVolume());
    rows.push_back(row);
    // A top row stays hidden until LayoutRows has placed it.
    row->Show(false);
    return row.Get();
}

void VoKelTreeBase::CollapseRow(VoKelTreeViewItem& row) {
    row.ClearChildren();
}

void VoKelTreeBase::AddDrives() {
    std::vector<CP_Volume> volumes;
    CP_VolumeIterator end;
    // Next runs before the test and before each GetVolume, so the first volume is reached by the
    // first step. The default-built iterator marks the end.
    for (CP_VolumeIterator it(true); (it.Next(), it != end);)
        volumes.push_back(it.GetVolume());
    const CP_Volume home = CP_Volume::HomeFolder();
    // An empty home name counts as listed, so no nameless row is made. With volumes A and B, a
    // home named B gives two rows and a home named C gives three.
    bool listed = home.GetName().empty();
    for (const CP_Volume& v : volumes)
        listed = listed || v.GetName() == home.GetName();
    if (!listed) volumes.push_back(home);
    for (const CP_Volume& v : volumes) {
        VoSmartPtr<VoKelFileTreeListItem> entry(new VoKelFileTreeListItem());
        entry->SetName(v.GetName());
        entry->SetParentItemID(0);
        entry->SetItemID(NextItemID());
        entry->SetVolume(v);
        entry->SetKind(kKelEntryDrive);
        MakeRow(0, *entry, topRows_);
    }
}

// New rows are appended, so children from an earlier read must be released first, as CollapseRow
// does, or they would appear twice. Only rows that MakeRow could build are counted: five
// subfolders without a usable row file return 0.
int32_t VoKelTreeBase::ReadSubfolders(VoKelTreeViewItem& row) {
    CP_FileSpec folder;
    if (row.GetKind() == kKelEntryDrive)
        folder = ResolveFolder(row.GetName());
    else if (row.GetKind() == kKelEntryFolder)
        folder = ResolveFolder(row.GetFileSpec().GetFullPath());
    int32_t made = 0;
    WalkFolder(folder, [&](const CP_FileSpec& entry) {
        if (!entry.IsFolder()) return;
        VoSmartPtr<VoKelFileTreeListItem> record(new VoKelFileTreeListItem());
        record->SetName(entry.NameString());
        record->SetParentItemID(row.ItemID());
        record->SetItemID(NextItemID());
        record->SetFileSpec(entry);
        record->SetKind(kKelEntryFolder);
        if (MakeRow(0, *record, row.Children())) ++made;
    });
    return made;
}

VoKelTreeSelection VoKelTreeBase::FindSelection() {
    // The loop walks a copy of the list, whose smart pointers keep the rows alive for the length
    // of the search.
    for (const VoSmartPtr<VoKelTreeViewItem>& row : VoKelTreeRows(topRows_)) {
        VoKelTreeSelection found = FindSelectionIn(*row);
        if (found.kind != kKelEntryNone) return found;
    }
    return VoKelTreeSelection();
}

// Searches depth first, a row before its children. With A1 below A selected and also the later row
// B, A1 is the answer.
VoKelTreeSelection VoKelTreeBase::FindSelectionIn(VoKelTreeViewItem& row) {
    if (row.IsSelected()) {
        VoKelTreeSelection found;
        found.kind = row.GetKind();
        if (found.kind == kKelEntryDrive) found.volume = row.GetVolume();
        if (found.kind == kKelEntryFolder) found.spec = row.GetFileSpec();
        return found;
    }
    for (const VoSmartPtr<VoKelTreeViewItem>& child : VoKelTreeRows(row.Children())) {
        VoKelTreeSelection found = FindSelectionIn(*child);
        if (found.kind != kKelEntryNone) return found;
    }
    return VoKelTreeSelection();
}

void VoKelTreeBase::BuildSendList() {
    // Cleared before the kind is looked at, so without a selection the list ends up empty.
    sendList_.clear();
    if (selection_.kind == kKelEntryDrive) AddDriveFiles();
    if (selection_.kind == kKelEntryFolder) AddFolderFiles();
}

void VoKelTreeBase::AddDriveFiles() {
    WalkFolder(ResolveFolder(selection_.volume.GetName()), [this](const CP_FileSpec& entry) {
        if (!entry.IsFolder()) AddFile(entry);
    });
}

void VoKelTreeBase::AddFolderFiles() {
    WalkFolder(ResolveFolder(selection_.spec.GetFullPath()), [this](const CP_FileSpec& entry) {
        if (!entry.IsFolder()) AddFile(entry);
    });
}

void VoKelTreeBase::AddFile(const CP_FileSpec& file) {
    VoSmartPtr<VoFileStream> stream(new VoFileStream(file));
    if (HasKnownFileExtension(*stream)) sendList_.emplace_back(file, file.GetName(), false);
}

void VoKelTreeBase::Clear() {
    rowFile_.Forget();
    // A path given through SetKelTreePath does not outlive this; it has to be set again before the
    // next rows are made.
    kelTreePath_ = VoString(kKelTreeItemFile);
    emptySize_ = CP_Size(1, 1);
    selection_ = VoKelTreeSelection();
    RemoveAllSubViews();
    sendList_.clear();
    SetSize(CP_Size(1, 1), false, false);
    topRows_.clear();
}

void VoKelTreeBase::Layout() {
    const int32_t h = LayoutRows();
    SetSize(CP_Size(KelViewExtent(itemSize_.Get().x), KelViewExtent(h)), false, false);
}

// Stacks the top rows by the heights LayoutChildren returns: heights 17, 51 and 17 put the rows at
// y 0, 17 and 68 and return 85.
int32_t VoKelTreeBase::LayoutRows() {
    // Rows that left topRows_ would otherwise stay attached. The remaining ones survive the
    // removal because topRows_ still holds them.
    RemoveAllSubViews();
    int32_t y = 0;
    for (const VoSmartPtr<VoKelTreeViewItem>& row : topRows_) {
        const int32_t h = row->LayoutChildren(1);
        row->SetPosition(VoPoint(3, y), false);
        AddSubView(row, false);
        row->Show(true);
        y += h;
    }
    return y;
}

void VoKelTreeBase::SendSendList() {
    VoSmartPtr<VoKelSendListActionData> data(new VoKelSendListActionData(&sendList_));
    VoActionHandler::Get().SendFrom(this, kel_msg::kFiles, *data);
}

// FindSelectionIn reads the selected state, not the highlight, so the two are changed together to
// keep what is shown equal to what is searched.
void VoKelTreeBase::SelectRow(VoKelTreeViewItem& row, bool selected) {
    row.SetSelected(selected);
    row.SetHighlighted(selected);
    row.Redraw();
}

void VoKelTreeBase::ListSelectedFiles() {
    selection_ = FindSelection();
    BuildSendList();
    SendSendList();
}
