/*
 * Keeps named interface files and numbered skin tiles as pieces laid end to end in one data file,
 * with a registry file per kind telling where each piece lies. Adding goes through AddEntry, which
 * reads the whole registry file, refuses a known key, appends the bytes and writes the registry
 * anew. Fetching goes through OpenPiece, which takes the registries and the data file from the
 * settings object instead and copies one piece into memory. LoadInterfaceRoot sits on top: it
 * obtains a stream, from the catalogue or from disk by the 'CATS' preference, and parses it into
 * an object.
 */
#include "core/catalog/VoCat.h"

#include <cstdio>

#include "core/catalog/VoIquRegistry.h"
#include "core/paths/VoPathFunctions.h"
#include "core/settings/PathPreference.h"
#include "core/settings/VoGlobals.h"
#include "core/settings/VoPreferenceObj.h"
#include "core/settings/VoSettingsRecords.h"
#include "core/streamers/VoStreamerRegistry.h"
#include "core/streamers/VoTextFileStreamer.h"
#include "core/streaming/VoMemoryStream.h"
#include "core/streaming/VoParserText.h"
#include "os/Files.h"
#include "platform/CP_BaseException.h"

namespace {

// The 'CATP' folder against a base folder (it ends with its separator; nothing is inserted).
VoString CatalogFolder(const VoString& base) {
    VoGlobals* g = VoGlobals::Get();
    auto* catp = FindPathPreference(g, FourCC("CATP"));
    VoString folder = catp ? catp->path : VoString();
    MakeFullPath(folder, base);
    return folder;
}

VoString BaseFolder() {
    VoGlobals* g = VoGlobals::Get();
    return g ? g->GetBaseFolder() : VoString();
}

// Off unless proven on: no settings object, no 'CATS' preference or one that is not a boolean all
// give false, so interface files then come from disk.
bool CatalogueMode() {
    VoGlobals* g = VoGlobals::Get();
    auto* cats = g ? dynamic_cast<VoBoolPreferenceObj*>(g->FindPreference(FourCC("CATS"))) : nullptr;
    return cats && cats->GetValue();
}

// Gives a registry in every case: a file that is missing, fails while being read or holds another
// class of object yields a new, empty one, so callers need no null check.
VoSmartPtr<VoIquRegistry> ReadRegistry(const VoString& path) {
    VoSmartPtr<VoFileStream> stream(new VoFileStream(CP_FileSpec(path)));
    try {
        stream->Open(os::GENERIC_READ | os::GENERIC_WRITE);
    } catch (const CP_BaseException&) {
    }
    VoSmartPtr<VoStreamable> root;
    // A registry file not made yet is an empty registry.
    try {
        if (FileExists(path)) VoStreamerUI().Read(*stream, root, VoEmptyStreamingInfo(), 0);
    } catch (const CP_BaseException&) {
        // Drops whatever was built before the failure, so a half-read registry is not used.
        root = nullptr;
    }
    VoSmartPtr<VoIquRegistry> registry(dynamic_cast<VoIquRegistry*>(root.Detach()));
    return registry ? registry : VoSmartPtr<VoIquRegistry>(new VoIquRegistry);
}

void WriteRegistry(const VoString& path, VoIquRegistry& registry) {
    VoSmartPtr<VoFileStream> stream(new VoFileStream(CP_FileSpec(path)));
    stream->Create();
    stream->Open(os::GENERIC_READ | os::GENERIC_WRITE);
    VoStreamerUI().Write(*stream, &registry, VoEmptyStreamingInfo(), 0);
    stream->Close();
}

}  // namespace

