// The plug-in's side of host mode, played against the built program: the exchange file and the start
// flag are written into a temporary data folder, `orvelle` is started with no display, and what it
// leaves is read back byte by byte.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "HostFilesSupport.h"
#include "HostReapplySupport.h"
#include "app/shell/VoHostExchange.h"
#include "app/shell/VoProccessLastFilter.h"
#include "app/shell/VoShell.h"
#include "app/shell/VoStoredEffectList.h"
#include "core/init/ModuleInit.h"
#include "core/settings/VoGlobals.h"
#include "effects/atmosphere/VoEffectMist.h"
#include "image/core/VoTypedImage.h"
#include "support/RunTimeFolder.h"
#include "support/VirtualDisplay.h"

extern char** environ;

namespace {

using host_files::Bytes;

constexpr int kW = 64, kH = 48;

// The planes of a 64 x 48 gradient: red across, green down, blue along the diagonal, opaque.
std::vector<uint8_t> GradientPlanes() {
    std::vector<uint8_t> planes;
    for (int c = 0; c < 4; ++c)
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                planes.push_back(c == 0   ? uint8_t(x * 4)
                                 : c == 1 ? uint8_t(y * 5)
                                 : c == 2 ? uint8_t(x + y * 2)
                                          : 255);
    return planes;
}

struct ProgramRun {
    bool exited = false;
    int status = -1;
    double seconds = 0;
    std::string err;
};

// A folder of the program's own for one run: the program beside the tests linked in, every other file
// beside it linked, and in the installer's place a stand-in that leaves a mark when it is started.
struct PrivateProgram {
    std::string program, mark;
    explicit PrivateProgram(const std::string& root) {
        namespace fs = std::filesystem;
        const fs::path folder = fs::path(root) / "program";
        fs::create_directories(folder);
        for (const fs::directory_entry& e : fs::directory_iterator(fs::current_path())) {
            const std::string name = e.path().filename().string();
            if (name != "orvelle" && name != "AutoUpdate") fs::create_symlink(e.path(), folder / name);
        }
        std::error_code linked;
        fs::create_hard_link("orvelle", folder / "orvelle", linked);
        if (linked) fs::copy_file("orvelle", folder / "orvelle");
        program = (folder / "orvelle").string();
        mark = root + "/installer-started";
        const std::string script = "#!/bin/sh\ntouch '" + mark + "'\n";
        host_files::WriteAll((folder / "AutoUpdate").string(),
                             std::vector<uint8_t>(script.begin(), script.end()));
        fs::permissions(folder / "AutoUpdate", fs::perms::owner_all);
    }
};

// Starts the program (./orvelle unless another is named) with no arguments, the data folder as XDG_DATA_HOME
// and HOME, no display variable and SDL insisted on: a display connection would be tried, fail and say so on
// the error output.
// With a write budget (bytes), every file the program writes is cut off there, as on a full disk.
ProgramRun RunProgram(const std::string& dataHome, int timeoutSeconds, std::string program = "./orvelle",
                      long writeBudget = -1) {
    ProgramRun run;
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string v = *e;
        if (v.rfind("DISPLAY=", 0) == 0 || v.rfind("WAYLAND_DISPLAY=", 0) == 0 ||
            v.rfind("XDG_DATA_HOME=", 0) == 0 || v.rfind("HOME=", 0) == 0 ||
            v.rfind("ORVELLE_DISPLAY=", 0) == 0)
            continue;
        env.push_back(v);
    }
    env.push_back("XDG_DATA_HOME=" + dataHome);
    env.push_back("HOME=" + dataHome);
    env.push_back("ORVELLE_DISPLAY=sdl");
    std::vector<char*> envp;
    for (std::string& v : env)
        envp.push_back(v.data());
    envp.push_back(nullptr);
    const std::string errPath = dataHome + "/stderr.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    char* argv[] = {program.data(), nullptr};
    pid_t pid = 0;
    const auto start = std::chrono::steady_clock::now();
    // The budget and an ignored SIGXFSZ (a write beyond it fails instead of killing) pass to the child
    // only: both are put back at once.
    rlimit savedLimit{};
    ::getrlimit(RLIMIT_FSIZE, &savedLimit);
    struct sigaction ignore {
    }, savedAction{};
    ignore.sa_handler = SIG_IGN;
    if (writeBudget >= 0) {
        rlimit budget{rlim_t(writeBudget), savedLimit.rlim_max};
        ::sigaction(SIGXFSZ, &ignore, &savedAction);
        ::setrlimit(RLIMIT_FSIZE, &budget);
    }
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
    if (writeBudget >= 0) {
        ::setrlimit(RLIMIT_FSIZE, &savedLimit);
        ::sigaction(SIGXFSZ, &savedAction, nullptr);
    }
    if (spawned != 0) return run;
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    for (;;) {
        const pid_t done = waitpid(pid, &status, WNOHANG);
        run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (done == pid) break;
        if (run.seconds > timeoutSeconds) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return run;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    run.exited = WIFEXITED(status);
    run.status = run.exited ? WEXITSTATUS(status) : -1;
    const std::vector<uint8_t> err = host_files::ReadAll(errPath);
    run.err.assign(err.begin(), err.end());
    return run;
}

const std::vector<uint8_t> kDone = {0x00, 0x00, 0x00, 0x0C};

class HostPluginSide : public ::testing::Test {
protected:
    void SetUp() override {
        if (access("./orvelle", X_OK) != 0) GTEST_SKIP() << "the program is not built beside the tests";
        if (!ModuleInit::HasRun()) ModuleInit::RunAll();
        ModuleInit::StartLate();
        ASSERT_TRUE(LoadProgramSettings(test_support::RunTimeFolder()));
        HostExchange() = VoHostExchangeState();
    }
    void TearDown() override {
        HostExchange() = VoHostExchangeState();
        VoGlobals::SetPrimary(nullptr);
        VoGlobals::SetSecondary(nullptr);
    }
    // One mist layer as the program's own writer stores it.
    static std::string MistList() {
        VoSmartPtr<VoLayer> root(new VoLayer());
        VoSmartPtr<VoEffectMist> mist(new VoEffectMist());
        mist->Coverage.Set(60.0f);
        root->AppendSubLayer(mist.Get());
        VoSmartPtr<VoMemoryStream> list = WriteStoredEffectList(*root);
        root->SubLayers().clear();
        return std::string(reinterpret_cast<const char*>(list->Data()), list->GetLength());
    }
    std::string Path(const char* name) const { return home.folder + name; }
    std::vector<uint8_t> Preferences() const {
        std::vector<uint8_t> all = host_files::ReadAll("Orvelle/OrvellePreferences.iqu");
        const std::vector<uint8_t> second = host_files::ReadAll("Orvelle/OrvelleUserPreferences.iqu");
        all.insert(all.end(), second.begin(), second.end());
        return all;
    }
    host_files::DataHome home;
};

TEST_F(HostPluginSide, AStoredListIsReappliedWithNoWindowAndHandedBack) {
    const std::string list = MistList();
    Bytes in = host_files::Lead("Misty", list, 0x0106);
    // The plug-in's selection: all of the picture but its left quarter.
    std::vector<uint8_t> selection;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            selection.push_back(x < kW / 4 ? 0 : 255);
    in.U8(1);
    host_files::ImageHeader(in, "VoImageAlphaByte", kW, kH).Raw(selection);
    host_files::RgbaPicture(in, kW, kH, GradientPlanes());
    host_files::WriteAll(Path("Img.h"), in.b);
    host_files::WriteAll(Path("Flg.h"), {});
    const std::vector<uint8_t> preferences = Preferences();

    const PrivateProgram beside(home.root);
    const ProgramRun run = RunProgram(home.root, 30, beside.program);
    ASSERT_TRUE(run.exited) << "no end within 30 s";
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_LT(run.seconds, 30.0);
    // No display was tried: SDL insisted on with no display would have said so.
    EXPECT_EQ(run.err.find("No display"), std::string::npos) << run.err;
    EXPECT_FALSE(host_files::Exists(Path("Flg.h")));
    EXPECT_EQ(host_files::ReadAll(Path("Flg2.h")), kDone);
    EXPECT_EQ(Preferences(), preferences);
    EXPECT_FALSE(host_files::Exists(beside.mark)) << "an installer was started";

    const std::vector<uint8_t> out = host_files::ReadAll(Path("Img.h"));
    VoHostImageFields back;
    DecodeHostImageFile(out.data(), out.size(), true, back);
    EXPECT_EQ(back.name, "Misty");
    EXPECT_EQ(std::string(back.list.begin(), back.list.end()), list);
    EXPECT_EQ(back.mode, 6);
    EXPECT_FALSE(back.mask);
    // The mask byte follows name (4 + 2 + 5), list (4 + n) and mode (4).
    ASSERT_GT(out.size(), 19 + list.size());
    EXPECT_EQ(out[19 + list.size()], 0);
    ASSERT_TRUE(back.picture);
    EXPECT_EQ(back.picture->GetStreamClassName(), "VoImageRgbaBytes");
    ASSERT_EQ(back.picture->GetWidth(), kW);
    ASSERT_EQ(back.picture->GetHeight(), kH);

    // The same list over the same picture in this process.
    const host_reapply::Reapplied reapplied = host_reapply::Reapply(in.b, list);
    ASSERT_EQ(reapplied.effects, 1u);
    const VoHostImageFields& sent = reapplied.sent;
    const VoImagePtr& expected = reapplied.picture;
    ASSERT_TRUE(expected);
    int differs = 0, changed = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            PxRgbaBytes a, b, s;
            back.picture->GetPixelRgbaBytes(&a, x, y);
            expected->GetPixelRgbaBytes(&b, x, y);
            sent.picture->GetPixelRgbaBytes(&s, x, y);
            if (a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a) ++differs;
            if (a.r != s.r || a.g != s.g || a.b != s.b) ++changed;
        }
    EXPECT_EQ(differs, 0);
    // The mist lay over the selected part.
    EXPECT_GT(changed, kW * kH / 2);
}

