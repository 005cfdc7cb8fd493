// The history and favourites grids: the layout under parents of several widths, the one report per
// layout, clicks that tell the list before the other items, the double click, and the actions the plain
// grid and these lists leave to each other.
#include <gtest/gtest.h>

#include "BrowserTestSupport.h"
#include "app/browser/VoHistoryImageList.h"
#include "app/messages/AppMessages.h"
#include "core/streaming/VoMemoryStream.h"

using browser_test::BrowserFixture;
using browser_test::BrowserSpy;

namespace {

class BrowserHistoryListTest : public BrowserFixture {
protected:
    void SetUp() override {
        BrowserFixture::SetUp();
        for (const char* name : {"KelHistoryItem.iqu", "KelFavoritesItem.iqu"})
            temp.WriteFile(std::string("styles/kel/") + name, SourceFile(std::string("styles/kel/") + name));
        spy.WatchAll();
        for (const VoMessage& message : {kel_msg::kReportHistory, kel_msg::kReportFavourite,
                                         kel_msg::kHistoryLaidOut, kel_msg::kFavouritesLaidOut})
            spy.Watch(message);
        host = VoSmartPtr<ui_test::VoTestHostWindow>(new ui_test::VoTestHostWindow(700, 600));
    }
    template <class List>
    VoSmartPtr<List> Make(int16_t parentWidth, const char* itemFile, const char* type) {
        parent = VoSmartPtr<VoView>(new VoView(nullptr, CP_Rect(0, 0, parentWidth, 600)));
        host->AddSubView(parent, false);
        VoMemoryStream stream;
        ui_test::OpenTextStream(
            stream, std::string("{ Pos(0,0) Size(10,10) ImageItemPath(\".\\\\styles\\\\kel\\\\") + itemFile +
                        "\") Actions { VoViewAction { ActionType(" + type +
                        ") ActionID(1001) } VoViewAction { ActionType(" + type +
                        ") ActionID(1002) } VoViewAction { ActionType(KeCi) "
                        "ActionID(1201) } } } END");
        VoSmartPtr<List> list(new List());
        list->ReadFrom(stream);
        parent->AddSubView(list, false);
        return list;
    }
    VoSmartPtr<VoHistoryImageList> History(int16_t width) {
        return Make<VoHistoryImageList>(width, "KelHistoryItem.iqu", "KeHL");
    }
    VoSmartPtr<VoFavoritesImageList> Favorites(int16_t width) {
        return Make<VoFavoritesImageList>(width, "KelFavoritesItem.iqu", "KeFL");
    }
    VoKelSendList Files(size_t count) {
        VoKelSendList out;
        for (size_t i = 0; i < count; ++i) {
            const std::string name = "p" + std::to_string(i) + ".png";
            Png(name);
            out.emplace_back(CP_FileSpec(Internal(name)), name, false);
        }
        return out;
    }
    static void Give(VoView& list, int32_t id, const VoKelSendList& files) {
        VoSmartPtr<VoKelSendListActionData> data(new VoKelSendListActionData(&files));
        list.ApplyActionData(ui_test::Id("KeHL"), id, data.Get());
    }
    BrowserSpy spy;
    VoSmartPtr<VoView> parent;
};

}  // namespace

TEST_F(BrowserHistoryListTest, LaysOutWholeRowsAndReportsOncePerLayout) {
    // Items are 176 x 150 and a column takes 180 pixels of the parent.
    struct Case {
        int16_t width;
        size_t items;
        int32_t height;
        VoPoint last;
    } cases[] = {
        {540, 7, 450, {0, 300}},    // 3 columns: rows of 3, 3 and 1
        {540, 6, 300, {352, 150}},  // 3 columns, two full rows
        {360, 3, 300, {0, 150}},    // 2 columns
        {180, 3, 450, {0, 300}},    // 1 column: one item a row
        {170, 4, 150, {528, 0}},    // narrower than a column: all in one row
    };
    for (const Case& c : cases) {
        spy.Clear();
        auto list = History(c.width);
        Give(*list, 1002, Files(c.items));
        ASSERT_EQ(list->CountSubViews(), c.items) << c.width;
        EXPECT_EQ(list->GetSize(), VoPoint(c.width, c.height)) << c.width << " " << c.items;
        auto last = list->SubViews().end();
        EXPECT_EQ((*--last)->GetPosition(), c.last) << c.width << " " << c.items;
        EXPECT_EQ(spy.Pairs(), std::vector<std::string>({"xFFC 1001"})) << c.width;
        host->RemoveSubView(parent.Get());
    }
    // The favourites report under their own id; the plain grid's report is not sent.
    spy.Clear();
    auto favorites = Favorites(540);
    Give(*favorites, 1002, Files(2));
    EXPECT_EQ(spy.Pairs(), std::vector<std::string>({"xFFC 1011"}));
    // An empty send list leaves the list without items, its size as it was, and nothing is sent.
    spy.Clear();
    Give(*favorites, 1002, {});
    EXPECT_EQ(favorites->CountSubViews(), 0u);
    EXPECT_EQ(favorites->GetSize(), VoPoint(540, 150));
    EXPECT_TRUE(spy.seen.empty());
    // A re-flow is the plain grid's and sends its report.
    Give(*favorites, 1002, Files(2));
    spy.Clear();
    favorites->Reflow();
    EXPECT_EQ(spy.Pairs(), std::vector<std::string>({"kFFC 1001"}));
}

