// Drawing of the styled text editor: the selection highlight, the characters each in its own style,
// the blinking caret, the redraw of changed lines and the fitting of the height to the text.
#include <algorithm>

#include "ui/text/VoEditText.h"
#include "ui/text/VoEditTextCanvas.h"

namespace {

constexpr PxRgba64 kCaretColour(0, 0, 0, 65535);

// Views whose height follows their text.
bool FitsHeight(uint8_t binding) {
    return binding >= 21 && binding <= 23;
}

}  // namespace

void VoEditText::DrawContent(const VoRect& area) {
    VoView::DrawContent(area);
    DrawSelection();
    VoImage* image = GetOffscreen();
    if (!image || justify_.Get() < 0 || justify_.Get() > 2) return;
    VoEditTextCanvas canvas(image, this);
    // Only the area is touched, so that glyphs outside it are never blended twice.
    VoRect clip = GetLocalBounds();
    clip.IntersectWith(area);
    const float amount = antiAliasOn_ ? aalias_.Get() : 0.0f;
    const size_t lines = std::min(lineRecords_.size(), lineStarts_.size() - 1);
    int32_t top = 0;
    for (size_t k = 0; k < lines; ++k) {
        const VoLineHeight& r = lineRecords_[k];
        const int32_t baseline = top + static_cast<int32_t>(r.ascent);
        if (top >= area.top && top <= area.bottom) {
            int32_t x = LineOffset(static_cast<uint32_t>(k));
            const uint32_t end = std::min<uint32_t>(lineStarts_[k + 1], static_cast<uint32_t>(text_.size()));
            uint32_t p = lineStarts_[k];
            while (p < end) {
                const char c = text_[p];
                if (c == '\r') {
                    ++p;
                    continue;
                }
                const uint32_t si = table_.Indices()[p];
                const VoTextStyle& s = table_.Styles()[si];
                const VoFontMetrics& m = StyleMetrics(canvas, si);
                // Without tracking or scaling the platform places a run's glyphs where one-by-one
                // placement would: a run of one style is drawn in one call.
                uint32_t q = p + 1;
                int32_t advance = CharAdvance(canvas, si, static_cast<unsigned char>(c)) + s.tracking;
                if (s.tracking == 0 && s.horizontalScale == 1.0f && s.orientation == kVoTextHorizontal)
                    while (q < end && text_[q] != '\r' && table_.Indices()[q] == si)
                        advance += CharAdvance(canvas, si, static_cast<unsigned char>(text_[q++]));
                // A run whose glyphs start below the clip would leave no pixel in it.
                const int32_t y = baseline - static_cast<int32_t>(m.ascent) - s.baseline;
                if (y <= clip.bottom)
                    canvas.DrawText(clip, text_.substr(p, q - p), VoPoint(x, y), s.color, s, amount, true);
                x += advance;
                p = q;
            }
        }
        top += r.Stack();
    }
    // A shown caret survives redraws of what lies under it.
    if (caretShown_ && selStart_ == selEnd_) DrawCaretBar();
}

void VoEditText::DrawCaretBar() {
    VoImage* image = GetOffscreen();
    if (!image) return;
    const CP_Point p = caretPoint_;
    for (int32_t x : {static_cast<int32_t>(p.h), p.h + 1})
        image->DrawLine(VoPoint(x, p.v), VoPoint(x, p.v - caretHeight_), kCaretColour, 0, false, nullptr, 0);
}

void VoEditText::DrawSelection() {
    VoImage* image = GetOffscreen();
    if (!image) return;
    VoEditTextCanvas canvas(image, this);
    canvas.SetForeColor(highlight_.Get());
    const int32_t a = std::max(0, std::min(selStart_, selEnd_)),
                  b = std::max(0, std::max(selStart_, selEnd_));
    if (a == b) return;
    const auto ua = static_cast<uint32_t>(a), ub = static_cast<uint32_t>(b);
    const CP_Point pa = CaretPoint(ua), pb = CaretPoint(ub);
    const int32_t right = GetWidth() - 1;
    const uint32_t lineA = LineOfPosition(ua), lineB = LineOfPosition(ub);
    if (lineA == lineB) {
        canvas.FillRect(VoRect(pa.h, pa.v - LineHeightAt(ua), pb.h, pa.v));
        return;
    }
    canvas.FillRect(VoRect(pa.h, pa.v - LineHeightAt(ua), right, pa.v));
    if (lineB > lineA + 1)
        canvas.FillRect(VoRect(0, pa.v, right, pb.v - LineHeightAt(lineStarts_[lineB - 1])));
    canvas.FillRect(VoRect(0, pb.v - LineHeightAt(ub), pb.h, pb.v));
}

void VoEditText::BlinkCaret() {
    if (selStart_ != selEnd_ || !IsVisible() || !IsEnabled() || IsDeactivated()) return;
    // Only the focused editor shows a caret: a message or a tip given its text shows none.
    if (!caretShown_ && !HasFocusFlag()) return;
    caretShown_ = !caretShown_;
    const CP_Point p = caretPoint_;
    const VoRect bar(p.h, p.v - caretHeight_, p.h + 1, p.v);
    if (!caretShown_) {
        RedrawRect(bar, true);
        return;
    }
    DrawCaretBar();
    InvalidateRect(CP_Rect(p.h, static_cast<int16_t>(p.v - caretHeight_), static_cast<int16_t>(p.h + 1), p.v),
                   true);
}

void VoEditText::HideCaret() {
    if (caretShown_) BlinkCaret();
}

void VoEditText::RedrawLines(uint32_t first, uint32_t last) {
    if (last >= lineStarts_.size() && last > 0) last = last - 1;
    // Fitted first, so that rows the view gains are drawn too.
    if (FitsHeight(GetResizeMode())) {
        const int32_t height = TextHeight();
        if (height != GetHeight()) SetSize(CP_Size(GetWidth(), static_cast<int16_t>(height)), false, false);
    }
    int32_t top = SumStacks(first);
    if (first > 0 && first - 1 < lineRecords_.size()) top -= lineRecords_[first - 1].raise;
    int32_t bottom = top;
    for (uint32_t k = first; k < last && k < lineRecords_.size(); ++k)
        bottom += lineRecords_[k].Stack();
    if (last > 0 && last - 1 < lineRecords_.size()) bottom += lineRecords_[last - 1].drop;
    const VoRect area(0, top, GetWidth(), std::max<int32_t>(bottom, GetHeight()));
    PreDraw(area);
    DrawContent(area);
    InvalidateRect(CP_Rect(0, static_cast<int16_t>(top), GetWidth(), static_cast<int16_t>(area.bottom)),
                   true);
}

void VoEditText::RedrawLineBand(uint32_t first, uint32_t last) {
    if (lineRecords_.empty()) return;
    last = std::min<uint32_t>(last, static_cast<uint32_t>(lineRecords_.size() - 1));
    first = std::min(first, last);
    int32_t top = SumStacks(first) - lineRecords_[first].raise;
    int32_t bottom = SumStacks(last + 1) + lineRecords_[last].drop;
    const VoRect area(0, std::max(0, top), GetWidth(), bottom);
    PreDraw(area);
    DrawContent(area);
    InvalidateRect(CP_Rect(0, static_cast<int16_t>(area.top), GetWidth(), static_cast<int16_t>(area.bottom)),
                   true);
}
