// The mask, labels and regions of each flare ellipse from the last render, for the next. A flare moved by
// whole pixels and otherwise as it was has the same ones at its new place: its mask is made from each
// pixel's offset from the centre, which stays the same to the last bit when the centre moved by exactly
// those pixels. So a drag step or a slider step takes them as they are, and the outlines drawn from them.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "core/geometry/VoPoint.h"
#include "core/geometry/VoRect.h"
#include "document/render/VoRenderRequest.h"
#include "effects/flare/FlareRegion.h"
#include "render/placements/VoEllipse2d.h"

class VoFlareEllipseShapes {
public:
    // What an ellipse's search gives: its mask and labels over its area (their pixel (0, 0) at the area's
    // top-left), and the regions and seeds found, in the mask's pixels; and the regions as the last
    // render drew them, for their outlines (empty until one did).
    struct Shape {
        VoImagePtr mask, labels;
        std::vector<VoRect> rects;
        std::vector<VoPoint> seeds;
        std::vector<FlareRegion> drawn;
    };
    // Ellipse index's shape when the one kept was made from the same ellipse moved by whole pixels, with
    // bounds and area moved alike, and the same search settings; else null.
    Shape* Find(size_t index, const VoEllipse2d& ellipse, const VoRect& bounds, const VoRect& area,
                const std::vector<double>& settings);
    // Keeps the shape made for ellipse index from these; it stays until the next Keep of that index.
    Shape& Keep(size_t index, const VoEllipse2d& ellipse, const VoRect& bounds, const VoRect& area,
                const std::vector<double>& settings, Shape shape);
    // No more ellipses than count are kept.
    void KeepAtMost(size_t count);

private:
    struct Made {
        VoDPoint2d center, radii;
        double rotation = 0.0, inner = 0.0;
        VoRect bounds, area;
        std::vector<double> settings;
        Shape shape;
        bool held = false;
    };
    std::vector<Made> kept_;
};

namespace flare_shapes {

// Whether a + b is s exactly, not only once rounded.
inline bool ExactSum(double a, double b, double s) {
    if (a + b != s) return false;
    const double bb = s - a;
    return (a - (s - bb)) + (b - bb) == 0.0;
}

inline VoRect Moved(const VoRect& r, const VoPoint& by) {
    return VoRect(r.left + by.x, r.top + by.y, r.right + by.x, r.bottom + by.y);
}

}  // namespace flare_shapes

inline VoFlareEllipseShapes::Shape* VoFlareEllipseShapes::Find(size_t index, const VoEllipse2d& ellipse,
                                                               const VoRect& bounds, const VoRect& area,
                                                               const std::vector<double>& settings) {
    if (index >= kept_.size() || !kept_[index].held) return nullptr;
    Made& made = kept_[index];
    const VoPoint by(area.left - made.area.left, area.top - made.area.top);
    const VoDPoint2d center = ellipse.Center.Get();
    if (flare_shapes::Moved(made.area, by) != area || flare_shapes::Moved(made.bounds, by) != bounds ||
        !flare_shapes::ExactSum(made.center.x, by.x, center.x) ||
        !flare_shapes::ExactSum(made.center.y, by.y, center.y) || made.radii.x != ellipse.Radii.Get().x ||
        made.radii.y != ellipse.Radii.Get().y || made.rotation != ellipse.Rotation.Get() ||
        made.inner != ellipse.Inner.Get() || made.settings != settings)
        return nullptr;
    made.center = center;
    made.bounds = bounds;
    made.area = area;
    return &made.shape;
}

inline VoFlareEllipseShapes::Shape& VoFlareEllipseShapes::Keep(size_t index, const VoEllipse2d& ellipse,
                                                               const VoRect& bounds, const VoRect& area,
                                                               const std::vector<double>& settings,
                                                               Shape shape) {
    if (index >= kept_.size()) kept_.resize(index + 1);
    Made& made = kept_[index];
    made.center = ellipse.Center.Get();
    made.radii = ellipse.Radii.Get();
    made.rotation = ellipse.Rotation.Get();
    made.inner = ellipse.Inner.Get();
    made.bounds = bounds;
    made.area = area;
    made.settings = settings;
    made.shape = std::move(shape);
    made.held = true;
    return made.shape;
}

inline void VoFlareEllipseShapes::KeepAtMost(size_t count) {
    if (kept_.size() > count) kept_.resize(count);
}
