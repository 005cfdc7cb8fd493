// Menu items: shortcut texts from the key bindings, drawing colours, the release's two sends, legacy
// colours and copying.
#include <gtest/gtest.h>

#include "UiTestHost.h"
#include "core/actions/VoStringPairActionData.h"
#include "core/settings/VoKeyBinding.h"
#include "support/ActionSpy.h"
#include "ui/menus/VoMenuItem.h"
#include "ui/menus/VoMenuView.h"
#include "ui/menus/VoMenuViewActionData.h"
#include "ui/messages/UiMessages.h"

using ui_test::Id;

namespace {

// The menu item's pair in the tests' file.
constexpr VoMessage kItemPair{FourCC("SAVE"), 2};

// Fixture that puts a key binding preference in place and builds single menu items from interface
// text. Tests that need shortcuts call Bindings before Item, so the item is read with that
// preference already set.
class MenuItemTest : public ui_test::HostFixture {
protected:
    // A 'KEYB' preference of (key, action type, id, Key2, Key3) bindings.
    void Bindings(
        std::initializer_list<std::tuple<const char*, const char*, int32_t, const char*, const char*>>
            items) {
        // Each call starts a new binding object, so rows from an earlier case in a loop are not
        // carried over into it.
        auto* bindings = new VoKeyBinding();
        for (const auto& [key, type, id, key2, key3] : items)
            bindings->AddItem(VoSmartPtr<VoKeyBindingItem>(
                new VoKeyBindingItem(key, Id(type), id, key2, key3, true, false, true)));
        SetPreference("KEYB", bindings);
    }
    // The body is only the member block, without a class name, because the item is created here
    // and then fills itself from the stream. The version selects the layout: the default takes
    // named members in braces, while 0.9 takes positional values.
    VoSmartPtr<VoMenuItem> Item(const std::string& body, float version = 1.31f) {
        VoMemoryStream stream;
        ui_test::OpenTextStream(stream, body, version);
        VoSmartPtr<VoMenuItem> item(new VoMenuItem());
        item->ReadFrom(stream);
        return item;
    }
};

TEST_F(MenuItemTest, ShortcutTextFromTheLastMatchingBinding) {
    struct Case {
        std::initializer_list<std::tuple<const char*, const char*, int32_t, const char*, const char*>>
            bindings;
        bool has;
        const char* text;
    } cases[] = {
        {{{"S", "FILE", 3, "", ""}}, true, "S"},
        {{{"S", "FILE", 3, "Ctrl", "Shift"}}, true, "Ctrl+Shift+S"},
        {{{"K", "FILE", 3, "", "Alt"}}, true, "Alt+K"},
        {{{"", "FILE", 3, "Ctrl", ""}}, true, "Ctrl+"},  // the joining plus stays
        {{{"S", "FILE", 3, "Ctrl", ""}, {"W", "FILE", 3, "Alt", ""}}, true, "Alt+W"},
        {{{"S", "FILE", 4, "Ctrl", ""}, {"S", "EDIT", 3, "Ctrl", ""}}, false, ""},
    };
    // Every case reads the same item, FILE 3, so only the bindings decide the result. In the last
    // case one row matches just the type and the other just the id, which gives no shortcut.
    for (const Case& c : cases) {
        Bindings(c.bindings);
        VoSmartPtr<VoMenuItem> item =
            Item("{ Size(100,20) ActionType(FILE) ActionID(3) ShortcutOffset(60,1) }");
        EXPECT_EQ(item->HasShortcut(), c.has) << c.text;
        EXPECT_EQ(item->GetShortcutText(), c.text);
        // The offset comes from the item's own text, so it is the same with or without a matching
        // binding.
        EXPECT_EQ(item->GetShortcutOffset(), VoPoint(60, 1));
    }
}

TEST_F(MenuItemTest, ReleaseClosesTheMenusThenSendsTheItemsPair) {
    // One spy watches both messages, so the order of its records is the order in which they were
    // sent.
    ActionSpy spy;
    spy.Watch(menu_msg::kItemChosen);
    spy.Watch(kItemPair);
    VoSmartPtr<VoMenuView> listRef(new VoMenuView());
    VoMenuView* list = listRef.Get();
    list->SetID(Id("mMVW"));
    list->SetPosition(VoPoint(10, 10), false);
    list->SetSize(CP_Size{100, 80}, false, false);
    host->AddSubView(VoSmartPtr<VoView>(listRef));
    // With the list at (10,10) and the item at (0,20) inside it, the item covers x 10 to 109 and y
    // 30 to 49 of the host. The point (30,35) used below is therefore inside it.
    VoSmartPtr<VoMenuItem> item =
        Item("{ Pos(0,20) Size(100,20) ActionType(SAVE) ActionID(2) AuxString(\"aux\") }");
    item->SetText("Save", false);
    list->AddSubView(item);
    host->Move(30, 35);
    EXPECT_EQ(item->GetCtrlState(), kVoCtrlHover);
    host->Press(30, 35, true);  // presses do nothing
    EXPECT_EQ(item->GetCtrlState(), kVoCtrlHover);
    host->Press(30, 35, false);
    EXPECT_EQ(item->GetCtrlState(), kVoCtrlNormal);
    ASSERT_EQ(spy.seen.size(), 2u);
    EXPECT_EQ(spy.seen[0].type, Id("MENU"));
    auto* notice = dynamic_cast<VoMenuViewActionData*>(spy.seen[0].data.Get());
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->GetMenuView(), list);
    EXPECT_EQ(spy.seen[1].type, kItemPair.type);
    // The item itself is the sender of its pair, compared by address.
    EXPECT_EQ(spy.seen[1].sender, item.Get());
    auto* pair = dynamic_cast<VoStringPairActionData*>(spy.seen[1].data.Get());
    ASSERT_NE(pair, nullptr);
    EXPECT_EQ(pair->GetString1(), "Save");
    EXPECT_EQ(pair->GetString2(), "aux");
    // Outside a list the notice carries no list.
    spy.seen.clear();
    VoSmartPtr<VoMenuItem> lone = Item("{ Size(10,10) }");
    // Called directly, because this item was never added to the host and injected input could not
    // reach it.
    lone->OnMouseUp(CP_Point(1, 1));
    ASSERT_EQ(spy.seen.size(), 1u);  // its own pair (0, 0) reaches nobody watched
    EXPECT_EQ(dynamic_cast<VoMenuViewActionData*>(spy.seen[0].data.Get())->GetMenuView(), nullptr);
}

