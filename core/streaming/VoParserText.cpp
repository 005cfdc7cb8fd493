/*
 * Reads and writes values as text on top of the VoParser base. A typed read takes one token from
 * NextToken, which also separates the name, cuts double quotes and notes closing brackets, and
 * then converts it. A typed write turns the value into text and sends it through WriteValue, which
 * puts indentation or a delimiter in front and wraps the text as Name(text) when a name is given.
 * Reads share the bracket stack and the pending brace, so ReadOpen, NextToken and ReadClose depend
 * on the order they are called in. Writes share the line-start flag and the indent level.
 */
#include "core/streaming/VoParserText.h"

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>

#include "core/streaming/VoCharacters.h"
#include "core/streaming/VoStream.h"
#include "platform/CP_BaseException.h"

namespace {

// Counts the raw token, with name, opening bracket and quotes: 500000 characters pass, 500001
// throw.
constexpr uint32_t kMaxTokenCharacters = 500000;

bool IsWhitespace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Bare only for letters and digits, optionally between a leading and a trailing single quote (codes
// such as 'ab12'); a lone single quote at one end would open a quoted part that swallows what follows.
bool NeedsQuotes(const VoString& s, bool named) {
    // An unnamed empty string must appear as a quoted pair or the reader would take the next value
    // instead; a named one is visible as Name().
    if (s.empty()) return !named;
    size_t first = 0;
    size_t last = s.size();
    if (s.size() >= 2 && s.front() == '\'' && s.back() == '\'') {
        first = 1;
        last = s.size() - 1;
    }
    for (size_t i = first; i < last; ++i)
        if (!VoIsLetterOrDigit(s[i])) return true;
    return false;
}

}  // namespace

VoParserText::VoParserText(VoStream* stream) : VoParser(stream) {}

// ---- the tokenizer

char VoParserText::NextToken(VoString& token, VoString* name) {
    openPending_ = false;
    // The end is the stream's: a reader that moved back reads on from there.
    endOfInput_ = false;
    token.clear();
    if (name) name->clear();
    bool hasContent = false;
    bool inQuotes = false;
    bool inSingleQuotes = false;
    bool inComment = false;
    bool seenSpecial = false;
    bool done = false;
    char previous = 0;
    char lastSpecial = ' ';
    char result = 0;
    // No value or name is that long: the data is damaged. Cutting the token and reading on would leave
    // the rest to be taken for values, and a reader looping to the end of the data would never get there.
    auto checkLength = [&token] {
        if (token.size() > kMaxTokenCharacters)
            throw CP_RuntimeException("text token longer than any stored value", __FILE__, __LINE__);
    };

    while (!endOfInput_ && !done) {
        checkLength();
        char c = 0;
        if (ReadRaw(&c, 1) != 1) {
            endOfInput_ = true;
            break;
        }
        const char before = previous;
        previous = c;
        // Tested ahead of the rules below, so brackets, delimiters and "//" inside double quotes
        // are plain text. The quotes stay in the token for now, because the later steps need to
        // see them.
        if (IsQuote(c)) {
            inQuotes = !inQuotes;
            token += c;
            hasContent = true;
            continue;
        }
        if (inComment) {
            if (c == '\n' || c == '\r') inComment = false;
            continue;
        }
        // The first slash was already stored as an ordinary character and has to come out again:
        // "12//note" leaves 12.
        if (c == '/' && before == '/' && !inQuotes) {
            inComment = true;
            if (!token.empty() && token.back() == '/') token.pop_back();
            hasContent = !token.empty();
            continue;
        }
        // Only leading whitespace is skipped. A leading comma or semicolon still ends the token,
        // so "a,,b" reads as a, an empty value and b.
        if (!hasContent && IsWhitespace(c)) continue;
        if (!inQuotes) {
            // Comes before the bracket stack check: in "A(1))" the first ')' ends the value of A,
            // and only the next one can close a '(' opened by ReadOpen.
            if (c == ')' && lastSpecial == '(') {
                done = true;
                continue;
            }
            // Ends the last value even without a delimiter, such as the 5 in "{5}". The bracket is
            // only marked here and stays on the stack until ReadClose or SkipBlock pops it; while
            // marked, it cannot be closed a second time.
            if (!brackets_.empty() && !brackets_.back().closed && c == CloserOf(brackets_.back().opener)) {
                brackets_.back().closed = true;
                done = true;
                continue;
            }
            if (c == '{') {
                done = true;
                result = '{';
                openPending_ = true;
                continue;
            }
            if (c == '\'') {
                inSingleQuotes = !inSingleQuotes;
                token += c;
                hasContent = true;
                continue;
            }
            // Delimiters are kept between single quotes and after an open '(', so Name(a b) has
            // the value "a b".
            if (!inSingleQuotes && IsDelimiter(c) && lastSpecial != '(') {
                done = true;
                continue;
            }
        }
        token += c;
        hasContent = true;
        if ((c == '(' || c == ')' || c == '=') && !inQuotes) {
            seenSpecial = true;
            lastSpecial = c;
        }
    }

    checkLength();
    if (!token.empty()) {
        // The order matters. The split comes first so that a named value also gets the next two
        // steps. The define prefix is tested while quotes are still on, so quoted text that starts
        // with the prefix is not resolved. Either step may leave the token empty, hence the
        // repeated checks.
        if (VoIsLetter(token[0]) && seenSpecial) SplitNameValue(token, name);
        if (!token.empty() && token[0] == definePrefix_) ResolveDefine(token);
        if (!token.empty() && IsQuote(token[0])) StripQuotes(token);
    }
    return result;
}

// Receives the token without its final ')': Name(12) arrives as "Name(12" and gives Name and 12.
// Brackets inside double quotes belong to the value, so Name("a(b)") gives "a(b)", still quoted. A
// caller that passes no name still gets the bare value.
void VoParserText::SplitNameValue(VoString& token, VoString* name) {
    VoString namePart;
    VoString valuePart;
    bool inValue = false;
    bool inQuotes = false;
    for (char c : token) {
        if (!inQuotes) {
            if (c == '(' || c == '=') {
                inValue = true;  // the first switches to the value; later ones are dropped
                continue;
            }
            if (c == ')') break;
        }
        if (inValue) {
            if (c == '"') inQuotes = !inQuotes;
            valuePart += c;
        } else {
            namePart += c;
        }
    }
    token = valuePart;
    if (name) *name = namePart;
}

// Keeps only what stands between quotes and drops anything outside them: "ab"cd"ef" becomes abef.
void VoParserText::StripQuotes(VoString& token) const {
    VoString inside;
    bool inQuotes = false;
    for (char c : token) {
        if (IsQuote(c))
            inQuotes = !inQuotes;
        else if (inQuotes)
            inside += c;
    }
    token = inside;
}

// ---- reads

VoString VoParserText::ReadValueToken(VoString* name) {
    VoString token;
    NextToken(token, name);
    return token;
}

bool VoParserText::ReadBool(VoString* name) {
    return TokenToBool(ReadValueToken(name));
}
int8_t VoParserText::ReadChar(VoString* name) {
    return TokenToChar(ReadValueToken(name));
}
// A leading letter stands for its character code, so A and 65 both give 65. A digit is read as a
// number: 7 gives 7, not the code of the character.
uint8_t VoParserText::ReadUChar(VoString* name) {
    const VoString t = ReadValueToken(name);
    if (!t.empty() && VoIsLetter(t[0])) return static_cast<uint8_t>(t[0]);
    return static_cast<uint8_t>(ParseUnsigned(t));
}
int16_t VoParserText::ReadInt16(VoString* name) {
    return TokenToInt16(ReadValueToken(name));
}
uint16_t VoParserText::ReadUInt16(VoString* name) {
    // The cast wraps modulo 65536, so a parsed -1 becomes 65535.
    return static_cast<uint16_t>(ParseSigned(ReadValueToken(name)));
}
int32_t VoParserText::ReadInt32(VoString* name) {
    return TokenToInt32(ReadValueToken(name));
}
uint32_t VoParserText::ReadUInt32(VoString* name) {
    return TokenToUInt32(ReadValueToken(name));
}
float VoParserText::ReadFloat(VoString* name) {
    return TokenToFloat(ReadValueToken(name));
}
double VoParserText::ReadDouble(VoString* name) {
    return TokenToDouble(ReadValueToken(name));
}
VoString VoParserText::ReadString(VoString* name) {
    return ReadValueToken(name);
}
char VoParserText::ReadToken(VoString& token, VoString* name) {
    return NextToken(token, name);
}

// Packs four characters with the first in the highest byte: abcd gives 0x61626364. Short codes are
// filled with zero bytes, so A gives 0x41000000. Single quotes are still in the token, since
// NextToken strips only double ones; '' and an empty token give 0.
VoID VoParserText::ReadID(VoString* name) {
    const VoString t = ReadValueToken(name);
    if (t.empty()) return 0;
    auto fourFrom = [&t](size_t first) {
        VoID v = 0;
        for (size_t i = first; i < first + 4; ++i)
            v = (v << 8) | (i < t.size() ? static_cast<uint8_t>(t[i]) : 0u);
        return v;
    };
    if (t[0] == '\'') {
        if (t.size() == 1 || t[1] == '\'') return 0;
        return fourFrom(1);
    }
    if (VoIsLetter(t[0])) return fourFrom(0);
    return ParseNumberedID(t);
}

// Bypasses the tokenizer and skips anything that is not a hex digit, so line breaks between digits
// do no harm. If the data ends after one digit, that digit becomes the last byte: "41B" gives 0x41
// and 0x0B. The result may be less than count.
uint32_t VoParserText::ReadBytes(void* buffer, uint32_t count) {
    auto* out = static_cast<uint8_t*>(buffer);
    uint32_t delivered = 0;
    for (uint32_t i = 0; i < count; ++i) {
        int digits[2];
        int seen = 0;
        char c = 0;
        while (seen < 2 && ReadRaw(&c, 1) == 1) {
            const int h = VoHexValue(c);
            if (h >= 0) digits[seen++] = h;
        }
        if (seen == 0) break;
        out[i] = static_cast<uint8_t>(seen == 2 ? digits[0] * 16 + digits[1] : digits[0]);
        ++delivered;
        if (seen < 2) break;
    }
    return delivered;
}

// With a brace pending, NextToken has already consumed it and delivered the name before it, so
// nothing is read and text stays empty. Otherwise raw characters are read up to an opener and the
// non-delimiters among them collected. False means the data ended first.
bool VoParserText::ReadOpen(VoString* text) {
    if (text) text->clear();
    if (openPending_) {
        PushOpen('{');
        return true;
    }
    char c = 0;
    while (ReadRaw(&c, 1) == 1) {
        if (openers_.find(c) != VoString::npos) {
            PushOpen(c);
            return true;
        }
        if (text && !IsDelimiter(c)) *text += c;
    }
    return false;
}

void VoParserText::PushOpen(char bracket) {
    openPending_ = false;
    VoParser::PushOpen(bracket);
}

// Reads no input; it only pops a bracket that NextToken has marked as closed, so callers alternate
// the two. With no bracket open it answers true, which ends a loop waiting for the close.
bool VoParserText::ReadClose() {
    if (brackets_.empty()) return true;
    if (brackets_.back().closed) {
        brackets_.pop_back();
        return true;
    }
    return false;
}

void VoParserText::SkipBlock() {
    const size_t base = brackets_.size();
    if (!ReadOpen(nullptr)) return;
    // Only braces are skipped as a block. For another opener just the stack entry is undone, and
    // what follows it is left to be read.
    if (brackets_.back().opener != '{') {
        brackets_.pop_back();
        return;
    }
    VoString token;
    while (brackets_.size() > base && !endOfInput_) {
        // Nested braces are pushed so that their closers are not taken for the outer one: in "{a
        // {b} c}" the first '}' pops the inner brace and the second brings the stack back to base.
        if (NextToken(token, nullptr) == '{') PushOpen('{');
        while (brackets_.size() > base && brackets_.back().closed)
            brackets_.pop_back();
    }
    // Drops brackets still open when the data ended, so the caller finds the stack no deeper than
    // before.
    brackets_.resize(std::min(brackets_.size(), base));
}

// ---- writes

void VoParserText::WriteText(const VoString& text) {
    if (!text.empty()) WriteRaw(text.data(), static_cast<uint32_t>(text.size()));
}

// Indentation replaces the delimiter on a fresh line. Elsewhere the first character of
// delimiters_, a space, is written, so the order of that string matters.
void VoParserText::WriteSeparator() {
    if (atLineStart_) {
        for (int32_t i = 0; i < indentLevel_; ++i)
            WriteText(indentString_);
        atLineStart_ = false;
    } else {
        WriteRaw(&delimiters_[0], 1);
    }
}

void VoParserText::WriteNamed(const VoString& text, const char* name) {
    if (!name) {
        WriteText(text);
        return;
    }
    WriteText(VoString(name) + "(" + text + ")");
}

void VoParserText::WriteValue(const VoString& text, const char* name, bool separate) {
    if (separate) WriteSeparator();
    WriteNamed(text, name);
}

void VoParserText::WriteBool(bool value, const char* name, bool separate) {
    WriteValue(value ? "Y" : "N", name, separate);
}

// Only letters are written as characters. The code 55, which is the digit 7, goes out as 55,
// because a bare 7 would read back as the number 7.
void VoParserText::WriteChar(int8_t value, const char* name, bool separate) {
    const char c = static_cast<char>(value);
    WriteValue(VoIsLetter(c) ? VoString(1, c) : std::to_string(static_cast<int>(value)), name, separate);
}

void VoParserText::WriteUChar(uint8_t value, const char* name, bool separate) {
    const char c = static_cast<char>(value);
    WriteValue(VoIsLetter(c) ? VoString(1, c) : std::to_string(static_cast<unsigned>(value)), name, separate);
}

void VoParserText::WriteInt16(int16_t value, const char* name, bool separate) {
    WriteValue(std::to_string(value), name, separate);
}
void VoParserText::WriteUInt16(uint16_t value, const char* name, bool separate) {
    WriteValue(std::to_string(value), name, separate);
}
void VoParserText::WriteInt32(int32_t value, const char* name, bool separate) {
    WriteValue(std::to_string(value), name, separate);
}
void VoParserText::WriteUInt32(uint32_t value, const char* name, bool separate) {
    WriteValue(std::to_string(value), name, separate);
}

void VoParserText::TrimTrailingZeros(VoString& text) {
    // Without a point the zeros are part of the number, as in 100, and with an exponent they may
    // belong to it, as in 1.5e10.
    if (text.find('.') == VoString::npos || text.find_first_of("eE") != VoString::npos) return;
    while (!text.empty()) {
        const char c = text.back();
        if (c == '0') {
            text.pop_back();
        } else {
            // The loop stops at the point, so 2.500000 becomes 2.5 and 100.000000 becomes 100.
            if (c == '.') text.pop_back();
            break;
        }
    }
}

VoString VoParserText::FormatDecimal(double value) {
    // Infinities and not-a-number have no text form the reader understands: they are written as 0.
    if (!std::isfinite(value)) value = 0;
    // The largest double has 309 digits before the point; with sign, point, six decimals and the
    // final zero byte that is 318 characters. Six decimals are kept, so 0.0000004 is written as 0.
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%f", value);
    VoString text = buffer;
    TrimTrailingZeros(text);
    return text;
}

void VoParserText::WriteFloat(float value, const char* name, bool separate) {
    WriteValue(FormatDecimal(value), name, separate);
}
void VoParserText::WriteDouble(double value, const char* name, bool separate) {
    WriteValue(FormatDecimal(value), name, separate);
}

void VoParserText::WriteString(const VoString& value, const char* name, bool separate) {
    VoString text = value;
    // Done before NeedsQuotes, which must judge the text as it will be written: "ab" with its
    // double quotes becomes 'ab' and can then stay bare.
    for (char& c : text)
        if (IsQuote(c)) c = '\'';
    if (NeedsQuotes(text, name != nullptr)) text = quotes_[0] + text + quotes_[0];
    WriteValue(text, name, separate);
}

// Chooses a form that ReadID turns back into the same value: 0x61626364 is written as abcd,
// 0x61623132 as 'ab12' and 0x41000000 as 1090519040. The single quotes let a code that starts with
// a digit, such as '12ab', be told from a number.
void VoParserText::WriteID(VoID value, const char* name, bool separate) {
    const char c[4] = {static_cast<char>(value >> 24), static_cast<char>(value >> 16),
                       static_cast<char>(value >> 8), static_cast<char>(value)};
    VoString text;
    const bool allLetters = VoIsLetter(c[0]) && VoIsLetter(c[1]) && VoIsLetter(c[2]) && VoIsLetter(c[3]);
    const bool allAlnum = VoIsLetterOrDigit(c[0]) && VoIsLetterOrDigit(c[1]) && VoIsLetterOrDigit(c[2]) &&
                          VoIsLetterOrDigit(c[3]);
    if (value == 0)
        text = "''";
    else if (allLetters)
        text.assign(c, 4);
    else if (allAlnum)
        text = "'" + VoString(c, 4) + "'";
    else
        // Unsigned, which every reader takes back as it was. A lone letter would be ambiguous: members
        // read A as 65, ReadID as 'A' in the first byte, so whichever way it was meant, one read is wrong.
        text = std::to_string(value);
    WriteValue(text, name, separate);
}

// Puts 40 bytes on a line as 80 digits, so 100 bytes take lines of 40, 40 and 20. The lines are
// not indented, since WriteText adds no separator. Without separate the first one continues the
// current line; a count of 0 writes nothing.
uint32_t VoParserText::WriteBytes(const void* data, uint32_t count, bool separate) {
    static const char kHex[] = "0123456789ABCDEF";
    const auto* bytes = static_cast<const uint8_t*>(data);
    VoString line;
    for (uint32_t start = 0; start < count; start += 40) {
        if (start != 0 || separate) NewLine();
        const uint32_t end = std::min(count, start + 40);
        line.clear();
        for (uint32_t i = start; i < end; ++i) {
            line += kHex[bytes[i] >> 4];
            line += kHex[bytes[i] & 15];
        }
        WriteText(line);
    }
    if (count > 0) NewLine();
    return count;
}

void VoParserText::WriteObject(VoStreamable& object) {
    WriteString(object.ClassName(), nullptr, true);
    if (stream_) object.WriteTo(*stream_);
    NewLine();
}

// The indentation is not written here but by the next WriteSeparator, so a change of Indent in
// between still applies to the new line.
void VoParserText::NewLine() {
    WriteText("\r\n");
    atLineStart_ = true;
}

void VoParserText::WriteSpace() {
    WriteText(" ");
}

void VoParserText::Indent(int32_t delta) {
    indentLevel_ += delta;
    // Surplus outdents are forgotten, not owed: after one too many, the next Indent(1) gives level
    // 1.
    if (indentLevel_ < 0) indentLevel_ = 0;
}

void VoParserText::WriteOpen(const char* name, char bracket) {
    WriteSeparator();
    if (name) WriteText(name);
    WriteRaw(&bracket, 1);
}

void VoParserText::WriteComma() {
    WriteText(",");
}

void VoParserText::WriteClose(char bracket) {
    // Indents a bracket that stands on its own line. In mid-line no space is added, so a caller
    // that wants one calls WriteSpace first.
    if (atLineStart_) WriteSeparator();
    WriteRaw(&bracket, 1);
}

void UseTextEncoding(VoStream& stream) {
    // An existing text parser is kept, and with it its indent level and open brackets.
    if (stream.GetParser() && stream.GetParser()->IsTextEncoding()) return;
    VoSmartPtr<VoParser> parser(new VoParserText(&stream));
    stream.SetParser(parser.Get());
}
