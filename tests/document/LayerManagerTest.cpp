/*
 * Tests the manager of a layer tree: which layers a render visits, when a finished composite is
 * used again, how layers are found, placed, filtered and removed, and what a cancelled render
 * leaves on show. The first layer appended is the lowest, and opaque layers above cover it, so a
 * single pixel tells which layers took part. Changed layers are marked dirty before the next
 * render, because a clean group answers with its last composite. The cancel tests install a hook
 * that stays in force until it is cleared, so they clear it before rendering again.
 */
#include <gtest/gtest.h>

#include "DocumentTestSupport.h"
#include "core/actions/VoActionHandler.h"
#include "core/progress/RenderProgress.h"
#include "document/layers/VoEffectLayer.h"
#include "document/layers/VoLayerManager.h"
#include "document/layers/VoMaskLayer.h"

namespace {

// Takes over the reference that a new layer starts with. A group the layer is appended to holds a
// reference of its own.
VoLayerPtr Own(VoLayer* layer) {
    return VoLayerPtr(layer);
}

// A group holding three counting layers A (bottom), B and C, each with a picture of its own.
struct ThreeLayers {
    ThreeLayers() {
        for (CountingLayer*& l : abc) {
            l = new CountingLayer();
            // This pointer gives up its reference at the end of each pass, and from then on the
            // group's reference keeps the layer alive. The pointers in abc are therefore borrowed
            // and valid only while the layers stay in the group.
            VoLayerPtr own(l);
            l->SetSourceImage(Picture(4, 4, Rgba(10, 20, 30, 255)).Get());
            group.AppendSubLayer(l);
        }
    }
    VoLayerManager group;
    CountingLayer* abc[3] = {};
};

TEST(LayerManagerRender, SelectedLayerHidingLayersAboveStopsTheComposition) {
    for (bool showAbove : {false, true}) {
        // Each pass builds a new group, so the render counts start at zero and nothing is answered
        // from an earlier composite.
        ThreeLayers t;
        t.abc[1]->SetSelected(true);
        t.abc[1]->SetShowLayersAbove(showAbove);
        VoRenderRequest r = RequestFor(4, 4);
        t.group.Render(r);
        EXPECT_EQ(t.abc[0]->renders, 1);
        EXPECT_EQ(t.abc[1]->renders, 1);
        // Layers are rendered from the bottom up. With showAbove false the walk ends after the
        // selected B, so C is not rendered at all, rather than rendered and then left out.
        EXPECT_EQ(t.abc[2]->renders, showAbove ? 1 : 0) << showAbove;
    }
}

TEST(LayerManagerRender, CleanGroupAnswersFromItsLastRequest) {
    ThreeLayers t;
    VoRenderRequest first = RequestFor(4, 4);
    VoImagePtr composite = t.group.Render(first);
    ASSERT_TRUE(composite);
    VoRenderRequest again = RequestFor(4, 4);
    // No steps to count means that a progress display has nothing to wait for when the group is
    // clean.
    EXPECT_EQ(t.group.CountRenderSteps(again), 0);
    VoImagePtr second = t.group.Render(again);
    // Pointers are compared here, not pixels: the second call must hand out the same image object,
    // both as its result and in the request.
    EXPECT_EQ(second.Get(), composite.Get());
    EXPECT_EQ(again.image.Get(), composite.Get());
    for (CountingLayer* l : t.abc)
        EXPECT_EQ(l->renders, 1);
}

TEST(LayerManagerRender, ShowUnprocessedAndBack) {
    VoLayerManager group;
    group.AppendSubLayer(ImageLayerWith(Picture(6, 4, Rgba(200, 0, 0, 255))).Get());
    group.AppendSubLayer(ImageLayerWith(Picture(6, 4, Rgba(0, 0, 200, 255))).Get());
    VoRenderRequest r = RequestFor(6, 4);
    VoImagePtr composite = group.Render(r);
    ASSERT_TRUE(composite);
    const PxRgbaBytes before = PixelAt(*composite, 3, 2);
    // The blue layer is opaque and lies on top, so the composite is blue; the red layer below it
    // is what the unprocessed picture will show.
    EXPECT_EQ(before.b, 200);

    group.SetShowUnprocessed(true);
    for (int i = 0; i < 2; ++i) {  // a second render in the mode keeps the composite set aside
        VoRenderRequest on = RequestFor(6, 4);
        // Only the second pass sets this flag, and the picture must come out the same with it and
        // without it.
        on.dirtyPending = i == 1;
        VoImagePtr unprocessed = group.Render(on);
        ASSERT_TRUE(unprocessed);
        EXPECT_EQ(PixelAt(*unprocessed, 3, 2).r, 200);
        EXPECT_EQ(PixelAt(*unprocessed, 3, 2).b, 0);
    }
    group.SetShowUnprocessed(false);
    VoRenderRequest off = RequestFor(6, 4);
    // If the second render in the mode had set aside the red picture in place of the composite,
    // red would come back here instead of blue.
    VoImagePtr restored = group.Render(off);
    const PxRgbaBytes after = PixelAt(*restored, 3, 2);
    EXPECT_EQ(after.r, before.r);
    EXPECT_EQ(after.b, before.b);
    EXPECT_EQ(after.a, before.a);
}

TEST(LayerManagerRender, ShowUnprocessedBeforeAnyCompositionStillRestores) {
    VoLayerManager group;
    group.AppendSubLayer(ImageLayerWith(Picture(2, 2, Rgba(200, 0, 0, 255))).Get());
    group.AppendSubLayer(ImageLayerWith(Picture(2, 2, Rgba(0, 200, 0, 255))).Get());
    // The mode is on before the first render, so there is no composite to set aside. Leaving it
    // has to compose the layers for the first time, which brings the green top layer into view.
    group.SetShowUnprocessed(true);
    VoRenderRequest on = RequestFor(2, 2);
    EXPECT_EQ(PixelAt(*group.Render(on), 1, 1).r, 200);
    group.SetShowUnprocessed(false);
    VoRenderRequest off = RequestFor(2, 2);
    EXPECT_EQ(PixelAt(*group.Render(off), 1, 1).g, 200);
}

// A layer added or changed while the unprocessed picture is shown has never been composed: leaving the
// mode composes the layers again, instead of bringing back the composite set aside before the change.
TEST(LayerManagerRender, ALayerAddedWhileUnprocessedIsComposedWhenTheModeEnds) {
    VoLayerManager group;
    group.AppendSubLayer(ImageLayerWith(Picture(2, 2, Rgba(200, 0, 0, 255))).Get());
    VoRenderRequest first = RequestFor(2, 2);
    EXPECT_EQ(PixelAt(*group.Render(first), 1, 1).r, 200);
    group.SetShowUnprocessed(true);
    VoRenderRequest on = RequestFor(2, 2);
    // The picture itself does not matter here. This render makes the group set its red composite
    // aside, which is the state the test needs before the layer is added.
    group.Render(on);
    VoLayerPtr added = ImageLayerWith(Picture(2, 2, Rgba(0, 0, 210, 255)));
    group.AppendSubLayer(added.Get());
    added->SetDirty(true, true);
    group.SetShowUnprocessed(false);
    VoRenderRequest off = RequestFor(2, 2);
    const PxRgbaBytes after = PixelAt(*group.Render(off), 1, 1);
    // The composite set aside earlier would give red 200 here. Red 0 together with blue 210 shows
    // that the new opaque layer was composed.
    EXPECT_EQ(after.r, 0);
    EXPECT_EQ(after.b, 210);
}

TEST(LayerManagerTree, ActiveAndSelectedLayersByMode) {
    VoLayerManager group;
    // The tree is a root group with one folder, which holds inner1 at the bottom and inner2 above
    // it. The folder and inner2 are selected.
    VoLayerPtr folder = Own(new VoLayer(kLayerKindGroup));
    VoLayerPtr inner1 = Own(new VoImageLayer());
    VoLayerPtr inner2 = Own(new VoImageLayer());
    group.AppendSubLayer(folder.Get());
    folder->AppendSubLayer(inner1.Get());
    folder->AppendSubLayer(inner2.Get());
    folder->SetSelected(true);
    inner2->SetSelected(true);
    EXPECT_EQ(group.GetActiveLayer('G'), folder.Get());
    // 'G' gives the selected folder itself, while 'B' gives inner1, which is not selected, even
    // though its neighbour inner2 is.
    EXPECT_EQ(group.GetActiveLayer('B'), inner1.Get());

    VoLayerList out;
    group.GetSelectedLayers(out, 'M');
    // The selected inner2 comes first (bottom-up), then the group gives its unselected inner1.
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].Get(), inner2.Get());
    EXPECT_EQ(out[1].Get(), inner1.Get());
    inner2->SetSelected(false);
    group.GetSelectedLayers(out, 'M');
    // With only the folder selected, both inner layers are still given. The list was not emptied
    // by the test, so a size of 2 and not 4 shows that each call starts it afresh.
    ASSERT_EQ(out.size(), 2u);
    inner1->SetSelected(true);
    group.GetSelectedLayers(out, 'M');
    ASSERT_EQ(out.size(), 2u);
    // Now inner1 is the selected one, so the order is the reverse of the first call: selected
    // layers come before those that only their group brings in.
    EXPECT_EQ(out[0].Get(), inner1.Get());
    EXPECT_EQ(out[1].Get(), inner2.Get());

    EXPECT_EQ(group.GetParentOf(inner1.Get()), folder.Get());
    EXPECT_EQ(group.GetParentOf(&group), nullptr);
    // The search downwards stays within the folder and gives null at its lowest layer. The search
    // upwards goes on from the topmost inner layer to the folder that holds it.
    EXPECT_EQ(group.FindPreviousLayer(inner2.Get()), inner1.Get());
    EXPECT_EQ(group.FindPreviousLayer(inner1.Get()), nullptr);
    EXPECT_EQ(group.GetLayerAbove(inner2.Get()), folder.Get());
    EXPECT_EQ(group.GetLayerAbove(inner1.Get()), inner2.Get());
}

