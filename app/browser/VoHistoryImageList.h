// The browser's history and favourites grids: image lists that show what the browser sends them (id
// 1002) and never list a folder or pick an item by themselves. Their items tell their own list first
// ('KeHL' or 'KeFL' 1001) and the other items second ('KeFl' 2), and the layout reports itself as
// ('xFFC', 1001) for the history and ('xFFC', 1011) for the favourites.
#pragma once

#include "app/browser/VoKelImageItemView.h"
#include "app/browser/VoKelImageList.h"
#include "app/messages/AppMessages.h"

class VoHistoryImageList : public VoKelImageList {
public:
    VO_CLASS_NAME("VoHistoryImageList")

    // Everything, the scan mode and the drive included.
    VoView* Clone() override;
    // 1001: report the chosen item; 1002: take a send list whole; 1201: clear. The type is not looked at
    // and the answer is always false.
    bool ApplyActionData(VoID type, int32_t id, VoActionData* data) override;
    // Only items of the history class count.
    void FindSelectedFile() override;
    // Columns of 180 pixels of the parent's width; the height of whole rows; then the layout report.
    // Nothing happens without a parent or without items. A parent narrower than one column puts every
    // item in one row.
    void LayoutItems() override;

protected:
    virtual VoMessage LayoutReport() const { return kel_msg::kHistoryLaidOut; }

private:
    VoSmartPtr<VoStreamable> spare_;  // never set
};

class VoFavoritesImageList : public VoHistoryImageList {
public:
    VO_CLASS_NAME("VoFavoritesImageList")

    VoView* Clone() override;

protected:
    VoMessage LayoutReport() const override { return kel_msg::kFavouritesLaidOut; }
};

class VoHistoryItemView : public VoKelImageItemView {
public:
    VO_CLASS_NAME("VoHistoryItemView")

    VoView* Clone() override;
    // A double click chooses at once: ('KelC', 2).
    void OnMouseDoubleClick(const CP_Point& p) override;
    void OnMouseDown(const CP_Point& p) override;
    // An item not yet highlighted becomes chosen, tells its list, then the other items.
    void OnMouseUp(const CP_Point& p) override;

protected:
    virtual VoMessage ReportMessage() const { return kel_msg::kReportHistory; }
};

class VoFavoritesItemView : public VoHistoryItemView {
public:
    VO_CLASS_NAME("VoFavoritesItemView")

    VoView* Clone() override;

protected:
    VoMessage ReportMessage() const override { return kel_msg::kReportFavourite; }
};
