// Ellipse shapes: distance, axis ends, corners, sampled bounds, selection, copies and their data,
// list moves, rescaling, the in-place payload and the list member in both encodings.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "render/ShapeTestSupport.h"
#include "render/placements/VoEllipsesActionData.h"
#include "support/ByteStream.h"

namespace {

constexpr double kHalfPi = 1.5707963267948966;

using shape_test::BinaryOf;
using shape_test::RegisterTestData;
using shape_test::TextOf;
using TestEllipseData = shape_test::TestShapeData;

// Gives null both when the ellipse has no data and when its data is of another type, because
// dynamic_cast passes null through and rejects a foreign type. The tests compare these pointers to
// tell a clone from shared data, so the result is only for looking, not for keeping.
TestEllipseData* DataOf(const VoEllipse2d& e) {
    return dynamic_cast<TestEllipseData*>(e.GetAuxData());
}

// An ellipse with data at the given level.
VoEllipse2d WithData(int level) {
    // The smart pointer ends with this function while the tests go on reading the level through
    // the returned ellipse, so the ellipse needs its own hold on the data once SetAuxData has run.
    VoEllipse2d e;
    VoSmartPtr<TestEllipseData> data(new TestEllipseData());
    data->level.Set(level);
    e.SetAuxData(data.Get());
    return e;
}

// The value -1 stands for "no data of this type". The tests give their data positive levels, so a
// missing record cannot be mistaken for a real one.
int LevelOf(const VoEllipse2d& e) {
    return DataOf(e) ? DataOf(e)->level.Get() : -1;
}

// Members are declared in the order in which the tests expect them in the stream: the list first,
// then a plain number. Swapping them would take away the check that reading the list stops at the
// right place.
struct EllipseOwner : VoSleekStreaming {
    VO_CLASS_NAME("EllipseOwner")
    VoEllipseListMember ellipses{this, "Ellipses"};
    // If the list reader takes too much or too little, this value comes back wrong, even when the
    // records themselves look right.
    VoMemberTemplate<int32_t> later{this, "Later", 0};
};

// Each coordinate is checked on its own, so the tolerance is a box and not a distance. A
// coordinate that is not a number fails, since no comparison with it holds. Failures are reported
// at these two lines, so the text in what has to tell the callers apart.
void ExpectNear(const VoDPoint2d& got, const VoDPoint2d& want, double tol, const char* what) {
    EXPECT_NEAR(got.x, want.x, tol) << what;
    EXPECT_NEAR(got.y, want.y, tol) << what;
}

TEST(EllipseShapes, DistanceAxisEndsAndCorners) {
    VoEllipse2d unit;
    unit.UpdateGeometry();
    EXPECT_DOUBLE_EQ(unit.NormalizedDistance({1, 0}), 1.0);
    EXPECT_DOUBLE_EQ(unit.NormalizedDistance({0, 0}), 0.0);
    // The distance is a length counted in radii, not its square: sqrt(0 + 9) = 3 for the default
    // radii of 1.
    EXPECT_DOUBLE_EQ(unit.NormalizedDistance({0, -3}), 3.0);

    VoEllipse2d turned;
    turned.Center.Set({5, 7});
    turned.Radii.Set({2, 1});
    turned.Rotation.Set(kHalfPi);
    // Comes after the centre, the radii and the rotation are set and before anything is measured.
    // The distance tests below keep this order after each change too.
    turned.UpdateGeometry();
    // The x axis turned towards +y: its far end lies 2 below the centre, the y axis ends 1 to the left.
    ExpectNear(turned.GetAxisEnd(2), {5, 9}, 1e-12, "end 2");
    // Ends 0 and 2 are the minus and plus ends of the x axis, ends 1 and 3 those of the y axis.
    // With radius 2 along (0, 1), end 0 is (5, 7 - 2) = (5, 5).
    ExpectNear(turned.GetAxisEnd(0), {5, 5}, 1e-12, "end 0");
    ExpectNear(turned.GetAxisEnd(3), {4, 7}, 1e-12, "end 3");
    ExpectNear(turned.GetAxisEnd(1), {6, 7}, 1e-12, "end 1");
    EXPECT_NEAR(turned.NormalizedDistance({5, 9}), 1.0, 1e-12);
    EXPECT_NEAR(turned.NormalizedDistance({4, 7}), 1.0, 1e-12);
    // The offset (2, 0) lies wholly along the turned y axis, whose radius is 1, so it counts as 2
    // / 1 = 2. Mixing up the radii would give 1.
    EXPECT_NEAR(turned.NormalizedDistance({7, 7}), 2.0, 1e-12) << "across the short axis";
    // The unit vectors carry the rotation only. The radii 2 and 1 must not show in their length.
    ExpectNear(turned.UnitX(), {0, 1}, 1e-12, "unit x");
    ExpectNear(turned.UnitY(), {-1, 0}, 1e-12, "unit y");

    // Both conversions overwrite p in place, so the second starts from the result of the first.
    // This shows that they undo each other, not what the point between them is.
    VoDPoint2d p(0.5, -1);
    turned.LocalToDocument(p, true);
    turned.DocumentToLocal(p, true);
    ExpectNear(p, {0.5, -1}, 1e-12, "local round trip");

    VoEllipse2d flat;
    flat.Radii.Set({2, 1});
    flat.UpdateGeometry();
    // Bit 0 of the index picks the side in x (clear is minus, set is plus) and bit 1 the side in y
    // (clear is plus, set is minus). Index 2 is therefore (-2, -1).
    const VoDPoint2d corners[4] = {{-2, 1}, {2, 1}, {-2, -1}, {2, -1}};
    for (int i = 0; i < 4; ++i)
        ExpectNear(flat.GetCorner(i), corners[i], 1e-12, "corner");
    ExpectNear(flat.PointAtAngle(kHalfPi), {0, 1}, 1e-12, "quarter turn");
}

// A row's distances are the single form's, pixel for pixel, over pairs and an odd last pixel, turned
// or not, and not a number (a centre that is not one) reads as far outside.
TEST(EllipseShapes, DistanceRowIsEachPixelsDistance) {
    struct Case {
        const char* what;
        VoDPoint2d centre, radii;
        double rotation;
        int32_t x0, y, n;
        std::vector<double> want;  // worked: (x - cx) / rx and (y - cy) / ry, turned, their length
    };
    // In the first row x = 6 gives |6 - 10| / 4 = 1 and x = 7 gives 0.75. In the turned row below
    // the centre, pixel (4, 9) is offset by (-1, 2), which is 2 / 2 along x and 1 / 1 along y, so
    // sqrt(2). Row lengths 5, 3, 2, 1 and 0 cover pairs with and without a last single, a single
    // alone and nothing.
    const Case cases[] = {
        {"plain, on the outline and inside", {10, 20}, {4, 2}, 0.0, 6, 20, 5, {1.0, 0.75, 0.5, 0.25, 0.0}},
        {"off the centre", {10, 20}, {4, 2}, 0.0, 10, 22, 3, {1.0, std::sqrt(1.0625), std::sqrt(1.25)}},
        {"a quarter turn: x runs along the short axis", {5, 7}, {2, 1}, kHalfPi, 5, 7, 3, {0.0, 1.0, 2.0}},
        {"a quarter turn, below the centre", {5, 7}, {2, 1}, kHalfPi, 4, 9, 2, {std::sqrt(2.0), 1.0}},
        {"one pixel", {0, 0}, {1, 1}, 0.0, -3, 4, 1, {5.0}},
        {"no pixel", {0, 0}, {1, 1}, 0.0, 0, 0, 0, {}},
    };
    for (const Case& c : cases) {
        VoEllipse2d e;
        e.Center.Set(c.centre);
        e.Radii.Set(c.radii);
        e.Rotation.Set(c.rotation);
        e.UpdateGeometry();
        // One slot more than the row needs, filled with -7, which no distance can be. It shows a
        // write past the end, and it keeps the buffer non-empty for the row of no pixels.
        std::vector<double> got(c.want.size() + 1, -7.0);
        e.NormalizedDistanceRow(c.x0, c.y, c.n, got.data());
        for (int32_t i = 0; i < c.n; ++i) {
            EXPECT_NEAR(got[i], c.want[i], 1e-12) << c.what << ", pixel " << i;
            // Compared exactly, unlike the line above: the row and the single form must round
            // alike, so a change to the arithmetic of one has to be made in the other as well.
            EXPECT_EQ(got[i], e.NormalizedDistance(VoDPoint2d(c.x0 + i, c.y))) << c.what << ", pixel " << i;
        }
        EXPECT_EQ(got[c.n], -7.0) << c.what << ": nothing written past the row";
    }
    VoEllipse2d lost;
    // The bad centre makes each offset not a number, and such a value would fail every "is it
    // inside" comparison in either direction. Three pixels take it through a pair and through the
    // last single.
    lost.Center.Set({std::nan(""), 0});
    lost.UpdateGeometry();
    std::vector<double> far(3);
    lost.NormalizedDistanceRow(0, 0, 3, far.data());
    for (double d : far)
        EXPECT_EQ(d, std::numeric_limits<double>::infinity());
}

// The fall from the inner size: 0 up to it, 1 on the outline, on beyond; pairs and a last single.
TEST(EllipseShapes, InnerFallRowRisesFromTheInnerSize) {
    struct Case {
        double inner;
        std::vector<double> d, want;
    };
    // The value is (d - inner) / (1 - inner), held at 0 from below. For inner 0.3 and d 0.65 that
    // is 0.35 / 0.7 = 0.5, and d 2 gives 1.7 / 0.7, so there is no upper limit. An inner size of
    // -1 starts the fall at (0 + 1) / 2 = 0.5 in the centre.
    const Case cases[] = {
        {0.3, {0.2, 0.3, 0.65, 1.0, 2.0}, {0.0, 0.0, 0.5, 1.0, 1.7 / 0.7}},
        {0.0, {0.0, 0.25, 3.0}, {0.0, 0.25, 3.0}},
        {-1.0, {0.0, 1.0}, {0.5, 1.0}},
    };
    for (const Case& c : cases) {
        // InnerFallRow replaces the distances in place, so it works on a copy and c.d stays intact
        // for the message.
        std::vector<double> d = c.d;
        VoEllipse2d::InnerFallRow(c.inner, static_cast<int32_t>(d.size()), d.data());
        for (size_t i = 0; i < d.size(); ++i)
            EXPECT_NEAR(d[i], c.want[i], 1e-12) << "inner " << c.inner << ", distance " << c.d[i];
    }
    const double inf = std::numeric_limits<double>::infinity();
    // Index 0 belongs to the pair and index 2 is the last single, so both must treat not a number
    // alike. How the limit at 0 is written matters: a maximum with its operands the other way
    // round could turn it into 0, which reads as fully inside.
    std::vector<double> far = {std::nan(""), inf, std::nan("")};
    VoEllipse2d::InnerFallRow(0.5, 3, far.data());
    EXPECT_TRUE(std::isnan(far[0]) && std::isnan(far[2])) << "not a number is not raised to 0";
    EXPECT_EQ(far[1], inf) << "far outside stays far";
}

TEST(EllipseShapes, ZeroRadiusDividesByTheGuardAndKeepsTheRadius) {
    VoEllipse2d e;
    e.Center.Set({10, 10});
    e.Radii.Set({0, 4});
    e.UpdateGeometry();
    struct Case {
        VoDPoint2d p;
        double distance;  // x off the centre over 1e-4, y over 4
    };
    // At the centre a plain division by the zero radius would be 0 / 0. With the guard it is 0 /
    // 1e-4 = 0, and one pixel to the side gives 1 / 1e-4 = 10000.
    const Case cases[] = {{{10, 10}, 0.0}, {{10, 12}, 0.5}, {{11, 10}, 10000.0}, {{9.5, 10}, 5000.0}};
    for (const Case& c : cases)
        EXPECT_NEAR(e.NormalizedDistance(c.p), c.distance, 1e-9) << c.p.x << "," << c.p.y;
    EXPECT_EQ(e.Radii.Get().x, 0.0) << "the stored radius is not changed";
    EXPECT_FALSE(e.HasArea());
    e.Radii.Set({-2, 4});
    EXPECT_TRUE(e.HasArea()) << "a negative radius only mirrors the frame";
    // The guard looks at the size of the radius without its sign. Dividing by 0.00002 would give
    // 50000 here instead of 10000.
    e.Radii.Set({-0.00002, 4});
    e.UpdateGeometry();
    EXPECT_NEAR(e.NormalizedDistance({11, 10}), 10000.0, 1e-9) << "tiny negative radii too";
}

TEST(EllipseShapes, BoundsAreSampled) {
    VoEllipse2d e;
    e.Radii.Set({10, 5});
    VoDPoint2d min, max;
    // The bounds are asked for straight after the setters, with no UpdateGeometry in between, so
    // GetBounds must not depend on the caller having made that call.
    e.GetBounds(min, max);
    // The samples nearest a half turn miss it by 0.0016 rad: 10 (1 - cos 0.0016) = 1.3e-5.
    ExpectNear(min, {-10, -5}, 2e-5, "min");
    ExpectNear(max, {10, 5}, 2e-5, "max");

    e.Center.Set({100, 50});
    e.Rotation.Set(kHalfPi);
    // The same min and max are passed again and must be written afresh: merging with the old
    // values would keep (-10, -5) as the minimum. A quarter turn swaps the half sizes, giving 100
    // - 5 = 95 and 50 - 10 = 40.
    e.GetBounds(min, max);
    ExpectNear(min, {95, 40}, 2e-5, "turned min");
    ExpectNear(max, {105, 60}, 2e-5, "turned max");
}

TEST(EllipseShapes, SelectionTable) {
    struct Case {
        std::vector<bool> before;
        int index;
        std::vector<bool> after;
    } cases[] = {
        {{}, 0, {}},
        {{false, false, false}, 0, {true, false, false}},
        {{false, true, true}, 1, {false, true, true}},
        {{false, false, true}, 2, {false, false, true}},
    };
    for (const Case& c : cases) {
        VoEllipseList list;
        for (bool on : c.before) {
            list.emplace_back();
            list.back().SetSelected(on);
        }
        // Asking can change the list, so the index is taken before the flags are compared. With
        // nothing selected it selects record 0. With several selected it returns the first and
        // leaves the others set. An empty list also answers 0, so the index alone does not prove
        // that a record exists.
        EXPECT_EQ(list.SelectedIndex(), c.index) << c.before.size();
        for (size_t i = 0; i < c.after.size(); ++i)
            EXPECT_EQ(list[i].IsSelected(), c.after[i]) << "record " << i;
    }
    VoEllipseList empty;
    EXPECT_EQ(empty.GetSelected(), nullptr);

    VoEllipseList list(3);
    for (int index : {-1, 3}) {
        // Record 0 is selected again each round. Without that, the second index would find the
        // list already cleared and prove nothing.
        list[0].SetSelected(true);
        list.SetSelectedIndex(index);
        for (const VoEllipse2d& e : list)
            EXPECT_FALSE(e.IsSelected()) << index;
    }
    // The loop above left nothing selected, so this call has to make the selection itself. It
    // returns the record in the list, not a copy.
    EXPECT_EQ(list.GetSelected(), &list[0]) << "asking selects the first";
    EXPECT_TRUE(list[0].IsSelected());
    list.SetSelectedIndex(2);
    EXPECT_EQ(list.GetSelected(), &list[2]);
    EXPECT_FALSE(list[0].IsSelected());
}

TEST(EllipseShapes, CopiesCloneDataAssignmentLeavesItAndAssignCopiesIt) {
    VoEllipse2d source = WithData(7);
    source.Center.Set({3, 4});
    source.Radii.Set({20, 10});
    // The flag is set only so that it can be looked for in the copy. It shows that the whole
    // member was copied and not just its value.
    source.Radii.SetAlwaysWrite(true);
    source.Rotation.Set(0.5);
    source.Inner.Set(0.25);
    source.SetSelected(true);

    VoEllipse2d copy(source);
    // Stops the test here if the clone is missing, because its level is written through the
    // pointer below.
    ASSERT_NE(DataOf(copy), nullptr);
    EXPECT_NE(DataOf(copy), DataOf(source));
    EXPECT_EQ(LevelOf(copy), 7);
    DataOf(copy)->level.Set(8);
    EXPECT_EQ(LevelOf(source), 7) << "each record has its own";
    EXPECT_EQ(copy.Center.Get(), VoDPoint2d(3, 4));
    EXPECT_TRUE(copy.Radii.AlwaysWrite()) << "centre and radii copied whole";
    EXPECT_EQ(copy.Rotation.Get(), 0.5);
    EXPECT_EQ(copy.Inner.Get(), 0.25);
    EXPECT_TRUE(copy.IsSelected());
    // The count is asserted before the first entry is read. A member table copied pointer by
    // pointer would still lead into the source, so the address is compared with the copy's own
    // Center.
    ASSERT_EQ(copy.Members().size(), 6u);
    EXPECT_EQ(copy.Members()[0], &copy.Center) << "the copy's members are its own";

    VoEllipse2d plain;
    VoEllipse2d assigned = WithData(1);
    assigned = source;
    EXPECT_EQ(LevelOf(assigned), 1) << "operator= leaves the data";
    EXPECT_EQ(assigned.Inner.Get(), 0.25);
    // Here the source has no data at all, and operator= still leaves the level at 1 while the
    // selection is overwritten.
    assigned = plain;
    EXPECT_EQ(LevelOf(assigned), 1);
    EXPECT_FALSE(assigned.IsSelected());

    assigned.Assign(source);
    EXPECT_EQ(LevelOf(assigned), 7) << "Assign copies the source's data";
    EXPECT_NE(DataOf(assigned), DataOf(source));
    // Assign brings data over but does not clear it. The ordinary members still follow the source,
    // so the centre goes back to (0, 0).
    assigned.Assign(plain);
    EXPECT_EQ(LevelOf(assigned), 7) << "a source without data leaves the destination's own";
    EXPECT_EQ(assigned.Center.Get(), VoDPoint2d(0, 0));
}

TEST(EllipseShapes, ListMovesCarryEachRecordsData) {
    VoEllipseList list;
    list.push_back(WithData(10));
    list.push_back(VoEllipse2d());
    list.push_back(WithData(30));
    list[1].Inner.Set(0.5);

    // The records behind the erased one move down with their data. Moving them by operator= alone
    // would leave level 10 in record 0, since that operator keeps the destination's data.
    list.Erase(0);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].Inner.Get(), 0.5);
    EXPECT_EQ(DataOf(list[0]), nullptr) << "a record without data never takes its neighbour's";
    EXPECT_EQ(LevelOf(list[1]), 30);
    // An index past the end erases nothing.
    list.Erase(5);
    EXPECT_EQ(list.size(), 2u);

    const VoEllipse2d record = WithData(99);
    // Both new records go in before index 1 and each gets its own clone. The next call has an
    // index past the end, which appends. The levels are then none, 99, 99, 30, none.
    list.Insert(1, 2, record);
    list.Insert(50, 1, VoEllipse2d());
    ASSERT_EQ(list.size(), 5u);
    EXPECT_EQ(DataOf(list[0]), nullptr);
    EXPECT_EQ(LevelOf(list[1]), 99);
    EXPECT_EQ(LevelOf(list[2]), 99);
    EXPECT_NE(DataOf(list[1]), DataOf(list[2]));
    EXPECT_NE(DataOf(list[1]), DataOf(record));
    EXPECT_EQ(LevelOf(list[3]), 30);
    EXPECT_EQ(DataOf(list[4]), nullptr);

    // Whole-list copies: existing records assigned, missing ones copied, surplus ones destroyed.
    VoEllipseList target;
    target.push_back(WithData(5));
    target.push_back(WithData(6));
    // Record 1 goes from 6 to 99, so list assignment carries data as Assign does, and not as the
    // record's operator= does. Record 0 keeps 5 because its source has none.
    target = list;
    ASSERT_EQ(target.size(), 5u);
    EXPECT_EQ(LevelOf(target[0]), 5) << "assigned from a record without data";
    EXPECT_EQ(LevelOf(target[1]), 99);
    EXPECT_NE(DataOf(target[1]), DataOf(list[1]));
    EXPECT_EQ(LevelOf(target[3]), 30);
    EXPECT_EQ(DataOf(target[4]), nullptr);
    VoEllipseList shorter(1);
    target = shorter;
    EXPECT_EQ(target.size(), 1u);

    list.Clear();
    EXPECT_TRUE(list.empty());
}

