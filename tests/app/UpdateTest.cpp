// The update checker: the list's text form and version numbers, and whole runs against a server on
// 127.0.0.1 that this test starts, with a key pair of its own signing the digest file: the happy path,
// hostile lists and archives that must leave nothing queued, retries, and the exit's question while a
// download runs.
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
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
#include "os/Termination.h"
#include "os/testing.h"

namespace {

namespace fs = std::filesystem;
using update_test::LoopbackServer;

// ParseVersion turns a text into its numeric parts and CompareVersions orders two such vectors.
// The table fixes what is skipped: a leading word or "v", a trailing dot and a trailing word add
// no part. A part too large to hold empties the whole version, so "1.9999999999" gives {} and not
// {1}.
TEST(UpdateVersions, TheNumberIsReadWhereverTheTextPutsItAndComparedPartByPart) {
    const std::vector<std::pair<std::string, VoVersion>> cases = {
        {"Version 1.31", {1, 31}}, {"v1.31", {1, 31}}, {"V1.31", {1, 31}},
        {"1.31", {1, 31}},         {"1.31.", {1, 31}}, {"2.10 beta", {2, 10}},
        {"1.9.9", {1, 9, 9}},      {"7", {7}},         {"", {}},
        {"Version", {}},           {"v.", {}},         {"1.9999999999", {}},
    };
    for (const auto& [text, version] : cases)
        EXPECT_EQ(ParseVersion(text), version) << text;
    // Each older than the next.
    const std::vector<std::string> chain = {"1.9", "1.10", "1.40", "2.1", "2.10", "10.0"};
    // Each neighbouring pair is compared both ways, so a comparison that is right in one direction
    // only is caught. "1.9" before "1.10" holds because 9 < 10 as numbers; compared as text the
    // order would be reversed.
    for (size_t i = 0; i + 1 < chain.size(); ++i) {
        EXPECT_LT(CompareVersions(ParseVersion(chain[i]), ParseVersion(chain[i + 1])), 0) << chain[i];
        EXPECT_GT(CompareVersions(ParseVersion(chain[i + 1]), ParseVersion(chain[i])), 0) << chain[i];
    }
    // A part that one side lacks counts as zero, so {1, 4} equals {1, 4, 0}.
    EXPECT_EQ(CompareVersions(ParseVersion("1.4"), ParseVersion("1.4.0")), 0);
    EXPECT_EQ(CompareVersions(ParseVersion("Version 1.31"), ParseVersion("v1.31")), 0);
    // Having more parts does not make a version newer: the first parts, 1 and 2, already decide.
    EXPECT_LT(CompareVersions(ParseVersion("1.9.9"), ParseVersion("2.0")), 0);
}

// The text is the version, then blocks, each a name and a brace pair around entries of five
// tokens: file, archive, destination, size and flag.
TEST(UpdateListText, BlocksEntriesAndTheirEnds) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> blocks;
        std::vector<size_t> entries;
    };
    // Ten tokens between the braces of "2.1" make two entries. A block still open when the text
    // ends keeps the entries already read. In the last row the comment ends with its line, so "3
    // {" still opens a block, and the empty token is dropped; if it were counted, it would shift
    // the five tokens of the entry by one.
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
        // Names and entry counts are flattened into two vectors so that one comparison each covers
        // number, order and content of the blocks.
        for (const VoUpdateBlock& b : list.blocks)
            names.push_back(b.name), counts.push_back(b.entries.size());
        EXPECT_EQ(names, c.blocks);
        EXPECT_EQ(counts, c.entries);
    }
    VoUpdateList list;
    // Sizes are read as decimal or 0x hexadecimal, so 0x20 is 32, and a size that is no number
    // becomes 0 without losing the entry. The destination keeps its backslash here; turning it
    // into a slash is left to SafeRelativePath.
    ParseUpdateList(list, "v2.1 2.1 { b b.zip \"Sub\\b.dat\" 0x20 Yes c c.zip c nonsense no }");
    // An ASSERT, because the lines below index into the block and would read past the end of an
    // empty vector.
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

// Only the first character counts: N, n, 0, F and f read as false. Everything else in the table is
// true, even "x", which says neither yes nor no.
TEST(UpdateListText, FlagTokensAreFalseOnlyForTheirFiveFirstLetters) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"Y", true},  {"1", true},   {"T", true},  {"yes", true}, {"x", true},
        {"N", false}, {"no", false}, {"0", false}, {"F", false},  {"false", false},
    };
    for (const auto& [token, flag] : cases) {
        VoUpdateList list;
        // The token stands fifth in the only entry, which is the place the flag is read from.
        ParseUpdateList(list, "v1 1 { a a.zip a 1 " + token + " } END");
        ASSERT_EQ(list.blocks.size(), 1u);
        ASSERT_EQ(list.blocks[0].entries.size(), 1u);
        EXPECT_EQ(list.blocks[0].entries[0].flag, flag) << token;
    }
}

// One entry more than a block holds is written. After 99999 entries the block takes no more, so
// the tokens of the last one, "f a.zip d 1 Y", are read at the level of block names, and "f"
// becomes the name of the second block.
TEST(UpdateListText, ABlockKeepsItsFirst99999EntriesAndTheRestReadsAsBlockNames) {
    std::string text = "v1 9 {";
    for (int i = 0; i < 100000; ++i)
        text += " f a.zip d 1 Y";
    text += " } END";
    VoUpdateList list;
    ParseUpdateList(list, text);
    // Only a lower bound, since the test does not fix how many blocks the leftover tokens make,
    // just that the first of them starts one.
    ASSERT_GE(list.blocks.size(), 2u);
    EXPECT_EQ(list.blocks[0].entries.size(), 99999u);
    EXPECT_EQ(list.blocks[1].name, "f");
}

// The work list is how the updater tells the installer what to move: a source line, then a
// destination line, each ended by a carriage return. The format has no escaping, so a path that
// contains the separator cannot be written at all.
TEST(UpdateListText, TheWorkListHasCarriageReturnsAloneAndNoPathHoldsOne) {
    std::string two;
    EXPECT_TRUE(AppendWorkListPair(two, "/u/a", "/p/a"));
    EXPECT_TRUE(AppendWorkListPair(two, "/u/b", "/p/b"));
    EXPECT_EQ(two, "/u/a\r/p/a\r/u/b\r/p/b\r");
    VoWorkList pairs;
    // Reading back what was appended must give the same pairs in the same order.
    ASSERT_TRUE(ParseWorkList(two, pairs));
    EXPECT_EQ(pairs, (VoWorkList{{"/u/a", "/p/a"}, {"/u/b", "/p/b"}}));
    // A name that would split into another pair is never written.
    for (const std::string& bad : {std::string("/u/p\r/p/orvelle"), std::string("/u/a\n"), std::string(""),
                                   std::string("/u/a\0b", 6), std::string("/u/\x7f")}) {
        // Each attempt starts from a copy of the good list and must leave it unchanged. In the
        // second call the first path is fine and only the second is bad, so both have to be
        // checked before either is written. The explicit length 6 of one bad name keeps its zero
        // byte and what follows; without it the string would end at "/u/a" and be accepted.
        std::string list = two;
        EXPECT_FALSE(AppendWorkListPair(list, bad, "/p/a")) << bad;
        EXPECT_FALSE(AppendWorkListPair(list, "/u/a", bad)) << bad;
        EXPECT_EQ(list, two);
    }
    // A list that is not whole pairs of clean lines is refused whole.
    const std::vector<std::pair<std::string, std::string>> damaged = {
        {"an odd number of lines", "/u/p\r/p/orvelle\r/p/a\r"},
        {"bytes after the last line", "/u/a\r/p/a\r/u/b"},
        {"a line feed in a line", "/u/a\n\r/p/a\r"},
        {"an empty line", "/u/a\r\r"},
        {"a tab in a line", "/u/a\t\r/p/a\r"},
        {"a line beyond the cap", std::string(5000, 'a') + "\r/p/a\r"},
    };
    // The output must be empty after a refusal. It still holds two pairs when the loop begins, so
    // the first round shows that old content is cleared; the row with bytes after the last line
    // shows that a good first pair is not kept either.
    for (const auto& [what, text] : damaged) {
        EXPECT_FALSE(ParseWorkList(text, pairs)) << what;
        EXPECT_TRUE(pairs.empty()) << what;
    }
    // An empty text is a valid list of no pairs. Only the return value tells it from a refused
    // list, as the output is empty in both cases.
    EXPECT_TRUE(ParseWorkList("", pairs));
    EXPECT_TRUE(pairs.empty());
}