// A full exchange disk: a run whose answer cannot be written tells the plug-in so by its exit status
// and says why on its error output. A budget of 0 stops every write (the done flag too); one of 1000
// bytes lets the 4-byte done flag through but not the picture.
// The mist over an RGB picture of 300 dpi, through the same selection as an alpha mask and as a grey one:
// both give the same picture back, an RGB one of 300 dpi (it came back at 0 / 0). A mask of colour is
// refused: the run fails, the plug-in's file stays as it was and the done flag is written.
TEST_F(HostPluginSide, AnRgbPictureKeepsItsResolutionAndOnlyMasksOfBytesAreTaken) {
    const std::string list = MistList();
    std::vector<uint8_t> selection, rgb;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            selection.push_back(x < kW / 4 ? 0 : 255);
    const std::vector<uint8_t> planes = GradientPlanes();
    rgb.assign(planes.begin(), planes.begin() + 3 * kW * kH);
    const std::vector<uint8_t> kRes300 = {0x00, 0x00, 0x96, 0x43};
    auto exchange = [&](const char* maskClass, const std::vector<uint8_t>& maskPlanes) {
        Bytes in = host_files::Lead("Misty", list, 0);
        in.U8(1);
        in.Str(maskClass).I32(kW).I32(kH).I32(0).I32(0).I32(kW - 1).I32(kH - 1).Raw(kRes300).Raw(kRes300).U8(
            0);
        in.Raw(maskPlanes);
        in.Str("VoImageRgbBytes").I32(kW).I32(kH).I32(0).I32(0).I32(kW - 1).I32(kH - 1);
        in.Raw(kRes300).Raw(kRes300).U8(0).Raw(rgb);
        return in.b;
    };
    const PrivateProgram beside(home.root);
    std::vector<VoImagePtr> results;
    for (const char* maskClass : {"VoImageAlphaByte", "VoImageGrayByte"}) {
        SCOPED_TRACE(maskClass);
        host_files::WriteAll(Path("Img.h"), exchange(maskClass, selection));
        host_files::WriteAll(Path("Flg.h"), {});
        const ProgramRun run = RunProgram(home.root, 30, beside.program);
        ASSERT_TRUE(run.exited) << "no end within 30 s";
        EXPECT_EQ(run.status, 0) << run.err;
        const std::vector<uint8_t> out = host_files::ReadAll(Path("Img.h"));
        VoHostImageFields back;
        DecodeHostImageFile(out.data(), out.size(), true, back);
        ASSERT_TRUE(back.picture);
        EXPECT_EQ(back.pictureClass, "VoImageRgbBytes");
        EXPECT_EQ(back.picture->GetXResolution(), 300.0f);
        EXPECT_EQ(back.picture->GetYResolution(), 300.0f);
        results.push_back(back.picture);
    }
    ASSERT_EQ(results.size(), 2u);
    int differs = 0, changed = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            PxRgbaBytes a, b;
            results[0]->GetPixelRgbaBytes(&a, x, y);
            results[1]->GetPixelRgbaBytes(&b, x, y);
            if (a.r != b.r || a.g != b.g || a.b != b.b) ++differs;
            const size_t i = size_t(y) * kW + x;
            if (a.r != rgb[i] || a.g != rgb[kW * kH + i] || a.b != rgb[2 * kW * kH + i]) ++changed;
        }
    EXPECT_EQ(differs, 0);
    EXPECT_GT(changed, 0) << "the mist left the picture as it was";

    std::vector<uint8_t> colourMask;
    for (int c = 0; c < 4; ++c)
        colourMask.insert(colourMask.end(), selection.begin(), selection.end());
    const std::vector<uint8_t> refused = exchange("VoImageRgbaBytes", colourMask);
    host_files::WriteAll(Path("Img.h"), refused);
    host_files::WriteAll(Path("Flg.h"), {});
    ::unlink(Path("Flg2.h").c_str());
    const ProgramRun run = RunProgram(home.root, 30, beside.program);
    ASSERT_TRUE(run.exited) << "no end within 30 s";
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find("VoImageRgbaBytes"), std::string::npos) << run.err;
    EXPECT_EQ(host_files::ReadAll(Path("Img.h")), refused);
    EXPECT_EQ(host_files::ReadAll(Path("Flg2.h")), kDone);
}