TEST(EllipseShapes, RescaleScalesCentreAndRadiiAndDataOnce) {
    VoEllipseList list;
    list.emplace_back();
    list[0].Center.Set({50, 50});
    list[0].Radii.Set({10, 20});
    list.push_back(WithData(1));
    // The new size comes first and the old size second, so the factor is 200 / 100 = 2 on both
    // axes.
    list.Rescale({200, 200}, {100, 100}, kScaleStretch);
    EXPECT_EQ(list[0].Center.Get(), VoDPoint2d(100, 100));
    EXPECT_EQ(list[0].Radii.Get(), VoDPoint2d(20, 40));
    EXPECT_EQ(list[1].Radii.Get(), VoDPoint2d(2, 2));
    // Checks that the data was told of the change once. A second call, say from the list as well
    // as from the record, would scale it twice.
    EXPECT_EQ(DataOf(list[1])->rescales, 1);
    EXPECT_EQ(list[0].Radii.GetDefault(), VoDPoint2d(1, 1)) << "defaults stay";

    // Fit and centre into 400x200: scale 2, the centre moves by the centring offset, the radii do not.
    VoEllipse2d e;
    e.Center.Set({50, 50});
    e.Radii.Set({10, 20});
    // The factor is the smaller of 400 / 100 and 200 / 100. The picture then fills 200 of 400 in
    // width, so the offset is (400 - 200) / 2 = 100 and the centre's x is 50 * 2 + 100 = 200. In
    // height there is no offset.
    e.Rescale({400, 200}, {100, 100}, kScaleFitCentred);
    EXPECT_EQ(e.Center.Get(), VoDPoint2d(200, 100));
    EXPECT_EQ(e.Radii.Get(), VoDPoint2d(20, 40));
}

