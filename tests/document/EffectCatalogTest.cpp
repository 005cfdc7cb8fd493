// The prototype lists and the group names of the effect menus.
#include <gtest/gtest.h>

#include <string>

#include "core/settings/VoGlobals.h"
#include "document/catalog/VoEffectCatalog.h"
#include "document/layers/VoImageLayer.h"
#include "os/testing_files.h"

namespace {

// A prototype of fixed names.
class NamedEffect : public VoEffectLayer {
public:
    // The class checks further down look for this exact text, so the two must change together.
    VO_CLASS_NAME("VoNamedTestEffect")
    NamedEffect(VoString name, VoString group) : name_(std::move(name)), group_(std::move(group)) {}
    VoString GetDisplayName() override { return name_; }
    VoString GetGroupName() override { return group_; }

private:
    VoString name_;
    VoString group_;
};

// A prototype reading its panel from the file of that name.
class PanelledEffect : public VoEffectLayer {
public:
    VO_CLASS_NAME("VoPanelledTestEffect")
    explicit PanelledEffect(const VoString& panel) { SetPanelFileName(panel); }
};

// The smart pointer adopts the reference that a new object starts with, leaving the count at 1.
// The reference count check in the class test relies on that.
VoSmartPtr<VoEffectLayer> Named(const VoString& name, const VoString& group = "G") {
    return VoSmartPtr<VoEffectLayer>(new NamedEffect(name, group));
}

}  // namespace

TEST(EffectCatalog, GroupNamesAreCollectedSortedAndOnce) {
    VoEffectPrototypeList list{Named("x", "B"), Named("y", "A"), Named("z", "B")};
    // The old entry must disappear, which shows that collecting replaces the list instead of
    // adding to it.
    VoGroupNameList names{"stale"};
    CollectEffectGroupNames(list, names);
    EXPECT_EQ(names, (VoGroupNameList{"A", "B"}));
    InsertUniqueSorted(names, "A");
    EXPECT_EQ(names, (VoGroupNameList{"A", "B"}));
    InsertUniqueSorted(names, "C");
    // "AB" lands before "A", because a name sorts after the longer names that begin with it.
    InsertUniqueSorted(names, "AB");
    EXPECT_EQ(names, (VoGroupNameList{"AB", "A", "B", "C"}));
}

// Both insertion orders are tried, since the new name is the shorter one in the first case and the
// longer one in the second.
TEST(EffectCatalog, PrefixSortsAfterItsExtensionEitherWay) {
    VoGroupNameList longerHeld{"Glows"};
    InsertUniqueSorted(longerHeld, "Glow");
    EXPECT_EQ(longerHeld, (VoGroupNameList{"Glows", "Glow"}));
    VoGroupNameList shorterHeld{"Glow"};
    InsertUniqueSorted(shorterHeld, "Glows");
    EXPECT_EQ(shorterHeld, (VoGroupNameList{"Glows", "Glow"}));
    // Bytes compare signed: a byte of 0xE9 sorts before plain letters.
    VoGroupNameList accented{"Zebra"};
    // As a signed byte 0xE9 is -23, below 'Z' at 90. The letter t is no hex digit, so it ends the
    // first escape.
    InsertUniqueSorted(accented, "\xE9t\xE9");
    EXPECT_EQ(accented.front(), "\xE9t\xE9");
}

TEST(EffectCatalog, SortByDisplayNameIsStableAndFindTakesTheFirst) {
    VoSmartPtr<VoEffectLayer> first = Named("Mist");
    VoSmartPtr<VoEffectLayer> second = Named("Mist");
    VoEffectPrototypeList list{Named("Rainbow"), first, Named("Flare"), second, Named("Haze")};
    SortEffectsByName(list);
    ASSERT_EQ(list.size(), 5u);
    std::string order;
    for (auto& p : list)
        order += p->GetDisplayName() + " ";
    EXPECT_EQ(order, "Flare Haze Mist Mist Rainbow ");
    // The two entries have equal names, so only their addresses can show that sorting kept their
    // order.
    EXPECT_EQ(list[2].Get(), first.Get());
    EXPECT_EQ(list[3].Get(), second.Get());
    EXPECT_EQ(FindEffectByName(list, "Mist"), first.Get());
    // The name must match in full: neither a shortened name nor one with a trailing space finds
    // the entry.
    EXPECT_EQ(FindEffectByName(list, "Mis"), nullptr);
    EXPECT_EQ(FindEffectByName(list, "Mist "), nullptr);
}

TEST(EffectCatalog, ListsKnowTheirClasses) {
    EXPECT_TRUE(FilterPrototypes().empty());
    CollectEffectGroupNames(FilterPrototypes(), FilterGroupNames());
    EXPECT_TRUE(FilterGroupNames().empty());

    VoImageLayer image;
    EXPECT_FALSE(IsPrototypeClassRegistered(image.ClassName()));
    EXPECT_FALSE(IsPrototypeClassRegistered("VoNamedTestEffect"));
    VoSmartPtr<VoEffectLayer> prototype = Named("Adjust");
    // This list is shared by the whole program, so the entry stays until the list is cleared at
    // the end of the test.
    AddPrototype(SpecialLayerPrototypes(), prototype.Get());
    EXPECT_EQ(prototype->GetRefCount(), 2u);
    EXPECT_TRUE(IsPrototypeClassRegistered("VoNamedTestEffect"));
    // The class is known through the special layers alone; the effect list must not report it.
    EXPECT_FALSE(PrototypeListHasClass(EffectPrototypes(), "VoNamedTestEffect"));
    EXPECT_FALSE(IsPrototypeClassRegistered("VoNamedTestEffec"));
    SpecialLayerPrototypes().clear();
    EXPECT_FALSE(IsPrototypeClassRegistered("VoNamedTestEffect"));
}

// A kind is offered only when its panel file is in the panel folder below the settings' folder or the
// program's (the tests' own program has the shipped run-time files beside it).
TEST(EffectCatalog, AKindIsOfferedOnlyWithItsPanelFile) {
    // Letter case does not matter, while an empty name and a name that leads to a folder are
    // refused. Settings.iqu is the one file written to the temporary folder, so Haze.iqu has to be
    // found beside the program.
    const struct {
        const char* panel;
        bool offered;
    } cases[] = {{"Haze.iqu", true}, {"haze.IQU", true},    {"Missing.iqu", false},
                 {"", false},        {"..\\Panels", false}, {"Settings.iqu", true}};
    os::testing::TempFolder temp;
    temp.WriteFile("App/Styles/Panels/Settings.iqu", "IQUI \"x\" Version(1.31)\r\nEND");
    VoGlobals::SetPrimary(new VoGlobals());  // adopts the reference
    // The trailing backslash matters because the base folder is used as a prefix for the paths
    // below it.
    VoGlobals::Get()->GetBaseFolder() = temp.Internal("App") + "\\";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.panel);
        VoSmartPtr<VoEffectLayer> prototype(new PanelledEffect(c.panel));
        EXPECT_EQ(EffectInterfaceFileExists(*prototype), c.offered);
        VoEffectPrototypeList list;
        AddOfferedPrototype(list, prototype.Get());
        EXPECT_EQ(list.size(), c.offered ? 1u : 0u);
    }
    // Drops the settings before the temporary folder goes away, so later tests do not look for
    // panels there.
    VoGlobals::SetPrimary(nullptr);
}
