// The two row controls of the document actions, headless: the special menu's items and drop-down
// height, and where the image-source button opens the image chooser.
#include <gtest/gtest.h>

#include "app/docactions/VoSourceButton.h"
#include "app/docactions/VoSpecialMenu.h"
#include "core/registry/ClassRegistry.h"
#include "document/catalog/VoEffectCatalog.h"
#include "document/layers/VoEffectLayer.h"
#include "ui/MenuTestSupport.h"
#include "ui/controls/brush/VoSelectImageMenu.h"

namespace {

using ui_test::Id;

class VoNamedSpecialLayer : public VoEffectLayer {
public:
    VO_CLASS_NAME("VoNamedSpecialLayer")
    VoString GetDisplayName() override { return name; }
    VoString name;
};

// Ends with a line break, so each layout written below adds its root object directly after it and
// closes with END.
const char* const kWidgetLayoutHeader = "IQUI \"Automatically streamed interface layout\" Version(1.31)\n";

// Swaps the program-wide list of special layer prototypes for an empty one during each test, so
// the menu's items come only from what the test adds through AddSpecial.
class SpecialMenuTest : public ui_test::MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        // The copy has to be taken before the clear, because SpecialLayerPrototypes() gives access
        // to the shared list itself; TearDown assigns the copy back for the tests that follow.
        saved = SpecialLayerPrototypes();
        SpecialLayerPrototypes().clear();
        Globals().SetAppWindow(app.Get());
    }
    void TearDown() override {
        SpecialLayerPrototypes() = saved;
        Globals().SetAppWindow(nullptr);
        MenuFixture::TearDown();
    }
    void AddSpecial(const char* name) {
        VoSmartPtr<VoNamedSpecialLayer> layer(new VoNamedSpecialLayer());
        layer->name = name;
        SpecialLayerPrototypes().push_back(VoSmartPtr<VoEffectLayer>(layer));
    }
    // Writes the layout a menu item is read from. Its y becomes the top of the first item, and its
    // height of 20 is the step to the next: y 4 gives tops 4, 24, 44.
    void ItemFileAt(int y) {
        temp.WriteFile("Styles/Menus/SpecialMenuItem.iqu",
                       std::string(kWidgetLayoutHeader) + "VoMenuItem {Pos(6," + std::to_string(y) +
                           ") Size(178,20) DrawType(0) ActionType(EFFE) ActionID(1)}\nEND\n");
    }
    // Reads a menu with its list view inside. Without content the CONT view is left out, which
    // leaves the list view itself as the only holder for the items.
    VoSmartPtr<VoSpecialMenu> ReadMenu(bool withContent = true) {
        return Read<VoSpecialMenu>(
            "{ PaneID(SPCM) Size(60,20) DrawType(0) SubViews { VoMenuView {PaneID(mMVW) Size(190,50) "
            "DrawType(0) "
            "ItemHeight(20) Insets1(0,4) Insets2(0,4) " +
            std::string(withContent
                            ? "SubViews { VoView {PaneID(CONT) Pos(6,0) Size(178,50) DrawType(0) Resize(3)} }"
                            : "") +
            "} } }");
    }
    // The tops come in subview order, so comparing them checks the order of the items as well as
    // their places.
    static std::vector<int> ItemTops(VoView& holder) {
        std::vector<int> tops;
        for (const auto& item : holder.SubViews())
            tops.push_back(item->GetPosition().y);
        return tops;
    }

    VoEffectPrototypeList saved;
};

