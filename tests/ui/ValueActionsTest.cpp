// Actions that bind values, close tool bars and make tools current, and the actions that move texts
// into edit views and the text storage.
#include <gtest/gtest.h>

#include "WindowTestSupport.h"
#include "core/actions/VoFloatMemberAction.h"
#include "core/actions/VoFloatValueSetAction.h"
#include "core/registry/ClassRegistry.h"
#include "ui/actions/VoCloneStorage.h"
#include "ui/actions/VoEditTextPort.h"
#include "ui/actions/VoImageActionData.h"
#include "ui/actions/VoImageMemberAction.h"
#include "ui/actions/VoTextActions.h"
#include "ui/actions/VoToolActions.h"
#include "ui/windows/VOAppWindow.h"

using namespace ui_test;

namespace {

// The pairs the files of these tests bind: the colour adjustment's hue and lightness, and the pair a
// drop-down sends its text on.
constexpr VoMessage kHuePair{FourCC("HUEA"), 1};
constexpr VoMessage kLightnessPair{FourCC("LUMA"), 2};
constexpr VoMessage kTextPair{FourCC("TXTS"), 5};

// Adds one mark for a call with both flags true and nothing for any other, so a count of 1 below
// stands for one whole change reported by the action.
struct CountingDirty : VoDirty {
    int marks = 0;
    void SetDirty(bool dirty, bool whole) override { marks += dirty && whole; }
};

// Counts redraws without passing them on to VoView, so the count is the one effect a redraw has
// here.
struct CountingView : VoView {
    int redraws = 0;
    void Redraw() override { ++redraws; }
};

// Keeps the last payload sent on its pair.
class LastPayload : public VoAction {
public:
    VO_CLASS_NAME("LastPayload")
    void Execute(void*, VoID, int32_t, VoActionData* data) override {
        ++count;
        // The smart pointer keeps the payload alive after the sender has let go of it, so a test
        // can read the text once the send has returned.
        last = data;
    }
    int count = 0;
    VoSmartPtr<VoActionData> last;
};

class ValueActionsTest : public WindowFixture {
protected:
    void TearDown() override {
        // The handler outlives the test, and the fixture's address is the owner given to
        // AddRecipient. Without this call the spy would stay registered under the address of a
        // destroyed fixture. It also runs after tests that registered nothing.
        VoActionHandler::Get().RemoveRecipient(this, kTextPair);
        WindowFixture::TearDown();
    }
};

TEST_F(ValueActionsTest, FloatMemberChangesSilentlyUnlessAnUpdateIsAsked) {
    float value = 1;
    CountingView view;
    CountingDirty dirty;
    VoFloatMemberAction action(&value, &view, &dirty, true);
    VoSmartPtr<VoActionData> silent(new VoFloatActionData(2.5f, false));
    action.Execute(nullptr, 1, 1, silent.Get());
    // The value is written even with the update flag off; the flag decides whether the dirty mark
    // and the redraw follow.
    EXPECT_EQ(value, 2.5f);
    EXPECT_EQ(dirty.marks, 0);
    EXPECT_EQ(view.redraws, 0);
    VoSmartPtr<VoActionData> loud(new VoFloatActionData(4, true));
    action.Execute(nullptr, 1, 1, loud.Get());
    EXPECT_EQ(value, 4);
    EXPECT_EQ(dirty.marks, 1);
    EXPECT_EQ(view.redraws, 1);
    // The flag byte forces the update.
    action.SetForceUpdate(true);
    // The same silent payload now marks and redraws, and it puts the value back to 2.5 after the 4
    // of the loud one.
    action.Execute(nullptr, 1, 1, silent.Get());
    EXPECT_EQ(dirty.marks, 2);
    // The bound view's own sends and other kinds change nothing.
    VoSmartPtr<VoActionData> other(new VoFloatActionData(9, true));
    // The cast to void* yields the address of the complete object, whichever base the pointer came
    // from. The action has to recognise it as its own view, or the 9 would be written.
    action.Execute(dynamic_cast<void*>(static_cast<VoView*>(&view)), 1, 1, other.Get());
    VoSmartPtr<VoActionData> integer(new VoInt32ActionData(9));
    action.Execute(nullptr, 1, 1, integer.Get());
    EXPECT_EQ(value, 2.5f);
    VoSmartPtr<VoActionData> held = action.GetData(nullptr, 1, 1);
    auto* answer = dynamic_cast<VoFloatActionData*>(held.Get());
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer->GetValue(), 2.5f);
    EXPECT_TRUE(answer->GetUpdate());
    // Built with the variable alone it answers nothing and redraws nothing.
    VoFloatMemberAction bare(&value);
    bare.Execute(nullptr, 1, 1, loud.Get());
    EXPECT_EQ(value, 4);
    EXPECT_FALSE(bare.GetData(nullptr, 1, 1));
    EXPECT_EQ(view.redraws, 2);
}

