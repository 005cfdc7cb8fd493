/*
 * Maps between picture points and an ellipse's own frame, where the outline is the unit circle,
 * and keeps lists of such ellipses. UpdateGeometry derives trigonometry, reciprocal radii and axis
 * ends from Center, Radii and Rotation; the distance and corner queries read that cache, so it
 * must run after those values change. Attached data travels apart from the values: copy
 * construction and Assign clone it, moves hand it over, and plain copy assignment leaves the
 * destination's in place. The list edits build on these differences to keep data with its record.
 */
#include "render/placements/VoEllipse2d.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {
constexpr double kTwoPi = 6.283185307179586;
constexpr double kBoundsStep = 0.005;
constexpr double kRadiusGuard = 1e-4;

// What DocumentToLocal takes of the ellipse, held apart from it so the row loops see plain numbers.
struct DistanceTerms {
    // The centre is the live member value, while the cosine, sine and reciprocal radii come from
    // the cache UpdateGeometry filled.
    double cx, cy, c, s, ix, iy;
};

// NormalizedDistance's steps for pixels [from, n) of the row, one at a time.
template <bool kTurned>
void DistanceTail(const DistanceTerms& t, int32_t x0, int32_t y, int32_t from, int32_t n, double* out) {
    const double qy = static_cast<double>(y) - t.cy;
    for (int32_t i = from; i < n; ++i) {
        double px = static_cast<double>(x0 + i) - t.cx, py = qy;
        if constexpr (kTurned) {
            // The new x waits in rx because py still needs the unrotated px. With c = 0, s = 1,
            // offset (0, 2) and radii (2, 1), this gives (2, 0), then (1, 0) after the
            // reciprocals: distance 1, on the outline.
            const double rx = px * t.c + py * t.s;
            py = py * t.c - px * t.s;
            px = rx;
        }
        px *= t.ix;
        py *= t.iy;
        const double d = std::sqrt(px * px + py * py);
        // NaN compares false with everything, while infinity orders as far outside the outline.
        out[i] = std::isnan(d) ? std::numeric_limits<double>::infinity() : d;
    }
}

#if defined(__SSE2__)
// The same steps two pixels at a time, each lane's operations those of DistanceTail in its order and the
// lanes' square root correctly rounded as the library's: the same values. Returns the pixels done.
template <bool kTurned>
int32_t DistancePairs(const DistanceTerms& t, int32_t x0, int32_t y, int32_t n, double* out) {
    const __m128d cx = _mm_set1_pd(t.cx), c = _mm_set1_pd(t.c), s = _mm_set1_pd(t.s);
    const __m128d ix = _mm_set1_pd(t.ix), iy = _mm_set1_pd(t.iy);
    const __m128d qy = _mm_set1_pd(static_cast<double>(y) - t.cy);
    const __m128d inf = _mm_set1_pd(std::numeric_limits<double>::infinity());
    // _mm_set_pd takes the high lane first, so the low lane is pixel x0 + i and the high lane the
    // one after it, matching the store order.
    const __m128d step = _mm_set_pd(1.0, 0.0);
    int32_t i = 0;
    // An odd last pixel is left over: n = 7 handles pixels 0 to 5 and returns 6, where the tail
    // starts.
    for (; i + 2 <= n; i += 2) {
        // x0 + i + k is exact in a double, as the single form's conversion.
        __m128d px = _mm_sub_pd(_mm_add_pd(_mm_set1_pd(static_cast<double>(x0 + i)), step), cx), py = qy;
        if constexpr (kTurned) {
            const __m128d rx = _mm_add_pd(_mm_mul_pd(px, c), _mm_mul_pd(py, s));
            py = _mm_sub_pd(_mm_mul_pd(py, c), _mm_mul_pd(px, s));
            px = rx;
        }
        px = _mm_mul_pd(px, ix);
        py = _mm_mul_pd(py, iy);
        const __m128d d = _mm_sqrt_pd(_mm_add_pd(_mm_mul_pd(px, px), _mm_mul_pd(py, py)));
        // The unordered compare sets all bits in a lane that holds NaN, so the mask picks infinity
        // there and d elsewhere, without a branch.
        const __m128d nan = _mm_cmpunord_pd(d, d);
        _mm_storeu_pd(out + i, _mm_or_pd(_mm_and_pd(nan, inf), _mm_andnot_pd(nan, d)));
    }
    return i;
}
#endif

// Without SSE2, done stays 0 and the tail computes the whole row.
template <bool kTurned>
void DistanceRow(const DistanceTerms& t, int32_t x0, int32_t y, int32_t n, double* out) {
    int32_t done = 0;
#if defined(__SSE2__)
    done = DistancePairs<kTurned>(t, x0, y, n, out);
#endif
    DistanceTail<kTurned>(t, x0, y, done, n, out);
}
}  // namespace

