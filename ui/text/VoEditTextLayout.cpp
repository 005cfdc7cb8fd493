// Measuring and line breaking of the styled text editor, and the geometry queries built on the lines.
#include <algorithm>

#include "ui/canvas/VoTextStyleHash.h"
#include "ui/text/VoEditText.h"
#include "ui/text/VoEditTextCanvas.h"

// Breaks the styled text into lines and answers where a position or a point lies in them. Reflow
// fills three parallel lists: line starts, closed by the text's length, line heights and line
// widths. Relayout runs it and picks what to redraw, and the caret, hit and height queries read
// the lists, so they are right just after a Relayout that follows each edit. Glyph widths and font
// metrics come from a canvas and are kept in slots that styles with the same glyphs share.
VoEditText::Measures& VoEditText::MeasuresOf(uint32_t styleIndex) {
    // Styles added to the table since the last call get -1, meaning no slot yet. A slot once set
    // is not checked against the style again, so an index must go on naming a style with the same
    // glyphs.
    if (glyphsOfStyle_.size() < table_.Styles().size()) glyphsOfStyle_.resize(table_.Styles().size(), -1);
    int32_t& entry = glyphsOfStyle_[styleIndex];
    if (entry >= 0) return measures_[static_cast<size_t>(entry)];
    const VoTextStyle& style = table_.Styles()[styleIndex];
    const size_t hash = HashGlyphs(style);
    const auto range = measuresByGlyphs_.equal_range(hash);
    // Different styles can have equal hashes, so SameGlyphs decides. The loop ends as soon as a
    // slot is found.
    for (auto it = range.first; it != range.second && entry < 0; ++it)
        if (SameGlyphs(measures_[static_cast<size_t>(it->second)].style, style)) entry = it->second;
    if (entry < 0) {
        entry = static_cast<int32_t>(measures_.size());
        measures_.emplace_back();
        measures_.back().style = style;
        measuresByGlyphs_.emplace(hash, entry);
    }
    return measures_[static_cast<size_t>(entry)];
}

const VoFontMetrics& VoEditText::StyleMetrics(VOCanvas& canvas, uint32_t styleIndex) {
    Measures& m = MeasuresOf(styleIndex);
    // With caching off the metrics are asked for anew on each call, yet still stored, because the
    // caller gets a reference to them.
    if (!caching_ || !m.metricsKnown) {
        m.metrics = canvas.GetFontMetrics(table_.Styles()[styleIndex]);
        m.metricsKnown = true;
    }
    return m.metrics;
}

// Gives the bare glyph width; tracking is not part of the kept value and is added by the callers.
// The unsigned char lets codes above 127 index the table of widths.
int32_t VoEditText::CharAdvance(VOCanvas& canvas, uint32_t styleIndex, unsigned char c) {
    if (!caching_) return canvas.CharWidth(static_cast<char>(c), table_.Styles()[styleIndex]);
    int32_t& w = MeasuresOf(styleIndex).widths[c];
    if (w == Measures::kUnknown) w = canvas.CharWidth(static_cast<char>(c), table_.Styles()[styleIndex]);
    return w;
}

int32_t VoEditText::Advance(VOCanvas& canvas, uint32_t position) {
    const auto c = static_cast<unsigned char>(text_[position]);
    // A hard return is the first character of the line it opens, so with no width the caret behind
    // it stands at that line's left edge.
    if (c == '\r') return 0;
    const uint32_t s = table_.Indices()[position];
    return CharAdvance(canvas, s, c) + table_.Styles()[s].tracking;
}

VoFontMetrics VoEditText::CurrentMetrics() {
    VoEditTextCanvas canvas(GetOffscreen(), this);
    return canvas.GetFontMetrics(CurrentStyle());
}

// The sum for k lines is the top of line k, counted from 0, and a count past the records is cut
// short.
int32_t VoEditText::SumStacks(uint32_t lines) const {
    int32_t sum = 0;
    for (uint32_t k = 0; k < lines && k < lineRecords_.size(); ++k)
        sum += lineRecords_[k].Stack();
    return sum;
}

int32_t VoEditText::TextHeight() const {
    if (text_.empty()) return 0;
    // The count comes from the line starts, because Reflow leaves one record more than there are
    // lines.
    int32_t height = SumStacks(static_cast<uint32_t>(lineStarts_.size() - 1));
    if (!lineRecords_.empty()) height += lineRecords_.back().drop;
    return height;
}