TEST(EllipseShapes, PayloadRefersToTheListInPlace) {
    VoEllipseList list(2);
    // The payload keeps the address and copies nothing, so the list has to outlive its use through
    // the payload. SetEllipses only points it at another list.
    VoSmartPtr<VoEllipsesActionData> payload(new VoEllipsesActionData(&list));
    EXPECT_TRUE(payload->GetUpdate());
    payload->GetEllipses()->at(1).Inner.Set(0.75);
    EXPECT_EQ(list[1].Inner.Get(), 0.75);
    VoEllipseList other;
    payload->SetEllipses(&other);
    EXPECT_EQ(payload->GetEllipses(), &other);
}

TEST(EllipseShapes, EmptyListWritesNothingUnlessFlagged) {
    EllipseOwner o;
    EXPECT_EQ(TextOf(o).find("Ellipses"), std::string::npos) << TextOf(o);
    o.ellipses.SetAlwaysWrite(true);
    const std::string text = TextOf(o);
    EXPECT_NE(text.find("Ellipses"), std::string::npos) << text;

    EllipseOwner back;
    // Two records are put in first, so that an empty result can only come from reading the empty
    // block.
    back.ellipses.Get().resize(2);
    back.ReadFrom(*TextStream(text));
    EXPECT_TRUE(back.ellipses.Get().empty()) << "an empty block empties the list";
}

