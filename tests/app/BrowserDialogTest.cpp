// The browser window read from the shipped interface file, driven through the actions its openers and
// its views send: the open on each kind, the selection and the choice with the history written, the
// closing actions, the favourites, and the frame fitted into the application window.
#include "BrowserDialogSupport.h"
#include "app/messages/AppMessages.h"
#include "effects/messages/EffectMessages.h"

using browser_test::BrowserDialogTest;
using Strings = std::vector<std::string>;

TEST_F(BrowserDialogTest, OpensOnTexturesChoosesOneAndRecordsIt) {
    VoSmartPtr<VoCatalogHistory> earlier(new VoCatalogHistory());
    // The history preference of textures names this file, so the open below has to find Slate.jpg
    // in it.
    earlier->AddPath("C:\\P\\Stone\\Slate.jpg", 20);
    temp.MakeFolder("History");
    ASSERT_TRUE(WriteCatalogFile(Internal("History/Textures.iqu"), *earlier));

    OpenWith(8, VoSmartPtr<VoActionData>(new VoInt32ActionData(4)));
    EXPECT_EQ(Container()->GetKind(), 4);
    EXPECT_EQ(spy.Of(browser_msg::kTreeRoot), Strings({".\\T"}));
    // The list is shown by file name, while the catalogue keeps full paths.
    EXPECT_EQ(spy.Of(kel_msg::kHistoryFiles), Strings({"Slate.jpg"}));
    EXPECT_TRUE(spy.Of(kel_msg::kFavouriteFiles).empty());  // an open shows no favourites
    // The qualified call asks VoView's own state and bypasses any override in the window class.
    EXPECT_TRUE(window->VoView::IsVisible());
    EXPECT_TRUE(app->IsInputBlocked());

    spy.Clear();
    Select("C:\\P\\Wood\\Oak.jpg");
    // The last item is the file with its parent folder only: C:\P\Wood\Oak.jpg gives Wood\Oak.jpg.
    EXPECT_EQ(Container()->GetLastItem(), "Wood\\Oak.jpg");
    Button(2);
    VoSmartPtr<VoCatalogHistory> history = ReadCatalogFile(Internal("History/Textures.iqu"));
    ASSERT_TRUE(history);
    // The choice goes in front of what the file held before, so the history is extended and not
    // replaced.
    EXPECT_EQ(history->Paths(), std::vector<VoString>({"C:\\P\\Wood\\Oak.jpg", "C:\\P\\Stone\\Slate.jpg"}));
    // The tree is told of the closing first, then the kind's target gets the file.
    EXPECT_EQ(spy.Pairs(), Strings({"KeTr 5", "pRTr 8004"}));
    EXPECT_EQ(spy.Of(kel_msg::kTextureChosen), Strings({"C:\\P\\Wood\\Oak.jpg"}));
    EXPECT_FALSE(window->VoView::IsVisible());
    EXPECT_FALSE(Container()->GetBrowserWindow());
    EXPECT_FALSE(app->IsInputBlocked());
}

TEST_F(BrowserDialogTest, ChooseWithoutASelectionStaysOpen) {
    OpenWith(8, VoSmartPtr<VoActionData>(new VoInt32ActionData(4)));
    spy.Clear();
    // Called directly because Button drops the return value, and false is how a refused choice
    // shows. The browser is still open when the test ends; TearDown closes it.
    EXPECT_FALSE(Container()->ApplyActionData(0, 2, nullptr));
    EXPECT_TRUE(spy.seen.empty());
    EXPECT_TRUE(Container()->GetBrowserWindow());
    EXPECT_TRUE(app->IsInputBlocked());
}

