// The browser's file list: rows made from a send list, the press that chooses a row and reports its
// file, the clear that keeps the chosen file, and row files that cannot serve.
#include <gtest/gtest.h>

#include "BrowserTestSupport.h"
#include "app/browser/VoKelFileList.h"
#include "app/messages/AppMessages.h"

using browser_test::BrowserFixture;
using browser_test::BrowserSpy;

namespace {

class BrowserFileListTest : public BrowserFixture {
protected:
    void SetUp() override {
        BrowserFixture::SetUp();
        spy.WatchAll();
        list = Attach<VoKelFileList>(
            "{ Pos(0,4) Size(180,10) FileItemPath(\".\\\\styles\\\\kel\\\\KelFileItem.iqu\") "
            "ParentSize(180,96)"
            " Actions { VoViewAction { ActionType(KeFl) ActionID(1) } VoViewAction { ActionType(KeFl) "
            "ActionID(3) }"
            " VoViewAction { ActionType(KeCi) ActionID(1201) } } }");
    }
    // A send list of the names, as files of the base folder.
    VoKelSendList Files(std::initializer_list<const char*> names) {
        VoKelSendList out;
        for (const char* n : names)
            out.emplace_back(CP_FileSpec(Internal(n)), n, false);
        return out;
    }
    void Send(const VoKelSendList& files) {
        VoSmartPtr<VoKelSendListActionData> data(new VoKelSendListActionData(&files));
        VoActionHandler::Get().SendAction(kel_msg::kFiles, data.Get());
    }
    VoKelFileItemView* Row(size_t i) {
        auto it = list->SubViews().begin();
        std::advance(it, static_cast<std::ptrdiff_t>(i));
        return dynamic_cast<VoKelFileItemView*>(it->Get());
    }
    BrowserSpy spy;
    VoSmartPtr<VoKelFileList> list;
};

TEST_F(BrowserFileListTest, RowsStandAtZeroStackedInSendListOrder) {
    for (size_t n : {size_t(3), size_t(1), size_t(5)}) {
        VoKelSendList files = Files({"b.png", "a.png", "c.jpg", "d.iqp", "e.png"});
        files.resize(n);
        Send(files);
        ASSERT_EQ(list->CountSubViews(), n);
        for (size_t i = 0; i < n; ++i) {
            EXPECT_EQ(Row(i)->GetPosition(), VoPoint(0, int32_t(16 * i)));
            EXPECT_EQ(Row(i)->GetName(), files[i].GetName());
            auto* name = dynamic_cast<VoCtrl*>(Row(i)->FindSubView(ui_test::Id("flNM")));
            EXPECT_EQ(name->GetText(), files[i].GetName());
        }
        // The height is the rows'; the width stays.
        EXPECT_EQ(list->GetSize(), VoPoint(180, int32_t(16 * n)));
    }
    // An empty list removes every row and leaves the height.
    Send({});
    EXPECT_EQ(list->CountSubViews(), 0u);
    EXPECT_EQ(list->GetSize(), VoPoint(180, 80));
}

TEST_F(BrowserFileListTest, APressChoosesTheRowAndReportsItsFile) {
    Send(Files({"a.png", "b.png", "c.png"}));
    spy.Clear();
    // The second row spans y 20..35 in the host (the list stands at y 4).
    host->Press(30, 25, true);
    EXPECT_EQ(spy.Pairs(), std::vector<std::string>({"KeFl 2", "KeFl 1", "spec 110"}));
    EXPECT_EQ(spy.Of(kel_msg::kChosenFile), std::vector<std::string>({Internal("b.png")}));
    EXPECT_TRUE(Row(1)->IsChosen());
    EXPECT_TRUE(Row(1)->IsHighlighted());
    host->Press(30, 25, false);
    // Pressing the chosen row again sends nothing.
    spy.Clear();
    Later();
    host->Click(30, 25);
    EXPECT_TRUE(spy.seen.empty());
    // A row below takes the choice over; the one before drops it.
    Later();
    host->Click(30, 40);
    EXPECT_EQ(spy.Of(kel_msg::kChosenFile), std::vector<std::string>({Internal("c.png")}));
    EXPECT_FALSE(Row(1)->IsChosen());
    EXPECT_FALSE(Row(1)->IsHighlighted());
    EXPECT_TRUE(Row(2)->IsChosen());
    EXPECT_EQ(list->GetSelectedFileSpec().GetName(), "c.png");
}

TEST_F(BrowserFileListTest, AfterAClearTheFileChosenBeforeIsReported) {
    // Before any choice the report carries an empty file.
    VoActionHandler::Get().SendAction(kel_msg::kReportFile, nullptr);
    EXPECT_EQ(spy.Of(kel_msg::kChosenFile), std::vector<std::string>({""}));
    Send(Files({"a.png", "b.png"}));
    host->Click(30, 8);
    VoActionHandler::Get().SendAction(kel_msg::kClear, nullptr);
    EXPECT_EQ(list->CountSubViews(), 0u);
    EXPECT_TRUE(list->Entries().empty());
    EXPECT_EQ(list->GetSize(), VoPoint(180, 32));
    spy.Clear();
    VoActionHandler::Get().SendAction(kel_msg::kReportFile, nullptr);
    EXPECT_EQ(spy.Of(kel_msg::kChosenFile), std::vector<std::string>({Internal("a.png")}));
    // A new send list makes plain rows; with none chosen the same file is reported again.
    Send(Files({"q.png"}));
    EXPECT_FALSE(Row(0)->IsChosen());
    spy.Clear();
    VoActionHandler::Get().SendAction(kel_msg::kReportFile, nullptr);
    EXPECT_EQ(spy.Of(kel_msg::kChosenFile), std::vector<std::string>({Internal("a.png")}));
}

TEST_F(BrowserFileListTest, OtherPayloadsAndUnusableRowFilesMakeNoRows) {
    Send(Files({"a.png"}));
    VoSmartPtr<VoStringActionData> text(new VoStringActionData("a.png"));
    list->ApplyActionData(0, 3, text.Get());
    VoSmartPtr<VoKelSendListActionData> empty(new VoKelSendListActionData(nullptr));
    list->ApplyActionData(0, 3, empty.Get());
    EXPECT_EQ(list->CountSubViews(), 1u);
    for (const char* body : {"", "IQUI \"x\" Version(1.31)\nVoView {Size(10,10)}\nEND\n",
                             "IQUI \"x\" Version(1.31)\nVoKelFileItemView {Size(10,10)}\nEND\n"}) {
        temp.WriteFile("styles/kel/KelFileItem.iqu", body);
        Send(Files({"a.png", "b.png"}));
        EXPECT_EQ(list->CountSubViews(), 0u) << body;
        EXPECT_EQ(list->Entries().size(), 2u);
    }
}

}  // namespace
