// The (action type, id) pairs each special layer's panel interface file must carry, for the panel files
// authored with their controls and for the test that reads them.
#pragma once

#include <cstdint>
#include <span>

#include "core/VoTypes.h"
#include "effects/messages/EffectMessages.h"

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
    {effect_panel_msg::kAdjustment, 10}, {effect_panel_msg::kAdjustment, 11},
    {effect_panel_msg::kAdjustment, 12}, {effect_panel_msg::kAdjustment, 13},
    {effect_panel_msg::kAdjustment, 14}, {effect_panel_msg::kAdjustment, 15},
    {effect_panel_msg::kAdjustment, 16}, {effect_panel_msg::kAdjustment, 17},
    {effect_panel_msg::kAdjustment, 18}, {effect_panel_msg::kAdjustment, 19},
    {effect_panel_msg::kAdjustment, 20}, {effect_panel_msg::kAdjustment, 21}};

// 1 the start group, 2, 3, 4 and 19 its buttons; 8 the overlay colour; 13 opacity, 14 tolerance, 15
// overlay opacity, 16 anti-alias, 21 smooth edge, 22 retract amount; 17 the invert button; 24 the
// show-layers-above box. The other 'SeLL' ids come from the selection tools.
inline constexpr VoPanelPair kSelectionPanelPairs[] = {
    {effect_panel_msg::kSelection, 1},  {effect_panel_msg::kSelection, 2},
    {effect_panel_msg::kSelection, 3},  {effect_panel_msg::kSelection, 4},
    {effect_panel_msg::kSelection, 19}, {effect_panel_msg::kSelection, 8},
    {effect_panel_msg::kSelection, 13}, {effect_panel_msg::kSelection, 14},
    {effect_panel_msg::kSelection, 15}, {effect_panel_msg::kSelection, 16},
    {effect_panel_msg::kSelection, 21}, {effect_panel_msg::kSelection, 22},
    {effect_panel_msg::kSelection, 17}, {effect_panel_msg::kSelection, 24}};

// 10 the picture button (the open-file dialog, or the picture browser in the adornment and overlay
// panels); 11-13 the sliders of "PhotoOpacity", "PhotoContrast", "PhotoBrightness"; 18 the selection-use
// group, 19-21 its buttons (outside, inside, whole picture). The 'PSTK' ids come from the placement tool,
// ('SspT', 1099) from the browser.
inline constexpr VoPanelPair kPhotoPanelPairs[] = {
    {effect_panel_msg::kPhoto, 10}, {effect_panel_msg::kPhoto, 11}, {effect_panel_msg::kPhoto, 12},
    {effect_panel_msg::kPhoto, 13}, {effect_panel_msg::kPhoto, 18}, {effect_panel_msg::kPhoto, 19},
    {effect_panel_msg::kPhoto, 20}, {effect_panel_msg::kPhoto, 21}};

inline constexpr VoPanelPairs kSpecialPanelPairs[] = {
    {"AdjustmentLayer.iqu", kAdjustmentPanelPairs}, {"SelectionLayer.iqu", kSelectionPanelPairs},
    {"PhotoLayer.iqu", kPhotoPanelPairs},           {"AdornmentLayer.iqu", kPhotoPanelPairs},
    {"KelOverlay.iqu", kPhotoPanelPairs},
};
