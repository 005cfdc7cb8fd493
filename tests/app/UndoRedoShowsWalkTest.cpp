// What undo and redo put back is what the program shows, on the whole program through injected input:
// the layers palette's thumbnails follow the render that comes after a restore (they drew the layer
// before it had rendered and were never drawn again), and a restored effect's panel shows the restored
// layer's choices.
#include <gtest/gtest.h>

#include "WalkTestSupport.h"
#include "app/layers/VoLayerView.h"
#include "app/layers/VoLayerViewItem.h"
#include "core/actions/VoActionHandler.h"
#include "effects/atmosphere/MottleParameters.h"
#include "os/testing.h"
#include "ui/controls/buttons/VoRadioButtons.h"

namespace {

using walk_test::Rgb;
using walk_test::WalkTest;

class UndoRedoShowsWalkTest : public WalkTest {
protected:
    VoDocument* Shown() const {
        VoDocumentView* view = VoDocumentView::GetActive();
        return view ? view->GetDocument() : nullptr;
    }
    VoLayer* Top() const { return Shown()->Layers()->SubLayers().back().Get(); }
    // The window pixels of the thumbnail in the palette row of the layer.
    std::vector<Rgb> Thumbnail(const VoLayer* layer) const {
        auto* palette = dynamic_cast<VoLayerView*>(window_->FindSubView(FourCC("LAYV")));
        VoLayerViewItemPtr row = palette ? palette->FindRowForLayer(layer) : nullptr;
        VoView* content = row ? row->GetContentView() : nullptr;
        VoView* thumbnail = content ? content->FindSubView(FourCC("LITH")) : nullptr;
        if (!thumbnail) return {};
        const VoRect r = thumbnail->GetRootFrame();
        std::vector<Rgb> pixels;
        for (int32_t y = r.top; y < r.bottom; ++y)
            for (int32_t x = r.left; x < r.right; ++x)
                pixels.push_back(At(x, y));
        return pixels;
    }
    // The thumbnail after the whole window was drawn anew.
    std::vector<Rgb> Redrawn(const VoLayer* layer) {
        window_->Refresh(true);
        Wait(200);
        return Thumbnail(layer);
    }
    static size_t Colours(const std::vector<Rgb>& pixels) {
        std::vector<Rgb> seen;
        for (const Rgb& p : pixels)
            if (std::find(seen.begin(), seen.end(), p) == seen.end()) seen.push_back(p);
        return seen.size();
    }
    // The type button of the mottled panel with the id.
    VoRadioCheckbox* TypeButton(int32_t id) const {
        auto* panel = dynamic_cast<VoEffectPanelColumn*>(app_.GetEffectPanel());
        VoView* shown = panel && panel->FindTab() ? panel->FindTab()->GetPanel() : nullptr;
        if (!shown) return nullptr;
        return dynamic_cast<VoRadioCheckbox*>(shell_test::Find(shown, [&](VoView& v) {
            auto* box = dynamic_cast<VoRadioCheckbox*>(&v);
            return box && box->GetActionType() == FourCC("DOUB") && box->GetActionID() == id;
        }));
    }
    void CtrlKey(int key) {
        Key(os::VK_CONTROL, true);
        Key(key, true);
        Key(key, false);
        Key(os::VK_CONTROL, false);
        Wait(1500);  // past the render delay
    }
};

TEST_F(UndoRedoShowsWalkTest, TheThumbnailShowsTheRestoredLayerOnceItHasRendered) {
    ASSERT_NE(OpenThroughTheFileMenu(), nullptr);
    ChooseEffect("Backgrounds", "Mottled Background");
    CtrlKey('Z');
    ASSERT_EQ(Shown()->Layers()->SubLayers().size(), 1u);
    CtrlKey('Y');
    ASSERT_EQ(Shown()->Layers()->SubLayers().size(), 2u);
    EXPECT_FALSE(Top()->IsDirty()) << "rendered after the delay";
    // Without a redraw of its own the row shows the restored layer's picture, as the whole palette drawn
    // anew shows it: the rendered backdrop, not the row's plain ground.
    const std::vector<Rgb> redone = Thumbnail(Top());
    const std::vector<Rgb> redrawn = Redrawn(Top());
    EXPECT_GT(Colours(redrawn), 10u);
    EXPECT_EQ(Differing(redone, redrawn), 0u);

    // An edit's render changes the row too: "Opacity 1" at 0 takes the first colour's mottles away.
    VoSmartPtr<VoFloatActionData> none(new VoFloatActionData(0.0f));
    VoActionHandler::Get().SendAction(mottle::kColor1Alpha, none.Get());
    Wait(1500);
    const std::vector<Rgb> edited = Thumbnail(Top());
    EXPECT_GT(Differing(edited, redone), edited.size() / 4);
    EXPECT_EQ(Differing(edited, Redrawn(Top())), 0u);
}

// The panel's "Ellipse kind" buttons: Protect is 452, the protection pass, and Tint 451. After undo and
// redo the panel of the restored layer shows the kind of its selected ellipse.
TEST_F(UndoRedoShowsWalkTest, TheEllipseKindFollowsUndoAndRedo) {
    ASSERT_NE(OpenThroughTheFileMenu(), nullptr);
    ChooseEffect("Backgrounds", "Mottled Background");
    VoRadioCheckbox* protect = TypeButton(VoMottleData::kProtection);
    VoRadioCheckbox* tint = TypeButton(VoMottleData::kTint);
    ASSERT_TRUE(protect && tint);
    EXPECT_EQ(protect->GetText(), "Protect");
    EXPECT_EQ(tint->GetText(), "Tint");
    EXPECT_TRUE(protect->GetValue()) << "a new layer's first ellipse protects";

    ASSERT_TRUE(RevealInPanel(*tint));
    ClickView(*tint);
    Wait(1500);
    auto* mottle = dynamic_cast<VoEffectMottledBackground*>(Top());
    ASSERT_NE(mottle, nullptr);
    EXPECT_EQ(mottle->CurrentMottleType(), VoMottleData::kTint);
    ASSERT_TRUE(RevealInPanel(*protect));
    ClickView(*protect);
    Wait(1500);

    struct Step {
        int key;
        VoID shown;
    };
    for (const Step& step : {Step{'Z', VoMottleData::kTint}, Step{'Y', VoMottleData::kProtection},
                             Step{'Z', VoMottleData::kTint}}) {
        CtrlKey(step.key);
        mottle = dynamic_cast<VoEffectMottledBackground*>(Top());
        ASSERT_NE(mottle, nullptr);
        EXPECT_EQ(mottle->CurrentMottleType(), step.shown) << char(step.key);
        // The panel is the restored layer's, read anew.
        protect = TypeButton(VoMottleData::kProtection);
        tint = TypeButton(VoMottleData::kTint);
        ASSERT_TRUE(protect && tint);
        EXPECT_EQ(protect->GetValue(), step.shown == VoMottleData::kProtection) << char(step.key);
        EXPECT_EQ(tint->GetValue(), step.shown == VoMottleData::kTint) << char(step.key);
    }
}

}  // namespace
