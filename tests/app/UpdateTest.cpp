// The update checker: the list's text form and version numbers, and whole runs against a server on
// 127.0.0.1 that this test starts, with a key pair of its own signing the digest file: the happy path,
// hostile lists and archives that must leave nothing queued, retries, and the exit's question while a
// download runs.
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <sys/stat.h>
#include <zip.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "LoopbackServer.h"
#include "app/shell/VoExitSequence.h"
#include "app/update/VoHTTPUpdater.h"
#include "app/update/VoUpdateList.h"
#include "app/update/VoUpdateShared.h"
#include "core/init/ModuleInit.h"
#include "os/MessageBox.h"
#include "os/testing.h"

namespace {

namespace fs = std::filesystem;
using update_test::LoopbackServer;

TEST(UpdateVersions, DotsAndLowerCaseVsAreDroppedBeforeTheNumberIsRead) {
    const std::vector<std::pair<std::string, int32_t>> cases = {
        {"v1.2", 12}, {"1.2", 12},    {"V1.2", 0}, {"1.10", 110}, {"1.9", 19},
        {"2.0", 20},  {"1.9.9", 199}, {"  7x", 7}, {"", 0},       {"-3", -3},
    };
    for (const auto& [text, number] : cases)
        EXPECT_EQ(ParseVersion(text), number) << text;
    EXPECT_GT(ParseVersion("1.10"), ParseVersion("1.9"));
    EXPECT_LT(ParseVersion("2.0"), ParseVersion("1.9.9"));
}

TEST(UpdateListText, BlocksEntriesAndTheirEnds) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> blocks;
        std::vector<size_t> entries;
    };
    const std::vector<Case> cases = {
        {"only the version and END", "v2.0 END", {}, {}},
        {"two blocks",
         "v2.1 1.5 { a.txt a.zip \"x\\a.txt\" 10 N } 2.1 { b b.zip b 0x20 Y c c.zip c 3 1 } END",
         {"1.5", "2.1"},
         {1, 2}},
        {"no END", "v2 9.9 { a a.zip a 1 T }", {"9.9"}, {1}},
        {"a block without its closing brace", "v2 9.9 { a a.zip a 1 T b b.zip b 2 F", {"9.9"}, {2}},
        {"a comment and empty tokens", "v3 // the list\n3 { \"\" a a.zip a 1 0 }\nEND", {"3"}, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VoUpdateList list;
        ParseUpdateList(list, c.text);
        std::vector<std::string> names;
        std::vector<size_t> counts;
        for (const VoUpdateBlock& b : list.blocks)
            names.push_back(b.name), counts.push_back(b.entries.size());
        EXPECT_EQ(names, c.blocks);
        EXPECT_EQ(counts, c.entries);
    }
    VoUpdateList list;
    ParseUpdateList(list, "v2.1 2.1 { b b.zip \"Sub\\b.dat\" 0x20 Yes c c.zip c nonsense no }");
    ASSERT_EQ(list.blocks.size(), 1u);
    const VoUpdateEntry& b = list.blocks[0].entries[0];
    EXPECT_EQ(b.fileName, "b");
    EXPECT_EQ(b.archiveName, "b.zip");
    EXPECT_EQ(b.destination, "Sub\\b.dat");
    EXPECT_EQ(b.size, 32);
    EXPECT_TRUE(b.flag);
    EXPECT_EQ(list.blocks[0].entries[1].size, 0);
    EXPECT_FALSE(list.blocks[0].entries[1].flag);
}

TEST(UpdateListText, FlagTokensAreFalseOnlyForTheirFiveFirstLetters) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"Y", true},  {"1", true},   {"T", true},  {"yes", true}, {"x", true},
        {"N", false}, {"no", false}, {"0", false}, {"F", false},  {"false", false},
    };
    for (const auto& [token, flag] : cases) {
        VoUpdateList list;
        ParseUpdateList(list, "v1 1 { a a.zip a 1 " + token + " } END");
        ASSERT_EQ(list.blocks.size(), 1u);
        ASSERT_EQ(list.blocks[0].entries.size(), 1u);
        EXPECT_EQ(list.blocks[0].entries[0].flag, flag) << token;
    }
}

