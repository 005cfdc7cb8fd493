// Drop-down menus over an application window, driven by injected input: reading with the shortcut
// column, placement, opening and closing, the release that closes the chain before the item's pair,
// sub-menus on hover, the fit on showing, copying and streaming.
#include <gtest/gtest.h>

#include "MenuTestSupport.h"
#include "core/actions/VoActionIDActionData.h"
#include "core/actions/VoStringPairActionData.h"
#include "support/ActionSpy.h"
#include "ui/menus/VoHierMenuItem.h"
#include "ui/menus/VoMenuItem.h"
#include "ui/menus/VoMenuViewActionData.h"
#include "ui/messages/UiMessages.h"

using namespace ui_test;

namespace {

// The pair of the first item of the menu the tests read, the pair of a menu that asks which item is
// chosen, and the pair of the item its answer names.
constexpr VoMessage kFirstItem{FourCC("FILE"), 3};
constexpr VoMessage kMenuPair{FourCC("CHSE"), 1};
constexpr VoMessage kNamedItem{FourCC("CHSE"), 9};

// A title at (10, 0) of 40 x 20; its list of 120 x 84 holds Save (FILE 3), a hierarchical More (FILE 4)
// with a one-item sub-menu of 80 x 24, Close (FILE 5) and a scroll arrow 'SCUP'.
std::string MenuText(const std::string& extra = "", const std::string& listExtra = "") {
    return "{ PaneID(MFIL) Pos(10,0) Size(40,20) " + extra +
           " SubViews { VoMenuView { PaneID(mMVW) Size(120,84) Insets1(0,2) Insets2(0,2) " + listExtra +
           " SubViews {"
           " VoMenuItem { PaneID(ITM1) Pos(0,2) Size(120,20) Resize(1) ActionType(FILE) ActionID(3) "
           "AuxString(\"aux\") }"
           " VoHierMenuItem { PaneID(ITM2) Pos(0,22) Size(120,20) Resize(1) ActionType(FILE) ActionID(4) "
           "InsetMenu { VoMenuView { PaneID(mMVW) Size(80,24) SubViews { VoMenuItem { PaneID(SUB1) "
           "Pos(0,2) Size(80,20) ActionType(FILE) ActionID(6) } } } } }"
           " VoMenuItem { PaneID(ITM3) Pos(0,42) Size(120,20) Resize(1) ActionType(FILE) ActionID(5) }"
           " VoMenuItem { PaneID(SCUP) Pos(0,62) Size(120,20) Resize(1) }"
           " } } } }";
}

class MenuTest : public MenuFixture {
protected:
    // The menu read and placed in the application window.
    VoSmartPtr<VoMenu> Attach(const std::string& body) {
        VoSmartPtr<VoMenu> menu = Read<VoMenu>(body);
        app->AddSubView(VoSmartPtr<VoView>(menu), true);
        return menu;
    }
    static VoMenuView* List(const VoMenu& menu) { return dynamic_cast<VoMenuView*>(menu.GetDropDown()); }
    static VoView* Part(const VoView& view, const char* id) { return view.FindSubView(Id(id)); }
    static void Later() { os::testing::AdvanceTickCount(1000); }
};

TEST_F(MenuTest, ReadingWidensTheListByTheWidestShortcutAndLinesTheShortcutsUp) {
    Bindings({{"S", "FILE", 3, "Ctrl", ""}, {"S", "FILE", 6, "Ctrl", "Shift"}});
    const int32_t w = Measured("Ctrl+S");
    ASSERT_GT(w, 10);  // the font measured something
    VoSmartPtr<VoMenu> menu = Read<VoMenu>(MenuText());
    VoMenuView* list = List(*menu);
    ASSERT_NE(list, nullptr);
    // Out of the control's sub-views, hidden, grown by w; items stretch with it.
    EXPECT_EQ(menu->FindSubView(Id("mMVW")), nullptr);
    EXPECT_FALSE(list->IsShownFlag());
    EXPECT_EQ(list->GetWidth(), 120 + w);
    auto* save = dynamic_cast<VoMenuItem*>(Part(*list, "ITM1"));
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->GetShortcutText(), "Ctrl+S");
    EXPECT_EQ(save->GetWidth(), 120 + w);
    // The column starts w pixels left of the list's right edge (its width - 1).
    EXPECT_EQ(save->GetShortcutOffset(), VoPoint(120 + w - 1 - w, 2));
    EXPECT_EQ(dynamic_cast<VoMenuItem*>(Part(*list, "ITM3"))->GetShortcutOffset(), VoPoint(119, 2));
    // The sub-menu is not one of the list's sub-views: its longer shortcut does not count.
    auto* more = dynamic_cast<VoHierMenuItem*>(Part(*list, "ITM2"));
    ASSERT_NE(more, nullptr);
    ASSERT_NE(more->GetSubMenu(), nullptr);
    EXPECT_EQ(dynamic_cast<VoMenuItem*>(Part(*more->GetSubMenu(), "SUB1"))->GetShortcutText(),
              "Ctrl+Shift+S");