// Three checks stand between a name in the offer and the disk: the archive's name must be one
// plain component, a destination must be a relative path that stays below its folder, and some
// files may not be replaced wherever the path came from.
TEST(UpdateListText, NamesFromTheServerAreCheckedBeforeUse) {
    for (const char* ok : {"a.zip", "Update-2_1.zip"})
        EXPECT_TRUE(IsPlainArchiveName(ok)) << ok;
    // The name is used both in the address and as a file name in the updates folder, so separators
    // of either kind, a blank and a percent sign are refused, as are the two names that mean
    // folders.
    for (const char* bad : {"", ".", "..", "sub/a.zip", "a\\b.zip", "a b.zip", "a%2F.zip"})
        EXPECT_FALSE(IsPlainArchiveName(bad)) << bad;
    std::string out;
    // On success the output is the path with forward slashes, ready to be appended to a folder.
    EXPECT_TRUE(SafeRelativePath("Sub\\b.dat", out));
    EXPECT_EQ(out, "Sub/b.dat");
    // Odd paths are refused and not tidied up: "a/./b" would stay inside the folder and is turned
    // down all the same. The output holds "Sub/b.dat" when the loop starts and has to be emptied,
    // so that a caller who overlooks the return value has no path to use.
    for (const std::string& bad :
         {std::string(""), std::string("/etc/passwd"), std::string("\\x"), std::string("C:\\x"),
          std::string("..\\x"), std::string("a\\..\\..\\x"), std::string("a\\\\b"), std::string("a\\.\\b"),
          std::string("a\\"), std::string("p\r/opt/orvelle/orvelle"), std::string("a\nb"),
          std::string("a\0b", 3), std::string("a\x1f"), std::string("a\x7f"), std::string("a\tb"),
          std::string("a/./b"), std::string("sub/.."), std::string(".")}) {
        EXPECT_FALSE(SafeRelativePath(bad, out)) << bad;
        EXPECT_TRUE(out.empty()) << bad;
    }
    // What no update may replace, in any letter case; what lies beside it may be.
    for (const char* guarded :
         {"orvelle", "ORVELLE", "AutoUpdate", "Orvelle/UpdateKey.pem", "orvelle/updatekey.pem",
          "Orvelle/UpdateServer.pem", "Orvelle/OrvellePreferences.iqu", "Orvelle/OrvelleUserPreferences.iqu",
          "Orvelle/UpdateRelease.sha256", "Orvelle/UpdateRelease.sha256.sig"})
        EXPECT_TRUE(IsGuardedFile(guarded)) << guarded;
    // The guard compares the whole relative path and not its last name, so the program's file name
    // is free again inside "Sub", and a longer name that merely begins like it is free too.
    for (const char* free : {"orvelle.txt", "Orvelle/Styles/a.iqu", "Sub/orvelle", "AutoUpdate.iqs"})
        EXPECT_FALSE(IsGuardedFile(free)) << free;
}

// ---- whole runs

std::string ReadText(const std::string& path) {
    // Binary mode keeps every byte as it is. A file that cannot be opened reads as an empty
    // string, so a comparison with expected content fails on a missing file without a separate
    // check.
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A zip of the named files with their contents.
std::string Zip(const std::vector<std::pair<std::string, std::string>>& files, const std::string& scratch) {
    // minizip writes to a file, so the archive is built at the scratch path, read back and
    // deleted. Entry names are stored just as given, which is what lets a test make an archive
    // with an entry such as "../../evil".
    zipFile zip = zipOpen64(scratch.c_str(), APPEND_STATUS_CREATE);
    for (const auto& [name, content] : files) {
        zip_fileinfo info{};
        zipOpenNewFileInZip64(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 6, 0);
        zipWriteInFileInZip(zip, content.data(), unsigned(content.size()));
        zipCloseFileInZip(zip);
    }
    // Closing writes the archive's central directory, so the bytes may be read only after this
    // call.
    zipClose(zip, nullptr);
    std::string bytes = ReadText(scratch);
    fs::remove(scratch);
    return bytes;
}

// Gives lower-case hexadecimal, the form the manifest carries: 32 digest bytes become 64
// characters. The small buffer holds two digits and the terminating zero.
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
    // Makes a fresh Ed25519 key pair and writes the public half as PEM. The file is closed before
    // the constructor returns, so a run started afterwards reads it complete.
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
    // Returns the raw signature bytes, not text. They go to the server unchanged.
    std::string Sign(const std::string& message) const {
        EVP_MD_CTX* ctx = EVP_MD_CTX_new();
        // No digest is named because Ed25519 signs the message itself; with this kind of key
        // OpenSSL takes the whole message in one EVP_DigestSign call and has no separate update
        // step.
        EVP_DigestSignInit(ctx, nullptr, nullptr, nullptr, key_);
        size_t length = 0;
        // The first call passes no buffer and only asks for the signature's length; the second
        // fills a string of that length.
        EVP_DigestSign(ctx, nullptr, &length, reinterpret_cast<const unsigned char*>(message.data()),
                       message.size());
        std::string signature(length, '\0');
        EVP_DigestSign(ctx, reinterpret_cast<unsigned char*>(signature.data()), &length,
                       reinterpret_cast<const unsigned char*>(message.data()), message.size());
        EVP_MD_CTX_free(ctx);
        return signature;
    }

private:
    // Has to start as null, because EVP_PKEY_keygen allocates a new key only then. The signer owns
    // the key and frees it in its destructor.
    EVP_PKEY* key_ = nullptr;
};

