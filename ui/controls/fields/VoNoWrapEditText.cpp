/*
 * Keeps an editable string with two indexes into it and mirrors both in an offscreen image. Keys
 * and pastes pass the character filter, then InsertText or DeleteRange changes the string, Update
 * places the caret and repaints, and the new text and selection are sent as actions. Mouse input
 * turns a horizontal position into an index through the same character advances that drawing uses,
 * so hit testing, caret and glyphs agree. The caret is drawn only while both indexes are equal,
 * which is why many methods hide it before they touch the indexes.
 */
#include "ui/controls/fields/VoNoWrapEditText.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

#include "core/actions/VoActionData.h"
#include "core/actions/VoActionHandler.h"
#include "core/registry/ClassRegistry.h"
#include "core/settings/VoGlobals.h"
#include "core/streaming/VoStream.h"
#include "os/Clipboard.h"
#include "platform/CP_Clipboard.h"
#include "platform/CP_HandleBlock.h"
#include "ui/canvas/VOCanvas.h"
#include "ui/controls/VoSelectionActionData.h"
#include "ui/views/VoLegacyColour.h"

VO_REGISTER_CLASS(VoNoWrapEditText)

namespace {

constexpr PxRgba64 kCaretRed(65535, 0, 0, 65535);

// Saturates instead of wrapping, so a coordinate of 40000 becomes 32767 and not a negative number.
int16_t Cut16(int32_t v) {
    return static_cast<int16_t>(std::clamp<int32_t>(v, INT16_MIN, INT16_MAX));
}

// The negated comparison sends NaN to 0 along with zero and negative values; 8.7 gives 8, and the
// upper test keeps the cast within range.
uint32_t TruncUInt32(float v) {
    if (!(v > 0.0f)) return 0;
    return v >= 4294967295.0f ? 4294967295u : static_cast<uint32_t>(v);
}

// NaN is the one value unequal to itself and gives 0. The clamp works in double because float
// cannot hold 2147483647 exactly: it would round up to 2147483648 and overflow the cast.
int32_t TruncInt32(float v) {
    if (!(v == v)) return 0;
    return static_cast<int32_t>(std::clamp<double>(v, -2147483648.0, 2147483647.0));
}

bool ControlHeld() {
    VoGlobals* g = VoGlobals::Get();
    return g && g->IsControlDown();
}

}  // namespace

// --- copying and streaming

VoView* VoNoWrapEditText::Clone() {
    auto* copy = new VoNoWrapEditText();
    copy->CopyFieldPart(*this);
    return copy;
}

// Copies the live state as well as the streamed members. With attachedOnce_ carried over, a copy
// of a field that was already attached keeps its working text and does not insert the initial text
// again. inFocusChain_ is left out, because the copy itself has not been added to a chain.
void VoNoWrapEditText::CopyFieldPart(const VoNoWrapEditText& s) {
    CopyViewPart(s);
    addToChain_ = s.addToChain_;
    textMember_ = s.textMember_;
    maxChars_ = s.maxChars_;
    antiAlias_ = s.antiAlias_;
    font_ = s.font_;
    face_ = s.face_;
    textSize_ = s.textSize_;
    tracking_ = s.tracking_;
    textColor_ = s.textColor_;
    orient_ = s.orient_;
    inset_ = s.inset_;
    highlight_ = s.highlight_;
    justify_ = s.justify_;
    selectionType_ = s.selectionType_;
    selectionId_ = s.selectionId_;
    changedType_ = s.changedType_;
    changedId_ = s.changedId_;
    notAllowed_ = s.notAllowed_;
    hScale_ = s.hScale_;
    vScale_ = s.vScale_;
    thirdScale_ = s.thirdScale_;
    text_ = s.text_;
    start_ = s.start_;
    end_ = s.end_;
    caretPoint_ = s.caretPoint_;
    caretHeight_ = s.caretHeight_;
    caretShown_ = s.caretShown_;
    antiAliasOn_ = s.antiAliasOn_;
    attachedOnce_ = s.attachedOnce_;
    tag_ = s.tag_;
    ForgetMeasures();
}

