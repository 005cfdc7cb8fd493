/*
 * Wraps a message into lines, sizes a dialog window to fit them and turns the way the dialog ended
 * into a button ID. The first and last entries of buttons_ serve as the base dialog's OK and
 * Cancel buttons; a middle one exists only with three buttons and is drawn, hit-tested and
 * answered here. BuiltinMessageBoxA runs the box to its end before it asks for the answer, since
 * the answer depends on how the dialog ended.
 */
#include "os/BuiltinMessageBox.h"

#include <algorithm>

#include "os/MessageBox.h"
#include "os/Termination.h"

namespace os {

namespace {
constexpr int kMessageBoxWidth = 460;
constexpr size_t kLineChars = 64;

// CR, LF and CR LF each end a paragraph. An empty paragraph still yields one empty line, so blank
// lines in the text survive and the result is never empty.
std::vector<std::string> WrapLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string paragraph;
    auto flush = [&lines](const std::string& p) {
        size_t start = 0;
        do {
            size_t end = std::min(p.size(), start + kLineChars);
            if (end < p.size()) {
                // The search may hit a blank before start, which would move end backwards; then
                // the word is cut at the limit instead. 70 characters without a blank become lines
                // of 64 and 6.
                const size_t blank = p.rfind(' ', end);
                if (blank != std::string::npos && blank > start) end = blank;
            }
            lines.push_back(p.substr(start, end - start));
            start = end;
            while (start < p.size() && p[start] == ' ')
                ++start;
        } while (start < p.size());
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            flush(paragraph);
            paragraph.clear();
        } else {
            paragraph += c;
        }
    }
    flush(paragraph);
    return lines;
}

// Three lines give 20 + 60 + 56 = 136. The cap of 30 must match the one in Paint, which draws no
// further lines.
int HeightFor(size_t lines) {
    // The margins, the lines at about 20 pixels each, the button row.
    return 20 + static_cast<int>(std::min<size_t>(lines, 30)) * 20 + 56;
}
}  // namespace

// The text is wrapped twice because the base class needs the height before lines_ exists.
BuiltinMessageBox::BuiltinMessageBox(HWND owner, const std::string& text, const std::string& caption,
                                     UINT flags)
    : BuiltinDialogWindow(owner, caption, kMessageBoxWidth, HeightFor(WrapLines(text).size())),
      lines_(WrapLines(text)) {
    buttons_ = MessageBoxButtons(flags);
}

// The middle button also ends the dialog with End(true), so its flag is tested first. With a
// single button, front and back are the same entry and any ending gives its ID.
int BuiltinMessageBox::Answer() const {
    if (middleChosen_) return buttons_[1].id;
    return Confirmed() ? buttons_.front().id : buttons_.back().id;
}

RECT BuiltinMessageBox::MiddleRect() const {
    return BuiltinDialogWindow::OkRect();
}

// Moves left by the distance between OK and Cancel: with lefts of 200 and 300 it goes to 100, and
// the middle button takes the place at 200.
RECT BuiltinMessageBox::OkRect() const {
    RECT r = BuiltinDialogWindow::OkRect();
    if (buttons_.size() < 3) return r;
    const RECT cancel = CancelRect();
    OffsetRect(&r, -(cancel.left - r.left), 0);
    return r;
}

POINT BuiltinMessageBox::MiddlePoint() const {
    if (buttons_.size() < 3) return POINT{-1, -1};
    RECT r = MiddleRect();
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

void BuiltinMessageBox::Paint(HDC dc) {
    int y = kMargin + 4;
    for (size_t i = 0; i < lines_.size() && i < 30; ++i) {
        Text(dc, kMargin + 6, y, lines_[i], kInk);
        y += 20;
    }
    if (buttons_.size() < 3) return;
    const RECT middle = MiddleRect();
    Box(dc, middle, kButtonFace, kEdge);
    const int w = TextWidth(dc, buttons_[1].label);
    Text(dc, (middle.left + middle.right - w) / 2,
         middle.top + (middle.bottom - middle.top - (LineHeight() - 4)) / 2, buttons_[1].label, kInk);
}

bool BuiltinMessageBox::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    if (buttons_.size() < 3) return false;
    // WM_KEYDOWN carries a virtual key code, which equals the character for capital letters and
    // digits; the label's first letter therefore has to be a capital.
    const bool key = message == WM_KEYDOWN && wParam == static_cast<WPARAM>(buttons_[1].label[0]);
    if (key || (message == WM_LBUTTONDOWN && Inside(MiddleRect(), PointOf(lParam)))) {
        middleChosen_ = true;
        End(true);
        return true;
    }
    return false;
}

int BuiltinMessageBoxA(HWND owner, const char* text, const char* caption, UINT flags) {
    BuiltinMessageBox box(owner, text ? text : "", caption ? caption : "", flags);
    box.RunModal();
    return TerminationRequested() ? EndingAnswer(flags) : box.Answer();
}

}  // namespace os
