// Binds one window device context to a pane's canvas for the length of a scope.
#pragma once

#include "os/OsTypes.h"

class CP_Pane;
class CP_Canvas;

class CP_ST_DCCanvas {
public:
    explicit CP_ST_DCCanvas(CP_Pane* pane);
    ~CP_ST_DCCanvas();
    CP_ST_DCCanvas(const CP_ST_DCCanvas&) = delete;
    CP_ST_DCCanvas& operator=(const CP_ST_DCCanvas&) = delete;

    os::HDC GetDC() const { return dc_; }

private:
    CP_Canvas* canvas_;
    os::HWND window_;
    os::HDC dc_;
};
