// The preset drop-down: the folder scan, the item positions and heights, the rebuild action's two pairs,
// presses without entries, and what the preset items send when chosen.
#include "document/layers/VoEffectLayer.h"
#include "document/layers/VoLayerActiveActionData.h"
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/menus/VoEffectPresetMenuItem.h"
#include "app/messages/AppMessages.h"
#include "app/presets/VoEffectPresetMenu.h"
#include "core/actions/VoStringPairActionData.h"
#include "core/settings/VoSettingsRecords.h"
#include "document/messages/DocumentMessages.h"
#include "ui/ActionRecorder.h"
#include "ui/UiTestHost.h"
#include "ui/controls/buttons/VoImageCtrl.h"
#include "ui/messages/UiMessages.h"

using ui_test::Id;

namespace {

// Layout files on disk carry their version in this first line. The layouts read from memory below
// leave it out and have 1.31 handed to OpenTextStream instead.
const std::string kPresetMenuLayoutHeader =
    "IQUI \"Automatically streamed interface layout\" Version(1.31)\r\n";
// The row every preset is built from. Its height of 20 sets the spacing of the items and its left
// of 4 is kept, but its top of 9 is not: the tests expect the rows stacked from 0.
const std::string kRow =
    kPresetMenuLayoutHeader +
    "VoEffectPresetMenuItem {Pos(4,9) Size(150,20) ActionType(EFFE) ActionID(8)}\r\nEND\r\n";

// With content true the rows go into the CONT view; otherwise the menu view itself has to hold
// them. Both shapes must give the same positions and the same height.
std::string MenuBody(bool content) {
    return std::string("{ Size(60,20) SubViews { VoMenuView {PaneID(mMVW) Size(180,50) SubViews {") +
           (content ? " VoView {PaneID(CONT) Size(180,40)}" : "") + " } } } } END";
}

// An effect layer known by its display name alone.
class VoTestNamedEffect : public VoEffectLayer {
public:
    VO_CLASS_NAME("VoTestNamedEffect")
    VoString GetDisplayName() override { return "Test Effect"; }
};

class EffectPresetMenuTest : public ui_test::HostFixture {
protected:
    // The preference is a relative path, yet the folders the tests read back lie under the
    // temporary folder's Data, which is where Preset() writes. The row layout has to be on disk
    // before a Rebuild that lists anything, since the rows take their size and action from it.
    void SetUp() override {
        ui_test::HostFixture::SetUp();
        SetPreference("ApFl", new VoPathPreference(".\\Data"));
        temp.WriteFile("Styles/Menus/EffectPresetMenuRow.iqu", kRow);
    }
    // The menu comes back read but not yet scanned: it lists nothing until a test calls Rebuild or
    // sends an action that does.
    VoSmartPtr<VoEffectPresetMenu> Read(bool content) {
        VoMemoryStream stream;
        ui_test::OpenTextStream(stream, MenuBody(content), 1.31f);
        VoSmartPtr<VoEffectPresetMenu> menu(new VoEffectPresetMenu());
        menu->ReadFrom(stream);
        return menu;
    }
    // The contents are a dummy, as the scan goes by file name and extension and a listed preset
    // need not be readable.
    void Preset(const std::string& relative) { temp.WriteFile("Data/Effect Presets/Mist/" + relative, "x"); }
    // The views that hold the items: the content view, else the drop-down.
    static VoView* Holder(VoEffectPresetMenu& menu) {
        // Gives null when the menu has no drop-down. Callers use the result unchecked, so they
        // rely on a layout that supplies one.
        VoView* d = menu.GetDropDown();
        VoView* content = d ? d->FindSubView(Id("CONT")) : nullptr;
        return content ? content : d;
    }
    // Children that are no controls are skipped here but counted by Tops, so the two lists match
    // in length only while every child is a control.
    static std::vector<std::string> Texts(VoView* holder) {
        std::vector<std::string> out;
        for (const VoSmartPtr<VoView>& v : holder->SubViews())
            if (auto* c = dynamic_cast<VoCtrl*>(v.Get())) out.push_back(c->GetText());
        return out;
    }
    static std::vector<int32_t> Tops(VoView* holder) {
        std::vector<int32_t> out;
        for (const VoSmartPtr<VoView>& v : holder->SubViews())
            out.push_back(v->GetFrame().top);
        return out;
    }
    // Calls the action directly, past the action handler, so no other listener takes part. The
    // smart pointer holds data that callers pass as a bare new until Execute returns; null data is
    // allowed.
    void Send(const VoMessage& message, VoActionData* data, VoEffectPresetMenuAction& action) {
        VoSmartPtr<VoActionData> held(data);
        action.Execute(nullptr, message.type, message.id, data);
    }
};

TEST_F(EffectPresetMenuTest, ScanListsPresetsWithSubFoldersWhereTheyStand) {
    struct Case {
        std::vector<std::string> files;
        std::vector<std::string> listed;
    };
    // A folder's presets stand where the folder's own name sorts, not where theirs would: Asub
    // falls between A and B, so C is listed before B. Folders are followed more than one level
    // down, the extension is dropped, and a thumbnail or picture alone lists nothing.
    const Case cases[] = {
        {{"A.iqp", "A.thm", "B.iqp", "sub/C.iqp"}, {"A", "B", "C"}},
        {{"A.iqp", "A.thm", "Asub/C.iqp", "B.iqp"}, {"A", "C", "B"}},
        {{"Only.thm", "Picture.png"}, {}},
        {{"deep/er/Down.iqp", "Top.iqp"}, {"Down", "Top"}},
    };
    for (const Case& c : cases) {
        // The cases share one effect folder, so files left from the case before would be listed
        // again.
        std::filesystem::remove_all(temp.Native("Data"));
        for (const std::string& f : c.files)
            Preset(f);
        auto menu = Read(true);
        menu->Rebuild("Mist");
        EXPECT_EQ(menu->GetEntries(), c.listed) << c.files.front();
        EXPECT_EQ(Texts(Holder(*menu)), c.listed) << c.files.front();
        // The folder is kept even when the scan finds nothing, as in the third case.
        EXPECT_EQ(menu->GetFolder(), temp.Internal("Data\\Effect Presets\\Mist"));
    }
}

TEST_F(EffectPresetMenuTest, ThreeItemsOfTwentyGiveADropDownOf86) {
    for (const char* name : {"A.iqp", "B.iqp", "C.iqp"})
        Preset(name);
    // Three rows of 20 make 60, and the drop-down stands 26 higher than that in both layouts.
    for (bool content : {true, false}) {
        SCOPED_TRACE(content ? "with a content view" : "items in the drop-down itself");
        auto menu = Read(content);
        menu->Rebuild("Mist");
        EXPECT_EQ(Tops(Holder(*menu)), (std::vector<int32_t>{0, 20, 40}));
        EXPECT_EQ(Holder(*menu)->SubViews().front()->GetFrame().left, 4);
        // Each row names the effect's folder, so a chosen row sends (effect, preset).
        auto* row = dynamic_cast<VoEffectPresetMenuItem*>(Holder(*menu)->SubViews().back().Get());
        ASSERT_TRUE(row);
        EXPECT_EQ(row->GetGroupName(), "Mist");
        EXPECT_EQ(menu->GetDropDown()->GetHeight(), 86);
        // A rescan rebuilds from scratch: no row is listed twice.
        menu->Rebuild("");
        EXPECT_EQ(Texts(Holder(*menu)), (std::vector<std::string>{"A", "B", "C"}));
        EXPECT_EQ(menu->GetDropDown()->GetHeight(), 86);
    }
}

TEST_F(EffectPresetMenuTest, TheActionRebuildsOnAnEffectAndOnChangedPresets) {
    Preset("Dawn.iqp");
    auto menu = Read(true);
    VoSmartPtr<VoEffectPresetMenuAction> action(new VoEffectPresetMenuAction());
    action->SetTarget(menu.Get());
    // ('EFPR', 5) before any effect scans no folder: the menu stays empty and does not open.
    Send(presets_msg::kChanged, nullptr, *action);
    EXPECT_TRUE(menu->GetEntries().empty());
    EXPECT_EQ(menu->GetFolder(), "");
    // A press on a menu without entries must leave the drop-down hidden.
    menu->OnMouseDown(CP_Point(5, 5));
    EXPECT_FALSE(menu->GetDropDown()->IsVisible());
    Send(effects_msg::kAddEffect, new VoStringActionData("Mist"), *action);
    EXPECT_EQ(menu->GetEntries(), (std::vector<std::string>{"Dawn"}));
    // A new file shows only after the next message. That message carries no data, so the menu has
    // to rescan the folder it remembers from the effect added before.
    Preset("Dusk.iqp");
    Send(presets_msg::kChanged, nullptr, *action);
    EXPECT_EQ(menu->GetEntries(), (std::vector<std::string>{"Dawn", "Dusk"}));
    // Other pairs, and effect names that are no folder name, leave it.
    Send(effects_msg::kPanelSkin, new VoStringActionData("Other"), *action);
    Send(effects_msg::kAddEffect, new VoStringActionData(".."), *action);
    // Taken as a folder name, two dots would lead out of the presets folder, so the menu has to
    // stay on Mist.
    EXPECT_EQ(menu->GetFolder(), temp.Internal("Data\\Effect Presets\\Mist"));
    // An effect layer made active lists its effect's presets (a layer of a reopened document, whose effect
    // was never added, listed nothing); another layer leaves the list.
    temp.WriteFile("Data/Effect Presets/Test Effect/Noon.iqp", "x");
    // The layer's display name serves as the folder name, which is why the preset above was
    // written under Test Effect.
    VoSmartPtr<VoLayer> other(new VoTestNamedEffect());
    Send(activelayer_msg::kChanged, new VoLayerActiveActionData(nullptr, other.Get(), false), *action);
    EXPECT_EQ(menu->GetEntries(), (std::vector<std::string>{"Noon"}));
    VoSmartPtr<VoLayer> plainLayer(new VoLayer());
    Send(activelayer_msg::kChanged, new VoLayerActiveActionData(nullptr, plainLayer.Get(), false), *action);
    Send(activelayer_msg::kChanged, new VoLayerActiveActionData(nullptr, nullptr, false), *action);
    EXPECT_EQ(menu->GetEntries(), (std::vector<std::string>{"Noon"}));
    // A target that is no preset menu gives the action nothing to rebuild.
    VoSmartPtr<VoView> plain(new VoView());
    // The menu is no longer the target from here on, so its list must stay as it was.
    action->SetTarget(plain.Get());
    Send(effects_msg::kAddEffect, new VoStringActionData("Other"), *action);
    EXPECT_EQ(menu->GetEntries(), (std::vector<std::string>{"Noon"}));
}

TEST_F(EffectPresetMenuTest, ChosenItemsSendGroupAndText) {
    struct Case {
        bool palvane;
        const char* group;
        std::vector<std::string> sent;  // first and second text
    };
    // The palvane item sends its own text in both places, while the plain item sends its group
    // first and then its text.
    const Case cases[] = {
        {true, "", {"Warm", "Warm"}}, {false, "", {"", "Warm"}}, {false, "Mist", {"Mist", "Warm"}}};
    for (const Case& c : cases) {
        VoSmartPtr<VoEffectPresetMenuItem> item(c.palvane ? new VoEffectPalvaneMenuItem()
                                                          : new VoEffectPresetMenuItem());
        VoMemoryStream stream;
        ui_test::OpenTextStream(stream, "{ Size(150,20) ActionType(EFFE) ActionID(8) } END", 1.31f);
        item->ReadFrom(stream);
        item->SetText("Warm", false);
        if (*c.group) item->SetGroupName(c.group);
        // The recorder has to be in place before the release, which sends both messages at once:
        // the menu's own first, then the pair of texts.
        ui_test::ActionRecorder recorder({menu_msg::kItemChosen, effects_msg::kBrowsePresets});
        item->OnMouseUp(CP_Point(2, 2));
        ASSERT_EQ(recorder.seen.size(), 2u);
        EXPECT_EQ(recorder.seen[0].type, Id("MENU"));
        auto* pair = dynamic_cast<VoStringPairActionData*>(recorder.seen[1].data.Get());
        ASSERT_TRUE(pair);
        EXPECT_EQ((std::vector<std::string>{pair->GetString1(), pair->GetString2()}), c.sent);
        EXPECT_TRUE(pair->GetUpdate());
    }
}

TEST_F(EffectPresetMenuTest, RowsWithAPictureViewShowThePresetsPreview) {
    // Replaces the row written by SetUp, and must do so before Rebuild. The new height of 44 puts
    // the second row at 44.
    temp.WriteFile(
        "Styles/Menus/EffectPresetMenuRow.iqu",
        kPresetMenuLayoutHeader +
            "VoEffectPresetMenuItem {Size(150,44) ActionType(EFFE) ActionID(6) SubViews { VoImageCtrl "
            "{PaneID(PREV) Pos(2,2) Size(40,40)} } }\r\nEND\r\n");
    Preset("A.iqp");
    Preset("B.iqp");
    // The preview is found by the preset's base name, A.thm for A.iqp. B has none, so its picture
    // view stays empty.
    WritePng("Data/Effect Presets/Mist/A.thm", *ui_test::Solid(30, 20, ui_test::Rgba(200, 10, 10)));
    auto menu = Read(true);
    menu->Rebuild("Mist");
    VoView* holder = Holder(*menu);
    ASSERT_EQ(Texts(holder), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(Tops(holder), (std::vector<int32_t>{0, 44}));
    auto* a = dynamic_cast<VoImageCtrl*>(holder->SubViews().front()->FindSubView(Id("PREV")));
    auto* b = dynamic_cast<VoImageCtrl*>(holder->SubViews().back()->FindSubView(Id("PREV")));
    ASSERT_TRUE(a && b);
    ASSERT_TRUE(a->GetImagePtr());
    // The picture keeps its own width of 30 and is not resampled to the 40 of its view.
    EXPECT_EQ(a->GetImagePtr()->GetWidth(), 30);
    EXPECT_FALSE(b->GetImagePtr());
}

TEST_F(EffectPresetMenuTest, CloneCopiesFolderEntriesAndRemovePresets) {
    Preset("Dawn.iqp");
    VoMemoryStream stream;
    ui_test::OpenTextStream(stream, "{ Size(60,20) RemovePresets(true) } END", 1.31f);
    VoSmartPtr<VoEffectPresetMenu> menu(new VoEffectPresetMenu());
    menu->ReadFrom(stream);
    EXPECT_TRUE(menu->GetRemovePresets());
    menu->Rebuild("Mist");
    VoSmartPtr<VoView> copy(menu->Clone());
    auto* cloned = dynamic_cast<VoEffectPresetMenu*>(copy.Get());
    ASSERT_TRUE(cloned);
    EXPECT_TRUE(cloned->GetRemovePresets());
    // The copy needs the folder as well as the entries, because a later message about changed
    // presets rescans whatever folder the menu holds.
    EXPECT_EQ(cloned->GetEntries(), menu->GetEntries());
    EXPECT_EQ(cloned->GetFolder(), menu->GetFolder());
}

}  // namespace
