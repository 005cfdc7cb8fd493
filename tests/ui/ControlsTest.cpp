// The control base, the push button and included layouts: states driven by injected input, the label
// layout, streaming (legacy included), copying; include, match-include and cluster views over files.
#include <gtest/gtest.h>

#include "UiTestHost.h"
#include "UiTestSupport.h"
#include "support/ActionSpy.h"
#include "ui/canvas/VOCanvas.h"
#include "ui/controls/VoCtrl.h"
#include "ui/controls/VoIncludeView.h"
#include "ui/menus/VoClusterView.h"

using ui_test::Id;
using ui_test::VoTestHostWindow;

namespace {

// The action control's pair in the tests' file.
constexpr VoMessage kActionCtrlPair{FourCC("BUTN"), 7};

// Measures every text as 40 x 10 and records what it is asked to draw.
class VoRecordingCanvas : public VOCanvas {
public:
    // The target is the image a plain VOCanvas would draw on. The tests hand in the control's own
    // offscreen image, and the two overrides below take over measuring and drawing of text.
    explicit VoRecordingCanvas(VoImage* target) : VOCanvas(target, nullptr) {}
    // A fixed size, whatever the text and style, keeps the expected label positions free of the
    // fonts on the machine, so they can be worked out by hand.
    void MeasureCString(const char*, VoRect& result, const VoTextStyle&, uint8_t, int32_t) override {
        result = VoRect(0, 0, 40, 10);
    }
    // Nothing reaches the image: the arguments are kept for the test to inspect, and a second call
    // overwrites those of the first. The style and the last flag are not recorded.
    void DrawText(const VoRect& clip, const VoString& text, const VoPoint& topLeft, const PxRgba64& color,
                  const VoTextStyle&, float antiAlias, bool) override {
        drawn = text;
        at = topLeft;
        // The parameters clip and antiAlias hide the fields of the same name, so without "this->"
        // these lines would assign the parameters to themselves.
        this->clip = clip;
        colour = color;
        this->antiAlias = antiAlias;
    }
    VoString drawn;
    VoPoint at;
    VoRect clip;
    PxRgba64 colour;
    float antiAlias = 0;
};

// Counts its rebuilds.
class VoCountingCtrl : public VoCtrl {
public:
    VoCountingCtrl(VoView* parent, const CP_Rect& frame) : VoCtrl(parent, frame) {}
    // Counts first, then lets the base redraw, so the control under test still behaves like a
    // plain VoCtrl.
    void Redraw() override {
        ++redraws;
        VoCtrl::Redraw();
    }
    int redraws = 0;
};

// Gives everything in the stream, including whatever OpenTextStream puts before the object. A
// caller that wants to read the object back has to cut the text at its first brace. The length is
// passed explicitly because the stream's bytes need not end in a zero.
std::string Written(VoStreamable& object, float version = 1.31f) {
    VoMemoryStream stream;
    ui_test::OpenTextStream(stream, "", version);
    object.WriteTo(stream);
    return std::string(reinterpret_cast<const char*>(stream.Data()), stream.GetLength());
}

class ControlsTest : public ui_test::HostFixture {
protected:
    // An object read from the interface text into the given object.
    template <class T>
    VoSmartPtr<T> Read(const std::string& body, float version = 1.31f) {
        // ReadFrom is called on an object that already exists, so the body starts with the
        // object's contents and not with its class name: "{ ... }" at 1.31, the bare positional
        // fields in the older versions used below.
        VoMemoryStream stream;
        ui_test::OpenTextStream(stream, body, version);
        VoSmartPtr<T> object(new T());
        object->ReadFrom(stream);
        return object;
    }
    // An interface file below the base folder.
    void WriteLayout(const std::string& relative, const std::string& root) {
        // Unlike the body given to Read, the root has to name its class, since the loader creates
        // the view from the file. The version is fixed at 1.31, so a legacy stream in these tests
        // still includes a current layout.
        temp.WriteFile(relative, "IQUI \"layout\" Version(1.31)\r\n" + root + "\r\nEND\r\n");
    }
};

TEST_F(ControlsTest, StatesFollowTheMouse) {
    // The control covers (10, 10) to (60, 40) of the host, so (20, 20) is inside it, while (100,
    // 80) and (150, 80) are outside.
    VoSmartPtr<VoCountingCtrl> ctrl(new VoCountingCtrl(host.Get(), CP_Rect(10, 10, 60, 40)));
    host->Move(20, 20);
    EXPECT_EQ(ctrl->GetCtrlState(), kVoCtrlHover);
    // No "OverSkin" and no hover colour: entering redraws nothing.
    EXPECT_EQ(ctrl->redraws, 0);
    // True presses the button and false releases it. The press is remembered while the pointer is
    // away, which is why coming back below gives pressed and not hover.
    host->Press(20, 20, true);
    EXPECT_EQ(ctrl->GetCtrlState(), kVoCtrlPressed);
    host->Move(100, 80);  // dragged out
    EXPECT_EQ(ctrl->GetCtrlState(), kVoCtrlNormal);
    host->Move(21, 20);  // and back in with the button held
    EXPECT_EQ(ctrl->GetCtrlState(), kVoCtrlPressed);
    host->Press(21, 20, false);
    EXPECT_EQ(ctrl->GetCtrlState(), kVoCtrlHover);
    host->Move(150, 80);
    EXPECT_EQ(ctrl->GetCtrlState(), kVoCtrlNormal);
    // Released inside while another view holds the capture: normal.
    VoSmartPtr<VoView> other(new VoView(host.Get(), CP_Rect(100, 10, 150, 40)));
    // The handlers are called directly, with points in the control's own coordinates. The press
    // comes before the other view takes the capture, so that only the release meets a foreign
    // capture.
    ctrl->OnMouseDown(CP_Point(5, 5));
    other->RequestCapture();
    ctrl->OnMouseUp(CP_Point(5, 5));
    EXPECT_EQ(ctrl->GetCtrlState(), kVoCtrlNormal);
    // Given back so that the next case starts without a foreign capture, which would again force
    // the state to normal.
    other->RequestRelease();
    // The control's own capture counts as none.
    ctrl->OnMouseDown(CP_Point(5, 5));
    ctrl->RequestCapture();
    ctrl->OnMouseUp(CP_Point(5, 5));
    EXPECT_EQ(ctrl->GetCtrlState(), kVoCtrlHover);
    ctrl->RequestRelease();
    // Without a window there is nobody to ask: normal.
    VoSmartPtr<VoCtrl> loose(new VoCtrl(nullptr, CP_Rect(0, 0, 20, 20)));
    loose->OnMouseDown(CP_Point(5, 5));
    loose->OnMouseUp(CP_Point(5, 5));
    EXPECT_EQ(loose->GetCtrlState(), kVoCtrlNormal);
}

TEST_F(ControlsTest, ReleaseIsReportedToTheParent) {
    struct VoParent : VoView {
        VoParent(VoView* p) : VoView(p, CP_Rect(0, 0, 100, 100)) {}
        // Keeps the report and does not pass it on to VoView, so the fields hold exactly what the
        // control sent.
        void ChildMouseUp(const CP_Point& p, VoView* child) override {
            at = p;
            from = child;
        }
        CP_Point at;
        VoView* from = nullptr;
    };
    VoSmartPtr<VoParent> parent(new VoParent(host.Get()));
    VoSmartPtr<VoCtrl> ctrl(new VoCtrl(parent, CP_Rect(10, 20, 40, 40)));
    ctrl->OnMouseDown(CP_Point(3, 4));
    ctrl->OnMouseUp(CP_Point(3, 4));
    EXPECT_FALSE(ctrl->IsMouseDown());
    EXPECT_EQ(parent->from, ctrl);
    // The parent gets the point in its own coordinates: (3, 4) in the control plus the control's
    // position (10, 20) gives (13, 24).
    EXPECT_EQ(parent->at, CP_Point(13, 24));
}

// With a text 40 wide, justify 0 starts at 2 * 5 = 10, justify 1 at 99 - 40 + 5 = 64 and justify 2
// at 49 - 20 = 29. For these three the top is 14 - 5 plus the vertical inset: 11 for an inset of
// 2, 9 for none. Justify 3 takes the inset itself as the position.
TEST_F(ControlsTest, LabelLayoutByJustification) {
    struct Case {
        uint8_t justify;
        VoPoint inset;
        // In these cases leftEnd moves the text when the inset is smaller: inset 3 with leftEnd 8
        // starts at 3 + 8 = 11, while inset 8 stays at 8. textEnd cuts the clip on the right, 99 -
        // 10 = 89, and leaves the start of the label at 64.
        int32_t leftEnd, textEnd;
        VoPoint at;
        int32_t clipRight;
    } cases[] = {
        // A 100 x 30 control: W 99, H 29, centre (49, 14); the text is 40 x 10.
        {0, {5, 2}, 0, 0, {10, 11}, 99},  // the horizontal inset counts twice
        {1, {5, 2}, 0, 0, {64, 11}, 99}, {2, {0, 0}, 0, 0, {29, 9}, 99},
        {3, {5, 2}, 0, 0, {5, 2}, 99},   // no centring
        {3, {3, 0}, 8, 0, {11, 0}, 99},  // added, not assigned
        {3, {8, 0}, 8, 0, {8, 0}, 99},   {1, {5, 2}, 0, 10, {64, 11}, 89},
    };
    for (const Case& c : cases) {
        VoSmartPtr<VoCtrl> ctrl =
            Read<VoCtrl>("{ Size(100,30) Justify(" + std::to_string(c.justify) + ") TextInset(" +
                         std::to_string(c.inset.x) + "," + std::to_string(c.inset.y) + ") LeftTextEnd(" +
                         std::to_string(c.leftEnd) + ") TextEnd(" + std::to_string(c.textEnd) + ") }");
        ctrl->SetText("Label", false);
        VoRecordingCanvas canvas(ctrl->GetOffscreen());
        ctrl->DrawText(canvas, ctrl->GetLocalBounds());
        EXPECT_EQ(canvas.at, c.at) << int(c.justify) << " " << c.inset.x;
        EXPECT_EQ(canvas.clip.right, c.clipRight);
        // No case sets "AntiAlias", so 0.3 is the control's default.
        EXPECT_FLOAT_EQ(canvas.antiAlias, 0.3f);
    }
}

TEST_F(ControlsTest, HoverColourOnlyWhileHovered) {
    VoSmartPtr<VoCtrl> ctrl =
        Read<VoCtrl>("{ Size(100,30) TextColor(0,0,0,1) OverTextColor(1,0,0,1) UseOverTextColor(true) }");
    ctrl->SetText("Label", false);
    // Indexed by the state number: state 1, the hovered one, takes OverTextColor and the other two
    // keep TextColor. A component of 1 in the text becomes 65535.
    const PxRgba64 expected[] = {PxRgba64(0, 0, 0, 65535), PxRgba64(65535, 0, 0, 65535),
                                 PxRgba64(0, 0, 0, 65535)};
    for (uint8_t state = 0; state < 3; ++state) {
        ctrl->SetCtrlState(state);
        // A new canvas for each state, so a colour recorded for the previous state cannot satisfy
        // the check.
        VoRecordingCanvas canvas(ctrl->GetOffscreen());
        ctrl->DrawText(canvas, ctrl->GetLocalBounds());
        EXPECT_EQ(canvas.colour, expected[state]) << int(state);
    }
    // An empty text draws nothing.
    ctrl->SetText("", false);
    VoRecordingCanvas canvas(ctrl->GetOffscreen());
    ctrl->DrawText(canvas, ctrl->GetLocalBounds());
    EXPECT_TRUE(canvas.drawn.empty());
}

TEST_F(ControlsTest, TextComesFromTheStringTableAndStreamsByKey) {
    // Added before the control is read, so the key is already known when its text is looked up.
    Globals().GetStringTable().Add(Id("HELO"), "Hello");
    VoSmartPtr<VoCtrl> ctrl = Read<VoCtrl>("{ Size(50,20) TextID(HELO) Font(\"Courier\") TextSize(11) }");
    EXPECT_EQ(ctrl->GetText(), "Hello");
    EXPECT_EQ(ctrl->GetTextStyle().face, "Courier");
    EXPECT_FLOAT_EQ(ctrl->GetTextStyle().size, 11.0f);
    const char* order[] = {
        "Font",      "Face",     "TextSize",    "Tracking",      "TextColor",       "Orient",
        "OverSkin",  "DownSkin", "TextID",      "RenderText",    "Justify",         "TextInset",
        "AntiAlias", "TextEnd",  "LeftTextEnd", "OverTextColor", "UseOverTextColor"};
    const auto& members = ctrl->Members();
    // Both sizes are unsigned: with fewer members than names the subtraction below would wrap
    // around and the loop would index far outside the list.
    ASSERT_GE(members.size(), std::size(order));
    // The inherited members come first, so the control's own 17 are compared from the end of the
    // list. A member added, removed or moved in that tail needs the same change in the names
    // above.
    const size_t first = members.size() - std::size(order);
    for (size_t i = 0; i < std::size(order); ++i)
        EXPECT_EQ(members[first + i]->Name(), order[i]);
    // Round trip through the text form.
    const std::string text = Written(*ctrl);
    // Cut at the first brace because Read expects the object's contents without what precedes
    // them.
    VoSmartPtr<VoCtrl> back = Read<VoCtrl>(text.substr(text.find('{')));
    EXPECT_EQ(back->GetText(), "Hello");
    EXPECT_EQ(back->GetTextStyle().face, "Courier");
}

TEST_F(ControlsTest, ControlWithoutLabelWritesTheNarrowFaceOnly) {
    // The face and size given here are there to be ignored: without a label the style comes out as
    // Arial Narrow at 9, not Courier at 14.
    VoSmartPtr<VoCtrl> ctrl =
        Read<VoCtrl>("{ Size(50,20) RenderText(false) Font(\"Courier\") TextSize(14) }");
    const std::string text = Written(*ctrl);
    EXPECT_NE(text.find("Arial Narrow"), std::string::npos) << text;
    for (const char* key : {"TextSize", "Face(", "Tracking", "TextColor", "Orient"})
        EXPECT_EQ(text.find(key), std::string::npos) << key << " in " << text;
    EXPECT_EQ(ctrl->GetTextStyle().face, "Arial Narrow");
    EXPECT_FLOAT_EQ(ctrl->GetTextStyle().size, 9.0f);
}

TEST_F(ControlsTest, LegacyBlockByVersion) {
    // The view's positional fields (no children, no behaviours), then the control's block.
    const std::string view =
        "Skin{ } Mask{ } 1 0 false true true CTRL 0 0 60 20 0 0 100 0 0 0 0 ClickMask{ } 2 0 0 ";
    // Positional, so order is everything. As the checks show, the text comes first, then four
    // colour components; in "1 2 3 4" the 2 is the justification and 3 4 the inset; "Courier" 12 1
    // are face, size and face flags.
    const std::string control = "Over{ } Down{ } \"Old\" 1.0 0.5 0.0 1.0 1 2 3 4 \"Courier\" 12 1 0.5 ";
    VoSmartPtr<VoCtrl> at95 = Read<VoCtrl>(view + control + "END", 0.95f);
    EXPECT_EQ(at95->GetText(), "Old");
    // Components are scaled by 65535 and truncated: 0.5 gives 32767.5 and so 32767.
    EXPECT_EQ(at95->GetTextColor(), PxRgba64(65535, 32767, 0, 65535));
    EXPECT_EQ(at95->GetJustify(), 2);
    EXPECT_EQ(at95->GetTextInset(), VoPoint(3, 4));
    const VoTextStyle style = at95->GetTextStyle();
    EXPECT_EQ(style.face, "Courier");
    EXPECT_FLOAT_EQ(style.size, 12.0f);
    EXPECT_EQ(style.faceFlags, 1);
    // Tracking and orientation keep their defaults before 0.97.
    EXPECT_EQ(style.tracking, 0);
    EXPECT_EQ(style.orientation, kVoTextHorizontal);
    // From 0.97 two more fields follow the block. The tracking 3.9 is truncated to 3, and V is
    // kept as the orientation character. They are left out of the 0.95 stream, whose reader does
    // not expect them.
    VoSmartPtr<VoCtrl> at97 = Read<VoCtrl>(view + control + "3.9 V END", 0.97f);
    EXPECT_EQ(at97->GetTextStyle().tracking, 3);
    EXPECT_EQ(at97->GetTextStyle().orientation, 'V');
}

TEST_F(ControlsTest, CloneCopiesTheControlFields) {
    VoSmartPtr<VoCtrl> ctrl =
        Read<VoCtrl>("{ Size(50,20) Justify(2) TextInset(4,5) OverSkin(OVR1) TextEnd(3) }");
    ctrl->SetText("Copied", false);
    ctrl->SetCtrlState(kVoCtrlHover);
    VoSmartPtr<VoView> copy(ctrl->Clone());
    // Clone returns the base type, so the cast also proves that the copy is a control and not just
    // a view.
    auto* c = dynamic_cast<VoCtrl*>(copy.Get());
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->GetText(), "Copied");
    EXPECT_EQ(c->GetJustify(), 2);
    EXPECT_EQ(c->GetTextInset(), VoPoint(4, 5));
    // The momentary state is copied along with the streamed fields, so a clone of a hovered
    // control starts out hovered.
    EXPECT_EQ(c->GetCtrlState(), kVoCtrlHover);
    EXPECT_EQ(c->GetOverSkin().Get().Size(), 1u);
    EXPECT_EQ(c->GetSize(), VoPoint(50, 20));
}

