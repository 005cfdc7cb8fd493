#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/streaming/VoFileStream.h"
#include "core/streaming/VoReplaceFile.h"
#include "os/testing_files.h"
#include "os/testing_writes.h"
#include "platform/CP_BaseException.h"

namespace {

enum class Fault { None, ReturnsFalse, Throws, DiskFullMidway };

struct ReplaceCase {
    const char* name;
    bool oldFile;
    Fault fault;
    bool succeeds;
    const char* afterwards;  // the target's bytes; "" for no file
};

class ReplaceFileTest : public ::testing::TestWithParam<ReplaceCase> {
protected:
    void TearDown() override { os::testing::FailWritesAfter(-1); }
    os::testing::TempFolder temp;
};

// Writes "new bytes!" in two parts, so a fault can strike between them.
bool WriteNew(VoFileStream& stream, Fault fault) {
    if (fault == Fault::DiskFullMidway) os::testing::FailWritesAfter(4);
    stream.WriteRaw("new ", 4);
    if (fault == Fault::ReturnsFalse) return false;
    if (fault == Fault::Throws) throw CP_PlfrmErrorException(-36, "test", 1);
    stream.WriteRaw("bytes!", 6);
    return true;
}

TEST_P(ReplaceFileTest, TheTargetHoldsAllOrNothingOfTheNewBytes) {
    const ReplaceCase& c = GetParam();
    if (c.oldFile) temp.WriteFile("photo.evo", "old file");
    const bool ok =
        WriteFileReplacing(temp.Internal("photo.evo"), [&](VoFileStream& s) { return WriteNew(s, c.fault); });
    os::testing::FailWritesAfter(-1);
    EXPECT_EQ(ok, c.succeeds);
    EXPECT_EQ(temp.Exists("photo.evo"), std::string(c.afterwards) != "");
    EXPECT_EQ(temp.ReadFile("photo.evo"), c.afterwards);
    // Nothing but the target is left in the folder.
    EXPECT_FALSE(temp.Exists("photo.evo.~0.tmp"));
    int entries = 0;
    for (const auto& e : std::filesystem::directory_iterator(temp.Native()))
        entries += e.exists() ? 1 : 0;
    EXPECT_EQ(entries, std::string(c.afterwards) != "" ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Writes, ReplaceFileTest,
    ::testing::Values(ReplaceCase{"NewFile", false, Fault::None, true, "new bytes!"},
                      ReplaceCase{"ReplacesOld", true, Fault::None, true, "new bytes!"},
                      ReplaceCase{"WriterFailsOldKept", true, Fault::ReturnsFalse, false, "old file"},
                      ReplaceCase{"WriterThrowsOldKept", true, Fault::Throws, false, "old file"},
                      ReplaceCase{"DiskFullOldKept", true, Fault::DiskFullMidway, false, "old file"},
                      ReplaceCase{"WriterFailsNoFileMade", false, Fault::ReturnsFalse, false, ""}),
    [](const ::testing::TestParamInfo<ReplaceCase>& info) { return std::string(info.param.name); });

TEST(ReplaceFile, AMissingFolderOrAFolderAtTheTargetWritesNothing) {
    os::testing::TempFolder temp;
    temp.MakeFolder("taken");
    auto writer = [](VoFileStream& s) {
        s.WriteRaw("x", 1);
        return true;
    };
    EXPECT_FALSE(WriteFileReplacing(temp.Internal("missing\\photo.evo"), writer));
    EXPECT_FALSE(WriteFileReplacing(temp.Internal("taken"), writer));
    EXPECT_TRUE(std::filesystem::is_directory(temp.Native("taken")));
    EXPECT_FALSE(WriteFileReplacing("", writer));
}

}  // namespace
