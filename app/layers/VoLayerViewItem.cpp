/*
 * Builds and runs one row of the layer palette: it loads the row's controls, ties them to action
 * ids drawn in its constructor, and stacks child rows below its own content. Mouse presses go to
 * the palette for selection and dragging, while control changes come back as actions to
 * VoLayerViewItemAction, which calls the row's setters or writes to the layer itself. children_
 * keeps the child rows even while the row is collapsed; ArrangeChildren makes them subviews once
 * it is expanded. Palette calls may rebuild the rows, so handlers that make them first hold a
 * pointer to their row.
 */
#include "app/layers/VoLayerViewItem.h"

#include <algorithm>

#include "app/docview/VoDocumentView.h"
#include "app/layers/VoLayerNameTextCtrl.h"
#include "app/layers/VoLayerView.h"
#include "app/layers/VoLayerViewItemPreview.h"
#include "core/actions/TakePayload.h"
#include "core/actions/VoActionHandler.h"
#include "core/actions/VoNewActionID.h"
#include "core/registry/ClassRegistry.h"
#include "core/settings/VoGlobals.h"
#include "document/messages/DocumentMessages.h"
#include "ui/controls/VoCtrl.h"
#include "ui/controls/VoSetCtrlTextAction.h"
#include "ui/controls/buttons/VoCheckbox.h"
#include "ui/controls/chips/VoColorChip.h"

VO_REGISTER_CLASS(VoLayerViewItem)

namespace {

// The root of the loaded row content must carry this ID: ArrangeChildren removes every subview
// with another one before it lays out the child rows.
constexpr VoID kContentID = FourCC("CNTR");
constexpr VoID kNameID = FourCC("NAME");
constexpr VoID kThumbnailID = FourCC("LITH");
constexpr VoID kVisibleID = FourCC("LIVT");
constexpr VoID kCompositeID = FourCC("COMP");
constexpr VoID kColourID = FourCC("LICO");
constexpr VoID kExpandID = FourCC("DISC");
constexpr VoID kPreviewAreaID = FourCC("LIPV");
constexpr VoID kFirstTextID = FourCC("BITT");
constexpr VoID kSecondTextID = FourCC("BITS");
constexpr VoID kGroupCompositeID = FourCC("LGRC");
// A press on this badge neither selects the row nor starts a drag, see ChildMouseDown.
constexpr VoID kMaskBadgeID = FourCC("BMAS");

bool IsOneOf(VoID id, std::initializer_list<VoID> ids) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

bool ShiftDown() {
    VoGlobals* g = VoGlobals::Get();
    return g && g->IsShiftDown();
}

bool AltDown() {
    VoGlobals* g = VoGlobals::Get();
    return g && g->IsAltDown();
}

// Null when no document is active, so callers that use the result must test it.
VoLayerManager* ActiveRoot() {
    VoDocument* d = VoDocumentView::GetActiveDocumentOfView();
    return d ? d->Layers() : nullptr;
}

bool HasMask(VoLayer* layer) {
    return layer && layer->GetMaskImage() != nullptr;
}

}  // namespace

VoLayerViewItem::VoLayerViewItem() = default;

VoLayerViewItem::VoLayerViewItem(VoLayerView* palette, VoLayer* layer, const PxRgba64& selectionColour,
                                 bool fixed)
    : VoView(CP_Rect(0, 0, 180, 20)) {
    palette_ = palette;
    layer_ = layer;
    selectionColour_ = selectionColour;
    expanded_ = false;
    SetID(kRowPaneID);
    SetResizeMode(1);
    // The ids must be drawn before BuildContent, which writes them into the controls' actions, and
    // before ReceivingPairs lists them for registration.
    for (int32_t& id : ids_)
        id = NewActionID();
    active_ = false;
    BuildContent(fixed);
    VoSmartPtr<VoAction> action(new VoLayerViewItemAction(this));
    for (const VoFilePair& pair : ReceivingPairs())
        VoActionHandler::Get().AddRecipient(action, this, pair);
    // Tells the destructor that there are recipients to remove. Clone does not copy it, since a
    // copy registers none.
    registered_ = true;
}

