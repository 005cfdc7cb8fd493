/*
 * Moves typed values between a stream and their binary form, and turns text tokens into values.
 * Reads and writes end in ReadRaw and WriteRaw; integers and codes pass through ReadOrdered and
 * WriteOrdered first, which swap bytes when file and host order differ. ReadRaw also stops at the
 * innermost span, so members cannot read beyond their entry. Objects are stored as a class name
 * followed by their own data, and ReadObjectChecked makes them through the class registry.
 * Brackets, spans and nesting depth are state of the parser and must be pushed and popped in
 * pairs.
 */
#include "core/streaming/VoParser.h"

#include <algorithm>
#include <cstring>

#include "core/registry/ClassRegistry.h"
#include "core/streaming/VoCharacters.h"
#include "core/streaming/VoStream.h"
#include "platform/CP_BaseException.h"

namespace {

// Gives 1 when the low byte of a 16-bit 1 comes first in memory (little-endian), else 0. The file
// order uses the same coding, so its default of 0 means big-endian.
uint8_t MeasureHostOrder() {
    const uint16_t one = 1;
    uint8_t first;
    std::memcpy(&first, &one, 1);
    return first != 0 ? 1 : 0;
}

// Collects digits and skips other characters, wrapping at 32 bits: "0x1F" gives 31, "1 234" gives
// 1234, and "-12" gives 12 with negative set. A minus counts anywhere in a decimal token but is
// ignored in a hexadecimal one.
uint32_t ParseMagnitude(const VoString& token, bool& negative) {
    uint32_t value = 0;
    negative = false;
    if (token.size() >= 2 && token[0] == '0' && token[1] == 'x') {
        for (size_t i = 2; i < token.size(); ++i) {
            const int h = VoHexValue(token[i]);
            if (h >= 0) value = value * 16u + static_cast<uint32_t>(h);
        }
        return value;
    }
    for (char c : token) {
        if (VoIsDigit(c))
            value = value * 10u + static_cast<uint32_t>(c - '0');
        else if (c == '-')
            negative = true;
    }
    return value;
}

}  // namespace

VoParser::VoParser(VoStream* stream) : hostByteOrder_(MeasureHostOrder()), stream_(stream) {}

uint32_t VoParser::ReadRaw(void* buffer, uint32_t count) {
    if (!stream_) return 0;
    if (!spanEnds_.empty()) {
        const uint32_t at = stream_->GetPosition();
        const uint32_t end = spanEnds_.back();
        // Position 90 in a span ending at 100 cuts a request for 20 bytes to 10. The comparison
        // comes first because end - at would wrap once the position is past the end.
        count = at >= end ? 0 : std::min(count, end - at);
        if (count == 0) return 0;
    }
    return stream_->ReadRaw(buffer, count);
}

uint32_t VoParser::WriteRaw(const void* data, uint32_t count) {
    return stream_ ? stream_->WriteRaw(data, count) : 0;
}

// The size must not exceed the 8 bytes of the local buffer. With the default file order,
// 0x12345678 is stored as 12 34 56 78 on either kind of host.
void VoParser::WriteOrdered(const void* value, uint32_t size) {
    uint8_t bytes[8];
    std::memcpy(bytes, value, size);
    if (fileByteOrder_ != hostByteOrder_) std::reverse(bytes, bytes + size);
    WriteRaw(bytes, size);
}

void VoParser::ReadOrdered(void* value, uint32_t size) {
    // Zeroed first, so a read that delivers nothing yields 0 and not stack contents.
    uint8_t bytes[8] = {};
    ReadRaw(bytes, size);
    if (fileByteOrder_ != hostByteOrder_) std::reverse(bytes, bytes + size);
    std::memcpy(value, bytes, size);
}

// ---- binary reads

bool VoParser::ReadBool(VoString*) {
    return ReadValue<uint8_t>(false) != 0;
}
int8_t VoParser::ReadChar(VoString*) {
    return ReadValue<int8_t>(false);
}
uint8_t VoParser::ReadUChar(VoString*) {
    return ReadValue<uint8_t>(false);
}
int16_t VoParser::ReadInt16(VoString*) {
    return ReadValue<int16_t>(true);
}
uint16_t VoParser::ReadUInt16(VoString*) {
    return ReadValue<uint16_t>(true);
}
int32_t VoParser::ReadInt32(VoString*) {
    return ReadValue<int32_t>(true);
}
uint32_t VoParser::ReadUInt32(VoString*) {
    return ReadValue<uint32_t>(true);
}
float VoParser::ReadFloat(VoString*) {
    return ReadValue<float>(false);
}
double VoParser::ReadDouble(VoString*) {
    return ReadValue<double>(false);
}

