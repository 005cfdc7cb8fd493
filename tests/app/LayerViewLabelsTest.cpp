// The palette's filters and orders: keywords and colour groups hide rows, the sort orders rearrange the
// top-level rows, keyword lists merge, groups of one label go; and what the palette and the document
// keep of it in their streams.
#include <gtest/gtest.h>

#include "LayerViewTestSupport.h"
#include "core/streaming/VoMemoryStream.h"
#include "core/streaming/VoParserText.h"
#include "document/messages/DocumentMessages.h"
#include "ui/ActionRecorder.h"

namespace layerview_test {
namespace {

// Labels hold four 16-bit channels. Where a test needs a second red that differs only in alpha, it
// uses alpha 1000: the colour filter and sort order 2 take both for the same red, while removing
// and collecting a colour tell them apart.
constexpr PxRgba64 kLabelRed(65535, 0, 0, 65535);
constexpr PxRgba64 kGreen(0, 65535, 0, 65535);
constexpr PxRgba64 kLabelBlue(0, 0, 65535, 65535);

// The palette exists before the layers do. A test adds its layers, calls Open() to have rows built
// from them, then compares row names from the top with the expected order. Settings made before
// Open() take effect in that first build.
class LayerViewLabelsTest : public LayerViewTest {
protected:
    void SetUp() override {
        LayerViewTest::SetUp();
        MakePalette();
    }
    // The keyword is stored as the layer's note, which is what the palette matches its keyword
    // list against. Leaving out the colour gives a layer that belongs to none of the tests' colour
    // groups.
    VoLayer* Labelled(const std::string& name, const std::string& keyword, PxRgba64 colour = {},
                      VoLayer* parent = nullptr) {
        VoLayer* layer = Add(name, parent);
        layer->SetNote(keyword);
        layer->SetColorLabel(colour);
        return layer;
    }
    // The names of every row, top-level rows from the top, each followed by its child rows.
    std::vector<std::string> AllNames() const {
        std::vector<std::string> names;
        // Rows are stored from the bottom up, so each list is walked backwards to read from the
        // top. The lambda is held in a std::function because it calls itself for the child rows.
        std::function<void(const VoLayerViewItemList&)> walk = [&](const VoLayerViewItemList& rows) {
            for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
                names.push_back((*it)->GetLayerName());
                walk((*it)->ChildItemsRef());
            }
        };
        walk(palette->Rows());
        return names;
    }
};

// Keywords match with their case: hiding "Water" takes that layer away but leaves the one labelled
// "water". The sub-layer "ripple" has no keyword of its own and goes only because its parent is
// hidden.
TEST_F(LayerViewLabelsTest, KeywordsAndColourGroupsHideRowsAndTheirSubLayers) {
    VoLayer* water = Labelled("Water", "Water");
    Labelled("ripple", "", {}, water);
    Labelled("water", "water");
    Labelled("sky", "Sky");
    Labelled("plain", "");
    Labelled("red", "", PxRgba64(65535, 0, 0, 1000));
    Labelled("red2", "", kLabelRed);
    Labelled("green", "", kGreen);
    // Expanded, so that the missing "ripple" row cannot be put down to a collapsed parent.
    water->SetExpanded(true);
    document->SetKeywords({{"Sky", true}, {"Water", false}});
    struct Case {
        const char* what;
        std::vector<uint8_t> shown;  // red, green
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"every colour shown", {1, 1}, {"green", "red2", "red", "plain", "sky", "water"}},
        // The alpha of a label plays no part in the filter.
        {"red hidden", {0, 1}, {"green", "plain", "sky", "water"}},
        {"both hidden", {0, 0}, {"plain", "sky", "water"}},
    };
    // The red group has alpha 0, while the two red layers have 1000 and 65535; both must still
    // match it.
    palette->SetColorGroups({PxRgba64(65535, 0, 0, 0), kGreen});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Flags pair with the groups by index, so {0, 1} hides red and keeps green. Layers without
        // a label stay in all three cases.
        palette->SetColorGroupShownFlags(c.shown);
        Open();
        EXPECT_EQ(AllNames(), c.names);
    }
    // An empty colour list shows every colour.
    palette->SetColorGroups({});
    // The flags last set hid both colours, yet with no groups left they hide nothing. The six rows
    // are the four unlabelled or coloured top layers plus "sky" and "water"; "Water" and "ripple"
    // stay hidden by keyword.
    SendZeroAction(layerview_msg::kRefresh);
    EXPECT_EQ(AllNames().size(), 6u);
}