TEST_F(ControlsTest, PushButtonSendsOnAReleaseOverIt) {
    ActionSpy spy;
    // The pair must match the ActionType and ActionID in the text below, or the spy would see
    // nothing in either half of the test.
    spy.Watch(kActionCtrlPair);
    VoSmartPtr<VoActionCtrl> button =
        Read<VoActionCtrl>("{ Pos(10,10) Size(50,30) ActionType(BUTN) ActionID(7) }");
    host->AddSubView(button);
    host->Press(20, 20, true);
    // The capture is what brings the release at (150, 80) to the button although the pointer has
    // left it. Sending also needs the pointer inside, so that release gives up the capture without
    // an action.
    EXPECT_EQ(host->Capture(), button.Get());
    host->Press(150, 80, false);  // released outside: captured, but not inside
    EXPECT_EQ(host->Capture(), nullptr);
    EXPECT_TRUE(spy.seen.empty());
    // Puts two seconds of the test clock between the abandoned press and the click that has to
    // send.
    os::testing::AdvanceTickCount(2000);
    host->Click(20, 20);
    ASSERT_EQ(spy.seen.size(), 1u);
    EXPECT_EQ(spy.seen[0].sender, button.Get());
    auto* data = dynamic_cast<VoInt32ActionData*>(spy.seen[0].data.Get());
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->GetValue(), 0);
}

