// The browser's thumbnail grid: one item per file of a send list, as many columns as the parent's width
// holds at 180 pixels a column. Each item shows the file's thumbnail, "<base name>.thm" beside the file,
// made from the file itself on its first listing; a file that cannot be read shows a placeholder.
#pragma once

#include <cstdint>
#include <vector>

#include "app/browser/VoKelImageItemView.h"
#include "core/actions/VoKelSendListActionData.h"
#include "platform/CP_Volume.h"

inline constexpr int32_t kKelColumnWidth = 180;
inline constexpr int32_t kKelPlaceholderWidth = 350, kKelPlaceholderHeight = 265;

// One entry of the grid: a file and its name.
class VoKelImageItem {
public:
    VoKelImageItem() = default;
    VoKelImageItem(const CP_FileSpec& spec, const VoString& name, bool selected)
        : spec_(spec), name_(name), selected_(selected) {}
    virtual ~VoKelImageItem() = default;
    VoKelImageItem(const VoKelImageItem&) = default;
    VoKelImageItem& operator=(const VoKelImageItem&) = default;

    virtual CP_FileSpec GetFileSpec() const { return spec_; }
    virtual void SetFileSpec(const CP_FileSpec& spec) { spec_ = spec; }
    virtual VoString GetName() const { return name_; }
    virtual void SetName(const VoString& name) { name_ = name; }
    virtual bool GetSelected() const { return selected_; }
    virtual void SetSelected(bool selected) { selected_ = selected; }
    virtual bool GetSpare() const { return spare_; }
    virtual void SetSpare(bool spare) { spare_ = spare; }
    virtual VoSmartPtr<VoImage> GetImage() const { return image_; }
    virtual void SetImage(const VoSmartPtr<VoImage>& image) { image_ = image; }

private:
    CP_FileSpec spec_;
    VoString name_;
    bool selected_ = false;
    bool spare_ = false;
    VoSmartPtr<VoImage> image_;
};

class VoKelImageList : public VoView {
public:
    VO_CLASS_NAME("VoKelImageList")

    // Every member and field except the scan mode and the drive.
    VoView* Clone() override;
    // The base's handling, then the grid laid out again for the parent's new width.
    void ParentResized(const CP_Rect& oldBounds, const CP_Rect& newBounds, bool redraw) override;
    // 1: report the chosen item; 3: take a send list; 4: a string payload names the item to select;
    // 1201: clear.
    bool ApplyActionData(VoID type, int32_t id, VoActionData* data) override;

    virtual CP_FileSpec GetSelectedFile() const { return selected_; }
    virtual void SetSelectedFile(const CP_FileSpec& spec) { selected_ = spec; }
    virtual void Rebuild();
    // Empties the entries and lists the scan's drive or folder again (no item views are built).
    virtual void Rescan();
    virtual void AddDriveFiles();
    virtual void AddFolderFiles();
    // An entry for a file a registered kind reads as a picture.
    virtual void AddFile(const CP_FileSpec& file);
    virtual void FindSelectedFile();
    virtual void SendSelectedFile();
    virtual void SetItemsFromSendList(const VoKelSendList& list);
    virtual void Clear();
    virtual void BuildItemViews();
    virtual void LayoutItems();
    virtual void Reflow();
    virtual void SelectByName();

    const std::vector<VoKelImageItem>& Entries() const { return entries_; }
    int32_t GetLastColumn() const { return lastColumn_; }
    VoString GetSelectName() const { return selectName_; }
    void SetScan(int32_t mode, const CP_FileSpec& folder, const CP_Volume& drive) {
        scanMode_ = mode;
        folder_ = folder;
        drive_ = drive;
    }

protected:
    // Every member and field of the list part except the scan mode and the drive, onto a new list.
    void CopyListPart(VoKelImageList& copy) const;
    // The scan mode and the drive as well.
    void CopyScan(VoKelImageList& copy) const {
        copy.scanMode_ = scanMode_;
        copy.drive_ = drive_;
    }
    // The next item built goes to the first column of the first row.
    void ResetGrid() {
        column_ = 0;
        row_ = 0;
    }
    void SetLastColumn(int32_t lastColumn) { lastColumn_ = lastColumn; }
    // Places the item views by the last column; returns the grid's height.
    int32_t PlaceItems();
    // The entry each attached item view stands for, in attachment order.
    const std::vector<size_t>& ItemEntries() const { return itemEntries_; }
    void SetSelectedEntry(size_t entry) { selected_ = entries_[entry].GetFileSpec(); }
    // The picture a file holds, or null; the listing reads files only through here.
    virtual VoSmartPtr<VoImage> ReadListedPicture(const CP_FileSpec& file);
    // The thumbnail beside the file, or one made from the file (and written beside it), or null.
    VoSmartPtr<VoImage> ThumbnailOf(const CP_FileSpec& file);

private:
    void DrawThumbnail(VoView& thumbView, const CP_FileSpec& file);
    void SendLayoutDone(bool withZero);

    VoMemberTemplate<VoString> imageItemPath_{this, "ImageItemPath", VoString()};
    std::vector<VoKelImageItem> entries_;
    VoStreamingArrayTemplate<VoPoint> parentSize_{this, "ParentSize", VoPoint(0, 0)};
    CP_FileSpec selected_;
    CP_FileSpec folder_;
    CP_Volume drive_;
    int32_t scanMode_ = 0;
    int32_t lastColumn_ = 0;
    VoIDMember zeroType_{this, "ZeroType", 0};
    VoInt32Member zeroId_{this, "ZeroID", 0};
    VoString selectName_;
    // The entry each attached item view stands for, in attachment order.
    std::vector<size_t> itemEntries_;
    int32_t column_ = 0;
    int32_t row_ = 0;
};
