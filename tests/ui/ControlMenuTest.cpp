// Control menus in an application window: reading the button's margins, window and entries, the
// shortcut column from the key bindings, the layout that widens and grows the window, opening under the
// control, choosing an entry and closing by a press outside; streaming at 1.31 and in the legacy forms.
#include <gtest/gtest.h>

#include "MenuTestSupport.h"
#include "ui/controls/menus/VoCtrlMenu.h"

using namespace ui_test;

namespace {

// The pair of the control menu's Open item, as its file and key binding give it.
constexpr VoMessage kOpenItem{FourCC("OPEN"), 1};

class ControlMenuTest : public MenuFixture {
protected:
    // A menu control of "Open", a separator and "Close" at (40, 50), 80 x 20, in the application window.
    VoCtrlMenu* OpenCloseMenu(const std::string& window = "VoMenuWindow { Size(100,40) }") {
        menu = Read<VoCtrlMenu>("{ PaneID(CMNU) Pos(40,50) Size(80,20) } 20 0 20 20 " + window +
                                " MenuItems(3) OPEN 1 \"Open\" SelectionNu(0) '' 0 \"Separator Bar\" "
                                "SelectionNu(0) CLOS 2 \"Close\" SelectionNu(5)");
        app->AddSubView(VoSmartPtr<VoView>(menu), false);
        os::testing::PumpMessages();
        return menu.Get();
    }
    static VoPoint TextSize(const VoString& text) {
        VoSmartPtr<VOCanvas> canvas(new VOCanvas(nullptr, nullptr));
        VoRect r;
        canvas->MeasureCString(text.c_str(), r, VoCtrl().GetTextStyle(), 0, 0);
        return VoPoint(r.right - r.left, r.bottom - r.top);
    }
    void TearDown() override {
        menu = nullptr;
        MenuFixture::TearDown();
    }
    static std::string WrittenAt(VoStreamable& object, float version) {
        VoMemoryStream stream;
        OpenTextStream(stream, "", version);
        object.WriteTo(stream);
        return std::string(reinterpret_cast<const char*>(stream.Data()), stream.GetLength());
    }
    // What precedes the entries in a stream of that version, as the control and the window write
    // themselves: the control's part, the margins 20 0 20 20 and a 100 x 40 menu window.
    static std::string BeforeTheEntries(float version) {
        VoMemoryStream stream;
        OpenTextStream(stream, "", version);
        VoSmartPtr<VoCtrl> control(new VoCtrl());
        control->WriteTo(stream);
        for (int32_t margin : {20, 0, 20, 20})
            stream.WriteInt32(margin);
        VoSmartPtr<VoMenuWindow> window(new VoMenuWindow());
        window->SetSize(CP_Size(100, 40), false, false);
        stream.WriteObject(*window);
        return std::string(reinterpret_cast<const char*>(stream.Data()), stream.GetLength());
    }

