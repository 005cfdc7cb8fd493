// The one-line text field in a skinned window: typing through the keyboard, the typing limit, arrows
// and deletion, clicks and drags placing the caret, the clipboard, the caret's blinking, justification,
// focus by Tab, its pairs and actions, and streaming.
#include <gtest/gtest.h>

#include "FieldTestSupport.h"
#include "ui/controls/VoSelectionActionData.h"
#include "ui/controls/fields/VoSetNoWrapTextAction.h"

using namespace ui_test;

using ui_test::kBlue;
using ui_test::kGreen;
using ui_test::kRed;

namespace {

// The pairs the fields' files give: a field's own pair, the set action's and the reset action's.
constexpr VoMessage kOwnPair{FourCC("OWNP"), 1};
constexpr VoMessage kSetText{FourCC("SETT"), 1};
constexpr VoMessage kResetText{FourCC("RSET"), 1};

// Used in two ways: with id 1 it is the pair whose messages the spy records, with id 2 it is the
// pair a field asks for its text at reading.
const VoID kText = FourCC("TXTC");
// The linked pair a field's file names for its text at reading.
constexpr VoMessage kLinkedText{kText, 2};
const VoID kSelection = FourCC("TSEL");

// Blue text, opaque green highlight, on the 10 px test face.
const char* const kStyle = "Font(\"TestFixed\") TextColor(0,0,1,1) HighlightColor(0,1,0,1) ";

// A test opens a window from a text description, sends real key and mouse input through the window
// layer, and then compares the field's state with the messages in spy.seen. That record keeps
// growing, so a test that counts messages clears it just before the input it is about.
class TextFieldTest : public FieldFixture {
protected:
    void SetUp() override {
        FieldFixture::SetUp();
        // These ids must match the ones in the field descriptions: a field whose
        // TextChangedActionID is not 1 sends its text without being recorded here.
        spy.Watch(kText, 1);
        spy.Watch(kSelection, 1);
    }
    // One 200 x 20 field FLD1 at (10, 10) with the extra members, focused on attachment.
    VoNoWrapEditText* OpenField(const std::string& members) {
        window = Open(
            "VoNoWrapEditText { PaneID(FLD1) Pos(10,10) Size(200,20) TextChangedActionType(TXTC) "
            "TextChangedActionID(1) " +
            std::string(kStyle) + members + " }");
        VoNoWrapEditText* field = Find(*window, "FLD1");
        // EXPECT, because gtest's ASSERT macros return without a value and so do not compile in a
        // function with a result. A field that is not found is reported here and still returned as
        // null.
        EXPECT_NE(field, nullptr);
        EXPECT_EQ(VOMainWindow::GetFocusView(), field);
        // Drops whatever opening and focusing sent, so that a test sees only the messages of its
        // own input.
        spy.seen.clear();
        return field;
    }
    // Gives start and end as the field holds them, unsorted. During a drag to the left the start
    // is the larger one, for instance (3, 0).
    std::pair<int32_t, int32_t> Selection(const VoNoWrapEditText& f) const {
        return {f.GetSelectionStart(), f.GetSelectionEnd()};
    }
    std::vector<std::string> Texts() const { return spy.Texts(kText, 1); }
};

// Stands in for a model: answers requests for its pair with a text.
struct TextModel : VoAction {
    VO_CLASS_NAME("TextModel")
    explicit TextModel(const char* t) : text(t) {}
    void Execute(void*, VoID, int32_t, VoActionData*) override {}
    // Builds new data for each request, so no two askers share an object.
    VoSmartPtr<VoActionData> GetData(void*, VoID, int32_t) override {
        return VoSmartPtr<VoActionData>(new VoStringActionData(text));
    }
    VoString text;
};

// Nothing drawn: whatever colour, no coverage.
bool Clear(const PxRgbaBytes& p) {
    // Only alpha is compared, so a transparent pixel with leftover colour still counts as clear.
    return p.a == 0;
}

}  // namespace

// --- typing

