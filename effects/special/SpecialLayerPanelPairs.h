// The (action type, id) pairs each special layer's panel interface file must carry, for the panel files
// authored with their controls and for the test that reads them.
#pragma once

#include <cstdint>
#include <span>

#include "core/VoTypes.h"

struct VoPanelPair {
    VoID type;
    int32_t id;
};

struct VoPanelPairs {
    const char* panelFile;
    std::span<const VoPanelPair> pairs;
};

// 10-17 the sliders of "Bright", "Sat", "Hue", "Red", "Green", "Blue", "Contrast", "Lightness"; 18 the
// selection-use group, 19-21 its buttons (outside, inside, whole picture).
inline constexpr VoPanelPair kAdjustmentPanelPairs[] = {
    {FourCC("ADjs"), 10}, {FourCC("ADjs"), 11}, {FourCC("ADjs"), 12}, {FourCC("ADjs"), 13},
    {FourCC("ADjs"), 14}, {FourCC("ADjs"), 15}, {FourCC("ADjs"), 16}, {FourCC("ADjs"), 17},
    {FourCC("ADjs"), 18}, {FourCC("ADjs"), 19}, {FourCC("ADjs"), 20}, {FourCC("ADjs"), 21}};

// 1 the start group, 2, 3, 4 and 19 its buttons; 8 the overlay colour; 13 opacity, 14 tolerance, 15
// overlay opacity, 16 anti-alias, 21 smooth edge, 22 retract amount; 17 the invert button; 24 the
// show-layers-above box. The other 'SeLL' ids come from the selection tools.
inline constexpr VoPanelPair kSelectionPanelPairs[] = {
    {FourCC("SeLL"), 1},  {FourCC("SeLL"), 2},  {FourCC("SeLL"), 3},  {FourCC("SeLL"), 4},
    {FourCC("SeLL"), 19}, {FourCC("SeLL"), 8},  {FourCC("SeLL"), 13}, {FourCC("SeLL"), 14},
    {FourCC("SeLL"), 15}, {FourCC("SeLL"), 16}, {FourCC("SeLL"), 21}, {FourCC("SeLL"), 22},
    {FourCC("SeLL"), 17}, {FourCC("SeLL"), 24}};

// 10 the picture button (the open-file dialog, or the picture browser in the adornment and overlay
// panels); 11-13 the sliders of "PhotoOpacity", "PhotoContrast", "PhotoBrightness"; 18 the selection-use
// group, 19-21 its buttons (outside, inside, whole picture). The 'PSTK' ids come from the placement tool,
// ('SspT', 1099) from the browser.
inline constexpr VoPanelPair kPhotoPanelPairs[] = {
    {FourCC("PLay"), 10}, {FourCC("PLay"), 11}, {FourCC("PLay"), 12}, {FourCC("PLay"), 13},
    {FourCC("PLay"), 18}, {FourCC("PLay"), 19}, {FourCC("PLay"), 20}, {FourCC("PLay"), 21}};

inline constexpr VoPanelPairs kSpecialPanelPairs[] = {
    {"AdjustmentLayer.iqu", kAdjustmentPanelPairs}, {"SelectionLayer.iqu", kSelectionPanelPairs},
    {"PhotoLayer.iqu", kPhotoPanelPairs},           {"AdornmentLayer.iqu", kPhotoPanelPairs},
    {"KelOverlay.iqu", kPhotoPanelPairs},
};
