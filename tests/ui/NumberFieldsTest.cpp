// Integer and decimal fields typed into through the keyboard: range checks on every digit, the minus
// sign, the movable point, their payloads and actions, the "Num Enter" behaviour, and streaming.
#include <gtest/gtest.h>

#include "FieldTestSupport.h"
#include "ui/controls/fields/VoFloatEnterResignBehavior.h"
#include "ui/controls/fields/VoNumberText.h"
#include "ui/controls/fields/VoNumberTextAction.h"

using namespace ui_test;

namespace {

// The pairs of the setting actions the fields' files give (whole number, decimal, the decimal's
// switch) and of the Enter behaviour.
constexpr VoMessage kSetNumber{FourCC("NSET"), 1};
constexpr VoMessage kSetDecimal{FourCC("FSET"), 1};
constexpr VoMessage kTurnOn{FourCC("FON "), 1};
constexpr VoMessage kEnterPair{FourCC("ENTR"), 3};
// The fields' own pairs, whose model answers them as the fields attach.
constexpr VoMessage kIntField{FourCC("INTP"), 1};
constexpr VoMessage kFloatField1{FourCC("FLTP"), 1};
constexpr VoMessage kFloatField2{FourCC("FLTP"), 2};

const VoID kChanged = FourCC("NUMC");
// The pair the fields' value actions take ("ActionType(NUMC) ActionID(1)").
constexpr VoMessage kValuePair{kChanged, 1};

// Answers requests for its pair with a payload made on demand.
struct NumberModel : VoAction {
    VO_CLASS_NAME("NumberModel")
    // Takes the creator's reference to the answer.
    explicit NumberModel(VoActionData* answer) : data(answer) {}
    void Execute(void*, VoID, int32_t, VoActionData*) override {}
    VoSmartPtr<VoActionData> GetData(void*, VoID, int32_t) override { return data; }
    VoSmartPtr<VoActionData> data;
};

class NumberFieldsTest : public FieldFixture {
protected:
    void SetUp() override {
        FieldFixture::SetUp();
        spy.Watch(kChanged, 1);
    }
    // A focused field of the class with the extra members.
    template <class T>
    T* OpenField(const char* className, const std::string& members) {
        window =
            Open(std::string(className) +
                 " { PaneID(NUM1) Pos(10,10) Size(100,20) Font(\"TestFixed\") TextChangedActionType(NUMC) "
                 "TextChangedActionID(1) " +
                 members + " }");
        T* field = Find<T>(*window, "NUM1");
        EXPECT_NE(field, nullptr);
        spy.seen.clear();
        return field;
    }
    VoNumberText* Integer(const std::string& members) {
        return OpenField<VoNumberText>("VoNumberText", members);
    }
    VoFloatEditText* Decimal(const std::string& members) {
        return OpenField<VoFloatEditText>("VoFloatEditText", members);
    }
    void Model(const VoMessage& message, VoActionData* answer) {
        VoActionHandler::Get().AddRecipient(VoSmartPtr<VoAction>(new NumberModel(answer)), this,
                                            VoFilePair(message.type, message.id));
        spies.emplace_back(message.type, message.id);
    }
    // The values of the payloads of one kind sent with the type, in order.
    template <class Data>
    static auto Values(const ActionSpy& s, VoID type) {
        std::vector<decltype(std::declval<Data>().GetValue())> out;
        for (const Sent& e : s.seen)
            if (auto* d = e.type == type ? dynamic_cast<Data*>(e.data.Get()) : nullptr)
                out.push_back(d->GetValue());
        return out;
    }
    static std::vector<float> Floats(const ActionSpy& s, VoID type) {
        return Values<VoFloatActionData>(s, type);
    }
    static std::vector<int32_t> Ints(const ActionSpy& s, VoID type) {
        return Values<VoInt32ActionData>(s, type);
    }
};

}  // namespace

// --- integer field

TEST_F(NumberFieldsTest, DigitsAreTakenWhileTheWholeNumberStaysInRange) {
    VoNumberText* field = Integer("");  // 0..100
    TypeText("1000");
    EXPECT_EQ(field->GetText(), "100");
    EXPECT_EQ(Ints(spy, kChanged), (std::vector<int32_t>{1, 10, 100}));
    // A minus sign at 0 would give -100, below Min.
    Left(), Left(), Left();
    TypeText("-");
    EXPECT_EQ(field->GetText(), "100");
    // Letters and the point are refused.
    TypeText("a.");
    EXPECT_EQ(field->GetText(), "100");
}

