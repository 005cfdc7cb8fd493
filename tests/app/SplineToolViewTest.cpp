// The spline tool in the document view, driven by input injected through the OS layer, on a fairy dust
// layer that answers its curve pair: a pen gesture on an empty list, the layer's pairs and undo requests,
// and the double click that finalizes.
#include <gtest/gtest.h>

#include "CurveToolViewSupport.h"
#include "core/actions/VoActionHandler.h"
#include "effects/shared/RequestRender.h"
#include "tools/spline/VoSplineTool.h"

namespace {

class SplineToolViewTest : public docview_test::CurveToolViewTest<VoSplineTool> {
protected:
    void SetUp() override {
        CurveToolViewTest::SetUp();
        spy.Watch(kEditAction, kEditStepID);
    }
    std::vector<int32_t> Adds() const {
        std::vector<int32_t> values;
        for (const Sent& s : spy.seen)
            if (s.type == kDust && s.id == 132)
                values.push_back(static_cast<VoInt32ActionData*>(s.data.Get())->GetValue());
        return values;
    }
    size_t UndoSteps() const { return spy.Ids(kEditAction).size(); }
};

TEST_F(SplineToolViewTest, APenDragOnAnEmptyListDrawsCurveZeroWithOneUndoStep) {
    view->SetCurrentTool(tool.Get(), true);
    ASSERT_EQ(tool->GetCurves(), &dust->GetCurves());

    host->Move(50, 50);
    host->Press(50, 50, true);
    host->Move(65, 50);
    host->Move(80, 50);
    host->Press(80, 50, false);

    const VoBezierCurveList& curves = dust->GetCurves();
    ASSERT_EQ(curves.size(), 1u);
    ASSERT_EQ(curves[0].PointCount(), 1);
    const VoBezierPoint& a = curves[0].GetPoints()[0];
    EXPECT_EQ(a.Anchor, VoDPoint2d(50, 50));
    EXPECT_EQ(a.Handle2, VoDPoint2d(80, 50));
    EXPECT_EQ(a.Handle1, VoDPoint2d(20, 50));
    EXPECT_EQ(Adds(), (std::vector<int32_t>{0}));
    // One clear update per drag event, one set at the release; the layer asks for one undo step.
    EXPECT_EQ(Updates(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(UndoSteps(), 1u);

    // A click adds a second anchor, the second click of the pair finalizes (and closes) the curve.
    host->Move(150, 120);
    host->Click(150, 120);
    host->Click(150, 120);
    ASSERT_EQ(curves[0].PointCount(), 2);
    EXPECT_TRUE(curves[0].Finalized);
    EXPECT_TRUE(curves[0].Closed);

    // The next press starts curve 1.
    host->Move(300, 250);
    host->Click(300, 250);
    ASSERT_EQ(curves.size(), 2u);
    EXPECT_EQ(Adds(), (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(curves[1].GetPoints()[0].Anchor, VoDPoint2d(300, 250));
}

}  // namespace
