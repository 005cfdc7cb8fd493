// Work the user waits for (an export, a full-size render): while one lives, what is waiting to be painted
// has been painted (so a dialog closed just before does not stay on screen) and the pointer is the busy
// cursor.
#pragma once

class VoBusyWork {
public:
    VoBusyWork();
    ~VoBusyWork();
    VoBusyWork(const VoBusyWork&) = delete;
    VoBusyWork& operator=(const VoBusyWork&) = delete;

private:
    bool owns_ = false;
};