TEST(LayerManagerTree, AddLayerPlacesTheNewLayer) {
    VoLayerManager group;
    VoLayerPtr first = Own(new VoImageLayer());
    first->SetName("Light Caster");
    group.AddLayer(first.Get(), false, true, false);
    ASSERT_EQ(group.SubLayers().size(), 1u);
    // The layer was added to an empty tree, so it did not land at the top level: a new folder was
    // made around it and took over its name.
    VoLayer* folder = group.GetTopLayer();
    EXPECT_EQ(folder->GetKind(), kLayerKindGroup);
    EXPECT_EQ(folder->GetName(), "Light Caster");
    ASSERT_EQ(folder->SubLayers().size(), 1u);
    EXPECT_EQ(folder->SubLayers()[0].Get(), first.Get());

    VoLayerPtr effect = Own(new VoEffectLayer());
    group.InsertLayerAbove(effect.Get(), first.Get());
    ASSERT_EQ(folder->SubLayers().size(), 2u);
    EXPECT_EQ(folder->SubLayers()[1].Get(), effect.Get());
    EXPECT_EQ(effect->GetParent(), folder);
    group.SelectLayer(effect.Get(), true);
    // Selecting with this call ends the selection of the other layer, so the effect is the only
    // one of the two that is selected when the mask is added.
    EXPECT_FALSE(first->IsSelected());

    VoLayerPtr mask = Own(new VoMaskLayer());
    group.AddLayer(mask.Get(), false, false, false);
    ASSERT_EQ(folder->SubLayers().size(), 3u);
    // The mask goes directly below the selected effect and above the image, not to the top as a
    // plain append would put it. The effect remains the active one.
    EXPECT_EQ(folder->SubLayers()[1].Get(), mask.Get());
    EXPECT_EQ(folder->SubLayers()[2].Get(), effect.Get());
    EXPECT_EQ(group.GetActiveEffectLayer(), effect.Get());

    group.RemoveAllMaskLayers();
    group.RemoveAllEffectLayers();
    ASSERT_EQ(folder->SubLayers().size(), 1u);
    EXPECT_EQ(group.GetActiveEffectLayer(), nullptr);
}

