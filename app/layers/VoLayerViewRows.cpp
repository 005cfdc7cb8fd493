// The palette's rows: rebuilt from the layer tree after every change, filtered by keyword and colour,
// rearranged by the sort order and stacked with the top layer at the top.
#include <algorithm>
#include <string>

#include "app/docview/VoDocumentView.h"
#include "app/layers/VoLayerView.h"
#include "core/catalog/VoCat.h"
#include "core/settings/VoGlobals.h"
#include "core/streamers/VoStreamerRegistry.h"
#include "core/streamers/VoTextFileStreamer.h"
#include "core/streaming/VoFileStream.h"
#include "core/streaming/VoMemoryStream.h"
#include "core/streaming/VoParserText.h"
#include "document/layers/VoLayerIterator.h"
#include "document/layers/VoLayerManager.h"
#include "os/Files.h"
#include "platform/CP_BaseException.h"

namespace {

// False means a missing file, an implausible length, a short read or a platform exception. The
// text may then be partly filled, so the caller must clear it.
bool ReadWholeStream(VoStream& stream, std::string& out) {
    try {
        if (auto* file = dynamic_cast<VoFileStream*>(&stream); file && !file->IsOpen()) {
            if (!file->Exists()) return false;
            file->Open(os::GENERIC_READ);
        }
        const uint32_t length = stream.GetLength();
        // Checked before the resize, so that a damaged length does not lead to a huge allocation.
        if (!stream.IsPlausibleSize(length)) return false;
        out.resize(length);
        stream.SetPosition(0);
        return stream.ReadRaw(out.data(), length) == length;
    } catch (const CP_BaseException&) {
        return false;
    }
}

bool RowSameRgb(const PxRgba64& a, const PxRgba64& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

}  // namespace

// Clears the read marks as well as the texts, so the next row made reads its file again.
void VoLayerView::ForgetRowFiles() {
    for (RowFile& f : rowFiles_)
        f = RowFile();
}

// The file is read once and its text kept, but the text is parsed anew at each call, so that every
// row gets controls of its own. Returns null when the text is empty or does not parse.
VoView* VoLayerView::LoadRowContent(bool fixed) {
    RowFile& file = rowFiles_[fixed ? 1 : 0];
    if (!file.read) {
        // Set before the attempt, so a file that cannot be read is not tried again for each row
        // until ForgetRowFiles.
        file.read = true;
        VoSmartPtr<VoStream> stream = OpenInterfaceStream(fixed ? kFixedLayerItemFile : kLayerItemFile);
        if (!stream || !ReadWholeStream(*stream, file.text)) file.text.clear();
    }
    if (file.text.empty()) return nullptr;
    VoMemoryStream stream(reinterpret_cast<uint8_t*>(file.text.data()),
                          static_cast<uint32_t>(file.text.size()), false);
    stream.Open();
    VoStreamerUI streamer;
    streamer.SetRootCheck([](const VoStreamable& o) { return dynamic_cast<const VoView*>(&o) != nullptr; });
    VoSmartPtr<VoStreamable> root;
    try {
        streamer.Read(stream, root, VoEmptyStreamingInfo(), 0);
    } catch (const CP_BaseException&) {
        return nullptr;
    }
    return dynamic_cast<VoView*>(root.Detach());
}

// --- rebuild

bool VoLayerView::IsFilteredIn(VoLayer& layer) const {
    // The keyword filter works on the layer's note text.
    return IsKeyWordShown(layer.NoteRef()) && IsColorShown(layer.GetColorLabel());
}

// Each call passes false for notify: the state comes from the layer, so there is no change to
// report back to it.
void VoLayerView::MirrorLayer(VoLayerViewItem& row, VoLayer& layer) {
    row.SetExpanded(layer.IsExpanded(), false);
    row.SetLayerVisible(layer.IsVisible(), false);
    row.SetColorLabel(layer.GetColorLabel(), false);
    row.SetCompositeCheck(layer.IsComposite(), false);
}

void VoLayerView::RebuildRows() {
    // Holds a reference to the palette until the method ends, as the messages and refreshes below
    // run other code.
    VoSmartPtr<VoLayerView> self;
    self = this;
    SendResetAction();
    VoDocument* document = VoGlobals::Get() ? VoDocumentView::GetActiveDocumentOfView() : nullptr;
    if (!document) {
        for (const auto& row : VoLayerViewItemList(rows_))
            if (row) row->RemoveAllChildItems();
        SetSize(CP_Size(GetWidth(), PaletteHeight()), false, false);
        if (VoView* top = GetRootView()) top->Refresh(true);
        return;
    }
    showPreviews_ = document->GetShowPreviews();
    document->GetKeywords(keywords_);
    sortOrder_ = document->GetSortOrder();
    // The old rows go before anything can use them again; the active row is found anew by its layer.
    const VoLayer* activeLayer = activeRow_ ? activeRow_->LayerRef().Get() : nullptr;
    // The selection holds references to rows, so it is emptied along with them and filled again
    // from the layers' own selected state.
    selection_.clear();
    ReleaseRows();
    activeRow_ = nullptr;
    RemoveAllSubViews();
    VoLayerManager* root = document->Layers();
    if (!root) return;
    for (const VoLayerPtr& layer : VoLayerList(root->SubLayers())) {
        // A layer filtered out takes its whole branch with it, even sub-layers that would pass the
        // filter themselves.
        if (!layer || !IsFilteredIn(*layer)) continue;
        const bool fixed = IsFixedLayer(*layer);
        VoLayerViewItemPtr row = MakeRow(layer.Get(), fixed);
        MirrorLayer(*row, *layer);
        if (fixed) {
            row->DisableControls();
            row->MakeImmovable();
        }
        rows_.push_back(row);
        if (layer->IsSelected()) {
            row->SetLayerSelected(true);
            selection_.push_back(row);
        }
        if (layer->IsActive()) row->SetActiveFlag(true);
        if (layer->HasSubLayers()) AddChildRows(row.Get());
    }
    // Has to come before LayoutRows, which stacks the rows in list order.
    SortRows();
    // The old layer pointer serves only as a search key. If its layer was filtered out or is no
    // longer active, the palette ends up with no active row.
    if (activeLayer) activeRow_ = FindRowForLayer(activeLayer);
    if (activeRow_ && !activeRow_->GetActiveFlag()) activeRow_ = nullptr;
    LayoutRows(1);
    SetSize(CP_Size(GetWidth(), PaletteHeight()), false, false);
    if (VoView* top = GetRootView()) top->Refresh(true);
}

int16_t VoLayerView::PaletteHeight() const {
    // 14 pixels a top-level row, and never less than the rows stack to, so that no row is cut off.
    int32_t stacked = 0;
    // Only rows attached to the palette add their height. With five rows the unit height is 70; if
    // expanded groups make them stack to 180, the result is 180.
    for (const auto& row : rows_)
        if (row && row->GetParent() == this) stacked += row->GetHeight();
    const int32_t units = kRowUnit * static_cast<int32_t>(rows_.size());
    return static_cast<int16_t>(std::min<int32_t>(std::max(units, stacked), 32767));
}

// Descends through all levels and adds each selected sub-row to the selection after its parent.
// Child rows keep the tree's order, as SortRows rearranges only the top level.
void VoLayerView::AddChildRows(VoLayerViewItem* row) {
    if (!row || !row->LayerRef()) return;
    for (const VoLayerPtr& sub : VoLayerList(row->LayerRef()->SubLayers())) {
        if (!sub || !IsFilteredIn(*sub)) continue;
        VoLayerViewItemPtr child = MakeRow(sub.Get(), false);
        row->AddChildItem(child);
        MirrorLayer(*child, *sub);
        if (sub->IsSelected()) {
            child->SetLayerSelected(true);
            selection_.push_back(child);
        }
        if (sub->IsActive()) child->SetActiveFlag(true);
        if (sub->HasSubLayers()) AddChildRows(child.Get());
    }
}

VoView* VoLayerView::GetRootView() const {
    const VoView* v = this;
    while (v->GetParent())
        v = v->GetParent();
    return const_cast<VoView*>(v);
}

// Order 2 gathers the rows by colour in the order of the groups, 3 sorts by name and 4 by keyword;
// other values keep the tree's order.
void VoLayerView::SortRows() {
    if (sortOrder_ == 2) {
        VoLayerViewItemList sorted;
        // A row whose colour is listed twice is still shown once: a view is attached once.
        for (const PxRgba64& colour : colourGroups_)
            for (const auto& row : rows_)
                if (row && RowSameRgb(row->GetColorLabel(), colour) &&
                    std::find(sorted.begin(), sorted.end(), row) == sorted.end())
                    sorted.push_back(row);
        rows_.swap(sorted);
        return;
    }
    if (sortOrder_ != 3 && sortOrder_ != 4) return;
    auto text = [this](const VoLayerViewItemPtr& row) {
        return sortOrder_ == 3 ? row->GetLayerName() : row->KeyWordRef();
    };
    const size_t n = rows_.size();
    // Sorts in descending order because LayoutRows stacks from the end of the list: the names A,
    // C, B become C, B, A, and A is shown at the top.
    for (size_t i = 0; i + 1 < n; ++i)
        for (size_t j = i + 1; j < n; ++j)
            if (text(rows_[j]).compare(text(rows_[i])) > 0) std::swap(rows_[i], rows_[j]);
}

void VoLayerView::LayoutRows(uint8_t flag) {
    VoSmartPtr<VoLayerView> self;
    self = this;
    RemoveAllSubViews();
    int32_t y = 0;
    // Runs backwards, since the last row in the list is the topmost layer and takes y 0.
    for (auto it = rows_.rbegin(); it != rows_.rend(); ++it) {
        const VoLayerViewItemPtr row = *it;
        if (!row) continue;
        // Attached before it is measured and placed; PaletteHeight below counts only attached
        // rows.
        AddSubView(VoSmartPtr<VoView>(row), false);
        const int16_t h = row->ArrangeChildren(flag != 0);
        row->SetPosition(VoPoint(kRowIndent, y), false);
        y += h;
    }
    // Here the palette only grows; RebuildRows is what sets it to the exact height again.
    if (PaletteHeight() > GetHeight()) SetSize(CP_Size(GetWidth(), PaletteHeight()), false, false);
    Refresh(true);
}

// --- settings that rearrange the rows

void VoLayerView::SetSortOrder(uint8_t order) {
    if (order == sortOrder_) return;
    VoDocument* document = VoGlobals::Get() ? VoDocumentView::GetActiveDocumentOfView() : nullptr;
    if (!document) return;
    sortOrder_ = order;
    // Must be stored before the rebuild, because RebuildRows reads the sort order back from the
    // document. Without a document nothing is changed.
    document->SetSortOrder(order);
    RebuildRows();
}

void VoLayerView::ToggleShowPreviews() {
    showPreviews_ = !showPreviews_;
    if (VoDocument* document = VoGlobals::Get() ? VoDocumentView::GetActiveDocumentOfView() : nullptr)
        document->SetShowPreviews(showPreviews_);
    RebuildRows();
}

void VoLayerView::RedrawThumbnails() {
    for (const auto& row : VoLayerViewItemList(rows_))
        if (row) row->RedrawThumbnails();
}

void VoLayerView::ExpandAllRows() {
    VoView::SuspendDrawing();
    for (const auto& row : VoLayerViewItemList(rows_))
        if (row) row->ExpandAll();
    VoView::ResumeDrawing(this);
}

void VoLayerView::CollapseUnselectedRows() {
    VoView::SuspendDrawing();
    // The test looks at the top-level layer alone, so a group that is not selected collapses even
    // if a sub-layer inside it is.
    for (const auto& row : VoLayerViewItemList(rows_))
        if (row && row->LayerRef() && !row->LayerRef()->IsSelected()) row->CollapseAll();
    VoView::ResumeDrawing(this);
}

void VoLayerView::DrawRowSeparators(VoLayerViewItem* row, const PxRgba64& colour) {
    VoImage* buffer = GetOffscreen();
    if (!row || !buffer) return;
    for (const auto& child : VoLayerViewItemList(row->ChildItemsRef())) {
        // Child rows without a parent view are not on display, as in a collapsed group, so there
        // is nothing to separate.
        if (!child || !child->GetParent()) break;
        const VoRect frame = child->GetRootFrame();
        // The row's frame is in root coordinates and the buffer is the palette's own, so the edge
        // is converted first. The line then spans the full width, whatever the row's indent.
        const int32_t y = RootToLocal(VoPoint(0, frame.bottom)).y;
        buffer->DrawLine(VoPoint(0, y), VoPoint(buffer->GetWidth(), y), colour, 0, false, nullptr, 0);
        DrawRowSeparators(child.Get(), colour);
    }
}
