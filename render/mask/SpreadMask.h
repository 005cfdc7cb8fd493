// Grows a mask (or, on the inverted values, shrinks it) with a soft fall-off given by a profile, then
// softens it: each pixel becomes the best of its neighbours' values weighted by 1 - profile(distance).
#pragma once

#include <cstdint>

class VoBevelCallback;
class VoImage;

// In place; the window is [-Rx, Rx) x [-Ry, Ry) with R = radius + 0.5 truncated and distances
// normalised by the window's diagonal. Neighbours below the threshold do not count. A profile that
// depends on the distance alone is tabulated and the search stops as soon as no farther neighbour can
// win; other profiles get the full search. Both give the same bytes.
void SpreadMaskGray8(VoImage* mask, float rx, float ry, bool positive, const VoBevelCallback* profile,
                     int32_t threshold);
// The full neighbourhood search, whatever the profile.
void SpreadMaskGray8FullSearch(VoImage* mask, float rx, float ry, bool positive,
                               const VoBevelCallback* profile, int32_t threshold);