    // Without shortcuts the width stays as the file gives it.
    Bindings({});
    EXPECT_EQ(Read<VoMenu>(MenuText())->GetDropDown()->GetWidth(), 120);

    // Written, the list is inside the control again; every reading widens it once more.
    Bindings({{"S", "FILE", 3, "Ctrl", ""}});
    const std::string written = Written(*menu);
    EXPECT_NE(written.find("mMVW"), std::string::npos);
    EXPECT_EQ(menu->FindSubView(Id("mMVW")), nullptr);
    EXPECT_EQ(Read<VoMenu>(written)->GetDropDown()->GetWidth(), 120 + 2 * w);
}

TEST_F(MenuTest, TheListOpensUnderTheTitleOrTwentyPixelsAboveTheWindowBottom) {
    // Bottom B = 767; the title's frame in the window ends at y = 19.
    struct Case {
        const char* extra;
        const char* listExtra;
        VoPoint at;
    } cases[] = {
        {"", "", VoPoint(10, 19)},
        {"WindowOffset(3,4)", "", VoPoint(13, 23)},
        // 700 + 19 = 719 is below 747: it still fits.
        {"", "Size(120,700)", VoPoint(10, 19)},
        // 728 + 19 = 747 is not below 747: the bottom edge goes to 747.
        {"", "Size(120,728)", VoPoint(10, 767 - 20 - 728)},
        // Taller than the window: it runs off the top.
        {"", "Size(120,800)", VoPoint(10, -53)},
    };
    for (const Case& c : cases) {
        VoSmartPtr<VoMenu> menu = Attach(MenuText(c.extra, c.listExtra + std::string(" ItemHeight(0)")));
        menu->PlaceMenuView();
        EXPECT_EQ(menu->GetDropDown()->GetPosition(), c.at) << c.extra << c.listExtra;
        app->RemoveSubView(menu.Get());
    }
    // With "NoRelocation" a list at (0, 0) is placed once; one placed elsewhere is never moved.
    VoSmartPtr<VoMenu> fixed = Attach(MenuText("NoRelocation(1)"));
    fixed->PlaceMenuView();
    EXPECT_EQ(fixed->GetDropDown()->GetPosition(), VoPoint(10, 19));
    fixed->SetPosition(VoPoint(200, 100), false);
    fixed->PlaceMenuView();
    EXPECT_EQ(fixed->GetDropDown()->GetPosition(), VoPoint(10, 19));
    VoSmartPtr<VoMenu> placed = Attach(MenuText("NoRelocation(1)", "Pos(50,60)"));
    placed->PlaceMenuView();
    EXPECT_EQ(placed->GetDropDown()->GetPosition(), VoPoint(50, 60));
}

