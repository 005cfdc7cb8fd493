// The push-button family through injected input: when each kind sends, with which payload and sender,
// capture and state; the open-image button over scripted dialogs; streaming of their members.
#include <gtest/gtest.h>

#include "ButtonTestSupport.h"
#include "core/actions/VoStringPairActionData.h"
#include "os/Input.h"
#include "os/testing_dialogs.h"
#include "support/ActionSpy.h"
#include "ui/controls/buttons/VoActionCtrlString.h"
#include "ui/controls/buttons/VoCtrlButton.h"
#include "ui/controls/buttons/VoDownActionCtrl.h"
#include "ui/controls/buttons/VoNoCaptureActionCtrl.h"
#include "ui/controls/buttons/VoOpenImageFileCtrl.h"

using ui_test::Id;

namespace {

// The buttons' pair in the tests' files.
constexpr VoMessage kButtonPair{FourCC("BUTN"), 7};

// Puts one button at a time on the host and drives it with injected input. The spy is watching the
// buttons' pair before a button exists, so spy.seen holds the sends in the order they were made.
class ButtonsTest : public ui_test::ButtonFixture {
public:
    void SetUp() override {
        ButtonFixture::SetUp();
        spy.Watch(kButtonPair);
    }
    // A button of the class at (10, 10), 50 x 30, on ('BUTN', 7), added to the host.
    template <class T>
    VoSmartPtr<T> Add(const std::string& extra = "") {
        // The extra members go in front of the closing brace; callers end them with a space to
        // keep the two apart.
        VoSmartPtr<T> button =
            Read<T>("{ Pos(10,10) Size(50,30) ActionType(BUTN) ActionID(7) " + extra + "}");
        // In host coordinates the button covers 10 to 59 across and 10 to 39 down, so the tests'
        // (20, 20) is inside it and (150, 80) outside.
        host->AddSubView(button);
        return button;
    }
    // The next click must not count as a double click.
    void Later() { os::testing::AdvanceTickCount(2000); }

