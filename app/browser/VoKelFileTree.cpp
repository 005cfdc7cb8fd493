/*
 * Runs a folder tree from the actions it receives. A rebuild adds the drives and lays them out, an
 * expansion pass opens or closes rows by the state of their expanders, and a listing request hands
 * the selected row's files on. Folders are read during the expansion pass, when an opened row has
 * no children.
 */
#include "app/browser/VoKelFileTree.h"

#include "core/actions/VoActionHandler.h"
#include "core/registry/ClassRegistry.h"
#include "effects/messages/EffectMessages.h"

VO_REGISTER_CLASS(VoKelFileTree)

namespace {
// One counter serves the whole process and has no lock, so ids must be drawn by one thread at a
// time.
uint32_t gFileTreeItemID = 1;
}

uint32_t VoKelFileTree::LastItemID() {
    return gFileTreeItemID;
}

uint32_t VoKelFileTree::NextItemID() {
    return ++gFileTreeItemID;
}

VoView* VoKelFileTree::Clone() {
    auto* copy = new VoKelFileTree();
    copy->CopyTreePart(*this);
    copy->startPath_ = startPath_;
    return copy;
}

bool VoKelFileTree::ApplyActionData(VoID, int32_t id, VoActionData*) {
    VoSmartPtr<VoView> self;
    self = this;  // held while the actions sent from here rebuild the views around it
    switch (id) {
        case kel_msg::kListRowFiles.id:
            ListSelectedFiles();
            break;
        case kel_msg::kApplyExpansion.id: {
            ApplyExpansion();
            VoSmartPtr<VoInt32ActionData> data(new VoInt32ActionData(0, true));
            // ApplyExpansion has already laid the rows out, so whoever receives this message finds
            // the tree in its new shape.
            VoActionHandler::Get().SendActionFrom(this, kel_msg::kTreeExpanded, data.Get());
            break;
        }
        case browser_msg::kTreeRoot.id:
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

void VoKelFileTree::Rebuild() {
    if (startPath_.Get().empty()) AddDrives();
    Layout();
    Refresh(true);
}

void VoKelFileTree::ApplyExpansion() {
    for (const VoSmartPtr<VoKelTreeViewItem>& row : VoKelTreeRows(topRows_)) {
        if (IsOpenByExpander(*row)) {
            row->SetExpanded(true);
            ExpandRow(*row);
        } else {
            row->SetExpanded(false);
            CollapseRow(*row);
        }
    }
    Layout();
    Refresh(true);
    const VoPoint area = parentSize_.Get();
    InvalidateRect(CP_Rect(0, 0, KelViewExtent(area.x), KelViewExtent(area.y)), true);
}

void VoKelFileTree::ExpandRow(VoKelTreeViewItem& row) {
    // No children counts as not yet read, so an open folder without subfolders is read again on
    // each pass. This pass does not go on into rows it has just read.
    if (row.Children().empty()) {
        ReadSubfolders(row);
        return;
    }
    for (const VoSmartPtr<VoKelTreeViewItem>& child : VoKelTreeRows(row.Children())) {
        if (IsOpenByExpander(*child)) {
            child->SetExpanded(true);
            ExpandRow(*child);
        } else {
            child->SetExpanded(false);
            CollapseRow(*child);
        }
    }
}
