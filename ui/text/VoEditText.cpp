/*
 * Implements the editor's streaming, copying, text changes, style setters and notices. Text and
 * style table run in parallel, one index per character, so each insertion or deletion must be made
 * in both over the same range. The current style, spread over several fields, is what inserted
 * text takes; it is changed by the setters and picked up again from the character before the
 * caret. InsertText and DeleteRange change only the data, while operations such as SetText follow
 * with Relayout and then UpdateCaret, which needs the finished layout and sends the notices.
 */
#include "ui/text/VoEditText.h"

#include <algorithm>
#include <cmath>

#include "core/actions/VoActionHandler.h"
#include "core/registry/ClassRegistry.h"
#include "core/streaming/VoStream.h"
#include "image/core/VoTypedImage.h"
#include "ui/controls/VoSelectionActionData.h"
#include "ui/text/VoStyleActionData.h"
#include "ui/views/VoLegacyColour.h"

VO_REGISTER_CLASS(VoEditText)

namespace {

// Float to integer toward zero, held to the int32 range (NaN gives 0).
int32_t TruncInt32(double v) {
    if (!(v == v)) return 0;
    return static_cast<int32_t>(std::clamp(v, -2147483648.0, 2147483647.0));
}

uint32_t TruncUInt32(float v) {
    // Written as a negated comparison so that NaN, for which every comparison is false, gives 0
    // along with the negatives.
    if (!(v > 0.0f)) return 0;
    // As a float the limit rounds up to 4294967296, so any value that would overflow the cast is
    // caught, and the next smaller float fits.
    return v >= 4294967295.0f ? 4294967295u : static_cast<uint32_t>(v);
}

}  // namespace

VoEditText::VoEditText() = default;

// SetCurrentFromStyle is the exact reverse. A style field added to one must be added to the other,
// or it is lost whenever a setter takes the style apart and puts it back.
VoTextStyle VoEditText::CurrentStyle() const {
    VoTextStyle s;
    s.face = font_.Get();
    s.faceFlags = face_.Get();
    s.size = textSize_.Get();
    s.second = leading_;
    s.tracking = tracking_.Get();
    s.baseline = baselineShift_;
    s.color = textColor_.Get();
    s.orientation = static_cast<uint8_t>(orient_.Get());
    s.horizontalScale = hScale_;
    s.verticalScale = vScale_;
    s.lastFloat = spareScale_;
    return s;
}

void VoEditText::SetCurrentFromStyle(const VoTextStyle& s) {
    font_ = s.face;
    face_ = s.faceFlags;
    textSize_ = s.size;
    leading_ = s.second;
    tracking_ = s.tracking;
    baselineShift_ = s.baseline;
    textColor_ = s.color;
    orient_ = static_cast<VoTextOrientation>(s.orientation);
    hScale_ = s.horizontalScale;
    vScale_ = s.verticalScale;
    spareScale_ = s.lastFloat;
}

void VoEditText::SetCurrentStyle(const VoTextStyle& style) {
    SetCurrentFromStyle(style);
}

void VoEditText::SetNotices(VoID selectionType, VoID selectionId, VoID styleType, VoID styleId,
                            VoID changeType, VoID changeId) {
    selectionType_ = selectionType;
    selectionId_ = selectionId;
    styleType_ = styleType;
    styleId_ = styleId;
    changeType_ = changeType;
    changeId_ = changeId;
}

// --- streaming

void VoEditText::WriteTo(VoStream& stream) {
    VoView::WriteTo(stream);
    // Versions below 1.0 get the fixed sequence of values after the view's part.
    if (stream.GetVersion() < 1.0f) LegacyWrite(stream);
}

void VoEditText::ReadFrom(VoStream& stream) {
    VoView::ReadFrom(stream);
    if (stream.GetVersion() >= 1.0f) return;
    LegacyRead(stream);
    // Has to follow LegacyRead, which supplies the type and id asked for here. A non-empty answer
    // replaces the streamed text; otherwise the text just read stays.
    const VoString linked = RequestLinkedText();
    if (!linked.empty()) streamedText_ = linked;
}