TEST_F(ValueActionsTest, ImageMemberSharesImagesAndAnswersOnlyWhileItHoldsOne) {
    VoSmartPtr<VoImage> held;
    CountingView view;
    VoImageMemberAction action(&held, &view, nullptr, true);
    EXPECT_FALSE(action.GetData(nullptr, 1, 1));
    VoSmartPtr<VoImage> picture = Solid(4, 3, Rgba(1, 2, 3));
    VoSmartPtr<VoActionData> sent(new VoImageActionData(picture.Get(), true));
    action.Execute(nullptr, 1, 1, sent.Get());
    // Compares addresses: the member refers to the very image that was sent, so a later change to
    // its pixels shows in both places.
    EXPECT_EQ(held.Get(), picture.Get());
    EXPECT_EQ(view.redraws, 1);
    VoSmartPtr<VoActionData> data = action.GetData(nullptr, 1, 1);
    auto* answer = dynamic_cast<VoImageActionData*>(data.Get());
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer->GetValue().Get(), picture.Get());
    // A null image is a valid value that empties the member. With the update flag off, the redraw
    // count stays at the 1 of the first send.
    VoSmartPtr<VoActionData> cleared(new VoImageActionData(nullptr, false));
    action.Execute(nullptr, 1, 1, cleared.Get());
    EXPECT_FALSE(held);
    EXPECT_EQ(view.redraws, 1);
}

TEST_F(ValueActionsTest, FloatValueSetterTakesFloatsAndIntegers) {
    struct Setter : VoFloatValueSetter {
        std::vector<std::pair<float, bool>> calls;
        void SetFloatValue(float value, bool send) override { calls.emplace_back(value, send); }
    } setter;
    // What matters is its address: it is the sender bound to the action, and it is used again
    // below as the sender to be ignored.
    int control = 0;
    VoFloatValueSetAction action(&control, &setter, true);
    VoSmartPtr<VoActionData> f(new VoFloatActionData(0.25f));
    VoSmartPtr<VoActionData> i(new VoInt32ActionData(-7));
    VoSmartPtr<VoActionData> s(new VoStringActionData("3"));
    action.Execute(nullptr, 1, 1, f.Get());
    action.Execute(nullptr, 1, 1, i.Get());
    action.Execute(nullptr, 1, 1, s.Get());
    action.Execute(nullptr, 1, 1, nullptr);
    action.Execute(&control, 1, 1, f.Get());
    // Five sends give two calls. The string, the missing payload and the value sent by the bound
    // control itself are dropped before the setter is reached.
    ASSERT_EQ(setter.calls.size(), 2u);
    EXPECT_EQ(setter.calls[0], std::make_pair(0.25f, true));
    EXPECT_EQ(setter.calls[1], std::make_pair(-7.0f, true));
    // An integer sent to the float member is ignored.
    float value = 1;
    VoFloatMemberAction member(&value);
    // Unlike the value setter, which turned the same payload into -7.0, the member action does not
    // convert.
    member.Execute(nullptr, 1, 1, i.Get());
    EXPECT_EQ(value, 1);
}