VoLayerViewItem::~VoLayerViewItem() {
    if (content_) {
        RemoveSubView(content_.Get());
        content_ = nullptr;
    }
    // A destroyed row never stays recorded as the view under the pointer.
    if (VoView* under = GetViewUnderMouse(); under && (under == this || ContainsView(under)))
        ClearViewUnderMouse();
    if (registered_)
        for (const VoFilePair& pair : ReceivingPairs())
            VoActionHandler::Get().RemoveRecipient(this, pair);
    // A copy made by Clone shares children_, whose parentRow_ still names the original row; the
    // comparison keeps a dying copy from cutting those links.
    for (auto& child : children_)
        if (child && child->parentRow_.Get() == this) child->parentRow_ = nullptr;
    children_.clear();
    parentRow_ = nullptr;
    layer_ = nullptr;
}

// Constructor and destructor both walk this list, so what was registered is what gets removed,
// provided ids_ stays unchanged in between. The rename and keyword pairs use the text type, which
// the action checks along with the id. The two text slots are left out because the text controls
// take those actions themselves.
std::vector<VoFilePair> VoLayerViewItem::ReceivingPairs() const {
    return {VoFilePair(kRowActionType, ids_[kExpand]),      VoFilePair(kRowActionType, ids_[kVisibility]),
            VoFilePair(kRowActionType, ids_[kColour]),      VoFilePair(kRowTextActionType, ids_[kRename]),
            VoFilePair(kRowTextActionType, ids_[kKeyword]), VoFilePair(kRowActionType, ids_[kComposite])};
}

// Each control is looked up by ID and skipped when absent, so an interface file may leave some
// out, and a file that fails to load gives a row without content rather than an error. The layer
// and ids_ must be set beforehand, as the name text and the control actions are taken from them.
void VoLayerViewItem::BuildContent(bool fixed) {
    VoSmartPtr<VoView> view(palette_ ? palette_->LoadRowContent(fixed)
                                     : LoadInterfaceView(fixed ? kFixedLayerItemFile : kLayerItemFile));
    if (view) {
        content_ = view;
        AddSubView(content_, false);
    }
    if (auto* name = dynamic_cast<VoLayerNameTextCtrl*>(FindSubView(kNameID))) {
        if (layer_) name->SetText(NameText(*layer_), false);
        name->SetOwnerItem(this);
    }
    if (auto* thumbnail = dynamic_cast<VoLayerViewItemPreview*>(FindSubView(kThumbnailID)))
        thumbnail->SetOwnerItem(this);
    if (VoView* box = FindSubView(kVisibleID)) box->SetAction(kRowActionType, ids_[kVisibility]);
    if (VoView* chip = FindSubView(kColourID)) {
        chip->SetAction(kRowActionType, ids_[kColour]);
        // The chip hears the colour the palette confirms on its new pair.
        if (auto* c = dynamic_cast<VoColorChip*>(chip)) c->RegisterColorMember();
    }
    if (VoView* area = FindSubView(kPreviewAreaID)) {
        area->SetAction(layerview_msg::kLayout.type, layerview_msg::kLayout.id);
        if (palette_ && palette_->ShowsPreviews())
            area->Show(false);
        else
            area->Hide(false);
    }
    if (VoView* box = FindSubView(kCompositeID)) box->SetAction(kRowActionType, ids_[kComposite]);
    // The expand box reports its new state on the row's expand pair; rows with nothing to expand hide it.
    if (VoView* content = content_.Get())
        if (VoView* box = content->FindSubView(kExpandID)) {
            box->SetAction(kRowActionType, ids_[kExpand]);
            if (!layer_ || !layer_->HasSubLayers()) box->Hide(false);
        }
    // These controls get an action of their own: a text sent with the row's type and the slot's id
    // goes to the control without passing through VoLayerViewItemAction.
    const std::pair<VoID, ActionSlot> texts[] = {{kFirstTextID, kFirstText}, {kSecondTextID, kSecondText}};
    for (const auto& [pane, slot] : texts) {
        VoView* target = FindSubView(pane);
        if (!target) continue;
        VoSmartPtr<VoActionStreamable> setText(new VoSetCtrlTextAction());
        setText->SetActionType(kRowActionType);
        setText->SetActionID(ids_[slot]);
        target->AddAction(setText);
    }
}

