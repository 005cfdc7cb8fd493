// The program installed under a prefix, started as a user would start it from the desktop's menu: it
// finds its run-time files there, keeps what it writes in the user's folders and changes nothing it was
// installed with.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "support/ProgramsOnPath.h"
#include "support/VirtualDisplay.h"

namespace {

std::string Slurp(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

TEST(InstalledProgramRun, StartsFromItsPrefixAndWritesOnlyInTheUsersFolders) {
    if (!test_support::HaveVirtualDisplay() || !test_support::OnPath("cmake"))
        GTEST_SKIP() << "needs xvfb-run, xdotool, ImageMagick and cmake";
    const std::string out = test_support::KeptPicture("installed");
    const std::string report = out + "-report.txt";
    std::remove(report.c_str());
    // The build folder installs itself under a fresh prefix; the user's home is empty but for the answer
    // to the first run's language question, so the window comes up without it.
    const std::string script =
        "r=$PWD/" + report +
        "; P=$(mktemp -d /tmp/orvelle-install-XXXXXX); trap 'rm -rf \"$P\"' EXIT; "
        "cmake --install . --prefix \"$P/usr\" >/dev/null 2>&1 || { echo install-failed > \"$r\"; exit 0; }; "
        "H=$P/home; mkdir -p \"$H/.config/orvelle/Orvelle\"; "
        "printf 'IQPR Preferences Version(1.31)\\r\\n\\r\\nItems\\r\\n"
        "\\tLAND VoBoolPreferenceObj '\"''\"' 0 BoolValue(1)\\r\\n\\tDone\\r\\nEND' "
        "> \"$H/.config/orvelle/Orvelle/OrvelleUserPreferences.iqu\"; "
        "touch \"$P/mark\"; "
        "(cd \"$H\" && env -u XDG_CONFIG_HOME -u XDG_DATA_HOME HOME=\"$H\" \"$P/usr/bin/orvelle\") & p=$!; " +
        test_support::WaitForWindow("1200x800", false, test_support::kWindowSeconds) +
        test_support::WaitForPaint(640, 72) + test_support::WaitForWindow("480x270", true, 30) +
        "w=$(xdotool search --name Orvelle | head -1); xdotool windowfocus --sync $w; "
        "xdotool keydown --delay 100 ctrl q; xdotool keyup --delay 100 q ctrl; " +
        test_support::WaitUntil("! kill -0 $p 2>/dev/null", 60) +
        "kill -0 $p 2>/dev/null && { kill $p; echo still-running >> \"$r\"; }; wait $p; echo status=$? >> "
        "\"$r\"; "
        "find \"$P/usr\" -newer \"$P/mark\" | sed 's|^|changed |' >> \"$r\"; "
        "[ -f \"$H/.config/orvelle/Orvelle/OrvellePreferences.iqu\" ] && echo settings-saved >> \"$r\"; "
        "exit 0";
    ASSERT_TRUE(test_support::RunUnderVirtualDisplay(script, 240));
    EXPECT_EQ(Slurp(report), "status=0\nsettings-saved\n");
}
