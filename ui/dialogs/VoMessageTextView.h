// A plain message view: the text in the control's style, wrapped at word breaks to the view's width and
// at line ends, its height following the lines: the texts of the About and thanks windows.
#pragma once

#include <vector>

#include "ui/controls/VoCtrl.h"
#include "ui/dialogs/VoMessageText.h"

class VoMessageTextView : public VoCtrl, public VoMessageText {
public:
    VO_CLASS_NAME("VoMessageTextView")
    // A text of the string table ("TextID") is laid out as one set in code.
    void ReadFrom(VoStream& stream) override;
    VoView* Clone() override;
    void DrawContent(const VoRect& rect) override;

    void ClearMessage() override { SetMessageText(VoString(), false); }
    // Lays the text out and takes the height of its lines (one line at least).
    void SetMessageText(const VoString& text, bool redraw) override;
    const std::vector<VoString>& Lines() const { return lines_; }
    int32_t GetLineHeight() const { return lineHeight_.Get(); }

private:
    VoInt32Member lineHeight_{this, "LineHeight", 14};
    std::vector<VoString> lines_;
};
