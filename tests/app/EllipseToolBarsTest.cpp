// The tool bars of the effects shaped by ellipses, as the build ships them: each opens from the styles
// beside the program, and its add tool, made current over a layer of its effect, puts a new ellipse
// into that effect's own list where the press was; its delete tool takes it out again.
#include <gtest/gtest.h>

#include <filesystem>

#include "DocumentViewTestSupport.h"
#include "core/actions/VoActionHandler.h"
#include "core/registry/ClassRegistry.h"
#include "document/layers/VoEffectLayer.h"
#include "os/PathMapping.h"
#include "os/testing_wm.h"
#include "render/placements/VoEllipsesActionData.h"
#include "tools/ellipse/VoEllipseTool.h"

using docview_test::DocumentViewTest;

namespace {

// The table and fixture below drive one test that runs a full round per row: load the bar, find
// its add and delete tools, put a fresh layer of the row's class into a document, then click. The
// ellipse list is fetched by the row's type and id independently of the tool, so the tool's own
// list can be compared with it. View and layer are fixture members because a failed ASSERT leaves
// the round midway, and TearDown must then undo what the loop's last lines normally do.
struct Bar {
    const char* file;    // in Styles\ToolBars
    const char* prefix;  // of the tools' pane codes
    const char* effect;  // the layer's class
    const char* type;    // the list pair
    int32_t id;
};

const Bar kBars[] = {
    {"Mist", "MI", "VoEffectMist", "FOCU", 114},
    {"Haze", "HZ", "VoEffectHaze", "FOCU", 114},
    {"MottledBackground", "MB", "VoEffectMottledBackground", "FOCU", 114},
    {"Hilite", "HL", "VoHilite", "FOCU", 114},
    {"ShadeBrush", "SB", "VoShadeBrush", "FOCU", 114},
    {"InnerGlow", "IG", "VoInnerGlow", "FOCU", 114},
    {"RadialLightCasterEllipses", "RE", "VoEffectRadialLightCaster", "FOCU", 114},
    {"ReverieCaster", "RV", "VoEffectReverieCaster", "FOCU", 114},
    {"Flare", "FL", "VoEffectFlare", "FLAR", 134},
};

// Four characters, the first the highest byte.
VoID BarCode(const std::string& text) {
    // "MIT1" gives 0x4D495431. Text beyond four characters is ignored, and shorter text gives a
    // smaller code without padding.
    VoID code = 0;
    // The cast to uint8_t keeps a negative char from spreading its sign bits over the bytes
    // already shifted up.
    for (char c : text.substr(0, 4))
        code = (code << 8) | static_cast<uint8_t>(c);
    return code;
}
VoID BarCode(const char* prefix, const char* rest) {
    return BarCode(std::string(prefix) + rest);
}

class EllipseToolBarsTest : public DocumentViewTest {
protected:
    void TearDown() override {
        // After a complete round both pointers are null and these steps are skipped.
        if (view) view->SetCurrentTool(static_cast<VoTool*>(nullptr), false);
        if (layer) layer->DisconnectControls();
        layer = nullptr;
        view = nullptr;
        DocumentViewTest::TearDown();
    }
    // Null when nothing answers or the answer is of another class. The answer goes out of scope on
    // return, so the pointer is usable only while the effect that owns the list lives.
    VoEllipseList* List(const Bar& bar) {
        VoSmartPtr<VoActionData> answer =
            VoActionHandler::Get().RequestData(VoFilePair(BarCode(bar.type), bar.id));
        auto* ellipses = dynamic_cast<VoEllipsesActionData*>(answer.Get());
        return ellipses ? ellipses->GetEllipses() : nullptr;
    }
    void Click(int x, int y) {
        os::testing::AdvanceTickCount(5000);  // no double click with the last press
        host->Move(x, y);
        host->Press(x, y, true);
        host->Press(x, y, false);
    }

    VoSmartPtr<VoDocumentView> view;
    VoSmartPtr<VoEffectLayer> layer;
};

TEST_F(EllipseToolBarsTest, EachBarsToolsShapeTheirEffectsOwnList) {
    const VoString build = os::FromNativePath(std::filesystem::current_path().string()) + "\\";
    for (const Bar& bar : kBars) {
        SCOPED_TRACE(bar.file);
        Globals().GetBaseFolder() = build;
        VoSmartPtr<VoView> tools(
            LoadInterfaceView((VoString(".\\Styles\\ToolBars\\") + bar.file + ".iqu").c_str()));
        ASSERT_TRUE(tools);
        auto* add = dynamic_cast<VoEllipseTool*>(tools->FindSubView(BarCode(bar.prefix, "T1")));
        auto* remove = dynamic_cast<VoEllipseTool*>(tools->FindSubView(BarCode(bar.prefix, "T3")));
        ASSERT_NE(add, nullptr);
        ASSERT_NE(remove, nullptr);
        EXPECT_EQ(add->GetMode(), VoEllipseToolMode::kAdd);
        EXPECT_EQ(remove->GetMode(), VoEllipseToolMode::kDelete);
        EXPECT_EQ(add->GetCursorList().Size(), 22u);

        view = AttachedView(400, 300);
        VoSmartPtr<VoDocument> document(new VoDocument());
        document->SetPixelSize(VoPoint(400, 300));
        layer = VoSmartPtr<VoEffectLayer>(
            dynamic_cast<VoEffectLayer*>(ClassRegistry::Instance().Create(bar.effect)));
        ASSERT_TRUE(layer);
        document->Layers()->AppendSubLayer(layer.Get());
        view->AddDocument(document);
        // With zoom 1 and no scrolling, view pixels equal document units, so a press at (150, 120)
        // must give a centre of exactly (150, 120).
        view->SetZoom(1.0f, 1.0f);
        view->SetScrollOffset(VoPoint(0, 0));
        view->Redraw();
        layer->BuildControls(nullptr, layer.Get());
        VoEllipseList* list = List(bar);
        ASSERT_NE(list, nullptr) << "the effect answers the bar's pair with its list";
        // The count is compared with this one, so the test holds whether or not an effect starts
        // with ellipses of its own.
        const size_t before = list->size();

        view->SetCurrentTool(add, true);
        EXPECT_EQ(add->GetList(), list);
        Click(150, 120);
        ASSERT_EQ(list->size(), before + 1);
        EXPECT_EQ(list->back().Center.Get(), VoDPoint2d(150, 120));

        view->SetCurrentTool(remove, true);
        Click(150, 120);
        EXPECT_EQ(list->size(), before) << "a click on its centre deletes it";

        view->SetCurrentTool(static_cast<VoTool*>(nullptr), false);
        // Eight of the nine rows share the pair FOCU 114, so a layer left connected could answer
        // in place of the next row's.
        layer->DisconnectControls();
        host->RemoveSubView(view.Get());
        layer = nullptr;
        view = nullptr;
    }
}

}  // namespace