bool VoCat::AddEntry(Registry which, uint32_t tileId, const VoString& name, const VoString& baseFolder,
                     const std::vector<uint8_t>* data, bool registers) {
    const bool skin = which == Registry::kSkin;
    const VoString folder = CatalogFolder(baseFolder);
    const VoString registryPath = folder + (skin ? "SkinRegistry.iqc" : "IquRegistry.iqc");
    VoSmartPtr<VoIquRegistry> registry = ReadRegistry(registryPath);
    // Each registry has its own key. Two skin tiles may share a name as long as their ids differ,
    // while an interface name may occur once.
    if (skin ? registry->FindById(tileId) != nullptr : registry->FindByName(name) != nullptr) return false;
    if (!registers) {
        WriteRegistry(registryPath, *registry);
        return true;
    }
    VoIquRegistry::Entry entry;
    // The tileId argument counts for skins only; interface callers pass 0 and the registry hands
    // out the number.
    entry.id = skin ? tileId : registry->NextId();
    entry.name = name;
    // A null data pointer leaves the data file untouched, while an empty vector still creates it
    // if need be and records a piece of length 0.
    if (data) {
        try {
            CP_File file(CP_FileSpec(folder + "IQUCAT.iqc"));
            if (!FileExists(folder + "IQUCAT.iqc"))
                file.CreateNew(os::GENERIC_READ | os::GENERIC_WRITE, FourCC("****"), FourCC("TEXT"), false);
            file.Open(os::GENERIC_READ | os::GENERIC_WRITE);
            // The offset must be taken before the write: with 1000 bytes in the file and 200 to
            // add, the entry gets offset 1000 and length 200, and the next piece starts at 1200.
            entry.offset = file.GetLength();
            entry.length = static_cast<uint32_t>(data->size());
            file.SetPosition(static_cast<int16_t>(os::FILE_END), 0);
            if (!data->empty()) file.Write(data->data(), entry.length);
            file.Close();
        } catch (const CP_BaseException&) {
            // No entry for data that did not arrive; the skin registry is written back all the same.
            if (skin) WriteRegistry(registryPath, *registry);
            return false;
        }
    }
    // Reached only once the data is in place, so the registry does not name a piece whose append
    // threw.
    registry->GetItems().push_back(entry);
    WriteRegistry(registryPath, *registry);
    return true;
}

bool VoCat::AddInterfaceFile(VoFileStream& file, const VoString& name, const VoString& baseFolder) {
    file.Open(os::GENERIC_READ);
    const uint32_t length = file.GetLength();
    std::vector<uint8_t> bytes(length);
    // Binary, so that the bytes are stored as they stand; text decoding is left to
    // OpenInterfaceEntry when the piece is fetched.
    UseBinaryEncoding(file);
    const uint32_t got = length ? file.ReadBytes(bytes.data(), length) : 0;
    // Cuts the buffer to what was really read, since AddEntry takes the piece's length from its
    // size.
    bytes.resize(got);
    file.Close();
    return AddEntry(Registry::kInterface, 0, name, baseFolder, &bytes);
}

bool VoCat::AddName(const VoString& name) {
    return AddEntry(Registry::kInterface, 0, name, BaseFolder(), nullptr);
}

bool VoCat::AddSkinTile(uint32_t tileId, VoSmartPtr<VoImage>&, const VoString& name) {
    return AddEntry(Registry::kSkin, tileId, name, BaseFolder(), nullptr);
}

