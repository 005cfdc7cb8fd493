// Tiled drawing of one image into a rectangle of another: per axis a placement letter.
#include <algorithm>
#include <cstdint>

#include "image/core/VoImage.h"

namespace {

bool Repeats(char mode) {
    return mode == 'T' || mode == 'M';
}

// The span [a, b] of copy index i along one axis, relative to the target's start; prevEnd is the end of the
// previous copy (-1 before the first). mirrored tells an odd copy of 'M'.
void CopySpan(char mode, int64_t i, int64_t size, int64_t extent, int64_t& prevEnd, int64_t& a, int64_t& b,
              bool& mirrored) {
    mirrored = false;
    switch (mode) {
        case 'L':
        case 'P':
            a = 0;
            b = size - 1;
            break;
        case 'C':
            // Half of the spare room goes in front: a copy of 4 in an extent of 10 lies at 3..6.
            a = (extent - size) / 2;
            b = a + size - 1;
            break;
        case 'R':
        case 'B':
            a = extent - size;
            b = extent - 1;
            break;
        case 'T':
        case 'M':
            // A copy starts right after the previous one, so the calls must come in index order
            // with prevEnd carried along: size 4 gives 0..3, 4..7, 8..11.
            a = prevEnd + 1;
            b = a + size - 1;
            prevEnd = b;
            mirrored = mode == 'M' && (i & 1) != 0;
            break;
        default:
            // Other letters span the whole extent, whatever the source size.
            a = 0;
            b = extent - 1;
            break;
    }
}

// Positions are worked out in 64 bits; far-off ones are limited here instead of wrapping when they
// go back into a rectangle.
int32_t Clamp32(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

}  // namespace

void VoImage::DrawTiled(const VoImage& source, char hMode, char vMode, int32_t, const VoRect* target,
                        float opacity, uint8_t drawMode, const VoRect* clip) {
    VoRect t = target ? *target : GetBounds();
    if (target && clip && !target->Overlaps(*clip)) return;
    // 'E' widens the axis to the whole image and then repeats as 'T'.
    if (hMode == 'E') {
        t.left = 0;
        t.right = width_ - 1;
        hMode = 'T';
    }
    if (vMode == 'E') {
        t.top = 0;
        t.bottom = height_ - 1;
        vMode = 'T';
    }
    const int64_t ew = int64_t(t.right) - t.left + 1, eh = int64_t(t.bottom) - t.top + 1;
    const int64_t sw = source.GetWidth(), sh = source.GetHeight();
    // Empty extents draw nothing, and the test keeps a zero size out of the divisions below.
    if (ew <= 0 || eh <= 0 || sw <= 0 || sh <= 0) return;
    // Rounded up, so that a partial copy closes the row: 10 pixels filled with copies of 4 take 13
    // / 4 = 3 columns.
    const int64_t columns = Repeats(hMode) ? (ew + sw - 1) / sw : 1;
    const int64_t rows = Repeats(vMode) ? (eh + sh - 1) / sh : 1;
    const VoRect bounds = GetBounds();

    int64_t prevBottom = -1;
    for (int64_t r = 0; r < rows; ++r) {
        int64_t a, b;
        bool flipV;
        CopySpan(vMode, r, sh, eh, prevBottom, a, b, flipV);
        // The last copy is cut at the target's edge: 8..11 in an extent of 10 ends at 9.
        const int64_t top = t.top + a, bottom = std::min<int64_t>(t.top + b, t.bottom);
        if (top > bounds.bottom) break;
        // CopySpan has already moved prevBottom on, so a row above the image can be skipped
        // without shifting the next ones.
        if (bottom < bounds.top) continue;
        int64_t prevRight = -1;
        for (int64_t c = 0; c < columns; ++c) {
            int64_t a2, b2;
            bool flipH;
            CopySpan(hMode, c, sw, ew, prevRight, a2, b2, flipH);
            const int64_t left = t.left + a2, right = std::min<int64_t>(t.left + b2, t.right);
            if (left > bounds.right) break;
            if (right < bounds.left) continue;
            const VoRect d(Clamp32(left), Clamp32(top), Clamp32(right), Clamp32(bottom));
            if (clip && !d.Intersects(*clip)) continue;
            // An odd copy of 'M' shows the source mirrored on that axis.
            auto mirror = [&](VoRect s) {
                // Mirroring swaps the sides: 0..3 becomes 3..0, and the negative extent makes the
                // stretch map step backwards through the source.
                const int32_t lastX = static_cast<int32_t>(sw - 1), lastY = static_cast<int32_t>(sh - 1);
                if (flipH) s = VoRect(lastX - s.left, s.top, lastX - s.right, s.bottom);
                if (flipV) s = VoRect(s.left, lastY - s.top, s.right, lastY - s.bottom);
                return s;
            };
            const VoRect whole =
                mirror(VoRect(0, 0, static_cast<int32_t>(sw - 1), static_cast<int32_t>(sh - 1)));
            // At most as many source pixels as d holds, so a copy cut at the target's edge keeps
            // its scale: 2 visible columns of a 4-wide source give 0..1, or 3..2 when mirrored.
            const VoRect cut = mirror(
                VoRect(0, 0, static_cast<int32_t>(std::min<int64_t>(sw - 1, int64_t(d.right) - d.left)),
                       static_cast<int32_t>(std::min<int64_t>(sh - 1, int64_t(d.bottom) - d.top))));
            switch (drawMode) {
                case 0:
                    StretchRectFrom(&source, cut, d, 1, clip);
                    break;
                case 1:
                    CompositeStretchedRectFrom(&source, whole, d, opacity, 1, clip);
                    break;
                case 2:
                    ApplyMaskAt(&source, whole, d, 1, clip);
                    break;
                default:
                    return;
            }
        }
    }
}
