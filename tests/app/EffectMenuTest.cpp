// The effect menus over a catalogue of three test effects: group and effect rows with their positions
// and the drop-down heights, the preset folder scan (sub-folders, "CVS", pictures, links, depth), the
// scroll rule of long preset lists, rebuilds, the preset variants, the square grid and the filter menu.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include <fstream>
#include <iterator>
#include "app/menus/VoEffectMenu.h"
#include "app/menus/VoEffectPresetMenuItem.h"
#include "app/menus/VoFilterMenus.h"
#include "app/menus/VoPresetMenus.h"
#include "app/messages/AppMessages.h"
#include "core/actions/VoStringPairActionData.h"
#include "core/settings/VoSettingsRecords.h"
#include "document/catalog/VoEffectCatalog.h"

#include "support/ActionSpy.h"
#include "ui/UiTestHost.h"

using ui_test::Id;

namespace {

// Builds effect menus from a small prototype list, layout files and preset folders written to a
// temporary directory, then compares the resulting rows, sizes and actions with worked values. The
// fixture swaps the shared prototype list for three named effects and writes the default row
// layouts; a test adds its own presets or layouts and then reads a menu, which builds its rows
// while being read. Files and prototypes must therefore be in place before the read, unless the
// test is about rebuilding. The helpers then walk from the drop-down through group and effect rows
// to the preset card.
class NamedEffect : public VoEffectLayer {
public:
    NamedEffect(const char* name, const char* group) : name_(name), group_(group) {}
    VoString GetDisplayName() override { return name_; }
    VoString GetGroupName() override { return group_; }

private:
    VoString name_, group_;
};

// The list keeps the prototype: it holds its only reference.
void AddNamed(VoEffectPrototypeList& list, const char* name, const char* group) {
    VoSmartPtr<VoEffectLayer> made(new NamedEffect(name, group));
    AddPrototype(list, made.Get());
}

// The child at the index (the list has no indexing).
const VoSmartPtr<VoView>& Nth(const VoView* parent, size_t index) {
    // The index is not checked against the list, so it must be below the number of children;
    // callers that depend on a count assert it first or know it from their layout.
    auto it = parent->SubViews().begin();
    std::advance(it, static_cast<std::ptrdiff_t>(index));
    return *it;
}

// Layout files on disk need this header line with the version in it. Menu bodies passed to Read go
// without it, because there the version is handed to OpenTextStream as an argument.
const std::string kMenuLayoutHeader = "IQUI \"Automatically streamed interface layout\" Version(1.31)\r\n";

std::string File(const std::string& body) {
    return kMenuLayoutHeader + body + "\r\nEND\r\n";
}

// A group row at top 12, 20 high, whose submenu has a container.
const std::string kGroupRow = File(
    "VoHierMenuItem {Pos(3,12) Size(150,20) InsetMenu { VoMenuView {PaneID(mMVW) Size(150,100) "
    "SubViews { VoView {PaneID(CONT) Size(150,80)} } } } }");
// An effect row at top 0 whose preset submenu holds the card, its mirror, the scroller and the buttons.
const std::string kEffectRow = File(
    "VoHierMenuItem {Pos(0,0) Size(150,20) InsetMenu { VoMenuView {PaneID(mMVW) Size(170,300) SubViews {"
    " VoView {PaneID(CaMV) Pos(0,10) Size(150,100) Enabled(false)}"
    " VoScrollerView {PaneID(ScrR) Pos(0,10) Size(150,100)}"
    " VoView {PaneID(CrdT) Pos(0,10) Size(150,100)}"
    " VoView {PaneID(SCUP) Pos(0,0) Size(150,10) Shown(false)}"
    " VoView {PaneID(SCDN) Pos(0,110) Size(150,10) Shown(false)}"
    " VoView {PaneID(SCUA) Size(10,10) Shown(false)} VoView {PaneID(SCDA) Size(10,10) Shown(false)} } } } }");
// The position (4,7) is deliberately not where rows end up: the tests expect the first preset row
// at top 0, so a builder that kept the file's top would be noticed.
const std::string kPresetRow =
    File("VoEffectPresetMenuItem {Pos(4,7) Size(150,20) ActionType(EFPR) ActionID(4)}");
const std::string kPlainRow = File("VoMenuItem {Pos(0,0) Size(150,20)}");

// Without the container the drop-down has no CONT view, and the group or effect rows go straight
// into the mMVW view. The drop-down's 180 by 50 matters to the tests: 180 is the width expected of
// preset submenus, and 50 the height that remains when there are no rows.
std::string MenuBody(const std::string& cls, bool container, const std::string& extra = "") {
    return "{ Size(60,20) " + extra + " SubViews { VoMenuView {PaneID(mMVW) Size(180,50) SubViews {" +
           (container ? " VoView {PaneID(CONT) Size(180,40)}" : "") + " } } } } END";
}

class EffectMenuTest : public ui_test::HostFixture {
protected:
    void SetUp() override {
        ui_test::HostFixture::SetUp();
        // EffectPrototypes() gives access to a shared list, so its content is copied before it is
        // cleared. TearDown puts the copy back; without that, later tests would find these three
        // effects in place of the former ones.
        saved = EffectPrototypes();
        EffectPrototypes().clear();
        // B-eff is added before A-eff on purpose: a menu that kept the order of the list instead
        // of sorting by name would fail the row checks. The order also decides which effect is
        // left when a test shortens the list to one.
        for (auto [name, group] : {std::pair{"B-eff", "Alpha"}, {"A-eff", "Alpha"}, {"C-eff", "Beta"}})
            AddNamed(EffectPrototypes(), name, group);
        VoSmartPtr<VoStreamable> folder(new VoPathPreference(".\\"));
        Globals().SetPreference(Id("ApFl"), folder.Get());
        temp.WriteFile("Styles/Menus/EffectMenuGroupItem.iqu", kGroupRow);
        temp.WriteFile("Styles/Menus/EffectMenuItem.iqu", kEffectRow);
        temp.WriteFile("Styles/Menus/EffectPresetItem.iqu", kPresetRow);
    }
    void TearDown() override {
        EffectPrototypes() = saved;
        ui_test::HostFixture::TearDown();
    }
    // Reading the stream also builds the rows, so the returned menu can be inspected at once.
    // Layout files, presets or prototypes added after this call show up only after a rebuild.
    template <class T = VoEffectMenu>
    VoSmartPtr<T> Read(const std::string& body) {
        VoMemoryStream stream;
        ui_test::OpenTextStream(stream, body, 1.31f);
        VoSmartPtr<T> menu(new T());
        menu->ReadFrom(stream);
        return menu;
    }
    // The content is a mere "x", since the menu rows depend on the file's name and folder. The
    // relative path may contain sub-folders, as in "Old/Dusk.iqp".
    void Preset(const std::string& relative) { temp.WriteFile("Effect Presets/A-eff/" + relative, "x"); }
    // A null parent gives an empty list, so a missing view shows up as a failed comparison instead
    // of a crash. Children that are not controls are passed over, so the result can be shorter
    // than the child list.
    static std::vector<std::string> Texts(const VoView* parent) {
        std::vector<std::string> out;
        if (!parent) return out;
        for (const VoSmartPtr<VoView>& v : parent->SubViews())
            if (auto* c = dynamic_cast<VoCtrl*>(v.Get())) out.push_back(c->GetText());
        return out;
    }
    // Unlike Texts, this counts every child whatever its type and needs a parent that is not null.
    static std::vector<int32_t> Tops(const VoView* parent) {
        std::vector<int32_t> out;
        for (const VoSmartPtr<VoView>& v : parent->SubViews())
            out.push_back(v->GetFrame().top);
        return out;
    }
    // The effect row of that name under the Alpha group.
    static VoHierMenuItem* EffectRow(VoEffectMenu& menu, const char* name) {
        // Falls back to the drop-down itself for menus read without a container. Alpha is row 0
        // because the groups are sorted by name. The group's own submenu must have a CONT view, so
        // tests that write a group layout without one have to reach the effect rows by index
        // instead.
        VoView* groups = menu.DropDownView()->FindSubView(Id("CONT"));
        if (!groups) groups = menu.DropDownView();
        auto* alpha = dynamic_cast<VoHierMenuItem*>(Nth(groups, 0).Get());
        for (const VoSmartPtr<VoView>& v : alpha->GetSubMenu()->FindSubView(Id("CONT"))->SubViews())
            if (static_cast<VoCtrl*>(v.Get())->GetText() == name)
                return dynamic_cast<VoHierMenuItem*>(v.Get());
        // Null means that no row has the name; the cast above also gives null when the row exists
        // but is a plain item without a submenu.
        return nullptr;
    }
    VoEffectPrototypeList saved;
};

TEST_F(EffectMenuTest, GroupRowsThenEffectsByNameWithTheDropDownHeights) {
    auto menu = Read(MenuBody("VoEffectMenu", true));
    VoMenuView* d = menu->DropDownView();
    ASSERT_NE(d, nullptr);
    VoView* groups = d->FindSubView(Id("CONT"));
    EXPECT_EQ(Texts(groups), (std::vector<std::string>{"Alpha", "Beta"}));
    // The first row keeps its file's top of 12: rows at 12 and 32, y ends at 52.
    EXPECT_EQ(Tops(groups), (std::vector<int32_t>{12, 32}));
    EXPECT_EQ(Nth(groups, 0)->GetFrame().left, 3);
    // Two rows of 20 starting at 12 end at 52, so the drop-down is 93 high and its full height is
    // 88. The two heights are separate values with their own margins, 41 and 36.
    EXPECT_EQ(d->GetHeight(), 52 + 41);
    EXPECT_EQ(d->GetFullHeight(), 52 + 36);
    auto* alpha = dynamic_cast<VoHierMenuItem*>(Nth(groups, 0).Get());
    VoMenuView* s = alpha->GetSubMenu();
    EXPECT_EQ(Texts(s->FindSubView(Id("CONT"))), (std::vector<std::string>{"A-eff", "B-eff"}));
    EXPECT_EQ(Tops(s->FindSubView(Id("CONT"))), (std::vector<int32_t>{0, 20}));
    // The effect rows start at top 0 and end at 40, which gives 86 and a full height of 72. The
    // margins of a group's submenu, 46 and 32, differ from those of the drop-down.
    EXPECT_EQ(s->GetHeight(), 40 + 46);
    EXPECT_EQ(s->GetFullHeight(), 40 + 32);
    // No presets anywhere: the effect rows' submenus do not open.
    EXPECT_FALSE(EffectRow(*menu, "A-eff")->GetOpensOnHover());
    EXPECT_EQ(EffectGroupNames(), (std::vector<VoString>{"Alpha", "Beta"}));
}

TEST_F(EffectMenuTest, OneGroupOfOneRowTwentyHighAtTopZeroGivesSeventy) {
    // Keeps the first prototype added, which is B-eff and not the first by name.
    EffectPrototypes().resize(1);
    temp.WriteFile(
        "Styles/Menus/EffectMenuGroupItem.iqu",
        File(
            "VoHierMenuItem {Pos(0,0) Size(150,20) InsetMenu { VoMenuView {PaneID(mMVW) Size(150,100)} } }"));
    auto menu = Read(MenuBody("VoEffectMenu", true));
    // A single row is a case of its own: it ends at 20 and gets 50 more, making 70, where the
    // margin of 41 used for two groups would give 61. The full height keeps its usual margin: 20 +
    // 36 = 56.
    EXPECT_EQ(menu->DropDownView()->GetHeight(), 70);
    EXPECT_EQ(menu->DropDownView()->GetFullHeight(), 56);
    // Without a container the effect row goes into the group's submenu itself.
    auto* group = dynamic_cast<VoHierMenuItem*>(Nth(menu->DropDownView()->FindSubView(Id("CONT")), 0).Get());
    EXPECT_EQ(Texts(group->GetSubMenu()), (std::vector<std::string>{"B-eff"}));
}

TEST_F(EffectMenuTest, NoEffectsKeepTheFilesSize) {
    EffectPrototypes().clear();
    auto menu = Read(MenuBody("VoEffectMenu", true));
    // With no rows the height of 50 is the one from the layout, while the full height is still
    // computed: 0 + 36.
    EXPECT_EQ(menu->DropDownView()->GetHeight(), 50);
    EXPECT_EQ(menu->DropDownView()->GetFullHeight(), 36);
    EXPECT_TRUE(menu->DropDownView()->FindSubView(Id("CONT"))->SubViews().empty());
}

TEST_F(EffectMenuTest, PresetScanTakesIqpNamesDepthFirstAndSkipsCvsAndPictures) {
    Preset("Warm.iqp");
    Preset("Warm.thm");
    Preset("Old/Dusk.iqp");
    Preset("CVS/Skip.iqp");
    // This name does not end in ".iqp" and is listed all the same, with just its last extension
    // cut, so its row reads "Notes.iqp". Warm.thm, the picture beside a preset, gives no row.
    Preset("Notes.iqp.bak");
    auto menu = Read(MenuBody("VoEffectMenu", true));
    VoHierMenuItem* row = EffectRow(*menu, "A-eff");
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->GetOpensOnHover());
    VoView* card = row->GetSubMenu()->FindSubView(Id("CrdT"));
    // The folder lists its entries by name whatever their case: CVS, Notes.iqp.bak, Old, Warm.*.
    EXPECT_EQ(Texts(card), (std::vector<std::string>{"Notes.iqp", "Dusk", "Warm"}));
    // Rows are stacked from 0 in steps of their height, 20, in place of the top of 7 in the row's
    // layout. Dusk takes the place of its folder Old between the other two, since a sub-folder is
    // searched when its entry is reached.
    EXPECT_EQ(Tops(card), (std::vector<int32_t>{0, 20, 40}));
    auto* item = dynamic_cast<VoEffectPresetMenuItem*>(Nth(card, 2).Get());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetGroupName(), "A-eff");
    EXPECT_EQ(card->GetHeight(), 60);
    // The mirror has to follow the card's height; the layout gives both 100, and three rows make
    // both 60.
    EXPECT_EQ(row->GetSubMenu()->FindSubView(Id("CaMV"))->GetHeight(), 60);
    // As wide as the drop-down, whatever the file says.
    EXPECT_EQ(row->GetSubMenu()->GetWidth(), 180);
    EXPECT_EQ(row->GetSubMenu()->GetHeight(), 60 + 46);
    EXPECT_FALSE(EffectRow(*menu, "B-eff")->GetOpensOnHover()) << "no folder of its own";

    // Chosen, the row sends (effect folder, preset name).
    ActionSpy spy;
    spy.Watch(presets_msg::kLoad);
    item->OnMouseUp(CP_Point(1, 1));
    ASSERT_EQ(spy.seen.size(), 1u);
    auto* pair = dynamic_cast<VoStringPairActionData*>(spy.seen[0].data.Get());
    ASSERT_NE(pair, nullptr);
    EXPECT_EQ(pair->GetString1(), "A-eff");
    EXPECT_EQ(pair->GetString2(), "Warm");
}

