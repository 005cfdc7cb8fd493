// A stream on a block of memory. An owning stream grows its block by half again when written past its
// end; a stream over a caller's block never writes or positions past that block. Streams itself as a blob
// (name, blob class, size, bytes).
#pragma once

#include "core/streaming/VoStream.h"

class VoMemoryStream : public VoStream {
public:
    VO_CLASS_NAME("VoMemoryStream")

    VoMemoryStream() = default;
    // Uses the block: capacity and size are the given size. An owned block must come from new uint8_t[].
    VoMemoryStream(uint8_t* data, uint32_t size, bool ownsData);
    ~VoMemoryStream() override;

    void WriteTo(VoStream& stream) override;
    void ReadFrom(VoStream& stream) override;

    bool IsOpen() const override { return open_; }
    bool CanWrite() const override { return true; }
    bool CanRead() const override { return true; }
    bool IsUsable() const override { return true; }
    void GetPath(VoString& path) const override { path.clear(); }
    void GetName(VoString& name) const override { name = name_; }
    uint32_t GetPosition() override { return position_; }
    bool SetPosition(uint32_t offset) override;
    uint32_t GetLength() override { return size_; }
    void Close() override;
    uint32_t ReadRaw(void* destination, uint32_t count) override;
    uint32_t WriteRaw(const void* source, uint32_t count) override;

    // A new stream with the same state; an owned block is copied, a caller's block is shared.
    virtual VoMemoryStream* Clone() const;
    virtual void SetName(const VoString& name) { name_ = name; }
    virtual VoString GetBlobClass() const { return blobClass_; }
    virtual void SetBlobClass(const VoString& blobClass) { blobClass_ = blobClass; }
    virtual void SetOwnsData(bool owns) { ownsData_ = owns; }

    void Open();
    // Grows an owning block to at least the needed size (needed x 1.5); raises the size to it.
    void Reserve(uint32_t needed);

    const uint8_t* Data() const { return data_; }
    uint8_t* Data() { return data_; }
    uint32_t GetCapacity() const { return capacity_; }
    bool OwnsData() const { return ownsData_; }

protected:
    void OpenForPeek() override { Open(); }

private:
    // Replaces an owning block by a larger one; false when memory is refused.
    bool Grow(uint64_t needed);

    uint8_t* data_ = nullptr;
    bool ownsData_ = true;
    uint32_t capacity_ = 0;
    uint32_t size_ = 0;
    uint32_t position_ = 0;
    VoString name_;
    VoString blobClass_;
    bool open_ = false;
};
