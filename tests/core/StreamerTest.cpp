/*
 * Tests the streamers for text file kinds and the registry that chooses between them. A streamer
 * wraps an object in a first line with its four-letter code and version and a closing END, and
 * reading undoes that. The registry picks a streamer from the stream's name, its first bytes and
 * the class wanted, and also builds the filter list for file types. Registry and description
 * source are shared by the whole process, so the tests fill the first only when needed and put the
 * second back.
 */
#include <gtest/gtest.h>

#include "StreamTestSupport.h"
#include "core/registry/ClassRegistry.h"
#include "core/streamers/VoStreamerRegistry.h"
#include "core/streamers/VoTextFileStreamer.h"
#include "core/streaming/VoSleekStreaming.h"

namespace {

// Goes by the class name that the registry cases ask for with IQPR content. That name does not
// appear in the written file, as the envelope test shows.
struct VoProbePrefs : VoSleekStreaming {
    VO_CLASS_NAME("VoGlobals")
    VoInt32Member value{this, "Value", 0};
};

struct VoProbeRoot : VoSleekStreaming {
    VO_CLASS_NAME("VoProbeRoot")
    VoInt32Member x{this, "X", 0};
};

// Counts its reads, so a test can tell an object refused before reading from one read and then
// thrown away. The counter is static because the streamer destroys the instance.
struct VoProbeOther : VoSleekStreaming {
    VO_CLASS_NAME("VoProbeOther")
    static int reads;
    void ReadFrom(VoStream& s) override {
        ++reads;
        VoSleekStreaming::ReadFrom(s);
    }
};
int VoProbeOther::reads = 0;

std::string TextOf(VoMemoryStream& s) {
    return Contents(s);
}

// The registry as the start-up lists fill it, for the text kinds of this library.
void EnsureTextStreamers() {
    // The five are added together, so finding one means all are there, and a second test does not
    // add them again.
    if (FindStreamerByExtension(VoExtensionCode("IQU"))) return;
    AddStreamer(VoSmartPtr<VoStreamer>(new VoStreamerPrefs));
    AddStreamer(VoSmartPtr<VoStreamer>(new VoStreamerSkin));
    AddStreamer(VoSmartPtr<VoStreamer>(new VoStreamerStrings));
    AddStreamer(VoSmartPtr<VoStreamer>(new VoStreamerTextLinks));
    AddStreamer(VoSmartPtr<VoStreamer>(new VoStreamerUI));
}

// The stream is switched to binary encoding after filling, so the registry meets plain bytes at
// position 0. The name is there for its extension.
VoSmartPtr<VoMemoryStream> Named(const std::string& text, const char* name) {
    auto s = TextStream(text);
    UseBinaryEncoding(*s);
    s->SetStreamName(name);
    return s;
}

}  // namespace

TEST(TextFileStreamers, PreferencesEnvelopeBytes) {
    VoMemoryStream s;
    VoProbePrefs prefs;
    prefs.value = 3;
    ASSERT_TRUE(VoStreamerPrefs().Write(s, &prefs, VoEmptyStreamingInfo(), 0));
    const std::string text = TextOf(s);
    // The first line is 30 characters and its line end 2, hence 32.
    EXPECT_EQ(text.substr(0, 32), "IQPR Preferences Version(1.31)\r\n");
    EXPECT_EQ(text, "IQPR Preferences Version(1.31)\r\n{ Value(3) }\r\nEND");

    s.SetPosition(0);
    // The file holds no class name for the object, so the caller supplies the one to be filled.
    VoSmartPtr<VoStreamable> into(new VoProbePrefs);
    VoStreamerPrefs().Read(s, into, VoEmptyStreamingInfo(), 0);
    EXPECT_EQ(static_cast<VoProbePrefs*>(into.Get())->value.Get(), 3);
    // Without an object there is nothing to write, and Write answers false.
    EXPECT_FALSE(VoStreamerPrefs().Write(s, nullptr, VoEmptyStreamingInfo(), 0));
}

