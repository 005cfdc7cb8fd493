/*
 * Drives a text editor with keys, mouse, focus changes and actions, then checks its text, its
 * selection and the notices it sends. Input mostly goes through the host view, so a key the editor
 * refuses can be seen arriving at the host as unclaimed. The fixture's editor is focused and 100
 * wide; at the test face's 10 pixels a character, x 35 falls in character 3. A spy records the
 * change, selection and style notices in the order they are sent. Where a test counts notices
 * after some preparation, it clears the spy first, so that only the step under test is counted.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EditTextTestSupport.h"
#include "support/ActionSpy.h"
#include "ui/controls/VoSelectionActionData.h"
#include "ui/text/VoSetTextAction.h"
#include "ui/text/VoStyleActionData.h"

using namespace ui_test;

namespace {

const VoID kChange = FourCC("TCHG");
const VoID kSelection = FourCC("TSEL");
const VoID kStyle = FourCC("TSTY");

class EditTextEditing : public EditTextHostFixture {
protected:
    void SetUp() override {
        EditTextHostFixture::SetUp();
        AddFocusedEditor(100);
        // The three type and id pairs go in as selection, style, change. The spy has to watch
        // these same pairs, or the counts below would stay at zero.
        editor->SetNotices(kSelection, 1, kStyle, 1, kChange, 1);
        spy.Watch(kChange, 1);
        spy.Watch(kSelection, 1);
        spy.Watch(kStyle, 1);
    }
    // Taps the key whose code is the capital letter, without Shift, so "a" goes in as key A and
    // arrives as a small "a". This works for letters, whose key codes equal their capitals. The
    // cast keeps a negative char out of toupper, where it would be undefined.
    void Type(const char* letters) {
        for (const char* c = letters; *c; ++c)
            Keys().Tap(std::toupper(static_cast<unsigned char>(*c)));
    }
    // Gives the two ends as the editor holds them, unordered: while a selection is extended
    // backwards the start is the larger number, as in (3, 1).
    std::pair<int32_t, int32_t> Selection() const {
        return {editor->GetSelectionStart(), editor->GetSelectionEnd()};
    }
    size_t Count(VoID type) const { return spy.Ids(type).size(); }

    ActionSpy spy;
};

// A window of its own that records the views joining its focus chain.
struct FocusHost : VoView {
    using VoView::VoView;
    // Bare pointers, held only to compare identity; the chain keeps no view alive.
    std::vector<VoView*> chain;
    // The host is its own window, so a view attached below it finds this object and joins the
    // chain recorded here. The method is const but returns a mutable view, hence the cast.
    VoView* GetHostWindow() const override { return const_cast<FocusHost*>(this); }
    void AddToFocusChain(const VoSmartPtr<VoView>& v, bool) override { chain.push_back(v.Get()); }
};

}  // namespace

TEST_F(EditTextEditing, TypingInsertsAndEachHandledKeySendsTheWholeText) {
    Type("ab");
    EXPECT_EQ(editor->GetText(), "ab");
    EXPECT_EQ(spy.Texts(kChange, 1), (std::vector<std::string>{"a", "ab"}));
    EXPECT_EQ(Selection(), std::make_pair(2, 2));
    // Typed characters send the selection notice, never the style notice.
    EXPECT_EQ(Count(kSelection), 2u);
    EXPECT_EQ(Count(kStyle), 0u);
    EXPECT_EQ(Keys().handledKeys, (std::vector<std::string>{"A", "B"}));
}

// A key with nothing to do still counts as handled and still sends the whole text once, so a
// receiver of the change notice can't take it as proof that the text differs.
TEST_F(EditTextEditing, KeysAtTheLimitsAreHandledAndChangeNothing) {
    const struct {
        const char* name;
        int key;
        bool extended;
        int32_t caret;
    } cases[] = {
        {"Backspace at 0", os::VK_BACK, false, 0},     {"Left at 0", os::VK_LEFT, true, 0},
        {"Delete at the end", os::VK_DELETE, true, 2}, {"Right at the end", os::VK_RIGHT, true, 2},
        {"Up on the first line", os::VK_UP, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        editor->SetText("ab", false);
        editor->SetSelection(c.caret, c.caret, false);
        editor->UpdateCaret(false);
        spy.seen.clear();
        Keys().handledKeys.clear();
        Keys().Tap(c.key, c.extended);
        EXPECT_EQ(editor->GetText(), "ab");
        EXPECT_EQ(Selection(), std::make_pair(c.caret, c.caret));
        EXPECT_EQ(Keys().handledKeys.size(), 1u);
        EXPECT_EQ(spy.Texts(kChange, 1), (std::vector<std::string>{"ab"}));
    }
}

TEST_F(EditTextEditing, DeleteBackspaceEnterAndArrows) {
    Type("abc");
    // The caret goes from 3 to 2, so Backspace removes "b" at index 1 and leaves the caret at 1,
    // where Delete then takes "c".
    Keys().Tap(os::VK_LEFT, true);
    Keys().Tap(os::VK_BACK);
    EXPECT_EQ(editor->GetText(), "ac");
    EXPECT_EQ(Selection(), std::make_pair(1, 1));
    Keys().Tap(os::VK_DELETE, true);
    EXPECT_EQ(editor->GetText(), "a");
    Keys().Tap(os::VK_RETURN);
    EXPECT_EQ(editor->GetText(), "a\r");
    // Enter stores a carriage return, which itself begins the second line: lines start at 0 and 1,
    // and the last entry, 2, is the text's end.
    EXPECT_EQ(editor->LineStarts(), (std::vector<uint32_t>{0, 1, 2}));
    // With a selection the arrows leave it one step past its end or before it.
    editor->SetText("abcdefgh", false);
    editor->SetSelection(2, 5, false);
    Keys().Tap(os::VK_RIGHT, true);
    EXPECT_EQ(Selection(), std::make_pair(6, 6));
    editor->SetSelection(2, 5, false);
    Keys().Tap(os::VK_LEFT, true);
    // Left also counts from the selection's end, 5 - 1 = 4, not from its start at 2.
    EXPECT_EQ(Selection(), std::make_pair(4, 4));
    // Down on the last line goes to the end of the text.
    editor->SetSelection(1, 1, false);
    editor->UpdateCaret(false);
    Keys().Tap(os::VK_DOWN, true);
    EXPECT_EQ(Selection(), std::make_pair(8, 8));
}

TEST_F(EditTextEditing, ShiftWithTheArrowsExtendsTheSelection) {
    Type("abcd");
    Keys().Tap(os::VK_LEFT, true);
    host->Key(os::VK_SHIFT, true);
    Keys().Tap(os::VK_LEFT, true);
    Keys().Tap(os::VK_LEFT, true);
    // With Shift held the start stays at 3 as the anchor and only the end moves, from 3 to 1.
    EXPECT_EQ(Selection(), std::make_pair(3, 1));
    Keys().Tap(os::VK_RIGHT, true);
    EXPECT_EQ(Selection(), std::make_pair(3, 2));
    host->Key(os::VK_SHIFT, false);
    Keys().Tap(os::VK_RIGHT, true);
    // Without Shift the step is taken from the moving end, 2 + 1 = 3, and both ends meet there.
    EXPECT_EQ(Selection(), std::make_pair(3, 3));
    // Typing replaces a selection.
    editor->SetSelection(1, 3, false);
    Type("x");
    EXPECT_EQ(editor->GetText(), "axd");
}

TEST_F(EditTextEditing, ControlShortcuts) {
    Type("ab");
    spy.seen.clear();
    Keys().handledKeys.clear();
    host->Key(os::VK_CONTROL, true);
    Keys().Tap('A');
    // Ctrl+A selects the whole text and changes none; Ctrl+V and Ctrl+C are handled with the text
    // unchanged.
    EXPECT_FALSE(Keys().handledKeys.empty());
    EXPECT_EQ(Selection(), std::make_pair(0, 2));
    EXPECT_TRUE(spy.Texts(kChange, 1).empty());
    // The whole text is still selected here, so a letter let through as typing would replace "ab".
    Keys().Tap('V');
    Keys().Tap('C');
    host->Key(os::VK_CONTROL, false);
    EXPECT_EQ(spy.Texts(kChange, 1), (std::vector<std::string>{"ab", "ab"}));
    EXPECT_EQ(editor->GetText(), "ab");
}

TEST_F(EditTextEditing, RefusedCharactersAndTheCharacterLimit) {
    editor->SetMaxChars(3);
    Type("abc");
    // A limit of 3 stops typing at two characters; the third key is refused and passes on to the
    // host.
    EXPECT_EQ(editor->GetText(), "ab");
    EXPECT_EQ(host->unclaimedKeys.back(), "C");
    EXPECT_FALSE(editor->AcceptsChar(31));
    EXPECT_FALSE(editor->AcceptsChar(256));
    // -1 lifts the limit, so 255, the highest code accepted, gets in.
    editor->SetMaxChars(-1);
    EXPECT_TRUE(editor->AcceptsChar(255));
    // SetText is not limited by "MaxChars", only by the 16-bit length.
    editor->SetMaxChars(3);
    editor->SetText("abcdef", false);
    EXPECT_EQ(editor->GetText(), "abcdef");
    editor->SetMaxChars(-1);
    editor->SetText(VoString(40000, 'x'), false);
    // The text is cut to 32767, the largest signed 16-bit value. At that length even an unlimited
    // editor refuses another character, and the style table keeps one index for each character.
    EXPECT_EQ(editor->GetText().size(), 32767u);
    EXPECT_FALSE(editor->AcceptsChar('y'));
    EXPECT_EQ(editor->StyleTable().Indices().size(), 32767u);
}

TEST_F(EditTextEditing, ADragSelectsAndTheMouseUpOrdersAndSends) {
    editor->SetText("ab", false);
    spy.seen.clear();
    host->Press(10, 5, true);
    EXPECT_EQ(Selection(), std::make_pair(1, 1));
    host->Move(20, 5);
    EXPECT_EQ(Selection(), std::make_pair(1, 2));
    host->Press(20, 5, false);
    EXPECT_EQ(Selection(), std::make_pair(1, 2));
    // The press and the release each send the selection and the style notice.
    EXPECT_EQ(Count(kSelection), 2u);
    EXPECT_EQ(Count(kStyle), 2u);
    // The release sends the selection notice and then the style notice, so the selection is the
    // last but one record.
    auto* last = dynamic_cast<VoSelectionActionData*>(spy.seen[spy.seen.size() - 2].data.Get());
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->GetStart(), 1);
    EXPECT_EQ(last->GetEnd(), 2);
    EXPECT_TRUE(spy.Texts(kChange, 1).empty());
    // Dragging backwards leaves the selection ordered on release.
    host->Press(20, 5, true);
    host->Move(0, 5);
    // During the drag the start stays where the press was, at 2; the ends are swapped into order
    // only on release.
    EXPECT_EQ(Selection(), std::make_pair(2, 0));
    host->Press(0, 5, false);
    EXPECT_EQ(Selection(), std::make_pair(0, 2));
}

TEST_F(EditTextEditing, ADoubleClickSelectsAWordAndSendsNothing) {
    editor->SetText("ab cd", false);
    // The first click of the pair sends its own notices; they are cleared so that only the second
    // press and release are counted.
    host->Click(35, 5);
    spy.seen.clear();
    host->Press(35, 5, true);
    host->Press(35, 5, false);
    EXPECT_EQ(Selection(), std::make_pair(3, 5));
    EXPECT_EQ(Count(kSelection), 0u);
    EXPECT_EQ(Count(kStyle), 0u);
}

TEST_F(EditTextEditing, WordBounds) {
    editor->SetText(" ab cd", false);
    const struct {
        uint32_t at, start, end;
    } cases[] = {
        {1, 0, 3},  // a word after a single separator at 0 takes the separator
        {4, 4, 6},  // a later word
        {3, 3, 4},  // a separator inside the text is that character
        {0, 0, 0},  // a separator at 0 is empty
        {6, 6, 6},  // the end of the text is empty
    };
    for (const auto& c : cases) {
        // 99 lies outside the text, so a bound the call leaves unset fails the check.
        uint32_t s = 99, e = 99;
        editor->WordBounds(c.at, s, e);
        EXPECT_EQ(s, c.start) << c.at;
        EXPECT_EQ(e, c.end) << c.at;
    }
}

TEST_F(EditTextEditing, TheCurrentStyleFollowsTheCaret) {
    editor->SetText("ab", false);
    editor->SetSelection(1, 2, false);
    editor->SetFace(VoTextStyle::kBold);
    editor->SetSelection(0, 0, false);
    editor->SetCurrentStyle(TestFixedStyle());
    spy.seen.clear();
    // The press takes the style before the caret ("a", plain), the release the one at the selection
    // start ("b", bold), and each sends it.
    host->Click(10, 5);
    VoTextStyle s;
    editor->GetCurrentStyle(s);
    EXPECT_EQ(s.faceFlags, VoTextStyle::kBold);
    std::vector<int32_t> sent;
    // Selection notices are recorded too; the cast picks out those carrying a style.
    for (const Sent& seen : spy.seen)
        if (auto* style = dynamic_cast<VoStyleActionData*>(seen.data.Get()))
            sent.push_back(style->GetStyle().faceFlags);
    EXPECT_EQ(sent, (std::vector<int32_t>{0, VoTextStyle::kBold}));
    // At 0 the caret takes the first character's style.
    Keys().Tap(os::VK_LEFT, true);
    editor->GetCurrentStyle(s);
    EXPECT_EQ(s.faceFlags, 0);
}

TEST_F(EditTextEditing, FocusBlinksTheCaretEveryThirtyTicks) {
    editor->SetText("ab", false);
    host->SetFocus(nullptr);
    host->SetFocus(editor.Get());
    ASSERT_TRUE(editor->IsCaretShown());
    const std::vector<VoSmartPtr<VoView>>& idlers = VoView::IdleList();
    ASSERT_EQ(idlers.size(), 1u);
    uint32_t tick = 0;
    // Stands in for the idle loop: OnIdle runs only when the editor says it is due. The caret
    // flips at tick 31, is not due at 41, only 10 ticks later, and flips again at 62, after 31
    // ticks.
    auto advance = [&](uint32_t ticks) {
        tick += ticks;
        if (editor->IsIdleDue(tick)) editor->OnIdle(tick);
    };
    advance(31);
    EXPECT_FALSE(editor->IsCaretShown());
    advance(10);
    EXPECT_FALSE(editor->IsCaretShown());
    advance(21);
    EXPECT_TRUE(editor->IsCaretShown());
    host->SetFocus(nullptr);
    EXPECT_FALSE(editor->IsCaretShown());
    // Losing the focus also takes the editor off the idle list, so it gets no more blink calls.
    EXPECT_TRUE(VoView::IdleList().empty());
}

TEST_F(EditTextEditing, TheFirstAttachTakesTheStreamedTextAndTheFocus) {
    VoSmartPtr<VoEditText> e(new VoEditText());
    e->SetCurrentStyle(TestFixedStyle());
    e->SetStreamedText("hello");
    VoSmartPtr<VoEditText> disabled(new VoEditText());
    disabled->SetCurrentStyle(TestFixedStyle());
    disabled->SetStreamedText("off");
    disabled->Disable();
    VoSmartPtr<FocusHost> root(new FocusHost(CP_Rect(0, 0, 100, 100)));
    root->AddSubView(VoSmartPtr<VoView>(e));
    root->AddSubView(VoSmartPtr<VoView>(disabled));
    EXPECT_EQ(e->GetText(), "hello");
    EXPECT_EQ(disabled->GetText(), "off");
    // Both editors are filled on attaching, but only the enabled one joins the focus chain.
    EXPECT_EQ(root->chain, (std::vector<VoView*>{e.Get()}));
    // Only the first attach fills.
    e->OnAttached();
    EXPECT_EQ(e->GetText(), "hello");
}

TEST_F(EditTextEditing, TheSetTextActionReplacesTheTextOfItsEditor) {
    VoSmartPtr<VoSetTextAction> action(new VoSetTextAction());
    action->SetTarget(editor.Get());
    VoStringActionData text("new");
    action->Execute(nullptr, kChange, 2, &text);
    EXPECT_EQ(editor->GetText(), "new");
    // The target as sender, another payload or another target do nothing.
    VoStringActionData other("echo");
    // The cast to void* gives the address of the whole object, whichever base the pointer is typed
    // as. A sender equal to the target is ignored, so an editor's own notice is not written back
    // into it.
    action->Execute(dynamic_cast<void*>(editor.Get()), kChange, 2, &other);
    VoInt32ActionData number(3);
    action->Execute(nullptr, kChange, 2, &number);
    EXPECT_EQ(editor->GetText(), "new");
    VoSmartPtr<VoView> plain(new VoView());
    action->SetTarget(plain.Get());
    action->Execute(nullptr, kChange, 2, &text);
    VoSmartPtr<VoActionStreamable> copy(action->Clone());
    EXPECT_NE(dynamic_cast<VoSetTextAction*>(copy.Get()), nullptr);
}

// A message's text is read-only: it takes no keys, no clicks and, attached, not the focus.
TEST_F(EditTextEditing, AMessagesTextTakesNeitherKeysNorClicksNorTheFocus) {
    editor->SetMessageText("abc", true);
    // The editor still has the focus from SetUp, so the key does reach it and is refused there.
    Type("x");
    EXPECT_EQ(editor->GetText(), "abc");
    EXPECT_EQ(host->unclaimedKeys.back(), "X");
    EXPECT_FALSE(editor->AcceptsChar('x'));
    host->SetFocus(nullptr);
    host->Click(5, 5);
    EXPECT_EQ(host->Focus(), nullptr);
    // The caret stays after the last character, at 3, although the click was at x 5, inside the
    // first.
    EXPECT_EQ(Selection(), (std::pair<int32_t, int32_t>{3, 3}));

    VoSmartPtr<VoEditText> message(new VoEditText());
    message->SetCurrentStyle(TestFixedStyle());
    message->SetMessageText("shown", false);
    VoSmartPtr<FocusHost> root(new FocusHost(CP_Rect(0, 0, 100, 100)));
    root->AddSubView(VoSmartPtr<VoView>(message));
    EXPECT_TRUE(root->chain.empty());
    EXPECT_EQ(message->GetText(), "shown");
}
