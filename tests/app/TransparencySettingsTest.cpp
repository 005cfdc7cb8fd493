// The transparency display settings as a preference: their stream form at the preference files' version
// and at 1.3, reading back, hostile text, and the shipped preferences carrying them.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "app/docview/VoGlobalTransparency.h"
#include "app/messages/AppMessages.h"
#include "core/actions/VoActionHandler.h"
#include "core/init/ModuleInit.h"
#include "core/streamers/VoStreamerRegistry.h"
#include "core/streamers/VoTextFileStreamer.h"
#include "core/streaming/VoMemoryStream.h"
#include "document/messages/DocumentMessages.h"
#include "platform/CP_BaseException.h"
#include "ui/ActionRecorder.h"
#include "ui/UiTestSupport.h"

namespace {

// Checks the transparency settings in two ways: as text streamed at a chosen version, and as the
// receiver of numbered 'GLOB' commands. The stream tests share this default text, to which the
// back mode is added for versions above 1.3. The command tests don't call the settings object: one
// that exists when Send() runs picks the command up, so it has to be created first. The outline
// switch is kept apart from it, in the 'SelL' preference, and the toggle command changes both.
const std::string kDefaults =
    "Checker(Y) CheckSize(8) Color1{255,255,255,255} Color2{184,184,184,255} Color3{204,0,0,255} "
    "MaskDisplay(A) LastMode(N) MaskColor{255,255,255,255} Overlay{1,0,0,0.4}";

// The stream is opened empty at the wanted version before WriteTo() runs, since the version
// decides which fields are written. The bytes are copied by length and need no terminating zero.
std::string Written(VoGlobalTransparency& settings, float version) {
    VoMemoryStream stream;
    ui_test::OpenTextStream(stream, "", version);
    settings.WriteTo(stream);
    return std::string(reinterpret_cast<const char*>(stream.Data()), stream.GetLength());
}

// Reads into the object handed in, so a caller can set a field beforehand and see whether the text
// replaced it.
void Read(VoGlobalTransparency& settings, const std::string& text, float version) {
    VoMemoryStream stream;
    ui_test::OpenTextStream(stream, text, version);
    settings.ReadFrom(stream);
}

TEST(TransparencySettings, TheDefaultsWriteInTheirOrderWithTheBackModeOnlyAbove13) {
    VoGlobalTransparency settings;
    // Widened to double, 1.31f is about 1.30999994 and still above 1.3, while 1.3f is about
    // 1.29999995 and falls below it.
    EXPECT_EQ(Written(settings, 1.31f), kDefaults + " BackMode(X)");
    // 1.3 held as a float is below 1.3 in double precision: no "BackMode".
    EXPECT_EQ(Written(settings, 1.3f), kDefaults);
}

TEST(TransparencySettings, ReadingTakesEveryValueAndShowsTheOutlineModeAfterwards) {
    VoGlobalTransparency settings;
    // All of these values differ from the defaults, so a field that was skipped in reading would
    // show.
    Read(settings,
         "Checker(N) CheckSize(12) Color1{1,2,3,4} Color2{5,6,7,8} Color3{9,10,11,12} MaskDisplay(N) "
         "LastMode(C) MaskColor{13,14,15,16} Overlay{0,0.5,1,1} BackMode(K)",
         1.31f);
    EXPECT_FALSE(settings.checker);
    EXPECT_EQ(settings.checkSize, 12);
    EXPECT_EQ(settings.color1, PxRgbaBytes(1, 2, 3, 4));
    EXPECT_EQ(settings.color2, PxRgbaBytes(5, 6, 7, 8));
    EXPECT_EQ(settings.color3, PxRgbaBytes(9, 10, 11, 12));
    EXPECT_EQ(settings.maskDisplay, 'A');  // whatever was stored
    // Taken as stored, unlike the mask display above.
    EXPECT_EQ(settings.lastMode, 'C');
    EXPECT_EQ(settings.maskColor, PxRgbaBytes(13, 14, 15, 16));
    // 0.5 x 65535 = 32767.5, truncated.
    EXPECT_EQ(settings.overlay, PxRgba64(0, 32767, 65535, 65535));
    EXPECT_EQ(settings.backMode, 'K');

    // A 1.3 stream has no back mode: the one held stays.
    VoGlobalTransparency old;
    // 'W' is neither the default 'X' nor a value in the text, so a reset to the default would
    // show.
    old.backMode = 'W';
    Read(old, kDefaults, 1.3f);
    EXPECT_EQ(old.backMode, 'W');
    EXPECT_EQ(old.color2, PxRgbaBytes(184, 184, 184, 255));
}

// Cut short anywhere, the text reads without a crash or a read past its end.
TEST(TransparencySettings, TruncatedTextReadsSafely) {
    const std::string full = kDefaults + " BackMode(X)";
    // The cuts fall at different points of the syntax: 0 is empty text, 9 ends in "Checker(Y"
    // before the bracket closes, 20 ends after the name "CheckSize", 31 just inside "Color1{", and
    // the last one after the name "BackMode" without its value.
    for (size_t cut : {size_t(0), size_t(9), size_t(20), size_t(31), full.size() / 2, full.size() - 3}) {
        VoGlobalTransparency settings;
        try {
            // A read may end normally or throw CP_BaseException; both are accepted, while an
            // exception of another kind fails the test.
            Read(settings, full.substr(0, cut), 1.31f);
        } catch (const CP_BaseException&) {
        }
        // 'A' is the default as well as what a finished read sets, so it has to hold on both
        // paths.
        EXPECT_EQ(settings.maskDisplay, 'A') << cut;
    }
}

// The shipped preferences carry the settings under 'TRAN', at their defaults, and write back unchanged.
TEST(TransparencySettings, TheShippedPreferencesCarryThemUnderTRAN) {
    // Another test in the same process may have run the modules already, hence the check.
    if (!ModuleInit::HasRun()) ModuleInit::RunAll();  // the class registry
    const std::string path = std::string(ORVELLE_SOURCE_ROOT) + "/resources/Orvelle/OrvellePreferences.iqu";
    // Binary mode keeps the line ends as they are in the file, which the byte comparison at the
    // end depends on.
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    const std::string text = bytes.str();
    // A file that couldn't be opened also gives empty text, so a wrong path stops the test here.
    ASSERT_FALSE(text.empty());
    VoMemoryStream stream;
    stream.WriteRaw(text.data(), static_cast<uint32_t>(text.size()));
    // Writing left the position at the end of the text; the reader has to start at the beginning.
    stream.SetPosition(0);
    VoStreamerPrefs prefs;
    VoSmartPtr<VoStreamable> root(new VoGlobals());
    prefs.Read(stream, root, VoEmptyStreamingInfo(), 0);
    auto* globals = dynamic_cast<VoGlobals*>(root.Get());
    ASSERT_NE(globals, nullptr);
    auto* settings = dynamic_cast<VoGlobalTransparency*>(globals->FindLocalPreference(FourCC("TRAN")));
    ASSERT_NE(settings, nullptr);
    VoGlobalTransparency fresh;
    // Comparing the streamed text covers all streamed fields at once, the back mode included at
    // 1.31.
    EXPECT_EQ(Written(*settings, 1.31f), Written(fresh, 1.31f));
    auto* render = dynamic_cast<VoInt32Preference*>(globals->FindLocalPreference(FourCC("REND")));
    ASSERT_NE(render, nullptr);
    EXPECT_EQ(render->GetValue(), 0);
    VoMemoryStream out;
    EXPECT_TRUE(prefs.Write(out, root.Get(), VoEmptyStreamingInfo(), 0));
    // The objects just read are written out again, so a preference lost, changed or reordered on
    // the way would show as a difference from the file.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(out.Data()), out.GetLength()), text);
}

// --- the 'GLOB' commands

class TransparencyCommands : public ui_test::UiFixture {
protected:
    // The toggle's label messages carry these two texts, so they are put into the string table
    // before a test sends the command.
    void SetUp() override {
        UiFixture::SetUp();
        Globals().GetStringTable().Add(FourCC("B168"), "Show outline");
        Globals().GetStringTable().Add(FourCC("B169"), "Hide outline");
    }
    void Send(int32_t id, VoActionData* data = nullptr) {
        VoActionHandler::Get().SendAction(VoFilePair(FourCC("GLOB"), id), data);
    }
    // -1 stands for a missing preference, or one of another type, and so can't be mistaken for a
    // stored 0 or 1.
    int32_t OutlineSwitch() {
        auto* pref = dynamic_cast<VoInt32Preference*>(Globals().FindPreference(FourCC("SelL")));
        return pref ? pref->GetValue() : -1;
    }
};

TEST_F(TransparencyCommands, TheOutlineSwitchTogglesTwiceBackAndSendsTheMatchingLabel) {
    VoGlobalTransparency settings;
    SetPreference("SelL", new VoInt32Preference(1));
    ui_test::ActionRecorder recorder({transparency_msg::kOutlineLabel, docview_msg::kNeedsRender});
    // The switch starts at 1, so this hides the outline, and the label then offers the opposite,
    // "Show outline". The second command goes back to 1 and "Hide outline".
    Send(1);
    EXPECT_EQ(OutlineSwitch(), 0);
    EXPECT_EQ(settings.maskDisplay, 'N');
    EXPECT_EQ(settings.lastMode, 'N');
    Send(1);
    EXPECT_EQ(OutlineSwitch(), 1);
    EXPECT_EQ(settings.maskDisplay, 'A');
    // A toggle sends the label first and the render request second, so two toggles put labels at 0
    // and 2 and requests at 1 and 3.
    ASSERT_EQ(recorder.seen.size(), 4u);
    EXPECT_EQ(recorder.seen[0].Text(), "Show outline");
    EXPECT_EQ(recorder.seen[2].Text(), "Hide outline");
    for (int i : {1, 3}) {
        EXPECT_EQ(recorder.seen[i].id, 103);
        auto* now = dynamic_cast<VoBoolActionData*>(recorder.seen[i].data.Get());
        ASSERT_TRUE(now);
        EXPECT_TRUE(now->GetBool());
    }
}

TEST_F(TransparencyCommands, AMissingOutlineSwitchIsAddedByTheToggle) {
    VoGlobalTransparency settings;
    Send(1);  // missing reads as hidden, so the toggle shows it
    // A value of 1 also shows that the preference now exists, as a missing one would give -1.
    EXPECT_EQ(OutlineSwitch(), 1);
    EXPECT_EQ(settings.maskDisplay, 'A');
}

TEST_F(TransparencyCommands, EachCommandSetsItsColourAndModes) {
    const PxRgbaBytes red(204, 0, 0, 255), black(0, 0, 0, 255), white(255, 255, 255, 255),
        grey(179, 179, 179, 255);
    // Commands 1 and 9 are left to tests of their own, as 1 works on the outline switch and 9
    // needs a colour. In this table the back mode leaves its default 'X' just for 11 to 13.
    const struct {
        int32_t id;
        PxRgbaBytes mask;
        char maskDisplay;
        char backMode;
    } cases[] = {
        {2, white, 'I', 'X'}, {3, white, 'M', 'X'},  {4, red, 'C', 'X'},    {5, white, 'T', 'X'},
        {6, black, 'C', 'X'}, {7, white, 'C', 'X'},  {8, grey, 'C', 'X'},   {10, white, 'A', 'X'},
        {11, red, 'A', 'K'},  {12, black, 'A', 'B'}, {13, white, 'A', 'W'},
    };
    for (const auto& c : cases) {
        VoGlobalTransparency settings;
        // Neither this size nor the false below is a default (8 and true), so a command that
        // resets the checkerboard can be told from one that leaves it alone.
        settings.checkSize = 20;
        settings.checker = false;
        Send(c.id);
        EXPECT_EQ(settings.maskColor, c.mask) << c.id;
        EXPECT_EQ(settings.maskDisplay, c.maskDisplay) << c.id;
        EXPECT_EQ(settings.backMode, c.backMode) << c.id;
        if (c.maskDisplay != 'A') {
            EXPECT_EQ(settings.lastMode, c.maskDisplay) << c.id;
        }
        // Commands 5 and 10 bring the checkerboard back at its first size.
        const bool reset = c.id == 5 || c.id == 10;
        EXPECT_EQ(settings.checkSize, reset ? 8 : 20) << c.id;
        EXPECT_EQ(settings.checker, reset) << c.id;
        // The letters of 2 to 8 leave the outline switch alone.
        EXPECT_EQ(OutlineSwitch(), -1) << c.id;
    }
}

TEST_F(TransparencyCommands, TheUserColourTakesTheHighBytesAndIsReportedInSixteenBits) {
    {
        // The inner block ends this object's life before the next one is made, so a single
        // settings object is there to answer the commands and the request further down.
        VoGlobalTransparency settings;
        VoSmartPtr<VoActionData> colour(new VoColorActionData(PxRgba64(0x1234, 0xABCD, 0x00FF, 0xFFFF)));
        Send(9, colour.Get());
        // The high byte of each channel is kept: 0x1234 gives 0x12 = 18, 0xABCD gives 0xAB = 171,
        // 0x00FF gives 0 and 0xFFFF gives 255.
        EXPECT_EQ(settings.color3, PxRgbaBytes(18, 171, 0, 255));
        EXPECT_EQ(settings.maskColor, PxRgbaBytes(18, 171, 0, 255));
    }

    VoGlobalTransparency fresh;
    ui_test::ActionRecorder recorder({docview_msg::kNeedsRender});
    VoSmartPtr<VoActionData> text(new VoStringActionData("red"));
    Send(9, text.Get());  // not a colour: nothing changes, nothing is sent
    EXPECT_EQ(fresh.color3, PxRgbaBytes(204, 0, 0, 255));
    EXPECT_TRUE(recorder.seen.empty());
    VoSmartPtr<VoActionData> answer = VoActionHandler::Get().RequestData(transparency_msg::kMaskColour);
    auto* reported = dynamic_cast<VoColorActionData*>(answer.Get());
    ASSERT_TRUE(reported);
    // The answer is color3, not maskColor, which is white by default. Going to sixteen bits
    // multiplies by 257: 204 x 257 = 52428 and 255 x 257 = 65535.
    EXPECT_EQ(reported->GetColor(), PxRgba64(52428, 0, 0, 65535));
}

TEST_F(TransparencyCommands, ACloneAnswersTheCommandsOnItsOwn) {
    VoSmartPtr<VoGlobalTransparency> original(new VoGlobalTransparency());
    original->checkSize = 13;
    VoSmartPtr<VoGlobalTransparency> copy(original->Clone());
    EXPECT_EQ(copy->checkSize, 13);
    // With the original released, the copy has to receive command 12 through a registration of its
    // own.
    original = nullptr;
    Send(12);
    EXPECT_EQ(copy->backMode, 'B');
}

}  // namespace
