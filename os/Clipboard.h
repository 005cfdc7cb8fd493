// Movable global memory blocks and the clipboard. The clipboard is in process; a display back end may
// bridge its text format to the desktop's.
#pragma once

#include <cstddef>
#include <string>

#include "os/OsTypes.h"

namespace os {

inline constexpr UINT GMEM_FIXED = 0x0000;
inline constexpr UINT GMEM_MOVEABLE = 0x0002;
inline constexpr UINT GMEM_ZEROINIT = 0x0040;
inline constexpr UINT GMEM_DDESHARE = 0x2000;
inline constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;

// Null when the size is beyond the layer's limit or memory runs out.
HGLOBAL GlobalAlloc(UINT flags, size_t bytes);
void* GlobalLock(HGLOBAL block);
BOOL GlobalUnlock(HGLOBAL block);
size_t GlobalSize(HGLOBAL block);
// Null on success, the handle when it was not a live block.
HGLOBAL GlobalFree(HGLOBAL block);

inline constexpr UINT CF_TEXT = 1;
inline constexpr UINT CF_BITMAP = 2;
inline constexpr UINT CF_DIB = 8;

BOOL OpenClipboard(HWND owner);
BOOL CloseClipboard();
BOOL EmptyClipboard();
// The clipboard owns the block afterwards. Needs the clipboard open.
HANDLE SetClipboardData(UINT format, HANDLE block);
// The clipboard's own block (do not free). Needs the clipboard open.
HANDLE GetClipboardData(UINT format);
BOOL IsClipboardFormatAvailable(UINT format);

// A desktop clipboard for CF_TEXT: the layer hands text set here to it and asks it when the in-process
// clipboard has none. Text is CR LF, NUL-free 8-bit.
struct ClipboardBridge {
    virtual ~ClipboardBridge() = default;
    virtual void PutText(const char* text, size_t length) = 0;
    virtual bool HasText() = 0;
    // Appends the text to out; false when there is none.
    virtual bool GetText(std::string& out) = 0;
};
void SetClipboardBridge(ClipboardBridge* bridge);

}  // namespace os
