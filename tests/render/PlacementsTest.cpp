/*
 * Checks a list of placements and the auxiliary data that each may own: selection, copying,
 * scaling and the trip through a text stream. Copying a placement clones its data, while
 * assignment leaves out the selection and lets the target keep its data when the source has none.
 * The stream tests run the module initialisation first if it has not run yet, then write a list,
 * rewind, take off the name and read the block into a second list.
 */
#include <gtest/gtest.h>

#include "core/StreamTestSupport.h"
#include "core/init/ModuleInit.h"
#include "core/streaming/VoStream.h"
#include "render/placements/VoPlacement.h"

namespace {

// Auxiliary data with one setting, so that a round trip can be seen.
class TestAuxData : public VoAuxiliaryData {
public:
    VO_CLASS_NAME("TestAuxData")
    int value = 0;
    // Hands over a new object that shares nothing with this one; out takes over the reference that
    // came with new, so no Release is needed.
    void Clone(VoSmartPtr<VoAuxiliaryData>& out) const override {
        auto* c = new TestAuxData();
        c->value = value;
        out = VoSmartPtr<VoAuxiliaryData>(c);
    }
    void CopyFrom(const VoAuxiliaryData& other) override {
        // Data of another class is ignored and the value stays as it was.
        if (auto* o = dynamic_cast<const TestAuxData*>(&other)) value = o->value;
    }
};

VoPlacements ThreePlacements() {
    VoPlacements list;
    for (int i = 0; i < 3; ++i)
        list.emplace_back();
    return list;
}

TEST(Placements, Selection) {
    VoPlacements list = ThreePlacements();
    // Nothing is selected yet, so the call itself selects record 0 and the next check sees the
    // flag. Swapping the two lines would make that check fail.
    EXPECT_EQ(list.SelectedIndex(), 0);
    EXPECT_TRUE(list[0].Selected);
    list.SelectOnly(2);
    // Records 1 and 2 are now both selected, and the lower index wins.
    list[1].Selected = true;
    EXPECT_EQ(list.SelectedIndex(), 1);
    EXPECT_FALSE(list[0].Selected);
    for (int32_t index : {-1, 3}) {
        list.SelectOnly(index);
        for (const VoPlacement& p : list)
            EXPECT_FALSE(p.Selected) << index;
    }
    VoPlacements empty;
    EXPECT_EQ(empty.SelectedIndex(), 0);
    // The index is 0 for an empty list too, so only the null pointer tells that there is no
    // placement.
    EXPECT_EQ(empty.SelectedPlacement(), nullptr);
    // The loop above left nothing selected, so this falls back to the first placement.
    EXPECT_EQ(list.SelectedPlacement(), &list[0]);
}

TEST(Placements, CopiesCloneSettingsAndAssignmentKeepsOwn) {
    VoPlacement a;
    auto* aux = new TestAuxData();
    aux->value = 7;
    a.auxData = VoSmartPtr<VoAuxiliaryData>(aux);
    a.Selected = true;
    VoPlacement b(a);
    ASSERT_TRUE(b.auxData);
    EXPECT_NE(b.auxData.Get(), a.auxData.Get());
    EXPECT_EQ(dynamic_cast<TestAuxData*>(b.auxData.Get())->value, 7);
    EXPECT_TRUE(b.Selected);
    VoPlacement plain;
    b = plain;
    ASSERT_TRUE(b.auxData) << "a source without settings keeps the target's";
    EXPECT_TRUE(b.Selected) << "Selected is not assigned";
    // Moving placements in the list keeps each one's settings with it.
    VoPlacements list;
    list.push_back(a);
    // The new record has no settings and takes index 0, while the one with value 7 moves to index
    // 1.
    list.insert(list.begin(), VoPlacement());
    ASSERT_TRUE(list[1].auxData);
    EXPECT_EQ(dynamic_cast<TestAuxData*>(list[1].auxData.Get())->value, 7);
}

TEST(Placements, ListRoundTripsThroughText) {
    if (!ModuleInit::HasRun()) ModuleInit::RunAll();
    VoPlacementsMember out(nullptr, "Placements");
    out.Get() = ThreePlacements();
    out.Get()[1].auxData = VoSmartPtr<VoAuxiliaryData>(VoGenericAuxData::NewInstance());
    out.Get()[1].transform.Center = VoDPoint2d(12, 34);
    out.Get()[2].Selected = true;
    auto s = EmptyTextStream();
    out.Write(*s);
    const std::string text = Contents(*s);
    EXPECT_NE(text.find("VoGenericAuxData"), std::string::npos) << text;
    // Back to the start, where ReadString takes off the list's name: Read on the member expects
    // the stream to stand at the block that follows it.
    s->SetPosition(0);
    s->ReadString();
    VoPlacementsMember in(nullptr, "Placements");
    in.Read(*s);
    ASSERT_EQ(in.Get().size(), 3u) << text;
    EXPECT_FALSE(in.Get()[0].auxData);
    ASSERT_TRUE(in.Get()[1].auxData) << text;
    EXPECT_EQ(in.Get()[1].auxData->ClassName(), "VoGenericAuxData");
    EXPECT_EQ(in.Get()[1].transform.Center.x, 12);
    EXPECT_EQ(in.Get()[1].transform.Center.y, 34);
    EXPECT_TRUE(in.Get()[2].Selected);
    EXPECT_FALSE(in.Get()[1].Selected);

    // Empty: nothing written; an empty block reads as an empty list.
    VoPlacementsMember none(nullptr, "Placements");
    auto e = EmptyTextStream();
    none.Write(*e);
    EXPECT_TRUE(Contents(*e).empty());
    auto block = TextStream("{ }");
    in.Read(*block);
    EXPECT_TRUE(in.Get().empty());
    // Cut short: reading stops at the end of the data.
    auto cut = TextStream(text.substr(text.find('{'), text.size() / 2));
    in.Read(*cut);
    // Only an upper bound, as the cut may fall inside a record; what counts is that Read returns.
    EXPECT_LE(in.Get().size(), 3u);
}

// Only the width doubles, so the centre goes from (100, 50) to (200, 50) in both cases. The scale
// follows each axis, giving 200 and 100, unless uniform is set; then both axes stay at 100 here.
TEST(Placements, RescaleAllByMode) {
    struct Case {
        bool uniform;
        double sizeX;
    } cases[] = {{false, 200}, {true, 100}};
    for (const Case& c : cases) {
        VoPlacements list = ThreePlacements();
        list[0].transform.Center = VoDPoint2d(100, 50);
        list[0].transform.Scale = VoDPoint2d(100, 100);
        list.RescaleAll(VoDPoint2d(1280, 480), VoDPoint2d(640, 480), 'E', c.uniform);
        EXPECT_DOUBLE_EQ(list[0].transform.Center.x, 200) << c.uniform;
        EXPECT_DOUBLE_EQ(list[0].transform.Center.y, 50) << c.uniform;
        EXPECT_DOUBLE_EQ(list[0].transform.Scale.x, c.sizeX) << c.uniform;
        EXPECT_DOUBLE_EQ(list[0].transform.Scale.y, 100) << c.uniform;
    }
}

}  // namespace

