// The exchange files of host mode: the byte layout read and written back, what a hostile exchange file
// gives, how the files are replaced, and the mask the host derives from a picture's alpha.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "HostFilesSupport.h"
#include "app/shell/VOHost.h"
#include "app/shell/VoHostExchange.h"
#include "core/init/ModuleInit.h"
#include "document/images/VoProxy.h"
#include "image/core/VoTypedImage.h"
#include "os/testing_dialogs.h"
#include "os/testing_files.h"

namespace {

using host_files::Bytes;

// Name "Glow", list "abc", mode 300, no mask, a 3 x 2 picture: red 1..6, green 11..16, blue 21..26,
// alpha 255.
std::vector<uint8_t> GlowFixture() {
    // Lead writes the name, the list and the mode in that order, and every picture or mask field
    // follows them, so the offsets in the tests below count from here.
    Bytes b = host_files::Lead("Glow", "abc", 300);
    // The mask byte. With 0 the picture comes next; with 1 a mask image stands between this byte
    // and the picture.
    b.U8(0);
    // The samples lie plane by plane, not pixel by pixel: all reds, then all greens, blues and
    // alphas, each plane row by row.
    host_files::RgbaPicture(b, 3, 2, {1,  2,  3,  4,  5,  6,  11,  12,  13,  14,  15,  16,
                                      21, 22, 23, 24, 25, 26, 255, 255, 255, 255, 255, 255});
    return b.b;
}

PxRgbaBytes At(const VoImage& image, int x, int y) {
    PxRgbaBytes p;
    image.GetPixelRgbaBytes(&p, x, y);
    return p;
}

int ByteAt(const VoImage& image, int x, int y) {
    PxAlphaByte p;
    image.GetPixelByte(&p, x, y);
    return p.value;
}

// Base of both suites. HostExchange() is one state shared by the whole process, so it is reset on
// both sides of each test; otherwise a name, list, mode or result picture set by one test would be
// seen by the next. The alias below only gives the codec tests a suite name of their own.
class HostExchange_ : public ::testing::Test {
protected:
    void SetUp() override {
        // The modules are initialised once per process. Another test in the same binary may have
        // done it already, hence the question first.
        if (!ModuleInit::HasRun()) ModuleInit::RunAll();
        HostExchange() = VoHostExchangeState();
    }
    void TearDown() override { HostExchange() = VoHostExchangeState(); }
};
using HostExchangeCodec = HostExchange_;

// A round trip: the fixture is decoded, the decoded fields are encoded again, and the result is
// compared byte for byte with the fixture, apart from the mode.
TEST_F(HostExchangeCodec, TheFixtureReadsAndWritesBackWithOnlyTheModeNarrowedToItsLowByte) {
    const std::vector<uint8_t> fixture = GlowFixture();
    VoHostImageFields fields;
    DecodeHostImageFile(fixture.data(), fixture.size(), true, fields);
    EXPECT_EQ(fields.name, "Glow");
    EXPECT_EQ(std::string(fields.list.begin(), fields.list.end()), "abc");
    // The field keeps one byte of the four in the file: 0x12C loses its 0x01 and leaves 0x2C,
    // which is 44.
    EXPECT_EQ(fields.mode, 44);  // 300 = 0x12C
    EXPECT_FALSE(fields.mask);
    ASSERT_TRUE(fields.picture);
    EXPECT_EQ(fields.picture->GetStreamClassName(), "VoImageRgbaBytes");
    EXPECT_EQ(fields.picture->GetWidth(), 3);
    EXPECT_EQ(fields.picture->GetHeight(), 2);
    EXPECT_EQ(fields.picture->GetXResolution(), 72.0f);
    // Pixel (2, 1) of a picture 3 wide is sample 1 x 3 + 2 = 5 of each plane, the last of six,
    // which gives 6, 16, 26 and 255.
    const PxRgbaBytes last = At(*fields.picture, 2, 1);
    EXPECT_EQ((std::vector<int>{last.r, last.g, last.b, last.a}), (std::vector<int>{6, 16, 26, 255}));
    const PxRgbaBytes second = At(*fields.picture, 1, 0);
    EXPECT_EQ((std::vector<int>{second.r, second.g, second.b}), (std::vector<int>{2, 12, 22}));

    // Decoding gives the list as bytes while the encoder takes a stream, so the same three bytes
    // are wrapped again here.
    VoMemoryStream list(new uint8_t[3]{'a', 'b', 'c'}, 3, true);
    const std::vector<uint8_t> written =
        EncodeHostImageFile(fields.name, &list, fields.mode, nullptr, fields.picture.Get());
    // The fixture holds the mode as 00 00 01 2C, high byte first. The decoded mode has lost its
    // upper bytes, so the written file must hold 00 00 00 2C there and equal the fixture
    // everywhere else.
    std::vector<uint8_t> expected = fixture;
    // The mode field sits after the name (4 + 2 + 4 bytes) and the list (4 + 3 bytes).
    expected[17] = 0x00, expected[18] = 0x00, expected[19] = 0x00, expected[20] = 0x2C;
    EXPECT_EQ(written, expected);
    // XRes after the mode, the mask byte, the class name (2 + 16) and six integers.
    const size_t xRes = 21 + 1 + 18 + 24;
    // 72.0f is 0x42900000 and is stored low byte first, unlike the integers around it. The offset
    // comes to 64.
    EXPECT_EQ(std::vector<uint8_t>(written.begin() + xRes, written.begin() + xRes + 4),
              (std::vector<uint8_t>{0x00, 0x00, 0x90, 0x42}));
}

// The header mixes two byte orders: integers go high byte first, resolutions low byte first. A
// width equal to the resolution shows both for the same number within one header.
TEST_F(HostExchangeCodec, AWidthOf72IsTheIntegerBytesBesideTheFloatOf72) {
    VoImagePtr picture(new VoTypedImageGrayByte(72, 1));
    picture->SetResolution(72.0f, 72.0f);
    // An empty name and a null list each take only their four length bytes, so the header starts
    // early in the file.
    const std::vector<uint8_t> written = EncodeHostImageFile("", nullptr, 0, nullptr, picture.Get());
    // Name 0, list 0, mode 0, no mask, then "VoImageGrayByte" (2 + 15).
    const size_t w = 4 + 4 + 4 + 1 + 17;
    // The width starts at offset 30 and 72 is 0x48, which lands in the last of its four bytes.
    EXPECT_EQ(std::vector<uint8_t>(written.begin() + w, written.begin() + w + 4),
              (std::vector<uint8_t>{0x00, 0x00, 0x00, 0x48}));
    // Six integers of four bytes (width, height and the region's four sides) put XRes at 54. The
    // two resolutions, the compress byte and the samples then bring the file to 54 + 8 + 1 + 72 =
    // 135 bytes.
    const size_t xRes = w + 24;
    EXPECT_EQ(std::vector<uint8_t>(written.begin() + xRes, written.begin() + xRes + 4),
              (std::vector<uint8_t>{0x00, 0x00, 0x90, 0x42}));
    // Compress 0, then the 72 grey bytes.
    EXPECT_EQ(written.size(), xRes + 8 + 1 + 72);
}

// One damaged file and what decoding must still give. What was read before the damage is kept, so
// list and mode can be set although the picture is absent.
struct HostileCase {
    const char* what;
    std::vector<uint8_t> bytes;
    bool picture;
    bool list;
    int mode;
};

std::vector<HostileCase> HostileCases() {
    std::vector<HostileCase> cases;
    cases.push_back({"an empty file", {}, false, false, 0});
    // The name length needs four bytes and only two are there, so nothing at all is read and the
    // fields stay at their defaults.
    cases.push_back({"cut inside the name length", {0, 0}, false, false, 0});
    // The file ends where the mask byte should be. The list and the mode are complete by then and
    // must be kept.
    cases.push_back({"cut after the mode", host_files::Lead("", "abc", 5).b, false, true, 5});
    {
        Bytes b = host_files::Lead("", "", 7);
        b.U8(0);
        // The size must not be worked out in 32 bits: 0x7FFFFFFF squared wraps to 1 there, and
        // four planes of it to 4 bytes, which the 64 bytes present would seem to cover.
        host_files::ImageHeader(b, "VoImageRgbaBytes", 0x7FFFFFFF, 0x7FFFFFFF).Raw(std::string(64, 'x'));
        cases.push_back({"W = H = 0x7FFFFFFF", b.b, false, false, 7});
    }
    {
        Bytes b;
        // The list claims 1000 bytes and three follow. Where the mode would start is then unknown,
        // so it stays 0 as well.
        b.I32(0).I32(1000).Raw("abc");
        cases.push_back({"a list length beyond the file", b.b, false, false, 0});
    }
    {
        Bytes b;
        // Taken as a signed 32-bit number this length is below zero, so a test for "too long"
        // alone would let it through.
        b.I32(0).I32(0x80000000u).Raw("abcdefgh");
        cases.push_back({"a negative list length", b.b, false, false, 0});
    }
    {
        Bytes b;
        // The two-byte length inside the name is 0x012C, 300 characters, while only four are left
        // in the file.
        b.I32(4).U8(0x01).U8(0x2C).Raw("Glow");
        cases.push_back({"a name longer than the file", b.b, false, false, 0});
    }
    {
        Bytes b = host_files::Lead("", "", 3);
        b.U8(0);
        // The class name in the file decides what is built, so a name that is no plain picture
        // class must be refused before anything is constructed.
        host_files::ImageHeader(b, "VoProxy", 1, 1).Raw(std::string(4, 'x'));
        cases.push_back({"VoProxy in the picture slot", b.b, false, false, 3});
    }
    {
        Bytes b = host_files::Lead("", "", 3);
        b.U8(0);
        // This name begins like those of the picture classes, so a match on the prefix would not
        // be enough.
        host_files::ImageHeader(b, "VoImageLayer", 1, 1).Raw(std::string(4, 'x'));
        cases.push_back({"a layer class in the picture slot", b.b, false, false, 3});
    }
    {
        Bytes b = host_files::Lead("", "", 3);
        b.U8(0).Str("");
        cases.push_back({"an empty class name", b.b, false, false, 3});
    }
    {
        Bytes b = host_files::Lead("", "", 3);
        b.U8(0);
        // No samples follow because a picture without width needs none. A check of the bytes left
        // would pass, so the width itself has to be refused.
        host_files::ImageHeader(b, "VoImageRgbaBytes", 0, 5);
        cases.push_back({"a width of 0", b.b, false, false, 3});
    }
    {
        Bytes b = host_files::Lead("", "", 3);
        b.U8(0);
        // 2 x 2 pixels of four channels need 16 bytes, and 15 are given.
        host_files::ImageHeader(b, "VoImageRgbaBytes", 2, 2).Raw(std::string(15, 'x'));
        cases.push_back({"planes one byte short", b.b, false, false, 3});
    }
    {
        Bytes b = host_files::Lead("", "", 3);
        // With the mask byte at 1 this image is the mask. It breaks off after 3 of its 16 bytes,
        // so no picture can be found behind it.
        b.U8(1);
        host_files::ImageHeader(b, "VoImageRgbaBytes", 2, 2).Raw(std::string(3, 'x'));
        cases.push_back({"a mask cut short, no picture after it", b.b, false, false, 3});
    }
    return cases;
}

TEST_F(HostExchangeCodec, HostileFilesGiveAbsentFieldsAndBuildNothingButImages) {
    // Taken before the loop so that a proxy built by any of the cases shows up as a changed
    // pointer at the end.
    VoProxy* before = VoProxy::GetCurrent();
    for (const HostileCase& c : HostileCases()) {
        SCOPED_TRACE(c.what);
        VoHostImageFields fields;
        // For the empty case data() may be null, so the decoder must go by the size before it
        // touches the pointer.
        DecodeHostImageFile(c.bytes.data(), c.bytes.size(), true, fields);
        EXPECT_EQ(bool(fields.picture), c.picture);
        EXPECT_EQ(fields.hasList, c.list);
        EXPECT_EQ(fields.mode, c.mode);
    }
    // The proxy class named in a picture slot was never constructed (it would be the current proxy).
    EXPECT_EQ(VoProxy::GetCurrent(), before);
}

TEST_F(HostExchangeCodec, AnRgbPictureComesOutWithAnAlphaOf255AndABadRegionBecomesTheWholePicture) {
    Bytes b = host_files::Lead("", "", 0);
    b.U8(0);
    // 2 x 1 RGB with the region's right side at 9, beyond the picture.
    b.Str("VoImageRgbBytes").I32(2).I32(1).I32(0).I32(0).I32(9).I32(0).Res72().Res72().U8(0);
    // Three planes of two samples: red 10, 20, green 30, 40 and blue 50, 60. Pixel 0 is therefore
    // 10, 30, 50, and the alpha is added by the decoder.
    b.Raw(std::vector<uint8_t>{10, 20, 30, 40, 50, 60});
    VoHostImageFields fields;
    DecodeHostImageFile(b.b.data(), b.b.size(), true, fields);
    ASSERT_TRUE(fields.picture);
    EXPECT_EQ(fields.picture->GetStreamClassName(), "VoImageRgbaBytes");
    const PxRgbaBytes p0 = At(*fields.picture, 0, 0), p1 = At(*fields.picture, 1, 0);
    EXPECT_EQ((std::vector<int>{p0.r, p0.g, p0.b, p0.a}), (std::vector<int>{10, 30, 50, 255}));
    EXPECT_EQ((std::vector<int>{p1.r, p1.g, p1.b, p1.a}), (std::vector<int>{20, 40, 60, 255}));

    // The same bad region on a mask, where the region that comes out is read back.
    Bytes m = host_files::Lead("", "", 0);
    m.U8(1);
    m.Str("VoImageAlphaByte").I32(2).I32(1).I32(0).I32(0).I32(9).I32(0).Res72().Res72().U8(0);
    m.Raw(std::vector<uint8_t>{7, 8});
    host_files::RgbaPicture(m, 2, 1, std::vector<uint8_t>(8, 1));
    VoHostImageFields withMask;
    DecodeHostImageFile(m.b.data(), m.b.size(), true, withMask);
    ASSERT_TRUE(withMask.mask);
    ASSERT_TRUE(withMask.picture);
    VoRect region;
    withMask.mask->GetRegion(&region);
    // The sides are inclusive, so the whole of a 2 x 1 image is 0, 0, 1, 0. The right side of 9
    // must not survive, or it would point past the row.
    EXPECT_EQ((std::vector<int>{region.left, region.top, region.right, region.bottom}),
              (std::vector<int>{0, 0, 1, 0}));
    EXPECT_EQ(ByteAt(*withMask.mask, 1, 0), 8);
}

class HostExchangeFiles : public HostExchange_ {
protected:
    // Plain concatenation: the folder must end with its separator, and an absolute path would not
    // work here.
    std::string Path(const char* name) const { return home.folder + name; }
    host_files::DataHome home;
};

// Asking for the flag also removes it, so one start request is answered once: the first call after
// the file appears gives true, the next false.
TEST_F(HostExchangeFiles, TheStartFlagIsConsumedAndALinkGoesWithoutItsTarget) {
    EXPECT_EQ(HostExchangeFolder(), home.folder);
    EXPECT_FALSE(CheckHostFlagFile());
    // An empty file is enough; its presence is the signal, not its content.
    host_files::WriteAll(Path("Flg.h"), {});
    EXPECT_TRUE(CheckHostFlagFile());
    EXPECT_FALSE(host_files::Exists(Path("Flg.h")));
    EXPECT_FALSE(CheckHostFlagFile());

    const std::string victim = home.root + "/victim";
    host_files::WriteAll(victim, {1, 2, 3});
    // Removing the flag must take away the link itself. The bytes of the file it points to are
    // compared afterwards.
    ASSERT_EQ(::symlink(victim.c_str(), Path("Flg.h").c_str()), 0);
    EXPECT_TRUE(CheckHostFlagFile());
    EXPECT_FALSE(host_files::Exists(Path("Flg.h")));
    EXPECT_EQ(host_files::ReadAll(victim), (std::vector<uint8_t>{1, 2, 3}));
}

TEST_F(HostExchangeFiles, TheDoneFlagIsFourBytesAndReplacesAPlantedLinkNotItsTarget) {
    const std::string victim = home.root + "/victim";
    host_files::WriteAll(victim, {9, 9});
    // Opening this name for writing would follow the link and overwrite the victim. The writer has
    // to put a new file in the link's place.
    ASSERT_EQ(::symlink(victim.c_str(), Path("Flg2.h").c_str()), 0);
    EXPECT_TRUE(WriteHostResultFlags());
    EXPECT_EQ(host_files::ReadAll(Path("Flg2.h")), (std::vector<uint8_t>{0x00, 0x00, 0x00, 0x0C}));
    struct stat st {};
    // lstat looks at the entry itself. stat would follow a link and report a regular file in
    // either case.
    ASSERT_EQ(::lstat(Path("Flg2.h").c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(host_files::ReadAll(victim), (std::vector<uint8_t>{9, 9}));
}

TEST_F(HostExchangeFiles, AFifoInTheExchangeFilesPlaceIsRefusedAtOnce) {
    ASSERT_EQ(::mkfifo(Path("Img.h").c_str(), 0600), 0);
    // No writer ever comes: a blocking open would wait for ever, so the reads run on a thread of their own.
    std::atomic<bool> done{false};
    bool read = true;
    VoImagePtr picture, mask;
    // The thread writes read and picture without a lock, so they are looked at only after join;
    // done is atomic because the loops below poll it meanwhile.
    std::thread reader([&] {
        read = ReadHostImageFile(true, picture, mask);
        // Without a result the incoming picture is read again before writing: nothing is there to write.
        VoImagePtr none, noMask;
        EXPECT_FALSE(WriteHostImageFile(none, noMask));
        done = true;
    });
    // Waits at most 200 x 10 ms, two seconds, and leaves early when the reader is through.
    for (int i = 0; i < 200 && !done; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Recorded before the loop below, which lets a stuck reader finish and would make done true in
    // any case.
    const bool refused = done;
    // A writer that comes and goes lets a waiting open return, so a failing run still ends.
    while (!done) {
        // Without a reader a non-blocking open for writing fails at once, so this loop cannot
        // hang. It repeats because both the read and the write call may be waiting in turn.
        const int writer = ::open(Path("Img.h").c_str(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0) ::close(writer);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    reader.join();
    EXPECT_TRUE(refused) << "the reader waited on the FIFO";
    EXPECT_FALSE(read);
    EXPECT_FALSE(picture);
    struct stat st {};
    // Neither call may have removed or replaced the FIFO.
    ASSERT_EQ(::lstat(Path("Img.h").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST_F(HostExchangeFiles, AKilledRunsHalfWrittenReplacementsGoAtTheNextStart) {
    // The number of a process that has ended, so files named after it have no owner left, while
    // those with this process's own number belong to a running one.
    const long gone = os::testing::EndedProcessId();
    ASSERT_GT(gone, 0);
    const std::string dead = std::to_string(gone), alive = std::to_string(::getpid());
    struct Entry {
        std::string name;
        bool goes;
    };
    // A leftover is the name of an exchange file, ".tmp", a process number, "-" and a counter,
    // digits to the very end. It goes only if that process is gone; a missing counter, a trailing
    // letter, a process part that is no number or a foreign file name keeps the entry.
    const std::vector<Entry> entries = {
        {"Img.h.tmp" + dead + "-0", true},   {"Flg2.h.tmp" + dead + "-15", true},
        {"Img.h.tmp" + alive + "-0", false}, {"Img.h.tmp" + dead, false},
        {"Img.h.tmp" + dead + "-0x", false}, {"Img.h.tmpx-0", false},
        {"Other.tmp" + dead + "-0", false},  {"Img.h", false},
    };
    for (const Entry& e : entries)
        host_files::WriteAll(Path(e.name.c_str()), {1});
    // A folder of the name goes neither.
    const std::string folder = "Img.h.tmp" + dead + "-1";
    ASSERT_EQ(::mkdir(Path(folder.c_str()).c_str(), 0700), 0);
    EXPECT_EQ(RemoveStaleExchangeFiles(), 2);
    for (const Entry& e : entries)
        EXPECT_EQ(host_files::Exists(Path(e.name.c_str())), !e.goes) << e.name;
    EXPECT_TRUE(host_files::Exists(Path(folder.c_str())));
}

TEST_F(HostExchangeFiles, AMissingFolderIsMadeForTheUserAlone) {
    std::system(("rm -rf '" + home.root + "/Tessaly Software'").c_str());
    EXPECT_TRUE(WriteHostResultFlags());
    struct stat st {};
    ASSERT_EQ(::stat(home.folder.c_str(), &st), 0);
    // Only the permission bits are compared. A folder made with the common 0755 would fail, as
    // others could list and read it.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(HostExchangeFiles, ReadingKeepsANameWhenTheFileHasNoneAndAMissingFileGivesNothing) {
    VoImagePtr picture, mask;
    // Set beforehand to show that neither a missing file nor one with an empty name clears the
    // name.
    HostExchange().effectName = "Earlier";
    EXPECT_FALSE(ReadHostImageFile(true, picture, mask));
    EXPECT_FALSE(HostExchange().storedList);
    EXPECT_EQ(HostExchange().mode, 0);
    EXPECT_FALSE(picture);

    // The file ends after the mode, without even a mask byte. That is enough for a read without
    // pictures, and 0x105 is narrowed to 5.
    host_files::WriteAll(Path("Img.h"), host_files::Lead("", "xyz", 0x105).b);
    EXPECT_TRUE(ReadHostImageFile(false, picture, mask));
    EXPECT_EQ(HostExchange().effectName, "Earlier");
    ASSERT_TRUE(HostExchange().storedList);
    EXPECT_EQ(HostExchange().storedList->GetLength(), 3u);
    EXPECT_EQ(HostExchange().mode, 5);
}

TEST_F(HostExchangeFiles, WritingWithoutAResultPutsTheIncomingPictureBackUnderTheNewNameAndList) {
    host_files::WriteAll(Path("Img.h"), GlowFixture());
    VoImagePtr picture, mask;
    // Read without pictures, so picture and mask stay empty and the write below has no result to
    // store. It must fetch the incoming picture from the file again before replacing it.
    ReadHostImageFile(false, picture, mask);
    HostExchange().effectName = "Confirmed";
    HostExchange().storedList = nullptr;
    EXPECT_TRUE(WriteHostImageFile(picture, mask));
    VoHostImageFields back;
    const std::vector<uint8_t> bytes = host_files::ReadAll(Path("Img.h"));
    DecodeHostImageFile(bytes.data(), bytes.size(), true, back);
    EXPECT_EQ(back.name, "Confirmed");
    EXPECT_FALSE(back.hasList);
    EXPECT_EQ(back.mode, 44);
    ASSERT_TRUE(back.picture);
    EXPECT_EQ(At(*back.picture, 2, 1).b, 26);
    // Nothing but the new file is left in the folder.
    EXPECT_EQ(std::system(("test $(ls -A '" + home.folder + "' | wc -l) -eq 1").c_str()), 0);
}

TEST_F(HostExchangeFiles, AnUnreadableExchangeFileIsLeftByteIdentical) {
    Bytes b = host_files::Lead("Glow", "", 1);
    b.U8(0);
    host_files::ImageHeader(b, "VoProxy", 1, 1);
    host_files::WriteAll(Path("Img.h"), b.b);
    VoImagePtr picture, mask;
    // With no result given and no picture to be had from the file, there is nothing to write. The
    // call has to fail before it replaces the file, or the host's data would be lost.
    EXPECT_FALSE(WriteHostImageFile(picture, mask));
    EXPECT_EQ(host_files::ReadAll(Path("Img.h")), b.b);
}

// 300.0f as it lies in memory on a little-endian machine (0x43960000).
const std::vector<uint8_t> kRes300 = {0x00, 0x00, 0x96, 0x43};

// Every picture kind keeps its resolution through the run: read, and handed back with a result of the
// program's own (RGBA at its default resolution). An RGB picture's RGBA copy had 0 / 0, and the result
// went back to the plug-in so.
TEST_F(HostExchangeFiles, EveryPictureKindKeepsItsResolutionThroughTheRun) {
    struct Kind {
        const char* className;
        size_t bytes;  // of a 2 x 1 picture, every channel
    };
    // Bytes are two pixels x channels x bytes per channel: VoImageRgb48 takes 2 x 3 x 2 = 12,
    // VoImageGrayABytes 2 x 2 x 1 = 4.
    const Kind kinds[] = {{"VoImageRgbaBytes", 8},  {"VoImageRgbBytes", 6}, {"VoImageGrayByte", 2},
                          {"VoImageGrayABytes", 4}, {"VoImageRgba64", 16},  {"VoImageRgb48", 12},
                          {"VoImageAlphaByte", 2}};
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.className);
        Bytes b = host_files::Lead("", "", 0);
        b.U8(0);
        b.Str(k.className).I32(2).I32(1).I32(0).I32(0).I32(1).I32(0).Raw(kRes300).Raw(kRes300).U8(0);
        b.Raw(std::vector<uint8_t>(k.bytes, 200));
        host_files::WriteAll(Path("Img.h"), b.b);
        VoImagePtr picture, mask;
        ReadHostImageFile(true, picture, mask);
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->GetXResolution(), 300.0f);
        EXPECT_EQ(picture->GetYResolution(), 300.0f);
        // A result of another class and resolution than most of the incoming pictures, so what
        // comes back right must have been carried over from the read.
        VoImagePtr result(new VoTypedImageRgbaBytes(2, 1)), noMask;
        ASSERT_TRUE(WriteHostImageFile(result, noMask));
        const std::vector<uint8_t> bytes = host_files::ReadAll(Path("Img.h"));
        VoHostImageFields back;
        DecodeHostImageFile(bytes.data(), bytes.size(), true, back);
        ASSERT_TRUE(back.picture);
        // pictureClass is the class named in the file, not that of the decoded copy: the RGBA
        // result has to be written in the kind the host sent.
        EXPECT_EQ(back.pictureClass, k.className);
        EXPECT_EQ(back.picture->GetXResolution(), 300.0f);
        EXPECT_EQ(back.picture->GetYResolution(), 300.0f);
    }
}

// A mask is bytes of coverage: an alpha mask is taken, a grey one is the alpha mask of the same bytes, and
// a mask of any other kind is refused before a pixel is read, also by a read without pictures (the effects
// read a mask's rows as bytes: an RGBA mask gave coverage from its red, green, blue and alpha in turn, and
// the sanitized program stopped at the cast). A class that names no image gives no mask, as before.
TEST_F(HostExchangeCodec, AMaskOfAnyKindButBytesIsRefusedAndAGreyOneIsTakenAsItsBytes) {
    struct Case {
        const char* className;
        size_t bytes;  // of a 2 x 1 mask
        bool refused;
    };
    // Three outcomes: taken, refused with the class name reported, and VoProxy, which gives no
    // mask but is not reported as refused.
    const Case cases[] = {{"VoImageAlphaByte", 2, false}, {"VoImageGrayByte", 2, false},
                          {"VoImageRgbaBytes", 8, true},  {"VoImageRgbBytes", 6, true},
                          {"VoImageGrayABytes", 4, true}, {"VoImageRgba64", 16, true},
                          {"VoImageRgb48", 12, true},     {"VoProxy", 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        Bytes b = host_files::Lead("", "", 0);
        b.U8(1);
        b.Str(c.className).I32(2).I32(1).I32(0).I32(0).I32(1).I32(0).Raw(kRes300).Raw(kRes300).U8(0);
        std::vector<uint8_t> planes(c.bytes);
        // Counting up from 7 makes the samples distinct, so a taken mask must show 7 and 8 in this
        // order.
        for (size_t i = 0; i < planes.size(); ++i)
            planes[i] = uint8_t(7 + i);
        b.Raw(planes);
        host_files::RgbaPicture(b, 2, 1, std::vector<uint8_t>(8, 1));
        for (const bool withPictures : {false, true}) {
            VoHostImageFields fields;
            DecodeHostImageFile(b.b.data(), b.b.size(), withPictures, fields);
            EXPECT_EQ(fields.refusedMaskClass, c.refused ? c.className : "") << withPictures;
            // A read without pictures builds no mask, so only the refusal can be checked for it.
            if (!withPictures) continue;
            const bool taken = !c.refused && std::string(c.className) != "VoProxy";
            ASSERT_EQ(bool(fields.mask), taken);
            if (!taken) continue;
            EXPECT_EQ(fields.mask->GetStreamClassName(), "VoImageAlphaByte");
            EXPECT_EQ(ByteAt(*fields.mask, 0, 0), 7);
            EXPECT_EQ(ByteAt(*fields.mask, 1, 0), 8);
            EXPECT_EQ(fields.mask->GetXResolution(), 300.0f);
        }
    }
}

// The host's picture: the mask it derives when the file carries none, and the result it drops.
struct MaskCase {
    const char* what;
    // Alpha of a 4 x 3 picture, row by row.
    std::vector<uint8_t> alpha;
    bool mask;
};

TEST_F(HostExchangeFiles, TheHostDerivesAMaskOnlyWhenTransparencyLeavesAnEdge) {
    // A mask is expected only where a whole outer row or column is clear, as in the right column
    // or the top row. A single clear corner or a hole inside still leaves other pixels touching
    // all four edges.
    const std::vector<MaskCase> cases = {
        {"opaque everywhere", std::vector<uint8_t>(12, 255), false},
        {"a hole inside, opaque on all four edges",
         {255, 255, 255, 255, 255, 0, 255, 255, 255, 255, 255, 255},
         false},
        {"a transparent right column", {255, 255, 255, 0, 255, 255, 255, 0, 255, 255, 255, 0}, true},
        {"alpha 1 at a corner counts as clear but is not 0",
         {1, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255},
         false},
        {"a 0 at a corner, the rest reaching every edge",
         {0, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255},
         false},
        {"a transparent top row", {0, 0, 0, 0, 255, 255, 255, 255, 255, 255, 255, 255}, true},
    };
    for (const MaskCase& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes b = host_files::Lead("", "", 2);
        b.U8(0);
        // Three colour planes of 12 samples each; the alpha of the case is appended as the fourth
        // plane.
        std::vector<uint8_t> planes(36, 100);
        planes.insert(planes.end(), c.alpha.begin(), c.alpha.end());
        host_files::RgbaPicture(b, 4, 3, planes);
        host_files::WriteAll(Path("Img.h"), b.b);
        VOHostApp host;
        // A result left from an earlier run. Fetching the host's picture must drop it, or it could
        // be handed back for the new picture.
        host.SetHostResult(VoImagePtr(new VoTypedImageGrayByte(1, 1)), nullptr);
        VoImagePtr picture, mask;
        uint8_t mode = 0;
        EXPECT_TRUE(host.GetHostPicture(picture, mask, mode));
        EXPECT_EQ(mode, 2);
        EXPECT_FALSE(HostExchange().resultPicture);
        ASSERT_TRUE(picture);
        ASSERT_EQ(bool(mask), c.mask);
        // A derived mask is the alpha itself, sample for sample: i = 7 is pixel (3, 1), which is 0
        // in the right column case.
        if (mask)
            for (int i = 0; i < 12; ++i)
                EXPECT_EQ(ByteAt(*mask, i % 4, i / 4), c.alpha[i]) << i;
    }
}

TEST(HostColour, TheChoiceChangesTheColourInPlaceAndTheAnswerIsAlwaysFalse) {
    VOHost host;
    // The answer is queued before the call, so no real dialog waits for a user.
    os::testing::ScriptColorAnswer(os::RGB(255, 128, 0));
    CP_RGBColor color(1, 2, 3);
    // The return value is false even after a choice, so a caller can only tell from the colour
    // whether something changed.
    EXPECT_FALSE(host.ChooseColor(color));
    // 8-bit channels widen as c x 256.
    EXPECT_EQ(color, CP_RGBColor(65280, 32768, 0));
    EXPECT_EQ(os::testing::ShownDialogs().back().kind, "color");
    // A cancelled dialog also gives false, and here the colour must stay as it was passed in.
    os::testing::ScriptDialogCancel();
    CP_RGBColor kept(1, 2, 3);
    EXPECT_FALSE(host.ChooseColor(kept));
    EXPECT_EQ(kept, CP_RGBColor(1, 2, 3));
}

}  // namespace
