// The built-in message box, for a display whose own boxes cannot be shown (SDL's need a chooser
// program or X fonts that a bare display may lack): the text in lines, and up to three buttons in the
// order the box's type gives them. Escape and the close box answer as the last button does.
#pragma once

#include <string>
#include <vector>

#include "os/BuiltinDialogWindow.h"
#include "os/MessageBox.h"

namespace os {

class BuiltinMessageBox : public BuiltinDialogWindow {
public:
    BuiltinMessageBox(HWND owner, const std::string& text, const std::string& caption, UINT flags);

    // The ID of the button chosen (after the dialog ended), as MessageBoxA answers.
    int Answer() const;
    const std::vector<std::string>& Lines() const { return lines_; }
    // The middle button of a three-button box (No, Retry); (-1, -1) without one.
    POINT MiddlePoint() const;

protected:
    void Paint(HDC dc) override;
    void Confirm() override { End(true); }
    bool Handle(UINT message, WPARAM wParam, LPARAM lParam) override;
    const char* OkLabel() const override { return buttons_[0].label; }
    const char* CancelLabel() const override { return buttons_.size() > 1 ? buttons_.back().label : nullptr; }
    // With three buttons the first moves one place left, for the middle one to stand between.
    RECT OkRect() const override;

private:
    RECT MiddleRect() const;

    std::vector<MessageBoxButton> buttons_;
    std::vector<std::string> lines_;
    bool middleChosen_ = false;
};

// Shows the box modally and answers the button chosen.
int BuiltinMessageBoxA(HWND owner, const char* text, const char* caption, UINT flags);

}  // namespace os
