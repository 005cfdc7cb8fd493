/*
 * Keeps a number as the text of a one-line field, with no separate copy: getters parse the text
 * each time, and setters format a value back into it only if it lies within the limits. A typed
 * digit is tried first on a copy of the text, through Candidate, and refused if the resulting
 * number is out of range. Arrow keys and the wheel both go through Step, which writes the text and
 * then sends what the text now reads as. The decimal field reuses these paths and overrides the
 * points where the number type matters: parsing, stepping, answers and payloads.
 */
#include "ui/controls/fields/VoNumberText.h"

#include <locale.h>
#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/actions/VoActionData.h"
#include "core/actions/VoActionHandler.h"
#include "core/registry/ClassRegistry.h"
#include "core/settings/VoGlobals.h"
#include "core/streaming/VoStream.h"

VO_REGISTER_CLASS(VoNumberText)
VO_REGISTER_CLASS(VoFloatEditText)

namespace {

// A fixed set of characters, so parsing does not depend on the locale, and a negative char is
// simply no blank.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

VoString Format(const char* format, double value) {
    char buffer[64];
    // snprintf returns the length the whole text needs, not what it wrote, so the count is held to
    // the 63 characters that fit before the terminator.
    const int n = std::snprintf(buffer, sizeof(buffer), format, value);
    // A value too large for the buffer is cut, never overrun.
    return VoString(buffer, n < 0 ? 0 : std::min<size_t>(static_cast<size_t>(n), sizeof(buffer) - 1));
}

VoString FormatInt(int32_t value) {
    return std::to_string(value);
}

// Float to integer toward zero, held to the int32 range (NaN gives 0).
int32_t Trunc32(double v) {
    if (!(v == v)) return 0;
    // The limits are tested before the cast, because casting a double outside the int32 range is
    // undefined.
    if (v >= 2147483647.0) return INT32_MAX;
    if (v <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(v);
}

// Takes 64 bits so that callers can pass a negated int32: -INT32_MIN is 2147483648, which fits
// here and is out of range.
bool InRange(int64_t v, int32_t min, int32_t max) {
    return min <= v && v <= max;
}

}  // namespace

// --- integer field

int32_t VoNumberText::ParseInteger(const VoString& text) {
    size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // Held one above INT32_MAX, so that "-2147483648" can reach INT32_MIN, while the same digits
    // without the minus end at 2147483647 in the last clamp. The cap also keeps value * 10 far
    // inside 64 bits however many digits follow.
    int64_t value = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        value = value * 10 + (text[i] - '0');
        // Held to the 32-bit range, as the platform's reading saturates.
        if (value > int64_t(INT32_MAX) + 1) value = int64_t(INT32_MAX) + 1;
    }
    if (negative) value = -value;
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

VoView* VoNumberText::Clone() {
    auto* copy = new VoNumberText();
    copy->CopyNumberPart(*this);
    return copy;
}

void VoNumberText::CopyNumberPart(const VoNumberText& s) {
    CopyFieldPart(s);
    min_ = s.min_;
    max_ = s.max_;
}

// Not virtual, so that the decimal field can write this block twice. Min goes before Max without
// labels, and ReadNumberPart must keep that order.
void VoNumberText::WriteNumberPart(VoStream& stream) {
    VoNoWrapEditText::WriteTo(stream);
    if (stream.GetVersion() >= 1.0f) return;
    stream.WriteInt32(min_.Get());
    stream.WriteInt32(max_.Get());
}

void VoNumberText::ReadNumberPart(VoStream& stream) {
    VoNoWrapEditText::ReadFrom(stream);
    if (stream.GetVersion() >= 1.0f) return;
    min_ = stream.ReadInt32();
    max_ = stream.ReadInt32();
}

void VoNumberText::WriteTo(VoStream& stream) {
    WriteNumberPart(stream);
}

void VoNumberText::ReadFrom(VoStream& stream) {
    ReadNumberPart(stream);
}

// Only an integer answer becomes text here. No answer, or one of another kind, fails the cast and
// gives the empty string.
VoString VoNumberText::AnswerText(VoID type, int32_t id) {
    if (type == 0 || id == 0) return VoString();
    VoSmartPtr<VoActionData> answer = VoActionHandler::Get().RequestData(VoFilePair(type, id));
    if (auto* i = dynamic_cast<VoInt32ActionData*>(answer.Get())) return FormatInt(i->GetValue());
    return VoString();
}

VoString VoNumberText::RequestText() {
    return AnswerText(GetActionType(), GetActionID());
}

VoString VoNumberText::RequestLinkedText() {
    return AnswerText(GetTextChangedActionType(), GetTextChangedActionID());
}

void VoNumberText::SendTextChanged() {
    // dynamic_cast to void* gives the address of the whole object, the same whichever base class
    // the call came through.
    VoSmartPtr<VoActionData> data(new VoInt32ActionData(GetValue(), true));
    // From the field, so that its own value action on the same pair does not write the typed number back
    // in its display form while the user is typing it.
    VoActionHandler::Get().SendActionFrom(dynamic_cast<void*>(this),
                                          VoFilePair(GetTextChangedActionType(), GetTextChangedActionID()),
                                          data.Get());
}

void VoNumberText::TakeFloatAnswer(float value) {
    SetValue(Trunc32(value));
}

void VoNumberText::OnAttached() {
    VoNoWrapEditText::OnAttached();
    if (GetActionType() == 0) return;
    VoSmartPtr<VoActionData> answer = VoActionHandler::Get().RequestData(VoFilePair(*this));
    // TakeFloatAnswer is virtual: 2.75 becomes 2 in the integer field and stays 2.75 in the
    // decimal one. An integer answer goes to SetValue in both, so the decimal field shows 7 as
    // "7". An answer out of range leaves the text alone.
    if (auto* f = dynamic_cast<VoFloatActionData*>(answer.Get()))
        TakeFloatAnswer(f->GetValue());
    else if (auto* i = dynamic_cast<VoInt32ActionData*>(answer.Get()))
        SetValue(i->GetValue());
}

bool VoNumberText::OnKeyDown(uint16_t code, const VoString& name) {
    if (name == "Up" || name == "Down") {
        const VoGlobals* g = VoGlobals::Get();
        // Without globals the step is 1.
        const int32_t step = g && g->IsShiftDown() ? 10 : 1;
        Step(name == "Up" ? step : -step);
        return true;
    }
    return VoNoWrapEditText::OnKeyDown(code, name);
}

bool VoNumberText::OnWheel(int32_t notches) {
    if (!IsEnabled()) return false;
    Step(notches);
    return true;
}

void VoNumberText::Step(int32_t steps) {
    // Added in 64 bits, so a step near the int32 limits cannot wrap. With Max 100, Shift and "Up"
    // at 95 give 105, held to 100. std::clamp requires Min not to be above Max.
    const int64_t value = std::clamp<int64_t>(int64_t{GetValue()} + steps, min_.Get(), max_.Get());
    SetValue(static_cast<int32_t>(value));
    // Must follow SetValue, since the payload is read back from the text. It is sent even when a
    // limit kept the value unchanged.
    SendTextChanged();
}

VoString VoNumberText::Candidate(char c) const {
    VoString text = GetText();
    const auto length = static_cast<int32_t>(text.size());
    // The selection ends may come in either order and are held inside the text. With 1 to 3
    // selected in "1234", '9' gives "194"; an empty selection replaces nothing and so inserts.
    const int32_t lo = std::clamp(std::min(GetSelectionStart(), GetSelectionEnd()), 0, length);
    const int32_t hi = std::clamp(std::max(GetSelectionStart(), GetSelectionEnd()), 0, length);
    text.replace(static_cast<size_t>(lo), static_cast<size_t>(hi - lo), 1, c);
    return text;
}

bool VoNumberText::IsCharAllowed(uint16_t code) {
    // With a range of 0 to 100, '5' typed after "10" would make 105 and is refused.
    if (code >= '0' && code <= '9')
        return InRange(ParseInteger(Candidate(static_cast<char>(code))), GetMin(), GetMax());
    // Judged by the present number: with Min -50, a minus before "20" is allowed and before "80"
    // refused.
    if (code == '-') return GetSelectionStart() == 0 && InRange(-int64_t(GetValue()), GetMin(), GetMax());
    return false;
}

int32_t VoNumberText::ParseValue() {
    return ParseInteger(GetText());
}

int32_t VoNumberText::GetValue() {
    return ParseValue();
}

void VoNumberText::SetValue(int32_t value) {
    // An outside value is dropped, not moved to the nearest limit as Step does.
    if (InRange(value, GetMin(), GetMax())) SetTextKeepCaret(FormatInt(value));
}

void VoNumberText::SetValueText(const VoString& text) {
    // Only the parsed number is checked; the string is shown as given, so "007" passes as 7 and
    // stays "007".
    if (InRange(ParseInteger(text), GetMin(), GetMax())) SetTextKeepCaret(text);
}

// --- decimal field

double VoFloatEditText::ParseDecimal(const VoString& text) {
    size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    const size_t begin = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    // Counts digits on both sides of the point, so ".5" and "5." are numbers, while "." and "-"
    // are not.
    size_t digits = 0;
    while (i < text.size() && IsDigit(text[i]))
        ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i]))
            ++i, ++digits;
    }
    if (digits == 0) return 0.0;
    // An exponent counts only with a digit after its sign.
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        // Looks ahead with j and moves i only once a digit is found: "2e" and "2e+" read as 2,
        // "2e+1" as 20.
        size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        if (j < text.size() && IsDigit(text[j])) {
            while (j < text.size() && IsDigit(text[j]))
                ++j;
            i = j;
        }
    }
    // The grammar is checked above; the conversion ignores the user's locale.
    static locale_t c = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(nullptr));
    // Only the scanned part is converted: "-1.5kg" gives -1.5. It also keeps out forms that strtod
    // would accept by itself, such as hexadecimal: "0x10" is cut to "0".
    const VoString number = text.substr(begin, i - begin);
    return c ? strtod_l(number.c_str(), nullptr, c) : std::strtod(number.c_str(), nullptr);
}