// The values carry no guide to their order when read, so this sequence must match LegacyRead step
// by step. The size is stored whole: 9.75 is written as 9.
void VoEditText::LegacyWrite(VoStream& stream) {
    stream.WriteString(font_.Get(), "Font");
    stream.WriteUInt32(TruncUInt32(textSize_.Get()), "Size");
    stream.WriteUInt32(static_cast<uint32_t>(face_.Get()), "Face");
    stream.WriteFloat(aalias_.Get(), "AntiAlias");
    stream.WriteFloat(static_cast<float>(tracking_.Get()), "Tracking");
    stream.WriteChar(static_cast<int8_t>(orient_.Get()), "Orient");
    stream.WriteInt32(leading_, "Leading");
    stream.WriteInt32(baselineShift_, "BaselineShift");
    stream.WriteInt32(insetH_.Get(), "InsetH");
    stream.WriteInt32(insetV_.Get(), "InsetV");
    stream.NewLine();
    VoWriteLegacyColourLine(stream, textColor_.Get(), "TextColor");
    VoWriteLegacyColourLine(stream, highlight_.Get(), "HighlightColor");
    auto pair = [&](VoID type, VoID id, const char* typeName, const char* idName) {
        stream.WriteID(type, typeName);
        stream.WriteID(id, idName);
        stream.NewLine();
    };
    pair(selectionType_.Get(), selectionId_.Get(), "SelectionActionType", "SelectionActionID");
    pair(styleType_.Get(), styleId_.Get(), "StyleActionType", "StyleActionID");
    pair(changeType_.Get(), changeId_.Get(), "TextChangedActionType", "TextChangedActionID");
    stream.WriteString(text_, "Text");
    stream.NewLine();
    stream.WriteInt32(maxChars_.Get(), "MaxChars");
}

void VoEditText::LegacyRead(VoStream& stream) {
    font_ = stream.ReadString();
    textSize_ = static_cast<float>(stream.ReadUInt32());
    face_ = static_cast<int32_t>(stream.ReadUInt32());
    aalias_ = stream.ReadFloat();
    // Tracking is a float in this form; the helper keeps NaN and values outside the int32 range
    // from reaching a plain cast.
    tracking_ = TruncInt32(stream.ReadFloat());
    // Passing through uint8_t stops sign extension: a stored byte of -1 becomes 255.
    orient_ = static_cast<VoTextOrientation>(static_cast<uint8_t>(stream.ReadChar()));
    leading_ = stream.ReadInt32();
    baselineShift_ = stream.ReadInt32();
    insetH_ = stream.ReadInt32();
    insetV_ = stream.ReadInt32();
    textColor_ = VoReadLegacyColour(stream);
    highlight_ = VoReadLegacyColour(stream);
    selectionType_ = stream.ReadID();
    selectionId_ = stream.ReadID();
    styleType_ = stream.ReadID();
    styleId_ = stream.ReadID();
    changeType_ = stream.ReadID();
    changeId_ = stream.ReadID();
    // Goes to the streamed text, not to text_, so the character indices are not involved yet.
    streamedText_ = stream.ReadString();
    maxChars_ = stream.ReadInt32();
}

VoString VoEditText::RequestLinkedText() {
    // The text is linked only when both type and id are set; ReadFrom takes the empty answer as
    // "nothing linked".
    if (changeType_.Get() == 0 || changeId_.Get() == 0) return VoString();
    VoSmartPtr<VoActionData> answer = VoActionHandler::Get().RequestData(
        VoFilePair(changeType_.Get(), static_cast<int32_t>(changeId_.Get())));
    if (auto* s = dynamic_cast<VoStringActionData*>(answer.Get())) return s->GetString();
    return VoString();
}

// --- copying

VoView* VoEditText::Clone() {
    auto* copy = new VoEditText();
    copy->CopyFrom(*this);
    return copy;
}

