// The pen tool on a real document: paths drawn and named, the mode actions, deleting a path, a path
// turned into a mask layer and brought back, and the mask traced into paths.
#include <gtest/gtest.h>

#include "document/layers/VoLayerActionData.h"
#include "document/layers/VoLayerManager.h"
#include "document/model/VoDocument.h"
#include "support/ActionSpy.h"
#include "tools/CurveToolSupport.h"
#include "tools/messages/ToolMessages.h"
#include "tools/pen/VoPenTool.h"

namespace {

constexpr VoID kLayers = FourCC("LAYV");

VoBezierCurve Path(std::initializer_list<VoDPoint2d> anchors, bool closed) {
    VoBezierCurve c(0);
    for (const VoDPoint2d& a : anchors)
        c.AppendPoint(a);
    c.Closed = closed;
    return c;
}

class PenToolTest : public curve_test::CurveToolFixture {
protected:
    void SetUp() override {
        CurveToolFixture::SetUp();
        Globals().GetStringTable().Add(FourCC("NewP"), "Path");
        Globals().GetStringTable().Add(FourCC("MskL"), "Mask");
        document = VoSmartPtr<VoDocument>(new VoDocument());
        document->SetPixelSize(VoPoint(200, 200));
        view.document = document.Get();
        pen = VoSmartPtr<VoPenTool>(new VoPenTool());
        pen->SetSelected(true, false);
        view.tool = pen.Get();
        spy.Watch(pen_msg::kChanged);
        spy.Watch(kLayers, 31);
    }
    void TearDown() override {
        view.tool = nullptr;
        pen = nullptr;
        view.document = nullptr;
        document = nullptr;
        CurveToolFixture::TearDown();
    }
    bool Act(int32_t id, VoActionData* data = nullptr) {
        return pen->ApplyActionData(FourCC("ANY "), id, data);
    }
    size_t PenNotices() const { return spy.Ids(pen_msg::kChanged.type).size(); }
    // The first mask layer at any depth (the first layer of an empty document goes into a group).
    static VoLayer* FindMask(VoLayer* in) {
        for (const auto& layer : in->SubLayers()) {
            if (layer->ClassName() == "VoMaskLayer") return layer.Get();
            if (VoLayer* deeper = FindMask(layer.Get())) return deeper;
        }
        return nullptr;
    }
    VoLayer* MaskLayer() { return FindMask(document->Layers()); }
    VoBezierCurveList& Paths() { return document->Paths(); }
    uint8_t MaskAt(int x, int y) {
        PxRgbaBytes px;
        MaskLayer()->GetSourceImage()->GetPixelRgbaBytes(&px, x, y);
        return px.a;
    }

