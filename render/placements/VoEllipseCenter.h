// The double ellipse that the ellipse-centre tool edits: an outer ellipse (centre, radii, rotation) and
// an inner one with its own centre, radii and rotation that lies inside it, an inner-size fraction and
// the effect's data for the pair; the list of them an effect keeps, and the payload that lends the list.
#pragma once

#include <cstdint>
#include <vector>

#include "core/actions/VoActionData.h"
#include "core/geometry/VoDPoint2d.h"
#include "core/streaming/VoAuxiliaryData.h"
#include "core/streaming/members/VoMemberTemplates.h"
#include "render/placements/VoEllipse2d.h"

class VoEllipseCenter : public VoSleekStreaming {
public:
    VO_CLASS_NAME("VoEllipseCenter")

    // Radii may be negative (the axis end then lies across the centre); a radius is never taken nearer
    // 0 than this, sign kept, so the scaled frames stay finite.
    static constexpr double kRadiusGuard = 1e-4;

    VoEllipseCenter() = default;
    // Every value and a clone of the source's data (null stays null).
    VoEllipseCenter(const VoEllipseCenter& other);
    VoEllipseCenter& operator=(const VoEllipseCenter& other);
    ~VoEllipseCenter() override = default;

    // The cached frames of both ellipses from the values.
    void UpdateGeometry();

    // Outer frame: local (scaled by the radii) to document pixels and back.
    VoDPoint2d OuterToWorld(VoDPoint2d p, bool scaled) const;
    VoDPoint2d OuterToLocal(VoDPoint2d q, bool scaled) const;
    // 1 on the outer outline.
    double NormalizedDistance(const VoDPoint2d& q) const;
    // 0 local (-1, 0), 1 (0, -1), 2 (1, 0), 3 (0, 1), scaled.
    VoDPoint2d OuterAxisPoint(int i) const;
    // Local x = +1 for odd i, local y = +1 below 2.
    VoDPoint2d OuterCorner(int i) const;
    VoDPoint2d OuterPointAtAngle(double a) const;
    // (cos, sin) of the rotation and the perpendicular.
    VoDPoint2d OuterUnitX() const { return outer_.UnitX(); }
    VoDPoint2d OuterUnitY() const { return outer_.UnitY(); }

    VoDPoint2d InnerToWorld(VoDPoint2d p, bool scaled) const;
    VoDPoint2d InnerToLocal(VoDPoint2d q, bool scaled) const;
    VoDPoint2d InnerAxisPoint(int i) const;
    VoDPoint2d InnerPointAtAngle(double a) const;
    VoDPoint2d InnerUnitX() const { return inner_.UnitX(); }
    VoDPoint2d InnerUnitY() const { return inner_.UnitY(); }

    VoAuxiliaryData* GetAuxData() const { return AuxData.Get().Get(); }

    // Declared in streaming order.
    VoStreamingArrayTemplate<VoDPoint2d> Center{this, "Center", VoDPoint2d(0, 0)};
    VoStreamingArrayTemplate<VoDPoint2d> Radii{this, "Radii", VoDPoint2d(1, 1)};
    VoMemberTemplate<double> Rotation{this, "Rotation", 0.0};
    VoMemberTemplate<double> Inner{this, "Inner", 0.0};
    VoStreamingArrayTemplate<VoDPoint2d> InnerCenter{this, "InnerCenter", VoDPoint2d(0, 0)};
    VoStreamingArrayTemplate<VoDPoint2d> InnerRadii{this, "InnerRadii", VoDPoint2d(1, 1)};
    VoMemberTemplate<double> InnerRotation{this, "InnerRotation", 0.0};
    VoStreamingSmartPtr<VoAuxiliaryData> AuxData{this, "AuxData"};

private:
    void CopyValues(const VoEllipseCenter& other);

    // The two ellipses' frames, caches only.
    VoEllipse2d outer_;
    VoEllipse2d inner_;
};

// The effect's items and its selected index (-1 none). Erasing moves the later items down.
class VoEllipseCenterList : public std::vector<VoEllipseCenter> {
public:
    int32_t selected = -1;

    VoEllipseCenter* Selected() {
        return selected >= 0 && selected < static_cast<int32_t>(size())
                   ? &(*this)[static_cast<size_t>(selected)]
                   : nullptr;
    }
    void Insert(const VoEllipseCenter& item) { push_back(item); }
    void Erase(size_t index) {
        if (index < size()) erase(begin() + static_cast<std::ptrdiff_t>(index));
    }
};

// Lends the effect's list to the tool; the list stays the effect's.
class VoEllipsesCenterActionData : public VoActionData {
public:
    explicit VoEllipsesCenterActionData(VoEllipseCenterList* list = nullptr, bool update = true)
        : VoActionData(update), list_(list) {}
    virtual VoEllipseCenterList* GetEllipses() const { return list_; }

private:
    VoEllipseCenterList* list_;
};
