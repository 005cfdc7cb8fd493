// The member actions that interface files attach to views: every class against every payload kind and
// both kinds of sender, then the rows whose operation needs a closer look.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "WindowTestSupport.h"
#include "core/actions/VoSizeActionData.h"
#include "core/registry/ClassRegistry.h"
#include "os/Input.h"
#include "ui/actions/VoCtrlTextActions.h"
#include "ui/actions/VoDrawingActions.h"
#include "ui/actions/VoImageActionData.h"
#include "ui/actions/VoPlacementActions.h"
#include "ui/actions/VoRelayActions.h"
#include "ui/actions/VoShowHideActions.h"
#include "ui/menus/VoMenuItem.h"
#include "ui/messages/UiMessages.h"
#include "ui/windows/VOAppWindow.h"
#include "ui/windows/VOPopupWindow.h"

using namespace ui_test;

namespace {

// The pair of relay A of the file the relay test reads, of its string relay, and the pair a control
// text action is made with.
constexpr VoMessage kRelayA{FourCC("LOOP"), 1};
constexpr VoMessage kStringRelay{FourCC("STRS"), 1};
constexpr VoMessage kControlTextPair{FourCC("CTXT"), 1};

using Log = std::vector<std::string>;

// Shared by every recorder: only the outermost call is an action's own.
int gCallDepth = 0;

// Logs the view operations that actions call, under a prefix; calls the base operations make while
// one runs are not logged.
template <class Base>
class CallRecorder : public Base {
public:
    // Each override opens its Scope before calling the base, so the call is logged ahead of its
    // effect and the depth is already raised while the base runs. Across the recorder a trailing
    // "-" stands for a call made without redraw.
    void Show(bool redraw) override {
        Scope s(this, redraw ? "Show" : "Show-");
        Base::Show(redraw);
    }
    void Hide(bool redraw) override {
        Scope s(this, redraw ? "Hide" : "Hide-");
        Base::Hide(redraw);
    }
    void Enable() override {
        Scope s(this, "Enable");
        Base::Enable();
    }
    void Disable() override {
        Scope s(this, "Disable");
        Base::Disable();
    }
    void SetDim(bool dim) override {
        Scope s(this, dim ? "Dim(1)" : "Dim(0)");
        Base::SetDim(dim);
    }
    void SetPosition(const VoPoint& p, bool redraw) override {
        // The dash precedes the coordinates here: a move to (5,6) without redraw gives
        // "Pos-(5,6)", with redraw "Pos(5,6)".
        Scope s(this, std::string(redraw ? "Pos(" : "Pos-(") + std::to_string(p.x) + "," +
                          std::to_string(p.y) + ")");
        Base::SetPosition(p, redraw);
    }
    void SetSize(const CP_Size& size, bool redraw, bool children) override {
        // Two independent marks follow the numbers: "-" when redraw is false and "+" when children
        // is true. "Size(30,20)+" is therefore a resize with redraw that also passes children as
        // true.
        Scope s(this, "Size(" + std::to_string(size.width) + "," + std::to_string(size.height) + ")" +
                          (redraw ? "" : "-") + (children ? "+" : ""));
        Base::SetSize(size, redraw, children);
    }
    void RedrawRect(const VoRect& r, bool invalidate) override {
        Scope s(this, "RedrawRect");
        Base::RedrawRect(r, invalidate);
    }
    void RequestCapture() override {
        Scope s(this, "Capture");
        Base::RequestCapture();
    }
    void RequestRelease() override {
        Scope s(this, "Release");
        Base::RequestRelease();
    }
    void Refresh(bool invalidate) override {
        Scope s(this, "Refresh");
        Base::Refresh(invalidate);
    }
    void Redraw() override {
        Scope s(this, "Redraw");
        Base::Redraw();
    }
    void InvalidateAll() override {
        Scope s(this, "Inval");
        Base::InvalidateAll();
    }
    void SetSkinTiles(const VoSkinTiles& tiles) override {
        Scope s(this, "Skin");
        Base::SetSkinTiles(tiles);
    }

