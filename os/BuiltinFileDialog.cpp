/*
 * Lets the user browse folders one listing at a time and hands back the full paths picked or
 * typed. Input reaches Handle, which changes the listing, the selection or the name field; Confirm
 * then works from the text of that field, so selected files count through the names a click writes
 * there. OpenFolder replaces the listing and resets selection, cursor, scroll position and preview
 * with it, because those belong to the old entries. Painting and hit testing share the same
 * rectangle methods, which are computed from one another, so moving one shifts its neighbours.
 */
#include "os/BuiltinFileDialog.h"

#include <fnmatch.h>

#include <algorithm>

#include "os/FindFiles.h"
#include "os/GdiBitmaps.h"
#include "os/Input.h"
#include "os/MessageBox.h"
#include "os/PathMapping.h"

namespace os {

namespace {
constexpr int kFileDialogWidth = 520;
constexpr int kFileDialogHeight = 420;
constexpr int kScrollBar = 14;
constexpr int kPreviewSide = 160;
constexpr char kUp[] = "..";

// Three characters or fewer with a closing backslash: "C:\" and "\" count, "C:" does not. Callers
// use this to tell whether a separator still has to be added.
bool IsRoot(const std::string& folder) {
    return folder.size() <= 3 && !folder.empty() && folder.back() == '\\';
}

// A full path without a trailing separator (except the root's).
std::string Normal(const std::string& path) {
    std::string full = FullPathName(path);
    // The length test keeps the backslash of "C:\", while "C:\art\" becomes "C:\art".
    while (full.size() > 3 && full.back() == '\\')
        full.pop_back();
    return full;
}

// The root is its own parent, and a text without a backslash comes back unchanged.
std::string Parent(const std::string& folder) {
    size_t cut = folder.find_last_of('\\');
    if (cut == std::string::npos) return folder;
    // A cut at index 2 or less is the root's own backslash and must stay: "C:\art" gives "C:\",
    // while "C:\art\a.bmp" is cut at 6 and gives "C:\art".
    return cut <= 2 ? folder.substr(0, 3) : folder.substr(0, cut);
}

// A colon in second place is enough, so "C:a.bmp" counts too and is not joined to the listed
// folder.
bool IsAbsolute(const std::string& name) {
    return (!name.empty() && (name[0] == '\\' || name[0] == '/')) || (name.size() >= 2 && name[1] == ':');
}

DWORD Attributes(const std::string& path) {
    return GetFileAttributesA(path.c_str());
}
bool IsFolder(const std::string& path) {
    DWORD a = Attributes(path);
    // The invalid value has all its bits set, so the directory bit alone would make a missing path
    // look like a folder.
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}
bool Exists(const std::string& path) {
    return Attributes(path) != INVALID_FILE_ATTRIBUTES;
}

bool HasWildcard(const std::string& name) {
    return name.find_first_of("*?") != std::string::npos;
}

// The names of the field: several in double quotes, or the whole (trimmed) text as one.
std::vector<std::string> NamesOf(const std::string& text) {
    std::vector<std::string> names;
    if (text.find('"') != std::string::npos) {
        size_t i = 0;
        // Takes what stands between pairs of quotes and drops what lies between the pairs: in
        // "a.bmp" "b.bmp" the first pair is at 0 and 6, and the search goes on from 7.
        while ((i = text.find('"', i)) != std::string::npos) {
            size_t end = text.find('"', i + 1);
            // An unclosed quote takes the rest of the text as its name.
            if (end == std::string::npos) end = text.size();
            // An empty pair of quotes adds no name.
            if (end > i + 1) names.push_back(text.substr(i + 1, end - i - 1));
            i = end + 1;
            if (i >= text.size()) break;
        }
        return names;
    }
    size_t first = text.find_first_not_of(' ');
    // Blank text yields an empty list, which Confirm treats as nothing named.
    if (first == std::string::npos) return names;
    size_t last = text.find_last_not_of(' ');
    names.push_back(text.substr(first, last - first + 1));
    return names;
}
}  // namespace

BuiltinFileDialog::BuiltinFileDialog(const FileDialogRequest& request)
    : BuiltinDialogWindow(request.owner,
                          request.title.empty() ? (request.save ? "Save As" : "Open") : request.title,
                          kFileDialogWidth, kFileDialogHeight),
      request_(request) {
    // Filters come in pairs of description and patterns; a last one without its partner is
    // ignored. The types must be in place before OpenFolder below, which filters the files by
    // them.
    for (size_t i = 0; i + 1 < request.filters.size(); i += 2) {
        FileType type{request.filters[i], FilterPatterns(request.filters[i + 1])};
        if (!type.patterns.empty()) types_.push_back(type);
    }
    // The request counts types from 1, so 2 selects types_[1]; 0 or a number past the end leaves
    // the first type chosen.
    if (request.filterIndex >= 1 && request.filterIndex <= types_.size()) type_ = request.filterIndex - 1;
    std::string start = Normal(".");
    if (!request.initial.empty()) {
        std::string full = Normal(request.initial);
        if (IsFolder(full)) {
            start = full;
        } else if (!full.empty()) {
            std::string parent = Parent(full);
            // Skips the separator after the parent: for "C:\art\a.bmp" the parent has 6 characters
            // and the name starts at 7, but "C:\" already includes its backslash, so "C:\a.bmp" is
            // cut at 3.
            name_ = full.substr(parent.size() + (IsRoot(parent) ? 0 : 1));
            // When the parent is no folder the listing starts in the current one, but the name
            // stays in the field.
            if (IsFolder(parent)) start = parent;
        }
    }
    // A wildcard name ("folder\*.*") asks for the folder's whole list, not for a file of that name.
    if (HasWildcard(name_)) name_.clear();
    if (!OpenFolder(start)) OpenFolder(Normal("\\"));
}

std::vector<size_t> BuiltinFileDialog::Selection() const {
    std::vector<size_t> out;
    for (size_t i = 0; i < selected_.size(); ++i)
        if (selected_[i]) out.push_back(i);
    return out;
}

// Gathers the new listing in local variables and touches the members only once the search has
// succeeded, so a failure leaves the dialog as it was. The name field is not changed, so listing
// again for another type keeps what was typed.
bool BuiltinFileDialog::OpenFolder(const std::string& folder) {
    std::string target = Normal(folder);
    if (target.empty() || !IsFolder(target)) return false;
    std::vector<Entry> folders, files;
    WIN32_FIND_DATAA data;
    std::string pattern = target + (IsRoot(target) ? "*" : "\\*");
    HANDLE search = FindFirstFileA(pattern.c_str(), &data);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            std::string name = data.cFileName;
            // Hidden names (the desktop's convention) stay out of the list; they can still be typed.
            if (name.empty() || name[0] == '.') continue;
            bool isFolder = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
            // The type's patterns apply to files only; folders stay listed so that the user can
            // still move through them.
            if (!isFolder && !ShownFile(name)) continue;
            (isFolder ? folders : files).push_back(Entry{name, isFolder});
        } while (FindNextFileA(search, &data));
        FindClose(search);
    } else if (GetLastError() != ERROR_FILE_NOT_FOUND) {
        // Finding nothing counts as an empty folder and carries on; any other error refuses the
        // folder.
        return false;
    }
    folder_ = target;
    entries_.clear();
    // The search's own ".." was dropped with the dotted names, so it is added here, first in the
    // list and absent at the root.
    if (!IsRoot(folder_)) entries_.push_back(Entry{kUp, true});
    entries_.insert(entries_.end(), folders.begin(), folders.end());
    entries_.insert(entries_.end(), files.begin(), files.end());
    // Runs parallel to entries_; the two must have the same length, since one index serves both.
    selected_.assign(entries_.size(), false);
    preview_ = FilePreview();
    cursor_ = anchor_ = 0;
    top_ = 0;
    Redraw();
    return true;
}