TEST(EllipseShapes, ListRoundTripsInBothEncodings) {
    // Comes before anything is read back, because the record's data must be rebuilt as the test
    // type for LevelOf to find it.
    RegisterTestData();
    for (bool withRecords : {false, true}) {
        EllipseOwner out;
        // Needed for the round without records: an empty list is otherwise not written, and there
        // would be no block to clear the four records waiting in back.
        out.ellipses.SetAlwaysWrite(true);
        out.later.Set(42);
        if (withRecords) {
            out.ellipses.Get().push_back(WithData(3));
            VoEllipse2d& a = out.ellipses.Get()[0];
            a.Center.Set({100.5, -20});
            a.Radii.Set({40, 30.25});
            a.Rotation.Set(-0.75);
            a.Inner.Set(0.5);
            // Adding a record may move the others in memory, so the reference a must not be used
            // after this. The new record keeps its defaults and has no data, which checks what a
            // reader gives for values left alone.
            out.ellipses.Get().emplace_back();
            out.ellipses.Get()[1].SetSelected(true);
        }
        for (bool binary : {false, true}) {
            const std::string bytes = binary ? BinaryOf(out) : TextOf(out);
            const char* kind = binary ? "binary" : "text";
            EllipseOwner back;
            back.ellipses.Get().resize(4);
            if (binary) {
                auto s = test_support::StreamOf(bytes);
                back.ReadFrom(*s);
                // The binary reader must stop exactly at the last byte. Stopping early or late
                // would upset whatever follows in a longer stream.
                EXPECT_EQ(s->GetPosition(), bytes.size()) << kind;
            } else {
                back.ReadFrom(*TextStream(bytes));
            }
            EXPECT_EQ(back.later.Get(), 42) << kind << " the member after the list\n" << bytes;
            ASSERT_EQ(back.ellipses.Get().size(), withRecords ? 2u : 0u) << kind << "\n" << bytes;
            if (!withRecords) continue;
            const VoEllipse2d& a = back.ellipses.Get()[0];
            const VoEllipse2d& b = back.ellipses.Get()[1];
            EXPECT_EQ(a.Center.Get(), VoDPoint2d(100.5, -20)) << kind;
            EXPECT_EQ(a.Radii.Get(), VoDPoint2d(40, 30.25)) << kind;
            // Text decimals parse to within a few units of the last place.
            EXPECT_NEAR(a.Rotation.Get(), -0.75, 1e-12) << kind;
            EXPECT_NEAR(a.Inner.Get(), 0.5, 1e-12) << kind;
            EXPECT_FALSE(a.IsSelected()) << kind;
            EXPECT_EQ(LevelOf(a), 3) << kind;
            EXPECT_EQ(DataOf(b), nullptr) << kind;
            EXPECT_TRUE(b.IsSelected()) << kind;
            EXPECT_EQ(b.Radii.Get(), VoDPoint2d(1, 1)) << kind;
            // Writing the result again must give the same bytes, which also covers members that
            // are not compared one by one above.
            EXPECT_EQ(binary ? BinaryOf(back) : TextOf(back), bytes) << kind;
        }
    }
}

