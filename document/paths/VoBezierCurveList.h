// A counted list of curves held by value, one of them selected (the curve whose Selected is set). The
// document and the effects hold one each; effects stream theirs as a VoBezierCurveListMember.
#pragma once

#include <vector>

#include "document/paths/VoBezierCurve.h"
#include "platform/CP_M_ReferenceCounted.h"

class VoBezierCurveList : public CP_M_ReferenceCounted, public std::vector<VoBezierCurve> {
public:
    VoBezierCurveList() = default;
    VoBezierCurveList(const VoBezierCurveList& other)
        : CP_M_ReferenceCounted(), std::vector<VoBezierCurve>(other) {}
    VoBezierCurveList& operator=(const VoBezierCurveList& other) {
        std::vector<VoBezierCurve>::operator=(other);
        return *this;
    }
    ~VoBezierCurveList() override = default;

    // The first selected curve; the first curve when none is selected; null only for an empty list.
    VoBezierCurve* GetSelectedCurve();
    // The index of the first selected curve; 0 when none is selected.
    int32_t GetSelectedIndex() const;
    // Exactly the curve at the index selected; an index out of range leaves none selected.
    void SelectCurve(int32_t index);
    // Selects the last curve and makes its last point the active one.
    void SelectLastCurve();
    void SetActivePointOfSelected(int32_t index);
    void ScaleToFit(const VoDPoint2d& newSize, const VoDPoint2d& oldSize, char mode);
};

// The streamed form: each curve under its class name; reading replaces the list.
using VoBezierCurveListMember = VoStreamingStructList<VoBezierCurveList, VoBezierCurve>;
