// Curve records in the text and binary encodings, and what copies, assignments and clones share.
#include <gtest/gtest.h>

#include <string>

#include "core/StreamTestSupport.h"
#include "core/init/ModuleInit.h"
#include "core/registry/ClassRegistry.h"
#include "document/paths/VoBezierCurveList.h"
#include "support/ByteStream.h"
#include "support/Mutator.h"

namespace {

// Auxiliary data with one streamed setting.
class CurveTestAux : public VoAuxiliaryData {
public:
    VO_CLASS_NAME("CurveTestAux")
    VoInt32Member Value{this, "Value", 0};
    int32_t rescales = 0;

    // The clone carries only Value. The rescales counter stays behind, so a cloned record starts
    // again at 0. The smart pointer takes over the new object's first reference, and MakeAux
    // relies on the same rule.
    void Clone(VoSmartPtr<VoAuxiliaryData>& out) const override {
        auto* c = new CurveTestAux();
        c->Value = Value.Get();
        out = VoSmartPtr<VoAuxiliaryData>(c);
    }
    // A record of another class leaves this one unchanged, because the cast then gives null.
    void CopyFrom(const VoAuxiliaryData& other) override {
        if (auto* o = dynamic_cast<const CurveTestAux*>(&other)) Value = o->Value.Get();
    }
    void Rescale(const VoDPoint2d&, const VoDPoint2d&, uint8_t) override { ++rescales; }
};

// An effect-like owner streaming a curve list.
class CurveOwner : public VoSleekStreaming {
public:
    VO_CLASS_NAME("CurveTestOwner")
    VoBezierCurveListMember Curves{this, "Curves"};
};

// Returns -1 when the curve has no auxiliary data or data of another class. The tests therefore
// store values such as 42, 3 or 9, which cannot be mistaken for a missing record.
int32_t AuxValue(const VoBezierCurve& c) {
    auto* aux = dynamic_cast<CurveTestAux*>(c.GetAuxData().Get());
    return aux ? aux->Value.Get() : -1;
}

VoSmartPtr<VoAuxiliaryData> MakeAux(int32_t value) {
    auto* aux = new CurveTestAux();
    aux->Value = value;
    return VoSmartPtr<VoAuxiliaryData>(aux);
}

class BezierStreaming : public ::testing::TestWithParam<bool> {
protected:
    // Runs before each test, but the static flag limits the class registration to one per process.
    // The reader needs the registration to build a CurveTestAux from the class name found in a
    // stream.
    void SetUp() override {
        if (!ModuleInit::HasRun()) ModuleInit::RunAll();
        static bool registered = false;
        if (!registered) {
            ClassRegistry::Instance().Register("CurveTestAux",
                                               []() -> VoStreamable* { return new CurveTestAux; });
            registered = true;
        }
    }
    bool Text() const { return GetParam(); }