TEST_F(HostPluginSide, ARunWhoseAnswerDoesNotReachTheDiskEndsWithAFailure) {
    const std::string list = MistList();
    Bytes in = host_files::Lead("Misty", list, 1);
    in.U8(0);
    host_files::RgbaPicture(in, kW, kH, GradientPlanes());
    struct Budget {
        long bytes;
        bool doneFlag;
    };
    for (const Budget& b : {Budget{0, false}, Budget{1000, true}}) {
        SCOPED_TRACE(b.bytes);
        host_files::WriteAll(Path("Img.h"), in.b);
        host_files::WriteAll(Path("Flg.h"), {});
        ::unlink(Path("Flg2.h").c_str());
        const PrivateProgram beside(home.root + "/" + std::to_string(b.bytes));
        const ProgramRun run = RunProgram(home.root, 30, beside.program, b.bytes);
        ASSERT_TRUE(run.exited) << "no end within 30 s";
        EXPECT_EQ(run.status, 1) << run.err;
        // The error output is a file under the same budget: with none left it stays empty.
        if (b.bytes > 0) EXPECT_NE(run.err.find("could not be written"), std::string::npos) << run.err;
        // The plug-in's own file stays whole.
        EXPECT_EQ(host_files::ReadAll(Path("Img.h")), in.b);
        EXPECT_EQ(host_files::ReadAll(Path("Flg2.h")), b.doneFlag ? kDone : std::vector<uint8_t>());
    }
}

