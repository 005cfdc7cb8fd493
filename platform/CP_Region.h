// A region over an OS region handle; every region of the platform layer is a rectangle.
#pragma once

#include <cstdint>

#include "os/OsTypes.h"
#include "platform/CP_Rect.h"

// The object owns its handle, so GetHandle only lends it: a caller that deletes it, or passes it
// to an OS call that takes ownership, would leave region_ dangling.
class CP_Region {
public:
    CP_Region();
    CP_Region(int16_t left, int16_t top, int16_t right, int16_t bottom);
    explicit CP_Region(const CP_Rect& rect);
    CP_Region(const CP_Region& other);
    CP_Region& operator=(const CP_Region& other);
    virtual ~CP_Region();

    void SetRect(int16_t left, int16_t top, int16_t right, int16_t bottom);
    void SetRect(const CP_Rect& rect) { SetRect(rect.left, rect.top, rect.right, rect.bottom); }
    void Intersect(const CP_Region& other);
    void CopyFrom(const CP_Region& other);
    CP_Rect GetBounds() const;
    int16_t GetHeight() const;
    int16_t GetWidth() const;
    os::HRGN GetHandle() const { return region_; }

    // Both return shared constant objects; copy one to get a region that can be changed.
    static const CP_Region& Empty();
    static const CP_Region& Max();

private:
    os::HRGN region_;
};