TEST_F(MenuTest, AReleaseOverAnItemClosesTheChainAndSendsTheNoticeBeforeTheItemsPair) {
    VoSmartPtr<VoMenu> menu = Attach(MenuText());
    VoMenuView* list = List(*menu);
    ActionSpy spy;
    spy.Watch(menu_msg::kItemChosen);
    spy.Watch(kFirstItem);
    bool openWhenChosen = true;
    struct Probe : VoAction {
        VO_CLASS_NAME("Probe")
        VoView* list;
        bool* open;
        void Execute(void*, VoID, int32_t, VoActionData*) override { *open = list->IsVisible(); }
    };
    auto* probe = new Probe();
    probe->list = list;
    probe->open = &openWhenChosen;
    VoActionHandler::Get().AddRecipient(VoSmartPtr<VoAction>(probe), this, kFirstItem);
    spies.emplace_back(kFirstItem.type, kFirstItem.id);

    Click(*app, 20, 10);
    ASSERT_TRUE(list->IsVisible());
    ASSERT_EQ(app->Popups().size(), 1u);
    EXPECT_EQ(app->Popups().front().Get(), list);
    EXPECT_EQ(menu->GetCtrlState(), kVoCtrlPressed);
    // Over Save (list top 19, item at 2..21 inside it), then released there.
    Move(*app, 30, 30);
    auto* save = dynamic_cast<VoMenuItem*>(Part(*list, "ITM1"));
    EXPECT_EQ(save->GetCtrlState(), kVoCtrlHover);
    save->SetText("Save", false);
    Press(*app, 30, 30, true);
    EXPECT_TRUE(list->IsVisible());  // an item ignores presses
    Press(*app, 30, 30, false);
    EXPECT_FALSE(list->IsVisible());
    EXPECT_TRUE(app->Popups().empty());
    EXPECT_FALSE(openWhenChosen);
    ASSERT_EQ(spy.seen.size(), 2u);
    EXPECT_EQ(spy.seen[0].type, Id("MENU"));
    EXPECT_EQ(dynamic_cast<VoMenuViewActionData*>(spy.seen[0].data.Get())->GetMenuView(), list);
    auto* pair = dynamic_cast<VoStringPairActionData*>(spy.seen[1].data.Get());
    ASSERT_NE(pair, nullptr);
    EXPECT_EQ(pair->GetString1(), "Save");
    EXPECT_EQ(pair->GetString2(), "aux");
    // ('MENU', 3) returned the title to normal; the capture is gone, so the next click reaches it.
    EXPECT_EQ(menu->GetCtrlState(), kVoCtrlNormal);
    EXPECT_FALSE(menu->IsMouseDown());
    Click(*app, 20, 10);
    EXPECT_TRUE(list->IsVisible());
}

TEST_F(MenuTest, ScrollArrowsKeepTheListOpenAndAPressOutsideClosesIt) {
    VoSmartPtr<VoMenu> menu = Attach(MenuText());
    VoMenuView* list = List(*menu);
    ActionSpy spy;
    spy.Watch(menu_msg::kDismissed);
    spy.Watch(menu_msg::kItemChosen);
    Click(*app, 20, 10);
    // The 'SCUP' row: 19 + 62 .. 19 + 81.
    Click(*app, 30, 90);
    EXPECT_TRUE(list->IsVisible());
    ASSERT_EQ(spy.Ids(Id("MENU")), (std::vector<int32_t>{3}));  // the arrow is still an item
    spy.seen.clear();
    // A press far outside closes it and names the list; the title only loses its mouse-down flag.
    Press(*app, 600, 500, true);
    EXPECT_FALSE(list->IsVisible());
    EXPECT_TRUE(app->Popups().empty());
    ASSERT_EQ(spy.seen.size(), 1u);
    EXPECT_EQ(spy.seen[0].id, 2);
    auto* notice = dynamic_cast<VoMenuViewActionData*>(spy.seen[0].data.Get());
    EXPECT_EQ(notice->GetMenuView(), list);
    EXPECT_EQ(notice->GetPoint(), CP_Point(600, 500));
    Press(*app, 600, 500, false);
    // A press on the open menu's own title reaches the list (capture) and closes it.
    Press(*app, 20, 10, true);
    EXPECT_TRUE(list->IsVisible());
    Press(*app, 20, 10, false);
    Later();  // not a double click
    Press(*app, 20, 10, true);
    EXPECT_FALSE(list->IsVisible());
    EXPECT_FALSE(menu->IsMouseDown());
    Press(*app, 20, 10, false);
}

