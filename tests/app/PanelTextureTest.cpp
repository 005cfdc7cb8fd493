// Every effect panel the panel generator writes takes the texture the preferences choose for panels: as
// it opens (the 'PRET' preference) and while it is open, when the choice is made ('PTEX' 1 with the tile).
// The lighting part it includes draws no ground of its own, so the texture runs on under it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "DocumentViewTestSupport.h"
#include "app/messages/AppMessages.h"
#include "core/actions/VoActionHandler.h"
#include "core/settings/VoPreferenceObj.h"
#include "document/layers/VoSkinActionData.h"
#include "os/PathMapping.h"

using docview_test::DocumentViewTest;
using ui_test::Id;

namespace {

bool Generated(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string first;
    std::getline(in, first);
    return first.find("Written by scripts/make_panels.py") != std::string::npos;
}

using PanelTextureTest = DocumentViewTest;

TEST_F(PanelTextureTest, EveryEffectPanelTakesTheChosenTextureAsItOpensAndWhileOpen) {
    const std::filesystem::path build = std::filesystem::current_path();
    Globals().GetBaseFolder() = os::FromNativePath(build.string()) + "\\";
    auto* chosen = new VoIDPreferenceObj();
    chosen->SetID(Id("TE05"));
    SetPreference("PRET", chosen);
    const VoSkinTiles opened = VoSkinTiles::ConstructWithID(Id("TE05"));
    const VoSkinTiles later = VoSkinTiles::ConstructWithID(Id("Tc03"));
    std::vector<std::string> seen;
    for (const auto& entry : std::filesystem::directory_iterator(build / "styles" / "Panels")) {
        if (!Generated(entry.path())) continue;
        const std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        seen.push_back(name);
        VoSmartPtr<VoView> panel(LoadInterfaceView((VoString(".\\Styles\\Panels\\") + name.c_str()).c_str()));
        ASSERT_TRUE(panel);
        // The parts other panels include lie on their panel's ground.
        const bool part = name == "Shading.iqu" || name == "Material.iqu";
        host->AddSubView(panel);
        EXPECT_EQ(panel->GetSkinTiles(), part ? VoSkinTiles() : opened);
        VoSmartPtr<VoSkinActionData> tile(new VoSkinActionData(VoSkinTileIds{Id("Tc03")}));
        VoActionHandler::Get().SendAction(desktop_texture_msg::kChosen, tile.Get());
        EXPECT_EQ(panel->GetSkinTiles(), part ? VoSkinTiles() : later);
        host->RemoveSubView(panel.Get());
    }
    for (const char* expected : {"Mist.iqu", "LightCaster.iqu", "Shading.iqu", "Material.iqu"})
        EXPECT_NE(std::find(seen.begin(), seen.end(), expected), seen.end()) << expected;
}

}  // namespace
