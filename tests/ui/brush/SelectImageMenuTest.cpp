// The image chooser: opening fills it from the active document, choices come back as layer payloads on
// the opener's pairs, and it reads, writes and clones its members.
#include <gtest/gtest.h>

#include <fstream>

#include "../ActionRecorder.h"
#include "../MenuTestSupport.h"
#include "document/layers/VoImageLayer.h"
#include "document/layers/VoLayerActionData.h"
#include "document/messages/DocumentMessages.h"
#include "document/model/VoDocument.h"
#include "document/view/VoDocumentViewPort.h"
#include "os/PathMapping.h"
#include "os/testing_dialogs.h"
#include "support/OneDocumentView.h"
#include "support/SourcedLayer.h"
#include "ui/controls/brush/VoSelectImageMenu.h"
#include "ui/messages/UiMessages.h"

using namespace ui_test;

namespace {

// The pairs a tool opens the picture menu with: the tool's own and the one it selects a layer on.
constexpr VoMessage kMenuTool{FourCC("TOOL"), 7};
constexpr VoMessage kMenuToolSelect{FourCC("TSEL"), 9};
// An id of the menu's type that names no choice.
constexpr VoMessage kNoChoice{select_image_msg::kType, 5};

// Each layer payload: its layer, kind, path and value; every other send as its class.
class LayerRecorder : public VoAction {
public:
    // Records what a choice sends, in order of arrival, so a test can look at the payload after
    // the send has ended.
    VO_CLASS_NAME("LayerRecorder")
    struct Got {
        // Held by a smart pointer so that a layer made just for one send is still there when the
        // test looks at it.
        VoSmartPtr<VoLayer> layer;
        char kind;
        std::string path;
        int32_t value;
        // Tells a payload of another class from a layer payload whose path is merely empty.
        bool isLayer;
    };
    void Execute(void*, VoID, int32_t, VoActionData* data) override {
        auto* l = dynamic_cast<VoLayerActionData*>(data);
        // A payload that is not a layer one, null included, is still recorded, as kind 0, an empty
        // path and value -1. A chosen layer sends value 0, so the two cannot be confused.
        Got g{nullptr, l ? l->GetKind() : char(0), l ? l->GetPath() : "", l ? l->GetValue() : -1,
              l != nullptr};
        if (l) g.layer = l->GetLayer();
        got.push_back(g);
    }
    std::vector<Got> got;
};

VoSmartPtr<VoLayer> NamedLayer(const char* name) {
    VoSmartPtr<VoLayer> layer(new VoImageLayer());
    layer->SetName(name);
    return layer;
}

}  // namespace

