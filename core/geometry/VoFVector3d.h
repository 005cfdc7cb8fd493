// Single-precision three-component vector, with the few operations the spot lights build their cones
// and their light frames from.
#pragma once

#include <cmath>

struct VoFVector3d {
    float x = 0;
    float y = 0;
    float z = 0;

    VoFVector3d() = default;
    VoFVector3d(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    void Assign(const VoFVector3d& v) { *this = v; }
    void Add(VoFVector3d& out, const VoFVector3d& v) const { out = {x + v.x, y + v.y, z + v.z}; }
    void Subtract(VoFVector3d& out, const VoFVector3d& v) const { out = {x - v.x, y - v.y, z - v.z}; }
    void Scale(VoFVector3d& out, float k) const { out = {x * k, y * k, z * k}; }
    float Dot(const VoFVector3d& v) const { return x * v.x + y * v.y + z * v.z; }
    void Cross(VoFVector3d& out, const VoFVector3d& v) const {
        out = {y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x};
    }
    // Callers pass a non-zero vector.
    void Normalize() {
        float k = 1.0f / std::sqrt(x * x + y * y + z * z);
        x *= k;
        y *= k;
        z *= k;
    }
    // This vector turned about the axis k by the angle (Rodrigues' form, in single precision); k is
    // normalised first.
    VoFVector3d RotatedAbout(VoFVector3d k, float angle) const {
        k.Normalize();
        VoFVector3d p, d, kv, a, b, r;
        k.Scale(p, k.Dot(*this));
        Subtract(d, p);
        k.Cross(kv, *this);
        d.Scale(a, std::cos(angle));
        kv.Scale(b, std::sin(angle));
        p.Add(r, a);
        r.Add(r, b);
        return r;
    }
};
