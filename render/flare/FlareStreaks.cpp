#include "render/flare/FlareStreaks.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>
#include <vector>

#include "core/geometry/VoFPoint2d.h"
#include "core/numeric/VoTruncate.h"
#include "render/Percent.h"
#include "render/flare/FlareRamp.h"
#include "render/noise/VoNoiseGenerator.h"

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kPiDouble = 3.141592653589793;
constexpr double kHalfPiDouble = 1.5707963267948966;
constexpr float kHalfPiFloat = 1.5707964f;
constexpr float kProfileTurn = 6.283184f;
constexpr float kProfileBinsPerRadian = 40.743675f;

struct Direction {
    float dx, dy;  // along
    float px, py;  // across
};

Direction DirectionOf(double theta) {
    float dx = static_cast<float>(std::cos(theta));
    float dy = static_cast<float>(std::sin(theta));
    const float len = std::sqrt(dx * dx + dy * dy);
    dx /= len;
    dy /= len;
    return {dx, dy, dy, -dx};
}

inline bool InsidePicture(float x, float y, int32_t w, int32_t h) {
    return x >= 0.0f && x < static_cast<float>(w) && y >= 0.0f && y < static_cast<float>(h);
}

inline void RaiseTo(FlareWork& work, int32_t x, int32_t y, uint8_t v) {
    if (!work.Holds(x, y)) return;
    uint8_t& p = work.At(x, y);
    if (v > p) p = v;
    IncludeFlarePixel(work.written, x, y);
}

// The part of the window a drawing can change: the square reaching `extent` pixels each way from the
// centre, grown by `carry` (what its blurs spread it by and a pixel more, so that they meet only zeros at
// a cut edge, as in the whole window), within the window. The window itself when the extent is not a
// number or too large to matter.
VoRect FlareReachWindow(const VoRect& window, float cx, float cy, double extent, int32_t carry) {
    const double reach = extent + carry;
    if (!(reach < 1.0e9) || !std::isfinite(cx) || !std::isfinite(cy)) return window;
    VoRect part(static_cast<int32_t>(std::floor(cx - reach)), static_cast<int32_t>(std::floor(cy - reach)),
                static_cast<int32_t>(std::ceil(cx + reach)), static_cast<int32_t>(std::ceil(cy + reach)));
    part.IntersectWith(window);
    return part;
}

// The step u past which the point (ax + dx u, ay + dy u), worked out in single precision, lies outside
// the rectangle for good (with pixels to spare for the rounding); -inf when the line never meets it.
double FlareLineExit(float ax, float ay, float dx, float dy, const VoRect& r) {
    const double spare =
        4.0 + (std::fabs(static_cast<double>(ax)) + std::fabs(static_cast<double>(ay))) * 0x1p-20;
    auto exitAlong = [spare](double a, double d, double lo, double hi) {
        lo -= spare;
        hi += 1.0 + spare;
        if (d > 1e-6) return (hi - a) / d;
        if (d < -1e-6) return (lo - a) / d;
        return a >= lo && a <= hi ? HUGE_VAL : -HUGE_VAL;
    };
    return std::min(exitAlong(ax, dx, r.left, r.right), exitAlong(ay, dy, r.top, r.bottom));
}

// The offset across a line through (cx, cy) past which a parallel line misses the rectangle: the
// distance to its farthest corner, with pixels to spare.
double FlareFarthestCorner(float cx, float cy, const VoRect& r) {
    const double x = std::max(std::fabs(r.left - static_cast<double>(cx)), std::fabs(r.right + 1.0 - cx));
    const double y = std::max(std::fabs(r.top - static_cast<double>(cy)), std::fabs(r.bottom + 1.0 - cy));
    return std::sqrt(x * x + y * y) + 4.0 +
           (std::fabs(static_cast<double>(cx)) + std::fabs(static_cast<double>(cy))) * 0x1p-20;
}

}  // namespace