// Each test starts with three small interface files in the temporary folder and an active document
// view. The files are read when a chooser is opened, so a test can replace or delete one between
// two calls of Open. Layers are not added by SetUp: a test that needs them calls FourLayers or
// builds its own.
class SelectImageMenuTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        // Scripted answers and the list of shown dialogs live outside the fixture, and the test of
        // the choices expects exactly one shown dialog.
        os::testing::ClearDialogs();
        // Items of 20 pixels; 'THRD' third, 'FRTH' below it.
        WriteMenu("SelectImageMenu.iqu", "SIMR",
                  Item("VoMenuItem", "FILE", 0, 1) + Item("VoMenuItem", "TRAN", 20, 2) +
                      Item("VoSelectImageMenuItem", "THRD", 40, 3) + Item("VoMenuItem", "FRTH", 60, 4));
        // Without 'TRAN' the later entries move up by 20 but keep action ids 3 and 4, because the
        // id names the choice and not the place in the list.
        WriteMenu("SelectImageMenuNoTran.iqu", "SIMG",
                  Item("VoMenuItem", "FILE", 0, 1) + Item("VoSelectImageMenuItem", "THRD", 20, 3) +
                      Item("VoMenuItem", "FRTH", 40, 4));
        // The template for the listed layers. Its own id 'SIIT' keeps a search for 'THRD' on the
        // file's entry, and the listed items keep its action id 3.
        WriteFile("SelectImageMenuItem.iqu", Item("VoSelectImageMenuItem", "SIIT", 0, 3));
        SetActiveDocumentView(&view);
    }
    void TearDown() override {
        // The active view points to a member of this fixture, so it is withdrawn before that
        // member is destroyed.
        SetActiveDocumentView(nullptr);
        // The handler is shared by all tests in the program, while these recipients are keyed by
        // the address of a member. Left in place, they would still be registered under that
        // address after the fixture is gone.
        for (auto& [type, id] : watched)
            VoActionHandler::Get().RemoveRecipient(&owner, VoFilePair(type, id));
        os::testing::ClearDialogs();
        MenuFixture::TearDown();
    }

    // Gives the text of one entry 100 wide and 20 high. For example, ("VoMenuItem", "FILE", 0, 1)
    // becomes "VoMenuItem { PaneID(FILE) Pos(0,0) Size(100,20) ActionType(SIMA) ActionID(1) }".
    static std::string Item(const char* cls, const char* id, int y, int action) {
        return std::string(cls) + " { PaneID(" + id + ") Pos(0," + std::to_string(y) +
               ") Size(100,20) ActionType(SIMA) ActionID(" + std::to_string(action) + ") }";
    }
    // Wraps one root object in the header and END line of an interface file. Using a name again
    // replaces the earlier file, which is how tests override what SetUp wrote.
    void WriteFile(const char* name, const std::string& root) {
        temp.WriteFile(
            std::string("Styles/Controls/") + name,
            "IQUI \"Automatically streamed interface layout\" Version(1.31)\r\n" + root + "\r\nEND\r\n");
    }
    // The list is 80 high whatever entries it is given, and the height checks count from that. All
    // four actions are written even when the entries are fewer, so a send on 'SIMA' 1 to 4 does
    // not depend on which entries exist.
    void WriteMenu(const char* name, const char* id, const std::string& items) {
        WriteFile(name,
                  std::string("VoSelectImageMenu { PaneID(") + id +
                      ") Size(100,1) Actions { VoSelectImageAction { ActionType(SIMA) ActionID(1) } "
                      "VoSelectImageAction { ActionType(SIMA) ActionID(2) } VoSelectImageAction { "
                      "ActionType(SIMA) ActionID(3) } VoSelectImageAction { ActionType(SIMA) ActionID(4) } } "
                      "SubViews { VoMenuView { PaneID(mMVW) Size(100,80) ItemHeight(20) SubViews { " +
                      items + " } } } }");
    }
    // Registers a recorder on the pair and notes the pair for TearDown. The handler and the caller
    // share the recorder, so the test can read it while sends are still arriving.
    VoSmartPtr<LayerRecorder> Watch(const VoMessage& message) {
        VoSmartPtr<LayerRecorder> r(new LayerRecorder());
        VoActionHandler::Get().AddRecipient(VoSmartPtr<VoAction>(r), &owner,
                                            VoFilePair(message.type, message.id));
        watched.emplace_back(message.type, message.id);
        return r;
    }
    // A root group holding a base group (holding the base layer) and three more layers.
    void FourLayers() {
        VoLayerManager* root = view.document.Layers();
        baseGroup = NamedLayer("Base group");
        base = NamedLayer("Base");
        // The base sits one level down, inside the group. The chooser therefore lists "Base group"
        // as a top-level layer, while the base itself appears only on the 'THRD' entry.
        baseGroup->AppendSubLayer(base.Get());
        root->AppendSubLayer(baseGroup.Get());
        for (const char* name : {"One", "Two", "Three"}) {
            // The members keep the layers by index, "One" at 0, "Two" at 1 and "Three" at 2, so
            // that tests can compare pointers.
            layers.push_back(NamedLayer(name));
            root->AppendSubLayer(layers.back().Get());
        }
    }
    // Opens with the tool's two pairs at (100, 50). With withFile true the root comes from
    // SelectImageMenu.iqu ('SIMR'), otherwise from SelectImageMenuNoTran.iqu ('SIMG').
    VoSmartPtr<VoSelectImageMenu> Open(bool showLayers, bool withFile = true) {
        return ShowSelectImageMenu(CP_Point(100, 50), kMenuTool.type, kMenuTool.id, kMenuToolSelect.type,
                                   kMenuToolSelect.id, showLayers, withFile);
    }
    // Finds the choosers attached to the application by either root id, so a test can tell whether
    // one was removed or left behind.
    std::vector<VoView*> Choosers() const {
        std::vector<VoView*> out;
        for (const auto& v : app->SubViews())
            if (v && (v->GetID() == Id("SIMR") || v->GetID() == Id("SIMG"))) out.push_back(v.Get());
        return out;
    }

    test_support::OneDocumentView view;
    VoSmartPtr<VoLayer> baseGroup, base;
    std::vector<VoSmartPtr<VoLayer>> layers;
    // Only the address matters: it is the key under which recipients are added and later removed.
    int owner = 0;
    std::vector<std::pair<VoID, int32_t>> watched;
};

