// Keys, mouse, focus and idle ticks of the styled text editor.
#include <algorithm>
#include <cctype>

#include "core/settings/VoGlobals.h"
#include "os/Input.h"
#include "ui/cursors/VoSkinCursorBuilder.h"
#include "ui/text/VoEditText.h"

namespace {

// Turns key, mouse, focus and idle events into changes of the selection and the text. selStart_
// and selEnd_ are the shared state: equal they are the caret, unequal the selection, and during a
// drag the end may lie before the start. A text edit changes the characters, then sets the
// selection, then calls Relayout and last UpdateCaret, since both work from the positions already
// in place. Once messageText_ is set, the key and mouse handlers leave text and selection alone.
bool IsWordChar(unsigned char c) {
    return c >= 33 && c <= 127;
}

bool ControlHeld() {
    VoGlobals* g = VoGlobals::Get();
    return g && g->IsControlDown();
}

// The high bit of the key state means the key is down now; the low bit is a toggle state and is
// masked away.
bool ShiftHeld() {
    return (os::GetKeyState(os::VK_SHIFT) & 0x8000) != 0;
}

VoString Upper(const VoString& s) {
    VoString u = s;
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // chars above 127 can be.
    for (char& c : u)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return u;
}

}  // namespace

// Walks both ways from the position to the nearest characters that are not word characters. In "ab
// cd", position 4 gives 3 to 5. On the space at 2 the walks do not move, so start is 3 and end 2,
// and the swap selects the space itself.
void VoEditText::WordBounds(uint32_t position, uint32_t& start, uint32_t& end) const {
    const auto n = static_cast<uint32_t>(text_.size());
    position = std::min(position, n);
    auto word = [&](uint32_t p) { return p < n && IsWordChar(static_cast<unsigned char>(text_[p])); };
    uint32_t p = position;
    while (p > 0 && word(p))
        --p;
    start = p == 0 ? 0 : p + 1;
    uint32_t q = position;
    while (q < n && word(q))
        ++q;
    end = q;
    if (start > end) std::swap(start, end);
    // A position at the end of the text leaves end at n + 1 after the swap, so both are clamped to
    // give an empty range.
    start = std::min(start, n);
    end = std::min(end, n);
}

bool VoEditText::OnKeyDown(uint16_t code, const VoString& name) {
    if (messageText_) return false;
    const bool hadSelection = selStart_ != selEnd_;
    const auto n = static_cast<int32_t>(text_.size());
    const int32_t a = std::min(selStart_, selEnd_), b = std::max(selStart_, selEnd_);
    // Shift with an arrow moves the selection's end and keeps its start.
    auto moveTo = [&](int32_t caret) {
        if (ShiftHeld())
            selEnd_ = caret;
        else
            selStart_ = selEnd_ = caret;
        UpdateCaret(true);
        // The highlight needs a redraw both when one is shown now and when one was there before
        // the key and has just collapsed.
        if (hadSelection || selStart_ != selEnd_) Redraw();
    };
    bool handled = true;
    if (name == "Right") {
        moveTo(std::min(selEnd_ + 1, n));
    } else if (name == "Left") {
        moveTo(std::max(selEnd_ - 1, 0));
    } else if (name == "Up" || name == "Down") {
        CP_Point p = caretPoint_;
        // With a selection being extended, the line step starts from its moving end, not from the
        // stored caret point.
        if (ShiftHeld() && hadSelection) p = CaretPoint(static_cast<uint32_t>(std::max(0, selEnd_)));
        const int32_t step = caretHeight_;
        // Up is ignored when a caret height would lead above the top of the view; otherwise
        // HitTest turns the shifted point back into a position.
        if (name == "Down" || step <= p.v) {
            p.v = static_cast<int16_t>(name == "Down" ? p.v + step : p.v - step);
            moveTo(static_cast<int32_t>(HitTest(p)));
        }
    } else if (name == "Backspace" || name == "Delete") {
        const bool back = name == "Backspace";
        if (hadSelection) {
            DeleteRange(static_cast<uint32_t>(a), static_cast<uint32_t>(b));
            selStart_ = selEnd_ = a;
        } else if (back && selStart_ > 0) {
            DeleteRange(static_cast<uint32_t>(selStart_ - 1), static_cast<uint32_t>(selStart_));
            selStart_ = selEnd_ = selStart_ - 1;
        } else if (!back && selStart_ < n) {
            DeleteRange(static_cast<uint32_t>(selStart_), static_cast<uint32_t>(selStart_ + 1));
        }
        // Backspace lays out the whole text, while Delete passes false and reflows from the line
        // before the caret's.
        Relayout(back, true, true);
        UpdateCaret(false);
    } else if (name == "Enter") {
        InsertText("\r");
        Relayout(true, true);
        UpdateCaret(false);
    } else if (name == "Shift" || name == "Ctrl" || name == "Alt" || name == "Caps Lock") {
        handled = false;
    } else if (!ControlHeld()) {
        handled = AcceptsChar(code);
        if (handled) {
            InsertText(VoString(1, static_cast<char>(code & 0xFF)));
            Relayout(true, true, true);
            UpdateCaret(false);
        }
    } else {
        const VoString upper = Upper(name);
        if (upper == "A") {
            selStart_ = 0;
            selEnd_ = n;
            UpdateCaret(true);
            Redraw();
            // Selecting everything changes no text, so it returns before the change notice.
            return true;
        }
        if (upper == "V")
            Paste();
        else if (upper == "C")
            Copy();
        else
            handled = false;
    }
    if (handled) SendChangeNotice();
    return handled;
}

