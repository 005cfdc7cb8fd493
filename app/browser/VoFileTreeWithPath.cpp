/*
 * A start path is shown as a folder tree whose expander checkboxes decide what is open:
 * ApplyExpansion reads them, and ExpandRow goes down the rows, reading folders where none have
 * been read yet. Rebuild drives the whole: it opens the start path, moves the selection to the
 * folder of the second path if one is set, and then builds and sends the file list. The rows, the
 * selection and the send list are shared with the base class, so each step relies on what the one
 * before it left there.
 */
#include "app/browser/VoFileTreeWithPath.h"

#include "app/browser/KelBrowserSupport.h"
#include "app/browser/KelFolderWalk.h"
#include "core/actions/TakePayload.h"
#include "core/actions/VoActionHandler.h"
#include "core/actions/VoStringPairActionData.h"
#include "core/actions/VoStringTripActionData.h"
#include "core/paths/VoPathFunctions.h"
#include "core/registry/ClassRegistry.h"
#include "core/settings/VoGlobals.h"
#include "effects/messages/EffectMessages.h"
#include "ui/controls/buttons/VoCheckbox.h"

VO_REGISTER_CLASS(VoFileTreeWithPath)

namespace {

// One counter serves all trees of this class. It is raised before use, so the first row gets 2,
// and LastItemID gives 1 until then.
uint32_t gPathTreeItemID = 1;

// "a\b\c" -> "a\b"; trailing separators are skipped first; a path without an earlier one stays whole.
VoString WithoutLastComponent(const VoString& path) {
    // For "a\\b\\c\\" the end is found at 'c', the cut at the separator before it, and the last
    // kept character is 'b', which gives "a\\b". For "\\a" nothing is left before the cut and the
    // result is empty; "abc" has no cut and comes back whole.
    size_t end = path.find_last_not_of('\\');
    if (end == VoString::npos) return path;
    const size_t cut = path.find_last_of('\\', end);
    if (cut == VoString::npos) return path;
    const size_t keep = path.find_last_not_of('\\', cut);
    return keep == VoString::npos ? VoString() : path.substr(0, keep + 1);
}

bool HasNoExtension(const VoString& name) {
    // "photo." counts as having no extension, because nothing follows the dot; ".jpg" counts as
    // having one.
    const size_t dot = name.find_last_of('.');
    return dot == VoString::npos || dot + 1 == name.size();
}

}  // namespace

uint32_t VoFileTreeWithPath::LastItemID() {
    return gPathTreeItemID;
}

uint32_t VoFileTreeWithPath::NextItemID() {
    return ++gPathTreeItemID;
}

VoView* VoFileTreeWithPath::Clone() {
    auto* copy = new VoFileTreeWithPath();
    copy->CopyTreePart(*this);
    copy->startPath_ = startPath_;
    copy->zeroType_ = zeroType_;
    copy->zeroId_ = zeroId_;
    copy->secondPath_ = secondPath_;
    return copy;
}

bool VoFileTreeWithPath::ApplyActionData(VoID type, int32_t id, VoActionData* data) {
    VoSmartPtr<VoView> self;
    self = this;  // held while the actions sent from here rebuild the views around it
    switch (id) {
        case kel_msg::kListRowFiles.id:
            ListSelectedFiles();
            break;
        case kel_msg::kApplyExpansion.id: {
            // The rows are brought up to date before anyone is told, so that receivers of the two
            // actions find the new state.
            ApplyExpansion();
            VoSmartPtr<VoInt32ActionData> value(new VoInt32ActionData(0, true));
            VoActionHandler::Get().SendActionFrom(this, kel_msg::kTreeExpanded, value.Get());
            SendKelZeroAction(this, VoFilePair(zeroType_.Get(), zeroId_.Get()));
            break;
        }
        case browser_msg::kTreeRoot.id:
            // Only a triple names a second path; a root given alone opens without the last one's, and
            // none rebuilds the tree where it stands.
            TakeOptionalOf<VoStringTripActionData, VoStringPairActionData, VoStringActionData>(
                type, id, data,
                [&](VoStringTripActionData& trip) {
                    startPath_ = trip.GetString1();
                    secondPath_ = trip.GetString2();
                },
                [&](VoStringPairActionData& pair) {
                    startPath_ = pair.GetString1();
                    secondPath_.clear();
                },
                [&](VoStringActionData& text) {
                    startPath_ = text.GetString();
                    secondPath_.clear();
                });
            Rebuild();
            break;
        case kel_msg::kClear.id:
            Clear();
            break;
        default:
            break;
    }
    return false;
}

