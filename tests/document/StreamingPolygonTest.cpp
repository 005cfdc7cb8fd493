// The streamed polygon: its text form and reading back.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/StreamTestSupport.h"
#include "core/init/ModuleInit.h"
#include "core/registry/ClassRegistry.h"
#include "document/paths/VoStreamingPolygon.h"

namespace {

std::string TextOf(VoStreamingPolygon& p) {
    VoMemoryStream s;
    s.Open();
    UseTextEncoding(s);
    p.WriteTo(s);
    return Contents(s);
}

// Lines of the text that hold points, with the number of points on each.
std::vector<int> PointsPerLine(const std::string& text) {
    std::vector<int> counts;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        int n = 0;
        // A point is written as one bracketed pair, so counting opening brackets counts points.
        // Lines without one, such as those holding only braces, leave no entry in the result.
        for (char c : line)
            n += c == '(';
        if (n) counts.push_back(n);
    }
    return counts;
}

TEST(StreamingPolygon, NoPointsWritesNoPoints) {
    VoStreamingPolygon p;
    const std::string text = TextOf(p);
    EXPECT_EQ(text.find("Points"), std::string::npos) << text;
    VoStreamingPolygon in;
    // This point is there to be left alone: a reader that cleared the list before finding no
    // Points entry would bring the size to 0.
    in.Points.Get().push_back({1, 1});
    auto s = TextStream(text);
    in.ReadFrom(*s);
    EXPECT_EQ(in.Points.Get().size(), 1u) << "no entry leaves the points as they were";
}

TEST(StreamingPolygon, SeventeenPointsWriteEightToALine) {
    VoStreamingPolygon p;
    // Point i is (i, -i/2), so no two are alike and a lost or swapped point shows. 17 = 8 + 8 + 1,
    // which leaves a last line of one.
    for (int i = 0; i < 17; ++i)
        p.Points.Get().push_back({double(i), double(-i) * 0.5});
    const std::string text = TextOf(p);
    EXPECT_EQ(PointsPerLine(text), (std::vector<int>{8, 8, 1})) << text;
    VoStreamingPolygon in;
    // If reading appended, these three would stay in front and give 20 points instead of 17.
    for (int i = 0; i < 3; ++i)
        in.Points.Get().push_back({99, 99});
    auto s = TextStream(text);
    in.ReadFrom(*s);
    EXPECT_EQ(in.Points.Get(), p.Points.Get()) << "reading replaces, in order";
}

TEST(StreamingPolygon, RegisteredCloneAndCutShortText) {
    if (!ModuleInit::HasRun()) ModuleInit::RunAll();
    VoSmartPtr<VoStreamable> made(ClassRegistry::Instance().Create("VoStreamingPolygon"));
    auto* polygon = dynamic_cast<VoStreamingPolygon*>(made.Get());
    ASSERT_NE(polygon, nullptr);
    polygon->Points.Get() = {{1, 2}, {3, 4}};
    VoSmartPtr<VoStreamingPolygon> clone;
    polygon->Clone(clone);
    ASSERT_TRUE(clone);
    EXPECT_EQ(clone->Points.Get(), polygon->Points.Get());
    // Emptying the clone must not touch the original, which proves that Clone copied the list and
    // does not share it.
    clone->Points.Get().clear();
    EXPECT_EQ(polygon->Points.Get().size(), 2u);
    // Text cut inside the list: what was read stays, nothing runs past the end.
    auto s = TextStream("{ Points { (1,2), (3,4), (5");
    VoStreamingPolygon in;
    in.ReadFrom(*s);
    // The third point has only its x, so two or three points are both accepted: whether the
    // half-read one is kept is left open.
    EXPECT_LE(in.Points.Get().size(), 3u);
    EXPECT_GE(in.Points.Get().size(), 2u);
}

}  // namespace
