// Check boxes and radio groups through injected clicks: flips and payloads, silent payloads and data
// answers, the tiles drawn per state (window pixels), the label colour, the set actions, streaming.
#include <gtest/gtest.h>

#include "ButtonTestSupport.h"
#include "core/actions/VoActionIDActionData.h"
#include "support/ActionSpy.h"
#include "ui/controls/buttons/VoCheckbox.h"
#include "ui/controls/buttons/VoCheckboxActions.h"
#include "ui/controls/buttons/VoRadioButtons.h"

using ui_test::Id;
using ui_test::Rgba;

using ui_test::kBlue;
using ui_test::kGreen;
using ui_test::kMagenta;
using ui_test::kRed;
using ui_test::kYellow;

namespace {

// The pairs of the boxes A, B and C (as their files name them), a pair a box answers on, the pair of
// their radio group, and a pair of another type with box A's id.
constexpr VoMessage kBoxA{FourCC("CHKB"), 1};
// The ids match the Val that the group helper gives its boxes, so a send from B reads as id 2 with
// value 2.
constexpr VoMessage kBoxB{FourCC("CHKB"), 2};
constexpr VoMessage kBoxC{FourCC("CHKB"), 3};
// Belongs to no box as its own pair. A box answers on it only through an action that listens
// there.
constexpr VoMessage kAskedPair{FourCC("ASKB"), 9};
constexpr VoMessage kGroupPair{FourCC("CHKB"), 50};
// Serves to show that an id alone is not enough to pick a box: the type has to match too.
constexpr VoMessage kOtherTypeA{FourCC("OTHR"), 1};

// Tells a state that was set quietly from one that was also redrawn, which the value alone cannot
// show.
class VoCountingCheckbox : public VoCheckbox {
public:
    // Redraws made while attaching count as well, so a test that attaches the box compares with a
    // number taken beforehand.
    void Redraw() override {
        ++redraws;
        VoCheckbox::Redraw();
    }
    int redraws = 0;
};

// Also the base of the radio tests below, which use the same tiles, watched pairs and helpers.
class CheckboxTest : public ui_test::ButtonFixture {
protected:
    void SetUp() override {
        ButtonFixture::SetUp();
        // One plain colour for each tile, so a single pixel tells which tile was drawn.
        LoadSolidTiles(
            {{"ON00", kRed}, {"OFF0", kBlue}, {"OVER", kGreen}, {"OVON", kYellow}, {"OVOF", kMagenta}});
        spy.Watch(kBoxA);
        spy.Watch(kBoxB);
        spy.Watch(kBoxC);
    }
    // The extra text follows the fixed members and can override them: "ActionID(2) " moves the box
    // from pair 1 to pair 2.
    template <class T = VoCheckbox>
    VoSmartPtr<T> Box(const std::string& extra = "", VoView* parent = nullptr) {
        VoSmartPtr<T> box =
            Read<T>("{ Pos(10,10) Size(40,20) ActionType(CHKB) ActionID(1) On(ON00) Off(OFF0) Val(12) " +
                    extra + "}");
        (parent ? parent : host.Get())->AddSubView(box);
        return box;
    }
    // (pair id, state, "Val") of each send seen.
    struct Seen {
        // The sender is compared by address, so the expected lists also pin down which box spoke
        // and not only on which pair.
        int32_t id;
        bool state;
        uint32_t val;
        void* sender;
        bool operator==(const Seen&) const = default;
    };
    std::vector<Seen> Sends() const {
        std::vector<Seen> out;
        for (const Sent& s : spy.seen) {
            // A function that returns a value cannot use ASSERT, so a foreign payload is reported
            // here and then left out of the list.
            auto* b = dynamic_cast<VoBoolValueActionData*>(s.data.Get());
            EXPECT_NE(b, nullptr);
            EXPECT_TRUE(s.data->GetUpdate());
            if (b) out.push_back({s.id, b->GetBool(), b->GetValue(), s.sender});
        }
        return out;
    }
    // Puts time between two clicks at the same point, so that they stand as separate clicks.
    void Later() { os::testing::AdvanceTickCount(2000); }