bool BuiltinFileDialog::ShownFile(const std::string& name) const {
    // Letter case is not part of a file type: "*.BMP" takes "photo.bmp".
    return types_.empty() || TypeTakes(type_, name);
}

std::string BuiltinFileDialog::TypeText() const {
    return types_.empty() ? std::string() : types_[type_].description;
}

// One matching pattern is enough. The index must be valid, so callers rule out an empty types_
// first.
bool BuiltinFileDialog::TypeTakes(size_t type, const std::string& name) const {
    for (const std::string& pattern : types_[type].patterns)
        if (fnmatch(pattern.c_str(), name.c_str(), FNM_CASEFOLD) == 0) return true;
    return false;
}

void BuiltinFileDialog::FollowTypedExtension() {
    // A save's type is the typed name's: "dune.gif" with PSD chosen moves the type to GIF rather than
    // have PSD's extension added behind it.
    if (!request_.save || types_.empty() || name_.find('.') == std::string::npos) return;
    // The chosen type stays if it takes the name, even when an earlier type would take it as well.
    if (TypeTakes(type_, name_)) return;
    for (size_t t = 0; t < types_.size(); ++t)
        if (TypeTakes(t, name_)) {
            type_ = t;
            // The type has to be set before listing again, because ShownFile reads it. The new
            // listing drops the selection.
            OpenFolder(folder_);
            return;
        }
}