    // Null means record nothing. Tests attach it to the fixture's log and set it back to null
    // before the view goes, so calls made during destruction leave no entries.
    Log* log = nullptr;
    // Put in front of each entry so that several views can share one log; the target keeps it
    // empty, while the parent uses "P:" and the child "K:".
    std::string prefix;

protected:
    // Marks one call in progress for as long as it lives. The depth counter is global and not per
    // view, so a parent's call made from inside a child's base operation counts as nested and
    // stays out of the log.
    struct Scope {
        Scope(CallRecorder* r, const std::string& call) : rec(r) {
            // The increment stands to the left of the && so that it happens even when log is null.
            // The destructor decrements unconditionally, and the two must balance or later
            // outermost calls would be taken for nested ones.
            if (gCallDepth++ == 0 && rec->log) rec->log->push_back(rec->prefix + call);
        }
        ~Scope() { --gCallDepth; }
        CallRecorder* rec;
    };
};

// Adds the text call, which belongs to the menu item and so cannot live in the shared template. It
// uses the same Scope, so redraws that the base SetText triggers are not logged.
class RecordingItem : public CallRecorder<VoMenuItem> {
public:
    void SetText(const VoString& text, bool redraw) override {
        Scope s(this, "Text(" + text + ")" + (redraw ? "" : "-"));
        VoMenuItem::SetText(text, redraw);
    }
};
using RecordingPopup = CallRecorder<VOPopupWindow>;
using RecordingParent = CallRecorder<VoView>;

// Records each send on a pair into the log.
class SendRecorder : public VoAction {
public:
    // The log is borrowed, not owned; the recorder has to be off the handler before the log is
    // destroyed, which TearDown sees to.
    SendRecorder(Log* log, std::string name) : log_(log), name_(std::move(name)) {}
    VO_CLASS_NAME("SendRecorder")
    void Execute(void*, VoID, int32_t, VoActionData* data) override {
        log_->push_back("Sent(" + name_ + ")");
        // Kept in a smart pointer so that a test can inspect the payload after the send has
        // returned. It is null when the send carried no data, and a later send overwrites it.
        last = data;
    }
    VoSmartPtr<VoActionData> last;

private:
    Log* log_;
    std::string name_;
};

// The display count can only be read by changing it: ShowCursor returns the new count. From 0,
// showing returns 1, minus 1 gives 0, and the hide that follows puts the count back to 0.
int CursorCount() {
    const int count = os::ShowCursor(os::TRUE) - 1;
    os::ShowCursor(os::FALSE);
    return count;
}

// Entries are separated by one space with none at the ends, and an empty log gives an empty
// string, which is how the tables write "nothing happened".
std::string Joined(const Log& log) {
    std::string out;
    for (const std::string& s : log)
        out += (out.empty() ? "" : " ") + s;
    return out;
}

// Holds what the tests share: the log that recorders write into, an application window for the
// pop-up list, and the list of handler registrations to undo at the end.
class MemberActionsTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        appWindow = ReadWindow<VOAppWindow>("{ Size(400,300) MinWindowSize(10,10) }");
    }
    void TearDown() override {
        // The handler is reached through a global accessor and outlives the test, so every
        // registration made under this fixture is removed by owner and pair. One left behind would
        // write into a destroyed log during a later test.
        for (auto& [type, id] : recorders)
            VoActionHandler::Get().RemoveRecipient(this, VoFilePair(type, id));
        // The window is released while the base fixture is still set up, the reverse of the order
        // in SetUp.
        appWindow = nullptr;
        WindowFixture::TearDown();
    }

    // Reads one action object from interface text.
    static VoSmartPtr<VoActionStreamable> ReadAction(const std::string& text) {
        // Opens the text, reads one object and narrows it to an action. The result is null if no
        // object was read or the object is not an action, so callers assert on it before use.
        VoMemoryStream stream;
        OpenTextStream(stream, text);
        VoSmartPtr<VoStreamable> object(stream.ReadObject());
        VoSmartPtr<VoActionStreamable> action;
        // Assigned from the raw pointer while object still holds a reference, so the action stays
        // alive when object is released on return.
        action = dynamic_cast<VoActionStreamable*>(object.Get());
        return action;
    }
    // The text encoding and the version are set after opening and before writing, since both
    // govern how the object is written. The result can be fed straight back to ReadAction.
    static std::string WrittenAction(VoStreamable& action) {
        VoMemoryStream stream;
        stream.Open();
        UseTextEncoding(stream);
        stream.SetVersion(1.31f);
        stream.WriteObject(action);
        // Built from pointer and length, so the text does not depend on a terminating zero in the
        // stream's buffer.
        return std::string(reinterpret_cast<const char*>(stream.Data()), stream.GetLength());
    }
    // Registers a recorder on one pair, with the fixture as owner, and notes the pair for
    // TearDown. The raw pointer returned stays usable during the test because the handler keeps
    // the recorder until it is removed.
    SendRecorder* Record(VoMessage message, const std::string& name) {
        VoSmartPtr<SendRecorder> r(new SendRecorder(&log, name));
        VoActionHandler::Get().AddRecipient(VoSmartPtr<VoAction>(r), this, message);
        recorders.emplace_back(message.type, message.id);
        return r.Get();
    }

    Log log;
    VoSmartPtr<VOAppWindow> appWindow;
    // Pairs registered with the fixture as owner. The chain test adds its relays here by hand, so
    // TearDown removes them along with the recorders.
    std::vector<std::pair<VoID, int32_t>> recorders;
};

// --- every class x {no payload, true, false, another kind} x {sender the target, another sender}

enum class Kind { Item, Popup };
// Chooses the payload of the fourth column, so that an action which reads a string, a point or a
// size gets the one kind it reacts to.
enum class Other { Int, String, Point, Size };

// How the target stands before the action runs. It decides some results: VoShowHideMemberAction is
// expected to hide only because its row starts shown.
struct State {
    bool shown = true;
    bool enabled = true;
    bool dim = false;
};

// One line of the sweep: an action, its starting state and the log expected for each of four
// payloads.
struct Row {
    const char* text;   // the action as an interface file lists it
    const char* tests;  // S: the target's own sends are ignored
    State state;
    Other other;
    // This and the next three are the expected logs for no payload, true, false and the payload
    // chosen by other. An empty string means the action must do nothing. In rows marked S all four
    // are replaced by an empty string when the target itself is the sender.
    const char* none;
    const char* yes;
    const char* no;
    const char* another;
    // Last and defaulted, so only the two pop-up rows have to name it.
    Kind kind = Kind::Item;
};

// The values are in the order shown, enabled, dim.
constexpr State kHidden{false, true, false};
constexpr State kShown{true, true, false};
constexpr State kHiddenDisabled{false, false, false};
constexpr State kDisabled{true, false, false};
constexpr State kDim{true, true, true};