TEST_F(BrowserDialogTest, KindsAndCategoriesByValue) {
    struct Case {
        // The same value can mean different things under the two actions: 7 gives kind 10 on .\M
        // under action 8, but kind 7 on .\O under action 6. Values without a meaning, such as 99,
        // fall back to kind 10. Some categories add a subfolder to a kind's root, as 2 does with
        // .\F\Brushes.
        int32_t action, value, kind;
        const char* root;
    } cases[] = {
        {8, 1, 1, ".\\M"},
        {8, 2, 2, ".\\F"},
        {8, 4, 4, ".\\T"},
        {8, 5, 5, ".\\L"},
        {8, 7, 10, ".\\M"},
        {8, 3, 10, ".\\M"},  // the window file's "PrefID"
        {6, 1, 1, ".\\M"},
        {6, 7, 7, ".\\O"},
        {6, 6, 6, ".\\A"},
        {6, 4, 4, ".\\T"},
        {6, 5, 5, ".\\L"},
        {6, 99, 10, ".\\M"},
        {6, 20, 30, ".\\M\\Textures"},
        {6, 36, 36, ".\\M\\PaperTextures"},
        {6, 24, 34, ".\\M\\LightCasts"},
        {6, 2, 20, ".\\F\\Brushes"},
        {6, 25, 21, ".\\F\\Shapes"},
        {6, 34, 18, ".\\F\\Patterns"},
        {6, 35, 19, ".\\F\\Stamps"},
    };
    for (const Case& c : cases) {
        // OpenWith clears the record once the window is handed over, so exactly one root is
        // expected for each row.
        OpenWith(c.action, VoSmartPtr<VoActionData>(new VoInt32ActionData(c.value)));
        EXPECT_EQ(Container()->GetKind(), c.kind) << c.action << " " << c.value;
        EXPECT_EQ(spy.Of(browser_msg::kTreeRoot), Strings({c.root})) << c.action << " " << c.value;
        Button(1);
    }
}

TEST_F(BrowserDialogTest, PresetsAndStartItemsGiveTheTreeTheirRoot) {
    OpenWith(6, VoSmartPtr<VoActionData>(new VoStringPairActionData("Haze", VoString())));
    EXPECT_EQ(Container()->GetKind(), 3);
    EXPECT_EQ(Container()->GetEffectName(), "Haze");
    // The root is the preset folder with the effect's name added to it.
    EXPECT_EQ(spy.Of(browser_msg::kTreeRoot), Strings({".\\P\\Haze|true"}));
    // A kind without files shows an empty history and records nothing.
    EXPECT_EQ(spy.Of(kel_msg::kHistoryFiles), Strings({""}));
    EXPECT_TRUE(Container()->GetHistoryPath().empty());
    Button(1);

    const VoActionPair none{ui_test::Id("TPan"), 1}, custom{ui_test::Id("TPan"), 2},
        chosen{ui_test::Id("TPan"), 3}, text{ui_test::Id("TPan"), 4}, last{ui_test::Id("TPan"), 5};
    // The fixture's spy does not know these pairs. None and custom stay unwatched, as neither
    // button is pressed here.
    for (const VoActionPair& pair : {chosen, text, last})
        spy.Watch({pair.type, pair.id});
    // The folder is given as a preference code, TgLc, which resolves to .\T; the 0 means that no
    // second folder goes in front.
    OpenWith(8, VoSmartPtr<VoActionData>(new VoKelTreeStartItemActionData(
                    none, custom, chosen, ui_test::Id("TgLc"), text, last, 0, "Wood\\Oak.jpg")));
    EXPECT_EQ(spy.Of(browser_msg::kTreeRoot), Strings({".\\T|Wood\\Oak.jpg|"}));
    Button(1);
    OpenWith(
        8, VoSmartPtr<VoActionData>(new VoKelTreeStartItemActionData(
               none, custom, chosen, ui_test::Id("TgLc"), text, last, ui_test::Id("ApFl"), "Wood\\Oak.jpg")));
    // The two folders are joined as they stand.
    EXPECT_EQ(spy.Of(browser_msg::kTreeRoot), Strings({"C:\\Res\\.\\T|Wood\\Oak.jpg|"}));
    Select(Internal("T/Wood/Oak.jpg"));
    // The last item is reported on selection already, before anything is chosen.
    EXPECT_EQ(spy.Of({last.type, last.id}), Strings({"Wood\\Oak.jpg"}));
    spy.Clear();
    Button(2);
    // With a start item its own pairs replace the kind's target, so pRTr 8004 is absent: after the
    // closing come the file, the last item and the text.
    EXPECT_EQ(spy.Pairs(), Strings({"KeTr 5", "TPan 3", "TPan 5", "TPan 4"}));
    // The text is the bare name, without folder or extension.
    EXPECT_EQ(spy.Of({text.type, text.id}), Strings({"Oak"}));
}

