// An object of named members: writes them as Name(value) pairs inside braces, leaving out members at
// their defaults, and reads them back by name in any order, skipping names it does not know. In the
// binary encoding, which writes no member names, each written member is an entry that carries its size
// and its name, so that binary documents read back too.
#pragma once

#include <vector>

#include "core/streaming/VoStreamable.h"
#include "core/streaming/VoStreamingMember.h"

class VoSleekStreaming : public VoStreamable {
public:
    VoSleekStreaming() = default;
    // A copy starts with an empty member list; the copy's own members fill it as they are copied.
    VoSleekStreaming(const VoSleekStreaming& other);
    ~VoSleekStreaming() override;
    VoSleekStreaming& operator=(const VoSleekStreaming&) { return *this; }

    void WriteTo(VoStream& stream) override;
    void ReadFrom(VoStream& stream) override;

    void AddMember(VoStreamingMember* member) { members_.push_back(member); }
    // At most 3 members in all and none of them a block member.
    bool FitsOnOneLine() const;
    // Has no effect: members at their defaults stay unwritten.
    void SetWriteDefaults(bool) {}
    // The first member of that exact name, or null.
    VoStreamingMember* FindMember(const VoString& name) const;
    const std::vector<VoStreamingMember*>& Members() const { return members_; }

private:
    void WriteBinary(VoStream& stream);
    void ReadBinary(VoStream& stream);

    std::vector<VoStreamingMember*> members_;
};
