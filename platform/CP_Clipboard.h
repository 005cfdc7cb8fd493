// The system clipboard: puts a block under a format and takes a copy back.
#pragma once

#include <cstdint>

#include "platform/CP_HandleBlock.h"

class CP_Clipboard {
public:
    // Becomes the process-wide clipboard.
    CP_Clipboard();
    CP_Clipboard(const CP_Clipboard&) = delete;
    CP_Clipboard& operator=(const CP_Clipboard&) = delete;
    virtual ~CP_Clipboard();

    // Copies the block's bytes onto the clipboard under the format, replacing what was there.
    virtual void SetData(CP_HandleBlock* block, uint32_t format);
    // A new block (the caller holds its reference) with a copy of the data, of its full size; null
    // when the format is not there.
    virtual CP_HandleBlock* GetData(uint32_t format);
    virtual bool IsFormatAvailable(uint32_t format);

    static CP_Clipboard* Get();
};