// The copy shares the content view, the layer, the child rows and the action ids with the
// original. It is not added as a recipient, so actions from the shared controls still reach the
// original row.
VoView* VoLayerViewItem::Clone() {
    auto* copy = new VoLayerViewItem();
    copy->CopyViewPart(*this);
    copy->content_ = content_;
    copy->palette_ = palette_;
    copy->layer_ = layer_;
    copy->parentRow_ = parentRow_;
    copy->children_ = children_;
    copy->expanded_ = expanded_;
    copy->selectionColour_ = selectionColour_;
    copy->draggable_ = draggable_;
    copy->clickable_ = clickable_;
    copy->colour_ = colour_;
    std::copy(std::begin(ids_), std::end(ids_), std::begin(copy->ids_));
    copy->active_ = active_;
    return copy;
}

// Puts the note before the name with a colon and no space: note "sky" and name "Clouds" give
// "sky:Clouds". An empty note gives the bare name.
VoString VoLayerViewItem::NameText(VoLayer& layer) {
    VoString text;
    if (!layer.NoteRef().empty()) text = layer.NoteRef() + ":";
    return text + layer.NameRef();
}

void VoLayerViewItem::ShowNameText() {
    if (!layer_) return;
    if (auto* name = dynamic_cast<VoCtrl*>(FindSubView(kNameID))) name->SetText(NameText(*layer_), true);
}

// --- drawing and events

void VoLayerViewItem::DrawContent(const VoRect& rect) {
    // The base class draws first so that the selection colour lands on top of it. Whether to tint
    // is read from the layer, not from a field of the row, so a change of selection needs a Redraw
    // to show.
    VoView::DrawContent(rect);
    VoImage* buffer = GetOffscreen();
    if (!buffer || !layer_ || !layer_->IsSelected()) return;
    const VoRect area = ClipToBounds(rect);
    if (!area.IsEmpty()) buffer->FillRect(area, selectionColour_, true, false, nullptr);
}

void VoLayerViewItem::OnMouseDoubleClick(const CP_Point& p) {
    VoView::OnMouseDoubleClick(p);
    OnDoubleClicked();
}

void VoLayerViewItem::ChildMouseDoubleClick(const CP_Point&, VoView*) {
    OnDoubleClicked();
}

// The drag origin must be set before SelectRow and BeginRowDrag. A row that is not draggable is
// not even selected here, whereas ChildMouseDown still selects it. With Alt held, a press on the
// bare row does no more than take the keys.
void VoLayerViewItem::OnMouseDown(const CP_Point& p) {
    VoSmartPtr<VoLayerViewItem> self;
    self = this;
    VoView::OnMouseDown(p);
    if (palette_) palette_->TakeKeys();
    if (!clickable_ || AltDown() || !palette_ || !draggable_) return;
    palette_->SetDragOrigin(ToRowPalettePoint(p));
    if (palette_->SelectRow(self, ShiftDown(), true)) palette_->BeginRowDrag();
}

