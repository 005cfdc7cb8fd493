// A view that owns a top-level OS window and takes part in the command chain: placement, regions,
// size limits, close requests as command 3, the target remembered while inactive, dropped files.
#pragma once

#include "platform/CP_FileSpec.h"
#include "platform/CP_M_Commander.h"
#include "platform/CP_Region.h"
#include "platform/CP_View.h"
#include "platform/CP_WindowInfo.h"

// The object a window hands Tab and Return to, when one is set; the window deletes it.
class CP_KeyTarget {
public:
    virtual ~CP_KeyTarget() = default;
    virtual bool HandleTargetKey(char character, intptr_t data) = 0;
};

class CP_Window : public CP_View, public CP_M_Commander {
public:
    // The super commander defaults to the application's.
    CP_Window(const CP_WindowInfo& info, bool createNow, const char* title = "",
              CP_M_Commander* superCommander = CP_M_Commander::GetApplicationCommander());
    // Leaves the desktop and destroys the OS window.
    ~CP_Window() override;

    CP_Point LocalToGlobal(const CP_Point& point) const override;
    CP_Rect LocalToGlobal(const CP_Rect& rect) const override;
    void Activate() override;
    void Deactivate() override;
    void Show() override;
    void Hide() override;
    void UpdateNow() override;
    CP_Pane* GetContainingWindow() override { return this; }
    int16_t GetWidth() const override;
    int16_t GetHeight() const override;
    CP_Rect GetFrame() const override;
    void RefreshRegion(const CP_Region& region) override;
    void RefreshRect(const CP_Rect& rect) override;
    bool IsVisible() const override;
    void ResizeFrame(const CP_Size& size) override;
    int32_t HandleMessage(os::HWND window, os::UINT message, os::WPARAM wParam, os::LPARAM lParam) override;
    // The multiple-document child handler.
    int32_t DefaultHandler(os::HWND window, os::UINT message, os::WPARAM wParam, os::LPARAM lParam) override;
    int32_t EraseBackground(os::HWND window, os::HDC dc, os::LPARAM lParam) override;

    int32_t ObeyCommand(int32_t command) override;
    void FindCommandStatus(int32_t command) override;
    bool HandleKey(char character, intptr_t data) override;

    virtual bool AttemptClose();
    virtual void Select();
    virtual CP_Point GlobalToLocal(const CP_Point& point) const;
    virtual CP_Rect GlobalToLocal(const CP_Rect& rect) const;
    virtual void CreateOSWindow(const CP_WindowInfo& info, const char* title, bool flag);
    // Moves the outer top-left corner to a screen point.
    void MoveTo(const CP_Point& globalPoint, bool redraw) override;
    virtual void SetSizeLimits(const CP_Size& minimum, const CP_Size& maximum, bool redraw);
    virtual int32_t HandleWindowMessage(os::HWND window, os::UINT message, os::WPARAM wParam,
                                        os::LPARAM lParam);
    virtual int32_t Resized(int16_t width, int16_t height);
    virtual void OpenDroppedFile(const CP_FileSpec& spec);

    os::HWND GetFrameWindow() const { return frameWindow_; }
    const CP_WindowInfo& GetInfo() const { return info_; }
    uint8_t GetKind() const { return info_.kind; }
    CP_Rect GetWindowRectangle() const;
    void GetTitle(char* buffer, int size) const;
    CP_Point GetFrameThickness() const;
    CP_Point GetGlobalPosition() const { return globalPosition_; }
    void SetKeyTarget(CP_KeyTarget* target);
    void SetDeleteOnClose(bool on) { deleteOnClose_ = on ? 1 : 0; }
    CP_M_Commander* GetSavedTarget() const { return savedTarget_; }
    const CP_Size& GetMinimumSize() const { return info_.minimumSize; }
    const CP_Size& GetMaximumSize() const { return info_.maximumSize; }
    static bool IsSizing();

protected:
    // For windows whose creation record is known only after construction (read from a file).
    void SetWindowInfo(const CP_WindowInfo& info) { info_ = info; }

private:
    void ComputeRegions();
    void SetClampedSize(const CP_Size& size);
    CP_M_Commander* FindTargetSubPane(const CP_View* view) const;
    int32_t SizingMessage(os::LPARAM lParam);

    os::HWND frameWindow_ = nullptr;
    CP_Region structure_;
    CP_Region content_;
    CP_WindowInfo info_;
    CP_M_Commander* savedTarget_;
    CP_KeyTarget* keyTarget_ = nullptr;
    uint8_t deleteOnClose_ = 1;
    CP_Point globalPosition_;
};