void BuildAngularProfile(const FlareMask& mask, float profile[256], int32_t left, int32_t top, int32_t right,
                         int32_t bottom) {
    std::fill(profile, profile + 256, 0.0f);
    const float cx = (static_cast<float>(left) + static_cast<float>(right)) * 0.5f;
    const float cy = (static_cast<float>(top) + static_cast<float>(bottom)) * 0.5f;
    if (left > right || top > bottom) return;
    // Each band keeps its own maxima; taking the maximum of maxima gives the same bins in any order.
    struct Partial {
        float bins[256] = {};
        float largest = 0.0f;
    };
    const int32_t rows = bottom - top + 1;
    // Every pixel takes an arc tangent and a root: bands of a few rows keep every core busy.
    constexpr int32_t bandRows = 8;
    std::vector<Partial> partials(static_cast<size_t>((rows + bandRows - 1) / bandRows));
    ParallelBands(top, bottom + 1, bandRows, [&](int32_t y0, int32_t y1) {
        Partial& part = partials[static_cast<size_t>((y0 - top) / bandRows)];
        for (int32_t y = y0; y < y1; ++y)
            for (int32_t x = left; x <= right; ++x) {
                if (mask.Present() && mask.At(x, y) == 0) continue;
                const float fx = static_cast<float>(x) - cx, fy = static_cast<float>(y) - cy;
                float b = std::atan2(fx, fy) * 256.0f / kProfileTurn;
                if (b < 0.0f) b += 256.0f;
                if (b >= 256.0f) b -= 256.0f;
                const int32_t bin = std::clamp(TruncToInt32(b), 0, 255);
                const float r =
                    VoFPoint2d(cx, cy).Distance(VoFPoint2d(static_cast<float>(x), static_cast<float>(y)));
                part.largest = std::max(part.largest, r);
                part.bins[bin] = std::max(part.bins[bin], r);
            }
    });
    float largest = 0.0f;
    for (const Partial& part : partials) {
        largest = std::max(largest, part.largest);
        for (int i = 0; i < 256; ++i)
            profile[i] = std::max(profile[i], part.bins[i]);
    }
    // Every counted pixel at the centre: no extent in any direction.
    if (!(largest > 0.0f)) {
        std::fill(profile, profile + 256, 0.0f);
        return;
    }
    for (int i = 0; i < 256; ++i)
        profile[i] /= largest;
}

namespace {

// The profile a drawing follows: the one given, else one built into `built` (when it follows at all).
const float* FollowedProfile(bool follow, const float* followed, const FlareMask& mask, float built[256],
                             int32_t left, int32_t top, int32_t right, int32_t bottom) {
    if (!follow || followed) return followed;
    BuildAngularProfile(mask, built, left, top, right, bottom);
    return built;
}

}  // namespace

float SampleAngularProfile(float angle, const float profile[256]) {
    float t = angle * kProfileBinsPerRadian;
    if (t >= 256.0f) t -= 256.0f;
    if (t < 0.0f) t += 256.0f;
    if (!(t >= 0.0f)) t = 0.0f;
    if (t > 255.0f) t = 255.0f;
    const int32_t i = std::clamp(TruncToInt32(t), 0, 255);
    const int32_t j = i + 1 == 256 ? 0 : i + 1;
    const float f = t - static_cast<float>(i);
    return (1.0f - f) * profile[i] + f * profile[j];
}

namespace {

class StreaksPart : public FlarePart {
public:
    StreaksPart(const FlareCanvas& canvas, const FlareMask& mask, int32_t left, int32_t top, int32_t right,
                int32_t bottom, VoColorPosList& colours, int32_t width, int32_t count, int32_t length,
                float startAngle, float softness, int32_t alternate, bool maskInside, bool follow,
                const float* followed)
        : FlarePart(canvas, mask, maskInside),
          cx_((static_cast<float>(left) + static_cast<float>(right)) * 0.5f),
          cy_((static_cast<float>(top) + static_cast<float>(bottom)) * 0.5f),
          hw_(static_cast<float>(width) * 0.5f),
          l0_(static_cast<float>(length)),
          // Past the picture the coverage matters only as far as the blur carries it in; a streak reaches
          // no further from the centre than its half width and its length (a following one no longer).
          blur_(softness * 0.5f),
          coverage_(FlareReachWindow(canvas.Needed(FlareBlurReach(blur_) + 1), cx_, cy_,
                                     std::max(0.0f, hw_) + std::max(0.0f, l0_) + 2.0,
                                     FlareBlurReach(blur_) + 1)) {
        if (startAngle < 0.0f) startAngle = static_cast<float>(startAngle + kTwoPi);
        float built[256];
        const float* profile = FollowedProfile(follow, followed, mask, built, left, top, right, bottom);
        BuildFlareRampColours(colours, ramp_);
        const double a0 = startAngle - kHalfPiDouble;
        const int16_t n = static_cast<int16_t>(std::clamp(count, 0, 32767));
        for (int16_t i = 0; i < n; ++i) {
            const double theta = i * (1.0f / static_cast<float>(n)) * kTwoPi + a0;
            float len = l0_;
            if (alternate == 1 && n >= 3 && (i & 1)) len = l0_ * 0.6f;
            if (follow)
                len *= SampleAngularProfile(static_cast<float>(theta + kPiDouble + kHalfPiDouble), profile);
            streaks_.push_back({DirectionOf(theta), len, i == 0 ? 0.0f : 1.0f});
        }
        // Past the window (or where a float stops counting) no step draws, however long the streak.
        across_ = FlareFarthestCorner(cx_, cy_, coverage_.window);
    }