void VoNoWrapEditText::WriteTo(VoStream& stream) {
    VoView::WriteTo(stream);
    if (stream.GetVersion() < 1.0f) LegacyWrite(stream);
}

void VoNoWrapEditText::ReadFrom(VoStream& stream) {
    VoView::ReadFrom(stream);
    if (stream.GetVersion() < 1.0f) LegacyRead(stream);
    // The font, size or face may have changed, so widths measured before the read no longer hold.
    ForgetMeasures();
    // Only the initial text is replaced here; the working text stays as it is until the first
    // attachment inserts something.
    const VoString linked = RequestLinkedText();
    if (!linked.empty()) textMember_ = linked;
}

// LegacyRead takes these values back by position, so the order and the integer widths of the two
// methods must change together. The size loses its fraction: 8.5 is written as 8.
void VoNoWrapEditText::LegacyWrite(VoStream& stream) {
    stream.WriteString(font_.Get(), "Font");
    stream.WriteUInt32(TruncUInt32(textSize_.Get()), "Size");
    stream.WriteUInt32(static_cast<uint32_t>(face_.Get()), "Face");
    stream.WriteFloat(antiAlias_.Get(), "AntiAlias");
    stream.WriteFloat(static_cast<float>(tracking_.Get()), "Tracking");
    stream.WriteChar(static_cast<int8_t>(orient_.Get()), "Orient");
    stream.WriteInt32(inset_.Get().x, "InsetH");
    stream.WriteInt32(inset_.Get().y, "InsetV");
    stream.WriteInt16(static_cast<int16_t>(justify_.Get()), "Justify");
    stream.NewLine();
    VoWriteLegacyColourLine(stream, textColor_.Get(), "TextColor");
    VoWriteLegacyColourLine(stream, highlight_.Get(), "HighlightColor");
    stream.WriteID(selectionType_.Get(), "SelectionActionType");
    stream.WriteInt32(selectionId_.Get(), "SelectionActionID");
    stream.NewLine();
    stream.WriteID(changedType_.Get(), "TextChangedActionType");
    stream.WriteInt32(changedId_.Get(), "TextChangedActionID");
    stream.NewLine();
    stream.WriteString(text_, "Text");
    stream.WriteInt32(maxChars_.Get(), "MaxChars");
}

void VoNoWrapEditText::LegacyRead(VoStream& stream) {
    font_ = stream.ReadString();
    textSize_ = static_cast<float>(stream.ReadUInt32());
    face_ = static_cast<int32_t>(stream.ReadUInt32());
    antiAlias_ = stream.ReadFloat();
    tracking_ = TruncInt32(stream.ReadFloat());
    // Going through uint8_t stops sign extension: a stored -1 becomes 255 and not a negative enum
    // value.
    orient_ = static_cast<VoTextOrientation>(static_cast<uint8_t>(stream.ReadChar()));
    // Two separate statements fix the order of the reads; as arguments of one VoPoint call they
    // could be evaluated in either order and swap the insets.
    const int32_t h = stream.ReadInt32();
    const int32_t v = stream.ReadInt32();
    inset_ = VoPoint(h, v);
    justify_ = static_cast<VoTextJustification>(static_cast<uint8_t>(stream.ReadInt16()));
    textColor_ = VoReadLegacyColour(stream);
    highlight_ = VoReadLegacyColour(stream);
    selectionType_ = stream.ReadID();
    selectionId_ = stream.ReadInt32();
    changedType_ = stream.ReadID();
    changedId_ = stream.ReadInt32();
    // LegacyWrite stored the working text, yet it returns as the initial text, which the first
    // attachment then inserts.
    textMember_ = stream.ReadString();
    maxChars_ = stream.ReadInt32();
}

// --- pairs

VoString VoNoWrapEditText::RequestString(VoID type, int32_t id) {
    if (type == 0 || id == 0) return VoString();
    VoSmartPtr<VoActionData> answer = VoActionHandler::Get().RequestData(VoFilePair(type, id));
    // No answer, or a payload of another class, makes the cast null and ends in the empty string.
    if (auto* s = dynamic_cast<VoStringActionData*>(answer.Get())) return s->GetString();
    return VoString();
}

