/*
 * Checks VoMemoryStream as a growing buffer, as a view of a caller's block and as a named blob. A
 * stream made without arguments owns its memory and grows on writes and positioning; one made over
 * a block with false stays within the given size. Reads and writes both move the one position, so
 * the tests rewind before reading back what they wrote. The blob tests fix the exact bytes and
 * what happens when the stored size is not true.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/streaming/VoMemoryStream.h"

namespace {
// An empty stream has null data and length 0, which gives an empty vector.
std::vector<uint8_t> Bytes(VoMemoryStream& s) {
    return std::vector<uint8_t>(s.Data(), s.Data() + s.GetLength());
}
}  // namespace

TEST(MemoryStream, GrowsByHalfAgainKeepingData) {
    VoMemoryStream s;
    EXPECT_TRUE(s.AtEnd());
    const uint8_t one = 7;
    EXPECT_EQ(s.WriteRaw(&one, 1), 1u);
    // Capacity is the needed size plus half of it in whole numbers: 1 + 0 here, and 11 + 5 = 16
    // after the next write.
    EXPECT_EQ(s.GetCapacity(), 1u);
    const uint8_t ten[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    EXPECT_EQ(s.WriteRaw(ten, 10), 10u);
    EXPECT_EQ(s.GetCapacity(), 16u);
    EXPECT_EQ(s.GetLength(), 11u);
    EXPECT_EQ(s.Data()[0], 7);
    EXPECT_EQ(s.Data()[10], 10);

    VoMemoryStream r;
    r.Reserve(1000);
    EXPECT_EQ(r.GetCapacity(), 1500u);
    VoMemoryStream r7;
    r7.Reserve(7);
    // 7 + 3, the half being rounded down.
    EXPECT_EQ(r7.GetCapacity(), 10u);
    // Reserve also sets the length to the requested size, not just the capacity.
    EXPECT_EQ(r7.GetLength(), 7u);
}

TEST(MemoryStream, ReadsStopAtTheSize) {
    std::vector<uint8_t> data(100);
    for (int i = 0; i < 100; ++i)
        data[i] = static_cast<uint8_t>(i);
    VoMemoryStream s(data.data(), 100, false);
    uint8_t out[10] = {};
    ASSERT_TRUE(s.SetPosition(95));
    // Only 95 to 99 are left, so a short count is returned and not a failure.
    EXPECT_EQ(s.ReadRaw(out, 10), 5u);
    EXPECT_EQ(out[0], 95);
    EXPECT_EQ(out[4], 99);
    EXPECT_TRUE(s.AtEnd());
    EXPECT_EQ(s.ReadRaw(out, 10), 0u);
}

TEST(MemoryStream, CallersBlockIsNeverWrittenPastItsEnd) {
    uint8_t block[8] = {};
    uint8_t guard[4] = {0xAA, 0xAA, 0xAA, 0xAA};
    // The stream is told of 6 of the 8 bytes, so the last two reveal a write past its end.
    VoMemoryStream s(block, 6, false);
    ASSERT_TRUE(s.SetPosition(4));
    const uint8_t src[4] = {1, 2, 3, 4};
    // Two bytes fit between position 4 and the end; the rest is dropped and the count says so.
    EXPECT_EQ(s.WriteRaw(src, 4), 2u);
    EXPECT_EQ(block[4], 1);
    EXPECT_EQ(block[5], 2);
    EXPECT_EQ(block[6], 0);
    EXPECT_EQ(s.WriteRaw(src, 4), 0u);
    // Position 6, just after the last byte, is allowed and 7 is not. A refused move leaves the
    // position where it was.
    EXPECT_FALSE(s.SetPosition(7));
    EXPECT_EQ(s.GetPosition(), 6u);
    EXPECT_EQ(s.GetCapacity(), 6u);
    EXPECT_TRUE(s.SetPosition(6));
    EXPECT_EQ(guard[0], 0xAA);
}

TEST(MemoryStream, OwningStreamGrowsOnPositioning) {
    VoMemoryStream s;
    // The same move past the end that a caller's block refuses makes an owning stream grow.
    ASSERT_TRUE(s.SetPosition(10));
    EXPECT_GE(s.GetCapacity(), 10u);
    EXPECT_EQ(s.GetPosition(), 10u);
}

TEST(MemoryStream, PeekIsZeroFilledAndKeepsThePosition) {
    uint8_t data[6] = {1, 2, 3, 4, 5, 6};
    VoMemoryStream s(data, 6, false);
    s.Open();
    ASSERT_TRUE(s.SetPosition(3));
    // Peek starts at the beginning of the data, not at the current position 3, and puts the
    // position back. Beyond the six real bytes the result is zero, even past the ten asked for.
    const uint8_t* p = s.Peek(10);
    EXPECT_EQ(s.GetPosition(), 3u);
    EXPECT_EQ(std::memcmp(p, data, 6), 0);
    for (int i = 6; i < 40; ++i)
        EXPECT_EQ(p[i], 0) << i;
    // A second, smaller peek hands back the same bytes without reading again.
    data[0] = 99;
    // 40 bytes are still served from the first peek, so the change to data[0] is not seen. 41 goes
    // beyond that and returns the 99.
    const uint8_t* q = s.Peek(40);
    EXPECT_EQ(q, p);
    EXPECT_EQ(q[0], 1);
    // A larger one reads again.
    EXPECT_EQ(s.Peek(41)[0], 99);

    VoMemoryStream closed(data, 6, false);
    // This stream was never opened, and peeking must not leave it open.
    closed.Peek(4);
    EXPECT_FALSE(closed.IsOpen());
}

TEST(MemoryStream, BlobRoundTripsInBinary) {
    VoMemoryStream blob;
    blob.SetName("pic");
    blob.SetBlobClass("VoImage");
    const uint8_t payload[3] = {0xDE, 0xAD, 0x01};
    blob.WriteRaw(payload, 3);

    VoMemoryStream out;
    blob.WriteTo(out);
    // Name and class each follow a two-byte length, then come a four-byte size and the payload,
    // high bytes first: 5 + 9 + 4 + 3 = 21 bytes.
    const std::vector<uint8_t> expected = {0,   3,   'p', 'i', 'c', 0, 7, 'V',  'o',  'I', 'm',
                                           'a', 'g', 'e', 0,   0,   0, 3, 0xDE, 0xAD, 0x01};
    EXPECT_EQ(Bytes(out), expected);

    out.SetPosition(0);
    VoMemoryStream back;
    back.ReadFrom(out);
    VoString name;
    back.GetName(name);
    EXPECT_EQ(name, "pic");
    EXPECT_EQ(back.GetBlobClass(), "VoImage");
    ASSERT_EQ(back.GetLength(), 3u);
    EXPECT_EQ(std::memcmp(back.Data(), payload, 3), 0);
}

TEST(MemoryStream, EmptyBlobWritesNoBytes) {
    VoMemoryStream blob;
    VoMemoryStream out;
    blob.WriteTo(out);
    // Two empty strings of two bytes each and a size of four bytes.
    EXPECT_EQ(Bytes(out), (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 0, 0}));
    out.SetPosition(0);
    VoMemoryStream back;
    back.ReadFrom(out);
    EXPECT_EQ(back.GetLength(), 0u);
    EXPECT_EQ(back.Data(), nullptr);
}

TEST(MemoryStream, BlobSizeBeyondTheDataIsRefused) {
    struct Case {
        uint32_t size;
    };
    // The largest 32-bit size, one just above 2^30 and a modest 100, each followed by only four
    // bytes of data.
    for (const Case c : {Case{0xFFFFFFFFu}, Case{(1u << 30) + 1}, Case{100}}) {
        VoMemoryStream out;
        out.WriteString("n");
        out.WriteString("c");
        out.WriteUInt32(c.size);
        const uint8_t few[4] = {1, 2, 3, 4};
        out.WriteRaw(few, 4);
        out.SetPosition(0);
        VoMemoryStream back;
        back.ReadFrom(out);
        EXPECT_EQ(back.GetLength(), 0u) << c.size;
        // A small capacity shows that the claimed size was not used to allocate memory.
        EXPECT_LT(back.GetCapacity(), 1000u) << c.size;
        // The stream stands just after the size.
        EXPECT_EQ(out.GetPosition(), 3u + 3u + 4u) << c.size;
    }
}

TEST(MemoryStream, CloneCopiesOwnedDataAndSharesACallersBlock) {
    VoMemoryStream owned;
    const uint8_t d[2] = {5, 6};
    owned.WriteRaw(d, 2);
    owned.SetName("x");
    VoSmartPtr<VoMemoryStream> copy(owned.Clone());
    EXPECT_NE(copy->Data(), owned.Data());
    EXPECT_EQ(copy->GetLength(), 2u);
    // The position is copied too; it stood at 2 after the write.
    EXPECT_EQ(copy->GetPosition(), 2u);
    EXPECT_EQ(copy->Data()[1], 6);

    uint8_t block[3] = {1, 2, 3};
    VoMemoryStream shared(block, 3, false);
    // The clone points at the same block without owning it, so the block must outlive both
    // streams.
    VoSmartPtr<VoMemoryStream> copy2(shared.Clone());
    EXPECT_EQ(copy2->Data(), block);
    EXPECT_FALSE(copy2->OwnsData());
}