TEST_F(ControlsTest, IncludeViewReadsItsFileAndWritesItselfOnly) {
    WriteLayout("Styles/Part.iqu", "VoView { Size(120,40) PaneID(PART) }");
    VoSmartPtr<VoIncludeView> include =
        Read<VoIncludeView>("{ Size(10,10) Include(\".\\\\Styles\\\\Part.iqu\") }");
    ASSERT_EQ(include->CountSubViews(), 1u);
    EXPECT_EQ(include->GetIncludedView()->GetID(), Id("PART"));
    // Writing drops the loaded view from the include itself, as the count below shows, so whatever
    // concerns the child has to be checked before this call.
    const std::string text = Written(*include);
    EXPECT_EQ(text.find("PART"), std::string::npos) << text;
    EXPECT_EQ(include->CountSubViews(), 0u);
    VoSmartPtr<VoIncludeView> empty = Read<VoIncludeView>("{ Size(10,10) }");
    EXPECT_EQ(empty->CountSubViews(), 0u);
    // A path to a file that does not exist leaves the include usable but childless, the same as
    // giving no path.
    VoSmartPtr<VoIncludeView> missing = Read<VoIncludeView>("{ Include(\".\\\\Styles\\\\None.iqu\") }");
    EXPECT_EQ(missing->CountSubViews(), 0u);
    EXPECT_EQ(missing->GetIncludedView(), nullptr);
}