TEST(LayerManagerTree, DeleteLayerReleasesOnlyTheTreesReference) {
    VoLayerManager group;
    VoLayerPtr held = Own(new VoImageLayer());
    group.AppendSubLayer(held.Get());
    // Counted while both the test and the tree hold the layer, so removing it from the tree must
    // lower the count by exactly one.
    const uint32_t before = held->GetRefCount();
    EXPECT_TRUE(group.DeleteLayer(held.Get()));
    EXPECT_EQ(held->GetRefCount(), before - 1);
    EXPECT_FALSE(group.HasSubLayers());
    EXPECT_FALSE(group.DeleteLayer(held.Get()));
    // The second deletion finds nothing in the tree and must not release again, or it would take
    // away the reference the test itself holds.
    EXPECT_EQ(held->GetRefCount(), before - 1);
    held->SetName("still alive");
}

TEST(LayerManagerTree, FindOrAddLayerOfClass) {
    // Layers are created here from the name of their class, which needs the classes registered by
    // the module initialisation.
    if (!ModuleInit::HasRun()) ModuleInit::RunAll();
    VoLayerManager group;
    group.AppendSubLayer(ImageLayerWith(Picture(2, 2, Rgba(1, 2, 3, 255))).Get());
    // With 2 as the last argument the call only searches: there is no such layer, so it gives null
    // and the tree keeps its single layer.
    EXPECT_EQ(group.FindOrAddLayerOfClass("VoEffectLayer", "Light", false, 2), nullptr);
    EXPECT_EQ(group.SubLayers().size(), 1u);

    VoLayer* made = group.FindOrAddLayerOfClass("VoEffectLayer", "Light", false, 0);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetName(), "Light");
    EXPECT_EQ(group.SubLayers().size(), 2u);
    group.SelectLayer(made, true);
    // With 0 an existing layer is returned and a missing one is created; with 1, as in the next
    // call, a new layer is made even though one fits, which brings the tree to three.
    EXPECT_EQ(group.FindOrAddLayerOfClass("VoEffectLayer", "Light", false, 0), made);
    EXPECT_NE(group.FindOrAddLayerOfClass("VoEffectLayer", "Light", false, 1), made);
    EXPECT_EQ(group.SubLayers().size(), 3u);

    // Registered classes that are not layers, and unknown names, add nothing.
    for (const char* name : {"VoDocument", "NoSuchClass"})
        EXPECT_EQ(group.FindOrAddLayerOfClass(name, "x", false, 1), nullptr) << name;
    EXPECT_EQ(group.SubLayers().size(), 3u);
}