TEST_F(ValueActionsTest, ColourAdjustmentComponentsListenToTheirPairs) {
    // As the preferences file holds it: type, id, then each component with its pair.
    VoMemoryStream stream;
    // Fields are read by position: each component value is followed by the type and id it listens
    // on. Hue takes HUEA 1, lightness takes LUMA 2, and the empty type after saturation means no
    // registration.
    OpenTextStream(stream, "'' 0 Hue(0.5) HUEA 1 Sat(0.25) '' '' Lum(0.75) LUMA 2 Select{0,0,0}");
    VoSmartPtr<VoColorAdjustmentObj> object(new VoColorAdjustmentObj());
    object->ReadFrom(stream);
    VoColorAdjustmentObj* tint = object.Get();
    EXPECT_EQ(tint->GetHue(), 0.5f);
    VoSmartPtr<VoActionData> f(new VoFloatActionData(0.125f));
    // Goes through the handler instead of calling Execute, so a changed hue proves that ReadFrom
    // registered the component.
    VoActionHandler::Get().SendAction(kHuePair, f.Get());
    VoActionHandler::Get().SendAction(kLightnessPair, f.Get());
    EXPECT_EQ(tint->GetHue(), 0.125f);
    EXPECT_EQ(tint->GetSat(), 0.25f);  // type 0: not bound
    EXPECT_EQ(tint->GetLum(), 0.125f);
    // A copy registers nothing; the original's registrations go with it.
    VoSmartPtr<VoPreferenceObj> copy(tint->Clone());
    // Drops the reference this test holds, so tint must not be used from here on. A registration
    // left behind would make the next send write into a destroyed object.
    object = nullptr;
    VoSmartPtr<VoActionData> g(new VoFloatActionData(0.9f));
    VoActionHandler::Get().SendAction(kHuePair, g.Get());
    EXPECT_EQ(dynamic_cast<VoColorAdjustmentObj*>(copy.Get())->GetHue(), 0.125f);
}

// --- tool bars

TEST_F(ValueActionsTest, ToolBarActions) {
    VoSmartPtr<VOAppWindow> appWindow = ReadWindow<VOAppWindow>("{ Size(400,300) MinWindowSize(10,10) }");
    VoSmartPtr<VoView> bar(new VoView());
    VoSmartPtr<VoView> stray(new VoView());
    appWindow->AddFloatingWindow(bar);
    VoSmartPtr<VoActionStreamable> close(new VoCloseToolBarAction());
    close->SetTarget(stray.Get());
    close->Execute(nullptr, 1, 1, nullptr);
    EXPECT_EQ(appWindow->FloatingWindows().size(), 1u);
    close->SetTarget(bar.Get());
    close->Execute(nullptr, 1, 1, nullptr);
    EXPECT_TRUE(appWindow->FloatingWindows().empty());

    // The three setting actions load and do nothing.
    VoSmartPtr<VoActionData> yes(new VoBoolActionData(true));
    for (const char* name : {"VoSetDoubleClickAction", "VoSetAutoActiveAction", "VoSetSwapActiveAction"}) {
        VoSmartPtr<VoStreamable> made(ClassRegistry::Instance().Create(name));
        auto* action = dynamic_cast<VoActionStreamable*>(made.Get());
        ASSERT_NE(action, nullptr) << name;
        action->SetTarget(bar.Get());
        // The streamed text of the bar serves as a snapshot: if the payload of true changed a
        // streamed member, the two texts would differ.
        const std::string before = Written(*bar);
        action->Execute(nullptr, 1, 1, yes.Get());
        EXPECT_EQ(Written(*bar), before);
    }
}

// --- texts

class StandInEditText : public VoView, public VoEditTextPort {
public:
    void Clear() override { text.clear(); }
    void SetText(const VoString& t, bool redraw) override {
        text = t;
        redraws += redraw;
    }
    // A start value other than empty lets the test tell an ignored payload from one that cleared
    // the text.
    VoString text = "old";
    int redraws = 0;
};

