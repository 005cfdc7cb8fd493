// The material panel's messages and link runs are written by scripts/make_material_panel.py from one
// table: the shipped headers must be what the script writes now.
#include <gtest/gtest.h>

#include "render/material/VoMaterialPanel.h"
#include "support/ScriptRun.h"

namespace {

TEST(MaterialPanelTables, TheShippedHeadersAreWhatTheTableWrites) {
    const test_support::ScriptRun run =
        test_support::RunScript("make_material_panel.py", ORVELLE_SOURCE_ROOT, "--check");
    EXPECT_EQ(run.status, 0)
        << run.output
        << "The table of scripts/make_material_panel.py changed, or a header it writes was edited by hand: "
           "carry hand edits into the table, then run python3 scripts/make_material_panel.py and commit "
           "what it writes.";
}

// The names whose ids the material computes with, against the worked pairs of the panel.
TEST(MaterialPanelTables, TheNamesTheMaterialCountsFromStandForTheirPairs) {
    const struct {
        VoMessage message;
        VoID type;
        int32_t id;
    } cases[] = {
        {material_msg::kReflectionPresetFirst, FourCC("RMAP"), 8208},
        {material_msg::kReflectionPresetLast, FourCC("RMAP"), 8225},
        {material_msg::kBumpPresetFirst, FourCC("BMAP"), 8408},
        {material_msg::kEnvironmentPresetLast, FourCC("EMAP"), 8722},
        {material_msg::kTexturePresetLast, FourCC("TMAP"), 8832},
        {material_msg::kTextureTransformU, FourCC("TMAP"), 8851},
        {material_msg::kBevelA, FourCC("BEVL"), 8611},
        {material_msg::kBevelH, FourCC("BEVL"), 8622},
        {material_msg::kEnvironmentFileName, FourCC("EMAP"), 8732},
        {material_msg::kBumpLabel, FourCC("BMAP"), 85166},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.message.type, c.type) << c.id;
        EXPECT_EQ(c.message.id, c.id);
    }
}

}  // namespace
