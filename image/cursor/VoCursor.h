// The data part of a mouse cursor: its name, four-character id and image, and whether the platform
// cursor made from the image must be built again. Brushes draw their outline into a cursor image here;
// the view toolkit, which knows the skins and the platform, turns it into the platform cursor through
// the builder it registers. Without a builder, Apply does nothing (tests, the host-mode re-apply).
#pragma once

#include <cstdint>

#include "core/VoTypes.h"
#include "platform/CP_M_ReferenceCounted.h"
#include "platform/VoSmartPtr.h"

class VoImage;
class VoCursor;

// Builds the platform cursor from a cursor's image and makes it current; registered by the toolkit,
// which also looks cursor tiles up in the skin.
class VoCursorBuilder {
public:
    virtual ~VoCursorBuilder() = default;
    virtual void Apply(VoCursor& cursor) = 0;
    // Takes the image of the tile of that id from the skin; false when there is no such tile (or skin).
    virtual bool Load(VoCursor&, VoID) { return false; }
    // Makes the cursor that was current before the cursor's last Apply current again.
    virtual void RestorePrevious(VoCursor&) {}
};

// The builder is not owned; null removes it.
void SetCursorBuilder(VoCursorBuilder* builder);
VoCursorBuilder* GetCursorBuilder();

// The largest cursor the platform shows, in pixels on each side (128 here). Tests may override it;
// 0 restores the platform's figure.
int32_t MaxCursorSize();
void SetMaxCursorSizeOverride(int32_t size);

class VoCursor : public CP_M_ReferenceCounted {
public:
    // A cursor of id 0 is made from its image, never looked up in the skin. Ids other than 0, 'HAIR' and
    // 'CURS' are looked up at once.
    explicit VoCursor(const VoString& name = VoString(), VoID id = 0);
    // Copies are CopyFrom copies.
    VoCursor(const VoCursor& other);
    VoCursor& operator=(const VoCursor& other);
    ~VoCursor() override;

    const VoString& GetName() const { return name_; }
    VoID GetID() const { return id_; }
    // Id 0: the cursor is built from its image, so there is nothing to look up.
    void SetCursorID(VoID id);
    // SetCursorID, then for any id but 0 Load.
    void SetID(VoID id);
    // Takes the image of the tile of that id (0: the cursor's own) from the skin and flags the platform
    // cursor for rebuilding; false when the skin is empty or has no such tile (the image then stays).
    bool Load(VoID id);
    // The image, looked up in the skin the first time it is asked for.
    VoSmartPtr<VoImage> FetchImage();

    // Shares the image (adds a reference, releases the old one) and flags the platform cursor for
    // rebuilding.
    void SetImage(VoImage* image);
    VoImage* GetImage() const { return image_.Get(); }

    bool IsFetched() const { return fetched_; }
    void SetFetched(bool fetched) { fetched_ = fetched; }
    bool NeedsRebuild() const { return rebuild_; }
    void SetNeedsRebuild(bool rebuild) { rebuild_ = rebuild; }

    // The platform cursor the builder made from the image; shared by copies, released with the last.
    CP_M_ReferenceCounted* GetPlatformCursor() const { return platform_.Get(); }
    void SetPlatformCursor(CP_M_ReferenceCounted* cursor) { platform_ = cursor; }

    // Copies the name, id, flags, image and platform cursor (both shared).
    void CopyFrom(const VoCursor& other);
    // Makes the cursor current through the registered builder.
    void Apply();
    // Makes the cursor that was current before the last Apply current again.
    void RestorePrevious();
    // Lets go of the platform cursor (destroyed with its last holder).
    void DestroyHandle() { platform_ = nullptr; }

private:
    VoString name_;
    VoID id_ = 0;
    bool fetched_ = false;
    bool rebuild_ = true;
    VoSmartPtr<VoImage> image_;
    VoSmartPtr<CP_M_ReferenceCounted> platform_;
};