TEST_F(ValueActionsTest, DropDownTextSendsItsTextEveryTimeEvenEmpty) {
    VoSmartPtr<LastPayload> spy(new LastPayload());
    VoActionHandler::Get().AddRecipient(VoSmartPtr<VoAction>(spy), this, kTextPair);
    VoMemoryStream stream;
    // After the braces come the action's own fields by position: the text, here empty, then the
    // type and id it sends on.
    OpenTextStream(stream, "VoDropDownTextAction { ActionType(DROP) ActionID(1) } \"\" TXTS 5");
    VoSmartPtr<VoStreamable> object(stream.ReadObject());
    auto* drop = dynamic_cast<VoDropDownTextAction*>(object.Get());
    ASSERT_NE(drop, nullptr);
    EXPECT_EQ(drop->GetSendType(), Id("TXTS"));
    EXPECT_EQ(drop->GetSendID(), 5);
    VoSmartPtr<VoActionData> other(new VoInt32ActionData(3));
    drop->Execute(nullptr, 1, 1, nullptr);
    // The sender and the payload do not matter: execution is a mere trigger, so naming itself as
    // sender and passing an integer still gives a second text.
    drop->Execute(drop, 1, 1, other.Get());
    EXPECT_EQ(spy->count, 2);
    auto* sent = dynamic_cast<VoStringActionData*>(spy->last.Get());
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->GetString(), "");
    drop->SetText("Soft light");
    drop->Execute(nullptr, 1, 1, nullptr);
    EXPECT_EQ(dynamic_cast<VoStringActionData*>(spy->last.Get())->GetString(), "Soft light");
    // Round trip of the positional fields.
    VoMemoryStream out;
    out.Open();
    UseTextEncoding(out);
    out.SetVersion(1.31f);
    out.WriteObject(*drop);
    out.SetPosition(0);
    VoSmartPtr<VoStreamable> back(out.ReadObject());
    auto* copy = dynamic_cast<VoDropDownTextAction*>(back.Get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetText(), "Soft light");
    EXPECT_EQ(copy->GetSendType(), Id("TXTS"));
    EXPECT_EQ(copy->GetSendID(), 5);
    VoSmartPtr<VoActionStreamable> clone(drop->Clone());
    EXPECT_EQ(dynamic_cast<VoDropDownTextAction*>(clone.Get())->GetText(), "Soft light");
}

TEST_F(ValueActionsTest, ReceivingTextActionsTakeOnlyStrings) {
    VoSmartPtr<StandInEditText> edit(new StandInEditText());
    VoSmartPtr<VoCloneStorage> storage(new VoCloneStorage());
    VoSetEditTextAction setEdit;
    VoSetStorageAction setStorage;
    VoSmartPtr<VoActionData> text(new VoStringActionData("Glow"));
    VoSmartPtr<VoActionData> number(new VoInt32ActionData(4));
    // No target yet.
    setEdit.Execute(nullptr, 1, 1, text.Get());
    setStorage.Execute(nullptr, 1, 1, text.Get());
    setEdit.SetTarget(edit.Get());
    setStorage.SetTarget(storage.Get());
    setEdit.Execute(nullptr, 1, 1, number.Get());
    setStorage.Execute(nullptr, 1, 1, number.Get());
    setStorage.Execute(nullptr, 1, 1, nullptr);
    EXPECT_EQ(edit->text, "old");
    EXPECT_EQ(storage->GetStoredText(), "");
    setEdit.Execute(nullptr, 1, 1, text.Get());
    // The target itself is the sender here and the text is still stored, whereas the float actions
    // above ignore what their bound view or control sends.
    setStorage.Execute(storage.Get(), 1, 1, text.Get());
    EXPECT_EQ(edit->text, "Glow");
    EXPECT_EQ(edit->redraws, 1);
    EXPECT_EQ(storage->GetStoredText(), "Glow");
    // A storage target that is not a storage view, an edit target that is not an edit view.
    VoSetStorageAction wrong;
    // The payload is a proper string, so the target's class is the one thing that does not fit. No
    // expectation follows; the call just has to return.
    wrong.SetTarget(edit.Get());
    wrong.Execute(nullptr, 1, 1, text.Get());
    VoSetEditTextAction wrongEdit;
    wrongEdit.SetTarget(storage.Get());
    wrongEdit.Execute(nullptr, 1, 1, number.Get());
}

TEST_F(ValueActionsTest, TheStoredTextIsClonedButNeverStreamed) {
    VoSmartPtr<VoCloneStorage> storage(new VoCloneStorage());
    storage->SetID(Id("STOR"));
    storage->SetStoredText("kept");
    VoSmartPtr<VoView> clone(storage->Clone());
    auto* c = dynamic_cast<VoCloneStorage*>(clone.Get());
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->GetStoredText(), "kept");
    EXPECT_EQ(c->GetID(), Id("STOR"));
    const std::string written = Written(*storage);
    EXPECT_EQ(written.find("kept"), std::string::npos);
    VoMemoryStream stream;
    OpenTextStream(stream, written);
    VoSmartPtr<VoCloneStorage> back(new VoCloneStorage());
    back->ReadFrom(stream);
    EXPECT_EQ(back->GetStoredText(), "");
    // The ID survives the same round trip, which shows that the empty text above is not the result
    // of a failed read.
    EXPECT_EQ(back->GetID(), Id("STOR"));
}

}  // namespace