// Handles presses on the row's controls. Alt is tested first, so an Alt press toggles the active
// row whichever control it hits, and does so even when clickable_ is off.
void VoLayerViewItem::ChildMouseDown(const CP_Point& p, VoView* child) {
    if (!palette_ || !child) return;
    VoSmartPtr<VoLayerViewItem> self;
    self = this;
    if (AltDown()) {
        palette_->ToggleActiveRow(self);
        return;
    }
    palette_->TakeKeys();
    const VoID id = child->GetID();
    if (id == kMaskBadgeID) return;
    bool result = false;
    // Controls that act by themselves must not change the selection as well. For them result stays
    // false, which also rules out the drag below.
    if (clickable_ && !IsOneOf(id, {kExpandID, kVisibleID, kColourID, kGroupCompositeID, kCompositeID})) {
        palette_->SetDragOrigin(ToRowPalettePoint(p));
        result = palette_->SelectRow(self, ShiftDown(), true);
    }
    if (result && draggable_ && !IsOneOf(id, {kExpandID, kVisibleID, kCompositeID})) palette_->BeginRowDrag();
}

// Goes through root coordinates because a child row sits inside one or more other rows, so a
// single step to the parent would not reach the palette. Without a palette the root point is
// returned.
CP_Point VoLayerViewItem::ToRowPalettePoint(const CP_Point& p) const {
    const VoPoint root = LocalToRoot(VoPoint(p.h, p.v));
    const VoPoint local = palette_ ? palette_->RootToLocal(root) : root;
    return CP_Point(static_cast<int16_t>(local.x), static_cast<int16_t>(local.y));
}

void VoLayerViewItem::AttachToParent(VoView* parent, bool flag) {
    VoView::AttachToParent(parent, true);
    if (!parent) return;
    // The width spans the parent; the height stays until the layout sets it, as growing every row to the
    // parent's height first would clear a buffer of the whole palette's height for each row.
    const int32_t w = std::max(0, parent->GetWidth() - 1 - GetPosition().x);
    if (w != GetWidth()) SetSize(CP_Size(static_cast<int16_t>(w), GetHeight()), flag, false);
}

// --- child rows

void VoLayerViewItem::AddChildItem(const VoLayerViewItemPtr& child) {
    // Links the row only: the layer's sublayers are untouched, and the child becomes a subview at
    // the next ArrangeChildren of an expanded row.
    if (!child) return;
    child->parentRow_ = this;
    children_.push_back(child);
}

// Changes the document as well as the palette: the child's layer is taken out of this row's layer.
// RemoveAllChildItems is the way to drop rows and leave the layers alone.
void VoLayerViewItem::RemoveChildItem(VoLayerViewItem* child) {
    if (!child) return;
    // Erasing the list entry may release the last other reference, and child is still used below.
    VoLayerViewItemPtr held;
    held = child;
    const size_t before = children_.size();
    std::erase_if(children_, [child](const VoLayerViewItemPtr& c) { return c.Get() == child; });
    // One RemoveSubLayer for each erased entry: 3 entries before and 2 after make one call. A row
    // that was not in the list leaves the layer as it is.
    for (size_t n = before - children_.size(); n > 0; --n)
        if (layer_ && child->layer_) layer_->RemoveSubLayer(child->layer_.Get());
    RemoveSubView(child);
    if (child->parentRow_.Get() == this) child->parentRow_ = nullptr;
}

VoImage* VoLayerViewItem::GetLayerImage() const {
    return layer_ ? layer_->GetDisplayImage() : nullptr;
}

void VoLayerViewItem::RedrawThumbnails() {
    // The search starts at content_, which holds no child rows, so it cannot hit a child's
    // thumbnail with the same ID. Children redraw their own through the recursion.
    if (content_)
        if (VoView* thumbnail = content_->FindSubView(kThumbnailID)) thumbnail->Redraw();
    for (const auto& child : VoLayerViewItemList(children_))
        if (child) child->RedrawThumbnails();
}