// A temporary root holds a program folder with its Updates folder, the public key and the server's
// certificate. A test puts an offer on the server, scripts the answers to the message boxes, runs
// an updater with RunToEnd, and then judges the run by the boxes shown, the shared state, the
// server's request counts and the files on disk. Settings and answers must be in place before the
// run begins.
class UpdateRun : public ::testing::Test {
public:
    void SetUp() override {
        // The modules are initialised once for the whole process, while SetUp runs for each test.
        if (!ModuleInit::HasRun()) ModuleInit::RunAll();
        char pattern[] = "/tmp/orvelle-update-XXXXXX";
        // mkdtemp replaces the X characters in place, so the pattern has to be a writable array
        // and not a string literal. Each test gets a folder of its own.
        root = ::mkdtemp(pattern);
        // Both folder strings end in a slash because paths are made all over these tests by plain
        // concatenation.
        base = root + "/program/";
        updates = base + "Updates/";
        fs::create_directories(updates);
        fs::create_directories(root + "/outside");
        fs::create_directories(base + "Orvelle");
        // Signer and server write their public files below the root; the settings further down
        // point the updater at the same two paths, so key and certificate match unless a case
        // changes that.
        signer = std::make_unique<Signer>(root + "/key.pem");
        server = std::make_unique<LoopbackServer>(root + "/server.pem");
        // This state is shared by the whole process. Without the reset, a pending update from an
        // earlier test would look like the result of this one.
        ChangeUpdateShared([](VoUpdateShared& shared) { shared = VoUpdateShared(); });
        os::testing::ClearMessageBoxes();
        os::testing::RecordMessageBoxes(true);
        settings.automatic = true;
        settings.server = server->Address();
        // Older than every release offered here, so tests that do not set their own version start
        // from a program that wants the update.
        settings.programVersion = "1.0";
        settings.baseFolder = base;
        settings.updatesFolder = updates;
        settings.installerPath = base + "AutoUpdate";
        settings.programPath = base + "orvelle";
        settings.publicKeyPath = root + "/key.pem";
        settings.serverCertificatePath = root + "/server.pem";
        settings.question = "Download the new version?";
        settings.questionCaption = "Update";
        settings.quitText = "Wait for the download?";
        settings.quitCaption = "Downloading";
        settings.doneText = "Downloaded.";
        settings.refusedText = "Not installed:";
        settings.unsignedText = "Refused, not signed.";
    }
    void TearDown() override {
        // The servers stop before the root is deleted below.
        server.reset();
        plain.reset();
        os::testing::RecordMessageBoxes(false);
        os::testing::ClearMessageBoxes();
        ChangeUpdateShared([](VoUpdateShared& shared) { shared = VoUpdateShared(); });
        std::system(("rm -rf '" + root + "'").c_str());
    }
    // What the signed manifest says of one archive: what it unpacks and where that goes.
    struct Signed {
        std::string archive, file, destination;
    };
    // The manifest of the release: its version and, per archive, the SHA-256 of the bytes offered.
    static std::string Manifest(const std::string& version,
                                const std::vector<std::pair<std::string, std::string>>& archives,
                                const std::vector<Signed>& entries) {
        // One line with the version, then one line per entry with four fields separated by tabs:
        // digest, archive, file inside it, destination. The digest is taken from the bytes passed
        // in here, so an archive swapped on the server later no longer matches its line.
        std::string text = "version\t" + version + "\n";
        for (const Signed& e : entries) {
            std::string bytes;
            for (const auto& [name, content] : archives)
                if (name == e.archive) bytes = content;
            text += Sha256(bytes) + "\t" + e.archive + "\t" + e.file + "\t" + e.destination + "\n";
        }
        return text;
    }
    // The list, the archives and the signed manifest on the server.
    void Offer(const std::string& list, const std::vector<std::pair<std::string, std::string>>& archives,
               const std::string& manifest) {
        // The signature is made over exactly the manifest text that is served. Cases that tamper
        // call Put again for one of these names after this, which leaves the rest of the offer
        // intact.
        server->Put("UpdateFile.iqs", list);
        for (const auto& [name, bytes] : archives)
            server->Put(name, bytes);
        server->Put("UpdateFile.sha256", manifest);
        server->Put("UpdateFile.sha256.sig", signer->Sign(manifest));
    }
    // Runs the update to its end, serving its requests on this thread as the UI thread would.
    void RunToEnd(VoHTTPUpdater& updater) {
        // The thread starts suspended, so the settings are handed over before Resume sets it
        // going.
        updater.SetSettings(settings);
        updater.Resume();
        // The updater's questions and progress events wait to be served by this thread, so merely
        // joining it would hang at the first question. The limit of 60 seconds turns a stuck run
        // into a failed test.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!updater.IsFinished() && std::chrono::steady_clock::now() < until)
            ServeUiRequests();
        // Once more after the loop, for a request that came in between the last round and the
        // thread's end.
        ServeUiRequests();
        // An ASSERT returns only from this helper, not from the test that called it, so the
        // caller's checks still run after a failure here.
        ASSERT_TRUE(updater.IsFinished());
    }
    // Every regular file below the root, relative to it.
    std::vector<std::string> Files() const {
        std::vector<std::string> out;
        for (const auto& e : fs::recursive_directory_iterator(root))
            if (e.is_regular_file()) out.push_back(fs::relative(e.path(), root).string());
        // The order of directory iteration is not specified, so the names are sorted to give the
        // same result each time.
        std::sort(out.begin(), out.end());
        return out;
    }
    // The scratch file lies below the root, but Zip removes it before returning, so it does not
    // show up in Files().
    std::string Zipped(const std::vector<std::pair<std::string, std::string>>& files) {
        return Zip(files, root + "/scratch.zip");
    }

    // A list and archives an attacker or a broken server offers, and how the run must end.
    struct HostileCase {
        const char* what;
        // The list is served as it stands and carries no signature; what is signed is the manifest
        // built from the entries below.
        std::string list;
        std::vector<std::pair<std::string, std::string>> archives;
        std::vector<Signed> manifest;
        // The archive the user is told was not taken, after the question; null when the run ends before
        // the question.
        const char* refused;
        // Runs after the honest offer has been signed and put on the server, and may change the
        // server or the settings. Null means the offer itself is already the bad one.
        std::function<void(UpdateRun&)> tamper;
        // Whether the run ends before the question by telling the user the offer was refused.
        bool told = false;
    };
    // The three tables are member functions because their rows need Zipped and the program
    // folder's path, which exist only once SetUp has run.
    std::vector<HostileCase> HostileArchiveCases();
    std::vector<HostileCase> HostileSignatureCases();
    std::vector<HostileCase> HostileTransportCases();
    // Runs the case's offer to its end: nothing queued for the installer, no record of a release,
    // nothing written outside the updates folder, and the user told what the case says.
    void ExpectNothingQueued(const HostileCase& c);

    // The first server serves the offer. The second stays null except in the one case that needs a
    // plain server, and is kept here so that it outlives the function that starts it and is still
    // up during the run.
    std::unique_ptr<LoopbackServer> server, plain;
    std::string root, base, updates;
    std::unique_ptr<Signer> signer;
    VoUpdateSettings settings;
};

TEST_F(UpdateRun, ANewerVersionIsAskedForDownloadedCheckedUnpackedAndQueued) {
    // The second archive has a subfolder. Its zip entry uses a forward slash while the list and
    // the manifest write a backslash, so the run must bring the two forms together.
    const std::vector<std::pair<std::string, std::string>> archives = {
        {"a.zip", Zipped({{"a.txt", "new a"}})}, {"b.zip", Zipped({{"Sub/b.txt", "new b"}})}};
    // 1 MiB and 512 KiB declared: 1572864 bytes in all.
    Offer(
        "v2.1 1.0 { old.txt old.zip old.txt 5 N } 2.1 { a.txt a.zip a.txt 1048576 N "
        "\"Sub\\b.txt\" b.zip \"Sub\\b.txt\" 524288 N } END",
        archives,
        Manifest("2.1", archives, {{"a.zip", "a.txt", "a.txt"}, {"b.zip", "Sub\\b.txt", "Sub\\b.txt"}}));
    // Answers are used in the order the boxes appear: first the question, then the closing
    // message.
    os::testing::ScriptMessageBoxAnswer(os::IDYES);
    os::testing::ScriptMessageBoxAnswer(os::IDOK);
    std::vector<int32_t> progress;
    SetUpdateProgressHook([&](int32_t event) { progress.push_back(event); });
    VoHTTPUpdater updater;
    RunToEnd(updater);
    // The hook holds a reference to the local vector, so it is removed before the vector goes out
    // of scope.
    SetUpdateProgressHook(nullptr);

    const auto& boxes = os::testing::ShownMessageBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    // The box shows the configured question, a carriage return, the version text of the list and
    // the total size: 1572864 / 1024 = 1536.00. The old block's 5 bytes are not part of it.
    EXPECT_EQ(boxes[0].text, "Download the new version?\rv2.1 (1536.00 k)");
    EXPECT_EQ(boxes[0].caption, "Update");
    // Only the bits that choose the buttons are compared; other flags of the box are left open.
    EXPECT_EQ(boxes[0].flags & os::MB_TYPEMASK, os::MB_YESNO);
    EXPECT_EQ(boxes[1].text, "Downloaded.");
    EXPECT_EQ(ReadText(updates + "a.txt"), "new a");
    EXPECT_EQ(ReadText(updates + "Sub/b.txt"), "new b");
    // The archives and the fetched list are working files: once the contents are unpacked they are
    // gone, and the unpacked files and the work list remain.
    EXPECT_FALSE(fs::exists(updates + "a.zip"));
    EXPECT_FALSE(fs::exists(updates + "b.zip"));
    EXPECT_FALSE(fs::exists(updates + "UpdateFile.iqs"));
    // The old block was not newer: nothing of it was fetched.
    EXPECT_EQ(server->Requests("old.zip"), 0);
    // Two pairs in the order of the list: from the updates folder to the same relative path below
    // the program folder, each path ended by a carriage return.
    EXPECT_EQ(ReadText(updates + "AutoUpdate.iqs"),
              updates + "a.txt\r" + base + "a.txt\r" + updates + "Sub/b.txt\r" + base + "Sub/b.txt\r");
    const VoUpdateShared shared = UpdateSharedSnapshot();
    EXPECT_TRUE(shared.pending);
    EXPECT_EQ(shared.installerPath, base + "AutoUpdate");
    // The installer's working folder is stored without the trailing slash that the setting has.
    EXPECT_EQ(shared.installerFolder, base + "Updates");
    EXPECT_EQ(shared.quitText, "Wait for the download?");
    ASSERT_FALSE(progress.empty());
    // Event 0 puts the progress bar up, 1 is a step and 2 takes it down, so a complete download
    // begins with 0 and ends with 2.
    EXPECT_EQ(progress.front(), 0);
    EXPECT_EQ(progress.back(), 2);
    EXPECT_GE(updater.ProgressSteps(), 1);
    EXPECT_LE(updater.ProgressSteps(), 100);
}

