/*
 * Keeps track of the process's windows in two places: a map from OS handle to window, and a list
 * of document windows in the order they were registered. The constructor registers the two window
 * classes that CreateOSWindow relies on and hooks document closing into the application's quit.
 * Handle lookups go through the map, while closing and cascading use the list. The two are
 * maintained separately, so a document window that goes has to leave both, through ForgetWindow
 * and RemoveDocumentWindow.
 */
#include "platform/CP_Desktop.h"

#include <algorithm>
#include <vector>

#include "os/Window.h"
#include "platform/CP_Application.h"
#include "platform/CP_Platform.h"
#include "platform/CP_Window.h"

namespace {
CP_Desktop* g_desktop = nullptr;

// Without a desktop there is nothing to close, so the answer does not hold up the quit.
bool CloseDocuments() {
    return g_desktop ? g_desktop->CloseAll(1) : true;
}

void RegisterClass(const char* name) {
    os::WNDCLASSEXA wc;
    wc.style = os::CS_DBLCLKS;
    wc.lpfnWndProc = os::DefWindowProcA;
    wc.hInstance = CP_Platform::GetInstance();
    wc.lpszClassName = name;
    os::RegisterClassExA(&wc);
}
}  // namespace

CP_Desktop::CP_Desktop() {
    g_desktop = this;
    RegisterClass("CP_Window");
    RegisterClass("CP_DocWindow");
    CP_Application::SetCloseAllWindowsHook(&CloseDocuments);
}

CP_Desktop::~CP_Desktop() {
    // Windows leave the map as they go: work on a copy.
    std::vector<CP_Window*> windows;
    for (auto& [handle, window] : windows_)
        windows.push_back(window);
    for (CP_Window* w : windows) {
        if (!FindPlatformWindow(w->GetFrameWindow())) continue;
        // A counted window may have other holders, so it only loses one reference here; an
        // uncounted one is deleted outright.
        if (auto* counted = dynamic_cast<CP_M_ReferenceCounted*>(w))
            counted->Release();
        else
            delete w;
    }
    windows_.clear();
    documents_.clear();
    // A desktop built later has already put itself in the global, and its hook must survive the
    // end of this one.
    if (g_desktop == this) {
        g_desktop = nullptr;
        CP_Application::SetCloseAllWindowsHook(nullptr);
    }
}

// The commander is only compared by address, never called, so this can run while it is being
// destroyed.
void CP_Desktop::ForgetSuperCommander(const CP_M_Commander* gone) {
    for (auto& [handle, window] : windows_)
        if (window && window->GetSuperCommander() == gone) window->SetSuperCommander(nullptr);
}

CP_Desktop* CP_Desktop::Get() {
    return g_desktop;
}

os::HWND CP_Desktop::CreateOSWindow(CP_Window*, const CP_WindowInfo& info, const char* title) {
    const char* cls = info.kind == CP_WindowInfo::kDocument ? "CP_DocWindow" : "CP_Window";
    os::HWND w = os::CreateWindowExA(info.exStyle, cls, title ? title : "", info.style, info.location.h,
                                     info.location.v, info.size.width, info.size.height, nullptr, nullptr,
                                     CP_Platform::GetInstance(), nullptr);
    if (!w) return nullptr;
    // The size passed at creation counts as the outer size, but the caller means the client area.
    // Adding the difference between the two makes up for the frame: 400 wanted with a client width
    // of 384 gives 400 + 16 = 416 outside, which leaves 400 inside. The position stays as created.
    os::RECT outer, client;
    os::GetWindowRect(w, &outer);
    os::GetClientRect(w, &client);
    int width = info.size.width + (info.size.width - client.right);
    int height = info.size.height + (info.size.height - client.bottom);
    os::MoveWindow(w, outer.left, outer.top, width, height, os::TRUE);
    return w;
}

void CP_Desktop::ShowAndActivate(CP_Window* window) {
    os::ShowWindow(window->GetFrameWindow(), CP_Platform::GetShowCommand());
    os::UpdateWindow(window->GetFrameWindow());
    window->Activate();
}

void CP_Desktop::HideWindow(CP_Window* window) {
    os::ShowWindow(window->GetFrameWindow(), os::SW_HIDE);
}

// Registering a handle again replaces its window, and a document window is listed once however
// often it is registered.
void CP_Desktop::RegisterWindow(CP_Window* window, os::HWND handle) {
    windows_[handle] = window;
    if (window->GetKind() == CP_WindowInfo::kDocument &&
        std::find(documents_.begin(), documents_.end(), window) == documents_.end())
        documents_.push_back(window);
}

CP_Window* CP_Desktop::FindPlatformWindow(os::HWND handle) const {
    auto it = windows_.find(handle);
    return it == windows_.end() ? nullptr : it->second;
}

void CP_Desktop::ForgetWindow(os::HWND handle) {
    windows_.erase(handle);
}

void CP_Desktop::RemoveDocumentWindow(CP_Window* window) {
    documents_.remove(window);
}

bool CP_Desktop::CloseAll(uint8_t kindMask) {
    bool answer = true;
    size_t passes = documents_.size();
    for (size_t i = 0; i < passes && !documents_.empty(); ++i) {
        CP_Window* first = documents_.front();
        if (!(first->GetKind() & kindMask)) continue;
        if (first->AttemptClose())
            documents_.remove(first);  // the window may be gone: only its address is used
        else
            answer = false;
    }
    return answer;
}

// Takes the next window down in the z-order; when that one is not in the map, nothing is
// activated.
void CP_Desktop::ActivateWindowBelowForeground() {
    os::HWND below = os::GetWindow(os::GetForegroundWindow(), os::GW_HWNDNEXT);
    if (CP_Window* w = FindPlatformWindow(below)) w->Activate();
}

int16_t CP_Desktop::GetWorkAreaWidth() const {
    os::RECT r;
    os::SystemParametersInfoA(os::SPI_GETWORKAREA, 0, &r, 0);
    return static_cast<int16_t>(r.right - r.left);
}

int16_t CP_Desktop::GetWorkAreaHeight() const {
    os::RECT r;
    os::SystemParametersInfoA(os::SPI_GETWORKAREA, 0, &r, 0);
    return static_cast<int16_t>(r.bottom - r.top);
}

void CP_Desktop::PlaceWindow(CP_Window* window, int16_t placement) {
    CP_Rect outer = window->GetWindowRectangle();
    int width = outer.right - outer.left, height = outer.bottom - outer.top;
    int frameTop = window->GetFrameThickness().v;
    switch (placement) {
        case 2:
            // The cascade starts over when this window is the only document, which requires that
            // it was registered before being placed. The step is added before the move, so each
            // further window lands 16 right of and below the last.
            if (documents_.size() == 1 && documents_.front() == window) nextCascade_ = CP_Point();
            nextCascade_ += cascadeStep_;
            window->MoveTo(nextCascade_, false);
            break;
        case 3:
            // A third of the free height goes above the window: with a work area 1000 high, a
            // frame top of 40 and a height of 600, the top is (1000 - 640) / 3 = 120. Mode 4
            // halves the same remainder and gives 180.
            window->MoveTo(CP_Point(static_cast<int16_t>((GetWorkAreaWidth() - width) / 2),
                                    static_cast<int16_t>((GetWorkAreaHeight() - (frameTop + height)) / 3)),
                           false);
            break;
        case 4:
            window->MoveTo(CP_Point(static_cast<int16_t>((GetWorkAreaWidth() - width) / 2),
                                    static_cast<int16_t>((GetWorkAreaHeight() - (frameTop + height)) / 2)),
                           false);
            break;
        default:
            break;
    }
}