TEST_F(BrowserDialogTest, ClosingNoneAndCustom) {
    struct Case {
        int32_t button;
        Strings pairs;
    } cases[] = {
        {1, {"KeTr 5", "KeCi 1201", "pRTr 8004"}},
        {3001, {"KeTr 5"}},
        {3002, {"KeTr 5"}},
    };
    for (const Case& c : cases) {
        OpenWith(8, VoSmartPtr<VoActionData>(new VoInt32ActionData(4)));
        // A selection is made in every round, so the short lists of 3001 and 3002 show that none
        // and custom do not report it to the kind's target.
        Select("C:\\P\\Wood\\Oak.jpg");
        spy.Clear();
        Button(c.button);
        // Only button 1 also clears the lists, with KeCi 1201, and reports to the texture target.
        EXPECT_EQ(spy.Pairs(), c.pairs) << c.button;
        EXPECT_FALSE(Container()->GetBrowserWindow()) << c.button;
        EXPECT_FALSE(app->IsInputBlocked()) << c.button;
    }
    // Close sends the selection to the tree and an empty file to the kind's target.
    OpenWith(8, VoSmartPtr<VoActionData>(new VoInt32ActionData(4)));
    Select("C:\\P\\Wood\\Oak.jpg");
    spy.Clear();
    Button(1);
    EXPECT_EQ(spy.Of(browser_msg::kClosing), Strings({"C:\\P\\Wood\\Oak.jpg"}));
    EXPECT_EQ(spy.Of(kel_msg::kTextureChosen), Strings({""}));
    // None sends 0 to the tree.
    OpenWith(8, VoSmartPtr<VoActionData>(new VoInt32ActionData(4)));
    spy.Clear();
    Button(3001);
    EXPECT_EQ(spy.Of(browser_msg::kClosing), Strings({"0"}));
}

TEST_F(BrowserDialogTest, ActionsBeforeTheWindowDoNothing) {
    // Kept in a local and not in the fixture's window, and not handed over by the window message,
    // so the container has no browser window to act on.
    VoSmartPtr<VOMainWindow> loaded = LoadWindow();
    auto* container = dynamic_cast<VoKelTreeDialogContainer*>(loaded->FindSubView(ui_test::Id("KTDC")));
    ASSERT_TRUE(container);
    VoSmartPtr<VoActionData> four(new VoInt32ActionData(4));
    // The open reports true even though it did nothing, whereas the choice below reports false;
    // the return value alone does not tell whether a browser opened.
    EXPECT_TRUE(container->ApplyActionData(0, 8, four.Get()));
    container->ApplyActionData(0, 1, nullptr);
    EXPECT_FALSE(container->ApplyActionData(0, 2, nullptr));
    EXPECT_TRUE(spy.seen.empty());
    EXPECT_FALSE(app->IsInputBlocked());
    EXPECT_FALSE(loaded->VoView::IsVisible());
}