TEST_F(SelectImageMenuTest, OpeningWithLayersListsTheTopLevelLayersBelowTheBaseEntry) {
    FourLayers();
    ActionRecorder docv({docview_msg::kDialogShown});
    VoSmartPtr<VoSelectImageMenu> menu = Open(true);
    ASSERT_TRUE(menu);
    EXPECT_EQ(docv.Count(docview_msg::kDialogShown), 1u);
    // The menu object carries the pairs and actions; what appears on screen is its drop-down list,
    // so the menu's own flag stays off while the list is visible.
    EXPECT_FALSE(menu->IsShownFlag());
    EXPECT_EQ(menu->GetParent(), app.Get());
    EXPECT_EQ(menu->GetPosition(), VoPoint(100, 50));
    EXPECT_EQ(menu->GetLayerActionType(), Id("TOOL"));
    EXPECT_EQ(menu->GetLayerActionID(), 7);
    EXPECT_EQ(menu->GetToolSelectType(), Id("TSEL"));
    EXPECT_EQ(menu->GetToolSelectID(), 9);

    VoWin* list = menu->GetDropDown();
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->IsVisible());
    // Listing layers takes the 'FRTH' entry out, which frees y 60 for the first listed layer.
    EXPECT_FALSE(list->FindSubView(Id("FRTH")));
    auto* third = dynamic_cast<VoSelectImageMenuItem*>(list->FindSubView(Id("THRD")));
    ASSERT_TRUE(third);
    EXPECT_EQ(third->GetLayer(), base.Get());
    EXPECT_EQ(third->GetText(), "Base");
    // The base group, then the three layers, each one item lower: 60, 80, 100, 120.
    std::vector<std::pair<std::string, int32_t>> items;
    // The items are gathered in the order of the subviews, so the comparison below checks the
    // order of the layers as well as their places.
    for (const auto& v : list->SubViews())
        if (auto* item = dynamic_cast<VoSelectImageMenuItem*>(v.Get()); item && item != third) {
            items.emplace_back(item->GetText(), item->GetPosition().y);
            EXPECT_EQ(item->GetActionID(), 3);
        }
    EXPECT_EQ(items, (std::vector<std::pair<std::string, int32_t>>{
                         {"Base group", 60}, {"One", 80}, {"Two", 100}, {"Three", 120}}));
    // Each listed layer adds its 20 to the file's 80, giving 160. The last item ends at 140,
    // because the removed 'FRTH' entry does not make the list shorter.
    EXPECT_EQ(list->GetHeight(), 80 + 4 * 20);
}

TEST_F(SelectImageMenuTest, AnEffectIsNotOfferedItselfNorALayerThatTakesItsPicture) {
    VoLayerManager* root = view.document.Layers();
    baseGroup = NamedLayer("Base group");
    base = NamedLayer("Base");
    baseGroup->AppendSubLayer(base.Get());
    root->AppendSubLayer(baseGroup.Get());
    // Makes a top-level layer that takes its picture from another one, or from nothing when given
    // null. The caller keeps the returned pointer so that it can undo the link at the end.
    auto sourced = [&](const char* name, VoLayer* from) {
        VoSmartPtr<test_support::SourcedLayer> layer(new test_support::SourcedLayer());
        layer->SetName(name);
        layer->SourceLayer.SetLayer(from);
        root->AppendSubLayer(layer.Get());
        return layer;
    };
    // "Fed" takes its picture from the active effect and "Chain" from "Fed": choosing either would
    // close a cycle. "Free" takes from the base group, "Plain" from nothing.
    VoSmartPtr<test_support::SourcedLayer> effect = sourced("Effect", nullptr);
    VoSmartPtr<test_support::SourcedLayer> fed = sourced("Fed", effect.Get());
    VoSmartPtr<test_support::SourcedLayer> chain = sourced("Chain", fed.Get());
    VoSmartPtr<test_support::SourcedLayer> free = sourced("Free", baseGroup.Get());
    layers.push_back(NamedLayer("Plain"));
    root->AppendSubLayer(layers.back().Get());
    // Selecting the layer makes it the active effect, the one the chooser checks the others
    // against.
    root->SelectLayer(effect.Get(), true);

    VoSmartPtr<VoSelectImageMenu> menu = Open(true);
    ASSERT_TRUE(menu);
    VoWin* list = menu->GetDropDown();
    ASSERT_TRUE(list);
    std::vector<std::string> offered;
    // 'THRD' is left out because it stands for the base entry and not for a listed layer.
    for (const auto& v : list->SubViews())
        if (auto* item = dynamic_cast<VoSelectImageMenuItem*>(v.Get()); item && item->GetID() != Id("THRD"))
            offered.push_back(item->GetText());
    // "Chain" reaches "Effect" only through "Fed", so its absence shows that the links are
    // followed beyond the first step. "Base group" stays although "Free" takes from it, since
    // neither of them leads back to the effect.
    EXPECT_EQ(offered, (std::vector<std::string>{"Base group", "Free", "Plain"}));
    // Undoing the links means that none of these layers still refers to another when the local
    // pointers and the document let go of them.
    for (auto* layer : {effect.Get(), fed.Get(), chain.Get(), free.Get()})
        layer->SourceLayer.SetLayer(nullptr);
}