TEST(EllipseShapes, ReadingTakesAnyNameSkipsEmptyOnesAndSurvivesCutData) {
    EllipseOwner o;
    o.ReadFrom(*TextStream(
        "{ Ellipses { VoEllipse2d { Center(1,2) Radii(3,4) } Other { Inner(0.5) } \"\" } Later(7) }"));
    // The name of a block does not decide its type: Other becomes an ellipse just as VoEllipse2d
    // does.
    ASSERT_EQ(o.ellipses.Get().size(), 2u);
    EXPECT_EQ(o.ellipses.Get()[0].Radii.Get(), VoDPoint2d(3, 4));
    EXPECT_EQ(o.ellipses.Get()[1].Inner.Get(), 0.5);
    EXPECT_EQ(o.later.Get(), 7);

    EllipseOwner cut;
    cut.ReadFrom(*TextStream("{ Ellipses { VoEllipse2d { Center(5,6) } VoEllipse2d { Radii(9"));
    // The text ends inside the second record, so only the first, finished one is required. Whether
    // the broken one is kept is left open.
    ASSERT_GE(cut.ellipses.Get().size(), 1u);
    EXPECT_EQ(cut.ellipses.Get()[0].Center.Get(), VoDPoint2d(5, 6));
}

TEST(EllipseShapes, MemberAssignCopiesNameFlagAndRecordsWithOwnData) {
    EllipseOwner a, b;
    a.ellipses.SetAlwaysWrite(true);
    a.ellipses.Get().push_back(WithData(4));
    // The target list starts empty and unflagged, so the flag and the record found afterwards come
    // from this call. The record's data is cloned, not shared between the two owners.
    b.ellipses.Assign(a.ellipses);
    EXPECT_TRUE(b.ellipses.AlwaysWrite());
    EXPECT_EQ(b.ellipses.Name(), "Ellipses");
    ASSERT_EQ(b.ellipses.Get().size(), 1u);
    EXPECT_EQ(LevelOf(b.ellipses.Get()[0]), 4);
    EXPECT_NE(DataOf(b.ellipses.Get()[0]), DataOf(a.ellipses.Get()[0]));
}

}  // namespace