TEST(TextFileStreamers, InterfaceLayoutRoundTripAndRootCheck) {
    // A layout names its root class in the file, so reading it back into an empty pointer needs
    // that class registered.
    ClassRegistry::Instance().Register("VoProbeRoot", []() -> VoStreamable* { return new VoProbeRoot; });
    ClassRegistry::Instance().Register("VoProbeOther", []() -> VoStreamable* { return new VoProbeOther; });
    VoMemoryStream s;
    VoProbeRoot root;
    root.x = 9;
    ASSERT_TRUE(VoStreamerUI().Write(s, &root, VoEmptyStreamingInfo(), 0));
    EXPECT_EQ(
        TextOf(s),
        "IQUI \"Automatically streamed interface layout\" Version(1.31)\r\nVoProbeRoot { X(9) }\r\nEND");
    s.SetPosition(0);
    VoSmartPtr<VoStreamable> result;
    VoStreamerUI().Read(s, result, VoEmptyStreamingInfo(), 0);
    ASSERT_NE(dynamic_cast<VoProbeRoot*>(result.Get()), nullptr);
    EXPECT_EQ(static_cast<VoProbeRoot*>(result.Get())->x.Get(), 9);

    // A root of a class the caller did not ask for is destroyed before it reads anything.
    auto other = TextStream("IQUI \"x\" Version(1.31)\r\nVoProbeOther { Junk(1) }\r\nEND");
    VoStreamerUI ui;
    // The check sees the object as just created, before any of its members are read, so it can
    // judge by class but not by content.
    ui.SetRootCheck([](const VoStreamable& o) { return dynamic_cast<const VoProbeRoot*>(&o) != nullptr; });
    VoProbeOther::reads = 0;
    VoSmartPtr<VoStreamable> refused;
    ui.Read(*other, refused, VoEmptyStreamingInfo(), 0);
    EXPECT_EQ(refused.Get(), nullptr);
    EXPECT_EQ(VoProbeOther::reads, 0);

    auto end = TextStream("END");
    // Starts with an object in place to show that a file holding only END clears the pointer
    // rather than leaving the old root there.
    VoSmartPtr<VoStreamable> none(new VoProbeRoot);
    VoStreamerUI().Read(*end, none, VoEmptyStreamingInfo(), 0);
    EXPECT_EQ(none.Get(), nullptr);
}

TEST(TextFileStreamers, OtherKindsWriteTheirFirstLine) {
    struct Case {
        VoTextFileStreamer* streamer;
        const char* line;
    };
    VoStreamerSkin skin;
    VoStreamerStrings strings;
    VoStreamerTextLinks links;
    for (const Case& c : {Case{&skin, "IQSK \"Automatically streamed interface skin\" Version(1.31)\r\n"},
                          Case{&strings, "IQST \"String Table\" Version(1.31)\r\n"},
                          Case{&links, "IQCS \"Text Links\" Version(1.31)\r\n"}}) {
        VoMemoryStream s;
        VoProbeRoot body;
        ASSERT_TRUE(c.streamer->Write(s, &body, VoEmptyStreamingInfo(), 0));
        // The body is at its defaults and goes without its class name, which leaves empty braces,
        // with END following on the same line.
        EXPECT_EQ(TextOf(s), std::string(c.line) + "{ } END");
    }
}

