/*
 * Turns a send list into a grid of thumbnails and reports the one picked. Entries are copied from
 * the list, an item view is built and drawn for each entry whose layout loads, and the layout then
 * places the views by the parent's width and announces the result. Building and placing both
 * advance the running cell in column_ and row_. The map in itemEntries_ leads from an attached
 * view back to its entry, so it is emptied wherever the views are removed.
 */
#include "app/browser/VoKelImageList.h"

#include "app/browser/KelBrowserSupport.h"
#include "app/browser/KelFolderWalk.h"
#include "app/browser/VoKelFileList.h"
#include "app/browser/VoKelTreeBase.h"
#include "core/actions/TakePayload.h"
#include "core/actions/VoActionHandler.h"
#include "core/paths/VoPathFunctions.h"
#include "core/registry/ClassRegistry.h"
#include "document/loading/VoImageLoading.h"
#include "document/thumbnails/Thumbnails.h"
#include "image/core/VoTypedImage.h"
#include "image/pixels/PxAlphaByte.h"
#include "ui/controls/VoCtrl.h"

VO_REGISTER_CLASS(VoKelImageList)

VoView* VoKelImageList::Clone() {
    auto* copy = new VoKelImageList();
    CopyListPart(*copy);
    return copy;
}

void VoKelImageList::CopyListPart(VoKelImageList& copy) const {
    copy.CopyViewPart(*this);
    copy.imageItemPath_ = imageItemPath_;
    copy.entries_ = entries_;
    copy.parentSize_ = parentSize_;
    copy.selected_ = selected_;
    copy.folder_ = folder_;
    copy.lastColumn_ = lastColumn_;
    copy.zeroType_ = zeroType_;
    copy.zeroId_ = zeroId_;
    copy.selectName_ = selectName_;
}

void VoKelImageList::ParentResized(const CP_Rect& oldBounds, const CP_Rect& newBounds, bool redraw) {
    VoView::ParentResized(oldBounds, newBounds, redraw);
    // The layout measures the parent itself and does not use newBounds, so the parent must already
    // have its new size when this is called.
    LayoutItems();
}

bool VoKelImageList::ApplyActionData(VoID, int32_t id, VoActionData* data) {
    VoSmartPtr<VoView> self;
    self = this;  // held while the actions sent from here rebuild the views around it
    switch (id) {
        case kel_msg::kReportImage.id:
            FindSelectedFile();
            SendSelectedFile();
            break;
        case kel_msg::kFiles.id: {
            TakeLink(kel_msg::kFiles, data, [&](VoKelSendListActionData& payload) {
                if (!payload.GetList()) return;
                // Building starts at the running cell and does not reset it. Without these two
                // lines the first item would be built where the previous grid stopped, and only
                // the later layout, which needs a parent, would move it.
                column_ = 0;
                row_ = 0;
                SetItemsFromSendList(*payload.GetList());
                Rebuild();
                if (selectName_.empty()) return;
                // The item must be marked before FindSelectedFile looks for it. The name is kept
                // afterwards, so a later list with the same file selects it again; if no item
                // matches, the file selected earlier stays and is the one sent.
                SelectByName();
                FindSelectedFile();
                SendSelectedFile();
            });
            break;
        }
        case kel_msg::kSelectName.id:
            // The name is only stored here and takes effect with the next send list, so it has to
            // arrive before that list.
            TakeLink(kel_msg::kSelectName, data,
                     [&](VoStringActionData& text) { selectName_ = text.GetString(); });
            break;
        case kel_msg::kClear.id:
            Clear();
            break;
        default:
            break;
    }
    return false;
}

void VoKelImageList::SetItemsFromSendList(const VoKelSendList& list) {
    entries_.clear();
    for (const VoKelSendItem& item : list)
        entries_.emplace_back(item.GetFileSpec(), item.GetName(), item.GetFlag());
}

void VoKelImageList::Rebuild() {
    RemoveAllSubViews();
    itemEntries_.clear();
    BuildItemViews();
}

void VoKelImageList::Rescan() {
    entries_.clear();
    if (scanMode_ == 1) AddDriveFiles();
    if (scanMode_ == 2) AddFolderFiles();
    RemoveAllSubViews();
    // The old indexes must go with the views, since the entries they pointed into have just been
    // replaced.
    itemEntries_.clear();
}