    ActionSpy spy;
};

TEST_F(CheckboxTest, EachReleaseFlipsAndSends) {
    // The box starts off, as the text gives no Value.
    VoSmartPtr<VoCheckbox> box = Box();
    host->Click(20, 20);
    EXPECT_TRUE(box->GetValue());
    // The release has redrawn the box by now, so the new state can be read from its pixels without
    // asking for a redraw.
    EXPECT_EQ(ui_test::At(*box->GetOffscreen(), 5, 5), kRed);
    Later();
    host->Click(20, 20);
    EXPECT_FALSE(box->GetValue());
    EXPECT_EQ(ui_test::At(*box->GetOffscreen(), 5, 5), kBlue);
    // Both sends carry the state after the flip and the same Val: true and 12, then false and 12.
    EXPECT_EQ(Sends(), (std::vector<Seen>{{1, true, 12, box.Get()}, {1, false, 12, box.Get()}}));
}

TEST_F(CheckboxTest, NoUnselectStaysOnAndSendsTrueAgain) {
    // Differs from the menu row of the same sort, which stays silent on the second click. This box
    // sends true once more.
    VoSmartPtr<VoCheckboxNoUnselect> box = Box<VoCheckboxNoUnselect>();
    host->Click(20, 20);
    Later();
    host->Click(20, 20);
    EXPECT_TRUE(box->GetValue());
    EXPECT_EQ(Sends(), (std::vector<Seen>{{1, true, 12, box.Get()}, {1, true, 12, box.Get()}}));
    // Only clicks are barred from turning the box off. The action sets the state directly and gets
    // past that rule.
    VoSmartPtr<VoSetOffAction> off(new VoSetOffAction());
    off->SetTarget(box.Get());
    off->Execute(nullptr, 0, 0, nullptr);
    EXPECT_FALSE(box->GetValue());
    EXPECT_EQ(spy.seen.size(), 2u);  // set silently
}

TEST_F(CheckboxTest, PayloadsSetTheStateSilently) {
    // Starts on and is not attached, so the redraw count stays at 0 until a payload changes the
    // state.
    VoSmartPtr<VoCountingCheckbox> box =
        Read<VoCountingCheckbox>("{ Size(40,20) Value(true) On(ON00) Off(OFF0) }");
    VoSmartPtr<VoBoolActionData> on(new VoBoolActionData(true));
    // True means that the payload was understood, not that something changed.
    EXPECT_TRUE(box->ApplyActionData(0, 0, on.Get()));
    EXPECT_EQ(box->redraws, 0);  // equal to the state: nothing redrawn
    // A boolean with a value is taken as well, as a kind of plain boolean.
    VoSmartPtr<VoBoolValueActionData> off(new VoBoolValueActionData(false, 3));
    EXPECT_TRUE(box->ApplyActionData(0, 0, off.Get()));
    EXPECT_FALSE(box->GetValue());
    EXPECT_EQ(box->redraws, 1);
    // A number is refused even though 1 could be read as true, and the state stays as the last
    // boolean left it.
    VoSmartPtr<VoInt32ActionData> number(new VoInt32ActionData(1));
    EXPECT_FALSE(box->ApplyActionData(0, 0, number.Get()));
    EXPECT_FALSE(box->GetValue());
    EXPECT_TRUE(spy.seen.empty());
}

TEST_F(CheckboxTest, AnswersDataRequestsOnlyWhenItOwnsTheData) {
    for (const bool owns : {false, true}) {
        // The action in the file listens on the asked pair and passes the request on to the box.
        // OwnsData alone decides whether an answer comes back.
        VoSmartPtr<VoCheckbox> box =
            Read<VoCheckbox>(std::string("{ Value(true) OwnsData(") + (owns ? "true" : "false") +
                             ") Actions { VoViewAction { ActionType(ASKB) ActionID(9) } } }");
        host->AddSubView(box);
        // The request is answered within the call, so the result can be looked at right away.
        VoSmartPtr<VoActionData> answer = VoActionHandler::Get().RequestData(kAskedPair);
        if (!owns) {
            EXPECT_EQ(answer.Get(), nullptr);
        } else {
            auto* b = dynamic_cast<VoBoolActionData*>(answer.Get());
            ASSERT_NE(b, nullptr);
            EXPECT_TRUE(b->GetBool());
            EXPECT_TRUE(b->GetUpdate());
        }
        // Takes the box off the pair, so that the next pass hears only its own box.
        host->RemoveAllSubViews();
    }
}

TEST_F(CheckboxTest, TakesTheAnswerToItsRequestWhenAttached) {
    // Stands in for the owner of the data: it ignores sends and answers true to each request.
    struct Answer : VoAction {
        VO_CLASS_NAME("Answer")
        void Execute(void*, VoID, int32_t, VoActionData*) override {}
        VoSmartPtr<VoActionData> GetData(void*, VoID, int32_t) override {
            return VoSmartPtr<VoActionData>(new VoBoolActionData(true));
        }
    };
    // Must be in place before a box is attached, because the box asks at that moment and does not
    // ask again later in this test.
    VoActionHandler::Get().AddRecipient(VoSmartPtr<VoAction>(new Answer()), this, kBoxB);
    // Nothing in the text turns the box on, so its true can only come from the answer.
    VoSmartPtr<VoCheckbox> box = Box("ActionID(2) ");
    EXPECT_TRUE(box->GetValue());
    VoSmartPtr<VoRadioCheckbox> radio = Box<VoRadioCheckbox>("ActionID(2) ");
    EXPECT_TRUE(radio->GetValue());
    // Nobody gives an answer on pair 3. The box must take that as no news and not as false.
    VoSmartPtr<VoRadioCheckbox> unanswered = Box<VoRadioCheckbox>("ActionID(3) Value(true) ");
    EXPECT_TRUE(unanswered->GetValue());  // keeps its streamed value
    EXPECT_TRUE(spy.seen.empty());
    // The handler would otherwise keep the recipient, under the key of a fixture that is about to
    // go.
    VoActionHandler::Get().RemoveRecipient(this, kBoxB);
}

TEST_F(CheckboxTest, HoverTilesDependOnOverSkin) {
    // "OverSkin" is what lets hover tiles appear. Given that, a box that is on prefers "OverOn",
    // and one that is off shows the over skin.
    struct Case {
        const char* extra;
        bool on;
        PxRgbaBytes hovered;
    } cases[] = {
        {"OverSkin(OVER) OverOn(OVON) OverOff(OVOF) ", true, kYellow},
        {"OverSkin(OVER) OverOn(OVON) OverOff(OVOF) ", false, kGreen},  // "OverOff" is never drawn
        {"OverSkin(OVER) ", true, kGreen},                              // no "OverOn": the over skin
        {"OverOn(OVON) ", true, kRed},                                  // no "OverSkin": the state tiles
        {"OverOn(OVON) ", false, kBlue},
    };
    for (const Case& c : cases) {
        host->RemoveAllSubViews();
        // A "Skin" of its own, so that leaving redraws the box.
        VoSmartPtr<VoCheckbox> box = Box(std::string(c.extra) + (c.on ? "Value(true) " : "") + "Skin(OFF0) ");
        // Draws the state tiles once before the pointer arrives, so the image is up to date
        // whatever attaching has drawn.
        box->Redraw();
        // Window (20,20) lies inside the box, which spans 10 to 49 across and 10 to 29 down. The
        // later move to (150,80) is well outside.
        host->Move(20, 20);
        EXPECT_EQ(box->GetCtrlState(), kVoCtrlHover);
        EXPECT_EQ(ui_test::At(*box->GetOffscreen(), 5, 5), c.hovered) << c.extra << c.on;
        host->Move(150, 80);
        EXPECT_EQ(ui_test::At(*box->GetOffscreen(), 5, 5), c.on ? kRed : kBlue) << c.extra << c.on;
    }
}

TEST_F(CheckboxTest, ActiveTextColourOnlyWhileOn) {
    // Both extra colours are switched on, so the table shows which wins: the active colour while
    // the box is on, hovered or not, and the over colour only while it is off.
    VoSmartPtr<VoCheckbox> box = Read<VoCheckbox>(
        "{ Size(60,20) TextColor(0,0,0,1) OverTextColor(1,0,0,1) UseOverTextColor(true) "
        "ActiveTextColor(0,0,1,1) UseActiveTextColor(true) }");
    box->SetText("Label", false);
    const PxRgba64 black(0, 0, 0, 65535), red(65535, 0, 0, 65535), blue(0, 0, 65535, 65535);
    struct Case {
        bool on;
        uint8_t state;
        PxRgba64 colour;
    } cases[] = {{false, kVoCtrlNormal, black},
                 {false, kVoCtrlHover, red},
                 {true, kVoCtrlNormal, blue},
                 {true, kVoCtrlHover, blue}};
    for (const Case& c : cases) {
        // Set without a send or a redraw: only the state matters to the text drawing below.
        box->SetValue(c.on, false, false);
        // The hover state is set by hand because the box is not in the host and gets no moves.
        box->SetCtrlState(c.state);
        // The canvas keeps the colour the text was drawn with, which avoids judging it from
        // blended letter pixels.
        ui_test::VoColourRecordingCanvas canvas(box->GetOffscreen());
        box->DrawText(canvas, box->GetLocalBounds());
        // The state is a byte and would print as a character without the conversion.
        EXPECT_EQ(canvas.colour, c.colour) << c.on << int(c.state);
    }
}

TEST_F(CheckboxTest, SetActionsAndMirroring) {
    VoSmartPtr<VoCountingCheckbox> box = Read<VoCountingCheckbox>("{ Size(40,20) Value(true) }");
    host->AddSubView(box);
    VoSmartPtr<VoSetOnAction> on(new VoSetOnAction());
    on->SetTarget(box.Get());
    // Attaching may have redrawn the box already, so the check is for one more than this and not
    // for a fixed number.
    const int before = box->redraws;
    on->Execute(nullptr, 0, 0, nullptr);  // already on: redrawn, nothing sent
    EXPECT_EQ(box->redraws, before + 1);
    EXPECT_TRUE(box->GetValue());
    VoSmartPtr<VoCheckOnOffAction> mirror(new VoCheckOnOffAction());
    mirror->SetTarget(box.Get());
    VoSmartPtr<VoBoolActionData> off(new VoBoolActionData(false));
    // A box must not react to its own send, or the mirror would act on the state just announced.
    mirror->Execute(box.Get(), 0, 0, off.Get());  // its own target's send
    EXPECT_TRUE(box->GetValue());
    // The action itself as sender is ignored as well, which keeps it from answering itself.
    mirror->Execute(mirror.Get(), 0, 0, off.Get());
    EXPECT_TRUE(box->GetValue());
    // A null sender is not the reason here: without a payload there is no state to take over.
    mirror->Execute(nullptr, 0, 0, nullptr);
    EXPECT_TRUE(box->GetValue());
    // The fixture's address stands for some other sender. Nothing else differs from the two
    // ignored calls above.
    mirror->Execute(this, 0, 0, off.Get());
    EXPECT_FALSE(box->GetValue());
    // Another target class: nothing.
    VoSmartPtr<VoView> plain(new VoView());
    // The run has no result of its own to check. It must return, and the spy must still be empty
    // after it.
    on->SetTarget(plain.Get());
    on->Execute(nullptr, 0, 0, nullptr);
    EXPECT_TRUE(spy.seen.empty());
}

TEST_F(CheckboxTest, MembersRoundTripByKeyAndInTheLegacyBlock) {
    // Each member is given a value that differs from the others' or from false, and Val is
    // negative so that a lost sign would show.
    VoSmartPtr<VoCheckbox> box = Read<VoCheckbox>(
        "{ Size(40,20) On(ON00) Off(OFF0) Value(true) Val(-7) OwnsData(true) ActiveTextColor(0,1,0,1) "
        "UseActiveTextColor(true) OverOn(OVON) OverOff(OVOF) }");
    // Written and read back in the keyed form. The legacy form gets its own checks below.
    VoSmartPtr<VoCheckbox> back = RoundTrip(*box);
    EXPECT_TRUE(back->GetValue());
    EXPECT_EQ(back->GetVal(), -7);
    EXPECT_EQ(back->OnTiles(), box->OnTiles());
    EXPECT_EQ(back->OffTiles().Size(), 1u);
    EXPECT_TRUE(back->OwnsData());
    EXPECT_TRUE(back->UsesActiveTextColor());
    EXPECT_EQ(back->GetActiveTextColor(), PxRgba64(0, 65535, 0, 65535));
    EXPECT_EQ(back->OverOnTiles().Size(), 1u);
    EXPECT_EQ(back->OverOffTiles().Size(), 1u);
    // Legacy: after the control's block, the state, "On", "Off" and "Val", positionally.
    const std::string legacy = Written(*box, 0.9f);
    // The text before Value is the end of the control's block, so the match also shows that
    // nothing stands between the two.
    EXPECT_NE(legacy.find("YIn(0)\r\nValue(Y) On{ 'ON00'} Off{ 'OFF0'} Val(-7)"), std::string::npos)
        << legacy;
    VoSmartPtr<VoCheckbox> back90 = Read<VoCheckbox>(legacy, 0.9f);
    EXPECT_TRUE(back90->GetValue());
    EXPECT_EQ(back90->GetVal(), -7);
    EXPECT_EQ(back90->OffTiles().Size(), 1u);
    // Laid out by hand because this form has bare values without keys. The order is fixed: the
    // view's values, the control's, then the check box's own.
    const std::string view =
        "Skin{ } Mask{ } 1 0 false true true CHKB 0 0 40 20 0 0 100 0 0 0 0 ClickMask{ } 2 0 0 ";
    const std::string control = "Over{ } Down{ } \"Old\" 1.0 0.5 0.0 1.0 1 2 3 4 \"Courier\" 12 1 0.5 ";
    VoSmartPtr<VoCheckbox> old =
        Read<VoCheckbox>(view + control + "true On{ ON00 } Off{ OFF0 OVOF } 33 END", 0.95f);
    // The label sits in the control's block. Reading it right, and Val as 33 at the very end,
    // shows that the reader kept in step across the three blocks.
    EXPECT_EQ(old->GetText(), "Old");
    EXPECT_TRUE(old->GetValue());
    EXPECT_EQ(old->OnTiles().Size(), 1u);
    // Off holds two tiles and On one, so the lists would show if they were swapped.
    EXPECT_EQ(old->OffTiles().Size(), 2u);
    EXPECT_EQ(old->GetVal(), 33);
    // From 1.0 on only the keyed members.
    EXPECT_EQ(Written(*box).find("Val(-7)\r\n}"), std::string::npos);
    // Clones of every kind carry the members and the class.
    for (VoCheckbox* kind : std::initializer_list<VoCheckbox*>{box.Get()}) {
        // The clone belongs to the smart pointer, and the cast below only looks at it.
        VoSmartPtr<VoView> copy(kind->Clone());
        auto* c = dynamic_cast<VoCheckbox*>(copy.Get());
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->GetVal(), -7);
        EXPECT_TRUE(c->OwnsData());
        EXPECT_EQ(c->OverOffTiles().Size(), 1u);
    }
    for (VoCheckbox* c :
         std::initializer_list<VoCheckbox*>{new VoOverCheckbox(), new VoCheckboxNoUnselect(),
                                            new VoRadioCheckbox(), new VoOverRadioCheckbox()}) {
        // Takes charge of the object made in the list above, so each is released at the end of its
        // turn.
        VoSmartPtr<VoCheckbox> original(c);
        VoSmartPtr<VoView> copy(original->Clone());
        // The class name must come from the kind itself. A kind that left cloning to its base
        // would come back as a plain check box.
        EXPECT_EQ(copy->ClassName(), original->ClassName());
    }
}