TEST_F(BrowserDialogTest, FavouritesFollowTheKindAndNeverItsNeighbour) {
    temp.MakeFolder("History");
    OpenWith(6, VoSmartPtr<VoActionData>(new VoInt32ActionData(4)));
    // Action 6 sends root, favourites and history, in that order; action 8 leaves the favourites
    // out.
    EXPECT_EQ(spy.Pairs(), Strings({"KeTr 4", "KeFL 1002", "KeHL 1002"}));
    Select("C:\\P\\Wood\\Oak.jpg");
    spy.Clear();
    Button(3);
    EXPECT_EQ(spy.Of(kel_msg::kFavouriteFiles), Strings({"Oak.jpg"}));
    // The favourites file is written as soon as the button is pressed, while the browser is still
    // open.
    VoSmartPtr<VoCatalogHistory> saved = ReadCatalogFile(Internal("History/TexturesFav.iqu"));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->Paths(), std::vector<VoString>({"C:\\P\\Wood\\Oak.jpg"}));
    // Choosing closes the browser and puts Oak.jpg into the texture history, which the last check
    // on that file relies on.
    Button(2);
    // Light tiles have files of their own that do not exist yet: their lists start empty, and what is
    // chosen there lands in their file only.
    OpenWith(6, VoSmartPtr<VoActionData>(new VoInt32ActionData(5)));
    // One empty string means that an empty list was sent, which clears what textures showed; no
    // message at all would give an empty record.
    EXPECT_EQ(spy.Of(kel_msg::kFavouriteFiles), Strings({""}));
    EXPECT_EQ(spy.Of(kel_msg::kHistoryFiles), Strings({""}));
    Select("C:\\P\\Glow\\Dot.png");
    Button(2);
    EXPECT_EQ(ReadCatalogFile(Internal("History/LightTiles.iqu"))->Paths(),
              std::vector<VoString>({"C:\\P\\Glow\\Dot.png"}));
    EXPECT_EQ(ReadCatalogFile(Internal("History/Textures.iqu"))->Paths(),
              std::vector<VoString>({"C:\\P\\Wood\\Oak.jpg"}));
    // Without a selection, adding to the favourites does nothing.
    OpenWith(6, VoSmartPtr<VoActionData>(new VoInt32ActionData(4)));
    spy.Clear();
    // Unlike a choice without a selection, this returns true.
    EXPECT_TRUE(Container()->ApplyActionData(0, 3, nullptr));
    EXPECT_TRUE(spy.seen.empty());
}

TEST_F(BrowserDialogTest, ReloadSendsTheRootAgain) {
    OpenWith(8, VoSmartPtr<VoActionData>(new VoInt32ActionData(4)));
    spy.Clear();
    EXPECT_FALSE(Container()->ApplyActionData(0, 401, nullptr));
    // The lists are cleared before the root goes out again.
    EXPECT_EQ(spy.Pairs(), Strings({"KeCi 1201", "KeTr 4"}));
    EXPECT_EQ(spy.Of(browser_msg::kTreeRoot), Strings({".\\T"}));
    // An open with a payload it does not know still loads, shows and blocks.
    Button(1);
    OpenWith(8, VoSmartPtr<VoActionData>(new VoStringActionData("x")));
    // Only the history is sent: with an unknown payload the tree gets no root.
    EXPECT_EQ(spy.Pairs(), Strings({"KeHL 1002"}));
    EXPECT_TRUE(app->IsInputBlocked());
}

TEST_F(BrowserDialogTest, ASavedFrameIsFittedIntoTheApplicationWindow) {
    // Left, top, right and bottom: the right and bottom edges lie outside the application window
    // of 1024 x 768.
    SetPreference("CATW", new VoWindowLocation(VoRect(50, 40, 1300, 900), true));
    OpenWith(8, VoSmartPtr<VoActionData>(new VoInt32ActionData(4)));
    // Right edge 1003 and bottom edge 747: 20 pixels inside the application window.
    EXPECT_EQ(window->VoView::GetSize(), VoPoint(953, 707));
    os::RECT r{};
    // Asks the system where the frame really stands, as the view's size says nothing about its
    // position.
    os::GetWindowRect(window->GetFrameWindow(), &r);
    EXPECT_EQ(r.left, 50);
    EXPECT_EQ(r.top, 40);
    // A frame inside the application window is only moved there.
    Button(1);
    SetPreference("CATW", new VoWindowLocation(VoRect(10, 20, 500, 400), true));
    OpenWith(8, VoSmartPtr<VoActionData>(new VoInt32ActionData(4)));
    // The saved frame is only 490 x 380, yet the window, reused from the first open, keeps its
    // size and takes just the position.
    EXPECT_EQ(window->VoView::GetSize(), VoPoint(953, 707));
    os::GetWindowRect(window->GetFrameWindow(), &r);
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.top, 20);
}
