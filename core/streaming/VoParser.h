// The encoder of a stream: decides how typed values look in the data. VoParser itself is the binary
// encoding (big-endian integers and codes, floats as the machine holds them, length-prefixed strings);
// VoParserText overrides the same operations with the text encoding.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "core/VoTypes.h"
#include "platform/CP_M_ReferenceCounted.h"

class VoStream;
class VoStreamable;

class VoParser : public CP_M_ReferenceCounted {
public:
    explicit VoParser(VoStream* stream = nullptr);
    ~VoParser() override = default;

    // Typed reads: the optional name receives the member name the encoding carries (never in binary).
    virtual bool ReadBool(VoString* name);
    virtual int8_t ReadChar(VoString* name);
    virtual uint8_t ReadUChar(VoString* name);
    virtual int16_t ReadInt16(VoString* name);
    virtual uint16_t ReadUInt16(VoString* name);
    virtual int32_t ReadInt32(VoString* name);
    virtual uint32_t ReadUInt32(VoString* name);
    virtual float ReadFloat(VoString* name);
    virtual double ReadDouble(VoString* name);
    virtual VoString ReadString(VoString* name);
    // Returns the number of bytes delivered (fewer at the end of the data).
    virtual uint32_t ReadBytes(void* buffer, uint32_t count);
    virtual VoID ReadID(VoString* name);
    // Returns '{' when a '{' ended the token, else 0.
    virtual char ReadToken(VoString& token, VoString* name);

    // Typed writes: name and separator matter only to the text encoding.
    virtual void WriteBool(bool value, const char* name, bool separate);
    virtual void WriteChar(int8_t value, const char* name, bool separate);
    virtual void WriteUChar(uint8_t value, const char* name, bool separate);
    virtual void WriteInt16(int16_t value, const char* name, bool separate);
    virtual void WriteUInt16(uint16_t value, const char* name, bool separate);
    virtual void WriteInt32(int32_t value, const char* name, bool separate);
    virtual void WriteUInt32(uint32_t value, const char* name, bool separate);
    virtual void WriteFloat(float value, const char* name, bool separate);
    virtual void WriteDouble(double value, const char* name, bool separate);
    virtual void WriteString(const VoString& value, const char* name, bool separate);
    // Returns the number of bytes the stream took.
    virtual uint32_t WriteBytes(const void* data, uint32_t count, bool separate);
    virtual void WriteID(VoID value, const char* name, bool separate);

    // Conversions of a token already read; the same in both encodings.
    static bool TokenToBool(const VoString& token);
    static int8_t TokenToChar(const VoString& token);
    static uint8_t TokenToUChar(const VoString& token);
    static int16_t TokenToInt16(const VoString& token);
    static uint16_t TokenToUInt16(const VoString& token);
    static int32_t TokenToInt32(const VoString& token);
    static uint32_t TokenToUInt32(const VoString& token);
    static float TokenToFloat(const VoString& token);
    static double TokenToDouble(const VoString& token);
    static VoString TokenToString(const VoString& token) { return token; }
    static VoID TokenToID(const VoString& token);
    // The comma-separated field of the given index, empty when there are fewer fields.
    static VoString GetField(const VoString& token, uint32_t index);
    static uint32_t CountFields(const VoString& token);
    // The number parses the conversions and the text encoding share (32-bit wrap-around).
    static int32_t ParseSigned(const VoString& token);
    static uint32_t ParseUnsigned(const VoString& token);
    static double ParseDecimal(const VoString& token);
    // A code written as a number: its decimal digits, other characters skipped. Codes are written
    // unsigned; earlier files wrote those from 2^31 up as negative numbers, which a leading minus
    // turns back into the same code.
    static VoID ParseNumberedID(const VoString& token);