// --- radio groups

class RadioTest : public CheckboxTest {
protected:
    // Boxes A (on), B, C at x 0, 50, 100 of a group at (0, 0), on ids 1, 2, 3.
    VoSmartPtr<VoRadioButtons> Group(const char* kind = "VoRadioCheckbox", const char* firstKind = nullptr) {
        // Val is set to the id, so the value in a send names the box as well. The third box, for
        // example, sits at x 100 with id and Val 3.
        auto box = [](const char* k, int x, int id, bool on) {
            return std::string(k) + " { Pos(" + std::to_string(x) +
                   ",0) Size(40,20) ActionType(CHKB) ActionID(" + std::to_string(id) +
                   ") On(ON00) Off(OFF0) Val(" + std::to_string(id) + ")" + (on ? " Value(true)" : "") +
                   " } ";
        };
        // The first kind can differ from the other two, which lets a plain box take part in a
        // group of radio boxes.
        VoSmartPtr<VoRadioButtons> group = Read<VoRadioButtons>(
            "{ Size(150,30) SubViews { " + box(firstKind ? firstKind : kind, 0, 1, true) +
            box(kind, 50, 2, false) + box(kind, 100, 3, false) + "} }");
        host->AddSubView(group);
        return group;
    }
    // Counts in the order of the file, 0 for A to 2 for C. The index is not checked, and a subview
    // of another class would give null.
    VoCheckbox* BoxAt(VoRadioButtons& group, int i) {
        auto it = group.SubViews().begin();
        std::advance(it, i);
        return dynamic_cast<VoCheckbox*>(it->Get());
    }
};