void BuiltinFileDialog::NextType() {
    if (types_.size() < 2) return;
    // Wraps round after the last: with three types, 0, 1, 2, then 0 again.
    type_ = (type_ + 1) % types_.size();
    OpenFolder(folder_);
}

RECT BuiltinFileDialog::TypeRect() const {
    // The type line shares the row of the buttons and ends one margin before OK, so it follows any
    // change of OkRect.
    RECT ok = OkRect();
    return RECT{kMargin + 56, ok.top, ok.left - kMargin, ok.bottom};
}

POINT BuiltinFileDialog::TypePoint() const {
    RECT r = TypeRect();
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

RECT BuiltinFileDialog::ListRect() const {
    int top = kMargin + LineHeight() + 10;
    // Counted from the bottom edge upwards; LineHeight() + 8 is the height of the name field and
    // must agree with NameRect. With a height of 420 and lines of 16, the list runs from 36 to
    // 340.
    int bottom = Height() - kMargin - 26 - kMargin - LineHeight() - 8 - kMargin;
    // The preview panel takes the right side.
    int right = Width() - kMargin - (HasPreview() ? kPreviewSide + kMargin : 0);
    return RECT{kMargin, top, right, bottom};
}

RECT BuiltinFileDialog::PreviewRect() const {
    if (!HasPreview()) return RECT{0, 0, 0, 0};
    int top = kMargin + LineHeight() + 10;
    return RECT{Width() - kMargin - kPreviewSide, top, Width() - kMargin, top + kPreviewSide};
}

RECT BuiltinFileDialog::PreviewCheckRect() const {
    RECT area = PreviewRect();
    // Leaves room for the four lines of text that PaintPreview draws under the picture. With lines
    // of 16 the picture ends at 196 and the check box row starts at 196 + 8 + 64 + 6 = 274.
    int top = area.bottom + 8 + 4 * LineHeight() + 6;
    return RECT{area.left, top, area.right, top + LineHeight()};
}

POINT BuiltinFileDialog::PreviewCheckPoint() const {
    RECT r = PreviewCheckRect();
    // Six pixels in is the middle of the 12-pixel box that PaintPreview draws.
    return POINT{r.left + 6, (r.top + r.bottom) / 2};
}

void BuiltinFileDialog::UpdatePreview() {
    // Emptied first, so that no earlier picture remains when the preview is off or the selection
    // is not a single file.
    preview_ = FilePreview();
    if (!HasPreview() || !PreviewOn()) return;
    std::vector<size_t> chosen = Selection();
    if (chosen.size() != 1 || entries_[chosen[0]].folder) return;
    RECT area = PreviewRect();
    request_.preview(Join(entries_[chosen[0]].name), area.right - area.left, area.bottom - area.top,
                     preview_);
}

void BuiltinFileDialog::PaintPreview(HDC dc) {
    RECT area = PreviewRect();
    Box(dc, area, kPaper, kEdge);
    const FilePreview& p = preview_;
    // Rows of three bytes a pixel, padded to a multiple of four: a width of 5 needs 15 bytes and
    // takes 16.
    const size_t stride = (static_cast<size_t>(p.width) * 3 + 3) & ~size_t(3);
    // The buffer must hold all the rows before GDI reads from it; otherwise only the frame and the
    // texts appear.
    if (p.width > 0 && p.height > 0 && p.bgr.size() >= stride * static_cast<size_t>(p.height)) {
        BITMAPINFOHEADER header;
        header.biWidth = p.width;
        // A negative height tells GDI that the first row in memory is the top one.
        header.biHeight = -p.height;
        header.biBitCount = 24;
        SetDIBitsToDevice(dc, area.left + p.x, area.top + p.y, static_cast<DWORD>(p.width),
                          static_cast<DWORD>(p.height), 0, 0, 0, static_cast<UINT>(p.height), p.bgr.data(),
                          reinterpret_cast<const BITMAPINFO*>(&header), 0);
    }
    for (int i = 0; i < 4; ++i)
        Text(dc, area.left, area.bottom + 8 + i * LineHeight(), p.texts[i], kInk);
    RECT check = PreviewCheckRect();
    RECT box{check.left, check.top + 2, check.left + 12, check.top + 14};
    Box(dc, box, kPaper, kEdge);
    if (PreviewOn()) {
        RECT mark{box.left + 3, box.top + 3, box.right - 3, box.bottom - 3};
        HBRUSH ink = CreateSolidBrush(kInk);
        FillRect(dc, &mark, ink);
        DeleteObject(ink);
    }
    Text(dc, box.right + 6, check.top + 1, "Preview", kInk);
}

RECT BuiltinFileDialog::NameRect() const {
    // Hangs from the bottom of the list, so the field moves with it.
    RECT list = ListRect();
    int top = list.bottom + kMargin;
    return RECT{kMargin + 56, top, Width() - kMargin, top + LineHeight() + 8};
}

int BuiltinFileDialog::VisibleRows() const {
    RECT r = ListRect();
    // Two pixels go to the frame. A list from 36 to 340 with lines of 16 has 302 / 16 = 18 rows;
    // the minimum of one keeps paging and scrolling working in a very low list.
    return std::max(1, static_cast<int>(r.bottom - r.top - 2) / LineHeight());
}

int BuiltinFileDialog::EntryAt(POINT p) const {
    RECT r = ListRect();
    r.right -= kScrollBar;
    if (!Inside(r, p)) return -1;
    int row = static_cast<int>(p.y - r.top - 1) / LineHeight();
    // Refuses the strip below the last whole row: with 18 rows of 16 in 302 pixels, the last 14
    // show no entry.
    if (row >= VisibleRows()) return -1;
    size_t index = static_cast<size_t>(top_ + row);
    return index < entries_.size() ? static_cast<int>(index) : -1;
}

// Scrolls no further than needed: with 18 rows from 0, entry 20 makes row 3 the top and lands on
// the last line.
void BuiltinFileDialog::ScrollTo(size_t index) {
    int i = static_cast<int>(index);
    if (i < top_) top_ = i;
    if (i >= top_ + VisibleRows()) top_ = i - VisibleRows() + 1;
    Redraw();
}

void BuiltinFileDialog::ScrollBy(int rows) {
    // The furthest top that still fills the view; 0 when the whole list fits.
    int most = std::max(0, static_cast<int>(entries_.size()) - VisibleRows());
    top_ = std::clamp(top_ + rows, 0, most);
    Redraw();
}

POINT BuiltinFileDialog::EntryPoint(size_t index) {
    // Must come first, as the row below is counted from the top_ it sets.
    ScrollTo(index);
    RECT r = ListRect();
    int row = static_cast<int>(index) - top_;
    return POINT{(r.left + r.right - kScrollBar) / 2, r.top + 1 + row * LineHeight() + LineHeight() / 2};
}

void BuiltinFileDialog::NameFromSelection() {
    std::vector<std::string> files;
    for (size_t i = 0; i < entries_.size(); ++i)
        if (selected_[i] && !entries_[i].folder) files.push_back(entries_[i].name);
    // With only folders selected, the text of the field stays.
    if (files.empty()) return;
    if (files.size() == 1) {
        name_ = files[0];
        return;
    }
    name_.clear();
    // Several names are quoted and set apart by spaces, the form NamesOf splits again.
    for (const std::string& f : files)
        name_ += (name_.empty() ? "\"" : " \"") + f + "\"";
}

// The index must lie within entries_. A save takes a single entry whatever the request says about
// several, so Ctrl and Shift then act as a plain click.
void BuiltinFileDialog::Click(size_t index, WPARAM keys) {
    bool several = request_.multiple && !request_.save;
    if (several && (keys & MK_CONTROL)) {
        selected_[index] = !selected_[index];
        anchor_ = index;
    } else if (several && (keys & MK_SHIFT)) {
        std::fill(selected_.begin(), selected_.end(), false);
        // The anchor does not move here, so the next Shift click measures from the same place:
        // with anchor 2, a click on 5 selects 2 to 5, and one on 1 then selects 1 to 2.
        for (size_t i = std::min(anchor_, index); i <= std::max(anchor_, index); ++i)
            selected_[i] = true;
    } else {
        std::fill(selected_.begin(), selected_.end(), false);
        selected_[index] = true;
        anchor_ = index;
    }
    cursor_ = index;
    NameFromSelection();
    UpdatePreview();
    Redraw();
}

void BuiltinFileDialog::Activate(size_t index) {
    const Entry& e = entries_[index];
    if (e.folder) {
        // The path is built before the call, which matters because OpenFolder replaces entries_
        // and e refers into it.
        OpenFolder(e.name == kUp ? Parent(folder_) : Join(e.name));
        return;
    }
    std::fill(selected_.begin(), selected_.end(), false);
    selected_[index] = true;
    name_ = e.name;
    // Goes the same way as OK, so the checks and questions there can still keep the dialog open.
    Confirm();
}

void BuiltinFileDialog::MoveCursor(int delta, bool extend) {
    if (entries_.empty()) return;
    // Computed with signed numbers, so that moving up from entry 0 gives -1 and is held at 0
    // instead of wrapping round.
    int to = std::clamp(static_cast<int>(cursor_) + delta, 0, static_cast<int>(entries_.size()) - 1);
    // Poses as a click, so the keyboard updates name, preview and anchor just as the mouse does.
    Click(static_cast<size_t>(to), extend ? MK_SHIFT : 0);
    ScrollTo(cursor_);
}

std::string BuiltinFileDialog::Join(const std::string& name) const {
    if (IsAbsolute(name)) return Normal(name);
    return Normal(folder_ + (IsRoot(folder_) ? "" : "\\") + name);
}

// Both lists run in step: paths are tested, names are what the messages show. The first refusal
// ends the check and leaves the dialog open for a correction.
bool BuiltinFileDialog::Acceptable(const std::vector<std::string>& paths,
                                   const std::vector<std::string>& names) {
    const char* caption = request_.save ? "Save As" : "Open";
    for (size_t i = 0; i < paths.size(); ++i) {
        bool exists = Exists(paths[i]);
        // Without OFN_FILEMUSTEXIST an open may return the path of a file that does not exist.
        if (!request_.save && (request_.flags & OFN_FILEMUSTEXIST) && !exists) {
            std::string text = names[i] + "\rFile not found.\rCheck the file name and try again.";
            MessageBoxA(Window(), text.c_str(), caption, MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
        // Applies to a save whatever its flags are, and comes before the question about replacing.
        if (request_.save && !IsFolder(Parent(paths[i]))) {
            std::string text = names[i] + "\rThe folder does not exist.\rCheck the path and try again.";
            MessageBoxA(Window(), text.c_str(), caption, MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
        if (request_.save && (request_.flags & OFN_OVERWRITEPROMPT) && exists) {
            std::string text = names[i] + " already exists.\rDo you want to replace it?";
            if (MessageBoxA(Window(), text.c_str(), "Confirm Save As", MB_YESNO | MB_ICONEXCLAMATION) !=
                IDYES)
                return false;
        }
    }
    return true;
}

void BuiltinFileDialog::Confirm() {
    std::vector<std::string> names = NamesOf(name_);
    // Where only one file may be returned, the names after the first are dropped.
    if (names.size() > 1 && (request_.save || !request_.multiple)) names.resize(1);
    if (names.empty()) {
        // Nothing named: OK on a selected folder opens it.
        if (cursor_ < entries_.size() && selected_[cursor_] && entries_[cursor_].folder) Activate(cursor_);
        return;
    }
    std::vector<std::string> paths;
    for (const std::string& n : names) {
        // A name with a wildcard is no file; OK then does nothing and the dialog stays.
        if (HasWildcard(n)) return;
        paths.push_back(Join(n));
    }
    // A single name that is a folder opens it instead of ending the dialog. The field is cleared
    // only if the folder could be listed.
    if (names.size() == 1 && IsFolder(paths[0])) {
        if (OpenFolder(paths[0])) name_.clear();
        return;
    }
    // Has to run before the type's number is reported below. It may list the folder again, but
    // paths and names are already copies of their own.
    FollowTypedExtension();
    if (!Acceptable(paths, names)) return;
    chosen_ = paths;
    if (request_.chosenFilterIndex && !types_.empty())
        *request_.chosenFilterIndex = static_cast<DWORD>(type_ + 1);
    End(true);
}

bool BuiltinFileDialog::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK: {
            POINT p = PointOf(lParam);
            // Without a previewEnabled switch there is nothing to toggle: the box ignores clicks
            // and the preview stays on.
            if (HasPreview() && request_.previewEnabled && Inside(PreviewCheckRect(), p)) {
                *request_.previewEnabled = !*request_.previewEnabled;
                UpdatePreview();
                Redraw();
                return true;
            }
            if (!types_.empty() && Inside(TypeRect(), p)) {
                NextType();
                return true;
            }
            RECT list = ListRect();
            RECT bar{list.right - kScrollBar, list.top, list.right, list.bottom};
            if (Inside(bar, p)) {
                // Pages by the half of the bar that was clicked, wherever the thumb is.
                ScrollBy(p.y < (bar.top + bar.bottom) / 2 ? -VisibleRows() : VisibleRows());
                return true;
            }
            int index = EntryAt(p);
            if (index < 0) return false;
            if (message == WM_LBUTTONDBLCLK)
                Activate(static_cast<size_t>(index));
            else
                Click(static_cast<size_t>(index), wParam);
            return true;
        }
        case WM_MOUSEWHEEL:
            // The wheel's distance is a signed 16-bit value in the high word; the cast to short
            // keeps its sign. 120 gives -3 rows, which is upwards, and -120 gives 3.
            ScrollBy(-3 * static_cast<short>(HIWORD(static_cast<uintptr_t>(wParam))) / 120);
            return true;
        case WM_KEYDOWN: {
            // The high bit of the key state means that the key is down.
            bool shift = request_.multiple && (GetKeyState(VK_SHIFT) & 0x8000);
            switch (static_cast<int>(wParam)) {
                case VK_UP:
                    MoveCursor(-1, shift);
                    return true;
                case VK_DOWN:
                    MoveCursor(1, shift);
                    return true;
                case VK_PRIOR:
                    MoveCursor(-VisibleRows(), shift);
                    return true;
                case VK_NEXT:
                    MoveCursor(VisibleRows(), shift);
                    return true;
                case VK_F1 + 3:  // F4
                    NextType();
                    return true;
                default:
                    return false;
            }
        }
        // The field has no insertion point: characters are added at the end, and backspace (8)
        // removes from the end.
        case WM_CHAR: {
            auto c = static_cast<unsigned char>(wParam);
            if (c == 8) {
                if (!name_.empty()) name_.pop_back();
            } else if (c >= 32 && c != 127) {
                name_ += static_cast<char>(c);
            } else {
                return false;
            }
            // Follows changes as they are typed, so completing ".gif" in a save can switch the
            // type and the listing at once.
            FollowTypedExtension();
            Redraw();
            return true;
        }
        default:
            return false;
    }
}

void BuiltinFileDialog::Paint(HDC dc) {
    const char* label = request_.save ? "Save in:" : "Look in:";
    Text(dc, kMargin, kMargin, label, kEdge);
    // The folder as this system names it; the internal form stays inside.
    std::string shown;
    // Falls back to the internal form when the path has no native one.
    if (!ToNativePath(folder_, shown)) shown = folder_;
    Text(dc, kMargin + TextWidth(dc, label) + 8, kMargin, shown, kInk);
    RECT list = ListRect();
    Box(dc, list, kPaper, kEdge);
    int rows = VisibleRows();
    HBRUSH highlight = CreateSolidBrush(kHighlight);
    HBRUSH folderInk = CreateSolidBrush(RGB(222, 170, 60));
    HBRUSH fileInk = CreateSolidBrush(RGB(160, 170, 185));
    for (int row = 0; row < rows; ++row) {
        size_t i = static_cast<size_t>(top_ + row);
        if (i >= entries_.size()) break;
        int y = list.top + 1 + row * LineHeight();
        RECT line{list.left + 1, y, list.right - kScrollBar, y + LineHeight()};
        if (selected_[i]) FillRect(dc, &line, highlight);
        RECT icon{line.left + 4, y + 4, line.left + 16, y + LineHeight() - 4};
        FillRect(dc, &icon, entries_[i].folder ? folderInk : fileInk);
        // The slash marks folders on screen only; the stored name stays bare, because paths are
        // built from it.
        std::string shown = entries_[i].name + (entries_[i].folder && entries_[i].name != kUp ? "/" : "");
        Text(dc, line.left + 22, y + 2, shown, selected_[i] ? kHighlightInk : kInk);
    }
    // Scroll bar: the thumb shows the part of the list in view.
    RECT bar{list.right - kScrollBar, list.top + 1, list.right - 1, list.bottom - 1};
    HBRUSH track = CreateSolidBrush(kFace);
    FillRect(dc, &bar, track);
    // No thumb when the whole list is in view.
    if (static_cast<int>(entries_.size()) > rows) {
        int span = bar.bottom - bar.top;
        int n = static_cast<int>(entries_.size());
        // Scaled from rows to pixels: with 40 entries, 18 rows and a track of 302, the thumb
        // reaches from 0 to 135 at the top of the list and from 166 to 302 at its end.
        RECT thumb{bar.left + 2, bar.top + span * top_ / n, bar.right - 2,
                   bar.top + span * std::min(n, top_ + rows) / n};
        FillRect(dc, &thumb, fileInk);
    }
    // The brushes belong to this one painting and are freed here, after the thumb, which still
    // uses fileInk.
    DeleteObject(track);
    DeleteObject(highlight);
    DeleteObject(folderInk);
    DeleteObject(fileInk);
    RECT name = NameRect();
    Text(dc, kMargin, name.top + 4, "Name:", kInk);
    Field(dc, name, name_, true);
    if (!types_.empty()) {
        RECT type = TypeRect();
        Text(dc, kMargin, type.top + 4, "Type:", kInk);
        // The hint about F4 appears only when there is another type to move to.
        Field(dc, type, types_[type_].description + (types_.size() > 1 ? "  (F4: next)" : ""), false);
    }
    if (HasPreview()) PaintPreview(dc);
}

bool BuiltinFileChooser(const FileDialogRequest& request, std::vector<std::string>& chosen) {
    BuiltinFileDialog dialog(request);
    // A window that could not be created counts as a cancel; in both cases the caller's list is
    // left untouched.
    if (!dialog.Window() || !dialog.RunModal()) return false;
    chosen = dialog.Chosen();
    return !chosen.empty();
}

}  // namespace os
