// The Window menu: its own items, then one row per open document, listed afresh each time it opens; a row
// sends its document's name on the view's show-document pair, which brings that document to the view.
#pragma once

#include <vector>

#include "platform/VoSmartPtr.h"
#include "ui/menus/VoMenubar.h"

class VoDocumentsMenu : public VoGroupMenu {
public:
    VO_CLASS_NAME("VoDocumentsMenu")
    VoView* Clone() override;
    void OpenMenu() override;

    // The rows for these names, below the menu's own items (a separator first); none for no names.
    void ListDocuments(const std::vector<VoString>& names);
    // The rows listed last, in order.
    const std::vector<VoSmartPtr<VoView>>& Rows() const { return rows_; }

private:
    std::vector<VoSmartPtr<VoView>> rows_;  // the separator is not among them
    VoSmartPtr<VoView> separator_;
    // The list's and its item column's heights without document rows; 0 until the first listing.
    int32_t baseListHeight_ = 0;
    int32_t baseColumnHeight_ = 0;
};