TEST(LayerManagerTree, KeepImageAndEffectLayers) {
    VoLayerManager group;
    VoLayerList list{Own(new VoEffectLayer())};
    EXPECT_TRUE(group.KeepImageLayers(list));
    EXPECT_TRUE(list.empty());

    VoLayerPtr folder = Own(new VoLayer(kLayerKindGroup));
    VoLayerPtr base = Own(new VoImageLayer());
    // A layer of the base kind has to count as an image layer too, and the first list after this
    // checks that.
    base->SetKind(kLayerKindBase);
    VoLayerPtr effect = Own(new VoEffectLayer());
    folder->AppendSubLayer(base.Get());
    folder->AppendSubLayer(effect.Get());
    list = {folder};
    // The folder is replaced by the matching layers inside it. The effect in it is left out, yet
    // the answer is false; in the other two calls a layer that stood in the list itself is
    // dropped, and the answer is true.
    EXPECT_FALSE(group.KeepImageLayers(list));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].Get(), base.Get());

    list = {folder, Own(new VoImageLayer())};
    EXPECT_TRUE(group.KeepEffectLayers(list));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].Get(), effect.Get());
}

TEST(LayerManagerTree, LayerManagerActionsEditTheTree) {
    VoLayerManager group;
    VoLayerPtr a = Own(new VoImageLayer());
    VoLayerPtr b = Own(new VoImageLayer());
    group.AppendSubLayer(a.Get());
    VoSmartPtr<VoActionData> append(new VoLayerPairActionData(b.Get(), nullptr));
    // The group is not named anywhere in the call, so it has to be receiving these messages
    // itself. Appending needs only the first layer of the pair, so the second is null.
    VoActionHandler::Get().SendActionFrom(nullptr, layermanager_msg::kAppend, append.Get());
    ASSERT_EQ(group.SubLayers().size(), 2u);
    EXPECT_EQ(group.GetTopLayer(), b.Get());
    VoSmartPtr<VoActionData> below(new VoLayerPairActionData(b.Get(), a.Get()));
    VoActionHandler::Get().SendActionFrom(nullptr, layermanager_msg::kMoveBelow, below.Get());
    // Still two layers: b was taken from its old place before it was put below a, so it does not
    // appear twice.
    ASSERT_EQ(group.SubLayers().size(), 2u);
    EXPECT_EQ(group.GetBottomLayer(), b.Get());
    VoSmartPtr<VoActionData> remove(new VoLayerPairActionData(a.Get(), nullptr));
    VoActionHandler::Get().SendActionFrom(nullptr, layermanager_msg::kDelete, remove.Get());
    ASSERT_EQ(group.SubLayers().size(), 1u);
    EXPECT_EQ(group.GetTopLayer(), b.Get());
}

