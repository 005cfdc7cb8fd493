// The control base in a main window: its three skins through injected input, seen on the window's
// surface; the release rule; the interface tint of skins drawn straight into the window; the four text
// and state actions; every streamed member through the text form.
#include <gtest/gtest.h>

#include "ActionRecorder.h"
#include "WindowTestSupport.h"
#include "core/idle/VoIdleList.h"
#include "ui/controls/VoCtrl.h"
#include "ui/controls/VoSetCtrlTextAction.h"

using namespace ui_test;

using ui_test::kBlue;
using ui_test::kRed;
using ui_test::kWhite;

namespace {

// The control's pair in the tests' file.
constexpr VoMessage kControlPair{FourCC("CTXT"), 1};

const PxRgbaBytes kGrey = Rgba(128, 128, 128), kCyan = Rgba(0, 255, 255);

// Fixture for controls inside a real main window. LoadFlatTiles() comes before Shown(), whose
// window names the WHT0 tile, and Add() then puts controls into that window. Since each tile is
// one flat colour, a single surface pixel tells which skin was drawn.
class ControlBaseTest : public WindowFixture {
protected:
    // Flat one-colour tiles: grey normal, blue over, red down, white window; 'RDTY' is red with the
    // load-time tint.
    void LoadFlatTiles() {
        WritePng("Skin/grey.png", *Solid(4, 4, kGrey));
        WritePng("Skin/blue.png", *Solid(4, 4, kBlue));
        WritePng("Skin/red.png", *Solid(4, 4, kRed));
        WritePng("Skin/white.png", *Solid(4, 4, kWhite));
        // Builds one skin entry; only the id, the picture file and the tint letter differ between
        // tiles.
        auto tile = [](const char* id, const char* file, const char* tint) {
            return std::string(id) + " \".\\Skin\\" + file +
                   "\" S S\r\n\tLayers{ } Trim(N) Color{ 0 0 0 0} " + tint + " 85 { }\r\n";
        };
        // RDTY and DWN0 share the red picture and differ only in the tint letter, which lets a
        // test tell tinting at load from tinting at drawing.
        LoadSkinFile("Skin/Flat.iqk", "\r\n" + tile("NRM0", "grey.png", "N") + tile("OVR0", "blue.png", "N") +
                                          tile("DWN0", "red.png", "N") + tile("WHT0", "white.png", "N") +
                                          tile("RDTY", "red.png", "Y") + "Done\r\n");
    }
    // A shown 200 x 120 main window, white.
    VoSmartPtr<VOMainWindow> Shown() {
        VoSmartPtr<VOMainWindow> w = ReadWindow("{ Pos(0,0) Size(200,120) MinWindowSize(10,10) Skin(WHT0) }");
        w->Show(true);
        // Handles the messages that showing the window has queued before a test injects its own
        // input.
        os::testing::PumpMessages();
        return w;
    }
    // A control read from its member block and added to the parent.
    VoCtrl* Add(VoView* parent, const std::string& members) {
        VoMemoryStream stream;
        OpenTextStream(stream, "{ " + members + " }");
        VoSmartPtr<VoCtrl> ctrl(new VoCtrl());
        ctrl->ReadFrom(stream);
        parent->AddSubView(ctrl);
        // The local smart pointer gives up its reference on return, so the control lives on
        // through its parent and the raw pointer is good only as long as the parent keeps it.
        return ctrl.Get();
    }
};

// --- states

TEST_F(ControlBaseTest, EnterPressReleaseLeaveShowOverDownOverNormalAndSendNothing) {
    LoadFlatTiles();
    for (const char* drawType : {"2", "1"}) {  // offscreen; skin straight into the window
        SCOPED_TRACE(drawType);
        VoSmartPtr<VOMainWindow> w = Shown();
        VoCtrl* c =
            Add(w.Get(), std::string("Pos(20,20) Size(100,40) Skin(NRM0) OverSkin(OVR0) DownSkin(DWN0) "
                                     "ActionType(CTRL) ActionID(1) DrawType(") +
                             drawType + ")");
        // The qualified name calls VoView's own Refresh directly, past any override in the window
        // class, and draws the control that was added after the window was shown.
        w->VoView::Refresh(true);
        // Hides the file's pair of the same name: this control is given (CTRL, 1), and the
        // recorder must listen on that.
        constexpr VoMessage kControlPair{FourCC("CTRL"), 1};
        ActionRecorder sent({kControlPair});
        struct Step {
            const char* what;
            std::function<void()> act;
            uint8_t state;
            PxRgbaBytes colour;
        };
        // The steps build on each other: each starts from the state and mouse position the one
        // before left, so they can't be reordered or run alone.
        const Step steps[] = {
            {"start", [] {}, kVoCtrlNormal, kGrey},
            {"enter", [&] { Move(*w, 70, 40); }, kVoCtrlHover, kBlue},
            {"press", [&] { Press(*w, 70, 40, true); }, kVoCtrlPressed, kRed},
            {"release inside", [&] { Press(*w, 70, 40, false); }, kVoCtrlHover, kBlue},
            {"leave", [&] { Move(*w, 180, 100); }, kVoCtrlNormal, kGrey},
        };
        for (const Step& s : steps) {
            s.act();
            EXPECT_EQ(c->GetCtrlState(), s.state) << s.what;
            // Corners and middle of the 100 x 40 control; the window stays white around it.
            for (const auto& [x, y] : {std::pair{20, 20}, {119, 59}, {70, 40}})
                EXPECT_EQ(Surface(*w, x, y), s.colour) << s.what << " at " << x << "," << y;
            // The control covers x 20 to 119 and y 20 to 59, so (119,59) is its last pixel and
            // (120,60) the first one outside.
            EXPECT_EQ(Surface(*w, 120, 60), kWhite) << s.what;
        }
        // A plain control only shows its states. Even with an action pair set, a full press and
        // release inside it sends nothing.
        EXPECT_TRUE(sent.Records().empty());
        ResetToolkitState();  // the view under the mouse would keep this window
    }
}

TEST_F(ControlBaseTest, DraggedOffOrReleasedUnderAnotherCaptureTheControlEndsNormal) {
    LoadFlatTiles();
    VoSmartPtr<VOMainWindow> w = Shown();
    VoCtrl* c = Add(w.Get(), "Pos(20,20) Size(100,40) Skin(NRM0) OverSkin(OVR0) DownSkin(DWN0)");
    Move(*w, 70, 40);
    Press(*w, 70, 40, true);
    c->RequestCapture();  // as buttons do, so the release outside still reaches it
    Move(*w, 180, 100);
    // Capture keeps the mouse input coming but doesn't keep the pressed look: leaving with the
    // button held shows normal, and coming back shows pressed again.
    EXPECT_EQ(c->GetCtrlState(), kVoCtrlNormal);
    Move(*w, 71, 40);  // back in with the button held
    EXPECT_EQ(c->GetCtrlState(), kVoCtrlPressed);
    Move(*w, 180, 100);
    Press(*w, 180, 100, false);
    EXPECT_EQ(c->GetCtrlState(), kVoCtrlNormal);
    // Ends this control's capture so that the second half can give it to another view.
    c->RequestRelease();
    // Released inside while another view holds the window's capture.
    auto* other = new VoView(w.Get(), CP_Rect(150, 0, 200, 20));
    // Drops the reference from new; the parent given to the constructor holds the view from here
    // on, so the pointer stays usable.
    other->Release();
    Move(*w, 70, 40);
    Press(*w, 70, 40, true);
    other->RequestCapture();
    EXPECT_EQ(w->GetCaptureView(), other);
    // Called directly, because an injected release would go to the view that has the capture. The
    // point is in the control's own coordinates: window (70,40) less its position (20,20). The
    // same release without a foreign capture would end in hover.
    c->OnMouseUp(CP_Point(50, 20));
    EXPECT_EQ(c->GetCtrlState(), kVoCtrlNormal);
    other->RequestRelease();
}

// --- the interface tint

TEST_F(ControlBaseTest, SkinsDrawnStraightIntoTheWindowTakeTheTintOnceOnly) {
    // Set before the tiles load, because RDTY takes its tint while loading and would otherwise
    // stay red.
    SetPreference("TinP", Tint("0.5", "1", "0"));
    LoadFlatTiles();
    struct Case {
        const char* members;
        PxRgbaBytes colour;
    };
    // A half turn makes red cyan; a second turn would bring it back.
    const Case cases[] = {
        {"Skin(DWN0) DrawType(1)", kCyan},  // tinted as it is drawn
        {"Skin(RDTY) DrawType(1)", kCyan},  // tinted when it loaded, not again
        {"Skin(DWN0) DrawType(2)", kRed},   // offscreen controls draw without the adjustment
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.members);
        // A new window for each case, so no pixel of the previous control can be read by mistake.
        VoSmartPtr<VOMainWindow> w = Shown();
        Add(w.Get(), std::string("Pos(20,20) Size(100,40) ") + c.members);
        w->VoView::Refresh(true);
        EXPECT_EQ(Surface(*w, 70, 40), c.colour);
    }
}