// The expected height is the first item's top plus 20 per item plus 41: 4 + 60 + 41 = 105 and 0 +
// 60 + 41 = 101. With no items the file's y does not count, and 41 alone remains.
TEST_F(SpecialMenuTest, ItemsStackFromTheFirstItemsPlaceAndTheListEnds41PixelsBelowThem) {
    const struct {
        int fileY;
        int count;
        std::vector<int> tops;
        int height;
    } cases[] = {
        {4, 3, {4, 24, 44}, 105},
        {0, 3, {0, 20, 40}, 101},
        {4, 0, {}, 41},
    };
    for (const auto& c : cases) {
        // All cases share one fixture, so without this clear the second case would start with the
        // three prototypes of the first.
        SpecialLayerPrototypes().clear();
        const char* names[] = {"Adjustment Layer", "Photo Layer", "Third"};
        for (int i = 0; i < c.count; ++i)
            AddSpecial(names[i]);
        ItemFileAt(c.fileY);
        VoSmartPtr<VoSpecialMenu> menu = ReadMenu();
        VoWin* list = menu->GetDropDown();
        ASSERT_TRUE(list);
        VoView* content = list->FindSubView(Id("CONT"));
        ASSERT_TRUE(content);
        EXPECT_EQ(ItemTops(*content), c.tops) << c.fileY;
        EXPECT_EQ(list->GetHeight(), c.height) << c.fileY;
        // The empty case has no front item to look at.
        if (c.count > 0) {
            auto* first = dynamic_cast<VoCtrl*>(content->SubViews().front().Get());
            ASSERT_TRUE(first);
            EXPECT_EQ(first->GetText(), "Adjustment Layer");
        }
    }
}

// Shown in a tall window, the list keeps the height it was built with.
TEST_F(SpecialMenuTest, ShowingTheListKeepsItsBuiltHeight) {
    AddSpecial("A");
    AddSpecial("B");
    AddSpecial("C");
    ItemFileAt(4);
    VoSmartPtr<VoSpecialMenu> menu = ReadMenu();
    VoWin* list = menu->GetDropDown();
    ASSERT_TRUE(list);
    list->SetPosition(VoPoint(10, 30), false);
    list->Show(false);
    // Three items from y 4, so 4 + 60 + 41, the same sum as in the stacking test.
    EXPECT_EQ(list->GetHeight(), 105);
}

// The items become direct subviews of the list, at the same tops they would have inside a content
// view.
TEST_F(SpecialMenuTest, AListWithoutContentViewTakesTheItemsItself) {
    AddSpecial("A");
    AddSpecial("B");
    ItemFileAt(4);
    VoSmartPtr<VoSpecialMenu> menu = ReadMenu(false);
    ASSERT_TRUE(menu->GetDropDown());
    EXPECT_EQ(ItemTops(*menu->GetDropDown()), (std::vector<int>{4, 24}));
}

// The file reads as a plain VoView instead of a menu item, so the one prototype yields no item and
// the list gets the height of an empty one.
TEST_F(SpecialMenuTest, AnItemFileOfAnotherKindGivesNoItems) {
    AddSpecial("A");
    temp.WriteFile("Styles/Menus/SpecialMenuItem.iqu",
                   std::string(kWidgetLayoutHeader) + "VoView {Size(10,10)}\nEND\n");
    VoSmartPtr<VoSpecialMenu> menu = ReadMenu();
    EXPECT_TRUE(menu->GetDropDown()->FindSubView(Id("CONT"))->SubViews().empty());
    EXPECT_EQ(menu->GetDropDown()->GetHeight(), 41);
}

// --- the image-source button