TEST(LayerManagerNames, SplitNameWords) {
    // "Light Caster, layer 2;" gives light and caster: words are put in lower case, the word layer
    // and the number are left out, and the last character makes no difference. "Spot.spot:SPOT"
    // gives spot just once, at its first place.
    struct Case {
        const char* text;
        std::vector<VoString> words;
    } cases[] = {
        {"Light Caster, layer 2;", {"light", "caster"}},
        {"Light Caster, layer 2", {"light", "caster"}},
        {"Spot.spot:SPOT\tglow\n", {"spot", "glow"}},
        {"", {}},
    };
    for (const Case& c : cases) {
        std::vector<VoString> words;
        SplitNameWords(words, c.text);
        EXPECT_EQ(words, c.words) << c.text;
    }
    VoLayerManager group;
    group.SetName("Root;");
    VoLayerPtr a = Own(new VoImageLayer());
    a->SetName("Glow Root.");
    group.AppendSubLayer(a.Get());
    std::vector<VoString> words{"stale"};
    group.CollectNameWords(words);
    // The word root occurs in the names of both the group and the layer but is listed once, and
    // the stale entry is gone, so the list is emptied before collecting.
    EXPECT_EQ(words, (std::vector<VoString>{"glow", "root"}));
}

}  // namespace

namespace {

// A layer that paints its image in place, over what it kept from its last render, as the effects do:
// the top rows, then a look for a click, then the rest.
class InPlaceLayer : public VoLayer {
public:
    void RenderImage(VoRenderRequest& request) override {
        // The image is copied on the first render only. Later renders paint over the same pixels,
        // so one that breaks off leaves new rows above old ones.
        if (!renderedImage_) renderedImage_ = VoImagePtr(request.image->Clone(true));
        VoImage& image = *renderedImage_;
        const int32_t half = image.GetHeight() / 2;
        for (int32_t y = 0; y < image.GetHeight(); ++y) {
            // With 4 rows, half is 2: rows 0 and 1 are already painted when the look for a click
            // comes, and a cancel throws before row 2.
            if (y == half) CheckRenderAbort();
            for (int32_t x = 0; x < image.GetWidth(); ++x)
                image.SetPixelRgbaBytes(&colour, x, y);
        }
    }
    // Tests set this directly, which does not mark the layer dirty; they have to do that
    // themselves before the next render.
    PxRgbaBytes colour = Rgba(200, 0, 0, 255);
};

}  // namespace

