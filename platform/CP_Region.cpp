/*
 * Wraps one OS region per object. The constructors first create an empty region, and SetRect,
 * CopyFrom and Intersect then change it in place, so the handle stays the same until the
 * destructor deletes it. Copying therefore duplicates the area and not the handle. Bounds and
 * sizes are read back from the OS on each call.
 */
#include "platform/CP_Region.h"

#include "os/Gdi.h"

CP_Region::CP_Region() : region_(os::CreateRectRgn(0, 0, 0, 0)) {}

// Delegates first because SetRectRgn needs an existing region to change.
CP_Region::CP_Region(int16_t left, int16_t top, int16_t right, int16_t bottom) : CP_Region() {
    SetRect(left, top, right, bottom);
}

CP_Region::CP_Region(const CP_Rect& rect) : CP_Region(rect.left, rect.top, rect.right, rect.bottom) {}

CP_Region::CP_Region(const CP_Region& other) : CP_Region() {
    CopyFrom(other);
}

CP_Region& CP_Region::operator=(const CP_Region& other) {
    if (this != &other) CopyFrom(other);
    return *this;
}

CP_Region::~CP_Region() {
    os::DeleteObject(region_);
}

void CP_Region::SetRect(int16_t left, int16_t top, int16_t right, int16_t bottom) {
    os::SetRectRgn(region_, left, top, right, bottom);
}

void CP_Region::Intersect(const CP_Region& other) {
    os::CombineRgn(region_, region_, other.region_, os::RGN_AND);
}

void CP_Region::CopyFrom(const CP_Region& other) {
    os::CombineRgn(region_, other.region_, nullptr, os::RGN_COPY);
}

CP_Rect CP_Region::GetBounds() const {
    os::RECT r;
    os::GetRgnBox(region_, &r);
    return CP_Rect(r);
}

int16_t CP_Region::GetHeight() const {
    CP_Rect r = GetBounds();
    return static_cast<int16_t>(r.bottom - r.top);
}

int16_t CP_Region::GetWidth() const {
    CP_Rect r = GetBounds();
    return static_cast<int16_t>(r.right - r.left);
}

const CP_Region& CP_Region::Empty() {
    static const CP_Region empty;
    return empty;
}

// Spans the whole int16_t range and is built on the first call.
const CP_Region& CP_Region::Max() {
    static const CP_Region max(-32768, -32768, 32767, 32767);
    return max;
}