// --- the four actions

class ControlActionsTest : public ControlBaseTest {
protected:
    // Reads an action from its member block with the pair (CTXT, 1) already in it, the pair Send()
    // uses, so an action added to a view is reached by the next Send().
    template <class A>
    VoSmartPtr<A> Action(const std::string& members = "") {
        VoMemoryStream stream;
        OpenTextStream(stream, "{ ActionType(CTXT) ActionID(1) " + members + " }");
        VoSmartPtr<A> action(new A());
        action->ReadFrom(stream);
        return action;
    }
    // Goes through the global action handler, so every action still attached on this pair gets the
    // data. The sender matters to actions that skip what their target or they themselves sent.
    static void Send(VoActionData* data, void* sender = nullptr) {
        VoActionHandler::Get().SendActionFrom(sender, kControlPair, data);
    }
    // Used as Send(Text("x").Get()): the temporary smart pointer lives until the end of that full
    // statement, which covers the whole send.
    static VoSmartPtr<VoStringActionData> Text(const char* s) {
        return VoSmartPtr<VoStringActionData>(new VoStringActionData(s));
    }
};

TEST_F(ControlActionsTest, TheColonRuleKeepsTheLabelUpToTheColonAndOneSpace) {
    // "Size:  12" has two spaces, of which one is kept, giving "Size: " + "14". "Size 12" has no
    // colon, so the new text replaces all of it, as happens to any label when AfterColon isn't
    // set.
    struct Case {
        const char* label;
        bool afterColon;
        const char* result;
    };
    for (const Case& c :
         {Case{"Size: 12", true, "Size: 14"}, Case{"Size:12", true, "Size:14"}, Case{"Size 12", true, "14"},
          Case{"Size:  12", true, "Size: 14"}, Case{"Size: 12", false, "14"}, Case{"", true, "14"}}) {
        SCOPED_TRACE(c.label);
        VoSmartPtr<VoCtrl> ctrl(new VoCtrl(nullptr, CP_Rect(0, 0, 60, 20)));
        ctrl->SetText(c.label, false);
        VoSmartPtr<VoSetCtrlTextAction> a =
            Action<VoSetCtrlTextAction>(c.afterColon ? "AfterColon(true)" : "");
        ctrl->AddAction(VoSmartPtr<VoActionStreamable>(a));
        Send(Text("14").Get());
        EXPECT_EQ(ctrl->GetText(), c.result);
        // Taken off at the end of each pass, since the next one sends on the same pair and would
        // otherwise reach this action too.
        ctrl->RemoveAction(VoSmartPtr<VoActionStreamable>(a));
    }
}

