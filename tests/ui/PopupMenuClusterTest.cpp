// The pop-up chooser: items stacked from their specifications, the list placed above a low menu and
// given its arrows when the items do not fit, items appended and cleared at run time (also by the two
// list actions), the specifications themselves, and layouts that lack parts.
#include <gtest/gtest.h>

#include "MenuTestSupport.h"
#include "core/actions/VoStringPairActionData.h"
#include "core/registry/ClassRegistry.h"
#include "core/strings/VoStringTable.h"
#include "support/ActionSpy.h"
#include "ui/menus/VoMenuItem.h"
#include "ui/menus/VoMenuItemSpec.h"
#include "ui/menus/VoPopupMenuCluster.h"
#include "ui/scroll/VoScrollerView.h"

using namespace ui_test;

namespace {

// The pairs of the items appended at run time, of the item a push-back action carries, of the list's
// push-back and clear actions, of the menu itself, and of the items the specifications name.
constexpr VoMessage kRedItem{FourCC("COLR"), 1};
constexpr VoMessage kGreenItem{FourCC("COLR"), 2};
constexpr VoMessage kPushedItem{FourCC("PUSH"), 7};
constexpr VoMessage kPushBack{FourCC("LIST"), 1};
constexpr VoMessage kClearList{FourCC("LIST"), 2};
constexpr VoMessage kClusterMenu{FourCC("CHSM"), 1};
constexpr VoMessage kSecondItem{FourCC("CHOS"), 2};
constexpr VoMessage kThirdItem{FourCC("CHOS"), 3};
constexpr VoMessage kLoneItem{FourCC("CHOS"), 9};

// A menu at (0, #MenuTop) of 100 x 20 with a 'PASS' control; its list of 120 x #ListHeight holds the two
// arrows, the scroller and, in the item container, the template item at (0, 4) of height 18.
const char* kLayout =
    "IQUI \"Automatically streamed interface layout\" Version(1.31)\r\n"
    "VoView {Size(120,20) DrawType(0) SubViews {\r\n"
    " VoMenu {PaneID(MENU) Pos(0,#MenuTop) Size(100,20) NoRelocation(1) ActionType(#MenuType) ActionID(1) "
    "SubViews {\r\n"
    "  VoPassToParentCtrl {PaneID(PASS) Pos(80,0) Size(20,20)}\r\n"
    "  VoMenuView {PaneID(mMVW) Size(120,#ListHeight) ItemHeight(18) SubViews {\r\n"
    "   VoMenuItem {PaneID(SCUP) Pos(0,0) Size(120,10)}\r\n"
    "   VoScrollerView {PaneID(SCRV) Pos(0,0) Size(120,40) ViewToScrollID(VtsC) SubViews {\r\n"
    "    VoView {PaneID(VtsC) Size(120,22) DrawType(0) SubViews {\r\n"
    "     VoMenuItem {PaneID(ITM1) Pos(0,4) Size(120,18) Font(\"Verdana\")} } } } }\r\n"
    "   VoMenuItem {PaneID(SCDN) Pos(0,50) Size(120,10)} } } } } } }\r\n"
    "END\r\n";
const char* kItem =
    "IQUI \"Automatically streamed interface layout\" Version(1.31)\r\n"
    "VoMenuItem {Size(120,18) Font(\"Verdana\") AuxString(\"from the file\")}\r\nEND\r\n";

class PopupMenuClusterTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        temp.WriteFile("Styles/Menus/Chooser.iqu", kLayout);
        temp.WriteFile("Styles/Menus/ChooserItem.iqu", kItem);
        VoStringTable& strings = Globals().GetStringTable();
        strings.Add(Id("CH01"), "Small");
        strings.Add(Id("CH02"), "Medium");
        strings.Add(Id("CH03"), "Large");
    }
    // A cluster at (x, y) of the window with the specifications and the layout's variables.
    VoSmartPtr<VoPopupMenuCluster> Cluster(const std::string& items, int menuTop = 0, int listHeight = 57,
                                           const std::string& extra = "", const std::string& menuType = "0") {
        VoSmartPtr<VoPopupMenuCluster> c = Read<VoPopupMenuCluster>(
            "{ Size(120,20) Include(\".\\Styles\\Menus\\Chooser.iqu\") "
            "ItemPath(\".\\Styles\\Menus\\ChooserItem.iqu\") "
            "Variables { MenuTop(" +
            std::to_string(menuTop) + ") ListHeight(" + std::to_string(listHeight) + ") MenuType(" +
            menuType + ") } " + extra + " Items { " + items + " } }");
        return c;
    }
    static std::string Spec(const char* type, int id, const char* name, const char* aux = "") {
        return std::string("VoMenuItemSpec { ActionType(") + type + ") ActionID(" + std::to_string(id) +
               ") NameID(" + name + ") AuxString(\"" + aux + "\") } ";
    }
    static std::string ThreeSpecs() {
        return Spec("CHOS", 1, "CH01", "s") + Spec("CHOS", 2, "CH02", "m") + Spec("CHOS", 3, "CH03", "l");
    }
    static std::vector<int32_t> Tops(const VoPopupMenuCluster& c) {
        std::vector<int32_t> y;
        for (const VoSmartPtr<VoView>& v : c.GetItemContainer()->SubViews())
            y.push_back(v->GetPosition().y);
        return y;
    }
};

