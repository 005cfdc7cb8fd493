// The document view's commands and interface-file actions: renders on the frozen clock, the display
// hook switch, the uploader, guides, ruler zero, snap grid, borders and the size read-outs.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <cstring>

#include <chrono>
#include <fstream>
#include <regex>
#include <thread>

#include "AuthoredActionsSupport.h"
#include "DocumentViewTestSupport.h"
#include "app/docview/VoBorderActions.h"
#include "app/docview/VoDViewAddDocAction.h"
#include "app/docview/VoDocumentViewActions.h"
#include "app/docview/VoGuideActions.h"
#include "app/messages/AppMessages.h"
#include "core/actions/VoActionHandler.h"
#include "core/settings/VoSettingsRecords.h"
#include "document/layers/VoImageLayer.h"
#include "document/messages/DocumentMessages.h"
#include "document/render/VoRenderDocumentIdleItem.h"
#include "image/core/VoTypedImage.h"
#include "os/ProgramLaunch.h"
#include "ui/messages/UiMessages.h"

using docview_test::DocumentViewTest;
using ui_test::Id;

namespace {

// A command id on another type, and a border view's own pair in the tests' file.
constexpr VoMessage kCommandOnAnotherType{FourCC("ANYT"), 9000};
// Must agree with the ActionType and ActionID in the text that the border view test reads.
constexpr VoMessage kBorderPair{FourCC("BRDR"), 3};
// The upload command's id on the document view's own type.
constexpr VoMessage kUploadOnTheViewType{docview_msg::kType, file_msg::kUpload.id};

// Counts renders and whole redraws.
class VoRenderCountingView : public VoDocumentView {
public:
    // Counts the call before passing it on, so a render is counted even if the base class finds
    // nothing to draw.
    void RenderDocument(VoImagePtr& out, const VoRect& area) override {
        ++renders;
        VoDocumentView::RenderDocument(out, area);
    }
    void Redraw() override {
        ++redraws;
        VoDocumentView::Redraw();
    }
    int renders = 0;
    int redraws = 0;
};

// Drives a counting view in three ways: commands given straight to ApplyActionData(), actions
// attached to the view and executed, and messages sent through the action handler. Results are
// read from the view's state, from its render and redraw counts, and from the messages an
// ActionSpy catches. Delayed work moves only when a test advances the frozen clock or runs an idle
// pass.
class DocumentViewCommandsTest : public DocumentViewTest {
protected:
    void SetUp() override {
        DocumentViewTest::SetUp();
        view = AttachedView<VoRenderCountingView>(300, 200);
    }
    void TearDown() override {
        view = nullptr;
        DocumentViewTest::TearDown();
    }
    void ShowDocument(int32_t w, int32_t h) {
        document = VoSmartPtr<VoDocument>(new VoDocument());
        document->SetPixelSize(VoPoint(w, h));
        view->AddDocument(document);
        // Zeroed last, so that whatever adding the document renders or redraws is left out and
        // tests count from nothing.
        view->renders = view->redraws = 0;
    }
    // Without this preference a request to render again queues nothing, with 0 it renders within
    // the call, and with a longer delay it waits for the idle list.
    void SetRenderDelay(int32_t seconds) {
        auto* rend = new VoInt32Preference();
        rend->SetValue(seconds);
        SetPreference("REND", rend);
    }
    // Moves the frozen clock on by whole idle ticks and runs the idle list after each.
    void Ticks(int n) {
        for (int i = 0; i < n; ++i) {
            // An idle tick is coarser than the clock's own unit, so the clock goes on by single
            // units until the tick changes. Stopping at each tick gives the idle list one pass per
            // tick, with none skipped.
            const uint32_t target = CurrentTick() + 1;
            while (CurrentTick() < target)
                os::testing::AdvanceTickCount(1);
            RunIdlePass();
        }
    }
    // Gives an action whose target is the test's view, as actions that work through their target
    // need. An action left without a target, or with another kind of view, is how tests check that
    // nothing happens.
    template <class A>
    VoSmartPtr<A> Attached() {
        VoSmartPtr<A> action(new A());
        action->SetTarget(view.Get());
        return action;
    }