// The view sits at (10, 10), 20 x 20, in a parent ("P:"), with a child 'KID1' ("K:"); "+idle" is an
// idle item handed over, "+popup"/"-popup" the application window's pop-up list, "Cursor+1" the
// pointer count, "Sent(...)" a send seen on a pair.
const Row kRows[] = {
    {"VoShowMemberAction { }", "SG", kHidden, Other::Int, "Show", "Show", "", "Show"},
    {"VoShowMemberNoRedrawAction { }", "SG", kHidden, Other::Int, "Show-", "Show-", "", "Show-"},
    {"VoShowMemberDelayAction { }", "SG", kHidden, Other::Int, "Show- +idle", "Show- +idle", "",
     "Show- +idle"},
    {"VoHideMemberAction { }", "SG", kShown, Other::Int, "Hide", "Hide", "", "Hide"},
    {"VoHideMemberNoRedrawAction { }", "SG", kShown, Other::Int, "Hide-", "Hide-", "", "Hide-"},
    {"VoHideViewAction { }", "S", kShown, Other::Int, "Hide", "Hide", "Hide", "Hide"},
    {"VoHideDisableMemberAction { }", "S", kShown, Other::Int, "Hide Disable", "Hide Disable", "Hide Disable",
     "Hide Disable"},
    {"VoShowEnableMemberAction { }", "S", kHiddenDisabled, Other::Int, "Show Enable", "Show Enable",
     "Show Enable", "Show Enable"},
    {"VoShowHideMemberAction { }", "S", kShown, Other::Int, "Hide", "Hide", "Hide", "Hide"},
    {"VoShowHideTrueCheckMemberAction { }", "S", kHidden, Other::Int, "", "Show", "", ""},
    {"VoShowHideSubviewAction { } KID1", "S", kShown, Other::Int, "", "K:Show", "K:Hide", ""},
    {"VoHideMemberCheckPrefAction { PrefID(BPRF) }", "SG", kShown, Other::Int, "Hide", "Hide", "", "Hide"},
    {"VoEnableMemberAction { }", "S", kDisabled, Other::Int, "Enable", "Enable", "Enable", "Enable"},
    {"VoDisableMemberAction { }", "S", kShown, Other::Int, "Disable", "Disable", "Disable", "Disable"},
    {"VoDisableToggleAction { }", "S", kShown, Other::Int, "", "", "Disable", ""},
    {"VoEnableToggleAction { }", "S", kShown, Other::Int, "", "Disable", "", ""},
    {"VoUnDimAction { }", "SG", kDim, Other::Int, "Dim(0)", "Dim(0)", "", "Dim(0)"},
    {"VoDimAction { }", "SG", kShown, Other::Int, "Dim(1)", "Dim(1)", "", "Dim(1)"},
    {"VoDimToggleAction { }", "S", kShown, Other::Int, "", "", "Dim(1)", ""},
    {"VoUnDimToggleAction { }", "S", kShown, Other::Int, "", "Dim(1)", "", ""},
    {"VoSetDimCheckBoolAction { }", "S", kShown, Other::Int, "", "Dim(0) Enable", "Dim(1) Disable", ""},
    {"VoMoveAction { MovePoint(5,6) }", "", kShown, Other::Int, "Pos-(5,6) P:Refresh", "Pos-(5,6) P:Refresh",
     "Pos-(5,6) P:Refresh", "Pos-(5,6) P:Refresh"},
    {"VoMoveMemberAction { Location(5,6) }", "", kShown, Other::Int, "Hide Pos(5,6) Show",
     "Hide Pos(5,6) Show", "Hide Pos(5,6) Show", "Hide Pos(5,6) Show"},
    {"VoMoveMemberCheckBoolAction { TrueLocation(5,6) FalseLocation(7,8) }", "", kShown, Other::Int,
     "Hide Pos(7,8) Show", "Hide Pos(5,6) Show", "Hide Pos(7,8) Show", "Hide Pos(7,8) Show"},
    {"VoUpdateLocationAction { }", "S", kShown, Other::Point, "", "", "", "Pos-(4464,-5)"},
    {"VoSetSizeAction { }", "", kShown, Other::Size, "", "", "", "Size(30,20)+"},
    {"VoResizeAction { } ResizeWidth(30) ResizeHeight(20)", "SG", kShown, Other::Int, "Size(30,20)",
     "Size(30,20)", "", "Size(30,20)"},
    {"VoRedrawRectAction { }", "S", kShown, Other::Int, "RedrawRect", "RedrawRect", "RedrawRect",
     "RedrawRect"},
    {"VoSetCaptureAction { }", "S", kShown, Other::Int, "Capture", "Capture", "Capture", "Capture"},
    {"VoReleaseCaptureAction { }", "S", kShown, Other::Int, "Release", "Release", "Release", "Release"},
    {"VoShowCursorAction { }", "S", kShown, Other::Int, "Cursor+1", "Cursor+1", "Cursor+1", "Cursor+1"},
    {"VoHideCursorAction { }", "S", kShown, Other::Int, "Cursor-1", "Cursor-1", "Cursor-1", "Cursor-1"},
    {"VoShowPopupAction { }", "S", kHidden, Other::Int, "Show- Capture Refresh +popup",
     "Show- Capture Refresh +popup", "Show- Capture Refresh +popup", "Show- Capture Refresh +popup",
     Kind::Popup},
    // The application window hides what it takes off its list once more.
    {"VoHidePopupAction { }", "S", kShown, Other::Int, "Hide Release Hide -popup", "Hide Release Hide -popup",
     "Hide Release Hide -popup", "Hide Release Hide -popup", Kind::Popup},
    {"VoCtrlStringMemberAction { }", "", kShown, Other::String, "", "", "", "Text(Hi)- Redraw"},
    {"VoCtrlBoolTextToggleAction { TrueText(TRU1) FalseText(FAL1) }", "", kShown, Other::Int, "",
     "Text(Shown)-", "Text(Hidden)-", ""},
    {"VoMenuToggleAction { } \"Off\"", "S", kShown, Other::Int, "Text(Off)-", "Text(Off)-", "Text(Off)-",
     "Text(Off)-"},
    {"VoControlTextAction { } \"New\"", "", kShown, Other::Int, "Text(New)- Redraw", "Text(New)- Redraw",
     "Text(New)- Redraw", "Text(New)- Redraw"},
    {"VoSetSkinTilesAction { SkinTiles(TIL1) }", "S", kShown, Other::Int, "Skin Refresh", "Skin Refresh",
     "Skin Refresh", "Skin Refresh"},
    {"VoPushPinAction { } SendActionType(RELY) SendActionID(RLY1)", "", kShown, Other::Int, "Sent(RELY)",
     "Sent(RELY)", "Sent(RELY)", "Sent(RELY)"},
    {"VoPushPinSendStringAction { String(\"x\") SendActionType(RELY) SendActionID(RLY1) }", "", kShown,
     Other::Int, "Sent(RELY)", "Sent(RELY)", "Sent(RELY)", "Sent(RELY)"},
    {"VoChangedAction { }", "", kShown, Other::Int, "", "", "", ""},
    {"VoPrefOnOKAction { }", "", kShown, Other::Int, "Sent(REAL) Sent(PREF)", "Sent(REAL) Sent(PREF)",
     "Sent(REAL) Sent(PREF)", "Sent(REAL) Sent(PREF)"},
    {"VoGetDrawImageMemberAction { }", "", kShown, Other::Int, "", "", "", ""},
};

