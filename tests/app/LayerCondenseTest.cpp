// Sets of layers as one picture: the group composites of the palette, condensing, cloning, rendering in
// place and selecting a colour or keyword group, sent as the palette's pairs.
#include <gtest/gtest.h>

#include "LayerCommandsTestSupport.h"
#include "app/messages/AppMessages.h"
#include "core/registry/ClassRegistry.h"
#include "document/layers/VoImageLayer.h"
#include "document/messages/DocumentMessages.h"
#include "ui/dialogs/VoMessageBox.h"

namespace layercommands_test {

// Paints the left half of what lies below it in its colour, the right half is left as it was.
class VoHalfFillEffect : public VoEffectLayer {
public:
    VO_CLASS_NAME("VoHalfFillEffect")
    void RenderImage(VoRenderRequest& request) override {
        // A hidden layer leaves before it touches its image, so it adds nothing to the picture.
        if (!IsVisible()) return;
        // This call comes first because the next line dereferences the rendered image.
        request.PrepareOutputImage(RenderedImageRef(), true, true);
        VoImage& out = *RenderedImageRef();
        // The rectangle's right and bottom edges are inclusive, hence the two subtractions: at a
        // width of 40 it covers columns 0 to 19, and column 20 is the first one left as it was.
        out.FillRect(VoRect(0, 0, out.GetWidth() / 2 - 1, out.GetHeight() - 1), colour, true, false, nullptr);
        SetDirty(false, true);
    }
    // Channels run to 65535 here, while the tests read pixels back as bytes, where full red is
    // 255.
    PxRgba64 colour{65535, 0, 0, 65535};
};

}  // namespace layercommands_test

// Registered under the same name that the class reports as its class name. The macro stands
// outside the namespace and therefore takes the qualified type.
VO_REGISTER_CLASS_AS(layercommands_test::VoHalfFillEffect, "VoHalfFillEffect")

namespace layercommands_test {
namespace {

using Names = std::vector<std::string>;

// Width and height differ, so a picture with the two swapped would fail the size checks.
constexpr int kW = 40, kH = 30;
const PxRgbaBytes kGrey(90, 90, 90, 255);
const PxRgbaBytes kRed(255, 0, 0, 255);
const PxRgbaBytes kBlue(0, 0, 255, 255);

PxRgbaBytes PixelOf(const VoImage& image, int x, int y) {
    PxRgbaBytes p;
    image.GetPixelRgbaBytes(&p, x, y);
    return p;
}

class LayerCondenseTest : public LayerCommandsTest {
protected:
    void SetUp() override {
        LayerCommandsTest::SetUp();
        // This text is appended to the name of a layer rendered in place: "Glow" becomes "Glow
        // rendered".
        Globals().GetStringTable().Add(FourCC("RenL"), " rendered");
        Globals().GetStringTable().Add(FourCC("ReNT"), "Render");
        Globals().GetStringTable().Add(FourCC("ReNP"), "Nothing to render");
        document->SetWidth(kW);
        document->SetHeight(kH);
        // The name matters to the test that condenses everything, which expects "Condensed Photo".
        document->SetName("Photo");
    }