// The picture shown is the root's composite: a render cancelled half-way through its top layer leaves
// it as the last finished render made it, and the next render gives the whole new picture.
TEST(LayerManagerRender, ACancelledRenderLeavesTheCompositeAsItWas) {
    VoLayerManager root;
    root.AddBaseLayer(ImageLayerWith(Picture(4, 4, Rgba(0, 0, 0, 255))).Get(), nullptr);
    VoSmartPtr<InPlaceLayer> top(new InPlaceLayer());
    root.AppendSubLayer(top.Get());
    VoRenderRequest first = RequestFor(4, 4);
    root.Render(first);
    ASSERT_TRUE(root.GetRenderedImage());
    // A pixel in the last row shows that the first render went all the way through.
    EXPECT_EQ(PixelAt(*root.GetRenderedImage(), 0, 3).r, 200);

    top->colour = Rgba(0, 0, 200, 255);
    top->SetDirty(true, true);
    // From now on every look for a click finds one, so the render stops at its first look.
    SetRenderAbortHook([] { return true; });
    VoRenderRequest cancelled = RequestFor(4, 4);
    EXPECT_THROW(root.Render(cancelled), VoAbort);
    // Must be cleared before the next render, or that one would be cancelled too. EXPECT_THROW
    // lets the test go on to this line even when nothing was thrown.
    SetRenderAbortHook(nullptr);
    // Row 0 was painted blue before the cancel and row 3 was not reached. If the composite shared
    // its pixels with the image the layer paints on, (0, 0) would be blue here.
    for (const VoPoint p : {VoPoint(0, 0), VoPoint(3, 3)}) {
        const PxRgbaBytes shown = PixelAt(*root.GetRenderedImage(), p.x, p.y);
        EXPECT_EQ(shown.r, 200) << p.y;
        EXPECT_EQ(shown.b, 0) << p.y;
    }

    // The cancelled render left a layer half painted, so all layers are marked for a full render
    // instead of relying on what they kept.
    root.DirtyAllLayers();
    VoRenderRequest again = RequestFor(4, 4);
    VoImagePtr redone = root.Render(again);
    // The image returned by the render and the one the root keeps are the same object, so the
    // finished picture is on show at once.
    EXPECT_EQ(redone.Get(), root.GetRenderedImage());
    for (const VoPoint p : {VoPoint(0, 0), VoPoint(3, 3)})
        EXPECT_EQ(PixelAt(*root.GetRenderedImage(), p.x, p.y).b, 200) << p.y;
}

// A layer whose render never looks for a cancel (a picture layer, an effect's closing passes) still
// leaves the picture shown as it was when a click came while it rendered: the root looks once more
// before it takes the new composite.
TEST(LayerManagerRender, AClickDuringALayerThatNeverLooksStillCancels) {
    VoLayerManager root;
    VoLayerPtr below = ImageLayerWith(Picture(4, 4, Rgba(200, 0, 0, 255)));
    root.AddBaseLayer(below.Get(), nullptr);
    VoRenderRequest first = RequestFor(4, 4);
    root.Render(first);
    ASSERT_TRUE(root.GetRenderedImage());
    ASSERT_EQ(PixelAt(*root.GetRenderedImage(), 3, 3).r, 200);

    // The same layer gets a blue picture in place of the red one, so any blue in the composite
    // after the cancel would come from the render that should have been dropped.
    below->SetSourceImage(Picture(4, 4, Rgba(0, 0, 200, 255)).Get());
    below->SetDirty(true, true);
    SetRenderAbortHook([] { return true; });
    VoRenderRequest cancelled = RequestFor(4, 4);
    // The only layer never looks for a click, so the exception has to come from the root's own
    // look.
    EXPECT_THROW(root.Render(cancelled), VoAbort);
    SetRenderAbortHook(nullptr);
    EXPECT_EQ(PixelAt(*root.GetRenderedImage(), 3, 3).r, 200);

    root.DirtyAllLayers();
    VoRenderRequest again = RequestFor(4, 4);
    root.Render(again);
    // The new picture was not lost with the cancel: a full render without the hook now shows the
    // blue.
    EXPECT_EQ(PixelAt(*root.GetRenderedImage(), 3, 3).b, 200);
}
