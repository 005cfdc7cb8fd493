// The byte channel every serialised thing passes through. The stream decides where bytes go; its encoder
// (VoParser, binary from construction on) decides what typed values look like, and every typed read and
// write is forwarded to it one to one.
#pragma once

#include <cstdint>
#include <vector>

#include "core/VoTypes.h"
#include "core/streaming/VoParser.h"
#include "core/streaming/VoStreamable.h"
#include "platform/VoSmartPtr.h"

// The largest size a reader accepts from data before allocating for it.
inline constexpr uint64_t kVoMaxStreamedSize = uint64_t(1) << 30;

class VoStream : public VoStreamable {
public:
    VoStream();
    ~VoStream() override;
    VoStream(const VoStream&) = delete;
    VoStream& operator=(const VoStream&) = delete;

    virtual bool IsOpen() const = 0;
    virtual bool CanWrite() const = 0;
    virtual bool CanRead() const = 0;
    virtual bool IsUsable() const = 0;
    // Both stream kinds position freely.
    virtual bool CanSeek() const { return true; }
    virtual void GetPath(VoString& path) const = 0;
    virtual void GetName(VoString& name) const = 0;
    virtual uint32_t GetPosition() = 0;
    virtual bool SetPosition(uint32_t offset) = 0;
    virtual uint32_t GetLength() = 0;
    // At the end of the data, or of the bounded span the encoder reads in (VoParser::PushSpanEnd).
    bool AtEnd() { return GetPosition() >= DataEnd(); }
    // The bytes from the position to the end of the data or of the span.
    uint32_t BytesLeft();
    // The first max(count, 40) bytes of the data, zero-filled past its end; the position is kept.
    virtual const uint8_t* Peek(uint32_t count);
    virtual void Close() = 0;

    // Returns the number of bytes moved.
    virtual uint32_t ReadRaw(void* destination, uint32_t count) = 0;
    virtual uint32_t WriteRaw(const void* source, uint32_t count) = 0;

    // Whether a size just read from the data may be allocated: at most kVoMaxStreamedSize and no more
    // than the bytes left in the stream (or in the encoder's span).
    bool IsPlausibleSize(uint64_t bytes);

    float GetVersion() const { return version_; }
    void SetVersion(float version) { version_ = version; }
    void SetByteOrder(uint8_t order) { parser_->SetFileByteOrder(order); }
    // Installs another encoder (adds a reference); it takes the old one's defines.
    void SetParser(VoParser* parser);
    VoParser* GetParser() const { return parser_.Get(); }
    void SetStreamName(const VoString& name) { streamName_ = name; }
    const VoString& StreamName() const { return streamName_; }
    void BeginRead() {}
    void EndRead() {}
    uint8_t GetFlag(int index) const { return flags_[index & 1]; }
    void SetFlag(int index, uint8_t value) { flags_[index & 1] = value; }
    // The compression flag the image stream form writes under "Compress".
    uint8_t GetCompressFlag() const { return flags_[1]; }
    void SetCompressFlag(uint8_t value) { flags_[1] = value; }

    // The encoder operations, forwarded.
    bool ReadBool(VoString* name = nullptr) { return parser_->ReadBool(name); }
    int8_t ReadChar(VoString* name = nullptr) { return parser_->ReadChar(name); }
    uint8_t ReadUChar(VoString* name = nullptr) { return parser_->ReadUChar(name); }
    int16_t ReadInt16(VoString* name = nullptr) { return parser_->ReadInt16(name); }
    uint16_t ReadUInt16(VoString* name = nullptr) { return parser_->ReadUInt16(name); }
    int32_t ReadInt32(VoString* name = nullptr) { return parser_->ReadInt32(name); }
    uint32_t ReadUInt32(VoString* name = nullptr) { return parser_->ReadUInt32(name); }
    float ReadFloat(VoString* name = nullptr) { return parser_->ReadFloat(name); }
    double ReadDouble(VoString* name = nullptr) { return parser_->ReadDouble(name); }
    VoString ReadString(VoString* name = nullptr) { return parser_->ReadString(name); }
    uint32_t ReadBytes(void* buffer, uint32_t count) { return parser_->ReadBytes(buffer, count); }
    VoID ReadID(VoString* name = nullptr) { return parser_->ReadID(name); }
    char ReadToken(VoString& token, VoString* name = nullptr) { return parser_->ReadToken(token, name); }
    void WriteBool(bool v, const char* name = nullptr, bool separate = true) {
        parser_->WriteBool(v, name, separate);
    }
    void WriteChar(int8_t v, const char* name = nullptr, bool separate = true) {
        parser_->WriteChar(v, name, separate);
    }
    void WriteUChar(uint8_t v, const char* name = nullptr, bool separate = true) {
        parser_->WriteUChar(v, name, separate);
    }
    void WriteInt16(int16_t v, const char* name = nullptr, bool separate = true) {
        parser_->WriteInt16(v, name, separate);
    }
    void WriteUInt16(uint16_t v, const char* name = nullptr, bool separate = true) {
        parser_->WriteUInt16(v, name, separate);
    }
    void WriteInt32(int32_t v, const char* name = nullptr, bool separate = true) {
        parser_->WriteInt32(v, name, separate);
    }
    void WriteUInt32(uint32_t v, const char* name = nullptr, bool separate = true) {
        parser_->WriteUInt32(v, name, separate);
    }
    void WriteFloat(float v, const char* name = nullptr, bool separate = true) {
        parser_->WriteFloat(v, name, separate);
    }
    void WriteDouble(double v, const char* name = nullptr, bool separate = true) {
        parser_->WriteDouble(v, name, separate);
    }
    void WriteString(const VoString& v, const char* name = nullptr, bool separate = true) {
        parser_->WriteString(v, name, separate);
    }
    uint32_t WriteBytes(const void* data, uint32_t count, bool separate = true) {
        return parser_->WriteBytes(data, count, separate);
    }
    void WriteID(VoID v, const char* name = nullptr, bool separate = true) {
        parser_->WriteID(v, name, separate);
    }
    VoStreamable* ReadObject() { return parser_->ReadObject(); }
    void WriteObject(VoStreamable& object) { parser_->WriteObject(object); }
    void NewLine() { parser_->NewLine(); }
    void WriteSpace() { parser_->WriteSpace(); }
    void Indent(int32_t delta) { parser_->Indent(delta); }
    void WriteOpen(const char* name, char bracket) { parser_->WriteOpen(name, bracket); }
    void WriteComma() { parser_->WriteComma(); }
    void ReadComma() { parser_->ReadComma(); }
    void WriteClose(char bracket) { parser_->WriteClose(bracket); }
    bool ReadOpen(VoString* text = nullptr) { return parser_->ReadOpen(text); }
    bool ReadClose() { return parser_->ReadClose(); }
    void PushOpen(char bracket) { parser_->PushOpen(bracket); }

    // Aliases other subsystems call.
    uint8_t ReadUInt8(VoString* name = nullptr) { return ReadUChar(name); }
    void WriteUInt8(uint8_t v, const char* name = nullptr, bool separate = true) {
        WriteUChar(v, name, separate);
    }

protected:
    // Opens a closed stream for reading, for Peek.
    virtual void OpenForPeek() = 0;

private:
    uint32_t DataEnd();

    std::vector<uint8_t> peek_;
    VoString streamName_;
    float version_ = 1.31f;
    uint8_t flags_[2] = {0, 0};
    VoSmartPtr<VoParser> parser_;
};