TEST(UpdateListText, ABlockKeepsItsFirst99999EntriesAndTheRestReadsAsBlockNames) {
    std::string text = "v1 9 {";
    for (int i = 0; i < 100000; ++i)
        text += " f a.zip d 1 Y";
    text += " } END";
    VoUpdateList list;
    ParseUpdateList(list, text);
    ASSERT_GE(list.blocks.size(), 2u);
    EXPECT_EQ(list.blocks[0].entries.size(), 99999u);
    EXPECT_EQ(list.blocks[1].name, "f");
}

TEST(UpdateListText, TheWorkListHasCarriageReturnsAlone) {
    const std::string two = WorkListLines("/u/a", "/p/a") + WorkListLines("/u/b", "/p/b");
    EXPECT_EQ(two, "/u/a\r/p/a\r/u/b\r/p/b\r");
    EXPECT_EQ(two.find('\n'), std::string::npos);
}

TEST(UpdateListText, NamesFromTheServerAreCheckedBeforeUse) {
    for (const char* ok : {"a.zip", "Update-2_1.zip"})
        EXPECT_TRUE(IsPlainArchiveName(ok)) << ok;
    for (const char* bad : {"", ".", "..", "sub/a.zip", "a\\b.zip", "a b.zip", "a%2F.zip"})
        EXPECT_FALSE(IsPlainArchiveName(bad)) << bad;
    std::string out;
    EXPECT_TRUE(SafeRelativePath("Sub\\b.dat", out));
    EXPECT_EQ(out, "Sub/b.dat");
    for (const char* bad :
         {"", "/etc/passwd", "\\x", "C:\\x", "..\\x", "a\\..\\..\\x", "a\\\\b", "a\\.\\b", "a\\"})
        EXPECT_FALSE(SafeRelativePath(bad, out)) << bad;
}

// ---- whole runs

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A zip of the named files with their contents.
std::string Zip(const std::vector<std::pair<std::string, std::string>>& files, const std::string& scratch) {
    zipFile zip = zipOpen64(scratch.c_str(), APPEND_STATUS_CREATE);
    for (const auto& [name, content] : files) {
        zip_fileinfo info{};
        zipOpenNewFileInZip64(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 6, 0);
        zipWriteInFileInZip(zip, content.data(), unsigned(content.size()));
        zipCloseFileInZip(zip);
    }
    zipClose(zip, nullptr);
    std::string bytes = ReadText(scratch);
    fs::remove(scratch);
    return bytes;
}

std::string Sha256(const std::string& bytes) {
    unsigned char digest[32];
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr);
    std::string hex;
    char two[3];
    for (unsigned int i = 0; i < length; ++i)
        std::snprintf(two, sizeof(two), "%02x", digest[i]), hex += two;
    return hex;
}

// The test's own signing key; its public half is written where the run looks for it.
class Signer {
public:
    explicit Signer(const std::string& publicPath) {
        EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr);
        EVP_PKEY_keygen_init(ctx);
        EVP_PKEY_keygen(ctx, &key_);
        EVP_PKEY_CTX_free(ctx);
        FILE* out = std::fopen(publicPath.c_str(), "wb");
        PEM_write_PUBKEY(out, key_);
        std::fclose(out);
    }
    ~Signer() { EVP_PKEY_free(key_); }
    std::string Sign(const std::string& message) const {
        EVP_MD_CTX* ctx = EVP_MD_CTX_new();
        EVP_DigestSignInit(ctx, nullptr, nullptr, nullptr, key_);
        size_t length = 0;
        EVP_DigestSign(ctx, nullptr, &length, reinterpret_cast<const unsigned char*>(message.data()),
                       message.size());
        std::string signature(length, '\0');
        EVP_DigestSign(ctx, reinterpret_cast<unsigned char*>(signature.data()), &length,
                       reinterpret_cast<const unsigned char*>(message.data()), message.size());
        EVP_MD_CTX_free(ctx);
        return signature;
    }