    VoRect DrawArea() const override { return coverage_.window; }
    // Each band walks every streak's steps across its rows: bands of more rows than a part's pixels take.
    int32_t DrawRows() const override { return 16; }
    // A step raises its pixel to its value, which no order of the steps changes: bands of the window's
    // rows walk every streak, each over the steps that can land in its rows.
    void Draw(int32_t y0, int32_t y1) override {
        const int32_t w = canvas_.width, h = canvas_.height;
        const VoRect& window = coverage_.window;
        VoRect mine = VoRect::kEmpty;
        for (const Streak& streak : streaks_) {
            const Direction& d = streak.d;
            const float len = streak.len;
            for (float t = 0.0f; t < hw_ && t < across_ && t + 0.25f != t; t += 0.25f) {
                const float wt = 1.0f - t / hw_;
                const float ax = cx_ + d.px * t, ay = cy_ + d.py * t;
                const float bx = cx_ - d.px * t, by = cy_ - d.py * t;
                const double exit = std::max(FlareLineExit(ax, ay, d.dx, d.dy, window),
                                             FlareLineExit(bx, by, d.dx, d.dy, window));
                // The steps u0, u0 + 1, ... run while below the length, within the exit and counted by the
                // float; each side's steps reach the band's rows only between these, with steps to spare.
                for (int side = 0; side < 2; ++side) {
                    const float sx = side ? bx : ax, sy = side ? by : ay;
                    double from = streak.u0, to = std::min<double>(exit, 16777215.0);
                    if (std::fabs(d.dy) > 1.0e-3f) {
                        const double e0 = (y0 - 2.0 - sy) / d.dy, e1 = (y1 + 2.0 - sy) / d.dy;
                        from = std::max(from, std::floor(std::min(e0, e1)));
                        to = std::min(to, std::ceil(std::max(e0, e1)));
                    }
                    for (double k = from; k <= to; k += 1.0) {
                        const float u = static_cast<float>(k);
                        if (!(u < len)) break;
                        const float wu = 1.0f - u / len;
                        const float x1 = sx + d.dx * u, y1f = sy + d.dy * u;
                        if (!InsidePicture(x1, y1f, w, h)) continue;
                        const int32_t ix = static_cast<int32_t>(x1), iy = static_cast<int32_t>(y1f);
                        if (iy < y0 || iy >= y1 || !coverage_.Holds(ix, iy)) continue;
                        const uint8_t v = TruncToByte(FlareSmoothstep(wt * wu) * 255.0f);
                        uint8_t& p = coverage_.At(ix, iy);
                        if (v > p) p = v;
                        IncludeFlarePixel(mine, ix, iy);
                    }
                }
            }
        }
        // The union of the bands' rectangles is the same in any order.
        const std::lock_guard<std::mutex> lock(written_);
        coverage_.written.Union(mine);
    }
    int32_t Blurs() const override { return 1; }
    void Blur(int32_t) override { BlurFlareWork(coverage_, blur_); }
    void Finish() override {
        VoRect area = coverage_.written;
        area.IntersectWith(coverage_.window);
        LayOver(area);
    }
    void Lay(int32_t y) const override {
        LayRow(
            y, [&](int32_t x, int32_t y) { return uint32_t(coverage_.At(x, y)); },
            [&](int32_t x, int32_t y) {
                const float dist =
                    VoFPoint2d(cx_, cy_).Distance(VoFPoint2d(static_cast<float>(x), static_cast<float>(y)));
                const float k = 256.0f * dist / l0_;
                return k < 255.0f ? TruncToInt32(k) : 255;
            });
    }

private:
    struct Streak {
        Direction d;
        float len, u0;
    };
    float cx_, cy_, hw_, l0_, blur_;
    FlareWork coverage_;
    std::vector<Streak> streaks_;
    double across_ = 0.0;
    std::mutex written_;
};

class RaysPart : public FlarePart {
public:
    // The rays are drawn one after another, as where two meet the later one's index is mixed into the
    // earlier one's.
    RaysPart(const FlareCanvas& canvas, const FlareMask& mask, int32_t left, int32_t top, int32_t right,
             int32_t bottom, VoColorPosList& colours, int32_t width, int32_t count, int32_t distance,
             float offsetChange, float sizeChange, float distanceChange, float softness, bool maskInside,
             bool follow, const float* followed)
        : FlarePart(canvas, mask, maskInside),
          coverRadius((softness + 1.0f) * 0.25f),
          indexRadius(softness * 0.5f + 3.0f) {
        float built[256];
        const float* profile = FollowedProfile(follow, followed, mask, built, left, top, right, bottom);
        BuildFlareRampColours(colours, ramp_);
        const float sc = sizeChange * kPercent, dc = distanceChange * kPercent;
        uint32_t random = 0;

        cx_ = (static_cast<float>(left) + static_cast<float>(right)) * 0.5f;
        cy_ = (static_cast<float>(top) + static_cast<float>(bottom)) * 0.5f;
        const float cx = cx_, cy = cy_;
        const int16_t n = static_cast<int16_t>(std::clamp(count, 0, 32767));
        // Each ray's direction, half width, length and offset first, which give how far the rays reach.
        double extent = 0.0;
        for (int16_t i = 0; i < n; ++i) {
            const double theta = i * (1.0f / static_cast<float>(n)) * kTwoPi + kHalfPiFloat;
            const Direction d = DirectionOf(theta);
            ++random;
            const float rayWidth = static_cast<float>(width) * (1.0f + RandomLatticeValue(random, 0) * sc);
            float len = static_cast<float>(distance);
            if (follow)
                len *= SampleAngularProfile(static_cast<float>(theta + kPiDouble + kHalfPiFloat), profile);
            ++random;
            len *= RandomLatticeValue(random, 0) * dc * 1.5f + 1.0f - dc;
            ++random;
            const float offset = RandomLatticeValue(random, 0) * offsetChange;
            rays_.push_back({d, rayWidth / 2.0f, len, offset});
            // A ray of no width or length (or of values that are not numbers) draws nothing.
            if (rayWidth / 2.0f > 0.0f && len > 0.0f)
                extent = std::max(extent, static_cast<double>(rayWidth / 2.0f) +
                                              std::max(std::fabs(offset), std::fabs(len + offset)) + 2.0);
        }
        // Past the picture both work images matter only as far as their blurs carry them in.
        const int32_t carry = std::max(2 * FlareBlurReach(coverRadius), FlareBlurReach(indexRadius)) + 1;
        const VoRect window = FlareReachWindow(canvas.Needed(carry), cx, cy, extent, carry);
        coverage_ = std::make_unique<FlareWork>(window);
        index_ = std::make_unique<FlareWork>(window);
    }
    // One job draws every ray in order.
    int32_t Jobs() const override { return 1; }
    void Job(int32_t) override {
        const int32_t w = canvas_.width, h = canvas_.height;
        const float cx = cx_, cy = cy_;
        FlareWork &coverage = *coverage_, &index = *index_;
        const VoRect& window = coverage.window;
        for (const Ray& ray : rays_) {
            CheckRenderAbort();
            const Direction& d = ray.d;
            const float half = ray.half, len = ray.len, offset = ray.offset, halfLen = len / 2.0f;
            // Past the window (or where a float stops counting) no step draws, however long the ray.
            const double across = FlareFarthestCorner(cx, cy, window);
            for (float t = 0.0f; t < half && t < across && t + 0.25f != t; t += 0.25f) {
                const float g = 1.0f - FlareSmoothstep(t / half);
                const float ax = cx + d.px * t, ay = cy + d.py * t;
                const float bx = cx - d.px * t, by = cy - d.py * t;
                const double exit = std::max(FlareLineExit(ax, ay, d.dx, d.dy, window),
                                             FlareLineExit(bx, by, d.dx, d.dy, window));
                for (float u = offset; u < len + offset && u <= exit && u + 1.0f != u; u += 1.0f) {
                    const float q = u - offset;
                    const float e = Limit01(std::fabs(q - halfLen) / halfLen);
                    const float v = g * (1.0f - FlareSmoothstep(e));
                    const uint8_t cover = TruncToByte(v * 255.0f);
                    const PxAlphaByte target(TruncToByte(FlareSmoothstep(Limit01(q / len)) * 255.0f));
                    for (int side = 0; side < 2; ++side) {
                        const float x = (side ? bx : ax) + d.dx * u, y = (side ? by : ay) + d.dy * u;
                        if (!InsidePicture(x, y, w, h)) continue;
                        const int32_t ix = static_cast<int32_t>(x), iy = static_cast<int32_t>(y);
                        if (!coverage.Holds(ix, iy)) continue;
                        RaiseTo(coverage, ix, iy, cover);
                        PxAlphaByte old(index.At(ix, iy));
                        old.Lerp(target, v);
                        index.At(ix, iy) = old.value;
                        IncludeFlarePixel(index.written, ix, iy);
                    }
                }
            }
        }
    }
    int32_t Blurs() const override { return 2; }
    void Blur(int32_t i) override {
        if (i == 1) {
            BlurFlareWork(*index_, indexRadius);
            return;
        }
        BlurFlareWork(*coverage_, coverRadius);
        BlurFlareWork(*coverage_, coverRadius);
    }
    void Finish() override {
        VoRect area = coverage_->written;
        area.IntersectWith(coverage_->window);
        LayOver(area);
    }
    void Lay(int32_t y) const override {
        LayRow(
            y, [&](int32_t x, int32_t y) { return uint32_t(coverage_->At(x, y)); },
            [&](int32_t x, int32_t y) { return static_cast<int32_t>(index_->At(x, y)); });
    }

private:
    struct Ray {
        Direction d;
        float half, len, offset;
    };
    const float coverRadius, indexRadius;
    std::vector<Ray> rays_;
    float cx_ = 0.0f, cy_ = 0.0f;
    std::unique_ptr<FlareWork> coverage_, index_;
};

}  // namespace