TEST_F(TextFieldTest, TypingStopsOneShortOfMaxCharsAndEveryTakenKeySendsTheText) {
    // With a limit of 5, "d" is taken at length 3 and "e" is refused at length 4. Five keys
    // therefore give only four messages: a refused key sends nothing.
    VoNoWrapEditText* field = OpenField("MaxChars(5)");
    TypeText("abcde");
    EXPECT_EQ(field->GetText(), "abcd");
    EXPECT_EQ(Texts(), (std::vector<std::string>{"a", "ab", "abc", "abcd"}));
    // The limit holds back insertion only. Deleting works in a full field and sends the shortened
    // text.
    Backspace();
    EXPECT_EQ(field->GetText(), "abc");
    EXPECT_EQ(Texts().back(), "abc");
    spy.seen.clear();
    // Modifier keys are not taken by the field, so they must neither change the text nor repeat
    // the last message.
    for (int key : {os::VK_SHIFT, os::VK_CONTROL, os::VK_MENU, os::VK_CAPITAL})
        Type(key);
    EXPECT_TRUE(spy.seen.empty());
    EXPECT_EQ(field->GetText(), "abc");
}

TEST_F(TextFieldTest, RefusedCharactersAreNotTakenAndSendNothing) {
    // "b" is refused by the field's own list, while Return and Home are keys it does not take.
    // None of the three may show up among the messages, which leaves "a" and "ac".
    VoNoWrapEditText* field = OpenField("NotAllowed(\"b\")");
    TypeText("abc");
    Type(os::VK_RETURN);
    Type(os::VK_HOME, true);
    EXPECT_EQ(field->GetText(), "ac");
    EXPECT_EQ(Texts(), (std::vector<std::string>{"a", "ac"}));
    // 0 and 1 allow nothing, -1 no limit.
    field->SetMaxChars(1);
    // The text already holds two characters, so the limit of 1 refuses "x" but does not cut what
    // is there.
    TypeText("x");
    EXPECT_EQ(field->GetText(), "ac");
    field->SetMaxChars(-1);
    // Repeated characters are all kept: two old ones and six new ones give a text of eight.
    TypeText("xyzxyz");
    EXPECT_EQ(field->GetText(), "acxyzxyz");
}

TEST_F(TextFieldTest, FocusSelectsEverythingSoThatTypingReplacesIt) {
    VoNoWrapEditText* field = OpenField("Text(\"hello\")");
    EXPECT_EQ(field->GetText(), "hello");
    // OpenField has already focused the field, so the focus is taken away first. Only then is
    // SetFocus a real change that selects the text.
    appWindow->SetFocus(nullptr);
    field->SetFocus();
    EXPECT_EQ(Selection(*field), std::make_pair(0, 5));
    TypeText("x");
    EXPECT_EQ(field->GetText(), "x");
    // The selection 0..5 is replaced by one character and the caret stands behind it, at 1.
    EXPECT_EQ(Selection(*field), std::make_pair(1, 1));
}