VoString VoNoWrapEditText::RequestText() {
    return RequestString(GetActionType(), GetActionID());
}

VoString VoNoWrapEditText::RequestLinkedText() {
    return RequestString(changedType_.Get(), changedId_.Get());
}

void VoNoWrapEditText::SendTextChanged() {
    VoSmartPtr<VoActionData> data(new VoStringActionData(text_));
    VoActionHandler::Get().SendAction(VoFilePair(changedType_.Get(), changedId_.Get()), data.Get());
}

void VoNoWrapEditText::SendTextOrDefault() {
    // An emptied field sends its "Text" member in place of an empty string, unlike
    // SendTextChanged.
    VoSmartPtr<VoActionData> data(new VoStringActionData(text_.empty() ? textMember_.Get() : text_));
    VoActionHandler::Get().SendAction(VoFilePair(changedType_.Get(), changedId_.Get()), data.Get());
}

void VoNoWrapEditText::SendSelection() {
    if (selectionType_.Get() == 0) return;
    VoSmartPtr<VoActionData> data(new VoSelectionActionData(start_, end_));
    VoActionHandler::Get().SendAction(VoFilePair(selectionType_.Get(), selectionId_.Get()), data.Get());
}

void VoNoWrapEditText::SetTextChangedAction(VoID type, int32_t id) {
    changedType_ = type;
    changedId_ = id;
}

// --- tree and focus

void VoNoWrapEditText::AttachToParent(VoView* parent, bool unused) {
    VoView::AttachToParent(parent, unused);
}

void VoNoWrapEditText::OnAttached() {
    VoView::OnAttached();
    const VoString requested = RequestText();
    // The request above goes out at every attachment, but its answer counts only at the first. A
    // later one must not insert the initial text into what has been typed since.
    if (attachedOnce_) return;
    if (addToChain_.Get() && IsEnabled()) {
        VoSmartPtr<VoView> self;
        self = this;
        inFocusChain_ = true;
        AddToFocusChain(self, true);
    }
    // An answered text wins over the "Text" member. Update(false) places the caret and clears the
    // image without drawing the text or invalidating the view.
    if (requested.empty() && !textMember_.Get().empty()) {
        InsertText(textMember_.Get());
        Update(false);
    } else if (!requested.empty()) {
        InsertText(requested);
        Update(false);
    }
    attachedOnce_ = true;
}

void VoNoWrapEditText::OnDetached() {
    VoView::OnDetached();
    // Once only: a window taken down detaches its views again as it is destroyed.
    if (!GetParent() || !inFocusChain_) return;
    inFocusChain_ = false;
    RemoveFromFocusChain(this);
}

void VoNoWrapEditText::OnGetFocus() {
    VoView::OnGetFocus();
    SetIdle(kCaretTicks);
    StartIdle();
    start_ = 0;
    end_ = static_cast<int32_t>(text_.size());
    Redraw();
    // With "abc" the selection is 0 to 3, so no caret appears and only the selection is sent; in
    // an empty field both indexes are 0 and the caret shows at once.
    UpdateCaret(true);
}

void VoNoWrapEditText::SelectAll() {
    // The caret must go while the indexes are still equal, since ToggleCaret does nothing once
    // there is a selection and the bar would stay marked as shown.
    HideCaret(true);
    start_ = 0;
    end_ = static_cast<int32_t>(text_.size());
    Redraw();
    SendSelection();
}

void VoNoWrapEditText::OnLoseFocus() {
    VoView::OnLoseFocus();
    StopIdle();
    HideCaret(true);
    start_ = end_ = 0;
    Redraw();
}

void VoNoWrapEditText::OnIdle(uint32_t& tick) {
    VoView::OnIdle(tick);
    ToggleCaret();
}

// --- mouse

void VoNoWrapEditText::OnMouseDown(const CP_Point& p) {
    VoView::OnMouseDown(p);
    const int32_t h = std::max<int32_t>(0, p.h);
    CaptureMouse();
    // OnGetFocus selects the whole text, so the focus is taken before the clicked index is stored;
    // the other way round the click's position would be lost.
    SetFocus(this);
    StartIdle();
    HideCaret(true);
    start_ = end_ = IndexAtPoint(h);
    Redraw();
    UpdateCaret(true);
}