TEST_F(UpdateRun, NoAnswerNoDownloadAndAnOlderListNoQuestion) {
    const std::vector<std::pair<std::string, std::string>> archives = {{"a.zip", Zipped({{"a.txt", "x"}})}};
    Offer("v2.1 2.1 { a.txt a.zip a.txt 10 N } END", archives,
          Manifest("2.1", archives, {{"a.zip", "a.txt", "a.txt"}}));
    // A single answer is enough, since a run that is declined ends without a closing message.
    os::testing::ScriptMessageBoxAnswer(os::IDNO);
    {
        VoHTTPUpdater updater;
        RunToEnd(updater);
    }
    EXPECT_EQ(os::testing::ShownMessageBoxes().size(), 1u);
    EXPECT_EQ(server->Requests("a.zip"), 0);
    // The first run's box is dropped so that the check after the second run sees only its own.
    os::testing::ClearMessageBoxes();
    settings.programVersion = "2.1";  // the release itself
    {
        VoHTTPUpdater updater;
        RunToEnd(updater);
    }
    EXPECT_TRUE(os::testing::ShownMessageBoxes().empty());
    EXPECT_FALSE(UpdateSharedSnapshot().pending);
}

// Archives that are not what the signed manifest says, or that would unpack outside the updates folder:
// the archive is refused after the question.
std::vector<UpdateRun::HostileCase> UpdateRun::HostileArchiveCases() {
    // This archive holds just what the matching manifest line says, so in the rows that use both
    // unchanged, the fault lies in the list or in what is done to the server.
    const std::string good = Zipped({{"a.txt", "x"}});
    // The honest manifest entry. The name hides the fixture's second server inside this function.
    const std::vector<Signed> plain = {{"a.zip", "a.txt", "a.txt"}};
    // Every row names the archive the closing box must report, because the question is still asked
    // and answered with yes. In the row with the oversized body the digest covers the long body
    // and would match, so only the declared 10 bytes can stop it. The tamper functions are stored
    // and called after this function has returned, so what they need from it is captured by value.
    return {
        {"a tampered archive",
         "v2 9.9 { a.txt a.zip a.txt 4096 N } END",
         {{"a.zip", good}},
         plain,
         "a.zip",
         [](UpdateRun& t) {
             // The manifest was signed over the good archive, so these bytes have a different
             // digest from the one on their line.
             t.server->Put("a.zip", t.Zipped({{"a.txt", "evil"}}));
         }},
        {"no manifest line for the archive",
         "v2 9.9 { a.txt a.zip a.txt 4096 N } END",
         {{"other.zip", good}},
         {{"other.zip", "a.txt", "a.txt"}},
         "a.zip",
         [good](UpdateRun& t) { t.server->Put("a.zip", good); }},
        {"a zip entry ../../evil",
         "v2 9.9 { a.txt a.zip a.txt 4096 N } END",
         {{"a.zip", Zipped({{"a.txt", "x"}, {"../../evil", "evil"}})}},
         plain,
         "a.zip",
         nullptr},
        {"an absolute destination",
         "v2 9.9 { a.txt a.zip \"/tmp/evil\" 4096 N } END",
         {{"a.zip", good}},
         plain,
         "a.zip",
         nullptr},
        {"a .. destination",
         "v2 9.9 { a.txt a.zip \"..\\..\\evil\" 4096 N } END",
         {{"a.zip", good}},
         plain,
         "a.zip",
         nullptr},
        {"the unsigned list moves a signed archive elsewhere",
         "v2 9.9 { a.txt a.zip \"Orvelle\\Styles\\a.txt\" 4096 N } END",
         {{"a.zip", good}},
         plain,
         "a.zip",
         nullptr},
        {"the unsigned list renames what a signed archive unpacks",
         "v2 9.9 { b.txt a.zip a.txt 4096 N } END",
         {{"a.zip", Zipped({{"b.txt", "x"}})}},
         plain,
         "a.zip",
         nullptr},
        {"'/' in the archive name",
         "v2 9.9 { a.txt \"sub/a.zip\" a.txt 4096 N } END",
         {{"sub/a.zip", good}},
         plain,
         "sub/a.zip",
         nullptr},
        {"a body beyond its declared size",
         "v2 9.9 { a.txt a.zip a.txt 10 N } END",
         {{"a.zip", good + std::string(4096, 'p')}},
         plain,
         "a.zip",
         nullptr},
        {"a carriage return in the unsigned list's destination only",
         "v2 9.9 { a.txt a.zip \"a.txt\r" + base + "orvelle\" 4096 N } END",
         {{"a.zip", good}},
         plain,
         "a.zip",
         nullptr},
    };
}

// Signed entries aimed at the program, the installer or the preferences or with unsafe names, and
// manifests whose signature does not hold: the user is told the offer was refused, before any question.
std::vector<UpdateRun::HostileCase> UpdateRun::HostileSignatureCases() {
    const std::string good = Zipped({{"a.txt", "x"}});
    const std::vector<Signed> plain = {{"a.zip", "a.txt", "a.txt"}};
    // All rows end in the notice that the offer was refused, with no question and no archive
    // fetched. In the rows with bad names the signature itself is valid, so a good signature alone
    // must not be enough. Where an entry aims at the program, the installer or the preferences,
    // the list and the manifest agree, so a mismatch between them cannot be what stops it.
    return {
        {"a signed entry aimed at the installer",
         "v2 9.9 { a.txt a.zip AutoUpdate 4096 N } END",
         {{"a.zip", good}},
         {{"a.zip", "a.txt", "AutoUpdate"}},
         nullptr,
         nullptr,
         true},
        {"a signed entry aimed at the program",
         "v2 9.9 { a.txt a.zip orvelle 4096 N } END",
         {{"a.zip", good}},
         {{"a.zip", "a.txt", "orvelle"}},
         nullptr,
         nullptr,
         true},
        {"a signed entry aimed at the preferences",
         "v2 9.9 { a.txt a.zip \"Orvelle\\OrvellePreferences.iqu\" 4096 N } END",
         {{"a.zip", good}},
         {{"a.zip", "a.txt", "Orvelle\\OrvellePreferences.iqu"}},
         nullptr,
         nullptr,
         true},
        {"a manifest that names '..'",
         "v2 9.9 { a.txt a.zip a.txt 4096 N } END",
         {{"a.zip", good}},
         {{"a.zip", "a.txt", "..\\evil"}},
         nullptr,
         nullptr,
         true},
        {"an unsigned manifest",
         "v2 9.9 { a.txt a.zip a.txt 4096 N } END",
         {{"a.zip", good}},
         plain,
         nullptr,
         [](UpdateRun& t) { t.server->Put("UpdateFile.sha256.sig", std::string()); },
         true},
        {"a manifest signed by another key",
         "v2 9.9 { a.txt a.zip a.txt 4096 N } END",
         {{"a.zip", good}},
         plain,
         nullptr,
         [](UpdateRun& t) {
             // This signature is valid for the very text that is served, only under a different
             // key. The text is read from the file that ExpectNothingQueued writes before it calls
             // the tamper function.
             Signer other(t.root + "/other.pem");
             t.server->Put("UpdateFile.sha256.sig", other.Sign(ReadText(t.root + "/manifest")));
         },
         true},
        {"a carriage return in a signed file name that would reach the program",
         "v2 9.9 { \"p\r" + base + "orvelle\" a.zip a.txt 4096 N } END",
         {{"a.zip", Zipped({{"p", "evil"}})}},
         {{"a.zip", "p\r" + base + "orvelle", "a.txt"}},
         nullptr,
         nullptr,
         true},
        {"a line feed in a signed destination",
         "v2 9.9 { a.txt a.zip \"a.txt\n" + base + "orvelle\" 4096 N } END",
         {{"a.zip", good}},
         {{"a.zip", "a.txt", "a.txt\n" + base + "orvelle"}},
         nullptr,
         nullptr,
         true},
        {"a signed destination at the program in capitals",
         "v2 9.9 { a.txt a.zip ORVELLE 4096 N } END",
         {{"a.zip", good}},
         {{"a.zip", "a.txt", "ORVELLE"}},
         nullptr,
         nullptr,
         true},
    };
}