TEST_F(EffectMenuTest, LinkedAndTooDeepFoldersAreNotSearched) {
    Preset("Top.iqp");
    std::string deep = "";
    for (int i = 0; i < 17; ++i) {
        deep += "d" + std::to_string(i) + "/";
        Preset(deep + "L" + std::to_string(i + 1) + ".iqp");
    }
    // A link back to the effect's own folder would list everything again, forever.
    const std::string native = temp.Native("Effect Presets/A-eff");
    // The link sits inside the folder it points to. Following it would repeat names, and comparing
    // the whole list below would show that.
    ASSERT_EQ(symlink(native.c_str(), (native + "/loop").c_str()), 0);
    auto menu = Read(MenuBody("VoEffectMenu", true));
    const std::vector<std::string> names =
        Texts(EffectRow(*menu, "A-eff")->GetSubMenu()->FindSubView(Id("CrdT")));
    // d0 is depth 1 holding L1; d15 (depth 16) and below are not searched. Each folder lists its
    // sub-folder before its preset ("d" before "L"), so the deepest comes first.
    std::vector<std::string> expected;
    // Seventeen nested folders exist, d0 to d16, holding L1 to L17. The search stops after depth
    // 15, so L16 and L17 are missing and the names run from L15 down to L1. Top follows them
    // because the folder d0 is listed before it.
    for (int i = 15; i >= 1; --i)
        expected.push_back("L" + std::to_string(i));
    expected.push_back("Top");
    EXPECT_EQ(names, expected);
}