TEST_F(ControlsTest, AFileIncludingItselfStopsAtTheNestingCap) {
    for (const char* first : {"Self", "Ping"}) {
        SCOPED_TRACE(first);
        // Self includes itself; Ping includes Pong, which includes Ping.
        WriteLayout("Styles/Self.iqu", "VoIncludeView { Size(5,5) Include(\".\\\\Styles\\\\Self.iqu\") }");
        WriteLayout("Styles/Ping.iqu", "VoIncludeView { Size(5,5) Include(\".\\\\Styles\\\\Pong.iqu\") }");
        WriteLayout("Styles/Pong.iqu", "VoIncludeView { Size(5,5) Include(\".\\\\Styles\\\\Ping.iqu\") }");
        VoSmartPtr<VoIncludeView> top =
            Read<VoIncludeView>(std::string("{ Size(10,10) Include(\".\\\\Styles\\\\") + first + ".iqu\") }");
        // Counts the views loaded below the top one, which is itself not counted. Every include in
        // the chain has one child, the next include, until the cap leaves the innermost without
        // any.
        int levels = 0;
        const VoView* v = top.Get();
        while (v->CountSubViews() == 1) {
            v = v->SubViews().front().Get();
            ++levels;
        }
        EXPECT_EQ(levels, VoIncludeView::kMaxIncludeDepth);
        // The loop would also stop at a view with several children, so this makes sure that it
        // ended at an empty one.
        EXPECT_EQ(v->CountSubViews(), 0u);  // the innermost include has no child
        // The cap is for one reading: the next file reads fully again.
        WriteLayout("Styles/Part.iqu", "VoView { Size(120,40) }");
        VoSmartPtr<VoIncludeView> part = Read<VoIncludeView>("{ Include(\".\\\\Styles\\\\Part.iqu\") }");
        EXPECT_EQ(part->CountSubViews(), 1u);
    }
}

