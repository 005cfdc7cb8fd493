// One file read and written through the operating system's handles. Every failure throws
// CP_PlfrmErrorException: -36 for creation, opening, reading, writing and size; the operating system's
// error for positioning.
#pragma once

#include <cstdint>

#include "os/OsTypes.h"
#include "platform/CP_FileSpec.h"

class CP_File {
public:
    static constexpr int32_t kFileError = -36;

    CP_File() = default;
    explicit CP_File(const CP_FileSpec& spec) : spec_(spec) {}
    static CP_File ConstructFromSpec(const CP_FileSpec& spec) { return CP_File(spec); }
    CP_File(const CP_File&) = delete;
    CP_File& operator=(const CP_File&) = delete;
    // Closes the file when open.
    virtual ~CP_File();

    // The file type and creator codes are accepted and ignored.
    virtual void CreateAt(const CP_FileSpec& spec, uint32_t access, uint32_t fileType, uint32_t creator,
                          bool replace);
    // Creates (replace: empties an existing file; otherwise fails when it exists) and closes again.
    virtual void CreateNew(uint32_t access, uint32_t fileType, uint32_t creator, bool replace);
    // Deletes the spec's file (DeleteSpecFile); failures are ignored.
    virtual void Delete();
    // Opens the existing file with the access mask (os::GENERIC_READ / GENERIC_WRITE).
    virtual void Open(uint32_t access);
    virtual void Close();
    // origin 0 start, 1 current, 2 end; returns the new position.
    virtual uint32_t SetPosition(int16_t origin, int32_t offset);
    virtual uint32_t GetPosition();
    // count in: bytes wanted; out: bytes read (0 at the end of the file). Returns true.
    virtual bool Read(void* buffer, uint32_t& count);
    virtual bool Write(const void* buffer, uint32_t count);
    // Writes, then ends the file at the new position.
    virtual bool WriteAndTruncate(const void* buffer, uint32_t count);

    uint32_t GetLength();
    bool IsOpen() const { return handle_ != os::INVALID_HANDLE_VALUE; }
    const CP_FileSpec& GetSpec() const { return spec_; }

private:
    CP_FileSpec spec_;
    os::HANDLE handle_ = os::INVALID_HANDLE_VALUE;
};
