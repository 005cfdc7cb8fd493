// The actions run before the program quits, and the view's update and backdrop actions.
#include <gtest/gtest.h>

#include "DocumentViewTestSupport.h"

#include "app/docview/VoGlobalTransparency.h"
#include "app/docview/VoPreExitActions.h"
#include "app/messages/AppMessages.h"
#include "core/settings/VoSettingsRecords.h"
#include "document/messages/DocumentMessages.h"
#include "os/MessageBox.h"
#include "os/testing.h"
#include "os/testing_dialogs.h"
#include "support/ActionSpy.h"
#include "ui/messages/UiMessages.h"
#include "ui/windows/VOAppWindow.h"

using docview_test::DocumentViewTest;
using ui_test::Id;

namespace {

// The pair the quit actions are run on by hand, and a pair of another type with the desktop colour's id.
constexpr VoMessage kQuitPair{FourCC("QUIT"), 1};
// Only the type differs from the real colour pair, so an action that compared the id alone would
// take the colour and fail the backdrop test.
constexpr VoMessage kColourOnAnotherType{FourCC("XXXX"), docview_msg::kDesktopColor.id};

// Runs the quit, view update and backdrop actions directly through Execute, with a real view as
// their target, and checks what they change and send. The spy watches the three notices of an exit
// in one list, so their order can be compared as well as their presence. Message boxes are
// answered from a script, which has to be filled before the action that asks.
class PreExitActionsTest : public DocumentViewTest {
protected:
    void SetUp() override {
        DocumentViewTest::SetUp();
        os::testing::ClearMessageBoxes();
        // Recording is switched on after the clear and off again in TearDown, so neither boxes nor
        // answers carry over between tests.
        os::testing::RecordMessageBoxes(true);
        view = AttachedView(200, 200);
        window = VoSmartPtr<VOAppWindow>(new VOAppWindow());
        Globals().SetAppWindow(window.Get());
        spy.Watch(docview_app_msg::kQuitting);
        spy.Watch(file_msg::kAllClosed);
        spy.Watch(file_msg::kCloseWindow);
    }
    void TearDown() override {
        // The global pointer to the window is reset before the fixture releases the window, so it
        // is not left pointing at it.
        Globals().SetAppWindow(nullptr);
        os::testing::RecordMessageBoxes(false);
        os::testing::ClearMessageBoxes();
        view = nullptr;
        window = nullptr;
        DocumentViewTest::TearDown();
    }
    void Add(const char* name) {
        VoSmartPtr<VoDocument> d(new VoDocument());
        d->SetName(name);
        d->SetPixelSize(VoPoint(8, 8));
        // Being modified is what makes closing the document ask whether to save; without it the
        // scripted answers would go unused.
        d->SetModified(true);
        view->AddDocument(d);
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const auto& d : view->Documents())
            out.push_back(d->NameRef());
        return out;
    }
    std::vector<std::pair<VoID, int32_t>> Sent() const {
        std::vector<std::pair<VoID, int32_t>> out;
        // The leading :: is needed because inside this class the plain name Sent means this
        // method, not the spy's record type.
        for (const ::Sent& s : spy.seen)
            out.emplace_back(s.type, s.id);
        return out;
    }
    VoSmartPtr<VoDocumentView> view;
    VoSmartPtr<VOAppWindow> window;
    ActionSpy spy;
};

TEST_F(PreExitActionsTest, ACancelForTheFirstDocumentKeepsItAndSendsNothing) {
    // Both kinds of action run the same steps. The spy is not cleared between the rounds, so the
    // check in the second round also shows that the clean-up of the first sent none of the watched
    // notices.
    for (bool menu : {false, true}) {
        Add("A");
        Add("B");
        // Starts as true so that a cleared flag can be told from an untouched one: the plain
        // action leaves false after the cancel, the menu action leaves true.
        window->SetQuitOnClose(true);
        // B is asked first: not saved; then A: cancelled.
        os::testing::ScriptMessageBoxAnswer(os::IDNO);
        os::testing::ScriptMessageBoxAnswer(os::IDCANCEL);
        VoSmartPtr<VoPreExitAction> action(menu ? new VoMenuPreExitAction() : new VoPreExitAction());
        action->SetTarget(view.Get());
        action->Execute(nullptr, kQuitPair.type, kQuitPair.id, nullptr);
        // B was closed by its No before A was cancelled, and the cancel does not bring it back:
        // only A remains.
        EXPECT_EQ(Names(), std::vector<std::string>{"A"}) << menu;
        EXPECT_TRUE(spy.seen.empty()) << menu;
        EXPECT_EQ(window->GetQuitOnClose(), menu) << "only the plain action clears the flag";
        // A is still open and modified, so closing it asks once more; the No empties the view for
        // the next round.
        os::testing::ScriptMessageBoxAnswer(os::IDNO);
        view->CloseAllDocuments();
    }
}

