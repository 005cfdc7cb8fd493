// Runs a shell script under a virtual display of 1280 x 1024 (xvfb-run) and reads back the screenshot
// it wrote, for tests that photograph the program itself. The sanitizers' leak check is off for the
// child: the program is killed, not closed.
#pragma once

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/streaming/VoMemoryStream.h"
#include "formats/png/VoPngImageFile.h"
#include "image/core/VoImage.h"
#include "support/KeptPicture.h"
#include "support/ProgramsOnPath.h"

extern char** environ;

namespace test_support {

// Whether the tools are there: the virtual display, a time limit, ImageMagick's import and xdotool.
inline bool HaveVirtualDisplay() {
    return OnPath("xvfb-run") && OnPath("timeout") && OnPath("import") && OnPath("xdotool");
}

// How long a start may take to map its application window on a loaded machine.
constexpr int kWindowSeconds = 120;

// The whole run's bound, a guard against a hang only: a start may take kWindowSeconds by itself, and a
// sanitized build on a loaded machine takes its time over the steps after it.
constexpr int kRunSeconds = 2 * kWindowSeconds + 60;

// Runs `sh -c script` under the display within `limitSeconds`; true when it ended by itself (a script the
// limit cut short gives false, where it passed for ended). Each call starts its search for a free display
// number at one of its own, ten apart from those of a process started next to it and moving on with each
// call, so that displays started at the same moment, or one right after a display of before that is still
// going down, do not race for the same number.
inline bool RunUnderVirtualDisplay(const std::string& script, int limitSeconds = kRunSeconds) {
    static int calls = 0;
    const std::string firstDisplay = std::to_string(100 + (getpid() % 2000) * 10 + calls++ % 10);
    std::vector<std::string> args = {
        "timeout", std::to_string(limitSeconds), "xvfb-run", "-a", "-n",  firstDisplay,
        "-s",      "-screen 0 1280x1024x24",     "sh",       "-c", script};
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const std::string savedAsan = std::getenv("ASAN_OPTIONS") ? std::getenv("ASAN_OPTIONS") : "";
    setenv("ASAN_OPTIONS",
           (savedAsan.empty() ? std::string("detect_leaks=0") : savedAsan + ":detect_leaks=0").c_str(), 1);
    pid_t pid;
    const int rc = posix_spawnp(&pid, "timeout", nullptr, nullptr, argv.data(), environ);
    if (savedAsan.empty())
        unsetenv("ASAN_OPTIONS");
    else
        setenv("ASAN_OPTIONS", savedAsan.c_str(), 1);
    if (rc != 0) return false;
    int status = 0;
    waitpid(pid, &status, 0);
    constexpr int kTimedOut = 124;  // timeout's own status when the limit ended the command
    return WIFEXITED(status) && WEXITSTATUS(status) != kTimedOut;
}

// Shell text that waits, up to `seconds` on the clock, looking again every `pause` seconds, until a window
// titled Orvelle of the geometry is on the screen (or, with `gone`, no longer is). A start on a loaded
// machine can take most of a minute before its window is mapped: the bound only guards against a hang.
inline std::string WaitForWindow(const char* geometry, bool gone, int seconds, const char* pause = "0.25") {
    return "t=$(($(date +%s) + " + std::to_string(seconds) + ")); until " + (gone ? "! " : "") +
           "xdotool search --name Orvelle getwindowgeometry %@ 2>/dev/null | grep -q " + geometry +
           " || [ $(date +%s) -ge $t ]; do sleep " + pause + "; done; ";
}

// Shell text that waits, up to `seconds` on the clock (a check may itself take a while on a loaded machine),
// until `condition` (shell) holds, doing `again` (shell commands) before each further check.
inline std::string WaitUntil(const std::string& condition, int seconds, const std::string& again = "") {
    return "t=$(($(date +%s) + " + std::to_string(seconds) + ")); until " + condition +
           " || [ $(date +%s) -ge $t ]; do sleep 0.25; " + again + "done; ";
}

// Shell condition: the screen pixel at (x, y) is (or, unless `is`, is not) `colour` (#RRGGBB).
inline std::string PixelIs(int x, int y, const std::string& colour, bool is = true) {
    return "import -window root -crop 1x1+" + std::to_string(x) + "+" + std::to_string(y) +
           " -depth 8 txt:- 2>/dev/null | tail -n 1 | grep -q " + (is ? "" : "-v ") + "'" + colour + "'";
}

// Shell text that waits, up to half a minute, until the screen pixel at (x, y) is no longer black.
inline std::string WaitForPaint(int x, int y) {
    return WaitUntil(PixelIs(x, y, "#000000", false), 30);
}

// Shell condition: a window titled Orvelle of another geometry than `mainGeometry` is on the screen, as a
// question's box over the main window.
inline std::string OtherWindowUp(const char* mainGeometry) {
    return std::string(
               "xdotool search --onlyvisible --name Orvelle getwindowgeometry %@ 2>/dev/null | "
               "grep Geometry: | grep -qv ") +
           mainGeometry;
}

// Shell text that makes $d a folder of the program's own for one run, removed when the shell ends: the
// program beside the tests linked (or copied) into it, its other run-time files linked, and the shipped
// preferences of the source tree copied (not those a run from the build folder saved there), so that what
// the run saves at its end stays in $d. Unless `firstRun`, the second preferences file says the language
// chooser was offered on an earlier run ('LAND').
inline std::string PrivateProgramFolder(bool firstRun = false) {
    const std::string shipped = std::string("'") + ORVELLE_SOURCE_ROOT + "/resources/Orvelle/";
    std::string text =
        "d=$(mktemp -d /tmp/orvelle-run-XXXXXX); trap 'rm -rf \"$d\"' EXIT; "
        "for e in * .[!.]*; do case \"$e\" in orvelle | Orvelle | '.[!.]*') ;; "
        "*) ln -s \"$PWD/$e\" \"$d/$e\" ;; esac; done; "
        "ln orvelle \"$d/orvelle\" 2>/dev/null || cp orvelle \"$d/orvelle\"; cp -R Orvelle \"$d/Orvelle\"; "
        "cp " +
        shipped + "OrvellePreferences.iqu' " + shipped + "OrvelleUserPreferences.iqu' \"$d/Orvelle/\"; ";
    if (!firstRun)
        text +=
            "printf 'IQPR Preferences Version(1.31)\\r\\n\\r\\nItems\\r\\n"
            "\\tLAND VoBoolPreferenceObj '\"''\"' 0 BoolValue(1)\\r\\n\\tDone\\r\\nEND' "
            "> \"$d/Orvelle/OrvelleUserPreferences.iqu\"; ";
    return text;
}

// Shell condition: the window that has the keyboard (the display's input focus) has a geometry that
// `grepArguments` picks: "1200x800" for the main window, "-v -e 1200x800 -e 480x270" for a box. A key sent
// once it holds goes to that window, and the program takes the change of focus before the key.
inline std::string KeyboardWith(const std::string& grepArguments) {
    return "xdotool getwindowfocus getwindowgeometry 2>/dev/null | grep Geometry: | grep -q " + grepArguments;
}

// Shell text that starts the program beside the tests, from a folder of its own, as $p (with `arguments`,
// shell words) and waits until its application window of 1200 x 800 is on the screen (the splash window
// comes first; up to two minutes), until that window has painted (the tool strip under the menu bar, at
// (640, 72) on the screen, is no longer black; a fixed pause was not enough on a loaded machine), until
// the 480 x 270 splash, which stays up a moment over it, has gone, and until the window has the keyboard
// (half a minute each).
inline std::string StartProgramAndWait(const std::string& arguments = "") {
    return PrivateProgramFolder() + "\"$d/orvelle\" " + arguments + " & p=$!; " +
           WaitForWindow("1200x800", false, kWindowSeconds) + WaitForPaint(640, 72) +
           WaitForWindow("480x270", true, 30) + WaitUntil(KeyboardWith("1200x800"), 30);
}

// Shell commands that capture the screen into `shot` once the picture has settled: two captures half a
// second apart with the same pixels (at most some 15 s), so a slow first drawing on a loaded machine is not
// photographed half done.
inline std::string CaptureWhenSettled(const std::string& shot) {
    return "prev=; for i in $(seq 1 30); do import -window root " + shot + "; cur=$(identify -format %# " +
           shot + "); [ \"$cur\" = \"$prev\" ] && break; prev=$cur; sleep 0.5; done; ";
}

// A PNG file read back; null when it is missing or not a picture.
inline VoSmartPtr<VoImage> ReadScreenshot(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), {});
    VoMemoryStream stream;
    stream.Open();
    stream.WriteRaw(bytes.data(), static_cast<uint32_t>(bytes.size()));
    stream.SetPosition(0);
    return VoSmartPtr<VoImage>(VoReadPngImage(stream));
}

}  // namespace test_support