// Connections the updater must not trust: nothing is offered.
std::vector<UpdateRun::HostileCase> UpdateRun::HostileTransportCases() {
    const std::string good = Zipped({{"a.txt", "x"}});
    const std::vector<Signed> plain = {{"a.zip", "a.txt", "a.txt"}};
    // These runs end without any box at all: with no connection accepted there is no offer to ask
    // about or to refuse.
    return {
        {"an https address to a plain server",
         "v2 9.9 { a.txt a.zip a.txt 4096 N } END",
         {{"a.zip", good}},
         plain,
         nullptr,
         [](UpdateRun& t) {
             // The server speaks plain http and holds a list that would be accepted, while the
             // address demands https, so the updater must fail and not fall back.
             t.plain = std::make_unique<LoopbackServer>();
             t.plain->Put("UpdateFile.iqs", "v2 9.9 { a.txt a.zip a.txt 4096 N } END");
             t.settings.server = "https://" + t.plain->Address();
         }},
        {"a server certificate other than the one shipped",
         "v2 9.9 { a.txt a.zip a.txt 4096 N } END",
         {{"a.zip", good}},
         plain,
         nullptr,
         [](UpdateRun& t) {
             // Started only to get a second certificate file. The server itself stops at the end
             // of this function; the run still talks to the first server, whose certificate is not
             // the one the settings now name.
             LoopbackServer other(t.root + "/other-server.pem");
             t.settings.serverCertificatePath = t.root + "/other-server.pem";
         }},
    };
}

// Brings the fixture back to a clean start, signs and serves the offer, lets the case tamper with
// it, runs the updater and checks what is left. The order matters: the resets undo the changes of
// the case before, so they come ahead of the tamper call.
void UpdateRun::ExpectNothingQueued(const HostileCase& c) {
    SCOPED_TRACE(c.what);
    fs::remove_all(updates);
    fs::create_directories(updates);
    // An earlier transport case may have pointed these two settings elsewhere.
    settings.server = server->Address();
    settings.serverCertificatePath = root + "/server.pem";
    const std::string manifest = Manifest("9.9", c.archives, c.manifest);
    Offer(c.list, c.archives, manifest);
    // Kept on disk for the case that signs the same text with another key. The temporary stream
    // closes at the end of the statement, so the file is complete when the tamper function reads
    // it.
    std::ofstream(root + "/manifest", std::ios::binary) << manifest;
    if (c.tamper) c.tamper(*this);
    os::testing::ClearMessageBoxes();
    // Only the rows that name a refused archive get as far as the question; they answer yes so
    // that the refusal happens during or after the download.
    if (c.refused) {
        os::testing::ScriptMessageBoxAnswer(os::IDYES);
        os::testing::ScriptMessageBoxAnswer(os::IDOK);
    }
    // The server counts over all cases, so only the difference belongs to this run.
    const int fetchedBefore = server->Requests("a.zip");
    VoHTTPUpdater updater;
    RunToEnd(updater);
    EXPECT_FALSE(UpdateSharedSnapshot().pending);
    EXPECT_FALSE(fs::exists(updates + "AutoUpdate.iqs"));
    const auto& boxes = os::testing::ShownMessageBoxes();
    // Nothing was downloaded for the installer, and the user is told so once, never "downloaded".
    ASSERT_EQ(boxes.size(), c.refused ? 2u : c.told ? 1u : 0u);
    if (c.refused) {
        // The closing box lists the refused archive after a carriage return.
        EXPECT_EQ(boxes[1].text, std::string("Not installed:\r") + c.refused);
        EXPECT_NE(boxes[1].text, settings.doneText);
    }
    if (c.told) {
        EXPECT_EQ(boxes[0].text, "Refused, not signed.");
        EXPECT_EQ(boxes[0].flags & os::MB_TYPEMASK, os::MB_OK);
    }
    // When the run ends before the question, no archive may have been requested.
    if (!c.refused) {
        EXPECT_EQ(server->Requests("a.zip"), fetchedBefore);
    }
    // No record of an installed release: the installed version stays.
    EXPECT_FALSE(fs::exists(base + "Orvelle/UpdateRelease.sha256"));
    // The whole root is checked against a list of permitted names and not just searched for known
    // bad ones. An entry "../../evil" unpacked from program/Updates would land at the root as
    // "evil" and be found here.
    for (const std::string& file : Files()) {
        const bool allowed = file.rfind("program/Updates/", 0) == 0 || file == "key.pem" ||
                             file == "other.pem" || file == "manifest" || file == "server.pem" ||
                             file == "other-server.pem";
        EXPECT_TRUE(allowed) << file;
    }
    // Lies outside the root, where the walk above cannot see it: the absolute destination names it
    // directly, and "../../evil" taken from the program folder leads there too.
    EXPECT_FALSE(fs::exists("/tmp/evil"));
}

TEST_F(UpdateRun, HostileListsAndArchivesLeaveNothingQueuedAndNothingOutsideTheUpdatesFolder) {
    // All cases share one root and one server. An ASSERT that fails inside the helper ends just
    // that case, and the loop goes on with the next.
    for (const auto& cases : {HostileArchiveCases(), HostileSignatureCases(), HostileTransportCases()})
        for (const HostileCase& c : cases)
            ExpectNothingQueued(c);
    os::testing::ClearMessageBoxes();
}

TEST_F(UpdateRun, ASignedReleaseNoNewerThanTheInstalledOneIsNotOffered) {
    const std::vector<std::pair<std::string, std::string>> archives = {{"a.zip", Zipped({{"a.txt", "old"}})}};
    // The unsigned list claims 3.0; the signed manifest is the genuine, older 1.5.
    Offer("v3.0 3.0 { a.txt a.zip a.txt 4096 N } END", archives,
          Manifest("1.5", archives, {{"a.zip", "a.txt", "a.txt"}}));
    // One installed version is newer than the signed 1.5 and the other equal to it; the 3.0 of the
    // list must not help in either round.
    for (const char* installed : {"2.0", "1.5"}) {
        SCOPED_TRACE(installed);
        settings.programVersion = installed;
        os::testing::ClearMessageBoxes();
        VoHTTPUpdater updater;
        RunToEnd(updater);
        EXPECT_TRUE(os::testing::ShownMessageBoxes().empty());
        EXPECT_EQ(server->Requests("a.zip"), 0);
        EXPECT_FALSE(UpdateSharedSnapshot().pending);
    }
}

TEST_F(UpdateRun, AReleaseIsOfferedOnlyWhenItsDottedNumberIsNewerThanThisBuild) {
    struct Case {
        const char* build;
        const char* release;
        bool offered;
    };
    // Numbers are compared part by part. From 1.9 to 1.10 is an update since 10 > 9, while from
    // 1.40 to 1.4 is not, since 4 < 40; read as decimal fractions the two would be equal.
    const std::vector<Case> cases = {
        {"1.40", "2.1", true},   {"1.9", "1.10", true},   {"2.1", "2.10", true},  {"1.31", "1.40", true},
        {"1.40", "1.20", false}, {"1.40", "1.40", false}, {"2.10", "2.9", false}, {"1.40", "1.4", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.build) + " then " + c.release);
        fs::remove_all(updates);
        fs::create_directories(updates);
        const std::vector<std::pair<std::string, std::string>> archives = {
            {"a.zip", Zipped({{"a.txt", c.release}})}};
        // The list's block is the release itself, its version text as the server writes it.
        Offer(std::string("\"Version ") + c.release + "\" " + c.release + " { a.txt a.zip a.txt 4096 N } END",
              archives, Manifest(c.release, archives, {{"a.zip", "a.txt", "a.txt"}}));
        settings.programVersion = c.build;
        os::testing::ClearMessageBoxes();
        // A round that was offered leaves the pending flag set, which would make the following
        // round look offered as well.
        ChangeUpdateShared([](VoUpdateShared& shared) { shared = VoUpdateShared(); });
        if (c.offered) {
            os::testing::ScriptMessageBoxAnswer(os::IDYES);
            os::testing::ScriptMessageBoxAnswer(os::IDOK);
        }
        const int before = server->Requests("a.zip");
        VoHTTPUpdater updater;
        RunToEnd(updater);
        const auto& boxes = os::testing::ShownMessageBoxes();
        ASSERT_EQ(boxes.size(), c.offered ? 2u : 0u);
        EXPECT_EQ(server->Requests("a.zip") - before, c.offered ? 1 : 0);
        EXPECT_EQ(UpdateSharedSnapshot().pending, c.offered);
        EXPECT_EQ(fs::exists(updates + "AutoUpdate.iqs"), c.offered);
        if (c.offered) {
            // The version text is shown as the list writes it, including the word before the
            // number; 4096 / 1024 gives 4.00.
            EXPECT_EQ(boxes[0].text,
                      std::string("Download the new version?\rVersion ") + c.release + " (4.00 k)");
            EXPECT_EQ(ReadText(updates + "a.txt"), c.release);
        }
        // An accepted release leaves its manifest and signature behind as the record of what is
        // installed. Were they kept, the 2.1 of the first round would block the 1.10 of the
        // second.
        fs::remove(base + "Orvelle/UpdateRelease.sha256");
        fs::remove(base + "Orvelle/UpdateRelease.sha256.sig");
    }
}

