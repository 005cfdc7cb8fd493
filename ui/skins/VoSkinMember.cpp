/*
 * Copies a tile's data from the global registry on demand; BumpSkinStamp makes members with a tile
 * id copy again at their next Resolve.
 */
#include "ui/skins/VoSkinMember.h"

#include "ui/skins/VoSkin.h"

namespace {
uint32_t gSkinStamp = 0;
}  // namespace

uint32_t GetSkinStamp() {
    return gSkinStamp;
}

void BumpSkinStamp() {
    ++gSkinStamp;
}

VoSkinMember::VoSkinMember() : stamp_(gSkinStamp) {}

VoSkinMember::VoSkinMember(VoID tileId) : tileId_(tileId), stamp_(gSkinStamp) {}

void VoSkinMember::Resolve() {
    if (tileId_ == 0) return;
    VoSkin* skin = VoSkin::Global();
    // Leaves resolved_ alone, so a member used before the skin is loaded tries again later.
    if (!skin || skin->IsEmpty()) return;
    if (resolved_ && stamp_ == gSkinStamp) return;
    // A tile the skin no longer has keeps what it had.
    if (VoSkinEntry* entry = skin->Find(tileId_)) {
        image_ = entry->GetImage();
        hFit_ = static_cast<char>(entry->GetHorizontalFit());
        vFit_ = static_cast<char>(entry->GetVerticalFit());
        color_ = entry->GetColor();
        tintedEntry_ = entry->GetTint();
    }
    // Set even when the tile was not found, so the lookup is not repeated until the stamp moves.
    resolved_ = true;
    stamp_ = gSkinStamp;
}

VoSmartPtr<VoImage> VoSkinMember::GetImage() {
    Resolve();
    return image_;
}

PxRgbaBytes VoSkinMember::GetColor() {
    Resolve();
    return color_;
}
