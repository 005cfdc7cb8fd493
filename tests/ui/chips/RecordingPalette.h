// A recording stand-in for the colour palette, read from a fixture "Styles/Dialogs/Colorpicker.iqu":
// the tests of the controls that open the palette see how it was opened and confirm through it.
#pragma once

#include <string>
#include <vector>

#include "core/actions/VoActionData.h"
#include "core/actions/VoActionHandler.h"
#include "os/testing_files.h"
#include "ui/controls/VoColorPaletteBase.h"

namespace ui_test {

// The palette as its openers see it: it records how it was opened and confirms as the real one does
// (8-bit channels widened by 257, Update true, sent from itself, only on a non-zero pair).
class VoRecordingPalette : public VoColorPaletteBase {
public:
    VO_CLASS_NAME("VoRecordingPalette")
    static std::vector<VoRecordingPalette*>& Opened() {
        static std::vector<VoRecordingPalette*> opened;
        return opened;
    }
    void SetTarget(VoID type, int32_t id) override {
        type_ = type;
        id_ = id;
    }
    void SetColor(const PxRgba64& colour, bool keepAlpha) override {
        colour_ = colour;
        keepAlpha_ = keepAlpha;
        colourSet_ = true;
    }
    void SetNotifyOnShow(bool notify) override { notify_ = notify; }
    void Show(bool) override {
        held_ = this;
        Opened().push_back(this);
    }
    void Confirm(uint8_t r, uint8_t g, uint8_t b) {
        if (type_ == 0 || id_ == 0) return;
        VoSmartPtr<VoActionData> data(new VoColorActionData(PxRgba64(r * 257, g * 257, b * 257, 65535)));
        data->SetUpdate(true);
        VoActionHandler::Get().SendActionFrom(dynamic_cast<void*>(static_cast<VoView*>(this)),
                                              VoFilePair(type_, id_), data.Get());
    }
    // Shown palettes stay alive as windows do; the test drops them.
    static void DropAll() {
        std::vector<VoRecordingPalette*> all;
        all.swap(Opened());
        for (VoRecordingPalette* p : all)
            p->held_ = nullptr;
    }

    VoID type_ = 0;
    int32_t id_ = 0;
    PxRgba64 colour_;
    bool keepAlpha_ = false, colourSet_ = false, notify_ = false;

private:
    VoSmartPtr<VoView> held_;
};

// The palette file whose root is the given object text.
inline void WritePaletteFile(const os::testing::TempFolder& temp, const std::string& root) {
    temp.WriteFile("Styles/Dialogs/Colorpicker.iqu",
                   "IQUI \"layout\" Version(1.31)\r\n" + root + "\r\nEND\r\n");
}

}  // namespace ui_test