TEST_F(EffectMenuTest, TwelvePresetsScrollElevenDoNot) {
    for (int count : {11, 12}) {
        // Each pass starts from an empty folder, so the count is exactly its own files. On the
        // first pass there is nothing to remove, which remove_all accepts.
        std::filesystem::remove_all(temp.Native("Effect Presets"));
        for (int i = 0; i < count; ++i)
            Preset("P" + std::string(1, static_cast<char>('a' + i)) + ".iqp");
        auto menu = Read(MenuBody("VoEffectMenu", true));
        VoMenuView* s = EffectRow(*menu, "A-eff")->GetSubMenu();
        VoView* card = s->FindSubView(Id("CrdT"));
        EXPECT_EQ(card->GetHeight(), count * 20);
        if (count == 11) {
            // Eleven rows are the most that fit without scrolling: 11 * 20 = 220, plus the margin
            // of 46, gives 266. The scroller keeps its id and the scroll buttons stay hidden, as
            // the layout has them.
            EXPECT_EQ(s->GetHeight(), 220 + 46);
            EXPECT_NE(s->FindSubView(Id("ScrR")), nullptr);
            EXPECT_FALSE(s->FindSubView(Id("SCUP"))->IsVisible());
            continue;
        }
        // From the twelfth row on the submenu has a fixed height of 250 instead of 240 + 46. The
        // card keeps its full 240 while the scroller shows 180 of it, nine rows, starting at 20 to
        // leave room for the upper button.
        EXPECT_EQ(s->GetHeight(), 250);
        EXPECT_EQ(s->FindSubView(Id("ScrR")), nullptr) << "the scroller takes the id 'Taz '";
        VoView* scroller = s->FindSubView(Id("Taz "));
        ASSERT_NE(scroller, nullptr);
        EXPECT_EQ(scroller->GetHeight(), 180);
        EXPECT_EQ(scroller->GetFrame().top, 20);
        VoView* up = s->FindSubView(Id("SCUP"));
        VoView* down = s->FindSubView(Id("SCDN"));
        EXPECT_EQ(up->GetActionType(), Id("EFII"));
        EXPECT_EQ(down->GetActionType(), Id("EFII"));
        // Both buttons send the same action type, so the id is what tells up from down.
        EXPECT_NE(up->GetActionID(), down->GetActionID());
        EXPECT_TRUE(up->IsVisible());
        EXPECT_TRUE(s->FindSubView(Id("SCDA"))->IsVisible());
        EXPECT_EQ(down->GetFrame().top, 220);
    }
}

