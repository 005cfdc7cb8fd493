// Layered documents: a tag naming the encoding ('RVOT' text, 'RVOP' binary, 'RVOC' catalogue), a
// description, the version, the document's members and "END".
#pragma once

#include "core/streamers/VoStreamer.h"

class VoStreamerRvo : public VoStreamer {
public:
    static constexpr VoID kTextTag = FourCC("RVOT");
    static constexpr VoID kBinaryTag = FourCC("RVOP");
    static constexpr VoID kCatalogTag = FourCC("RVOC");
    static constexpr const char* kDescription = "Rivulet Document";
    static constexpr const char* kDocumentClass = "VoDocument";

    VoID TypeCode() const override { return FourCC("evo "); }
    VoID ExtensionCode() const override { return (VoID('e') << 24) | (VoID('v') << 16) | (VoID('o') << 8); }
    // Text and binary documents only; a catalogue document is read but not recognised.
    bool CanRead(VoStream& stream, VoString& kind) override;
    bool DeliversKind(const VoString& kind) const override { return kind == kDocumentClass; }
    void Read(VoStream& stream, VoSmartPtr<VoStreamable>& result, const VoSmartPtr<VoStreamingInfo>& info,
              int32_t spare) override;
    // Binary unless the stream's encoder is a text encoder.
    bool Write(VoStream& stream, VoStreamable* document, const VoSmartPtr<VoStreamingInfo>& info,
               int32_t spare) override;
};
