// The hand-written control-menus panel (tests/ui/data/ControlMenusPanel.iqu) read with the installed skin:
// every class and PaneID where the file puts them (a misplaced positional value misreads everything after
// it), the menu's entries and shortcuts, the check rows' colours, and the two expandable windows opening
// in the form their boxes ask for; a click that turns a box off collapses its window and the area it
// uncovers shows the application window's background again.
#include <gtest/gtest.h>

#include "InstalledSettingsSupport.h"
#include "MenuTestSupport.h"
#include "os/PathMapping.h"
#include "ui/controls/buttons/VoCheckbox.h"
#include "ui/controls/menus/VoCheckBoxMenuItem.h"
#include "ui/controls/menus/VoCtrlMenu.h"

using namespace ui_test;

namespace {

class ControlMenusPanel : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        UseInstalledSettings();
        auto* bindings = new VoKeyBinding();
        bindings->AddItem(VoSmartPtr<VoKeyBindingItem>(
            new VoKeyBindingItem("S", Id("PFIL"), 2, "Ctrl", "", true, false, true)));
        SetPreference("KEYB", bindings);
        VoString& base = Globals().GetBaseFolder();
        const VoString installed = base;
        base = os::FromNativePath(std::string(ORVELLE_SOURCE_ROOT)) + "\\";
        VoSmartPtr<VoView> root(LoadInterfaceView(".\\tests\\ui\\data\\ControlMenusPanel.iqu"));
        base = installed;
        window = dynamic_cast<VOAppWindow*>(root.Get());
        ASSERT_NE(window, nullptr);
        window->Show(true);
        os::testing::PumpMessages();
    }
    void TearDown() override {
        window = nullptr;
        vo_canvas::ResetForTesting();
        WindowFixture::TearDown();
    }
    template <class T>
    T* Find(const char* pane) {
        return dynamic_cast<T*>(window->FindSubView(Id(pane)));
    }
    static VoID First(const VoSkinTiles& tiles) { return tiles.Size() ? tiles[0].GetTileID() : 0; }

    VoSmartPtr<VOAppWindow> window;
};

TEST_F(ControlMenusPanel, EveryViewIsWhereTheFilePutsIt) {
    const std::pair<const char*, const char*> views[] = {
        {"CMNU", "VoCtrlMenu"},
        {"CBMN", "VoView"},
        {"ROW1", "VoCheckBoxMenuItem"},
        {"ROW2", "VoCheckBoxMenuItem"},
        {"ROW3", "VoCheckBoxMenuItem"},
        {"EXPA", "VoWin"},
        {"EXPB", "VoWin"},
        {"MORA", "VoCheckbox"},
        {"OPA1", "VoCheckbox"},
        {"OPA2", "VoCheckbox"},
        {"MORB", "VoCheckbox"},
        {"OPB1", "VoCheckbox"},
        {"OPB2", "VoCheckbox"},
    };
    EXPECT_EQ(window->GetID(), Id("CMPW"));
    for (const auto& [pane, cls] : views) {
        SCOPED_TRACE(pane);
        VoView* v = window->FindSubView(Id(pane));
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(std::string(v->ClassName()), cls);
    }

    auto* menu = Find<VoCtrlMenu>("CMNU");
    ASSERT_NE(menu->GetMenuWindow(), nullptr);
    EXPECT_EQ(menu->GetMenuWindow()->GetID(), Id("CMWN"));
    EXPECT_EQ(First(menu->GetMenuWindow()->GetSkinTiles()), Id("MLC0"));
    ASSERT_EQ(menu->CountItems(), 5u);
    const char* labels[] = {"Open...", "Save", "Save As...", "", "Close"};
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(menu->GetItem(i)->GetText(), labels[i]) << i;
    EXPECT_TRUE(menu->GetItem(3)->IsSeparator());
    EXPECT_EQ(menu->GetItem(4)->GetActionType(), Id("PFIL"));
    EXPECT_EQ(menu->GetItem(4)->GetActionID(), 4);
    EXPECT_EQ(menu->GetItem(4)->GetSelectionNumber(), 3);
    EXPECT_EQ(menu->GetItem(1)->GetShortcut(), "Ctrl+S");

    // 0.34, 0.58 and 0.84 of 65535, truncated; the text colour 0.1 read by the colour member.
    for (const char* pane : {"ROW1", "ROW2", "ROW3"}) {
        SCOPED_TRACE(pane);
        auto* row = Find<VoCheckBoxMenuItem>(pane);
        EXPECT_EQ(row->GetHiliteColor(), PxRgba64(22281, 38010, 55049, 65535));
        EXPECT_EQ(First(row->GetHiliteCheckTiles()), Id("CMHC"));
        EXPECT_EQ(First(row->GetOnTiles()), Id("CMON"));
        EXPECT_EQ(row->Actions().size(), 2u);
    }
    EXPECT_TRUE(Find<VoCheckBoxMenuItem>("ROW1")->GetValue());
    EXPECT_FALSE(Find<VoCheckBoxMenuItem>("ROW3")->IsEnabled());
}

TEST_F(ControlMenusPanel, WindowsOpenAsTheirBoxesSayAndCollapseOnAClick) {
    auto* a = Find<VoWin>("EXPA");
    auto* b = Find<VoWin>("EXPB");
    EXPECT_EQ(a->GetSize(), VoPoint(230, 170));
    EXPECT_EQ(First(a->GetActiveSkin()), Id("XAC0"));
    EXPECT_EQ(First(a->GetInactiveSkin()), Id("XIC0"));
    EXPECT_EQ(b->GetSize(), VoPoint(230, 64));
    EXPECT_EQ(First(b->GetSkinTiles()), Id("PNC0"));

    // (120, 270) lies in the long form of the first window only.
    const PxRgbaBytes covered = Surface(*window, 120, 270);
    const PxRgbaBytes background = Surface(*window, 260, 270);  // between the windows, same row
    EXPECT_NE(covered, background);
    const VoRect box = Find<VoCheckbox>("MORA")->GetRootFrame();
    Click(*window, box.left + 6, box.top + 6);
    EXPECT_FALSE(Find<VoCheckbox>("MORA")->GetValue());
    EXPECT_EQ(a->GetSize(), VoPoint(230, 64));
    os::testing::PumpMessages();
    EXPECT_EQ(Surface(*window, 120, 270), background);
}

}  // namespace
