// The lists of the keyword and colour-group dialogs: one check-box row per keyword (its text) or per
// colour group (a swatch beside the box), ticked when the keyword or colour is shown. The rows are
// copies of the view's own hidden template sub-views: 'ROW ' (the check box), 'TEXT' (the keyword's
// label; without one the box shows the text) and 'SWAT' (the colour's swatch), stacked from the
// templates' places downwards. Each tick sends the whole edited list on the
// view's "ListType"/"ListID" pair: the keyword list as a VoKeyWordVectorData, the shown flags as a
// VoShownFlagsActionData. A click on a row chooses it (the template 'MARK', when there is one, moves
// behind it): the dialog's group buttons act on the chosen row's group.
#pragma once

#include "app/layers/VoLayerView.h"
#include "app/layers/VoLayerViewListData.h"
#include "core/streaming/members/VoMemberTemplates.h"
#include "ui/views/VoView.h"

class VoCheckbox;

// Rows built from the templates; what they show and what a tick sends are the kinds'.
class VoListRowsView : public VoView {
public:
    void ChildMouseUp(const CP_Point& p, VoView* child) override;
    // Rows currently shown, top first.
    size_t CountRows() const { return rows_.size(); }
    VoCheckbox* RowBox(size_t i) const { return i < rows_.size() ? rows_[i] : nullptr; }
    void OnMouseUp(const CP_Point& p) override;
    // The chosen row (the first until one is clicked); false without rows.
    bool GetChosenRow(size_t& row) const;
    void ChooseRow(size_t row);
    // The chosen row's group as a palette command takes it (a keyword's text, a colour); null without one.
    virtual VoSmartPtr<VoActionData> ChosenGroup() const = 0;
    // Shows the palette's groups again, after a command changed them.
    virtual void Reload(VoLayerView& palette) = 0;

protected:
    void CopyListRowsView(const VoListRowsView& source);
    // Drops the rows and builds count rows, each box with its text and state.
    void BuildRowViews(size_t count, const std::function<VoString(size_t)>& text,
                       const std::function<bool(size_t)>& shown,
                       const std::function<const PxRgba64*(size_t)>& swatch);
    // Row i was ticked to the new state: the kind updates its list and sends it.
    virtual void RowChanged(size_t i, bool shown) = 0;
    void SendList(const VoSmartPtr<VoActionData>& data);

private:
    // The row at a point of the view (its band of the rows' height), or rows_.size().
    size_t RowAt(int32_t y) const;

    VoIDMember listType_{this, "ListType", 0};
    VoInt32Member listId_{this, "ListID", 0};
    std::vector<VoCheckbox*> rows_;  // sub-views, held by the view
    int32_t firstRowY_ = 0;
    int32_t rowStep_ = 1;
    size_t chosen_ = 0;
};

// Bound in a list's "Actions" to a dialog button's pair: sends ("SendActionType", "SendActionID") with
// the chosen row's group, then shows the palette's groups again.
class VoListRowCommandAction : public VoActionStreamable {
public:
    VO_CLASS_NAME("VoListRowCommandAction")
    void Execute(void* sender, VoID type, int32_t id, VoActionData* data) override;
    VoActionStreamable* Clone() const override { return new VoListRowCommandAction(*this); }

private:
    VoIDMember sendType_{this, "SendActionType", 0};
    VoInt32Member sendId_{this, "SendActionID", 0};
};

// Bound in the keyword list's "Actions" to a dialog button's pair: edits the list the dialog shows and
// sends the edited list (a VoKeyWordListActionData) on ("SendActionType", "SendActionID"), then shows
// the palette's keywords again. "Edit": 'A' adds the text of the dialog's field 'NEWK' (shown; an empty
// or listed text adds nothing), 'R' leaves out the chosen keyword, 'S' shows every keyword, 'T' gives
// the palette's selected layers the chosen keyword and sends nothing.
class VoKeyWordListEditAction : public VoActionStreamable {
public:
    VO_CLASS_NAME("VoKeyWordListEditAction")
    void Execute(void* sender, VoID type, int32_t id, VoActionData* data) override;
    VoActionStreamable* Clone() const override { return new VoKeyWordListEditAction(*this); }

private:
    VoIDMember edit_{this, "Edit", 0};
    VoIDMember sendType_{this, "SendActionType", 0};
    VoInt32Member sendId_{this, "SendActionID", 0};
};

class VoKeyWordsView : public VoListRowsView {
public:
    VO_CLASS_NAME("VoKeyWordsView")
    VoView* Clone() override;
    // The list the rows show (a copy is kept).
    virtual void SetKeyWords(const VoKeywordList& list);
    virtual const VoKeywordList& GetKeyWords() const { return keywords_; }
    // Builds the rows from the list.
    virtual void BuildRows();
    VoSmartPtr<VoActionData> ChosenGroup() const override;
    void Reload(VoLayerView& palette) override;

protected:
    void RowChanged(size_t i, bool shown) override;

private:
    VoKeywordList keywords_;
};

class VoShowColorGroupView : public VoListRowsView {
public:
    VO_CLASS_NAME("VoShowColorGroupView")
    VoView* Clone() override;
    virtual void SetShownFlags(const VoLayerView::VoShownFlags& flags);
    virtual const VoLayerView::VoShownFlags& GetShownFlags() const { return shown_; }
    // Sets the colours and builds the rows; a colour without a flag of its own shows as shown.
    virtual void SetColorGroups(const VoLayerView::VoColorGroupList& colours);
    VoSmartPtr<VoActionData> ChosenGroup() const override;
    void Reload(VoLayerView& palette) override;

protected:
    void RowChanged(size_t i, bool shown) override;

private:
    VoLayerView::VoShownFlags shown_;
    VoLayerView::VoColorGroupList colours_;
};