TEST_F(MenuTest, AHierarchicalItemOpensItsSubMenuOnEntryAndAnotherItemClosesIt) {
    Bindings({});
    VoSmartPtr<VoMenu> menu = Attach(MenuText());
    VoMenuView* list = List(*menu);
    auto* more = dynamic_cast<VoHierMenuItem*>(Part(*list, "ITM2"));
    VoMenuView* sub = more->GetSubMenu();
    ActionSpy spy;
    spy.Watch(file_msg::kSave);
    Click(*app, 20, 10);
    Move(*app, 30, 50);  // over More: 19 + 22 .. 19 + 41
    ASSERT_EQ(list->GetSubMenu(), sub);
    EXPECT_TRUE(sub->IsVisible());
    EXPECT_EQ(sub->GetParentMenu(), list);
    // At the item's top-right corner in the window: x = 10 + 119, y = 19 + 22.
    EXPECT_EQ(sub->GetPosition(), VoPoint(129, 41));
    EXPECT_EQ(app->Popups().front().Get(), sub);
    // Into the sub-menu and back onto the list's inset (no item): it stays open.
    Move(*app, 140, 50);
    EXPECT_EQ(dynamic_cast<VoMenuItem*>(Part(*sub, "SUB1"))->GetCtrlState(), kVoCtrlHover);
    Move(*app, 30, 20);
    EXPECT_EQ(list->GetSubMenu(), sub);
    // Entering another item closes it.
    Move(*app, 30, 30);
    EXPECT_EQ(list->GetSubMenu(), nullptr);
    EXPECT_FALSE(sub->IsVisible());
    EXPECT_EQ(app->Popups().size(), 1u);
    // A release inside the sub-menu closes the whole chain from the top and chooses the item.
    Move(*app, 30, 50);
    Move(*app, 140, 50);
    Click(*app, 140, 50);
    EXPECT_FALSE(list->IsVisible());
    EXPECT_FALSE(sub->IsVisible());
    EXPECT_TRUE(app->Popups().empty());
    EXPECT_EQ(spy.seen.size(), 1u);

    // Disabled, it opens nothing but still closes another item's sub-menu; without a sub-menu it is
    // a plain item.
    Click(*app, 20, 10);
    Move(*app, 30, 50);
    ASSERT_EQ(list->GetSubMenu(), sub);
    more->Disable();
    Move(*app, 30, 30);
    Move(*app, 30, 50);  // disabled views take no events: the list itself gets the move
    EXPECT_EQ(list->GetSubMenu(), nullptr);
    more->Enable();
    VoSmartPtr<VoHierMenuItem> bare = Read<VoHierMenuItem>("{ Size(50,20) }");
    EXPECT_EQ(bare->GetSubMenu(), nullptr);
    bare->OnMouseEnter(CP_Point(1, 1));
    bare->PlaceSubMenu();
    bare->OnMouseUp(CP_Point(1, 1));
}

TEST_F(MenuTest, ANonSelectableItemOpensItsSubMenuButCannotBeChosen) {
    VoSmartPtr<VoMenu> menu = Attach(
        "{ Pos(10,0) Size(40,20) SubViews { VoMenuView { PaneID(mMVW) Size(100,20) SubViews { "
        "VoNonSelectableHierMenuItem { Size(100,20) ActionType(FILE) ActionID(7) InsetMenu { VoMenuView { "
        "PaneID(mMVW) Size(60,20) } } } } } } }");
    VoMenuView* list = List(*menu);
    ActionSpy spy;
    spy.Watch(file_msg::kSaveCopyAs);
    spy.Watch(menu_msg::kItemChosen);
    Click(*app, 20, 10);
    Move(*app, 30, 25);
    EXPECT_NE(list->GetSubMenu(), nullptr);
    Click(*app, 30, 25);
    EXPECT_TRUE(list->IsVisible());
    EXPECT_TRUE(spy.seen.empty());
}

TEST_F(MenuTest, AMenuWithoutADropDownAndARowHeightOfZeroDoNoHarm) {
    VoSmartPtr<VoMenu> bare = Attach("{ Pos(10,0) Size(40,20) }");
    EXPECT_EQ(bare->GetDropDown(), nullptr);
    Click(*app, 20, 10);
    bare->OpenMenu();
    bare->CloseMenu();
    bare->PlaceMenuView();
    bare->FitMenuWidth(true);
    EXPECT_TRUE(app->Popups().empty());
    EXPECT_NE(Written(*bare).find("Size(40,20)"), std::string::npos);

    VoSmartPtr<VoMenu> zero = Attach(MenuText("", "ItemHeight(0)"));
    zero->OpenMenu();
    EXPECT_EQ(zero->GetDropDown()->GetHeight(), 84);
}

