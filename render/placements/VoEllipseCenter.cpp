/*
 * Keeps two cached ellipse frames, outer_ and inner_, in step with the streamed members and
 * answers its point and distance queries from those frames alone. The copy operations bring over
 * the values and a clone of the auxiliary data, then rebuild the frames. Code that changes a
 * public member directly must call UpdateGeometry before asking for points, because the
 * conversions do not look at the members themselves.
 */
#include "render/placements/VoEllipseCenter.h"

// The base is default-constructed, so the members register with this record and not with the
// source.
VoEllipseCenter::VoEllipseCenter(const VoEllipseCenter& other) : VoSleekStreaming() {
    CopyValues(other);
    if (other.GetAuxData()) {
        VoSmartPtr<VoAuxiliaryData> clone;
        other.GetAuxData()->Clone(clone);
        AuxData.Set(clone);
    }
    UpdateGeometry();
}

VoEllipseCenter& VoEllipseCenter::operator=(const VoEllipseCenter& other) {
    if (this == &other) return *this;
    CopyValues(other);
    // With no source data the clone stays null, and setting it drops the data held here before.
    VoSmartPtr<VoAuxiliaryData> clone;
    if (other.GetAuxData()) other.GetAuxData()->Clone(clone);
    AuxData.Set(clone);
    UpdateGeometry();
    return *this;
}

void VoEllipseCenter::CopyValues(const VoEllipseCenter& other) {
    Center = other.Center;
    Radii = other.Radii;
    Rotation.Set(other.Rotation.Get());
    Inner.Set(other.Inner.Get());
    InnerCenter = other.InnerCenter;
    InnerRadii = other.InnerRadii;
    InnerRotation.Set(other.InnerRotation.Get());
}

// Each frame needs its three values in place before its own update derives the cache from them.
// Inner feeds neither frame.
void VoEllipseCenter::UpdateGeometry() {
    outer_.Center.Set(Center.Get());
    outer_.Radii.Set(Radii.Get());
    outer_.Rotation.Set(Rotation.Get());
    outer_.UpdateGeometry();
    inner_.Center.Set(InnerCenter.Get());
    inner_.Radii.Set(InnerRadii.Get());
    inner_.Rotation.Set(InnerRotation.Get());
    inner_.UpdateGeometry();
}

VoDPoint2d VoEllipseCenter::OuterToWorld(VoDPoint2d p, bool scaled) const {
    outer_.LocalToDocument(p, scaled);
    return p;
}

VoDPoint2d VoEllipseCenter::OuterToLocal(VoDPoint2d q, bool scaled) const {
    outer_.DocumentToLocal(q, scaled);
    return q;
}

double VoEllipseCenter::NormalizedDistance(const VoDPoint2d& q) const {
    return outer_.NormalizedDistance(q);
}

VoDPoint2d VoEllipseCenter::OuterAxisPoint(int i) const {
    return outer_.GetAxisEnd(i);
}

VoDPoint2d VoEllipseCenter::OuterCorner(int i) const {
    return outer_.GetCorner(i);
}

VoDPoint2d VoEllipseCenter::OuterPointAtAngle(double a) const {
    return outer_.PointAtAngle(a);
}

VoDPoint2d VoEllipseCenter::InnerToWorld(VoDPoint2d p, bool scaled) const {
    inner_.LocalToDocument(p, scaled);
    return p;
}

VoDPoint2d VoEllipseCenter::InnerToLocal(VoDPoint2d q, bool scaled) const {
    inner_.DocumentToLocal(q, scaled);
    return q;
}

VoDPoint2d VoEllipseCenter::InnerAxisPoint(int i) const {
    return inner_.GetAxisEnd(i);
}

VoDPoint2d VoEllipseCenter::InnerPointAtAngle(double a) const {
    return inner_.PointAtAngle(a);
}