private:
    EVP_PKEY* key_ = nullptr;
};

class UpdateRun : public ::testing::Test {
public:
    void SetUp() override {
        if (!ModuleInit::HasRun()) ModuleInit::RunAll();
        char pattern[] = "/tmp/orvelle-update-XXXXXX";
        root = ::mkdtemp(pattern);
        base = root + "/program/";
        updates = base + "Updates/";
        fs::create_directories(updates);
        fs::create_directories(root + "/outside");
        signer = std::make_unique<Signer>(root + "/key.pem");
        ChangeUpdateShared([](VoUpdateShared& shared) { shared = VoUpdateShared(); });
        os::testing::ClearMessageBoxes();
        os::testing::RecordMessageBoxes(true);
        settings.automatic = true;
        settings.server = server.Address();
        settings.installed = "1.0";
        settings.baseFolder = base;
        settings.updatesFolder = updates;
        settings.installerPath = base + "AutoUpdate";
        settings.publicKeyPath = root + "/key.pem";
        settings.question = "Download the new version?";
        settings.questionCaption = "Update";
        settings.quitText = "Wait for the download?";
        settings.quitCaption = "Downloading";
        settings.doneText = "Downloaded.";
    }
    void TearDown() override {
        os::testing::RecordMessageBoxes(false);
        os::testing::ClearMessageBoxes();
        ChangeUpdateShared([](VoUpdateShared& shared) { shared = VoUpdateShared(); });
        std::system(("rm -rf '" + root + "'").c_str());
    }
    // The list, the archives and the signed digests of the archives on the server.
    void Offer(const std::string& list, const std::vector<std::pair<std::string, std::string>>& archives,
               bool sign = true) {
        server.Put("UpdateFile.iqs", list);
        std::string digests;
        for (const auto& [name, bytes] : archives) {
            server.Put(name, bytes);
            digests += Sha256(bytes) + "  " + name + "\n";
        }
        server.Put("UpdateFile.sha256", digests);
        if (sign) server.Put("UpdateFile.sha256.sig", signer->Sign(digests));
    }
    // Runs the update to its end, serving its requests on this thread as the UI thread would.
    void RunToEnd(VoHTTPUpdater& updater) {
        updater.SetSettings(settings);
        updater.Resume();
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!updater.IsFinished() && std::chrono::steady_clock::now() < until)
            ServeUiRequests();
        ServeUiRequests();
        ASSERT_TRUE(updater.IsFinished());
    }
    // Every regular file below the root, relative to it.
    std::vector<std::string> Files() const {
        std::vector<std::string> out;
        for (const auto& e : fs::recursive_directory_iterator(root))
            if (e.is_regular_file()) out.push_back(fs::relative(e.path(), root).string());
        std::sort(out.begin(), out.end());
        return out;
    }
    std::string Zipped(const std::vector<std::pair<std::string, std::string>>& files) {
        return Zip(files, root + "/scratch.zip");
    }

    LoopbackServer server;
    std::string root, base, updates;
    std::unique_ptr<Signer> signer;
    VoUpdateSettings settings;
};