void VoLayerViewItem::FindItemAt(VoLayerViewItemPtr& row, VoLayerViewItemPtr& parentRow, bool& flag,
                                 const CP_Point& p, VoLayerViewItemPtr& spare) {
    // p comes in the parent's coordinates. The converted point is what the recursion passes on,
    // since this row is the parent of its children. The deepest expanded row under the point wins;
    // if no child contains it, the answer is this row with its parent.
    const VoPoint local = ParentToLocal(VoPoint(p.h, p.v));
    const CP_Point here(static_cast<int16_t>(local.x), static_cast<int16_t>(local.y));
    if (expanded_)
        for (const auto& child : VoLayerViewItemList(children_)) {
            if (!child) continue;
            const VoPoint inChild = child->ParentToLocal(local);
            if (child->ContainsPoint(CP_Point(int16_t(inChild.x), int16_t(inChild.y)), true)) {
                child->FindItemAt(row, parentRow, flag, here, spare);
                return;
            }
        }
    flag = false;
    parentRow = parentRow_;
    row = this;
}

// Takes and returns points in the parent's coordinates, so each level converts the child's answer
// once more on the way up. For a row at (0, 100), 60 high, with a child at (20, 40), 20 high: over
// the child, (0, 20) becomes (20, 60) and then (20, 160); elsewhere on the row, (0, 60) becomes
// (0, 160), below its expanded children.
void VoLayerViewItem::GetInsertionPoint(CP_Point& out, const CP_Point& p) {
    const VoPoint local = ParentToLocal(VoPoint(p.h, p.v));
    VoPoint answer(0, GetHeight());
    if (expanded_)
        for (const auto& child : VoLayerViewItemList(children_)) {
            if (!child) continue;
            const VoPoint inChild = child->ParentToLocal(local);
            if (child->ContainsPoint(CP_Point(int16_t(inChild.x), int16_t(inChild.y)), true)) {
                CP_Point fromChild;
                child->GetInsertionPoint(fromChild, CP_Point(int16_t(local.x), int16_t(local.y)));
                answer = VoPoint(fromChild.h, fromChild.v);
                break;
            }
        }
    const VoPoint inParent = LocalToParent(answer);
    out = CP_Point(static_cast<int16_t>(inParent.x), static_cast<int16_t>(inParent.y));
}

// Measures from the subviews and not from the view's own frame, so the content can be resized to
// the result without affecting the next measurement. One visible control with bottom 19 and no
// subviews gives 20. Hidden subviews count for nothing, together with all they contain, which is
// how a hidden preview area makes the row lower.
int16_t VoLayerViewItem::MeasureViewHeight(const VoView* view) const {
    if (!view) return 0;
    int16_t h = 0;
    for (const auto& s : VoViewList(view->SubViews())) {
        if (!s) continue;
        const VoRect frame = s->GetFrame();
        if (s->IsVisible() && static_cast<int16_t>(frame.bottom) > h)
            h = static_cast<int16_t>(frame.bottom + 1);
        h = static_cast<int16_t>(h + MeasureShownViewHeight(0, s.Get()));
    }
    return h;
}

int16_t VoLayerViewItem::MeasureShownViewHeight(int16_t, const VoView* view) const {
    if (!view || !view->IsVisible()) return 0;
    return MeasureViewHeight(view);
}

int16_t VoLayerViewItem::MeasureOwnHeight() const {
    if (!IsVisible()) return 0;
    return MeasureViewHeight(this);
}

void VoLayerViewItem::FitHeightToContent() {
    SetSize(CP_Size(GetWidth(), MeasureOwnHeight()), false, false);
}

