// A whole second tool kept as one streamed member of another: the key, then the embedded tool's own
// block of members. It is always written, so the file that defines the outer tool shows the embedded
// tool's settings too. The tool is held counted, so actions that the embedded tool registers with
// itself as target never hold a member of another object.
#pragma once

#include "core/streaming/VoStream.h"
#include "core/streaming/VoStreamingMember.h"
#include "platform/VoSmartPtr.h"

template <class T>
class VoEmbeddedToolMember : public VoStreamingMember {
public:
    VoEmbeddedToolMember(VoSleekStreaming* owner, const char* name)
        : VoStreamingMember(owner, name, FourCC("NStr")), tool_(new T()) {}
    // Owners copy the tool with CopyFrom; a member copy would share it.
    VoEmbeddedToolMember(const VoEmbeddedToolMember&) = delete;
    VoEmbeddedToolMember& operator=(const VoEmbeddedToolMember&) = delete;

    void Write(VoStream& stream) override {
        stream.NewLine();
        stream.WriteString(name_, nullptr, true);
        tool_->WriteTo(stream);
    }
    void Read(VoStream& stream) override { tool_->ReadFrom(stream); }
    // Never equal to a default: the block is always written.
    bool IsDefault() const override { return false; }

    T& Get() { return *tool_; }
    const T& Get() const { return *tool_; }
    T* operator->() { return tool_.Get(); }
    // Puts another tool (of the class or a subclass) in its place; null is refused.
    void Replace(T* tool) {
        if (tool) tool_ = tool;
    }

private:
    VoSmartPtr<T> tool_;
};