TEST_F(RadioTest, ReleaseOverCTurnsTheOthersOffFirst) {
    for (const char* kind : {"VoRadioCheckbox", "VoOverRadioCheckbox"}) {
        spy.seen.clear();
        host->RemoveAllSubViews();
        VoSmartPtr<VoRadioButtons> group = Group(kind);
        // The group lies at the window's corner, so x 110 falls in box C, which spans 100 to 139.
        host->Click(110, 10);
        // The others go off before C comes on, so a listener never sees two boxes on at once. The
        // off sends go out in the order of the subviews.
        EXPECT_EQ(Sends(), (std::vector<Seen>{{1, false, 1, BoxAt(*group, 0)},
                                              {2, false, 2, BoxAt(*group, 1)},  // sent although already off
                                              {3, true, 3, BoxAt(*group, 2)}}))
            << kind;
        EXPECT_FALSE(BoxAt(*group, 0)->GetValue());
        EXPECT_TRUE(BoxAt(*group, 2)->GetValue());
        // The next pass clicks the same point.
        Later();
    }
}

TEST_F(RadioTest, ClickingTheBoxThatIsOnDoesNothing) {
    VoSmartPtr<VoRadioButtons> group = Group();
    VoCheckbox* a = BoxAt(*group, 0);
    // Press and release are done separately here, so that the box can be looked at between the
    // two.
    host->Press(10, 10, true);
    EXPECT_FALSE(a->IsMouseDown());  // presses are ignored
    EXPECT_NE(a->GetCtrlState(), kVoCtrlPressed);
    // Taken after the press and compared after the release. Which state it is does not matter,
    // only that the release leaves it alone.
    const uint8_t state = a->GetCtrlState();
    host->Press(10, 10, false);
    EXPECT_TRUE(spy.seen.empty());
    EXPECT_TRUE(a->GetValue());
    EXPECT_EQ(a->GetCtrlState(), state);
}

