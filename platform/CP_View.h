// A pane that contains other panes and shows a scrollable image, turning button messages into clicks
// with mouse capture.
#pragma once

#include <list>

#include "platform/CP_Pane.h"

// The sub-pane list, the scroll state and the button flags live here, while derived classes react
// through the virtual hooks. The button handlers call the click hooks only when the view is
// enabled, active and visible; MouseMove calls MouseMoved without that test.
class CP_View : public CP_Pane {
public:
    explicit CP_View(const CP_PaneInfo& info, CP_Pane* parent = nullptr);
    // Removes and deletes every sub-pane.
    ~CP_View() override;

    void Activate() override;
    void Deactivate() override;
    void ResumeActive() override;
    void SuspendActive() override;
    void Show() override;
    void Hide() override;
    void ResumeVisible() override;
    void SuspendVisible() override;
    void Enable() override;
    void Disable() override;
    void ResumeEnabled() override;
    void SuspendEnabled() override;
    void Draw(const CP_Region& region) override;
    CP_Point GetOrigin() const override { return CP_Pane::GetOrigin(); }
    void MoveBy(const CP_Point& delta) override;
    void DrawInto(const CP_Region& region, CP_Canvas* canvas, uint32_t flags) override;
    void ResizeFrame(const CP_Size& size) override;
    void ScrolledBy(int16_t dh, int16_t dv) override;
    int32_t HandleMessage(os::HWND window, os::UINT message, os::WPARAM wParam, os::LPARAM lParam) override {
        return CP_Pane::HandleMessage(window, message, wParam, lParam);
    }
    int32_t MouseDown(os::HWND window, os::WPARAM wParam, os::LPARAM lParam) override;
    int32_t MouseUp(os::HWND window, os::WPARAM wParam, os::LPARAM lParam) override;
    int32_t MouseMove(os::HWND window, os::WPARAM wParam, os::LPARAM lParam) override;
    int32_t RightDown(os::HWND window, os::WPARAM wParam, os::LPARAM lParam) override;
    int32_t RightUp(os::HWND window, os::WPARAM wParam, os::LPARAM lParam) override;

    virtual void ClickDown(const CP_Point&) { buttonDown_ = 1; }
    virtual void ClickUp(const CP_Point&) { buttonDown_ = 0; }
    virtual void MouseMoved(const CP_Point&) {}
    // Null when a native button child was clicked.
    virtual void SecondaryClick(const CP_Point*) { rightDown_ = 1; }
    // rightDown_ changes only in these base hooks, so an override that does not call them leaves
    // it as it was.
    virtual void SecondaryClickUp(const CP_Point&) { rightDown_ = 0; }
    virtual void SetImageSize(const CP_Size& size);
    virtual void MoveAllTo(const CP_Point& point);
    virtual void ScrollTo(int16_t h, int16_t v, bool redraw);
    virtual void ScrollImageBy(int16_t dh, int16_t dv, bool redraw);
    virtual void KeepScrollInRange(bool redraw);
    virtual void RemoveSubPane(CP_Pane* pane, bool recursive, bool destroy);
    // Called on the parent view when a sub-view's SetImageSize runs.
    virtual void SubViewImageChanged(CP_View*) {}
    virtual void ForEachSubView(intptr_t argument);
    virtual void ViewHook() {}
    virtual void ScrollContents(int16_t dh, int16_t dv);

    // Adds the pane unless present (the pane's PutInside calls this).
    void AddSubPane(CP_Pane* pane);
    // Null until the first pane is added; the view keeps ownership of the list and its panes.
    const std::list<CP_Pane*>* GetSubPanes() const { return subPanes_; }
    CP_Size GetImageSize() const { return imageSize_; }
    CP_Point GetImageOrigin() const { return imageOrigin_; }
    CP_Point GetScrollPosition() const { return scrollPosition_; }
    // Off by default, and KeepScrollInRange does nothing until it is on.
    void SetKeepInRange(bool keep) { keepInRange_ = keep ? 1 : 0; }
    bool IsButtonDown() const { return buttonDown_ != 0; }

private:
    template <typename Op>
    void ForSubPanes(Op op) {
        if (!subPanes_) return;
        // Iterates over a copy, so op may add or remove panes without breaking the loop. It must
        // not delete a pane still to come, because the copy keeps its pointer.
        std::list<CP_Pane*> copy = *subPanes_;
        for (CP_Pane* p : copy)
            op(p);
    }

protected:
    // Removes and deletes every sub-pane (and theirs).
    void ClearSubPanes();

private:
    uint8_t buttonDown_ = 0;
    uint8_t rightDown_ = 0;
    CP_Size imageSize_;
    // Starts at the pane's location; ScrollImageBy moves it left and up as scrollPosition_ grows.
    CP_Point imageOrigin_;
    CP_Size scrollUnit_{1, 1};
    CP_Point scrollPosition_;
    uint8_t keepInRange_ = 0;
    // Created by the first AddSubPane; ClearSubPanes deletes it and sets it back to null, so the
    // view can be filled again.
    std::list<CP_Pane*>* subPanes_ = nullptr;
};