TEST_F(ControlActionsTest, TextActionsTakeThePayloadOrTheirOwnStringAndSkipTheirTarget) {
    // The action refers to its text by id, so the string has to be in the table before
    // GetOwnText() looks for it.
    Globals().GetStringTable().Add(Id("OWN1"), "Own text");
    VoSmartPtr<VoCtrl> ctrl(new VoCtrl(nullptr, CP_Rect(0, 0, 60, 20)));
    VoSmartPtr<VoSetCtrlTextAction> a = Action<VoSetCtrlTextAction>("MenuNameTextID(OWN1)");
    EXPECT_EQ(a->GetOwnText(), "Own text");
    ctrl->AddAction(VoSmartPtr<VoActionStreamable>(a));
    VoSmartPtr<VoInt32ActionData> number(new VoInt32ActionData(3, true));
    Send(number.Get());  // not a string: the own text
    EXPECT_EQ(ctrl->GetText(), "Own text");
    Send(Text("From target").Get(), ctrl.Get());  // the target itself sent it
    Send(Text("From itself").Get(), a.Get());
    // Neither send changed the text: the action ignores data whose sender is its target control or
    // the action itself.
    EXPECT_EQ(ctrl->GetText(), "Own text");
    // A string payload from anyone else wins over the action's own text.
    Send(Text("Sent").Get());
    EXPECT_EQ(ctrl->GetText(), "Sent");
    ctrl->RemoveAction(VoSmartPtr<VoActionStreamable>(a));
    // A target that is no control is left alone.
    VoSmartPtr<VoView> plain(new VoView(nullptr, CP_Rect(0, 0, 10, 10)));
    VoSmartPtr<VoSetCtrlTextAction> b = Action<VoSetCtrlTextAction>();
    plain->AddAction(VoSmartPtr<VoActionStreamable>(b));
    // There is nothing to compare here; the test passes if the send gets through a target that has
    // no text to set.
    Send(Text("x").Get());
    plain->RemoveAction(VoSmartPtr<VoActionStreamable>(b));
}