TEST_F(UpdateRun, AnInstalledReleaseAndEveryOlderOneAreNotOfferedAgain) {
    auto offer = [&](const std::string& version) {
        const std::vector<std::pair<std::string, std::string>> archives = {
            {"a.zip", Zipped({{"a.txt", version}})}};
        Offer("v" + version + " " + version + " { a.txt a.zip a.txt 4096 N } END", archives,
              Manifest(version, archives, {{"a.zip", "a.txt", "a.txt"}}));
    };
    // Empties the updates folder but leaves the record in the program folder, since the test is
    // about what that record does to later runs. Returns the number of boxes: 2 for an offer
    // accepted, 0 when nothing was offered.
    auto run = [&](bool answered) {
        fs::remove_all(updates);
        fs::create_directories(updates);
        os::testing::ClearMessageBoxes();
        if (answered) {
            os::testing::ScriptMessageBoxAnswer(os::IDYES);
            os::testing::ScriptMessageBoxAnswer(os::IDOK);
        }
        VoHTTPUpdater updater;
        RunToEnd(updater);
        return os::testing::ShownMessageBoxes().size();
    };
    // Stays at 1.31 throughout, so when 1.40 and 1.35 are turned down below, only the stored
    // record can be the reason.
    settings.programVersion = "1.31";
    offer("1.40");
    ASSERT_EQ(run(true), 2u);
    // The signed manifest is kept as the record of what is installed.
    EXPECT_EQ(ReadText(base + "Orvelle/UpdateRelease.sha256").rfind("version\t1.40\n", 0), 0u);
    EXPECT_EQ(run(false), 0u) << "the same release again";
    offer("1.35");
    EXPECT_EQ(run(false), 0u) << "a release older than the installed one";
    // One download in three runs: only the first one fetched the archive.
    EXPECT_EQ(server->Requests("a.zip"), 1);
    // A record the key did not sign counts for nothing: this build's own version holds again.
    Signer other(root + "/other.pem");
    // The record still says 1.40 and only its signature is replaced, by one from another key. Once
    // the record is ignored, 1.35 is measured against 1.31 and is newer.
    std::ofstream(base + "Orvelle/UpdateRelease.sha256.sig", std::ios::binary)
        << other.Sign(ReadText(base + "Orvelle/UpdateRelease.sha256"));
    EXPECT_EQ(run(true), 2u) << "1.35 over a forged record of 1.40";
    // And a damaged one likewise.
    std::ofstream(base + "Orvelle/UpdateRelease.sha256", std::ios::binary) << "version\t9.9\n";
    // The 9.9 just written does not fit the signature beside it. If it were believed, 1.50 would
    // not be offered.
    offer("1.50");
    EXPECT_EQ(run(true), 2u) << "1.50 over a damaged record";
}

TEST_F(UpdateRun, AnUpperCaseSchemeIsReadAsItsLowerCase) {
    const std::vector<std::pair<std::string, std::string>> archives = {{"a.zip", Zipped({{"a.txt", "x"}})}};
    Offer("v2 9.9 { a.txt a.zip a.txt 4096 N } END", archives,
          Manifest("9.9", archives, {{"a.zip", "a.txt", "a.txt"}}));
    // The test goes as far as the finished download, because only that shows the scheme was taken
    // as https and not merely let through.
    settings.server = "HTTPS://127.0.0.1:" + std::to_string(server->Port()) + "/";
    os::testing::ScriptMessageBoxAnswer(os::IDYES);
    os::testing::ScriptMessageBoxAnswer(os::IDOK);
    VoHTTPUpdater updater;
    RunToEnd(updater);
    ASSERT_EQ(os::testing::ShownMessageBoxes().size(), 2u);
    EXPECT_EQ(os::testing::ShownMessageBoxes()[1].text, "Downloaded.");
    EXPECT_TRUE(UpdateSharedSnapshot().pending);
}

TEST_F(UpdateRun, BlocksOfTheListBeyondTheSignedReleaseAreLeftOut) {
    const std::vector<std::pair<std::string, std::string>> archives = {{"a.zip", Zipped({{"a.txt", "a"}})},
                                                                       {"b.zip", Zipped({{"b.txt", "b"}})}};
    // Both archives are in the signed manifest, but it is for release 2.1, so the 3.0 block is
    // dropped. With b.zip included the size would be 3072 bytes, or 3.00 k.
    Offer("v3.0 2.1 { a.txt a.zip a.txt 2048 N } 3.0 { b.txt b.zip b.txt 1024 N } END", archives,
          Manifest("2.1", archives, {{"a.zip", "a.txt", "a.txt"}, {"b.zip", "b.txt", "b.txt"}}));
    os::testing::ScriptMessageBoxAnswer(os::IDYES);
    os::testing::ScriptMessageBoxAnswer(os::IDOK);
    VoHTTPUpdater updater;
    RunToEnd(updater);
    const auto& boxes = os::testing::ShownMessageBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    // Only a.zip's 2048 bytes: 2.00 k.
    EXPECT_EQ(boxes[0].text, "Download the new version?\rv3.0 (2.00 k)");
    EXPECT_EQ(boxes[1].text, "Downloaded.");
    EXPECT_EQ(server->Requests("b.zip"), 0);
    EXPECT_EQ(ReadText(updates + "AutoUpdate.iqs"), updates + "a.txt\r" + base + "a.txt\r");
}

TEST(UpdateAddress, PlainHttpOnlyForLoopbackAddressesNeverForNamesThatLookLikeThem) {
    // The host is judged by its text and not looked up. Loopback means four decimal numbers
    // beginning with 127, "[::1]" or "localhost". Short or hexadecimal spellings such as "127.1"
    // are turned down even though some resolvers accept them.
    const std::vector<std::pair<std::string, bool>> hosts = {
        {"127.0.0.1", true}, {"127.45.6.7", true},     {"[::1]", true},
        {"localhost", true}, {"127.evil.test", false}, {"127.0.0.1.nip", false},
        {"127.1", false},    {"128.0.0.1", false},     {"evil.test", false},
        {"", false},         {"[::2]", false},         {"0x7f000001", false},
    };
    for (const auto& [host, loopback] : hosts)
        EXPECT_EQ(IsLoopbackHost(host), loopback) << host;
    const std::vector<std::pair<std::string, std::string>> addresses = {
        {"127.0.0.1:8080/u/", "http://127.0.0.1:8080/u/"},
        {"http://127.0.0.1:8080/u/", "http://127.0.0.1:8080/u/"},
        {"http://[::1]:80/u/", "http://[::1]:80/u/"},
        {"localhost/u/", "http://localhost/u/"},
        {"127.evil.test/u/", "https://127.evil.test/u/"},
        {"http://127.evil.test/u/", ""},
        {"http://evil.test/u/", ""},
        {"http://127.0.0.1@evil.test/u/", ""},
        {"evil.test/u/", "https://evil.test/u/"},
        {"https://evil.test/u/", "https://evil.test/u/"},
        {"HTTP://127.0.0.1:8080/u/", "http://127.0.0.1:8080/u/"},
        {"HtTpS://evil.test/u/", "https://evil.test/u/"},
        {"HTTP://evil.test/u/", ""},
        {"HTTP://LOCALHOST/u/", "http://LOCALHOST/u/"},
        {"ftp://evil.test/u/", ""},
        {"FILE:///etc/", ""},
        {"gopher://127.0.0.1/u/", ""},
        {"https:///u/", ""},
        {"evil.test/u\r\n/", ""},
    };
    for (const auto& [server, address] : addresses)
        EXPECT_EQ(VoHTTPUpdater::BaseAddress(server), address) << server;
}