TEST_F(SelectImageMenuTest, WithoutLayersTheFileEntriesStayAndTheBaseEntryCarriesTheBase) {
    FourLayers();
    VoSmartPtr<VoSelectImageMenu> menu = Open(false, false);
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->GetID(), Id("SIMG"));
    VoWin* list = menu->GetDropDown();
    EXPECT_TRUE(list->FindSubView(Id("FRTH")));
    auto* third = dynamic_cast<VoSelectImageMenuItem*>(list->FindSubView(Id("THRD")));
    ASSERT_TRUE(third);
    EXPECT_EQ(third->GetLayer(), base.Get());
    // The three are the file's own entries 'FILE', 'THRD' and 'FRTH': with the flag off nothing is
    // added or removed.
    EXPECT_EQ(list->CountSubViews(), 3u);

    // No active document: no base layer, no list.
    SetActiveDocumentView(nullptr);
    VoSmartPtr<VoSelectImageMenu> none = ShowSelectImageMenuDefault(
        CP_Point(0, 0), kMenuTool.type, kMenuTool.id, kMenuToolSelect.type, kMenuToolSelect.id);
    // Opening still gives a menu without a document; only the layer on its base entry is missing.
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->GetShowLayers());
    auto* empty = dynamic_cast<VoSelectImageMenuItem*>(none->GetDropDown()->FindSubView(Id("THRD")));
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->GetLayer(), nullptr);
}

TEST_F(SelectImageMenuTest, ReleasingALayerItemSendsItAsKindUThenTheToolSelectNotice) {
    FourLayers();
    VoSmartPtr<LayerRecorder> chosen = Watch(kMenuTool);
    // One recorder listens on both pairs, so its lines also show in which order the two sends
    // came.
    ActionRecorder notice({kMenuToolSelect, kMenuTool});
    VoSmartPtr<VoSelectImageMenu> menu = Open(true);
    ASSERT_TRUE(menu);
    VoWin* list = menu->GetDropDown();
    // The third listed layer ("Two") at list y 100, the list at (100, 50).
    const VoRect frame = list->GetRootFrame();
    Press(*app, frame.left + 10, frame.top + 105, false);
    ASSERT_EQ(chosen->got.size(), 1u);
    EXPECT_TRUE(chosen->got[0].isLayer);
    EXPECT_EQ(chosen->got[0].layer.Get(), layers[1].Get());
    EXPECT_EQ(chosen->got[0].kind, 'U');
    EXPECT_EQ(chosen->got[0].path, "");
    EXPECT_EQ(chosen->got[0].value, 0);
    // The tool gets its layer first and the select notice follows, marked as an update and
    // carrying 0. A tool that acts on the notice can thus count on having the layer already.
    EXPECT_EQ(notice.Lines(), (std::vector<std::string>{"TOOL 7: ", "TSEL 9: 0"}));
    EXPECT_TRUE(notice.Records()[1].update);
    // Releasing on an entry closes the chooser and removes it from the application, unlike the
    // choices sent by hand in the next test.
    EXPECT_TRUE(Choosers().empty());
}

