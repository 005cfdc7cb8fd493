// The document's list of paths. The rendering primitives own the curves and their operations; the
// document layer only needs a counted list it can hold by value, copy whole and release.
#pragma once

#include "platform/CP_M_ReferenceCounted.h"

class VoBezierCurveList : public CP_M_ReferenceCounted {
public:
    VoBezierCurveList() = default;
    VoBezierCurveList(const VoBezierCurveList&) = default;
    VoBezierCurveList& operator=(const VoBezierCurveList&) = default;
    ~VoBezierCurveList() override = default;
};