struct BadCase {
    const char* what;
    std::vector<uint8_t> bytes;  // empty: no exchange file at all
    bool keepsFile;              // "Img.h" stays byte-identical
};

TEST_F(HostPluginSide, HostileExchangeFilesNeverCrashAndTheDoneFlagIsAlwaysWritten) {
    const std::string list = MistList();
    std::vector<BadCase> cases;
    cases.push_back({"no exchange file", {}, true});
    cases.push_back({"cut after the mode", host_files::Lead("", list, 1).b, true});
    {
        Bytes b = host_files::Lead("", list, 1);
        b.U8(0);
        host_files::ImageHeader(b, "VoImageRgbaBytes", 0x7FFFFFFF, 0x7FFFFFFF).Raw(std::string(256, 'x'));
        cases.push_back({"W = H = 0x7FFFFFFF", b.b, true});
    }
    {
        Bytes b;
        b.I32(0).I32(uint32_t(list.size() + 100000)).Raw(list).I32(1).U8(0);
        host_files::RgbaPicture(b, 2, 1, std::vector<uint8_t>(8, 9));
        cases.push_back({"a list length beyond the file", b.b, true});
    }
    {
        Bytes b = host_files::Lead("", list, 1);
        b.U8(0);
        host_files::ImageHeader(b, "VoProxy", 2, 1).Raw(std::string(8, 'x'));
        cases.push_back({"VoProxy in the picture slot", b.b, true});
    }
    {
        Bytes b = host_files::Lead("", list, 1);
        b.U8(0).Str("VoImageRgbBytes").I32(2).I32(1).I32(0).I32(0).I32(1).I32(0).Res72().Res72().U8(0);
        b.Raw(std::vector<uint8_t>{10, 20, 30, 40, 50, 60});
        cases.push_back({"an RG24 picture", b.b, false});
    }
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.what);
        ::unlink(Path("Img.h").c_str());
        ::unlink(Path("Flg2.h").c_str());
        if (!c.bytes.empty()) host_files::WriteAll(Path("Img.h"), c.bytes);
        host_files::WriteAll(Path("Flg.h"), {});
        const ProgramRun run = RunProgram(home.root, 30);
        ASSERT_TRUE(run.exited) << "killed or no end within 30 s";
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(host_files::ReadAll(Path("Flg2.h")), kDone);
        EXPECT_FALSE(host_files::Exists(Path("Flg.h")));
        const std::vector<uint8_t> out = host_files::ReadAll(Path("Img.h"));
        if (c.keepsFile) {
            EXPECT_EQ(out, c.bytes);
            continue;
        }
        VoHostImageFields back;
        DecodeHostImageFile(out.data(), out.size(), true, back);
        ASSERT_TRUE(back.picture);
        EXPECT_EQ(back.picture->GetStreamClassName(), "VoImageRgbaBytes");
        for (int x = 0; x < 2; ++x) {
            PxRgbaBytes p;
            back.picture->GetPixelRgbaBytes(&p, x, 0);
            EXPECT_EQ(p.a, 255);
        }
    }
}