TEST_F(MenuTest, ShowingFitsWholeRowsAboveTheWindowBottomAndNoMoreThanTheContentHas) {
    auto list = [&](const std::string& body) {
        VoSmartPtr<VoMenuView> v = Read<VoMenuView>(body);
        app->AddPopup(VoSmartPtr<VoView>(v));
        return v;
    };
    // A 'CONT' of 3 rows: 3 x 18 + 4, however much room there is.
    VoSmartPtr<VoMenuView> three = list(
        "{ Pos(0,100) Size(100,400) ItemHeight(18) Insets1(0,1) Insets2(0,3) SubViews { VoView { "
        "PaneID(CONT) SubViews { VoView { } VoView { } VoView { } } } } }");
    three->Show(false);
    EXPECT_EQ(three->GetHeight(), 58);
    // Low in the window: (768 - (700 + 10) - 4) / 18 = 3 rows of the 10 the builder asked for.
    VoSmartPtr<VoMenuView> low = list("{ Pos(0,700) Size(100,40) ItemHeight(18) Insets1(0,1) Insets2(0,3) }");
    low->SetFullHeight(10 * 18 + 4);
    low->Show(false);
    EXPECT_EQ(low->GetHeight(), 58);
    // Higher up the rows come back, up to the full height.
    low->SetPosition(VoPoint(0, 100), false);
    low->Show(false);
    EXPECT_EQ(low->GetHeight(), 184);
    // A list read from a file that fits keeps its height.
    VoSmartPtr<VoMenuView> plain = list("{ Pos(0,100) Size(100,45) ItemHeight(20) }");
    plain->Show(false);
    EXPECT_EQ(plain->GetHeight(), 45);
}

TEST_F(MenuTest, TheMenusPairNamesAnItemPairThatGetsTrue) {
    // The pair (CHSE, 1) answers with the pair of one of its items, (CHSE, 9).
    struct Answer : VoAction {
        VO_CLASS_NAME("Answer")
        void Execute(void*, VoID, int32_t, VoActionData*) override {}
        VoSmartPtr<VoActionData> GetData(void*, VoID, int32_t) override {
            return VoSmartPtr<VoActionData>(new VoActionIDActionData(kNamedItem.type, kNamedItem.id));
        }
    };
    VoActionHandler::Get().AddRecipient(VoSmartPtr<VoAction>(new Answer()), this, kMenuPair);
    spies.emplace_back(kMenuPair.type, kMenuPair.id);
    ActionSpy spy;
    spy.Watch(kNamedItem);
    VoSmartPtr<VoMenu> menu = Attach(MenuText("ActionType(CHSE) ActionID(1)"));
    // Attaching asks once; the refresh of the attached view's actions asks again.
    ASSERT_GE(spy.seen.size(), 1u);
    for (const Sent& s : spy.seen) {
        auto* on = dynamic_cast<VoBoolActionData*>(s.data.Get());
        ASSERT_NE(on, nullptr);
        EXPECT_TRUE(on->GetBool());
    }
    const size_t before = spy.seen.size();
    // Later sends of the menu's pair naming a pair pass true on again; other payloads do nothing.
    VoSmartPtr<VoActionIDActionData> named(new VoActionIDActionData(kNamedItem.type, kNamedItem.id));
    VoActionHandler::Get().SendAction(kMenuPair, named.Get());
    VoSmartPtr<VoInt32ActionData> other(new VoInt32ActionData(9));
    VoActionHandler::Get().SendAction(kMenuPair, other.Get());
    EXPECT_EQ(spy.seen.size(), before + 1);
    // The pass-on action is not written into the file.
    EXPECT_EQ(Written(*menu).find("VoPushChildMenuAction"), std::string::npos);
}

