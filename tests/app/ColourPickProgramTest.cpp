// Picking a colour from the photo in the whole program, headless: the mist colour's chip opens the colour
// dialog, a click on the picture takes the pixel there, and OK gives it to the chip and to the mist.
#include <gtest/gtest.h>

#include "ShellTestSupport.h"
#include "app/docview/VoDocumentView.h"
#include "core/actions/VoActionHandler.h"
#include "document/DocumentTestSupport.h"
#include "document/layers/VoLayerActiveActionData.h"
#include "document/messages/DocumentMessages.h"
#include "effects/atmosphere/MistParameters.h"
#include "effects/atmosphere/VoEffectMist.h"
#include "os/testing_files.h"
#include "ui/controls/chips/VoColorChip.h"
#include "ui/controls/colour/VoColorPalette.h"
#include "ui/controls/effecttab/VoEffectTabView.h"
#include "ui/windows/VOAppWindow.h"

namespace {

// The picture's left half and right half.
const PxRgbaBytes kLeft = Rgba(200, 40, 10, 255), kRight = Rgba(20, 160, 220, 255);

class ColourPickProgramTest : public shell_test::ShellWindowTest {
protected:
    // A 300 x 200 picture shown whole at 100 % (no working copy), a mist above it.
    void BeforeStartUp() override {
        VoImagePtr picture = Picture(300, 200, kLeft);
        for (int32_t y = 0; y < 200; ++y)
            for (int32_t x = 150; x < 300; ++x)
                picture->SetPixelRgbaBytes(&kRight, x, y);
        ASSERT_TRUE(shell_test::WritePngFile(temp.Internal("halves.png"), *picture));
        temp.WriteFile("mist.iqu",
                       "IQUI \"Automatically streamed interface layout\" Version(1.31)\nVoEffectMist "
                       "{Name(Mist)}\nEND\n");
        app_.SetStartPicture(temp.Native("halves.png"));
        app_.AddStartLayerFile(temp.Native("mist.iqu"));
    }
    VoEffectMist* Mist() const {
        VoDocument* document = VoDocumentView::GetActiveDocumentOfView();
        if (!document || !document->Layers()) return nullptr;
        for (const auto& layer : document->Layers()->SubLayers())
            if (auto* mist = dynamic_cast<VoEffectMist*>(layer.Get())) return mist;
        return nullptr;
    }
    // The chip on the pair, anywhere under the view.
    static VoColorChip* Chip(VoView& view, VoID type, int32_t id) {
        if (auto* chip = dynamic_cast<VoColorChip*>(&view);
            chip && chip->GetActionType() == type && chip->GetActionID() == id)
            return chip;
        for (const auto& child : view.SubViews())
            if (VoColorChip* found = Chip(*child, type, id)) return found;
        return nullptr;
    }
    VoColorPalette* Dialog() const {
        return window_->ModalWindows().empty()
                   ? nullptr
                   : dynamic_cast<VoColorPalette*>(window_->ModalWindows().front().Get());
    }

    os::testing::TempFolder temp;
};

TEST_F(ColourPickProgramTest, AClickOnThePhotoGivesThePixelToTheChipAndTheEffect) {
    VoEffectMist* mist = Mist();
    ASSERT_NE(mist, nullptr);
    VoSmartPtr<VoLayerActiveActionData> active(new VoLayerActiveActionData(nullptr, mist, false));
    VoActionHandler::Get().SendAction(activelayer_msg::kChanged, active.Get());
    auto* column = dynamic_cast<VoEffectPanelColumn*>(app_.GetEffectPanel());
    ASSERT_TRUE(column && column->FindTab()->GetPanel());
    VoColorChip* chip = Chip(*column->FindTab()->GetPanel(), mist::kColor1.type, mist::kColor1.id);
    ASSERT_NE(chip, nullptr) << "the mist colour's chip";
    ASSERT_TRUE(RevealInPanel(*chip));
    ClickView(*chip);
    VoColorPalette* dialog = Dialog();
    ASSERT_NE(dialog, nullptr) << "the chip opens the colour dialog";

    // The picture stands at 100 %, centred in the view: its halves' middles lie 75 pixels either side of
    // the view's centre. The dialog, over the right half, is dragged aside by its title first.
    VoView* view = window_->FindSubView(FourCC("DOCA"));
    ASSERT_NE(view, nullptr);
    const VoRect v = view->GetRootFrame();
    const int cx = (v.left + v.right) / 2, cy = (v.top + v.bottom) / 2;
    const VoRect d = dialog->GetRootFrame();
    Drag(d.left + 100, d.top + 10, cx + 115 + 100, d.top + 10);
    ASSERT_GT(dialog->GetRootFrame().left, cx + 75) << "the dialog moved off the picture";
    struct Case {
        const char* what;
        int x;
        PxRgbaBytes colour;
    };
    const Case cases[] = {{"the left half", cx - 75, kLeft}, {"the right half", cx + 75, kRight}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Click(c.x, cy);
        EXPECT_EQ(dialog->GetBytes(), c.colour);
    }
    VoView* ok = dialog->FindSubView(FourCC("DLOK"));
    ASSERT_NE(ok, nullptr);
    ClickView(*ok);
    EXPECT_TRUE(window_->ModalWindows().empty());
    EXPECT_EQ(chip->GetColor(), PxRgba64(20 * 257, 160 * 257, 220 * 257, 65535));
    // The mist keeps its own opacity (40 %, its opacity row's) under the colour.
    EXPECT_EQ(mist->Color1.Get(), PxRgba64(20 * 257, 160 * 257, 220 * 257, 26214));
}

}  // namespace