VoView* VoFloatEditText::Clone() {
    auto* copy = new VoFloatEditText();
    copy->CopyNumberPart(*this);
    copy->maxPlaces_ = maxPlaces_;
    // The switch is not streamed, so a clone gets it only from here.
    copy->turnedOn_ = turnedOn_;
    return copy;
}

void VoFloatEditText::WriteTo(VoStream& stream) {
    WriteNumberPart(stream);
    if (stream.GetVersion() >= 1.0f) return;
    // Below version 1.0 the block goes out a second time, and ReadFrom must consume both copies to
    // find the places count after them. The second copy read overwrites the first.
    WriteNumberPart(stream);
    stream.WriteInt32(maxPlaces_.Get(), "MaxPlaces");
}

void VoFloatEditText::ReadFrom(VoStream& stream) {
    ReadNumberPart(stream);
    if (stream.GetVersion() >= 1.0f) return;
    ReadNumberPart(stream);
    maxPlaces_ = stream.ReadInt32();
}

VoString VoFloatEditText::AnswerText(VoID type, int32_t id) {
    if (type == 0 || id == 0) return VoString();
    VoSmartPtr<VoActionData> answer = VoActionHandler::Get().RequestData(VoFilePair(type, id));
    // The counterpart of the integer field's answer: only a float counts, and 1.5 becomes "1.50".
    if (auto* f = dynamic_cast<VoFloatActionData*>(answer.Get())) return Format("%.2f", f->GetValue());
    return VoString();
}