TEST_F(SelectImageMenuTest, TheChoicesByActionID) {
    WritePng("Pictures/tip.png", *Solid(3, 2, Rgba(10, 20, 30)));
    // The dialog starts from this path with the file name replaced by a wildcard:
    // "C:\Pictures\last.png" gives "C:\Pictures\*.*".
    SetPreference("ImPa", new VoPathPreference("C:\\Pictures\\last.png"));
    VoSmartPtr<LayerRecorder> chosen = Watch(kMenuTool);
    ActionRecorder notice({kMenuToolSelect});

    // 1, cancelled: nothing at all; the dialog started in the preference's folder.
    VoSmartPtr<VoSelectImageMenu> menu = Open(false);
    ASSERT_TRUE(menu);
    os::testing::ScriptDialogCancel();
    // The pair is sent straight to the action the open menu registered, with no press on an entry,
    // so only the action's own work is seen.
    VoActionHandler::Get().SendAction(select_image_msg::kFromFile, nullptr);
    EXPECT_TRUE(chosen->got.empty());
    EXPECT_EQ(notice.Count(kMenuToolSelect), 0u);
    ASSERT_EQ(os::testing::ShownDialogs().size(), 1u);
    EXPECT_EQ(os::testing::ShownDialogs()[0].initial, "C:\\Pictures\\*.*");

    // 1, a picture: a new image layer holding it, with the file's path.
    const std::string file = temp.Native("Pictures/tip.png");
    os::testing::ScriptFileAnswer({file});
    VoActionHandler::Get().SendAction(select_image_msg::kFromFile, nullptr);
    ASSERT_EQ(chosen->got.size(), 1u);
    EXPECT_EQ(chosen->got[0].kind, 'L');
    EXPECT_EQ(chosen->got[0].path, os::FromNativePath(file));
    auto* fromFile = dynamic_cast<VoImageLayer*>(chosen->got[0].layer.Get());
    ASSERT_TRUE(fromFile);
    EXPECT_EQ(fromFile->NameRef(), "ImageLayer");
    ASSERT_TRUE(fromFile->GetSourceImage());
    // The width of 3 matches the 3 by 2 picture written at the start, so the layer holds the
    // loaded image and not an empty one.
    EXPECT_EQ(fromFile->GetSourceImage()->GetWidth(), 3);

    // 2 and 4: empty image layers 'T' and 'B'; another id: nothing.
    VoActionHandler::Get().SendAction(select_image_msg::kTransparent, nullptr);
    VoActionHandler::Get().SendAction(select_image_msg::kBlank, nullptr);
    // This id has the menu's type but none of its actions, and the count below stays at three.
    VoActionHandler::Get().SendAction(kNoChoice, nullptr);
    ASSERT_EQ(chosen->got.size(), 3u);
    EXPECT_EQ(chosen->got[1].kind, 'T');
    EXPECT_EQ(chosen->got[2].kind, 'B');
    for (int i : {1, 2}) {
        ASSERT_TRUE(chosen->got[i].layer);
        EXPECT_EQ(chosen->got[i].layer->NameRef(), "ImageLayer");
        EXPECT_EQ(chosen->got[i].path, "");
    }
    // One notice each for the file, the transparent and the blank choice; the cancelled dialog and
    // the unknown id sent none.
    EXPECT_EQ(notice.Count(kMenuToolSelect), 3u);

    // 3 passes what came on, a layer payload marked 'U'.
    VoSmartPtr<VoIDData> other(new VoIDData(Id("ABCD")));
    // The payload here is no layer, and it arrives at the tool as it was sent, so the recorder
    // marks it as another class.
    VoActionHandler::Get().SendAction(select_image_msg::kLayer, other.Get());
    ASSERT_EQ(chosen->got.size(), 4u);
    EXPECT_FALSE(chosen->got[3].isLayer);
    // These choices leave the chooser attached, hidden; the next opening removes it first.
    EXPECT_EQ(Choosers().size(), 1u);
    VoSmartPtr<VoSelectImageMenu> again = Open(false);
    // The one chooser found is the new one, so opening again does not pile up hidden menus.
    EXPECT_EQ(Choosers(), std::vector<VoView*>{again.Get()});
}