TEST_F(NumberFieldsTest, TheMinusSignIsTakenOnlyAtTheStartWhenTheNegationFits) {
    struct Case {
        int rights;  // caret moves from index 0
        const char* text;
    };
    const Case cases[] = {{0, "-20"}, {1, "20"}, {2, "20"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rights);
        VoNumberText* field = Integer("Min(-50) Max(50)");
        field->SetValue(20);
        ASSERT_EQ(field->GetText(), "20");
        ASSERT_EQ(field->GetSelectionEnd(), 0);
        for (int i = 0; i < c.rights; ++i)
            Right();
        TypeText("-");
        EXPECT_EQ(field->GetText(), c.text);
        appWindow->RemoveFloatingWindow(window.Get());
    }
}

TEST_F(NumberFieldsTest, ValueSettersRefuseWhatLeavesTheRangeAndAnEmptyFieldSendsZero) {
    VoNumberText* field = Integer("");
    field->SetValue(42);
    EXPECT_EQ(field->GetText(), "42");
    field->SetValue(150);
    EXPECT_EQ(field->GetText(), "42");
    field->SetValueText("99 bottles");
    EXPECT_EQ(field->GetText(), "99 bottles");
    EXPECT_EQ(field->GetValue(), 99);
    field->SetValueText("101");
    EXPECT_EQ(field->GetText(), "99 bottles");
    field->SetText("");
    Backspace();
    EXPECT_EQ(Ints(spy, kChanged), (std::vector<int32_t>{0}));
    // A Min above 9 refuses every first digit.
    VoNumberText* tens = Integer("Min(10) Max(99)");
    TypeText("15");
    EXPECT_EQ(tens->GetText(), "");
}

TEST_F(NumberFieldsTest, IntegerReadingTakesBlanksOneSignAndDigits) {
    const struct {
        const char* text;
        int32_t value;
    } cases[] = {{"", 0},
                 {"  12", 12},
                 {"-7x", -7},
                 {"+3", 3},
                 {"--3", 0},
                 {"2.75", 2},
                 {"abc", 0},
                 {"99999999999", INT32_MAX},
                 {"-99999999999", INT32_MIN}};
    for (const auto& c : cases)
        EXPECT_EQ(VoNumberText::ParseInteger(c.text), c.value) << c.text;
}

TEST_F(NumberFieldsTest, TheActionsSetTheValueUnlessTheFieldSentIt) {
    window = Open(
        "VoNumberText { PaneID(NUM1) Size(100,20) Font(\"TestFixed\") Actions{ VoNumberTextAction { "
        "ActionType(NSET) ActionID(1) } } } VoFloatEditText { PaneID(NUM2) Pos(0,30) Size(100,20) "
        "Font(\"TestFixed\") Actions{ VoFloatTextAction { ActionType(FSET) ActionID(1) } "
        "VoFloatTextSetTurnedOn { "
        "ActionType(FON ) ActionID(1) } } }");
    auto* number = Find<VoNumberText>(*window, "NUM1");
    auto* decimal = Find<VoFloatEditText>(*window, "NUM2");
    VoActionHandler& h = VoActionHandler::Get();
    VoSmartPtr<VoActionData> i(new VoInt32ActionData(7)), f(new VoFloatActionData(42.9f)),
        g(new VoFloatActionData(2.5f)), off(new VoBoolActionData(false));
    h.SendAction(kSetNumber, i.Get());
    EXPECT_EQ(number->GetText(), "7");
    h.SendAction(kSetNumber, f.Get());
    EXPECT_EQ(number->GetText(), "42");  // toward zero
    h.SendActionFrom(number, kSetNumber, i.Get());
    EXPECT_EQ(number->GetText(), "42");
    h.SendAction(kSetDecimal, g.Get());
    EXPECT_EQ(decimal->GetText(), "2.50");
    h.SendAction(kSetDecimal, i.Get());  // only floats
    EXPECT_EQ(decimal->GetText(), "2.50");
    // The switch obeys even the field itself.
    h.SendActionFrom(decimal, kTurnOn, off.Get());
    EXPECT_FALSE(decimal->IsTurnedOn());
    // Requests to the setting actions answer nothing.
    EXPECT_EQ(h.RequestData(kSetNumber).Get(), nullptr);
}