void VoKelImageList::AddDriveFiles() {
    WalkFolder(ResolveFolder(drive_.GetName()), [this](const CP_FileSpec& entry) {
        if (!entry.IsFolder()) AddFile(entry);
    });
}

void VoKelImageList::AddFolderFiles() {
    WalkFolder(ResolveFolder(folder_.GetFullPath()), [this](const CP_FileSpec& entry) {
        if (!entry.IsFolder()) AddFile(entry);
    });
}

void VoKelImageList::AddFile(const CP_FileSpec& file) {
    if (IsReadablePicture(file)) entries_.emplace_back(file, file.GetName(), false);
}

void VoKelImageList::Clear() {
    RemoveAllSubViews();
    itemEntries_.clear();
    // With the mode back at 0 a Rescan lists nothing until SetScan is called. The selected file
    // and the name to select are kept.
    scanMode_ = 0;
    entries_.clear();
}

VoSmartPtr<VoImage> VoKelImageList::ReadListedPicture(const CP_FileSpec& file) {
    VoSmartPtr<VoImage> picture;
    return LoadImageFromFile(picture, file);
}

VoSmartPtr<VoImage> VoKelImageList::ThumbnailOf(const CP_FileSpec& file) {
    const VoString full = file.GetFullPath();
    // For "C:\Pics\cat.jpg" the folder is "C:\Pics" and the base is "cat", so the thumbnail looked
    // for first is "C:\Pics\cat.thm".
    const VoString folder = GetFolderFromPath(full, false);
    const VoString base = GetFileNameFromPath(full, true);
    VoSmartPtr<VoImage> picture;
    if (base.empty()) return ReadListedPicture(file);
    // The writer names the file in lower case; an upper-case one from elsewhere is taken as well.
    for (const char* extension : {".thm", ".THM"}) {
        const VoString path = folder + "\\" + base + extension;
        if (!FileExists(path)) continue;  // most pictures have none yet: not worth a failed read
        LoadImageFromFile(picture, CP_FileSpec(path));
        // A thumbnail that exists but cannot be read counts as none: the search goes on and ends
        // with the picture itself.
        if (picture) return picture;
    }
    picture = ReadListedPicture(file);
    if (!picture) return picture;
    try {
        SaveBrowserThumbnailFile(folder, picture, base + ".thm");
    } catch (...) {
        // A folder that cannot take the thumbnail just has none; the picture is still shown.
    }
    return picture;
}

void VoKelImageList::DrawThumbnail(VoView& thumbView, const CP_FileSpec& file) {
    VoSmartPtr<VoImage> picture = ThumbnailOf(file);
    if (!picture) {
        // The placeholder takes the place of a missing picture, so the centring and compositing
        // below need no null case.
        picture =
            VoSmartPtr<VoImage>(new VoTypedImage<PxAlphaByte>(kKelPlaceholderWidth, kKelPlaceholderHeight));
        picture->Clear();
        picture->Fill(PxRgba64(0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF));
    }
    VoImage* target = thumbView.GetOffscreen();
    if (!target) return;
    // Centres the picture: 120 wide in a target of 180 gives a dx of 30. A larger picture gets a
    // negative offset, so 350 in 180 gives -85 and the two middles still meet.
    const int32_t dx = (target->GetWidth() - picture->GetWidth()) / 2;
    const int32_t dy = (target->GetHeight() - picture->GetHeight()) / 2;
    target->CompositeRectFrom(picture.Get(), VoRect(0, 0, picture->GetWidth() - 1, picture->GetHeight() - 1),
                              VoPoint(dx, dy), 1.0f);
}

void VoKelImageList::BuildItemViews() {
    for (size_t i = 0; i < entries_.size(); ++i) {
        VoSmartPtr<VoKelImageItemView> item = LoadKelLayout<VoKelImageItemView>(imageItemPath_.Get());
        auto* name = item ? dynamic_cast<VoCtrl*>(item->FindSubView(kKelFileNamePane)) : nullptr;
        VoView* thumb = item ? item->FindSubView(kKelThumbPane) : nullptr;
        // An item without both panes is left out and uses up no cell. With entries 0 to 3 and
        // entry 2 left out, itemEntries_ reads 0, 1, 3.
        if (!name || !thumb) continue;
        item->SetName(entries_[i].GetName());
        name->SetTextColor(PxRgba64(0, 0, 0, 0xFFFF));
        name->SetText(entries_[i].GetName(), true);
        name->Show(false);
        const VoPoint size = item->GetSize();
        item->SetPosition(VoPoint(size.x * column_, size.y * row_), false);
        AddSubView(item, false);
        itemEntries_.push_back(i);
        if (column_ == lastColumn_) {
            column_ = 0;
            ++row_;
        } else {
            ++column_;
        }
        DrawThumbnail(*thumb, entries_[i].GetFileSpec());
        item->Show(false);
    }
    // The views were placed with the column count of the previous layout; this call works it out
    // again from the parent's width and moves them.
    LayoutItems();
}

