/*
 * Keeps skin entries in a vector of id and entry pairs, filled from skin files named by the
 * settings and written back in the same order. LoadFile reads the head of a file and hands the
 * rest to ReadPairs, which builds each entry and appends it. Loading does not clear the list, so a
 * second load adds behind the first and Find still returns the earlier entry of a repeated id.
 */
#include "ui/skins/VoSkin.h"

#include "core/paths/VoPathFunctions.h"
#include "core/registry/ClassRegistry.h"
#include "core/settings/VoGlobals.h"
#include "core/settings/VoSettingsRecords.h"
#include "core/streaming/VoFileStream.h"
#include "core/streaming/VoParserText.h"
#include "os/Debug.h"
#include "os/Files.h"
#include "platform/CP_BaseException.h"

VO_REGISTER_CLASS(VoSkin)

namespace {
constexpr VoID kDone = FourCC("Done");

// The path the 'SKN1' list gives for a skin id; false when the list or the id is missing.
bool ListedSkinPath(VoID skinId, VoString& path) {
    VoGlobals* g = VoGlobals::Get();
    auto* list = g ? dynamic_cast<VoSkinPreference*>(g->FindPreference(FourCC("SKN1"))) : nullptr;
    if (!list) return false;
    for (const auto& [file, id] : list->GetEntries())
        if (id == skinId) {
            path = file;
            return true;
        }
    return false;
}
}  // namespace

VoSkin* VoSkin::Global() {
    VoGlobals* g = VoGlobals::Get();
    return g ? dynamic_cast<VoSkin*>(g->GetSkinRegistry()) : nullptr;
}

// The pointer goes into the vector, so it holds only until entries are next added or assigned.
VoSkinEntry* VoSkin::Find(VoID tileId) {
    for (Pair& p : entries_)
        if (p.first == tileId) return &p.second;
    return nullptr;
}

void VoSkin::DropImages() {
    for (Pair& p : entries_)
        p.second.DropImage();
}

// A registry of another class leaves the entries as they are.
void VoSkin::AssignEntriesFrom(const VoSkinBase& other) {
    if (&other == this) return;
    if (const auto* skin = dynamic_cast<const VoSkin*>(&other)) entries_ = skin->entries_;
}

void VoSkin::WritePairs(VoStream& stream, bool withImages) {
    stream.NewLine();
    for (Pair& p : entries_) {
        stream.WriteID(p.first, nullptr, true);
        if (withImages) {
            // WriteWithImage writes only an image already held, so it is loaded here first.
            p.second.GetImage();
            p.second.WriteWithImage(stream);
        } else {
            p.second.WriteTo(stream);
        }
        stream.NewLine();
    }
    stream.WriteID(kDone, nullptr, true);
    stream.NewLine();
}

bool VoSkin::ReadPairs(VoStream& stream, bool withImages) {
    while (!stream.AtEnd()) {
        const VoID id = stream.ReadID();
        if (id == kDone) return true;
        // The end of the input reads as an empty id.
        if (id == 0 && stream.AtEnd()) break;
        VoSkinEntry entry(id);
        // A broken entry ends the read and is not appended; the ones before it stay.
        if (!(withImages ? entry.ReadWithImage(stream) : entry.ReadFrom(stream))) break;
        entries_.emplace_back(id, entry);
    }
    return false;
}

void VoSkin::WriteTo(VoStream& stream) {
    WritePairs(stream, false);
}

void VoSkin::WriteWithImages(VoStream& stream) {
    WritePairs(stream, true);
}

bool VoSkin::ReadBody(VoStream& stream) {
    return ReadPairs(stream, false);
}

void VoSkin::ReadWithImages(VoStream& stream) {
    ReadPairs(stream, true);
}

bool VoSkin::LoadFile(const VoString& path) {
    try {
        VoSmartPtr<VoFileStream> stream(new VoFileStream(CP_FileSpec(path)));
        if (!stream->Exists()) {
            os::OutputDebugStringA(("Orvelle: no skin file \"" + path + "\"").c_str());
            return false;
        }
        stream->Open(os::GENERIC_READ);
        UseTextEncoding(*stream);
        stream->SetByteOrder(0);
        // Two head strings are read only to step past them; the version follows, and the stream
        // gets it before the body is read.
        stream->ReadString();
        stream->ReadString();
        VoString name;
        stream->SetVersion(stream->ReadFloat(&name));
        // A missing 'Done' is only logged: the entries read so far stay and the load counts as
        // done.
        if (!ReadBody(*stream))
            os::OutputDebugStringA(("Orvelle: skin file \"" + path + "\" lacks its end").c_str());
        stream->Close();
        return true;
    } catch (const CP_BaseException&) {
        os::OutputDebugStringA(("Orvelle: cannot read skin file \"" + path + "\"").c_str());
        return false;
    }
}

void VoSkin::ReadFrom(VoStream&) {
    VoGlobals* g = VoGlobals::Get();
    auto* main = g ? dynamic_cast<VoMainSkinPreference*>(g->FindPreference(FourCC("MSKN"))) : nullptr;
    if (!main) return;
    VoID id = 0;
    main->GetSkinID(id);
    auto* list = dynamic_cast<VoSkinPreference*>(g->FindPreference(FourCC("SKN1")));
    if (!list) return;
    // Each list row with this id is loaded, where LoadSkin takes only the first.
    for (const auto& [file, skinId] : list->GetEntries()) {
        if (skinId != id) continue;
        // MakeFullPath completes the path in place, so it works on a copy and the preference keeps
        // its own.
        VoString path = file;
        MakeFullPath(path, g->GetBaseFolder());
        LoadFile(path);
    }
}

void VoSkin::LoadSkin(VoID skinId) {
    VoString path;
    if (ListedSkinPath(skinId, path)) LoadFile(path);
}
