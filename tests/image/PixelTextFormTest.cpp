// The stream forms of the colour records: groups of values, truncations, short and long groups.
#include <gtest/gtest.h>

#include <string>

#include "core/streaming/VoMemoryStream.h"
#include "core/streaming/VoParserText.h"
#include "image/pixels/PxFloatTriple.h"
#include "image/pixels/PxRgbaBytes.h"
#include "platform/VoSmartPtr.h"

namespace {
VoSmartPtr<VoMemoryStream> Stream(bool text, const std::string& contents = "") {
    VoSmartPtr<VoMemoryStream> s(new VoMemoryStream());
    if (text) UseTextEncoding(*s);
    if (!contents.empty()) {
        s->WriteRaw(contents.data(), static_cast<uint32_t>(contents.size()));
        // Writing leaves the position at the end, so without this a read would find nothing.
        s->SetPosition(0);
    }
    return s;
}
std::string Text(VoMemoryStream& s) {
    // The length is passed along, so the stream's data need not end in a zero, and the current
    // position plays no part.
    return std::string(reinterpret_cast<const char*>(s.Data()), s.GetLength());
}
}  // namespace

TEST(PixelTextForm, WhiteBytesAsAGroup) {
    auto s = Stream(true);
    PxRgbaBytes(255, 255, 255, 255).Write(*s, "C");
    EXPECT_NE(Text(*s).find("C{255,255,255,255}"), std::string::npos) << Text(*s);
}

TEST(PixelTextForm, SixteenBitChannelsTravelAsFractions) {
    struct Case {
        // Channels are written as fractions of 65535 with six digits and cut when read: 255
        // becomes 0.00389105, which times 65535 is 254.99996, so 254 comes back. 32768 becomes
        // 0.500008, rounded up just past its true value, and so survives.
        uint16_t in, out;
    } cases[] = {{1, 0}, {255, 254}, {32767, 32766}, {0, 0}, {32768, 32768}, {65535, 65535}};
    for (const auto& c : cases) {
        auto s = Stream(true);
        PxRgba64(c.in, c.in, c.in, c.in).Write(*s, "Colour");
        s->SetPosition(0);
        // The sevens differ from the expected values, so a channel the read leaves out shows up.
        PxRgba64 back(7, 7, 7, 7);
        back.Read(*s, "Colour");
        EXPECT_EQ(back, PxRgba64(c.out, c.out, c.out, c.out)) << c.in << " as " << Text(*s);
    }
    auto s = Stream(true);
    PxRgba64(65535, 32768, 0, 65535).Write(*s, "C");
    EXPECT_NE(Text(*s).find("C{1,0.500008,0,1}"), std::string::npos) << Text(*s);
}

TEST(PixelTextForm, ShortLongAndWideGroups) {
    // A short group keeps the channels it does not reach, a fifth value goes round to red, and a
    // value too large for a byte keeps its low eight bits: 300 - 256 = 44.
    struct Case {
        const char* text;
        PxRgbaBytes result;
    } cases[] = {{"C{1,2}", {1, 2, 30, 40}}, {"C{1,2,3,4,5}", {5, 2, 3, 4}}, {"C{300,0,0,0}", {44, 0, 0, 0}}};
    for (const auto& c : cases) {
        auto s = Stream(true, c.text);
        PxRgbaBytes p(10, 20, 30, 40);
        p.Read(*s, "C");
        EXPECT_EQ(p, c.result) << c.text;
    }
    // An unclosed group ends with the data.
    auto open = Stream(true, "C{1,2,3");
    PxRgbaBytes p;
    open->SetPosition(0);
    p.Read(*open, "C");
    EXPECT_EQ(p.r, 1);
}

TEST(PixelTextForm, BinaryRoundTripsAndFloatTriple) {
    auto s = Stream(false);
    PxRgbaBytes(1, 2, 3, 4).Write(*s, "C");
    PxRgba64(1, 2, 65535, 40000).Write(*s, "D");
    // 0.25 and -2 have short exact decimal forms, so the text form can be compared for equality as
    // well as the binary.
    PxFloatTriple t{{0.25f, -2.0f, 1e6f}};
    t.Write(*s, "Select");
    s->SetPosition(0);
    PxRgbaBytes a;
    a.Read(*s, "C");
    EXPECT_EQ(a, PxRgbaBytes(1, 2, 3, 4));
    PxRgba64 b;
    b.Read(*s, "D");
    EXPECT_EQ(b.b, 65535);
    PxFloatTriple u;
    u.Read(*s, "Select");
    EXPECT_EQ(u.v[0], 0.25f);
    EXPECT_EQ(u.v[2], 1e6f);

    auto text = Stream(true);
    t.Write(*text, "Select");
    text->SetPosition(0);
    PxFloatTriple w;
    w.Read(*text, "Select");
    EXPECT_EQ(w.v[0], 0.25f);
    EXPECT_EQ(w.v[1], -2.0f);
}