TEST_F(RadioTest, APlainBoxInAGroupCanBeClickedOff) {
    VoSmartPtr<VoRadioButtons> group = Group("VoRadioCheckbox", "VoCheckbox");
    // A plain box flips on release even when it is on. The group still turns B and C off first, so
    // in the end no box is on.
    host->Click(10, 10);
    EXPECT_EQ(Sends(), (std::vector<Seen>{{2, false, 2, BoxAt(*group, 1)},
                                          {3, false, 3, BoxAt(*group, 2)},
                                          {1, false, 1, BoxAt(*group, 0)}}));
}

// The owner's answer to the group's query names the member that stands for its value.
TEST_F(RadioTest, AChoiceNamingAMemberTurnsItOnAndTheOthersOffWithoutSending) {
    // A starts on, so the first choice, C, has to both turn a box on and turn one off.
    VoSmartPtr<VoRadioButtons> group = Group();
    struct Case {
        VoMessage box;
        bool a, b, c;
    };
    // The cases build on one another in this order: each starts from the boxes as the one before
    // left them, so A comes back on from a group with none on.
    for (const Case& k : {Case{kBoxC, false, false, true}, Case{kBoxB, false, true, false},
                          Case{kBoxB, false, true, false},         // already shown
                          Case{kOtherTypeA, false, false, false},  // same id, other type
                          Case{kBoxA, true, false, false}}) {
        VoSmartPtr<VoActionIDActionData> choice(new VoActionIDActionData(k.box.type, k.box.id));
        // The choice is accepted even when it names no member. The pair OTHR 1 matches no box, and
        // all three go off.
        EXPECT_TRUE(group->ApplyActionData(kGroupPair.type, kGroupPair.id, choice.Get()));
        EXPECT_EQ(BoxAt(*group, 0)->GetValue(), k.a) << k.box.id;
        EXPECT_EQ(BoxAt(*group, 1)->GetValue(), k.b) << k.box.id;
        EXPECT_EQ(BoxAt(*group, 2)->GetValue(), k.c) << k.box.id;
    }
    EXPECT_TRUE(spy.seen.empty());
    // The group itself takes only a choice. A plain boolean is refused, and A keeps the state from
    // the last case.
    VoSmartPtr<VoBoolActionData> other(new VoBoolActionData(true));
    EXPECT_FALSE(group->ApplyActionData(kGroupPair.type, kGroupPair.id, other.Get()));
    EXPECT_TRUE(BoxAt(*group, 0)->GetValue());
}