TEST_F(UpdateRun, ANewerVersionIsAskedForDownloadedCheckedUnpackedAndQueued) {
    // 1 MiB and 512 KiB declared: 1572864 bytes in all.
    Offer(
        "v2.1 1.0 { old.txt old.zip old.txt 5 N } 2.1 { a.txt a.zip a.txt 1048576 N "
        "\"Sub\\b.txt\" b.zip \"Sub\\b.txt\" 524288 N } END",
        {{"a.zip", Zipped({{"a.txt", "new a"}})}, {"b.zip", Zipped({{"Sub/b.txt", "new b"}})}});
    os::testing::ScriptMessageBoxAnswer(os::IDYES);
    os::testing::ScriptMessageBoxAnswer(os::IDOK);
    std::vector<int32_t> progress;
    SetUpdateProgressHook([&](int32_t event) { progress.push_back(event); });
    VoHTTPUpdater updater;
    RunToEnd(updater);
    SetUpdateProgressHook(nullptr);

    const auto& boxes = os::testing::ShownMessageBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, "Download the new version?\rv2.1 (1536.00 k)");
    EXPECT_EQ(boxes[0].caption, "Update");
    EXPECT_EQ(boxes[0].flags & os::MB_TYPEMASK, os::MB_YESNO);
    EXPECT_EQ(boxes[1].text, "Downloaded.");
    EXPECT_EQ(ReadText(updates + "a.txt"), "new a");
    EXPECT_EQ(ReadText(updates + "Sub/b.txt"), "new b");
    EXPECT_FALSE(fs::exists(updates + "a.zip"));
    EXPECT_FALSE(fs::exists(updates + "b.zip"));
    EXPECT_FALSE(fs::exists(updates + "UpdateFile.iqs"));
    // The old block was not newer: nothing of it was fetched.
    EXPECT_EQ(server.Requests("old.zip"), 0);
    EXPECT_EQ(ReadText(updates + "AutoUpdate.iqs"),
              updates + "a.txt\r" + base + "a.txt\r" + updates + "Sub/b.txt\r" + base + "Sub/b.txt\r");
    const VoUpdateShared shared = UpdateSharedSnapshot();
    EXPECT_TRUE(shared.pending);
    EXPECT_EQ(shared.installerPath, base + "AutoUpdate");
    EXPECT_EQ(shared.installerFolder, base + "Updates");
    EXPECT_EQ(shared.quitText, "Wait for the download?");
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.front(), 0);
    EXPECT_EQ(progress.back(), 2);
    EXPECT_GE(updater.ProgressSteps(), 1);
    EXPECT_LE(updater.ProgressSteps(), 100);
}

TEST_F(UpdateRun, NoAnswerNoDownloadAndAnOlderListNoQuestion) {
    Offer("v2.1 2.1 { a.txt a.zip a.txt 10 N } END", {{"a.zip", Zipped({{"a.txt", "x"}})}});
    os::testing::ScriptMessageBoxAnswer(os::IDNO);
    {
        VoHTTPUpdater updater;
        RunToEnd(updater);
    }
    EXPECT_EQ(os::testing::ShownMessageBoxes().size(), 1u);
    EXPECT_EQ(server.Requests("a.zip"), 0);
    os::testing::ClearMessageBoxes();
    settings.installed = "";  // counts as 9999
    {
        VoHTTPUpdater updater;
        RunToEnd(updater);
    }
    EXPECT_TRUE(os::testing::ShownMessageBoxes().empty());
    EXPECT_FALSE(UpdateSharedSnapshot().pending);
}