TEST_F(ControlsTest, MatchIncludeViewTakesTheIncludedSize) {
    WriteLayout("Styles/Part.iqu", "VoView { Size(30,20) }");
    VoSmartPtr<VoMatchIncludeView> match =
        Read<VoMatchIncludeView>("{ Size(10,10) Include(\".\\\\Styles\\\\Part.iqu\") }");
    VoView* included = match->GetIncludedView();
    ASSERT_NE(included, nullptr);
    // A second child that did not come from the file. Its resize must leave the parent alone, as
    // only the included view's size is followed.
    VoSmartPtr<VoView> other(new VoView(match.Get(), CP_Rect(0, 0, 5, 5)));
    other->SetSize(CP_Size{7, 7}, false, false);
    // Still 10 x 10 although the file's view is 30 x 20: reading does not take over the size, a
    // later resize of the included view does.
    EXPECT_EQ(match->GetSize(), VoPoint(10, 10));
    included->SetSize(CP_Size{120, 40}, false, false);
    EXPECT_EQ(match->GetSize(), VoPoint(120, 40));
}

TEST_F(ControlsTest, ClusterDefinesItsVariablesForTheIncludedFile) {
    WriteLayout("Styles/Row.iqu",
                "VoView { Size(#Width,Height) PaneID(#Pane) SubViews { VoIncludeView { Include(#Nope) } } }");
    VoSmartPtr<VoClusterView> cluster = Read<VoClusterView>(
        "{ Size(10,10) Include(\".\\\\Styles\\\\Row.iqu\") "
        "Variables { Width(120) Height(30) Pane(ROWA) Pane(ROWB) } }");
    ASSERT_EQ(cluster->CountSubViews(), 1u);
    // Reached through the children because GetIncludedView gives null for a cluster.
    VoView* row = cluster->SubViews().front().Get();
    EXPECT_EQ(row->GetSize(), VoPoint(120, 30));  // "#Width" and the bare "Height" alike
    EXPECT_EQ(row->GetID(), Id("ROWA"));          // the first definition wins
    auto* inner = dynamic_cast<VoIncludeView*>(row->SubViews().front().Get());
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->GetIncludePath(), "#Nope");  // an undefined name stays as it is
    // The cluster keeps its own size and does not record the loaded view.
    EXPECT_EQ(cluster->GetSize(), VoPoint(10, 10));
    EXPECT_EQ(cluster->GetIncludedView(), nullptr);
    // Written: the variables, not the loaded views.
    const std::string text = Written(*cluster);
    EXPECT_NE(text.find("Width"), std::string::npos) << text;
    EXPECT_EQ(text.find("ROWA)"), text.rfind("ROWA)")) << text;  // once, in the variables
    EXPECT_EQ(text.find("SubViews"), std::string::npos) << text;
    EXPECT_EQ(cluster->CountSubViews(), 0u);
    // The defines belong to the included file's stream only.
    VoSmartPtr<VoView> outside = Read<VoView>("{ Size(Width,5) }");
    EXPECT_NE(outside->GetSize().x, 120);
}

