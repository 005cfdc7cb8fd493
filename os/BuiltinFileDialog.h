// The built-in open/save dialog: a folder line, the folder's entries (".." first, then folders, then
// files, each group in listing order), a file-name field and OK/Cancel. A double click opens a folder
// or chooses a file; Ctrl and Shift clicks select several files when the request allows it; the name
// field takes a name, a relative or full path, or several names in double quotes. With file types in
// the request, the list shows the files of the chosen type only; a click on the type line (or F4) moves
// to the next type; in a save, a typed extension moves the type to its own. Paths are internal.
#pragma once

#include <string>
#include <vector>

#include "os/BuiltinDialogWindow.h"
#include "os/CommonDialogs.h"

namespace os {

class BuiltinFileDialog : public BuiltinDialogWindow {
public:
    struct Entry {
        std::string name;
        bool folder = false;
    };

    explicit BuiltinFileDialog(const FileDialogRequest& request);

    const std::string& Folder() const { return folder_; }
    const std::vector<Entry>& Entries() const { return entries_; }
    const std::string& NameText() const { return name_; }
    // The chosen type's description; empty without types.
    std::string TypeText() const;
    // Moves to the next file type and lists the folder again.
    void NextType();
    // The centre of the type line in client coordinates.
    POINT TypePoint() const;
    // Indices into Entries(), in ascending order.
    std::vector<size_t> Selection() const;
    // The full paths chosen, once confirmed.
    const std::vector<std::string>& Chosen() const { return chosen_; }

    // With a preview provider: the preview shown, and the area and check box of the panel.
    const FilePreview& Preview() const { return preview_; }
    RECT PreviewRect() const;
    POINT PreviewCheckPoint() const;

    // Lists a folder (internal path); false, keeping the current one, when it cannot be listed.
    bool OpenFolder(const std::string& folder);
    // Scrolls the entry into view and answers the centre of its row in client coordinates.
    POINT EntryPoint(size_t index);

protected:
    void Paint(HDC dc) override;
    void Confirm() override;
    bool Handle(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    RECT ListRect() const;
    RECT NameRect() const;
    RECT TypeRect() const;
    bool ShownFile(const std::string& name) const;
    bool TypeTakes(size_t type, const std::string& name) const;
    // In a save, moves the type to the first one whose patterns take the typed name, unless the chosen
    // one does.
    void FollowTypedExtension();
    int VisibleRows() const;
    // The entry under a client point, or -1.
    int EntryAt(POINT p) const;
    void ScrollTo(size_t index);
    void ScrollBy(int rows);
    void Click(size_t index, WPARAM keys);
    void Activate(size_t index);
    void MoveCursor(int delta, bool extend);
    void NameFromSelection();
    bool HasPreview() const { return static_cast<bool>(request_.preview); }
    bool PreviewOn() const { return !request_.previewEnabled || *request_.previewEnabled; }
    RECT PreviewCheckRect() const;
    // Asks the provider again for the selected file (empties the preview for a folder or none).
    void UpdatePreview();
    void PaintPreview(HDC dc);
    std::string Join(const std::string& name) const;
    // Whether the names may be returned; asks the user where the flags say so.
    bool Acceptable(const std::vector<std::string>& paths, const std::vector<std::string>& names);

    struct FileType {
        std::string description;
        std::vector<std::string> patterns;
    };

    FileDialogRequest request_;
    std::vector<FileType> types_;
    size_t type_ = 0;
    std::string folder_;
    std::vector<Entry> entries_;
    std::vector<bool> selected_;
    size_t cursor_ = 0, anchor_ = 0;
    int top_ = 0;
    std::string name_;
    std::vector<std::string> chosen_;
    FilePreview preview_;
};

// The file dialog provider of a display without a chooser program.
bool BuiltinFileChooser(const FileDialogRequest& request, std::vector<std::string>& chosen);

}  // namespace os