// Returns the height used, which the parent row adds to its own running total; a row that is not
// shown returns 0 and takes no room unless force is set.
int16_t VoLayerViewItem::ArrangeChildren(bool force) {
    if (!IsShownFlag() && !force) return 0;
    int16_t h = 0;
    // Walks a copy of the list because RemoveSubView changes the original. Taking out all but the
    // content clears the child rows of the last layout, and a collapsed row ends here without
    // them.
    for (const auto& s : VoViewList(SubViews())) {
        if (!s) continue;
        if (s->GetID() != kContentID) {
            RemoveSubView(s.Get());
            continue;
        }
        h = static_cast<int16_t>(h + MeasureViewHeight(s.Get()));
        s->SetSize(CP_Size(s->GetWidth(), h), false, false);
    }
    if (expanded_)
        for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
            const VoLayerViewItemPtr child = *it;
            if (!child) continue;
            AddSubView(VoSmartPtr<VoView>(child), false);
            const int16_t ch = child->ArrangeChildren(false);
            child->SetPosition(VoPoint(20, h), false);
            h = static_cast<int16_t>(h + ch);
        }
    SetSize(CP_Size(GetWidth(), h), false, false);
    return h;
}

// False when row is this row or one of its ancestors, found by walking up parentRow_. A null row
// gives true.
bool VoLayerViewItem::IsOutsideItem(const VoLayerViewItem* row) const {
    for (const VoLayerViewItem* r = this; r; r = r->parentRow_.Get())
        if (r == row) return false;
    return true;
}

// --- the layer's labels

VoString VoLayerViewItem::GetLayerName() const {
    return layer_ ? layer_->NameRef() : VoString();
}

void VoLayerViewItem::SetLayerName(const VoString& name) {
    if (!layer_) return;
    // Compared before SetName overwrites the old name, so entering the same name again does not
    // mark the document as modified.
    if (layer_->NameRef() != name)
        if (VoDocument* document = VoDocumentView::GetActiveDocumentOfView()) document->SetModified(true);
    layer_->SetName(name);
    ShowNameText();
}

// The keyword is stored as the layer's note, which NameText shows before the name. The rows are
// rebuilt under sort orders 3 and 4 alone, and only when notify is set.
void VoLayerViewItem::SetKeyword(const VoString& keyword, bool notify) {
    if (!layer_) return;
    VoLayerViewItemPtr self;
    self = this;  // a rebuild throws this row away
    layer_->SetNote(keyword);
    ShowNameText();
    if (notify && palette_ && (palette_->GetSortOrder() == 3 || palette_->GetSortOrder() == 4))
        palette_->RebuildRows();
}

VoString VoLayerViewItem::KeyWordRef() const {
    return layer_ ? layer_->NoteRef() : VoString();
}

// Without notify just the row's own colour and its chip change, and the layer keeps its label.
// With notify the label is stored first, so that a rebuild under sort order 2 already finds the
// new colour.
void VoLayerViewItem::SetColorLabel(const PxRgba64& colour, bool notify) {
    VoLayerViewItemPtr self;
    self = this;
    colour_ = colour;
    if (auto* chip = dynamic_cast<VoColorChip*>(FindSubView(kColourID))) chip->SetColor(colour);
    if (!notify || !layer_) return;
    layer_->SetColorLabel(colour);
    if (palette_ && palette_->GetSortOrder() == 2) palette_->RebuildRows();
}

void VoLayerViewItem::SetActiveFlag(bool active) {
    if (active_ == active) return;
    active_ = active;
    Redraw();
}

void VoLayerViewItem::SetLayerSelected(bool selected) {
    if (layer_) layer_->SetSelected(selected);
    Redraw();
}

// Without notify the box and the flag change, but neither the palette's layout nor the layer.
// expanded_ must be set before LayoutRows, since ArrangeChildren reads it.
void VoLayerViewItem::SetExpanded(bool expanded, bool notify) {
    if (VoView* content = content_.Get())
        if (auto* box = dynamic_cast<VoCheckbox*>(content->FindSubView(kExpandID)))
            box->SetValue(expanded, false, true);
    expanded_ = expanded;
    if (!notify) return;
    if (palette_) palette_->LayoutRows(1);
    if (layer_) layer_->SetExpanded(expanded);
}

void VoLayerViewItem::ExpandAll() {
    if (!expanded_) SetExpanded(true, true);
    for (const auto& child : VoLayerViewItemList(children_))
        if (child) child->ExpandAll();
}