// Copies the finished layout along with text, styles and selection, so the copy needs no relayout
// here.
void VoEditText::CopyFrom(const VoEditText& o) {
    CopyViewPart(o);
    SetCurrentFromStyle(o.CurrentStyle());
    text_ = o.text_;
    streamedText_ = o.streamedText_;
    attachedOnce_ = o.attachedOnce_;
    lineStarts_ = o.lineStarts_;
    lineRecords_ = o.lineRecords_;
    lineWidths_ = o.lineWidths_;
    caretPoint_ = o.caretPoint_;
    caretHeight_ = o.caretHeight_;
    caretShown_ = o.caretShown_;
    aalias_ = o.aalias_;
    antiAliasOn_ = o.antiAliasOn_;
    selStart_ = o.selStart_;
    selEnd_ = o.selEnd_;
    insetH_ = o.insetH_;
    insetV_ = o.insetV_;
    highlight_ = o.highlight_;
    justify_ = o.justify_;
    origin_ = o.origin_;
    table_ = o.table_;
    // This maps table entries to measures and belonged to the table just replaced. The measures
    // themselves are kept, being found by glyph set rather than by table index.
    glyphsOfStyle_.clear();
    messageText_ = o.messageText_;
    maxChars_ = o.maxChars_;
    selectionType_ = o.selectionType_;
    selectionId_ = o.selectionId_;
    styleType_ = o.styleType_;
    styleId_ = o.styleId_;
    changeType_ = o.changeType_;
    changeId_ = o.changeId_;
    // An offscreen image of its own, never the source's.
    SetOffscreen(VoSmartPtr<VoImage>(
        new VoTypedImage<PxRgbaBytes>(std::max(0, GetSize().x), std::max(0, GetSize().y))));
    // Starts fully transparent, as the copy has not drawn anything into it yet.
    if (VoImage* image = GetOffscreen()) image->Fill(PxRgba64(0, 0, 0, 0));
}

// --- the text

bool VoEditText::AcceptsChar(uint16_t code) const {
    // Codes below 32 are control characters and the text is 8-bit, so only 32 to 255 pass; a
    // message accepts none.
    if (messageText_ || code < 32 || code > 255) return false;
    if (text_.size() >= kMaxLength) return false;
    // The length including the new character must stay below MaxChars. The default of -1 turns
    // into 4294967295 when unsigned, which amounts to no limit beyond kMaxLength.
    return static_cast<uint32_t>(text_.size() + 1) < static_cast<uint32_t>(maxChars_.Get());
}

void VoEditText::InsertText(const VoString& s) {
    if (selStart_ != selEnd_) {
        // The selection's ends may be in either order, so they are sorted before the range is
        // deleted.
        const int32_t a = std::min(selStart_, selEnd_), b = std::max(selStart_, selEnd_);
        DeleteRange(static_cast<uint32_t>(a), static_cast<uint32_t>(b));
        selStart_ = selEnd_ = a;
    }
    // With 32760 characters present there is room for 7, so only the first 7 of a longer piece go
    // in.
    const size_t room = text_.size() < kMaxLength ? kMaxLength - text_.size() : 0;
    const VoString piece = s.size() > room ? s.substr(0, room) : s;
    const uint32_t caret = static_cast<uint32_t>(std::clamp<int32_t>(selStart_, 0, int32_t(text_.size())));
    const auto n = static_cast<uint32_t>(piece.size());
    const VoTextStyle style = CurrentStyle();
    if (caret >= text_.size()) {
        // The table goes first because it can refuse. Returning before text_ changes keeps the two
        // equally long.
        if (!table_.Append(n, style)) return;
        text_ += piece;
    } else {
        if (!table_.Insert(caret, n, style)) return;
        text_.insert(caret, piece);
    }
    // The caret ends up behind the inserted piece, with nothing selected.
    selStart_ = selEnd_ = static_cast<int32_t>(caret + n);
}

