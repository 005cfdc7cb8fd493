// Small helpers shared by the stream tests: memory streams over text and their contents.
#pragma once

#include <string>

#include "core/streaming/VoMemoryStream.h"
#include "core/streaming/VoParserText.h"

inline std::string Contents(VoMemoryStream& s) {
    return s.Data() ? std::string(reinterpret_cast<const char*>(s.Data()), s.GetLength()) : std::string();
}

// An owning text stream holding the given text, positioned at its start.
inline VoSmartPtr<VoMemoryStream> TextStream(const std::string& text) {
    VoSmartPtr<VoMemoryStream> s(new VoMemoryStream());
    UseTextEncoding(*s);
    s->WriteRaw(text.data(), static_cast<uint32_t>(text.size()));
    s->SetPosition(0);
    return s;
}

inline VoSmartPtr<VoMemoryStream> EmptyTextStream() {
    return TextStream("");
}
