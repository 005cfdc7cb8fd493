// The placed light vectors: selection, copies and their data, rescaling, and the list members in both
// encodings.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "render/ShapeTestSupport.h"
#include "render/placements/VoSegmentPlacements.h"
#include "support/ByteStream.h"

namespace {

using shape_test::BinaryOf;
using shape_test::RegisterTestData;
using shape_test::TextOf;
using TestVectorData = shape_test::TestShapeData;

// Fetches a record's test data from either kind of record. What is not a VoSegmentPlace is taken
// for a VoSegmentTriPlace without a check, so pass only these two. The result is null when the
// record has no data or data of another class.
TestVectorData* DataOf(const VoSleekStreaming& r) {
    if (auto* p = dynamic_cast<const VoSegmentPlace*>(&r))
        return dynamic_cast<TestVectorData*>(p->GetAuxData());
    return dynamic_cast<TestVectorData*>(static_cast<const VoSegmentTriPlace&>(r).GetAuxData());
}

// An effect's parameter set holding one list of each kind.
struct VectorOwner : VoSleekStreaming {
    VO_CLASS_NAME("VectorOwner")
    VoSegmentPlacementsMember fades{this, "FadeList"};
    // Passing this ties a list to its owner, which is how writing or reading the owner reaches
    // both lists by their names.
    VoSegmentTriPlacementsMember vectors{this, "LightVectors"};
};

// Runs the same selection checks on either list type; kind only tells the two apart in a failure
// message.
template <class List>
void CheckSelection(const char* kind) {
    struct Case {
        std::vector<bool> before;
        int16_t index;
        std::vector<bool> after;
    } cases[] = {
        {{}, 0, {}},
        {{false, false, false}, 0, {true, false, false}},
        {{false, true, true}, 1, {false, true, true}},
        {{true, false, true}, 0, {true, false, true}},
    };
    for (const Case& c : cases) {
        List list;
        for (bool on : c.before) {
            list.emplace_back();
            list.back().SetSelected(on);
        }
        // The call can change the list. With nothing selected it selects record 0, with several
        // selected it returns the lowest and leaves the others alone, and for an empty list it
        // returns 0 although there is no such record. The flags are therefore compared after the
        // call.
        EXPECT_EQ(list.GetSelectedIndex(), c.index) << kind << " " << c.before.size();
        for (size_t i = 0; i < c.after.size(); ++i)
            EXPECT_EQ(list[i].IsSelected(), c.after[i]) << kind << " record " << i;
    }
    List list;
    list.resize(3);
    // Both indexes lie just outside 0 to 2. SelectOnly still clears every flag and then selects
    // nothing.
    for (int32_t index : {-1, 3}) {
        list[0].SetSelected(true);
        list.SelectOnly(index);
        for (const auto& r : list)
            EXPECT_FALSE(r.IsSelected()) << kind << " " << index;
    }
    // Records on both sides of index 1 start out selected, so SelectOnly has to clear before and
    // after the one it sets.
    list[0].SetSelected(true);
    list[2].SetSelected(true);
    list.SelectOnly(1);
    EXPECT_FALSE(list[0].IsSelected());
    EXPECT_TRUE(list[1].IsSelected());
    EXPECT_FALSE(list[2].IsSelected());
}

TEST(PlacedVectors, SelectionTable) {
    CheckSelection<VoSegmentPlacements>("two-point");
    CheckSelection<VoSegmentTriPlacements>("wide");
}

TEST(PlacedVectors, MakersGiveTheValueOverAZeroDefaultAndShareTheirData) {
    VoTDistanceSegment wide({10, 20}, {30, 40});
    wide.width = 150;
    VoSmartPtr<TestVectorData> data(new TestVectorData());
    VoSegmentTriPlace r(wide, data.Get(), FourCC("segm"));
    // One reference belongs to data and one to the record: the maker shares the object it is
    // given, whereas copying a record clones it.
    EXPECT_EQ(data->GetRefCount(), 2u);
    EXPECT_EQ(r.GetAuxData(), data.Get());
    EXPECT_EQ(r.GetSegment().width, 150);
    // The default stays zero while the value is the given segment. That difference gets the
    // segment written even if nobody moves it later.
    EXPECT_EQ(r.Segment.GetDefault().end.y, 0);
    EXPECT_FALSE(r.IsSelected());
    const std::string text = TextOf(r);
    EXPECT_NE(text.find("TestShapeData"), std::string::npos) << text;
    EXPECT_NE(text.find("Segment"), std::string::npos) << "an unmoved segment is still written\n" << text;
    EXPECT_EQ(text.find("SegmentType"), std::string::npos) << "the type is its default\n" << text;

    // A reader's record starts at zero, and its type and selection at their defaults.
    VoSegmentPlace plain;
    EXPECT_EQ(plain.GetSegmentType(), FourCC("segm"));
    EXPECT_EQ(plain.Segment.GetDefault().end.x, 0);
    EXPECT_EQ(plain.GetAuxData(), nullptr);
    // Values are written in parentheses, so a text without one shows that no member was written.
    EXPECT_EQ(TextOf(plain).find('('), std::string::npos) << TextOf(plain);
    std::vector<std::string> keys;
    for (VoStreamingMember* m : plain.Members())
        keys.push_back(m->Name());
    // Comparing whole vectors fixes the order of the members as well as their names.
    EXPECT_EQ(keys, (std::vector<std::string>{"Segment", "AuxData", "SegmentType", "Selected"}));
}

TEST(PlacedVectors, CopiesCloneTheirDataAndAssignmentReplacesIt) {
    VoSegmentPlace source(VoDSegment({1, 2}, {3, 4}), nullptr, FourCC("Xtra"));
    auto* data = new TestVectorData();
    data->level.Set(7);
    source.SetAuxData(data);
    // SetAuxData took a reference of its own, so the one that came with new is given up here and
    // the record alone keeps the data alive.
    data->Release();
    source.SetSelected(true);
    source.Segment.SetAlwaysWrite(true);
    source.GetSegment().end.x = 9;

    VoSegmentPlace copy(source);
    ASSERT_NE(DataOf(copy), nullptr);
    EXPECT_NE(DataOf(copy), DataOf(source));
    // Changes the clone only. If the two records shared one object, the source's level would turn
    // from 7 to 8.
    DataOf(copy)->level.Set(8);
    EXPECT_EQ(DataOf(source)->level.Get(), 7);
    EXPECT_TRUE(copy.IsSelected());
    EXPECT_EQ(copy.GetSegmentType(), FourCC("Xtra"));
    // The copy takes the value Xtra but not as its default, so the type still counts as changed
    // when the copy is written.
    EXPECT_EQ(copy.SegmentType.GetDefault(), FourCC("segm"));
    EXPECT_TRUE(copy.Segment.AlwaysWrite());
    EXPECT_EQ(copy.GetSegment().end.x, 9);
    EXPECT_EQ(copy.Segment.GetDefault().end.x, 0) << "the maker left the zero default";
    // The copy's members are its own: writing it writes its values, not the source's.
    EXPECT_EQ(copy.Members().size(), 4u);
    EXPECT_EQ(copy.Members()[0], &copy.Segment);
    EXPECT_NE(TextOf(copy).find("Level(8)"), std::string::npos) << TextOf(copy);

    VoSegmentPlace bare;
    // Assigning a plain record leaves nothing of the earlier state: the data, the selection and
    // the always-write flag all go.
    copy.Assign(bare);
    EXPECT_EQ(copy.GetAuxData(), nullptr);
    EXPECT_FALSE(copy.IsSelected());
    EXPECT_FALSE(copy.Segment.AlwaysWrite());
    // The target holds no data at this point, so assignment has to create the clone and can't just
    // fill an existing object.
    copy = source;
    ASSERT_NE(DataOf(copy), nullptr);
    EXPECT_NE(DataOf(copy), DataOf(source));
    EXPECT_EQ(DataOf(copy)->level.Get(), 7);

    // Inserting moves records by assignment: each keeps a clone of its own data.
    VoSegmentTriPlacements list;
    list.resize(2);
    VoSegmentTriPlace withData;
    // The pointer is borrowed from source and SetAuxData adds its own reference, so no Release
    // belongs here.
    withData.SetAuxData(DataOf(source));
    // Inserts two records at index 1: the list becomes plain, data, data, plain, and the append
    // below makes it five.
    SegmentTriPlaceVectorInsert(list, 1, 2, withData);
    SegmentTriPlaceVectorInsert(list, 99, 1, VoSegmentTriPlace());  // past the end: appended
    ASSERT_EQ(list.size(), 5u);
    EXPECT_EQ(list[0].GetAuxData(), nullptr);
    ASSERT_NE(DataOf(list[1]), nullptr);
    ASSERT_NE(DataOf(list[2]), nullptr);
    EXPECT_NE(DataOf(list[1]), DataOf(list[2]));
    EXPECT_NE(DataOf(list[1]), DataOf(source));
    EXPECT_EQ(list[3].GetAuxData(), nullptr);
    EXPECT_EQ(list[4].GetAuxData(), nullptr);
    list.Erase(1);
    // An index past the end is ignored, so of the two calls only the first removes a record, and
    // five become four.
    list.Erase(10);
    EXPECT_EQ(list.size(), 4u);
    EXPECT_NE(DataOf(list[1]), nullptr);
}

TEST(PlacedVectors, RescaleAllDoublesEndPointsAndRescalesDataOnce) {
    // Both axes double, 640 to 1280 and 480 to 960.
    const VoDPoint2d from(640, 480), to(1280, 960);
    VoSegmentPlacements fades;
    fades.emplace_back(VoDSegment({10, 20}, {30, 40}), nullptr, FourCC("segm"));
    fades.emplace_back(VoDSegment({-5, 0}, {640, 480}), nullptr, FourCC("segm"));
    VoSmartPtr<TestVectorData> spy(new TestVectorData());
    fades[1].SetAuxData(spy.Get());
    // The new size comes first and the old one second; swapped, the points would be halved.
    fades.RescaleAll(to, from, 'E');
    EXPECT_EQ(fades[0].GetSegment().start.x, 20);
    EXPECT_EQ(fades[0].GetSegment().start.y, 40);
    EXPECT_EQ(fades[0].GetSegment().end.x, 60);
    EXPECT_EQ(fades[0].GetSegment().end.y, 80);
    // Points outside the picture are scaled like the others: -5 becomes -10.
    EXPECT_EQ(fades[1].GetSegment().start.x, -10);
    EXPECT_EQ(fades[1].GetSegment().end.x, 1280);
    EXPECT_EQ(fades[1].GetSegment().end.y, 960);
    EXPECT_EQ(fades[0].Segment.GetDefault().end.x, 0) << "defaults stay";
    // The list passes the call on to a record's data once. The spy sees it because SetAuxData
    // shares the object.
    EXPECT_EQ(spy->rescales, 1);

    // The end points double in both passes. The width of 25 becomes 50 only when the last argument
    // is true.
    for (bool withWidth : {true, false}) {
        VoTDistanceSegment wide({100, 100}, {200, 50});
        wide.width = 25;
        VoSegmentTriPlacements vectors;
        vectors.emplace_back(wide, nullptr, FourCC("segm"));
        // The record with the spy goes in last, since growing the list could copy an earlier
        // record, and a copy holds a clone whose calls the spy would not count.
        vectors.emplace_back(wide, spy.Get(), FourCC("segm"));
        // The same spy was already counted in the fades part and in the previous pass.
        spy->rescales = 0;
        vectors.RescaleAll(to, from, 'E', withWidth);
        for (const VoSegmentTriPlace& r : vectors) {
            EXPECT_EQ(r.GetSegment().end.x, 400);
            EXPECT_EQ(r.GetSegment().end.y, 100);
            EXPECT_EQ(r.GetSegment().width, withWidth ? 50 : 25);
            EXPECT_EQ(r.Segment.GetDefault().width, 0);
        }
        EXPECT_EQ(spy->rescales, 1);
    }
}

TEST(PlacedVectors, EmptyListsWriteNothingUnlessFlagged) {
    VectorOwner o;
    // Even with defaults switched on, an empty list leaves no trace in the text.
    o.SetWriteDefaults(true);
    EXPECT_EQ(TextOf(o).find("LightVectors"), std::string::npos) << TextOf(o);
    EXPECT_EQ(TextOf(o).find("FadeList"), std::string::npos) << TextOf(o);
    EXPECT_TRUE(o.vectors.IsDefault());
    // The flag makes IsDefault false although the list is still empty, and that gets its name
    // written.
    o.vectors.SetAlwaysWrite(true);
    EXPECT_FALSE(o.vectors.IsDefault());
    EXPECT_NE(TextOf(o).find("LightVectors"), std::string::npos) << TextOf(o);
}

TEST(PlacedVectors, ListsReadAnyClassNameAsTheirKind) {
    VectorOwner o;
    // Two records are there before reading and the text brings two more, so appending would give
    // four.
    o.vectors.Get().resize(2);
    o.ReadFrom(*TextStream(
        "{ LightVectors { VoSegmentPlace { Segment(1,2,3,4,5) Selected(1) } Other { SegmentType(abcd) } } "
        "FadeList { VoSegmentTriPlace { Segment(6,7,8,9) } } }"));
    ASSERT_EQ(o.vectors.Get().size(), 2u) << "the list is replaced, not appended to";
    const VoSegmentTriPlace& first = o.vectors.Get()[0];
    // The text calls this record VoSegmentPlace, but the list decides the class. Its five numbers
    // therefore fill the wide segment: end y is 4 and the width is 5.
    EXPECT_EQ(first.ClassName(), "VoSegmentTriPlace");
    EXPECT_EQ(first.GetSegment().end.y, 4);
    EXPECT_EQ(first.GetSegment().width, 5);
    EXPECT_TRUE(first.IsSelected());
    EXPECT_EQ(o.vectors.Get()[1].GetSegmentType(), FourCC("abcd"));
    ASSERT_EQ(o.fades.Get().size(), 1u);
    EXPECT_EQ(o.fades.Get()[0].GetSegment().end.y, 9);

    // A block without records empties the list; one cut short keeps what it read.
    o.ReadFrom(
        *TextStream("{ LightVectors { } FadeList { VoSegmentPlace { Segment(1,1,2,2) } VoSegmentPlace {"));
    EXPECT_TRUE(o.vectors.Get().empty());
    // Only a lower bound, as the test leaves open whether the record that was cut short stays in
    // the list.
    ASSERT_GE(o.fades.Get().size(), 1u);
    EXPECT_EQ(o.fades.Get()[0].GetSegment().end.x, 2);
}

// Writes two records more than the limit. They must be read and dropped, because stopping in the
// middle of the block would keep the reader from finding LightVectors after it.
TEST(PlacedVectors, ListReadingStopsTakingRecordsAtTheIndexLimit) {
    std::string text = "{ FadeList {";
    for (size_t i = 0; i < kMaxListedShapes + 2; ++i)
        text += " V {}";
    text += " } LightVectors { V {} } }";
    VectorOwner o;
    o.ReadFrom(*TextStream(text));
    EXPECT_EQ(o.fades.Get().size(), kMaxListedShapes);
    EXPECT_EQ(o.vectors.Get().size(), 1u) << "the rest of the block was read past";
}

TEST(PlacedVectors, ListsRoundTripInBothEncodings) {
    // The stream names the data's class and reading has to create the object from that name, so
    // the class is registered first.
    RegisterTestData();
    VectorOwner out;
    VoTDistanceSegment wide({1.5, 2}, {3, 4.25});
    wide.width = 12;
    auto* data = new TestVectorData();
    data->level.Set(3);
    out.vectors.Get().emplace_back(wide, data, FourCC("segm"));
    // The record holds its own reference by now; this gives up the one from new.
    data->Release();
    out.vectors.Get().emplace_back(VoTDistanceSegment(), nullptr, FourCC("Wxyz"));
    // This record was made with a zero segment and gets its value afterwards, while the first had
    // it from the maker. Both ways have to survive the round trip.
    out.vectors.Get()[1].GetSegment() = wide;
    out.vectors.Get()[1].SetSelected(true);
    out.fades.Get().emplace_back();
    out.fades.Get()[0].GetSegment() = VoDSegment({-1, -2}, {5, 6});

    for (bool binary : {false, true}) {
        const std::string bytes = binary ? BinaryOf(out) : TextOf(out);
        VectorOwner back;
        if (binary) {
            auto s = test_support::StreamOf(bytes);
            back.ReadFrom(*s);
            // Binary reading must use up exactly what was written; a member read too short or too
            // long would show here.
            EXPECT_EQ(s->GetPosition(), bytes.size());
        } else {
            back.ReadFrom(*TextStream(bytes));
        }
        const char* kind = binary ? "binary" : "text";
        ASSERT_EQ(back.vectors.Get().size(), 2u) << kind << "\n" << bytes;
        ASSERT_EQ(back.fades.Get().size(), 1u) << kind;
        const VoSegmentTriPlace& a = back.vectors.Get()[0];
        const VoSegmentTriPlace& b = back.vectors.Get()[1];
        ASSERT_NE(DataOf(a), nullptr) << kind;
        EXPECT_EQ(DataOf(a)->level.Get(), 3) << kind;
        EXPECT_EQ(DataOf(b), nullptr) << kind;
        EXPECT_EQ(b.GetSegmentType(), FourCC("Wxyz")) << kind;
        EXPECT_FALSE(a.IsSelected()) << kind;
        EXPECT_TRUE(b.IsSelected()) << kind;
        // The maker's segment travels although it was never moved, and so does the one set afterwards.
        EXPECT_EQ(a.GetSegment().start.x, 1.5) << kind;
        EXPECT_EQ(a.GetSegment().end.y, 4.25) << kind;
        EXPECT_EQ(a.GetSegment().width, 12) << kind;
        EXPECT_EQ(b.GetSegment().start.x, 1.5) << kind;
        EXPECT_EQ(b.GetSegment().end.y, 4.25) << kind;
        EXPECT_EQ(b.GetSegment().width, 12) << kind;
        EXPECT_EQ(back.fades.Get()[0].GetSegment().start.y, -2) << kind;
        EXPECT_EQ(back.fades.Get()[0].GetSegment().end.x, 5) << kind;
        // Read records keep the zero segment as default, so they write back what they read.
        EXPECT_EQ(binary ? BinaryOf(back) : TextOf(back), bytes) << kind;
    }
}

}  // namespace

