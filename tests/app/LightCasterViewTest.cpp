// A light caster added to an opened picture the way the program adds one (the effect menu's command
// through the layers palette, then the panel's add-vector button and a compose button) lights the
// document view's shown pixels where its beams fall and nowhere else. Palette and view bind the
// actions of their shipped interface files.
#include <gtest/gtest.h>

#include "AuthoredActionsSupport.h"
#include "LayerViewTestSupport.h"
#include "ViewPixelsSupport.h"
#include "core/actions/VoActionHandler.h"
#include "document/catalog/VoEffectCatalog.h"
#include "document/messages/DocumentMessages.h"
#include "effects/lightcaster/LightCasterParameters.h"
#include "effects/lightcaster/VoEffectLightCaster.h"
#include "effects/messages/EffectMessages.h"

namespace {

constexpr uint8_t kGrey = 100;

void Send(const VoMessage& message, VoActionData* data = nullptr) {
    VoSmartPtr<VoActionData> held;
    held = data;
    VoActionHandler::Get().SendAction(VoFilePair(message.type, message.id), data);
}
// A payload made for this send alone: the handle holds its one reference.
void Send(const VoMessage& message, const VoSmartPtr<VoActionData>& made) {
    Send(message, made.Get());
}

// A 320 x 240 grey picture opened as the open command opens it, in a view of the same size, with the
// layers palette beside it.
class LightCasterViewTest : public docview_test::DocumentViewTest {
protected:
    void SetUp() override {
        DocumentViewTest::SetUp();
        Globals().GetStringTable().Add(FourCC("LCas"), "Light Caster");
        // As the program's start registers it; the list is put back as it was, since the start's own
        // prototype may already be in it (an earlier test ran the start) and must stay for later tests.
        savedPrototypes = EffectPrototypes();
        VoEffectLightCaster::RegisterPrototype();
        temp.WriteFile("Styles/LayerView/LayerItem.iqu", layerview_test::RowFile(false));
        temp.WriteFile("Styles/LayerView/NonSelLayerItem.iqu", layerview_test::RowFile(true));
        const std::string paletteActions =
            docview_test::AuthoredActions("styles/LayerView/LayerView.iqu", "VoLayerView");
        const std::string viewActions =
            docview_test::AuthoredActions("styles/AppWindow.iqu", "VoDocumentView");
        ASSERT_FALSE(paletteActions.empty());
        ASSERT_FALSE(viewActions.empty());
        palette = ReadView<VoLayerView>(
            "{ PaneID(LAYV) Pos(400,100) Size(236,56) DrawType(6) ZeroType(LAYZ) ZeroID(1) " +
            paletteActions + " } END");
        host->AddSubView(VoSmartPtr<VoView>(palette));
        view = ReadView("{ PaneID(DOCA) Size(320,240) DrawType(2) " + viewActions + " } END");
        host->AddSubView(VoSmartPtr<VoView>(view));
        view->OnAttached();
        OpenPicture(*view, *ui_test::Solid(320, 240, ui_test::Rgba(kGrey, kGrey, kGrey)), "Grey.png");
        view->Redraw();
    }
    void TearDown() override {
        if (caster) caster->DisconnectControls();
        caster = nullptr;
        EffectPrototypes() = savedPrototypes;
        host->RemoveSubView(palette.Get());
        palette = nullptr;
        view = nullptr;
        DocumentViewTest::TearDown();
    }
    // The shown pixel over a document point.
    PxRgbaBytes Shown(int32_t x, int32_t y) const {
        VoPoint p(x, y);
        CP_Point at;
        view->DocumentToViewPoint(at, p);
        return ui_test::At(*view->GetOffscreen(), at.h, at.v);
    }

    VoSmartPtr<VoLayerView> palette;
    VoSmartPtr<VoDocumentView> view;
    VoSmartPtr<VoEffectLightCaster> caster;
    VoEffectPrototypeList savedPrototypes;
};

TEST_F(LightCasterViewTest, TheDefaultVectorLightsTheShownPictureAboveItOnly) {
    VoDocument* opened = view->GetDocument();
    ASSERT_NE(opened, nullptr);
    const std::vector<uint8_t> picture = docview_test::ShownBytes(*view);
    Send(effects_msg::kAddEffect, VoSmartPtr<VoActionData>(new VoStringActionData("Light Caster")));
    // Assigned, so counted: the document holds its own reference.
    caster = dynamic_cast<VoEffectLightCaster*>(opened->Layers()->SubLayers().back().Get());
    ASSERT_TRUE(caster);
    // The palette's render-now reached the view: the caster rendered at the document's resolution,
    // max(320, 240), and cast nothing without a vector.
    EXPECT_EQ(caster->lastResolution, 320.0);
    EXPECT_EQ(caster->lastDocumentSize, VoPoint(320, 240));
    EXPECT_EQ(docview_test::ShownBytes(*view), picture);

    caster->BuildControls(nullptr, caster.Get());
    Send(light_vector_msg::kAdd);
    ASSERT_EQ(caster->LightVectors.Get().size(), 1u);
    // 0.6 x 320 long, centred on the document: from (256, 120) to (64, 120). Its beams go up (the
    // direction turned a quarter anticlockwise on screen), 150 long, white, fading smoothly to nothing.
    const VoTDistanceSegment& vector = caster->LightVectors.Get()[0].GetSegment();
    EXPECT_NEAR(vector.start.x, 256.0, 0.02);
    EXPECT_NEAR(vector.end.x, 64.0, 0.02);
    EXPECT_NEAR(vector.start.y, 120.0, 0.02);
    // Adding renders nothing; the panel's "over" compose button (the default) asks for a render, which
    // the view does at once without a render delay.
    EXPECT_EQ(docview_test::ShownBytes(*view), picture);
    Send(light_caster::kComposeTypeNormal);
    Send(docview_msg::kRenderNow);

    // White light of alpha 1 - s(d / 150) at distance d, s the smooth step, over grey 100: 100 + 155
    // alpha.
    struct Case {
        const char* where;
        int32_t x, y;
        int lowest, highest;
    };
    const Case cases[] = {
        {"20 above the vector's middle: alpha 0.95, 247", 160, 100, 235, 255},
        {"75 above: alpha 0.5, 177", 160, 45, 165, 190},
        {"110 above: alpha 0.18, 127", 160, 10, 115, 140},
        {"20 below the vector, beyond the softening", 160, 140, kGrey, kGrey},
        {"below the left end", 30, 200, kGrey, kGrey},
        {"right of the right end's fan, low", 310, 230, kGrey, kGrey},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        const PxRgbaBytes p = Shown(c.x, c.y);
        EXPECT_GE(p.r, c.lowest);
        EXPECT_LE(p.r, c.highest);
        EXPECT_EQ(p.g, p.r);
        EXPECT_EQ(p.b, p.r);
    }
}

}  // namespace
