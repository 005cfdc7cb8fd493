// The row's widgets: the thumbnail's fit, the name field's text and rollover preview under a frozen tick
// clock, the line border adorner's lines and stream.
#include <gtest/gtest.h>

#include "LayerViewTestSupport.h"
#include "app/layers/VoLayerItemLineBorderAdorner.h"
#include "app/layers/VoLayerNameTextCtrl.h"
#include "app/layers/VoLayerViewItemPreview.h"
#include "core/streaming/VoParserText.h"
#include "ui/ActionRecorder.h"
#include "ui/windows/VoToolTipWin.h"

namespace layerview_test {
namespace {

using ui_test::Id;

// The double-click pair the name field below is given.
constexpr VoMessage kRenamePair{FourCC("RENM"), 7};

// The pair the name field's rollover action takes ("ActionType(ROLL) ActionID(1)").
const VoFilePair kRolloverPair(Id("ROLL"), 1);

// Adds to the layer view fixture a palette and a hand-driven tooltip clock. Widgets are either
// taken from a real row or read from short layout text, then checked through their pixels, their
// messages or their streams.
class LayerRowWidgetsTest : public LayerViewTest {
protected:
    void SetUp() override {
        LayerViewTest::SetUp();
        MakePalette();
    }
    // Runs the main window's idle pass for the tooltip list at every tick from first to last.
    void RunTicks(uint32_t first, uint32_t last) {
        // Goes through a copy of the list, because an idle call may add or remove views while the
        // loop runs. The copy's smart pointers keep the views alive, and the second check on the
        // list skips a view that was taken out during the same tick.
        for (uint32_t tick = first; tick <= last; ++tick)
            for (const auto& view : std::vector<VoSmartPtr<VoView>>(VoView::ToolTipList()))
                if (view && view->IsToolTipDue(tick) && view->IsInToolTipList()) view->OnToolTipIdle(tick);
    }
};

TEST_F(LayerRowWidgetsTest, TheThumbnailFitsTheLayerPictureCentred) {
    // A layer not yet rendered: its display image is its own picture.
    VoSmartPtr<VoLayer> wide(new VoLayer());
    wide->SetSourceImage(ui_test::Solid(400, 100, ui_test::Rgba(200, 0, 0)).Get());
    VoSmartPtr<VoLayerViewItem> row(new VoLayerViewItem(palette.Get(), wide.Get(), PxRgba64(), false));
    VoSmartPtr<VoLayerViewItemPreview> thumb =
        ReadView<VoLayerViewItemPreview>("{ PaneID(LITH) Size(40,40) DrawType(2) RenderText(N) } END");
    thumb->Redraw();
    PxRgbaBytes c;
    thumb->GetOffscreen()->GetPixelRgbaBytes(&c, 20, 20);
    EXPECT_EQ(c.a, 0) << "without an owner row only the control draws";
    thumb->SetOwnerItem(row.Get());
    thumb->Redraw();

    // 400 x 100 into 40 x 40: the whole width, rows 15 to 24, the rest left to the skin.
    for (int y : {14, 15, 20, 24, 25}) {
        // The scale is the smaller of 40/400 and 40/100, so 0.1, which makes the picture 40 by 10.
        // Centring leaves (40 - 10) / 2 = 15 rows above it. The samples sit on both sides of each
        // edge, and at the left end, the middle and the right end of a row.
        for (int x : {0, 20, 39}) {
            thumb->GetOffscreen()->GetPixelRgbaBytes(&c, x, y);
            const bool inside = y >= 15 && y <= 24;
            EXPECT_EQ(c.a, inside ? 255 : 0) << x << "," << y;
            if (inside) EXPECT_EQ(c.r, 200) << x << "," << y;
        }
    }
    // Once the layer is rendered, the next draw shows the rendered picture without telling the control.
    wide->SetRenderedImage(ui_test::Solid(400, 100, ui_test::Rgba(0, 0, 200)).Get());
    thumb->Redraw();
    thumb->GetOffscreen()->GetPixelRgbaBytes(&c, 20, 20);
    EXPECT_EQ(c.b, 200);
}

TEST_F(LayerRowWidgetsTest, TheNameFieldShowsKeywordAndName) {
    VoLayer* layer = Add("N");
    // The layer's note is what the row shows as its keyword, put before the name with a colon.
    layer->SetNote("K");
    Open();
    auto* name = dynamic_cast<VoLayerNameTextCtrl*>(Row("N")->FindSubView(Id("NAME")));
    ASSERT_TRUE(name);
    EXPECT_EQ(name->GetText(), "K:N");
    EXPECT_EQ(name->GetOwnerItem(), Row("N"));
    // Setting an empty keyword drops the colon as well and writes through to the layer, whose note
    // is empty afterwards.
    Row("N")->SetKeyword("", false);
    EXPECT_EQ(name->GetText(), "N");
    EXPECT_EQ(layer->NoteRef(), "");
}

TEST_F(LayerRowWidgetsTest, RestingOnTheNameShowsTheLayerPictureWhenBothSwitchesAreOn) {
    VoLayer* layer = Add("N");
    layer->SetSourceImage(ui_test::Solid(30, 20, ui_test::Rgba(0, 120, 0)).Get());
    struct Case {
        bool shrp, totp;
        bool shown;   // a preview is sent
        bool hidden;  // leaving sends ('TTIP', 2)
    };
    // With the preview on but tooltips off the field idles unlisted: leaving still hides the tooltip.
    const Case cases[] = {{true, true, true, true}, {true, false, false, true}, {false, true, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "SHRP " << c.shrp << " ToTp " << c.totp);
        SetBool("SHRP", c.shrp);
        SetBool("ToTp", c.totp);
        Open();  // the rows read 'SHRP' as they load
        ActionSpy spy;
        // All three tooltip messages are watched: 3 brings the preview, while 2 and 4 belong to
        // leaving the field.
        for (int32_t id : {2, 3, 4})
            spy.Watch(Id("TTIP"), id);
        const CP_Point on = At("N", Id("NAME"));
        host->Move(on.h, on.v);
        auto* name = dynamic_cast<VoLayerNameTextCtrl*>(Row("N")->FindSubView(Id("NAME")));
        EXPECT_EQ(name->GetShowRollover(), c.shrp);
        EXPECT_TRUE(spy.seen.empty());
        // Due every 10 ticks: the first call at 11 starts the clock, the first preview comes after 111.
        RunTicks(1, 121);
        const std::vector<int32_t> before = spy.Ids(Id("TTIP"));
        EXPECT_EQ(before.empty(), !c.shown);
        if (c.shown) {
            // Exactly one preview is sent within the 121 ticks.
            EXPECT_EQ(before, (std::vector<int32_t>{3}));
            auto* preview = dynamic_cast<VoShowPreviewActionData*>(spy.seen[0].data.Get());
            ASSERT_TRUE(preview);
            // The preview carries the layer's own display image, not a copy, and is anchored 5 to
            // the right of and 10 below the field's corner in window coordinates.
            EXPECT_EQ(preview->GetImage().Get(), layer->GetDisplayImage());
            const VoPoint corner = name->LocalToWindow(VoPoint(0, 0));
            EXPECT_EQ(preview->GetAnchor(), CP_Point(int16_t(corner.x + 5), int16_t(corner.y + 10)));
        }
        // Forgets what was sent while resting, so the next list holds just what leaving the field
        // sends.
        spy.seen.clear();
        host->Move(10, 10);
        const std::vector<int32_t> leaving = spy.Ids(Id("TTIP"));
        // Message 4 is sent in all three cases. Message 2 comes before it when 'SHRP' is on,
        // whether or not a preview was shown.
        EXPECT_EQ(leaving, c.hidden ? (std::vector<int32_t>{2, 4}) : (std::vector<int32_t>{4}));
        // The idle lists are shared by all views. Emptying them keeps this round's field from
        // being called during the next round's ticks.
        VoView::ClearIdleLists();
    }
}

TEST_F(LayerRowWidgetsTest, TheRolloverSwitchAndTheDoubleClickAction) {
    VoSmartPtr<VoLayerNameTextCtrl> name = ReadView<VoLayerNameTextCtrl>(
        "{ PaneID(NAME) Size(60,10) DoubleClickType(RENM) DoubleClickID(7) "
        "Actions { VoSetShowRolloverAction { ActionType(ROLL) ActionID(1) } } } END");
    EXPECT_FALSE(name->GetShowRollover()) << "no 'SHRP' preference";
    VoSmartPtr<VoBoolActionData> on(new VoBoolActionData(true));
    VoActionHandler::Get().SendAction(kRolloverPair, on.Get());
    EXPECT_TRUE(name->GetShowRollover());
    // The action takes a boolean and ignores other payloads. The 0 sent here would switch the
    // rollover off if it were read as false, so the switch staying on proves the type is checked.
    VoSmartPtr<VoInt32ActionData> other(new VoInt32ActionData(0));
    VoActionHandler::Get().SendAction(kRolloverPair, other.Get());
    EXPECT_TRUE(name->GetShowRollover());
    ui_test::ActionRecorder sent({kRenamePair});
    name->OnMouseDoubleClick(CP_Point(2, 2));
    ASSERT_EQ(sent.Count(kRenamePair), 1u);
    EXPECT_EQ(sent.Records(kRenamePair)[0].value, "0");
    // A clone must carry over the rollover switch and the double-click pair.
    VoSmartPtr<VoLayerNameTextCtrl> copy(static_cast<VoLayerNameTextCtrl*>(name->Clone()));
    EXPECT_TRUE(copy->GetShowRollover());
    EXPECT_EQ(copy->GetDoubleClickType(), Id("RENM"));
    EXPECT_EQ(copy->GetDoubleClickID(), 7);
}

// --- the line border adorner

TEST_F(LayerRowWidgetsTest, TheBorderAdornerDrawsItsSidesAndDividers) {
    VoSmartPtr<VoView> view = ReadView<VoView>("{ Size(100,20) DrawType(2) } END");
    VoSmartPtr<VoLayerItemLineBorderAdorner> adorner(new VoLayerItemLineBorderAdorner());
    adorner->SetColor(PxRgba64(0, 0, 65535, 65535));
    adorner->SetSides(true, true, true, true);
    adorner->Dividers() = {CP_Point(0, 10), CP_Point(30, 4)};
    view->AddPostAdorner(VoSmartPtr<VoAdorner>(adorner));
    view->Redraw();
    // True for a fully opaque pixel with full blue, which is how the adorner's colour 0, 0, 65535,
    // 65535 looks at eight bits a channel.
    auto drawn = [&](int x, int y) {
        PxRgbaBytes c;
        view->GetOffscreen()->GetPixelRgbaBytes(&c, x, y);
        return c.b == 255 && c.a == 255;
    };
    // In the 100 by 20 view the sides lie on rows 0 and 19 and columns 0 and 99. The divider (0,
    // 10) shows as a line across row 10, and (30, 4) as one down column 30, which is found at row
    // 3 too, above its second value.
    const std::pair<int, int> lines[] = {{50, 0}, {50, 19}, {0, 10}, {99, 10}, {50, 10}, {30, 3}, {30, 15}};
    for (const auto& [x, y] : lines)
        EXPECT_TRUE(drawn(x, y)) << x << "," << y;
    // The neighbours stay empty: columns 29 and 31 show that the divider is one pixel wide, and
    // (98, 18) that the border does not reach further in.
    const std::pair<int, int> empty[] = {{50, 5}, {29, 15}, {31, 3}, {98, 18}};
    for (const auto& [x, y] : empty)
        EXPECT_FALSE(drawn(x, y)) << x << "," << y;
    VoSmartPtr<VoLayerItemLineBorderAdorner> copy(
        static_cast<VoLayerItemLineBorderAdorner*>(adorner->Clone()));
    // Clearing the clone's dividers must leave the original's two in place, so the clone owns a
    // list of its own.
    copy->Dividers().clear();
    EXPECT_EQ(adorner->Dividers().size(), 2u);
}

TEST_F(LayerRowWidgetsTest, TheBorderAdornerStreamTruncatesItsChannels) {
    VoSmartPtr<VoLayerItemLineBorderAdorner> adorner(new VoLayerItemLineBorderAdorner());
    // The channels are written as fractions of 65535. A green of 1 is about 0.000015, too small to
    // survive the text, and reads back as 0. The middle value may lose one step, so both 32768 and
    // 32767 pass.
    adorner->SetColor(PxRgba64(65535, 1, 32768, 0));
    adorner->SetSides(true, false, true, false);
    adorner->Dividers() = {CP_Point(30, 10)};
    VoMemoryStream stream;
    stream.Open();
    UseTextEncoding(stream);
    stream.SetVersion(1.31f);
    adorner->WriteTo(stream);
    // Reading goes on from the stream's position, which stands at the end after writing, so it has
    // to be set back first.
    stream.SetPosition(0);
    VoSmartPtr<VoLayerItemLineBorderAdorner> read(new VoLayerItemLineBorderAdorner());
    read->ReadFrom(stream);
    EXPECT_EQ(read->GetColor().r, 65535);
    EXPECT_EQ(read->GetColor().g, 0);
    EXPECT_TRUE(read->GetColor().b == 32768 || read->GetColor().b == 32767) << read->GetColor().b;
    ASSERT_EQ(read->Dividers().size(), 1u);
    EXPECT_EQ(read->Dividers()[0], CP_Point(30, 10));
}

TEST_F(LayerRowWidgetsTest, DamagedDividerCountsReadNoMoreThanIsThere) {
    struct Case {
        const char* body;
        size_t dividers;
    };
    // After the colour come four side flags, the divider count and then the pairs. A negative
    // count gives none. A count of 2000000000 followed by four numbers gives two dividers, and a
    // count of 2 followed by one pair gives one. The number of complete pairs present sets the
    // limit, not the count.
    const Case cases[] = {
        {"{ } R(1) G(0) B(0) A(1) Y Y Y Y -3 1 2", 0},
        {"{ } R(1) G(0) B(0) A(1) Y Y Y Y 2000000000 1 2 3 4", 2},
        {"{ } R(1) G(0) B(0) A(1) Y Y Y Y 2 5 6", 1},
        {"{ } R(1) G(0)", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        VoMemoryStream stream;
        ui_test::OpenTextStream(stream, c.body);
        VoSmartPtr<VoLayerItemLineBorderAdorner> read(new VoLayerItemLineBorderAdorner());
        read->ReadFrom(stream);
        EXPECT_EQ(read->Dividers().size(), c.dividers);
    }
}

}  // namespace
}  // namespace layerview_test