// Returns a payload that is neither missing nor a boolean.
VoSmartPtr<VoActionData> OtherPayload(Other other) {
    switch (other) {
        case Other::String:
            return VoSmartPtr<VoActionData>(new VoStringActionData("Hi"));
        case Other::Point:
            // The x is too large for 16 bits on purpose: the row expects the view to be moved to
            // 4464, which is 70000 - 65536, while -5 comes through unchanged.
            return VoSmartPtr<VoActionData>(new VoPointActionData(VoPoint(70000, -5)));
        case Other::Size:
            return VoSmartPtr<VoActionData>(new VoSizeActionData(CP_Size(30, 20)));
        // Breaks to the return after the switch, so every path yields a payload.
        case Other::Int:
            break;
    }
    return VoSmartPtr<VoActionData>(new VoInt32ActionData(7));
}

// Runs 44 rows with 4 payloads and 2 senders, 352 cases, each on freshly built views. The window,
// the handler and the global lists are shared between cases, so each case has to put them back.
TEST_F(MemberActionsTest, EveryClassAgainstEveryPayloadAndSender) {
    // The rows name these entries: TRU1 and FAL1 are the texts of the boolean text toggle, BPRF is
    // the preference the hide action looks up, and the three recorders catch the sends of the
    // relay and OK rows.
    Globals().GetStringTable().Add(Id("TRU1"), "Shown");
    Globals().GetStringTable().Add(Id("FAL1"), "Hidden");
    SetPreference("BPRF", new VoBoolPreferenceObj());
    Record(VoFilePair(Id("RELY"), static_cast<int32_t>(Id("RLY1"))), "RELY");
    Record(preference_msg::kRelayAgain, "REAL");
    Record(preference_msg::kChanged, "PREF");
    // Pins the size of the table, so a row that is dropped or added by accident is noticed.
    ASSERT_EQ(std::size(kRows), 44u);

    const char* const kPayloads[] = {"none", "true", "false", "other"};
    for (const Row& row : kRows) {
        for (int payload = 0; payload < 4; ++payload) {
            for (bool fromTarget : {false, true}) {
                VoSmartPtr<RecordingParent> parent(new RecordingParent());
                parent->SetSize(CP_Size(100, 100), false, false);
                VoSmartPtr<VoView> target;
                if (row.kind == Kind::Popup) {
                    auto* popup = new RecordingPopup();
                    target = VoSmartPtr<VoView>(popup);
                    popup->log = &log;
                } else {
                    auto* item = new RecordingItem();
                    target = VoSmartPtr<VoView>(item);
                    // Gives the toggle row a text to move away from: "On" becomes "Off".
                    item->SetText("On", false);
                    item->log = &log;
                }
                target->SetPosition(VoPoint(10, 10), false);
                target->SetSize(CP_Size(20, 20), false, false);
                // Only items get the parent. A pop-up belongs to the application window's list
                // instead.
                if (row.kind == Kind::Item) parent->AddSubView(target);
                VoSmartPtr<RecordingParent> kid(new RecordingParent());
                kid->SetID(Id("KID1"));
                target->AddSubView(VoSmartPtr<VoView>(kid));
                if (!row.state.shown) target->Hide(false);
                if (!row.state.enabled) target->Disable();
                if (row.state.dim) target->SetDim(true);
                // A shown pop-up starts on the list, so that hiding it has something to take off.
                // A hidden one stays off the list, so that showing it counts as "+popup".
                if (row.kind == Kind::Popup && row.state.shown) appWindow->AddPopup(target);
                parent->log = &log;
                parent->prefix = "P:";
                kid->log = &log;
                kid->prefix = "K:";

                VoSmartPtr<VoActionStreamable> action = ReadAction(row.text);
                ASSERT_TRUE(action) << row.text;
                // An action read on its own has no view around it, so the target is set by hand.
                action->SetTarget(target.Get());
                VoSmartPtr<VoActionData> data;
                // Payload 0 passes neither test and leaves data null, which is the "none" column.
                if (payload == 1 || payload == 2)
                    data = VoSmartPtr<VoActionData>(new VoBoolActionData(payload == 1));
                if (payload == 3) data = OtherPayload(row.other);

                // The target's log was attached before it was positioned, hidden or disabled, so
                // those set-up calls are thrown away here. The counts that follow are taken just
                // before the action runs, so only its own effect shows as a difference.
                log.clear();
                const int cursor = CursorCount();
                const size_t idle = Globals().GetIdleList().Size();
                const size_t popups = appWindow->Popups().size();
                // The cast to void* gives the address of the whole object, whichever base the
                // pointer was typed as, so it can be compared as an identity. The other sender is
                // merely a non-null address that is not the target.
                void* sender = fromTarget ? dynamic_cast<void*>(target.Get()) : static_cast<void*>(&log);
                action->Execute(sender, 1, 1, data.Get());
                // Cursor, idle list and pop-up list are not view calls, so their changes are
                // turned into entries here, after the calls. That is why "+popup" and "+idle" come
                // last in the expected text.
                if (CursorCount() != cursor) log.push_back(CursorCount() > cursor ? "Cursor+1" : "Cursor-1");
                // Windows hand idle items over as they draw: only the delayed show's is looked for.
                const bool delayed = std::string(row.text).find("Delay") != std::string::npos;
                if (delayed && Globals().GetIdleList().Size() > idle) log.push_back("+idle");
                if (appWindow->Popups().size() > popups) log.push_back("+popup");
                if (appWindow->Popups().size() < popups) log.push_back("-popup");
                // Taken before the clean-up below, because removing a pop-up hides it and would
                // add entries.
                const std::string seen = Joined(log);
                // Undoes what the case did to shared state: idle items would otherwise outlive
                // their views, and a listed pop-up or a shifted pointer count would upset the next
                // case's comparison.
                Globals().GetIdleList().Clear();
                appWindow->RemovePopup(target.Get());
                while (CursorCount() != cursor)
                    os::ShowCursor(CursorCount() > cursor ? os::FALSE : os::TRUE);

                const char* const expected[] = {row.none, row.yes, row.no, row.another};
                // The target as sender matters only in rows marked S. In the others the same
                // result is expected from both senders.
                const bool guarded = fromTarget && std::string(row.tests).find('S') != std::string::npos;
                EXPECT_EQ(seen, guarded ? "" : expected[payload])
                    << row.text << ", payload " << kPayloads[payload]
                    << (fromTarget ? ", sent by the target" : "");
                parent->log = nullptr;
                kid->log = nullptr;
                // Exactly one of the two casts succeeds, depending on the row's kind.
                if (auto* item = dynamic_cast<RecordingItem*>(target.Get())) item->log = nullptr;
                if (auto* popup = dynamic_cast<RecordingPopup*>(target.Get())) popup->log = nullptr;
            }
        }
    }
}

