// The layers palette over a document in the headless host: rows built from the tree, presses through
// the OS layer's input injection, selection and the active row, the drag's insertion line, the data the
// palette answers, and what a rebuild leaves behind.
#include <gtest/gtest.h>

#include "LayerViewTestSupport.h"
#include "app/layers/VoActiveLayersActionData.h"
#include "app/layers/VoLayerViewAction.h"
#include "core/actions/VoActionHandler.h"
#include "document/layers/VoLayerActionData.h"
#include "document/layers/VoLayerActiveActionData.h"
#include "document/messages/DocumentMessages.h"
#include "ui/ActionRecorder.h"

namespace layerview_test {
namespace {

// The palette answers id 30, the selected layer's opacity, for any type its action serves.
constexpr VoMessage kOpacityAsked{FourCC("LAYE"), 30};

using ui_test::Id;

class LayerViewRowsTest : public LayerViewTest {
protected:
    void SetUp() override {
        LayerViewTest::SetUp();
        MakePalette();
        BuildStandardDocument();
    }
    bool LineAt(int y) const {
        PxRgbaBytes c;
        palette->GetOffscreen()->GetPixelRgbaBytes(&c, 120, y);
        return c.r == 0 && c.g == 0 && c.b == 0 && c.a == 255;
    }
};

TEST_F(LayerViewTest, ANewPaletteStartsEmptyAndRegistersOnlyTheFirstOne) {
    VoSmartPtr<VoLayerView> first(new VoLayerView());
    EXPECT_TRUE(first->Rows().empty());
    EXPECT_EQ(first->GetSortOrder(), 1);
    EXPECT_EQ(first->GetInsertionPoint(), CP_Point(-1, -1));
    EXPECT_EQ(first->GetSelectionColor(), PxRgba64(65535, 65535, 32767, 55704));
    EXPECT_EQ(VoLayerView::GetRegistered(), first.Get());
    {
        VoSmartPtr<VoLayerView> second(new VoLayerView());
        EXPECT_EQ(VoLayerView::GetRegistered(), first.Get());
    }
    EXPECT_EQ(VoLayerView::GetRegistered(), first.Get());
    // The palette that registered takes its entry with it.
    first = nullptr;
    EXPECT_EQ(VoLayerView::GetRegistered(), nullptr);
    // The settings never write the entry.
    VoSmartPtr<VoLayerView> later(new VoLayerView());
    EXPECT_EQ(VoLayerView::GetRegistered(), later.Get());
}

TEST_F(LayerViewRowsTest, TheTreeBecomesRowsWithTheTopLayerAtTheTop) {
    ui_test::ActionRecorder reset({kPaletteZero});
    Open();
    ASSERT_EQ(NamesFromTop(), (std::vector<std::string>{"G", "E2", "E1", "bg"}));
    EXPECT_EQ(Row("G")->GetPosition(), VoPoint(10, 0));
    // Rows of 8 pixels: G holds B then A below its own line, each 20 pixels in.
    EXPECT_EQ(Row("B")->GetParent(), Row("G"));
    EXPECT_EQ(Row("B")->GetPosition(), VoPoint(20, 8));
    EXPECT_EQ(Row("A")->GetPosition(), VoPoint(20, 16));
    EXPECT_EQ(Row("G")->GetHeight(), 24);
    EXPECT_EQ(Row("E2")->GetPosition(), VoPoint(10, 24));
    EXPECT_EQ(Row("bg")->GetPosition(), VoPoint(10, 40));
    EXPECT_EQ(palette->GetHeight(), 56);
    // The background's row is fixed: no visibility or composite box, no presses, no drags.
    EXPECT_FALSE(Row("bg")->IsDraggable());
    EXPECT_FALSE(Row("bg")->IsClickable());
    EXPECT_FALSE(Row("bg")->FindSubView(Id("LIVT")));
    EXPECT_TRUE(Row("E1")->IsDraggable());
    ASSERT_GE(reset.Count(kPaletteZero), 1u);
    EXPECT_EQ(reset.Records(kPaletteZero).back().value, "0");
}

TEST_F(LayerViewRowsTest, ThePaletteGrowsToHoldRowsTallerThanItsRowUnit) {
    // Five rows of 8 pixels make 70 (14 a row); a collapsed group's row is as high as its content.
    Add("E3");
    layers["G"]->SetExpanded(false);
    Open();
    EXPECT_EQ(palette->GetHeight(), 70);
    EXPECT_EQ(Row("G")->GetHeight(), 8);
    // Expanded groups of eight layers stack higher than 14 a row.
    for (int i = 0; i < 8; ++i)
        Add("g" + std::to_string(i), layers["G"]);
    layers["G"]->SetExpanded(true);
    SendZeroAction(layerview_msg::kRefresh);
    EXPECT_EQ(Row("G")->GetHeight(), 8 * 11);
    EXPECT_EQ(palette->GetHeight(), 8 * 4 + 8 * 11);
}

TEST_F(LayerViewRowsTest, PressingANameSelectsTheLayerAndShiftExtends) {
    Open();
    ActionSpy spy;
    spy.Watch(activelayer_msg::kChanged);
    spy.Watch(edit_msg::kSelectionChanged);
    Click(At("E1", Id("NAME")));
    EXPECT_TRUE(layers["E1"]->IsSelected());
    EXPECT_EQ(SelectedNames(), (std::vector<std::string>{"E1"}));
    ASSERT_EQ(spy.Ids(Id("LAYA")).size(), 1u);
    auto* announced = dynamic_cast<VoLayerActiveActionData*>(spy.seen[0].data.Get());
    ASSERT_TRUE(announced);
    EXPECT_EQ(announced->GetLayer().Get(), layers["E1"]);
    EXPECT_EQ(spy.Ids(Id("EDIT")), (std::vector<int32_t>{18}));
    // A plain press never made an active row.
    EXPECT_EQ(palette->GetActiveRow(), nullptr);

    host->Key(os::VK_SHIFT, true);
    Click(At("E2", Id("NAME")));
    host->Key(os::VK_SHIFT, false);
    EXPECT_EQ(SelectedNames(), (std::vector<std::string>{"E1", "E2"}));
    EXPECT_EQ(palette->GetActiveRow(), Row("E1"));
    EXPECT_TRUE(layers["E1"]->IsActive());
    EXPECT_FALSE(layers["E2"]->IsActive());
    // Shift on a selected row deselects it; the first selected row stays active.
    host->Key(os::VK_SHIFT, true);
    Click(At("E2", Id("NAME")));
    host->Key(os::VK_SHIFT, false);
    EXPECT_EQ(SelectedNames(), (std::vector<std::string>{"E1"}));
    // A press without Shift on another row selects it alone; the active row was selected, so it follows.
    Click(At("A", Id("NAME")));
    EXPECT_EQ(SelectedNames(), (std::vector<std::string>{"A"}));
    EXPECT_EQ(palette->GetActiveRow(), Row("A"));
}

TEST_F(LayerViewRowsTest, PressesOnTheRowsControlsSelectNothing) {
    Open();
    // Only a group's row shows its expand box.
    EXPECT_FALSE(Row("E1")->FindSubView(Id("DISC"))->IsShownFlag());
    EXPECT_TRUE(Row("G")->FindSubView(Id("DISC"))->IsShownFlag());
    const std::pair<const char*, const char*> presses[] = {{"E1", "LIVT"}, {"E1", "COMP"}, {"E1", "LICO"},
                                                           {"E1", "LGRC"}, {"E1", "BMAS"}, {"G", "DISC"}};
    for (const auto& [row, pane] : presses) {
        SCOPED_TRACE(pane);
        ActionSpy spy;
        spy.Watch(edit_msg::kSelectionChanged);
        Click(At(row, Id(pane)));
        EXPECT_FALSE(layers[row]->IsSelected());
        EXPECT_TRUE(palette->GetSelectedRows().empty());
        EXPECT_TRUE(spy.seen.empty());
    }
    // The expand box's click reached the group's row.
    EXPECT_FALSE(layers["G"]->IsExpanded());
    // The fixed background row ignores presses on its name and on itself.
    Click(At("bg", Id("NAME")));
    Click(At("bg", 0, 150, 2));
    EXPECT_FALSE(layers["bg"]->IsSelected());
}

TEST_F(LayerViewRowsTest, AltTogglesTheActiveRowWithoutSelecting) {
    Open();
    host->Key(os::VK_MENU, true);
    Click(At("E2", Id("NAME")));
    EXPECT_EQ(palette->GetActiveRow(), Row("E2"));
    EXPECT_TRUE(layers["E2"]->IsActive());
    EXPECT_FALSE(layers["E2"]->IsSelected());
    Click(At("E2", Id("NAME")));
    host->Key(os::VK_MENU, false);
    EXPECT_EQ(palette->GetActiveRow(), nullptr);
    EXPECT_FALSE(layers["E2"]->IsActive());
}

TEST_F(LayerViewRowsTest, ASelectedRowFillsItsBufferWithTheSelectionColour) {
    Open();
    Click(At("E1", Id("NAME")));
    PxRgba64 fill, plain;
    Row("E1")->GetOffscreen()->GetPixelRgba64(&fill, 150, 4);
    Row("E2")->GetOffscreen()->GetPixelRgba64(&plain, 150, 4);
    // 65535, 65535, 32767, 55704 held in bytes: 255, 255, 127, 217.
    EXPECT_EQ(fill, PxRgba64(255 * 257, 255 * 257, 127 * 257, 217 * 257));
    EXPECT_EQ(plain.a, 0);
}

TEST_F(LayerViewRowsTest, AClickOnASelectedRowAnswersTrueOnlyInDocumentOrder) {
    Open();
    const VoLayerViewItemPtr e1 = palette->FindRowForLayer(layers["E1"]);
    EXPECT_FALSE(palette->SelectRow(e1, false, true));
    EXPECT_TRUE(palette->SelectRow(e1, false, true));
    EXPECT_EQ(SelectedNames(), (std::vector<std::string>{"E1"}));
    for (uint8_t order : {2, 3, 4}) {
        palette->SetSortOrder(order);
        EXPECT_FALSE(palette->SelectRow(palette->FindRowForLayer(layers["E1"]), false, true)) << int(order);
    }
}

TEST_F(LayerViewRowsTest, NoRowDeselectsEverythingAndAnnouncesTwice) {
    Open();
    Click(At("E1", Id("NAME")));
    ActionSpy spy;
    spy.Watch(activelayer_msg::kChanged);
    spy.Watch(edit_msg::kDeselected);
    palette->SelectRow(nullptr, false, true);
    EXPECT_FALSE(layers["E1"]->IsSelected());
    ASSERT_EQ(spy.seen.size(), 3u);
    EXPECT_FALSE(spy.seen[0].data);  // ('LAYA', 1) without payload first
    EXPECT_EQ(spy.seen[1].type, Id("EDIT"));
    auto* empty = dynamic_cast<VoLayerActiveActionData*>(spy.seen[2].data.Get());
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->GetLayer().Get(), nullptr);
}

// The drag from a press on a selected row: E1's row runs from y 32 to 39 of the palette.
TEST_F(LayerViewRowsTest, TheInsertionLineFollowsThePointerOnceItLeavesTheThreshold) {
    Open();
    const CP_Point press = At("E1", Id("NAME"));
    Click(press);
    Press(press, true);
    EXPECT_TRUE(palette->IsDragArmed());
    EXPECT_EQ(host->Capture(), palette.Get());
    struct Case {
        int dx, dy;
        bool line;
        int lineY;  // in the palette
    };
    const Case cases[] = {{3, 3, false, 0}, {-3, 0, false, 0}, {0, 4, true, 40}, {4, 0, true, 40}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
        host->Move(press.h + c.dx, press.v + c.dy);
        EXPECT_EQ(palette->HasDragMoved(), c.line);
        if (c.line) {
            EXPECT_EQ(palette->GetInsertionPoint(), CP_Point(10, c.lineY));
            EXPECT_TRUE(LineAt(c.lineY));
        } else {
            EXPECT_EQ(palette->GetInsertionPoint(), CP_Point(-1, -1));
            EXPECT_FALSE(LineAt(40));
        }
    }
    // Over E2's row the line moves under it; above the palette it goes to the top.
    host->Move(press.h, press.v - 8);
    EXPECT_EQ(palette->GetInsertionPoint(), CP_Point(10, 32));
    EXPECT_TRUE(LineAt(32));
    EXPECT_FALSE(LineAt(40));
    host->Move(press.h, 100 - 3);
    EXPECT_EQ(palette->GetInsertionPoint(), CP_Point(0, 0));
    EXPECT_TRUE(LineAt(0));
    Press(CP_Point(press.h, 97), false);
    EXPECT_FALSE(palette->IsDragArmed());
    EXPECT_EQ(host->Capture(), nullptr);
    EXPECT_FALSE(LineAt(0));
}

TEST_F(LayerViewRowsTest, TheBottomRowAndAMaskRowAboveItNeverTakeTheLine) {
    // The document mask directly above the background: rows from the top G, E2, E1, mask, bg.
    VoSmartPtr<VoLayer> mask(new VoLayer(kLayerKindMask));
    mask->SetName("mask");
    document->Layers()->InsertSubLayerAfter(mask.Get(), layers["bg"]);
    layers["mask"] = mask.Get();
    Open();
    ASSERT_EQ(NamesFromTop(), (std::vector<std::string>{"G", "E2", "E1", "mask", "bg"}));
    const CP_Point press = At("E1", Id("NAME"));
    Click(press);
    Press(press, true);
    host->Move(press.h, press.v + 5);
    ASSERT_TRUE(LineAt(40));
    for (const char* name : {"mask", "bg"}) {
        SCOPED_TRACE(name);
        const CP_Point over = At(name, Id("NAME"));
        host->Move(over.h, over.v);
        EXPECT_NE(palette->GetInsertionPoint(), CP_Point(10, Row(name)->GetPosition().y + 8));
        EXPECT_FALSE(LineAt(Row(name)->GetPosition().y + 8));
    }
    Press(press, false);
}

TEST_F(LayerViewRowsTest, TheDataAnswersFollowTheSelection) {
    Open();
    auto opacity = [] {
        VoSmartPtr<VoActionData> d = VoActionHandler::Get().RequestData(kOpacityAsked);
        auto* f = dynamic_cast<VoFloatActionData*>(d.Get());
        return f ? f->GetValue() : -1.0f;
    };
    // Id 30 is answered for any type the palette's action serves.
    VoSmartPtr<VoAction> asker(new VoLayerViewAction(palette.Get()));
    VoActionHandler::Get().AddRecipient(asker, this, kOpacityAsked);
    EXPECT_EQ(opacity(), 100.0f);
    layers["E2"]->SetOpacity(0.5f);
    Click(At("E2", Id("NAME")));
    EXPECT_EQ(opacity(), 50.0f);
    VoActionHandler::Get().RemoveRecipient(this, kOpacityAsked);

    host->Key(os::VK_SHIFT, true);
    Click(At("A", Id("NAME")));
    host->Key(os::VK_SHIFT, false);
    VoSmartPtr<VoActionData> answer = VoActionHandler::Get().RequestData(activelayer_msg::kChanged);
    auto* rows = dynamic_cast<VoActiveLayersActionData*>(answer.Get());
    ASSERT_TRUE(rows);
    auto names = [](const VoLayerViewItemList& list) {
        std::vector<std::string> out;
        for (const auto& r : list)
            out.push_back(r->GetLayerName());
        return out;
    };
    EXPECT_EQ(names(rows->GetRows()), (std::vector<std::string>{"E2", "A"}));
    // A snapshot: a later selection and a rebuild leave it, and its rows keep their layers.
    Click(At("E1", Id("NAME")));
    SendZeroAction(layerview_msg::kRefresh);
    EXPECT_EQ(names(rows->GetRows()), (std::vector<std::string>{"E2", "A"}));
    EXPECT_EQ(rows->GetRows()[1]->LayerRef().Get(), layers["A"]);
    // Its own list given back changes nothing.
    const VoLayerViewItemList copy = rows->GetRows();
    rows->SetRows(copy);
    EXPECT_EQ(rows->GetRows().size(), 2u);

    VoSmartPtr<VoActionData> effect = VoActionHandler::Get().RequestData(activelayer_msg::kActiveEffect);
    EXPECT_TRUE(dynamic_cast<VoLayerActionData*>(effect.Get()));
}

TEST_F(LayerViewRowsTest, ARebuildLeavesNoDiscardedRowBehind) {
    Open();
    host->Key(os::VK_SHIFT, true);
    Click(At("E1", Id("NAME")));
    host->Key(os::VK_SHIFT, false);
    ASSERT_EQ(palette->GetActiveRow(), Row("E1"));
    const CP_Point over = At("E2", Id("NAME"));
    host->Move(over.h, over.v);
    ASSERT_TRUE(Row("E2")->ContainsView(VoView::GetViewUnderMouse()));
    VoSmartPtr<VoLayerViewItem> oldE2;
    oldE2 = Row("E2");
    SendZeroAction(layerview_msg::kRefresh);
    // The active row is the new row of the active layer, and no old row stays under the pointer.
    EXPECT_NE(Row("E2"), oldE2.Get());
    EXPECT_EQ(palette->GetActiveRow(), Row("E1"));
    VoView* under = VoView::GetViewUnderMouse();
    EXPECT_TRUE(!under || !oldE2->ContainsView(under));
    // A plain press on the other row now moves the active row, as the active row is selected.
    Click(At("E2", Id("NAME")));
    EXPECT_EQ(palette->GetActiveRow(), Row("E2"));
}

TEST_F(LayerViewRowsTest, TheRowsControlsReachOnlyTheirOwnRow) {
    Open();
    VoLayerViewItem* e1 = Row("E1");
    VoLayerViewItem* e2 = Row("E2");
    VoSmartPtr<VoBoolActionData> off(new VoBoolActionData(false));
    VoActionHandler::Get().SendAction(
        VoFilePair(kRowActionType, e1->GetActionIDOf(VoLayerViewItem::kVisibility)), off.Get());
    EXPECT_FALSE(layers["E1"]->IsVisible());
    EXPECT_TRUE(layers["E2"]->IsVisible());
    VoActionHandler::Get().SendAction(
        VoFilePair(kRowActionType, e2->GetActionIDOf(VoLayerViewItem::kComposite)), off.Get());
    EXPECT_FALSE(layers["E2"]->IsComposite());
    EXPECT_TRUE(layers["E1"]->IsComposite());
    // A keyword under another type than 'LKYD' changes nothing; under 'LKYD' it does.
    VoSmartPtr<VoStringActionData> sky(new VoStringActionData("Sky"));
    VoActionHandler::Get().SendAction(VoFilePair(kRowActionType, e1->GetKeywordActionID()), sky.Get());
    EXPECT_EQ(layers["E1"]->NoteRef(), "");
    VoActionHandler::Get().SendAction(VoFilePair(kRowTextActionType, e1->GetKeywordActionID()), sky.Get());
    EXPECT_EQ(layers["E1"]->NoteRef(), "Sky");
    VoSmartPtr<VoStringActionData> name(new VoStringActionData("Glow"));
    VoActionHandler::Get().SendAction(VoFilePair(kRowTextActionType, e1->GetRenameActionID()), name.Get());
    EXPECT_EQ(layers["E1"]->NameRef(), "Glow");
    // The expand box reports on the expand pair: collapsing G lays the rows out anew.
    VoSmartPtr<VoBoolActionData> collapse(new VoBoolActionData(false));
    VoActionHandler::Get().SendAction(
        VoFilePair(kRowActionType, Row("G")->GetActionIDOf(VoLayerViewItem::kExpand)), collapse.Get());
    EXPECT_FALSE(layers["G"]->IsExpanded());
    EXPECT_EQ(Row("G")->GetHeight(), 8);
    EXPECT_EQ(Row("E2")->GetPosition(), VoPoint(10, 8));
}

TEST_F(LayerViewRowsTest, WithoutADocumentTheRowsStay) {
    Open();
    const size_t rows = palette->Rows().size();
    docView->SetDocument(nullptr);
    SendZeroAction(layerview_msg::kRefresh);
    EXPECT_EQ(palette->Rows().size(), rows);
    EXPECT_TRUE(Row("G")->ChildItemsRef().empty());
}

TEST_F(LayerViewRowsTest, ACloneSharesTheRowsButHasItsOwnLists) {
    Open();
    Click(At("E1", Id("NAME")));
    VoSmartPtr<VoLayerView> copy(static_cast<VoLayerView*>(palette->Clone()));
    EXPECT_EQ(copy->Rows().size(), palette->Rows().size());
    EXPECT_EQ(copy->Rows()[1].Get(), palette->Rows()[1].Get());
    EXPECT_EQ(copy->GetSelectedRows().size(), 1u);
    palette->SelectRow(nullptr, false, false);
    EXPECT_TRUE(palette->GetSelectedRows().empty());
    EXPECT_EQ(copy->GetSelectedRows().size(), 1u);
    EXPECT_EQ(copy->GetResetActionType(), Id("LAYZ"));
    EXPECT_EQ(VoLayerView::GetRegistered(), palette.Get());
}

}  // namespace
}  // namespace layerview_test
