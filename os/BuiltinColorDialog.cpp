/*
 * Edits a colour as three numbers in value_; channel_ names the one that keys act on, dragging_
 * the slider that holds the mouse. Handle gets the messages the base window has not used itself
 * (Enter, Escape and the buttons end there) and turns them into Choose and SetValue, which ask for
 * a repaint. Paint then draws everything from the current values. Track fixes the place of each
 * row, and painting, hit testing and SliderPoint all derive from it, so they agree.
 */
#include "os/BuiltinColorDialog.h"

#include <algorithm>
#include <string>

namespace os {

namespace {
constexpr int kWidth = 396;
constexpr int kHeight = 250;
constexpr int kTrackLeft = 72;
// One pixel for each value: a position is a value exactly.
constexpr int kTrackWidth = 256;
constexpr const char* kNames[3] = {"Red", "Green", "Blue"};
constexpr COLORREF kChannelInk[3] = {RGB(200, 40, 40), RGB(40, 160, 40), RGB(40, 70, 210)};
}  // namespace

// The mask drops the top byte of the COLORREF, which holds no channel.
BuiltinColorDialog::BuiltinColorDialog(HWND owner, COLORREF initial)
    : BuiltinDialogWindow(owner, "Colour", kWidth, kHeight),
      initial_(initial & 0x00FFFFFF),
      value_{GetRValue(initial), GetGValue(initial), GetBValue(initial)} {}

COLORREF BuiltinColorDialog::Color() const {
    return RGB(static_cast<BYTE>(value_[0]), static_cast<BYTE>(value_[1]), static_cast<BYTE>(value_[2]));
}

// Rows are a line height plus 14 pixels apart, so the press areas, which reach 4 pixels beyond
// each track, do not overlap.
RECT BuiltinColorDialog::Track(int channel) const {
    int top = kMargin + channel * (LineHeight() + 14) + 6;
    return RECT{kTrackLeft, top, kTrackLeft + kTrackWidth, top + LineHeight()};
}

RECT BuiltinColorDialog::ValueRect(int channel) const {
    RECT t = Track(channel);
    return RECT{t.right + kMargin, t.top - 3, Width() - kMargin, t.bottom + 3};
}

POINT BuiltinColorDialog::SliderPoint(int channel, int value) const {
    RECT t = Track(std::clamp(channel, 0, 2));
    return POINT{t.left + std::clamp(value, 0, 255), (t.top + t.bottom) / 2};
}

// With the track starting at 72, x = 200 gives 128; a drag past either end stays at 0 or 255.
int BuiltinColorDialog::ValueAt(int channel, int x) const {
    return std::clamp(x - static_cast<int>(Track(channel).left), 0, 255);
}

// Callers may pass values out of range: Page Up at 250 asks for 266 and gets 255.
void BuiltinColorDialog::SetValue(int channel, int value) {
    value_[channel] = std::clamp(value, 0, 255);
    Redraw();
}

// Takes -1 to 3 and wraps: Up from red gives (-1 + 3) % 3 = 2, blue. Choosing the current channel
// again also restarts typing, so the next digit replaces its value.
void BuiltinColorDialog::Choose(int channel) {
    channel_ = (channel + 3) % 3;
    typed_ = typedDigits_ = 0;
    Redraw();
}

bool BuiltinColorDialog::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK: {
            POINT p = PointOf(lParam);
            for (int c = 0; c < 3; ++c) {
                RECT t = Track(c);
                // The slider takes presses a little around its track too.
                RECT around{t.left - 4, t.top - 4, t.right + 4, t.bottom + 4};
                if (Inside(around, p)) {
                    Choose(c);
                    dragging_ = c;
                    // The capture keeps moves and the release coming here when the pointer leaves
                    // the window during a drag.
                    SetCapture(Window());
                    SetValue(c, ValueAt(c, p.x));
                    return true;
                }
                // A press on the number only selects the channel, ready for digits.
                if (Inside(ValueRect(c), p)) {
                    Choose(c);
                    return true;
                }
            }
            return false;
        }
        case WM_MOUSEMOVE:
            // Without a drag, dragging_ is -1 and must not reach SetValue as an index.
            if (dragging_ < 0) return false;
            SetValue(dragging_, ValueAt(dragging_, PointOf(lParam).x));
            return true;
        case WM_LBUTTONUP:
            if (dragging_ < 0) return false;
            dragging_ = -1;
            ReleaseCapture();
            return true;
        case WM_KEYDOWN:
            switch (static_cast<int>(wParam)) {
                case VK_UP:
                    Choose(channel_ - 1);
                    return true;
                case VK_DOWN:
                    Choose(channel_ + 1);
                    return true;
                case VK_LEFT:
                    SetValue(channel_, value_[channel_] - 1);
                    return true;
                case VK_RIGHT:
                    SetValue(channel_, value_[channel_] + 1);
                    return true;
                case VK_PRIOR:
                    SetValue(channel_, value_[channel_] + 16);
                    return true;
                case VK_NEXT:
                    SetValue(channel_, value_[channel_] - 16);
                    return true;
                case VK_HOME:
                    SetValue(channel_, 0);
                    return true;
                case VK_END:
                    SetValue(channel_, 255);
                    return true;
                default:
                    return false;
            }
        case WM_CHAR: {
            auto c = static_cast<unsigned char>(wParam);
            if (c == '\t') {
                Choose(channel_ + 1);
            } else if (c >= '0' && c <= '9') {
                // A fourth digit starts a new number. Typing 3, 0, 0 shows 3, 30 and then 255, as
                // SetValue clamps while typed_ holds 300.
                if (typedDigits_ == 3) typed_ = typedDigits_ = 0;
                typed_ = typed_ * 10 + (c - '0');
                ++typedDigits_;
                SetValue(channel_, typed_);
            } else if (c == 8) {
                // As in a text field: the last digit goes.
                typed_ = value_[channel_] / 10;
                // The digit count follows what is left, so typing continues from it: 255 becomes
                // 25 with two digits, and 7 becomes 0 with none.
                typedDigits_ = typed_ == 0 ? 0 : typed_ < 10 ? 1 : 2;
                SetValue(channel_, typed_);
            } else {
                return false;
            }
            return true;
        }
        default:
            return false;
    }
}