// Goes on into the children after closing this row, so opening it again later shows them
// collapsed.
void VoLayerViewItem::CollapseAll() {
    if (expanded_) SetExpanded(false, true);
    for (const auto& child : VoLayerViewItemList(children_))
        if (child) child->CollapseAll();
}

void VoLayerViewItem::RefreshDocumentView(bool hasMask) {
    VoDocumentView* view = VoDocumentView::GetActive();
    if (!view) return;
    if (hasMask) view->SetNeedsRender(false);
    view->UpdateDisplay(false);
}

// The box is updated in every case; the layer, the modified mark and the refresh follow only for a
// real change with notify set.
void VoLayerViewItem::SetLayerVisible(bool visible, bool notify) {
    if (auto* box = dynamic_cast<VoCheckbox*>(FindSubView(kVisibleID))) box->SetValue(visible, false, true);
    if (!notify || !layer_ || layer_->IsVisible() == visible) return;
    layer_->SetVisible(visible, ActiveRoot());
    if (VoDocument* document = VoDocumentView::GetActiveDocumentOfView()) document->SetModified(true);
    if (VoDocumentView::GetActive()) RefreshDocumentView(HasMask(layer_.Get()));
}

// Does not store the value in the layer: the composite branch of VoLayerViewItemAction does that.
// HasMask accepts a null layer, so no test is needed here.
void VoLayerViewItem::SetCompositeCheck(bool composite, bool notify) {
    if (auto* box = dynamic_cast<VoCheckbox*>(FindSubView(kCompositeID)))
        box->SetValue(composite, false, true);
    if (notify) RefreshDocumentView(HasMask(layer_.Get()));
}

void VoLayerViewItem::DisableControls() {
    for (VoID id : {kVisibleID, kCompositeID})
        if (VoView* box = FindSubView(id)) {
            box->Disable();
            box->Hide(false);
        }
    Disable();
    // Stops both mouse-down handlers from selecting the row, and with that from starting a drag.
    clickable_ = false;
}

float VoLayerViewItem::GetLayerOpacity() const {
    return layer_ ? layer_->GetOpacity() : 1.0f;
}

// --- removing child rows

void VoLayerViewItem::RemoveMatchingChildren(bool (*matches)(VoLayerViewItem&, const void*),
                                             const void* what) {
    // Runs from the end because RemoveChildItem erases from the same list; the second bound test
    // covers a call that erased more than one entry. A matching child goes with everything below
    // it, while one that does not match is searched in turn if its layer has sublayers. For
    // children red, blue with a red child, red: the last goes, then the blue one's child, then the
    // first, and blue stays.
    for (size_t i = children_.size(); i-- > 0;) {
        if (i >= children_.size()) continue;
        const VoLayerViewItemPtr child = children_[i];
        if (!child) continue;
        if (matches(*child, what)) {
            RemoveChildItem(child.Get());
            if (VoLayerManager* root = ActiveRoot()) root->SetDirty(true, true);
            if (VoDocumentView* view = VoDocumentView::GetActive()) view->Redraw();
        } else if (child->layer_ && child->layer_->HasSubLayers()) {
            child->RemoveMatchingChildren(matches, what);
        }
    }
    // Closes the gaps. Nested calls have already arranged their own rows, so the heights added up
    // here are current.
    ArrangeChildren(false);
}

// Compares the layer's label, not the row's colour_, which can differ after SetColorLabel without
// notify. Rows without a layer never match. The pointer to colour is used during this call only.
void VoLayerViewItem::RemoveChildItemsWithColor(const PxRgba64& colour) {
    RemoveMatchingChildren(
        [](VoLayerViewItem& row, const void* c) {
            return row.layer_ && row.layer_->GetColorLabel() == *static_cast<const PxRgba64*>(c);
        },
        &colour);
}