// Shell text that adds a mist from the Effects menu (its Mist group, the group's Mist) with real input, each
// move once the screen shows that the one before took (a fixed pause was too short on a loaded machine):
// the menu open (its face at the group's row), the group's items beside it, the item lit under the
// pointer (moved onto it until it lights), and the layer list a row longer (the bare panel below the one
// row covered).
std::string AddMist() {
    using test_support::PixelIs;
    using test_support::WaitUntil;
    const char *const menu = "#ECEDF0", *const lit = "#4479B5", *const panel = "#313438";
    return "xdotool mousemove 290 41 click 1; " + WaitUntil(PixelIs(280, 183, menu), 30) +
           "xdotool mousemove 280 183; " + WaitUntil(PixelIs(540, 187, menu), 30) +
           "xdotool mousemove 380 187; " +
           WaitUntil(PixelIs(540, 187, lit), 30, "xdotool mousemove 460 187 mousemove 461 187; ") +
           "xdotool click 1; " + WaitUntil(PixelIs(1100, 167, panel, false), 30);
}

// Shell text that quits (Ctrl+Q over the menu bar) and waits until the question a change asks is up.
const std::string kQuitAndWaitForTheQuestion =
    "xdotool mousemove 900 41 click 1; xdotool key ctrl+q; " +
    test_support::WaitUntil(test_support::OtherWindowUp("1200x800"), 30);

