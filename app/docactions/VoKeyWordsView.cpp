/*
 * Turns a list of keywords or colours into rows of cloned template views, and turns clicks on them
 * back into edited lists sent through the action handler. The shared base builds the rows, maps
 * clicks to row indices and tracks the chosen one; the two kinds supply text, state and swatch
 * through callbacks and react in RowChanged. Row i stands for entry i of the kind's list, so a
 * changed list needs its rows built again. The two actions work on the chosen row, send their
 * result and then call Reload, which takes the palette's state as the truth.
 */
#include "app/docactions/VoKeyWordsView.h"

#include <algorithm>

#include "core/actions/VoActionHandler.h"
#include "core/registry/ClassRegistry.h"
#include "ui/controls/buttons/VoCheckbox.h"
#include "ui/controls/chips/VoColorChip.h"
#include "ui/controls/fields/VoNoWrapEditText.h"

VO_REGISTER_CLASS(VoKeyWordsView)
VO_REGISTER_CLASS(VoShowColorGroupView)
VO_REGISTER_CLASS(VoListRowCommandAction)
VO_REGISTER_CLASS(VoKeyWordListEditAction)

namespace {
constexpr VoID kRowTemplate = FourCC("ROW ");
constexpr VoID kSwatchTemplate = FourCC("SWAT");
constexpr VoID kLabelTemplate = FourCC("TEXT");
// Shared by the box, label and swatch copies of a row, so one pass over the sub-views can remove
// them all and a click on any of them is recognised as a row's.
constexpr VoID kBuiltRow = FourCC("KROW");
constexpr VoID kChosenMark = FourCC("MARK");
}  // namespace

// Copies the send pair alone. The row pointers stay behind because they point at the source's
// sub-views, so a clone counts no rows until its own are built.
void VoListRowsView::CopyListRowsView(const VoListRowsView& source) {
    listType_ = source.listType_.Get();
    listId_ = source.listId_.Get();
}

void VoListRowsView::BuildRowViews(size_t count, const std::function<VoString(size_t)>& text,
                                   const std::function<bool(size_t)>& shown,
                                   const std::function<const PxRgba64*(size_t)>& swatch) {
    // Walks a copy of the sub-view list, since RemoveSubView changes the original. The raw
    // pointers in rows_ are cleared right after, before anything can use them.
    for (const VoSmartPtr<VoView>& child : VoViewList(SubViews()))
        if (child && child->GetID() == kBuiltRow) RemoveSubView(child.Get());
    rows_.clear();
    auto* box = dynamic_cast<VoCheckbox*>(FindSubView(kRowTemplate));
    if (!box) return;
    auto* chip = dynamic_cast<VoColorChip*>(FindSubView(kSwatchTemplate));
    auto* label = dynamic_cast<VoCtrl*>(FindSubView(kLabelTemplate));
    box->Hide(false);
    if (chip) chip->Hide(false);
    if (label) label->Hide(false);
    // The taller of box and swatch sets the spacing; the label's height is not counted. With a box
    // of 16 and a swatch of 20, rows start 0, 20 and 40 below the box template.
    const int32_t step = std::max<int32_t>(box->GetHeight(), chip ? chip->GetHeight() : 0);
    firstRowY_ = box->GetPosition().y;
    // At least 1, because RowAt divides by it.
    rowStep_ = std::max<int32_t>(step, 1);
    // The choice is kept by index, not by entry: after a rebuild the same index may name another
    // keyword. An index past the new end falls back to the first row.
    if (chosen_ >= count) chosen_ = 0;
    for (size_t i = 0; i < count; ++i) {
        const int32_t dy = static_cast<int32_t>(i) * step;
        VoSmartPtr<VoView> row(box->Clone());
        auto* rowBox = dynamic_cast<VoCheckbox*>(row.Get());
        if (!rowBox) return;
        rowBox->SetID(kBuiltRow);
        rowBox->SetPosition(VoPoint(box->GetPosition().x, box->GetPosition().y + dy), false);
        if (!label) rowBox->SetText(text(i), false);
        rowBox->SetValue(shown(i), false, false);
        AddSubView(row);
        row->Show(false);
        // Pushed in list order, so the index in rows_ is also the index of the entry.
        rows_.push_back(rowBox);
        if (label) {
            VoSmartPtr<VoView> copy(label->Clone());
            copy->SetID(kBuiltRow);
            copy->SetPosition(VoPoint(label->GetPosition().x, label->GetPosition().y + dy), false);
            if (auto* c = dynamic_cast<VoCtrl*>(copy.Get())) c->SetText(text(i), false);
            AddSubView(copy);
            copy->Show(false);
            // A label draws its text into an image of its own, which nothing else fills.
            copy->Redraw();
        }
        // Null means no swatch for this row; the keyword list returns null for each of its rows.
        const PxRgba64* colour = swatch(i);
        if (chip && colour) {
            VoSmartPtr<VoView> sw(chip->Clone());
            sw->SetID(kBuiltRow);
            sw->SetPosition(VoPoint(chip->GetPosition().x, chip->GetPosition().y + dy), false);
            if (auto* c = dynamic_cast<VoColorChip*>(sw.Get())) c->SetColor(*colour);
            AddSubView(sw);
            sw->Show(false);
        }
    }
    // Moves the mark to the chosen row's new place, or hides it when no rows were built.
    ChooseRow(chosen_);
    Redraw();
}