TEST_F(TextFieldTest, KeysAtTheEndsChangeNothingAndStillSendTheText) {
    VoNoWrapEditText* field = OpenField("");
    TypeText("ab");
    struct Case {
        const char* name;
        int key;
        bool extended;
        int32_t caret;
    };
    // Each row names the key, its extended flag and the end of "ab" at which it has nothing to do.
    // The arrows and Delete are sent as extended keys, Backspace is not.
    const Case cases[] = {
        {"Backspace at 0", os::VK_BACK, false, 0},
        {"Left at 0", os::VK_LEFT, true, 0},
        {"Delete at the end", os::VK_DELETE, true, 2},
        {"Right at the end", os::VK_RIGHT, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Walks the caret to the wanted end with real arrow keys. Typing leaves it at 2, so the
        // first row needs two Lefts and the third two Rights, while the second and fourth start
        // where the row before them ended.
        while (field->GetSelectionEnd() != c.caret)
            c.caret == 0 ? Left() : Right();
        // The walking above sends texts as well, so the record is emptied before the one key under
        // test.
        spy.seen.clear();
        Type(c.key, c.extended);
        EXPECT_EQ(field->GetText(), "ab");
        EXPECT_EQ(Selection(*field), std::make_pair(c.caret, c.caret));
        EXPECT_EQ(Texts(), (std::vector<std::string>{"ab"}));
    }
}

TEST_F(TextFieldTest, ArrowsMoveFromTheEndAndCollapseTheSelection) {
    VoNoWrapEditText* field = OpenField("Text(\"abcdef\")");
    appWindow->SetFocus(nullptr);
    field->SetFocus();  // everything selected: 0..6
    // The move starts from the selection's end, not its start: from 0..6 the caret goes to 5 and
    // nothing stays selected.
    Left();
    EXPECT_EQ(Selection(*field), std::make_pair(5, 5));
    Left();
    // The second Left put the caret at 4, so Backspace removes "d" at index 3 and leaves the caret
    // at 3. Delete then removes "e", now at index 3, and the caret stays.
    Backspace();
    EXPECT_EQ(field->GetText(), "abcef");
    Type(os::VK_DELETE, true);
    EXPECT_EQ(field->GetText(), "abcf");
    EXPECT_EQ(Selection(*field), std::make_pair(3, 3));
}

// --- mouse

TEST_F(TextFieldTest, ClicksPlaceTheCaretByCharacterHalvesAndDragsOrderTheSelection) {
    VoNoWrapEditText* field = OpenField("Text(\"abcd\")");
    spy.seen.clear();
    // Field x = window x - 10. Characters are 10 px: "b" spans 10..19, its halves meet past 15.
    struct Case {
        int x;
        int32_t index;
    };
    // Window x 22 is field x 12, in the left half of "b", and gives index 1. Window x 27 is field
    // x 17, in its right half, and gives 2. Window x 110 lies behind the last character and gives
    // the text's length, 4.
    const Case cases[] = {{110, 4}, {27, 2}, {22, 1}, {15, 1}, {12, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        Click(*appWindow, c.x, 15);
        EXPECT_EQ(Selection(*field), std::make_pair(c.index, c.index));
    }
    // The release sends the selection only with a selection type: none here.
    EXPECT_TRUE(spy.Ids(kSelection).empty());

    // Window x 43 is field x 33, in the left half of "d", so the drag is anchored at index 3.
    Press(*appWindow, 43, 15, true);  // index 3
    Move(*appWindow, 30, 15);
    Move(*appWindow, 12, 15);  // index 0
    // While the button is down the start keeps the anchor and the end follows the mouse, so the
    // pair may run backwards. The release puts it in order.
    EXPECT_EQ(Selection(*field), std::make_pair(3, 0));
    Press(*appWindow, 12, 15, false);
    EXPECT_EQ(Selection(*field), std::make_pair(0, 3));
}

TEST_F(TextFieldTest, TheSelectionNoticeFollowsCaretUpdatesAndTheRelease) {
    VoNoWrapEditText* field = OpenField("Text(\"abcd\") SelectionActionType(TSEL) SelectionActionID(1)");
    // The press at field x 12 sets the caret to index 1. The move to field x 30 takes the end to
    // index 3, where the release leaves it.
    Press(*appWindow, 22, 15, true);
    Move(*appWindow, 40, 15);
    Press(*appWindow, 40, 15, false);
    std::vector<std::pair<int32_t, int32_t>> sent;
    for (const Sent& s : spy.seen)
        if (s.type == kSelection) {
            // The record keeps the data alive, so a plain pointer is enough here. A message of the
            // right type with other data gives null and ends the test.
            auto* d = dynamic_cast<VoSelectionActionData*>(s.data.Get());
            ASSERT_NE(d, nullptr);
            sent.emplace_back(d->GetStart(), d->GetEnd());
        }
    // The press's caret update (1, 1), nothing during the drag, the release (1, 3).
    EXPECT_EQ(sent, (std::vector<std::pair<int32_t, int32_t>>{{1, 1}, {1, 3}}));
    EXPECT_EQ(Selection(*field), std::make_pair(1, 3));
}

// --- clipboard

TEST_F(TextFieldTest, CopyAndPasteThroughTheClipboard) {
    VoNoWrapEditText* field = OpenField("");
    TypeText("abc");
    Press(*appWindow, 22, 15, true);  // index 1
    Move(*appWindow, 38, 15);         // index 3
    // Field x 28 lies in the right half of "c", so the end falls behind it and "bc" is selected.
    Press(*appWindow, 38, 15, false);
    ASSERT_EQ(Selection(*field), std::make_pair(1, 3));
    spy.seen.clear();
    WithControl('C');
    EXPECT_EQ(ClipboardText(), "bc");
    // Collapses the selection to its end, 3, so the paste adds to the text instead of replacing
    // "bc". Right is a taken key too and accounts for the second of the three messages below.
    Right();
    WithControl('V');
    EXPECT_EQ(field->GetText(), "abcbc");
    // Copying and pasting are taken keys: each sends the text.
    EXPECT_EQ(Texts(), (std::vector<std::string>{"abc", "abc", "abcbc"}));
    // Other letters with Control are not taken.
    spy.seen.clear();
    WithControl('A');
    EXPECT_TRUE(spy.seen.empty());
}

TEST_F(TextFieldTest, PasteReadsWithinTheBlockAndKeepsOnlyAllowedCharacters) {
    VoNoWrapEditText* field = OpenField("NotAllowed(\"y\") MaxChars(3)");
    // No terminating zero: the text ends with the block. The limit is tested against the length before
    // the paste, so one paste passes the two characters that typing allows.
    PutClipboardBytes("xyzw");
    // The field is empty, so the limit lets the paste through. "y" is filtered out and the three
    // others go in, one more than typing would allow.
    WithControl('V');
    EXPECT_EQ(field->GetText(), "xzw");
    // Now the length of 3 is past what the limit allows, and the whole paste is refused.
    WithControl('V');
    EXPECT_EQ(field->GetText(), "xzw");
    // Control characters are dropped; the text ends at its zero.
    field->SetMaxChars(-1);
    // The length is passed explicitly because the constructor for a plain C string would stop at
    // the embedded zero. "ab", tab, "c", zero and "de" make seven bytes, of which only "abc"
    // reaches the text.
    PutClipboardBytes(std::string("ab\tc\0de", 7));
    WithControl('V');
    EXPECT_EQ(field->GetText(), "xzwabc");
    // Copying without a selection puts empty text.
    WithControl('C');
    EXPECT_EQ(ClipboardText(), "");
}

// --- drawing

TEST_F(TextFieldTest, TheCaretBlinksRedOnEachDueIdleCall) {
    VoNoWrapEditText* field = OpenField("");
    TypeText("ab");
    // Caret at index 2: x 20, from the text line (ascent 8 + descent 2 = 10) up to 0.
    EXPECT_EQ(field->GetCaretPoint().h, 20);
    EXPECT_EQ(field->GetCaretPoint().v, 10);
    EXPECT_EQ(field->GetCaretHeight(), 10);
    // The caret may be in either phase here, so the phase is read once and the later ones are
    // expected relative to it.
    const bool shownAtFirst = field->IsCaretShown();
    EXPECT_EQ(Pixel(*field, 20, 5) == kRed, shownAtFirst);
    std::vector<uint32_t> due;
    std::vector<bool> shown;
    // One tick at a time, so that the exact tick of each call is seen. With the last call at 0, 0
    // + 25 < 26 gives the first, 26 + 25 < 52 the second and 52 + 25 < 78 the third. The next
    // would come at 104, after the loop.
    for (uint32_t t = 1; t <= 80; ++t) {
        const std::vector<uint32_t> d = Ticks(t, t, field);
        if (d.empty()) continue;
        due.push_back(t);
        shown.push_back(field->IsCaretShown());
        const PxRgbaBytes p = Pixel(*field, 20, 5);
        EXPECT_TRUE(field->IsCaretShown() ? p == kRed : Clear(p)) << t;
    }
    // Due when the last call plus 25 lies below the tick.
    ASSERT_EQ(due, (std::vector<uint32_t>{26, 52, 78}));
    EXPECT_EQ(shown, (std::vector<bool>{!shownAtFirst, shownAtFirst, !shownAtFirst}));
}

TEST_F(TextFieldTest, TheCaretSurvivesTheRepaintOfATypedCharacter) {
    VoNoWrapEditText* field = OpenField("");
    TypeText("a");
    // No idle call is made in between: the caret must be visible at once, at x 10 behind the new
    // character.
    EXPECT_TRUE(field->IsCaretShown());
    EXPECT_EQ(Pixel(*field, 10, 5), kRed);
    EXPECT_EQ(Pixel(*field, 5, 5), kBlue);  // the glyph box of "a"
}

TEST_F(TextFieldTest, RightJustifiedTextWiderThanTheFieldLosesItsFirstCharacters) {
    window = Open(std::string("VoNoWrapEditText { PaneID(FLD1) Pos(10,10) Size(50,20) Justify(1) "
                              "Text(\"abcdefgh\") ") +
                  kStyle + " }");
    VoNoWrapEditText* field = Find(*window, "FLD1");
    field->Redraw();
    // Origin (50 - 1) - 80 - 2 = -33: "d" covers -3..6, its box -2..5.
    EXPECT_EQ(field->TextOriginX(), -33);
    EXPECT_EQ(field->CaretPointAt(0).h, -33);
    EXPECT_EQ(Pixel(*field, 0, 5), kBlue);
    // Column 6 is the gap between the glyph boxes. "e" covers 7..16 with its box at 8..15, so
    // column 8 is the first blue one after it.
    EXPECT_TRUE(Clear(Pixel(*field, 6, 5)));
    EXPECT_EQ(Pixel(*field, 8, 5), kBlue);  // "e"
    // Centred: (49 - 80 - 2) / 2 = -16 (toward zero).
    auto* centred = dynamic_cast<VoNoWrapEditText*>(field->Clone());
    // The holder takes its own reference on assignment, and Release then gives back the one Clone
    // returned. Releasing first would leave nothing to hold the clone.
    VoSmartPtr<VoView> held;
    held = centred;
    centred->Release();
    VoMemoryStream stream;
    // Only Justify is named. The expected origin still needs the cloned text of 80 px and the
    // width of 50, so reading must leave members that are not named as they were.
    OpenTextStream(stream, "{ Justify(2) }");
    centred->ReadFrom(stream);
    EXPECT_EQ(centred->TextOriginX(), -16);
}

TEST_F(TextFieldTest, TabMovesTheFocusAndTheOtherFieldShowsItsTextSelected) {
    window =
        Open(std::string("VoNoWrapEditText { PaneID(FLD1) Pos(10,10) Size(100,20) Text(\"abc\") ") + kStyle +
             " } VoNoWrapEditText { PaneID(FLD2) Pos(10,40) Size(100,20) Text(\"xyz\") " + kStyle + " }");
    VoNoWrapEditText* first = Find(*window, "FLD1");
    VoNoWrapEditText* second = Find(*window, "FLD2");
    // Of fields attached in turn the last holds the focus.
    ASSERT_EQ(VOMainWindow::GetFocusView(), second);
    // The focus is on the later of the two fields, so Tab has to come round to the first.
    Type(os::VK_TAB);
    EXPECT_EQ(VOMainWindow::GetFocusView(), first);
    EXPECT_EQ(Selection(*first), std::make_pair(0, 3));
    EXPECT_EQ(Selection(*second), std::make_pair(0, 0));
    // The highlight covers x 0..30 of the text line; the field left behind shows none.
    EXPECT_EQ(Pixel(*first, 0, 5), kGreen);
    EXPECT_EQ(Pixel(*first, 9, 5), kGreen);
    EXPECT_EQ(Pixel(*first, 4, 5), kBlue);
    EXPECT_TRUE(Clear(Pixel(*first, 40, 5)));
    EXPECT_TRUE(Clear(Pixel(*second, 0, 5)));
    // Idle calls drive the blinking, so only the field with the focus may stay in the idle list.
    EXPECT_FALSE(second->IsIdling());
    EXPECT_TRUE(first->IsIdling());
}

TEST_F(TextFieldTest, AFieldThatLeavesTheTreeLeavesTheFocusChain) {
    VoNoWrapEditText* field = OpenField("");
    ASSERT_EQ(window->FocusList().size(), 1u);
    // A reference of the test's own, so that the field can still be examined whatever the
    // detachment lets go.
    VoSmartPtr<VoView> held;
    held = field;
    field->OnDetached();
    EXPECT_TRUE(window->FocusList().empty());
    EXPECT_EQ(VOMainWindow::GetFocusView(), nullptr);
    EXPECT_FALSE(field->IsIdling());
}

// --- pairs and actions

TEST_F(TextFieldTest, TheTextComesFromTheOwnPairAtAttachmentAndFromTheLinkedPairAtReading) {
    // Both models must be registered before the window opens, because the fields ask for their
    // texts while they are being read and attached.
    VoActionHandler::Get().AddRecipient(VoSmartPtr<VoAction>(new TextModel("own")), this, kOwnPair);
    VoActionHandler::Get().AddRecipient(VoSmartPtr<VoAction>(new TextModel("linked")), this, kLinkedText);
    spies.emplace_back(kOwnPair.type, kOwnPair.id);
    spies.emplace_back(kLinkedText.type, kLinkedText.id);
    // The linked answer replaces "Text" at reading; the own answer wins at attachment.
    window =
        Open(std::string("VoNoWrapEditText { PaneID(FLD1) Size(100,20) Text(\"member\") ActionType(OWNP) "
                         "ActionID(1) TextChangedActionType(TXTC) TextChangedActionID(2) ") +
             kStyle +
             " } VoNoWrapEditText { PaneID(FLD2) Pos(0,30) Size(100,20) Text(\"member\") "
             "TextChangedActionType(TXTC) TextChangedActionID(2) " +
             kStyle + " } VoNoWrapEditText { PaneID(FLD3) Pos(0,60) Size(100,20) Text(\"member\") " + kStyle +
             " }");
    EXPECT_EQ(Find(*window, "FLD1")->GetText(), "own");
    // The working text and the streamed member are separate. Reading sets the member to "linked",
    // and attachment then replaces only the working text with "own".
    EXPECT_EQ(Find(*window, "FLD1")->GetTextMember(), "linked");
    EXPECT_EQ(Find(*window, "FLD2")->GetText(), "linked");
    // This field names no pair at all, so nobody is asked and the text from its description stays.
    EXPECT_EQ(Find(*window, "FLD3")->GetText(), "member");
    // A second attachment leaves the text alone.
    VoNoWrapEditText* field = Find(*window, "FLD3");
    // Keeps the field alive between its removal and its return to the window.
    VoSmartPtr<VoView> held;
    held = field;
    window->RemoveSubView(field);
    // Changed while the field is outside the tree, so that a second initialisation from the member
    // would show up as "member".
    field->SetText("typed");
    window->AddSubView(held);
    EXPECT_EQ(field->GetText(), "typed");
}

TEST_F(TextFieldTest, TheSetActionReplacesTheTextUnlessTheFieldSentIt) {
    window = Open(std::string("VoNoWrapEditText { PaneID(FLD1) Size(100,20) ") + kStyle +
                  " Actions{ VoSetNoWrapTextAction { ActionType(SETT) ActionID(1) } } }");
    VoNoWrapEditText* field = Find(*window, "FLD1");
    VoSmartPtr<VoActionData> text(new VoStringActionData("given"));
    // The message names the field itself as its sender, and the action on that field ignores it.
    // This keeps a field from being overwritten by its own notice.
    VoActionHandler::Get().SendActionFrom(field, kSetText, text.Get());
    EXPECT_EQ(field->GetText(), "");
    VoActionHandler::Get().SendAction(kSetText, text.Get());
    EXPECT_EQ(field->GetText(), "given");
    // Data that is not a string leaves the text as it was; it is neither converted nor cleared.
    VoSmartPtr<VoActionData> number(new VoInt32ActionData(4));
    VoActionHandler::Get().SendAction(kSetText, number.Get());
    EXPECT_EQ(field->GetText(), "given");
}

TEST_F(TextFieldTest, TheResetActionAnswersTheOwnTextAndANestedRequestGetsNone) {
    // Listed on the field's own pair: answering asks the same pair again.
    window = Open(std::string("VoNoWrapEditText { PaneID(FLD1) Size(100,20) ActionType(RSET) ActionID(1) ") +
                  kStyle + " Actions{ VoResetTextAction { ActionType(RSET) ActionID(1) } } }");
    // The outer request reaches the reset action, whose own question to the same pair gets no
    // answer, so the nesting ends there. The reply is the field's text, empty because the
    // description gives none.
    VoSmartPtr<VoActionData> answer = VoActionHandler::Get().RequestData(kResetText);
    auto* s = dynamic_cast<VoStringActionData*>(answer.Get());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetString(), "");
    EXPECT_TRUE(s->GetUpdate());
}

TEST_F(TextFieldTest, AWheelNotchOverAFieldChangesNothing) {
    VoNoWrapEditText* field = OpenField("Text(\"abc\")");
    spy.seen.clear();
    os::input::MouseWheel(appWindow->GetFrameWindow(), 30, 15, -120);
    // Without pumping, the wheel message would still be in the queue and the checks below would
    // pass without testing anything.
    os::testing::PumpMessages();
    EXPECT_EQ(field->GetText(), "abc");
    EXPECT_TRUE(spy.seen.empty());
}

// --- copying and streaming

TEST_F(TextFieldTest, EveryMemberSurvivesARoundTripAndTheCloneKeepsTheState) {
    VoSmartPtr<VoNoWrapEditText> field = ReadObject<VoNoWrapEditText>(
        "{ AddToTargetChain(false) Text(\"start\") MaxChars(9) AntiAlias(0.3) Font(\"TestFixed\") Face(1) "
        "TextSize(11) Tracking(2) TextColor(0.2,0.4,0.6,1) Orient(V) TextInset(3,4) "
        "HighlightColor(1,0,0,0.5) "
        "Justify(2) SelectionActionType(TSEL) SelectionActionID(5) TextChangedActionType(TXTC) "
        "TextChangedActionID(6) NotAllowed(\"q\") }");
    VoSmartPtr<VoNoWrapEditText> back = RoundTripObject(*field);
    // Comparing the written forms covers members without a check of their own, such as the
    // colours. The getters below are still needed: a member that is never written would be missing
    // from both texts and go unnoticed.
    EXPECT_EQ(WrittenText(*back), WrittenText(*field));
    EXPECT_FALSE(back->GetAddToTargetChain());
    EXPECT_EQ(back->GetTextMember(), "start");
    EXPECT_EQ(back->GetMaxChars(), 9);
    EXPECT_FLOAT_EQ(back->GetAntiAlias(), 0.3f);
    const VoTextStyle s = back->GetTextStyle();
    EXPECT_EQ(s.face, "TestFixed");
    EXPECT_EQ(s.faceFlags, 1);
    EXPECT_FLOAT_EQ(s.size, 11.0f);
    EXPECT_EQ(s.tracking, 2);
    EXPECT_EQ(s.orientation, 'V');
    EXPECT_EQ(back->GetTextInset(), VoPoint(3, 4));
    EXPECT_EQ(back->GetJustify(), 2);
    EXPECT_EQ(back->GetSelectionActionType(), kSelection);
    EXPECT_EQ(back->GetSelectionActionID(), 5);
    EXPECT_EQ(back->GetTextChangedActionID(), 6);
    EXPECT_EQ(back->GetNotAllowed(), "q");

    // The working text, the tag and the anti-alias switch are set apart from the members read
    // above, so the clone is checked for them one by one.
    field->SetText("abc");
    field->SetTag(7);
    field->SetAntiAliasOn(false);
    VoSmartPtr<VoView> copy;
    copy = field->Clone();
    copy->Release();
    auto* c = dynamic_cast<VoNoWrapEditText*>(copy.Get());
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->GetText(), "abc");
    EXPECT_EQ(c->GetTag(), 7);
    EXPECT_FALSE(c->IsAntiAliasOn());
    EXPECT_EQ(WrittenText(*c), WrittenText(*field));
}