TEST_F(MemberActionsTest, EveryClassIsMadeByNameAndRoundTripsItsMembers) {
    for (const Row& row : kRows) {
        VoSmartPtr<VoActionStreamable> action = ReadAction(row.text);
        ASSERT_TRUE(action) << row.text;
        // The reference is the action's own written form and not the row's text, since a row may
        // leave out members or lay them out differently. Writing what was read back, and writing a
        // clone, must both reproduce it exactly.
        const std::string once = WrittenAction(*action);
        VoSmartPtr<VoActionStreamable> again = ReadAction(once);
        ASSERT_TRUE(again) << once;
        EXPECT_EQ(WrittenAction(*again), once);
        VoSmartPtr<VoActionStreamable> copy(action->Clone());
        EXPECT_EQ(copy->ClassName(), action->ClassName());
        EXPECT_EQ(WrittenAction(*copy), once);
    }
    // The members survive the trip, not only the text.
    auto pin = ReadAction(
        WrittenAction(*ReadAction("VoPushPinAction { ActionType(PINS) ActionID(3) } RELY 'RLY1'")));
    auto* p = dynamic_cast<VoPushPinAction*>(pin.Get());
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetActionType(), Id("PINS"));
    EXPECT_EQ(p->GetActionID(), 3);
    EXPECT_EQ(p->GetSendType(), Id("RELY"));
    EXPECT_EQ(p->GetSendID(), Id("RLY1"));
    auto resize = ReadAction(WrittenAction(*ReadAction("VoResizeAction { } -3 40")));
    // A negative width has to keep its sign through writing and reading.
    EXPECT_EQ(dynamic_cast<VoResizeAction*>(resize.Get())->GetResizeSize(), CP_Size(-3, 40));
    auto text = ReadAction(WrittenAction(*ReadAction("VoControlTextAction { AfterColon(T) } \"a b\"")));
    // The space inside the quotes checks that the text is read as one string and not cut at the
    // first word.
    EXPECT_EQ(dynamic_cast<VoControlTextAction*>(text.Get())->GetText(), "a b");
    EXPECT_TRUE(dynamic_cast<VoControlTextAction*>(text.Get())->GetAfterColon());
    auto skin =
        ReadAction(WrittenAction(*ReadAction("VoSetSkinTilesAction { SkinTiles(TIL1,TIL2) Redraw(F) }")));
    auto* s = dynamic_cast<VoSetSkinTilesAction*>(skin.Get());
    ASSERT_EQ(s->Tiles().Size(), 2u);
    EXPECT_FALSE(s->GetRedraw());
}

// Owner and target are set on the object and do not come from its text, so comparing written forms
// would not show whether Clone carries them. The copy must point at the same view, not at a copy
// of it.
TEST_F(MemberActionsTest, ACloneKeepsOwnerPairAndTarget) {
    VoSmartPtr<VoView> view(new VoView());
    VoSmartPtr<VoActionStreamable> action =
        ReadAction("VoMoveAction { ActionType(MOVE) ActionID(4) MovePoint(1,2) }");
    action->SetTarget(view.Get());
    action->SetOwner(view.Get());
    VoSmartPtr<VoActionStreamable> copy(action->Clone());
    EXPECT_EQ(copy->GetOwner(), view.Get());
    EXPECT_EQ(copy->GetTarget(), view.Get());
    EXPECT_EQ(copy->GetActionType(), Id("MOVE"));
    EXPECT_EQ(dynamic_cast<VoMoveAction*>(copy.Get())->GetMovePoint(), VoPoint(1, 2));
}

TEST_F(MemberActionsTest, ActionsWithoutATargetOrOfTheWrongKindDoNothing) {
    VoSmartPtr<VoActionData> hi(new VoStringActionData("Hi"));
    for (const Row& row : kRows) {
        VoSmartPtr<VoActionStreamable> action = ReadAction(row.text);
        log.clear();
        action->Execute(nullptr, 1, 1, hi.Get());  // no target: nothing happens, nothing crashes
    }
    // A plain view is neither a control nor a pop-up.
    VoSmartPtr<RecordingParent> plain(new RecordingParent());
    plain->log = &log;
    // The actions here need a control or a pop-up as target. Each is run with a string and with
    // true, because the string member reacts only to a string and the boolean toggle only to a
    // boolean; with one payload alone some would stay quiet for the wrong reason.
    for (const char* text :
         {"VoCtrlStringMemberAction { }", "VoControlTextAction { } \"x\"", "VoMenuToggleAction { } \"x\"",
          "VoShowPopupAction { }", "VoHidePopupAction { }", "VoCtrlBoolTextToggleAction { }"}) {
        VoSmartPtr<VoActionStreamable> action = ReadAction(text);
        action->SetTarget(plain.Get());
        VoSmartPtr<VoActionData> yes(new VoBoolActionData(true));
        action->Execute(nullptr, 1, 1, hi.Get());
        action->Execute(nullptr, 1, 1, yes.Get());
        EXPECT_TRUE(log.empty()) << text << ": " << Joined(log);
    }
    plain->log = nullptr;
}