// An interactive host run on the screen, driven by real input events: the result goes back through the
// Plug-in menu's item, through its key, and through the question a Quit over a changed picture asks; its
// cancel key hands nothing back. Screen = window + (40, 30): the Plug-in title at (514, 41), its first
// item at (534, 62); Effects at (290, 41), its Mist group at (280, 183) and the group's Mist at
// (460, 187); the question's Yes at (640, 552).
TEST_F(HostPluginSide, AnInteractiveRunHandsTheResultBackThroughTheMenuItsKeyAndTheQuitQuestion) {
    if (!test_support::HaveVirtualDisplay())
        GTEST_SKIP() << "xvfb-run, ImageMagick's import or xdotool is not installed";
    struct Case {
        const char* what;
        std::string input;
        bool handedBack;
        size_t effects;
    };
    const std::string addMist = AddMist();
    // The item is clicked once the drop-down has covered its point; a key is sent once the window has the
    // keyboard.
    const std::string withKeys = "xdotool mousemove 900 41 click 1; " +
                                 test_support::WaitUntil(test_support::KeyboardWith("1200x800"), 30);
    const std::vector<Case> cases = {
        {"the menu item",
         "item() { import -window root -crop 1x1+610+62 -depth 8 txt:- 2>/dev/null | tail -n 1; }; "
         "was=$(item); xdotool mousemove 590 41 click 1; " +
             test_support::WaitUntil("[ \"$(item)\" != \"$was\" ]", 30) +
             "xdotool mousemove 610 62 click 1; ",
         true, 0},
        {"its key", withKeys + "xdotool key ctrl+Return; ", true, 0},
        {"the cancel key", withKeys + "xdotool key ctrl+shift+q; ", false, 0},
        {"a mist, Quit and Yes", addMist + kQuitAndWaitForTheQuestion + "xdotool mousemove 640 552 click 1; ",
         true, 1},
    };
    Bytes in = host_files::Lead("", "", 3);
    in.U8(0);
    host_files::RgbaPicture(in, kW, kH, GradientPlanes());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host_files::WriteAll(Path("Img.h"), in.b);
        host_files::WriteAll(Path("Flg.h"), {});
        ::unlink(Path("Flg2.h").c_str());
        const std::string ended = home.root + "/ended";
        ::unlink(ended.c_str());
        ASSERT_TRUE(test_support::RunUnderVirtualDisplay(
            test_support::StartProgramAndWait() + c.input +
                test_support::WaitUntil("! kill -0 $p 2>/dev/null", 60) +
                "kill -0 $p 2>/dev/null || touch '" + ended + "'; kill -9 $p 2>/dev/null; exit 0",
            300));
        EXPECT_TRUE(host_files::Exists(ended)) << "the program did not end";
        EXPECT_EQ(host_files::ReadAll(Path("Flg2.h")), kDone);
        const std::vector<uint8_t> out = host_files::ReadAll(Path("Img.h"));
        if (!c.handedBack) {
            EXPECT_EQ(out, in.b);
            continue;
        }
        VoHostImageFields back;
        DecodeHostImageFile(out.data(), out.size(), true, back);
        EXPECT_EQ(back.name, VoGlobals::Get()->GetString(FourCC("9264")));
        EXPECT_EQ(back.mode, 3);
        ASSERT_TRUE(back.picture);
        EXPECT_EQ(back.picture->GetWidth(), kW);
        const VoLayerList layers = host_reapply::ReadList(back.list);
        ASSERT_EQ(layers.size(), c.effects);
        if (c.effects) EXPECT_EQ(layers[0]->ClassName(), "VoEffectMist");
    }
}