TEST_F(NumberFieldsTest, AnswersForTheOwnPairAreFormattedAndTakenAtAttachment) {
    Model(kIntField, new VoInt32ActionData(12));
    Model(kFloatField1, new VoFloatActionData(3.456f));
    Model(kFloatField2, new VoFloatActionData(77.9f));
    window = Open(
        "VoNumberText { PaneID(NUM1) Size(100,20) ActionType(INTP) ActionID(1) } VoNumberText { PaneID(NUM2) "
        "Pos(0,30) Size(100,20) ActionType(FLTP) ActionID(2) } VoFloatEditText { PaneID(NUM3) Pos(0,60) "
        "Size(100,20) ActionType(FLTP) ActionID(1) } VoFloatEditText { PaneID(NUM4) Pos(0,90) Size(100,20) "
        "ActionType(INTP) ActionID(1) }");
    EXPECT_EQ(Find<VoNumberText>(*window, "NUM1")->GetText(), "12");
    EXPECT_EQ(Find<VoNumberText>(*window, "NUM2")->GetText(), "77");
    EXPECT_EQ(Find<VoFloatEditText>(*window, "NUM3")->GetText(), "3.46");
    // An integer answer reaches a decimal field through the integer setter only.
    EXPECT_EQ(Find<VoFloatEditText>(*window, "NUM4")->GetText(), "12");
}

// --- decimal field

TEST_F(NumberFieldsTest, ThePointMovesToTheCaret) {
    VoFloatEditText* field = Decimal("");
    field->SetText("1.5");
    ASSERT_EQ(field->GetSelectionEnd(), 3);
    TypeText(".");
    EXPECT_EQ(field->GetText(), "15.");
    EXPECT_EQ(field->GetSelectionEnd(), 3);
    Left(), Left();
    TypeText(".");
    EXPECT_EQ(field->GetText(), "1.5");
    // The arrows are taken keys too: each sends the unchanged value.
    EXPECT_EQ(Floats(spy, kChanged), (std::vector<float>{15.0f, 15.0f, 15.0f, 1.5f}));
}

TEST_F(NumberFieldsTest, APointTypedOverASelectionHoldingThePointKeepsTheCharacterAfterIt) {
    VoFloatEditText* field = Decimal("");
    field->SetText("12.34");
    // Select "2.3" (1..4) with the mouse: field x = window x - 10, 10 px per character.
    Press(*appWindow, 22, 15, true);
    Move(*appWindow, 48, 15);
    Press(*appWindow, 48, 15, false);
    ASSERT_EQ(field->GetSelectionStart(), 1);
    ASSERT_EQ(field->GetSelectionEnd(), 4);
    TypeText(".");
    EXPECT_EQ(field->GetText(), "1.4");
}

TEST_F(NumberFieldsTest, DecimalDigitsAreRangeCheckedAndTheSwitchStopsTyping) {
    VoFloatEditText* field = Decimal("Min(-5) Max(5)");
    TypeText("4.75");
    EXPECT_EQ(field->GetText(), "4.75");
    EXPECT_FLOAT_EQ(field->GetFloatValue(), 4.75f);
    EXPECT_EQ(field->GetValue(), 4);  // the integer reading stops at the point
    TypeText("9");                    // 4.759 still fits
    EXPECT_EQ(field->GetText(), "4.759");
    field->SetText("4");
    TypeText("9");  // 49 does not
    EXPECT_EQ(field->GetText(), "4");
    field->SetTurnedOn(false);
    TypeText("1.-");
    EXPECT_EQ(field->GetText(), "4");
    field->SetFloatValue(-2.5f);
    EXPECT_EQ(field->GetText(), "-2.50");
    field->SetFloatValue(6.0f);
    EXPECT_EQ(field->GetText(), "-2.50");
    // "MaxPlaces" changes nothing in the format.
    field->SetMaxPlaces(4);
    field->SetFloatValue(1.0f);
    EXPECT_EQ(field->GetText(), "1.00");
}

