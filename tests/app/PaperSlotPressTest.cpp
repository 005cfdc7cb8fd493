// The paper texture presses of the haze's and the mottled background's panels, found by their labels in the
// shipped panel and clicked through the OS layer's input: each slot's Browse opens the texture browser
// answering into that slot, its Load takes a file from the open-file dialog into the slot and shows its
// name, and its Remove empties the slot and shows the slot's no-texture text.
#include "PanelWalkFixture.h"

#include "core/actions/VoKelTreeActionData.h"
#include "core/settings/VoGlobals.h"
#include "core/streaming/VoFileStream.h"
#include "effects/atmosphere/VoEffectHaze.h"
#include "effects/atmosphere/VoEffectMottledBackground.h"
#include "formats/png/VoPngImageFile.h"
#include "os/Files.h"
#include "os/testing_dialogs.h"
#include "os/testing_files.h"
#include "ui/controls/VoCtrl.h"

namespace panel_walk {
namespace {

class PaperSlotPressTest : public PanelWalkTest {
protected:
    // The press of the panel whose label reads text, or null.
    static VoView* Press(VoView& view, const std::string& text) {
        if (auto* press = dynamic_cast<VoActionCtrl*>(&view); press && press->GetText() == text) return press;
        for (const VoSmartPtr<VoView>& child : VoViewList(view.SubViews()))
            if (VoView* found = child ? Press(*child, text) : nullptr) return found;
        return nullptr;
    }
    static VoString PathOf(VoEffectLayer& effect, const char* key) {
        auto* path = dynamic_cast<VoMemberTemplate<VoString>*>(effect.FindMember(key));
        return path ? path->Get() : VoString("(no member)");
    }
    std::string WritePng(const std::string& name) {
        VoFileStream out{CP_FileSpec(temp.Internal(name))};
        out.Create();
        out.Open(os::GENERIC_READ | os::GENERIC_WRITE);
        EXPECT_TRUE(VoWritePngImage(out, *ui_test::Solid(8, 8, ui_test::Rgba(200, 180, 120))));
        return temp.Internal(name);
    }

    os::testing::TempFolder temp;
};

TEST_F(PaperSlotPressTest, EachSlotsPressesBrowseLoadAndRemoveThatSlot) {
    const struct {
        const char* panel;
        Made (*make)();
        int32_t browserForm;  // the 'KeTr' request: 8, from a start item below the resource folder
    } panels[] = {
        {"Haze.iqu", &Make<VoEffectHaze>, 8},
        {"MottledBackground.iqu", &Make<VoEffectMottledBackground>, 8},
    };
    const struct {
        const char* suffix;  // of the labels: "Browse 1", "Load 1", "Remove 1"
        const char* pathKey;
        int32_t answer;  // where the browser sends the chosen file
        int32_t name;    // the slot's name display
        const char* noTexture;
    } slots[] = {
        {"1", "PaperTexture1", 428, 440, "B047"},
        {"2", "PaperTexture2", 429, 441, "B048"},
        {"3", "PaperTexture3", 430, 442, "B049"},
        {"back", "PaperTextureBack", 446, 448, "B052"},
    };
    const VoID doub = Code("DOUB");
    for (const auto& p : panels) {
        Made made = p.make();
        VoEffectLayer& effect = *made.effect;
        document.Layers()->AppendSubLayer(made.effect.Get());
        Activate(made.effect.Get());
        ASSERT_NE(tab->GetPanel(), nullptr) << p.panel;
        std::multimap<Pair, VoView*> controls;
        CollectControls(*tab->GetPanel(), controls);
        for (const auto& s : slots) {
            const std::string what = std::string(p.panel) + " slot " + s.suffix;
            VoView* browse = Press(*tab->GetPanel(), std::string("Browse ") + s.suffix);
            VoView* load = Press(*tab->GetPanel(), std::string("Load ") + s.suffix);
            VoView* remove = Press(*tab->GetPanel(), std::string("Remove ") + s.suffix);
            auto shown = controls.find({doub, s.name});
            auto* name = shown == controls.end() ? nullptr : dynamic_cast<VoCtrl*>(shown->second);
            if (!browse || !load || !remove) {
                ADD_FAILURE() << what << ": a press is missing";
                continue;
            }
            if (!name) ADD_FAILURE() << what << ": nothing shows the slot's name";

            ActionSpy requests;
            requests.Watch(Code("KeTr"), p.browserForm);
            Click(*browse);
            ASSERT_EQ(requests.seen.size(), 1u) << what << ": Browse did not open the browser";
            auto* tree = dynamic_cast<VoKelTreeActionData*>(requests.seen[0].data.Get());
            ASSERT_NE(tree, nullptr) << what;
            EXPECT_EQ(tree->SpecListAction(), (VoActionPair{doub, s.answer})) << what;
            EXPECT_EQ(tree->TextAction(), (VoActionPair{doub, s.name})) << what;

            const std::string file = WritePng(std::string("Sand") + s.suffix + ".png");
            os::testing::ClearDialogs();
            os::testing::ScriptFileAnswer({file});
            Click(*load);
            EXPECT_EQ(os::testing::ShownDialogs().size(), 1u) << what << ": Load showed no open-file dialog";
            EXPECT_EQ(PathOf(effect, s.pathKey), file) << what << ": Load did not take the file";
            if (name) EXPECT_EQ(name->GetText(), std::string("Sand") + s.suffix + ".png") << what;

            os::testing::ClearDialogs();
            Click(*remove);
            EXPECT_TRUE(os::testing::ShownDialogs().empty()) << what << ": Remove showed a dialog";
            EXPECT_EQ(PathOf(effect, s.pathKey), "") << what << ": Remove left the texture";
            if (name) EXPECT_EQ(name->GetText(), VoGlobals::Get()->GetString(Code(s.noTexture))) << what;
        }
        os::testing::ClearDialogs();
        Activate(nullptr);
    }
}

}  // namespace
}  // namespace panel_walk
