/*
 * Reads and writes the text kinds through one shared sequence: head, body, end mark. Read runs
 * ReadEnvelopeHead, has an object read its members and then looks for "END", while Write mirrors
 * this with WriteEnvelopeHead. The outcome of a read stays in the streamer as flags, so
 * LastReadWhole and LastReadEnded speak of the latest read only and must be asked before the same
 * streamer reads again.
 */
#include "core/streamers/VoTextFileStreamer.h"

#include <cstring>

#include "core/init/ModuleInit.h"
#include "core/registry/ClassRegistry.h"
#include "core/streamers/VoReadGuard.h"
#include "core/streamers/VoStreamerRegistry.h"
#include "core/streaming/VoParserText.h"
#include "core/streaming/VoStream.h"
#include "core/strings/VoStringTable.h"
#include "core/strings/VoTextLinks.h"

VO_REGISTER_STREAMER(VoStreamerPrefs)
VO_REGISTER_STREAMER(VoStreamerSkin)
VO_REGISTER_STREAMER(VoStreamerStrings)
VO_REGISTER_STREAMER(VoStreamerTextLinks)
VO_REGISTER_STREAMER(VoStreamerUI)

bool VoTextFileStreamer::CanRead(VoStream& stream, VoString& kind) {
    const uint8_t* head = stream.Peek(40);
    const VoString magic = FourCCString(typeCode_);
    if (std::memcmp(head, magic.data(), 4) != 0) return false;
    kind = delivered_;
    return true;
}

VoStreamable* VoTextFileStreamer::CreateObject() const {
    return ClassRegistry::Instance().Create(delivered_);
}
VoStreamable* VoStreamerStrings::CreateObject() const {
    return new VoStringTable();
}
VoStreamable* VoStreamerTextLinks::CreateObject() const {
    return new VoTextLinks();
}

void VoTextFileStreamer::WriteEnvelopeHead(VoStream& stream) {
    UseTextEncoding(stream);
    stream.SetByteOrder(0);
    stream.SetVersion(kFileVersion);
    stream.WriteString(FourCCString(typeCode_), nullptr, true);
    stream.WriteString(description_, nullptr, true);
    stream.WriteFloat(kFileVersion, "Version", true);
    stream.NewLine();
}

bool VoTextFileStreamer::ReadEnvelopeHead(VoStream& stream) {
    UseTextEncoding(stream);
    stream.SetByteOrder(0);
    const VoString magic = stream.ReadString();
    // A wrong magic does not by itself stop the read; it keeps whole_ false at the end.
    magicMatched_ = magic == FourCCString(typeCode_);
    if (magic.empty() || magic == "END") return false;
    stream.ReadString();
    VoString name;
    stream.SetVersion(stream.ReadFloat(&name));
    return true;
}

void VoTextFileStreamer::Read(VoStream& stream, VoSmartPtr<VoStreamable>& result,
                              const VoSmartPtr<VoStreamingInfo>&, int32_t) {
    // Cleared first, so a read that throws or stops early does not leave ended_ or whole_ true
    // from the file before.
    magicMatched_ = ended_ = whole_ = false;
    VoReadRefusingDamage(
        [&] {
            if (!ReadEnvelopeHead(stream)) return;
            if (!result) {
                result = VoSmartPtr<VoStreamable>(CreateObject());
                if (!result) return;
            }
            result->ReadFrom(stream);
            // A missing end mark is not an exception here: with the right magic but another string
            // in place of "END", magicMatched_ is true, ended_ false, and so whole_ false.
            ended_ = stream.ReadString() == "END";
            whole_ = magicMatched_ && ended_;
        },
        "damaged text file");
}

bool VoTextFileStreamer::Write(VoStream& stream, VoStreamable* object, const VoSmartPtr<VoStreamingInfo>&,
                               int32_t) {
    if (!object) return false;
    WriteEnvelopeHead(stream);
    object->WriteTo(stream);
    stream.WriteString("END", nullptr, true);
    return true;
}

// CanRead reports "VoStreamable" for a layout whatever its root is, so a search for a concrete
// class name does not pick this streamer.
VoStreamerUI::VoStreamerUI()
    : VoTextFileStreamer(FourCC("IQUI"), VoExtensionCode("IQU"), "Automatically streamed interface layout",
                         "VoStreamable") {}

void VoStreamerUI::Read(VoStream& stream, VoSmartPtr<VoStreamable>& result,
                        const VoSmartPtr<VoStreamingInfo>&, int32_t) {
    magicMatched_ = ended_ = whole_ = false;
    // Unlike the base Read, this one never fills an object already there. The caller's pointer is
    // emptied at once and set only after the whole sequence, so an exception leaves it null.
    result = nullptr;
    VoReadRefusingDamage(
        [&] {
            if (!ReadEnvelopeHead(stream)) return;
            VoSmartPtr<VoStreamable> root;
            const uint32_t at = stream.GetPosition();
            // The class name is looked at before anything is constructed; an accepted one is read again
            // with its object.
            if (rootClassCheck_ && !rootClassCheck_(stream.ReadString())) {
                // Steps over the refused root so that "END" can still be found. LastReadWhole may
                // then be true with a null result.
                stream.GetParser()->SkipBlock();
            } else {
                // Only a name check has moved the stream past the class name; going back lets the
                // parser read it with the object.
                if (rootClassCheck_) stream.SetPosition(at);
                root = VoSmartPtr<VoStreamable>(stream.GetParser()->ReadObjectChecked(rootCheck_));
            }
            ended_ = stream.ReadString() == "END";
            whole_ = magicMatched_ && ended_;
            result = root;
        },
        "damaged interface file");
}

bool VoStreamerUI::Write(VoStream& stream, VoStreamable* object, const VoSmartPtr<VoStreamingInfo>&,
                         int32_t) {
    if (!object) return false;
    WriteEnvelopeHead(stream);
    // WriteObject, not WriteTo: reading needs the class name to create the root.
    stream.WriteObject(*object);
    stream.WriteString("END", nullptr, true);
    return true;
}

VoStreamerSkin::VoStreamerSkin()
    : VoTextFileStreamer(FourCC("IQSK"), VoExtensionCode("IQK"), "Automatically streamed interface skin",
                         "VoSkin") {}

VoStreamerStrings::VoStreamerStrings()
    : VoTextFileStreamer(FourCC("IQST"), VoExtensionCode("IQS"), "String Table", "VoStringTable") {}

VoStreamerTextLinks::VoStreamerTextLinks()
    : VoTextFileStreamer(FourCC("IQCS"), VoExtensionCode("IQC"), "Text Links", "VoTextLinks") {}

VoStreamerPrefs::VoStreamerPrefs()
    : VoTextFileStreamer(FourCC("IQPR"), VoExtensionCode("IQP"), "Preferences", "VoGlobals") {}

bool VoStreamerPrefs::Write(VoStream& stream, VoStreamable* object, const VoSmartPtr<VoStreamingInfo>&,
                            int32_t) {
    if (!object) return false;
    WriteEnvelopeHead(stream);
    object->WriteTo(stream);
    // The line end here is the one difference from the base Write.
    stream.NewLine();
    stream.WriteString("END", nullptr, true);
    return true;
}