TEST(UpdateAddress, APlainHttpFetchFromANameIsRefusedBeforeAnyConnection) {
    // A server on loopback that the name would reach if it were asked: it must see no request.
    LoopbackServer plainServer;
    plainServer.Put("x", std::string("body"));
    char pattern[] = "/tmp/orvelle-fetch-XXXXXX";
    const std::string folder = ::mkdtemp(pattern);
    const std::string file = folder + "/x";
    EXPECT_FALSE(FetchUpdateFile("http://localhost.:" + std::to_string(plainServer.Port()) + "/x", file, 1024,
                                 nullptr));
    EXPECT_FALSE(FetchUpdateFile("http://127.0.0.1.:" + std::to_string(plainServer.Port()) + "/x", file, 1024,
                                 nullptr));
    // Another scheme, or none, is refused as well. Supplying a missing scheme is the work of
    // BaseAddress and is not done here.
    EXPECT_FALSE(
        FetchUpdateFile("FTP://127.0.0.1:" + std::to_string(plainServer.Port()) + "/x", file, 1024, nullptr));
    EXPECT_FALSE(
        FetchUpdateFile("127.0.0.1:" + std::to_string(plainServer.Port()) + "/x", file, 1024, nullptr));
    // The count shows that the refusals came before any request, not after a failed answer.
    EXPECT_EQ(plainServer.Requests("x"), 0);
    EXPECT_FALSE(fs::exists(file));
    // The counterpart to the refusals above: the same server and file, now with an address that is
    // allowed. It succeeds, so the earlier failures were due to the addresses and not to a server
    // that could not be reached.
    EXPECT_TRUE(FetchUpdateFile("HTTP://127.0.0.1:" + std::to_string(plainServer.Port()) + "/x", file, 1024,
                                nullptr));
    EXPECT_EQ(ReadText(file), "body");
    fs::remove_all(folder);
}

TEST_F(UpdateRun, NineteenFailedDownloadsThenASuccessCountAsASuccess) {
    const std::vector<std::pair<std::string, std::string>> archives = {{"a.zip", Zipped({{"a.txt", "x"}})}};
    Offer("v2 9.9 { a.txt a.zip a.txt 4096 N } END", archives,
          Manifest("9.9", archives, {{"a.zip", "a.txt", "a.txt"}}));
    // The second field is how many requests fail before the content is served, so the twentieth
    // request is the first to succeed.
    LoopbackServer::Body flaky{archives[0].second, 19};
    server->Put("a.zip", flaky);
    os::testing::ScriptMessageBoxAnswer(os::IDYES);
    os::testing::ScriptMessageBoxAnswer(os::IDOK);
    VoHTTPUpdater updater;
    RunToEnd(updater);
    EXPECT_EQ(server->Requests("a.zip"), 20);
    EXPECT_TRUE(UpdateSharedSnapshot().pending);
}

TEST_F(UpdateRun, WithNoServerAtAllNothingIsAskedOrChanged) {
    {
        // The server is started only to obtain an address and is gone at the end of the block, so
        // nothing listens there when the updater connects.
        LoopbackServer closed;
        settings.server = closed.Address();
    }
    VoHTTPUpdater updater;
    const auto start = std::chrono::steady_clock::now();
    RunToEnd(updater);
    // Far below the 60 seconds RunToEnd would wait: with nobody to connect to, the run has to give
    // up soon.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(15));
    EXPECT_TRUE(os::testing::ShownMessageBoxes().empty());
    EXPECT_FALSE(UpdateSharedSnapshot().pending);
}