// Takes from up to, not including, to. The selection is left to the caller; InsertText, for one,
// sets it afterwards.
void VoEditText::DeleteRange(uint32_t from, uint32_t to) {
    to = std::min<uint32_t>(to, static_cast<uint32_t>(text_.size()));
    if (from >= to) return;
    table_.Erase(from, to);
    text_.erase(from, to - from);
}

void VoEditText::SetText(const VoString& s, bool redraw) {
    // Erases the indices but keeps the styles, so the cached glyph look-ups remain valid. It must
    // run before text_ is cleared, whose size it uses.
    table_.Erase(0, static_cast<uint32_t>(text_.size()));
    text_.clear();
    // Reset before InsertText, which would otherwise try to delete the old selection.
    selStart_ = selEnd_ = 0;
    InsertText(s);
    Relayout(true, redraw);
    UpdateCaret(true);
}

void VoEditText::Clear() {
    text_.clear();
    // Unlike SetText this drops the styles too, so glyphsOfStyle_ must be emptied with them: new
    // styles will reuse the same index numbers.
    table_.Clear();
    glyphsOfStyle_.clear();
    lineRecords_.clear();
    // Even an empty text has one line, starting at 0.
    lineStarts_.assign(1, 0);
    selStart_ = selEnd_ = 0;
    caretShown_ = false;
}

void VoEditText::SetSelection(int32_t start, int32_t end, bool redraw) {
    // Stored as given, neither sorted nor limited to the text; code that uses the ends does that
    // itself. No notice is sent.
    selStart_ = start;
    selEnd_ = end;
    if (redraw) Redraw();
}

void VoEditText::SetStyleTable(const StyleClass& table) {
    table_ = table;
    glyphsOfStyle_.clear();
}

void VoEditText::Reformat(uint32_t) {
    Relayout(true, true);
    UpdateCaret(false);
}

void VoEditText::SetJustify(uint8_t justify) {
    justify_ = justify;
    Relayout(true, true);
    UpdateCaret(false);
}

void VoEditText::SetAntiAliasOn(bool on) {
    antiAliasOn_ = on;
    Redraw();
}

void VoEditText::SetAntiAlias(float amount) {
    aalias_ = amount;
    Redraw();
}

// --- style setters

template <class Change>
void VoEditText::ApplyStyleChange(Change change) {
    // Sorted and held to the indices that exist, so a reversed or overlong selection is handled;
    // an empty one skips to the current style.
    const int32_t from = std::max(0, std::min(selStart_, selEnd_));
    const int32_t to = std::min<int32_t>(std::max(selStart_, selEnd_), int32_t(table_.Indices().size()));
    if (from < to) {
        // Worked on a copy, so that a table that would pass its limit is left as it was. Characters of one
        // style all take the same changed style: each source entry is looked up once.
        StyleClass trial(table_);
        StyleClass::Finder finder(trial);
        std::vector<int32_t> mapped(trial.Styles().size(), -1);
        // For selected indices 0 0 1 0, style 0 is changed and added as 2 and style 1 as 3, giving
        // 2 2 3 2 with two look-ups instead of four.
        for (int32_t p = from; p < to; ++p) {
            const uint32_t source = trial.Indices()[p];
            if (source < mapped.size() && mapped[source] >= 0) {
                trial.Indices()[p] = static_cast<uint32_t>(mapped[source]);
                continue;
            }
            // A copy by value: the look-up below may append to the styles and move their storage,
            // which would break a reference.
            VoTextStyle changed = trial.Styles()[source];
            change(changed);
            const int32_t index = finder.FindOrAdd(changed);
            // Leaves the whole method, so the current style does not change either.
            if (index == StyleClass::kFull) return;
            trial.Indices()[p] = static_cast<uint32_t>(index);
            if (source < mapped.size()) mapped[source] = index;
        }
        // Entries were only appended to the copy, so old indices still mean the same styles and
        // glyphsOfStyle_ need not be cleared.
        table_ = std::move(trial);
        Relayout(true, true);
        // Passing false keeps the current style from being picked up from the text and sends no
        // style notice.
        UpdateCaret(false);
    }
    VoTextStyle current = CurrentStyle();
    // Applied to the current style as a whole, so its other fields survive whatever mixture was
    // selected.
    change(current);
    SetCurrentFromStyle(current);
}