    // The tree holds the layer once it is appended, so the plain pointer returned stays usable
    // after the local handle is gone.
    VoLayer* AddBase() {
        VoSmartPtr<VoLayer> layer(new VoImageLayer());
        layer->SetKind(kLayerKindBase);
        layer->SetName("BASE");
        layer->SetSourceImage(ui_test::Solid(kW, kH, kGrey).Get());
        document->Layers()->AppendSubLayer(layer.Get());
        layers["BASE"] = layer.Get();
        return layer.Get();
    }
    // Without a parent the effect goes to the top of the root, otherwise to the top of that group.
    VoLayer* AddEffect(const std::string& name, PxRgba64 colour, bool visible, VoLayer* parent = nullptr) {
        VoSmartPtr<VoHalfFillEffect> layer(new VoHalfFillEffect());
        layer->colour = colour;
        layer->SetName(name);
        layer->SetVisible(visible, nullptr);
        (parent ? parent : document->Layers())->AppendSubLayer(layer.Get());
        layers[name] = layer.Get();
        return layer.Get();
    }
    // BASE (grey), E1 (red, visible) and E2 (blue, hidden), shown with the palette.
    void OpenThree() {
        // Layers are appended from the bottom up, and Open comes last so that the palette is
        // opened over all three.
        MakePalette();
        AddBase();
        AddEffect("E1", PxRgba64(65535, 0, 0, 65535), true);
        AddEffect("E2", PxRgba64(0, 0, 65535, 65535), false);
        Open();
    }
    // Null when the top layer has no source picture, so tests assert on it before they read
    // pixels.
    VoImage* TopPicture() const { return TopOfRoot()->GetSourceImage(); }
};

TEST_F(LayerCondenseTest, CondensingTheVisibleLayersKeepsTheHiddenOneAndAddsTheirPictureOnTop) {
    OpenThree();
    Send(layers_msg::kCondenseVisible);

    // The layers that went into the picture leave the tree, the hidden one stays, and the new
    // layer becomes the last, that is the topmost.
    EXPECT_EQ(RootNames(), (Names{"E2", "Condensed Visible Layers"}));
    VoLayer* top = TopOfRoot();
    EXPECT_EQ(top->GetKind(), kLayerKindBase);
    EXPECT_EQ(top->ClassName(), "VoImageLayer");
    EXPECT_TRUE(top->IsVisible());
    EXPECT_TRUE(top->IsExpanded());
    EXPECT_FALSE(top->IsSelected());
    ASSERT_TRUE(TopPicture());
    EXPECT_EQ(TopPicture()->GetWidth(), kW);
    EXPECT_EQ(TopPicture()->GetHeight(), kH);
    // The left half is E1's red over BASE, the right half BASE's grey; nothing of the hidden blue.
    EXPECT_EQ(PixelOf(*TopPicture(), 0, 0), kRed);
    // Columns 19 and 20 lie on either side of the edge between the halves, so a shift by one pixel
    // would show.
    EXPECT_EQ(PixelOf(*TopPicture(), kW / 2 - 1, kH - 1), kRed);
    EXPECT_EQ(PixelOf(*TopPicture(), kW / 2, 0), kGrey);
    EXPECT_EQ(PixelOf(*TopPicture(), kW - 1, kH - 1), kGrey);
    // The rebuilt palette shows the new layer in a fixed row at the top.
    EXPECT_EQ(NamesFromTop(), (Names{"Condensed Visible Layers", "E2"}));
}

TEST_F(LayerCondenseTest, TheCondensedPictureEqualsTheDocumentRenderOfThoseLayersAlone) {
    OpenThree();
    // The same two layers in a document of their own, rendered the way the document view does.
    VoSmartPtr<VoDocument> alone(new VoDocument());
    // This document has the same size and holds the same two layers. Its effect keeps the default
    // colour, which is the red that OpenThree gives E1.
    alone->SetWidth(kW);
    alone->SetHeight(kH);
    VoSmartPtr<VoLayer> base(new VoImageLayer());
    base->SetKind(kLayerKindBase);
    base->SetSourceImage(ui_test::Solid(kW, kH, kGrey).Get());
    alone->Layers()->AppendSubLayer(base.Get());
    VoSmartPtr<VoHalfFillEffect> red(new VoHalfFillEffect());
    alone->Layers()->AppendSubLayer(red.Get());
    VoRenderRequest request;
    // The three rectangles are the same inclusive area, columns 0 to 39 and rows 0 to 29, while
    // the size below is the full 40 by 30.
    request.areaToRender = request.documentBounds = request.documentRect = VoRect(0, 0, kW - 1, kH - 1);
    request.documentSize = VoPoint(kW, kH);
    VoImagePtr expected = alone->RenderComposite(request);
    ASSERT_TRUE(expected);

    Send(layers_msg::kCondenseVisible);
    ASSERT_TRUE(TopPicture());
    // Samples 5 rows and 14 columns, 70 pixels in all. Columns 18 and 21 fall on either side of
    // the edge at 20.
    for (int y = 0; y < kH; y += 7)
        for (int x = 0; x < kW; x += 3)
            ASSERT_EQ(PixelOf(*TopPicture(), x, y), PixelOf(*expected, x, y)) << x << "," << y;
}

// The picture is the document's size whatever the window's size or zoom.
TEST_F(LayerCondenseTest, TheCompositeIsTheDocumentsSizeWhateverTheWindow) {
    OpenThree();
    // One window is larger than the document in both directions, one smaller, and one long and
    // flat. Each must give a picture of 40 by 30.
    for (const CP_Size& size : {CP_Size{300, 90}, CP_Size{12, 9}, CP_Size{700, 500}}) {
        docView->SetSize(size, false, false);
        VoImagePtr picture = palette->ComposeVisibleLayers();
        ASSERT_TRUE(picture) << size.width;
        EXPECT_EQ(picture->GetWidth(), kW) << size.width;
        EXPECT_EQ(picture->GetHeight(), kH) << size.width;
    }
}

TEST_F(LayerCondenseTest, CloneThenCondenseSelectedHoldsOnlyTheSelectedLayers) {
    OpenThree();
    // Cloning adds the picture on top but, unlike condensing, removes none of the layers it was
    // made from.
    Send(layers_msg::kCloneVisible);
    EXPECT_EQ(RootNames(), (Names{"BASE", "E1", "E2", "Cloned Visible Layers"}));
    Select("E1");
    Send(layers_msg::kCondenseSelected);

    EXPECT_EQ(RootNames(), (Names{"BASE", "E2", "Cloned Visible Layers", "Condensed Selected Layers"}));
    // E1 alone: red on the left over nothing, transparent on the right.
    ASSERT_TRUE(TopPicture());
    EXPECT_EQ(PixelOf(*TopPicture(), 1, 1), kRed);
    // In the composite nothing lies below E1, so its untouched right half has alpha 0. Grey here
    // would mean that BASE had got in.
    EXPECT_EQ(PixelOf(*TopPicture(), kW - 2, 1).a, 0);
    EXPECT_EQ(TopPicture()->GetWidth(), kW);
}

TEST_F(LayerCondenseTest, SetsThatComposeNothingLeaveTheDocumentAlone) {
    OpenThree();
    // Nothing selected, then only the hidden layer selected.
    Send(layers_msg::kCondenseSelected);
    EXPECT_EQ(RootNames(), (Names{"BASE", "E1", "E2"}));
    // An empty set gives a null picture, not an empty one.
    EXPECT_FALSE(palette->ComposeSelectedLayers());
    // The hidden layer is selected but contributes nothing, so there is no picture and the layer
    // must not be removed either.
    Select("E2");
    Send(layers_msg::kCondenseSelected);
    EXPECT_EQ(RootNames(), (Names{"BASE", "E1", "E2"}));
    // A keyword nobody has.
    Send(layers_msg::kCondenseKeyword, VoSmartPtr<VoActionData>(new VoStringActionData("None")).Get());
    EXPECT_EQ(RootNames(), (Names{"BASE", "E1", "E2"}));
    // A colour command without a colour does nothing.
    Send(layers_msg::kCondenseColour, VoSmartPtr<VoActionData>(new VoStringActionData("red")).Get());
    EXPECT_EQ(RootNames(), (Names{"BASE", "E1", "E2"}));
}

TEST_F(LayerCondenseTest, AKeywordGroupIsNamedWithoutABlankAndTakesOnlyItsLayers) {
    OpenThree();
    layers["BASE"]->SetNote("Sky");
    layers["E1"]->SetNote("Sky");
    layers["E2"]->SetNote("sky");  // case counts
    // The notes were set on the layers after the palette was opened, so its rows are rebuilt
    // before the command is sent.
    palette->RebuildRows();
    Send(layers_msg::kCondenseKeyword, VoSmartPtr<VoActionData>(new VoStringActionData("Sky")).Get());

    // The name is "Condensed", the keyword and " Group" joined as they are, with no blank before
    // the keyword. E2 stays because "sky" differs from "Sky" in case.
    EXPECT_EQ(RootNames(), (Names{"E2", "CondensedSky Group"}));
    EXPECT_EQ(PixelOf(*TopPicture(), 0, 0), kRed);
    EXPECT_EQ(PixelOf(*TopPicture(), kW - 1, 0), kGrey);
}

TEST_F(LayerCondenseTest, TwoKeywordCompositesInARowEachHoldOnlyTheirOwnLayers) {
    OpenThree();
    layers["BASE"]->SetNote("Ground");
    layers["E1"]->SetNote("Sky");
    palette->RebuildRows();
    // Both pictures are held at once, so the second composite must neither overwrite the first nor
    // inherit its layers. The ground shows grey on the left where E1 would be red, and the sky is
    // transparent on the right where BASE would be grey.
    VoImagePtr ground = palette->ComposeKeyWordGroup("Ground");
    VoImagePtr sky = palette->ComposeKeyWordGroup("Sky");
    ASSERT_TRUE(ground && sky);
    EXPECT_EQ(PixelOf(*ground, 0, 0), kGrey);
    EXPECT_EQ(PixelOf(*sky, 0, 0), kRed);
    EXPECT_EQ(PixelOf(*sky, kW - 1, 0).a, 0);
}

// Condensing matches a colour label on red, green and blue; the composites of the file actions match
// all four channels.
TEST_F(LayerCondenseTest, AColourGroupComparesAlphaForCompositesButNotForCondensing) {
    OpenThree();
    layers["BASE"]->SetColorLabel(PxRgba64(65535, 0, 0, 65535));
    layers["E1"]->SetColorLabel(PxRgba64(65535, 0, 0, 100));
    palette->RebuildRows();

    // Alpha counts: only E1 has the label with alpha 100.
    VoImagePtr composite = palette->ComposeColorGroup(PxRgba64(65535, 0, 0, 100));
    ASSERT_TRUE(composite);
    // BASE would fill the right half with opaque grey, so alpha 0 there shows that its label, with
    // alpha 65535, did not match 100.
    EXPECT_EQ(PixelOf(*composite, kW - 1, 0).a, 0) << "BASE is not part of it";

    Send(layers_msg::kCondenseColour,
         VoSmartPtr<VoActionData>(new VoColorActionData(PxRgba64(65535, 0, 0, 7))).Get());
    // The colour sent has alpha 7, which neither label has, and still both layers are condensed.
    EXPECT_EQ(RootNames(), (Names{"E2", "Condensed Color Group"}));
    // The new layer takes its label from the colour sent, alpha included, and not from one of the
    // layers it replaces.
    EXPECT_EQ(TopOfRoot()->GetColorLabel(), PxRgba64(65535, 0, 0, 7));
    EXPECT_EQ(PixelOf(*TopPicture(), kW - 1, 0), kGrey);
}

TEST_F(LayerCondenseTest, SelectingAGroupSelectsExactlyTheMatchingTopLevelLayers) {
    MakePalette();
    BuildStandardDocument();
    layers["E1"]->SetColorLabel(PxRgba64(100, 200, 300, 1));
    layers["G"]->SetColorLabel(PxRgba64(100, 200, 300, 9));  // alpha does not count
    layers["A"]->SetColorLabel(PxRgba64(100, 200, 300, 1));  // inside a group: keeps its flag
    // Both are selected beforehand to show the difference: E2 at the top level loses its flag when
    // it does not match, while B inside the group keeps its own.
    layers["B"]->SetSelected(true);
    layers["E2"]->SetSelected(true);
    Open();

    Send(layerview_msg::kSelectColour,
         VoSmartPtr<VoActionData>(new VoColorActionData(PxRgba64(100, 200, 300, 0))).Get());
    // A has a matching colour but lies inside G, so it stays unselected.
    EXPECT_EQ(SelectedLayerNames(), (Names{"E1", "G", "B"}));

    layers["bg"]->SetNote("Sky");
    layers["E2"]->SetNote("Sky");
    Send(layerview_msg::kSelectKeyword, VoSmartPtr<VoActionData>(new VoStringActionData("Sky")).Get());
    // The new choice replaces the old one at the top level: E1 and G lose their flags, bg and E2
    // gain theirs, and B is again left alone.
    EXPECT_EQ(SelectedLayerNames(), (Names{"bg", "E2", "B"}));
}

TEST_F(LayerCondenseTest, CondensingEverythingTakesTheLastRenderAndNamesItAfterTheDocument) {
    OpenThree();
    VoLayerManager* root = document->Layers();
    VoRenderRequest request;
    request.areaToRender = request.documentBounds = request.documentRect = VoRect(0, 0, kW - 1, kH - 1);
    request.documentSize = VoPoint(kW, kH);
    // The command uses the picture of the last render, so the document has to be rendered once
    // before it.
    document->RenderComposite(request);
    ASSERT_TRUE(root->GetTopImage());
    Send(layers_msg::kCondenseAll);
    // The whole tree is replaced, including the hidden E2, which adds nothing to the picture.
    EXPECT_EQ(RootNames(), (Names{"Condensed Photo"}));
    EXPECT_EQ(TopOfRoot()->GetKind(), kLayerKindBase);
    EXPECT_EQ(PixelOf(*TopPicture(), 0, 0), kRed);
}

TEST_F(LayerCondenseTest, RenderingInPlaceKeepsPlaceVisibilityKeywordAndLabel) {
    MakePalette();
    AddBase();
    VoLayer* group = Add("G", nullptr, kLayerKindGroup);
    VoLayer* glow = AddEffect("Glow", PxRgba64(65535, 0, 0, 65535), false, group);
    AddEffect("Above", PxRgba64(0, 65535, 0, 65535), true, group);
    glow->SetNote("Sky");
    glow->SetColorLabel(PxRgba64(1, 2, 3, 4));
    // The source picture is blue while the effect would paint red. Finding blue at (3, 3), inside
    // the left half, shows that the existing picture was taken over.
    glow->SetSourceImage(ui_test::Solid(kW, kH, kBlue).Get());
    group->SetExpanded(true);
    Open();
    Select("Glow");
    Send(layers_msg::kRenderSelected);

    // The new layer stands at its predecessor's index inside the group, below "Above", and not at
    // the top of the root.
    ASSERT_EQ(NamesOf(*group), (Names{"Glow rendered", "Above"}));
    VoLayer* made = group->SubLayers().front().Get();
    EXPECT_EQ(made->GetKind(), kLayerKindBase);
    // Glow was hidden, and the layer that replaces it must stay hidden.
    EXPECT_FALSE(made->IsVisible());
    EXPECT_EQ(made->NoteRef(), "Sky");
    EXPECT_EQ(made->GetColorLabel(), PxRgba64(1, 2, 3, 4));
    ASSERT_TRUE(made->GetSourceImage());
    EXPECT_EQ(PixelOf(*made->GetSourceImage(), 3, 3), kBlue);
    // The rendered layer is gone from the tree, so the palette must not go on listing a selection.
    EXPECT_TRUE(SelectedNames().empty());
}

TEST_F(LayerCondenseTest, RenderingALayerWithoutAnImageShowsTheMessageAndLeavesRebuiltRows) {
    // The shipped message box.
    std::ifstream shipped(std::string(ORVELLE_SOURCE_ROOT) + "/styles/Dialogs/VoMessageBox.iqu", std::ios::binary);
    // The layout is copied into the test's own folder, under the styles path, before the command
    // needs the box.
    temp.WriteFile("Styles/Dialogs/VoMessageBox.iqu",
                   std::string((std::istreambuf_iterator<char>(shipped)), std::istreambuf_iterator<char>()));
    MakePalette();
    AddBase();
    VoLayer* first = AddEffect("First", PxRgba64(0, 0, 0, 65535), true);
    first->SetSourceImage(ui_test::Solid(kW, kH, kBlue).Get());
    Add("Empty");  // a plain layer: no picture, nothing rendered
    Open();
    Select("First");
    // The selection list's order: First, then Empty.
    palette->SelectRow(palette->FindRowForLayer(layers["Empty"]), true, false);
    Watch({docview_msg::kDialogShown});
    Send(layers_msg::kRenderSelected);

    // First was rendered before Empty led to the message, and that result is kept. Its old layer
    // has left the tree, which is why the rows are checked below.
    EXPECT_EQ(RootNames(), (Names{"BASE", "First rendered", "Empty"}));
    EXPECT_EQ(PairsSeen(), (Names{"DOCV 25"})) << "the message box opened";
    // Every row shows a layer of the tree.
    for (const auto& row : palette->Rows())
        EXPECT_TRUE(document->Layers()->ContainsSubLayer(row->LayerRef().Get())) << row->GetLayerName();
}

TEST_F(LayerCondenseTest, RenderingAllLayersKeepsTheirNames) {
    OpenThree();
    // BASE already has a picture. Both effects are given one as well, so no layer lacks an image
    // to render.
    layers["E1"]->SetSourceImage(ui_test::Solid(kW, kH, kRed).Get());
    layers["E2"]->SetSourceImage(ui_test::Solid(kW, kH, kBlue).Get());
    Send(layers_msg::kRenderAll);
    // Unlike rendering the selection, this adds no " rendered" to the names, so the checks on
    // class and kind below are what show that the layers were replaced.
    EXPECT_EQ(RootNames(), (Names{"BASE", "E1", "E2"}));
    for (const auto& layer : document->Layers()->SubLayers()) {
        EXPECT_EQ(layer->ClassName(), "VoImageLayer");
        EXPECT_EQ(layer->GetKind(), kLayerKindBase);
    }
    // The topmost layer stands for E2, which was hidden and has to stay so.
    EXPECT_FALSE(TopOfRoot()->IsVisible());
}

}  // namespace
}  // namespace layercommands_test