TEST_F(EffectMenuTest, PresetsChangedRebuildsWithoutDuplicates) {
    Preset("Warm.iqp");
    for (bool container : {true, false}) {
        auto menu = Read(MenuBody("VoEffectMenu", container));
        // Added after the menu was built with Warm alone, so Cool can appear below only through
        // the rebuild. It is deleted at the end of the pass so that the second menu starts from
        // the same state.
        Preset("Cool.iqp");
        ActionSpy spy;
        EXPECT_TRUE(menu->ApplyActionData(presets_msg::kChanged.type, presets_msg::kChanged.id, nullptr));
        // The load message is one that the menu itself does not handle, and it reports so by
        // returning false.
        EXPECT_FALSE(menu->ApplyActionData(presets_msg::kLoad.type, presets_msg::kLoad.id, nullptr));
        VoView* top = container ? menu->DropDownView()->FindSubView(Id("CONT")) : menu->DropDownView();
        EXPECT_EQ(Texts(top), (std::vector<std::string>{"Alpha", "Beta"})) << "container " << container;
        // The row is looked up before use: if the rebuild lost it, Texts receives null and the
        // comparison fails with an empty list.
        EXPECT_EQ(
            Texts(EffectRow(*menu, "A-eff") ? EffectRow(*menu, "A-eff")->GetSubMenu()->FindSubView(Id("CrdT"))
                                            : nullptr),
            (std::vector<std::string>{"Cool", "Warm"}))
            << "container " << container;
        std::filesystem::remove(temp.Native("Effect Presets/A-eff/Cool.iqp"));
    }
}