TEST(StreamerRegistry, FindsByExtensionThenByContent) {
    EnsureTextStreamers();
    struct Case {
        const char* text;
        const char* name;
        const char* wanted;
        VoID found;  // type code, 0 for none
    };
    // The content outweighs the extension: IQSK in a file named .iqu is found as a skin, and a
    // stream without a name is found by its bytes alone. A class that does not fit gives none, as
    // VoStreamable does for a skin, and so does unknown content under a known extension.
    const Case cases[] = {
        {"IQSK x", "skin.iqu", "VoUnspecified", FourCC("IQSK")},
        {"IQSK x", "skin.iqu", "VoSkin", FourCC("IQSK")},
        {"IQSK x", "skin.iqu", "VoStreamable", 0},
        {"IQUI x", "preset.iqp", "VoUnspecified", FourCC("IQUI")},
        {"IQCS x", "", "VoUnspecified", FourCC("IQCS")},
        {"IQPR x", "OrvellePreferences.iqu", "VoGlobals", FourCC("IQPR")},
        {"????", "a.iqu", "VoUnspecified", 0},
    };
    for (const Case& c : cases) {
        auto s = Named(c.text, c.name);
        VoStreamer* found = FindStreamer(*s, c.wanted);
        EXPECT_EQ(found ? found->TypeCode() : 0u, c.found) << c.text << " " << c.name << " " << c.wanted;
    }
    VoString kind;
    auto links = Named("IQCS", "");
    // The code is asked for in lower case here, and still finds the streamer. CanRead also fills
    // in the class name of what it would read.
    ASSERT_TRUE(FindStreamerByExtension(VoExtensionCode("iqc"))->CanRead(*links, kind));
    EXPECT_EQ(kind, "VoTextLinks");
}

TEST(StreamerRegistry, ExtensionMatching) {
    // Something must stand before the extension, so "iqu" alone fails, but it need not be a dot:
    // "xiQu" passes. Case does not matter.
    EXPECT_FALSE(NameHasExtension("qu", VoExtensionCode("IQU")));
    EXPECT_FALSE(NameHasExtension("iqu", VoExtensionCode("IQU")));
    EXPECT_TRUE(NameHasExtension("xiQu", VoExtensionCode("IQU")));
    EXPECT_TRUE(NameHasExtension("a.IQU", VoExtensionCode("IQU")));
    EXPECT_FALSE(NameHasExtension("a.IQX", VoExtensionCode("IQU")));
    EnsureTextStreamers();
    // The stream is empty, so the answer can only come from the name.
    auto s = Named("", "x.iqs");
    EXPECT_TRUE(HasKnownFileExtension(*s));
    auto t = Named("", "x.txt");
    EXPECT_FALSE(HasKnownFileExtension(*t));
}

TEST(StreamerRegistry, FileTypeFilters) {
    EnsureTextStreamers();
    // The source is shared by the process, so the old one is kept and put back at the end of the
    // test.
    VoStreamer::TextSource old = VoStreamer::GetTextSource();
    VoStreamer::SetTextSource([](VoID code) -> VoString {
        switch (code) {
            case FourCC("IQSK"):
                return "Skins";
            case FourCC("IQST"):
                return "Strings";
            case FourCC("IQUI"):
                return "Layouts";
            default:
                return "";
        }
    });
    const VoID none[4] = {0, 0, 0, 0};
    std::vector<VoString> out;
    // The result is a flat list of description and pattern in turn, so two matching kinds give
    // four entries.
    BuildFileTypeFilters(out, "VoSkin", "VoStringTable", 0, none, 0);
    EXPECT_EQ(out, (std::vector<VoString>{"Skins", "*.IQK", "Strings", "*.IQS"}));
    // The last argument names the extension to put first, which moves the string tables ahead of
    // the skins.
    BuildFileTypeFilters(out, "VoSkin", "VoStringTable", 0, none, VoExtensionCode("IQS"));
    EXPECT_EQ(out, (std::vector<VoString>{"Strings", "*.IQS", "Skins", "*.IQK"}));
    // Extensions to leave out go into an array of four, where 0 marks an unused slot.
    const VoID noSkins[4] = {VoExtensionCode("IQK"), 0, 0, 0};
    BuildFileTypeFilters(out, "VoSkin", "VoStringTable", 0, noSkins, 0);
    EXPECT_EQ(out, (std::vector<VoString>{"Strings", "*.IQS"}));
    // The source above answers the text links with an empty text. The list still held two entries,
    // so this also shows that each call starts it afresh.
    BuildFileTypeFilters(out, "VoTextLinks", "", 0, none, 0);  // empty description: left out
    EXPECT_TRUE(out.empty());
    VoStreamer::SetTextSource(old);
}
