/*
 * Lays a message out into lines and draws them over the control's skin. SetMessageText does all
 * the measuring: it splits and wraps the text, stores the result in lines_ and sets the view's
 * height from the line count. DrawContent only paints the stored lines, so a new text or width
 * shows its wrapping after the next layout, not by a redraw alone.
 */
#include "ui/dialogs/VoMessageTextView.h"

#include <algorithm>

#include "core/registry/ClassRegistry.h"
#include "ui/canvas/VOCanvas.h"

VO_REGISTER_CLASS(VoMessageTextView)

void VoMessageTextView::ReadFrom(VoStream& stream) {
    VoCtrl::ReadFrom(stream);
    // The base reading fills in the text but not lines_, and DrawContent draws from lines_ alone.
    if (!GetText().empty()) SetMessageText(GetText(), false);
}

VoView* VoMessageTextView::Clone() {
    auto* copy = new VoMessageTextView();
    copy->CopyFrom(*this);
    copy->lineHeight_ = lineHeight_;
    // The finished lines are copied too, so the copy can draw without measuring again.
    copy->lines_ = lines_;
    return copy;
}

void VoMessageTextView::SetMessageText(const VoString& text, bool redraw) {
    SetText(text, false);
    lines_.clear();
    VoSmartPtr<VOCanvas> canvas(new VOCanvas(GetOffscreen(), this));
    const VoTextStyle style = GetTextStyle();
    const int32_t width = std::max<int32_t>(1, GetWidth() - 2 * GetTextInset().x);
    size_t start = 0;
    // The test is <= so that an empty text still gives one empty line, and "a\n" gives two: "a"
    // and an empty one.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == VoString::npos) end = text.size();
        const VoString paragraph = text.substr(start, end - start);
        // Words join a line while it stays within the width; a word wider than the line stands alone.
        VoString line;
        size_t at = 0;
        while (at < paragraph.size()) {
            size_t next = paragraph.find(' ', at);
            if (next == VoString::npos) next = paragraph.size();
            const VoString word = paragraph.substr(at, next - at);
            const VoString joined = line.empty() ? word : line + " " + word;
            // The first word of a line is taken unmeasured; otherwise a word wider than the view
            // would push an empty line before itself.
            if (!line.empty() && canvas->TextWidth(joined, style) > width) {
                lines_.push_back(line);
                line = word;
            } else {
                line = joined;
            }
            at = next + 1;
        }
        lines_.push_back(line);
        start = end + 1;
    }
    const int32_t height = static_cast<int32_t>(std::max<size_t>(1, lines_.size())) * lineHeight_.Get();
    SetSize(CP_Size{GetWidth(), static_cast<int16_t>(height)}, false, false);
    ResetOffscreen();
    if (redraw) Redraw();
}

void VoMessageTextView::DrawContent(const VoRect& rect) {
    VoImage* image = GetOffscreen();
    if (!image) return;
    SkinForState().Draw(image, nullptr, 1.0f, VoSkinTiles::kCopy, &rect);
    VoSmartPtr<VOCanvas> canvas(new VOCanvas(image, this));
    const VoTextStyle style = GetTextStyle();
    const VoPoint inset = GetTextInset();
    int32_t y = inset.y;
    for (const VoString& line : lines_) {
        // An empty line draws nothing but still moves y down, which keeps blank lines visible.
        if (!line.empty())
            canvas->DrawText(rect, line, VoPoint(inset.x, y), GetTextColor(), style, GetAntiAlias());
        y += lineHeight_.Get();
    }
}