// Reads a 16-bit length and then that many bytes. The string shrinks to the bytes delivered and is
// cut at its first zero byte, though the stream has still moved past the whole stored length.
VoString VoParser::ReadString(VoString* name) {
    const uint16_t length = ReadUInt16(name);
    VoString s(length, '\0');
    const uint32_t got = length ? ReadRaw(s.data(), length) : 0;
    s.resize(got);
    const size_t zero = s.find('\0');
    if (zero != VoString::npos) s.resize(zero);
    return s;
}

uint32_t VoParser::ReadBytes(void* buffer, uint32_t count) {
    return ReadRaw(buffer, count);
}

VoID VoParser::ReadID(VoString*) {
    return ReadValue<VoID>(true);
}

// A binary token is an ordinary string whose last character may be the opener: "Body{" gives
// "Body" and returns '{'. The bracket is not pushed here; that is left to the caller.
char VoParser::ReadToken(VoString& token, VoString* name) {
    token = ReadString(nullptr);
    if (name) name->clear();
    if (!token.empty() && token.back() == '{') {
        token.pop_back();
        return '{';
    }
    return 0;
}

// ---- binary writes

void VoParser::WriteBool(bool value, const char*, bool) {
    // Stored as exactly one byte, 1 or 0, whatever size the platform gives bool.
    const uint8_t b = value ? 1 : 0;
    WriteRaw(&b, 1);
}

void VoParser::WriteChar(int8_t value, const char*, bool) {
    WriteRaw(&value, 1);
}
void VoParser::WriteUChar(uint8_t value, const char*, bool) {
    WriteRaw(&value, 1);
}
void VoParser::WriteInt16(int16_t value, const char*, bool) {
    WriteOrdered(&value, 2);
}
void VoParser::WriteUInt16(uint16_t value, const char*, bool) {
    WriteOrdered(&value, 2);
}
void VoParser::WriteInt32(int32_t value, const char*, bool) {
    WriteOrdered(&value, 4);
}
void VoParser::WriteUInt32(uint32_t value, const char*, bool) {
    WriteOrdered(&value, 4);
}
void VoParser::WriteFloat(float value, const char*, bool) {
    WriteRaw(&value, 4);
}
void VoParser::WriteDouble(double value, const char*, bool) {
    WriteRaw(&value, 8);
}

void VoParser::WriteString(const VoString& value, const char*, bool) {
    // Longer strings keep their first 65,535 bytes rather than a wrapped length.
    const uint16_t length = static_cast<uint16_t>(std::min<size_t>(value.size(), 0xFFFF));
    WriteUInt16(length, nullptr, false);
    if (length) WriteRaw(value.data(), length);
}

uint32_t VoParser::WriteBytes(const void* data, uint32_t count, bool) {
    return WriteRaw(data, count);
}

void VoParser::WriteID(VoID value, const char*, bool) {
    WriteOrdered(&value, 4);
}

// ---- conversions

bool VoParser::TokenToBool(const VoString& token) {
    // Only the first character decides: "No", "0" and "false" are false, while an empty token and
    // everything else are true.
    if (token.empty()) return true;
    const char c = token[0];
    return !(c == 'N' || c == 'n' || c == '0' || c == 'F' || c == 'f');
}

int8_t VoParser::TokenToChar(const VoString& token) {
    // A leading letter stands for its own character code, so "A" gives 65, but a digit is read as
    // a number: "7" gives 7, not 55.
    if (!token.empty() && VoIsLetter(token[0])) return static_cast<int8_t>(token[0]);
    return static_cast<int8_t>(ParseSigned(token));
}

uint8_t VoParser::TokenToUChar(const VoString& token) {
    return static_cast<uint8_t>(TokenToChar(token));
}
int16_t VoParser::TokenToInt16(const VoString& token) {
    return static_cast<int16_t>(ParseSigned(token));
}
uint16_t VoParser::TokenToUInt16(const VoString& token) {
    return static_cast<uint16_t>(ParseUnsigned(token));
}
int32_t VoParser::TokenToInt32(const VoString& token) {
    return ParseSigned(token);
}
uint32_t VoParser::TokenToUInt32(const VoString& token) {
    return ParseUnsigned(token);
}
float VoParser::TokenToFloat(const VoString& token) {
    return static_cast<float>(ParseDecimal(token));
}
double VoParser::TokenToDouble(const VoString& token) {
    return ParseDecimal(token);
}