void VoFileTreeWithPath::Rebuild() {
    // Without a start path the tree shows the drives. No folder has been chosen then, so the list
    // is sent without being built from a selection.
    if (startPath_.empty()) {
        AddDrives();
        SendSendList();
        Layout();
        return;
    }
    OpenPath(startPath_);
    if (!secondPath_.empty()) {
        SelectSecondPathFolder();
        // The folder has been selected by now; the whole second path goes out after it, for
        // receivers that pick the file by name.
        VoSmartPtr<VoStringActionData> second(new VoStringActionData(secondPath_));
        second->SetUpdate(true);
        VoActionHandler::Get().SendFrom(this, kel_msg::kSelectName, *second);
    }
    // The list is built only here because the second path may have moved the selection away from
    // the start folder.
    BuildSendList();
    SendSendList();
    Layout();
}

void VoFileTreeWithPath::OpenPath(const VoString& path) {
    VoString full = path;
    MakeFullPath(full, VoGlobals::Get() ? VoGlobals::Get()->GetBaseFolder() : VoString());
    const CP_FileSpec folder = ResolveFolder(full);
    // A path that does not resolve adds no row and leaves the selection alone; Rebuild still goes
    // on to its later steps.
    if (folder.GetFullPath().empty()) return;
    selection_ = VoKelTreeSelection();
    selection_.kind = kKelEntryFolder;
    selection_.spec = folder;
    VoSmartPtr<VoKelFileTreeListItem> entry(new VoKelFileTreeListItem());
    entry->SetName(folder.NameString());
    entry->SetParentItemID(0);
    entry->SetItemID(NextItemID());
    entry->SetSelected(true);
    entry->SetExpanded(true);
    entry->SetFileSpec(folder);
    entry->SetKind(kKelEntryFolder);
    // MakeRow turns the expanded flag into an open expander, which ApplyExpansion then needs to
    // read the first level of subfolders.
    MakeRow(0, *entry, topRows_);
    ApplyExpansion();
}

VoKelTreeViewItem* VoFileTreeWithPath::MakeRow(int32_t unused, const VoKelFileTreeListItem& entry,
                                               VoKelTreeRows& rows) {
    VoKelTreeViewItem* row = VoKelTreeBase::MakeRow(unused, entry, rows);
    if (!row) return nullptr;
    row->SetSelected(entry.IsSelected());
    row->SetHighlighted(entry.IsSelected());
    row->SetExpanded(entry.IsExpanded());
    // The checkbox works the other way round from the flag: checked means closed and unchecked
    // means open. The same holds wherever an expander is set in this class.
    if (VoCheckbox* expander = row->Expander()) expander->SetValue(!entry.IsExpanded(), false, false);
    return row;
}

void VoFileTreeWithPath::DropExpander(VoKelTreeViewItem& row) {
    if (VoCheckbox* expander = row.Expander()) {
        expander->Hide(false);
        expander->SetValue(true, false, false);
    }
}

void VoFileTreeWithPath::ApplyExpansion() {
    // The loop runs over a copy of the row list, which holds the rows while they are expanded and
    // collapsed.
    for (const VoSmartPtr<VoKelTreeViewItem>& row : VoKelTreeRows(topRows_)) {
        if (IsOpenByExpander(*row)) {
            row->SetExpanded(true);
            // A row without children only has its subfolders read by this call, which returns
            // before looking into them. The second call below finds those children and probes each
            // one, which is what reads one level ahead. For a row that already had children the
            // second call walks them again, and the remembered probe results spare it the repeated
            // look-ahead.
            if (ExpandRow(*row, true) == VoKelTreeViewItem::kNoSubfolders) {
                // A top row only has its expander hidden; its value is not changed, unlike in
                // DropExpander.
                if (VoCheckbox* expander = row->Expander()) expander->Hide(false);
            } else {
                ExpandRow(*row, true);
            }
        } else {
            row->SetExpanded(false);
            CollapseRow(*row);
        }
    }
    Layout();
    if (VoView* parent = GetParent()) {
        const VoPoint size = parent->GetSize();
        InvalidateRect(CP_Rect(0, 0, KelViewExtent(size.x), KelViewExtent(size.y)), true);
    }
}

