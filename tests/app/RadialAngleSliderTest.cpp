// The radial light caster's angle in the shipped panel: a slider, dragged through the OS layer's input,
// whose value the effect keeps in its panel record and in the selected ellipse's record, marking the
// layer dirty whatever the payload's update flag.
#include "PanelWalkFixture.h"

#include "effects/radialcaster/VoEffectRadialLightCaster.h"

namespace panel_walk {
namespace {

class RadialAngleSliderTest : public PanelWalkTest {};

TEST_F(RadialAngleSliderTest, TheAngleIsASliderWhoseValueBothRecordsKeep) {
    Made made = Make<VoEffectRadialLightCaster>();
    auto& caster = dynamic_cast<VoEffectRadialLightCaster&>(*made.effect);
    document.Layers()->AppendSubLayer(made.effect.Get());
    OneEllipse<VoEffectRadialLightCaster>(caster);
    Activate(made.effect.Get());
    ASSERT_NE(tab->GetPanel(), nullptr);
    std::multimap<Pair, VoView*> controls;
    CollectControls(*tab->GetPanel(), controls);
    auto found = controls.find({Code("DOUB"), 20});
    ASSERT_NE(found, controls.end()) << "no control on DOUB 20";
    auto* slider = dynamic_cast<VoCtrlSlider*>(found->second);
    ASSERT_NE(slider, nullptr) << "the angle's control is no slider";
    EXPECT_EQ(slider->GetMin(), 0.0f);
    EXPECT_EQ(slider->GetMax(), 1.0f);

    caster.SetDirty(false, false);
    DragSlider(*slider);
    const float angle = slider->GetValue();
    EXPECT_GT(angle, 0.0f);
    EXPECT_FLOAT_EQ(caster.currentRecord.Angle.Get(), angle);
    auto* record = dynamic_cast<VoRadialLightCastData*>(caster.Ellipses.Get()[0].GetAuxData());
    ASSERT_NE(record, nullptr);
    EXPECT_FLOAT_EQ(record->Angle.Get(), angle);
    EXPECT_TRUE(caster.IsDirty());
    Activate(nullptr);
}

}  // namespace
}  // namespace panel_walk