TEST_F(SelectImageMenuTest, FilesWithoutAChooserGiveNone) {
    // The file reads well but its root is a plain VoMenu, so the opener gets null. The deleted
    // file below gives the same result.
    WriteFile("SelectImageMenu.iqu", "VoMenu { Size(10,10) }");
    EXPECT_FALSE(Open(false));
    std::remove(temp.Native("Styles/Controls/SelectImageMenuNoTran.iqu").c_str());
    EXPECT_FALSE(Open(false, false));
    // An item file of another class adds no layer items.
    WriteMenu("SelectImageMenu.iqu", "SIMR", Item("VoSelectImageMenuItem", "THRD", 0, 3));
    WriteFile("SelectImageMenuItem.iqu", Item("VoMenuItem", "SIIT", 0, 3));
    FourLayers();
    VoSmartPtr<VoSelectImageMenu> menu = Open(true);
    ASSERT_TRUE(menu);
    // The menu was rewritten with 'THRD' as its only entry. Four layers exist and listing is on,
    // yet the count stays 1 because the template cannot be used.
    EXPECT_EQ(menu->GetDropDown()->CountSubViews(), 1u);
}

TEST_F(SelectImageMenuTest, AddItemLikeBuildsTheNextItemFromATemplate) {
    VoSmartPtr<VoSelectImageMenu> menu = Open(false);
    ASSERT_TRUE(menu);
    VoWin* list = menu->GetDropDown();
    auto* third = dynamic_cast<VoSelectImageMenuItem*>(list->FindSubView(Id("THRD")));
    ASSERT_TRUE(third);
    // These two fields differ from what the file gives, so finding them on the new item shows that
    // they were copied from the template.
    third->SetTableID(Id("TBLE"));
    third->SetTextInset(VoPoint(5, 1));
    // The layers are made after the menu was opened, so the list still holds only the file's
    // entries.
    FourLayers();
    const size_t before = list->CountSubViews();
    // The new item goes one item height below its template, 40 + 20 = 60, and takes the next
    // action id, 3 + 1 = 4. It does not look at what is already there: 'FRTH' also stands at 60.
    menu->AddItemLike(third, layers[0].Get());
    ASSERT_EQ(list->CountSubViews(), before + 1);
    auto* added = dynamic_cast<VoSelectImageMenuItem*>(list->SubViews().back().Get());
    ASSERT_TRUE(added);
    EXPECT_EQ(added->GetPosition(), VoPoint(0, 60));
    EXPECT_EQ(added->GetSize(), VoPoint(100, 20));
    EXPECT_EQ(added->GetActionID(), 4);
    EXPECT_EQ(added->GetLayer(), layers[0].Get());
    EXPECT_EQ(added->GetTableID(), Id("TBLE"));
    EXPECT_EQ(added->GetTextInset(), VoPoint(5, 1));
    EXPECT_EQ(list->GetHeight(), 80);  // its bottom (79) is still inside
    // Built from the item at 60, the next one covers 80 to 99 and no longer fits into 80, so the
    // list grows to 100. A null layer is accepted.
    menu->AddItemLike(added, nullptr);
    EXPECT_EQ(list->GetHeight(), 100);
}