// The desktop ends the program (SIGTERM) while a question is up, the hand-back question of a host run or
// the save question of an ordinary one: the box goes and the program ends in order, handing nothing back
// and saving nothing, as nobody may be there to answer. The question's box runs a loop of its own, where a
// SIGTERM used to do nothing until someone answered. The signal goes once the box is seen on the screen;
// the bound on the end (a minute on the clock) only guards against that hang.
TEST_F(HostPluginSide, ASigtermWhileAQuestionIsUpEndsTheProgramInOrder) {
    if (!test_support::HaveVirtualDisplay())
        GTEST_SKIP() << "xvfb-run, ImageMagick's import or xdotool is not installed";
    const std::string picture =
        std::string(ORVELLE_SOURCE_ROOT) + "/resources/Orvelle/PaperTextures/Tex01.jpg";
    Bytes in = host_files::Lead("", "", 3);
    in.U8(0);
    host_files::RgbaPicture(in, kW, kH, GradientPlanes());
    for (const bool host : {true, false}) {
        SCOPED_TRACE(host ? "a host run" : "an ordinary run");
        host_files::WriteAll(Path("Img.h"), in.b);
        ::unlink(Path("Flg2.h").c_str());
        if (host)
            host_files::WriteAll(Path("Flg.h"), {});
        else
            ::unlink(Path("Flg.h").c_str());
        const std::string shown = home.root + "/shown", asked = home.root + "/asked",
                          ended = home.root + "/ended", status = home.root + "/status",
                          notShown = home.root + "/not-shown";
        for (const std::string& mark : {shown, asked, ended, status, notShown})
            ::unlink(mark.c_str());
        // Without the window the rest has nothing to act on: the script ends at once, saying whether the
        // program was still starting or had ended.
        ASSERT_TRUE(test_support::RunUnderVirtualDisplay(
            test_support::StartProgramAndWait(host ? std::string() : "'" + picture + "'") +
                "if xdotool search --name Orvelle getwindowgeometry %@ 2>/dev/null | grep -q 1200x800; then "
                "touch '" +
                shown + "'; else if kill -0 $p 2>/dev/null; then echo 'still starting' > '" + notShown +
                "'; else wait $p; echo \"ended with status $?\" > '" + notShown +
                "'; fi; kill -9 $p 2>/dev/null; exit 0; fi; " + AddMist() + kQuitAndWaitForTheQuestion +
                test_support::OtherWindowUp("1200x800") + " && touch '" + asked +
                "'; kill -0 $p 2>/dev/null || exit 0; kill -TERM $p; " +
                test_support::WaitUntil("! kill -0 $p 2>/dev/null", 60) +
                "kill -0 $p 2>/dev/null || touch '" + ended +
                "'; kill -9 $p 2>/dev/null; wait $p; echo $? > '" + status + "'; exit 0",
            300))
            << "the script did not end within five minutes";
        const std::vector<uint8_t> why = host_files::ReadAll(notShown);
        ASSERT_TRUE(host_files::Exists(shown)) << "the program's window did not come up: the program was "
                                               << std::string(why.begin(), why.end());
        ASSERT_TRUE(host_files::Exists(asked)) << "the question did not come up";
        EXPECT_TRUE(host_files::Exists(ended)) << "the program did not end within a minute of the signal";
        EXPECT_EQ(host_files::ReadAll(status), (std::vector<uint8_t>{'0', '\n'}));
        if (host) {
            EXPECT_EQ(host_files::ReadAll(Path("Flg2.h")), kDone);
            EXPECT_EQ(host_files::ReadAll(Path("Img.h")), in.b);
        }
    }
    ::unlink(Path("Flg.h").c_str());
}

}  // namespace
