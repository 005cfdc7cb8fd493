// The prototype lists and the group names of the effect menus.
#include <gtest/gtest.h>

#include <string>

#include "document/catalog/VoEffectCatalog.h"
#include "document/layers/VoImageLayer.h"

namespace {

// A prototype of fixed names.
class NamedEffect : public VoEffectLayer {
public:
    VO_CLASS_NAME("VoNamedTestEffect")
    NamedEffect(VoString name, VoString group) : name_(std::move(name)), group_(std::move(group)) {}
    VoString GetDisplayName() override { return name_; }
    VoString GetGroupName() override { return group_; }

private:
    VoString name_;
    VoString group_;
};

VoSmartPtr<VoEffectLayer> Named(const VoString& name, const VoString& group = "G") {
    return VoSmartPtr<VoEffectLayer>(new NamedEffect(name, group));
}

}  // namespace

TEST(EffectCatalog, GroupNamesAreCollectedSortedAndOnce) {
    VoEffectPrototypeList list{Named("x", "B"), Named("y", "A"), Named("z", "B")};
    VoGroupNameList names{"stale"};
    CollectEffectGroupNames(list, names);
    EXPECT_EQ(names, (VoGroupNameList{"A", "B"}));
    InsertUniqueSorted(names, "A");
    EXPECT_EQ(names, (VoGroupNameList{"A", "B"}));
    InsertUniqueSorted(names, "C");
    InsertUniqueSorted(names, "AB");
    EXPECT_EQ(names, (VoGroupNameList{"AB", "A", "B", "C"}));
}

TEST(EffectCatalog, PrefixSortsAfterItsExtensionEitherWay) {
    VoGroupNameList longerHeld{"Glows"};
    InsertUniqueSorted(longerHeld, "Glow");
    EXPECT_EQ(longerHeld, (VoGroupNameList{"Glows", "Glow"}));
    VoGroupNameList shorterHeld{"Glow"};
    InsertUniqueSorted(shorterHeld, "Glows");
    EXPECT_EQ(shorterHeld, (VoGroupNameList{"Glows", "Glow"}));
    // Bytes compare signed: a byte of 0xE9 sorts before plain letters.
    VoGroupNameList accented{"Zebra"};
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
    EXPECT_EQ(list[2].Get(), first.Get());
    EXPECT_EQ(list[3].Get(), second.Get());
    EXPECT_EQ(FindEffectByName(list, "Mist"), first.Get());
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
    AddPrototype(SpecialLayerPrototypes(), prototype.Get());
    EXPECT_EQ(prototype->GetRefCount(), 2u);
    EXPECT_TRUE(IsPrototypeClassRegistered("VoNamedTestEffect"));
    EXPECT_FALSE(PrototypeListHasClass(EffectPrototypes(), "VoNamedTestEffect"));
    EXPECT_FALSE(IsPrototypeClassRegistered("VoNamedTestEffec"));
    SpecialLayerPrototypes().clear();
    EXPECT_FALSE(IsPrototypeClassRegistered("VoNamedTestEffect"));
}