namespace {

// Erasing at the front shifts both remaining records down by one, so segment, type, data and
// selection must each move with their record.
TEST(PlacedVectors, ErasingTheFirstOfThreeKeepsEveryLaterRecordWhole) {
    VoSegmentPlacements list;
    const VoID types[] = {FourCC("segm"), FourCC("Xtra"), FourCC("fade")};
    std::vector<TestVectorData*> originals;
    for (int i = 0; i < 3; ++i) {
        VoSmartPtr<TestVectorData> data(new TestVectorData());
        data->level.Set(10 + i);
        // The numbers follow i, so a mixed-up record shows. For i = 1 the start is (1, 2), the end
        // (11, 21) and the level 11. The record keeps the data alive once the smart pointer leaves
        // scope.
        list.emplace_back(VoDSegment({1.0 * i, 2.0 * i}, {10.0 + i, 20.0 + i}), data.Get(), types[i]);
        originals.push_back(data.Get());
    }
    list[2].SetSelected(true);
    list.Erase(0);
    ASSERT_EQ(list.size(), 2u);
    struct Expected {
        double startX, endY;
        VoID type;
        int level;
        bool selected;
    } expected[] = {{1, 21, FourCC("Xtra"), 11, false}, {2, 22, FourCC("fade"), 12, true}};
    // Index 0 now holds the former record 1 and index 1 the former record 2.
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(list[i].GetSegment().start.x, expected[i].startX) << i;
        EXPECT_EQ(list[i].GetSegment().end.y, expected[i].endY) << i;
        EXPECT_EQ(list[i].GetSegmentType(), expected[i].type) << i;
        EXPECT_EQ(list[i].IsSelected(), expected[i].selected) << i;
        ASSERT_NE(DataOf(list[i]), nullptr) << i;
        EXPECT_EQ(DataOf(list[i])->level.Get(), expected[i].level) << i;
    }
    EXPECT_NE(DataOf(list[0]), DataOf(list[1])) << "each keeps a data object of its own";
    // The selection went along with its record, from index 2 to index 1.
    EXPECT_EQ(list.GetSelectedIndex(), 1);
    list.Erase(1);  // the last one only goes
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list.At(0).GetSegmentType(), FourCC("Xtra"));
    // At checks its index and throws, whereas Erase lets a bad index pass without effect.
    EXPECT_THROW(list.At(1), std::out_of_range);
}

TEST(PlacedVectors, ASegmentWithinTheToleranceOfItsDefaultIsNotWritten) {
    // The limit lies between 1e-8 and 1e-6 and works alike in both directions.
    struct Case {
        double offset;
        bool written;
    } cases[] = {{0.0, false}, {1e-8, false}, {-1e-8, false}, {1e-6, true}, {-1e-6, true}};
    for (const Case& c : cases)
        for (int coordinate = 0; coordinate < 4; ++coordinate) {
            VoSegmentPlace r;  // value and default both the zero segment
            VoDSegment& s = r.GetSegment();
            // Each pass shifts one coordinate and leaves the other three at zero, so a single
            // changed coordinate has to be enough to get the segment written.
            double* field[] = {&s.start.x, &s.start.y, &s.end.x, &s.end.y};
            *field[coordinate] += c.offset;
            const std::string text = TextOf(r);
            // The parenthesis belongs to the search: without it the text would also match in names
            // such as SegmentType or VoSegmentPlace.
            EXPECT_EQ(text.find("Segment(") != std::string::npos, c.written)
                << c.offset << " at " << coordinate << "\n"
                << text;
        }
}

}  // namespace
