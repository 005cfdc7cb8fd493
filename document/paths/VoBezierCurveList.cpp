/*
 * Keeps the selection of a curve list in the curves' own Selected flags, with no index stored
 * beside them. Lookups search for the first flag set, and a new selection clears the flags before
 * it sets one.
 */
#include "document/paths/VoBezierCurveList.h"

VoBezierCurve* VoBezierCurveList::GetSelectedCurve() {
    if (empty()) return nullptr;
    return &(*this)[GetSelectedIndex()];
}

int32_t VoBezierCurveList::GetSelectedIndex() const {
    for (size_t i = 0; i < size(); ++i)
        if ((*this)[i].Selected) return static_cast<int32_t>(i);
    return 0;
}

void VoBezierCurveList::SelectCurve(int32_t index) {
    for (VoBezierCurve& c : *this)
        c.Selected = false;
    if (index >= 0 && static_cast<size_t>(index) < size()) (*this)[index].Selected = true;
}

void VoBezierCurveList::SelectLastCurve() {
    if (empty()) return;
    SelectCurve(static_cast<int32_t>(size()) - 1);
    // A last curve without points keeps its ActivePoint as it was.
    VoBezierCurve& last = back();
    if (last.PointCount() > 0) last.SetActivePoint(last.PointCount() - 1);
}

void VoBezierCurveList::SetActivePointOfSelected(int32_t index) {
    const int32_t selected = GetSelectedIndex();
    // The index is 0 for an empty list too, so the size still has to be checked.
    if (selected >= 0 && static_cast<size_t>(selected) < size()) (*this)[selected].SetActivePoint(index);
}

void VoBezierCurveList::ScaleToFit(const VoDPoint2d& newSize, const VoDPoint2d& oldSize, char mode) {
    for (VoBezierCurve& c : *this)
        c.ScaleToFit(newSize, oldSize, mode);
}
