// The built-in colour dialog: red, green and blue sliders with their values, the initial and the new
// colour side by side, OK/Cancel. A slider follows the mouse while pressed; Up/Down (or Tab) choose the
// channel, Left/Right step it by 1, Page Up/Down by 16, Home/End go to 0/255, digits type its value.
#pragma once

#include "os/BuiltinDialogWindow.h"

namespace os {

class BuiltinColorDialog : public BuiltinDialogWindow {
public:
    BuiltinColorDialog(HWND owner, COLORREF initial);

    COLORREF Color() const;
    // The channel keys act on: 0 red, 1 green, 2 blue.
    int Channel() const { return channel_; }
    // The client point of a slider that stands for a value.
    POINT SliderPoint(int channel, int value) const;

protected:
    void Paint(HDC dc) override;
    void Confirm() override { End(true); }
    bool Handle(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    RECT Track(int channel) const;
    RECT ValueRect(int channel) const;
    void SetValue(int channel, int value);
    void Choose(int channel);
    int ValueAt(int channel, int x) const;

    COLORREF initial_;
    int value_[3];
    int channel_ = 0;
    int dragging_ = -1;
    // Digits typed since the channel was chosen: they replace its value.
    int typed_ = 0, typedDigits_ = 0;
};

// The colour dialog provider of a display without a chooser program.
bool BuiltinColorChooser(HWND owner, COLORREF initial, COLORREF& chosen);

}  // namespace os
