// One parameter of an effect's panel: the (type, id) pair its control and the effect's link row share,
// the key of the member that keeps it and the member's default. The constants come from the panel tables
// of scripts/make_panels.py, which also hold each control's label and range and write the panel file, the
// labels and a header of these per effect (<Effect>Parameters.h beside the effect). So one table row
// declares a parameter; the member, the link row and the panel's control take it from there:
//
//   VoMemberTemplate<float> Coverage{this, mist::kCoverage.key, mist::kCoverage.value};  // the member
//   Float(mist::kCoverage),                                                              // its link row
//
// The kind of the payload is the value's type: a link row helper takes only a parameter of its kind.
// A parameter is its control's message too: the handler takes it by name, Refresh(nullptr, mist::kCoverage).
#pragma once

#include <cstdint>

#include "core/VoTypes.h"
#include "core/actions/VoFilePair.h"
#include "core/actions/VoMessage.h"
#include "core/geometry/VoPolar.h"
#include "core/pixels/PxRgba64.h"

template <class T>
struct VoParameter : VoMessage {
    const char* key;
    T value;
};

using VoFloatParameter = VoParameter<float>;        // a slider: VoFloatActionData
using VoIntegerParameter = VoParameter<int32_t>;    // a number field: VoFloatActionData into an integer
using VoBoolParameter = VoParameter<bool>;          // a check box: VoBoolActionData
using VoColourParameter = VoParameter<PxRgba64>;    // a colour chip: VoColorActionData
using VoChoiceParameter = VoParameter<VoID>;        // a radio group: its query id, the chosen button's id
using VoDirectionParameter = VoParameter<VoPolar>;  // a light sphere: VoActionDataPolar

// A slider showing the alpha of a colour parameter as a percentage; the colour's member keeps it.
struct VoAlphaParameter : VoMessage {
    const char* key;
};

// A slider showing a float member kept as a fraction (0 to 1) as a percentage; value is the member's
// default, the panel's slider starts at 100 x value (VoLinkPayload::kPercent).
struct VoFractionParameter : VoMessage {
    const char* key;
    float value;
};

// A button of a radio group, the one whose id the group's member keeps (the chosen one): the ids are
// the panel file's.
constexpr VoFilePair ButtonOf(const VoChoiceParameter& group, VoID button) {
    return VoFilePair(group.type, static_cast<int32_t>(button));
}

// A link row made from a parameter's id and key, with the parameter's type as well.
template <class Row, class Parameter>
constexpr Row WithTypeOf(Row row, const Parameter& p) {
    row.type = p.type;
    return row;
}