    ActionSpy spy;
};

template <class T>
T* Payload(const Sent& s) {
    // Null when the payload is of another class, which is how the tests tell what kind of data was
    // sent.
    return dynamic_cast<T*>(s.data.Get());
}

TEST_F(ButtonsTest, PushButtonSendsOnlyOnAReleaseInside) {
    VoSmartPtr<VoActionCtrl> button = Add<VoActionCtrl>();
    host->Press(20, 20, true);
    host->Move(150, 80);  // dragged off
    // The button goes back to normal as soon as the pointer leaves it, while the mouse is still
    // held down.
    EXPECT_EQ(button->GetCtrlState(), kVoCtrlNormal);
    host->Press(150, 80, false);
    EXPECT_EQ(button->GetCtrlState(), kVoCtrlNormal);
    // The release outside cancels the press, so nothing has been sent up to here.
    EXPECT_TRUE(spy.seen.empty());
    Later();
    host->Click(20, 20);
    ASSERT_EQ(spy.seen.size(), 1u);
    EXPECT_EQ(spy.seen[0].sender, button.Get());
    ASSERT_NE(Payload<VoInt32ActionData>(spy.seen[0]), nullptr);
    // This kind of button has no value of its own to report, so its integer payload is 0.
    EXPECT_EQ(Payload<VoInt32ActionData>(spy.seen[0])->GetValue(), 0);
    EXPECT_TRUE(spy.seen[0].data->GetUpdate());
}

TEST_F(ButtonsTest, WhenEachKindSendsAndWhetherItCaptures) {
    // Pressed at (20, 20), released at (150, 80) outside, then clicked inside.
    struct Case {
        const char* name;
        // A lambda without captures converts to a plain function pointer; it is handed the fixture
        // so that it can call Add with the class of its row.
        VoSmartPtr<VoCtrl> (*make)(ButtonsTest&);
        bool captures;
        // Running totals since the clear at the top of the loop, not sends per step. The down-up
        // button counts 1 on the press, 2 after the release outside, and 4 once the click has
        // added a press and a release.
        size_t afterPress, afterOutside, afterInside;
        bool hasSender;
    } cases[] = {
        {"no capture", [](ButtonsTest& t) -> VoSmartPtr<VoCtrl> { return t.Add<VoNoCaptureActionCtrl>(); },
         false, 0, 0, 1, true},
        {"on down", [](ButtonsTest& t) -> VoSmartPtr<VoCtrl> { return t.Add<VoHandleOnDownActionCtrl>(); },
         false, 1, 1, 2, false},
        {"down up", [](ButtonsTest& t) -> VoSmartPtr<VoCtrl> { return t.Add<VoDownUpActionCtrl>(); }, false,
         1, 2, 4, false},
        {"string", [](ButtonsTest& t) -> VoSmartPtr<VoCtrl> { return t.Add<VoActionCtrlString>(); }, false, 0,
         1, 2, false},
        {"button", [](ButtonsTest& t) -> VoSmartPtr<VoCtrl> { return t.Add<VoCtrlButton>(); }, false, 0, 0, 0,
         false},
    };
    for (const Case& c : cases) {
        spy.seen.clear();
        // The next button takes the same place on the host, so the one before it has to go first.
        host->RemoveAllSubViews();
        VoSmartPtr<VoCtrl> button = c.make(*this);
        host->Press(20, 20, true);
        // None of these kinds takes the capture on a press, which is why the release outside is
        // delivered by hand below.
        EXPECT_EQ(host->Capture() == button.Get(), c.captures) << c.name;
        EXPECT_EQ(spy.seen.size(), c.afterPress) << c.name;
        // Without a capture the release outside reaches the button only by a direct call.
        button->OnMouseUp(CP_Point(140, 70));
        // Ends the press for the host. The button must not get this release too, or the down-up
        // button would already stand at 3. The direct call above used (140, 70), which is (150,
        // 80) less the button's origin of (10, 10).
        host->Press(150, 80, false);
        EXPECT_EQ(spy.seen.size(), c.afterOutside) << c.name;
        Later();
        host->Click(20, 20);
        EXPECT_EQ(spy.seen.size(), c.afterInside) << c.name;
        // Of these kinds only the no-capture button names a sender. For the plain VoCtrlButton the
        // list is empty and the loop does nothing.
        for (const Sent& s : spy.seen) {
            EXPECT_EQ(s.sender != nullptr, c.hasSender) << c.name;
            EXPECT_TRUE(s.data->GetUpdate()) << c.name;
        }
        // Keeps this row's click and the next row's press from being taken together as a double
        // click.
        Later();
    }
}

TEST_F(ButtonsTest, DownUpSendsTrueThenFalseEvenReleasedOutside) {
    VoSmartPtr<VoDownUpActionCtrl> button = Add<VoDownUpActionCtrl>();
    host->Press(20, 20, true);
    button->OnMouseUp(CP_Point(140, 70));
    ASSERT_EQ(spy.seen.size(), 2u);
    ASSERT_NE(Payload<VoBoolActionData>(spy.seen[0]), nullptr);
    // The order matters: true belongs to the press and comes first, false to the release.
    EXPECT_TRUE(Payload<VoBoolActionData>(spy.seen[0])->GetBool());
    EXPECT_FALSE(Payload<VoBoolActionData>(spy.seen[1])->GetBool());
}

TEST_F(ButtonsTest, DownActionSendsItsSecondPairOnThePress) {
    // The second pair has type 0, and the spy sees only pairs it was told to watch, so this one is
    // added before the press.
    spy.Watch(0, 33);
    VoSmartPtr<VoDownActionCtrl> button = Add<VoDownActionCtrl>("DownAction(0) DownID(33) ");
    host->Press(20, 20, true);
    // This kind does hold the capture, so the host itself can bring it the release outside, with
    // no direct call to OnMouseUp.
    EXPECT_EQ(host->Capture(), button.Get());
    ASSERT_EQ(spy.seen.size(), 1u);
    EXPECT_EQ(spy.seen[0].type, 0u);
    EXPECT_EQ(spy.seen[0].id, 33);
    EXPECT_EQ(spy.seen[0].sender, button.Get());
    host->Press(150, 80, false);  // released outside: the view's pair all the same
    ASSERT_EQ(spy.seen.size(), 2u);
    EXPECT_EQ(spy.seen[1].type, Id("BUTN"));
    EXPECT_EQ(Payload<VoInt32ActionData>(spy.seen[1])->GetValue(), 0);
    EXPECT_EQ(host->Capture(), nullptr);
}

TEST_F(ButtonsTest, StringButtonsSendTheirTexts) {
    VoSmartPtr<VoActionCtrlString> plain = Add<VoActionCtrlString>();
    host->Click(20, 20);
    ASSERT_EQ(spy.seen.size(), 1u);
    // A button without text still sends, with an empty string.
    EXPECT_EQ(spy.seen[0].Text(), "");
    plain->SetText("Label", false);
    Later();
    host->Click(20, 20);
    EXPECT_EQ(spy.seen.back().Text(), "Label");
    // The spy is not cleared along with the host, so the checks that follow look at the newest
    // entry.
    host->RemoveAllSubViews();
    Add<VoActionCtrlStringPair>("String1(\"first\") String2(\"second\") ");
    Later();
    host->Click(20, 20);
    auto* pair = Payload<VoStringPairActionData>(spy.seen.back());
    ASSERT_NE(pair, nullptr);
    EXPECT_EQ(pair->GetString1(), "first");
    EXPECT_EQ(pair->GetString2(), "second");
    // The pair can also be read as a single string and then gives its first, so a recipient that
    // knows only strings can still use it.
    EXPECT_EQ(spy.seen.back().Text(), "first");  // as a string payload
}

TEST_F(ButtonsTest, OpenImageButtonSendsTheChosenPathOnceUnderTheBusyCursor) {
    VoSmartPtr<VoOpenImageFileCtrl> button = Add<VoOpenImageFileCtrl>();
    const os::HCURSOR wait = os::LoadCursorA(nullptr, os::IDC_WAIT);
    const os::HCURSOR arrow = os::LoadCursorA(nullptr, os::IDC_ARROW);
    // Sets a known cursor to begin with; otherwise the later check that it was put back would
    // prove nothing.
    os::SetCursor(arrow);
    // Notes the cursor at the moment the path is delivered. After the press and release it is the
    // arrow again, so the busy cursor can be seen only from within the send.
    struct CursorSeen : VoAction {
        VO_CLASS_NAME("CursorSeen")
        void Execute(void*, VoID, int32_t, VoActionData*) override { cursor = os::GetCursor(); }
        os::HCURSOR cursor = nullptr;
    };
    // Handed over to the handler straight away; the raw pointer stays usable until the recipient
    // is removed at the end of the test.
    auto* seen = new CursorSeen();
    VoActionHandler::Get().AddRecipient(VoSmartPtr<VoAction>(seen), this, kButtonPair);

    os::testing::ClearDialogs();
    // The answer has to be waiting before the mouse is released, because the dialog opens and
    // returns within that call.
    os::testing::ScriptFileAnswer({"C:\\pics\\sunset.png"});
    host->Press(20, 20, true);
    host->Press(150, 80, false);  // released outside: the dialog all the same
    ASSERT_EQ(spy.seen.size(), 1u);
    EXPECT_EQ(spy.seen[0].Text(), "C:\\pics\\sunset.png");
    EXPECT_EQ(spy.seen[0].sender, nullptr);
    EXPECT_EQ(seen->cursor, wait);
    EXPECT_EQ(os::GetCursor(), arrow);
    // Counts from the ClearDialogs above, so exactly one dialog was shown for the press and
    // release.
    ASSERT_EQ(os::testing::ShownDialogs().size(), 1u);
    EXPECT_EQ(os::testing::ShownDialogs()[0].kind, "open");
    EXPECT_EQ(os::testing::ShownDialogs()[0].title, "Open Image...");
    EXPECT_FALSE(os::testing::ShownDialogs()[0].multiple);
    EXPECT_TRUE(os::testing::ShownDialogs()[0].filters.empty());

    os::testing::ScriptDialogCancel();
    // Reset so that a send after the cancelled dialog would leave a mark here.
    seen->cursor = nullptr;
    Later();
    host->Click(20, 20);
    EXPECT_EQ(spy.seen.size(), 1u);
    EXPECT_EQ(seen->cursor, nullptr);
    // The arrow is back after a cancelled dialog too.
    EXPECT_EQ(os::GetCursor(), arrow);
    VoActionHandler::Get().RemoveRecipient(this, kButtonPair);
}

TEST_F(ButtonsTest, PassToParentHandsThePointUp) {
    // Records the points it is given, by kind of event, in its own coordinates.
    struct VoParent : VoView {
        explicit VoParent(VoView* p) : VoView(p, CP_Rect(0, 0, 100, 100)) {}
        void OnMouseDown(const CP_Point& p) override { down.push_back(p); }
        void OnMouseUp(const CP_Point& p) override { up.push_back(p); }
        void OnMouseDrag(const CP_Point& p) override { drag.push_back(p); }
        std::vector<CP_Point> down, up, drag;
    };
    VoSmartPtr<VoParent> parent(new VoParent(host.Get()));
    // The control sits at (10, 20) in its parent and adds that origin to each point: (3, 4) goes
    // up as (13, 24). A point left of the control is passed on unclamped, so (-2, 0) becomes (8,
    // 20).
    VoSmartPtr<VoPassToParentCtrl> pass(new VoPassToParentCtrl(parent, CP_Rect(10, 20, 40, 40)));
    pass->OnMouseDown(CP_Point(3, 4));
    pass->OnMouseDrag(CP_Point(5, 6));
    pass->OnMouseUp(CP_Point(-2, 0));
    ASSERT_EQ(parent->down.size(), 1u);
    EXPECT_EQ(parent->down[0], CP_Point(13, 24));
    EXPECT_EQ(parent->drag.at(0), CP_Point(15, 26));
    EXPECT_EQ(parent->up.at(0), CP_Point(8, 20));
    // Passing the press on must leave the control itself untouched: it neither looks pressed nor
    // remembers the mouse as down.
    EXPECT_EQ(pass->GetCtrlState(), kVoCtrlNormal);
    EXPECT_FALSE(pass->IsMouseDown());
    // Without a parent nothing happens.
    VoSmartPtr<VoPassToParentCtrl> alone(new VoPassToParentCtrl());
    alone->OnMouseDown(CP_Point(1, 1));
    EXPECT_EQ(alone->GetCtrlState(), kVoCtrlNormal);
}

TEST_F(ButtonsTest, MembersRoundTripAndClone) {
    VoSmartPtr<VoActionCtrlStringPair> pair =
        Read<VoActionCtrlStringPair>("{ Size(50,20) String1(\"one\") String2(\"two words\") }");
    // The blank in the second string checks that quoting survives the trip, as the negative id
    // does for the sign further down.
    VoSmartPtr<VoActionCtrlStringPair> back = RoundTrip(*pair);
    EXPECT_EQ(back->GetString1(), "one");
    EXPECT_EQ(back->GetString2(), "two words");
    VoSmartPtr<VoDownActionCtrl> down = Read<VoDownActionCtrl>("{ DownAction(DOWN) DownID(-5) }");
    VoSmartPtr<VoDownActionCtrl> downBack = RoundTrip(*down);
    EXPECT_EQ(downBack->GetDownAction(), Id("DOWN"));
    EXPECT_EQ(downBack->GetDownID(), -5);
    // Defaults are not written.
    VoSmartPtr<VoDownActionCtrl> plain(new VoDownActionCtrl());
    EXPECT_EQ(Written(*plain).find("DownID"), std::string::npos);
    // Clones carry their own members.
    VoSmartPtr<VoView> pairCopy(pair->Clone());
    auto* p = dynamic_cast<VoActionCtrlStringPair*>(pairCopy.Get());
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetString2(), "two words");
    VoSmartPtr<VoView> downCopy(down->Clone());
    auto* d = dynamic_cast<VoDownActionCtrl*>(downCopy.Get());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->GetDownID(), -5);
    for (VoCtrl* c : std::initializer_list<VoCtrl*>{new VoNoCaptureActionCtrl(),
                                                    new VoHandleOnDownActionCtrl(), new VoDownUpActionCtrl(),
                                                    new VoActionCtrlString(), new VoOpenImageFileCtrl(),
                                                    new VoCtrlButton(), new VoPassToParentCtrl()}) {
        // Takes ownership of the raw pointer as the loop reaches it; leaving the loop early would
        // leak the objects after it.
        VoSmartPtr<VoCtrl> original(c);
        VoSmartPtr<VoView> copy(original->Clone());
        // A class that did not clone itself but relied on its base would come back under the
        // base's name.
        EXPECT_EQ(copy->ClassName(), original->ClassName());
    }
}

}  // namespace