std::unique_ptr<FlarePart> FlareStreaksPart(const FlareCanvas& canvas, const FlareMask& mask, int32_t left,
                                            int32_t top, int32_t right, int32_t bottom,
                                            VoColorPosList& colours, int32_t width, int32_t count,
                                            int32_t length, float startAngle, float softness,
                                            int32_t alternate, bool maskInside, bool follow,
                                            const float* followed) {
    return std::make_unique<StreaksPart>(canvas, mask, left, top, right, bottom, colours, width, count,
                                         length, startAngle, softness, alternate, maskInside, follow,
                                         followed);
}

std::unique_ptr<FlarePart> FlareRaysPart(const FlareCanvas& canvas, const FlareMask& mask, int32_t left,
                                         int32_t top, int32_t right, int32_t bottom, VoColorPosList& colours,
                                         int32_t width, int32_t count, int32_t distance, float offsetChange,
                                         float sizeChange, float distanceChange, float softness,
                                         bool maskInside, bool follow, const float* followed) {
    return std::make_unique<RaysPart>(canvas, mask, left, top, right, bottom, colours, width, count, distance,
                                      offsetChange, sizeChange, distanceChange, softness, maskInside, follow,
                                      followed);
}

void DrawFlareStreaks(const FlareCanvas& canvas, const FlareMask& mask, int32_t left, int32_t top,
                      int32_t right, int32_t bottom, VoColorPosList& colours, int32_t width, int32_t count,
                      int32_t length, float startAngle, float softness, int32_t alternate, bool maskInside,
                      bool follow, const float* followed) {
    std::vector<std::unique_ptr<FlarePart>> parts;
    parts.push_back(FlareStreaksPart(canvas, mask, left, top, right, bottom, colours, width, count, length,
                                     startAngle, softness, alternate, maskInside, follow, followed));
    LayFlareParts(canvas, parts);
}

void DrawFlareRays(const FlareCanvas& canvas, const FlareMask& mask, int32_t left, int32_t top, int32_t right,
                   int32_t bottom, VoColorPosList& colours, int32_t width, int32_t count, int32_t distance,
                   float offsetChange, float sizeChange, float distanceChange, float softness,
                   bool maskInside, bool follow, const float* followed) {
    std::vector<std::unique_ptr<FlarePart>> parts;
    parts.push_back(FlareRaysPart(canvas, mask, left, top, right, bottom, colours, width, count, distance,
                                  offsetChange, sizeChange, distanceChange, softness, maskInside, follow,
                                  followed));
    LayFlareParts(canvas, parts);
}
