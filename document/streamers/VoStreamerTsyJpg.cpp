/*
 * Hands JVO files to the thumbnail format functions and looks up the kind's description in the
 * global settings.
 */
#include "document/streamers/VoStreamerTsyJpg.h"

#include "core/settings/VoGlobals.h"
#include "formats/thumbnail/VoThumbnailImageFile.h"

VoString VoStreamerTsyJpg::GetDescription() const {
    VoGlobals* settings = VoGlobals::Get();
    return settings ? settings->GetString(TypeCode()) : VoString();
}

bool VoStreamerTsyJpg::IsOwnStream(VoStream& stream) {
    return VoIsJvoStream(stream);
}
VoImage* VoStreamerTsyJpg::ReadImage(VoStream& stream) {
    return VoReadJvoImage(stream);
}
bool VoStreamerTsyJpg::WriteImage(VoStream& stream, const VoImage& image) {
    // The cast keeps the low 16 bits, so a quality of 65586 arrives as 50.
    return VoWriteJvoImage(stream, image, static_cast<int16_t>(quality_));
}