TEST_F(PopupMenuClusterTest, ThreeSpecificationsStackUnderTheTemplateAndOverflowAListOf57) {
    VoSmartPtr<VoPopupMenuCluster> c = Cluster(ThreeSpecs(), 0, 57);
    ASSERT_NE(c->GetTemplateItem(), nullptr);
    EXPECT_TRUE(c->IsBuilt());
    EXPECT_EQ(Tops(*c), (std::vector<int32_t>{4, 22, 40}));
    std::vector<std::string> texts, aux, faces;
    for (const VoSmartPtr<VoView>& v : c->GetItemContainer()->SubViews()) {
        auto* item = dynamic_cast<VoMenuItem*>(v.Get());
        texts.push_back(item->GetText());
        aux.push_back(item->GetAuxString());
        faces.push_back(item->GetTextStyle().face);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"Small", "Medium", "Large"}));
    EXPECT_EQ(aux, (std::vector<std::string>{"s", "m", "l"}));
    // Items read from the item file are in Arial; the template keeps its face.
    EXPECT_EQ(faces, (std::vector<std::string>{"Verdana", "Arial", "Arial"}));
    // 57 < 58: the arrows show, the container holds the stack, the list takes scroller + arrows + 20.
    EXPECT_TRUE(c->GetScrollUp()->IsShownFlag());
    EXPECT_TRUE(c->GetScrollDown()->IsEnabled());
    EXPECT_EQ(c->GetItemContainer()->GetHeight(), 58);
    EXPECT_EQ(c->GetScroller()->GetPosition(), VoPoint(15, 10));
    EXPECT_EQ(c->GetList()->GetHeight(), 40 + 10 + 10 + 20);
    EXPECT_EQ(c->GetScrollDown()->GetPosition(), VoPoint(0, 60));
    // The menu has the cluster's size and the 'PASS' control its right edge.
    EXPECT_EQ(c->GetMenu()->GetWidth(), 120);
    EXPECT_EQ(c->GetMenu()->FindSubView(Id("PASS"))->GetPosition().x, 100);
    // 58 fits: the arrows go.
    VoSmartPtr<VoPopupMenuCluster> fits = Cluster(ThreeSpecs(), 0, 58);
    EXPECT_FALSE(fits->GetScrollUp()->IsShownFlag());
    EXPECT_FALSE(fits->GetScrollDown()->IsShownFlag());
    EXPECT_FALSE(fits->GetScrollUp()->IsEnabled());
    EXPECT_EQ(fits->GetList()->GetHeight(), 58);
    // One specification fills only the template.
    VoSmartPtr<VoPopupMenuCluster> one = Cluster(Spec("CHOS", 1, "CH01"), 0, 57);
    EXPECT_EQ(Tops(*one), (std::vector<int32_t>{4}));
    EXPECT_EQ(one->GetTemplateItem()->GetText(), "Small");
}

TEST_F(PopupMenuClusterTest, ALowMenuOpensItsListUpward) {
    // H = 600, half = 300.
    app->SetSize(CP_Size{1024, 601}, false, false);
    struct Case {
        int top, height;
        bool up;
    } cases[] = {{300, 58, false}, {520, 58, true}, {400, 150, false}, {400, 200, true}};
    for (const Case& k : cases) {
        VoSmartPtr<VoPopupMenuCluster> c = Cluster(ThreeSpecs(), k.top, k.height);
        if (k.up) {
            // 20 left of the menu's right edge (the menu took the cluster's width, 120), the list's
            // height above its top.
            EXPECT_EQ(c->GetList()->GetPosition(), VoPoint(120 - 20, k.top - k.height))
                << k.top << " " << k.height;
        } else {
            EXPECT_EQ(c->GetList()->GetPosition(), VoPoint(0, 0)) << k.top << " " << k.height;
        }
    }
}

