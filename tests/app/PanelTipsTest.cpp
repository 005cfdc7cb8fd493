// Every control of every generated effect panel, of the hand-written light and swatch panels and of the
// preset strip above them has a tip: its label first, then, hovered longer, how the control is used, both
// in the chosen language. The panels are read as the program reads them. Every colour ramp of those panels
// also has the strip that draws its gradient.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "ShellTestSupport.h"
#include "core/catalog/VoCat.h"
#include "core/settings/VoGlobals.h"
#include "core/settings/VoSettingsRecords.h"
#include "ui/controls/colour/VoColorRange.h"
#include "ui/controls/sliders/VoColorRangeSlider.h"
#include "ui/views/VoView.h"

namespace {

// The classes of the panels' controls a user operates.
const std::set<std::string> kControls = {
    "VoCtrlSlider",     "VoFloatEditText", "VoCheckbox",    "VoRadioCheckbox",
    "VoActionCtrl",     "VoSourceButton",  "VoColorChip",   "VoColorRangeSlider",
    "VoNoWrapEditText", "VoLightSphere",   "VoMultiSphere", "VoEffectPresetMenu",
    "VoSwatchFrame",    "VoCtrlMenu",
};

struct Control {
    std::string file;
    VoView* view;
};

void Collect(const std::string& file, VoView* view, std::vector<Control>& out) {
    if (kControls.count(view->ClassName())) out.push_back({file, view});
    for (const VoSmartPtr<VoView>& child : VoViewList(view->SubViews()))
        Collect(file, child.Get(), out);
}

class PanelTipsTest : public shell_test::ShellWindowTest {
protected:
    void SetUp() override {
        shell_test::ShellWindowTest::SetUp();
        namespace fs = std::filesystem;
        const fs::path panels = fs::path(test_support::RunTimeCopy().Native()) / "styles" / "Panels";
        for (const fs::directory_entry& e : fs::directory_iterator(panels)) {
            if (e.path().extension() != ".iqu") continue;
            std::ifstream in(e.path(), std::ios::binary);
            std::string first;
            std::getline(in, first);
            const std::string file = e.path().filename().string();
            if (first.find("Written by scripts/make_panels.py") == std::string::npos &&
                file != "EffectPresets.iqu" && file != "Lighting.iqu" && file != "Swatches.iqu")
                continue;
            VoStreamable* read = LoadInterfaceRoot(
                (".\\styles\\Panels\\" + file).c_str(),
                [](const VoStreamable& o) { return dynamic_cast<const VoView*>(&o) != nullptr; });
            VoSmartPtr<VoView> root(dynamic_cast<VoView*>(read));
            if (!root) continue;
            Collect(file, root.Get(), controls_);
            roots_.push_back(root);
        }
    }
    void TearDown() override {
        Language(0);
        controls_.clear();
        roots_.clear();
        shell_test::ShellWindowTest::TearDown();
    }
    static std::pair<VoString, VoString> Tip(const VoView& view) {
        VoString first, second;
        VoGlobals::Get()->GetFirstLinkedString(view.GetTableID(), first);
        VoGlobals::Get()->GetSecondLinkedString(view.GetTableID(), second);
        return {first, second};
    }

    std::vector<VoSmartPtr<VoView>> roots_;
    std::vector<Control> controls_;
};

}  // namespace

TEST_F(PanelTipsTest, EveryControlOfEveryPanelHasATipInEveryLanguage) {
    ASSERT_GT(roots_.size(), 20u);
    ASSERT_FALSE(controls_.empty());
    for (int32_t lang = 0; lang < 5; ++lang) {
        Language(lang);
        for (const Control& c : controls_)
            EXPECT_FALSE(Tip(*c.view).first.empty())
                << c.view->ClassName() << " in " << c.file << ", language " << lang;
    }
}

