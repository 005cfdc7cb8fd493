// Fixtures of the button, check-box, link and image-view tests: solid skin tiles by id, interface text
// read into a new object, and a recording canvas for labels.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "StreamTestSupport.h"
#include "UiTestHost.h"
#include "UiTestSupport.h"
#include "ui/canvas/VOCanvas.h"

namespace ui_test {

// Measures every text as 40 x 10 and records the last colour it was asked to draw in.
class VoColourRecordingCanvas : public VOCanvas {
public:
    explicit VoColourRecordingCanvas(VoImage* target) : VOCanvas(target, nullptr) {}
    void MeasureCString(const char*, VoRect& result, const VoTextStyle&, uint8_t, int32_t) override {
        result = VoRect(0, 0, 40, 10);
    }
    void DrawText(const VoRect&, const VoString& text, const VoPoint&, const PxRgba64& color,
                  const VoTextStyle&, float, bool) override {
        drawn = text;
        colour = color;
    }
    VoString drawn;
    PxRgba64 colour;
};

class ButtonFixture : public HostFixture {
protected:
    // Each id a 4 x 4 tile of one colour, stretched over whatever it is drawn into.
    void LoadSolidTiles(const std::vector<std::pair<std::string, PxRgbaBytes>>& tiles) {
        std::string body = "\r\n";
        for (const auto& [id, colour] : tiles) {
            WritePng("Skin/" + id + ".png", *Solid(4, 4, colour));
            body +=
                id + " \".\\Skin\\" + id + ".png\" S S\r\n\tLayers{ } Trim(N) Color{ 0 0 0 0} N 85 { }\r\n";
        }
        LoadSkinFile("Skin/Buttons.iqk", body + "Done\r\nEND\r\n");
    }

    template <class T>
    VoSmartPtr<T> Read(const std::string& body, float version = 1.31f) {
        return ReadObject<T>(body, version);
    }

    static std::string Written(VoStreamable& object, float version = 1.31f) {
        return WrittenText(object, version);
    }

    // Written at 1.31 and read back into a new object of the same class.
    template <class T>
    VoSmartPtr<T> RoundTrip(T& object, float version = 1.31f) {
        return RoundTripObject(object, version);
    }
};

}  // namespace ui_test