    // Writes the bare body of the object, with no class name in front.
    // DefaultCurveWritesAnEmptyBody depends on this when it accepts nothing but braces and white
    // space.
    std::string Write(VoStreamable& o) {
        VoMemoryStream s;
        s.Open();
        if (Text()) UseTextEncoding(s);
        o.WriteTo(s);
        return Contents(s);
    }
    // The encoding is chosen from the same test parameter as in Write, so both halves of a round
    // trip agree. The object is read in place, so whatever it held before the call is part of the
    // test.
    void Read(VoStreamable& o, const std::string& data) {
        auto s = test_support::StreamOf(std::vector<uint8_t>(data.begin(), data.end()));
        if (Text()) UseTextEncoding(*s);
        o.ReadFrom(*s);
    }
    // Everything a stream keeps of a curve.
    void ExpectSameCurve(const VoBezierCurve& a, const VoBezierCurve& b, const std::string& data) {
        EXPECT_EQ(a.GetPoints(), b.GetPoints()) << data;
        EXPECT_EQ(a.Closed.Get(), b.Closed.Get());
        EXPECT_EQ(a.Finalized.Get(), b.Finalized.Get());
        EXPECT_EQ(AuxValue(a), AuxValue(b)) << data;
        // Both curves must have a sub-curve or both must lack one before the next line
        // dereferences b's pointer after testing only a's. A failure here leaves this helper
        // early, but the calling test goes on.
        ASSERT_EQ(bool(a.SubCurve.Get()), bool(b.SubCurve.Get())) << data;
        if (a.SubCurve.Get()) EXPECT_EQ(a.SubCurve.Get()->GetPoints(), b.SubCurve.Get()->GetPoints()) << data;
        EXPECT_EQ(a.ActivePoint.Get(), b.ActivePoint.Get());
        EXPECT_EQ(a.Handle.Get(), b.Handle.Get());
        EXPECT_EQ(a.Name.Get(), b.Name.Get());
        EXPECT_EQ(a.ID.Get(), b.ID.Get());
        EXPECT_EQ(a.Selected.Get(), b.Selected.Get());
    }
};

// A chain of sub-curves named L1, L2 ... read back: it stops at the depth cap.
void ExpectCappedChain(const VoBezierCurve& top) {
    // Counts links rather than curves, so the top curve is at depth 0.
    int depth = 0;
    const VoBezierCurve* at = &top;
    while (at->SubCurve.Get()) {
        at = at->SubCurve.Get().Get();
        ++depth;
    }
    EXPECT_EQ(depth, VoSubCurveMember::kMaxDepth);
    // In both callers the curve n links below the top is named Ln, so the deepest one kept can be
    // L64 only if the cap is 64.
    EXPECT_EQ(at->Name.Get(), "L64");
}

// Gives a value to each member that ExpectSameCurve compares, so a member lost in streaming shows
// up as a difference. A member added to that helper should get a value here too.
VoBezierCurve FullCurve() {
    VoBezierCurve c(FourCC("Crv1"));
    // The arguments are anchor, first handle, second handle and tag. Coordinates such as 1.5 and
    // 2.25 are exact binary fractions, so they can be compared for equality after a trip through
    // text.
    c.GetPoints().push_back(VoBezierPoint({1.5, 2}, {0.5, 2}, {2.5, 2.25}, FourCC("ABCD")));
    c.GetPoints().push_back(VoBezierPoint({10, -4}, {9, -4}, {11, -4}));
    // AppendPoint puts both handles on the anchor and leaves the tag at 0, which covers the plain
    // kind of point next to the two with handles of their own.
    c.AppendPoint({20, 30});
    c.Closed = true;
    c.Finalized = true;
    c.SetAuxData(MakeAux(42));
    VoSmartPtr<VoBezierCurve> sub(new VoBezierCurve());
    sub->AppendPoint({7, 8});
    sub->AppendPoint({9, 10});
    c.SubCurve.Set(sub);
    c.SetActivePoint(1);
    c.Handle = VoBezierHandleChoice::Handle2;
    c.Name = VoString("Trail");
    c.Selected = true;
    return c;
}

TEST_P(BezierStreaming, EveryMemberRoundTrips) {
    VoBezierCurve out = FullCurve();
    const std::string data = Write(out);
    if (Text()) {
        EXPECT_NE(data.find("Tag(ABCD)"), std::string::npos) << data;
        // Only the tagged point writes a tag.
        EXPECT_EQ(data.find("Tag("), data.rfind("Tag(")) << data;
    }
    VoBezierCurve in;
    Read(in, data);
    ExpectSameCurve(out, in, data);
    EXPECT_EQ(in.GetPoints()[0].Tag, FourCC("ABCD"));
    EXPECT_EQ(in.GetPoints()[1].Tag, 0u);
}

TEST_P(BezierStreaming, DefaultCurveWritesAnEmptyBody) {
    VoBezierCurve out;
    const std::string data = Write(out);
    // Members still at their defaults are left out of the text, so only braces and white space
    // remain. The binary form is checked only by reading it back.
    if (Text()) EXPECT_EQ(data.find_first_not_of("{} \r\n"), std::string::npos) << data;
    VoBezierCurve in;
    Read(in, data);
    ExpectSameCurve(out, in, data);
}

TEST_P(BezierStreaming, ListOfThreeKeepsItsSelection) {
    CurveOwner out;
    for (int i = 0; i < 3; ++i) {
        VoBezierCurve c;
        c.AppendPoint({double(i), double(i * 2)});
        out.Curves.Get().push_back(c);
    }
    out.Curves.Get().SelectCurve(1);
    const std::string data = Write(out);
    CurveOwner in;
    // The target already holds a curve. Reading has to replace the list: appending to it would
    // give 4 curves instead of 3.
    in.Curves.Get().push_back(VoBezierCurve());
    Read(in, data);
    ASSERT_EQ(in.Curves.Get().size(), 3u) << data;
    EXPECT_EQ(in.Curves.Get().GetSelectedIndex(), 1);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(in.Curves.Get()[i].GetPoints(), out.Curves.Get()[i].GetPoints()) << i;
}

TEST_P(BezierStreaming, CutShortDataStopsReading) {
    CurveOwner out;
    for (int i = 0; i < 3; ++i)
        out.Curves.Get().push_back(FullCurve());
    const std::string data = Write(out);
    // The cuts fall at a quarter, at half and three bytes before the end, so data runs out both
    // early in the list and just before it closes.
    for (size_t cut : {data.size() / 4, data.size() / 2, data.size() - 3}) {
        CurveOwner in;
        try {
            Read(in, data.substr(0, cut));
        } catch (...) {
            // The binary reader reports a damaged block; either way nothing is read past the end.
        }
        // Three curves were written, so a shortened stream may give fewer but not more.
        EXPECT_LE(in.Curves.Get().size(), 3u) << cut;
    }
}

TEST_P(BezierStreaming, SubCurvesReadBackToTheDepthCap) {
    VoBezierCurve top;
    VoBezierCurve* at = &top;
    // A hundred links exceed the cap of 64, so reading has to drop the tail of the chain.
    for (int i = 0; i < 100; ++i) {
        VoSmartPtr<VoBezierCurve> sub(new VoBezierCurve());
        sub->Name = "L" + std::to_string(i + 1);
        at->SubCurve.Set(sub);
        // The local smart pointer ends with this pass, but the parent's SubCurve holds the same
        // object. That keeps the pointer valid for the next pass.
        at = sub.Get();
    }
    const std::string data = Write(top);
    VoBezierCurve in;
    Read(in, data);
    ExpectCappedChain(in);
}

TEST_P(BezierStreaming, MutatedDataReadsWithoutHarm) {
    CurveOwner out;
    for (int i = 0; i < 2; ++i)
        out.Curves.Get().push_back(FullCurve());
    const std::string data = Write(out);
    const std::vector<uint8_t> bytes(data.begin(), data.end());
    test_support::Mutator mutator(30);
    for (int i = 0; i < 300; ++i) {
        // Each round damages the untouched original, so damage does not build up, and the round
        // number in the failure message identifies the case.
        const std::vector<uint8_t> m = mutator.Mutate(bytes);
        CurveOwner in;
        try {
            Read(in, std::string(m.begin(), m.end()));
        } catch (...) {
            // Damaged binary blocks are reported; text reads what it can.
        }
        // Two curves were written. The looser limit of 8 leaves room for damaged data that reads
        // as a few extra curves, while still catching a list that grows out of control.
        EXPECT_LE(in.Curves.Get().size(), 8u) << i;
    }
}

// Runs each TEST_P case twice: true selects the text encoding and false the binary one. The last
// argument turns the parameter into the test name's suffix.
INSTANTIATE_TEST_SUITE_P(Encodings, BezierStreaming, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Text" : "Binary"; });

// Borrows the fixture for its SetUp alone. TEST_F cases have no parameter, so they must not call
// Text, Write or Read, which end in GetParam. They use TextStream and ReadFrom directly.
class BezierTextForm : public BezierStreaming {};

TEST_F(BezierTextForm, PointBodiesReadInAnyOrder) {
    VoBezierCurve c;
    // The first body puts the tag before the anchor and has an unknown block, Extra, in the
    // middle. The reader must go by names and step over the whole block to reach Anchor and
    // Handle1.
    auto s = TextStream(
        "{ Points { VoBezierPoint { Tag(WXYZ) Handle2(5,6) Extra { A(1) } Anchor(1,2) Handle1(3,4) } "
        "VoBezierPoint { Anchor(7,8) } } }");
    c.ReadFrom(*s);
    ASSERT_EQ(c.PointCount(), 2);
    EXPECT_EQ(c.GetPoints()[0], VoBezierPoint({1, 2}, {3, 4}, {5, 6}, FourCC("WXYZ")));
    // Handles a body leaves out lie on the anchor.
    EXPECT_EQ(c.GetPoints()[1], VoBezierPoint(VoDPoint2d(7, 8)));
}

TEST_F(BezierTextForm, SmartPointerBlocksKeepOnlyTheirKind) {
    VoBezierCurve c = FullCurve();
    // Taken before the read, so that the check below can tell the kept object from a new one with
    // equal content.
    VoBezierCurve* oldSub = c.SubCurve.Get().Get();
    // SubCurve is offered auxiliary data, and AuxData is offered a curve and then an unregistered
    // class. That unknown block hides a valid CurveTestAux with the value 9. If the reader looked
    // inside instead of skipping to the matching brace, the aux value would become 9 rather than
    // stay 42.
    auto s = TextStream(
        "{ SubCurve { CurveTestAux { Value(3) } } AuxData { VoBezierCurve { } NoSuchClass { AuxData { "
        "CurveTestAux "
        "{ Value(9) } } } } Name(After) }");
    c.ReadFrom(*s);
    EXPECT_EQ(c.SubCurve.Get().Get(), oldSub) << "a wrong-class sub-curve keeps the old one";
    EXPECT_EQ(AuxValue(c), 42) << "neither a curve nor an unknown class replaces the aux data";
    EXPECT_EQ(c.Name.Get(), "After") << "members after the skipped blocks are still read";
}

TEST_F(BezierTextForm, DeepSubCurveNestingIsCapped) {
    std::string text;
    // The text is built by hand, so the cap is tested on the reader without any help from the
    // writer.
    const int levels = 200;
    // Each level opens two braces, one for the curve body and one for SubCurve, which is why the
    // closing loop adds two per level. The top curve is L0, so the first sub-curve is L1.
    for (int i = 0; i < levels; ++i)
        text += "{ Name(L" + std::to_string(i) + ") SubCurve { VoBezierCurve ";
    text += "{ }";
    for (int i = 0; i < levels; ++i)
        text += " } }";
    VoBezierCurve c;
    auto s = TextStream(text + " ");
    c.ReadFrom(*s);
    ExpectCappedChain(c);
}

// ---- copies

TEST(BezierCopies, AssignmentSharesCopyClonesCloneShares) {
    VoBezierCurve source = FullCurve();
    // Length and WalkSegment are not among the members ExpectSameCurve checks for streams. They
    // are set here to see whether copying in memory carries them.
    source.Length = 12.5;
    source.WalkSegment = 1;
    VoAuxiliaryData* aux = source.GetAuxData().Get();
    VoBezierCurve* sub = source.SubCurve.Get().Get();
    // Serves as the baseline, so the check below measures only the reference that the assignment
    // adds.
    const uint32_t auxRefs = aux->GetRefCount();

    VoBezierCurve assigned;
    // Declared first and assigned afterwards on purpose: an initialisation with = would run the
    // copy constructor, which clones the auxiliary data and the sub-curve instead of sharing them.
    assigned = source;
    EXPECT_EQ(assigned.GetAuxData().Get(), aux);
    EXPECT_EQ(aux->GetRefCount(), auxRefs + 1);
    EXPECT_EQ(assigned.SubCurve.Get().Get(), sub);
    EXPECT_EQ(assigned.GetPoints(), source.GetPoints());
    EXPECT_EQ(assigned.ID.Get(), FourCC("Crv1"));
    EXPECT_EQ(assigned.Length, 12.5) << "the walker state travels with assignment";
    EXPECT_EQ(assigned.WalkSegment, 1);

    VoBezierCurve copied(source);
    ASSERT_TRUE(copied.GetAuxData());
    EXPECT_NE(copied.GetAuxData().Get(), aux);
    EXPECT_EQ(AuxValue(copied), 42);
    ASSERT_TRUE(copied.SubCurve.Get());
    // The copy gets a sub-curve object of its own with equal points, so a later edit of one
    // curve's sub-curve does not reach the other's.
    EXPECT_NE(copied.SubCurve.Get().Get(), sub);
    EXPECT_EQ(copied.SubCurve.Get()->GetPoints(), sub->GetPoints());
    EXPECT_EQ(copied.Length, 12.5);
    // The copy's members are its own: streaming the copy writes its values.
    copied.Name = VoString("Other");
    EXPECT_EQ(source.Name.Get(), "Trail");

    VoSmartPtr<VoBezierCurve> clone;
    source.Clone(clone);
    ASSERT_TRUE(clone);
    EXPECT_EQ(clone->GetAuxData().Get(), aux);
    EXPECT_EQ(clone->SubCurve.Get().Get(), sub);
    EXPECT_EQ(clone->ID.Get(), FourCC("Crv1"));
    // The smart pointer passed to Clone holds the only reference to the new curve, so the curve
    // goes away with it.
    EXPECT_EQ(clone->GetRefCount(), 1u);

    // Null members copy as null.
    VoBezierCurve plain;
    VoBezierCurve plainCopy(plain);
    EXPECT_FALSE(plainCopy.GetAuxData());
    EXPECT_FALSE(plainCopy.SubCurve.Get());
}

TEST(BezierCopies, CopiedCurveStreamsItsOwnMembers) {
    if (!ModuleInit::HasRun()) ModuleInit::RunAll();
    VoBezierCurve source;
    source.Name = VoString("A");
    // Members are constructed with a pointer to their owner. If the copy's members were still tied
    // to the source, writing the copy would give Name(A) instead of Name(B).
    VoBezierCurve copy(source);
    copy.Name = VoString("B");
    VoMemoryStream s;
    s.Open();
    UseTextEncoding(s);
    copy.WriteTo(s);
    EXPECT_NE(Contents(s).find("Name(B)"), std::string::npos) << Contents(s);
}

// ---- accessors and the list

TEST(BezierAccessors, ActivePointAndNeighbours) {
    VoBezierCurve c;
    for (int i = 0; i < 4; ++i)
        c.AppendPoint({double(i), 0});
    EXPECT_EQ(c.GetActivePoint(), nullptr);
    c.SetActivePoint(0);
    EXPECT_EQ(c.GetPointBeforeActive(), nullptr) << "open: nothing before the first";
    EXPECT_EQ(c.GetPointAfterActive(), &c.GetPoints()[1]);
    // Closing the curve makes the neighbours wrap around: with points 0 to 3, point 3 comes before
    // point 0 and point 0 comes after point 3.
    c.Closed = true;
    EXPECT_EQ(c.GetPointBeforeActive(), &c.GetPoints()[3]);
    c.SetActivePoint(3);
    EXPECT_EQ(c.GetPointAfterActive(), &c.GetPoints()[0]);
    c.Closed = false;
    EXPECT_EQ(c.GetPointAfterActive(), nullptr);
    // These are the indexes just outside either end of the four points. All three accessors must
    // then give null.
    for (int32_t bad : {-1, 4}) {
        c.SetActivePoint(bad);
        EXPECT_EQ(c.GetActivePoint(), nullptr) << bad;
        EXPECT_EQ(c.GetPointBeforeActive(), nullptr) << bad;
        EXPECT_EQ(c.GetPointAfterActive(), nullptr) << bad;
    }
}

TEST(BezierList, Selection) {
    VoBezierCurveList list;
    EXPECT_EQ(list.GetSelectedCurve(), nullptr);
    // On an empty list this has nothing to select and must simply return.
    list.SelectLastCurve();
    for (int i = 0; i < 3; ++i)
        list.push_back(VoBezierCurve());
    EXPECT_EQ(list.GetSelectedCurve(), &list[0]) << "none selected: the first";
    EXPECT_EQ(list.GetSelectedIndex(), 0);
    list.SelectCurve(2);
    EXPECT_EQ(list.GetSelectedCurve(), &list[2]);
    // An index of -1 clears the selection on all curves.
    list.SelectCurve(-1);
    for (const VoBezierCurve& c : list)
        EXPECT_FALSE(c.Selected.Get());
    list.back().AppendPoint({1, 1});
    list.back().AppendPoint({2, 2});
    list.SelectLastCurve();
    EXPECT_EQ(list.GetSelectedIndex(), 2);
    // Selecting the last curve also makes its last point active, here index 1 of the two points
    // just added.
    EXPECT_EQ(list[2].ActivePoint.Get(), 1);
    list.SetActivePointOfSelected(0);
    EXPECT_EQ(list[2].ActivePoint.Get(), 0);
}

TEST(BezierList, ScaleToFitReachesAuxDataAndSubCurve) {
    VoBezierCurveList list;
    list.push_back(FullCurve());
    // The new size comes first and the old one second, so x is scaled by 200 / 100 = 2 and y by
    // 100 / 100 = 1. The anchor (1.5, 2) becomes (3, 2), and the sub-curve's (7, 8) becomes (14,
    // 8).
    list.ScaleToFit({200, 100}, {100, 100}, 'E');
    const VoBezierCurve& c = list[0];
    EXPECT_EQ(c.GetPoints()[0], VoBezierPoint({3, 2}, {1, 2}, {5, 2.25}, FourCC("ABCD")));
    EXPECT_EQ(dynamic_cast<CurveTestAux*>(c.GetAuxData().Get())->rescales, 1);
    EXPECT_EQ(c.SubCurve.Get()->GetPoints()[0].Anchor, VoDPoint2d(14, 8));
}

// A plain pointer is shared, not adopted: the caller's reference survives the curve.
TEST(BezierCurveAuxData, PlainPointerTakesItsOwnReference) {
    VoSmartPtr<VoAuxiliaryData> record = MakeAux(7);
    ASSERT_EQ(record->GetRefCount(), 1u);
    {
        VoBezierCurve curve;
        curve.SetAuxData(record.Get());
        EXPECT_EQ(record->GetRefCount(), 2u);
        EXPECT_EQ(curve.GetAuxData().Get(), record.Get());
        // Setting the record that is already held must balance the reference taken against the one
        // released, or the count would drift from 2.
        curve.SetAuxData(record.Get());
        EXPECT_EQ(record->GetRefCount(), 2u) << "setting the same record again keeps one reference";
    }
    EXPECT_EQ(record->GetRefCount(), 1u);
}

}  // namespace
