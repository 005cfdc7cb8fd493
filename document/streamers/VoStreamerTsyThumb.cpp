/*
 * Swaps in the thumbnail record reader; signature test and writing stay inherited.
 */
#include "document/streamers/VoStreamerTsyThumb.h"

#include "formats/thumbnail/VoThumbnailImageFile.h"

VoImage* VoStreamerTsyThumb::ReadImage(VoStream& stream) {
    return VoReadTsyThumbRecord(stream);
}