TEST_F(SelectImageMenuTest, MembersStreamAndCloneWithTheShowLayersFlag) {
    VoSmartPtr<VoSelectImageMenu> menu = Read<VoSelectImageMenu>(
        "{ Size(10,10) LayerActionType(LAYR) LayerActionID(0x00000005) ToolSelectType(TSEL) "
        "ToolSelectID(0x00000006) }");
    EXPECT_EQ(menu->GetLayerActionType(), Id("LAYR"));
    EXPECT_EQ(menu->GetLayerActionID(), 5);
    EXPECT_EQ(menu->GetToolSelectID(), 6);
    const std::string written = Written(*menu);
    // The menu's own output is read and written again, so the check does not depend on the layout
    // of the hand-written text above.
    EXPECT_EQ(Written(*Read<VoSelectImageMenu>(written)), written);
    menu->SetShowLayers(true);
    VoSmartPtr<VoView> copyView(menu->Clone());
    auto* copy = dynamic_cast<VoSelectImageMenu*>(copyView.Get());
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->GetShowLayers());
    EXPECT_EQ(copy->GetLayerActionType(), Id("LAYR"));
    EXPECT_EQ(copy->GetToolSelectType(), Id("TSEL"));

    // Below 1.0 the layer pair follows the menu's own block.
    VoMemoryStream legacy;
    legacy.Open();
    UseTextEncoding(legacy);
    // A version below 1.0 selects the old order of the fields when writing.
    legacy.SetVersion(0.9f);
    menu->WriteTo(legacy);
    const std::string old(reinterpret_cast<const char*>(legacy.Data()), legacy.GetLength());
    const size_t type = old.find("LayerActionType(LAYR)");
    ASSERT_NE(type, std::string::npos);
    // The search starts at the type, so it succeeds only if the id comes after it.
    EXPECT_NE(old.find("LayerActionID(", type), std::string::npos);

    // An item's clone shares its layer and copies every item field.
    VoSmartPtr<VoSelectImageMenuItem> item = Read<VoSelectImageMenuItem>(
        "{ Size(50,20) ShortcutOffset(9,8) EnabledColor(0.5,0.5,0.5,1) AuxString(aux) "
        "TextHighlightColor(0,1,0,1) }");
    VoSmartPtr<VoLayer> layer = NamedLayer("L");
    item->SetLayer(layer.Get());
    // The layer and the saved text are set through the object, not read from the text, so the
    // clone has to copy them by itself.
    item->SetSavedText("saved");
    VoSmartPtr<VoView> itemCopyView(item->Clone());
    auto* itemCopy = dynamic_cast<VoSelectImageMenuItem*>(itemCopyView.Get());
    ASSERT_TRUE(itemCopy);
    // The same pointer on both items means that cloning an item does not copy the picture layer.
    EXPECT_EQ(itemCopy->GetLayer(), layer.Get());
    EXPECT_EQ(Written(*itemCopy), Written(*item));
    EXPECT_EQ(itemCopy->GetShortcutOffset(), VoPoint(9, 8));
    EXPECT_EQ(itemCopy->GetAuxString(), "aux");
    EXPECT_EQ(itemCopy->GetSavedText(), "saved");
    item->SetShortcutOffset(CP_Point(3, 4));
    EXPECT_EQ(item->GetShortcutOffset(), VoPoint(3, 4));
}

TEST_F(SelectImageMenuTest, TheShippedChoosersOfferEveryChoice) {
    for (const char* file : {"SelectImageMenu.iqu", "SelectImageMenuNoTran.iqu", "SelectImageMenuItem.iqu"}) {
        std::ifstream in(std::string(ORVELLE_SOURCE_ROOT) + "/styles/Controls/" + file, std::ios::binary);
        ASSERT_TRUE(in) << file;
        // Replaces the fixture's small files with the ones from the source tree, so that the
        // checks below run on the real layouts.
        temp.WriteFile(std::string("Styles/Controls/") + file,
                       std::string(std::istreambuf_iterator<char>(in), {}));
    }
    FourLayers();
    struct Case {
        bool withFile;
        const char* id;
        std::vector<int32_t> pairs;  // the ids the file's entries send, in order
    };
    // The ids follow the order of the entries: 4 comes before 3, as the layer entry stands last.
    // The second file has no entry for 2.
    for (const Case& c : {Case{true, "SIMR", {1, 2, 4, 3}}, Case{false, "SIMG", {1, 4, 3}}}) {
        VoSmartPtr<VoSelectImageMenu> menu = Open(false, c.withFile);
        ASSERT_TRUE(menu);
        EXPECT_EQ(menu->GetID(), Id(c.id));
        std::vector<int32_t> actions;
        for (const auto& a : menu->Actions())
            if (dynamic_cast<VoSelectImageAction*>(a.Get())) actions.push_back(a->GetActionID());
        // Both files define all four actions, although no entry of the second one sends 2.
        EXPECT_EQ(actions, (std::vector<int32_t>{1, 2, 3, 4}));
        VoWin* list = menu->GetDropDown();
        std::vector<int32_t> sent;
        for (const auto& v : list->SubViews())
            if (auto* item = dynamic_cast<VoMenuItem*>(v.Get())) {
                EXPECT_EQ(item->GetActionType(), Id("SIMA"));
                sent.push_back(item->GetActionID());
            }
        EXPECT_EQ(sent, c.pairs);
        EXPECT_TRUE(dynamic_cast<VoSelectImageMenuItem*>(list->FindSubView(Id("THRD"))));
        EXPECT_TRUE(list->FindSubView(Id("FRTH")));
    }
    VoSmartPtr<VoSelectImageMenu> listed = Open(true);
    // FourLayers puts four layers at the top level, the group and three more, which accounts for
    // the second 4.
    EXPECT_EQ(listed->GetDropDown()->CountSubViews(), 4u + 4u);
}
