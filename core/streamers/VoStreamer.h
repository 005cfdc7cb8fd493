// A file kind: recognises its files from their first bytes, names its extension, reads a whole file into
// an object and writes an object as such a file.
#pragma once

#include "core/VoTypes.h"
#include "core/streaming/VoStreamable.h"
#include "platform/CP_M_ReferenceCounted.h"
#include "platform/VoSmartPtr.h"

class VoStream;

// Per-call options of a streamer (image formats derive their own); the text kinds ignore it.
class VoStreamingInfo : public CP_M_ReferenceCounted {
public:
    ~VoStreamingInfo() override = default;
};

class VoStreamer : public CP_M_ReferenceCounted {
public:
    ~VoStreamer() override = default;

    // The file type code, also the key of the type's description in the string table.
    virtual VoID TypeCode() const = 0;
    // The extension's three letters in upper case, then a zero byte ('I','Q','U',0).
    virtual VoID ExtensionCode() const = 0;
    // When the stream's first bytes are this kind's, sets kind to the class it delivers and answers true.
    virtual bool CanRead(VoStream& stream, VoString& kind) = 0;
    virtual bool DeliversKind(const VoString& kind) const = 0;
    // The string-table text under the type code (empty until a text source is installed).
    virtual VoString GetDescription() const;
    // Reads one file into result (an object already there may be filled instead of a new one).
    virtual void Read(VoStream& stream, VoSmartPtr<VoStreamable>& result,
                      const VoSmartPtr<VoStreamingInfo>& info, int32_t spare) = 0;
    // Writes the object as one file; false when it cannot (a failing writer never looks like success).
    virtual bool Write(VoStream& stream, VoStreamable* object, const VoSmartPtr<VoStreamingInfo>& info,
                       int32_t spare) = 0;

    // Names other subsystems call.
    VoID GetTypeCode() const { return TypeCode(); }
    VoID GetExtensionCode() const { return ExtensionCode(); }
    bool HandlesKind(const VoString& kind) const { return DeliversKind(kind); }

    // Where descriptions come from: the global settings install their string lookup here.
    using TextSource = VoString (*)(VoID code);
    static void SetTextSource(TextSource source);
    static TextSource GetTextSource();
};

// The extension code of three letters: upper case, zero fourth byte.
constexpr VoID VoExtensionCode(const char (&ext)[4]) {
    auto up = [](char c) { return static_cast<uint8_t>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c); };
    return (VoID(up(ext[0])) << 24) | (VoID(up(ext[1])) << 16) | (VoID(up(ext[2])) << 8);
}
