/*
 * Fills in the creation record's styles and flags from a window kind or a style code.
 */
#include "platform/CP_WindowInfo.h"

// An unlisted code is stored, but style and exStyle keep their earlier values.
void CP_WindowInfo::SetStyleCode(int16_t code) {
    styleCode = code;
    switch (code) {
        case 1:
            style = 0x00CF0000;
            exStyle = 0;
            break;
        case 3:
        case 5:
        case 6:
            style = 0x80400000;
            exStyle = 0x88;
            break;
        case 4:
            style = 0x80C00000;
            exStyle = 0x88;
            break;
        case 8:
            style = 0x80C80000;
            exStyle = 0x188;
            break;
        default:
            break;
    }
}

void CP_WindowInfo::SetKind(uint8_t windowKind) {
    kind = windowKind;
    switch (windowKind) {
        case kDocument:
            SetStyleCode(1);
            flags[0] = 1, flags[1] = 0, flags[2] = 0;
            moreFlags[0] = 1, moreFlags[1] = 1;
            break;
        case kOther:
            // Assigned directly, because SetStyleCode(8) would overwrite the styles set by the
            // creator.
            styleCode = 8;
            flags[0] = 1, flags[1] = 0, flags[2] = 1;
            moreFlags[0] = 0, moreFlags[1] = 0;
            break;
        // Other values share this branch: kind 7 stays 7 but gets style code 3.
        default:
            SetStyleCode(3);
            flags[0] = 0, flags[1] = 0, flags[2] = 0;
            moreFlags[0] = 0, moreFlags[1] = 0;
            break;
    }
}