TEST_F(NumberFieldsTest, DecimalReadingFollowsTheNumberGrammar) {
    const struct {
        const char* text;
        double value;
    } cases[] = {{"", 0.0},     {" 3.75", 3.75}, {"-.5", -0.5}, {"2.", 2.0},      {".", 0.0},
                 {"1e3", 1000}, {"1e", 1.0},     {"1e+x", 1.0}, {"15.2.3", 15.2}, {"inf", 0.0},
                 {"nan", 0.0},  {"0x10", 0.0},   {"+7", 7.0}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(VoFloatEditText::ParseDecimal(c.text), c.value) << c.text;
}

// --- the "Num Enter" behaviour

TEST_F(NumberFieldsTest, NumEnterReleasedSendsTheDecimalValue) {
    window = Open(
        "VoFloatEditText { PaneID(NUM1) Size(100,20) Behaviors{ VoFloatEnterResignBehavior { "
        "BehaviorActionType(ENTR) BehaviorActionID(3) } } } VoNoWrapEditText { PaneID(TXT1) Pos(0,30) "
        "Size(100,20) Behaviors{ VoFloatEnterResignBehavior { BehaviorActionType(ENTR) BehaviorActionID(3) } "
        "} }");
    spy.Watch(kEnterPair);
    auto* decimal = Find<VoFloatEditText>(*window, "NUM1");
    auto* text = Find<VoNoWrapEditText>(*window, "TXT1");
    decimal->SetFocus();
    decimal->SetText("3.75");
    Type(os::VK_RETURN);        // "Enter"
    Type(os::VK_RETURN, true);  // "Num Enter"
    EXPECT_EQ(Floats(spy, FourCC("ENTR")), (std::vector<float>{3.75f}));
    ASSERT_EQ(spy.seen.size(), 1u);
    EXPECT_EQ(spy.seen[0].sender, decimal->Behaviors()[0].Get());
    text->SetFocus();
    Type(os::VK_RETURN, true);
    EXPECT_EQ(spy.seen.size(), 1u);
    // Every release and press is taken, sent or not.
    VoBehavior* b = text->Behaviors()[0].Get();
    EXPECT_TRUE(b->OnKeyUp(13, "Num Enter"));
    EXPECT_TRUE(b->OnKeyUp(13, "Enter"));
    EXPECT_TRUE(b->OnKeyDown(65, "A"));
    EXPECT_FALSE(b->OnLoseFocus());
}

// --- copying and streaming

TEST_F(NumberFieldsTest, MembersSurviveRoundTripsAndTheCloneKeepsTheSwitch) {
    VoSmartPtr<VoFloatEditText> field =
        ReadObject<VoFloatEditText>("{ Min(-3) Max(8) MaxPlaces(3) Text(\"1.25\") }");
    VoSmartPtr<VoFloatEditText> back = RoundTripObject(*field);
    EXPECT_EQ(back->GetMin(), -3);
    EXPECT_EQ(back->GetMax(), 8);
    EXPECT_EQ(back->GetMaxPlaces(), 3);
    EXPECT_EQ(back->GetTextMember(), "1.25");
    field->SetTurnedOn(false);
    VoSmartPtr<VoView> copy;
    copy = field->Clone();
    copy->Release();
    auto* c = dynamic_cast<VoFloatEditText*>(copy.Get());
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(c->IsTurnedOn());
    EXPECT_EQ(c->GetMaxPlaces(), 3);
    EXPECT_EQ(c->GetMin(), -3);

    VoSmartPtr<VoFloatEnterResignBehavior> behavior =
        ReadObject<VoFloatEnterResignBehavior>("{ BehaviorActionType(ENTR) BehaviorActionID(9) }");
    VoSmartPtr<VoFloatEnterResignBehavior> behaviorBack = RoundTripObject(*behavior);
    EXPECT_EQ(behaviorBack->GetBehaviorActionType(), FourCC("ENTR"));
    EXPECT_EQ(behaviorBack->GetBehaviorActionID(), 9);
}

TEST_F(NumberFieldsTest, LegacyBlocksAddTheRangeAndTheDecimalFieldDoublesItsBlock) {
    VoSmartPtr<VoNumberText> number = ReadObject<VoNumberText>("{ Min(-4) Max(12) }");
    // The range follows "MaxChars" unlabelled.
    const std::string numberText = WrittenText(*number, 0.95f);
    EXPECT_NE(numberText.find("MaxChars(-1) -4 12"), std::string::npos) << numberText;
    VoSmartPtr<VoFloatEditText> decimal = ReadObject<VoFloatEditText>("{ Min(1) Max(2) MaxPlaces(5) }");
    const std::string decimalText = WrittenText(*decimal, 0.95f);
    size_t blocks = 0;
    for (size_t at = decimalText.find("MaxChars(-1) 1 2"); at != std::string::npos;
         at = decimalText.find("MaxChars(-1) 1 2", at + 1))
        ++blocks;
    EXPECT_EQ(blocks, 2u) << decimalText;
    EXPECT_NE(decimalText.find("MaxChars(-1) 1 2 MaxPlaces(5)"), std::string::npos) << decimalText;

    const std::string field = "\"Arial\" 8 0 0 0 H 0 0 0 0 0 0 1 0 1 1 0.5 0 0 0 0 \"\" -1 ";
    VoSmartPtr<VoNumberText> numberBack =
        ReadObject<VoNumberText>(kLegacyViewBlock + field + "-4 12 END", 0.95f);
    EXPECT_EQ(numberBack->GetMin(), -4);
    EXPECT_EQ(numberBack->GetMax(), 12);
    // The second block is the one that stays.
    VoSmartPtr<VoFloatEditText> decimalBack = ReadObject<VoFloatEditText>(
        kLegacyViewBlock + field + "7 8 " + kLegacyViewBlock + field + "1 2 5 END", 0.95f);
    EXPECT_EQ(decimalBack->GetMin(), 1);
    EXPECT_EQ(decimalBack->GetMax(), 2);
    EXPECT_EQ(decimalBack->GetMaxPlaces(), 5);
}

// A slider's field follows the pair it sends on: what it sends while the user types comes back to its own
// value action from the field itself and is not written back as "7.00" under the caret.
TEST_F(NumberFieldsTest, AFieldFollowingThePairItSendsOnKeepsWhatIsTyped) {
    VoFloatEditText* field =
        Decimal("Min(0) Max(100) Actions { VoFloatTextAction { ActionType(NUMC) ActionID(1) } }");
    TypeText("73");
    EXPECT_EQ(field->GetText(), "73");
    EXPECT_EQ(Floats(spy, kChanged), (std::vector<float>{7.0f, 73.0f}));
    // A value from elsewhere (the slider) still reaches it.
    VoSmartPtr<VoActionData> slider(new VoFloatActionData(12.5f));
    VoActionHandler::Get().SendActionFrom(this, kValuePair, slider.Get());
    EXPECT_EQ(field->GetText(), "12.50");
}

// Up and Down step the value by one, ten with Shift, and a wheel notch over the field by one, each held
// to the range and sent as typing sends; a decimal field of a range narrower than 20 steps hundredths.
TEST_F(NumberFieldsTest, ArrowsAndTheWheelStepTheValueWithinTheRange) {
    VoFloatEditText* field = Decimal("Min(0) Max(100)");
    field->SetFloatValue(50.0f);
    Type(os::VK_UP, true);
    EXPECT_EQ(field->GetText(), "51.00");
    Key(os::VK_SHIFT, true);
    Type(os::VK_UP, true);
    Key(os::VK_SHIFT, false);
    EXPECT_EQ(field->GetText(), "61.00");
    Type(os::VK_DOWN, true);
    EXPECT_EQ(field->GetText(), "60.00");
    EXPECT_TRUE(field->OnWheel(2));  // two notches away from the user
    EXPECT_EQ(field->GetText(), "62.00");
    field->SetFloatValue(95.5f);
    Key(os::VK_SHIFT, true);
    Type(os::VK_UP, true);
    Key(os::VK_SHIFT, false);
    EXPECT_EQ(field->GetText(), "100.00");
    EXPECT_EQ(Floats(spy, kChanged), (std::vector<float>{51.0f, 61.0f, 60.0f, 62.0f, 100.0f}));

    VoFloatEditText* unit = Decimal("Min(0) Max(1)");
    unit->SetFloatValue(0.5f);
    Type(os::VK_DOWN, true);
    EXPECT_EQ(unit->GetText(), "0.49");
    VoNumberText* whole = Integer("Min(-5) Max(5)");
    whole->SetValue(-4);
    Type(os::VK_DOWN, true);
    Type(os::VK_DOWN, true);
    EXPECT_EQ(whole->GetText(), "-5");
    EXPECT_EQ(Ints(spy, kChanged), (std::vector<int32_t>{-5, -5}));
}