TEST_F(ControlActionsTest, SetControlTextNeedsAStringAndNormalResetsTheState) {
    VoSmartPtr<VoCtrl> ctrl(new VoCtrl(nullptr, CP_Rect(0, 0, 60, 20)));
    ctrl->SetText("Before", false);
    VoSmartPtr<VoSetControlTextAction> set = Action<VoSetControlTextAction>();
    ctrl->AddAction(VoSmartPtr<VoActionStreamable>(set));
    VoSmartPtr<VoInt32ActionData> number(new VoInt32ActionData(3, true));
    // Unlike VoSetCtrlTextAction, which falls back to its own string, this action leaves the text
    // alone when the payload isn't a string.
    Send(number.Get());
    EXPECT_EQ(ctrl->GetText(), "Before");
    Send(Text("After").Get());
    EXPECT_EQ(ctrl->GetText(), "After");
    ctrl->RemoveAction(VoSmartPtr<VoActionStreamable>(set));
    VoSmartPtr<VoSetCtrlNormalAction> normal = Action<VoSetCtrlNormalAction>();
    ctrl->AddAction(VoSmartPtr<VoActionStreamable>(normal));
    ctrl->SetCtrlState(kVoCtrlPressed);
    // The reset to normal needs no payload, so null data is a valid trigger.
    Send(nullptr);
    EXPECT_EQ(ctrl->GetCtrlState(), kVoCtrlNormal);
    ctrl->RemoveAction(VoSmartPtr<VoActionStreamable>(normal));
}

