// The selection layer's "Starts from" choices, found by their labels in the shipped panel and clicked
// through the OS layer's input: the mask the layer then hands on, without strokes, over an incoming
// selection whose left half is selected, is what the label says.
#include "PanelWalkFixture.h"

#include "effects/SpecialLayerTestSupport.h"
#include "effects/special/VoSelectionLayer.h"

namespace panel_walk {
namespace {

class SelectionStartChoiceTest : public PanelWalkTest {
protected:
    // The choice of the panel whose label reads text, or null.
    static VoCheckbox* Choice(VoView& view, const std::string& text) {
        if (auto* box = dynamic_cast<VoCheckbox*>(&view);
            box && dynamic_cast<VoRadioButtons*>(view.GetParent()) && box->GetText() == text)
            return box;
        for (const VoSmartPtr<VoView>& child : VoViewList(view.SubViews()))
            if (VoCheckbox* found = child ? Choice(*child, text) : nullptr) return found;
        return nullptr;
    }
};

TEST_F(SelectionStartChoiceTest, EachChoiceStartsFromWhatItsLabelSays) {
    const struct {
        const char* label;
        bool handsOn;  // a mask at all
        uint8_t left, right;
    } cases[] = {
        {"Inverted", true, 0, 255},
        {"Selection below", true, 255, 0},
        {"Nothing", false, 0, 0},
        // No mask layer in the document: an empty selection, still handed on.
        {"Mask layer", true, 0, 0},
    };
    Made made = Make<VoSelectionLayer>();
    auto& layer = dynamic_cast<VoSelectionLayer&>(*made.effect);
    document.Layers()->AppendSubLayer(made.effect.Get());
    Activate(made.effect.Get());
    ASSERT_NE(tab->GetPanel(), nullptr);
    for (const auto& c : cases) {
        VoCheckbox* box = Choice(*tab->GetPanel(), c.label);
        if (!box) {
            ADD_FAILURE() << "no choice \"" << c.label << "\"";
            continue;
        }
        Click(*box);
        EXPECT_TRUE(box->GetValue()) << c.label;

        VoImagePtr incoming = special_test::Mask(4, 2, 0);
        incoming->FillRect(VoRect(0, 0, 1, 1), PxRgba64(65535, 65535, 65535, 65535), true, false, nullptr);
        VoRenderRequest r = special_test::ViewRequest(4, 2);
        r.image = special_test::FlatPicture(4, 2, special_test::Px(30, 30, 30));
        r.maskImage = incoming;
        layer.SetDirty(true, true);
        layer.Render(r);
        ASSERT_EQ(r.maskImage != nullptr, c.handsOn) << c.label;
        if (!c.handsOn) continue;
        for (int32_t y = 0; y < 2; ++y) {
            EXPECT_EQ(special_test::ByteAt(*r.maskImage, 0, y), c.left) << c.label;
            EXPECT_EQ(special_test::ByteAt(*r.maskImage, 3, y), c.right) << c.label;
        }
    }
    Activate(nullptr);
}

}  // namespace
}  // namespace panel_walk