void VoFloatEditText::TakeFloatAnswer(float value) {
    SetFloatValue(value);
}

void VoFloatEditText::Step(int32_t steps) {
    if (!turnedOn_) return;
    // Whole numbers, or hundredths of a range narrower than 20 (0 to 1 takes a hundred steps).
    const double range = static_cast<double>(GetMax()) - GetMin();
    // The limits are integers, so the narrowest range that is not empty is 1 and its unit 0.01,
    // the least that two decimals can show. A range of 10 steps by 0.1.
    const double unit = range >= 20.0 ? 1.0 : range / 100.0;
    const double value = std::clamp(static_cast<double>(GetFloatValue()) + steps * unit,
                                    static_cast<double>(GetMin()), static_cast<double>(GetMax()));
    SetFloatValue(static_cast<float>(value));
    // Reads the text back, so the value sent is the one rounded to two decimals.
    SendTextChanged();
}

void VoFloatEditText::SendTextChanged() {
    VoSmartPtr<VoActionData> data(new VoFloatActionData(GetFloatValue(), true));
    // From the field, as the number field sends: "7" typed into "0.00" would else come back as "7.00".
    VoActionHandler::Get().SendActionFrom(dynamic_cast<void*>(this),
                                          VoFilePair(GetTextChangedActionType(), GetTextChangedActionID()),
                                          data.Get());
}

void VoFloatEditText::InsertText(const VoString& s) {
    // Makes room for a new point by removing the old one first. In "12.34" with the caret at the
    // end, typing '.' leaves "1234" with the caret moved from 5 to 4, and the insertion gives
    // "1234.".
    const size_t point = GetText().find('.');
    if (s.find('.') != VoString::npos && point != VoString::npos) {
        const auto index = static_cast<int32_t>(point);
        // Read before the erase, since these indexes count the old point.
        int32_t start = GetSelectionStart(), end = GetSelectionEnd();
        WorkingText().erase(point, 1);
        if (index < start) {
            --start;
            --end;
        } else if (index < end) {
            // A point inside the selection: the selection loses it, and no character after it.
            --end;
        }
        SetSelectionIndexes(start, end);
    }
    VoNoWrapEditText::InsertText(s);
}

bool VoFloatEditText::IsCharAllowed(uint16_t code) {
    if (!turnedOn_) return false;
    if (code >= '0' && code <= '9') {
        // Compared with its fraction: with Max 1, "1.0" takes another '0' but not a '1', which
        // would make 1.01.
        const double v = ParseDecimal(Candidate(static_cast<char>(code)));
        return double(GetMin()) <= v && v <= double(GetMax());
    }
    // Needs no range check or search for another point, because InsertText moves the existing one.
    if (code == '.') return true;
    if (code == '-') {
        const int32_t t = Trunc32(GetFloatValue());
        return GetSelectionStart() == 0 && InRange(-int64_t(t), GetMin(), GetMax());
    }
    return false;
}

float VoFloatEditText::GetFloatValue() {
    return static_cast<float>(ParseDecimal(GetText()));
}

void VoFloatEditText::SetFloatValue(float value) {
    // NaN fails both comparisons and leaves the text. A value such as 1.239 is shown rounded, as
    // "1.24", and later reads as that.
    if (static_cast<float>(GetMin()) <= value && value <= static_cast<float>(GetMax()))
        SetTextKeepCaret(Format("%.2f", value));
}