TEST_F(EffectMenuTest, RemovePresetsRowsComeFromTheirOwnFileWithoutSubmenus) {
    Preset("Warm.iqp");
    temp.WriteFile("Styles/Menus/EffectMenuItemRemovePreset.iqu", kPlainRow);
    auto menu = Read(MenuBody("VoEffectMenu", true, "RemovePresets(true)"));
    auto* alpha = dynamic_cast<VoHierMenuItem*>(Nth(menu->DropDownView()->FindSubView(Id("CONT")), 0).Get());
    VoView* rows = alpha->GetSubMenu()->FindSubView(Id("CONT"));
    ASSERT_EQ(rows->SubViews().size(), 2u);
    // The plain layout makes rows that are not hierarchical items, so the cast fails. Warm.iqp
    // exists for A-eff, which makes the empty name list below a sign that the scan was skipped.
    EXPECT_EQ(dynamic_cast<VoHierMenuItem*>(Nth(rows, 0).Get()), nullptr);
    EXPECT_TRUE(menu->PresetNames().empty()) << "no folder scanned";
}

TEST_F(EffectMenuTest, RemovalMenuGivesOneRowForEffectsWithPresets) {
    Preset("One.iqp");
    Preset("Two.iqp");
    Preset("Three.iqp");
    temp.WriteFile(
        "Styles/Menus/RemoveEffectPresetItem.iqu",
        File("VoNonSelectableHierMenuItem {Size(150,20) InsetMenu { VoMenuView {PaneID(mMVW) Size(170,300) "
             "SubViews { VoView {PaneID(CrdT) Size(150,100)} VoView {PaneID(ScrL) Size(150,100)} "
             "VoView {PaneID(CaMV) Size(150,100)} } } } }"));
    temp.WriteFile("Styles/Menus/RemovePresetItem.iqu",
                   File("VoEffectPresetMenuItem {Pos(0,5) Size(150,24)}"));
    // No container in the group's submenu: the rows still go into it.
    temp.WriteFile(
        "Styles/Menus/EffectMenuGroupItem.iqu",
        File(
            "VoHierMenuItem {Pos(0,0) Size(150,20) InsetMenu { VoMenuView {PaneID(mMVW) Size(150,100)} } }"));
    // The removal menu must come out the same with and without the RemovePresets flag, although
    // that flag changes the rows of the ordinary effect menu.
    for (bool flag : {false, true}) {
        auto menu = Read<VoRemoveEffectPresetMenu>(MenuBody("", true, flag ? "RemovePresets(true)" : ""));
        auto* alpha =
            dynamic_cast<VoHierMenuItem*>(Nth(menu->DropDownView()->FindSubView(Id("CONT")), 0).Get());
        VoMenuView* groupMenu = alpha->GetSubMenu();
        ASSERT_EQ(groupMenu->SubViews().size(), 2u);
        // Both effects keep a row, 40 in all, and the margin is 32, where the ordinary menu's
        // group submenu adds 46.
        EXPECT_EQ(groupMenu->GetHeight(), 40 + 32);
        // Taken by index because this group layout has no container, which EffectRow requires. The
        // rows are sorted, so A-eff, with presets, is first and opens; B-eff, with none, stays
        // closed.
        auto* a = dynamic_cast<VoHierMenuItem*>(Nth(groupMenu, 0).Get());
        auto* b = dynamic_cast<VoHierMenuItem*>(Nth(groupMenu, 1).Get());
        ASSERT_NE(a, nullptr);
        EXPECT_TRUE(a->GetOpensOnHover());
        EXPECT_FALSE(b->GetOpensOnHover());
        VoView* card = a->GetSubMenu()->FindSubView(Id("CrdT"));
        // Three presets still give a single row, which carries the effect's name. The row's layout
        // has top 5 and height 24: the top becomes 0, the scroller shrinks to 24, and the submenu
        // is 24 + 46 = 70 high.
        ASSERT_EQ(card->SubViews().size(), 1u);
        EXPECT_EQ(Nth(card, 0)->GetFrame().top, 0);
        EXPECT_EQ(static_cast<VoEffectPresetMenuItem*>(Nth(card, 0).Get())->GetGroupName(), "A-eff");
        EXPECT_EQ(a->GetSubMenu()->FindSubView(Id("ScrL"))->GetHeight(), 24);
        EXPECT_EQ(a->GetSubMenu()->GetHeight(), 24 + 46);
    }
}