TEST_F(ControlsTest, ClusterLegacyStreamAndMissingFile) {
    WriteLayout("Styles/Row.iqu", "VoView { Size(#W,5) }");
    const std::string view =
        "Skin{ } Mask{ } 1 0 false true true CLUS 0 0 10 10 0 0 100 0 0 0 0 ClickMask{ } 2 0 0 ";
    // After the path comes the number of variables, here 0. The file is loaded all the same, with
    // its "#W" left undefined.
    VoSmartPtr<VoClusterView> none = Read<VoClusterView>(view + "\".\\\\Styles\\\\Row.iqu\" 0 END", 0.95f);
    EXPECT_TRUE(none->Variables().empty());
    EXPECT_EQ(none->CountSubViews(), 1u);
    // Two variables as name and value strings: W is 77 and X is 1. The file uses W, which gives
    // the size (77, 5); X is not used there but still counts among the cluster's variables.
    VoSmartPtr<VoClusterView> two =
        Read<VoClusterView>(view + "\".\\\\Styles\\\\Row.iqu\" 2 \"W\" \"77\" \"X\" \"1\" END", 0.95f);
    ASSERT_EQ(two->Variables().size(), 2u);
    ASSERT_EQ(two->CountSubViews(), 1u);
    EXPECT_EQ(two->SubViews().front()->GetSize(), VoPoint(77, 5));
    VoSmartPtr<VoClusterView> missing = Read<VoClusterView>("{ Include(\".\\\\Styles\\\\Gone.iqu\") }");
    EXPECT_EQ(missing->CountSubViews(), 0u);
}