TEST_F(UpdateRun, HostileListsAndArchivesLeaveNothingQueuedAndNothingOutsideTheUpdatesFolder) {
    struct Case {
        const char* what;
        std::string list;
        std::vector<std::pair<std::string, std::string>> archives;
        std::function<void(UpdateRun&)> tamper;
    };
    const std::string good = Zipped({{"a.txt", "x"}});
    const std::vector<Case> cases = {
        {"a tampered archive",
         "v2 9.9 { a.txt a.zip a.txt 4096 N } END",
         {{"a.zip", good}},
         [](UpdateRun& t) {
             t.server.Put("a.zip", t.Zipped({{"a.txt", "evil"}}));
         }},
        {"no digest line for the archive",
         "v2 9.9 { a.txt a.zip a.txt 4096 N } END",
         {{"other.zip", good}},
         [good](UpdateRun& t) { t.server.Put("a.zip", good); }},
        {"a zip entry ../../evil",
         "v2 9.9 { a.txt a.zip a.txt 4096 N } END",
         {{"a.zip", Zipped({{"a.txt", "x"}, {"../../evil", "evil"}})}},
         nullptr},
        {"an absolute destination",
         "v2 9.9 { a.txt a.zip \"/tmp/evil\" 4096 N } END",
         {{"a.zip", good}},
         nullptr},
        {"a .. destination",
         "v2 9.9 { a.txt a.zip \"..\\..\\evil\" 4096 N } END",
         {{"a.zip", good}},
         nullptr},
        {"'/' in the archive name",
         "v2 9.9 { a.txt \"sub/a.zip\" a.txt 4096 N } END",
         {{"sub/a.zip", good}},
         nullptr},
        {"an entry aimed at the installer",
         "v2 9.9 { a.txt a.zip AutoUpdate 4096 N } END",
         {{"a.zip", good}},
         nullptr},
        {"a body beyond its declared size",
         "v2 9.9 { a.txt a.zip a.txt 10 N } END",
         {{"a.zip", good + std::string(4096, 'p')}},
         nullptr},
        {"an unsigned digest file",
         "v2 9.9 { a.txt a.zip a.txt 4096 N } END",
         {{"a.zip", good}},
         [](UpdateRun& t) { t.server.Put("UpdateFile.sha256.sig", std::string()); }},
        {"a digest file signed by another key",
         "v2 9.9 { a.txt a.zip a.txt 4096 N } END",
         {{"a.zip", good}},
         [](UpdateRun& t) {
             Signer other(t.root + "/other.pem");
             t.server.Put("UpdateFile.sha256.sig", other.Sign(ReadText(t.root + "/digests")));
         }},
        {"an https address to the plain server",
         "v2 9.9 { a.txt a.zip a.txt 4096 N } END",
         {{"a.zip", good}},
         [](UpdateRun& t) { t.settings.server = "https://" + t.server.Address(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(updates);
        fs::create_directories(updates);
        settings.server = server.Address();
        Offer(c.list, c.archives);
        std::string digests;
        for (const auto& [name, bytes] : c.archives)
            digests += Sha256(bytes) + "  " + name + "\n";
        std::ofstream(root + "/digests", std::ios::binary) << digests;
        if (c.tamper) c.tamper(*this);
        os::testing::ScriptMessageBoxAnswer(os::IDYES);
        os::testing::ScriptMessageBoxAnswer(os::IDOK);
        VoHTTPUpdater updater;
        RunToEnd(updater);
        os::testing::ClearMessageBoxes();
        EXPECT_FALSE(UpdateSharedSnapshot().pending);
        EXPECT_FALSE(fs::exists(updates + "AutoUpdate.iqs"));
        for (const std::string& file : Files()) {
            const bool allowed = file.rfind("program/Updates/", 0) == 0 || file == "key.pem" ||
                                 file == "other.pem" || file == "digests";
            EXPECT_TRUE(allowed) << file;
        }
        EXPECT_FALSE(fs::exists("/tmp/evil"));
    }
}

TEST_F(UpdateRun, NineteenFailedDownloadsThenASuccessCountAsASuccess) {
    Offer("v2 9.9 { a.txt a.zip a.txt 4096 N } END", {{"a.zip", Zipped({{"a.txt", "x"}})}});
    LoopbackServer::Body flaky{Zipped({{"a.txt", "x"}}), 19};
    server.Put("a.zip", flaky);
    os::testing::ScriptMessageBoxAnswer(os::IDYES);
    os::testing::ScriptMessageBoxAnswer(os::IDOK);
    VoHTTPUpdater updater;
    RunToEnd(updater);
    EXPECT_EQ(server.Requests("a.zip"), 20);
    EXPECT_TRUE(UpdateSharedSnapshot().pending);
}

TEST_F(UpdateRun, WithNoServerAtAllNothingIsAskedOrChanged) {
    {
        LoopbackServer closed;
        settings.server = closed.Address();
    }
    VoHTTPUpdater updater;
    const auto start = std::chrono::steady_clock::now();
    RunToEnd(updater);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(15));
    EXPECT_TRUE(os::testing::ShownMessageBoxes().empty());
    EXPECT_FALSE(UpdateSharedSnapshot().pending);
}

TEST_F(UpdateRun, AnExitDuringADownloadAnsweredNoStopsTheThreadAtOnce) {
    Offer("v2 9.9 { a.txt a.zip a.txt 100000000 N } END", {{"a.zip", "unused"}});
    LoopbackServer::Body slow;
    slow.trickle = true;
    server.Put("a.zip", slow);
    os::testing::ScriptMessageBoxAnswer(os::IDYES);
    VoHTTPUpdater updater;
    updater.SetSettings(settings);
    updater.Resume();
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (server.Requests("a.zip") == 0 && std::chrono::steady_clock::now() < until) {
        ServeUiRequests();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_EQ(server.Requests("a.zip"), 1);
    SetUpdaterThread(&updater);
    os::testing::ClearMessageBoxes();
    os::testing::ScriptMessageBoxAnswer(os::IDNO);
    const auto start = std::chrono::steady_clock::now();
    SettleUpdater(false);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    SetUpdaterThread(nullptr);
    ASSERT_EQ(os::testing::ShownMessageBoxes().size(), 1u);
    EXPECT_EQ(os::testing::ShownMessageBoxes()[0].text, "Wait for the download?");
    EXPECT_TRUE(updater.IsFinished());
    EXPECT_FALSE(UpdateSharedSnapshot().pending);
}

// A stand-in for the update thread that works until it is asked to stop.
class BlockedUpdater : public CP_M_Thread {
public:
    ~BlockedUpdater() override { Kill(); }
    std::atomic<bool> stopped{false};

protected:
    uint32_t Run() override {
        while (!StopRequested())
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        stopped = true;
        return 0;
    }
};

TEST(UpdateExit, TheQuestionIsAskedOnceAndTheThreadIsJoinedInEveryAnswer) {
    ChangeUpdateShared([](VoUpdateShared& shared) {
        shared = VoUpdateShared();
        shared.quitText = "Wait?";
        shared.quitCaption = "Downloading";
    });
    os::testing::ClearMessageBoxes();
    os::testing::RecordMessageBoxes(true);
    {
        BlockedUpdater blocked;
        blocked.Resume();
        SetUpdaterThread(&blocked);
        os::testing::ScriptMessageBoxAnswer(os::IDNO);
        SettleUpdater(false);
        EXPECT_TRUE(blocked.stopped);
        ASSERT_EQ(os::testing::ShownMessageBoxes().size(), 1u);
        EXPECT_EQ(os::testing::ShownMessageBoxes()[0].caption, "Downloading");
    }
    {
        // With a stored list held the user is not asked; the thread is stopped all the same.
        os::testing::ClearMessageBoxes();
        BlockedUpdater blocked;
        blocked.Resume();
        SetUpdaterThread(&blocked);
        SettleUpdater(true);
        EXPECT_TRUE(blocked.stopped);
        EXPECT_TRUE(os::testing::ShownMessageBoxes().empty());
    }
    SetUpdaterThread(nullptr);
    os::testing::RecordMessageBoxes(false);
    ChangeUpdateShared([](VoUpdateShared& shared) { shared = VoUpdateShared(); });
}

TEST(UpdateExit, APendingUpdateStartsTheInstallerInTheUpdatesFolderWithNoArguments) {
    std::vector<std::pair<std::string, std::string>> started;
    SetInstallerSpawnForTesting(
        [&](const std::string& path, const std::string& folder) { started.emplace_back(path, folder); });
    ChangeUpdateShared([](VoUpdateShared& shared) {
        shared = VoUpdateShared();
        shared.installerPath = "/opt/orvelle/AutoUpdate";
        shared.installerFolder = "/home/u/.orvelle/Updates";
    });
    StartPendingInstaller(false);
    EXPECT_TRUE(started.empty());
    ChangeUpdateShared([](VoUpdateShared& shared) { shared.pending = true; });
    StartPendingInstaller(true);  // a stored list held: never
    EXPECT_TRUE(started.empty());
    StartPendingInstaller(false);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].first, "/opt/orvelle/AutoUpdate");
    EXPECT_EQ(started[0].second, "/home/u/.orvelle/Updates");
    SetInstallerSpawnForTesting(nullptr);
    ChangeUpdateShared([](VoUpdateShared& shared) { shared = VoUpdateShared(); });
}

}  // namespace