TEST_F(BrowserHistoryListTest, AClickTellsTheListFirstAndADoubleClickChooses) {
    auto favorites = Favorites(540);
    Give(*favorites, 1002, Files(2));
    spy.Clear();
    host->Click(250, 60);
    EXPECT_EQ(spy.Pairs(), std::vector<std::string>({"KeFL 1001", "spec 110", "KeFl 2"}));
    EXPECT_EQ(spy.Of(kel_msg::kChosenFile), std::vector<std::string>({Internal("p1.png")}));
    EXPECT_EQ(host->Capture(), nullptr);
    // The highlighted item sends nothing again.
    spy.Clear();
    Later();
    host->Click(250, 60);
    EXPECT_TRUE(spy.seen.empty());
    // A double click chooses at once, on the press.
    Later();
    host->Click(40, 60);
    spy.Clear();
    os::input::MouseButton(host->Handle(), 40, 60, os::input::Button::Left, true);
    os::testing::PumpMessages();
    EXPECT_EQ(spy.Pairs(), std::vector<std::string>({"KelC 2"}));
    host->Press(40, 60, false);
    EXPECT_EQ(spy.Pairs(), std::vector<std::string>({"KelC 2"}));
    host->RemoveSubView(parent.Get());

    auto history = History(540);
    Give(*history, 1002, Files(2));
    spy.Clear();
    Later();
    host->Click(40, 60);
    EXPECT_EQ(spy.Pairs(), std::vector<std::string>({"KeHL 1001", "spec 110", "KeFl 2"}));
}

TEST_F(BrowserHistoryListTest, TheListsAndThePlainGridAnswerTheirOwnIds) {
    auto history = History(540);
    const VoKelSendList files = Files(2);
    VoSmartPtr<VoKelSendListActionData> data(new VoKelSendListActionData(&files));
    for (int32_t id : {1, 3, 4})
        history->ApplyActionData(ui_test::Id("KeFl"), id, data.Get());
    EXPECT_EQ(history->CountSubViews(), 0u);
    VoSmartPtr<VoKelImageList> plain(new VoKelImageList());
    for (int32_t id : {1001, 1002})
        plain->ApplyActionData(ui_test::Id("KeHL"), id, data.Get());
    EXPECT_TRUE(plain->Entries().empty());
    // A payload without a list, or of another kind, is ignored; 1201 clears.
    Give(*history, 1002, files);
    VoSmartPtr<VoKelSendListActionData> none(new VoKelSendListActionData(nullptr));
    history->ApplyActionData(0, 1002, none.Get());
    VoSmartPtr<VoInt32ActionData> other(new VoInt32ActionData(3));
    history->ApplyActionData(0, 1002, other.Get());
    EXPECT_EQ(history->CountSubViews(), 2u);
    EXPECT_FALSE(history->ApplyActionData(0, 1201, nullptr));
    EXPECT_EQ(history->CountSubViews(), 0u);
    // A clone is a history list with the same entries.
    Give(*history, 1002, files);
    VoSmartPtr<VoView> copy(history->Clone());
    auto* clone = dynamic_cast<VoHistoryImageList*>(copy.Get());
    ASSERT_TRUE(clone);
    EXPECT_EQ(clone->Entries().size(), 2u);
    VoSmartPtr<VoView> favoriteCopy(Favorites(540)->Clone());
    EXPECT_TRUE(dynamic_cast<VoFavoritesImageList*>(favoriteCopy.Get()));
}