TEST_F(TextFieldTest, TheLegacyBlockHoldsSixGroups) {
    VoSmartPtr<VoNoWrapEditText> field = ReadObject<VoNoWrapEditText>(
        "{ Text(\"old\") MaxChars(7) AntiAlias(0.5) Font(\"TestFixed\") Face(2) TextSize(9.75) Tracking(1) "
        "TextColor(0,1,0,1) TextInset(2,3) HighlightColor(1,0,1,0) Justify(1) SelectionActionType(TSEL) "
        "SelectionActionID(4) TextChangedActionType(TXTC) TextChangedActionID(8) }");
    // Differs from the member "old", to show that the legacy block stores the working text.
    field->SetText("working");
    // The version number 0.95 selects the legacy form. The view's own block comes first, so the
    // comparison starts at the font, and the text size of 9.75 appears there as 9.
    const std::string text = WrittenText(*field, 0.95f);
    // After the view's positional block, in order: the style line, the two colours, the two pairs, text and
    // limit.
    EXPECT_EQ(
        text.substr(text.find(" Font(TestFixed)") + 1),
        "Font(TestFixed) Size(9) Face(2) AntiAlias(0.5) Tracking(1) Orient(H) InsetH(2) InsetV(3) Justify(1)"
        "\r\nTextColorRed(0) TextColorGreen(1) TextColorBlue(0) TextColorAlpha(1)\r\nHighlightColorRed(1) "
        "HighlightColorGreen(0) HighlightColorBlue(1) HighlightColorAlpha(0)\r\nSelectionActionType(TSEL) "
        "SelectionActionID(4)\r\nTextChangedActionType(TXTC) TextChangedActionID(8)\r\nText(working) "
        "MaxChars(7)");
    // Read back positionally: sizes and tracking truncated, channels times 65535.
    VoSmartPtr<VoNoWrapEditText> back = ReadObject<VoNoWrapEditText>(
        kLegacyViewBlock + "\"Mono\" 11 2 0.25 3.9 V 2 3 1 0 1 0 1 1 0 1 0.5 TSEL 4 TXTC 8 \"working\" 7 END",
        0.95f);
    // The legacy form has a single text, and reading puts it into the member.
    EXPECT_EQ(back->GetTextMember(), "working");
    EXPECT_EQ(back->GetMaxChars(), 7);
    EXPECT_EQ(back->GetTextStyle().face, "Mono");
    EXPECT_FLOAT_EQ(back->GetTextStyle().size, 11.0f);
    EXPECT_EQ(back->GetTextStyle().faceFlags, 2);
    EXPECT_FLOAT_EQ(back->GetAntiAlias(), 0.25f);
    EXPECT_EQ(back->GetTextStyle().tracking, 3);
    EXPECT_EQ(back->GetTextStyle().orientation, 'V');
    EXPECT_EQ(back->GetTextInset(), VoPoint(2, 3));
    EXPECT_EQ(back->GetJustify(), 1);
    EXPECT_EQ(back->GetTextStyle().color, PxRgba64(0, 65535, 0, 65535));
    // The eight numbers after the justification are the text colour 0 1 0 1 and then the highlight
    // 1 0 1 0.5. Half of 65535 is 32767.5, cut to 32767.
    EXPECT_EQ(back->GetHighlightColor(), PxRgba64(65535, 0, 65535, 32767));
    EXPECT_EQ(back->GetSelectionActionType(), kSelection);
    EXPECT_EQ(back->GetSelectionActionID(), 4);
    EXPECT_EQ(back->GetTextChangedActionType(), kText);
    EXPECT_EQ(back->GetTextChangedActionID(), 8);
}