size_t VoListRowsView::RowAt(int32_t y) const {
    // Needed before the division, which rounds towards zero: with a first row at 40 and a step of
    // 20, y = 39 would otherwise give row 0. Within the rows, y = 85 gives 45 / 20, row 2.
    if (y < firstRowY_) return rows_.size();
    const size_t row = static_cast<size_t>((y - firstRowY_) / rowStep_);
    return row < rows_.size() ? row : rows_.size();
}

bool VoListRowsView::GetChosenRow(size_t& row) const {
    if (chosen_ >= rows_.size()) return false;
    row = chosen_;
    return true;
}

void VoListRowsView::ChooseRow(size_t row) {
    VoView* mark = FindSubView(kChosenMark);
    // An index out of range hides the mark but leaves chosen_ as it was; GetChosenRow checks the
    // range again.
    if (row >= rows_.size()) {
        if (mark) mark->Hide(true);
        return;
    }
    chosen_ = row;
    if (!mark) return;
    mark->SetPosition(VoPoint(mark->GetPosition().x, firstRowY_ + static_cast<int32_t>(row) * rowStep_),
                      false);
    mark->Show(false);
    Redraw();
}

void VoListRowsView::OnMouseUp(const CP_Point& p) {
    VoView::OnMouseUp(p);
    const size_t row = RowAt(p.v);
    if (row < rows_.size()) ChooseRow(row);
}

void VoListRowsView::ChildMouseUp(const CP_Point& p, VoView* child) {
    VoView::ChildMouseUp(p, child);
    for (size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i] == child) {
            // Chosen before RowChanged, which sends the list and so may run other actions.
            ChooseRow(i);
            // The box tells its parent before it flips.
            RowChanged(i, !rows_[i]->GetValue());
            return;
        }
    // A row's label or swatch chooses its row.
    if (child && child->GetID() == kBuiltRow) {
        // Uses the child's own top, not the click point. With a first row at 40, a step of 20 and
        // a label template at 42, the third label sits at 82 and gives row 2. Label and swatch
        // templates must therefore not start above the box template.
        const size_t row = RowAt(child->GetPosition().y);
        if (row < rows_.size()) ChooseRow(row);
    }
}

void VoListRowCommandAction::Execute(void*, VoID, int32_t, VoActionData*) {
    auto* list = dynamic_cast<VoListRowsView*>(GetTarget());
    if (!list || sendType_.Get() == 0) return;
    VoSmartPtr<VoListRowsView> held;
    // Keeps the list alive through the send, as Reload is called on it afterwards.
    held = list;
    VoSmartPtr<VoActionData> group = list->ChosenGroup();
    if (!group) return;
    VoActionHandler::Get().SendActionFrom(this, VoFilePair(sendType_.Get(), sendId_.Get()), group.Get());
    if (VoLayerView* palette = VoLayerView::GetRegistered()) list->Reload(*palette);
}

void VoListRowsView::SendList(const VoSmartPtr<VoActionData>& data) {
    // A type of 0 means no pair was set: a tick then changes this view's own list and goes no
    // further.
    if (listType_.Get() == 0) return;
    VoActionHandler::Get().SendActionFrom(this, VoFilePair(listType_.Get(), listId_.Get()), data.Get());
}

// --- keywords

VoView* VoKeyWordsView::Clone() {
    auto* copy = new VoKeyWordsView();
    copy->CopyViewPart(*this);
    copy->CopyListRowsView(*this);
    copy->keywords_ = keywords_;
    return copy;
}

void VoKeyWordsView::SetKeyWords(const VoKeywordList& list) {
    keywords_ = list;
}

void VoKeyWordsView::BuildRows() {
    BuildRowViews(
        keywords_.size(), [&](size_t i) { return keywords_[i].text; },
        [&](size_t i) { return keywords_[i].shown != 0; }, [](size_t) -> const PxRgba64* { return nullptr; });
}

VoSmartPtr<VoActionData> VoKeyWordsView::ChosenGroup() const {
    size_t row = 0;
    // Also checked against the list, because SetKeyWords can replace it before the rows are built
    // again.
    if (!GetChosenRow(row) || row >= keywords_.size()) return nullptr;
    return VoSmartPtr<VoActionData>(new VoStringActionData(keywords_[row].text));
}

