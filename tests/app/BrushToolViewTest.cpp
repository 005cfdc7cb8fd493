// The brush tool over the document view through injected input: the outline of a tip larger than any
// cursor drawn by XOR around the pointer at zoom 4 and taken off when the pointer leaves, the cursor
// alone at zoom 1, and the size and opacity keys.
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "DocumentViewTestSupport.h"
#include "ViewPixelsSupport.h"
#include "os/DisplayInput.h"
#include "os/Input.h"
#include "render/brush/VoBrushSetting.h"
#include "tools/brush/VoToolWithBrush.h"
#include "ui/text/EditTextTestSupport.h"

using docview_test::DocumentViewTest;

namespace {

using docview_test::Pixel;

// Records every overlay area the tool computes.
class RecordingBrushTool : public VoToolWithBrush {
public:
    bool GetOverlayRect(VoDocumentView* v, VoRect& area) override {
        const bool has = VoToolWithBrush::GetOverlayRect(v, area);
        if (has) areas.push_back(area);
        return has;
    }
    std::vector<VoRect> areas;
};

class BrushToolViewTest : public DocumentViewTest {
protected:
    void SetUp() override {
        DocumentViewTest::SetUp();
        // A host that names keys as the program's windows do ("[", "]").
        host = VoSmartPtr<ui_test::VoTestHostWindow>(new ui_test::VoKeyNameHost(800, 600));
        view = AttachedView(600, 400);
        VoSmartPtr<VoDocument> document(new VoDocument());
        document->SetPixelSize(VoPoint(2000, 2000));
        view->AddDocument(document);
        tool = VoSmartPtr<RecordingBrushTool>(new RecordingBrushTool());
        tool->GetBrush()->SetDiameter(40.0f);
    }
    void TearDown() override {
        view->SetCurrentTool(static_cast<VoTool*>(nullptr), true);
        tool = nullptr;
        view = nullptr;
        DocumentViewTest::TearDown();
    }
    void ShowAt(float zoom) {
        view->SetZoom(zoom, zoom);
        view->SetScrollOffset(VoPoint(0, 0));
        view->Redraw();
        view->SetCurrentTool(tool.Get(), true);
    }
    std::vector<uint8_t> Shown() const { return docview_test::ShownBytes(*view); }
    std::set<Pixel> Changed(const std::vector<uint8_t>& before) const {
        return docview_test::ChangedPixels(*view, before);
    }

