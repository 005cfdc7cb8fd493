// The system's own text file kinds: a one-line envelope (magic, description, Version(...)), the body,
// and "END". Interface layouts carry their root object with its class name; skins, string tables, text
// links and preferences carry the members of an object of a known class.
#pragma once

#include "core/streamers/VoStreamer.h"
#include "core/streaming/VoParser.h"

class VoTextFileStreamer : public VoStreamer {
public:
    static constexpr float kFileVersion = 1.31f;

    VoTextFileStreamer(VoID typeCode, VoID extensionCode, const char* description, const char* deliveredClass)
        : typeCode_(typeCode),
          extensionCode_(extensionCode),
          description_(description),
          delivered_(deliveredClass) {}

    VoID TypeCode() const override { return typeCode_; }
    VoID ExtensionCode() const override { return extensionCode_; }
    bool CanRead(VoStream& stream, VoString& kind) override;
    bool DeliversKind(const VoString& kind) const override { return kind == delivered_; }
    void Read(VoStream& stream, VoSmartPtr<VoStreamable>& result, const VoSmartPtr<VoStreamingInfo>& info,
              int32_t spare) override;
    bool Write(VoStream& stream, VoStreamable* object, const VoSmartPtr<VoStreamingInfo>& info,
               int32_t spare) override;

    // Whether the last read found the file's own magic at its start and "END" after its body, so the
    // file was neither another kind nor cut short.
    bool LastReadWhole() const { return whole_; }
    // Whether the last read found "END" after the body.
    bool LastReadEnded() const { return ended_; }

    const VoString& EnvelopeDescription() const { return description_; }
    // The description the envelopes written from now on carry.
    void SetEnvelopeDescription(const VoString& description) { description_ = description; }
    const VoString& DeliveredClass() const { return delivered_; }

protected:
    // A new object of the delivered class (through the class registry unless a kind says otherwise).
    virtual VoStreamable* CreateObject() const;
    // Switches to text, byte order 0; reads magic, description and version. False when the magic is
    // "END" or empty.
    bool ReadEnvelopeHead(VoStream& stream);
    void WriteEnvelopeHead(VoStream& stream);

    bool magicMatched_ = false;
    bool ended_ = false;
    bool whole_ = false;

private:
    VoID typeCode_;
    VoID extensionCode_;
    VoString description_;
    VoString delivered_;
};

// Interface layouts: any streamable root, created from its class name.
class VoStreamerUI : public VoTextFileStreamer {
public:
    VoStreamerUI();
    bool DeliversKind(const VoString& kind) const override { return kind == "VoStreamable"; }
    void Read(VoStream& stream, VoSmartPtr<VoStreamable>& result, const VoSmartPtr<VoStreamingInfo>& info,
              int32_t spare) override;
    bool Write(VoStream& stream, VoStreamable* object, const VoSmartPtr<VoStreamingInfo>& info,
               int32_t spare) override;
    // The kind of root the caller accepts; a root the check refuses is destroyed before it reads.
    void SetRootCheck(VoParser::ObjectCheck check) { rootCheck_ = std::move(check); }
    // The class names the caller accepts for the root; a refused name is never constructed.
    using ClassNameCheck = std::function<bool(const VoString&)>;
    void SetRootClassCheck(ClassNameCheck check) { rootClassCheck_ = std::move(check); }

private:
    VoParser::ObjectCheck rootCheck_;
    ClassNameCheck rootClassCheck_;
};

class VoStreamerSkin : public VoTextFileStreamer {
public:
    VoStreamerSkin();
};

class VoStreamerStrings : public VoTextFileStreamer {
public:
    VoStreamerStrings();

protected:
    VoStreamable* CreateObject() const override;
};

class VoStreamerTextLinks : public VoTextFileStreamer {
public:
    VoStreamerTextLinks();

protected:
    VoStreamable* CreateObject() const override;
};

// Preferences: the body ends a line and "END" stands at the start of the next.
class VoStreamerPrefs : public VoTextFileStreamer {
public:
    VoStreamerPrefs();
    bool Write(VoStream& stream, VoStreamable* object, const VoSmartPtr<VoStreamingInfo>& info,
               int32_t spare) override;
};
