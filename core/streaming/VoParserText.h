// The text encoding: objects as a class name and a braced block, members as Name(value), bare or
// double-quoted strings, codes as bare letters, quoted codes or numbers, Y/N, hexadecimal bytes and "//"
// comments, CR LF line ends and tab indentation.
//
// Text that comes from outside may hold '"' or "//": a comment starts only outside double quotes, and a
// string is never written with a raw '"' inside its quotes (each becomes '\''), so such text cannot change
// what a file says when it is read back.
#pragma once

#include "core/streaming/VoParser.h"

class VoParserText : public VoParser {
public:
    explicit VoParserText(VoStream* stream = nullptr);

    bool ReadBool(VoString* name) override;
    int8_t ReadChar(VoString* name) override;
    uint8_t ReadUChar(VoString* name) override;
    int16_t ReadInt16(VoString* name) override;
    uint16_t ReadUInt16(VoString* name) override;
    int32_t ReadInt32(VoString* name) override;
    uint32_t ReadUInt32(VoString* name) override;
    float ReadFloat(VoString* name) override;
    double ReadDouble(VoString* name) override;
    VoString ReadString(VoString* name) override;
    uint32_t ReadBytes(void* buffer, uint32_t count) override;
    VoID ReadID(VoString* name) override;
    char ReadToken(VoString& token, VoString* name) override;

    void WriteBool(bool value, const char* name, bool separate) override;
    void WriteChar(int8_t value, const char* name, bool separate) override;
    void WriteUChar(uint8_t value, const char* name, bool separate) override;
    void WriteInt16(int16_t value, const char* name, bool separate) override;
    void WriteUInt16(uint16_t value, const char* name, bool separate) override;
    void WriteInt32(int32_t value, const char* name, bool separate) override;
    void WriteUInt32(uint32_t value, const char* name, bool separate) override;
    void WriteFloat(float value, const char* name, bool separate) override;
    void WriteDouble(double value, const char* name, bool separate) override;
    void WriteString(const VoString& value, const char* name, bool separate) override;
    uint32_t WriteBytes(const void* data, uint32_t count, bool separate) override;
    void WriteID(VoID value, const char* name, bool separate) override;

    void WriteObject(VoStreamable& object) override;
    void NewLine() override;
    void WriteSpace() override;
    void Indent(int32_t delta) override;
    void WriteOpen(const char* name, char bracket) override;
    void WriteComma() override;
    void ReadComma() override {}
    void WriteClose(char bracket) override;
    bool ReadOpen(VoString* text) override;
    void PushOpen(char bracket) override;
    bool ReadClose() override;
    void SkipBlock() override;

    bool IsTextEncoding() const override { return true; }

    // The tokenizer: returns '{' when a '{' ended the token, else 0. That '{' stays pending: a ReadOpen
    // that comes next opens it ("Name{" reads as "Name {"); any other read drops it.
    char NextToken(VoString& token, VoString* name);
    void WriteSeparator();
    void WriteNamed(const VoString& text, const char* name);
    bool IsDelimiter(char c) const { return delimiters_.find(c) != VoString::npos; }
    bool IsQuote(char c) const { return quotes_.find(c) != VoString::npos; }
    bool AtEndOfInput() const { return endOfInput_; }

    // "%f" text with trailing zeros (and a bare '.') cut.
    static VoString FormatDecimal(double value);
    static void TrimTrailingZeros(VoString& text);

private:
    VoString ReadValueToken(VoString* name);
    void WriteText(const VoString& text);
    void WriteValue(const VoString& text, const char* name, bool separate);
    static void SplitNameValue(VoString& token, VoString* name);
    void StripQuotes(VoString& token) const;

    int32_t indentLevel_ = 0;
    VoString indentString_ = "\t";
    VoString delimiters_ = " \t,\n\r;\\";
    VoString openers_ = "{('";
    VoString quotes_ = "\"";
    bool endOfInput_ = false;
    bool openPending_ = false;
    bool atLineStart_ = true;
};

// Installs a new text encoder on the stream unless it already has one.
void UseTextEncoding(VoStream& stream);