// Packs up to four characters into a code, the first one highest. "'AB'" and "AB" both give
// 0x4142, since quotes are left out in the quoted form. Tokens starting with neither a quote nor a
// letter are read as numbers.
VoID VoParser::TokenToID(const VoString& token) {
    if (token.empty()) return 0;
    VoID value = 0;
    if (token[0] == '\'') {
        if (token.size() == 1) return '\'';
        if (token[1] == '\'') return 0;
        for (size_t i = 1; i <= 4 && i < token.size(); ++i)
            if (token[i] != '\'') value = value * 256u + static_cast<uint8_t>(token[i]);
        return value;
    }
    if (VoIsLetter(token[0])) {
        for (size_t i = 0; i < 4 && i < token.size(); ++i)
            value = value * 256u + static_cast<uint8_t>(token[i]);
        return value;
    }
    return ParseNumberedID(token);
}

// Unlike ParseMagnitude, this knows no hexadecimal and honours a minus only at the front. "-1"
// gives 4294967295.
VoID VoParser::ParseNumberedID(const VoString& token) {
    VoID value = 0;
    for (char c : token)
        if (VoIsDigit(c)) value = value * 10u + static_cast<uint32_t>(c - '0');
    return !token.empty() && token[0] == '-' ? 0u - value : value;
}

// Steps over one comma per index. For "a,b,c" and index 1, start becomes 2 and end 3, giving "b".
// An empty field and an absent one look the same; CountFields tells them apart.
VoString VoParser::GetField(const VoString& token, uint32_t index) {
    size_t start = 0;
    for (uint32_t i = 0; i < index; ++i) {
        const size_t comma = token.find(',', start);
        if (comma == VoString::npos) return VoString();
        start = comma + 1;
    }
    const size_t end = token.find(',', start);
    return token.substr(start, end == VoString::npos ? VoString::npos : end - start);
}

uint32_t VoParser::CountFields(const VoString& token) {
    if (token.empty()) return 0;
    // Empty fields count too: "a,,b" has three.
    return 1 + static_cast<uint32_t>(std::count(token.begin(), token.end(), ','));
}

int32_t VoParser::ParseSigned(const VoString& token) {
    bool negative = false;
    const uint32_t magnitude = ParseMagnitude(token, negative);
    // Negated while still unsigned, where wrapping is defined, so "-2147483648" comes out right
    // without signed overflow.
    return static_cast<int32_t>(negative ? 0u - magnitude : magnitude);
}

// The sign is dropped, not applied: "-5" gives 5.
uint32_t VoParser::ParseUnsigned(const VoString& token) {
    bool negative = false;
    return ParseMagnitude(token, negative);
}

// Builds the number in one pass, ignoring characters it does not know, such as '+'. For "-1.25e2"
// the value grows to 1.25, the exponent to 2 and the power to 100, giving -125.
double VoParser::ParseDecimal(const VoString& token) {
    double value = 0;
    double scale = 0.1;
    int exponent = 0;
    bool inFraction = false;
    bool inExponent = false;
    bool negative = false;
    bool negativeExponent = false;
    for (char c : token) {
        if (VoIsDigit(c)) {
            const int digit = c - '0';
            if (inExponent) {
                // Digits are no longer added once the exponent reaches 100000, which keeps the int
                // from overflowing on long input.
                if (exponent < 100000) exponent = exponent * 10 + digit;
            } else if (inFraction) {
                value += digit * scale;
                scale *= 0.1;
            } else {
                value = value * 10 + digit;
            }
        } else if (c == '.') {
            inFraction = true;
            scale = 0.1;
        } else if (c == 'e' || c == 'E') {
            inExponent = true;
        } else if (c == '-') {
            if (inExponent)
                negativeExponent = !negativeExponent;
            else
                negative = !negative;
        }
    }
    double result = value;
    if (exponent != 0) {
        double power = 1;
        // Stopping near 1e308 limits a huge exponent to about three hundred rounds.
        for (int i = 0; i < exponent && power != 0 && power < 1e308; ++i)
            power *= 10;
        result = negativeExponent ? value / power : value * power;
    }
    return negative ? -result : result;
}

// ---- objects

VoStreamable* VoParser::ReadObject() {
    return ReadObjectChecked(nullptr);
}

// Returns a new object owned by the caller, or null for an empty name, an unknown class or a
// refused object. The check sees the object as the factory made it, before any of its data is
// read.
VoStreamable* VoParser::ReadObjectChecked(const ObjectCheck& accept) {
    const VoString name = ReadString(nullptr);
    if (name.empty()) return nullptr;
    const ClassRegistry::Factory factory = ClassRegistry::Instance().Find(name);
    if (!factory) {
        ++unknownClasses_;
        lastUnknownClass_ = name;
        // Without a check the stream stays just after the class name.
        if (accept) SkipBlock();
        return nullptr;
    }
    VoStreamable* object = factory();
    if (!object) return nullptr;
    if (accept && !accept(*object)) {
        object->Release();
        SkipBlock();
        return nullptr;
    }
    // The depth counts reads in progress on this parser, so 128 nested objects pass and the 129th
    // throws. The object is released first because the caller never receives it.
    if (objectDepth_ >= kMaxObjectDepth) {
        object->Release();
        throw CP_RuntimeException("objects nest deeper than any stored file", __FILE__, __LINE__);
    }
    // A reader that throws must not leak the half-read object.
    ++objectDepth_;
    try {
        if (stream_) object->ReadFrom(*stream_);
    } catch (...) {
        // The depth is restored here as well, or each failed read would use up a level for good.
        --objectDepth_;
        object->Release();
        throw;
    }
    --objectDepth_;
    return object;
}

