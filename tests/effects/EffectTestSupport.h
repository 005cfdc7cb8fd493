// What the effect tests share: settings whose base folder is a scratch folder of the test, with the
// resource folder "ApFl" below it, and small pictures written into it.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/StreamTestSupport.h"
#include "core/init/ModuleInit.h"
#include "core/settings/VoGlobals.h"
#include "core/settings/VoSettingsRecords.h"
#include "core/streamers/VoStreamerRegistry.h"
#include "core/streaming/VoFileStream.h"
#include "core/streaming/VoMemoryStream.h"
#include "core/streaming/VoParserText.h"
#include "core/streaming/VoSleekStreaming.h"
#include "document/render/VoRenderRequest.h"
#include "document/streamers/VoStreamerPng.h"
#include "image/core/VoTypedImage.h"
#include "os/Files.h"
#include "os/Memory.h"
#include "os/PathMapping.h"

namespace effect_test {

// The internal form of a native path.
inline std::string Internal(const std::filesystem::path& native) {
    return os::FromNativePath(std::filesystem::absolute(native).lexically_normal().string());
}

inline void SetPath(VoGlobals& g, VoID code, const VoString& path) {
    VoSmartPtr<VoStreamable> pref(new VoPathPreference(path));
    g.SetPreference(code, pref.Get());
}

// Writes a counted image as a PNG at the internal path.
inline bool WritePng(VoImage* image, const std::string& path) {
    VoSmartPtr<VoFileStream> stream(new VoFileStream(CP_FileSpec(path)));
    stream->Create();
    stream->Open(os::GENERIC_READ | os::GENERIC_WRITE);
    VoStreamerPng png;
    return png.Write(*stream, image, VoEmptyStreamingInfo(), 0);
}

// A primary settings object for one test: the base folder is a scratch folder named after the test, the
// resource folder its sub-folder "Res" (stored as ".\Res\", as installed settings hold it).
struct EffectSettings : ::testing::Test {
    static void SetUpTestSuite() {
        if (!ModuleInit::HasRun()) ModuleInit::RunAll();
    }
    void SetUp() override {
        folder = std::filesystem::path("effects_") +=
            ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "Res");
        auto* g = new VoGlobals();
        VoGlobals::SetPrimary(g);
        g->GetBaseFolder() = Internal(folder);
        SetPath(*g, FourCC("ApFl"), ".\\Res\\");
        g->ClearDirty();
    }
    void TearDown() override {
        VoGlobals::SetPrimary(nullptr);
        std::filesystem::remove_all(folder);
    }
    VoGlobals& Globals() { return *VoGlobals::Get(); }
    // The internal path of a file below the resource folder; name separates with '\'.
    std::string ResourcePath(const std::string& name) const { return Internal(Native(name)); }
    std::filesystem::path Native(std::string name) const {
        for (char& c : name)
            if (c == '\\') c = '/';
        return folder / "Res" / name;
    }
    // A width x height PNG of one colour below the resource folder; its internal path.
    std::string WriteResourcePng(const std::string& name, int32_t width, int32_t height,
                                 PxRgbaBytes colour = PxRgbaBytes(10, 200, 30, 255)) const {
        VoSmartPtr<VoImage> picture(new VoTypedImage<PxRgbaBytes>(width, height));
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x)
                picture->SetPixelRgbaBytes(&colour, x, y);
        std::filesystem::create_directories(Native(name).parent_path());
        const std::string path = ResourcePath(name);
        EXPECT_TRUE(WritePng(picture.Get(), path));
        return path;
    }

    std::filesystem::path folder;
};

// The object's text form.
inline std::string StreamedText(VoSleekStreaming& object) {
    auto s = EmptyTextStream();
    object.WriteTo(*s);
    return Contents(*s);
}

// How often word stands in text.
inline size_t Occurrences(const std::string& text, const std::string& word) {
    size_t n = 0;
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
        ++n;
    return n;
}

// A render request over a copy of the picture, the document its size, at the resolution.
inline VoRenderRequest RequestOver(const VoSmartPtr<VoImage>& picture, double resolution) {
    VoRenderRequest request;
    request.image = VoSmartPtr<VoImage>(picture->Clone(true));
    request.resolution = resolution;
    request.documentSize = VoPoint(picture->GetWidth(), picture->GetHeight());
    request.documentBounds = VoRect(0, 0, picture->GetWidth() - 1, picture->GetHeight() - 1);
    request.documentRect = request.documentBounds;
    request.areaToRender = request.documentBounds;
    return request;
}

// A w x h picture whose pixel (x, y) is (x, y, x ^ y, 255), each byte its low 8 bits: any pixel's value
// is known without reading the picture.
inline VoSmartPtr<VoImage> XorPicture(int32_t w, int32_t h) {
    VoSmartPtr<VoImage> picture(new VoTypedImage<PxRgbaBytes>(w, h));
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const PxRgbaBytes p(static_cast<uint8_t>(x), static_cast<uint8_t>(y), static_cast<uint8_t>(x ^ y),
                                255);
            picture->SetPixelRgbaBytes(&p, x, y);
        }
    return picture;
}

// Leaves the only kept block a w x h four-byte picture fits full of the stale byte: the next picture of
// that size (over a megabyte, so one from the kept blocks) is handed that block, not fresh zeros.
inline void LeaveStaleBlock(int32_t w, int32_t h, uint8_t stale) {
    os::ReleaseKeptBlocks();
    VoSmartPtr<VoTypedImage<PxRgbaBytes>> old(VoTypedImage<PxRgbaBytes>::MakeUnfilled(w, h));
    std::memset(old->Row(0), stale, static_cast<size_t>(old->GetRowBytes()) * static_cast<size_t>(h));
}

// Writes the object, then reads a new object of the stream's content back by class name.
template <class T>
VoSmartPtr<T> RoundTrip(VoStreamable& object, bool text) {
    if (!ModuleInit::HasRun()) ModuleInit::RunAll();
    VoMemoryStream s;
    if (text) UseTextEncoding(s);
    s.SetVersion(1.31f);
    s.Open();
    s.WriteObject(object);
    s.Close();
    s.Open();
    VoStreamable* back = s.ReadObject();
    T* typed = dynamic_cast<T*>(back);
    if (!typed && back) back->Release();
    return VoSmartPtr<T>(typed);
}

}  // namespace effect_test