TEST_F(MenuItemTest, TextIsBlackUnlessHovered) {
    VoSmartPtr<VoMenuItem> item = Item("{ Size(100,20) TextColor(0,0,1,1) TextHighlightColor(1,1,0,1) }");
    EXPECT_EQ(item->GetCachedTextColor(), PxRgba64(0, 0, 65535, 65535));
    // Drawing is what sets the current text colour from the control state, so each check of
    // GetTextColor follows a DrawContent.
    item->DrawContent(item->GetLocalBounds());
    EXPECT_EQ(item->GetTextColor(), PxRgba64(0, 0, 0, 65535));
    item->SetCtrlState(kVoCtrlHover);
    item->DrawContent(item->GetLocalBounds());
    EXPECT_EQ(item->GetTextColor(), PxRgba64(65535, 65535, 0, 65535));
    // The stream's colour is kept.
    EXPECT_EQ(item->GetCachedTextColor(), PxRgba64(0, 0, 65535, 65535));
}

TEST_F(MenuItemTest, LegacyColoursAreRoundedAndEveryMemberRoundTrips) {
    // These values have no names and are recognised by position alone, so leaving one out would
    // shift all that follow.
    const std::string view =
        "Skin{ } Mask{ } 1 0 false true true ITEM 0 0 60 20 0 0 100 \"g\" 0 \"g\" 0 0 0 ClickMask{ } 2 0 "
        "\"g\" 0 ";
    const std::string control = "Over{ } Down{ } \"Item\" 0 0 0 1 1 0 0 0 ";
    // The first four numbers are the enabled colour, the next four the disabled one. 0.5 * 65535 =
    // 32767.5 becomes 32768, where cutting off the fraction would give 32767; 0.2 * 65535 is
    // 13107.
    VoSmartPtr<VoMenuItem> old = Item(view + control + "1.0 0.5 0.0 1.0 0.2 0.2 0.2 1.0 END", 0.9f);
    EXPECT_EQ(old->GetText(), "Item");
    EXPECT_EQ(old->GetEnabledColor(), PxRgba64(65535, 32768, 0, 65535));
    EXPECT_EQ(old->GetDisabledColor(), PxRgba64(13107, 13107, 13107, 65535));

    VoSmartPtr<VoMenuItem> item = Item(
        "{ Size(100,20) ShortcutOffset(7,8) CachedTextColor(1,0,0,1) EnabledColor(0,1,0,1) "
        "DisabledColor(0,0,1,1) AuxString(\"more\") TextHighlightColor(1,1,0,1) }");
    VoMemoryStream out;
    ui_test::OpenTextStream(out, "");
    item->WriteTo(out);
    // Writing leaves the position behind the written text, so it goes back to the start before the
    // second item reads.
    out.SetPosition(0);
    VoSmartPtr<VoMenuItem> back(new VoMenuItem());
    back->ReadFrom(out);
    EXPECT_EQ(back->GetShortcutOffset(), VoPoint(7, 8));
    EXPECT_EQ(back->GetEnabledColor(), PxRgba64(0, 65535, 0, 65535));
    EXPECT_EQ(back->GetDisabledColor(), PxRgba64(0, 0, 65535, 65535));
    EXPECT_EQ(back->GetAuxString(), "more");
    VoSmartPtr<VoView> copy(item->Clone());
    auto* c = dynamic_cast<VoMenuItem*>(copy.Get());
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->GetAuxString(), "more");
    EXPECT_EQ(c->GetShortcutOffset(), VoPoint(7, 8));
    c->SetSavedText("saved");
    EXPECT_EQ(c->GetSavedText(), "saved");
}

}  // namespace