// Writes the name and then the body, the order ReadObjectChecked expects.
void VoParser::WriteObject(VoStreamable& object) {
    WriteString(object.ClassName(), nullptr, true);
    NewLine();
    if (stream_) object.WriteTo(*stream_);
}

// ---- brackets

void VoParser::WriteOpen(const char*, char bracket) {
    WriteRaw(&bracket, 1);
}

void VoParser::WriteComma() {
    const char comma = ',';
    WriteRaw(&comma, 1);
}

void VoParser::ReadComma() {
    char comma = 0;
    ReadRaw(&comma, 1);
}

void VoParser::WriteClose(char bracket) {
    WriteRaw(&bracket, 1);
}

// Takes whatever byte comes next as the opener without checking that it is a bracket.
bool VoParser::ReadOpen(VoString* text) {
    if (text) text->clear();
    char b = 0;
    if (ReadRaw(&b, 1) != 1) return false;
    PushOpen(b);
    return true;
}

void VoParser::PushOpen(char bracket) {
    brackets_.push_back({bracket, false});
}

// With no bracket open, the next byte is consumed and the answer is true, even at the end of the
// data. Otherwise a mismatch, including the end of the data, returns false and keeps the bracket
// open.
bool VoParser::ReadClose() {
    const bool expecting = !brackets_.empty();
    const char expected = expecting ? CloserOf(brackets_.back().opener) : 0;
    const uint32_t at = stream_ ? stream_->GetPosition() : 0;
    char b = 0;
    const uint32_t got = ReadRaw(&b, 1);
    if (expecting && b != expected) {
        // Steps back only when a byte was really taken, so the next read sees it again.
        if (got) stream_->SetPosition(at);
        return false;
    }
    if (expecting) brackets_.pop_back();
    return true;
}

void VoParser::SkipBlock() {
    if (stream_ && !spanEnds_.empty()) stream_->SetPosition(spanEnds_.back());
}

// The end is a stream position, not a length. Since no span may reach past its parent, the
// innermost end is always the tightest, and ReadRaw needs to test only that one. An equal end is
// allowed.
void VoParser::PushSpanEnd(uint32_t end) {
    if (spanEnds_.size() >= kMaxSpanDepth)
        throw CP_RuntimeException("binary data nests deeper than any stored object", __FILE__, __LINE__);
    if (!spanEnds_.empty() && end > spanEnds_.back())
        throw CP_RuntimeException("binary entry reaches past the one around it", __FILE__, __LINE__);
    spanEnds_.push_back(end);
}

// Leaves the stream where it is; a reader that must land on the span's end calls SkipBlock before
// this.
void VoParser::PopSpanEnd() {
    if (!spanEnds_.empty()) spanEnds_.pop_back();
}

char VoParser::CloserOf(char opener) {
    switch (opener) {
        case '(':
            return ')';
        case '[':
            return ']';
        case '{':
            return '}';
        default:
            // Any other opener closes itself, as a quote does.
            return opener;
    }
}

// ---- defines

void VoParser::AddDefine(const VoString& name, const VoString& value) {
    defines_.push_back({name, value});
}

// At most one prefix character is removed, so "#size" and "size" find the same entry. The
// replacement is not looked up again, and with duplicate names the earliest added wins.
bool VoParser::ResolveDefine(VoString& token) const {
    const VoString key = (!token.empty() && token[0] == definePrefix_) ? token.substr(1) : token;
    for (const DefineEntry& d : defines_) {
        if (d.name == key) {
            token = d.value;
            return true;
        }
    }
    return false;
}

// Replaces this parser's own defines instead of adding to them, and takes over the prefix they are
// used with.
void VoParser::CopyDefines(const VoParser& other) {
    definePrefix_ = other.definePrefix_;
    defines_ = other.defines_;
}

// The parser keeps only a plain pointer to the stream, so it must not be used once the stream is
// gone.
void UseBinaryEncoding(VoStream& stream) {
    VoSmartPtr<VoParser> parser(new VoParser(&stream));
    stream.SetParser(parser.Get());
}