TEST_F(PopupMenuClusterTest, ItemsAreAppendedAndClearedAtRunTime) {
    VoSmartPtr<VoPopupMenuCluster> c = Cluster(ThreeSpecs(), 0, 200, "MenuBorder(3)");
    c->ClearItems(false);
    // The last-appended item is the free template again, at (0, 0); nothing shrinks.
    ASSERT_EQ(c->GetItemContainer()->CountSubViews(), 1u);
    VoMenuItem* tmpl = c->GetTemplateItem();
    EXPECT_EQ(tmpl->GetText(), "text");
    EXPECT_EQ(tmpl->GetID(), Id("ITM1"));
    EXPECT_EQ(tmpl->GetPosition(), VoPoint(0, 0));
    // The stack fitted the list, so the container kept the layout's 22 (0 + 18 + 3 is below it).
    EXPECT_EQ(c->GetItemContainer()->GetHeight(), 22);
    // The free template takes the first item, with no string-table text; the next is read and put
    // one row lower.
    c->AddItem("Red", kRedItem.type, kRedItem.id, false);
    EXPECT_EQ(tmpl->GetText(), "Red");
    EXPECT_EQ(tmpl->GetTextID(), 0u);
    EXPECT_EQ(tmpl->GetActionType(), kRedItem.type);
    c->AddItem("Green", kGreenItem.type, kGreenItem.id, true);
    ASSERT_EQ(c->GetItemContainer()->CountSubViews(), 2u);
    auto* green = dynamic_cast<VoMenuItem*>(c->GetItemContainer()->SubViews().back().Get());
    EXPECT_EQ(green->GetText(), "Green");
    EXPECT_EQ(green->GetPosition(), VoPoint(0, 18));
    EXPECT_EQ(green->GetAuxString(), "from the file");
    // 18 + 18 + 3: the container, the list and the scroller take that height.
    EXPECT_EQ(c->GetItemContainer()->GetHeight(), 39);
    EXPECT_EQ(c->GetScroller()->GetHeight(), 39);
    for (int i = 0; i < 3; ++i)
        c->AddItem("More", kRedItem.type, kGreenItem.id + 1 + i, false);
    EXPECT_EQ(c->GetItemContainer()->GetHeight(), 4 * 18 + 18 + 3);
    EXPECT_EQ(c->GetList()->GetHeight(), 93);
    c->RemoveAllItems(false);
    EXPECT_EQ(c->GetScroller()->CountSubViews(), 0u);
    EXPECT_EQ(c->GetScroller()->GetHeight(), 0);
}

TEST_F(PopupMenuClusterTest, ThePushBackAndClearActions) {
    VoSmartPtr<VoPopupMenuCluster> c = Cluster(Spec("CHOS", 1, "CH01"), 0, 200,
                                               "Actions { VoPushBackMenuAction { ActionType(LIST) "
                                               "ActionID(1) } VoClearMenuAction { ActionType(LIST) "
                                               "ActionID(2) } }");
    VoSmartPtr<VoPushBackMenuData> item(new VoPushBackMenuData("Pushed", kPushedItem.type, kPushedItem.id));
    VoActionHandler::Get().SendAction(kPushBack, item.Get());
    ASSERT_EQ(c->GetItemContainer()->CountSubViews(), 2u);
    EXPECT_EQ(dynamic_cast<VoMenuItem*>(c->GetItemContainer()->SubViews().back().Get())->GetText(), "Pushed");
    VoSmartPtr<VoStringActionData> other(new VoStringActionData("no"));
    VoActionHandler::Get().SendAction(kPushBack, other.Get());
    EXPECT_EQ(c->GetItemContainer()->CountSubViews(), 2u);
    VoActionHandler::Get().SendAction(kClearList, nullptr);
    EXPECT_EQ(c->GetItemContainer()->CountSubViews(), 1u);
    EXPECT_EQ(c->GetTemplateItem()->GetText(), "text");
    // Other targets: nothing.
    VoPushBackMenuAction push;
    push.Execute(nullptr, 0, 0, item.Get());
    VoClearMenuAction clear;
    clear.Execute(nullptr, 0, 0, nullptr);
}