class SourceButtonTest : public SpecialMenuTest {
protected:
    void WriteChooser() {
        temp.WriteFile("Styles/Controls/SelectImageMenu.iqu",
                       std::string(kWidgetLayoutHeader) +
                           "VoSelectImageMenu {PaneID(SIMR) Size(190,1) DrawType(0) SubViews {\n"
                           " VoMenuView {PaneID(mMVW) Size(190,92) DrawType(0) ItemHeight(20) Insets1(0,4) "
                           "Insets2(0,4)}\n} }\nEND\n");
    }
    // The panel at (300, 40) of the window's root, the button at (100, 50) inside it.
    VoSmartPtr<VoSourceButton> PlaceButton() {
        // The button's position is relative to the panel and the panel's to the window, so the
        // nesting makes the chooser test add up both offsets.
        VoSmartPtr<VoView> panel = Read<VoView>("{ PaneID(PANL) Pos(300,40) Size(400,300) DrawType(0) }");
        app->AddSubView(panel);
        VoSmartPtr<VoSourceButton> button = Read<VoSourceButton>(
            "{ PaneID(SRCB) Pos(100,50) Size(20,20) DrawType(0) StartPoint(10,20) LayerType(LAYS) LayerID(7) "
            "ToolType(TOOL) ToolID(3) UseLayer(Y) }");
        panel->AddSubView(VoSmartPtr<VoView>(button));
        return button;
    }
    // Looks only at the window's direct subviews. The pointers are not owning and hold only as
    // long as the window keeps the choosers.
    std::vector<VoSelectImageMenu*> Choosers() const {
        std::vector<VoSelectImageMenu*> out;
        for (const auto& v : app->SubViews())
            if (auto* m = dynamic_cast<VoSelectImageMenu*>(v.Get())) out.push_back(m);
        return out;
    }
};

TEST_F(SourceButtonTest, AReleaseOpensTheChooserAtTheStartPointInWindowCoordinates) {
    WriteChooser();
    VoSmartPtr<VoSourceButton> button = PlaceButton();
    button->OnMouseUp(CP_Point(2, 2));
    ASSERT_EQ(Choosers().size(), 1u);
    VoSelectImageMenu* menu = Choosers().front();
    // Panel, button and StartPoint added up: 300 + 100 + 10 = 410 and 40 + 50 + 20 = 110. The
    // release point (2,2) plays no part.
    EXPECT_EQ(menu->GetPosition(), VoPoint(410, 110));
    EXPECT_EQ(menu->GetLayerActionType(), Id("LAYS"));
    EXPECT_EQ(menu->GetLayerActionID(), 7);
    EXPECT_EQ(menu->GetToolSelectType(), Id("TOOL"));
    EXPECT_EQ(menu->GetToolSelectID(), 3);
    EXPECT_TRUE(menu->GetShowLayers());
    // Right after the release the chooser is already in the window, but its shown flag is still
    // off.
    EXPECT_FALSE(menu->IsShownFlag());
    // A fresh chooser at every release.
    button->OnMouseUp(CP_Point(2, 2));
    // The first chooser is still in the window, so the second release adds to it rather than
    // replacing it.
    EXPECT_EQ(Choosers().size(), 2u);
}

// The first release finds no file, the second a file whose root is a plain VoView; the single
// check at the end covers both.
TEST_F(SourceButtonTest, AMissingOrForeignChooserFileOpensNothing) {
    VoSmartPtr<VoSourceButton> button = PlaceButton();
    button->OnMouseUp(CP_Point(2, 2));
    temp.WriteFile("Styles/Controls/SelectImageMenu.iqu",
                   std::string(kWidgetLayoutHeader) + "VoView {Size(10,10)}\nEND\n");
    button->OnMouseUp(CP_Point(2, 2));
    EXPECT_TRUE(Choosers().empty());
}

TEST_F(SourceButtonTest, ANewButtonStartsAtTheOriginAndCopiesKeepEveryMember) {
    VoSourceButton fresh;
    EXPECT_EQ(fresh.GetStartPoint(), VoPoint(0, 0));
    VoSmartPtr<VoSourceButton> button = PlaceButton();
    // Clone is held as a plain view, so the cast below also proves that the copy kept its class.
    VoSmartPtr<VoView> copy(button->Clone());
    auto* same = dynamic_cast<VoSourceButton*>(copy.Get());
    ASSERT_TRUE(same);
    EXPECT_EQ(same->GetStartPoint(), VoPoint(10, 20));
    EXPECT_EQ(same->GetLayerID(), 7u);
    EXPECT_EQ(same->GetToolType(), Id("TOOL"));
    EXPECT_TRUE(same->GetUseLayer());
}

}  // namespace
