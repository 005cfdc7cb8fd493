// A stream on one file. Files opened for reading only are read through a 4096-byte read-ahead buffer,
// so the encoders' many small reads cost a memory copy each. Platform failures throw
// CP_PlfrmErrorException (-36; the OS error for positioning) to the caller.
#pragma once

#include <array>

#include "core/streaming/VoStream.h"
#include "platform/CP_File.h"
#include "platform/CP_FileSpec.h"

class VoFileStream : public VoStream {
public:
    VO_CLASS_NAME("VoFileStream")

    static constexpr uint32_t kReadAhead = 4096;

    // Closed, access read, stream name = the spec's own name.
    explicit VoFileStream(const CP_FileSpec& spec);
    ~VoFileStream() override;

    // Closes first when open; opens the existing file with os::GENERIC_READ and/or os::GENERIC_WRITE.
    void Open(uint32_t access);
    void Close() override;
    // Creates the file for reading and writing (replacing one of that name) and closes it again.
    void Create();
    bool Exists() const;

    bool IsOpen() const override { return open_; }
    bool CanWrite() const override;
    bool CanRead() const override;
    bool IsUsable() const override { return true; }
    void GetPath(VoString& path) const override { path = spec_.GetFullPath(); }
    void GetName(VoString& name) const override { name = spec_.GetName(); }
    uint32_t GetPosition() override;
    bool SetPosition(uint32_t offset) override;
    uint32_t GetLength() override { return file_.GetLength(); }
    uint32_t ReadRaw(void* destination, uint32_t count) override;
    uint32_t WriteRaw(const void* source, uint32_t count) override;

    const CP_FileSpec& GetSpec() const { return spec_; }
    uint32_t GetAccess() const { return access_; }
    // The read-ahead state: file offset of the buffer, bytes valid in it.
    uint32_t BufferStart() const { return bufferStart_; }
    uint32_t BufferFill() const { return bufferFill_; }

protected:
    void OpenForPeek() override;

private:
    bool ReadsOnly() const;
    // Reads the next block at the file's position into the buffer; false when it came short.
    bool Refill();

    CP_FileSpec spec_;
    CP_File file_;
    uint32_t access_;
    bool open_ = false;
    std::array<uint8_t, kReadAhead> buffer_{};
    uint32_t bufferStart_ = 0;
    uint32_t bufferCursor_ = 0;
    uint32_t bufferFill_ = 0;
};
