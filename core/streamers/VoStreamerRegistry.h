// The program-wide list of file-kind streamers, in registration order, and the choice of a streamer
// for a stream.
#pragma once

#include <vector>

#include "core/streamers/VoStreamer.h"

// The kind that stands for any kind.
extern const VoString kVoUnspecifiedKind;
// The empty stream information handed to the text kinds.
const VoSmartPtr<VoStreamingInfo>& VoEmptyStreamingInfo();

void AddStreamer(const VoSmartPtr<VoStreamer>& streamer);
const std::vector<VoSmartPtr<VoStreamer>>& GetStreamers();
// The streamer that reads the stream and delivers the wanted kind (or any, for kVoUnspecifiedKind):
// first among those whose extension matches the stream name, then among all. No reference is added.
VoStreamer* FindStreamer(VoStream& stream, const VoString& wantedKind);
// The first streamer with this extension code, letters compared without regard to case.
VoStreamer* FindStreamerByExtension(VoID extensionCode);
bool HasKnownFileExtension(VoStream& stream);
// Whether the name's last three characters are the extension's letters (ASCII case ignored).
bool NameHasExtension(const VoString& name, VoID extensionCode);
// (description, pattern) pairs for a file dialog. keepAlone and defaultExtension are 0 when not given;
// secondKind empty when not given.
void BuildFileTypeFilters(std::vector<VoString>& out, const VoString& firstKind, const VoString& secondKind,
                          VoID keepAlone, const VoID (&excluded)[4], VoID defaultExtension);

// Registers a streamer from a static initialiser (at once when the start-up lists have run):
//   VO_REGISTER_STREAMER(VoStreamerPng);
#define VO_REGISTER_STREAMER(Class) VO_REGISTER_STREAMER_IMPL(Class, __COUNTER__)
#define VO_REGISTER_STREAMER_IMPL(Class, Id) VO_REGISTER_STREAMER_IMPL2(Class, Id)
#define VO_REGISTER_STREAMER_IMPL2(Class, Id)                                                  \
    namespace {                                                                                  \
    void VoRegisterStreamer_##Id(bool start) {                                                 \
        if (start) ::AddStreamer(::VoSmartPtr<::VoStreamer>(new Class()));                       \
    }                                                                                            \
    const ::ModuleInit::AddAsLateJoiner kVoStreamerRegistrar_##Id(&VoRegisterStreamer_##Id); \
    }
