/*
 * Checks the file stream against real files in a temporary folder: buffered reading and
 * positioning, peeking, creating and writing, and the errors raised on failure. Known contents go
 * to disk first, and what the stream returns is compared with them. Reading may open the stream by
 * itself, while the writing test opens it explicitly after Create. The last test covers the path
 * helpers, which accept backslashes and any letter case.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/paths/VoPathFunctions.h"
#include "core/streaming/VoFileStream.h"
#include "core/streaming/VoParserText.h"
#include "os/Files.h"
#include "os/testing_files.h"
#include "platform/CP_BaseException.h"

namespace {

std::string Pattern(size_t n) {
    std::string s(n, '\0');
    // i * 31 alone would repeat every 256 bytes; adding i / 256 makes neighbouring blocks differ,
    // so data read from a wrong block shows up. Byte 0 is 0, for example, and byte 256 is 1.
    for (size_t i = 0; i < n; ++i)
        s[i] = static_cast<char>((i * 31 + i / 256) & 0xFF);
    return s;
}

}  // namespace

TEST(FileStream, ReadAheadAfterPositioning) {
    os::testing::TempFolder temp;
    const std::string data = Pattern(20000);
    temp.WriteFile("big.bin", data);
    VoFileStream s(CP_FileSpec(temp.Internal("big.bin")));
    EXPECT_EQ(s.StreamName(), "big.bin");
    s.Open(os::GENERIC_READ);
    // The buffer is filled from the requested position itself, not from a multiple of its size,
    // and so covers bytes 5000 to 9095.
    ASSERT_TRUE(s.SetPosition(5000));
    EXPECT_EQ(s.BufferStart(), 5000u);
    EXPECT_EQ(s.BufferFill(), 4096u);
    EXPECT_EQ(s.GetPosition(), 5000u);
    ASSERT_TRUE(s.SetPosition(6000));
    EXPECT_EQ(s.BufferStart(), 5000u);  // only the cursor moved
    EXPECT_EQ(s.GetPosition(), 6000u);

    std::string got(5000, '\0');
    // From 6000 the buffer still holds 9096 - 6000 = 3096 bytes; the other 1904 must come from a
    // further read of the file.
    EXPECT_EQ(s.ReadRaw(got.data(), 5000), 5000u);  // crosses into the next block
    EXPECT_EQ(got, data.substr(6000, 5000));
    EXPECT_EQ(s.GetPosition(), 11000u);

    ASSERT_TRUE(s.SetPosition(19990));
    char tail[20];
    // Ten bytes remain of 20000, so the read is cut short and reports 10; at the end it returns 0
    // and does not throw.
    EXPECT_EQ(s.ReadRaw(tail, 20), 10u);
    EXPECT_EQ(std::string(tail, 10), data.substr(19990));
    EXPECT_TRUE(s.AtEnd());
    EXPECT_EQ(s.ReadRaw(tail, 20), 0u);
}

TEST(FileStream, SmallReadsThroughTheBufferMatchTheFile) {
    os::testing::TempFolder temp;
    const std::string data = Pattern(9000);
    temp.WriteFile("f.bin", data);
    VoFileStream s(CP_FileSpec(temp.Internal("f.bin")));
    std::string got;
    // Three does not divide the 4096-byte buffer, so some reads have to join the end of one block
    // to the start of the next.
    char c[3];
    uint32_t n;
    while ((n = s.ReadRaw(c, 3)) > 0)
        got.append(c, n);  // opens implicitly with read access
    EXPECT_TRUE(s.IsOpen());
    EXPECT_EQ(got, data);
}

TEST(FileStream, PeekOfAShortFile) {
    os::testing::TempFolder temp;
    temp.WriteFile("six.txt", "abcdef");
    VoFileStream s(CP_FileSpec(temp.Internal("six.txt")));
    const uint8_t* p = s.Peek(10);
    EXPECT_FALSE(s.IsOpen());  // a closed stream is closed again
    EXPECT_EQ(std::memcmp(p, "abcdef", 6), 0);
    // Peek zero-fills what the file cannot supply, and the zeros reach past the ten bytes asked
    // for.
    for (int i = 6; i < 40; ++i)
        EXPECT_EQ(p[i], 0) << i;

    VoFileStream open(CP_FileSpec(temp.Internal("six.txt")));
    open.Open(os::GENERIC_READ);
    char two[2];
    open.ReadRaw(two, 2);
    // Peeking on an open stream must leave the position alone, so the next read goes on with "cd".
    open.Peek(4);
    EXPECT_EQ(open.GetPosition(), 2u);
    EXPECT_EQ(open.ReadRaw(two, 2), 2u);
    EXPECT_EQ(std::string(two, 2), "cd");
}

TEST(FileStream, CreateWriteAndReadBackText) {
    os::testing::TempFolder temp;
    temp.WriteFile("out.iqu", "old contents that are longer");
    VoFileStream w(CP_FileSpec(temp.Internal("out.iqu")));
    ASSERT_TRUE(w.Exists());
    // Create empties an existing file and leaves the stream closed, so Open must follow before
    // writing.
    w.Create();
    EXPECT_FALSE(w.IsOpen());
    EXPECT_EQ(temp.ReadFile("out.iqu"), "");
    w.Open(os::GENERIC_READ | os::GENERIC_WRITE);
    EXPECT_TRUE(w.CanWrite());
    EXPECT_TRUE(w.CanRead());
    UseTextEncoding(w);
    w.WriteInt32(12, "A", true);
    w.WriteString("two words", "B", true);
    w.Close();
    EXPECT_EQ(temp.ReadFile("out.iqu"), "A(12) B(\"two words\")");

    VoFileStream r(CP_FileSpec(temp.Internal("OUT.IQU")));  // found whatever the letter case
    UseTextEncoding(r);
    VoString name;
    EXPECT_EQ(r.ReadInt32(&name), 12);
    EXPECT_EQ(name, "A");
    EXPECT_EQ(r.ReadString(), "two words");
    VoString path;
    r.GetPath(path);
    // The path comes back in the spelling given, not in that of the file on disk.
    EXPECT_EQ(path, temp.Internal("OUT.IQU"));
}

TEST(FileStream, FailuresThrowThePlatformError) {
    os::testing::TempFolder temp;
    VoFileStream missing(CP_FileSpec(temp.Internal("none.bin")));
    EXPECT_FALSE(missing.Exists());
    // A try block is used because the error code is checked as well as the type.
    try {
        char c;
        missing.ReadRaw(&c, 1);
        FAIL() << "no exception";
    } catch (const CP_PlfrmErrorException& e) {
        EXPECT_EQ(e.GetErrorCode(), -36);
    }
    temp.WriteFile("r.bin", "x");
    VoFileStream readOnly(CP_FileSpec(temp.Internal("r.bin")));
    readOnly.Open(os::GENERIC_READ);
    EXPECT_FALSE(readOnly.CanWrite());
    EXPECT_THROW(readOnly.WriteRaw("y", 1), CP_PlfrmErrorException);
    // 0x80000000 is one more than a signed 32-bit value can hold; such a position is refused with
    // false, not with an exception.
    EXPECT_FALSE(readOnly.SetPosition(0x80000000u));
}

TEST(PathFunctions, FileExistsAndMakeWritable) {
    os::testing::TempFolder temp;
    temp.WriteFile("T/a.txt", "hi");
    EXPECT_TRUE(FileExists(temp.Internal("T\\A.TXT")));
    EXPECT_FALSE(FileExists(temp.Internal("T\\b.txt")));
    EXPECT_FALSE(FileExists(temp.Internal("T")));  // a folder is not a readable file
    const std::string path = temp.Internal("T\\a.txt");
    os::SetFileAttributesA(path.c_str(), os::FILE_ATTRIBUTE_READONLY);
    // Makes sure the read-only flag was really set, as the check after MakeWritable would
    // otherwise prove nothing.
    ASSERT_NE(os::GetFileAttributesA(path.c_str()) & os::FILE_ATTRIBUTE_READONLY, 0u);
    MakeWritable(path.c_str());
    EXPECT_EQ(os::GetFileAttributesA(path.c_str()) & os::FILE_ATTRIBUTE_READONLY, 0u);
    // A missing file must be tolerated without an exception.
    MakeWritable(temp.Internal("missing").c_str());
}
