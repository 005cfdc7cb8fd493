// What the material tests share: settings with the material's path preferences and label strings, an
// action spy on chosen pairs, and memory streams of both encodings.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "core/StreamTestSupport.h"
#include "core/actions/VoActionHandler.h"
#include "core/init/ModuleInit.h"
#include "core/settings/VoGlobals.h"
#include "core/settings/VoSettingsRecords.h"
#include "core/streamers/VoStreamerRegistry.h"
#include "core/streaming/VoFileStream.h"
#include "document/messages/DocumentMessages.h"
#include "document/streamers/VoStreamerPng.h"
#include "image/core/VoTypedImage.h"
#include "os/Files.h"
#include "os/PathMapping.h"
#include "render/material/VoMaterial.h"
#include "render/material/VoMaterialPanel.h"
#include "render/messages/MaterialMessages.h"
#include "support/ActionSpy.h"

namespace material_test {

inline VoSmartPtr<VoMemoryStream> BinaryStream() {
    VoSmartPtr<VoMemoryStream> s(new VoMemoryStream());
    UseBinaryEncoding(*s);
    return s;
}

// The action spy, with the material's outputs to watch.
class Spy : public ActionSpy {
public:
    // The render request, the undo record and the four name labels.
    void WatchMaterialOutputs() {
        Watch(docview_msg::kRenderAgain);
        Watch(edit_msg::kRecordStep);
        Watch(material_msg::kReflectionLabel);
        Watch(material_msg::kBumpLabel);
        Watch(material_msg::kEnvironmentLabel);
        Watch(material_msg::kTextureLabel);
        Watch(material_msg::kEnvironmentFileName);
    }
};

// The code of four characters given at run time.
inline VoID Code(const std::string& s) {
    VoID id = 0;
    for (char c : s.substr(0, 4))
        id = (id << 8) | static_cast<uint8_t>(c);
    return id;
}

inline void SetPath(VoGlobals& g, const char* code, const VoString& path) {
    VoSmartPtr<VoStreamable> pref(new VoPathPreference(path));
    g.SetPreference(Code(code), pref.Get());
}

// A primary settings object for one test: 'ApFl' and the panel's folders, a base folder and the label
// strings the panel looks up ("text of B023" and so on).
struct Settings : ::testing::Test {
    static void SetUpTestSuite() {
        if (!ModuleInit::HasRun()) ModuleInit::RunAll();
    }
    void SetUp() override {
        auto* g = new VoGlobals();
        VoGlobals::SetPrimary(g);
        g->GetBaseFolder() = "C:\\Base";
        SetPath(*g, "ApFl", "C:\\App\\");
        SetPath(*g, "ELOC", "C:\\App\\EnvironmentMaps\\");
        SetPath(*g, "MLOC", "C:\\App\\Textures\\");
        for (const char* id :
             {"B020", "B021", "B022", "B023", "1150", "1628", "1630", "1660", "1661", "1662", "1683", "1684",
              "1685", "1686", "1687", "1688", "1689", "1701", "1702", "1705", "1706", "1707", "1729", "1738"})
            g->GetStringTable().Add(Code(id), std::string("text of ") + id);
        g->ClearDirty();
    }
    void TearDown() override { VoGlobals::SetPrimary(nullptr); }
    VoGlobals& Globals() { return *VoGlobals::Get(); }
};

// A folder of picture files for one test (the suite's tests may run in parallel processes).
class PictureFolder {
public:
    PictureFolder()
        : folder_(std::filesystem::path("material_") +=
                  ::testing::UnitTest::GetInstance()->current_test_info()->name()) {
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    ~PictureFolder() { std::filesystem::remove_all(folder_); }

    // The folder's internal path, without a trailing separator.
    std::string Path() const { return Internal(folder_); }
    std::string PathOf(const std::string& name) const { return Internal(folder_ / name); }
    // A PNG of one colour; its internal path.
    std::string WritePng(const std::string& name, int32_t width, int32_t height) const {
        VoSmartPtr<VoImage> picture(new VoTypedImage<PxRgbaBytes>(width, height));
        PxRgbaBytes p(10, 200, 30, 255);
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x)
                picture->SetPixelRgbaBytes(&p, x, y);
        const std::string path = PathOf(name);
        VoSmartPtr<VoFileStream> stream(new VoFileStream(CP_FileSpec(path)));
        stream->Create();
        stream->Open(os::GENERIC_READ | os::GENERIC_WRITE);
        VoStreamerPng png;
        EXPECT_TRUE(png.Write(*stream, picture.Get(), VoEmptyStreamingInfo(), 0));
        return path;
    }
    std::string WriteBytes(const std::string& name, const std::string& bytes) const {
        std::ofstream(folder_ / name, std::ios::binary) << bytes;
        return PathOf(name);
    }

private:
    static std::string Internal(const std::filesystem::path& native) {
        return os::FromNativePath(std::filesystem::absolute(native).lexically_normal().string());
    }
    std::filesystem::path folder_;
};

}  // namespace material_test