    // One object with its class name. ReadObject returns a new object (count 1, the caller's) or null.
    virtual VoStreamable* ReadObject();
    virtual void WriteObject(VoStreamable& object);
    // Objects nest at most kMaxObjectDepth deep: a deeper one is refused with CP_RuntimeException before
    // it is made, so that no file can exhaust the stack through nested readers.
    static constexpr int kMaxObjectDepth = 128;
    // Objects named by a file are checked before they read: one the check refuses is destroyed unread
    // and null is returned. With a check, the braced block of a refused or unknown class is skipped (text
    // encoding), so nothing inside it is taken for further objects.
    using ObjectCheck = std::function<bool(const VoStreamable&)>;
    VoStreamable* ReadObjectChecked(const ObjectCheck& accept);
    // The class names read that no class of the program answers, so that a reader can tell of what it
    // skipped: how many, and the last.
    int UnknownClasses() const { return unknownClasses_; }
    const VoString& LastUnknownClass() const { return lastUnknownClass_; }
    // Skips the next braced block (text encoding). Binary blocks carry no length of their own: there the
    // rest of the innermost bounded span is skipped, or nothing when no span is open.
    virtual void SkipBlock();

    virtual void NewLine() {}
    virtual void WriteSpace() {}
    virtual void Indent(int32_t) {}
    virtual void WriteOpen(const char* name, char bracket);
    virtual void WriteComma();
    // Consumes the comma WriteComma wrote: one byte in binary; nothing in text, where ',' ends a token.
    virtual void ReadComma();
    virtual void WriteClose(char bracket);
    // Consumes the next opener and pushes it; the optional text receives what stood before it (text
    // encoding only). False when the data ended first.
    virtual bool ReadOpen(VoString* text);
    virtual void PushOpen(char bracket);
    // True, popping it, when the next byte closes the innermost bracket. A byte that does not is left
    // unread in binary, so that loops reading up to the closer do not eat the first byte of each element.
    virtual bool ReadClose();

    virtual bool IsTextEncoding() const { return false; }

    void SetStream(VoStream* stream) { stream_ = stream; }
    VoStream* GetStream() const { return stream_; }
    void SetFileByteOrder(uint8_t order) { fileByteOrder_ = order; }
    uint8_t GetFileByteOrder() const { return fileByteOrder_; }
    uint8_t GetHostByteOrder() const { return hostByteOrder_; }

    void AddDefine(const VoString& name, const VoString& value);
    // Replaces the token ("#name" or "name") by the first define of that name; false when none matches.
    bool ResolveDefine(VoString& token) const;
    void CopyDefines(const VoParser& other);

    static char CloserOf(char opener);

    // Bounded spans of the data (the binary member entries): reads stop at the end of the innermost
    // span as at the end of the data. Spans nest at most kMaxSpanDepth deep: deeper data is refused
    // with CP_RuntimeException, as is a span that reaches past the one around it.
    static constexpr size_t kMaxSpanDepth = 512;
    void PushSpanEnd(uint32_t end);
    void PopSpanEnd();
    bool HasSpan() const { return !spanEnds_.empty(); }
    uint32_t SpanEnd() const { return spanEnds_.back(); }

    struct BracketEntry {
        char opener;
        bool closed;
    };
    const std::vector<BracketEntry>& Brackets() const { return brackets_; }

protected:
    // Raw byte moves through the bound stream; 0 when there is none.
    uint32_t ReadRaw(void* buffer, uint32_t count);
    uint32_t WriteRaw(const void* data, uint32_t count);
    // Integers and codes in the file byte order.
    void WriteOrdered(const void* value, uint32_t size);
    void ReadOrdered(void* value, uint32_t size);
    // One value of T: in the file byte order when ordered, else as the machine holds it; zero past the end.
    template <class T>
    T ReadValue(bool ordered) {
        T v{};
        if (ordered)
            ReadOrdered(&v, sizeof v);
        else
            ReadRaw(&v, sizeof v);
        return v;
    }

    struct DefineEntry {
        VoString name;
        VoString value;
    };

    uint8_t fileByteOrder_ = 0;
    uint8_t hostByteOrder_ = 0;
    std::vector<BracketEntry> brackets_;
    std::vector<uint32_t> spanEnds_;
    std::vector<DefineEntry> defines_;
    char definePrefix_ = '#';
    VoStream* stream_ = nullptr;
    int objectDepth_ = 0;
    int unknownClasses_ = 0;
    VoString lastUnknownClass_;
};

// Installs a new binary encoder on the stream, always.
void UseBinaryEncoding(VoStream& stream);