TEST_F(EffectMenuTest, FlatMenusListEveryEffectByName) {
    temp.WriteFile("Styles/Menus/NoGroupEffectMenuItem.iqu", kPlainRow);
    temp.WriteFile("Styles/Menus/EffectMenuItemNoPreset.iqu", kPlainRow);
    auto flat = Read<VoNoGroupEffectMenu>(MenuBody("", true));
    VoView* rows = flat->DropDownView()->FindSubView(Id("CONT"));
    EXPECT_EQ(Texts(rows), (std::vector<std::string>{"A-eff", "B-eff", "C-eff"}));
    // Three rows of 20 and the drop-down's margin of 41 make 101. The full height stays at 36, the
    // value of an empty menu, so the rows do not count towards it here.
    EXPECT_EQ(flat->DropDownView()->GetHeight(), 60 + 41);
    EXPECT_EQ(flat->DropDownView()->GetFullHeight(), 36);
    auto noPreset = Read<VoNewPresetMenuNoGroup>(MenuBody("", false));
    EXPECT_EQ(Texts(noPreset->DropDownView()), (std::vector<std::string>{"A-eff", "B-eff", "C-eff"}));
    // Rebuild only: the rows are built again, not twice.
    EXPECT_TRUE(noPreset->ApplyActionData(presets_msg::kChanged.type, presets_msg::kChanged.id, nullptr));
    EXPECT_EQ(Texts(noPreset->DropDownView()).size(), 3u);
}

TEST_F(EffectMenuTest, NewPresetMenusGiveEveryEffectItsNewRow) {
    temp.WriteFile("Styles/Menus/EffectPresetItemNew.iqu", File("VoEffectPresetMenuItem {Size(150,20)}"));
    temp.WriteFile("Styles/Menus/LayerEffectMenuGroupItem.iqu", kGroupRow);
    for (int variant = 0; variant < 2; ++variant) {
        VoSmartPtr<VoEffectMenu> menu;
        if (variant == 0)
            menu = Read<VoNewPresetMenu>(MenuBody("", true));
        else
            menu = Read<VoNewLayerViewPresetMenu>(MenuBody("", true));
        // B-eff has no preset folder, so its open submenu and its one row come from the menu
        // variant and not from a scan. The height is that of one row: 20 + 46 = 66.
        VoHierMenuItem* row = EffectRow(*menu, "B-eff");
        ASSERT_NE(row, nullptr);
        EXPECT_TRUE(row->GetOpensOnHover());
        VoView* card = row->GetSubMenu()->FindSubView(Id("CrdT"));
        ASSERT_EQ(card->SubViews().size(), 1u);
        EXPECT_EQ(static_cast<VoEffectPresetMenuItem*>(Nth(card, 0).Get())->GetGroupName(), "B-eff");
        EXPECT_EQ(row->GetSubMenu()->GetHeight(), 20 + 46);
    }
}