int32_t VoFileTreeWithPath::ExpandRow(VoKelTreeViewItem& row, bool probe) {
    // Childless rows are read from the folder and nothing deeper is touched, whatever probe says.
    // This is where the look-ahead stops. A folder without subfolders stays childless, so a later
    // call on it reads again.
    if (row.Children().empty())
        return ReadSubfolders(row) > 0 ? VoKelTreeViewItem::kHasSubfolders : VoKelTreeViewItem::kNoSubfolders;
    for (const VoSmartPtr<VoKelTreeViewItem>& child : VoKelTreeRows(row.Children())) {
        if (IsOpenByExpander(*child)) {
            child->SetExpanded(true);
            // An open child is always followed with probing on, so that the rows it shows also
            // lose expanders that would open nothing.
            if (ExpandRow(*child, true) == VoKelTreeViewItem::kNoSubfolders) DropExpander(*child);
        } else if (probe) {
            // The result is kept in the child, so the look-ahead happens once per row. Passing
            // false keeps the closed rows below the child from being probed in turn.
            if (!child->IsProbed()) child->SetProbeResult(ExpandRow(*child, false));
            if (child->GetProbeResult() == VoKelTreeViewItem::kNoSubfolders) {
                DropExpander(*child);
            } else {
                // A child that does have subfolders keeps its expander and is closed again, since
                // it was read only to find out.
                child->SetExpanded(false);
                CollapseRow(*child);
            }
        } else {
            child->SetExpanded(false);
            CollapseRow(*child);
        }
    }
    return VoKelTreeViewItem::kHasSubfolders;
}

void VoFileTreeWithPath::AddFile(const CP_FileSpec& file) {
    // The base class gives no result, so a grown list is the sign that it took the file. The
    // content, which means opening the file, is tested only for a name without extension that it
    // left out.
    const size_t before = sendList_.size();
    VoKelTreeBase::AddFile(file);
    if (sendList_.size() != before || !HasNoExtension(file.GetName())) return;
    if (IsReadablePicture(file)) sendList_.emplace_back(file, file.GetName(), false);
}

void VoFileTreeWithPath::SelectSecondPathFolder() {
    // The second path names a file, so its folder is what remains before the last component:
    // "C:\\Pics\\a.jpg" looks for a row named "C:\\Pics". The comparison is exact, so the row
    // names must have the same form.
    const VoString name = WithoutLastComponent(secondPath_);
    if (!SelectFolderByName(name)) return;
    // The search has set the found row's expander to open, but only this call acts on it. The two
    // actions after it are those sent for an expansion made by hand.
    ApplyExpansion();
    VoSmartPtr<VoInt32ActionData> value(new VoInt32ActionData(0, true));
    VoActionHandler::Get().SendActionFrom(this, kel_msg::kTreeExpanded, value.Get());
    SendKelZeroAction(this, VoFilePair(zeroType_.Get(), zeroId_.Get()));
    // OpenPath had set the selection to the start folder; it is taken anew from the rows so that
    // the list built next belongs to the folder just found.
    selection_ = FindSelection();
}

bool VoFileTreeWithPath::SelectFolderByName(const VoString& name) {
    // Only rows that have been read are searched; no folder is read for the search.
    for (const VoSmartPtr<VoKelTreeViewItem>& row : VoKelTreeRows(topRows_))
        if (SelectFolderByNameIn(name, *row)) return true;
    return false;
}

bool VoFileTreeWithPath::SelectFolderByNameIn(const VoString& name, VoKelTreeViewItem& row) {
    if (row.GetName() == name) {
        if (VoCheckbox* expander = row.Expander()) expander->SetValue(false, false, false);
        SelectRow(row, true);
        return true;
    }
    // The parent is handled before its children, so the start row, which OpenPath selected, gives
    // up its selection before a row below it takes it. When nothing matches, all rows passed have
    // dropped theirs.
    if (row.IsSelected()) SelectRow(row, false);
    for (const VoSmartPtr<VoKelTreeViewItem>& child : VoKelTreeRows(row.Children()))
        if (SelectFolderByNameIn(name, *child)) return true;
    return false;
}