void VoKeyWordsView::Reload(VoLayerView& palette) {
    SetKeyWords(palette.GetKeyWords());
    BuildRows();
}

// Records the new state in the view's list and sends the list whole. The rows are not rebuilt
// here, since the clicked box has yet to flip.
void VoKeyWordsView::RowChanged(size_t i, bool shown) {
    if (i >= keywords_.size()) return;
    keywords_[i].shown = shown ? 1 : 0;
    SendList(VoSmartPtr<VoActionData>(new VoKeyWordVectorData(keywords_)));
}

void VoKeyWordListEditAction::Execute(void*, VoID, int32_t, VoActionData*) {
    auto* view = dynamic_cast<VoKeyWordsView*>(GetTarget());
    VoLayerView* palette = VoLayerView::GetRegistered();
    if (!view || !palette) return;
    VoSmartPtr<VoKeyWordsView> held;
    held = view;
    // The edit is made on a copy. The view's own list changes only through Reload, so it ends up
    // showing what the palette holds after the send.
    VoKeywordList list = view->GetKeyWords();
    size_t chosen = 0;
    const bool hasChosen = view->GetChosenRow(chosen) && chosen < list.size();
    auto listed = [&](const VoString& text) {
        return std::any_of(list.begin(), list.end(), [&](const VoKeyword& k) { return k.text == text; });
    };
    switch (edit_.Get()) {
        case 'A': {
            VoView* dialog = view->GetParent();
            // The field is looked up in the list's parent, so the list and the field must sit in
            // the same dialog.
            auto* field =
                dialog ? dynamic_cast<VoNoWrapEditText*>(dialog->FindSubView(FourCC("NEWK"))) : nullptr;
            if (!field) return;
            const VoString text = field->GetText();
            if (text.empty() || listed(text)) return;
            list.push_back(VoKeyword{text, true});
            field->SetText(VoString());
            break;
        }
        case 'R':
            if (!hasChosen) return;
            // hasChosen has checked the index against this copy. Removing entry 1 of {a, b, c}
            // sends {a, c}; once the palette has taken it, index 1 names c.
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(chosen));
            break;
        case 'S':
            for (VoKeyword& k : list)
                k.shown = true;
            break;
        case 'T': {
            if (!hasChosen) return;
            const VoString keyword = list[chosen].text;
            const VoLayerViewItemList selected = palette->GetSelectedRows();
            // Changes the palette's rows directly, so the case reloads and returns without
            // reaching the send below.
            for (const VoLayerViewItemPtr& row : selected)
                if (row) row->SetKeyword(keyword, true);
            view->Reload(*palette);
            return;
        }
        default:
            return;
    }
    if (sendType_.Get() == 0) return;
    VoSmartPtr<VoActionData> edited(new VoKeyWordListActionData(list));
    VoActionHandler::Get().SendActionFrom(this, VoFilePair(sendType_.Get(), sendId_.Get()), edited.Get());
    view->Reload(*palette);
}

// --- colour groups

VoView* VoShowColorGroupView::Clone() {
    auto* copy = new VoShowColorGroupView();
    copy->CopyViewPart(*this);
    copy->CopyListRowsView(*this);
    copy->shown_ = shown_;
    copy->colours_ = colours_;
    return copy;
}

void VoShowColorGroupView::SetShownFlags(const VoLayerView::VoShownFlags& flags) {
    shown_ = flags;
}

void VoShowColorGroupView::SetColorGroups(const VoLayerView::VoColorGroupList& colours) {
    colours_ = colours;
    // A missing flag counts as shown: 3 flags with 5 colours gain two flags of 1. The callback
    // below indexes shown_ by colour, so it must be at least as long as colours_.
    if (shown_.size() < colours_.size()) shown_.resize(colours_.size(), 1);
    BuildRowViews(
        colours_.size(), [](size_t) { return VoString(); }, [&](size_t i) { return shown_[i] == 1; },
        [&](size_t i) -> const PxRgba64* { return &colours_[i]; });
}

VoSmartPtr<VoActionData> VoShowColorGroupView::ChosenGroup() const {
    size_t row = 0;
    if (!GetChosenRow(row) || row >= colours_.size()) return nullptr;
    return VoSmartPtr<VoActionData>(new VoColorActionData(colours_[row]));
}

void VoShowColorGroupView::Reload(VoLayerView& palette) {
    // The flags are stored first because SetColorGroups builds the rows from them.
    SetShownFlags(palette.GetColorGroupShownFlags());
    SetColorGroups(palette.GetColorGroups());
}

void VoShowColorGroupView::RowChanged(size_t i, bool shown) {
    if (i >= shown_.size()) return;
    // Only 1 ticks a box when the rows are built, so the flag is written as exactly 1 or 0.
    shown_[i] = shown ? 1 : 0;
    SendList(VoSmartPtr<VoActionData>(new VoShownFlagsActionData(shown_)));
}
