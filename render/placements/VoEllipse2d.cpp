#include "render/placements/VoEllipse2d.h"

#include <algorithm>
#include <iterator>

namespace {
constexpr double kTwoPi = 6.283185307179586;
constexpr double kBoundsStep = 0.005;
constexpr double kRadiusGuard = 1e-4;
}  // namespace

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
    if (this == &other) return *this;
    CopyValues(other);
    AuxData.Set(other.AuxData.Get());
    other.AuxData.Set(VoSmartPtr<VoAuxiliaryData>());
    return *this;
}

VoEllipse2d::~VoEllipse2d() {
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
    cosNeg_ = std::cos(-r);
    sinNeg_ = std::sin(-r);
    // A zero radius (an axis end dragged onto the centre) keeps a finite reciprocal; the stored radius
    // stays as it is.
    inverseRadii_ = VoDPoint2d(1.0 / AwayFromZero(Radii.Get().x, kRadiusGuard),
                               1.0 / AwayFromZero(Radii.Get().y, kRadiusGuard));
    static const VoDPoint2d kUnitEnds[4] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}};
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
    UpdateGeometry();
    min = max = PointAtAngle(0);
    // Stepping by a multiple of the counter keeps the 1,257 samples free of accumulated error.
    for (int i = 0;; ++i) {
        const double t = i * kBoundsStep;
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
    if (position < size()) erase(begin() + static_cast<std::ptrdiff_t>(position));
}

void VoEllipseList::Insert(size_t position, size_t count, const VoEllipse2d& record) {
    if (position > size()) position = size();
    // Copies first, each cloning the data; the vector then only moves records, and data moves with them.
    std::vector<VoEllipse2d> copies;
    copies.reserve(count);
    for (size_t i = 0; i < count; ++i)
        copies.push_back(record);
    insert(begin() + static_cast<std::ptrdiff_t>(position), std::make_move_iterator(copies.begin()),
           std::make_move_iterator(copies.end()));
}