VoSmartPtr<VoMemoryStream> VoCat::OpenPiece(Registry which, const VoString& name, uint32_t tileId) {
    VoGlobals* g = VoGlobals::Get();
    if (!g) return {};
    VoSmartPtr<VoStreamable> held;
    if (which == Registry::kSkin)
        g->GetSkinCatalogRegistry(held);
    else
        g->GetIquRegistry(held);
    // A borrowed pointer: held must stay in scope for as long as registry and the entry found in
    // it are used.
    auto* registry = dynamic_cast<VoIquRegistry*>(held.Get());
    CP_File* data = g->GetCatalogFile();
    if (!registry || !data) return {};
    const VoIquRegistry::Entry* entry =
        which == Registry::kSkin ? registry->FindById(tileId) : registry->FindByName(name);
    if (!entry) return {};
    try {
        // The registry comes from a file: a piece must lie inside the data file and stay of sane size.
        const uint64_t end = uint64_t(entry->offset) + entry->length;
        // The sum is made in 64 bits because it could wrap in 32: offset 4294967290 with length 10
        // would come out as 4 and pass the test. A piece ending exactly at the file's end is
        // accepted.
        if (entry->length > kVoMaxStreamedSize || end > data->GetLength()) return {};
        auto* block = new uint8_t[entry->length ? entry->length : 1];
        VoSmartPtr<VoMemoryStream> stream(new VoMemoryStream(block, entry->length, true));
        data->SetPosition(static_cast<int16_t>(os::FILE_BEGIN), static_cast<int32_t>(entry->offset));
        uint32_t got = entry->length;
        if (got) data->Read(block, got);
        // A short read gives an empty result, not a partly filled piece.
        if (got != entry->length) return {};
        stream->SetByteOrder(0);
        stream->SetVersion(VoTextFileStreamer::kFileVersion);
        return stream;
    } catch (const CP_BaseException&) {
        return {};
    }
}

void VoCat::OpenInterfaceEntry(VoSmartPtr<VoStream>& result, const VoString& name) {
    VoSmartPtr<VoMemoryStream> stream = OpenPiece(Registry::kInterface, name, 0);
    if (stream) {
        // OpenPiece hands out a binary stream; interface files are parsed as text, so the encoding
        // is switched before anyone reads.
        UseTextEncoding(*stream);
        stream->SetByteOrder(0);
    }
    result = VoSmartPtr<VoStream>(stream);
}

VoSmartPtr<VoStream> OpenInterfaceStream(const VoString& path) {
    if (CatalogueMode()) {
        VoSmartPtr<VoStream> result;
        // The path is looked up as given, without the base folder, so it must equal the name the
        // entry was registered under.
        VoCat().OpenInterfaceEntry(result, path);
        return result;
    }
    VoString full = path;
    MakeFullPath(full, BaseFolder());
    return VoSmartPtr<VoStream>(new VoFileStream(CP_FileSpec(full)));
}

VoStreamable* LoadInterfaceRoot(const char* path, const VoParser::ObjectCheck& accept,
                                const std::vector<std::pair<VoString, VoString>>* defines) {
    VoSmartPtr<VoStream> stream = OpenInterfaceStream(path ? path : "");
    if (!stream) return nullptr;
    // Defines have to be in the parser before Read, which parses the file in one go.
    if (defines)
        for (const auto& [name, value] : *defines)
            stream->GetParser()->AddDefine(name, value);
    VoStreamerUI streamer;
    streamer.SetRootCheck(accept);
    VoSmartPtr<VoStreamable> root;
    try {
        streamer.Read(*stream, root, VoEmptyStreamingInfo(), 0);
    } catch (const CP_BaseException&) {
        // An exception discards the part already built, unlike a read that merely misses its END,
        // whose root is kept and returned.
        return nullptr;
    }
    // An entry that reads past its own end takes what follows with it: the views after it are lost and
    // the file's END is never met. What was read is kept, but the loss is told.
    if (root && !streamer.LastReadEnded())
        std::fprintf(stderr,
                     "The interface file %s is damaged: it was not read to its END, so what follows the "
                     "damage is missing\n",
                     path ? path : "");
    // Checked even when root is null, so a file whose root was not accepted can still report
    // unknown classes.
    if (const int unknown = stream->GetParser()->UnknownClasses())
        std::fprintf(stderr,
                     "The interface file %s names %d class%s the program does not know (the last \"%s\"): "
                     "skipped\n",
                     path ? path : "", unknown, unknown == 1 ? "" : "es",
                     stream->GetParser()->LastUnknownClass().c_str());
    stream->EndRead();
    // Detach gives up the smart pointer's hold, so the caller takes over the object.
    return root.Detach();
}