void VoEllipse2d::InnerFallRow(double inner, int32_t n, double* d) {
    // With inner 0.5 a distance of 0.75 becomes 0.5, and 0.2 gives -0.6, raised to 0. With inner 1
    // the span is 0: distances below 1 still end at 0, those above become infinite, and exactly 1
    // gives NaN.
    const double span = 1.0 - inner;
    int32_t i = 0;
#if defined(__SSE2__)
    const __m128d in = _mm_set1_pd(inner), by = _mm_set1_pd(span);
    for (; i + 2 <= n; i += 2) {
        const __m128d t = _mm_div_pd(_mm_sub_pd(_mm_loadu_pd(d + i), in), by);
        // The mask clears negative lanes to 0; NaN is not less than 0, so it passes through as in
        // the scalar loop.
        _mm_storeu_pd(d + i, _mm_andnot_pd(_mm_cmplt_pd(t, _mm_setzero_pd()), t));
    }
#endif
    for (; i < n; ++i) {
        double t = (d[i] - inner) / span;
        if (t < 0.0) t = 0.0;
        d[i] = t;
    }
}

void VoEllipse2d::NormalizedDistanceRow(int32_t x0, int32_t y, int32_t n, double* out) const {
    const DistanceTerms t{Center.Get().x, Center.Get().y, cos_, sin_, inverseRadii_.x, inverseRadii_.y};
    // The test is the one DocumentToLocal makes, taken once per row, so an unrotated ellipse skips
    // the same arithmetic here as there.
    if (Rotation.Get() != 0.0)
        DistanceRow<true>(t, x0, y, n, out);
    else
        DistanceRow<false>(t, x0, y, n, out);
}

// Leaves both AuxData and the cached geometry alone. A record that was copied or moved, even by
// the vector shifting its elements, therefore needs UpdateGeometry before its distances are used.
void VoEllipse2d::CopyValues(const VoEllipse2d& other) {
    Center = other.Center;
    Radii = other.Radii;
    Rotation.Set(other.Rotation.Get());
    Inner.Set(other.Inner.Get());
    Selected.Set(other.Selected.Get());
}

VoEllipse2d::VoEllipse2d(const VoEllipse2d& other) : VoSleekStreaming() {
    CopyValues(other);
    if (other.GetAuxData()) {
        VoSmartPtr<VoAuxiliaryData> clone;
        other.GetAuxData()->Clone(clone);
        AuxData.Set(clone);
    }
}

VoEllipse2d& VoEllipse2d::operator=(const VoEllipse2d& other) {
    if (this != &other) CopyValues(other);
    return *this;
}

VoEllipse2d::VoEllipse2d(VoEllipse2d&& other) noexcept : VoSleekStreaming() {
    CopyValues(other);
    AuxData.Set(other.AuxData.Get());
    other.AuxData.Set(VoSmartPtr<VoAuxiliaryData>());
}

VoEllipse2d& VoEllipse2d::operator=(VoEllipse2d&& other) noexcept {
    // Without this test a self-move would set AuxData to itself and then clear it, losing the
    // data.
    if (this == &other) return *this;
    CopyValues(other);
    AuxData.Set(other.AuxData.Get());
    other.AuxData.Set(VoSmartPtr<VoAuxiliaryData>());
    return *this;
}

VoEllipse2d::~VoEllipse2d() {
    // Drops the reference while the other members still exist, before member destruction begins.
    AuxData.Set(VoSmartPtr<VoAuxiliaryData>());
}

VoEllipse2d& VoEllipse2d::Assign(const VoEllipse2d& other) {
    if (this == &other) return *this;
    CopyValues(other);
    if (other.GetAuxData()) {
        VoSmartPtr<VoAuxiliaryData> clone;
        other.GetAuxData()->Clone(clone);
        AuxData.Set(clone);
    }
    return *this;
}

void VoEllipse2d::SetAuxData(VoAuxiliaryData* data) {
    VoSmartPtr<VoAuxiliaryData> held;
    held = data;
    AuxData.Set(held);
}

void VoEllipse2d::UpdateGeometry() {
    const double r = Rotation.Get();
    cos_ = std::cos(r);
    sin_ = std::sin(r);
    // LocalToDocument uses the same rotation formula as DocumentToLocal, so it needs the negated
    // angle to turn the other way.
    cosNeg_ = std::cos(-r);
    sinNeg_ = std::sin(-r);
    // A zero radius (an axis end dragged onto the centre) keeps a finite reciprocal; the stored radius
    // stays as it is.
    inverseRadii_ = VoDPoint2d(1.0 / AwayFromZero(Radii.Get().x, kRadiusGuard),
                               1.0 / AwayFromZero(Radii.Get().y, kRadiusGuard));
    static const VoDPoint2d kUnitEnds[4] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}};
    // Must follow the trigonometry above, which LocalToDocument reads. For radii (2, 1), a quarter
    // turn and centre (0, 0), end 2 goes from (1, 0) to (2, 0) to (0, 2). It multiplies by the
    // stored radius, so a zero radius puts its ends on the centre.
    for (int i = 0; i < 4; ++i) {
        axisEnds_[i] = kUnitEnds[i];
        LocalToDocument(axisEnds_[i], true);
    }
    unitY_ = VoDPoint2d(-sin_, cos_);
    unitX_ = VoDPoint2d(cos_, sin_);
}

