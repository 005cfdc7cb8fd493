/*
 * Keeps a stream's bytes in one memory block, with reads, writes and positioning sharing a single
 * position. Size marks the end of the readable data, capacity the end of the block. Owning streams
 * get room through Reserve, which calls Grow; SetPosition, WriteRaw and ReadFrom test the capacity
 * afterwards, because Reserve reports no failure. WriteTo and ReadFrom pass the blob through
 * another stream and must keep the same field order.
 */
#include "core/streaming/VoMemoryStream.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "core/registry/ClassRegistry.h"

VO_REGISTER_CLASS(VoMemoryStream)

VoMemoryStream::VoMemoryStream(uint8_t* data, uint32_t size, bool ownsData)
    : data_(data), ownsData_(ownsData), capacity_(size), size_(size) {}

VoMemoryStream::~VoMemoryStream() {
    if (ownsData_ && data_) delete[] data_;
}

void VoMemoryStream::Open() {
    open_ = true;
    position_ = 0;
}

void VoMemoryStream::Close() {
    open_ = false;
    position_ = 0;
}

bool VoMemoryStream::Grow(uint64_t needed) {
    // Computed in 64 bits so that adding half cannot wrap: 1000 gives 1500, and 3,000,000,000 is
    // capped at UINT32_MAX instead of 4,500,000,000.
    const uint64_t wanted = std::min<uint64_t>(needed + needed / 2, UINT32_MAX);
    uint8_t* block = new (std::nothrow) uint8_t[wanted];
    if (!block) return false;
    if (data_ && capacity_ != 0) {
        std::memcpy(block, data_, capacity_);
        delete[] data_;
    }
    data_ = block;
    capacity_ = static_cast<uint32_t>(wanted);
    return true;
}

void VoMemoryStream::Reserve(uint32_t needed) {
    if (!ownsData_) return;
    // A refused block leaves data, capacity and size as they were.
    if (needed > capacity_ && !Grow(needed)) return;
    if (needed > size_) size_ = needed;
}

bool VoMemoryStream::SetPosition(uint32_t offset) {
    if (offset > capacity_) {
        // A caller's block is never grown; an owning one that cannot grow keeps its position.
        if (!ownsData_) return false;
        Reserve(offset);
        if (offset > capacity_) return false;
    }
    position_ = offset;
    return true;
}

uint32_t VoMemoryStream::ReadRaw(void* destination, uint32_t count) {
    // The position may lie at or past the size, so this test also keeps the subtraction below from
    // wrapping.
    if (position_ >= size_ || !data_) return 0;
    const uint32_t n = std::min(count, size_ - position_);
    std::memcpy(destination, data_ + position_, n);
    position_ += n;
    return n;
}

uint32_t VoMemoryStream::WriteRaw(const void* source, uint32_t count) {
    const uint64_t end = uint64_t(position_) + count;
    if (end > capacity_ && ownsData_ && end <= UINT32_MAX) Reserve(static_cast<uint32_t>(end));
    // Without growth the write is cut to what fits: capacity 10, position 8 and count 5 store 2
    // bytes and return 2.
    const uint32_t room = position_ < capacity_ ? capacity_ - position_ : 0;
    const uint32_t n = std::min(count, room);
    if (n) std::memcpy(data_ + position_, source, n);
    position_ += n;
    if (position_ > size_) size_ = position_;
    return n;
}

VoMemoryStream* VoMemoryStream::Clone() const {
    auto* copy = new VoMemoryStream();
    if (ownsData_) {
        if (data_ && capacity_) {
            copy->data_ = new uint8_t[capacity_];
            std::memcpy(copy->data_, data_, capacity_);
        }
    } else {
        // Both streams now point at the caller's block, which must outlive them both.
        copy->data_ = data_;
    }
    copy->ownsData_ = ownsData_;
    copy->capacity_ = copy->data_ ? capacity_ : 0;
    copy->size_ = copy->data_ ? size_ : 0;
    copy->position_ = std::min(position_, copy->capacity_);
    copy->name_ = name_;
    copy->blobClass_ = blobClass_;
    copy->open_ = open_;
    copy->SetVersion(GetVersion());
    return copy;
}

void VoMemoryStream::WriteTo(VoStream& stream) {
    stream.WriteString(name_, "Name", true);
    stream.WriteString(blobClass_, "BlobClass", true);
    stream.WriteUInt32(size_, "Size", true);
    if (size_ != 0) stream.WriteBytes(data_, size_, true);
}

void VoMemoryStream::ReadFrom(VoStream& stream) {
    name_ = stream.ReadString();
    blobClass_ = stream.ReadString();
    const uint32_t size = stream.ReadUInt32();
    // A size the source cannot hold is refused: the blob stays empty and the stream stays after the size.
    if (size == 0 || !ownsData_ || !stream.IsPlausibleSize(size)) {
        if (ownsData_) size_ = 0;
        position_ = 0;
        return;
    }
    const uint32_t oldSize = size_;
    size_ = 0;
    Reserve(size);
    if (capacity_ < size) {
        size_ = oldSize;
        return;
    }
    size_ = size;
    const uint32_t got = stream.ReadBytes(data_, size);
    // A source that ends early leaves a shorter blob, so the size covers only bytes really read.
    if (got < size) size_ = got;
    position_ = 0;
}
