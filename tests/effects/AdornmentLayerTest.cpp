// The adornment and overlay layers: pictures from the browser, their two fits, reading, the browser
// request and the path helper.
#include <gtest/gtest.h>

#include <fstream>

#include "EffectTestSupport.h"
#include "SpecialLayerTestSupport.h"
#include "core/actions/VoAppWinData.h"
#include "core/actions/VoSpecActionData.h"
#include "core/streamers/VoTextFileStreamer.h"
#include "document/catalog/VoEffectCatalog.h"
#include "effects/messages/EffectMessages.h"
#include "effects/special/VoOverlayLayer.h"
#include "os/Input.h"

namespace {

using special_test::FlatPicture;
using special_test::Px;
using special_test::RgbaAt;
using special_test::RoundTrip;
using special_test::SameRgba;
using special_test::SawRenderAndUndo;
using special_test::StartUpOnce;
using special_test::ViewRequest;
using special_test::WatchEditOutputs;

using effect_test::EffectSettings;

// Writes the pictures the tests load as real files, since the layers take a path and read the
// picture themselves. The single fixed colour makes the picture easy to recognise in a rendered
// result.
struct AdornmentFiles : EffectSettings {
    std::string Png(const std::string& name, int32_t w, int32_t h) const {
        return WriteResourcePng(name, w, h, Px(200, 40, 20, 255));
    }
    // The browser's answer for the file.
    static VoSmartPtr<VoActionData> Chosen(const std::string& path) {
        return VoSmartPtr<VoActionData>(new VoSpecActionData(CP_FileSpec(path)));
    }
};

template <class Layer>
VoSmartPtr<Layer> WithFrame(double w, double h) {
    VoSmartPtr<Layer> layer(new Layer());
    // Makes the placement that the next line indexes. It is centred on a 400 x 300 document, which
    // is where the expected centre x of 200 comes from.
    layer->EnsureFirstPlacement(400, 300, nullptr);
    layer->GetPlacements()[0].transform.Scale = VoDPoint2d(w, h);
    return layer;
}

TEST_F(AdornmentFiles, KindsAndSettings) {
    // The lists of prototypes are read below, so start-up has to come first.
    StartUpOnce();
    // The photo layer among the special layers, the other two beside the lighting effects.
    EXPECT_TRUE(PrototypeListHasClass(SpecialLayerPrototypes(), "VoPhotoLayer"));
    EXPECT_TRUE(PrototypeListHasClass(EffectPrototypes(), "VoAdornmentLayer"));
    EXPECT_TRUE(PrototypeListHasClass(EffectPrototypes(), "VoOverlayLayer"));
    EXPECT_FALSE(PrototypeListHasClass(EffectPrototypes(), "VoPhotoLayer"));
    VoSmartPtr<VoAdornmentLayer> adornment(new VoAdornmentLayer());
    VoSmartPtr<VoOverlayLayer> overlay(new VoOverlayLayer());
    VoID kind;
    EXPECT_EQ(adornment->GetKindCode(kind), FourCC("AdrL"));
    EXPECT_EQ(overlay->GetKindCode(kind), FourCC("OvrL"));
    EXPECT_EQ(adornment->GetGroupCode(kind), FourCC("GhLa"));
    EXPECT_EQ(adornment->PanelFileNameRef(), "AdornmentLayer.iqu");
    EXPECT_EQ(overlay->PanelFileNameRef(), "KelOverlay.iqu");
    EXPECT_EQ(adornment->GetActivationAction(),
              VoEffectLayer::ControlLink(activation_msg::kPlanes.type, activation_msg::kPlanes.id));
    EXPECT_EQ(adornment->GetBrowserCategory(), 6);
    EXPECT_EQ(overlay->GetBrowserCategory(), 7);
}

// The ratio of the 401 x 201 picture counts from the first to the last pixel: 400 / 200 = 2. Both
// fits cut the frame to whole numbers first, so 250.7 x 100.2 becomes 250 x 100. The adornment
// then keeps the picture's ratio inside the frame and gets 200 x 100, while the overlay fills the
// frame and takes its ratio, 250 / 100 = 2.5.
TEST_F(AdornmentFiles, TheTwoFitsOfABrowserPicture) {
    StartUpOnce();
    const std::string path = Png("frame.png", 401, 201);
    struct Case {
        bool overlay;
        VoDPoint2d scale;
        VoDPoint2d fitted;
        double aspect;
    };
    const Case cases[] = {
        {false, {300, 300}, {300, 150}, 2.0},
        {true, {300, 300}, {300, 300}, 1.0},
        {true, {250.7, 100.2}, {250, 100}, 2.5},
        {false, {250.7, 100.2}, {200, 100}, 2.0},
    };
    for (const Case& c : cases) {
        // Both branches need one type, so the overlay pointer is converted to the base pointer
        // explicitly.
        VoSmartPtr<VoAdornmentLayer> layer =
            c.overlay ? VoSmartPtr<VoAdornmentLayer>(WithFrame<VoOverlayLayer>(c.scale.x, c.scale.y))
                      : WithFrame<VoAdornmentLayer>(c.scale.x, c.scale.y);
        ActionSpy spy;
        WatchEditOutputs(spy);
        EXPECT_TRUE(layer->ReceiveAction(VoAdornmentLayer::kChooserType, VoAdornmentLayer::kChosenID,
                                         Chosen(path).Get()));
        EXPECT_TRUE(SawRenderAndUndo(spy, layer->LinkOwner()));
        ASSERT_TRUE(layer->GetPicture());
        EXPECT_EQ(layer->PhotoPath.Get(), path);
        EXPECT_EQ(layer->PhotoName.Get(), "frame");
        const VoSimpleTransform& t = layer->GetPlacements()[0].transform;
        // Exact comparison works here because the fitted sizes are whole numbers.
        EXPECT_EQ(t.Scale.x, c.fitted.x) << c.overlay << " " << c.scale.x;
        EXPECT_EQ(t.Scale.y, c.fitted.y) << c.overlay << " " << c.scale.x;
        EXPECT_EQ(t.Aspect, c.aspect) << c.overlay << " " << c.scale.x;
        // The fit changes the size and the ratio but leaves the placement where it was.
        EXPECT_EQ(t.Center.x, 200.0);
    }
}

TEST_F(AdornmentFiles, PicturesThatCannotBeFittedOrReadChangeNothingButStillCount) {
    StartUpOnce();
    // One pixel wide means a width of 0 when counted from first to last pixel, which gives no
    // usable ratio.
    const std::string line = Png("line.png", 1, 40);
    VoSmartPtr<VoAdornmentLayer> layer = WithFrame<VoAdornmentLayer>(300, 300);
    // A value that no fit of this picture would produce, so an overwritten Aspect is noticed.
    layer->GetPlacements()[0].transform.Aspect = 1.5;
    // One pixel wide: the picture is taken, the fit keeps Scale and Aspect.
    EXPECT_TRUE(layer->ReceiveAction(VoAdornmentLayer::kChooserType, VoAdornmentLayer::kChosenID,
                                     Chosen(line).Get()));
    ASSERT_TRUE(layer->GetPicture());
    EXPECT_EQ(layer->GetPlacements()[0].transform.Scale.x, 300.0);
    EXPECT_EQ(layer->GetPlacements()[0].transform.Aspect, 1.5);

    // A missing file and a payload of another kind load nothing, yet count and render.
    for (VoSmartPtr<VoActionData> payload :
         {Chosen(ResourcePath("gone.png")), VoSmartPtr<VoActionData>(new VoFloatActionData(3.0f))}) {
        // A new spy for each payload, so the render and the undo record seen for one cannot count
        // for the other.
        ActionSpy spy;
        WatchEditOutputs(spy);
        EXPECT_TRUE(
            layer->ReceiveAction(VoAdornmentLayer::kChooserType, VoAdornmentLayer::kChosenID, payload.Get()));
        EXPECT_TRUE(SawRenderAndUndo(spy, layer->LinkOwner()));
        // The path of the last picture that loaded stays; a failed load must not replace it with
        // the missing file's path.
        EXPECT_EQ(layer->PhotoPath.Get(), line);
    }
}

TEST_F(AdornmentFiles, APictureBeforeTheFirstRenderMakesTheFirstPlacement) {
    StartUpOnce();
    const std::string path = Png("p.png", 401, 201);
    for (bool overlay : {false, true}) {
        VoSmartPtr<VoAdornmentLayer> layer(overlay ? new VoOverlayLayer() : new VoAdornmentLayer());
        layer->SetResolution(VoDPoint2d(600, 200));
        // There is no placement yet, so loading makes one in the middle of the 600 x 200 document
        // and fits the picture to it. The adornment becomes 200 x 2 = 400 wide, the overlay takes
        // the full 600.
        layer->LoadPicture(CP_FileSpec(path));
        ASSERT_EQ(layer->GetPlacements().size(), 1u) << overlay;
        const VoSimpleTransform& t = layer->GetPlacements()[0].transform;
        EXPECT_EQ(t.Center.x, 300.0);
        EXPECT_EQ(t.Scale.x, overlay ? 600.0 : 400.0);
        EXPECT_EQ(t.Scale.y, 200.0);
    }
}

TEST_F(AdornmentFiles, ReadingAnOverlayDropsItsPlacementsUntilTheNextRender) {
    StartUpOnce();
    const std::string path = Png("o.png", 50, 20);
    VoSmartPtr<VoOverlayLayer> overlay = WithFrame<VoOverlayLayer>(100, 100);
    // An off-centre place that a new placement would not have, so the centre found after the
    // render proves that the old one was dropped.
    overlay->GetPlacements()[0].transform.Center = VoDPoint2d(7, 9);
    overlay->LoadPicture(CP_FileSpec(path));
    VoSmartPtr<VoOverlayLayer> back = RoundTrip<VoOverlayLayer>(*overlay, true);
    ASSERT_TRUE(back);
    ASSERT_TRUE(back->GetPicture());
    // The picture comes back with the read, the placement does not; the next render makes it from
    // the document's size.
    EXPECT_TRUE(back->GetPlacements().empty());
    VoRenderRequest r = ViewRequest(64, 48);
    r.image = FlatPicture(64, 48, Px(0, 0, 255, 255));
    // The new placement is centred on the 64 x 48 document, at 32 and 24.
    back->RenderImage(r);
    ASSERT_EQ(back->GetPlacements().size(), 1u);
    EXPECT_EQ(back->GetPlacements()[0].transform.Center.x, 32.0);
    EXPECT_EQ(back->GetPlacements()[0].transform.Center.y, 24.0);
    // The picture now covers the document.
    EXPECT_TRUE(SameRgba(RgbaAt(*back->GetRenderedImage(), 30, 20), Px(200, 40, 20, 255)));

    // A snapshot taken before that render keeps the picture too.
    VoSmartPtr<VoOverlayLayer> unrendered = RoundTrip<VoOverlayLayer>(*overlay, false);
    // Writes a layer that was read but not rendered, and so has a picture but no placement. The
    // picture must not depend on a placement being there.
    VoSmartPtr<VoOverlayLayer> again = RoundTrip<VoOverlayLayer>(*unrendered, false);
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->GetPicture());
    EXPECT_EQ(again->PhotoPath.Get(), path);
}