// Like the setters below, changes a single field; characters of different fonts or colours in the
// selection keep those differences.
void VoEditText::SetTextSize(uint32_t points) {
    ApplyStyleChange([points](VoTextStyle& s) { s.size = static_cast<float>(points); });
}
void VoEditText::SetFont(const VoString& family) {
    ApplyStyleChange([&family](VoTextStyle& s) { s.face = family; });
}
void VoEditText::SetFace(int32_t bits) {
    ApplyStyleChange([bits](VoTextStyle& s) { s.faceFlags = bits; });
}
void VoEditText::SetTextColor(PxRgba64 color) {
    ApplyStyleChange([color](VoTextStyle& s) { s.color = color; });
}
void VoEditText::SetBaselineShift(int32_t shift) {
    ApplyStyleChange([shift](VoTextStyle& s) { s.baseline = shift; });
}
void VoEditText::SetHorizontalScale(float scale) {
    ApplyStyleChange([scale](VoTextStyle& s) { s.horizontalScale = scale; });
}
void VoEditText::SetVerticalScale(float scale) {
    ApplyStyleChange([scale](VoTextStyle& s) { s.verticalScale = scale; });
}
void VoEditText::SetLeading(int32_t leading) {
    ApplyStyleChange([leading](VoTextStyle& s) { s.second = leading; });
}
void VoEditText::SetTracking(int32_t tracking) {
    ApplyStyleChange([tracking](VoTextStyle& s) { s.tracking = tracking; });
}

// --- notices

void VoEditText::SendSelectionNotice() {
    // A type of 0 means no one is to be told, and no data is built.
    if (selectionType_.Get() == 0) return;
    VoSmartPtr<VoActionData> data(new VoSelectionActionData(selStart_, selEnd_));
    VoActionHandler::Get().SendAction(
        VoFilePair(selectionType_.Get(), static_cast<int32_t>(selectionId_.Get())), data.Get());
}

void VoEditText::SendStyleNotice() {
    if (styleType_.Get() == 0) return;
    VoSmartPtr<VoActionData> data(new VoStyleActionData(CurrentStyle()));
    VoActionHandler::Get().SendAction(VoFilePair(styleType_.Get(), static_cast<int32_t>(styleId_.Get())),
                                      data.Get());
}

void VoEditText::SendChangeNotice() {
    // Carries the entire text, not just the part that changed.
    VoSmartPtr<VoActionData> data(new VoStringActionData(text_));
    data->SetUpdate(true);
    VoActionHandler::Get().SendAction(VoFilePair(changeType_.Get(), static_cast<int32_t>(changeId_.Get())),
                                      data.Get());
}

void VoEditText::TakeStyleBeforeCaret() {
    if (text_.empty() || selStart_ < 0 || static_cast<size_t>(selStart_) >= text_.size()) return;
    // A caret at 5 takes the style of character 4, and a caret at 0 that of the first character.
    // With the caret at the end of the text the check above returns, so the current style stays.
    SetCurrentFromStyle(table_.StyleAt(selStart_ == 0 ? 0 : static_cast<uint32_t>(selStart_ - 1)));
}

void VoEditText::UpdateCaret(bool sendStyle) {
    // The caret is hidden before its point and height are replaced below.
    HideCaret();
    // Only an empty selection has a caret; otherwise its old point and height are left as they
    // were.
    if (selStart_ == selEnd_) {
        const auto caret = static_cast<uint32_t>(std::max(0, selStart_));
        caretPoint_ = CaretPoint(caret);
        caretHeight_ = static_cast<uint16_t>(std::max(0, LineHeightAt(caret)));
        BlinkCaret();
    }
    if (sendStyle) {
        // Taken before the notice goes out, so that the notice reports the style at the new caret.
        TakeStyleBeforeCaret();
        SendStyleNotice();
    }
    SendSelectionNotice();
}
