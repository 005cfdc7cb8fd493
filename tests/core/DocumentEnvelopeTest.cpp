/*
 * Checks the envelope around a streamed document: a tag, a title and a version in front, the
 * object itself, and an END mark behind. The binary form is compared byte by byte, and the text
 * form is written, copied raw into a new stream and read back. The last test feeds in a head with
 * the catalogue tag and nothing after it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "StreamTestSupport.h"
#include "core/streamers/VoStreamerRegistry.h"
#include "core/streamers/VoStreamerRvo.h"
#include "core/streaming/VoCatalogParser.h"
#include "core/streaming/VoSleekStreaming.h"
#include "platform/CP_BaseException.h"

namespace {
// Borrows the class name "VoDocument", which is the kind CanRead reports below.
struct FakeDocument : VoSleekStreaming {
    VO_CLASS_NAME("VoDocument")
    VoInt32Member width{this, "Width", 0};
};
}  // namespace

TEST(DocumentEnvelope, BinaryBytes) {
    VoMemoryStream s;
    FakeDocument doc;
    doc.width = 3;
    ASSERT_TRUE(VoStreamerRvo().Write(s, &doc, VoEmptyStreamingInfo(), 0));
    // The head takes 26 bytes: a 4-byte tag, a 2-byte length of 16 with the high byte first, 16
    // characters of title and a 4-byte float.
    std::vector<uint8_t> head(s.Data(), s.Data() + 26);
    std::vector<uint8_t> expected = {0x52, 0x56, 0x4F, 0x50, 0x00, 0x10};
    for (char c : std::string("Rivulet Document"))
        expected.push_back(static_cast<uint8_t>(c));
    // These are the bytes of 1.31f with the lowest first, the opposite order to the length above.
    for (uint8_t b : {0x14, 0xAE, 0xA7, 0x3F})
        expected.push_back(b);
    EXPECT_EQ(head, expected);
    const std::string all = Contents(s);
    // The explicit size 5 is needed because the literal starts with a zero byte, where a plain C
    // string would end.
    EXPECT_EQ(all.substr(all.size() - 5), std::string("\0\3END", 5));
    VoString kind;
    EXPECT_TRUE(VoStreamerRvo().CanRead(s, kind));
    EXPECT_EQ(kind, "VoDocument");
    EXPECT_FALSE(VoStreamerRvo().Write(s, nullptr, VoEmptyStreamingInfo(), 0));
}

TEST(DocumentEnvelope, TextFormAndReadingIntoAGivenDocument) {
    auto s = EmptyTextStream();
    FakeDocument doc;
    doc.width = 640;
    ASSERT_TRUE(VoStreamerRvo().Write(*s, &doc, VoEmptyStreamingInfo(), 0));
    const std::string text = Contents(*s);
    EXPECT_EQ(text.substr(0, text.find("\r\n") + 2), "RVOT \"Rivulet Document\" Version(1.31)\r\n");
    EXPECT_EQ(text.substr(text.size() - 3), "END");

    // A reader starts from a fresh binary stream: the tag chooses the encoder.
    VoMemoryStream in;
    in.WriteRaw(text.data(), static_cast<uint32_t>(text.size()));
    in.SetPosition(0);
    auto* given = new FakeDocument;
    VoSmartPtr<VoStreamable> result(given);
    VoStreamerRvo().Read(in, result, VoEmptyStreamingInfo(), 0);
    // Reading fills the object passed in and does not replace it, so given stays valid while
    // result holds it.
    EXPECT_EQ(result.Get(), given);
    EXPECT_EQ(given->width.Get(), 640);
    EXPECT_TRUE(in.GetParser()->IsTextEncoding());
}

TEST(DocumentEnvelope, CatalogueDocumentsAreReadButNotRecognised) {
    VoMemoryStream s;
    UseBinaryEncoding(s);
    s.WriteID(VoStreamerRvo::kCatalogTag);
    s.WriteString("x");
    s.WriteFloat(1.31f);
    s.SetPosition(0);
    VoString kind;
    EXPECT_FALSE(VoStreamerRvo().CanRead(s, kind));
    VoSmartPtr<VoStreamable> result(new FakeDocument);
    // The head alone: read with the catalogue's encoder, then refused for the missing end mark.
    EXPECT_THROW(VoStreamerRvo().Read(s, result, VoEmptyStreamingInfo(), 0), CP_RuntimeException);
    // The encoder and the version were set before the exception, so both can still be inspected on
    // the stream.
    EXPECT_NE(dynamic_cast<VoCatalogParser*>(s.GetParser()), nullptr);
    EXPECT_FLOAT_EQ(s.GetVersion(), 1.31f);
}