TEST_F(ControlActionsTest, TheNoRedrawFormInvalidatesTheParentFromTheNextIdlePass) {
    // Counts the calls to InvalidateAll and doesn't pass them on, so the test sees exactly how
    // often the action asks for a redraw.
    struct Parent : VoView {
        Parent() : VoView(nullptr, CP_Rect(0, 0, 100, 50)) {}
        void InvalidateAll() override { ++invalidations; }
        int invalidations = 0;
    };
    VoSmartPtr<Parent> parent(new Parent());
    auto* ctrl = new VoCtrl(parent.Get(), CP_Rect(0, 0, 60, 20));
    ctrl->Release();
    VoSmartPtr<VoSetCtrlTextNoRedrawAction> a = Action<VoSetCtrlTextNoRedrawAction>();
    ctrl->AddAction(VoSmartPtr<VoActionStreamable>(a));
    Send(Text("Later").Get());
    EXPECT_EQ(ctrl->GetText(), "Later");
    // The text has changed at once, but the redraw request waits: the count is 0 straight after
    // the send, and 1 once the clock has moved on 100 ticks and an idle pass has run.
    EXPECT_EQ(parent->invalidations, 0);
    os::testing::AdvanceTickCount(100);
    RunIdlePass();
    EXPECT_EQ(parent->invalidations, 1);
    // Detached before the control and its parent go out of scope.
    ctrl->RemoveAction(VoSmartPtr<VoActionStreamable>(a));
}

// --- streaming

TEST_F(ControlBaseTest, EveryMemberRoundTripsThroughTheTextForm) {
    const std::string members =
        "Size(60,20) Font(\"Courier\") Face(2) TextSize(11.5) Tracking(3) TextColor(1,0,0,1) Orient(V) "
        "OverSkin(OVR0) DownSkin(DWN0) TextID(LBL1) RenderText(true) Justify(2) TextInset(4,5) "
        "AntiAlias(0.7) "
        "TextEnd(6) LeftTextEnd(7) OverTextColor(0,1,0,1) UseOverTextColor(true)";
    VoMemoryStream in;
    OpenTextStream(in, "{ " + members + " }");
    VoSmartPtr<VoCtrl> ctrl(new VoCtrl());
    ctrl->ReadFrom(in);
    const std::string text = Written(*ctrl);
    VoMemoryStream again;
    // Starts at the brace because ReadFrom is given only the member block, as in the first read;
    // whatever Written() puts before it is cut off.
    OpenTextStream(again, text.substr(text.find('{')));
    VoSmartPtr<VoCtrl> back(new VoCtrl());
    back->ReadFrom(again);
    // Equal texts show that nothing is lost between writing and reading back. A member missed by
    // the very first read would be absent from both texts, so the checks below compare values with
    // the original block.
    EXPECT_EQ(Written(*back), text);
    const VoTextStyle style = back->GetTextStyle();
    EXPECT_EQ(style.face, "Courier");
    EXPECT_EQ(style.faceFlags, 2);
    EXPECT_FLOAT_EQ(style.size, 11.5f);
    EXPECT_EQ(style.tracking, 3);
    EXPECT_EQ(style.orientation, 'V');
    // A colour part of 1 in the text form is the full 16-bit value, 65535.
    EXPECT_EQ(back->GetTextColor(), PxRgba64(65535, 0, 0, 65535));
    EXPECT_EQ(back->GetOverSkin().Get()[0].GetTileID(), Id("OVR0"));
    EXPECT_EQ(back->GetDownSkin().Get()[0].GetTileID(), Id("DWN0"));
    EXPECT_EQ(back->GetTextID(), Id("LBL1"));
    EXPECT_EQ(back->GetJustify(), 2);
    EXPECT_EQ(back->GetTextInset(), VoPoint(4, 5));
    EXPECT_FLOAT_EQ(back->GetAntiAlias(), 0.7f);
    // These members are looked for in the written text instead of through getters.
    for (const char* key : {"TextEnd(6)", "LeftTextEnd(7)", "UseOverTextColor", "OverTextColor"})
        EXPECT_NE(text.find(key), std::string::npos) << key << " in " << text;
}

}  // namespace