void VoEditText::Relayout(bool full, bool redraw, bool caretEdit) {
    uint32_t first = 0, last = 0;
    if (text_.empty()) {
        lineStarts_.assign(1, 0);
        lineRecords_.clear();
        linesChanged_ = true;
    } else {
        Reflow(static_cast<uint32_t>(std::max(0, selStart_)), full, first, last);
    }
    if (!redraw) return;
    // When no line start or height changed, it is enough to redraw from the line of the character
    // before the caret to the caret's own. LineOfPosition counts from 1, hence the subtractions.
    if (caretEdit && !linesChanged_) {
        const auto caret = static_cast<uint32_t>(std::max(0, selStart_));
        RedrawLineBand(LineOfPosition(caret > 0 ? caret - 1 : 0) - 1, LineOfPosition(caret) - 1);
        return;
    }
    RedrawLines(first, last);
}

namespace {

// The lines a reflow changed, for the redraw: from the line before the first whose start or height
// changed (0 when none did) to the last whose start changed (or past the common ones). Returns whether
// any line changed.
bool ChangedLines(const std::vector<uint32_t>& oldStarts, const std::vector<VoLineHeight>& oldRecords,
                  const std::vector<uint32_t>& starts, const std::vector<VoLineHeight>& records,
                  uint32_t& firstLine, uint32_t& lastLine) {
    const size_t common = std::min(oldStarts.size(), starts.size());
    auto recordDiffers = [&](size_t k) {
        return k >= oldRecords.size() || k >= records.size() || !(oldRecords[k] == records[k]);
    };
    size_t firstDiff = common;
    for (size_t k = 0; k < common; ++k)
        if (oldStarts[k] != starts[k] || recordDiffers(k)) {
            firstDiff = k;
            break;
        }
    // Steps back one line because an edit inside a line first shows as a moved start of the next.
    // With starts 0, 10, 20 becoming 0, 10, 21 and equal heights, the first difference is index 2,
    // the edited line is 1, and the last line becomes 3.
    firstLine = firstDiff == common || firstDiff == 0 ? 0 : static_cast<uint32_t>(firstDiff - 1);
    // Stays in force when heights alone changed, since everything below a taller line moves down.
    lastLine = static_cast<uint32_t>(records.size());
    for (size_t k = common; k-- > 0;)
        if (oldStarts[k] != starts[k]) {
            lastLine = static_cast<uint32_t>(recordDiffers(k) ? common : k + 1);
            break;
        }
    return firstDiff != common || oldStarts.size() != starts.size();
}

}  // namespace

