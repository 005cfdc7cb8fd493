/*
 * Tells a single click from a double click and acts on the release. A press captures the mouse and
 * clears the double-click flag, a double click sets it, and the release reads it to ask either for
 * a choice or for a selection and its report.
 */
#include "app/browser/VoKelImageItemView.h"

#include "app/browser/VoKelTreeBase.h"
#include "core/registry/ClassRegistry.h"

VO_REGISTER_CLASS(VoKelImageItemView)

VoView* VoKelImageItemView::Clone() {
    auto* copy = new VoKelImageItemView();
    copy->CopyItemPart(*this);
    return copy;
}

void VoKelImageItemView::CopyItemPart(const VoKelImageItemView& source) {
    CopyViewPart(source);
    doubleClicked_ = source.doubleClicked_;
    name_ = source.name_;
    highlighted_ = source.highlighted_;
    chosen_ = source.chosen_;
    image_ = source.image_;
}

void VoKelImageItemView::DrawContent(const VoRect& rect) {
    VoView::DrawContent(rect);
    if (VoImage* image = GetOffscreen())
        image->FillRect(rect, highlighted_ ? kKelHighlightColour : kKelPlainColour, true, false, nullptr);
}

void VoKelImageItemView::OnMouseDoubleClick(const CP_Point& p) {
    VoView::OnMouseDoubleClick(p);
    doubleClicked_ = true;
}

void VoKelImageItemView::OnMouseDown(const CP_Point& p) {
    VoView::OnMouseDown(p);
    RequestCapture();
    // Cleared on each press, so an earlier double click cannot turn a later single click into a
    // choice.
    doubleClicked_ = false;
}

void VoKelImageItemView::OnMouseUp(const CP_Point&) {
    VoSmartPtr<VoView> self;
    self = this;  // held while the actions sent from here rebuild the views around it
    if (doubleClicked_) {
        // The capture taken on the press is given back before the choice is sent, because that
        // action can rebuild the views.
        RequestRelease();
        SendKelZeroAction(this, kel_msg::kChoose);
        return;
    }
    if (!highlighted_) {
        chosen_ = true;
        highlighted_ = true;
        SendKelZeroAction(this, kel_msg::kItemsPlain);
        Redraw();
        SendKelZeroAction(this, kel_msg::kReportImage);
        SetFocus(nullptr);
    }
    RequestRelease();
}

bool VoKelImageItemView::ApplyActionData(VoID, int32_t id, VoActionData*) {
    // The test on chosen_ spares items that are already plain a redraw.
    if (id == kel_msg::kItemsPlain.id && chosen_) {
        chosen_ = false;
        highlighted_ = false;
        Redraw();
    }
    return false;
}