void VoNoWrapEditText::OnMouseDrag(const CP_Point& p) {
    HideCaret(true);
    VoView::OnMouseDrag(p);
    // The end may pass to the left of the start: a press at 5 dragged to 2 holds 5 and 2. Drawing
    // sorts the pair for itself, and OnMouseUp swaps it to 2 and 5 before it is sent.
    end_ = IndexAtPoint(std::max<int32_t>(0, p.h));
    Redraw();
}

void VoNoWrapEditText::OnMouseUp(const CP_Point& p) {
    VoView::OnMouseUp(p);
    end_ = IndexAtPoint(std::max<int32_t>(0, p.h));
    if (end_ < start_) std::swap(start_, end_);
    Redraw();
    ReleaseMouse();
    SendSelection();
}

// --- keys

bool VoNoWrapEditText::OnKeyDown(uint16_t code, const VoString& name) {
    const bool hadSelection = start_ != end_;
    const auto length = static_cast<int32_t>(text_.size());
    bool consumed = true;
    if (name == "Right" || name == "Left") {
        // Movement starts from the end index and drops the selection: with 2 to 5 selected, Left
        // gives 4 and Right gives 6. The two checks below hold the result within the text.
        end_ += name == "Right" ? 1 : -1;
        start_ = end_;
        if (end_ > length) start_ = end_ = length;
        if (end_ < 0) start_ = end_ = 0;
        UpdateCaret(true);
        if (hadSelection) Redraw();
    } else if (name == "Backspace" || name == "Delete") {
        if (hadSelection) {
            DeleteRange(start_, end_);
            end_ = start_;
        } else if (name == "Backspace" && start_ > 0) {
            // With the caret at 3 in "abcd" this erases [2, 3), leaving "abd" and the caret at 2.
            // Delete erases to the right instead, so its indexes stay put.
            DeleteRange(start_ - 1, start_);
            --start_;
            --end_;
        } else if (name == "Delete" && start_ < length) {
            DeleteRange(start_, start_ + 1);
        }
        Update(true);
        UpdateCaret(true);
    } else if (name == "Shift" || name == "Ctrl" || name == "Alt" || name == "Caps Lock") {
        consumed = false;
    } else if (ControlHeld()) {
        // This branch stands before the character branch, so a letter pressed with Ctrl held is
        // never typed. Upper-casing lets "v" and "V" both match.
        VoString upper = name;
        for (char& c : upper)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (upper == "A") {
            SelectAll();
            // Returning here skips the text send below, as selecting changes no text.
            return true;
        }
        if (upper == "V")
            Paste();
        else if (upper == "C")
            Copy();
        else
            consumed = false;
    } else if (IsCharAllowed(code)) {
        InsertText(VoString(1, static_cast<char>(code & 0xFF)));
        Update(true);
    } else {
        consumed = false;
    }
    // Every consumed key that gets here sends the text, even an arrow key that left it unchanged.
    if (consumed) SendTextChanged();
    return consumed;
}

bool VoNoWrapEditText::IsCharAllowed(uint16_t code) {
    if (code < 32 || code > 255) return false;
    // The limit is compared without sign, so the default of -1 becomes 4294967295 and in effect
    // sets no limit. With 10, a ninth character passes (9 < 10) and a tenth does not; 0 refuses
    // everything.
    if (!(static_cast<uint32_t>(text_.size() + 1) < static_cast<uint32_t>(maxChars_.Get()))) return false;
    return notAllowed_.Get().find(static_cast<char>(code)) == VoString::npos;
}

// --- editing

void VoNoWrapEditText::InsertText(const VoString& s) {
    // DeleteRange leaves the indexes alone, so the insertion still happens at the old start. With
    // 1 to 4 selected in "hello", inserting "i" first leaves "ho", then gives "hio" with the caret
    // at 2. Neither the limit nor "NotAllowed" is checked here; callers filter first.
    if (start_ != end_) DeleteRange(start_, end_);
    const auto length = static_cast<int32_t>(text_.size());
    start_ = std::clamp(start_, 0, length);
    if (start_ == length)
        text_ += s;
    else
        text_.insert(static_cast<size_t>(start_), s);
    start_ += static_cast<int32_t>(s.size());
    end_ = start_;
}

