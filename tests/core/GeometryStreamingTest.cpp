/*
 * Checks how points and rectangles are written to a stream and read back, in text and in binary.
 * Values are written one after another and read in the same order, so each reader must stop
 * exactly where its own value ends.
 */
#include <gtest/gtest.h>

#include <vector>

#include "StreamTestSupport.h"
#include "core/geometry/VoDPoint2d.h"
#include "core/geometry/VoFPoint2d.h"
#include "core/geometry/VoPoint.h"
#include "core/geometry/VoRect.h"

TEST(GeometryStreaming, TextForms) {
    auto s = EmptyTextStream();
    VoPoint(3, -4).WriteTo(*s);
    VoRect(1, 2, -1, 4).WriteTo(*s);
    VoDPoint2d(1.5, -2).WriteTo(*s);
    VoFPoint2d(0.25f, 3).WriteTo(*s);
    // Integer coordinates are written as unsigned 32-bit numbers: -4 becomes 4294967296 - 4 =
    // 4294967292, and reading wraps it back to -4.
    EXPECT_EQ(Contents(*s), "VoPoint(3 4294967292) VoRect(1 2 4294967295 4) (1.5,-2) (0.25,3)");

    s->SetPosition(0);
    VoPoint p;
    p.ReadFrom(*s);
    EXPECT_EQ(p, VoPoint(3, -4));
    VoRect r;
    r.ReadFrom(*s);
    EXPECT_EQ(r, VoRect(1, 2, -1, 4));
    VoString token;
    s->ReadToken(token);
    VoDPoint2d d;
    d.ParseToken(token);
    EXPECT_EQ(d, VoDPoint2d(1.5, -2));
    VoFPoint2d f;
    f.ReadFrom(*s);
    EXPECT_EQ(f.x, 0.25f);
    EXPECT_EQ(f.y, 3.0f);
}

TEST(GeometryStreaming, BinaryFormsRoundTrip) {
    VoMemoryStream s;
    VoPoint(3, -4).WriteTo(s);
    // Ten bytes: the brackets stay as characters around two 32-bit integers, each with its highest
    // byte first.
    EXPECT_EQ(std::vector<uint8_t>(s.Data(), s.Data() + s.GetLength()),
              (std::vector<uint8_t>{'(', 0, 0, 0, 3, 0xFF, 0xFF, 0xFF, 0xFC, ')'}));
    VoRect(1, 2, 3, 4).WriteTo(s);
    VoDPoint2d(1.5, -2).WriteTo(s);
    VoFPoint2d(0.5f, -1).WriteTo(s);
    s.SetPosition(0);
    VoPoint p;
    p.ReadFrom(s);
    VoRect r;
    r.ReadFrom(s);
    VoDPoint2d d;
    d.ReadFrom(s);
    VoFPoint2d f;
    f.ReadFrom(s);
    EXPECT_EQ(p, VoPoint(3, -4));
    EXPECT_EQ(r, VoRect(1, 2, 3, 4));
    EXPECT_EQ(d, VoDPoint2d(1.5, -2));
    EXPECT_EQ(f.x, 0.5f);
    EXPECT_EQ(f.y, -1.0f);
    EXPECT_TRUE(s.AtEnd());
}

TEST(GeometryStreaming, TruncatedDataLeavesZeros) {
    auto s = TextStream("VoPoint(7");
    // Starting from (1, 1) proves that the missing second coordinate is set to 0 and not left as
    // it was.
    VoPoint p(1, 1);
    p.ReadFrom(*s);
    EXPECT_EQ(p, VoPoint(7, 0));
}
