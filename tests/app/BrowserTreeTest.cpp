// The browser's folder trees over a folder tree made on disk: the path tree opened at a folder below the
// base folder with its probe of one level, its second path, the send lists of both trees, the drive
// list, row layout, clicks on rows and the clear.
#include <gtest/gtest.h>

#include <cstdlib>

#include "BrowserTestSupport.h"
#include "app/browser/KelFolderWalk.h"
#include "app/browser/VoFileTreeWithPath.h"
#include "app/browser/VoKelFileTree.h"
#include "app/messages/AppMessages.h"
#include "core/actions/VoStringPairActionData.h"
#include "core/actions/VoStringTripActionData.h"
#include "effects/messages/EffectMessages.h"
#include "ui/controls/buttons/VoCheckbox.h"

using browser_test::BrowserFixture;
using browser_test::BrowserSpy;

namespace {

const char* kTreeActions =
    "Actions { VoViewAction { ActionType(KelT) ActionID(1) } VoViewAction { ActionType(KelT) ActionID(2) }"
    " VoViewAction { ActionType(KeTr) ActionID(4) } VoViewAction { ActionType(KeCi) ActionID(1201) } }";

std::vector<std::string> Names(const VoKelTreeRows& rows) {
    std::vector<std::string> out;
    for (const auto& r : rows)
        out.push_back(r->GetName());
    return out;
}

std::vector<std::string> Names(const VoKelSendList& list) {
    std::vector<std::string> out;
    for (const VoKelSendItem& item : list)
        out.push_back(item.GetName());
    return out;
}

VoKelTreeViewItem* Child(VoKelTreeViewItem& row, const std::string& name) {
    for (const auto& c : row.Children())
        if (c->GetName() == name) return c.Get();
    return nullptr;
}

// The row's left edge in the tree's coordinates.
int32_t XInTree(const VoView* view, const VoView* tree) {
    int32_t x = 0;
    for (; view && view != tree; view = view->GetParent())
        x += view->GetPosition().x;
    return x;
}

class BrowserTreeTest : public BrowserFixture {
protected:
    void SetUp() override {
        BrowserFixture::SetUp();
        // A/{B, C/{D}} with pictures, a preset, a text and two files without extension in A.
        temp.MakeFolder("A/B");
        temp.MakeFolder("A/C/D");
        Png("A/x.png");
        temp.WriteFile("A/y.iqp", "IQUI \"preset\" Version(1.31)\nEND\n");
        temp.WriteFile("A/z.txt", "words");
        Png("A/shot");
        temp.WriteFile("A/notes", "not a picture");
        Png("A/C/c1.png");
        spy.WatchAll();
    }
    VoSmartPtr<VoFileTreeWithPath> PathTree() {
        return Attach<VoFileTreeWithPath>(std::string("{ Pos(0,0) Size(152,17) ") + kTreeActions + " }");
    }
    VoSmartPtr<VoKelFileTree> FileTree() {
        return Attach<VoKelFileTree>(std::string("{ Pos(0,0) Size(152,17) ") + kTreeActions + " }");
    }
    // The rebuild of id 4, given to the one tree (trees of earlier cases stay registered until the
    // toolkit's idle pass lets them go).
    static void Open(VoView& tree, VoActionData* payload) {
        VoSmartPtr<VoActionData> held(payload);
        tree.ApplyActionData(browser_msg::kTreeRoot.type, browser_msg::kTreeRoot.id, payload);
    }
    static bool ExpanderShown(const VoKelTreeViewItem& row) {
        return row.Expander() && row.Expander()->IsShownFlag();
    }
    BrowserSpy spy;
};

TEST_F(BrowserTreeTest, PathTreeOpensAtItsFolderAndProbesOneLevel) {
    auto tree = PathTree();
    Open(*tree, new VoStringActionData(".\\A"));
    ASSERT_EQ(Names(tree->TopRows()), std::vector<std::string>({"A"}));
    VoKelTreeViewItem& a = *tree->TopRows().front();
    EXPECT_TRUE(a.IsSelected());
    EXPECT_TRUE(a.IsHighlighted());
    EXPECT_TRUE(a.IsExpanded());
    EXPECT_FALSE(a.Expander()->GetValue());
    EXPECT_EQ(Names(a.Children()), std::vector<std::string>({"B", "C"}));
    VoKelTreeViewItem* b = Child(a, "B");
    VoKelTreeViewItem* c = Child(a, "C");
    ASSERT_TRUE(b && c);
    // B has no subfolder: no expander; C has one: a checked expander and no rows read below it.
    EXPECT_FALSE(ExpanderShown(*b));
    EXPECT_TRUE(ExpanderShown(*c));
    EXPECT_TRUE(c->Expander()->GetValue());
    EXPECT_TRUE(c->Children().empty());
    EXPECT_EQ(c->GetProbeResult(), 0);
    EXPECT_EQ(b->GetProbeResult(), -1);
    // The rebuild lists A's files: by extension, and the picture without one.
    EXPECT_EQ(spy.Of(kel_msg::kFiles), std::vector<std::string>({"shot,x.png,y.iqp"}));
    EXPECT_TRUE(spy.Of(kel_msg::kSelectName).empty());
    // Top row at (3, 0); its children 17 apart below its own 17-pixel line.
    EXPECT_EQ(a.GetPosition().x, 3);
    EXPECT_EQ(b->GetPosition().x, 3);
    EXPECT_EQ(b->GetPosition().y, 17);
    EXPECT_EQ(c->GetPosition().y, 34);
    EXPECT_EQ(tree->GetSize().y, 51);
    EXPECT_EQ(tree->GetSize().x, 152);
}

TEST_F(BrowserTreeTest, ADepthThreeRowStandsTwelvePixelsIn) {
    auto tree = PathTree();
    Open(*tree, new VoStringActionData(".\\A"));
    VoKelTreeViewItem& a = *tree->TopRows().front();
    VoKelTreeViewItem* c = Child(a, "C");
    ASSERT_TRUE(c);
    // Opening C by its expander: the check box's own action reaches the tree as id 2.
    c->Expander()->SetValue(false, true, true);
    ASSERT_EQ(Names(c->Children()), std::vector<std::string>({"D"}));
    VoKelTreeViewItem* d = c->Children().front().Get();
    EXPECT_EQ(d->GetParent(), c);
    EXPECT_EQ(XInTree(d, tree.Get()), 12);
    EXPECT_EQ(d->GetPosition(), VoPoint(6, 17));
    // D has no subfolders: no expander.
    EXPECT_FALSE(ExpanderShown(*d));
    EXPECT_EQ(tree->GetSize().y, 68);
    EXPECT_EQ(spy.Of(kel_msg::kTreeExpanded), std::vector<std::string>({"0"}));
}

TEST_F(BrowserTreeTest, CollapsingAndExpandingMakesRowsWithNewIds) {
    auto tree = PathTree();
    Open(*tree, new VoStringActionData(".\\A"));
    VoKelTreeViewItem* c = Child(*tree->TopRows().front(), "C");
    c->Expander()->SetValue(false, true, false);
    const uint32_t first = c->Children().front()->ItemID();
    EXPECT_EQ(c->Children().front()->ParentItemID(), c->ItemID());
    c->Expander()->SetValue(true, true, false);
    EXPECT_TRUE(c->Children().empty());
    EXPECT_EQ(c->GetSize().y, 17);
    c->Expander()->SetValue(false, true, false);
    ASSERT_EQ(Names(c->Children()), std::vector<std::string>({"D"}));
    EXPECT_GT(c->Children().front()->ItemID(), first);
}

TEST_F(BrowserTreeTest, SecondPathPreselectsItsFolder) {
    struct Case {
        const char* second;
        bool cSelected;
        const char* sent;
    } cases[] = {
        {"C\\file", true, "c1.png"},
        {"c\\file", false, "shot,x.png,y.iqp"},  // folder names compare with their case
        {"file", false, "shot,x.png,y.iqp"},     // no folder part: a row named "file" would be needed
        {"Missing\\file", false, "shot,x.png,y.iqp"},
    };
    for (const Case& k : cases) {
        spy.Clear();
        auto tree = PathTree();
        Open(*tree, new VoStringTripActionData(".\\A", k.second, "unused"));
        VoKelTreeViewItem& a = *tree->TopRows().front();
        VoKelTreeViewItem* c = Child(a, "C");
        ASSERT_TRUE(c) << k.second;
        EXPECT_EQ(c->IsSelected(), k.cSelected) << k.second;
        // The search passes A on its way and deselects it, found or not; A stays the folder listed when
        // nothing is found.
        EXPECT_FALSE(a.IsSelected()) << k.second;
        EXPECT_EQ(tree->Selection().spec.GetName(), k.cSelected ? "C" : "A");
        EXPECT_EQ(spy.Of(kel_msg::kSelectName), std::vector<std::string>({k.second}));
        EXPECT_EQ(spy.Of(kel_msg::kFiles), std::vector<std::string>({k.sent})) << k.second;
        if (k.cSelected) {
            // Open and showing its own subfolder.
            EXPECT_TRUE(c->IsExpanded());
            EXPECT_EQ(Names(c->Children()), std::vector<std::string>({"D"}));
            EXPECT_EQ(tree->GetSecondPath(), k.second);
        }
        host->RemoveSubView(tree.Get());
    }
}

TEST_F(BrowserTreeTest, PayloadsOfTheRebuild) {
    struct Case {
        VoActionData* payload;
        const char* start;
        const char* second;
    } cases[] = {
        {new VoStringActionData(".\\A"), ".\\A", ""},
        {new VoStringPairActionData(".\\A\\C", "ignored"), ".\\A\\C", ""},
        {new VoStringTripActionData(".\\A", "C\\f", "x"), ".\\A", "C\\f"},
        {new VoInt32ActionData(3), "", ""},
    };
    for (const Case& k : cases) {
        auto tree = PathTree();
        VoSmartPtr<VoActionData> held(k.payload);
        tree->ApplyActionData(browser_msg::kTreeRoot.type, browser_msg::kTreeRoot.id, k.payload);
        EXPECT_EQ(tree->GetStartPath(), k.start);
        EXPECT_EQ(tree->GetSecondPath(), k.second);
        host->RemoveSubView(tree.Get());
    }
    // A root given alone after a triple opens without the triple's second path.
    auto tree = PathTree();
    VoSmartPtr<VoActionData> trip(new VoStringTripActionData(".\\A", "C\\f", ""));
    VoSmartPtr<VoActionData> text(new VoStringActionData(".\\A"));
    tree->ApplyActionData(browser_msg::kTreeRoot.type, browser_msg::kTreeRoot.id, trip.Get());
    tree->ApplyActionData(browser_msg::kTreeRoot.type, browser_msg::kTreeRoot.id, text.Get());
    EXPECT_EQ(tree->GetSecondPath(), "");
}

TEST_F(BrowserTreeTest, AnUnresolvablePathGivesNoRowsAndAnEmptySendList) {
    for (const char* path : {".\\Missing", ".\\A\\x.png", ".\\..\\..\\..\\..\\..\\..\\nowhere-at-all"}) {
        spy.Clear();
        auto tree = PathTree();
        Open(*tree, new VoStringActionData(path));
        EXPECT_TRUE(tree->TopRows().empty()) << path;
        EXPECT_EQ(spy.Of(kel_msg::kFiles), std::vector<std::string>({""})) << path;
        EXPECT_EQ(tree->Selection().kind, 0u);
        host->RemoveSubView(tree.Get());
    }
}

TEST_F(BrowserTreeTest, ClickingARowSelectsOpensAndListsIt) {
    auto tree = PathTree();
    Open(*tree, new VoStringActionData(".\\A"));
    VoKelTreeViewItem& a = *tree->TopRows().front();
    VoKelTreeViewItem* c = Child(a, "C");
    spy.Clear();
    // C's line: the row stands at (3 + 3, 34) in the host; its name control passes clicks on.
    host->Click(60, 40);
    EXPECT_TRUE(c->IsSelected());
    EXPECT_TRUE(c->IsHighlighted());
    EXPECT_FALSE(a.IsSelected());
    EXPECT_FALSE(a.IsHighlighted());
    EXPECT_FALSE(c->Expander()->GetValue());
    EXPECT_EQ(Names(c->Children()), std::vector<std::string>({"D"}));
    EXPECT_EQ(Names(tree->SendList()), std::vector<std::string>({"c1.png"}));
    EXPECT_EQ(spy.Of(kel_msg::kFiles), std::vector<std::string>({"c1.png"}));
    EXPECT_EQ(spy.Of(kel_msg::kDeselectRows), std::vector<std::string>({"point"}));
    EXPECT_EQ(host->Capture(), nullptr);
    // Clicking the highlighted row again changes nothing and sends nothing.
    spy.Clear();
    Later();
    host->Click(60, 40);
    EXPECT_TRUE(spy.seen.empty());
    EXPECT_TRUE(c->IsSelected());
}

TEST_F(BrowserTreeTest, SendListsOfBothTrees) {
    Png("A/UP.PNG");
    Png("A/.dot.png");
    temp.WriteFile("A/photo.JpG", "not even a jpeg");
    auto path = PathTree();
    Open(*path, new VoStringActionData(".\\A"));
    // ".PNG" is listed like ".png"; names are taken by their extension alone; the picture without an
    // extension only by the path tree.
    const std::vector<std::string> byExtension = {".dot.png", "photo.JpG", "UP.PNG", "x.png", "y.iqp"};
    EXPECT_EQ(Names(path->SendList()),
              std::vector<std::string>({".dot.png", "photo.JpG", "shot", "UP.PNG", "x.png", "y.iqp"}));
    auto files = FileTree();
    files->TopRows().clear();
    VoSmartPtr<VoKelFileTreeListItem> entry(new VoKelFileTreeListItem());
    entry->SetName("A");
    entry->SetKind(2);
    entry->SetFileSpec(CP_FileSpec(Internal("A"), true));
    VoKelTreeViewItem* row = files->MakeRow(0, *entry, files->TopRows());
    ASSERT_TRUE(row);
    row->SetSelected(true);
    files->ApplyActionData(0, 1, nullptr);
    EXPECT_EQ(Names(files->SendList()), byExtension);
}

TEST_F(BrowserTreeTest, FileTreeListsTheRootAndTheHomeFolder) {
    const char* saved = std::getenv("HOME");
    const std::string keep = saved ? saved : "";
    setenv("HOME", temp.Native().c_str(), 1);
    auto tree = FileTree();
    VoActionHandler::Get().SendAction(browser_msg::kTreeRoot, nullptr);
    EXPECT_EQ(Names(tree->TopRows()), std::vector<std::string>({"C:\\", Internal("")}));
    // A second rebuild without a clear lists them again.
    tree->ApplyActionData(0, 4, nullptr);
    EXPECT_EQ(tree->TopRows().size(), 4u);
    // Opening the home row reads its folders: A and styles.
    VoKelTreeViewItem& home = *tree->TopRows().back();
    home.Expander()->SetValue(false, true, false);
    EXPECT_EQ(Names(home.Children()), std::vector<std::string>({"A", "styles"}));
    for (const auto& r : tree->TopRows())
        EXPECT_EQ(r->GetKind(), 1u);
    // Ids count up by one per row over the class's whole life.
    EXPECT_EQ(home.Children().back()->ItemID(), VoKelFileTree::LastItemID());
    EXPECT_EQ(home.Children().front()->ItemID() + 1, home.Children().back()->ItemID());
    // Selecting the home row lists its files (none lie directly there).
    spy.Clear();
    home.SetSelected(true);
    tree->ApplyActionData(0, 1, nullptr);
    EXPECT_EQ(tree->Selection().kind, 1u);
    EXPECT_EQ(spy.Of(kel_msg::kFiles), std::vector<std::string>({""}));
    if (saved)
        setenv("HOME", keep.c_str(), 1);
    else
        unsetenv("HOME");
}

TEST_F(BrowserTreeTest, ClearEmptiesTheTreeAndRestoresTheRowFile) {
    auto tree = PathTree();
    Open(*tree, new VoStringTripActionData(".\\A", "C\\f", ""));
    tree->SetKelTreePath(".\\elsewhere.iqu");
    VoActionHandler::Get().SendAction(kel_msg::kClear, nullptr);
    EXPECT_TRUE(tree->TopRows().empty());
    EXPECT_TRUE(tree->SendList().empty());
    EXPECT_EQ(tree->CountSubViews(), 0u);
    EXPECT_EQ(tree->GetSize(), VoPoint(1, 1));
    EXPECT_EQ(tree->GetKelTreePath(), ".\\styles\\kel\\KelTreeItem.iqu");
    EXPECT_EQ(tree->Selection().kind, 0u);
    // Both paths stay: the next rebuild opens the same folder and preselects the same one.
    EXPECT_EQ(tree->GetStartPath(), ".\\A");
    spy.Clear();
    tree->ApplyActionData(0, 4, nullptr);
    EXPECT_EQ(spy.Of(kel_msg::kFiles), std::vector<std::string>({"c1.png"}));
}

TEST_F(BrowserTreeTest, ARowFileThatCannotServeMakesNoRow) {
    struct Case {
        const char* body;
    } cases[] = {
        {""},
        {"IQUI \"x\" Version(1.31)\nVoView {PaneID(PtrI) Size(152,17)}\nEND\n"},
        {"IQUI \"x\" Version(1.31)\nVoKelTreeViewItem {PaneID(PtrI) Size(152,17) SubViews { VoCtrl "
         "{PaneID(TrNm) Size(10,10)} } }\nEND\n"},
        {"IQUI \"x\" Version(1.31)\nVoKelTreeViewItem {PaneID(PtrI) Size(152,17) SubViews { VoCheckbox "
         "{PaneID(TrCk) Size(10,10)} } }\nEND\n"},
        {"IQUI \"x\" Version(1.31)\nVoKelTreeViewItem {PaneID(PtrI) Size(152,17) SubViews { VoCheckbox "
         "{PaneID(TrCk) Size(10,10)} VoView {PaneID(TrNm) Size(10,10)} } "},  // cut short, the name no
                                                                              // control
    };
    for (const Case& k : cases) {
        temp.WriteFile("styles/kel/KelTreeItem.iqu", k.body);
        spy.Clear();
        auto tree = PathTree();
        Open(*tree, new VoStringActionData(".\\A"));
        EXPECT_TRUE(tree->TopRows().empty()) << k.body;
        EXPECT_EQ(tree->CountSubViews(), 0u);
        // The folder is still the selection and its files are sent.
        EXPECT_EQ(spy.Of(kel_msg::kFiles), std::vector<std::string>({"shot,x.png,y.iqp"})) << k.body;
        host->RemoveSubView(tree.Get());
    }
}

TEST_F(BrowserTreeTest, DamagedNamesAreNotJoinedToTheirFolder) {
    struct Case {
        const char* name;
        bool plain;
    } cases[] = {{"x.png", true}, {"a\\b.png", false}, {"a/b", false}, {"c:d.png", false},
                 {".", false},    {"..", false},       {"", false},    {"..x", true}};
    for (const Case& k : cases)
        EXPECT_EQ(IsPlainComponent(k.name), k.plain) << k.name;
}

}  // namespace