void VoNoWrapEditText::DeleteRange(int32_t start, int32_t end) {
    const auto length = static_cast<int32_t>(text_.size());
    start = std::clamp(start, 0, length);
    end = std::clamp(end, 0, length);
    // An empty or reversed range erases nothing.
    if (end > start) text_.erase(static_cast<size_t>(start), static_cast<size_t>(end - start));
}

void VoNoWrapEditText::SetText(const VoString& s) {
    text_.clear();
    // The indexes are reset before InsertText, which would otherwise take them for a selection to
    // delete.
    start_ = end_ = 0;
    InsertText(s);
    Update(true);
    if (HasFocusFlag()) UpdateCaret(true);
}

void VoNoWrapEditText::SetTextKeepCaret(const VoString& s) {
    // Read before SetText, which moves the caret to the end. A caret at 5 ends at 3 when the new
    // text is "abc".
    const int32_t remembered = start_ == end_ ? end_ : 0;
    SetText(s);
    const auto length = static_cast<int32_t>(text_.size());
    start_ = end_ = remembered < length ? remembered : length;
}

void VoNoWrapEditText::Clear() {
    text_.clear();
    start_ = end_ = 0;
    caretShown_ = false;
}

void VoNoWrapEditText::SetTextStyle(const VoTextStyle& style) {
    font_ = style.face;
    face_ = style.faceFlags;
    textSize_ = style.size;
    tracking_ = style.tracking;
    textColor_ = style.color;
    orient_ = static_cast<VoTextOrientation>(style.orientation);
    hScale_ = style.horizontalScale;
    vScale_ = style.verticalScale;
    thirdScale_ = style.lastFloat;
    // Has to come before Update, which measures the text again and would otherwise use widths of
    // the old style.
    ForgetMeasures();
    Update(true);
}

VoTextStyle VoNoWrapEditText::GetTextStyle() const {
    VoTextStyle s;
    s.face = font_.Get();
    s.faceFlags = face_.Get();
    s.size = textSize_.Get();
    s.tracking = tracking_.Get();
    s.color = textColor_.Get();
    s.orientation = static_cast<uint8_t>(orient_.Get());
    s.horizontalScale = hScale_;
    s.verticalScale = vScale_;
    s.lastFloat = thirdScale_;
    return s;
}

void VoNoWrapEditText::SetTag(int32_t tag) {
    tag_ = tag;
    Update(true);
}

void VoNoWrapEditText::SetAntiAliasOn(bool on) {
    antiAliasOn_ = on;
    Redraw();
}

void VoNoWrapEditText::SetAntiAlias(float amount) {
    antiAlias_ = amount;
    Redraw();
}

// --- clipboard

void VoNoWrapEditText::Paste() {
    CP_Clipboard* clipboard = CP_Clipboard::Get();
    if (!clipboard || !clipboard->IsFormatAvailable(os::CF_TEXT)) return;
    CP_HandleBlock* block = clipboard->GetData(os::CF_TEXT);
    if (!block) return;
    // A text without its terminating zero ends with the block.
    const auto* bytes = static_cast<const char*>(block->GetPointer());
    const uint32_t size = bytes ? block->GetSize() : 0;
    const size_t length = size ? strnlen(bytes, size) : 0;
    VoString kept;
    for (size_t i = 0; i < length; ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        // Codes below 32 fail the filter, so line breaks and tabs drop out and the text stays on
        // one line.
        if (IsCharAllowed(c)) kept += static_cast<char>(c);
    }
    // The block is released only after the loop, because bytes points into it.
    block->Release();
    InsertText(kept);
    Update(true);
}

