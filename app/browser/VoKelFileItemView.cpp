/*
 * Draws one selectable row and turns a press on it into two actions, one that returns the other
 * rows to plain and one that asks for a report. Both flags are set before anything is sent, since
 * the report is answered by looking for the chosen row.
 */
#include "app/browser/VoKelFileItemView.h"

#include "app/browser/VoKelTreeBase.h"
#include "core/registry/ClassRegistry.h"

VO_REGISTER_CLASS(VoKelFileItemView)

VoView* VoKelFileItemView::Clone() {
    auto* copy = new VoKelFileItemView();
    copy->CopyViewPart(*this);
    copy->name_ = name_;
    copy->highlighted_ = highlighted_;
    copy->chosen_ = chosen_;
    return copy;
}

void VoKelFileItemView::DrawContent(const VoRect& rect) {
    VoView::DrawContent(rect);
    if (VoImage* image = GetOffscreen())
        image->FillRect(rect, highlighted_ ? kKelHighlightColour : kKelPlainColour, true, false, nullptr);
}

void VoKelFileItemView::OnMouseDown(const CP_Point&) {
    if (highlighted_) return;
    VoSmartPtr<VoView> self;
    self = this;  // held while the actions sent from here rebuild the views around it
    chosen_ = true;
    highlighted_ = true;
    Refresh(true);
    // The other rows go plain before the report is asked for, because the list takes the first
    // chosen row it meets.
    SendKelZeroAction(this, kel_msg::kItemsPlain);
    SendKelZeroAction(this, kel_msg::kReportFile);
    SetFocus(nullptr);
}

bool VoKelFileItemView::ApplyActionData(VoID, int32_t id, VoActionData*) {
    if (id == kel_msg::kItemsPlain.id) {
        chosen_ = false;
        highlighted_ = false;
        Refresh(true);
    }
    return false;
}