VoDPoint2d VoEllipse2d::GetCorner(int index) const {
    VoDPoint2d p((index & 1) ? 1.0 : -1.0, index < 2 ? 1.0 : -1.0);
    LocalToDocument(p, true);
    return p;
}

VoDPoint2d VoEllipse2d::PointAtAngle(double angle) const {
    VoDPoint2d p(std::cos(angle), std::sin(angle));
    LocalToDocument(p, true);
    return p;
}

void VoEllipse2d::GetBounds(VoDPoint2d& min, VoDPoint2d& max) {
    // PointAtAngle reads the cache, so it is refreshed first; callers get an updated cache as a
    // side effect.
    UpdateGeometry();
    min = max = PointAtAngle(0);
    // Stepping by a multiple of the counter keeps the 1,257 samples free of accumulated error.
    for (int i = 0;; ++i) {
        const double t = i * kBoundsStep;
        // An extreme lies at most 0.0025 radians from a sample, so each side falls short by at
        // most about 0.003 for a half-extent of 1000.
        if (!(t < kTwoPi)) break;
        const VoDPoint2d p = PointAtAngle(t);
        if (p.x < min.x)
            min.x = p.x;
        else if (p.x > max.x)
            max.x = p.x;
        if (p.y < min.y)
            min.y = p.y;
        else if (p.y > max.y)
            max.y = p.y;
    }
}

void VoEllipse2d::Rescale(const VoDPoint2d& newSize, const VoDPoint2d& oldSize, VoScalingMode mode) {
    const char m = static_cast<char>(mode);
    Center.Value().ScaleToFit(newSize, oldSize, m);
    // Radii are lengths: they take the mapping's scale, not the offset a centring mode adds to points.
    VoDPoint2d origin(0, 0);
    // Mapping (0, 0) isolates the offset. If the mapping doubles and adds (0, 50), radii (10, 5)
    // become (20, 60), and subtracting the offset leaves (20, 10). The cache still holds the old
    // geometry afterwards.
    origin.ScaleToFit(newSize, oldSize, m);
    VoDPoint2d& radii = Radii.Value();
    radii.ScaleToFit(newSize, oldSize, m);
    radii = radii - origin;
}

VoEllipseList& VoEllipseList::operator=(const VoEllipseList& other) {
    if (this == &other) return *this;
    const size_t common = std::min(size(), other.size());
    for (size_t i = 0; i < common; ++i)
        (*this)[i].Assign(other[i]);
    while (size() > other.size())
        pop_back();
    // One allocation at most before the appends. Going from two records to four assigns two and
    // copy-constructs two; from five to three assigns three and pops two.
    reserve(other.size());
    for (size_t i = common; i < other.size(); ++i)
        push_back(other[i]);
    return *this;
}

int VoEllipseList::SelectedIndex() {
    return FirstSelectedIndex(
        *this, [](const VoEllipse2d& e) { return e.IsSelected(); },
        [](VoEllipse2d& e, bool on) { e.SetSelected(on); });
}

void VoEllipseList::SetSelectedIndex(int index) {
    SelectOnlyIndex(*this, index, [](VoEllipse2d& e, bool on) { e.SetSelected(on); });
}

VoEllipse2d* VoEllipseList::GetSelected() {
    // SelectedIndex returns 0 for an empty list too, which would index past the end.
    if (empty()) return nullptr;
    return &(*this)[static_cast<size_t>(SelectedIndex())];
}

void VoEllipseList::Rescale(const VoDPoint2d& newSize, const VoDPoint2d& oldSize, VoScalingMode mode) {
    for (VoEllipse2d& e : *this) {
        e.Rescale(newSize, oldSize, mode);
        if (VoAuxiliaryData* data = e.GetAuxData()) data->Rescale(newSize, oldSize, mode);
    }
}

void VoEllipseList::Clear() {
    while (!empty())
        pop_back();
}

void VoEllipseList::Erase(size_t position) {
    // The vector closes the gap by move-assigning later records downwards, so each takes its data
    // along.
    if (position < size()) erase(begin() + static_cast<std::ptrdiff_t>(position));
}

void VoEllipseList::Insert(size_t position, size_t count, const VoEllipse2d& record) {
    if (position > size()) position = size();
    // Copies first, each cloning the data; the vector then only moves records, and data moves with them.
    std::vector<VoEllipse2d> copies;
    // Copying before the list changes also keeps record readable when it refers to an element of
    // this same list. The copies carry its Selected flag, so inserting a selected record leaves
    // several selected.
    copies.reserve(count);
    for (size_t i = 0; i < count; ++i)
        copies.push_back(record);
    insert(begin() + static_cast<std::ptrdiff_t>(position), std::make_move_iterator(copies.begin()),
           std::make_move_iterator(copies.end()));
}
