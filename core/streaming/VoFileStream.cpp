/*
 * Reads and writes a file, with a read-ahead buffer that is used only while the access is
 * read-only. bufferStart_ is the file offset of the first buffered byte and bufferCursor_ the
 * index of the next byte to hand out, so the file's own position can run ahead of the stream's.
 * Opening and closing discard what was buffered.
 */
#include "core/streaming/VoFileStream.h"

#include <algorithm>
#include <cstring>

#include "os/Files.h"

VoFileStream::VoFileStream(const CP_FileSpec& spec) : spec_(spec), file_(spec), access_(os::GENERIC_READ) {
    SetStreamName(spec_.GetName());
}

VoFileStream::~VoFileStream() {
    if (open_) file_.Close();
}

bool VoFileStream::ReadsOnly() const {
    return access_ == os::GENERIC_READ;
}
bool VoFileStream::CanWrite() const {
    return (access_ & os::GENERIC_WRITE) != 0;
}
bool VoFileStream::CanRead() const {
    return (access_ & os::GENERIC_READ) != 0;
}

void VoFileStream::Open(uint32_t access) {
    if (open_) Close();
    access_ = access;
    file_.Open(access);
    open_ = true;
    bufferStart_ = bufferCursor_ = bufferFill_ = 0;
}

void VoFileStream::OpenForPeek() {
    Open(os::GENERIC_READ);
}

void VoFileStream::Close() {
    file_.Close();
    open_ = false;
    bufferStart_ = bufferCursor_ = bufferFill_ = 0;
}

void VoFileStream::Create() {
    if (open_) Close();
    file_.CreateNew(os::GENERIC_READ | os::GENERIC_WRITE, FourCC("****"), FourCC("TEXT"), true);
}

bool VoFileStream::Exists() const {
    const os::DWORD attributes = os::GetFileAttributesA(spec_.GetFullPath().c_str());
    return attributes != os::INVALID_FILE_ATTRIBUTES && (attributes & os::FILE_ATTRIBUTE_DIRECTORY) == 0;
}

uint32_t VoFileStream::GetPosition() {
    // A buffer that starts at 1000 with the cursor at 24 means position 1024.
    if (bufferFill_ != 0) return bufferStart_ + bufferCursor_;
    return file_.GetPosition();
}

bool VoFileStream::SetPosition(uint32_t offset) {
    // The start is checked first so that the subtraction cannot wrap below zero.
    if (bufferFill_ != 0 && offset >= bufferStart_ && offset - bufferStart_ < bufferFill_) {
        bufferCursor_ = offset - bufferStart_;
        return true;
    }
    // Positions are 32-bit signed on the platform: larger offsets cannot be reached.
    if (offset > static_cast<uint32_t>(INT32_MAX)) return false;
    bufferStart_ = offset;
    bufferCursor_ = bufferFill_ = 0;
    const bool moved =
        file_.SetPosition(static_cast<int16_t>(os::FILE_BEGIN), static_cast<int32_t>(offset)) == offset;
    if (ReadsOnly()) Refill();
    return moved;
}

bool VoFileStream::Refill() {
    bufferStart_ = file_.GetPosition();
    uint32_t got = kReadAhead;
    file_.Read(buffer_.data(), got);
    bufferFill_ = got;
    bufferCursor_ = 0;
    // False marks a short read, which may still have put bytes into the buffer.
    return got == kReadAhead;
}

uint32_t VoFileStream::ReadRaw(void* destination, uint32_t count) {
    if (!open_) Open(access_);
    // Any access other than read-only goes straight to the file, since buffered bytes could go
    // stale after a write.
    if (!ReadsOnly()) {
        uint32_t got = count;
        file_.Read(destination, got);
        return got;
    }
    auto* out = static_cast<uint8_t*>(destination);
    uint32_t copied = 0;
    bool more = true;
    // After a short refill, what it brought is still copied before the loop ends. With 4 bytes
    // buffered and 10 wanted, 4 are copied, the buffer is refilled and 6 more follow, or fewer at
    // the end of the file.
    while (copied < count && more) {
        if (bufferCursor_ >= bufferFill_) more = Refill();
        const uint32_t take = std::min(bufferFill_ - bufferCursor_, count - copied);
        std::memcpy(out + copied, buffer_.data() + bufferCursor_, take);
        bufferCursor_ += take;
        copied += take;
    }
    return copied;
}

uint32_t VoFileStream::WriteRaw(const void* source, uint32_t count) {
    file_.Write(source, count);
    return count;
}