// The shipped new-preset row is a view of two commands on the effect's presets; each names the effect and,
// clicked where it stands in the shipped submenu (whose card mirror lies over the card), sends its own pair.
TEST_F(EffectMenuTest, TheShippedPresetCommandsRowNamesTheEffectInEachCommand) {
    for (const char* name : {"EffectPresetItemNew.iqu", "EffectMenuItem.iqu"}) {
        std::ifstream in(std::string(ORVELLE_SOURCE_ROOT) + "/styles/Menus/" + name, std::ios::binary);
        ASSERT_TRUE(in) << name;
        // Replaces the fixture's effect row layout with the shipped one and adds the shipped
        // command row. The files are read as binary so that their line ends arrive unchanged.
        temp.WriteFile(std::string("Styles/Menus/") + name,
                       std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
    }
    auto menu = Read<VoNewPresetMenu>(MenuBody("", true));
    VoHierMenuItem* row = EffectRow(*menu, "B-eff");
    ASSERT_NE(row, nullptr);
    VoMenuView* submenu = row->GetSubMenu();
    VoView* card = submenu->FindSubView(Id("CrdT"));
    ASSERT_EQ(card->SubViews().size(), 1u);
    // The card holds one row view 40 high, with the two commands nested inside it; they are
    // therefore looked up by pane code and not by index.
    EXPECT_EQ(card->GetHeight(), 40);
    const std::pair<int32_t, const char*> commands[] = {{8, "PMMG"}, {9, "PMRM"}};
    for (auto [id, pane] : commands) {
        SCOPED_TRACE(pane);
        auto* item = dynamic_cast<VoEffectPresetMenuItem*>(card->FindSubView(Id(pane)));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetGroupName(), "B-eff");
        // What a press at the middle of the item reaches, descending as the views dispatch: enabled,
        // shown children first in their order (a card mirror over the card must not take it).
        const VoPoint root = item->LocalToRoot(VoPoint(20, 10));
        const VoView* reached = submenu;
        VoPoint local = submenu->RootToLocal(root);
        // Goes down one level per round. The point is kept in the coordinates of the view reached
        // so far, and the first child that accepts it wins, so the order of the children matters.
        // A round without a match leaves the flag false and ends the walk.
        for (bool deeper = true; deeper;) {
            deeper = false;
            for (const VoSmartPtr<VoView>& child : reached->SubViews()) {
                const VoPoint in = child->ParentToLocal(local);
                if (!child->IsEnabled() || !child->IsVisible() ||
                    !child->ContainsPoint(CP_Point(static_cast<int16_t>(in.x), static_cast<int16_t>(in.y)),
                                          true))
                    continue;
                reached = child.Get();
                local = in;
                deeper = true;
                break;
            }
        }
        EXPECT_EQ(reached, item);
    }
    // Chosen (which closes the menu), each sends its pair with the effect first.
    for (auto [id, pane] : commands) {
        SCOPED_TRACE(pane);
        ActionSpy spy;
        spy.Watch(Id("EFFE"), id);
        static_cast<VoEffectPresetMenuItem*>(card->FindSubView(Id(pane)))->OnMouseUp(CP_Point(20, 10));
        ASSERT_EQ(spy.seen.size(), 1u);
        auto* pair = dynamic_cast<VoStringPairActionData*>(spy.seen[0].data.Get());
        ASSERT_NE(pair, nullptr);
        EXPECT_EQ(pair->GetString1(), "B-eff");
    }
}

TEST_F(EffectMenuTest, SquareMenuFillsColumnsFromTheTop) {
    EffectPrototypes().clear();
    for (const char* name : {"E1", "E2", "E3", "E4", "E5", "E6", "E7"})
        AddNamed(EffectPrototypes(), name, "G");
    temp.WriteFile("Styles/Menus/Cell.iqu",
                   File("VoEffectPresetMenuItem {Pos(0,0) Size(50,20) ActionType(XXXX) ActionID(9)}"));
    struct Case {
        int columns;
        std::vector<VoPoint> cells;
        CP_Size size;
        int32_t full;
    };
    // "Columns" is the number of cells down a column, not the number of columns. With 3, seven
    // cells split into 3, 3 and 1: the fourth starts at x = 5 + 50 = 55, the width is 160 and the
    // height 68. The full height ignores the inset and adds 36 to the tallest column: 60 + 36 =
    // 96, 20 + 36 = 56 and 140 + 36 = 176.
    const Case cases[] = {
        {3,
         {{5, 4}, {5, 24}, {5, 44}, {55, 4}, {55, 24}, {55, 44}, {105, 4}},
         CP_Size(2 * 5 + 3 * 50, 3 * 20 + 2 * 4),
         96},
        // One cell per column: one row, as tall as a cell plus 50.
        {1,
         {{5, 4}, {55, 4}, {105, 4}, {155, 4}, {205, 4}, {255, 4}, {305, 4}},
         CP_Size(2 * 5 + 7 * 50, 20 + 50),
         56},
        // No "Columns": every cell in one column.
        {0,
         {{5, 4}, {5, 24}, {5, 44}, {5, 64}, {5, 84}, {5, 104}, {5, 124}},
         CP_Size(2 * 5 + 50, 7 * 20 + 2 * 4),
         176},
    };
    for (const Case& c : cases) {
        auto menu = Read<VoSquareEffectMenu>(
            "{ Size(60,20) Columns(" + std::to_string(c.columns) +
            ") ItemWidth(50) ItemHeight(20) Inset(5,4) ItemPath(\".\\Styles\\Menus\\Cell.iqu\") "
            "ItemActionType(EFFE) "
            "ItemActionID(1) SubViews { VoMenuView {PaneID(mMVW) Size(10,10)} } } END");
        auto* d = dynamic_cast<VoMenuView*>(menu->GetDropDown());
        ASSERT_NE(d, nullptr);
        std::vector<VoPoint> cells;
        for (const VoSmartPtr<VoView>& v : d->SubViews())
            cells.push_back(VoPoint(v->GetFrame().left, v->GetFrame().top));
        EXPECT_EQ(cells, c.cells) << c.columns;
        EXPECT_EQ(d->GetWidth(), c.size.width) << c.columns;
        EXPECT_EQ(d->GetHeight(), c.size.height) << c.columns;
        EXPECT_EQ(d->GetFullHeight(), c.full) << c.columns;
        // The seventh cell is the last one in all three cases. Its layout carries the action XXXX
        // with id 9, so finding the menu's own type and id proves that they were replaced.
        auto* cell = dynamic_cast<VoEffectPresetMenuItem*>(Nth(d, 6).Get());
        EXPECT_EQ(cell->GetText(), "E7");
        EXPECT_EQ(cell->GetGroupName(), "E7");
        EXPECT_EQ(cell->GetActionType(), Id("EFFE")) << "the menu's action, not the file's";
        EXPECT_EQ(cell->GetActionID(), 1);
    }
}