    VoSmartPtr<VoDocument> document;
    VoSmartPtr<VoPenTool> pen;
    ActionSpy spy;
};

TEST_F(PenToolTest, PressesEditTheDocumentsPathsAndNameNewOnes) {
    const CP_Point a = At(20, 20), b = At(60, 20), c = At(150, 150);
    pen->MouseDown(a, view.Handle());
    pen->MouseUp(a, view.Handle());
    pen->MouseDown(b, view.Handle());
    pen->MouseUp(b, view.Handle());
    pen->MouseDoubleClick(b, view.Handle());
    // A press that appends to a path notifies too; after the double click the next press starts path 2.
    pen->MouseDown(c, view.Handle());
    pen->MouseUp(c, view.Handle());
    ASSERT_EQ(Paths().size(), 2u);
    EXPECT_EQ(Paths()[0].Name.Get(), "Path 1");
    EXPECT_EQ(Paths()[1].Name.Get(), "Path 2");
    EXPECT_EQ(Paths()[0].PointCount(), 2);
    EXPECT_EQ(PenNotices(), 3u);
    EXPECT_EQ(document->NextPathNumber(false), 3);
    // Without a document a press does nothing at all.
    view.document = nullptr;
    pen->MouseDown(c, view.Handle());
    pen->MouseUp(c, view.Handle());
    EXPECT_EQ(Paths().size(), 2u);
}

TEST_F(PenToolTest, ModeActionsSetAndAnswerTheMode) {
    VoSmartPtr<VoBoolActionData> on(new VoBoolActionData(true)), off(new VoBoolActionData(false));
    const struct {
        int32_t id;
        VoBezierMode mode;
    } table[] = {{201, VoBezierMode::Create},       {202, VoBezierMode::AddPoint},
                 {203, VoBezierMode::DeletePoint},  {204, VoBezierMode::Freehand},
                 {205, VoBezierMode::Ellipse},      {206, VoBezierMode::SelectCurve},
                 {207, VoBezierMode::ConvertPoint}, {208, VoBezierMode::EraseCurve}};
    for (const auto& row : table) {
        EXPECT_TRUE(Act(row.id, on.Get()));
        EXPECT_EQ(pen->GetMode(), row.mode);
    }
    // A false value is handled and changes nothing; another payload goes on unhandled.
    EXPECT_TRUE(Act(203, off.Get()));
    EXPECT_EQ(pen->GetMode(), VoBezierMode::EraseCurve);
    VoSmartPtr<VoInt32ActionData> wrong(new VoInt32ActionData(1));
    EXPECT_FALSE(Act(203, wrong.Get()));
    auto answer = [&](int32_t id) {
        auto data = pen->MakeActionData(nullptr, 0, id);
        return static_cast<VoBoolActionData*>(data.Get())->GetBool();
    };
    EXPECT_FALSE(answer(203));
    Act(203, on.Get());
    EXPECT_TRUE(answer(203));
    EXPECT_FALSE(answer(201));
    EXPECT_EQ(pen->MakeActionData(nullptr, 0, 209).Get(), nullptr);
}

TEST_F(PenToolTest, DeletingTheOnlyPathLeavesNothingSelected) {
    Paths().push_back(Path({{10, 10}, {50, 10}}, false));
    Paths().push_back(Path({{10, 60}, {50, 60}}, false));
    Paths().SelectCurve(1);
    EXPECT_TRUE(Act(116));
    ASSERT_EQ(Paths().size(), 1u);
    EXPECT_TRUE(Paths()[0].Selected);  // the index fell off the end: the last is selected
    EXPECT_TRUE(Act(116));
    EXPECT_TRUE(Paths().empty());
    EXPECT_EQ(PenNotices(), 2u);
    // Without an active view it is handled and does nothing.
    view.active = false;
    Paths().push_back(Path({{10, 10}, {50, 10}}, false));
    EXPECT_TRUE(Act(116));
    EXPECT_EQ(Paths().size(), 1u);
}

TEST_F(PenToolTest, PathBecomesAMaskLayerAndComesBack) {
    // A triangle with its centroid at (100, 80).
    Paths().push_back(Path({{40, 40}, {160, 40}, {100, 160}}, true));
    EXPECT_TRUE(Act(117));
    VoLayer* mask = MaskLayer();
    ASSERT_NE(mask, nullptr);
    ASSERT_NE(mask->GetSourceImage(), nullptr);
    EXPECT_EQ(mask->GetName(), "Mask");
    EXPECT_EQ(MaskAt(100, 80), 255);
    EXPECT_EQ(MaskAt(100, 45), 255);
    EXPECT_EQ(MaskAt(20, 150), 0);
    EXPECT_EQ(MaskAt(150, 120), 0);
    EXPECT_EQ(MaskAt(100, 30), 0);
    EXPECT_TRUE(Paths().empty());
    EXPECT_EQ(PenNotices(), 1u);
    EXPECT_EQ(view.renders, 1);
    EXPECT_EQ(view.updates, 1);
    EXPECT_EQ(pen->GetKeptPath().PointCount(), 3);

    // Each 118 inserts another copy, selects it and toggles the mask layer once.
    EXPECT_TRUE(Act(118));
    EXPECT_TRUE(Act(118));
    ASSERT_EQ(Paths().size(), 2u);
    EXPECT_TRUE(Paths()[1].Selected);
    EXPECT_EQ(Paths()[1].PointCount(), 3);
    const std::vector<int32_t> layerIds = spy.Ids(kLayers);
    ASSERT_EQ(layerIds.size(), 2u);
    auto* sent = dynamic_cast<VoLayerActionData*>(spy.seen.back().data.Get());
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->GetLayer(), mask);
    EXPECT_EQ(PenNotices(), 3u);
}

TEST_F(PenToolTest, AnOpenPathIsClosedForFillingAndAnEmptyOneRendersNothing) {
    // Open: the first point is repeated, so the triangle is filled all the same.
    Paths().push_back(Path({{40, 40}, {160, 40}, {100, 160}}, false));
    Act(117);
    EXPECT_EQ(MaskAt(100, 80), 255);
    // No points: a new empty mask layer, the path still erased, no render.
    const int renders = view.renders;
    Paths().push_back(VoBezierCurve(0));
    EXPECT_TRUE(Act(117));
    EXPECT_TRUE(Paths().empty());
    EXPECT_EQ(view.renders, renders);
}

TEST_F(PenToolTest, AStrayPathNeverAsksForAMaskLargerThanTheDocument) {
    Paths().push_back(Path({{10, 10}, {2.0e9, 10}, {10, 2.0e9}}, true));
    Act(117);
    VoImage* image = MaskLayer()->GetSourceImage();
    ASSERT_NE(image, nullptr);
    EXPECT_LE(image->GetWidth(), 200);
    EXPECT_LE(image->GetHeight(), 200);
    EXPECT_EQ(MaskAt(20, 20), 255);
}

TEST_F(PenToolTest, TheMaskIsTracedBackIntoNamedPaths) {
    // Without a mask layer 119 goes on unhandled.
    EXPECT_FALSE(Act(119));
    Paths().push_back(Path({{40, 40}, {160, 40}, {160, 160}, {40, 160}}, true));
    Act(117);
    ASSERT_TRUE(Paths().empty());
    EXPECT_FALSE(Act(119));  // handled here, then passed on: the Bezier tool has nothing for it
    ASSERT_GE(Paths().size(), 1u);
    EXPECT_EQ(Paths()[0].Name.Get(), "Path 1");
    if (Paths().size() > 1) EXPECT_EQ(Paths()[1].Name.Get(), "Path 2");
    EXPECT_TRUE(Paths().back().Selected);
    // The traced outline runs along the square's edge.
    const VoRect bounds = Paths()[0].GetBounds();
    EXPECT_NEAR(bounds.left, 40, 3);
    EXPECT_NEAR(bounds.right, 160, 3);
    EXPECT_NEAR(bounds.top, 40, 3);
    EXPECT_NEAR(bounds.bottom, 160, 3);
    EXPECT_EQ(PenNotices(), 1u + Paths().size());
    EXPECT_GE(view.updates, 2);
}

}  // namespace