TEST_F(PreExitActionsTest, WithNoDocumentsTheExitGoesAhead) {
    VoSmartPtr<VoPreExitAction> menu(new VoMenuPreExitAction());
    menu->SetTarget(view.Get());
    menu->Execute(nullptr, kQuitPair.type, kQuitPair.id, nullptr);
    // The order matters: the quitting notice comes first, then that all documents are closed, and
    // the request to close the window last.
    const std::vector<std::pair<VoID, int32_t>> all = {
        {docview_app_msg::kQuitting.type, docview_app_msg::kQuitting.id},
        {file_msg::kAllClosed.type, file_msg::kAllClosed.id},
        {file_msg::kCloseWindow.type, file_msg::kCloseWindow.id}};
    EXPECT_EQ(Sent(), all);
    EXPECT_EQ(static_cast<VoInt32ActionData*>(spy.seen[0].data.Get())->GetValue(), 0);

    spy.seen.clear();
    // Set to false so that the check below proves the plain action turns it on. That action sends
    // no close request for the window and sets this flag instead, while the menu action sends the
    // request.
    window->SetQuitOnClose(false);
    VoSmartPtr<VoPreExitAction> plain(new VoPreExitAction());
    plain->SetTarget(view.Get());
    plain->Execute(nullptr, kQuitPair.type, kQuitPair.id, nullptr);
    const std::vector<std::pair<VoID, int32_t>> two = {
        {docview_app_msg::kQuitting.type, docview_app_msg::kQuitting.id},
        {file_msg::kAllClosed.type, file_msg::kAllClosed.id}};
    EXPECT_EQ(Sent(), two);
    EXPECT_TRUE(window->GetQuitOnClose());

    // Without a target nothing happens.
    spy.seen.clear();
    VoSmartPtr<VoPreExitAction> none(new VoMenuPreExitAction());
    none->Execute(nullptr, kQuitPair.type, kQuitPair.id, nullptr);
    EXPECT_TRUE(spy.seen.empty());
}

TEST_F(PreExitActionsTest, TheMaskColourAndItsOwnNoticeBack) {
    // The raw pointer is kept after the object is handed to the preferences, because the checks
    // read the fields the action changes in it.
    auto* settings = new VoGlobalTransparency();
    SetPreference("TRAN", settings);
    VoSmartPtr<VoUpdateDocumentViewAction> action(new VoUpdateDocumentViewAction());
    action->SetTarget(view.Get());
    VoSmartPtr<VoColorActionData> white(new VoColorActionData(PxRgba64(65535, 65535, 65535, 65535)));
    // A start value that differs from white in every channel, alpha included. The payload has 16
    // bits a channel and the setting 8, so 65535 has to arrive as 255.
    settings->maskColor = PxRgbaBytes(1, 2, 3, 4);
    action->Execute(nullptr, transparency_msg::kMaskColour.type, transparency_msg::kMaskColour.id,
                    white.Get());
    EXPECT_EQ(settings->maskColor, PxRgbaBytes(255, 255, 255, 255));
    EXPECT_EQ(settings->maskDisplay, 'C');
    // Moved away from 'C' so that the next action is seen to set it again.
    settings->maskDisplay = 'A';
    // Watched only from here on, so the single request counted below belongs to showing the mask
    // colour and not to the colour change before it.
    ActionSpy render;
    render.Watch(docview_msg::kNeedsRender);
    action->Execute(nullptr, transparency_msg::kShowMaskColour.type, transparency_msg::kShowMaskColour.id,
                    nullptr);
    EXPECT_EQ(settings->maskDisplay, 'C');
    ASSERT_EQ(render.seen.size(), 1u);
    EXPECT_EQ(render.seen[0].sender, action.Get());
    // Its own notice coming back is ignored.
    settings->maskDisplay = 'A';
    // The action is passed as its own sender, which is how its notice would come back to it. It
    // must do nothing then, so the 'A' set just before stays.
    action->Execute(action.Get(), transparency_msg::kShowMaskColour.type,
                    transparency_msg::kShowMaskColour.id, nullptr);
    EXPECT_EQ(settings->maskDisplay, 'A');
}

TEST_F(PreExitActionsTest, BackdropSettingsOnlyForTheirPayloads) {
    VoSmartPtr<VoSetBackImageAction> action(new VoSetBackImageAction());
    action->SetTarget(view.Get());
    // Puts the view in the colour state first; otherwise a texture already showing would make the
    // false payload look as if it had been obeyed.
    view->ShowDesktopColor();
    VoSmartPtr<VoBoolActionData> no(new VoBoolActionData(false, true));
    action->Execute(nullptr, docview_msg::kShowDesktopTexture.type, docview_msg::kShowDesktopTexture.id,
                    no.Get());
    EXPECT_FALSE(view->IsDesktopTextureShown()) << "a false payload changes nothing";
    VoSmartPtr<VoColorActionData> red(new VoColorActionData(PxRgba64(65535, 0, 0, 65535)));
    action->Execute(nullptr, docview_msg::kDesktopColor.type, docview_msg::kDesktopColor.id, red.Get());
    EXPECT_EQ(view->GetDesktopColor(), PxRgba64(65535, 0, 0, 65535));
    // The temporary smart pointer lives until the end of the whole statement, so the payload stays
    // valid throughout Execute.
    action->Execute(nullptr, kColourOnAnotherType.type, kColourOnAnotherType.id,
                    VoSmartPtr<VoColorActionData>(new VoColorActionData()).Get());
    EXPECT_EQ(view->GetDesktopColor(), PxRgba64(65535, 0, 0, 65535)) << "another type";
    auto* texture = new VoPathPreference("old.png");
    SetPreference("DTEX", texture);
    VoSmartPtr<VoStringActionData> path(new VoStringActionData("new.png"));
    action->Execute(nullptr, docview_msg::kDesktopTexturePath.type, docview_msg::kDesktopTexturePath.id,
                    path.Get());
    EXPECT_EQ(texture->path, "new.png");
    // Here the sender is the action's own target view, so the path is ignored and "new.png" from
    // the call without a sender remains.
    action->Execute(view.Get(), docview_msg::kDesktopTexturePath.type, docview_msg::kDesktopTexturePath.id,
                    VoSmartPtr<VoStringActionData>(new VoStringActionData("x")).Get());
    EXPECT_EQ(texture->path, "new.png") << "sent by its own view";
}

}  // namespace