int32_t VoKelImageList::PlaceItems() {
    column_ = 0;
    row_ = 0;
    int32_t h = 0;
    for (const VoSmartPtr<VoView>& v : SubViews()) {
        // Each cell is computed from the view's own size, so the grid is regular only when the
        // items are equally large.
        const VoPoint size = v->GetSize();
        v->SetPosition(VoPoint(size.x * column_, size.y * row_), false);
        if (column_ == lastColumn_) {
            column_ = 0;
            ++row_;
        } else {
            ++column_;
        }
        h = size.y;
    }
    // A column_ of 0 means the last row is full and already counted in row_; otherwise the open
    // row is added. With three columns and items 200 high, six items end at row_ 2 and column_ 0
    // and give 400, while a seventh ends at column_ 1 and gives 600.
    return column_ == 0 ? h * row_ : h * (row_ + 1);
}

void VoKelImageList::SendLayoutDone(bool withZero) {
    SendKelZeroAction(this, kel_msg::kImagesLaidOut);
    if (withZero) SendKelZeroAction(this, VoFilePair(zeroType_.Get(), zeroId_.Get()));
}

void VoKelImageList::LayoutItems() {
    VoView* parent = GetParent();
    if (!parent) return;
    const VoPoint parentSize = parent->GetSize();
    const CP_Rect whole(0, 0, KelViewExtent(parentSize.x), KelViewExtent(parentSize.y));
    // With no items left the parent is still redrawn, so that removed ones disappear from it, but
    // the size stays and no layout message is sent.
    if (SubViews().empty()) {
        parent->InvalidateRect(whole, true);
        parent->Redraw();
        return;
    }
    // This is the index of the last column, not a count: a width of 800 holds four columns and
    // gives 3. Below 180 it becomes -1, which column_ never equals, so the items all stay in one
    // row.
    lastColumn_ = parentSize.x / kKelColumnWidth - 1;
    const int32_t height = PlaceItems();
    SetSize(CP_Size(KelViewExtent(parentSize.x), KelViewExtent(height)), false, false);
    // Sent once the size is set, so a receiver that asks for the grid's size gets the new one.
    SendLayoutDone(true);
    if (GetSize().y > 1) {
        parent->InvalidateRect(whole, true);
        parent->Redraw();
    }
}

// Places the items again with the present column count and width; unlike LayoutItems it neither
// measures nor redraws the parent.
void VoKelImageList::Reflow() {
    const int32_t height = PlaceItems();
    SetSize(CP_Size(KelViewExtent(GetSize().x), KelViewExtent(height)), false, false);
    SendLayoutDone(false);
}

void VoKelImageList::FindSelectedFile() {
    size_t entry = 0;
    if (FindChosenEntry<VoKelImageItemView>(*this, itemEntries_, entry))
        selected_ = entries_[entry].GetFileSpec();
}

void VoKelImageList::SendSelectedFile() {
    SendKelSpec(this, selected_);
}

void VoKelImageList::SelectByName() {
    // Only the file name is compared, so a stored "C:\Pics\cat.jpg" matches an item named
    // "cat.jpg" whatever its folder.
    const VoString name = GetFileNameFromPath(selectName_, false);
    for (VoKelImageItem& entry : entries_)
        if (entry.GetName() == name) {
            entry.SetSelected(true);
            break;
        }
    // The view has to be marked as well as the entry, because FindSelectedFile looks at the views.
    // The first match ends the search in both loops.
    for (const VoSmartPtr<VoView>& v : SubViews()) {
        auto* item = dynamic_cast<VoKelImageItemView*>(v.Get());
        if (item && item->GetName() == name) {
            item->SetChosen(true);
            item->SetHighlighted(true);
            item->Redraw();
            break;
        }
    }
}
