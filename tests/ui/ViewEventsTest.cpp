// Events in the view tree, injected through the OS layer into a headless window: which view a press
// reaches, enter and leave with the help posts, drags, double clicks, capture, focus, keys, commands and
// the child-list operations.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <vector>

#include "UiTestHost.h"
#include "UiTestSupport.h"
#include "support/ActionSpy.h"
#include "ui/messages/UiMessages.h"
#include "ui/views/VoIDData.h"

using ui_test::Id;
using ui_test::VoTestHostWindow;

namespace {

using Log = std::vector<std::string>;

// The point is written without spaces, horizontal first, as in "(40,40)". The expected strings in
// the tests are compared whole, so a change of format here breaks nearly all of them.
std::string Pt(const CP_Point& p) {
    return "(" + std::to_string(p.h) + "," + std::to_string(p.v) + ")";
}

// Records its handlers and notices as "name:event(h,v)", then runs the base handler.
class VoProbeView : public VoView {
public:
    // A view made this way has no log, so Note stays silent until Name is called. MaskedProbe
    // needs this, since its frame comes from text and not from constructor arguments.
    VoProbeView() = default;
    VoProbeView(VoView* parent, const char* name, const CP_Rect& frame, Log* log)
        : VoView(parent, frame), name_(name), log_(log) {}
    void Name(const char* name, Log* log) {
        name_ = name;
        log_ = log;
    }

// The note is written before the base handler runs, so whatever the base handler sets off is
// logged after it. The order of the entries checked by the tests depends on this.
#define VO_PROBE_HANDLER(Handler, what)        \
    void Handler(const CP_Point& p) override { \
        Note(what, p);                         \
        VoView::Handler(p);                    \
    }
    VO_PROBE_HANDLER(OnMouseDown, "down")
    VO_PROBE_HANDLER(OnMouseUp, "up")
    VO_PROBE_HANDLER(OnMouseDrag, "drag")
    VO_PROBE_HANDLER(OnMouseEnter, "enter")
    VO_PROBE_HANDLER(OnMouseLeave, "leave")
    VO_PROBE_HANDLER(OnRightMouseDown, "rdown")
#undef VO_PROBE_HANDLER
    void OnMouseDoubleClick(const CP_Point& p) override {
        // The flag is read before the base handler can change it. A view that already counted as
        // pressed would log "dbl+held" and fail the comparison with "dbl".
        Note(IsMouseDown() ? "dbl+held" : "dbl", p);
        VoView::OnMouseDoubleClick(p);
    }
// A notice is logged by the parent with the child's name behind the arrow, and its point is in the
// parent's coordinates: "outer:childdown<-inner(10,10)" for an inner view pressed at (5,5) whose
// frame starts at (5,5).
#define VO_PROBE_NOTICE(Notice, what)                        \
    void Notice(const CP_Point& p, VoView* child) override { \
        Note(std::string(what) + NameOf(child), p);          \
        VoView::Notice(p, child);                            \
    }
    VO_PROBE_NOTICE(ChildMouseDown, "childdown<-")
    VO_PROBE_NOTICE(ChildMouseUp, "childup<-")
    VO_PROBE_NOTICE(ChildMouseDoubleClick, "childdbl<-")
#undef VO_PROBE_NOTICE
    void OnGetFocus() override {
        // Focus comes without a point, so a default one fills the place and the entry ends in
        // "(0,0)".
        Note("focus", CP_Point());
        VoView::OnGetFocus();
    }

    std::string name_;

private:
    // A null child and a view that is not a probe both fail the cast and are logged as "?".
    static std::string NameOf(VoView* v) {
        auto* probe = dynamic_cast<VoProbeView*>(v);
        return probe ? probe->name_ : "?";
    }
    void Note(const std::string& what, const CP_Point& p) {
        if (log_) log_->push_back(name_ + ":" + what + Pt(p));
    }
    // Not owned. The log must outlive the view, because any late handler call still writes through
    // this pointer.
    Log* log_ = nullptr;
};

// Records the hooks it is offered; takes those named in `takes`.
class VoProbeBehavior : public VoBehavior {
public:
    VO_BEHAVIOR_CLASS(VoProbeBehavior)
    VoProbeBehavior(const char* name, Log* log, std::set<std::string> takes = {})
        : name_(name), log_(log), takes_(std::move(takes)) {}