namespace {

TEST(Placements, OldStreamsAndTheIndexLimit) {
    if (!ModuleInit::HasRun()) ModuleInit::RunAll();
    // Version 1.0: the settings block follows the transform without a flag, and there is no Selected.
    auto old = TextStream("{ Center(1,2) Rotation(0) Scale(100,100) AuxData { VoGenericAuxData { } } }");
    // The version has to be set before reading, because ReadFrom chooses the layout by it.
    old->SetVersion(1.0f);
    VoPlacement p;
    // Set beforehand to show that reading resets it when the stream has no such entry.
    p.Selected = true;
    p.ReadFrom(*old);
    EXPECT_TRUE(p.auxData);
    EXPECT_FALSE(p.Selected);
    EXPECT_EQ(p.transform.Center.y, 2);

    VoPlacementsMember many(nullptr, "Placements");
    // Three more than the limit. The check at the end covers writing and reading together and does
    // not tell which of them drops the surplus.
    many.Get().resize(VoPlacements::kMaxPlacements + 3);
    auto s = EmptyTextStream();
    many.Write(*s);
    s->SetPosition(0);
    s->ReadString();
    VoPlacementsMember in(nullptr, "Placements");
    in.Read(*s);
    EXPECT_EQ(in.Get().size(), VoPlacements::kMaxPlacements);
}

}  // namespace
