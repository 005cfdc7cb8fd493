// The brush tool base without a view: the size and opacity steps, the panel's pairs, the brush-data
// pair, the preference it reads and writes, copies that share the brush, the brush-image action and the
// key behaviour.
#include <gtest/gtest.h>

#include <cmath>

#include "core/actions/VoActionHandler.h"
#include "core/settings/VoGlobals.h"
#include "image/core/VoTypedImage.h"
#include "render/brush/VoBrushSetting.h"
#include "support/ActionSpy.h"
#include "tools/brush/VoChangeBrushSizeKeyBehavior.h"
#include "tools/brush/VoSetBrushImageAction.h"
#include "tools/brush/VoToolWithBrush.h"
#include "ui/UiTestHost.h"
#include "ui/actions/VoBrushActionData.h"
#include "ui/actions/VoImageActionData.h"

using ui_test::Id;

namespace {

// Type half of the panel's pairs. The spy is asked for this type and returns the ids sent under
// it, in the order they were sent.
constexpr VoID kA = FourCC("ABSH");

class BrushToolTest : public ui_test::HostFixture {
protected:
    // The body must carry its own closing END, because the text goes to the stream as given. The
    // tool is new, so a member the body leaves out keeps its constructed value, which later checks
    // rely on (diameter 20, spacing 0.25).
    VoSmartPtr<VoToolWithBrush> Read(const std::string& body, float version = 1.31f) {
        VoMemoryStream stream;
        ui_test::OpenTextStream(stream, body, version);
        VoSmartPtr<VoToolWithBrush> tool(new VoToolWithBrush());
        tool->ReadFrom(stream);
        return tool;
    }
    // Gives NaN both when nobody answers and when the answer is not a float. NaN equals nothing,
    // so an equality check on a missing answer fails instead of matching a default such as 0.
    float Answer(VoMessage message) {
        VoSmartPtr<VoActionData> a = VoActionHandler::Get().RequestData(message);
        auto* f = dynamic_cast<VoFloatActionData*>(a.Get());
        return f ? f->GetValue() : NAN;
    }
};

// Shrinking drops the fraction, subtracts the step and clamps to 1..2048: 20.7 becomes 20 - 1 =
// 19, and 1.5 becomes 1 - 1 = 0, raised to 1. Growing only adds, so 20.7 gives 21.7 and 2048
// passes the limit to 2049.
TEST_F(BrushToolTest, SizeStepsTruncateAndOnlyShrinkingIsBounded) {
    struct Case {
        float diameter;
        bool grow;
        // May be negative: shrinking 2045 by -10 gives 2055, which is how a shrink reaches the
        // upper bound.
        int32_t step;
        float expected;
    } cases[] = {
        {20.7f, false, 1, 19.0f},     {1.0f, false, 1, 1.0f},      {2045.0f, false, -10, 2048.0f},
        {20.7f, true, 1, 21.7f},      {2048.0f, true, 1, 2049.0f}, {1.5f, false, 1, 1.0f},
        {3000.0f, false, 1, 2048.0f},
    };
    VoSmartPtr<VoToolWithBrush> tool(new VoToolWithBrush());
    for (const Case& c : cases) {
        // The setter must store the value unclamped. The 3000 row depends on it: 2999 is cut to
        // 2048, whereas a start already clamped to 2048 would end at 2047.
        tool->GetBrush()->SetDiameter(c.diameter);
        if (c.grow)
            tool->GrowBrush(c.step);
        else
            tool->ShrinkBrush(c.step);
        EXPECT_FLOAT_EQ(tool->GetBrush()->GetDiameter(), c.expected)
            << c.diameter << (c.grow ? " +" : " -") << c.step;
    }
}

TEST_F(BrushToolTest, ThePanelPairsSetAndAnswerInPercentWhileSelected) {
    VoSmartPtr<VoToolWithBrush> tool(new VoToolWithBrush());
    ActionSpy spy;
    // Watching starts before the selection, since selecting already sends three of these ids; 1940
    // follows only on deselection.
    for (int32_t id : {1934, 1938, 1939, 1940})
        spy.Watch(kA, id);
    tool->SetSelected(true, false);
    EXPECT_EQ(spy.Ids(kA), (std::vector<int32_t>{1939, 1934, 1938}));
    // Drops the selection's messages so that the next id check sees only what the opacity change
    // publishes.
    spy.seen.clear();
    VoSmartPtr<VoFloatActionData> fifty(new VoFloatActionData(50.0f));
    VoActionHandler::Get().SendAction(brush_msg::kOpacity, fifty.Get());
    // The panel speaks in percent and the brush in fractions: 50 is stored as 0.5 and multiplied
    // back to 50 when asked.
    EXPECT_FLOAT_EQ(tool->GetBrush()->GetOpacity(), 0.5f);
    EXPECT_FLOAT_EQ(Answer(brush_msg::kOpacity), 50.0f);
    EXPECT_EQ(spy.Ids(kA), (std::vector<int32_t>{1934, 1938})) << "a panel value is published";
    VoSmartPtr<VoFloatActionData> over(new VoFloatActionData(150.0f));
    VoActionHandler::Get().SendAction(brush_msg::kOpacity, over.Get());
    // An out-of-range value is refused whole, not clamped; clamping would have left 1.0 here.
    EXPECT_FLOAT_EQ(tool->GetBrush()->GetOpacity(), 0.5f) << "150 % is out of range";
    VoSmartPtr<VoFloatActionData> d(new VoFloatActionData(33.0f)), s(new VoFloatActionData(40.0f));
    VoActionHandler::Get().SendAction(brush_msg::kDiameter, d.Get());
    VoActionHandler::Get().SendAction(brush_msg::kSoftness, s.Get());
    EXPECT_FLOAT_EQ(Answer(brush_msg::kDiameter), 33.0f);
    EXPECT_FLOAT_EQ(Answer(brush_msg::kSoftness), 40.0f);
    EXPECT_FLOAT_EQ(tool->GetBrush()->GetSpacing(), 0.25f) << "the spacing never comes from the panel";
    // The other ids are answered by id alone, as on a brush-data pair whose id is one of them.
    auto brush = tool->MakeActionData(nullptr, kA, 1936);
    ASSERT_NE(dynamic_cast<VoBrushActionData*>(brush.Get()), nullptr);
    // Compares addresses: the payload hands out the tool's own brush, not an equal copy.
    EXPECT_EQ(dynamic_cast<VoBrushActionData*>(brush.Get())->GetValue().Get(), tool->GetBrush().Get());
    auto tip = tool->MakeActionData(nullptr, kA, 1935);
    ASSERT_NE(dynamic_cast<VoImageActionData*>(tip.Get()), nullptr);
    // The tip is as wide as the diameter of 33 set through the panel above.
    EXPECT_EQ(dynamic_cast<VoImageActionData*>(tip.Get())->GetValue()->GetWidth(), 33);

    tool->SetSelected(false, false);
    EXPECT_EQ(spy.Ids(kA).back(), 1940);
    spy.seen.clear();
    VoActionHandler::Get().SendAction(brush_msg::kOpacity, fifty.Get());
    EXPECT_TRUE(std::isnan(Answer(brush_msg::kOpacity))) << "not registered while deselected";
    tool->PublishBrush(true);
    EXPECT_TRUE(spy.seen.empty()) << "an unselected tool only rebuilds its tip";
}

TEST_F(BrushToolTest, TheBrushDataPairTakesTheProvidersBrushAndEchoesOnlyOwnChanges) {
    VoSmartPtr<VoToolWithBrush> tool = Read("{ BrushDataActionType(BPRV) BrushDataActionID(Brsh) } END");
    ASSERT_EQ(tool->GetBrushDataType(), Id("BPRV"));
    ASSERT_EQ(tool->GetBrushDataID(), Id("Brsh"));
    const int32_t pairId = static_cast<int32_t>(Id("Brsh"));
    ActionSpy spy;
    spy.Watch(Id("BPRV"), pairId);
    // All four numbers differ from each other and from a new brush's values, so a swapped or
    // skipped field shows up. The last one, 0.9, must not arrive: the tool's spacing stays 0.25.
    VoSmartPtr<VoBrush> other(new VoBrush(12.0f, 0.3f, 0.6f, 0.9f, nullptr));
    VoSmartPtr<VoBrushActionData> payload(new VoBrushActionData(other.Get()));
    tool->SetSelected(true, false);
    // Called directly and not through the handler, so anything the spy records was sent by the
    // tool itself.
    EXPECT_TRUE(tool->ApplyActionData(Id("BPRV"), pairId, payload.Get()));
    EXPECT_FLOAT_EQ(tool->GetBrush()->GetDiameter(), 12.0f);
    EXPECT_FLOAT_EQ(tool->GetBrush()->GetSoftness(), 0.3f);
    EXPECT_FLOAT_EQ(tool->GetBrush()->GetOpacity(), 0.6f);
    EXPECT_FLOAT_EQ(tool->GetBrush()->GetSpacing(), 0.25f);
    EXPECT_TRUE(spy.seen.empty()) << "a received brush is not echoed";
    VoSmartPtr<VoFloatActionData> wrong(new VoFloatActionData(3.0f));
    // A matching pair is not enough; a payload of another kind is declined with false.
    EXPECT_FALSE(tool->ApplyActionData(Id("BPRV"), pairId, wrong.Get()));
    // The tool's own change is sent exactly once, and carries the tool's brush, not the provider's
    // object.
    tool->ShrinkBrush(1);
    ASSERT_EQ(spy.seen.size(), 1u);
    EXPECT_EQ(dynamic_cast<VoBrushActionData*>(spy.seen[0].data.Get())->GetValue().Get(),
              tool->GetBrush().Get());
    // Ends the registration that selection began, before the tool goes out of scope.
    tool->SetSelected(false, false);
}

TEST_F(BrushToolTest, APreferenceGivesTheSettingsAndDeselectionStoresThem) {
    // No preference 'XXXX' yet: the brush keeps a new brush's values whatever the members say.
    VoSmartPtr<VoToolWithBrush> tool = Read("{ PrefID(XXXX) BrushDiameter(35) } END");
    // 20 is a new brush's diameter; the 35 in the text is ignored because a preference id is
    // given.
    EXPECT_FLOAT_EQ(tool->GetBrush()->GetDiameter(), 20.0f);
    tool->SetSelected(true, false);
    // Changes the brush behind the tool's back, so the stored 44 can only have been read from the
    // brush at deselection.
    tool->GetBrush()->SetDiameter(44.0f);
    tool->SetSelected(false, false);
    auto* stored = dynamic_cast<VoBrushSetting*>(VoGlobals::Get()->FindPreference(Id("XXXX")));
    ASSERT_NE(stored, nullptr);
    EXPECT_FLOAT_EQ(stored->Diameter, 44.0f);
    EXPECT_FLOAT_EQ(stored->Softness, 1.0f);
    EXPECT_FLOAT_EQ(stored->Spacing, 0.25f);
    // A second tool with the same id now finds the stored preference and starts at 44.
    VoSmartPtr<VoToolWithBrush> again = Read("{ PrefID(XXXX) } END");
    EXPECT_FLOAT_EQ(again->GetBrush()->GetDiameter(), 44.0f);

    VoSmartPtr<VoToolWithBrush> plain =
        Read("{ BrushDiameter(35) BrushSpacing(0.5) BrushOpacity(0.25) } END");
    EXPECT_FLOAT_EQ(plain->GetBrush()->GetDiameter(), 35.0f);
    EXPECT_FLOAT_EQ(plain->GetBrush()->GetSpacing(), 0.5f);
    EXPECT_FLOAT_EQ(plain->GetBrush()->GetOpacity(), 0.25f);
    ASSERT_NE(plain->GetCursor().GetImage(), nullptr) << "the unscaled tip is the tool's cursor image";
    EXPECT_EQ(plain->GetCursor().GetImage()->GetWidth(), 35);
}

TEST_F(BrushToolTest, LegacyStreamsCarryThePreferenceIdAfterTheToolFields) {
    VoSmartPtr<VoToolWithBrush> tool(new VoToolWithBrush());
    tool->SetPrefID(Id("BrPf"));
    VoMemoryStream out;
    // The old version number set here governs both the writing and the reading back, as one stream
    // serves for both.
    ui_test::OpenTextStream(out, "", 0.9f);
    tool->WriteTo(out);
    const std::string text(reinterpret_cast<const char*>(out.Data()), out.GetLength());
    EXPECT_NE(text.find("BrPf"), std::string::npos) << text;
    // Writing leaves the position at the end, so it must be rewound before the read.
    out.SetPosition(0);
    VoSmartPtr<VoToolWithBrush> back(new VoToolWithBrush());
    back->ReadFrom(out);
    EXPECT_EQ(back->GetPrefID(), Id("BrPf"));
}

TEST_F(BrushToolTest, ACopySharesTheBrush) {
    VoSmartPtr<VoToolWithBrush> tool(new VoToolWithBrush());
    VoSmartPtr<VoToolWithBrush> copy(static_cast<VoToolWithBrush*>(tool->Clone()));
    EXPECT_EQ(copy->GetBrush().Get(), tool->GetBrush().Get());
    copy->ShrinkBrush(5);
    // Shrinking the copy by 5 takes the original from 20 to 15.
    EXPECT_FLOAT_EQ(tool->GetBrush()->GetDiameter(), 15.0f);
}

TEST_F(BrushToolTest, TheImageActionShapesTheTargetsBrushUnlessTheTargetSentIt) {
    VoSmartPtr<VoToolWithBrush> tool(new VoToolWithBrush());
    VoSmartPtr<VoSetBrushImageAction> action(new VoSetBrushImageAction());
    action->SetTarget(tool.Get());
    ASSERT_EQ(action->GetTool(), tool.Get());
    VoSmartPtr<VoImage> shape(new VoTypedImage<PxAlphaByte>(40, 20));
    VoSmartPtr<VoImageActionData> image(new VoImageActionData(shape.Get()));
    // The first argument is the sender. Passing the target itself must leave the brush without a
    // shape.
    action->Execute(static_cast<VoView*>(tool.Get()), 0, 0, image.Get());
    EXPECT_EQ(tool->GetBrush()->GetShapeImage(), nullptr) << "the tool's own send is ignored";
    action->Execute(nullptr, 0, 0, image.Get());
    EXPECT_EQ(tool->GetBrush()->GetShapeImage(), shape.Get());
    // Width 20 times 20/40 gives a height of 10.
    EXPECT_EQ(tool->GetBrush()->GetTipHeight(), 10) << "the 20-pixel tip follows the shape's 2:1 aspect";
    VoSmartPtr<VoActionData> answer = action->GetData(nullptr, 0, 0);
    ASSERT_NE(dynamic_cast<VoImageActionData*>(answer.Get()), nullptr);
    // Asking returns the rendered tip, not the 40 by 20 shape that was set.
    EXPECT_EQ(dynamic_cast<VoImageActionData*>(answer.Get())->GetValue().Get(), tool->GetBrush()->GetTip());
    VoSmartPtr<VoFloatActionData> other(new VoFloatActionData(1.0f));
    // A payload that is not an image leaves the shape in place.
    action->Execute(nullptr, 0, 0, other.Get());
    EXPECT_EQ(tool->GetBrush()->GetShapeImage(), shape.Get());
}

TEST_F(BrushToolTest, TheKeyBehaviourForwardsTheSizeKeysAndNeverTakesThem) {
    VoSmartPtr<VoToolWithBrush> tool(new VoToolWithBrush());
    VoChangeBrushSizeKeyBehavior behaviour;
    EXPECT_FALSE(behaviour.OnKeyDown(0, "]")) << "without a tool it does nothing";
    behaviour.SetTool(tool.Get());
    EXPECT_FALSE(behaviour.OnKeyDown(0, "]"));
    // The result is false even though the key worked (20 to 21), so the return value cannot tell
    // whether the size changed.
    EXPECT_FLOAT_EQ(tool->GetBrush()->GetDiameter(), 21.0f);
    EXPECT_FALSE(behaviour.OnKeyDown(0, "["));
    EXPECT_FALSE(behaviour.OnKeyDown(0, "["));
    EXPECT_FLOAT_EQ(tool->GetBrush()->GetDiameter(), 19.0f);
    EXPECT_FALSE(behaviour.OnKeyDown(0, "a"));
    EXPECT_FLOAT_EQ(tool->GetBrush()->GetDiameter(), 19.0f);
    // The caller owns the clone, which points at the same tool as the original.
    std::unique_ptr<VoBehavior> copy(behaviour.Clone());
    EXPECT_EQ(static_cast<VoChangeBrushSizeKeyBehavior*>(copy.get())->GetTool(), tool.Get());
}

}  // namespace
