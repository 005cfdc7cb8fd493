// The rotated ellipse that effects place on the picture (centre, radii, rotation, inner size, selection
// and the effect's own data for it), and the list of them that effect layers stream as "Ellipses".
// Renderers call NormalizedDistance once per pixel, so it uses only the cached geometry.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "core/geometry/VoDPoint2d.h"
#include "core/geometry/VoScalingMode.h"
#include "core/streaming/VoAuxiliaryData.h"
#include "core/streaming/members/VoBlockMemberTemplates.h"
#include "render/placements/VoListSelection.h"

class VoEllipse2d : public VoSleekStreaming {
public:
    VO_CLASS_NAME("VoEllipse2d")

    VoEllipse2d() = default;
    // The values and a clone of the source's data; the cache is not copied.
    VoEllipse2d(const VoEllipse2d& other);
    // Centre and radii whole, the other values; the data stays as it was.
    VoEllipse2d& operator=(const VoEllipse2d& other);
    // List moves: the values, and the data goes with its record (none when the source has none).
    VoEllipse2d(VoEllipse2d&& other) noexcept;
    VoEllipse2d& operator=(VoEllipse2d&& other) noexcept;
    ~VoEllipse2d() override;

    // Values as operator= copies them; when the source has data, the destination gets a copy made by
    // it, otherwise it keeps its own.
    VoEllipse2d& Assign(const VoEllipse2d& other);

    // Recomputes the cached trigonometry, reciprocals, axis ends and axis vectors.
    void UpdateGeometry();

    // 0 at the centre, 1 on the outline. A zero radius divides by 1e-4 instead: points off the flat
    // axis lie far outside, and the distance stays finite.
    double NormalizedDistance(const VoDPoint2d& p) const {
        VoDPoint2d q = p;
        DocumentToLocal(q, true);
        const double d = std::sqrt(q.x * q.x + q.y * q.y);
        return std::isnan(d) ? std::numeric_limits<double>::infinity() : d;
    }
    // NormalizedDistance of the pixels (x0 + i, y), i < n, into out: its operations (so its values), a
    // row at a time in vector lanes, for masks that take every pixel's distance.
    void NormalizedDistanceRow(int32_t x0, int32_t y, int32_t n, double* out) const;
    // Each of the n distances d made (d - inner) / (1 - inner), raised to 0 when below (not a number
    // stays so): the fall from an inner size to the outline, in place, in vector lanes.
    static void InnerFallRow(double inner, int32_t n, double* d);
    // False for a flat ellipse (a radius of exactly 0), which covers no pixel: renderers take every
    // point as outside it rather than the guarded distance.
    bool HasArea() const { return Radii.Get().x != 0.0 && Radii.Get().y != 0.0; }
    void LocalToDocument(VoDPoint2d& p, bool scale) const {
        if (scale) {
            p.x *= Radii.Get().x;
            p.y *= Radii.Get().y;
        }
        if (Rotation.Get() != 0.0) {
            const double c = cosNeg_, s = sinNeg_;
            p = VoDPoint2d(p.x * c + p.y * s, p.y * c - p.x * s);
        }
        p.x += Center.Get().x;
        p.y += Center.Get().y;
    }
    void DocumentToLocal(VoDPoint2d& p, bool scale) const {
        p.x -= Center.Get().x;
        p.y -= Center.Get().y;
        if (Rotation.Get() != 0.0) {
            const double c = cos_, s = sin_;
            p = VoDPoint2d(p.x * c + p.y * s, p.y * c - p.x * s);
        }
        if (scale) {
            p.x *= inverseRadii_.x;
            p.y *= inverseRadii_.y;
        }
    }

    // 0 = local (-1, 0), 1 = (0, -1), 2 = (1, 0), 3 = (0, 1), from the cache.
    VoDPoint2d GetAxisEnd(int index) const { return axisEnds_[index & 3]; }
    // Local x = +1 when bit 0 is set, else -1; local y = +1 below index 2, else -1.
    VoDPoint2d GetCorner(int index) const;
    VoDPoint2d PointAtAngle(double angle) const;
    // The outline's extent, sampled every 0.005 radians.
    void GetBounds(VoDPoint2d& min, VoDPoint2d& max);
    // Unit vectors of the local y and x axes, from the cache.
    VoDPoint2d UnitY() const { return unitY_; }
    VoDPoint2d UnitX() const { return unitX_; }

    // Centre and radii from an old to a new layer size.
    void Rescale(const VoDPoint2d& newSize, const VoDPoint2d& oldSize, VoScalingMode mode);

    VoAuxiliaryData* GetAuxData() const { return AuxData.Get().Get(); }
    // Takes a reference of its own.
    void SetAuxData(VoAuxiliaryData* data);
    bool IsSelected() const { return Selected.Get(); }
    void SetSelected(bool on) { Selected.Set(on); }

    // Declared in streaming order: the members register as they are built.
    VoStreamingArrayTemplate<VoDPoint2d> Center{this, "Center", VoDPoint2d(0, 0)};
    VoStreamingArrayTemplate<VoDPoint2d> Radii{this, "Radii", VoDPoint2d(1, 1)};
    VoMemberTemplate<double> Rotation{this, "Rotation", 0.0};
    VoMemberTemplate<double> Inner{this, "Inner", 0.0};
    VoMemberTemplate<bool> Selected{this, "Selected", false};
    VoStreamingSmartPtr<VoAuxiliaryData> AuxData{this, "AuxData"};

private:
    void CopyValues(const VoEllipse2d& other);

    double cos_ = 1, sin_ = 0, cosNeg_ = 1, sinNeg_ = 0;
    VoDPoint2d inverseRadii_{1, 1};
    VoDPoint2d axisEnds_[4];
    VoDPoint2d unitY_{0, 1};
    VoDPoint2d unitX_{1, 0};
};

class VoEllipseList : public std::vector<VoEllipse2d> {
public:
    // Selection indexes are 16-bit; a list read from a stream takes no more records than this.
    static constexpr size_t kMaxRecords = kMaxListedShapes;

    using std::vector<VoEllipse2d>::vector;
    VoEllipseList() = default;
    VoEllipseList(const VoEllipseList& other) = default;
    VoEllipseList(VoEllipseList&&) noexcept = default;
    VoEllipseList& operator=(VoEllipseList&&) noexcept = default;
    // As many records as the source: existing ones assigned (VoEllipse2d::Assign), surplus ones
    // destroyed, missing ones copy-constructed.
    VoEllipseList& operator=(const VoEllipseList& other);

    // The first selected record; with none selected the first one becomes selected. 0 when empty.
    int SelectedIndex();
    // Exactly the record at index selected; an index out of range leaves none selected.
    void SetSelectedIndex(int index);
    // The record at SelectedIndex, or null for an empty list.
    VoEllipse2d* GetSelected();
    // Every record, then its data when it has some.
    void Rescale(const VoDPoint2d& newSize, const VoDPoint2d& oldSize, VoScalingMode mode);
    // Destroys the records last first.
    void Clear();
    // Nothing for a position out of range.
    void Erase(size_t position);
    // count copies of record before position (the end when past it), each with its own data.
    void Insert(size_t position, size_t count, const VoEllipse2d& record);
};

using VoEllipseListMember = VoStreamingStructList<VoEllipseList, VoEllipse2d>;
