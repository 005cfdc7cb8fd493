// The selection rule shared by the lists of on-canvas shapes: at most one shape is selected, and a
// non-empty list asked for its selection always has one. Indexes are signed 16-bit where they are
// returned, so a list holds at most kMaxListedShapes shapes.
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr size_t kMaxListedShapes = 32767;

// The index of the first selected shape; with none selected the first one becomes selected. 0 for an
// empty list, which is left as it is.
template <class List, class IsSelected, class SetSelected>
int16_t FirstSelectedIndex(List& list, IsSelected isSelected, SetSelected setSelected) {
    const size_t n = list.size() < kMaxListedShapes ? list.size() : kMaxListedShapes;
    for (size_t i = 0; i < n; ++i)
        if (isSelected(list[i])) return static_cast<int16_t>(i);
    if (!list.empty()) setSelected(list[0], true);
    return 0;
}

// Exactly the shape at index selected; an index out of range leaves none selected.
template <class List, class SetSelected>
void SelectOnlyIndex(List& list, int32_t index, SetSelected setSelected) {
    for (auto& shape : list)
        setSelected(shape, false);
    if (index >= 0 && static_cast<size_t>(index) < list.size()) setSelected(list[index], true);
}