    VoSmartPtr<VoDocumentView> view;
    VoSmartPtr<RecordingBrushTool> tool;
};

TEST_F(BrushToolViewTest, AtZoomFourTheOutlineFollowsThePointerInsideItsAreaAndLeavesWithIt) {
    ShowAt(4.0f);
    ASSERT_EQ(tool->GetBrush()->GetTipWidth(), 40);
    const std::vector<uint8_t> clean = Shown();
    host->Move(290, 200);
    const std::vector<uint8_t> at290 = Shown();
    EXPECT_FALSE(Changed(clean).empty()) << "160 pixels do not fit a 128-pixel cursor: the outline shows";
    tool->areas.clear();
    host->Move(300, 200);
    ASSERT_FALSE(tool->areas.empty());
    // Half of 160 plus one around (300, 200) and (290, 200), grown by 20.
    EXPECT_EQ(tool->areas.front(), VoRect(189, 99, 401, 301));
    const std::set<Pixel> moved = Changed(at290);
    ASSERT_FALSE(moved.empty());
    for (const Pixel& p : moved)
        EXPECT_TRUE(VoRect(189, 99, 401, 301).Contains(VoPoint(p.first, p.second)))
            << p.first << "," << p.second;
    // The changed pixels are inverted ones: each differs from the clean picture by the top bit, or not.
    const int32_t w = view->GetOffscreen()->GetWidth();
    const std::vector<uint8_t> now = Shown();
    for (const Pixel& p : Changed(clean)) {
        const size_t i = (static_cast<size_t>(p.second) * w + p.first) * 4;
        EXPECT_EQ(now[i] ^ clean[i], 0x80) << p.first << "," << p.second;
    }
    // The outline lies around the pointer: the traced tip is centred there.
    const VoRect drawn = tool->GetDrawnOutline().bounds;
    // (The disc is centred on tip pixel 20 of 40, half a tip pixel right of and below the middle.)
    EXPECT_NEAR((drawn.left + drawn.right) / 2.0, 302.0, 2.0);
    EXPECT_NEAR((drawn.top + drawn.bottom) / 2.0, 202.0, 2.0);
    EXPECT_GT(drawn.Width(), 100) << "the soft edge of a 160-pixel tip";

    host->Move(700, 500);  // off the view
    EXPECT_FALSE(tool->IsPointerInside());
    EXPECT_TRUE(Changed(clean).empty()) << "leaving the view takes the outline off";
    EXPECT_TRUE(tool->GetDrawnOutline().lists.empty());
}

TEST_F(BrushToolViewTest, AtZoomOneACursorIsShownAndNothingDrawn) {
    ShowAt(1.0f);
    const std::vector<uint8_t> clean = Shown();
    host->Move(290, 200);
    host->Move(300, 200);
    EXPECT_TRUE(Changed(clean).empty());
    EXPECT_TRUE(tool->areas.empty());
    uintptr_t standard = 0;
    int hotX = 0, hotY = 0, width = 0, height = 0;
    std::vector<uint8_t> andMask, xorMask;
    ASSERT_TRUE(
        os::cursors::Describe(os::GetCursor(), standard, hotX, hotY, width, height, andMask, xorMask));
    EXPECT_EQ(width, 64) << "a 40-pixel tip shows in a 64-pixel cursor";
    EXPECT_EQ(hotX, 32);
    EXPECT_EQ(hotY, 32);
}

TEST_F(BrushToolViewTest, SizeAndOpacityKeysThroughTheView) {
    ShowAt(1.0f);
    host->Click(100, 100);  // the press gives the view the focus
    tool->GetBrush()->SetDiameter(20.7f);
    host->Key(os::VK_OEM_4, true);
    host->Key(os::VK_OEM_4, false);
    EXPECT_FLOAT_EQ(tool->GetBrush()->GetDiameter(), 19.0f);
    host->Key(os::VK_OEM_6, true);
    host->Key(os::VK_OEM_6, false);
    EXPECT_FLOAT_EQ(tool->GetBrush()->GetDiameter(), 20.0f);
    tool->GetBrush()->SetOpacity(0.98f);
    host->Key(os::VK_CONTROL, true);
    host->Key(os::VK_OEM_6, true);
    host->Key(os::VK_OEM_6, false);
    EXPECT_FLOAT_EQ(tool->GetBrush()->GetOpacity(), 1.0f);
    tool->GetBrush()->SetOpacity(0.03f);
    host->Key(os::VK_OEM_4, true);
    host->Key(os::VK_OEM_4, false);
    host->Key(os::VK_CONTROL, false);
    EXPECT_FLOAT_EQ(tool->GetBrush()->GetOpacity(), 0.0f);
    EXPECT_FLOAT_EQ(tool->GetBrush()->GetDiameter(), 20.0f) << "Control keys leave the size";
    EXPECT_EQ(std::count(host->unclaimedKeys.begin(), host->unclaimedKeys.end(), "["), 0)
        << "the tool took them";
}

TEST_F(BrushToolViewTest, DeselectingStoresTheBrushUnderItsPreference) {
    tool->SetPrefID(FourCC("BrT1"));
    ShowAt(1.0f);
    tool->GetBrush()->SetDiameter(31.0f);
    view->SetCurrentTool(static_cast<VoTool*>(nullptr), true);
    auto* stored = dynamic_cast<VoBrushSetting*>(VoGlobals::Get()->FindPreference(FourCC("BrT1")));
    ASSERT_NE(stored, nullptr);
    EXPECT_FLOAT_EQ(stored->Diameter, 31.0f);
}

}  // namespace
