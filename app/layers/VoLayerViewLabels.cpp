// The palette's keyword list and colour groups: the filters of the rebuild, the removal and collection of
// the layers of one label, and the palette's stream.
#include <algorithm>
#include <functional>

#include "app/docview/VoDocumentView.h"
#include "app/layers/VoLayerView.h"
#include "core/settings/VoGlobals.h"
#include "document/layers/VoLayerManager.h"
#include "platform/CP_BaseException.h"
#include "ui/views/VoLegacyColour.h"

namespace {

// Alpha is left out, so two labels that differ only in opacity belong to the same colour group.
bool LabelSameRgb(const PxRgba64& a, const PxRgba64& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

bool HasKeyword(const VoKeywordList& list, const VoString& keyword) {
    return std::any_of(list.begin(), list.end(), [&](const VoKeyword& k) { return k.text == keyword; });
}

}  // namespace

// An empty keyword and one the list does not hold both count as shown, so only an entry switched
// off hides a layer. If a text is listed twice, the first entry decides.
bool VoLayerView::IsKeyWordShown(const VoString& keyword) const {
    if (keyword.empty()) return true;
    for (const VoKeyword& k : keywords_)
        if (k.text == keyword) return k.shown;
    return true;
}

bool VoLayerView::IsColorShown(const PxRgba64& colour) const {
    // A colour in no group is shown, but a group whose flag is absent or other than 1 is hidden,
    // so the flags must be kept as long as the groups.
    for (size_t i = 0; i < colourGroups_.size(); ++i)
        if (LabelSameRgb(colourGroups_[i], colour)) return i < colourShown_.size() && colourShown_[i] == 1;
    return true;
}

void VoLayerView::AddLabelColourGroups() {
    // The rows' own labels, as the colour commands collect their layers by them.
    for (const auto& row : VoLayerViewItemList(rows_)) {
        VoLayerPtr layer = row ? row->LayerRef() : nullptr;
        if (!layer || IsFixedLayer(*layer)) continue;
        const PxRgba64 label = row->GetColorLabel();
        const bool known = std::any_of(colourGroups_.begin(), colourGroups_.end(),
                                       [&](const PxRgba64& g) { return LabelSameRgb(g, label); });
        if (known) continue;
        colourGroups_.push_back(label);
        // With three groups and one flag the list grows to three, the gaps filled with 1. The next
        // line is still needed: when there were already more flags than groups, the new group's
        // place may hold an old 0.
        if (colourShown_.size() < colourGroups_.size()) colourShown_.resize(colourGroups_.size(), 1);
        colourShown_[colourGroups_.size() - 1] = 1;
    }
}

void VoLayerView::WriteKeywordsToDocument() {
    if (VoDocument* document = VoDocumentView::GetActiveDocumentOfView()) document->SetKeywords(keywords_);
}

void VoLayerView::SetKeyWords(const VoKeywordList& list) {
    if (&list != &keywords_) keywords_ = list;
    WriteKeywordsToDocument();
}

// Entries in both lists keep their place and their own shown flag; the incoming flag counts only
// for new keywords. Merging B, C into A, B clears A from the rows, drops it and appends C, giving
// B, C.
void VoLayerView::MergeKeyWords(const VoKeywordList& list) {
    // The copy lets a caller pass keywords_ itself, which the loops below change.
    const VoKeywordList incoming = list;
    // The index moves on only past an entry that stays, because erasing brings the next entry to
    // the same place.
    for (size_t i = 0; i < keywords_.size();) {
        if (HasKeyword(incoming, keywords_[i].text)) {
            ++i;
            continue;
        }
        const VoString gone = keywords_[i].text;
        for (const auto& row : VoLayerViewItemList(rows_))
            ClearKeyWordInRows(row.Get(), gone);
        keywords_.erase(keywords_.begin() + static_cast<std::ptrdiff_t>(i));
    }
    for (const VoKeyword& k : incoming)
        if (!HasKeyword(keywords_, k.text)) keywords_.push_back(k);
    WriteKeywordsToDocument();
}

void VoLayerView::ClearKeyWordInRows(VoLayerViewItem* row, const VoString& keyword) {
    if (!row) return;
    if (row->KeyWordRef() == keyword) row->SetKeyword(VoString(), false);
    // The child rows are searched whether or not this row matched, since a sub-layer carries its
    // own keyword.
    for (const auto& child : VoLayerViewItemList(row->ChildItemsRef()))
        ClearKeyWordInRows(child.Get(), keyword);
    WriteKeywordsToDocument();
}

// Walks from the last row to the first, so that a removal does not shift the rows still to come. A
// matching row is removed without looking inside it; removeInside is called only for groups that
// do not match themselves.
void VoLayerView::RemoveRowsMatching(const std::function<bool(VoLayerViewItem&)>& matches,
                                     const std::function<void(VoLayerViewItem&)>& removeInside) {
    VoLayerManager* root = ActiveRoot();
    VoDocumentView* view = VoDocumentView::GetActive();
    for (size_t i = rows_.size(); i-- > 0;) {
        // Tested again at each step, in case the calls of an earlier step took more than one row
        // out of the list.
        if (i >= rows_.size()) continue;
        const VoLayerViewItemPtr row = rows_[i];
        if (!row || !row->LayerRef()) continue;
        if (matches(*row)) {
            RemoveRow(row.Get());
            if (root) root->SetDirty(true, true);
            if (view) view->Redraw();
        } else if (row->LayerRef()->HasSubLayers()) {
            removeInside(*row);
        }
    }
    LayoutRows(0);
}

void VoLayerView::RemoveColorGroup(const PxRgba64& colour) {
    RemoveRowsMatching([&](VoLayerViewItem& row) { return row.LayerRef()->GetColorLabel() == colour; },
                       [&](VoLayerViewItem& row) { row.RemoveChildItemsWithColor(colour); });
}

void VoLayerView::RemoveKeyWordGroup(const VoString& keyword) {
    RemoveRowsMatching([&](VoLayerViewItem& row) { return row.KeyWordRef() == keyword; },
                       [&](VoLayerViewItem& row) { row.RemoveChildItemsWithKeyword(keyword); });
}

// Looks at the top-level rows only; rows inside groups are not collected.
VoLayerList VoLayerView::CollectColorLabelLayers(const PxRgba64& colour) const {
    VoLayerList out;
    for (const auto& row : rows_)
        if (row && row->GetColorLabel() == colour && row->LayerRef()) out.push_back(row->LayerRef());
    return out;
}

void VoLayerView::SetColorGroupShownFlags(const VoShownFlags& flags) {
    if (&flags != &colourShown_) colourShown_ = flags;
    RebuildRows();
}

// The old flags went by position and mean nothing for the new list, so every group starts as
// shown. The rows are not rebuilt here; the new groups take effect at the next RebuildRows.
void VoLayerView::SetColorGroups(const VoColorGroupList& groups) {
    colourGroups_.clear();
    for (PxRgba64 c : groups) {
        c.a = 65535;
        colourGroups_.push_back(c);
    }
    colourShown_.assign(colourGroups_.size(), 1);
}

// --- the stream

void VoLayerView::WriteTo(VoStream& stream) {
    VoView::WriteTo(stream);
    // ReadFrom makes the same version test; if the two differed, reading would lose its place in
    // the stream.
    if (stream.GetVersion() < 1.0f) WriteLegacyExtras(stream);
}

void VoLayerView::ReadFrom(VoStream& stream) {
    VoView::ReadFrom(stream);
    if (stream.GetVersion() < 1.0f) ReadLegacyExtras(stream);
}

void VoLayerView::WriteLegacyExtras(VoStream& stream) {
    VoWriteLegacyColour(stream, selectionColour_);
    // The count is stored in 16 signed bits, so it stops at 32767 rather than turning negative.
    const size_t count = std::min<size_t>(colourGroups_.size(), 32767);
    stream.WriteInt16(static_cast<int16_t>(count));
    for (size_t i = 0; i < count; ++i) {
        // A channel above 32767 is stored as a negative number and restored by the cast in
        // ReadLegacyExtras: 65535 goes out as -1 and comes back as 65535.
        stream.WriteInt16(static_cast<int16_t>(colourGroups_[i].r));
        stream.WriteInt16(static_cast<int16_t>(colourGroups_[i].g));
        stream.WriteInt16(static_cast<int16_t>(colourGroups_[i].b));
    }
}

void VoLayerView::ReadLegacyExtras(VoStream& stream) {
    try {
        selectionColour_ = VoReadLegacyColour(stream);
        const int16_t count = stream.AtEnd() ? 0 : stream.ReadInt16();
        // A negative count is none; a count past the data stops at its end.
        for (int16_t i = 0; i < count && !stream.AtEnd(); ++i) {
            PxRgba64 c;
            c.r = static_cast<uint16_t>(stream.ReadInt16());
            c.g = static_cast<uint16_t>(stream.ReadInt16());
            c.b = static_cast<uint16_t>(stream.ReadInt16());
            c.a = 65535;
            colourGroups_.push_back(c);
        }
    } catch (const CP_BaseException&) {
        // The groups read before the failure stay.
    }
    // Runs after a failed read too, so that each group that did arrive has a flag.
    colourShown_.resize(colourGroups_.size(), 1);
}