    VoSmartPtr<VoRenderCountingView> view;
    VoSmartPtr<VoDocument> document;
};

TEST_F(DocumentViewCommandsTest, ChangesRenderOnceAfterTheLastOne) {
    ShowDocument(100, 80);
    SetRenderDelay(1);
    // A hundred requests ten ticks apart span 1000 ticks, far more than the one-second delay, yet
    // nothing renders: each request starts the wait anew. Only the 61 quiet ticks after the last
    // one let the job fall due.
    for (int i = 0; i < 100; ++i) {
        EXPECT_TRUE(
            view->ApplyActionData(docview_msg::kRenderAgain.type, docview_msg::kRenderAgain.id, nullptr));
        Ticks(10);
    }
    EXPECT_EQ(view->renders, 0);
    Ticks(61);
    EXPECT_EQ(view->renders, 1);
    // Render now withdraws a pending job.
    view->ApplyActionData(docview_msg::kRenderAgain.type, docview_msg::kRenderAgain.id, nullptr);
    // Checked first, because the null check after the render would prove nothing if no job had
    // been waiting.
    ASSERT_NE(PendingRenderItem, nullptr);
    EXPECT_TRUE(view->ApplyActionData(docview_msg::kRenderNow.type, docview_msg::kRenderNow.id, nullptr));
    EXPECT_EQ(view->renders, 2);
    EXPECT_EQ(PendingRenderItem, nullptr);
    // Long enough for the withdrawn job to have run, had it still been on the idle list.
    Ticks(61);
    EXPECT_EQ(view->renders, 2);
}

TEST_F(DocumentViewCommandsTest, WithoutADelayNothingRenders) {
    ShowDocument(100, 80);
    EXPECT_TRUE(view->ApplyActionData(docview_msg::kRenderAgain.type, docview_msg::kRenderAgain.id, nullptr));
    // The command counts as handled although no delay is set, so only the wait and the missing job
    // show that it did nothing.
    Ticks(200);
    EXPECT_EQ(view->renders, 0);
    EXPECT_EQ(PendingRenderItem, nullptr);
}

// The layers palette hears of layers rendered anew at the next idle pass, once the view has drawn the
// render, and once for the renders before that pass.
TEST_F(DocumentViewCommandsTest, ThePaletteHearsOfARenderAtTheNextIdlePass) {
    ShowDocument(100, 80);
    VoSmartPtr<VoImage> picture(new VoTypedImage<PxRgbaBytes>(100, 80));
    picture->Clear();
    VoSmartPtr<VoImageLayer> layer(new VoImageLayer());
    layer->SetSourceImage(picture.Get());
    document->Layers()->AppendSubLayer(layer.Get());
    // A delay of 0 renders inside the call itself, which is why the count is 1 below before any
    // idle pass has run.
    SetRenderDelay(0);
    ActionSpy spy;
    spy.Watch(Id("LAYV"), layerview_msg::kLayersRendered.id);
    view->ApplyActionData(docview_msg::kRenderAgain.type, docview_msg::kRenderAgain.id, nullptr);
    EXPECT_EQ(view->renders, 1);
    EXPECT_TRUE(spy.seen.empty()) << "not before the view has shown the render";
    // Marks the layer dirty again so that the second render really draws it anew. Two such renders
    // now lie before one idle pass, and the palette must still hear only once.
    layer->SetDirty(true, true);
    view->ApplyActionData(docview_msg::kRenderNow.type, docview_msg::kRenderNow.id, nullptr);
    EXPECT_EQ(view->renders, 2);
    RunIdlePass();
    EXPECT_EQ(spy.seen.size(), 1u);
    RunIdlePass();
    EXPECT_EQ(spy.seen.size(), 1u);
    // Nothing drawn anew: no news.
    view->ApplyActionData(docview_msg::kRenderNow.type, docview_msg::kRenderNow.id, nullptr);
    RunIdlePass();
    EXPECT_EQ(spy.seen.size(), 1u);
}

TEST_F(DocumentViewCommandsTest, TheDisplayHookSwitch) {
    ActionSpy spy;
    spy.Watch(docview_msg::kDecorateDisplay);
    EXPECT_FALSE(view->ApplyActionData(displayhook_msg::kHide.type, displayhook_msg::kHide.id, nullptr))
        << "no document";
    ShowDocument(100, 80);
    // Adding the document may already have sent the display message, so the list is emptied before
    // the switch is tried.
    spy.seen.clear();
    EXPECT_TRUE(view->ApplyActionData(displayhook_msg::kHide.type, displayhook_msg::kHide.id, nullptr));
    EXPECT_TRUE(view->IsDisplayHookSuppressed());
    EXPECT_FALSE(view->ShowsUnprocessed()) << "the hook's pair is not the before/after view's";
    EXPECT_EQ(view->renders, 1);
    // The redraw is forced to show that a suppressed hook stays silent even when the view draws
    // itself.
    view->Redraw();
    EXPECT_TRUE(spy.seen.empty());
    EXPECT_TRUE(view->ApplyActionData(displayhook_msg::kShow.type, displayhook_msg::kShow.id, nullptr));
    EXPECT_FALSE(view->IsDisplayHookSuppressed());
    EXPECT_EQ(view->renders, 2);
    EXPECT_FALSE(spy.seen.empty());
    // The id alone must not select a command: the type has to match too, and a refused pair
    // renders nothing.
    EXPECT_FALSE(view->ApplyActionData(kCommandOnAnotherType.type, kCommandOnAnotherType.id, nullptr))
        << "another type's 9000 is no command";
    EXPECT_EQ(view->renders, 2);
}

// The before/after view: a red picture under an opaque blue layer shows red while the unprocessed view
// is on, blue again after. A held key sends 9000 with true, its repeats the same, its release false.
TEST_F(DocumentViewCommandsTest, TheBeforeAfterViewShowsTheUnprocessedPicture) {
    EXPECT_FALSE(
        view->ApplyActionData(docview_msg::kShowUnprocessed.type, docview_msg::kShowUnprocessed.id, nullptr))
        << "no document";
    ShowDocument(4, 3);
    // The first picture appended lies at the bottom, so the order of the colours puts blue over
    // red.
    for (PxRgbaBytes colour : {PxRgbaBytes(200, 0, 0, 255), PxRgbaBytes(0, 0, 200, 255)}) {
        VoSmartPtr<VoImage> picture(new VoTypedImage<PxRgbaBytes>(4, 3));
        picture->Fill(colour.ToRgba64());
        VoSmartPtr<VoImageLayer> layer(new VoImageLayer());
        layer->SetSourceImage(picture.Get());
        document->Layers()->AppendSubLayer(layer.Get());
    }
    auto shown = [&] {
        auto* image = dynamic_cast<VoTypedImage<PxRgbaBytes>*>(document->Layers()->GetRenderedImage());
        // The starting value matches none of the expected colours, so a missing image or one of
        // another pixel type fails the comparison instead of passing by chance.
        PxRgbaBytes p(1, 1, 1, 1);
        if (image) image->GetPixel(&p, 2, 1);
        return p;
    };
    view->ApplyActionData(docview_msg::kRenderNow.type, docview_msg::kRenderNow.id, nullptr);
    EXPECT_EQ(shown(), PxRgbaBytes(0, 0, 200, 255));
    const int before = view->renders;

    VoBoolActionData down(true, true), up(false, true);
    // The render counts are running totals, and only a change of state renders. The second key
    // down stays at 1 because the view already shows the unprocessed picture, and the second 9001
    // stays at 4 because it is already off. A null payload works as a plain on for 9000.
    const struct {
        int32_t id;
        VoActionData* payload;
        bool unprocessed;
        PxRgbaBytes pixel;
        int renders;  // after the command, counted from before
    } steps[] = {
        {9000, &down, true, {200, 0, 0, 255}, 1},     // key down
        {9000, &down, true, {200, 0, 0, 255}, 1},     // its repeat renders nothing
        {9000, &up, false, {0, 0, 200, 255}, 2},      // key up
        {9000, nullptr, true, {200, 0, 0, 255}, 3},   // the menu's "Show Original"
        {9001, nullptr, false, {0, 0, 200, 255}, 4},  // and "Show Effects"
        {9001, nullptr, false, {0, 0, 200, 255}, 4},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(testing::Message() << "step with id " << step.id << " after " << view->renders - before);
        // A repeat is still handled and returns true, though it renders nothing.
        EXPECT_TRUE(view->ApplyActionData(Id("DOCV"), step.id, step.payload));
        EXPECT_EQ(view->ShowsUnprocessed(), step.unprocessed);
        EXPECT_EQ(shown(), step.pixel);
        EXPECT_EQ(view->renders - before, step.renders);
    }
    // The two switches are separate: showing the unprocessed picture must not have suppressed the
    // display hook.
    EXPECT_FALSE(view->IsDisplayHookSuppressed());
}

TEST_F(DocumentViewCommandsTest, TheUploaderStartsOnlyAsAnExecutableFile) {
    // A stub that writes the path it was started by beside itself.
    const std::string folder = temp.Native() + "/Uploader";
    mkdir(folder.c_str(), 0755);
    const std::string stub = folder + "/Snapdeck_Uploader.exe";
    const std::string ran = folder + "/ran.txt";
    {
        // The stream lives in its own block so that the script is written out and closed before
        // anything tries to start it.
        std::ofstream f(stub);
        // The script writes to a side file and then renames it, so the waiting loop below cannot
        // read a half-written path.
        f << "#!/bin/sh\necho \"$0\" > \"" << ran << ".part\" && mv \"" << ran << ".part\" \"" << ran
          << "\"\n";
    }
    // No 'ApFl': nothing, yet handled; another type than 'FILE': not handled.
    EXPECT_TRUE(view->ApplyActionData(file_msg::kUpload.type, file_msg::kUpload.id, nullptr));
    EXPECT_FALSE(view->ApplyActionData(kUploadOnTheViewType.type, kUploadOnTheViewType.id, nullptr));
    SetPreference("ApFl", new VoPathPreference(".\\Uploader"));
    // Not executable yet.
    chmod(stub.c_str(), 0644);
    // Three ways to be refused: a file without the execute bit, a folder, and a path that does not
    // exist.
    EXPECT_FALSE(os::StartProgramDetached(temp.Internal() + "\\Uploader\\Snapdeck_Uploader.exe"));
    EXPECT_FALSE(os::StartProgramDetached(temp.Internal() + "\\Uploader"));
    EXPECT_FALSE(os::StartProgramDetached(temp.Internal() + "\\Uploader\\Missing.exe"));
    chmod(stub.c_str(), 0755);
    EXPECT_TRUE(view->ApplyActionData(file_msg::kUpload.type, file_msg::kUpload.id, nullptr));
    std::string started;
    // The program runs detached and gives nothing to wait on, so the test polls for its output, at
    // most 500 times with 10 ms between, about five seconds.
    for (int i = 0; i < 500 && started.empty(); ++i) {
        std::ifstream f(ran);
        std::getline(f, started);
        if (started.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // The script reports the path it was started by, so this also checks that the backslash path
    // was turned into the native one.
    EXPECT_EQ(started, stub);
}

// The main window's document view keeps its guides when the selection outline's label goes out on its
// pair, and drops them on its own remove-all command, which the shipped Ctrl+Shift+R sends.
TEST_F(DocumentViewCommandsTest, TheMainWindowsViewRemovesItsGuidesOnlyOnItsOwnCommand) {
    // The actions come from the shipped style file rather than a copy here, so a change to that
    // file is tested too.
    const std::string actions = docview_test::AuthoredActions("styles/AppWindow.iqu", "VoDocumentView");
    ASSERT_FALSE(actions.empty());
    VoSmartPtr<VoDocumentView> main =
        ReadView("{ PaneID(DOCA) Size(300,200) DrawType(2) " + actions + " } END");
    host->AddSubView(VoSmartPtr<VoView>(main));
    main->OnAttached();
    VoSmartPtr<VoDocument> shown(new VoDocument());
    shown->SetPixelSize(VoPoint(100, 100));
    main->AddDocument(shown);
    main->SetScrollOffset(VoPoint(0, 0));
    VoActionHandler& handler = VoActionHandler::Get();
    VoSmartPtr<VoGuideData> add(new VoGuideData(true, VoPoint(40, 30)));
    handler.SendActionFrom(nullptr, guide_msg::kHorizontal, add.Get());
    handler.SendActionFrom(nullptr, guide_msg::kVertical, add.Get());
    ASSERT_EQ(main->HorzGuidesView().size(), 1u);
    ASSERT_EQ(main->VertGuidesView().size(), 1u);
    VoSmartPtr<VoActionData> label(new VoStringActionData(VoString("Outline")));
    // This message goes out on the pair of the outline's label with a text as its payload, and
    // both guide lists must come through it untouched.
    handler.SendActionFrom(nullptr, transparency_msg::kOutlineLabel, label.Get());
    EXPECT_EQ(main->HorzGuidesView().size(), 1u);
    EXPECT_EQ(main->VertGuidesView().size(), 1u);
    std::ifstream prefs(std::string(ORVELLE_SOURCE_ROOT) + "/resources/Orvelle/OrvellePreferences.iqu");
    const std::string shipped((std::istreambuf_iterator<char>(prefs)), std::istreambuf_iterator<char>());
    // The command's id is taken from the shipped key binding and not from the constant, so a
    // binding that sends another id fails here. The constant itself is tried further down.
    std::smatch key;
    ASSERT_TRUE(std::regex_search(
        shipped, key, std::regex(R"(Key\(R\) Action\(VIEW\) ID\((\d+)\) Key2\(Ctrl\) Key3\(Shift\))")));
    VoSmartPtr<VoActionData> down(new VoBoolActionData(true));
    handler.SendActionFrom(nullptr, VoFilePair(view_msg::kType, std::stoi(key[1].str())), down.Get());
    EXPECT_TRUE(main->HorzGuidesView().empty());
    EXPECT_TRUE(main->VertGuidesView().empty());
    handler.SendActionFrom(nullptr, guide_msg::kHorizontal, add.Get());
    handler.SendActionFrom(nullptr, view_msg::kRemoveAllGuides, nullptr);
    EXPECT_TRUE(main->HorzGuidesView().empty());
    // The view is local to this test while the host belongs to the fixture, so it is taken out
    // again by hand.
    host->RemoveSubView(main.Get());
}

TEST_F(DocumentViewCommandsTest, GuideActions) {
    ShowDocument(100, 100);
    // With the offset at zero, the guides' places in the view are the very coordinates the payload
    // gives.
    view->SetScrollOffset(VoPoint(0, 0));
    auto horizontal = Attached<VoHorizontalGuideAction>();
    auto vertical = Attached<VoVerticalGuideAction>();
    VoSmartPtr<VoGuideData> add(new VoGuideData(true, VoPoint(40, 30)));
    horizontal->Execute(nullptr, 0, 0, add.Get());
    horizontal->Execute(nullptr, 0, 0, add.Get());
    vertical->Execute(nullptr, 0, 0, add.Get());
    // A horizontal guide takes the point's y and a vertical one its x. Adding the same row twice
    // keeps both entries.
    EXPECT_EQ(view->HorzGuidesView(), (std::vector<int32_t>{30, 30}));
    EXPECT_EQ(view->VertGuidesView(), std::vector<int32_t>{40});
    // One removal of a shared row takes the first guide only.
    VoSmartPtr<VoGuideData> remove(new VoGuideData(false, VoPoint(40, 30)));
    horizontal->Execute(nullptr, 0, 0, remove.Get());
    EXPECT_EQ(view->HorzGuidesView(), std::vector<int32_t>{30});
    // Another payload does nothing.
    VoSmartPtr<VoPointActionData> point(new VoPointActionData(VoPoint(5, 5)));
    horizontal->Execute(nullptr, 0, 0, point.Get());
    EXPECT_EQ(view->HorzGuidesView().size(), 1u);
    view->redraws = 0;
    Attached<VoRemoveAllGuides>()->Execute(nullptr, 0, 0, nullptr);
    EXPECT_TRUE(view->HorzGuidesView().empty());
    EXPECT_TRUE(view->VertGuides().empty());
    EXPECT_EQ(view->redraws, 2);

    // A ruler zero of another type keeps guides where they are across zooms.
    VoSmartPtr<VoSetRulerZeroData> zero(new VoSetRulerZeroData(VoPoint(0, 40), 1, 7.9f));
    Attached<VoSetRulerZeroTypeAction>()->Execute(nullptr, 0, 0, zero.Get());
    EXPECT_EQ(view->GetRulerZeroType(), 1u);
    EXPECT_EQ(view->GetRulerZeroValue(), 7);
    view->SetZoom(2.0f, 2.0f);
    view->AddHorzGuide(150);
    EXPECT_EQ(view->HorzGuides(), std::vector<int32_t>{110});
    view->SetZoom(0.5f, 0.5f);
    view->AdjustGuidesToZoom();
    EXPECT_EQ(view->HorzGuidesView(), std::vector<int32_t>{150});

    auto snap = Attached<VoDocViewSetSnapGrid>();
    // Without a payload the action flips the setting, so running it twice returns to off.
    snap->Execute(nullptr, 0, 0, nullptr);
    EXPECT_TRUE(view->GetSnapGrid());
    snap->Execute(nullptr, 0, 0, nullptr);
    EXPECT_FALSE(view->GetSnapGrid());

    view->redraws = 0;
    VoSmartPtr<VoColorActionData> red(new VoColorActionData(PxRgba64(65535, 0, 0, 65535)));
    Attached<VoSetVertGuideColorAction>()->Execute(nullptr, 0, 0, red.Get());
    // With no colour given, the horizontal action neither changes anything nor redraws, so the one
    // redraw counted below belongs to the vertical guides.
    Attached<VoSetHorzGuideColorAction>()->Execute(nullptr, 0, 0, nullptr);
    EXPECT_EQ(view->GetVertGuideColor(), PxRgba64(65535, 0, 0, 65535));
    EXPECT_EQ(view->redraws, 1);
}

TEST_F(DocumentViewCommandsTest, BorderActionsRedrawWhenSwitchedOn) {
    ShowDocument(100, 100);
    VoSmartPtr<VoBoolActionData> off(new VoBoolActionData(false)), on(new VoBoolActionData(true));
    // Switching the two borders off costs no redraw, so the single one counted comes from
    // switching the line on.
    Attached<VoSetDocBorderAction>()->Execute(nullptr, 0, 0, off.Get());
    Attached<VoSetDocBevBorderAction>()->Execute(nullptr, 0, 0, off.Get());
    Attached<VoSetDocLineBorderAction>()->Execute(nullptr, 0, 0, on.Get());
    EXPECT_EQ(view->redraws, 1);
    EXPECT_TRUE(view->GetShowLineBorder());
    // The colour redraws only while the line shows.
    VoSmartPtr<VoColorActionData> blue(new VoColorActionData(PxRgba64(0, 0, 65535, 65535)));
    auto colour = Attached<VoSetDocLineColorAction>();
    colour->Execute(nullptr, 0, 0, blue.Get());
    EXPECT_EQ(view->redraws, 2);
    // Neither switching the line off nor setting its colour afterwards redraws, which keeps the
    // count at 2.
    Attached<VoSetDocLineBorderAction>()->Execute(nullptr, 0, 0, off.Get());
    colour->Execute(nullptr, 0, 0, blue.Get());
    EXPECT_EQ(view->redraws, 2);
    Attached<VoSetDocBorderAction>()->Execute(nullptr, 0, 0, on.Get());
    EXPECT_TRUE(view->GetHideDocBorder());
    EXPECT_EQ(view->redraws, 3);
    // Another kind of payload, or a target that is no document view: nothing.
    Attached<VoSetDocBorderAction>()->Execute(nullptr, 0, 0, blue.Get());
    // This action has no target. Its payload is off, so it would clear the flag checked next if it
    // reached the view.
    VoSetDocBorderAction loose;
    loose.Execute(nullptr, 0, 0, off.Get());
    EXPECT_TRUE(view->GetHideDocBorder());
}

TEST_F(DocumentViewCommandsTest, ABorderViewAnnouncesItsNumberOnce) {
    ActionSpy spy;
    spy.Watch(kBorderPair);
    // The 2 after the members is the border's number. Reading it is what sends the message, with
    // the view itself in the payload.
    VoSmartPtr<VoBorderView> border = ReadView<VoBorderView>("{ ActionType(BRDR) ActionID(3) } 2 END");
    ASSERT_EQ(spy.seen.size(), 1u);
    auto* data = dynamic_cast<VoSetBorderActionData*>(spy.seen[0].data.Get());
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->GetValue(), 2);
    EXPECT_EQ(data->GetView().Get(), border.Get());
    // A copy takes over the number but stays silent, since the message belongs to reading and not
    // to cloning.
    VoSmartPtr<VoView> copy(border->Clone());
    EXPECT_EQ(spy.seen.size(), 1u);
    EXPECT_EQ(dynamic_cast<VoBorderView*>(copy.Get())->GetBorderValue(), 2);
}

TEST_F(DocumentViewCommandsTest, ViewActions) {
    ShowDocument(640, 480);
    document->SetPixelWidthValue(640);
    document->SetPixelHeightValue(480);
    document->SetResolution(72.0f);
    ActionSpy spy;
    spy.Watch(infobar_msg::kWidth);
    spy.Watch(infobar_msg::kHeight);
    // These two actions need no target. At 72 pixels per inch, 640 / 72 = 8.8888 and 480 / 72 =
    // 6.6666, and the read-out cuts after three decimals where rounding would give 8.889 and
    // 6.667.
    VoSetDocDimInchesAction().Execute(nullptr, 0, 0, nullptr);
    VoSetDocDimPixelsAction().Execute(nullptr, 0, 0, nullptr);
    EXPECT_EQ(spy.Texts(infobar_msg::kWidth), (std::vector<std::string>{"W:  8.888\"", "W:  640"}));
    EXPECT_EQ(spy.Texts(infobar_msg::kHeight), (std::vector<std::string>{"H:  6.666\"", "H:  480"}));

    // Zoom steps with a full refresh; the size actions through the attached view.
    view->SetZoom(1.0f, 1.0f);
    Attached<VoZoomInAction>()->Execute(nullptr, 0, 0, nullptr);
    float zx = 0, zy = 0;
    view->GetZoom(zx, zy);
    EXPECT_FLOAT_EQ(zx, 2.0f);
    Attached<VoZoomOutAction>()->Execute(nullptr, 0, 0, nullptr);
    Attached<VoZoomOutAction>()->Execute(nullptr, 0, 0, nullptr);
    view->GetZoom(zx, zy);
    EXPECT_FLOAT_EQ(zx, 2.0f / 3.0f);
    Attached<VoFitInWindowAction>()->Execute(nullptr, 0, 0, nullptr);
    view->GetZoom(zx, zy);
    // The smaller ratio wins so that the whole document fits: 300 / 640 is about 0.47, 200 / 480
    // about 0.42.
    EXPECT_FLOAT_EQ(zx, 200.0f / 480.0f);
    Attached<VoBrowserSizeAction>()->Execute(nullptr, 0, 0, nullptr);
    view->GetZoom(zx, zy);
    EXPECT_FLOAT_EQ(zx, 1.0f);
    // The document is centred at full size, so a document larger than the view gets a negative
    // offset: -170 and -140.
    EXPECT_EQ(view->GetScrollOffset(), VoPoint(150 - 320, 100 - 240));
    // Attached to another kind of view, they do nothing.
    VoSmartPtr<VoView> plain(new VoView());
    VoZoomInAction stray;
    stray.SetTarget(plain.Get());
    stray.Execute(nullptr, 0, 0, nullptr);
    view->GetZoom(zx, zy);
    EXPECT_FLOAT_EQ(zx, 1.0f);

    // A second document by name, and one added on ('ADAT', 214).
    VoSmartPtr<VoDocument> other(new VoDocument());
    other->SetName("Other");
    other->SetPixelSize(VoPoint(10, 10));
    VoSmartPtr<VoDViewAddDocActionData> add(new VoDViewAddDocActionData(other.Get()));
    // Sent through the handler with no target named: the view picks the message up itself and
    // shows the new document at once.
    VoActionHandler::Get().SendAction(docview_app_msg::kAddDocument, add.Get());
    EXPECT_EQ(view->GetDocument(), other.Get());
    // Named only now, so that the action below can find it by that name while the other document
    // is shown.
    document->SetName("First");
    VoSmartPtr<VoStringActionData> name(new VoStringActionData("First"));
    Attached<VoSetDocumentAction>()->Execute(nullptr, 0, 0, name.Get());
    EXPECT_EQ(view->GetDocument(), document.Get());
}

// The status bar's read-out hears every zoom change, whatever made it.
TEST_F(DocumentViewCommandsTest, TheZoomReadOutFollowsEveryZoomChange) {
    ShowDocument(640, 480);
    view->SetZoom(1.0f, 1.0f);
    // Builds the action from interface-file text, so the percentage goes through the same reading
    // as in a real file.
    auto setZoom = [this](const char* members) {
        VoSmartPtr<VoSetZoomAction> action = Attached<VoSetZoomAction>();
        VoMemoryStream stream;
        ui_test::OpenTextStream(stream, members);
        action->ReadFrom(stream);
        return action;
    };
    struct Step {
        const char* what;
        VoSmartPtr<VoActionStreamable> action;
        float zoom;
        const char* readout;
        VoPoint offset;  // (1, 1): not checked
    };
    // The view is 300 x 200: the 640 x 480 document fits at 200 / 480. The pop-up keeps the document point
    // at the view's centre (150, 100), here always the document's centre (320, 240): 25 % centres the
    // 160 x 120 picture at (70, 40); 400 % puts it at 150 - 1280 and 100 - 960; 50 % at 150 - 160 and
    // 100 - 120.
    const Step steps[] = {
        {"in", Attached<VoZoomInAction>(), 2.0f, "200%", VoPoint(1, 1)},
        {"out", Attached<VoZoomOutAction>(), 1.0f, "100%", VoPoint(1, 1)},
        {"out again", Attached<VoZoomOutAction>(), 2.0f / 3.0f, "66%", VoPoint(1, 1)},
        {"fit", Attached<VoFitInWindowAction>(), 200.0f / 480.0f, "41%", VoPoint(1, 1)},
        {"actual size", Attached<VoBrowserSizeAction>(), 1.0f, "100%", VoPoint(-170, -140)},
        {"pop-up 25 %", setZoom("{ Percent(25) }"), 0.25f, "25%", VoPoint(70, 40)},
        {"pop-up 400 %", setZoom("{ Percent(400) }"), 4.0f, "400%", VoPoint(-1130, -860)},
        {"pop-up 50 %", setZoom("{ Percent(50) }"), 0.5f, "50%", VoPoint(-10, -20)},
    };
    // The steps depend on their order, as each starts from the zoom the one before it left: in
    // goes from 1 to 2, out back to 1, out again to 2/3. The fresh spy keeps each step's messages
    // apart.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        ActionSpy spy;
        spy.Watch(infobar_msg::kZoom);
        spy.Watch(file_msg::kZoom);
        step.action->Execute(nullptr, 0, 0, nullptr);
        float zx = 0, zy = 0;
        view->GetZoom(zx, zy);
        EXPECT_FLOAT_EQ(zx, step.zoom);
        EXPECT_FLOAT_EQ(zy, step.zoom);
        ASSERT_FALSE(spy.Texts(infobar_msg::kZoom).empty());
        // A step may send more than one text, so only the last counts. Percentages are cut and not
        // rounded: 66.67 reads 66% and 41.67 reads 41%.
        EXPECT_EQ(spy.Texts(infobar_msg::kZoom).back(), step.readout);
        // The second message carries the same number without the percent sign, so the last
        // character is dropped before comparing.
        const std::string digits(step.readout, std::strlen(step.readout) - 1);
        EXPECT_EQ(spy.Texts(file_msg::kZoom).back(), digits);
        if (!(step.offset == VoPoint(1, 1))) EXPECT_EQ(view->GetScrollOffset(), step.offset);
    }
}

TEST_F(DocumentViewCommandsTest, TheCrossHairAndItsReset) {
    ShowDocument(300, 200);
    // Draws the view fully first, so that the bytes kept here hold the picture without any lines.
    view->Redraw();
    const std::vector<uint8_t> before = effect_test::BytesOf(*view->GetOffscreen());
    auto line = Attached<VoDocViewDrawDoubleLineAction>();
    VoSmartPtr<VoPointStateData> at(new VoPointStateData(VoPoint(20, 30), 1, 0));
    line->Execute(nullptr, 0, 0, at.Get());
    EXPECT_EQ(view->GetCrossHairPoint(), VoPoint(20, 30));
    // State 2 only erases. Its point differs from the one drawn, so the picture can come back byte
    // for byte only if the view erases at the point it remembered.
    VoSmartPtr<VoPointStateData> erase(new VoPointStateData(VoPoint(0, 0), 2, 0));
    line->Execute(nullptr, 0, 0, erase.Get());
    EXPECT_EQ(effect_test::BytesOf(*view->GetOffscreen()), before);
    // Forgotten, the next one leaves the old lines where they are.
    line->Execute(nullptr, 0, 0, at.Get());
    // The reset sets the remembered point to (0, 0) without touching the picture, so the erase
    // that follows no longer finds the lines at (20, 30).
    Attached<VoDocViewResetCachedZeroAction>()->Execute(nullptr, 0, 0, nullptr);
    EXPECT_EQ(view->GetCrossHairPoint(), VoPoint(0, 0));
    line->Execute(nullptr, 0, 0, erase.Get());
    EXPECT_NE(effect_test::BytesOf(*view->GetOffscreen()), before);
}

}  // namespace