// An empty keyword matches rows whose layer has no note and also rows without a layer, as
// KeyWordRef returns an empty string for both.
void VoLayerViewItem::RemoveChildItemsWithKeyword(const VoString& keyword) {
    RemoveMatchingChildren([](VoLayerViewItem& row,
                              const void* k) { return row.KeyWordRef() == *static_cast<const VoString*>(k); },
                           &keyword);
}

void VoLayerViewItem::RemoveAllChildItems() {
    // The list is moved out first, so this row already counts as childless while its children are
    // unlinked. clear() gives children_ a definite state, which a move alone does not promise.
    const VoLayerViewItemList children = std::move(children_);
    children_.clear();
    for (const auto& child : children) {
        if (!child) continue;
        child->RemoveAllChildItems();
        RemoveSubView(child.Get());
        child->parentRow_ = nullptr;
    }
}

// Searches depth first, through collapsed rows too, but does not test this row itself. The result
// points into a children_ list, so adding or removing rows there can leave it dangling; use it
// before any such change.
VoLayerViewItemPtr* VoLayerViewItem::FindChildItemSlot(const VoLayer* layer) {
    for (auto& child : children_) {
        if (!child) continue;
        if (child->layer_.Get() == layer) return &child;
        if (VoLayerViewItemPtr* found = child->FindChildItemSlot(layer)) return found;
    }
    return nullptr;
}

// --- the row's action

void VoLayerViewItemAction::Execute(void* sender, VoID type, int32_t id, VoActionData* data) {
    (void)sender;
    if (!row_) return;
    VoLayerViewItemPtr row;
    row = row_;  // the operations may rebuild the palette, which lets the row go
    using Slot = VoLayerViewItem::ActionSlot;
    // The ids come from NewActionID, so the id picks the operation; the rename and keyword
    // branches also require the text type.
    if (id == row->GetActionIDOf(Slot::kExpand)) {
        TakePayload<VoBoolActionData>(
            type, id, data, [&](VoBoolActionData& flag) { row->SetExpanded(flag.GetBool(), true); });
    } else if (id == row->GetActionIDOf(Slot::kVisibility)) {
        TakePayload<VoBoolActionData>(type, id, data, [&](VoBoolActionData& flag) {
            row->SetLayerVisible(flag.GetBool(), true);
            // SetLayerVisible returns early when the layer already has the value, so this line and
            // the render request below run for each message, changed or not.
            if (VoLayerPtr layer = row->LayerRef()) layer->SetVisible(flag.GetBool(), nullptr);
            VoActionHandler::Get().SendActionFrom(this, docview_msg::kRenderAgain, nullptr);
        });
    } else if (id == row->GetActionIDOf(Slot::kColour)) {
        TakePayload<VoColorActionData>(
            type, id, data, [&](VoColorActionData& colour) { row->SetColorLabel(colour.GetColor(), true); });
    } else if (type == kRowTextActionType && id == row->GetRenameActionID()) {
        TakePayload<VoStringActionData>(
            type, id, data, [&](VoStringActionData& text) { row->SetLayerName(VoString(text.GetString())); });
    } else if (type == kRowTextActionType && id == row->GetKeywordActionID()) {
        TakePayload<VoStringActionData>(type, id, data, [&](VoStringActionData& text) {
            row->SetKeyword(VoString(text.GetString()), true);
        });
    } else if (id == row->GetActionIDOf(Slot::kComposite)) {
        TakePayload<VoBoolActionData>(type, id, data, [&](VoBoolActionData& flag) {
            if (VoLayerPtr layer = row->LayerRef()) {
                // Written straight to the layer because SetCompositeCheck touches the box and the
                // display only. The layer is marked dirty before the render is requested.
                layer->SetComposite(flag.GetBool());
                layer->SetDirty(true, true);
            }
            VoActionHandler::Get().SendActionFrom(this, docview_msg::kRenderAgain, nullptr);
        });
    }
}
