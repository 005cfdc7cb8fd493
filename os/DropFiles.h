// Dropped files: a drop handle lists the internal paths of the files dropped on a window created with
// WS_EX_ACCEPTFILES (or accepting through DragAcceptFiles).
#pragma once

#include <string>
#include <vector>

#include "os/OsTypes.h"

namespace os {

// With index 0xFFFFFFFF the number of files; with a buffer the name is copied (cut to size - 1) and its
// length returned; without a buffer the length needed (without the terminator).
UINT DragQueryFileA(HDROP drop, UINT index, char* buffer, UINT size);
BOOL DragQueryPoint(HDROP drop, POINT* point);
void DragFinish(HDROP drop);
void DragAcceptFiles(HWND window, BOOL accept);

// For the layer: a new drop handle (client point of the receiving window).
HDROP CreateDropHandle(const std::vector<std::string>& paths, POINT point);

}  // namespace os
