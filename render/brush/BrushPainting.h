// Painting with a brush, dab by dab. A dab is one copy of the brush's scaled tip centred on a point; its
// values, optionally times a mask, add coverage to an alpha image (or remove it when the colour is the
// erase colour, opaque black) and composite the colour over any other image. Along a segment dabs lie
// one brush step apart: Spacing x half the smaller side of the scaled tip. A level sets the tip's scale,
// 10 / (level + 10). Every call reports a progress step. The brush's tip must have been built.
#pragma once

#include <array>
#include <span>

#include "core/geometry/VoDPoint2dList.h"
#include "core/geometry/VoFPoint2d.h"
#include "core/geometry/VoRect.h"
#include "core/pixels/PxRgba64.h"
#include "image/core/VoImage.h"
#include "platform/VoSmartPtr.h"

class VoImage;
class VoBrush;

// Removes coverage on alpha targets; plain opaque black on others.
inline constexpr PxRgba64 kBrushEraseColour{0, 0, 0, 65535};

// One dab at `to`, at full strength when isLast is set or Spacing is 1 or more, else at half strength.
// Alpha results saturate to 0..255. The dirty rectangle grows to cover the dab.
void PaintBrushDab(VoImage& target, const VoFPoint2d& from, const VoFPoint2d& to, const PxRgba64& colour,
                   VoBrush& brush, bool isLast, float strength, VoRect& dirty, float fromLevel, float toLevel,
                   const VoImage* mask, float angle);
// The segment split into pieces one brush step long, each ending in one dab (isLast cleared), the
// level moving from fromLevel to toLevel; a segment no longer than a step and a half is one dab at `to`
// with the isLast given. A brush without a step (Spacing 0) paints one dab at `to`.
void PaintBrushSegment(VoImage& target, const VoFPoint2d& from, const VoFPoint2d& to, const PxRgba64& colour,
                       VoBrush& brush, bool isLast, float strength, VoRect& dirty, float fromLevel,
                       float toLevel, const VoImage* mask, float angle);
// PaintBrushSegment from each point to the next (the last segment ending the stroke; one point is one full
// dab), at level 0 and angle 0 without a mask. The dabs are found first, then laid in bands of rows on all
// cores, each pixel taking them in painting order: the bytes of painting segment after segment.
void PaintBrushPath(VoImage& target, std::span<const VoFPoint2d> points, const PxRgba64& colour,
                    VoBrush& brush, float strength, VoRect& dirty);
// A whole path at level 0: each segment split into 30 parts, thinned to points a brush step apart, a
// dab at every point but the first (full strength at the last). One point is one full dab; an empty
// path paints nothing. The dabs are laid as PaintBrushPath lays them.
void PaintStrokeIntoMask(VoImage& target, const VoDPoint2dList& points, const PxRgba64& colour,
                         VoBrush& brush, float strength, VoRect& dirty);
// As PaintBrushSegment, the colour taken from the table: its first entry on alpha targets; elsewhere
// the entry trunc(256 x distance / radius) from the dab centre outward, the last entry beyond the
// table. An empty table paints nothing.
void PaintBrushSegmentRamp(VoImage& target, const VoFPoint2d& from, const VoFPoint2d& to,
                           std::span<const PxRgba64> table, VoBrush& brush, bool isLast, float strength,
                           VoRect& dirty, float fromLevel, float toLevel, const VoImage* mask, float angle);

// A dab made ahead of painting, so that it can be laid in parts (bands of rows on several cores): what
// PaintBrushSegment (or, with a table, PaintBrushSegmentRamp) lays for from == to at level 0.
struct VoBrushDab {
    VoFPoint2d at;
    VoSmartPtr<VoImage> tip;  // the scaled tip
    PxRgba64 colour;
    std::span<const PxRgba64> table;  // when not empty, the colours by distance; must outlive the dab
    float strength = 1.0f;            // with the half strength of a dab that is not the last applied
    // Without a table: the source alpha each tip value gives the colour at this strength.
    std::array<uint8_t, 256> alphas{};
};
// The dab PaintBrushSegment(target, to, to, colour or table, brush, isLast, strength, ...) would paint,
// with its progress step; false when the brush gives no tip. The brush's tip must have been built.
bool MakeBrushDab(VoBrush& brush, const VoFPoint2d& to, const PxRgba64& colour,
                  std::span<const PxRgba64> table, bool isLast, float strength, VoBrushDab& dab);
// The same dab for a brush of that spacing whose scaled tip is `tip` (another dab's, which it then
// shares), without the progress step; false for a null tip.
bool MakeBrushDabOfTip(const VoSmartPtr<VoImage>& tip, float spacing, const VoFPoint2d& to,
                       const PxRgba64& colour, std::span<const PxRgba64> table, bool isLast, float strength,
                       VoBrushDab& dab);
// All of that dab but its tip, which the caller sets (a tip's count of references is not shared
// across threads, so dabs can be filled on all cores and given their tips after).
void FillBrushDab(float spacing, const VoFPoint2d& to, const PxRgba64& colour, std::span<const PxRgba64> table,
                  bool isLast, float strength, VoBrushDab& dab);
// What painting a dab at `to` with a tip of those sides on a w x h picture adds to the dirty rectangle
// (empty when it misses).
VoRect BrushDabDirtyRect(const VoFPoint2d& to, int32_t tipWidth, int32_t tipHeight, int32_t w, int32_t h);
// The dab's pixels of picture rows top..bottom as painted on a w x h picture, written into target, whose
// pixel (0, 0) is the picture's pixel `origin`; the target must hold every pixel written. Painting every
// row in order gives PaintBrushSegment's pixels; bands of rows may be painted at once.
void PaintBrushDabRows(VoImage& target, const VoPoint& origin, int32_t w, int32_t h, const VoBrushDab& dab,
                       int32_t top, int32_t bottom);
