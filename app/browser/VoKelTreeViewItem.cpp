/*
 * Draws one row of the tree, turns a click on it into a selection and stacks its open child rows
 * beneath it. The press only captures the mouse; the release marks the row and sends the actions
 * for deselecting others, applying the expansion and listing files. The child list is kept apart
 * from the attached subviews, so a closed row still holds its children, and LayoutChildren
 * rebuilds the subviews from that list.
 */
#include "app/browser/VoKelTreeViewItem.h"

#include "core/actions/VoActionHandler.h"
#include "core/registry/ClassRegistry.h"
#include "ui/controls/buttons/VoCheckbox.h"

VO_REGISTER_CLASS(VoKelTreeViewItem)

void SendKelZeroAction(void* sender, VoMessage message) {
    if (message.type == 0) return;
    VoSmartPtr<VoInt32ActionData> data(new VoInt32ActionData(0, true));
    VoActionHandler::Get().SendActionFrom(sender, message, data.Get());
}

VoView* VoKelTreeViewItem::Clone() {
    auto* copy = new VoKelTreeViewItem();
    copy->CopyViewPart(*this);
    copy->parentId_ = parentId_;
    copy->itemId_ = itemId_;
    copy->selected_ = selected_;
    copy->expanded_ = expanded_;
    copy->name_ = name_;
    copy->highlighted_ = highlighted_;
    copy->kind_ = kind_;
    copy->spec_ = spec_;
    copy->volume_ = volume_;
    // Copies the pointer, so ClearChildren on either row empties the list of both.
    copy->children_ = children_;
    copy->probe_ = probe_;
    copy->itemWidth_ = itemWidth_;
    copy->itemHeight_ = itemHeight_;
    copy->zeroType_ = zeroType_;
    copy->zeroId_ = zeroId_;
    return copy;
}

void VoKelTreeViewItem::DrawContent(const VoRect& rect) {
    VoView::DrawContent(rect);
    VoImage* image = GetOffscreen();
    if (!image) return;
    VoRect line(0, 0, itemWidth_.Get(), itemHeight_.Get());
    // The last pixel column and row are the limit: at the default width of 152, an image 100 wide
    // gives a right edge of 99.
    line.right = std::min(line.right, image->GetWidth() - 1);
    line.bottom = std::min(line.bottom, image->GetHeight() - 1);
    if (line.right < 0 || line.bottom < 0) return;
    image->FillRect(line, highlighted_ ? kKelHighlightColour : kKelPlainColour, true, false, nullptr);
}

void VoKelTreeViewItem::OnMouseDown(const CP_Point& p) {
    VoView::OnMouseDown(p);
    CaptureMouse();
}

void VoKelTreeViewItem::OnMouseUp(const CP_Point& p) {
    // The tree lays itself out again while the actions below are delivered: this row is detached and
    // attached again on the way.
    VoSmartPtr<VoView> self;
    self = this;  // held while the actions sent from here rebuild the views around it
    VoView::OnMouseUp(p);
    // A row already highlighted sends nothing again; it only gives back the mouse.
    if (!highlighted_) {
        selected_ = true;
        highlighted_ = true;
        Refresh(true);
        VoSmartPtr<VoPointActionData> point(new VoPointActionData(LocalToWindow(VoPoint(p.h, p.v))));
        VoActionHandler& handler = VoActionHandler::Get();
        handler.SendFrom(this, kel_msg::kDeselectRows, *point);
        // Unchecked before kApplyExpansion goes out, so that IsCollapsedByExpander already answers
        // false when the expansion is applied.
        if (VoCheckbox* expander = Expander(); expander && expander->GetValue())
            expander->SetValue(false, true, true);
        handler.SendActionFrom(this, kel_msg::kApplyExpansion, point.Get());
        handler.SendActionFrom(this, kel_msg::kListRowFiles, point.Get());
        SendKelZeroAction(this, VoFilePair(zeroType_.Get(), zeroId_.Get()));
        SetFocus(nullptr);
    }
    ReleaseMouse();
}

bool VoKelTreeViewItem::ApplyActionData(VoID, int32_t id, VoActionData*) {
    if (id == kel_msg::kDeselectRows.id && selected_) {
        selected_ = false;
        highlighted_ = false;
        Redraw();
    }
    return false;
}

void VoKelTreeViewItem::ClearChildren() {
    children_->clear();
}

VoCheckbox* VoKelTreeViewItem::Expander() const {
    return dynamic_cast<VoCheckbox*>(FindSubView(kKelExpanderPane));
}

bool VoKelTreeViewItem::IsCollapsedByExpander() const {
    VoCheckbox* expander = Expander();
    return !expander || expander->GetValue();
}

int32_t VoKelTreeViewItem::LayoutChildren(int32_t level) {
    // Removing a subview changes the list being walked, so the search starts over after each
    // removal until no row pane is left.
    for (bool removed = true; removed;) {
        removed = false;
        for (const VoSmartPtr<VoView>& v : SubViews())
            if (v && v->GetID() == kKelRowPane) {
                RemoveSubView(v.Get());
                removed = true;
                break;
            }
    }
    int32_t y = itemHeight_.Get();
    if (expanded_) {
        for (const VoSmartPtr<VoKelTreeViewItem>& child : *children_) {
            // The child is laid out first because its full height places the next one: with
            // heights of 17, an open row with two closed children puts them at y 17 and 34 and
            // returns 51.
            const int32_t h = child->LayoutChildren(level + 1);
            child->SetPosition(VoPoint(3 * level, y), false);
            y += h;
            AddSubView(child, false);
            child->Show(true);
        }
    }
    SetSize(CP_Size(GetSize().x, y), false, false);
    return y;
}