void BuiltinColorDialog::Paint(HDC dc) {
    for (int c = 0; c < 3; ++c) {
        RECT t = Track(c);
        Text(dc, kMargin, t.top, kNames[c], c == channel_ ? kHighlight : kInk);
        // The track shades from none to all of the channel, the thumb marks the value.
        int mid = (t.top + t.bottom) / 2;
        // Draws 32 strips of 8 pixels, each in the colour this channel's value would give with the
        // other two as they are. Each brush is deleted at once, or every repaint would leak 96 of
        // them.
        for (int v = 0; v < 256; v += 8) {
            int rgb[3] = {value_[0], value_[1], value_[2]};
            rgb[c] = v;
            HBRUSH shade = CreateSolidBrush(
                RGB(static_cast<BYTE>(rgb[0]), static_cast<BYTE>(rgb[1]), static_cast<BYTE>(rgb[2])));
            RECT part{t.left + v, mid - 4, t.left + v + 8, mid + 4};
            FillRect(dc, &part, shade);
            DeleteObject(shade);
        }
        int x = t.left + value_[c];
        // The thumb is 7 pixels wide with its middle on the value's own pixel.
        Box(dc, RECT{x - 3, t.top, x + 4, t.bottom}, kPaper, kChannelInk[c]);
        RECT field = ValueRect(c);
        std::string digits = std::to_string(value_[c]);
        Field(dc, field, digits, c == channel_);
    }
    int top = Track(2).bottom + 18;
    // The two swatches share the track's width, 124 pixels each with a gap of 8 between them.
    RECT before{kTrackLeft, top, kTrackLeft + kTrackWidth / 2 - 4, top + 40};
    RECT after{kTrackLeft + kTrackWidth / 2 + 4, top, kTrackLeft + kTrackWidth, top + 40};
    Box(dc, before, initial_, kEdge);
    Box(dc, after, Color(), kEdge);
    Text(dc, before.left, before.bottom + 3, "Initial", kEdge);
    Text(dc, after.left, after.bottom + 3, "New", kEdge);
}

// Writes chosen only after a confirmation; a cancelled dialog or a window that could not be
// created returns false and leaves it as it was.
bool BuiltinColorChooser(HWND owner, COLORREF initial, COLORREF& chosen) {
    BuiltinColorDialog dialog(owner, initial);
    if (!dialog.Window() || !dialog.RunModal()) return false;
    chosen = dialog.Color();
    return true;
}

}  // namespace os