    VoSmartPtr<VoCtrlMenu> menu;
};

TEST_F(ControlMenuTest, ReadingBuildsTheEntriesWithShortcutsAndASeparator) {
    Bindings({{"O", "OPEN", 1, "Ctrl", ""}});
    VoCtrlMenu* m = OpenCloseMenu();
    ASSERT_NE(m->GetMenuWindow(), nullptr);
    ASSERT_EQ(m->CountItems(), 3u);
    VoCtrlMenuItem* open = m->GetItem(0);
    EXPECT_EQ(open->GetText(), "Open");
    EXPECT_EQ(open->GetActionType(), Id("OPEN"));
    EXPECT_EQ(open->GetJustify(), kVoJustifyLeft);
    EXPECT_EQ(open->GetTextColor(), PxRgba64(0, 0, 0, 65535));
    EXPECT_EQ(open->GetTextInset(), VoPoint(3, 0));
    ASSERT_TRUE(open->HasShortcut());
    EXPECT_EQ(open->GetShortcut(), "Ctrl+O");
    VoCtrlMenuItem* bar = m->GetItem(1);
    EXPECT_TRUE(bar->IsSeparator());
    EXPECT_EQ(bar->GetText(), "");
    EXPECT_EQ(bar->GetActionType(), 0u);
    EXPECT_EQ(bar->GetJustify(), kVoJustifyCentre);
    EXPECT_FALSE(m->GetItem(2)->HasShortcut());
    EXPECT_EQ(m->GetItem(2)->GetSelectionNumber(), 5);
    // The items are the window's children.
    EXPECT_EQ(m->GetMenuWindow()->CountSubViews(), 3u);
}

TEST_F(ControlMenuTest, LayoutWidensForLabelsAndShortcutsAndGrowsForTheItems) {
    Bindings({{"O", "OPEN", 1, "Ctrl", ""}});
    VoCtrlMenu* m = OpenCloseMenu();
    VoMenuWindow* w = m->GetMenuWindow();
    // The window read 100 x 40 was reset to 3 x 3: every label is wider, so items take their text
    // width + 4 and the text height, and the window widens to the item + 40. A label drawn left-justified
    // starts at twice its 3 px inset: its item takes 6 more, so that no letter is cut.
    const VoPoint open = TextSize("Open"), close = TextSize("Close"), shortcut = TextSize("Ctrl+O");
    const int32_t widest = std::max(open.x, close.x) + 4 + 6;
    // Heights: 14, the items, then the margins 0 + 20.
    const int32_t items = open.y + 20 + close.y;
    EXPECT_EQ(w->GetHeight(), 14 + items + 20);
    // The shortcut column does not fit beside the widest label: + S + 15.
    const int32_t width =
        widest + 40 + (shortcut.x + 15 > widest + 40 - std::max(open.x, close.x) ? shortcut.x + 15 : 0);
    EXPECT_EQ(w->GetWidth(), width);
    // Widened: every item spans the margins and sits 20 px right. Laid out again (each opening does) the
    // window keeps its size and the items their place.
    for (int layout = 0; layout < 3; ++layout) {
        SCOPED_TRACE(layout);
        if (layout) m->LayoutMenu();
        EXPECT_EQ(w->GetWidth(), width);
        EXPECT_EQ(w->GetHeight(), 14 + items + 20);
        for (size_t i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(m->GetItem(i)->GetWidth(), width - 20 - 20);
            EXPECT_EQ(m->GetItem(i)->GetPosition().x, 20);
            EXPECT_EQ(m->GetItem(i)->GetShortcutPos(), VoPoint((width - 1) - (shortcut.x + 3) - 40, 0));
        }
        EXPECT_EQ(m->GetItem(0)->GetPosition().y, 14);
        EXPECT_EQ(m->GetItem(1)->GetPosition().y, 14 + open.y);
        EXPECT_EQ(m->GetItem(2)->GetPosition().y, 14 + open.y + 20);
    }

    // A window one pixel wide is not laid out.
    w->SetSize(CP_Size(1, 50), false, false);
    m->GetItem(0)->SetPosition(VoPoint(7, 7), false);
    m->LayoutMenu();
    EXPECT_EQ(m->GetItem(0)->GetPosition(), VoPoint(7, 7));
    EXPECT_EQ(w->GetSize(), VoPoint(1, 50));
}

TEST_F(ControlMenuTest, PressOpensBelowTheControlAndAReleaseOnAnEntryChoosesIt) {
    Bindings({{"O", "OPEN", 1, "Ctrl", ""}});
    VoCtrlMenu* m = OpenCloseMenu();
    constexpr VoMessage kOpenPair{FourCC("OPEN"), 1};
    VoSmartPtr<CountingAction> open = Spy(kOpenPair);
    constexpr VoMessage kClosePair{FourCC("CLOS"), 2};
    VoSmartPtr<CountingAction> close = Spy(kClosePair);
    Press(*app, 50, 52, true);
    VoMenuWindow* w = m->GetMenuWindow();
    ASSERT_EQ(app->Popups().size(), 1u);
    EXPECT_EQ(app->Popups()[0].Get(), w);
    EXPECT_TRUE(w->IsVisible());
    // The control's root frame is (40, 50)-(119, 69): the window at (40, 69 - 10).
    EXPECT_EQ(w->GetPosition(), VoPoint(40, 59));
    Press(*app, 50, 52, false);
    EXPECT_EQ(close->count, 0);
    EXPECT_TRUE(w->IsVisible());

    // The separator row: grey at half height, white below it.
    VoCtrlMenuItem* bar = m->GetItem(1);
    bar->Redraw();
    const int32_t half = (bar->GetHeight() - 1) / 2;
    EXPECT_EQ(At(*bar->GetOffscreen(), 5, half), Rgba(63, 63, 63));
    EXPECT_EQ(At(*bar->GetOffscreen(), 5, half + 1), Rgba(255, 255, 255));
    // The shortcut is drawn in its column inside the item: some dark pixels there.
    VoCtrlMenuItem* first = m->GetItem(0);
    first->Redraw();
    int dark = 0;
    for (int32_t x = first->GetShortcutPos().x; x < first->GetWidth(); ++x)
        for (int32_t y = 0; y < first->GetHeight(); ++y)
            if (At(*first->GetOffscreen(), x, y).r < 100 && At(*first->GetOffscreen(), x, y).a > 100) ++dark;
    EXPECT_GT(dark, 5);

    // Choose "Close".
    const VoRect closeFrame = m->GetItem(2)->GetRootFrame();
    const int cx = (closeFrame.left + closeFrame.right) / 2, cy = (closeFrame.top + closeFrame.bottom) / 2;
    Press(*app, cx, cy, true);
    Press(*app, cx, cy, false);
    EXPECT_EQ(close->count, 1);
    EXPECT_EQ(open->count, 0);
    EXPECT_TRUE(app->Popups().empty());
    EXPECT_FALSE(w->IsShownFlag());
}

TEST_F(ControlMenuTest, PressOutsideTheOpenMenuClosesItAndSendsNothing) {
    VoCtrlMenu* m = OpenCloseMenu();
    constexpr VoMessage kOpenPair{FourCC("OPEN"), 1};
    VoSmartPtr<CountingAction> open = Spy(kOpenPair);
    constexpr VoMessage kClosePair{FourCC("CLOS"), 2};
    VoSmartPtr<CountingAction> close = Spy(kClosePair);
    Press(*app, 50, 52, true);
    Press(*app, 50, 52, false);
    ASSERT_EQ(app->Popups().size(), 1u);
    Press(*app, 600, 500, true);
    Press(*app, 600, 500, false);
    EXPECT_TRUE(app->Popups().empty());
    EXPECT_FALSE(m->GetMenuWindow()->IsShownFlag());
    EXPECT_EQ(open->count + close->count, 0);
}

TEST_F(ControlMenuTest, ShortcutTextFromTheLastMatchingBinding) {
    struct Case {
        const char* name;
        std::initializer_list<Binding> rows;
        const char* expected;  // null: none
    };
    const Case cases[] = {
        {"one binding", {{"O", "OPEN", 1, "Ctrl", ""}}, "Ctrl+O"},
        {"the last wins", {{"O", "OPEN", 1, "Ctrl", ""}, {"P", "OPEN", 1, "Alt", "Shift"}}, "Alt+Shift+P"},
        {"Key2 with empty Key3", {{"K", "OPEN", 1, "Shift", ""}}, "Shift+K"},
        {"Key3 alone", {{"K", "OPEN", 1, "", "Alt"}}, "Alt+K"},
        {"another id", {{"O", "OPEN", 2, "Ctrl", ""}}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bindings(c.rows);
        VoSmartPtr<VoCtrlMenuItem> item(new VoCtrlMenuItem());
        item->SetAction(kOpenItem.type, kOpenItem.id);
        item->FindShortcut();
        EXPECT_EQ(item->HasShortcut(), c.expected != nullptr);
        if (c.expected) EXPECT_EQ(item->GetShortcut(), c.expected);
    }
}

TEST_F(ControlMenuTest, MenuWithoutAWindowDoesNothing) {
    menu = Read<VoCtrlMenu>(
        "{ Pos(40,50) Size(80,20) } 20 0 20 20 VoView { Size(10,10) } MenuItems(1) OPEN 1 "
        "\"Open\" SelectionNu(0)");
    EXPECT_EQ(menu->GetMenuWindow(), nullptr);
    EXPECT_EQ(menu->CountItems(), 0u);
    app->AddSubView(VoSmartPtr<VoView>(menu), false);
    Press(*app, 50, 52, true);
    Press(*app, 50, 52, false);
    EXPECT_TRUE(app->Popups().empty());
    menu->PlaceMenuWindow(true);
    menu->LayoutMenu();
    // It still writes a window, so that the entries read back in place.
    const std::string text = Written(*menu);
    EXPECT_NE(text.find("VoMenuWindow"), std::string::npos) << text;
}

TEST_F(ControlMenuTest, WindowKeptInsideItsParentsRightEdge) {
    VoCtrlMenu* m = OpenCloseMenu();
    m->SetPosition(VoPoint(1000, 50), false);
    Press(*app, 1005, 52, true);
    Press(*app, 1005, 52, false);
    VoMenuWindow* w = m->GetMenuWindow();
    EXPECT_EQ(w->GetPosition().x + w->GetWidth() - 1, 1023);  // its right edge on the parent's
    EXPECT_EQ(w->GetPosition().y, 59);
}

// ---- streaming

TEST_F(ControlMenuTest, RoundTripAtTheCurrentVersion) {
    VoCtrlMenu* m = OpenCloseMenu();
    m->SetMargins({5, 6, 7, 8});
    const std::string text = Written(*m);
    EXPECT_NE(text.find("5 6 7 8"), std::string::npos) << text;
    EXPECT_NE(text.find("MenuItems(3)"), std::string::npos) << text;
    EXPECT_NE(text.find("\"Separator Bar\""), std::string::npos) << text;
    EXPECT_NE(text.find("SelectionNu(5)"), std::string::npos) << text;
    VoSmartPtr<VoCtrlMenu> again = Read<VoCtrlMenu>(text);
    EXPECT_EQ(again->GetMargins().left, 5);
    EXPECT_EQ(again->GetMargins().bottom, 8);
    ASSERT_EQ(again->CountItems(), 3u);
    EXPECT_TRUE(again->GetItem(1)->IsSeparator());
    EXPECT_EQ(again->GetItem(2)->GetText(), "Close");
    EXPECT_EQ(again->GetItem(2)->GetActionID(), 2);
    EXPECT_EQ(again->GetItem(2)->GetSelectionNumber(), 5);
    // The entries come back once each, and are written as they were read.
    EXPECT_EQ(again->GetMenuWindow()->CountSubViews(), 3u);
    const std::string rewritten = Written(*again);
    EXPECT_EQ(rewritten.substr(rewritten.find("MenuItems")), text.substr(text.find("MenuItems")));
    // A label holding "Separator Bar" anywhere makes a separator.
    VoSmartPtr<VoCtrlMenu> around = Read<VoCtrlMenu>(
        "{ } 20 0 20 20 VoMenuWindow { } MenuItems(1) XXXX 3 \"-- Separator Bar --\" SelectionNu(0)");
    ASSERT_EQ(around->CountItems(), 1u);
    EXPECT_TRUE(around->GetItem(0)->IsSeparator());
    // A count beyond the stream stops at its end.
    VoSmartPtr<VoCtrlMenu> short_ = Read<VoCtrlMenu>(
        "{ } 20 0 20 20 VoMenuWindow { } MenuItems(4000000000) XXXX 3 \"One\" SelectionNu(0)");
    EXPECT_LE(short_->CountItems(), 2u);
}

TEST_F(ControlMenuTest, AHashAndFourCharactersTakeTheEntrysTextFromTheStringTable) {
    Globals().GetStringTable().Add(Id("SwLd"), "Laden");
    VoSmartPtr<VoCtrlMenu> m = Read<VoCtrlMenu>(
        "{ } 20 0 20 20 VoMenuWindow { Size(100,40) } MenuItems(4) sWFr 4001 \"#SwLd\" SelectionNu(0) "
        "XXXX 1 \"#abc\" SelectionNu(0) XXXX 2 \"#abcde\" SelectionNu(0) XXXX 3 \"#Nope\" SelectionNu(0)");
    ASSERT_EQ(m->CountItems(), 4u);
    const struct {
        size_t item;
        const char* shown;
        VoID textId;
    } rows[] = {
        {0, "Laden", Id("SwLd")},
        {1, "#abc", 0},       // three characters: a plain label
        {2, "#abcde", 0},     // five: a plain label
        {3, "", Id("Nope")},  // an id the table lacks shows nothing, as a control's "TextID" does
    };
    for (const auto& r : rows) {
        EXPECT_EQ(m->GetItem(r.item)->GetText(), r.shown) << r.item;
        EXPECT_EQ(m->GetItem(r.item)->GetTextID(), r.textId) << r.item;
    }
    // Written back as read, not as the language showed it.
    const std::string text = Written(*m);
    EXPECT_NE(text.find("\"#SwLd\""), std::string::npos) << text;
    EXPECT_EQ(text.find("Laden"), std::string::npos) << text;
    EXPECT_NE(text.find("\"#abc\""), std::string::npos) << text;
}

TEST_F(ControlMenuTest, LegacyStreamsSkipTheStringAndReadSelectionNumbersFrom091) {
    struct Case {
        float version;
        const char* entries;
        int32_t selection;  // of the second entry
    } cases[] = {
        // Up to 0.9 a string precedes the count, and entries carry no selection number.
        {0.9f, "\"an old title\" MenuItems(2) OPEN 1 \"Open\" CLOS 2 \"Close\"", 0},
        {0.91f, "MenuItems(2) OPEN 1 \"Open\" SelectionNu(3) CLOS 2 \"Close\" SelectionNu(4)", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        VoSmartPtr<VoCtrlMenu> old = Read<VoCtrlMenu>(BeforeTheEntries(c.version) + c.entries, c.version);
        ASSERT_NE(old->GetMenuWindow(), nullptr);
        ASSERT_EQ(old->CountItems(), 2u);
        EXPECT_EQ(old->GetItem(0)->GetText(), "Open");
        EXPECT_EQ(old->GetItem(1)->GetText(), "Close");
        EXPECT_EQ(old->GetItem(1)->GetActionType(), Id("CLOS"));
        EXPECT_EQ(old->GetItem(1)->GetActionID(), 2);
        EXPECT_EQ(old->GetItem(1)->GetSelectionNumber(), c.selection);
    }
}

TEST_F(ControlMenuTest, RoundTripsAtEveryVersion) {
    VoCtrlMenu* m =
        OpenCloseMenu("VoMenuWindow { Size(100,40) Skin(MLC0,MLT0,MLB0,MLL0,MLR0,MLTL,MLTR,MLBL,MLBR) }");
    m->SetMargins({5, 6, 7, 8});
    struct Case {
        float version;
        int32_t selection;  // of "Close", read back
    } cases[] = {{0.5f, 0}, {0.9f, 0}, {0.91f, 5}, {0.97f, 5}, {1.0f, 5}, {1.31f, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        const std::string text = WrittenAt(*m, c.version);
        VoSmartPtr<VoCtrlMenu> back =
            Read<VoCtrlMenu>(c.version >= 1.0f ? text.substr(text.find('{')) : text, c.version);
        EXPECT_EQ(back->GetMargins().left, 5);
        EXPECT_EQ(back->GetMargins().top, 6);
        EXPECT_EQ(back->GetMargins().right, 7);
        EXPECT_EQ(back->GetMargins().bottom, 8);
        ASSERT_NE(back->GetMenuWindow(), nullptr);
        EXPECT_EQ(back->GetMenuWindow()->GetSkinTiles().Size(), 9u);
        ASSERT_EQ(back->CountItems(), 3u);
        EXPECT_EQ(back->GetItem(0)->GetText(), "Open");
        EXPECT_EQ(back->GetItem(0)->GetActionType(), Id("OPEN"));
        EXPECT_TRUE(back->GetItem(1)->IsSeparator());
        EXPECT_EQ(back->GetItem(2)->GetText(), "Close");
        EXPECT_EQ(back->GetItem(2)->GetActionID(), 2);
        EXPECT_EQ(back->GetItem(2)->GetSelectionNumber(), c.selection);
        EXPECT_EQ(back->GetMenuWindow()->CountSubViews(), 3u);
        EXPECT_EQ(back->GetPosition(), VoPoint(40, 50));
    }
}

}  // namespace