// Scans the characters once, adding widths and gathering the line's height, and ends a line at a
// hard return or when a character no longer fits. Unless full is set, lines before the one
// preceding start are kept unread, so their text and the view's width must be as at the last
// layout.
bool VoEditText::Reflow(uint32_t start, bool full, uint32_t& firstLine, uint32_t& lastLine) {
    const std::vector<uint32_t> oldStarts = lineStarts_;
    const std::vector<VoLineHeight> oldRecords = lineRecords_;
    VoEditTextCanvas canvas(GetOffscreen(), this);
    const auto n = static_cast<uint32_t>(text_.size());
    const auto available = static_cast<uint32_t>(static_cast<uint16_t>(GetWidth()));

    uint32_t line = 0;
    if (!full && lineStarts_.size() > 1) {
        const uint32_t holding = LineOfPosition(start) - 1;
        // Begins one line early, as a shortened word may now fit on the line above: a start on the
        // third line resumes at index 1.
        line = holding > 0 ? holding - 1 : 0;
        line = std::min<uint32_t>(line, static_cast<uint32_t>(lineRecords_.size()));
    }
    lineStarts_.resize(line + 1);
    if (line == 0) lineStarts_[0] = 0;
    lineRecords_.resize(line);
    lineWidths_.resize(line);

    VoLineHeight rec;
    int32_t width = 0, widthAtBreak = 0;
    uint32_t brk = 0;
    // The last scanned character's measures, for the last line.
    uint32_t lastA = 0, lastD = 0;
    int32_t lastRaise = 0, lastDrop = 0;
    // Closes the current line and clears the running values for the next. A brk of 0 means that
    // the line has no break point yet.
    auto endLine = [&](int32_t lineWidth, uint32_t nextStart) {
        if (lineRecords_.size() > line)
            lineRecords_[line] = rec;
        else
            lineRecords_.push_back(rec);
        lineWidths_.resize(line + 1);
        lineWidths_[line] = lineWidth;
        lineStarts_.resize(line + 2);
        lineStarts_[line + 1] = nextStart;
        ++line;
        rec = VoLineHeight();
        width = widthAtBreak = 0;
        brk = 0;
    };

    uint32_t p = lineStarts_[line];
    while (p < n) {
        const auto c = static_cast<unsigned char>(text_[p]);
        const uint32_t si = table_.Indices()[p];
        const VoTextStyle& s = table_.Styles()[si];
        // This call gives the style its slot, so the CharAdvance calls below for the same index
        // add none and the reference stays good.
        const VoFontMetrics& m = StyleMetrics(canvas, si);
        const auto a = static_cast<uint32_t>(m.ascent), d = static_cast<uint32_t>(m.descent),
                   l = static_cast<uint32_t>(m.unused1 + s.second);
        // The character with the largest total sets all three values together: 10 + 3 + 5 wins
        // over 12 + 4 + 0, and the ascent is then 10.
        if (a + d + l > rec.ascent + rec.descent + rec.leading) {
            rec.ascent = a;
            rec.descent = d;
            rec.leading = l;
        }
        // A positive baseline shift lifts the glyph and a negative one lowers it; the largest of
        // each is kept apart from the ascent and descent.
        const int32_t raise = s.baseline > 0 ? s.baseline : 0, drop = s.baseline < 0 ? -s.baseline : 0;
        rec.raise = std::max(rec.raise, raise);
        rec.drop = std::max(rec.drop, drop);
        lastA = a;
        lastD = d;
        lastRaise = raise;
        lastDrop = drop;
        if (c <= 32) {
            brk = p;
            if (c == 9 || c == 32) width += CharAdvance(canvas, si, ' ') + s.tracking;
            // The width up to the break includes the blank itself. Blanks are not tested against
            // the available width, so they do not start a new line.
            widthAtBreak = width;
            if (c == 13) {
                // The hard return begins the next line; scanning goes on after it.
                endLine(width, p);
                ++p;
                continue;
            }
            ++p;
            continue;
        }
        const int32_t advance = CharAdvance(canvas, si, c) + s.tracking;
        width += advance;
        if (static_cast<uint32_t>(width) <= available) {
            ++p;
            continue;
        }
        const uint32_t lineStart = lineStarts_[line];
        // Goes back to just after the last blank and scans the carried word again. With characters
        // 10 wide and 50 available, "aaa bbb" overflows at its second b: the line ends with width
        // 40, and the next starts at 4.
        if (brk != 0) {
            const uint32_t next = brk + 1;
            endLine(widthAtBreak, next);
            p = next;
        } else if (p == lineStart) {
            // A character wider than the editor stays alone on its line.
            if (p + 1 == n) {
                // As the last character it is left to the closing endLine below; ending the line
                // here too would add an empty one.
                ++p;
                break;
            }
            endLine(width, p + 1);
            ++p;
        } else {
            // Without a blank the word is cut: this character is taken off the width and scanned
            // again as the first of the next line.
            endLine(width - advance, p);
        }
    }
    // Text ending in a hard return has a last line whose record is still empty, as endLine cleared
    // it; the return's own style then gives the height.
    if (rec.ascent + rec.descent < lastA + lastD) {
        rec.ascent = lastA;
        rec.descent = lastD;
    }
    rec.raise = std::max(rec.raise, lastRaise);
    rec.drop = std::max(rec.drop, lastDrop);
    endLine(width, n);
    // The extra copy pairs a record with the closing entry of the line starts, so ChangedLines can
    // compare both lists by one index.
    lineRecords_.push_back(lineRecords_.back());

    linesChanged_ = ChangedLines(oldStarts, oldRecords, lineStarts_, lineRecords_, firstLine, lastLine);
    return true;
}