TEST_F(ControlsTest, OlderStreamsGiveTheIncludePathAfterTheViewsFields) {
    WriteLayout("Styles/Part.iqu", "VoView { Size(120,40) PaneID(PART) }");
    const std::string view =
        "Skin{ } Mask{ } 1 0 false true true INCL 0 0 10 10 0 0 100 0 0 0 0 ClickMask{ } 2 0 0 ";
    // At 0.95 the path is a bare string after the view's fields. The source's double backslashes
    // put single ones in the stream, and the path comes back with just those.
    VoSmartPtr<VoIncludeView> include = Read<VoIncludeView>(view + "\".\\Styles\\Part.iqu\" END", 0.95f);
    EXPECT_EQ(include->GetIncludePath(), ".\\Styles\\Part.iqu");
    ASSERT_EQ(include->CountSubViews(), 1u);
    EXPECT_EQ(include->GetIncludedView()->GetID(), Id("PART"));
    // Written at 0.95 the path follows the view's part, and the included layout is left out.
    const std::string text = Written(*include, 0.95f);
    // Searching for the end of the view's part and the path as one string checks that nothing
    // stands between them. The path is written under its name, Include, though it was read without
    // one.
    EXPECT_NE(text.find("ClickMask{} 2 0 0 Include(\".\\Styles\\Part.iqu\")"), std::string::npos) << text;
    EXPECT_EQ(text.find("PART"), std::string::npos) << text;
}

}  // namespace
