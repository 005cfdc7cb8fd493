/*
 * Checks that images load from disk through four entry points, that a file's content rather than
 * its name picks the reader, and that failures end in a null image instead of an exception.
 * ScriptedReader joins the registered readers and acts out results that are hard to get from real
 * files. The ImageLoading fixture gives each test a folder on disk and clears the scripted dialog
 * answers before and after it. LoadThrough sends one file through one entry point, while the later
 * tests look at the paths and names handed back, including a start path that is remembered between
 * calls.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "DocumentTestSupport.h"
#include "core/streamers/VoStreamerRegistry.h"
#include "core/streaming/VoFileStream.h"
#include "document/loading/VoImageLoading.h"
#include "document/streamers/VoStreamerPng.h"
#include "os/Files.h"
#include "os/PathMapping.h"
#include "os/testing_dialogs.h"
#include "platform/CP_BaseException.h"

namespace {

namespace fs = std::filesystem;

// Reads files that begin "LOADTEST" and does what the ninth byte says: 'I' an image layer of 3 x 2,
// 'E' a layer without an image, 'O' a bare image (not a layer), 'N' nothing, 'P' throws the platform's
// exception, 'S' throws a standard one.
class ScriptedReader : public VoStreamer {
public:
    VoID TypeCode() const override { return FourCC("LdTs"); }
    VoID ExtensionCode() const override { return VoExtensionCode("LDT"); }
    bool CanRead(VoStream& stream, VoString& kind) override {
        // Peek looks at the bytes without using them up, which is why Read below can still count
        // from the start of the file.
        if (VoString(reinterpret_cast<const char*>(stream.Peek(8)), 8) != "LOADTEST") return false;
        kind = "VoImage";
        return true;
    }
    bool DeliversKind(const VoString& kind) const override { return kind == "VoImage"; }
    void Read(VoStream& stream, VoSmartPtr<VoStreamable>& result, const VoSmartPtr<VoStreamingInfo>&,
              int32_t) override {
        // The marker fills indices 0 to 7, so the letter that picks the outcome is at index 8: 'I'
        // in "LOADTESTI".
        switch (stream.Peek(9)[8]) {
            case 'I':
                // Detach gives up the reference and the new pointer takes it over. If a reference
                // were lost here, the layer would stay alive and keep its image, and the reference
                // count of 1 expected further down would come out as 2.
                result = VoSmartPtr<VoStreamable>(ImageLayerWith(Picture(3, 2, Rgba(1, 2, 3, 255))).Detach());
                break;
            case 'E':
                result = VoSmartPtr<VoStreamable>(new VoImageLayer());
                break;
            case 'O':
                // An image can be delivered as a result like a layer, but the cast to a layer
                // fails on it, so the loader has to cope with a result of the wrong class.
                result = VoSmartPtr<VoStreamable>(Picture(3, 2, Rgba(1, 2, 3, 255)).Detach());
                break;
            case 'P':
                throw CP_RuntimeException("damaged", "ScriptedReader", 1);
            case 'S':
                throw std::runtime_error("damaged");
            // Covers 'N': the result stays as it was handed in.
            default:
                break;
        }
    }
    bool Write(VoStream&, VoStreamable*, const VoSmartPtr<VoStreamingInfo>&, int32_t) override {
        return false;
    }
};

// Normalising works on the text of the path alone, so this also serves for files and folders that
// do not exist. The path has to be absolute first, because a test may change the current folder
// later.
std::string Internal(const fs::path& native) {
    return os::FromNativePath(fs::absolute(native).lexically_normal().string());
}

// The folder is a relative path, so it is looked up from the current folder each time. A test that
// changes the current folder must restore it before TearDown, or the wrong place would be cleaned
// up.
struct ImageLoading : ::testing::Test {
    // One folder per test: the suite's tests may run in parallel processes.
    const fs::path folder = fs::path("imageloading_") +=
        ::testing::UnitTest::GetInstance()->current_test_info()->name();

    static void SetUpTestSuite() {
        if (!ModuleInit::HasRun()) ModuleInit::RunAll();
        // The registry outlives the suite, and this function runs again when the tests are
        // repeated in one process. The flag keeps a second ScriptedReader from being added.
        static bool added = false;
        if (!added) AddStreamer(VoSmartPtr<VoStreamer>(new ScriptedReader()));
        added = true;
    }
    void SetUp() override {
        // Files left by a run that broke off would otherwise still be there for tests that expect
        // a missing file.
        fs::remove_all(folder);
        fs::create_directories(folder);
        os::testing::ClearDialogs();
    }
    void TearDown() override {
        os::testing::ClearDialogs();
        fs::remove_all(folder);
    }

    // Writes the file in the test folder and answers its internal path.
    std::string Write(const std::string& name, const std::string& bytes) const {
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before its path is returned.
        std::ofstream(folder / name, std::ios::binary) << bytes;
        return Internal(folder / name);
    }
    // A 5 x 4 PNG of one colour under the given name, cut to `keep` bytes when that is not zero.
    std::string WritePng(const std::string& name, uint32_t keep = 0) const {
        const std::string path = Internal(folder / name);
        {
            // The inner block ends the stream's life before the file is cut below, so nothing is
            // still waiting to be written when the length changes.
            VoSmartPtr<VoFileStream> stream(new VoFileStream(CP_FileSpec(path)));
            stream->Create();
            stream->Open(os::GENERIC_READ | os::GENERIC_WRITE);
            VoStreamerPng png;
            EXPECT_TRUE(
                png.Write(*stream, Picture(5, 4, Rgba(10, 200, 30, 255)).Get(), VoEmptyStreamingInfo(), 0));
        }
        // With 60 the signature (8 bytes) and the header chunk (25) survive and the rest breaks
        // off; with 8 only the signature is left.
        if (keep) fs::resize_file(folder / name, keep);
        return path;
    }
};

// Each entry point in turn, on one file: straight from the path, from a spec, and chosen in the dialogs.
enum class Entry { kPath, kFile, kAsk, kAskFrom };
const Entry kEntries[] = {Entry::kPath, Entry::kFile, Entry::kAsk, Entry::kAskFrom};
const char* EntryName(Entry e) {
    switch (e) {
        case Entry::kPath:
            return "LoadImageFromPath";
        case Entry::kFile:
            return "LoadImageFromFile";
        case Entry::kAsk:
            return "AskAndLoadImage";
        default:
            return "AskAndLoadImageFrom";
    }
}

// Returns only the image and ignores what the loaders answer, so all entry points can be judged
// alike. For the two that ask, the path goes in as the scripted answer of the dialog.
VoSmartPtr<VoImage> LoadThrough(Entry entry, const std::string& path) {
    // A stale image in the result must not survive a failure.
    VoSmartPtr<VoImage> result = Picture(1, 1, Rgba(0, 0, 0, 0));
    VoString name, full;
    switch (entry) {
        case Entry::kPath:
            LoadImageFromPath(result, path);
            break;
        case Entry::kFile:
            LoadImageFromFile(result, CP_FileSpec(path), &full);
            break;
        case Entry::kAsk:
            // The answer must be waiting before the call, since the dialog opens inside it.
            os::testing::ScriptFileAnswer({path});
            AskAndLoadImage(result, name, &full, true);
            break;
        case Entry::kAskFrom:
            os::testing::ScriptFileAnswer({path});
            // The start path is not empty, so this call leaves the remembered path alone and does
            // not disturb the tests that follow it.
            AskAndLoadImageFrom(result, &full, "C:\\start\\*.*");
            break;
    }
    return result;
}

TEST_F(ImageLoading, ContentDecidesAndEveryFailureIsANullImage) {
    struct Case {
        const char* what;
        std::string path;
        int32_t width;  // 0: no image
    };
    // The files are written while this table is being built, so all of them are on disk before the
    // first load. Each is then loaded four times, once through each entry point.
    const Case cases[] = {
        {"PNG under a BMP name", WritePng("picture.bmp"), 5},
        {"PNG under its own name", WritePng("picture.png"), 5},
        {"layer with an image", Write("layer.ldt", "LOADTESTI"), 3},
        {"layer under another kind's name", Write("layer.png", "LOADTESTI"), 3},
        {"junk", Write("junk.png", "this is not a picture at all"), 0},
        {"empty file", Write("empty.png", ""), 0},
        {"truncated PNG", WritePng("cut.png", 60), 0},
        {"PNG signature only", WritePng("signature.png", 8), 0},
        {"layer without an image", Write("empty.ldt", "LOADTESTE"), 0},
        {"an object that is no layer", Write("bare.ldt", "LOADTESTO"), 0},
        {"reader delivers nothing", Write("nothing.ldt", "LOADTESTN"), 0},
        {"reader throws the platform's exception", Write("platform.ldt", "LOADTESTP"), 0},
        {"reader throws a standard exception", Write("standard.ldt", "LOADTESTS"), 0},
        {"missing file", Internal(folder / "missing.png"), 0},
        {"missing folder", Internal(folder / "no folder" / "missing.png"), 0},
    };
    for (const Case& c : cases) {
        for (Entry entry : kEntries) {
            SCOPED_TRACE(std::string(c.what) + " through " + EntryName(entry));
            VoSmartPtr<VoImage> image;
            // The assignment is inside the check: if an exception came out, it would be reported
            // here and the image would stay null.
            EXPECT_NO_THROW(image = LoadThrough(entry, c.path));
            if (c.width == 0) {
                EXPECT_FALSE(image);
                continue;
            }
            ASSERT_TRUE(image);
            EXPECT_EQ(image->GetWidth(), c.width);
            // The caller holds the only reference: the layer and the stream are gone.
            EXPECT_EQ(image->GetRefCount(), 1u);
        }
    }
}

TEST_F(ImageLoading, PixelsOfAPngUnderAnotherName) {
    VoSmartPtr<VoImage> image;
    LoadImageFromPath(image, WritePng("photo.bmp"));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->GetHeight(), 4);
    // (4, 3) is the last pixel of the 5 x 4 picture. PNG loses nothing, so the colours must match
    // exactly.
    const PxRgbaBytes p = PixelAt(*image, 4, 3);
    EXPECT_EQ(p.r, 10);
    EXPECT_EQ(p.g, 200);
    EXPECT_EQ(p.b, 30);
}

TEST_F(ImageLoading, FromFileFillsTheFullPathBeforeOpening) {
    const std::string missing = Internal(folder / "gone.png");
    VoSmartPtr<VoImage> image;
    VoString full = "old";
    EXPECT_FALSE(LoadImageFromFile(image, CP_FileSpec(missing), &full));
    // The old text is replaced although the load failed, so a caller can name the file it could
    // not open.
    EXPECT_EQ(full, missing);
    // The full path is optional, and leaving it out must not change the outcome.
    EXPECT_FALSE(LoadImageFromFile(image, CP_FileSpec(missing)));
}

TEST_F(ImageLoading, RelativePathsStartAtTheCurrentFolder) {
    WritePng("picture.bmp");
    fs::create_directories(folder / "sub");
    // The current folder belongs to the whole process. The destructor restores it even when an
    // ASSERT leaves the test early, and it runs before TearDown, which needs the old folder to
    // find the relative test folder.
    struct BackHome {
        std::string here = Internal(fs::current_path());
        ~BackHome() { EXPECT_TRUE(os::SetCurrentDirectoryA(here.c_str())); }
    } home;
    ASSERT_TRUE(os::SetCurrentDirectoryA(Internal(folder).c_str()));
    VoSmartPtr<VoImage> plain, winding, upward;
    LoadImageFromPath(plain, "picture.bmp");
    LoadImageFromPath(winding, ".\\sub\\..\\picture.bmp");
    // Goes into sub, back out, and then one level further up, so it points above the test folder,
    // where the picture is not. A loader that dropped the extra step would find the picture and
    // fail the check.
    LoadImageFromPath(upward, "sub\\..\\..\\picture.bmp");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->GetWidth(), 5);
    ASSERT_TRUE(winding);
    EXPECT_EQ(winding->GetWidth(), 5);
    EXPECT_FALSE(upward);
}

TEST_F(ImageLoading, AskShowsOneSingleChoiceDialogAndFillsTheNames) {
    const std::string path = WritePng("chosen.png");
    struct Case {
        const char* what;
        bool confirm;
        bool load;
        bool withFullPath;
    };
    const Case cases[] = {
        {"cancelled", false, true, true},
        {"chosen, loaded", true, true, true},
        {"chosen, not loaded", true, false, true},
        {"chosen, no full path wanted", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Empties the record of shown dialogs, so the count of exactly one below belongs to this
        // case alone.
        os::testing::ClearDialogs();
        if (c.confirm)
            os::testing::ScriptFileAnswer({path});
        else
            os::testing::ScriptDialogCancel();
        VoSmartPtr<VoImage> image;
        VoString name = "before", full = "before";
        // A null pointer stands for a caller that does not want the full path; the call must still
        // fill in the name and load the image.
        AskAndLoadImage(image, name, c.withFullPath ? &full : nullptr, c.load);
        ASSERT_EQ(os::testing::ShownDialogs().size(), 1u);
        const os::testing::DialogRecord& shown = os::testing::ShownDialogs()[0];
        EXPECT_EQ(shown.kind, "open");
        EXPECT_EQ(shown.title, "Open Image...");
        EXPECT_FALSE(shown.multiple);
        EXPECT_TRUE(shown.filters.empty());
        // The name is the last part of the chosen path, and a cancel leaves the caller's text
        // untouched.
        EXPECT_EQ(name, c.confirm ? "chosen.png" : "before");
        EXPECT_EQ(full, c.confirm && c.withFullPath ? path : "before");
        // In the third case the names are filled in but no image is loaded, so choosing a file and
        // loading it are separate steps.
        EXPECT_EQ(bool(image), c.confirm && c.load);
    }
}

// The remembered image path lives for the whole run: each step here depends on the one before.
TEST_F(ImageLoading, AskFromRemembersThePathOfEmptyStartCalls) {
    const std::string first = WritePng("first.png"), second = WritePng("second.png");
    // Runs one dialog, where a null answer means a cancel, and returns the path the dialog opened
    // at together with whether an image was loaded.
    auto ask = [](VoString* path, const VoString& start, const std::string* answer) {
        if (answer)
            os::testing::ScriptFileAnswer({*answer});
        else
            os::testing::ScriptDialogCancel();
        // Dialogs are not cleared between the steps of this test, so one more entry than before
        // shows that exactly one was opened.
        const size_t before = os::testing::ShownDialogs().size();
        VoSmartPtr<VoImage> image;
        AskAndLoadImageFrom(image, path, start);
        EXPECT_EQ(os::testing::ShownDialogs().size(), before + 1);
        EXPECT_EQ(os::testing::ShownDialogs().back().title, "Open Image...");
        return std::make_pair(os::testing::ShownDialogs().back().initial, bool(image));
    };

    // A cancel with an empty start path remembers what the caller passed in.
    VoString path = "C:\\pictures\\start.png";
    EXPECT_FALSE(ask(&path, "", nullptr).second);
    EXPECT_EQ(path, "C:\\pictures\\start.png");
    VoString fresh;
    // The variable passed in is empty, so the path shown can only be the one remembered from the
    // call before.
    EXPECT_EQ(ask(&fresh, "", nullptr).first, "C:\\pictures\\start.png");

    // A confirmation remembers the file chosen; the next empty-start call opens there.
    VoString chosen;
    EXPECT_TRUE(ask(&chosen, "", &first).second);
    EXPECT_EQ(chosen, first);
    // This check is itself a cancelled call with an empty start path, and such a call remembers
    // what it is passed. Passing the first path again keeps the memory as it was for the next
    // step; the variables again and last do the same.
    VoString later = first;
    EXPECT_EQ(ask(&later, "", nullptr).first, first);

    // A given start path is used as it is and leaves the remembered path alone.
    VoString other;
    auto [shown, loadedOther] = ask(&other, "C:\\elsewhere\\*.*", &second);
    EXPECT_EQ(shown, "C:\\elsewhere\\*.*");
    EXPECT_TRUE(loadedOther);
    EXPECT_EQ(other, second);
    VoString again = first;
    // The second file was chosen and loaded in the step above, yet the dialog still opens at the
    // first.
    EXPECT_EQ(ask(&again, "", nullptr).first, first);

    // Without a path argument nothing is remembered, even after a confirmation.
    EXPECT_TRUE(ask(nullptr, "", &second).second);
    VoString last = first;
    EXPECT_EQ(ask(&last, "", nullptr).first, first);
}

TEST_F(ImageLoading, AskFromRemembersEvenWhenTheChosenFileIsDamaged) {
    const std::string broken = Write("broken.ldt", "LOADTESTS");
    os::testing::ScriptFileAnswer({broken});
    VoSmartPtr<VoImage> image;
    VoString path;
    EXPECT_FALSE(AskAndLoadImageFrom(image, &path, ""));
    // The reader throws on this file, so the image stays null, but the choice itself counts: the
    // path is handed back and remembered.
    EXPECT_EQ(path, broken);
    os::testing::ScriptDialogCancel();
    VoString next = broken;
    AskAndLoadImageFrom(image, &next, "");
    EXPECT_EQ(os::testing::ShownDialogs().back().initial, broken);
}

}  // namespace
