// Fixtures of the view-toolkit tests: a settings object over a temporary base folder, PNG and skin files
// written there, and pixel helpers.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ToolkitReset.h"
#include "core/init/ModuleInit.h"
#include "core/settings/VoGlobals.h"
#include "core/settings/VoPreferenceObj.h"
#include "core/settings/VoSettingsRecords.h"
#include "core/streaming/VoFileStream.h"
#include "core/streaming/VoMemoryStream.h"
#include "core/streaming/VoParserText.h"
#include "document/DocumentTestSupport.h"
#include "formats/png/VoPngImageFile.h"
#include "image/core/VoTypedImage.h"
#include "os/testing_files.h"
#include "ui/skins/VoSkin.h"
#include "ui/skins/VoSkinMember.h"
#include "ui/views/VoView.h"

namespace ui_test {

inline constexpr PxRgbaBytes kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255},
    kYellow{255, 255, 0, 255}, kMagenta{255, 0, 255, 255}, kBlack{0, 0, 0, 255}, kWhite{255, 255, 255, 255};

// A four-character code from a run-time text.
inline VoID Id(const char* s) {
    return (VoID(uint8_t(s[0])) << 24) | (VoID(uint8_t(s[1])) << 16) | (VoID(uint8_t(s[2])) << 8) |
           uint8_t(s[3]);
}

inline PxRgbaBytes Rgba(uint8_t r, uint8_t g, uint8_t b) {
    return ::Rgba(r, g, b, 255);
}
using ::Rgba;

inline VoSmartPtr<VoImage> Solid(int32_t w, int32_t h, PxRgbaBytes colour) {
    return Picture(w, h, colour);
}

inline PxRgbaBytes At(const VoImage& image, int32_t x, int32_t y) {
    return PixelAt(image, x, y);
}

// The stream holds the text body, encoded as interface files are, at the start and of that version.
inline void OpenTextStream(VoMemoryStream& stream, const std::string& body, float version = 1.31f) {
    stream.Open();
    UseTextEncoding(stream);
    stream.WriteRaw(body.data(), static_cast<uint32_t>(body.size()));
    stream.SetPosition(0);
    stream.SetVersion(version);
}

// 'TinP' as the preferences file holds it.
inline VoColorAdjustmentObj* Tint(const char* hue, const char* sat, const char* lum) {
    const std::string text = std::string("'' 0 Hue(") + hue + ") '' '' Sat(" + sat + ") '' '' Lum(" + lum +
                             ") '' '' Select{0,0,0}";
    VoMemoryStream stream(reinterpret_cast<uint8_t*>(const_cast<char*>(text.data())),
                          static_cast<uint32_t>(text.size()), false);
    stream.Open();
    UseTextEncoding(stream);
    auto* tint = new VoColorAdjustmentObj();
    tint->ReadFrom(stream);
    return tint;
}

// A settings object as primary, its base folder a fresh temporary folder.
class UiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        if (!ModuleInit::HasRun()) ModuleInit::RunAll();
        VoGlobals::SetPrimary(new VoGlobals());
        Globals().GetBaseFolder() = temp.Internal() + "\\";
        ResetToolkitState();
    }
    // The toolkit's globals go back to their start (ResetToolkitState), and the skin stamp moves on.
    void TearDown() override {
        ResetToolkitState();
        VoGlobals::SetPrimary(nullptr);
        BumpSkinStamp();
    }

    VoGlobals& Globals() { return *VoGlobals::Get(); }
    VoSkin& Skin() { return *VoSkin::Global(); }

    // Takes the new object's one reference.
    void SetPreference(const char* code, VoStreamable* object) {
        VoSmartPtr<VoStreamable> held(object);
        Globals().SetPreference(Id(code), object);
    }

    // Writes the image as a PNG file at a path relative to the base folder ('/' separators).
    void WritePng(const std::string& relative, const VoImage& image) {
        VoMemoryStream stream;
        stream.Open();
        ASSERT_TRUE(VoWritePngImage(stream, image));
        temp.WriteFile(relative,
                       std::string(reinterpret_cast<const char*>(stream.Data()), stream.GetLength()));
    }

    // A skin file of the given body at the relative path, listed in 'SKN1' under 'TEST' and chosen by
    // 'MSKN', then read into the global registry as the settings do at start-up.
    void LoadSkinFile(const std::string& relative, const std::string& body) {
        temp.WriteFile(relative, "IQSK \"Automatically streamed interface skin\" Version(1.31)\r\n" + body);
        auto* list = new VoSkinPreference();
        std::string internal = relative;
        for (char& c : internal)
            if (c == '/') c = '\\';
        list->GetEntries().emplace_back(".\\" + internal, FourCC("TEST"));
        list->SetCount(1);
        SetPreference("SKN1", list);
        auto* main = new VoMainSkinPreference();
        main->SetSkinID(FourCC("TEST"));
        SetPreference("MSKN", main);
        VoMemoryStream unused;
        Skin().ReadFrom(unused);
        BumpSkinStamp();
    }

    // The skin tile 'CLK1': a w x h picture, white left of x = blackFrom and black from there, for
    // click masks.
    void LoadClickMaskTile(int32_t w, int32_t h, int32_t blackFrom) {
        VoSmartPtr<VoImage> pattern = Solid(w, h, Rgba(255, 255, 255));
        const PxRgbaBytes black = Rgba(0, 0, 0);
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = blackFrom; x < w; ++x)
                pattern->SetPixelRgbaBytes(&black, x, y);
        WritePng("Skin/click.png", *pattern);
        LoadSkinFile(
            "Skin/Click.iqk",
            "\r\n'CLK1' \".\\Skin\\click.png\" L L\r\n\tLayers{ } Trim(N) Color{ 0 0 0 0} N 85 { }\r\n"
            "Done\r\nEND\r\n");
    }

    os::testing::TempFolder temp;
};

}  // namespace ui_test
