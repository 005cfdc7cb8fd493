// The skin-tile list member of objects of named members: Name(id,id,...) in interface files, the list
// growing as the ids are parsed.
#pragma once

#include "core/streaming/members/VoMemberTemplates.h"
#include "ui/skins/VoSkinTiles.h"

class VoStreamingSkinTiles : public VoStreamingMember {
public:
    VoStreamingSkinTiles(VoSleekStreaming* owner, const char* name, const VoSkinTiles& value = VoSkinTiles())
        : VoStreamingMember(owner, name, 0), value_(value), default_(value) {}
    VoStreamingSkinTiles(const VoStreamingSkinTiles&) = default;
    VoStreamingSkinTiles& operator=(const VoStreamingSkinTiles&) = default;
    VoStreamingSkinTiles& operator=(const VoSkinTiles& value) {
        value_ = value;
        return *this;
    }

    void Write(VoStream& stream) override;
    // Field i becomes tile i (a tile of that id), the list growing with empty tiles as needed.
    void ParseToken(VoParser& parser, const VoString& token) override;
    // Text is served by ParseToken; binary reads the ids Write wrote.
    void Read(VoStream& stream) override;
    bool IsDefault() const override { return value_ == default_ && !alwaysWrite_; }

    VoSkinTiles& Get() { return value_; }
    const VoSkinTiles& Get() const { return value_; }
    void Set(const VoSkinTiles& value) { value_ = value; }
    const VoSkinTiles& GetDefault() const { return default_; }

private:
    VoSkinTiles value_;
    VoSkinTiles default_;
};
