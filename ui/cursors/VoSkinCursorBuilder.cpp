/*
 * Builds monochrome platform cursors from skin images and makes them current. Load gives a cursor
 * a tile's image and marks it stale; Apply builds the handle when it is absent or stale, sets it
 * and records the cursor it replaced, which RestorePrevious later puts back. Handle and record sit
 * in one reference-counted object attached to the cursor, so copies share both, and before the
 * first build there is nothing to restore.
 */
#include "ui/cursors/VoSkinCursorBuilder.h"

#include "core/init/ModuleInit.h"
#include "image/core/VoTypedImage.h"
#include "os/Input.h"
#include "ui/skins/VoSkin.h"

namespace {

// The platform cursor of a cursor (shared by its copies), destroyed with its last holder, and the cursor
// that was current before it was last made current.
class VoPlatformCursor : public CP_M_ReferenceCounted {
public:
    explicit VoPlatformCursor(os::HCURSOR handle) : handle(handle) {}
    ~VoPlatformCursor() override {
        if (handle) os::DestroyCursor(handle);
    }
    os::HCURSOR handle = nullptr;
    // Not owned: the destructor destroys only the handle above.
    os::HCURSOR previous = nullptr;
};

VoPlatformCursor* PlatformOf(const VoCursor& cursor) {
    return dynamic_cast<VoPlatformCursor*>(cursor.GetPlatformCursor());
}

const PxRgba64 kOne(65535, 65535, 65535, 65535);
const PxRgba64 kZero(0, 0, 0, 65535);

os::HCURSOR MakeCursor(int32_t hotX, int32_t hotY, const VoImage& andMask, const VoImage& xorMask) {
    // One-bit rows of 32, 64 or 128 pixels are whole words, as the platform wants them.
    const auto andBits = andMask.ExportBuffer32(), xorBits = xorMask.ExportBuffer32();
    return os::CreateCursor(nullptr, hotX, hotY, andMask.GetWidth(), andMask.GetHeight(), andBits.get(),
                            xorBits.get());
}

void StartStop(bool start) {
    SetCursorBuilder(start ? &VoSkinCursorBuilder::Instance() : nullptr);
}
const ModuleInit::AddToMain kRegister(&StartStop);

}  // namespace

// Built on the first call, so StartStop can use it during module start whatever the order of
// static objects.
VoSkinCursorBuilder& VoSkinCursorBuilder::Instance() {
    static VoSkinCursorBuilder builder;
    return builder;
}

os::HCURSOR VoSkinCursorBuilder::HandleOf(const VoCursor& cursor) {
    VoPlatformCursor* p = PlatformOf(cursor);
    return p ? p->handle : nullptr;
}

os::HCURSOR VoSkinCursorBuilder::PreviousOf(const VoCursor& cursor) {
    VoPlatformCursor* p = PlatformOf(cursor);
    return p ? p->previous : nullptr;
}

bool VoSkinCursorBuilder::Load(VoCursor& cursor, VoID id) {
    VoSkin* skin = VoSkin::Global();
    if (!skin || skin->IsEmpty()) return false;
    VoSkinEntry* entry = skin->Find(id);
    if (entry) cursor.SetImage(entry->GetImage().Get());
    // Set even when the id is unknown: the cursor keeps its image and the next Apply rebuilds from
    // it.
    cursor.SetNeedsRebuild(true);
    return entry != nullptr;
}

void VoSkinCursorBuilder::Build(VoCursor& cursor) {
    VoSmartPtr<VoImage> image = cursor.FetchImage();
    os::HCURSOR handle = nullptr;
    if (image) {
        const int32_t w = image->GetWidth(), h = image->GetHeight(), max = MaxCursorSize();
        // The tile's shared image itself is fitted, so every user of the tile sees the same picture.
        if (w > max || h > max)
            image->Resize(max, max, true, 1, nullptr);
        else if (w < 32 || h < 32)
            image->Resize(32, 32, true, 0, nullptr);
        // Read again because fitting may have changed the size, and the masks must match the
        // fitted image.
        const int32_t s = image->GetWidth(), t = image->GetHeight();
        VoTypedImageGrayBit andMask(s, t), xorMask(s, t);
        int32_t hotX = w / 2, hotY = h / 2;
        bool hotFound = false;
        PxRgbaBytes p;
        for (int32_t y = 0; y < t; ++y)
            for (int32_t x = 0; x < s; ++x) {
                image->GetPixelRgbaBytes(&p, x, y);
                // Transparent, inverting, white, black.
                const bool a = p.a < 127 || p.g > 127;
                // AND 1 with XOR 0 keeps the screen, 1 with 1 inverts it, 0 with 1 is white, 0
                // with 0 black. Opaque red (255, 0, 0) gives 0 and 1, white; opaque green gives 1
                // and 1, inverting; opaque blue gives 0 and 0, black.
                const bool o = p.a >= 127 && (p.g > 127 || p.r > 127);
                andMask.SetPixelRgba64(a ? &kOne : &kZero, x, y);
                xorMask.SetPixelRgba64(o ? &kOne : &kZero, x, y);
                if (!hotFound && p.b > 127 && p.a > 127) {
                    hotX = x;
                    hotY = y;
                    hotFound = true;
                }
            }
        handle = MakeCursor(hotX, hotY, andMask, xorMask);
    } else {
        // The built-in cross: a black stroke and a screen-inverting one crossing near the top-left.
        const int32_t s = MaxCursorSize();
        VoTypedImageGrayBit andMask(s, s), xorMask(s, s);
        // Outside the strokes AND 1 with XOR 0 leaves the screen as it is; where they meet, 0 with
        // 1 gives white.
        andMask.Fill(kOne);
        andMask.DrawLine(VoPoint(0, 0), VoPoint(30, s), kZero, 0, false, nullptr, 0);
        xorMask.Fill(kZero);
        xorMask.DrawLine(VoPoint(30, 0), VoPoint(0, s), kOne, 0, false, nullptr, 0);
        handle = MakeCursor(5, 5, andMask, xorMask);
    }
    // A failed creation leaves null, so Apply changes nothing and tries again on its next call.
    cursor.SetPlatformCursor(handle ? new VoPlatformCursor(handle) : nullptr);
    if (VoPlatformCursor* made = PlatformOf(cursor)) made->Release();  // the cursor holds the one reference
}

void VoSkinCursorBuilder::Apply(VoCursor& cursor) {
    if (!cursor.IsFetched()) cursor.Load(0);
    if (!cursor.GetPlatformCursor() || cursor.NeedsRebuild()) {
        // Read before Build replaces the holder, since a new one starts with a null previous.
        os::HCURSOR previous = PreviousOf(cursor);
        cursor.DestroyHandle();
        Build(cursor);
        if (VoPlatformCursor* p = PlatformOf(cursor)) p->previous = previous;
        cursor.SetNeedsRebuild(false);
    }
    VoPlatformCursor* p = PlatformOf(cursor);
    if (!p) return;
    os::HCURSOR before = os::SetCursor(p->handle);
    // Applying the same cursor twice gets its own handle back; recording that would make
    // RestorePrevious restore this very cursor.
    if (before != p->handle) p->previous = before;
}

void VoSkinCursorBuilder::RestorePrevious(VoCursor& cursor) {
    if (os::HCURSOR previous = PreviousOf(cursor)) os::SetCursor(previous);
}

void SetArrowCursor() {
    os::SetCursor(os::LoadCursorA(nullptr, os::IDC_ARROW));
}
