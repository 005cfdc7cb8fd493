/*
 * A grid of picture items is filled from a send list, laid out in columns to the parent's width,
 * and reports the item that was clicked. The items and the list talk through actions: a click
 * marks the item as chosen and sends its report message, and the list, when asked to report,
 * searches its views for the chosen one and sends its file. The favourites classes add only their
 * own way of cloning here.
 */
#include "app/browser/VoHistoryImageList.h"

#include "app/browser/KelBrowserSupport.h"
#include "app/browser/VoKelTreeBase.h"
#include "core/actions/TakePayload.h"
#include "core/registry/ClassRegistry.h"

VO_REGISTER_CLASS(VoHistoryImageList)
VO_REGISTER_CLASS(VoFavoritesImageList)
VO_REGISTER_CLASS(VoHistoryItemView)
VO_REGISTER_CLASS(VoFavoritesItemView)

VoView* VoHistoryImageList::Clone() {
    auto* copy = new VoHistoryImageList();
    CopyListPart(*copy);
    CopyScan(*copy);
    return copy;
}

bool VoHistoryImageList::ApplyActionData(VoID type, int32_t id, VoActionData* data) {
    VoSmartPtr<VoView> self;
    self = this;  // held while the actions sent from here rebuild the views around it
    switch (id) {
        case kel_msg::kReportHistory.id:
            // The search comes first because it sets the entry that the next call sends. With no
            // item chosen, the entry set earlier stays.
            FindSelectedFile();
            SendSelectedFile();
            break;
        case kel_msg::kHistoryFiles.id: {
            TakePayload<VoKelSendListActionData>(type, id, data, [&](VoKelSendListActionData& payload) {
                // A payload without a list leaves the present grid untouched. Otherwise the old
                // grid goes first, then the entries are set, and only then are the views rebuilt
                // from them.
                if (!payload.GetList()) return;
                ResetGrid();
                SetItemsFromSendList(*payload.GetList());
                Rebuild();
            });
            break;
        }
        case kel_msg::kClear.id:
            Clear();
            break;
        default:
            break;
    }
    return false;
}

void VoHistoryImageList::FindSelectedFile() {
    size_t entry = 0;
    if (FindChosenEntry<VoHistoryItemView>(*this, ItemEntries(), entry)) SetSelectedEntry(entry);
}

void VoHistoryImageList::LayoutItems() {
    VoView* parent = GetParent();
    if (!parent) return;
    const int32_t width = parent->GetSize().x;
    // This is the index of the last column, not the number of columns: room for three and a half
    // columns gives 2, and less than one column gives -1. It is passed on even when the list is
    // empty.
    const int32_t lastColumn = width / kKelColumnWidth - 1;
    SetLastColumn(lastColumn);
    if (SubViews().empty()) return;
    PlaceItems();
    // The last item's height stands for every row.
    const int32_t h = SubViews().back()->GetSize().y;
    const int32_t count = static_cast<int32_t>(SubViews().size());
    int32_t height = h;  // narrower than one column: one row
    // The division rounds up: 7 items with last column 2 give (7 + 2) / 3 = 3 rows, and 6 items
    // give 2. The test keeps -1 out, which would divide by zero.
    if (lastColumn >= 0) height = h * ((count + lastColumn) / (lastColumn + 1));
    SetSize(CP_Size(KelViewExtent(width), KelViewExtent(height)), false, false);
    SendKelZeroAction(this, LayoutReport());
}

VoView* VoFavoritesImageList::Clone() {
    auto* copy = new VoFavoritesImageList();
    CopyListPart(*copy);
    CopyScan(*copy);
    return copy;
}

namespace {

// The copy is made as a T and not as the shared base, so that a cloned item keeps its own class.
template <class T>
VoView* CloneItem(const VoKelImageItemView& source) {
    auto* copy = new T();
    copy->CopyItemPart(source);
    return copy;
}

}  // namespace

VoView* VoHistoryItemView::Clone() {
    return CloneItem<VoHistoryItemView>(*this);
}

void VoHistoryItemView::OnMouseDoubleClick(const CP_Point& p) {
    VoSmartPtr<VoView> self;
    self = this;  // the choice closes the browser and its view tree
    VoView::OnMouseDoubleClick(p);
    SendKelZeroAction(this, kel_msg::kChoose);
}

void VoHistoryItemView::OnMouseDown(const CP_Point& p) {
    VoView::OnMouseDown(p);
    // The capture taken here is given back at the end of OnMouseUp, also when that click changes
    // nothing.
    RequestCapture();
}

void VoHistoryItemView::OnMouseUp(const CP_Point&) {
    VoSmartPtr<VoView> self;
    self = this;  // held while the actions sent from here rebuild the views around it
    // A click on an item that is already highlighted sends nothing again.
    if (!IsHighlighted()) {
        // The mark is set before the report goes out, because the list finds the item by IsChosen
        // while it handles a report.
        SetChosen(true);
        SetHighlighted(true);
        SendKelZeroAction(this, ReportMessage());
        SendKelZeroAction(this, kel_msg::kItemsPlain);
        Redraw();
    }
    // This comes after the actions and still uses the item, which is why the reference above must
    // last to the end of the function.
    RequestRelease();
}

VoView* VoFavoritesItemView::Clone() {
    return CloneItem<VoFavoritesItemView>(*this);
}