TEST_F(AdornmentFiles, ReadingAnAdornmentSetsTheAspectAndKeepsItsPlacements) {
    StartUpOnce();
    const std::string path = Png("a.png", 50, 20);
    VoSmartPtr<VoAdornmentLayer> layer = WithFrame<VoAdornmentLayer>(100, 100);
    layer->LoadPicture(CP_FileSpec(path));
    // Stored as 1 on purpose: the 2.5 found after reading must then come from the picture's size,
    // 50 / 20, and not from the stream. Unlike the overlay, the adornment keeps its placement and
    // its Scale of 100.
    layer->GetPlacements()[0].transform.Aspect = 1;
    VoSmartPtr<VoAdornmentLayer> back = RoundTrip<VoAdornmentLayer>(*layer, true);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->GetPlacements().size(), 1u);
    EXPECT_EQ(back->GetPlacements()[0].transform.Aspect, 2.5);
    EXPECT_EQ(back->GetPlacements()[0].transform.Scale.x, 100.0);
    EXPECT_EQ(back->GetBrowserCategory(), 6);
}

TEST_F(AdornmentFiles, CloneKeepsTheKindTheCategoryAndThePicture) {
    StartUpOnce();
    VoSmartPtr<VoOverlayLayer> overlay = WithFrame<VoOverlayLayer>(100, 100);
    // Set directly without a file, so the clone cannot get its picture by loading it from a path.
    overlay->PictureRef() = FlatPicture(3, 3, Px(1, 1, 1, 255));
    overlay->PhotoOpacity = 30;
    VoSmartPtr<VoLayer> copy(overlay->Clone());
    auto* c = dynamic_cast<VoOverlayLayer*>(copy.Get());
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->GetBrowserCategory(), 7);
    // Both layers hold the same picture object; cloning does not copy the pixels.
    EXPECT_EQ(c->GetPicture(), overlay->GetPicture());
    EXPECT_EQ(c->PhotoOpacity.Get(), 30.0f);
    EXPECT_EQ(c->GetPlacements().size(), 1u);
}

