/*
 * Reads and writes layered documents. Reading looks at the tag without consuming it, sets up the
 * matching parser, then takes tag, description and version in file order before the document reads
 * its own members. Writing puts out the same sequence, so a change to one side needs the same
 * change on the other.
 */
#include "core/streamers/VoStreamerRvo.h"

#include "core/init/ModuleInit.h"
#include "core/registry/ClassRegistry.h"
#include "core/streamers/VoReadGuard.h"
#include "core/streamers/VoStreamerRegistry.h"
#include "core/streamers/VoTextFileStreamer.h"
#include "core/streaming/VoCatalogParser.h"
#include "core/streaming/VoParserText.h"
#include "core/streaming/VoStream.h"
#include "platform/CP_BaseException.h"

// Entered in the registry so that documents open through it and the dialogs list their type.
VO_REGISTER_STREAMER(VoStreamerRvo)

namespace {
VoID PeekTag(VoStream& stream) {
    const uint8_t* p = stream.Peek(40);
    return (VoID(p[0]) << 24) | (VoID(p[1]) << 16) | (VoID(p[2]) << 8) | VoID(p[3]);
}
}  // namespace

bool VoStreamerRvo::CanRead(VoStream& stream, VoString& kind) {
    const VoID tag = PeekTag(stream);
    if (tag != kTextTag && tag != kBinaryTag) return false;
    kind = kDocumentClass;
    return true;
}

void VoStreamerRvo::Read(VoStream& stream, VoSmartPtr<VoStreamable>& result,
                         const VoSmartPtr<VoStreamingInfo>&, int32_t) {
    const VoID tag = PeekTag(stream);
    if (tag == kTextTag) {
        UseTextEncoding(stream);
    } else if (tag == kBinaryTag) {
        UseBinaryEncoding(stream);
    } else if (tag == kCatalogTag && !dynamic_cast<VoCatalogParser*>(stream.GetParser())) {
        // A catalogue parser already on the stream is kept; only another kind is replaced.
        VoSmartPtr<VoParser> parser(new VoCatalogParser(&stream));
        stream.SetParser(parser.Get());
    }
    stream.SetByteOrder(0);
    stream.ReadID();
    stream.ReadString();
    VoString name;
    // Set before the body is read, so that the stream carries the file's own version while the
    // document reads its members.
    stream.SetVersion(stream.ReadFloat(&name));
    if (!result) {
        result = VoSmartPtr<VoStreamable>(ClassRegistry::Instance().Create(kDocumentClass));
        if (!result) return;
    }
    VoReadRefusingDamage(
        [&] {
            // When this throws, result already holds the partly read document, so only the
            // exception tells the caller that the read failed.
            result->ReadFrom(stream);
            // Every document ends with its end mark: without it the file was cut short, and what was
            // read is part of a document, not the document.
            if (stream.ReadString() != "END")
                throw CP_RuntimeException("document ends before its end mark", __FILE__, __LINE__);
        },
        "damaged document");
}

bool VoStreamerRvo::Write(VoStream& stream, VoStreamable* document, const VoSmartPtr<VoStreamingInfo>&,
                          int32_t) {
    if (!document) return false;
    // The tag has to agree with the encoder in use, because Read picks the parser from it.
    const VoID tag = stream.GetParser()->IsTextEncoding() ? kTextTag : kBinaryTag;
    stream.SetByteOrder(0);
    stream.SetVersion(VoTextFileStreamer::kFileVersion);
    stream.WriteID(tag, nullptr, true);
    stream.WriteString(kDescription, nullptr, true);
    stream.WriteFloat(VoTextFileStreamer::kFileVersion, "Version", true);
    stream.NewLine();
    document->WriteTo(stream);
    stream.WriteString("END", nullptr, true);
    return true;
}
