// The creation record of windows: the pane record plus styles, kind, flags, placement and size limits.
#pragma once

#include <cstdint>

#include "platform/CP_PaneInfo.h"
#include "platform/CP_Size.h"

struct CP_WindowInfo : CP_PaneInfo {
    static constexpr uint8_t kDocument = 1;
    static constexpr uint8_t kOther = 2;
    static constexpr uint8_t kPlain = 3;

    CP_WindowInfo() { SetKind(kDocument); }
    explicit CP_WindowInfo(uint8_t windowKind) { SetKind(windowKind); }

    // The kind's style code, flags and (except kind 2) styles.
    void SetKind(uint8_t windowKind);
    // The operating-system styles of a style code (kind 2 keeps the styles its creator sets).
    void SetStyleCode(int16_t code);

    int16_t styleCode = 1;
    int32_t reserved = 0;
    uint32_t style = 0;
    uint32_t exStyle = 0;
    uint8_t kind = kDocument;
    uint8_t flags[3] = {1, 0, 0};
    uint8_t erase = 1;
    uint8_t moreFlags[2] = {1, 1};
    // 0 or 1: the location; 2: cascade; 3: centred one third down; 4: centred.
    int16_t placement = 0;
    CP_Size minimumSize{50, 100};
    CP_Size maximumSize{32767, 32767};
};