    // The text given to Note is also the key looked up in `takes`, so a test that wants this hook
    // taken passes exactly "down".
    bool OnMouseDown(const CP_Point& p) override { return Note("down", p); }
    bool OnMouseUp(const CP_Point& p) override { return Note("up", p); }
    bool OnMouseMove(const CP_Point& p) override { return Note("move", p); }
    bool OnMouseDrag(const CP_Point& p) override { return Note("drag", p); }
    bool OnMouseEnter(const CP_Point& p) override { return Note("enter", p); }
    bool OnMouseLeave(const CP_Point& p) override { return Note("leave", p); }
    // The key's name is part of the lookup text: {"key+K"} takes K and declines J. The numeric key
    // code is ignored.
    bool OnKeyDown(uint16_t, const VoString& n) override { return Note("key+" + n, CP_Point()); }
    bool OnKeyDownQuery(uint16_t, const VoString& n) override { return Note("query+" + n, CP_Point()); }
    bool OnLoseFocus() override {
        // The base class runs first and its answer is dropped; what the caller gets depends on
        // `takes` alone.
        VoBehavior::OnLoseFocus();
        return Note("losefocus", CP_Point());
    }
    // The text holds the command and the id, so a test can take one command from one view, as with
    // "command CMD2 LEAF". A null id is written as code 0.
    bool OnCommand(VoID command, VoView*, VoID* id) override {
        return Note("command " + FourCCString(command) + " " + FourCCString(id ? *id : 0), CP_Point());
    }

private:
    // Logs the offer whether or not it is taken, then answers true only for an exact match in
    // `takes`. The "~" sets behaviour entries apart from the ":" of view entries, so a filter such
    // as ":down" finds views only.
    bool Note(const std::string& what, const CP_Point& p) {
        if (log_) log_->push_back(name_ + "~" + what + Pt(p));
        return takes_.count(what) > 0;
    }
    std::string name_;
    Log* log_;
    std::set<std::string> takes_;
};

// The behaviour is told its view before the view lists it. Callers may ignore the returned
// pointer, as the tests here do, and still expect the behaviour to be offered events through the
// view.
VoSmartPtr<VoBehavior> Attach(VoView& view, VoBehavior* behavior) {
    VoSmartPtr<VoBehavior> b(behavior);
    b->SetView(&view);
    view.AddBehavior(b);
    return b;
}

// The entries of the log that contain `what`, in order.
Log Only(const Log& log, const std::string& what) {
    // This is a plain substring match. "enter" picks both "a~enter" and "A:enter", while ":down"
    // leaves out "outer:childdown<-inner", where the colon is followed by "child".
    Log out;
    for (const std::string& line : log)
        if (line.find(what) != std::string::npos) out.push_back(line);
    return out;
}

// Gives each test a host window, one shared log and helpers that build probe views in it. The
// helpers hand out raw pointers, which stay valid because `made` holds a reference to every view
// they create.
class ViewEventsTest : public ui_test::HostFixture {
protected:
    void TearDown() override {
        // The views go before the base fixture takes down the host. Left to the member's own
        // destructor, these references would last until after that teardown.
        made.clear();
        HostFixture::TearDown();
    }
    // A probe child of the parent (the host's root when null); the fixture keeps it until the test ends,
    // also when the test takes it out of the tree.
    VoProbeView* Probe(const char* name, CP_Rect frame, VoView* parent = nullptr) {
        // Passing the parent to the constructor is enough to put the view in the parent's child
        // list, so the order of Probe calls is the order of the children.
        VoSmartPtr<VoProbeView> view(new VoProbeView(parent ? parent : host.Get(), name, frame, &log));
        made.push_back(view);
        return view.Get();
    }
    // A child whose click mask is black right of x = 30 (a 50 x 50 view at (10, 10)).
    VoProbeView* MaskedProbe(const char* name) {
        // The tile is loaded before the view reads its text, because the ClickMask entry there
        // refers to it by name.
        LoadClickMaskTile(50, 50, 30);
        VoMemoryStream stream;
        ui_test::OpenTextStream(stream, "{ Pos(10,10) Size(50,50) ClickMask(CLK1) }");
        VoSmartPtr<VoProbeView> view(new VoProbeView());
        view->ReadFrom(stream);
        // Name and log are set only after reading, so nothing that happens during ReadFrom can
        // reach the log.
        view->Name(name, &log);
        // The view was built without a parent, so it has to be added by hand. A test that wants it
        // elsewhere must first remove it from the host.
        host->AddSubView(view);
        made.push_back(view);
        return view.Get();
    }

