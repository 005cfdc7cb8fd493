// The transparency display settings as a preference: their stream form at the preference files' version
// and at 1.3, reading back, hostile text, and the shipped preferences carrying them.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "app/docview/VoGlobalTransparency.h"
#include "core/init/ModuleInit.h"
#include "core/streamers/VoStreamerRegistry.h"
#include "core/streamers/VoTextFileStreamer.h"
#include "core/streaming/VoMemoryStream.h"
#include "platform/CP_BaseException.h"
#include "ui/UiTestSupport.h"

namespace {

const std::string kDefaults =
    "Checker(Y) CheckSize(8) Color1{255,255,255,255} Color2{184,184,184,255} Color3{204,0,0,255} "
    "MaskDisplay(A) LastMode(A) MaskColor{255,255,255,255} Overlay{1,0,0,0.4}";

std::string Written(VoGlobalTransparency& settings, float version) {
    VoMemoryStream stream;
    ui_test::OpenTextStream(stream, "", version);
    settings.WriteTo(stream);
    return std::string(reinterpret_cast<const char*>(stream.Data()), stream.GetLength());
}

void Read(VoGlobalTransparency& settings, const std::string& text, float version) {
    VoMemoryStream stream;
    ui_test::OpenTextStream(stream, text, version);
    settings.ReadFrom(stream);
}

TEST(TransparencySettings, TheDefaultsWriteInTheirOrderWithTheBackModeOnlyAbove13) {
    VoGlobalTransparency settings;
    EXPECT_EQ(Written(settings, 1.31f), kDefaults + " BackMode(X)");
    // 1.3 held as a float is below 1.3 in double precision: no "BackMode".
    EXPECT_EQ(Written(settings, 1.3f), kDefaults);
}

TEST(TransparencySettings, ReadingTakesEveryValueAndShowsTheOutlineModeAfterwards) {
    VoGlobalTransparency settings;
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
    EXPECT_EQ(settings.lastMode, 'C');
    EXPECT_EQ(settings.maskColor, PxRgbaBytes(13, 14, 15, 16));
    // 0.5 x 65535 = 32767.5, truncated.
    EXPECT_EQ(settings.overlay, PxRgba64(0, 32767, 65535, 65535));
    EXPECT_EQ(settings.backMode, 'K');

    // A 1.3 stream has no back mode: the one held stays.
    VoGlobalTransparency old;
    old.backMode = 'W';
    Read(old, kDefaults, 1.3f);
    EXPECT_EQ(old.backMode, 'W');
    EXPECT_EQ(old.color2, PxRgbaBytes(184, 184, 184, 255));
}

// Cut short anywhere, the text reads without a crash or a read past its end.
TEST(TransparencySettings, TruncatedTextReadsSafely) {
    const std::string full = kDefaults + " BackMode(X)";
    for (size_t cut : {size_t(0), size_t(9), size_t(20), size_t(31), full.size() / 2, full.size() - 3}) {
        VoGlobalTransparency settings;
        try {
            Read(settings, full.substr(0, cut), 1.31f);
        } catch (const CP_BaseException&) {
        }
        EXPECT_EQ(settings.maskDisplay, 'A') << cut;
    }
}

// The shipped preferences carry the settings under 'TRAN', at their defaults, and write back unchanged.
TEST(TransparencySettings, TheShippedPreferencesCarryThemUnderTRAN) {
    if (!ModuleInit::HasRun()) ModuleInit::RunAll();  // the class registry
    const std::string path = std::string(ORVELLE_SOURCE_ROOT) + "/resources/Orvelle/OrvellePreferences.iqu";
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    const std::string text = bytes.str();
    ASSERT_FALSE(text.empty());
    VoMemoryStream stream;
    stream.WriteRaw(text.data(), static_cast<uint32_t>(text.size()));
    stream.SetPosition(0);
    VoStreamerPrefs prefs;
    VoSmartPtr<VoStreamable> root(new VoGlobals());
    prefs.Read(stream, root, VoEmptyStreamingInfo(), 0);
    auto* globals = dynamic_cast<VoGlobals*>(root.Get());
    ASSERT_NE(globals, nullptr);
    auto* settings = dynamic_cast<VoGlobalTransparency*>(globals->FindLocalPreference(FourCC("TRAN")));
    ASSERT_NE(settings, nullptr);
    VoGlobalTransparency fresh;
    EXPECT_EQ(Written(*settings, 1.31f), Written(fresh, 1.31f));
    auto* render = dynamic_cast<VoInt32Preference*>(globals->FindLocalPreference(FourCC("REND")));
    ASSERT_NE(render, nullptr);
    EXPECT_EQ(render->GetValue(), 1);
    VoMemoryStream out;
    EXPECT_TRUE(prefs.Write(out, root.Get(), VoEmptyStreamingInfo(), 0));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(out.Data()), out.GetLength()), text);
}

}  // namespace