// Notes the cursor shown when its pair arrives.
struct CursorSeen : VoAction {
    VO_CLASS_NAME("VoTestCursorSeen")
    void Execute(void*, VoID, int32_t, VoActionData*) override { seen = os::GetCursor(); }
    // Stays null until Execute runs, so an action that never arrives fails the comparison with the
    // wait cursor.
    os::HCURSOR seen = nullptr;
};

// Covers the browse action with an interface file, the cursor around it, and the case without the
// preference. The interface file and the path setting must be in place before the first layer
// browses.
TEST_F(AdornmentFiles, BrowsingSendsTheWindowAndTheCategory) {
    StartUpOnce();
    // A browser interface file: any streamable root will do until the view toolkit checks it.
    const std::string file = ResourcePath("Browser.iqu");
    {
        // The inner block lets go of the stream before a layer opens the same file for reading.
        VoSmartPtr<VoFileStream> out(new VoFileStream(CP_FileSpec(file)));
        out->Create();
        out->Open(os::GENERIC_READ | os::GENERIC_WRITE);
        VoSmartPtr<VoStreamable> root(new VoPhotoLayerData());
        VoStreamerUI streamer;
        ASSERT_TRUE(streamer.Write(*out, root.Get(), VoEmptyStreamingInfo(), 0));
    }
    // Interface files are named below the base folder.
    effect_test::SetPath(Globals(), FourCC("KelD"), ".\\Res\\Browser.iqu");
    for (bool overlay : {false, true}) {
        VoSmartPtr<VoAdornmentLayer> layer(overlay ? new VoOverlayLayer() : new VoAdornmentLayer());
        ActionSpy spy;
        spy.Watch(browser_msg::kWindow);
        spy.Watch(browser_msg::kOpenFolder);
        WatchEditOutputs(spy);
        EXPECT_TRUE(layer->ReceiveAction(VoPhotoLayer::kActionType, VoAdornmentLayer::kBrowseID, nullptr));
        // The two entries are indexed below, and their order counts: the window goes out first,
        // then the category that the browser in it is to open. Edit outputs are watched as well,
        // hence at least two rather than exactly two.
        ASSERT_GE(spy.seen.size(), 2u);
        EXPECT_EQ(spy.seen[0].type, FourCC("KeSw"));
        auto* window = dynamic_cast<VoAppWinData*>(spy.seen[0].data.Get());
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->GetWindow());
        EXPECT_EQ(window->GetFlag(), 1);
        EXPECT_EQ(spy.seen[1].type, FourCC("KeTr"));
        auto* category = dynamic_cast<VoInt32ActionData*>(spy.seen[1].data.Get());
        ASSERT_NE(category, nullptr);
        EXPECT_EQ(category->GetValue(), overlay ? 7 : 6);
        EXPECT_TRUE(category->GetUpdate());
        EXPECT_EQ(spy.seen[0].sender, layer->LinkOwner());
    }
    // The wait cursor shows while the window is read and handed over, and goes after.
    {
        const os::HCURSOR wait = os::LoadCursorA(nullptr, os::IDC_WAIT);
        const os::HCURSOR before = os::GetCursor();
        // If the wait cursor were already showing, the checks at the end of this block would prove
        // nothing.
        ASSERT_NE(before, wait);
        VoSmartPtr<CursorSeen> probe(new CursorSeen());
        // The handler holds a reference of its own: assigned, the pointer adds one.
        VoSmartPtr<VoAction> held;
        held = probe.Get();
        // Listens for the window message, which is sent while the browse call is still running, so
        // the probe notes the cursor in the middle of the call.
        VoActionHandler::Get().AddRecipient(held, probe.Get(), browser_msg::kWindow);
        VoSmartPtr<VoAdornmentLayer> layer(new VoAdornmentLayer());
        layer->BrowsePictures();
        // The handler keeps its own reference to the probe, so the link is taken out explicitly
        // instead of waiting for the block to end.
        VoActionHandler::Get().RemoveRecipient(probe.Get(), browser_msg::kWindow);
        EXPECT_EQ(probe->seen, wait);
        EXPECT_EQ(os::GetCursor(), before);
    }
    // Without the preference only the category goes out.
    VoGlobals::SetPrimary(new VoGlobals());
    VoSmartPtr<VoAdornmentLayer> layer(new VoAdornmentLayer());
    ActionSpy spy;
    spy.Watch(browser_msg::kWindow);
    spy.Watch(browser_msg::kOpenFolder);
    layer->BrowsePictures();
    EXPECT_EQ(spy.Ids(FourCC("KeSw")), std::vector<int32_t>{});
    EXPECT_EQ(spy.Ids(FourCC("KeTr")), std::vector<int32_t>{6});
}

TEST(AdornmentLayer, StripLastPathComponent) {
    StartUpOnce();
    const std::pair<const char*, const char*> cases[] = {
        {"D:\\Pictures\\Frames\\", "D:\\Pictures"},
        {"C:\\A\\B\\", "C:\\A"},
        {"C:\\A\\B", "C:\\A"},
        {"C:\\A\\\\B\\\\", "C:\\A"},
        {"\\ABC", "\\ABC"},
        {"ABC", "ABC"},
        {"", ""},
        {"\\\\", "\\\\"},
        {"/home/u/pics/", "/home/u"},
    };
    VoSmartPtr<VoAdornmentLayer> layer(new VoAdornmentLayer());
    for (const auto& [in, out] : cases) {
        VoString path = in;
        // Changes the string in place, so each case starts from its own copy.
        layer->StripLastPathComponent(path);
        EXPECT_EQ(path, out) << in;
    }
}

}  // namespace