void VoNoWrapEditText::Copy() {
    CP_Clipboard* clipboard = CP_Clipboard::Get();
    if (!clipboard) return;
    const auto length = static_cast<int32_t>(text_.size());
    const int32_t from = std::clamp(start_, 0, length), to = std::clamp(end_, 0, length);
    const VoString part =
        to > from ? text_.substr(static_cast<size_t>(from), static_cast<size_t>(to - from)) : "";
    // The extra byte leaves room for the terminating zero of CF_TEXT, so "abc" takes 4 bytes and
    // an empty selection takes 1.
    CP_HandleBlock block(static_cast<uint32_t>(part.size() + 1));
    if (!part.empty()) std::memcpy(block.GetPointer(), part.data(), part.size());
    clipboard->SetData(&block, os::CF_TEXT);
}

// --- geometry

int32_t VoNoWrapEditText::Advance(VOCanvas& canvas, unsigned char c) {
    // The cache holds the bare character width; tracking is added on return, so a change of
    // tracking alone leaves the cached widths valid. The unsigned index covers exactly the 256
    // entries.
    if (!widthsKnown_[c]) {
        widths_[c] = canvas.CharWidth(static_cast<char>(c), GetTextStyle());
        widthsKnown_[c] = true;
    }
    return widths_[c] + tracking_.Get();
}

int32_t VoNoWrapEditText::AdvanceSum(VOCanvas& canvas, int32_t count) {
    count = std::clamp(count, 0, static_cast<int32_t>(text_.size()));
    int32_t sum = 0;
    for (int32_t i = 0; i < count; ++i)
        sum += Advance(canvas, static_cast<unsigned char>(text_[static_cast<size_t>(i)]));
    return sum;
}

int32_t VoNoWrapEditText::TextWidth() {
    VOCanvas canvas(GetOffscreen(), this);
    return AdvanceSum(canvas, static_cast<int32_t>(text_.size()));
}

int32_t VoNoWrapEditText::TextOriginX() {
    const uint8_t justify = static_cast<uint8_t>(justify_.Get());
    if (justify != kVoJustifyRight && justify != kVoJustifyCentre) return 0;
    // For a width of 101 and a text of 40 the room is 100 - 40 - 2 = 58, so right-justified text
    // starts at 58 and centred text at 29. A text wider than the field gives a negative origin.
    const int32_t room = (GetWidth() - 1) - TextWidth() - 2;
    return justify == kVoJustifyRight ? room : room / 2;
}

int32_t VoNoWrapEditText::GetLineHeight() {
    VOCanvas canvas(GetOffscreen(), this);
    const VoFontMetrics m = canvas.GetFontMetrics(GetTextStyle());
    return m.ascent + m.descent;
}

CP_Point VoNoWrapEditText::CaretPointAt(int32_t index) {
    VOCanvas canvas(GetOffscreen(), this);
    const int32_t h = TextOriginX() + AdvanceSum(canvas, index) + inset_.Get().x;
    // This is the bottom of the line; the caret and the highlight extend upwards from it by one
    // line height.
    const int32_t v = GetLineHeight() + inset_.Get().y;
    return CP_Point(Cut16(h), Cut16(v));
}

int32_t VoNoWrapEditText::IndexAtPoint(int32_t h) {
    if (text_.empty()) return 0;
    VOCanvas canvas(GetOffscreen(), this);
    const auto length = static_cast<int32_t>(text_.size());
    int32_t x = TextOriginX() + inset_.Get().x;
    int32_t i = 0;
    // Walks past characters until x reaches the point, then steps back if the point lies in the
    // left half of the last one. With advances of 10 and no origin offset, 14 stops at x = 20 with
    // index 2; 20 - 14 = 6 exceeds 5, so the result is 1. For 16 the distance is 4 and the index
    // stays 2. Points beyond the text give its length.
    while (x < h && i < length)
        x += Advance(canvas, static_cast<unsigned char>(text_[static_cast<size_t>(i++)]));
    if (i > 0) {
        const int32_t half =
            Advance(canvas, static_cast<unsigned char>(text_[static_cast<size_t>(i - 1)])) / 2;
        if (half < x - h) --i;
    }
    return i;
}

// --- drawing

void VoNoWrapEditText::Update(bool draw) {
    // The caret is placed first, so that the repaint draws it at its new position.
    UpdateCaret(draw);
    Repaint(draw);
}

