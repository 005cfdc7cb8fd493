// The browser's thumbnail grid: the column rule and the list's height, clicks and double clicks, the
// item chosen by name, and thumbnails written on the first listing and read back on the next (a counter
// of the pictures decoded), the placeholder of an unreadable file and folders that take no thumbnail.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "BrowserTestSupport.h"
#include "app/browser/VoKelImageList.h"
#include "app/messages/AppMessages.h"
#include "core/streaming/VoMemoryStream.h"
#include "formats/jpeg/VoJpegImageFile.h"

using browser_test::BrowserFixture;
using browser_test::BrowserSpy;

namespace {

const char* kListActions =
    " Actions { VoViewAction { ActionType(KeIL) ActionID(1) } VoViewAction { ActionType(KeFl) ActionID(3) }"
    " VoViewAction { ActionType(KeFl) ActionID(4) } VoViewAction { ActionType(KeCi) ActionID(1201) } }";

// Counts the pictures the listing decodes itself.
class CountingImageList : public VoKelImageList {
public:
    int decoded = 0;

protected:
    VoSmartPtr<VoImage> ReadListedPicture(const CP_FileSpec& file) override {
        ++decoded;
        return VoKelImageList::ReadListedPicture(file);
    }
};

class BrowserImageListTest : public BrowserFixture {
protected:
    void SetUp() override {
        BrowserFixture::SetUp();
        spy.WatchAll();
        host = VoSmartPtr<ui_test::VoTestHostWindow>(new ui_test::VoTestHostWindow(700, 600));
    }
    // The list inside a parent of the width, at the host's origin.
    VoSmartPtr<CountingImageList> List(int16_t parentWidth,
                                       const char* itemFile = ".\\\\styles\\\\kel\\\\KelImageItem.iqu") {
        parent = VoSmartPtr<VoView>(new VoView(nullptr, CP_Rect(0, 0, parentWidth, 600)));
        host->AddSubView(parent, false);
        VoMemoryStream stream;
        ui_test::OpenTextStream(stream, std::string("{ Pos(0,0) Size(10,10) ImageItemPath(\"") + itemFile +
                                            "\")" + kListActions + " } END");
        VoSmartPtr<CountingImageList> list(new CountingImageList());
        list->ReadFrom(stream);
        parent->AddSubView(list, false);
        return list;
    }
    VoKelSendList Files(const std::vector<std::string>& names) {
        VoKelSendList out;
        for (const std::string& n : names)
            out.emplace_back(CP_FileSpec(Internal(n)), n.substr(n.find_last_of('/') + 1), false);
        return out;
    }
    void Send(const VoKelSendList& files) {
        VoSmartPtr<VoKelSendListActionData> data(new VoKelSendListActionData(&files));
        VoActionHandler::Get().SendAction(kel_msg::kFiles, data.Get());
    }
    // The send list given to the one list (lists of earlier cases stay registered until the toolkit's
    // idle pass lets them go).
    static void SendTo(VoView& list, const VoKelSendList& files) {
        VoSmartPtr<VoKelSendListActionData> data(new VoKelSendListActionData(&files));
        list.ApplyActionData(kel_msg::kFiles.type, kel_msg::kFiles.id, data.Get());
    }
    static VoKelImageItemView* Item(VoView& list, size_t i) {
        auto it = list.SubViews().begin();
        std::advance(it, static_cast<std::ptrdiff_t>(i));
        return dynamic_cast<VoKelImageItemView*>(it->Get());
    }
    static VoImage* Thumb(VoView& list, size_t i) {
        return Item(list, i)->FindSubView(ui_test::Id("ImIt"))->GetOffscreen();
    }
    void Jpeg(const std::string& relative, int32_t w, int32_t h, PxRgbaBytes colour) {
        VoMemoryStream stream;
        stream.Open();
        ASSERT_TRUE(VoEncodeJpeg(stream, *ui_test::Solid(w, h, colour), 90, true));
        temp.WriteFile(relative,
                       std::string(reinterpret_cast<const char*>(stream.Data()), stream.GetLength()));
    }
    BrowserSpy spy;
    VoSmartPtr<VoView> parent;
};

TEST_F(BrowserImageListTest, ColumnsFollowTheParentsWidth) {
    for (int i = 0; i < 7; ++i)
        Png("p" + std::to_string(i) + ".png");
    // Items are 176 x 150; a column counts 180 pixels of the parent.
    struct Case {
        int16_t width;
        size_t items;
        int32_t lastColumn, height;
        VoPoint last;
    } cases[] = {
        {540, 7, 2, 450, {0, 300}},   {540, 6, 2, 300, {352, 150}}, {539, 7, 1, 600, {0, 450}},
        {539, 6, 1, 450, {176, 300}}, {170, 7, -1, 150, {1056, 0}}, {360, 1, 1, 150, {0, 0}},
    };
    for (const Case& k : cases) {
        std::vector<std::string> names;
        for (size_t i = 0; i < k.items; ++i)
            names.push_back("p" + std::to_string(i) + ".png");
        spy.Clear();
        auto list = List(k.width);
        SendTo(*list, Files(names));
        ASSERT_EQ(list->CountSubViews(), k.items) << k.width;
        EXPECT_EQ(list->GetLastColumn(), k.lastColumn) << k.width;
        EXPECT_EQ(list->GetSize(), VoPoint(k.width, k.height)) << k.width << " " << k.items;
        EXPECT_EQ(Item(*list, k.items - 1)->GetPosition(), k.last) << k.width << " " << k.items;
        EXPECT_EQ(spy.Of(kel_msg::kImagesLaidOut), std::vector<std::string>({"0"}));
        host->RemoveSubView(parent.Get());
    }
}

TEST_F(BrowserImageListTest, ReflowKeepsTheColumnsAndAResizeLaysOutAgain) {
    for (int i = 0; i < 5; ++i)
        Png("p" + std::to_string(i) + ".png");
    auto list = List(540);
    Send(Files({"p0.png", "p1.png", "p2.png", "p3.png", "p4.png"}));
    parent->SetSize(CP_Size(360, 600), false, false);
    EXPECT_EQ(list->GetLastColumn(), 1);
    EXPECT_EQ(list->GetSize(), VoPoint(360, 450));
    EXPECT_EQ(Item(*list, 4)->GetPosition(), VoPoint(0, 300));
    spy.Clear();
    list->SetSize(CP_Size(200, 10), false, false);
    list->Reflow();
    EXPECT_EQ(list->GetSize(), VoPoint(200, 450));
    EXPECT_EQ(spy.Pairs(), std::vector<std::string>({"kFFC 1001"}));
}

TEST_F(BrowserImageListTest, ClicksSelectAndADoubleClickChooses) {
    Png("a.png");
    Png("b.png");
    auto list = List(540);
    Send(Files({"a.png", "b.png"}));
    spy.Clear();
    // The second item stands at x 176.
    host->Click(250, 60);
    EXPECT_EQ(spy.Pairs(), std::vector<std::string>({"KeFl 2", "KeIL 1", "spec 110"}));
    EXPECT_EQ(spy.Of(kel_msg::kChosenFile), std::vector<std::string>({Internal("b.png")}));
    EXPECT_TRUE(Item(*list, 1)->IsChosen());
    EXPECT_EQ(host->Capture(), nullptr);
    // Clicking the selected item again sends nothing.
    spy.Clear();
    Later();
    host->Click(250, 60);
    EXPECT_TRUE(spy.seen.empty());
    // A double click on the first: selected on its first release, chosen on its second.
    Later();
    host->Click(40, 60);
    EXPECT_EQ(spy.Pairs(), std::vector<std::string>({"KeFl 2", "KeIL 1", "spec 110"}));
    EXPECT_FALSE(Item(*list, 1)->IsChosen());
    spy.Clear();
    os::input::MouseButton(host->Handle(), 40, 60, os::input::Button::Left, true);
    os::testing::PumpMessages();
    EXPECT_TRUE(spy.seen.empty());
    host->Press(40, 60, false);
    EXPECT_EQ(spy.Pairs(), std::vector<std::string>({"KelC 2"}));
    EXPECT_EQ(host->Capture(), nullptr);
}

TEST_F(BrowserImageListTest, ASelectNameChoosesItsItemInTheNextSendList) {
    Png("a.png");
    Png("b.png");
    auto list = List(540);
    VoSmartPtr<VoStringActionData> name(new VoStringActionData("folder\\b.png"));
    VoActionHandler::Get().SendAction(kel_msg::kSelectName, name.Get());
    Send(Files({"a.png", "b.png"}));
    EXPECT_TRUE(Item(*list, 1)->IsChosen());
    EXPECT_TRUE(Item(*list, 1)->IsHighlighted());
    EXPECT_FALSE(Item(*list, 0)->IsChosen());
    EXPECT_TRUE(list->Entries()[1].GetSelected());
    EXPECT_EQ(spy.Of(kel_msg::kChosenFile), std::vector<std::string>({Internal("b.png")}));
    // A list without that name sends the file selected before again.
    spy.Clear();
    Send(Files({"a.png"}));
    EXPECT_FALSE(Item(*list, 0)->IsChosen());
    EXPECT_EQ(spy.Of(kel_msg::kChosenFile), std::vector<std::string>({Internal("b.png")}));
    // The clear keeps the size and the selected file; an empty list leaves the size too.
    VoActionHandler::Get().SendAction(kel_msg::kClear, nullptr);
    EXPECT_EQ(list->CountSubViews(), 0u);
    EXPECT_EQ(list->GetSize(), VoPoint(540, 150));
    Send({});
    EXPECT_EQ(list->GetSize(), VoPoint(540, 150));
    EXPECT_EQ(list->GetSelectedFile().GetName(), "b.png");
}

TEST_F(BrowserImageListTest, ThumbnailsAreWrittenOnceAndReadBack) {
    Jpeg("sky.jpg", 600, 400, ui_test::Rgba(40, 90, 200));
    auto list = List(540);
    Send(Files({"sky.jpg"}));
    EXPECT_EQ(list->decoded, 1);
    ASSERT_TRUE(temp.Exists("sky.thm"));
    const std::string written = temp.ReadFile("sky.thm");
    // 600 x 400 fits 437 x 291, reduced to 80 %: 349 x 232, shown centred in the 168 x 126 view, so it
    // covers the view.
    VoSmartPtr<VoImage> thumbnail;
    {
        VoMemoryStream stream(reinterpret_cast<uint8_t*>(const_cast<char*>(written.data())),
                              static_cast<uint32_t>(written.size()), false);
        stream.Open();
        thumbnail = VoSmartPtr<VoImage>(VoReadJpegImage(stream));
    }
    ASSERT_TRUE(thumbnail);
    EXPECT_EQ(thumbnail->GetWidth(), 349);
    EXPECT_EQ(thumbnail->GetHeight(), 232);
    const PxRgbaBytes corner = ui_test::At(*Thumb(*list, 0), 0, 0);
    EXPECT_NEAR(corner.b, 200, 6);
    EXPECT_EQ(corner.a, 255);
    // The next listing reads sky.thm and neither decodes sky.jpg nor writes the thumbnail again.
    Send(Files({"sky.jpg"}));
    EXPECT_EQ(list->decoded, 1);
    EXPECT_EQ(temp.ReadFile("sky.thm"), written);
    // A thumbnail written in capitals elsewhere is found as well; names cut at the first '.' share one.
    temp.WriteFile("SEA.THM", written);
    temp.WriteFile("sky.blue.png", "damaged");
    Send(Files({"sea.jpg", "sky.blue.png"}));
    EXPECT_EQ(list->decoded, 1);
    EXPECT_NEAR(ui_test::At(*Thumb(*list, 1), 84, 63).b, 200, 6);
}

TEST_F(BrowserImageListTest, AnUnreadableFileShowsThePlaceholderCentred) {
    temp.WriteFile("broken.png", "\x89PNG but nothing more");
    temp.WriteFile("styles/kel/Wide.iqu",
                   "IQUI \"x\" Version(1.31)\nVoKelImageItemView {Size(176,300) SubViews { VoKelThumbView "
                   "{PaneID(ImIt) Size(360,275) DrawType(2) Enabled(false)} VoCtrl {PaneID(flNM) Pos(0,280) "
                   "Size(176,17) Enabled(false)} } }\nEND\n");
    auto list = List(540, ".\\\\styles\\\\kel\\\\Wide.iqu");
    Send(Files({"broken.png"}));
    EXPECT_EQ(list->decoded, 1);
    EXPECT_FALSE(temp.Exists("broken.thm"));
    // 350 x 265 opaque white in a 360 x 275 view: 5 pixels free on every side.
    VoImage* view = Thumb(*list, 0);
    struct Case {
        int32_t x, y;
        uint8_t alpha;
    } cases[] = {{4, 4, 0}, {5, 5, 255}, {354, 269, 255}, {355, 270, 0}, {180, 137, 255}, {180, 3, 0}};
    for (const Case& k : cases) {
        const PxRgbaBytes p = ui_test::At(*view, k.x, k.y);
        EXPECT_EQ(p.a, k.alpha) << k.x << "," << k.y;
        if (k.alpha) {
            EXPECT_EQ(p.r + p.g + p.b, 3 * 255) << k.x << "," << k.y;
        }
    }
}

TEST_F(BrowserImageListTest, AFolderThatTakesNoThumbnailListsWithoutWriting) {
    Png("open/pic.png", 40, 30, ui_test::Rgba(10, 200, 10));
    // A folder where the thumbnail's name is taken by a folder cannot take it.
    temp.MakeFolder("open/pic.thm");
    auto list = List(540);
    Send(Files({"open/pic.png"}));
    EXPECT_EQ(list->decoded, 1);
    EXPECT_EQ(Item(*list, 0)->GetName(), "pic.png");
    // The picture is shown anyway (40 x 30 fits as 437 x 327, reduced to 349 x 261: it covers the view).
    EXPECT_NEAR(ui_test::At(*Thumb(*list, 0), 84, 63).g, 200, 4);
    if (geteuid() != 0) {
        Png("locked/pic.png", 40, 30, ui_test::Rgba(10, 200, 10));
        ASSERT_EQ(chmod(temp.Native("locked").c_str(), 0555), 0);
        Send(Files({"locked/pic.png"}));
        EXPECT_FALSE(temp.Exists("locked/pic.thm"));
        chmod(temp.Native("locked").c_str(), 0755);
    }
}

TEST_F(BrowserImageListTest, AnItemFileThatCannotServeMakesNoItem) {
    Png("a.png");
    for (const char* body :
         {"", "IQUI \"x\" Version(1.31)\nVoView {Size(10,10)}\nEND\n",
          "IQUI \"x\" Version(1.31)\nVoKelImageItemView {Size(10,10) SubViews { VoKelThumbView "
          "{PaneID(ImIt) Size(5,5)} } }\nEND\n",
          "IQUI \"x\" Version(1.31)\nVoKelImageItemView {Size(10,10) SubViews { VoCtrl "
          "{PaneID(flNM) Size(5,5)} } }\nEND\n"}) {
        temp.WriteFile("styles/kel/KelImageItem.iqu", body);
        auto list = List(540);
        SendTo(*list, Files({"a.png", "a.png"}));
        EXPECT_EQ(list->CountSubViews(), 0u) << body;
        EXPECT_EQ(list->decoded, 0) << body;
        host->RemoveSubView(parent.Get());
    }
}

}  // namespace
