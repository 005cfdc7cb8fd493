// One persistent member of an object of named members: its key in files, its kind tag and its
// always-write flag. The member object is a data member of its owner and enters the owner's member list
// on construction; a copy enters the list of the copy's owner, never the source's.
#pragma once

#include <cstdint>

#include "core/VoTypes.h"

class VoSleekStreaming;
class VoStream;
class VoParser;

class VoStreamingMember {
public:
    VoStreamingMember(VoSleekStreaming* owner, const char* name, VoID tag);
    // Copied as part of its owner's copy, it joins the copy's member list; a copy made on its own
    // belongs to no object.
    VoStreamingMember(const VoStreamingMember& other);
    // Whole-member assignment copies name, tag and flags; derived kinds copy their values.
    VoStreamingMember& operator=(const VoStreamingMember& other);
    virtual ~VoStreamingMember() = default;

    // Writes the member (name and value), or nothing when it need not be written.
    virtual void Write(VoStream& stream) = 0;
    // Sets the value from a value token already read.
    virtual void ParseToken(VoParser& parser, const VoString& token);
    // Reads the value from the stream (block members).
    virtual void Read(VoStream& stream);
    virtual bool IsDefault() const = 0;

    const VoString& Name() const { return name_; }
    VoID Tag() const { return tag_; }
    bool AlwaysWrite() const { return alwaysWrite_; }
    void SetAlwaysWrite(bool always) { alwaysWrite_ = always; }
    // Members whose value is a braced block read from the stream.
    bool ReadsFromStream() const;
    // A block member keeps its owner off the one-line form.
    bool IsBlockMember() const;

    VoSleekStreaming* Owner() const { return owner_; }

protected:
    VoString name_;
    VoID tag_ = 0;
    bool alwaysWrite_ = false;

private:
    VoSleekStreaming* owner_ = nullptr;
};

// The three simple kinds: a 32-bit value and its default, written and read by the object itself.
template <class T, VoID KTag>
class VoSimpleMember : public VoStreamingMember {
public:
    VoSimpleMember(VoSleekStreaming* owner, const char* name, T value)
        : VoStreamingMember(owner, name, KTag), value_(value), default_(value) {}
    VoSimpleMember(const VoSimpleMember&) = default;
    VoSimpleMember& operator=(const VoSimpleMember&) = default;

    void Write(VoStream& stream) override;
    void ParseToken(VoParser& parser, const VoString& token) override;
    // Text: one token parsed as above; binary: the value as Write wrote it.
    void Read(VoStream& stream) override;
    bool IsDefault() const override { return value_ == default_; }

    T Get() const { return value_; }
    void Set(T value) { value_ = value; }
    T GetDefault() const { return default_; }
    operator T() const { return value_; }
    VoSimpleMember& operator=(T value) {
        value_ = value;
        return *this;
    }

private:
    T value_;
    T default_;
};

using VoInt32Member = VoSimpleMember<int32_t, FourCC("In32")>;
using VoUInt32Member = VoSimpleMember<uint32_t, FourCC("UI32")>;
using VoIDMember = VoSimpleMember<VoID, FourCC("VoID")>;

// A code member whose value is also its default.
inline VoIDMember MakeIdMember(VoSleekStreaming* owner, const char* name, VoID value) {
    return VoIDMember(owner, name, value);
}