TEST_F(RadioTest, RadioActionTurnsItsBoxOffOnAnotherBoxsTrue) {
    // Placed in the host directly and not in a group, so the action alone can turn it off.
    VoSmartPtr<VoCheckbox> box = Box<VoRadioCheckbox>("Value(true) ");
    VoSmartPtr<VoRadioAction> action(new VoRadioAction());
    action->SetTarget(box.Get());
    // The 5 is not passed on: the box answers with its own Val of 12.
    VoSmartPtr<VoBoolValueActionData> yes(new VoBoolValueActionData(true, 5));
    VoSmartPtr<VoBoolActionData> no(new VoBoolActionData(false));
    VoSmartPtr<VoInt32ActionData> number(new VoInt32ActionData(1));
    // Four runs that must leave the box on: its own true, another's false, a number and no
    // payload. One check after them covers the four.
    action->Execute(box.Get(), 0, 0, yes.Get());  // its own box
    action->Execute(this, 0, 0, no.Get());
    action->Execute(this, 0, 0, number.Get());
    action->Execute(this, 0, 0, nullptr);
    EXPECT_TRUE(box->GetValue());
    EXPECT_TRUE(spy.seen.empty());
    // Same payload as in the first run. Only the sender differs, and now the box goes off and says
    // so.
    action->Execute(this, 0, 0, yes.Get());
    EXPECT_FALSE(box->GetValue());
    EXPECT_EQ(Sends(), (std::vector<Seen>{{1, false, 12, box.Get()}}));
}

