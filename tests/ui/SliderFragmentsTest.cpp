// The shipped control fragments read back as the controls they hold, with the children their controls
// look up: the colour range's end stops, the wheel's tracker, the spots of the sphere and the ring.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "ButtonTestSupport.h"
#include "ui/controls/colour/VoColorSliceCtrl.h"
#include "ui/controls/colour/VoColorWheel.h"
#include "ui/controls/sliders/VoColorRangeSlider.h"
#include "ui/controls/sphere/VoLightSphere.h"
#include "ui/controls/sphere/VoRing.h"

using ui_test::Id;

namespace {

class SliderFragments : public ui_test::ButtonFixture {
protected:
    // The shipped file copied under the test's base folder and read as the program reads it.
    VoSmartPtr<VoView> Load(const std::string& name) {
        std::ifstream in(std::string(ORVELLE_SOURCE_ROOT) + "/styles/Controls/" + name, std::ios::binary);
        temp.WriteFile("Styles/Controls/" + name, std::string((std::istreambuf_iterator<char>(in)), {}));
        return VoSmartPtr<VoView>(LoadInterfaceView((".Styles\\Controls\\" + name).c_str()));
    }
};

TEST_F(SliderFragments, EachFileHoldsItsControl) {
    VoSmartPtr<VoView> range = Load("ColorRangeSlider.iqu");
    ASSERT_NE(dynamic_cast<VoColorRangeSlider*>(range.Get()), nullptr);
    EXPECT_EQ(range->GetID(), Id("SLID"));
    for (const char* end : {"MINP", "MAXP"}) {
        auto* stop = dynamic_cast<VoColorThumb*>(range->FindSubView(Id(end)));
        ASSERT_NE(stop, nullptr) << end;
        EXPECT_FALSE(stop->IsMoveable()) << end;
    }
    EXPECT_EQ(dynamic_cast<VoColorThumb*>(range->FindSubView(Id("MAXP")))->GetPercentage(), 100);

    VoSmartPtr<VoView> sphere = Load("LightSphere.iqu");
    ASSERT_NE(dynamic_cast<VoLightSphere*>(sphere.Get()), nullptr);
    EXPECT_EQ(static_cast<VoLightSphere&>(*sphere).GetSpotID(VoPolarSpotCtrl::kSpotOver), Id("SPT2"));
    VoSmartPtr<VoView> ring = Load("Ring.iqu");
    ASSERT_NE(dynamic_cast<VoRing*>(ring.Get()), nullptr);
    EXPECT_EQ(static_cast<VoRing&>(*ring).GetControlRect(), VoRect(7, 7, 123, 123));

    VoSmartPtr<VoView> wheel = Load("ColorWheel.iqu");
    ASSERT_NE(dynamic_cast<VoColorWheel*>(wheel.Get()), nullptr);
    ASSERT_NE(static_cast<VoColorWheel&>(*wheel).GetTracker(), nullptr);
    EXPECT_FALSE(static_cast<VoColorWheel&>(*wheel).GetTracker()->IsEnabled()) << "picks pass through it";
    VoSmartPtr<VoView> slice = Load("ColorSlice.iqu");
    ASSERT_NE(dynamic_cast<VoColorSliceCtrl*>(slice.Get()), nullptr);
    EXPECT_NE(slice->FindSubView(Id("TRAC")), nullptr);
}

}  // namespace