// --- mouse

void VoEditText::OnMouseDown(const CP_Point& p) {
    VoView::OnMouseDown(p);
    if (messageText_) return;
    CaptureMouse();
    SetFocus(this);
    // Must come before the selection changes: BlinkCaret, which does the hiding, returns early
    // when the selection is not empty, and it erases the bar at the old caret point.
    HideCaret();
    selStart_ = selEnd_ = static_cast<int32_t>(HitTest(p));
    Redraw();
    UpdateCaret(true);
}

void VoEditText::OnMouseDrag(const CP_Point& p) {
    if (messageText_) {
        VoView::OnMouseDrag(p);
        return;
    }
    HideCaret();
    VoView::OnMouseDrag(p);
    selEnd_ = static_cast<int32_t>(HitTest(p));
    Redraw();
}

void VoEditText::OnMouseUp(const CP_Point& p) {
    const bool doubleClick = WasDoubleClick();
    VoView::OnMouseUp(p);
    // After a double click the word chosen by OnMouseDoubleClick must stay, and the hit test below
    // would move its end.
    if (doubleClick || messageText_) return;
    selEnd_ = static_cast<int32_t>(HitTest(p));
    // Dragging backwards leaves the end before the start, so the pair is put in order once the
    // button is up.
    if (selEnd_ < selStart_) std::swap(selStart_, selEnd_);
    Redraw();
    ReleaseMouse();
    // A caret behind the last character has no character to take a style from, so the current
    // style is kept.
    if (!text_.empty() && selStart_ >= 0 && static_cast<size_t>(selStart_) < text_.size())
        SetCurrentFromStyle(table_.StyleAt(static_cast<uint32_t>(selStart_)));
    SendSelectionNotice();
    SendStyleNotice();
}

void VoEditText::OnMouseDoubleClick(const CP_Point& p) {
    VoView::OnMouseDoubleClick(p);
    if (messageText_) return;
    uint32_t start = 0, end = 0;
    WordBounds(HitTest(p), start, end);
    selStart_ = static_cast<int32_t>(start);
    selEnd_ = static_cast<int32_t>(end);
    Redraw();
}

// --- focus, idle and attachment

void VoEditText::OnGetFocus() {
    VoView::OnGetFocus();
    SetIdle(kBlinkTicks);
    StartIdle();
    Redraw();
    UpdateCaret(true);
}

void VoEditText::OnLoseFocus() {
    VoView::OnLoseFocus();
    StopIdle();
    // Hiding still works without the focus, as BlinkCaret asks for it just when a caret is to be
    // shown.
    HideCaret();
    Redraw();
}

void VoEditText::OnIdle(uint32_t& tick) {
    VoView::OnIdle(tick);
    BlinkCaret();
}

void VoEditText::AttachToParent(VoView* parent, bool unused) {
    VoView::AttachToParent(parent, unused);
}

void VoEditText::OnAttached() {
    VoView::OnAttached();
    // Attaching again must neither insert the streamed text a second time nor add the view to the
    // focus chain twice.
    if (attachedOnce_) return;
    if (IsEnabled() && !messageText_) {
        VoSmartPtr<VoView> self;
        self = this;
        AddToFocusChain(self, true);
    }
    if (!streamedText_.Get().empty()) {
        InsertText(streamedText_.Get());
        Relayout(true, false);
        UpdateCaret(false);
    }
    attachedOnce_ = true;
}

// --- as a message's text

void VoEditText::ClearMessage() {
    messageText_ = true;
    Clear();
}

void VoEditText::SetMessageText(const VoString& text, bool redraw) {
    messageText_ = true;
    VoString lines;
    lines.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // Lines are parted by a single '\r' here: "a\r\nb\nc" becomes "a\rb\rc", and a lone '\r'
        // stays.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        lines += text[i] == '\n' ? '\r' : text[i];
    }
    SetText(lines, false);
    const VoFontMetrics m = CurrentMetrics();
    // An empty message has a text height of 0, so the view keeps at least one line of the current
    // style.
    const int32_t height = std::max<int32_t>(TextHeight(), static_cast<int32_t>(m.ascent + m.descent));
    if (height != GetHeight()) SetSize(CP_Size(GetWidth(), static_cast<int16_t>(height)), false, false);
    if (redraw) Redraw();
}

void VoEditText::UpdateCursor(const CP_Point&) {
    SetArrowCursor();
}