TEST_F(RadioTest, RadioActionsFromAFile) {
    // Each box listens to the other's pair.
    VoSmartPtr<VoView> pair = Read<VoView>(
        "{ Size(150,30) SubViews { "
        "VoRadioCheckbox { Pos(0,0) Size(40,20) ActionType(CHKB) ActionID(1) Value(true) "
        "Actions { VoRadioAction { ActionType(CHKB) ActionID(2) } } } "
        "VoRadioCheckbox { Pos(50,0) Size(40,20) ActionType(CHKB) ActionID(2) "
        "Actions { VoRadioAction { ActionType(CHKB) ActionID(1) } } } } }");
    host->AddSubView(pair);
    // Lands in the second box, which spans 50 to 89.
    host->Click(60, 10);
    auto* a = dynamic_cast<VoCheckbox*>(pair->SubViews().front().Get());
    auto* b = dynamic_cast<VoCheckbox*>(pair->SubViews().back().Get());
    // A's false reaches B's action as well. That action reacts only to true, so B stays on and the
    // exchange ends.
    EXPECT_FALSE(a->GetValue());
    EXPECT_TRUE(b->GetValue());
    // B announces first; A's action turns A off inside that send.
    EXPECT_EQ(Sends(), (std::vector<Seen>{{2, true, 0, b}, {1, false, 0, a}}));
}

}  // namespace