TEST_F(PanelTipsTest, ATipNamesTheControlAndHowItIsUsed) {
    const struct {
        const char* file;
        const char* kind;
        const char* english;  // the control's label: the tip's first part in English
        const char* detail;   // and its second
        const char* german;
        const char* germanDetail;
    } cases[] = {
        {"Mist.iqu", "VoCtrlSlider", "Mist opacity", "Drag the thumb to set the value", "Nebeldeckkraft",
         "Zum Einstellen den Regler ziehen"},
        {"Mist.iqu", "VoFloatEditText", "Mist opacity", "Type a value; the arrow keys and the wheel step it",
         "Nebeldeckkraft", "Wert eingeben; Pfeiltasten und Mausrad \xe4ndern ihn schrittweise"},
        {"Mist.iqu", "VoColorChip", "Mist colour", "Click to choose the colour", "Nebelfarbe",
         "Klicken, um die Farbe zu w\xe4hlen"},
        {"Shading.iqu", "VoCheckbox", "Show shadows", "Click to turn it on or off", "Schatten zeigen",
         "Zum Ein- oder Ausschalten klicken"},
        {"Shader.iqu", "VoRadioCheckbox", "Soft light twice", "Click to choose it in place of the others",
         "Zweimal weiches Licht", "Klicken, um dies statt der anderen zu w\xe4hlen"},
        {"Shading.iqu", "VoLightSphere", "Light direction", "Drag the spot to set where the light comes from",
         "Lichtrichtung", "Den Punkt ziehen, um die Lichtrichtung festzulegen"},
        {"EffectPresets.iqu", "VoActionCtrl", "Save the settings as the preset of the name beside", "",
         "Einstellungen unter dem Namen daneben als Vorgabe speichern", ""},
        // A button's label says what it does: its tip has no second part.
        {"Flare.iqu", "VoActionCtrl", "Add flare", "", "Reflex hinzuf\xfcgen", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.kind + " " + c.english);
        Language(0);
        const auto found = std::find_if(controls_.begin(), controls_.end(), [&](const Control& k) {
            return k.file == c.file && k.view->ClassName() == c.kind && Tip(*k.view).first == c.english;
        });
        ASSERT_NE(found, controls_.end());
        EXPECT_EQ(Tip(*found->view).second, c.detail);
        Language(1);
        EXPECT_EQ(Tip(*found->view), std::make_pair(VoString(c.german), VoString(c.germanDetail)));
    }
}

// The colour range slider draws no gradient: the strip below it does, from the stops sent on the slider's
// pair. It spans the track between the end thumbs' centres (the thumbs are 36 wide): 146 + 18 = 164 across
// 140 - 36 = 104 pixels, 20 pixels below the row's top where the slider is 3 below it.
TEST_F(PanelTipsTest, EveryColourRampHasTheStripThatDrawsItsGradient) {
    size_t ramps = 0;
    for (const Control& c : controls_) {
        auto* slider = dynamic_cast<VoColorRangeSlider*>(c.view);
        if (!slider) continue;
        ++ramps;
        SCOPED_TRACE(c.file);
        VoColorRange* strip = nullptr;
        for (const VoSmartPtr<VoView>& sibling : VoViewList(slider->GetParent()->SubViews()))
            if (auto* s = dynamic_cast<VoColorRange*>(sibling.Get());
                s && s->GetPosition().y == slider->GetPosition().y + 17)
                strip = s;
        ASSERT_NE(strip, nullptr);
        EXPECT_EQ(strip->GetPosition().x, 164);
        EXPECT_EQ(strip->GetWidth(), 104);
        EXPECT_EQ(slider->GetPosition().x, 146);
        EXPECT_EQ(slider->GetWidth(), 140);
        bool onThePair = false;
        for (const auto& a : strip->Actions())
            onThePair |= dynamic_cast<VoColorRangeAction*>(a.Get()) &&
                         a->GetActionType() == slider->GetSendRangeType() &&
                         a->GetActionID() == slider->GetSendRangeID();
        EXPECT_TRUE(onThePair);
    }
    EXPECT_GT(ramps, 0u);
}
