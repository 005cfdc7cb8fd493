// The one window manager of the process: window classes, creation of the OS windows of CP_Window
// objects, the handle-to-window map, the document windows, placement, and closing them all.
#pragma once

#include <cstdint>
#include <list>
#include <map>

#include "os/OsTypes.h"
#include "platform/CP_Point.h"

class CP_M_Commander;
class CP_Window;
struct CP_WindowInfo;

class CP_Desktop {
public:
    // Registers "CP_Window" and "CP_DocWindow"; becomes the process-wide desktop, and the application's
    // quit closes the document windows through it.
    CP_Desktop();
    CP_Desktop(const CP_Desktop&) = delete;
    CP_Desktop& operator=(const CP_Desktop&) = delete;
    // Releases or deletes every registered window.
    virtual ~CP_Desktop();

    virtual void ShowAndActivate(CP_Window* window);

    os::HWND CreateOSWindow(CP_Window* window, const CP_WindowInfo& info, const char* title);
    void HideWindow(CP_Window* window);
    void RegisterWindow(CP_Window* window, os::HWND handle);
    CP_Window* FindPlatformWindow(os::HWND handle) const;
    void ForgetWindow(os::HWND handle);
    void RemoveDocumentWindow(CP_Window* window);
    // A commander that goes (the application) is no window's super-commander any more.
    void ForgetSuperCommander(const CP_M_Commander* gone);
    // Offers each document window (of a kind sharing a bit with the mask) to close; false when one
    // refused.
    bool CloseAll(uint8_t kindMask);
    void ActivateWindowBelowForeground();
    int16_t GetWorkAreaWidth() const;
    int16_t GetWorkAreaHeight() const;
    // Placement modes 2 (cascade), 3 (centred one third down), 4 (centred); others keep the position.
    void PlaceWindow(CP_Window* window, int16_t placement);

    const std::list<CP_Window*>& GetDocumentWindows() const { return documents_; }
    static CP_Desktop* Get();

private:
    std::map<os::HWND, CP_Window*> windows_;
    CP_Point cascadeStep_{16, 16};
    CP_Point nextCascade_;
    std::list<CP_Window*> documents_;
};