TEST_F(MemberActionsTest, TheStringMemberIgnoresOnlyItsOwnSends) {
    VoSmartPtr<RecordingItem> item(new RecordingItem());
    item->log = &log;
    VoSmartPtr<VoActionStreamable> action = ReadAction("VoCtrlStringMemberAction { }");
    action->SetTarget(item.Get());
    VoSmartPtr<VoActionData> hi(new VoStringActionData("Hi"));
    // The sender is the action itself, and this send is dropped. The next one names the target as
    // sender and goes through, the opposite of the rows marked S in the table.
    action->Execute(dynamic_cast<void*>(action.Get()), 1, 1, hi.Get());
    EXPECT_TRUE(log.empty());
    action->Execute(dynamic_cast<void*>(item.Get()), 1, 1, hi.Get());
    EXPECT_EQ(Joined(log), "Text(Hi)- Redraw");
    item->log = nullptr;
}

// --- rows that need a closer look

TEST_F(MemberActionsTest, DelayedShowInvalidatesTheParentAtTheNextIdlePassAFrameLater) {
    VoSmartPtr<RecordingParent> parent(new RecordingParent());
    parent->SetSize(CP_Size(50, 50), false, false);
    VoSmartPtr<RecordingParent> child(new RecordingParent());
    child->SetSize(CP_Size(10, 10), false, false);
    parent->AddSubView(VoSmartPtr<VoView>(child));
    // Hidden before the logs are attached, so the log starts with what the action does.
    child->Hide(false);
    parent->log = child->log = &log;
    parent->prefix = "P:";
    VoSmartPtr<VoActionStreamable> action = ReadAction("VoShowMemberDelayAction { }");
    action->SetTarget(child.Get());
    action->Execute(nullptr, 1, 1, nullptr);
    // The child is flagged as shown at once but without a redraw; the parent's repaint is left to
    // the idle item.
    EXPECT_EQ(Joined(log), "Show-");
    EXPECT_TRUE(child->IsShownFlag());
    EXPECT_EQ(RunIdlePass(), 0);  // the same tick
    EXPECT_EQ(Joined(log), "Show-");
    // 17 ms is the first whole number of milliseconds past 16.666, so one tick has gone by and the
    // waiting item is due.
    os::testing::AdvanceTickCount(17);  // one tick of 16.666 ms
    EXPECT_EQ(RunIdlePass(), 1);
    EXPECT_EQ(Joined(log), "Show- P:Inval");
    // Already shown: left alone; without a parent: shown at once, drawn.
    log.clear();
    action->Execute(nullptr, 1, 1, nullptr);
    EXPECT_TRUE(log.empty());
    VoSmartPtr<RecordingParent> loose(new RecordingParent());
    loose->Hide(false);
    loose->log = &log;
    action->SetTarget(loose.Get());
    action->Execute(nullptr, 1, 1, nullptr);
    // "Show" without the dash means redraw was true. With no parent to invalidate later there is
    // nothing to delay, so no idle item is queued either.
    EXPECT_EQ(Joined(log), "Show");
    EXPECT_EQ(Globals().GetIdleList().Size(), 0u);
    parent->log = child->log = loose->log = nullptr;
}

TEST_F(MemberActionsTest, CursorActionsKeepTheDisplayCount) {
    const int before = CursorCount();
    VoSmartPtr<VoView> view(new VoView());
    VoSmartPtr<VoActionStreamable> show = ReadAction("VoShowCursorAction { }");
    VoSmartPtr<VoActionStreamable> hide = ReadAction("VoHideCursorAction { }");
    show->SetTarget(view.Get());
    hide->SetTarget(view.Get());
    show->Execute(nullptr, 1, 1, nullptr);
    show->Execute(nullptr, 1, 1, nullptr);
    hide->Execute(nullptr, 1, 1, nullptr);
    // Two shows and one hide leave the count one higher, so the actions add up and do not just
    // switch the pointer on or off. The single hide afterwards restores the count for other tests.
    EXPECT_EQ(CursorCount(), before + 1);
    os::ShowCursor(os::FALSE);
}

TEST_F(MemberActionsTest, ResizeRedrawsTheParentOnlyWhenShrunkByMoreThanAPixel) {
    struct Case {
        int16_t w, h;
        const char* expected;
    };
    const Case cases[] = {
        {19, 19, "Size(19,19)"},           // one pixel smaller each way
        {18, 20, "Size(18,20) P:Redraw"},  // two narrower
        {20, 18, "Size(20,18) P:Redraw"},
        {40, 40, "Size(40,40)"},  // growing
        {20, 20, ""},             // the same size
    };
    // Each case starts from a new 20 x 20 view, so the sizes in the table are differences from 20.
    // A width of 18 is two less and makes the parent redraw, 19 is one less and does not, and 20 x
    // 20 makes no size call at all.
    for (const Case& c : cases) {
        VoSmartPtr<RecordingParent> parent(new RecordingParent());
        VoSmartPtr<RecordingParent> view(new RecordingParent());
        view->SetSize(CP_Size(20, 20), false, false);
        parent->AddSubView(VoSmartPtr<VoView>(view));
        parent->log = view->log = &log;
        parent->prefix = "P:";
        // The size follows the braces as two plain numbers, for example "VoResizeAction { } 18
        // 20".
        auto action = ReadAction("VoResizeAction { } " + std::to_string(c.w) + " " + std::to_string(c.h));
        action->SetTarget(view.Get());
        log.clear();
        action->Execute(nullptr, 1, 1, nullptr);
        EXPECT_EQ(Joined(log), c.expected) << c.w << " x " << c.h;
        parent->log = view->log = nullptr;
    }
}