void VoNoWrapEditText::Repaint(bool draw) {
    const VoRect bounds = GetLocalBounds();
    if (VoImage* image = GetOffscreen()) image->FillRect(bounds, PxRgba64(0, 0, 0, 0), true, false, nullptr);
    if (!draw) return;
    DrawContent(bounds);
    InvalidateRect(CP_Rect(Cut16(bounds.left), Cut16(bounds.top), Cut16(bounds.right), Cut16(bounds.bottom)),
                   true);
}

void VoNoWrapEditText::DrawContent(const VoRect& rect) {
    VoView::DrawContent(rect);
    VoImage* image = GetOffscreen();
    if (!image) return;
    VOCanvas canvas(image, this);
    const int32_t lo = std::min(start_, end_), hi = std::max(start_, end_);
    if (lo != hi) {
        // The highlight is filled before the glyphs, so the text lies on top of it.
        const CP_Point a = CaretPointAt(lo), b = CaretPointAt(hi);
        canvas.SetForeColor(highlight_.Get());
        canvas.FillRect(VoRect(a.h, a.v - GetLineHeight(), b.h, a.v));
    }
    // Only the area is drawn into, so that no glyph outside it is blended twice.
    VoRect clip = GetLocalBounds();
    clip.IntersectWith(rect);
    const VoTextStyle style = GetTextStyle();
    const float amount = antiAliasOn_ ? antiAlias_.Get() : 0.0f;
    const VoPoint inset = inset_.Get();
    int32_t x = TextOriginX() + inset.x;
    for (char c : text_) {
        // For an advance of 10 and an area from 100 to 150, characters starting from 80 to 160 are
        // drawn.
        const int32_t advance = Advance(canvas, static_cast<unsigned char>(c));
        // Characters well outside the area are skipped; an overhanging glyph still reaches it.
        if (x - advance <= clip.right && x + 2 * advance >= clip.left)
            canvas.DrawText(clip, VoString(1, c), VoPoint(x, inset.y), textColor_.Get(), style, amount);
        // Skipped characters move x as well, or the ones after them would be drawn too far left.
        x += advance;
    }
    // A shown caret stays on top when what lies under it is drawn again.
    if (caretShown_ && start_ == end_)
        image->DrawLine(VoPoint(caretPoint_.h, caretPoint_.v),
                        VoPoint(caretPoint_.h, caretPoint_.v - caretHeight_), kCaretRed, 0, false, nullptr,
                        0);
}

void VoNoWrapEditText::UpdateCaret(bool draw) {
    // Erasing uses caretPoint_, so the old bar must go before the new point is stored. The flag is
    // then normally false, and the toggle below shows the caret at once instead of waiting for the
    // next idle tick.
    HideCaret(draw);
    if (start_ == end_) {
        caretPoint_ = CaretPointAt(start_);
        caretHeight_ = Cut16(GetLineHeight());
        if (draw) ToggleCaret();
    }
    // Sent even when nothing is drawn, and also when there is a selection.
    SendSelection();
}

void VoNoWrapEditText::HideCaret(bool draw) {
    if (draw && caretShown_) ToggleCaret();
}

void VoNoWrapEditText::ToggleCaret() {
    // With a selection, or while the field is hidden, disabled or inactive, both the flag and the
    // pixels stay as they are.
    if (start_ != end_ || !IsVisible() || !IsEnabled() || !IsActive()) return;
    // The flag flips before any drawing, because DrawContent paints the bar whenever it is set;
    // the redraw that erases the caret must find it false.
    caretShown_ = !caretShown_;
    const CP_Point p = caretPoint_;
    const CP_Rect bar(p.h, Cut16(p.v - caretHeight_), p.h, p.v);
    if (caretShown_) {
        if (VoImage* image = GetOffscreen())
            image->DrawLine(VoPoint(p.h, p.v), VoPoint(p.h, p.v - caretHeight_), kCaretRed, 0, false, nullptr,
                            0);
        InvalidateRect(bar, true);
    } else {
        RedrawRect(VoRect(p.h, p.v - caretHeight_, p.h, p.v), true);
    }
}
