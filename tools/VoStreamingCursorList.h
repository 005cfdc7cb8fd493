// The streamed "CursorList" member of the tools: cursors by index, the one a tool's hit test picks for
// what the pointer is over. Written as the member name and the ids in parentheses; nothing at all
// when every cursor is a default one (id 0), so a list that names nothing is never written.
#pragma once

#include <cstdint>
#include <vector>

#include "core/streaming/VoStreamingMember.h"
#include "image/cursor/VoCursor.h"

class VoStreamingCursorList : public VoStreamingMember {
public:
    // Streams count their entries with a 16-bit index.
    static constexpr uint32_t kMaxEntries = 32767;

    VoStreamingCursorList(VoSleekStreaming* owner, const char* name) : VoStreamingMember(owner, name, 0) {}
    VoStreamingCursorList(const VoStreamingCursorList&) = default;
    VoStreamingCursorList& operator=(const VoStreamingCursorList& other);

    void Write(VoStream& stream) override;
    // Item by item: an empty item or id 0 changes nothing; any other id replaces the cursor at its place
    // or is appended. The list never shrinks.
    void ParseToken(VoParser& parser, const VoString& token) override;
    void Read(VoStream& stream) override;
    bool IsDefault() const override;

    // The cursor at the index, default cursors (id 0: the platform's cross) appended until it exists.
    VoCursor& CursorAt(uint32_t index);
    // Makes the cursor at the index current; false for a negative index, or one past the list unless
    // grow (then defaults are appended), when the tool's own cursor applies instead.
    bool ApplyAt(int32_t index, bool grow);
    size_t Size() const { return cursors_.size(); }
    const std::vector<VoCursor>& Cursors() const { return cursors_; }
    void Clear() { cursors_.clear(); }

private:
    void Place(uint32_t position, VoID id);

    std::vector<VoCursor> cursors_;
};