TEST_F(EffectMenuTest, FilterMenuOfThisProgramHasNoRows) {
    auto menu = Read<VoFilterMenu>(MenuBody("", false));
    EXPECT_TRUE(menu->GetDropDown()->SubViews().empty());
    EXPECT_EQ(menu->GetDropDown()->GetHeight(), 50);
    // With two groups of one filter, rows 20 high from top 0.
    VoEffectPrototypeList saved = FilterPrototypes();
    AddNamed(FilterPrototypes(), "F1", "G1");
    AddNamed(FilterPrototypes(), "F2", "G2");
    temp.WriteFile(
        "Styles/Tabs/EffectMenuGroupItem.iqu",
        File(
            "VoHierMenuItem {Pos(0,0) Size(150,20) InsetMenu { VoMenuView {PaneID(mMVW) Size(150,100)} } }"));
    temp.WriteFile("Styles/Tabs/FilterMenuItem.iqu", kPlainRow);
    menu->BuildMenu();
    menu->BuildMenu();
    VoWin* d = menu->GetDropDown();
    EXPECT_EQ(Texts(d), (std::vector<std::string>{"G1", "G2"})) << "built twice, shown once";
    EXPECT_EQ(Tops(d), (std::vector<int32_t>{0, 20}));
    // The filter menu has margins of its own: two rows ending at 40 give 70, and a submenu with
    // one row of 20 gives 40.
    EXPECT_EQ(d->GetHeight(), 70);
    EXPECT_EQ(static_cast<VoHierMenuItem*>(Nth(d, 0).Get())->GetSubMenu()->GetHeight(), 40);
    FilterPrototypes() = saved;
}

TEST_F(EffectMenuTest, EnableActionsByTheirIds) {
    VoSmartPtr<VoView> view(new VoView());
    struct Case {
        bool filter;
        int32_t id;
        bool enabled;
    };
    // Id 2 enables through the effect action and id 3 through the filter action; the other ids
    // listed disable. The type passed is an arbitrary XXXX, so the id alone decides.
    const Case cases[] = {
        {false, 2, true}, {false, 1, false}, {false, 3, false}, {true, 3, true}, {true, 2, false}};
    for (const Case& c : cases) {
        VoSmartPtr<VoEffectMenuEnableAction> action(c.filter ? new VoFilterMenuEnableAction()
                                                             : new VoEffectMenuEnableAction());
        action->SetTarget(view.Get());
        view->Enable();
        // The view starts in the state opposite to the expected one, so an action that did nothing
        // would fail.
        if (c.enabled) view->Disable();
        action->Execute(nullptr, Id("XXXX"), c.id, nullptr);
        EXPECT_EQ(view->IsEnabled(), c.enabled) << c.filter << " " << c.id;
        EXPECT_EQ(view->IsDim(), !c.enabled) << c.filter << " " << c.id;
    }
}

TEST_F(EffectMenuTest, PresetFolderNamesNeverReachAnotherFolder) {
    // Slash, backslash and colon each become a hyphen, so a display name stays a single folder
    // name and cannot lead into a sub-folder or another drive. Names without them pass unchanged.
    EXPECT_EQ(EffectPresetFolderName("Light/Shadow"), "Light-Shadow");
    EXPECT_EQ(EffectPresetFolderName("a\\b:c"), "a-b-c");
    EXPECT_EQ(EffectPresetFolderName("Mist"), "Mist");
}

}  // namespace