TEST_F(MemberActionsTest, ControlTextAfterTheColon) {
    struct Case {
        const char* current;
        bool afterColon;
        const char* expected;
    };
    // What is kept runs through the first colon and the spaces behind it: "Size: 12" keeps "Size:
    // ", "Size:12" keeps "Size:". Without a colon, or with the flag off, the whole text is
    // replaced. "Ends:" has nothing after its colon, and the new text is appended.
    const Case cases[] = {
        {"Size: 12", true, "Size: New"}, {"Size:12", true, "Size:New"},
        {"No colon", true, "New"},       {"a: b: c", true, "a: New"},  // only the first colon counts
        {"Size: 12", false, "New"},      {"Ends:", true, "Ends:New"},
    };
    for (const Case& c : cases) {
        VoSmartPtr<VoMenuItem> item(new VoMenuItem());
        item->SetText(c.current, false);
        // Made through the constructor and not read from text, which also checks that it stores
        // the target it is given.
        VoSmartPtr<VoControlTextAction> action(new VoControlTextAction(
            item.Get(), kControlTextPair.type, kControlTextPair.id, "New", c.afterColon));
        EXPECT_EQ(action->GetTarget(), item.Get());
        action->Execute(nullptr, kControlTextPair.type, kControlTextPair.id, nullptr);
        EXPECT_EQ(item->GetText(), c.expected) << c.current;
    }
}

TEST_F(MemberActionsTest, MenuToggleRunTwiceBringsTheTextBack) {
    VoSmartPtr<VoMenuItem> item(new VoMenuItem());
    item->SetText("Show grid", false);
    auto action = ReadAction("VoMenuToggleAction { } \"Hide grid\"");
    action->SetTarget(item.Get());
    action->Execute(nullptr, 1, 1, nullptr);
    EXPECT_EQ(item->GetText(), "Hide grid");
    // The first run puts the old text aside in the item itself, and the second run takes it back
    // from there. The action needs no state of its own to toggle.
    EXPECT_EQ(item->GetSavedText(), "Show grid");
    action->Execute(nullptr, 1, 1, nullptr);
    EXPECT_EQ(item->GetText(), "Show grid");
}

TEST_F(MemberActionsTest, SubviewSearchIsDepthFirstAndSkipsTheTarget) {
    VoSmartPtr<VoView> target(new VoView());
    target->SetID(Id("KID1"));
    VoSmartPtr<VoView> first(new VoView());
    VoSmartPtr<VoView> deep(new VoView());
    deep->SetID(Id("KID1"));
    VoSmartPtr<VoView> second(new VoView());
    second->SetID(Id("KID1"));
    // The tree is target with children first and second, and deep below first. Target, deep and
    // second all carry KID1. Depth first reaches deep before second; a search level by level would
    // hide second instead, and one that included the target would hide the target.
    first->AddSubView(deep);
    target->AddSubView(first);
    target->AddSubView(second);
    auto action = ReadAction("VoShowHideSubviewAction { } KID1");
    action->SetTarget(target.Get());
    VoSmartPtr<VoActionData> no(new VoBoolActionData(false));
    action->Execute(nullptr, 1, 1, no.Get());
    EXPECT_FALSE(deep->IsShownFlag());
    EXPECT_TRUE(second->IsShownFlag());
    EXPECT_TRUE(target->IsShownFlag());
}

// Covers a boolean preference, an integer one and an ID with no preference set here. The view must
// be hidden in all three cases; the preference only decides whether there is a flag to turn off.
TEST_F(MemberActionsTest, HideCheckPrefTurnsOnlyABooleanPreferenceOff) {
    auto* flag = new VoBoolPreferenceObj();
    flag->SetValue(true);
    SetPreference("BPRF", flag);
    SetPreference("IPRF", new VoInt32PreferenceObj());
    VoSmartPtr<VoView> view(new VoView());
    for (const char* pref : {"BPRF", "IPRF", "NONE"}) {
        // Shown again on each pass, since the previous one hid it and the check would otherwise
        // pass without the action doing anything.
        view->Show(false);
        auto action = ReadAction(std::string("VoHideMemberCheckPrefAction { PrefID(") + pref + ") }");
        action->SetTarget(view.Get());
        action->Execute(nullptr, 1, 1, nullptr);
        EXPECT_FALSE(view->IsShownFlag()) << pref;
    }
    // The flag was set to true above, so false here can only come from the action.
    EXPECT_FALSE(flag->GetValue());
}

TEST_F(MemberActionsTest, PrefOnOkSendsRealThenPrefWithAZero) {
    SendRecorder* real = Record(preference_msg::kRelayAgain, "REAL");
    SendRecorder* pref = Record(preference_msg::kChanged, "PREF");
    VoSmartPtr<VoView> view(new VoView());
    auto action = ReadAction("VoPrefOnOKAction { }");
    action->SetTarget(view.Get());
    action->Execute(nullptr, 1, 1, nullptr);
    EXPECT_EQ(Joined(log), "Sent(REAL) Sent(PREF)");
    // Both sends must carry an integer payload. The cast yields null for a missing payload as well
    // as for another kind, so the assertion catches both.
    for (SendRecorder* r : {real, pref}) {
        auto* zero = dynamic_cast<VoInt32ActionData*>(r->last.Get());
        ASSERT_NE(zero, nullptr);
        EXPECT_EQ(zero->GetValue(), 0);
        EXPECT_TRUE(zero->GetUpdate());
    }
}