    // Declared before `made`, so it is destroyed after it; the probes hold a pointer to this log.
    Log log;
    std::vector<VoSmartPtr<VoView>> made;
};

TEST_F(ViewEventsTest, PressReachesTheViewTheTreeSays) {
    enum Setup {
        kPlain,
        kFirstMovedLast,
        kFirstDisabled,
        kBothDisabled,
        kFirstHidden,
        kMaskBlack,
        kMaskWhite,
        kRootCaptures,
        kRootRequestsCapture
    };
    struct Case {
        // The press is given in host coordinates and the expected entry in those of the view that
        // receives it. For (50,50), A at (10,10) logs (40,40), B at (40,40) logs (10,10), and the
        // root at the origin logs (50,50).
        Setup setup;
        int x, y;
        const char* expected;
    } cases[] = {
        {kPlain, 50, 50, "A:down(40,40)"},           // the overlap goes to the first child
        {kFirstMovedLast, 50, 50, "B:down(10,10)"},  // ... and to the other once the first is last
        {kFirstDisabled, 50, 50, "B:down(10,10)"},
        {kBothDisabled, 50, 50, "root:down(50,50)"},
        {kFirstHidden, 50, 50, "B:down(10,10)"},
        {kMaskBlack, 50, 50, "B:down(10,10)"},  // A's mask is black at (40, 40)
        {kMaskWhite, 15, 15, "A:down(5,5)"},
        {kRootCaptures, 50, 50, "root:down(50,50)"},  // no descent while capturing
        {kRootRequestsCapture, 50, 50, "A:down(40,40)"},
    };
    for (const Case& c : cases) {
        // The host is the root: a probe root inside it would hide the host's own handler, so the
        // root is a probe child filling the host.
        VoProbeView* root = Probe("root", CP_Rect(0, 0, 200, 100));
        VoProbeView* a = nullptr;
        if (c.setup == kMaskBlack || c.setup == kMaskWhite) {
            a = MaskedProbe("A");
            // MaskedProbe placed the view in the host, but this case needs it inside the root
            // probe. Taking it out does not destroy it, since `made` still holds it.
            host->RemoveSubView(a);
            VoSmartPtr<VoView> held;
            held = a;
            root->AddSubView(held);
        } else {
            a = Probe("A", CP_Rect(10, 10, 60, 60), root);
        }
        // B is created after A has joined the root in either branch, so A is the first child.
        // Their frames overlap from 40 to 60 both ways, and (50,50) lies in that square.
        VoProbeView* b = Probe("B", CP_Rect(40, 40, 90, 90), root);
        switch (c.setup) {
            case kFirstMovedLast:
                a->MoveToLast();
                break;
            case kFirstDisabled:
                a->Disable();
                break;
            case kBothDisabled:
                a->Disable();
                b->Disable();
                break;
            case kFirstHidden:
                a->Hide(false);
                break;
            case kRootCaptures:
                root->CaptureMouse();
                break;
            case kRootRequestsCapture:
                // Unlike CaptureMouse, a request does not stop the root from passing the press
                // down, so A still receives it.
                root->RequestCapture();
                break;
            // The plain case needs no change, and for the two mask cases the mask came with A when
            // it was built.
            default:
                break;
        }
        host->Click(c.x, c.y);
        const Log downs = Only(log, ":down");
        // Exactly one view may run its press handler. The size is asserted because the next line
        // reads the first entry.
        ASSERT_EQ(downs.size(), 1u) << c.setup;
        EXPECT_EQ(downs[0], c.expected) << c.setup;
        // The next case starts from an empty host, well after any double-click time.
        host->ReleaseMouseFor(nullptr);
        // This empties the host only. Views from earlier cases stay alive in `made` until the test
        // ends, but can no longer receive the next click.
        host->RemoveAllSubViews();
        log.clear();
        os::testing::AdvanceTickCount(5000);
    }
}

// The host's (30,20) is (10,10) in outer, which starts at (20,10), and (5,5) in inner. Each notice
// follows the inner view's own entry and carries the point converted for outer.
TEST_F(ViewEventsTest, NoticesClimbToTheRootNamingTheView) {
    VoProbeView* outer = Probe("outer", CP_Rect(20, 10, 120, 90));
    Probe("inner", CP_Rect(5, 5, 50, 50), outer);
    host->Click(30, 20);
    EXPECT_EQ(log, (Log{"inner:down(5,5)", "outer:childdown<-inner(10,10)", "inner:up(5,5)",
                        "outer:childup<-inner(10,10)"}));
}

TEST_F(ViewEventsTest, DoubleClickNeitherSetsMouseDownNorCallsOnMouseDown) {
    VoProbeView* outer = Probe("outer", CP_Rect(0, 0, 100, 100));
    VoProbeView* inner = Probe("inner", CP_Rect(10, 10, 50, 50), outer);
    host->Click(20, 20);
    // The first click only starts the double-click time; its entries are dropped so that the log
    // shows the second press alone.
    log.clear();
    host->Press(20, 20, true);  // the second press inside the double-click time
    EXPECT_EQ(log, (Log{"inner:dbl(10,10)", "outer:childdbl<-inner(20,20)"}));
    EXPECT_TRUE(inner->WasDoubleClick());
    EXPECT_FALSE(inner->IsMouseDown());
    // The button is let go before the clock moves on, so the press below is a new single press and
    // not a second one in a row.
    host->Press(20, 20, false);
    // The next press clears the double-click flag.
    os::testing::AdvanceTickCount(2000);
    host->Press(20, 20, true);
    EXPECT_FALSE(inner->WasDoubleClick());
    EXPECT_TRUE(inner->IsMouseDown());
}

// The behaviour on outer is set to take the press, so it would show in the log if it were asked.
// It is not, because inner is the deepest view at that point.
TEST_F(ViewEventsTest, OnlyTheDeepestViewsBehavioursAreOffered) {
    VoProbeView* outer = Probe("outer", CP_Rect(0, 0, 100, 100));
    VoProbeView* inner = Probe("inner", CP_Rect(10, 10, 50, 50), outer);
    Attach(*outer, new VoProbeBehavior("outerB", &log, {"down"}));
    Attach(*inner, new VoProbeBehavior("first", &log));
    Attach(*inner, new VoProbeBehavior("taker", &log, {"down"}));
    Attach(*inner, new VoProbeBehavior("never", &log));
    host->Press(20, 20, true);
    // The taker ends the offer: no handler, no notice, the later behaviour is not asked.
    EXPECT_EQ(log, (Log{"first~down(10,10)", "taker~down(10,10)"}));
    // The flag is set by the view's own OnMouseDown, which did not run because the behaviour took
    // the press.
    EXPECT_FALSE(inner->IsMouseDown());
}

TEST_F(ViewEventsTest, MovingBetweenSiblingsLeavesThenEntersAndPostsHelp) {
    ActionSpy spy;
    // The watch has to start before the first move, because entering A already posts.
    spy.Watch(help_msg::kShow);
    VoProbeView* a = Probe("A", CP_Rect(10, 10, 60, 60));
    VoProbeView* b = Probe("B", CP_Rect(100, 10, 150, 60));
    a->SetTableID(Id("ABCD"));
    Attach(*a, new VoProbeBehavior("a", &log));
    Attach(*b, new VoProbeBehavior("b", &log));
    host->Move(20, 20);
    host->Move(110, 30);
    host->Move(180, 90);  // onto the host itself, whose "TableID" is 0
    // For each view the behaviour is offered the enter before the view's handler runs. The point
    // is in the entered view's coordinates: the host's (110,30) is (10,20) in B, which starts at
    // (100,10).
    EXPECT_EQ(Only(log, "enter"),
              (Log{"a~enter(10,10)", "A:enter(10,10)", "b~enter(10,20)", "B:enter(10,20)"}));
    // A's leave sees the point in A's coordinates; B's "TableID" 0 leaves without a post.
    EXPECT_EQ(Only(log, "leave"),
              (Log{"a~leave(100,20)", "A:leave(100,20)", "b~leave(80,80)", "B:leave(80,80)"}));
    std::vector<std::string> posted;
    for (const Sent& s : spy.seen) {
        // A post whose data is of another type, or that has none, is listed as "none", so it shows
        // up in the comparison instead of being skipped.
        auto* data = dynamic_cast<VoIDData*>(s.data.Get());
        posted.push_back(data ? FourCCString(data->GetID()) : "none");
    }
    // Entering A posts its own "ABCD". Leaving A, entering B and entering the host each post "DEF
    // ", and leaving B adds nothing, which makes four in all.
    EXPECT_EQ(posted, (std::vector<std::string>{"ABCD", "DEF ", "DEF ", "DEF "}));
    EXPECT_EQ(VoView::GetViewUnderMouse(), host.Get());
}

TEST_F(ViewEventsTest, TakenEnterKeepsTheHandlerOutButTheViewUnderTheMouseMoves) {
    VoProbeView* a = Probe("A", CP_Rect(10, 10, 60, 60));
    Attach(*a, new VoProbeBehavior("a", &log, {"enter"}));
    host->Move(20, 20);
    EXPECT_EQ(Only(log, "enter"), (Log{"a~enter(10,10)"}));
    EXPECT_EQ(VoView::GetViewUnderMouse(), a);
    // A move a behaviour takes during dispatch never reaches OnMouseMove.
    VoProbeView* b = Probe("B", CP_Rect(100, 10, 150, 60));
    Attach(*b, new VoProbeBehavior("b", &log, {"move"}));
    host->Move(110, 20);
    // With the move taken, the change from A to B never happens: A remains the view under the
    // mouse and is sent no leave.
    EXPECT_EQ(VoView::GetViewUnderMouse(), a);
    EXPECT_TRUE(Only(log, "leave").empty());
}

TEST_F(ViewEventsTest, LeftButtonMovesAreDragsAndRightButtonMovesAreNeither) {
    VoProbeView* a = Probe("A", CP_Rect(10, 10, 110, 60));
    a->SetTableID(Id("ABCD"));
    host->Move(20, 20);
    EXPECT_EQ(a->GetMousePosition(), VoPoint(10, 10));
    host->Press(20, 20, true);
    host->Move(21, 20);
    host->Move(22, 20);
    host->Press(22, 20, false);
    // With the left button held, the moves to 21 and 22 arrive as drags at 11 and 12, since A
    // starts at 10.
    EXPECT_EQ(Only(log, "drag"), (Log{"A:drag(11,10)", "A:drag(12,10)"}));
    EXPECT_EQ(a->GetLastMousePoint(), CP_Point(12, 10));
    // Drags update the last mouse point but not the mouse position, which still holds the value
    // from the move before the press.
    EXPECT_EQ(a->GetMousePosition(), VoPoint(10, 10));
    host->Move(30, 20);
    EXPECT_EQ(a->GetMousePosition(), VoPoint(20, 10));
    log.clear();
    host->Press(30, 20, true, os::input::Button::Right);
    host->Move(40, 25);
    EXPECT_TRUE(Only(log, "drag").empty());
    // The move to (40,25) would give (30,15) in A. The position stays at (20,10), so a move with
    // the right button held does not update it either.
    EXPECT_EQ(a->GetMousePosition(), VoPoint(20, 10));
    EXPECT_TRUE(a->IsRightButton());
}

TEST_F(ViewEventsTest, RemovingTheViewUnderTheMouseForgetsIt) {
    VoProbeView* a = Probe("A", CP_Rect(10, 10, 60, 60));
    Probe("A1", CP_Rect(0, 0, 20, 20), a);
    Probe("B", CP_Rect(100, 10, 150, 60));
    // This point lies over A1, a child of A. Removing A below must therefore clear the record even
    // though the view under the mouse is a descendant of the removed one.
    host->Move(12, 12);
    ASSERT_NE(VoView::GetViewUnderMouse(), nullptr);
    host->RemoveSubView(a);
    EXPECT_EQ(VoView::GetViewUnderMouse(), nullptr);
    log.clear();
    host->Move(110, 20);
    // The whole log is compared: B is entered, and the removed views are sent no leave.
    EXPECT_EQ(log, (Log{"B:enter(10,10)"}));
    // Removing by id and removing all clear it too.
    VoProbeView* c = Probe("C", CP_Rect(10, 70, 30, 90));
    c->SetID(Id("CCCC"));
    host->Move(15, 75);
    host->RemoveSubViewByID(Id("CCCC"));
    EXPECT_EQ(VoView::GetViewUnderMouse(), nullptr);
    EXPECT_EQ(host->FindSubView(Id("CCCC")), nullptr);
    host->Move(110, 20);
    host->RemoveAllSubViews();
    EXPECT_EQ(VoView::GetViewUnderMouse(), nullptr);
}

TEST_F(ViewEventsTest, CaptureSendsEverythingToTheCapturingView) {
    VoProbeView* a = Probe("A", CP_Rect(10, 10, 60, 60));
    Probe("A1", CP_Rect(0, 0, 40, 40), a);
    a->CaptureMouse();
    EXPECT_EQ(host->Capture(), a);
    EXPECT_TRUE(a->IsCapturing());
    // A1 starts at A's origin, so the point is (5,5) in both views. Only the name in the log tells
    // which of them got the press.
    host->Press(15, 15, true);    // over A1, which the capture passes over
    // A captured release keeps A's coordinates even outside its frame: (150,90) less (10,10) gives
    // (140,80).
    host->Press(150, 90, false);  // far outside A
    EXPECT_EQ(Only(log, ":down"), (Log{"A:down(5,5)"}));
    EXPECT_EQ(Only(log, ":up"), (Log{"A:up(140,80)"}));
    a->ReleaseMouse();
    EXPECT_EQ(host->Capture(), nullptr);
    EXPECT_FALSE(a->IsCapturing());
    // A request routes to the view but leaves the flag: the view still passes events down.
    log.clear();
    a->RequestCapture();
    EXPECT_FALSE(a->IsCapturing());
    os::testing::AdvanceTickCount(2000);  // not a double click
    host->Press(15, 15, true);
    EXPECT_EQ(Only(log, ":down"), (Log{"A1:down(5,5)"}));
    a->RequestRelease();
    EXPECT_EQ(host->Capture(), nullptr);
}

TEST_F(ViewEventsTest, CancelCaptureLeavesWithThePointOfTheViewUnderTheMouse) {
    VoProbeView* a = Probe("A", CP_Rect(10, 10, 60, 60));
    Probe("B", CP_Rect(100, 10, 150, 60));
    a->CaptureMouse();
    host->Press(20, 20, true);
    host->Move(110, 30);  // captured: A stays the view under the mouse
    ASSERT_EQ(VoView::GetViewUnderMouse(), a);
    VoView::ClearViewUnderMouse();
    log.clear();
    // Without a view under the mouse only the flags are cleared.
    a->CancelCapture(CP_Point(100, 20));
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(a->IsCapturing());
    EXPECT_FALSE(a->IsMouseDown());
    // The host's capture is released as well, so that the next move goes by position and makes B
    // the view under the mouse.
    host->ReleaseMouseFor(a);
    host->Move(110, 30);
    ASSERT_EQ(VoView::GetViewUnderMouse()->GetPosition(), VoPoint(100, 10));
    a->CaptureMouse();
    host->Press(20, 20, true);
    log.clear();
    a->CancelCapture(CP_Point(100, 20));  // A's (100, 20) is B's (10, 20)
    // The leave goes to A, yet its point is in B's coordinates. A's (100,20) is the host's
    // (110,30), and B starts at (100,10), which leaves (10,20).
    EXPECT_EQ(log, (Log{"A:leave(10,20)"}));
    EXPECT_FALSE(a->IsCapturing());
    EXPECT_FALSE(a->IsMouseDown());
}

TEST_F(ViewEventsTest, FocusRequestsReachTheWindow) {
    VoProbeView* a = Probe("A", CP_Rect(10, 10, 60, 60));
    VoProbeView* b = Probe("B", CP_Rect(100, 10, 150, 60));
    Attach(*a, new VoProbeBehavior("a", &log));
    a->SetFocus();
    EXPECT_EQ(host->Focus(), a);
    EXPECT_TRUE(a->HasFocusFlag());
    a->SetFocus(b);  // another view named: that one gets the focus
    EXPECT_EQ(host->Focus(), b);
    EXPECT_FALSE(a->HasFocusFlag());
    // The filter "focus" also matches "losefocus", so this checks the order too: A's behaviour
    // hears of the loss before B is given the focus.
    EXPECT_EQ(Only(log, "focus"), (Log{"A:focus(0,0)", "a~losefocus(0,0)", "B:focus(0,0)"}));
    // Focusable spreads to the descendants.
    VoProbeView* b1 = Probe("B1", CP_Rect(0, 0, 5, 5), b);
    b->SetFocusable(false);
    EXPECT_FALSE(b1->IsFocusable());
    b->SetFocusable(true);
    EXPECT_TRUE(b1->IsFocusable());
}

TEST_F(ViewEventsTest, KeyTakenByTheFocusViewsBehaviourStillReachesTheKeyHandlers) {
    VoProbeView* a = Probe("A", CP_Rect(10, 10, 60, 60));
    VoProbeView* h = Probe("H", CP_Rect(100, 10, 150, 60));
    Attach(*a, new VoProbeBehavior("a", &log, {"key+K"}));
    Attach(*h, new VoProbeBehavior("h", &log, {"query+K"}));
    a->SetFocus();
    h->AddKeyHandler();
    host->Key('K', true);
    // The view with the focus is asked first, then the registered key handlers, even though the
    // first one's behaviour has already taken the key.
    EXPECT_EQ(Only(log, "+K"), (Log{"a~key+K(0,0)", "h~query+K(0,0)"}));
    EXPECT_TRUE(host->unclaimedKeys.empty());
    host->Key('J', true);
    EXPECT_EQ(host->unclaimedKeys, (std::vector<std::string>{"+J"}));
    // The pair's own answers.
    EXPECT_FALSE(a->OnKeyDown('K', "K"));
    // OnKeyDownQuery passes on the behaviour's answer, true for K and false for J. OnKeyDown above
    // says false although the behaviour on A takes K, which fits the key going on to H.
    EXPECT_TRUE(h->OnKeyDownQuery('K', "K"));
    EXPECT_FALSE(h->OnKeyDownQuery('J', "J"));
    h->RemoveKeyHandler();
    EXPECT_TRUE(host->KeyHandlers().empty());
}

// A root that records what reaches it from below.
class VoEventRecordingRoot : public VoView {
public:
    // It has no parent and its overrides do not call the base class, so whatever climbs the tree
    // ends here as a line in `seen`.
    VoEventRecordingRoot() : VoView(nullptr, CP_Rect(0, 0, 100, 100)) {}
    void HandleCommand(uint32_t command, VoView* sender, VoID* id) override {
        // Both the sender and the id are dereferenced, so neither may be null when a command gets
        // this far.
        seen.push_back("command " + FourCCString(command) + " from " + FourCCString(sender->GetID()) + " " +
                       FourCCString(*id));
    }
    void AddToFocusChain(const VoSmartPtr<VoView>& view, bool flag) override {
        seen.push_back("chain+ " + FourCCString(view->GetID()) + (flag ? " 1" : " 0"));
    }
    void RemoveFromFocusChain(VoView* view) override {
        seen.push_back("chain- " + FourCCString(view->GetID()));
    }
    void BeginDrag(int32_t kind, const VoSmartPtr<CP_M_ReferenceCounted>&, const VoSmartPtr<VoImage>& image,
                   const VoPoint& offset) override {
        // Only the kind, the image width and the offset are kept. The image must not be null here;
        // the dragged data is ignored.
        seen.push_back("drag " + std::to_string(kind) + " " + std::to_string(image->GetWidth()) + " " +
                       std::to_string(offset.x) + "," + std::to_string(offset.y));
    }
    std::vector<std::string> seen;
};

TEST_F(ViewEventsTest, CommandsAndRequestsClimbToTheRoot) {
    VoSmartPtr<VoEventRecordingRoot> root(new VoEventRecordingRoot());
    VoSmartPtr<VoView> middle(new VoView(root.Get(), Id("MIDL"), CP_Rect(0, 0, 50, 50)));
    VoSmartPtr<VoView> leaf(new VoView(middle, Id("LEAF"), CP_Rect(0, 0, 10, 10)));
    Attach(*leaf, new VoProbeBehavior("leaf", &log));
    // The command is offered to the leaf's behaviours first and then climbs through middle to the
    // root. The leaf sends its own id along, hence "LEAF" twice in the root's entry.
    leaf->HandleOwnCommand(Id("CMD1"));
    // Taken by the middle's behaviour: the root does not see the second one.
    Attach(*middle, new VoProbeBehavior("mid", &log, {"command CMD2 LEAF"}));
    leaf->HandleOwnCommand(Id("CMD2"));
    EXPECT_EQ(log, (Log{"leaf~command CMD1 LEAF(0,0)", "leaf~command CMD2 LEAF(0,0)",
                        "mid~command CMD2 LEAF(0,0)"}));
    VoSmartPtr<VoView> self;
    self = leaf;
    leaf->AddToFocusChain(self, true);
    leaf->RemoveFromFocusChain(leaf);
    // The handler is called directly to set the pressed flag, so that the check after BeginDrag
    // shows the drag clearing it.
    leaf->OnMouseDown(CP_Point(1, 1));
    ASSERT_TRUE(leaf->IsMouseDown());
    leaf->BeginDrag(7, nullptr, ui_test::Solid(3, 2, ui_test::Rgba(0, 0, 0)), VoPoint(4, 5));
    EXPECT_FALSE(leaf->IsMouseDown());
    EXPECT_EQ(root->seen, (std::vector<std::string>{"command CMD1 from LEAF LEAF", "chain+ LEAF 1",
                                                    "chain- LEAF", "drag 7 3 4,5"}));
    // Without a parent nothing is passed and nothing fails.
    VoSmartPtr<VoView> lone(new VoView(CP_Rect(0, 0, 5, 5)));
    lone->HandleOwnCommand(Id("CMD3"));
    lone->SetFocus();
    lone->CaptureMouse();
    lone->AddKeyHandler();
    lone->MoveToFirst();
    lone->BeginDrag(1, nullptr, nullptr, VoPoint());
}

TEST_F(ViewEventsTest, ChildListOrderFindingAndLinks) {
    VoSmartPtr<VoView> root(new VoView(CP_Rect(0, 0, 100, 100)));
    VoSmartPtr<VoView> first(new VoView(root.Get(), Id("ONE "), CP_Rect(0, 0, 10, 10)));
    VoSmartPtr<VoView> second(new VoView(root.Get(), Id("TWO "), CP_Rect(0, 0, 10, 10)));
    // It shares its id with `second` on purpose, so that the search below shows which of the two
    // is found first.
    VoSmartPtr<VoView> grandchild(new VoView(first, Id("TWO "), CP_Rect(0, 0, 5, 5)));
    VoSmartPtr<VoView> deep(new VoView(grandchild, Id("DEEP"), CP_Rect(0, 0, 2, 2)));
    // Depth first: the first child's subtree is searched before the second child's id.
    EXPECT_EQ(root->FindSubView(Id("TWO ")), grandchild);
    EXPECT_EQ(root->FindSubView(Id("DEEP")), deep);
    EXPECT_EQ(root->FindSubView(Id("NONE")), nullptr);
    root->SetID(Id("ROOT"));
    EXPECT_EQ(root->FindSubView(Id("ROOT")), nullptr);  // its own id is not tested
    EXPECT_EQ(deep->FindAncestor(Id("ONE ")), first);
    EXPECT_EQ(deep->FindAncestor(Id("ROOT")), root.Get());
    EXPECT_EQ(deep->FindAncestor(Id("DEEP")), nullptr);
    // ContainsView and ContainsViewID count the view itself, whereas FindSubView and FindAncestor
    // leave out the view they start from.
    EXPECT_TRUE(root->ContainsView(deep));
    EXPECT_TRUE(deep->ContainsView(deep));
    EXPECT_FALSE(second->ContainsView(deep));
    EXPECT_TRUE(first->ContainsViewID(Id("DEEP")));
    EXPECT_TRUE(first->ContainsViewID(Id("ONE ")));
    EXPECT_FALSE(second->ContainsViewID(Id("DEEP")));

    second->MoveToFirst();
    EXPECT_EQ(root->SubViews().front().Get(), second);
    second->MoveToLast();
    EXPECT_EQ(root->SubViews().back().Get(), second);
    VoView stranger;
    root->MoveSubViewFirst(&stranger);  // not a child: nothing changes
    root->RemoveSubView(&stranger);
    root->RemoveSubView(nullptr);
    root->AddSubView(nullptr);
    // None of the four calls above changes the list: a view that is not a child and a null pointer
    // are both ignored.
    EXPECT_EQ(root->CountSubViews(), 2u);

    // Every child with the id goes, the walk starting again after each removal.
    VoSmartPtr<VoView> third(new VoView(root.Get(), Id("TWO "), CP_Rect(0, 0, 1, 1)));
    root->RemoveSubViewByID(Id("TWO "));
    // Both `second` and `third` are gone. The count covers direct children only, so it says
    // nothing about `grandchild`, which has the same id one level down.
    ASSERT_EQ(root->CountSubViews(), 1u);
    EXPECT_EQ(root->SubViews().front().Get(), first);

    first->AddLinkedView(deep);
    first->AddLinkedView(deep);
    first->AddLinkedView(grandchild);
    // `deep` was added twice but is listed once, so two links remain: `deep` and `grandchild`.
    EXPECT_EQ(first->LinkedViews().size(), 2u);
    first->RemoveLinkedViewByID(Id("TWO "));
    ASSERT_EQ(first->LinkedViews().size(), 1u);
    first->RemoveLinkedView(deep);
    EXPECT_TRUE(first->LinkedViews().empty());
}

TEST_F(ViewEventsTest, AddSubViewWithRedrawRefreshesTheParent) {
    struct VoCountingView : VoView {
        VoCountingView() : VoView(nullptr, CP_Rect(0, 0, 20, 20)) {}
        void Refresh(bool invalidate) override {
            // The sum tells the number of calls and their argument apart: a refresh with true adds
            // 1 and one with false adds 100. A total of 1 thus means a single call with true.
            refreshes += invalidate ? 1 : 100;
            VoView::Refresh(invalidate);
        }
        int refreshes = 0;
    };
    VoSmartPtr<VoCountingView> parent(new VoCountingView());
    VoSmartPtr<VoView> child(new VoView(CP_Rect(0, 0, 5, 5)));
    parent->AddSubView(child, false);
    EXPECT_EQ(parent->refreshes, 0);
    VoSmartPtr<VoView> other(new VoView(CP_Rect(0, 0, 5, 5)));
    parent->AddSubView(other, true);
    EXPECT_EQ(parent->refreshes, 1);
    EXPECT_EQ(other->GetParent(), parent.Get());
    EXPECT_EQ(parent->SubViews().back().Get(), other.Get());
}

// Names itself the drop target for kind 2.
class VoDropView : public VoView {
public:
    VoDropView(VoView* parent, const CP_Rect& frame) : VoView(parent, frame) {}
    VoSmartPtr<VoView>& FindDropTarget(VoSmartPtr<VoView>& out, int32_t kind, const CP_Point& p) override {
        if (kind == 2) {
            // This makes a counted reference from `this`, so the view has to be one that smart
            // pointers own, as in the test below.
            out = this;
            asked = p;
            return out;
        }
        // Other kinds are left to the base search.
        return VoView::FindDropTarget(out, kind, p);
    }
    CP_Point asked;
};

TEST_F(ViewEventsTest, DropTargetIsTheFirstAnsweringChild) {
    VoSmartPtr<VoView> root(new VoView(CP_Rect(0, 0, 100, 100)));
    VoSmartPtr<VoView> plain(new VoView(root.Get(), CP_Rect(0, 0, 100, 100)));
    VoSmartPtr<VoDropView> target(new VoDropView(plain, CP_Rect(20, 20, 60, 60)));
    VoSmartPtr<VoView> out;
    // The search goes down through `plain`, which gives no answer of its own. The target starts at
    // (20,20) in it, so it is asked about (10,10).
    EXPECT_EQ(root->FindDropTarget(out, 2, CP_Point(30, 30)).Get(), target);
    EXPECT_EQ(out.Get(), target);
    EXPECT_EQ(target->asked, CP_Point(10, 10));
    // `out` still holds the target from the search before, so a search that finds nothing has to
    // give null and not the old result.
    EXPECT_EQ(root->FindDropTarget(out, 1, CP_Point(30, 30)).Get(), nullptr);
    // This point is inside `plain` but beyond the target's frame, which ends at 60, so the target
    // is not used even though the kind matches.
    EXPECT_EQ(root->FindDropTarget(out, 2, CP_Point(90, 90)).Get(), nullptr);
    target->Disable();
    EXPECT_EQ(root->FindDropTarget(out, 2, CP_Point(30, 30)).Get(), nullptr);
    VoRect frame;
    // The parents both start at the origin, so only the edges differ: the far ones are the last
    // pixels inside, 59 for a frame given as 20 to 60.
    EXPECT_EQ(target->GetWindowFrame(frame, 0, CP_Point()), VoRect(20, 20, 59, 59));
}

TEST_F(ViewEventsTest, ContainsPointTakesTheBoundsInclusiveAndTheMaskWhenAsked) {
    VoProbeView* masked = MaskedProbe("M");
    struct Case {
        // Points are in the view's own coordinates. The view is 50 wide, so 49 is the last column
        // inside and 50 is out. With the mask asked for, column 29 still counts and column 30 does
        // not; without it, column 30 is inside again.
        int16_t h, v;
        bool mask, inside;
    } cases[] = {{0, 0, true, true},     {29, 49, true, true},   {30, 0, true, false},
                 {30, 0, false, true},   {49, 49, false, true},  {50, 10, false, false},
                 {-1, 10, false, false}, {10, 50, false, false}, {10, -1, true, false}};
    for (const Case& c : cases)
        EXPECT_EQ(masked->ContainsPoint(CP_Point(c.h, c.v), c.mask), c.inside) << c.h << "," << c.v << c.mask;
}

}  // namespace