TEST_F(MenuTest, MembersRoundTripAndCopiesShareTheList) {
    VoSmartPtr<VoMenu> menu = Read<VoMenu>(
        MenuText("NoRelocation(1) WindowOffset(5,6)", "ItemHeight(18) Insets1(1,2) Insets2(3,4)"));
    VoSmartPtr<VoMenu> again = Read<VoMenu>(Written(*menu));
    EXPECT_TRUE(again->GetNoRelocation());
    EXPECT_EQ(again->GetWindowOffset(), VoPoint(5, 6));
    VoMenuView* list = List(*again);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetItemHeight(), 18);
    EXPECT_EQ(list->GetInsets1(), VoPoint(1, 2));
    EXPECT_EQ(list->GetInsets2(), VoPoint(3, 4));
    auto* more = dynamic_cast<VoHierMenuItem*>(Part(*list, "ITM2"));
    ASSERT_NE(more, nullptr);
    ASSERT_NE(more->GetSubMenu(), nullptr);
    EXPECT_EQ(more->GetSubMenu()->GetWidth(), 80);

    VoSmartPtr<VoMenu> copy(dynamic_cast<VoMenu*>(menu->Clone()));
    EXPECT_EQ(copy->GetDropDown(), menu->GetDropDown());
    EXPECT_EQ(copy->GetWindowOffset(), VoPoint(5, 6));
    VoSmartPtr<VoHierMenuItem> item(dynamic_cast<VoHierMenuItem*>(more->Clone()));
    EXPECT_EQ(item->GetSubMenu(), more->GetSubMenu());
    EXPECT_TRUE(item->OwnsMenuView(more->GetSubMenu()));
    EXPECT_FALSE(item->OwnsMenuView(list));
    List(*menu)->SetFullHeight(77);
    VoSmartPtr<VoMenuView> listCopy(dynamic_cast<VoMenuView*>(List(*menu)->Clone()));
    EXPECT_EQ(listCopy->GetFullHeight(), 77);
    EXPECT_EQ(listCopy->GetItemHeight(), 18);
}

TEST_F(MenuTest, LegacyStreamsCarryTheOffsetTheListAndTheInsets) {
    // A 0.9 stream: the view's and control's positional blocks, then the offset and the list object.
    const std::string view =
        "Skin{ } Mask{ } 1 0 false true true MFIL 0 0 40 20 0 0 100 \"g\" 0 \"g\" 0 0 0 ClickMask{ } 2 0 "
        "\"g\" 0 ";
    const std::string control = "Over{ } Down{ } \"File\" 0 0 0 1 1 0 0 0 ";
    // The list object is a 0.9 pop-up: its view block (90 x 40) and its active skin.
    const std::string list =
        "Skin{ } Mask{ } 1 0 false true true mMVW 0 0 90 40 0 0 100 \"g\" 0 \"g\" 0 0 0 ClickMask{ } 2 0 "
        "\"g\" 0 Active{ } ";
    VoSmartPtr<VoMenu> menu = Read<VoMenu>(view + control + "7 8 VoMenuView " + list + "END", 0.9f);
    EXPECT_EQ(menu->GetText(), "File");
    EXPECT_EQ(menu->GetWindowOffset(), VoPoint(7, 8));
    ASSERT_NE(menu->GetDropDown(), nullptr);
    EXPECT_EQ(menu->GetDropDown()->GetWidth(), 90);
    // Not a window: no list.
    EXPECT_EQ(Read<VoMenu>(view + control + "7 8 VoView { } END", 0.9f)->GetDropDown(), nullptr);

    VoSmartPtr<VoInsetMenuView> inset = Read<VoInsetMenuView>("{ Size(10,10) ItemHeight(16) Insets1(1,2) }");
    VoMemoryStream out;
    out.Open();
    UseTextEncoding(out);
    out.SetVersion(0.9f);
    inset->WriteTo(out);
    const std::string text(reinterpret_cast<const char*>(out.Data()), out.GetLength());
    EXPECT_NE(text.find("InsetL(1)"), std::string::npos) << text;
    EXPECT_NE(text.find("InsetT(2)"), std::string::npos);
    EXPECT_NE(text.find("ItemHeight(16)"), std::string::npos);
}

}  // namespace