TEST_F(UpdateRun, AnExitDuringADownloadAnsweredNoStopsTheThreadAtOnce) {
    // The declared size is large so that the slow body stays within it and the download is still
    // going when the exit comes. The archive's content here only serves to make a manifest line;
    // the slow body takes its place below.
    Offer("v2 9.9 { a.txt a.zip a.txt 100000000 N } END", {{"a.zip", "unused"}},
          Manifest("9.9", {{"a.zip", "unused"}}, {{"a.zip", "a.txt", "a.txt"}}));
    LoopbackServer::Body slow;
    slow.trickle = true;
    server->Put("a.zip", slow);
    os::testing::ScriptMessageBoxAnswer(os::IDYES);
    VoHTTPUpdater updater;
    updater.SetSettings(settings);
    updater.Resume();
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // RunToEnd cannot be used because it would wait for the download to end. This loop serves the
    // question and stops as soon as the archive has been requested.
    while (server->Requests("a.zip") == 0 && std::chrono::steady_clock::now() < until) {
        ServeUiRequests();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_EQ(server->Requests("a.zip"), 1);
    // SettleUpdater works on the thread registered here, as it does when the program exits.
    SetUpdaterThread(&updater);
    // Drops the download question, so the one box counted below is the question of the exit.
    os::testing::ClearMessageBoxes();
    os::testing::ScriptMessageBoxAnswer(os::IDNO);
    const auto start = std::chrono::steady_clock::now();
    SettleUpdater(false);
    // The slow body would keep the thread busy far longer, so this bound shows that the transfer
    // itself is broken off.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    // Unregistered before the updater goes out of scope, so no pointer to it stays behind.
    SetUpdaterThread(nullptr);
    ASSERT_EQ(os::testing::ShownMessageBoxes().size(), 1u);
    EXPECT_EQ(os::testing::ShownMessageBoxes()[0].text, "Wait for the download?");
    EXPECT_TRUE(updater.IsFinished());
    EXPECT_FALSE(UpdateSharedSnapshot().pending);
}

TEST_F(UpdateRun, AQuitWhileTheManifestTricklesInEndsWithinTheBound) {
    const std::vector<std::pair<std::string, std::string>> archives = {{"a.zip", "unused"}};
    Offer("v2 9.9 { a.txt a.zip a.txt 10 N } END", archives,
          Manifest("9.9", archives, {{"a.zip", "a.txt", "a.txt"}}));
    // Both small files are fetched before the question, so each gets a round in which it is the
    // one that holds up the run.
    for (const char* slow : {"UpdateFile.sha256", "UpdateFile.sha256.sig"}) {
        SCOPED_TRACE(slow);
        // Within the size the run takes of either file, at 20 bytes a second: some 50 s.
        LoopbackServer::Body trickle;
        trickle.trickle = true;
        trickle.declaredLength = 1000;
        server->Put(slow, trickle);
        VoHTTPUpdater updater;
        updater.SetSettings(settings);
        updater.Resume();
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // No requests are served here, since the run has not come to its question while either of
        // these files is still arriving.
        while (server->Requests(slow) == 0 && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // An exact count works for the signature too: the first round was stopped inside the
        // manifest and so never got to ask for the signature.
        ASSERT_EQ(server->Requests(slow), 1);
        // Well into the slow body before the user quits.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        SetUpdaterThread(&updater);
        os::testing::ClearMessageBoxes();
        os::testing::ScriptMessageBoxAnswer(os::IDNO);
        const auto start = std::chrono::steady_clock::now();
        SettleUpdater(false);
        // Well under the 50 seconds or so the slow body would need.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
        SetUpdaterThread(nullptr);
        EXPECT_TRUE(updater.IsFinished());
        EXPECT_EQ(os::testing::ShownMessageBoxes().size(), 1u);
        // The genuine manifest back for the next round.
        Offer("v2 9.9 { a.txt a.zip a.txt 10 N } END", archives,
              Manifest("9.9", archives, {{"a.zip", "a.txt", "a.txt"}}));
    }
}

// A stand-in for the update thread that works until it is asked to stop.
class BlockedUpdater : public CP_M_Thread {
public:
    // The thread is ended here and not left to the base class, because Run uses the member below,
    // which is destroyed before the base destructor runs.
    ~BlockedUpdater() override { Kill(); }
    // Atomic because the thread writes it and the test reads it.
    std::atomic<bool> stopped{false};

protected:
    uint32_t Run() override {
        while (!StopRequested())
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // Set only after the loop has seen the stop request, so true means Run was asked to stop
        // and has come to its end.
        stopped = true;
        return 0;
    }
};

TEST(UpdateExit, TheQuestionIsAskedOnceAndTheThreadIsJoinedInEveryAnswer) {
    // The exit takes the text and caption of its question from the shared state, which a real run
    // would have filled; here it is set by hand.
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
        // Read straight after the call, so it holds only if SettleUpdater waits for the thread
        // before returning.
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
    {
        // Ended by the desktop: nobody is asked, a running check is stopped and one not begun never starts.
        os::RequestTermination();
        // The second thread is never resumed. It stands for a check that was due but had not
        // begun.
        BlockedUpdater running, waiting;
        running.Resume();
        SetUpdaterThread(&running);
        SettleUpdater(false);
        EXPECT_TRUE(running.stopped);
        SetUpdaterThread(&waiting);
        SettleUpdater(false);
        EXPECT_TRUE(waiting.IsSuspended());
        EXPECT_TRUE(os::testing::ShownMessageBoxes().empty());
        // The request to terminate holds for the whole process and would otherwise change how
        // later tests exit.
        os::testing::ClearTermination();
    }
    SetUpdaterThread(nullptr);
    os::testing::RecordMessageBoxes(false);
    ChangeUpdateShared([](VoUpdateShared& shared) { shared = VoUpdateShared(); });
}

TEST(UpdateExit, APendingUpdateStartsTheInstallerInTheUpdatesFolderWithNoArguments) {
    std::vector<std::pair<std::string, std::string>> started;
    // Puts a recorder in place of the real start, so no process is launched. It refers to the
    // local vector and is removed again at the end of the test.
    SetInstallerSpawnForTesting(
        [&](const std::string& path, const std::string& folder) { started.emplace_back(path, folder); });
    ChangeUpdateShared([](VoUpdateShared& shared) {
        shared = VoUpdateShared();
        shared.installerPath = "/opt/orvelle/AutoUpdate";
        shared.installerFolder = "/home/u/.orvelle/Updates";
    });
    // The paths are set but nothing is pending, and the flag alone decides.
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

// The installer beside the tests, copied into a program folder of its own and run there as the program
// runs it: no arguments, the Updates folder as its working folder.
class InstallerRun : public ::testing::Test {
public:
    // Builds a small installation: the installer, a few files it must not touch and one it may
    // replace. Each file contains its own name after "shipped", so any overwriting shows in the
    // text.
    void SetUp() override {
        char pattern[] = "/tmp/orvelle-install-XXXXXX";
        root = ::mkdtemp(pattern);
        home = root + "/program/";
        updates = home + "Orvelle/Catalog/Updates/";
        fs::create_directories(updates);
        fs::create_directories(root + "/outside");
        // A relative path, so the tests have to be started in the folder where the installer was
        // built; copy_file throws if it is not there.
        fs::copy_file("AutoUpdate", home + "AutoUpdate");
        for (const char* file :
             {"orvelle", "Orvelle/UpdateKey.pem", "Orvelle/OrvellePreferences.iqu", "a.txt"})
            std::ofstream(home + file, std::ios::binary) << "shipped " << file;
        std::ofstream(updates + "a.txt", std::ios::binary) << "new a";
    }
    void TearDown() override { fs::remove_all(root); }
    // Writes the work list, runs the installer to its end and gives its exit status.
    int Install(const std::string& workList) {
        // The stream closes at the end of the statement, so the list is complete on disk before
        // the child starts.
        std::ofstream(updates + "AutoUpdate.iqs", std::ios::binary) << workList;
        const pid_t child = ::fork();
        if (child == 0) {
            // The child changes into the updates folder and becomes the installer, with only a
            // program name as its argument list. If either step fails it leaves with 127, which
            // differs from both results the tests expect, 0 and 1.
            if (::chdir(updates.c_str()) == 0) ::execl((home + "AutoUpdate").c_str(), "AutoUpdate", nullptr);
            ::_exit(127);
        }
        int status = -1;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        // With WNOHANG the call returns 0 while the child is running, which lets the loop watch
        // the clock. After 30 seconds the child is killed and then waited for, so no dead process
        // remains.
        while (::waitpid(child, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > until) {
                ::kill(child, SIGKILL);
                ::waitpid(child, &status, 0);
                return -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // An installer ended by a signal gives -1 and so cannot pass for a refusal, which is 1.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string root, home, updates;
};

TEST_F(InstallerRun, AGoodListIsInstalledAndCleared) {
    std::string list;
    ASSERT_TRUE(AppendWorkListPair(list, updates + "a.txt", home + "a.txt"));
    EXPECT_EQ(Install(list), 0);
    EXPECT_EQ(ReadText(home + "a.txt"), "new a");
    // The file has been moved rather than copied, and the list is removed so that the same work is
    // not done again.
    EXPECT_FALSE(fs::exists(updates + "a.txt"));
    EXPECT_FALSE(fs::exists(updates + "AutoUpdate.iqs"));
}

TEST_F(InstallerRun, EveryDestinationIsCheckedAgainAndADamagedListIsRefusedWhole) {
    // An existing file in the updates folder, so in the rows that use it the source is in order
    // and the reason for refusal lies elsewhere.
    const std::string u = updates + "a.txt";
    // The texts are put together by hand because AppendWorkListPair would refuse several of these
    // paths. The first row reads as three lines: a source, the program and b.txt. The third names
    // the program through "Orvelle/..", so comparing the text alone would miss it.
    const std::vector<std::pair<std::string, std::string>> cases = {
        // What the program wrote before names were checked: a file "p\r<program>/orvelle" split in two.
        {"a carriage return splitting a name", updates + "p\r" + home + "orvelle\r" + home + "b.txt\r"},
        {"the program", u + "\r" + home + "orvelle\r"},
        {"the program by a path through its folder", u + "\r" + home + "Orvelle/../orvelle\r"},
        {"the installer", u + "\r" + home + "AutoUpdate\r"},
        {"the key", u + "\r" + home + "Orvelle/UpdateKey.pem\r"},
        {"the preferences", u + "\r" + home + "Orvelle/OrvellePreferences.iqu\r"},
        {"the program in capitals", u + "\r" + home + "ORVELLE\r"},
        {"outside the program's folder", u + "\r" + root + "/outside/a.txt\r"},
        {"a line feed in a destination", u + "\r" + home + "a.txt\n\r"},
        {"a list cut short", u + "\r" + home + "a.txt"},
        {"a source outside the Updates folder", home + "a.txt\r" + home + "b.txt\r"},
    };
    for (const auto& [what, list] : cases) {
        SCOPED_TRACE(what);
        // Written anew each round, so a missing source can never be why the installer refuses.
        std::ofstream(updates + "a.txt", std::ios::binary) << "new a";
        EXPECT_EQ(Install(list), 1);
        EXPECT_EQ(ReadText(home + "orvelle"), "shipped orvelle");
        EXPECT_EQ(ReadText(home + "Orvelle/UpdateKey.pem"), "shipped Orvelle/UpdateKey.pem");
        EXPECT_EQ(ReadText(home + "Orvelle/OrvellePreferences.iqu"),
                  "shipped Orvelle/OrvellePreferences.iqu");
        // Two rows, the line feed and the list cut short, aim at this otherwise permitted file, so
        // it must keep its old text as well.
        EXPECT_EQ(ReadText(home + "a.txt"), "shipped a.txt");
        // The source file is 5 bytes long, so a size above 1000 shows that the installer has not
        // been replaced by it.
        EXPECT_GT(fs::file_size(home + "AutoUpdate"), 1000u);
        // Where file names distinguish case, a write to the name in capitals would make a new file
        // and leave the program unchanged, so its absence is checked separately.
        for (const char* absent : {"ORVELLE", "b.txt"})
            EXPECT_FALSE(fs::exists(home + absent)) << absent;
        EXPECT_FALSE(fs::exists(root + "/outside/a.txt"));
        // A refused list is deleted too, so it is not tried again at the next start.
        EXPECT_FALSE(fs::exists(updates + "AutoUpdate.iqs"));
    }
}

}  // namespace