TEST_F(PopupMenuClusterTest, SpecificationsReadTheirTextAndKeepToThemselves) {
    VoSmartPtr<VoPopupMenuCluster> c =
        Read<VoPopupMenuCluster>("{ Items { " + Spec("CHOS", 1, "CH02") + "VoView { } VoNoSuchClass { } " +
                                 Spec("CHOS", 2, "CH03") + "} }");
    ASSERT_EQ(c->Items().size(), 2u);
    EXPECT_EQ(c->Items()[0]->GetText(), "Medium");
    EXPECT_EQ(c->Items()[1]->GetText(), "Large");
    // Written, the text is left out; read back it comes from the string table again.
    const std::string written = Written(*c);
    EXPECT_EQ(written.find("Medium"), std::string::npos);
    VoSmartPtr<VoPopupMenuCluster> again = Read<VoPopupMenuCluster>(written);
    ASSERT_EQ(again->Items().size(), 2u);
    EXPECT_EQ(again->Items()[0]->GetText(), "Medium");
    VoSmartPtr<VoMenuItemSpec> copy(c->Items()[0]->Clone());
    copy->SetText("Changed");
    EXPECT_EQ(c->Items()[0]->GetText(), "Medium");
    EXPECT_EQ(copy->GetNameID(), Id("CH02"));
    // At their defaults a specification writes no member.
    VoSmartPtr<VoPopupMenuCluster> bare = Read<VoPopupMenuCluster>("{ Items { VoMenuItemSpec { } } }");
    EXPECT_EQ(bare->Items()[0]->GetText(), "");
    const std::string bareText = Written(*bare);
    EXPECT_EQ(bareText.find("ActionID"), std::string::npos);
}

TEST_F(PopupMenuClusterTest, LayoutsWithoutTheirPartsOrItemFileStopQuietly) {
    // No layout at all, then an item file that gives no item: the template alone is filled.
    VoSmartPtr<VoPopupMenuCluster> none = Read<VoPopupMenuCluster>("{ Items { " + ThreeSpecs() + "} }");
    EXPECT_EQ(none->GetMenu(), nullptr);
    none->AddItem("x", kLoneItem.type, kLoneItem.id, true);
    none->ClearItems(true);
    none->RemoveAllItems(true);
    VoSmartPtr<VoPopupMenuCluster> noFile =
        Cluster(ThreeSpecs(), 0, 57, "ItemPath(\".\\Styles\\Menus\\Missing.iqu\")");
    EXPECT_EQ(Tops(*noFile), (std::vector<int32_t>{4}));
    EXPECT_EQ(noFile->GetTemplateItem()->GetText(), "Small");
}

TEST_F(PopupMenuClusterTest, LegacyStreamsCarryTheItemsAfterThePath) {
    const std::string view =
        "Skin{ } Mask{ } 1 0 false true true CHSR 0 0 120 20 0 0 100 \"g\" 0 \"g\" 0 0 0 ClickMask{ } 2 0 "
        "\"g\" 0 ";
    // The cluster's path and no variables, then the chooser's fields.
    VoSmartPtr<VoPopupMenuCluster> c = Read<VoPopupMenuCluster>(
        view + "\"\" 0 false \"item.iqu\" 2 CHOS 1 \"One\" CHOS 2 \"Two\" END", 0.9f);
    ASSERT_EQ(c->Items().size(), 2u);
    EXPECT_EQ(c->Items()[1]->GetText(), "Two");
    EXPECT_EQ(c->Items()[1]->GetActionID(), 2);
}

// With "MultiActions" off one text action on the menu's own pair takes the chosen text.
TEST_F(PopupMenuClusterTest, OneTextActionOnTheMenusPairPutsTheChoiceAfterTheColon) {
    VoSmartPtr<VoPopupMenuCluster> c = Cluster(ThreeSpecs(), 0, 58, "MultiActions(false)", "CHSM");
    c->GetMenu()->SetText("Size: none", false);
    VoSmartPtr<VoStringPairActionData> chosen(new VoStringPairActionData("Large", "l", true));
    VoActionHandler::Get().SendAction(kClusterMenu, chosen.Get());
    EXPECT_EQ(c->GetMenu()->GetText(), "Size: Large");
    // The items' own pairs set nothing.
    VoActionHandler::Get().SendAction(kSecondItem, chosen.Get());
    EXPECT_EQ(c->GetMenu()->GetText(), "Size: Large");
}

TEST_F(PopupMenuClusterTest, TheChosenItemsTextShowsInTheTitle) {
    if (!ClassRegistry::Instance().Find("VoControlTextAction"))
        GTEST_SKIP() << "the control text action is not built yet";
    VoSmartPtr<VoPopupMenuCluster> c = Cluster(ThreeSpecs(), 0, 58);
    c->GetMenu()->SetText("Size: none", false);
    VoSmartPtr<VoStringPairActionData> chosen(new VoStringPairActionData("Large", "l", true));
    VoActionHandler::Get().SendAction(kThirdItem, chosen.Get());
    EXPECT_EQ(c->GetMenu()->GetText(), "Size: Large");
}

}  // namespace