// Order 1 is document order, with the layer added last on top; the unknown order 7 gives the same
// rows. Order 2 stacks the groups from the bottom up in list order: red gives b with c above it,
// then green puts a on top. With no groups, order 2 shows no rows.
TEST_F(LayerViewLabelsTest, SortOrdersRearrangeTheTopLevelRows) {
    Labelled("b", "y", kLabelRed);
    Labelled("A", "", kLabelBlue);
    Labelled("a", "x", kGreen);
    Labelled("c", "", PxRgba64(65535, 0, 0, 1000));
    Open();
    struct Case {
        uint8_t order;
        std::vector<PxRgba64> groups;
        std::vector<std::string> fromTop;
    };
    const Case cases[] = {
        {1, {}, {"c", "a", "A", "b"}},
        // Red rows below the green ones; blue is not listed and not shown.
        {2, {kLabelRed, kGreen}, {"a", "c", "b"}},
        // A colour listed twice shows its rows once.
        {2, {kLabelRed, kGreen, kLabelRed}, {"a", "c", "b"}},
        {2, {}, {}},
        // Byte order: capitals first.
        {3, {}, {"A", "a", "b", "c"}},
        // Layers without a keyword on top.
        {4, {}, {"c", "A", "a", "b"}},
        {7, {}, {"c", "a", "A", "b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.order) << " with " << c.groups.size() << " groups");
        palette->SetColorGroups(c.groups);
        palette->SetSortOrder(c.order);
        // Consecutive cases under order 2 change only the groups, and setting an order already in
        // force does not rebuild, so each case asks for a rebuild itself.
        SendZeroAction(layerview_msg::kRefresh);
        EXPECT_EQ(NamesFromTop(), c.fromTop);
        // The document stores the number as given, even 7, which sorts like 1.
        EXPECT_EQ(document->GetSortOrder(), c.order);
    }
}

TEST_F(LayerViewLabelsTest, SettingTheCurrentSortOrderDoesNotRebuild) {
    Labelled("a", "");
    Open();
    // Made after Open(), so the rebuild from opening is not counted. The running total is 0 for
    // the unchanged order, 1 after order 3, and 3 after both preview toggles.
    ui_test::ActionRecorder rebuilt({kPaletteZero});
    palette->SetSortOrder(1);
    EXPECT_EQ(rebuilt.Count(kPaletteZero), 0u);
    palette->SetSortOrder(3);
    EXPECT_EQ(rebuilt.Count(kPaletteZero), 1u);
    // Toggling the previews twice rebuilds twice and leaves the document's value.
    palette->ToggleShowPreviews();
    EXPECT_TRUE(document->GetShowPreviews());
    palette->ToggleShowPreviews();
    EXPECT_FALSE(document->GetShowPreviews());
    EXPECT_EQ(rebuilt.Count(kPaletteZero), 3u);
}

// Removal reaches into groups: of twenty sub-layers the ten odd ones are red and go. "faint"
// shares red's colour channels but has alpha 1000, so it stays.
TEST_F(LayerViewLabelsTest, RemovingAColourGroupComparesAllFourChannels) {
    VoLayer* group = Add("G", nullptr, kLayerKindGroup);
    for (int i = 0; i < 20; ++i)
        Labelled("s" + std::to_string(i), "", i % 2 ? kLabelRed : kGreen, group);
    Labelled("faint", "", PxRgba64(65535, 0, 0, 1000));
    Labelled("red", "", kLabelRed);
    group->SetExpanded(true);
    Open();
    palette->RemoveColorGroup(kLabelRed);
    EXPECT_EQ(NamesFromTop(), (std::vector<std::string>{"faint", "G"}));
    EXPECT_EQ(group->SubLayers().size(), 10u);
    for (const VoLayerPtr& sub : group->SubLayers())
        EXPECT_EQ(sub->GetColorLabel(), kGreen);
    EXPECT_EQ(document->Layers()->SubLayers().size(), 2u);
    // Collecting compares all four channels too, on the top-level rows only.
    const VoLayerList faint = palette->CollectColorLabelLayers(PxRgba64(65535, 0, 0, 1000));
    ASSERT_EQ(faint.size(), 1u);
    EXPECT_EQ(faint[0].Get(), layers["faint"]);
    // Ten green layers are still inside G, but collecting does not look below the top level.
    EXPECT_TRUE(palette->CollectColorLabelLayers(kGreen).empty());
}

// Here the layers themselves are deleted, at the top level and inside groups, whereas merging
// keyword lists only clears the keyword. The whole word must match, so "Skyline" survives the
// removal of "Sky".
TEST_F(LayerViewLabelsTest, RemovingAKeywordGroupTakesItsLayers) {
    VoLayer* group = Add("G", nullptr, kLayerKindGroup);
    Labelled("inner", "Sky", {}, group);
    Labelled("keep", "Skyline", {}, group);
    Labelled("top", "Sky");
    Open();
    palette->RemoveKeyWordGroup("Sky");
    EXPECT_EQ(NamesFromTop(), (std::vector<std::string>{"G"}));
    ASSERT_EQ(group->SubLayers().size(), 1u);
    EXPECT_EQ(group->SubLayers()[0]->NameRef(), "keep");
}

TEST_F(LayerViewLabelsTest, MergingKeywordListsKeepsTheNewListsWords) {
    struct Case {
        const char* what;
        // A word in both lists keeps the palette's flag: A stays true although the incoming list
        // says false.
        VoKeywordList palette, incoming, result;
    };
    const Case cases[] = {
        {"B and C go, also when they follow each other",
         {{"A", true}, {"B", true}, {"C", true}},
         {{"A", true}},
         {{"A", true}}},
        {"D joins with its own flag",
         {{"A", true}},
         {{"A", false}, {"D", false}},
         {{"A", true}, {"D", false}}},
        {"an empty list clears all", {{"A", true}, {"B", true}}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The map still names the previous case's layers, so it is emptied along with the document
        // that held them.
        layers.clear();
        document = VoSmartPtr<VoDocument>(new VoDocument());
        VoLayer* group = Add("G", nullptr, kLayerKindGroup);
        Labelled("b", "B", {}, group);
        Labelled("c", "C");
        Labelled("a", "A");
        document->SetKeywords(c.palette);
        Open();
        palette->MergeKeyWords(c.incoming);
        EXPECT_EQ(palette->GetKeyWords(), c.result);
        VoKeywordList stored;
        // The merged list must reach the document too, not just the palette.
        document->GetKeywords(stored);
        EXPECT_EQ(stored, c.result);
        // A keyword goes from the layers only when the palette listed it and the new list does not.
        auto kept = [&](const std::string& keyword) {
            auto listed = [&](const VoKeywordList& list) {
                for (const VoKeyword& k : list)
                    if (k.text == keyword) return true;
                return false;
            };
            // In the first case B was listed and is gone from the result, so its layer loses the
            // keyword. In the second case the palette never listed C, so that layer keeps it
            // although the result lacks C as well.
            return !listed(c.palette) || listed(c.result);
        };
        EXPECT_EQ(layers["b"]->NoteRef(), kept("B") ? "B" : "");
        EXPECT_EQ(layers["c"]->NoteRef(), kept("C") ? "C" : "");
        EXPECT_EQ(layers["a"]->NoteRef(), kept("A") ? "A" : "");
    }
}

TEST_F(LayerViewLabelsTest, TheKeywordChangeResortsOnlyWhenSortingByText) {
    Labelled("b", "");
    Labelled("a", "");
    Open();
    ui_test::ActionRecorder rebuilt({kPaletteZero});
    Row("a")->SetKeyword("K", true);
    Row("a")->SetColorLabel(kLabelRed, true);
    EXPECT_EQ(rebuilt.Count(kPaletteZero), 0u);
    EXPECT_EQ(layers["a"]->GetColorLabel(), kLabelRed);
    // Sorting by name puts "a" above "b". The rename to "z" leaves it on top until the keyword
    // change sorts again and moves it below.
    palette->SetSortOrder(3);
    // Renaming never re-sorts; a keyword does under the orders 3 and 4, a colour under 2.
    Row("a")->SetLayerName("z");
    layers["z"] = layers["a"];
    EXPECT_EQ(NamesFromTop(), (std::vector<std::string>{"z", "b"}));
    Row("z")->SetKeyword("L", true);
    EXPECT_EQ(NamesFromTop(), (std::vector<std::string>{"b", "z"}));
    palette->SetColorGroups({kLabelRed, kGreen});
    palette->SetSortOrder(2);
    // Counted only now, because the two settings above may rebuild as well; the colour change
    // alone must add exactly one.
    const size_t before = rebuilt.Count(kPaletteZero);
    Row("z")->SetColorLabel(kGreen, true);
    EXPECT_EQ(rebuilt.Count(kPaletteZero), before + 1);
}

// --- streams

std::string Text(VoMemoryStream& stream) {
    // The length comes from the stream, so the data needs no terminating zero.
    return std::string(reinterpret_cast<const char*>(stream.Data()), stream.GetLength());
}

TEST_F(LayerViewLabelsTest, OldStreamsCarryTheSelectionColourAndTheColourGroups) {
    palette->SetColorGroups({PxRgba64(65535, 1, 2, 7), PxRgba64(3, 32767, 65535, 0)});
    // One version on each side of 1.0: the newer text must contain "ZeroType" and no "R(", the
    // older one must contain "R(".
    for (float version : {1.31f, 0.9f}) {
        SCOPED_TRACE(version);
        VoMemoryStream stream;
        stream.Open();
        UseTextEncoding(stream);
        stream.SetVersion(version);
        palette->WriteTo(stream);
        const std::string text = Text(stream);
        if (version >= 1.0f) EXPECT_NE(text.find("ZeroType"), std::string::npos);
        EXPECT_EQ(text.find("R("), version >= 1.0f ? std::string::npos : text.find("R("));
        if (version < 1.0f) EXPECT_NE(text.find("R("), std::string::npos);
    }
    VoMemoryStream stream;
    stream.Open();
    UseTextEncoding(stream);
    palette->WriteLegacyExtras(stream);
    // Writing leaves the position at the end, so the stream is rewound before it is read.
    stream.SetPosition(0);
    VoSmartPtr<VoLayerView> read(new VoLayerView());
    read->ReadLegacyExtras(stream);
    const PxRgba64 c = read->GetSelectionColor();
    EXPECT_EQ(c.r, 65535);
    EXPECT_EQ(c.g, 65535);
    // Blue and alpha may come back one lower, as the channels pass through the text as fractions
    // and are scaled up again.
    EXPECT_TRUE(c.b == 32767 || c.b == 32766) << c.b;
    EXPECT_TRUE(c.a == 55704 || c.a == 55703) << c.a;
    // The alpha of a group is not kept: 7 and 0 both come back as 65535. Each group read is marked
    // as shown.
    EXPECT_EQ(read->GetColorGroups(), (VoLayerView::VoColorGroupList{PxRgba64(65535, 1, 2, 65535),
                                                                     PxRgba64(3, 32767, 65535, 65535)}));
    EXPECT_EQ(read->GetColorGroupShownFlags(), (VoLayerView::VoShownFlags{1, 1}));
}

// The text holds four numbers for the selection colour, a group count, then three numbers per
// group. A count of 32000 followed by six numbers gives two groups, a negative count gives none,
// and text that ends within the colour gives none.
TEST_F(LayerViewLabelsTest, DamagedColourGroupCountsReadNoMoreThanIsThere) {
    struct Case {
        const char* text;
        size_t groups;
    };
    const Case cases[] = {
        {"1 1 0.5 1 -5 1 2 3", 0},
        {"1 1 0.5 1 32000 1 2 3 4 5 6", 2},
        {"1 1 0.5 1 2 1 2 3", 1},
        {"1 1", 0},
        {"", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        VoMemoryStream stream;
        ui_test::OpenTextStream(stream, c.text, 0.9f);
        VoSmartPtr<VoLayerView> read(new VoLayerView());
        read->ReadLegacyExtras(stream);
        EXPECT_EQ(read->GetColorGroups().size(), c.groups);
        // Flags are looked up by group index, so both lists must have the same length even after a
        // damaged read.
        EXPECT_EQ(read->GetColorGroupShownFlags().size(), c.groups);
    }
}

// Only the document is streamed, so each palette setter must already have passed its value on to
// it. The keywords must return in the same order with their flags, in binary and in text.
TEST_F(LayerViewLabelsTest, TheDocumentKeepsThePalettesSettingsThroughItsFile) {
    Labelled("a", "Sky");
    Open();
    palette->SetKeyWords({{"Sky", true}, {"Sea", false}});
    palette->SetSortOrder(4);
    palette->ToggleShowPreviews();
    for (bool text : {false, true}) {
        SCOPED_TRACE(text ? "text" : "binary");
        VoSmartPtr<VoStreamable> object = RoundTrip(*document, text);
        auto* read = dynamic_cast<VoDocument*>(object.Get());
        ASSERT_TRUE(read);
        VoKeywordList keywords;
        read->GetKeywords(keywords);
        EXPECT_EQ(keywords, (VoKeywordList{{"Sky", true}, {"Sea", false}}));
        EXPECT_EQ(read->GetSortOrder(), 4);
        EXPECT_TRUE(read->GetShowPreviews());
    }
}

}  // namespace
}  // namespace layerview_test
