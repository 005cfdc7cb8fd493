// The panel walk of the photo, adornment and overlay layers, in a file of their own: their picture source
// type may not meet the effects' source type in one file.
#include "PanelWalkFixture.h"
#include "effects/special/VoAdornmentLayer.h"
#include "effects/special/VoOverlayLayer.h"
#include "effects/special/VoPhotoLayer.h"

namespace panel_walk {
namespace {

const std::vector<Elsewhere> kPlacementTool{{"PSTK", 113, "placement tool"}, {"PSTK", 193, "placement tool"},
                                            {"PSTK", 214, "placement tool"}, {"PSTK", 215, "placement tool"},
                                            {"PSTK", 226, "placement tool"}, {"PSTK", 521, "placement tool"},
                                            {"PSTK", 227, "source tools and the source button's chooser"}};
const std::vector<Elsewhere> kPictureBrowser{{"SspT", 1099, "picture browser"}};

std::vector<WalkCase> PhotoWalkCases() {
    return {
        {"PhotoLayer.iqu", &Make<VoPhotoLayer>, kPlacementTool, {{Code("SHAD"), 7722}, {Code("PLay"), 10}}, {}},
        {"AdornmentLayer.iqu", &Make<VoAdornmentLayer>, Join({kPlacementTool, kPictureBrowser}),
         {{Code("SHAD"), 7722}, {Code("PLay"), 10}}, {}},
        {"KelOverlay.iqu", &Make<VoOverlayLayer>, Join({kPlacementTool, kPictureBrowser}),
         {{Code("SHAD"), 7722}, {Code("PLay"), 10}}, {}},
    };
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(PhotoPanels, PanelWalkTest, ::testing::ValuesIn(PhotoWalkCases()), CaseName);

}  // namespace panel_walk
