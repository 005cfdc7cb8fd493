/*
 * Keeps a cursor's state and hands skin lookups and showing to one builder held in a file-level
 * pointer. Without a builder, lookups return false and applying or restoring does nothing. An
 * image is looked up at most once by FetchImage, while SetImage marks the platform cursor as out
 * of date.
 */
#include "image/cursor/VoCursor.h"

#include "image/core/VoImage.h"

namespace {
// The platform's largest cursor: 128 pixels on every system this runs on.
constexpr int32_t kPlatformMaxCursorSize = 128;

VoCursorBuilder* gBuilder = nullptr;
int32_t gMaxCursorSizeOverride = 0;
}  // namespace

void SetCursorBuilder(VoCursorBuilder* builder) {
    gBuilder = builder;
}

VoCursorBuilder* GetCursorBuilder() {
    return gBuilder;
}

int32_t MaxCursorSize() {
    return gMaxCursorSizeOverride > 0 ? gMaxCursorSizeOverride : kPlatformMaxCursorSize;
}

// Negative sizes are stored as 0, which means no override.
void SetMaxCursorSizeOverride(int32_t size) {
    gMaxCursorSizeOverride = size > 0 ? size : 0;
}

// An id of 0 counts as fetched from the start; 'HAIR' and 'CURS' wait for FetchImage.
VoCursor::VoCursor(const VoString& name, VoID id) : name_(name), id_(id), fetched_(id == 0) {
    if (id != 0 && id != FourCC("HAIR") && id != FourCC("CURS")) Load(id);
}

VoCursor::VoCursor(const VoCursor& other) : CP_M_ReferenceCounted() {
    CopyFrom(other);
}

VoCursor& VoCursor::operator=(const VoCursor& other) {
    CopyFrom(other);
    return *this;
}

VoCursor::~VoCursor() = default;

void VoCursor::SetCursorID(VoID id) {
    id_ = id;
    if (id == 0) fetched_ = true;
}

void VoCursor::SetID(VoID id) {
    SetCursorID(id);
    if (id != 0) Load(id);
}

bool VoCursor::Load(VoID id) {
    return gBuilder && gBuilder->Load(*this, id ? id : id_);
}

VoSmartPtr<VoImage> VoCursor::FetchImage() {
    if (!fetched_) {
        Load(0);
        // Set even when the lookup failed, so a missing tile is not searched for on each call.
        fetched_ = true;
    }
    return image_;
}

void VoCursor::SetImage(VoImage* image) {
    image_ = image;
    rebuild_ = true;
}

void VoCursor::CopyFrom(const VoCursor& other) {
    if (this == &other) return;
    name_ = other.name_;
    id_ = other.id_;
    fetched_ = other.fetched_;
    // Copied along with platform_, so a copy of an up-to-date cursor shares the built one without
    // a rebuild.
    rebuild_ = other.rebuild_;
    image_ = other.image_;
    platform_ = other.platform_;
}

void VoCursor::Apply() {
    if (gBuilder) gBuilder->Apply(*this);
}

void VoCursor::RestorePrevious() {
    if (gBuilder) gBuilder->RestorePrevious(*this);
}
