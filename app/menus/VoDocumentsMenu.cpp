/*
 * Rebuilds the document rows at the bottom of the menu just before it opens. OpenMenu gathers the
 * names from the active view, and ListDocuments takes out the previous rows and separator, stacks
 * new ones under the own items and grows the column and the list by the same amount. Sizes are
 * counted from base heights measured once, so repeated openings do not add up.
 */
#include "app/menus/VoDocumentsMenu.h"

#include "app/docview/VoDocumentView.h"
#include "core/catalog/VoCat.h"
#include "core/registry/ClassRegistry.h"
#include "document/model/VoDocument.h"
#include "ui/menus/VoMenuItem.h"

VO_REGISTER_CLASS(VoDocumentsMenu)

namespace {

constexpr const char* kRowFile = ".\\Styles\\Menus\\DocumentListItem.iqu";
constexpr const char* kSeparatorFile = ".\\Styles\\Menus\\DocumentListSeparator.iqu";
// The space the separator takes between the menu's own items and the documents.
constexpr int32_t kSeparatorSpace = 9;
constexpr int32_t kInset = 4;

VoSmartPtr<VoView> LoadRow(const char* file) {
    return VoSmartPtr<VoView>(dynamic_cast<VoView*>(LoadInterfaceRoot(
        file, [](const VoStreamable& o) { return dynamic_cast<const VoView*>(&o) != nullptr; })));
}

void Resize(VoView* view, int32_t height) {
    view->SetSize(CP_Size{static_cast<int16_t>(view->GetWidth()), static_cast<int16_t>(height)}, false,
                  false);
}

}  // namespace

VoView* VoDocumentsMenu::Clone() {
    auto* copy = new VoDocumentsMenu();
    copy->CopyFrom(static_cast<const VoMenu&>(*this));
    return copy;
}

void VoDocumentsMenu::OpenMenu() {
    std::vector<VoString> names;
    if (VoDocumentView* view = VoDocumentView::GetActive())
        for (const VoSmartPtr<VoDocument>& document : view->Documents())
            if (document) names.push_back(document->NameRef());
    // Listed before the base class opens the menu, so that it opens at its new size. With no
    // active view the empty list just removes the old rows.
    ListDocuments(names);
    VoGroupMenu::OpenMenu();
}

void VoDocumentsMenu::ListDocuments(const std::vector<VoString>& names) {
    VoWin* list = GetDropDown();
    if (!list || list->SubViews().empty()) return;
    // The item column: the list's first child, which holds the menu's own items.
    VoView* column = list->SubViews().front().Get();
    // Measured only before the first rows go in; a later measurement would include them.
    if (baseListHeight_ == 0) {
        baseListHeight_ = list->GetHeight();
        baseColumnHeight_ = column->GetHeight();
    }
    for (const VoSmartPtr<VoView>& row : rows_)
        column->RemoveSubView(row.Get());
    // Cleared only after the loop above, which needs these pointers to find the rows in the
    // column.
    rows_.clear();
    if (separator_) column->RemoveSubView(separator_.Get());
    separator_ = nullptr;
    int32_t grown = 0;
    if (!names.empty()) {
        // The own items end the list's inset above the column's bottom; the rows keep it below them.
        int32_t y = baseColumnHeight_ - kInset;
        separator_ = LoadRow(kSeparatorFile);
        if (separator_) {
            // With a base height of 100, y is 96, the separator sits at 96 + 4 - 1 = 99 and the
            // rows start at 105.
            separator_->SetPosition(VoPoint(separator_->GetPosition().x, y + kSeparatorSpace / 2 - 1), false);
            column->AddSubView(separator_, false);
            y += kSeparatorSpace;
        }
        for (const VoString& name : names) {
            VoSmartPtr<VoView> row = LoadRow(kRowFile);
            auto* item = dynamic_cast<VoMenuItem*>(row.Get());
            // The same file serves every name, so a failed load ends the listing; rows already
            // placed stay and are counted.
            if (!item) break;
            item->SetPosition(VoPoint(item->GetPosition().x, y), false);
            item->SetText(name, false);
            column->AddSubView(row, false);
            rows_.push_back(row);
            y += item->GetHeight();
        }
        // Continuing from base 100, two rows of 18 bring y to 141, so grown is 141 + 4 - 100 = 45:
        // the separator's 9 plus 36.
        grown = y + kInset - baseColumnHeight_;
    }
    Resize(column, baseColumnHeight_ + grown);
    Resize(list, baseListHeight_ + grown);
}
