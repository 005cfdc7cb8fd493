/*
 * Copies and rescales a path together with its auxiliary record. Each stroke needs a record of its
 * own, because Rescale changes points and record in step.
 */
#include "render/brush/VoStreamablePenStroke.h"

#include "core/registry/ClassRegistry.h"

VO_REGISTER_CLASS(VoStreamablePenStroke);

VoStreamablePenStroke::VoStreamablePenStroke(const VoStreamablePenStroke& other) : VoSleekStreaming() {
    CopyValuesFrom(other);
}

VoStreamablePenStroke& VoStreamablePenStroke::operator=(const VoStreamablePenStroke& other) {
    if (this != &other) CopyValuesFrom(other);
    return *this;
}

void VoStreamablePenStroke::CopyValuesFrom(const VoStreamablePenStroke& o) {
    Points.Get() = o.Points.Get();
    ID.Set(o.ID.Get());
    VoSmartPtr<VoAuxiliaryData> aux;
    // Were the record shared, rescaling a stroke and its copy would scale it twice. Without a
    // source record aux stays null, which also clears the one the target held.
    if (o.AuxData.Get()) o.AuxData.Get()->Clone(aux);
    AuxData.Set(aux);
}

void VoStreamablePenStroke::SetPoints(const std::vector<VoPoint>& points) {
    Points.Get() = VoDPoint2dList::ConstructFromPoints(points);
}

void VoStreamablePenStroke::Rescale(const VoDPoint2d& newSize, const VoDPoint2d& oldSize, uint8_t mode) {
    for (VoDPoint2d& p : Points.Get())
        p.ScaleToFit(newSize, oldSize, static_cast<char>(mode));
    // The record is optional; a stroke without one has only its points rescaled.
    if (const VoSmartPtr<VoAuxiliaryData>& aux = AuxData.Get()) aux->Rescale(newSize, oldSize, mode);
}

void VoStreamablePenStrokes::Rescale(const VoDPoint2d& newSize, const VoDPoint2d& oldSize, uint8_t mode) {
    for (VoStreamablePenStroke& stroke : *this)
        stroke.Rescale(newSize, oldSize, mode);
}