// Counts lines from 1 and gives 0 without any starts. The closing entry is left out of the search,
// so the end of the text falls on the last line: with starts 0, 4, 7, position 3 gives 1, while 4
// and 7 give 2.
uint32_t VoEditText::LineOfPosition(uint32_t position) const {
    if (lineStarts_.size() < 2) return static_cast<uint32_t>(lineStarts_.size() > 0 ? 1 : 0);
    const auto it = std::upper_bound(lineStarts_.begin() + 1, lineStarts_.end() - 1, position);
    return static_cast<uint32_t>(it - lineStarts_.begin());
}

int32_t VoEditText::LineHeightAt(uint32_t position) {
    const uint32_t k = LineOfPosition(position);
    if (k == 0 || k - 1 >= lineRecords_.size() || text_.empty()) {
        const VoFontMetrics m = CurrentMetrics();
        return m.ascent + m.descent;
    }
    const VoLineHeight& r = lineRecords_[k - 1];
    return r.Stack() + r.drop + r.raise;
}

// Mode 1 sets the line to the right and 2 centres it: with a right edge of 200 and a width of 150
// the offsets are 50 and 25.
int32_t VoEditText::LineOffset(uint32_t line) const {
    const int32_t w = line < lineWidths_.size() ? lineWidths_[line] : 0;
    const int32_t right = static_cast<int32_t>(GetLocalBounds().right);
    switch (justify_.Get()) {
        case 1:
            return right - w;
        case 2:
            return (right - w) / 2;
        default:
            return 0;
    }
}

CP_Point VoEditText::CaretPoint(uint32_t position) {
    if (text_.empty() || lineRecords_.empty()) {
        const VoFontMetrics m = CurrentMetrics();
        return CP_Point(0, static_cast<int16_t>(m.ascent + m.descent));
    }
    position = std::min<uint32_t>(position, static_cast<uint32_t>(text_.size()));
    const uint32_t line =
        std::min<uint32_t>(LineOfPosition(position) - 1, static_cast<uint32_t>(lineRecords_.size() - 1));
    // The point lies at the bottom of the line, drop included; the caret and the selection bars
    // reach upwards from it.
    const int32_t v = SumStacks(line + 1) + lineRecords_[line].drop;
    VoEditTextCanvas canvas(GetOffscreen(), this);
    int32_t h = LineOffset(line);
    for (uint32_t p = lineStarts_[line]; p < position; ++p)
        h += Advance(canvas, p);
    return CP_Point(static_cast<int16_t>(h), static_cast<int16_t>(v));
}

uint32_t VoEditText::HitTest(const CP_Point& point) {
    if (text_.empty()) return 0;
    const auto n = static_cast<uint32_t>(text_.size());
    const size_t lines = lineStarts_.size() > 0 ? lineStarts_.size() - 1 : 0;
    size_t line = lines;
    int32_t bottom = 0;
    for (size_t k = 0; k < lines && k < lineRecords_.size(); ++k) {
        bottom += lineRecords_[k].Stack();
        // A point exactly on the border of two lines belongs to the upper one, and a point below
        // the last line gives the end of the text.
        if (bottom >= point.v) {
            line = k;
            break;
        }
    }
    if (line >= lines) return n;
    const int32_t h = point.h - LineOffset(static_cast<uint32_t>(line));
    VoEditTextCanvas canvas(GetOffscreen(), this);
    uint32_t p = lineStarts_[line];
    const uint32_t next = lineStarts_[line + 1];
    int32_t sum = 0;
    while (sum < h && p < next && p < n)
        sum += Advance(canvas, p++);
    // Rounds to the nearer side of the character. With advances of 10, h = 23 stops at p = 3 with
    // sum 30; the 7 left over exceeds 5, so the result is 2, while h = 26 gives 3.
    if (p > 0 && p <= n && text_[p - 1] != '\r') {
        const int32_t half = Advance(canvas, p - 1) / 2;
        if (half < sum - h) return p - 1;
    }
    return p;
}

void VoEditText::ParentResized(const CP_Rect& oldBounds, const CP_Rect& newBounds, bool redraw) {
    // The base class is told not to redraw, because the line breaks still belong to the old width;
    // Relayout draws once they are made anew.
    VoView::ParentResized(oldBounds, newBounds, false);
    if (oldBounds == newBounds || text_.empty()) return;
    Relayout(true, redraw);
    UpdateCaret(false);
}

CP_Size VoEditText::MeasureLine(const VoString& text, const VoTextStyle& style) {
    VoEditTextCanvas canvas(GetOffscreen(), this);
    return canvas.MeasureText(text, style);
}