TEST_F(MemberActionsTest, ChangedWritesOnlyIntoAFlagItWasGiven) {
    VoSmartPtr<VoView> view(new VoView());
    auto action = ReadAction("VoChangedAction { }");
    action->SetTarget(view.Get());
    VoSmartPtr<VoActionData> no(new VoBoolActionData(false));
    // The view's written form stands in for its whole stored state: with no flag location set,
    // running the action must leave it identical.
    const std::string before = Written(*view);
    action->Execute(nullptr, 1, 1, no.Get());
    EXPECT_EQ(Written(*view), before);
    // Starts true so that the false written by the first run can be seen.
    bool changed = true;
    auto* c = dynamic_cast<VoChangedAction*>(action.Get());
    // The action keeps this address and writes through it on each run, so the variable must
    // outlive the runs.
    c->SetFlagLocation(&changed);
    action->Execute(nullptr, 1, 1, no.Get());
    EXPECT_FALSE(changed);
    // A missing payload counts as changed: the flag goes from false back to true.
    action->Execute(nullptr, 1, 1, nullptr);
    EXPECT_TRUE(changed);
}

TEST_F(MemberActionsTest, GetDrawImageAnswersWithTheOffscreen) {
    VoSmartPtr<VoView> view(new VoView());
    view->SetSize(CP_Size(8, 6), false, false);
    auto action = ReadAction("VoGetDrawImageMemberAction { }");
    // Without a target there is no image to hand out, so the answer is null and not an empty
    // payload.
    EXPECT_FALSE(action->GetData(nullptr, 1, 1));
    action->SetTarget(view.Get());
    VoSmartPtr<VoActionData> answer = action->GetData(nullptr, 1, 1);
    auto* image = dynamic_cast<VoImageActionData*>(answer.Get());
    ASSERT_NE(image, nullptr);
    // Compares addresses: the payload refers to the view's own offscreen image, not to a copy.
    EXPECT_EQ(image->GetValue().Get(), view->GetOffscreen());
    EXPECT_TRUE(image->GetUpdate());
}

// --- relays that loop

TEST_F(MemberActionsTest, RelaysConfiguredIntoTheirOwnPairEnd) {
    VoSmartPtr<VoView> view(new VoView());
    // Read into a view's list and registered, as interface files wire them: A relays to B, B back to A,
    // and a string relay and the OK action send into their own pairs.
    VoMemoryStream stream;
    OpenTextStream(
        stream,
        "{ Actions { VoPushPinAction { ActionType(LOOP) ActionID(1) } LOOP 2 "
        "VoPushPinAction { ActionType(LOOP) ActionID(2) } LOOP 1 "
        "VoPushPinSendStringAction { ActionType(STRS) ActionID(1) String(\"x\") SendActionType(STRS) "
        "SendActionID(1) } "
        "VoPrefOnOKAction { ActionType(REAL) ActionID(978) } } }");
    view->ReadFrom(stream);
    // All four must be in the list, or the sends below would end for lack of a relay and prove
    // nothing about loops.
    ASSERT_EQ(view->Actions().size(), 4u);  // reading registered them
    SendRecorder* loop = Record(kRelayA, "LOOP");
    VoActionHandler::Get().SendAction(kRelayA, nullptr);
    // No recorder listens to this pair, so the check is that the send returns. The same holds for
    // the OK action's pair on the next line.
    VoActionHandler::Get().SendAction(kStringRelay, nullptr);
    VoActionHandler::Get().SendAction(preference_msg::kRelayAgain, nullptr);
    // Each relay ran once per outside send: LOOP 1 -> 2 -> 1 (A busy: stops); REAL once.
    EXPECT_EQ(Joined(log), "Sent(LOOP) Sent(LOOP)");
    // The outside send had no payload, and the relays pass that on without making one up.
    EXPECT_EQ(loop->last.Get(), nullptr);
    // The handler still has the four actions registered, and they point at this view, so they are
    // taken off before it goes.
    view->UnregisterActions();
}

TEST_F(MemberActionsTest, TheHandlerDropsSendsNestedDeeperThan64) {
    constexpr VoID kChainType = FourCC("CHAN");
    constexpr VoMessage kChainStart{kChainType, 0};
    constexpr VoMessage kChainLink64{kChainType, 64};
    // A chain of relays, each on (CHAN, i) sending (CHAN, i + 1): the send of (CHAN, 64) would be
    // the 65th nested one.
    std::vector<VoSmartPtr<VoPushPinAction>> chain;
    VoSmartPtr<VoView> view(new VoView());
    // 80 links are more than the limit, so the chain is cut by the handler and not by running out
    // of relays.
    for (int32_t i = 0; i < 80; ++i) {
        VoSmartPtr<VoPushPinAction> pin(new VoPushPinAction());
        pin->SetSendPair(kChainType, static_cast<VoID>(i + 1));
        pin->SetTarget(view.Get());
        VoActionHandler::Get().AddRecipient(VoSmartPtr<VoAction>(pin), this, VoFilePair(kChainType, i));
        // Registered directly and not through Record, so the pair is noted here for TearDown to
        // remove.
        recorders.emplace_back(kChainType, i);
        chain.push_back(pin);
    }
    // Recorders sit on both sides of the limit. The outside send of 0 is the first, so 63 is the
    // 64th and still delivered, while 64 would be the 65th and is dropped.
    Record(VoFilePair(kChainType, 63), "63");
    Record(VoFilePair(kChainType, 64), "64");
    VoActionHandler::Get().SendAction(kChainStart, nullptr);
    EXPECT_EQ(Joined(log), "Sent(63)");
    // The depth is back at zero afterwards.
    log.clear();
    // Sent from outside, the same pair is now the first send. The rest of the chain runs from 64
    // to 80, 17 sends in all, well under the limit. If the depth had not been counted back down,
    // this send would be dropped too.
    VoActionHandler::Get().SendAction(kChainLink64, nullptr);
    EXPECT_EQ(Joined(log), "Sent(64)");
}

}  // namespace
