// The presets shipped in resources/Orvelle/Effect Presets are written by the program itself: each is the
// effect's prototype with a few members set, saved as the quick save saves it, and its preview rendered
// over a generated 640 x 480 landscape. This test checks that every shipped file is byte for byte what
// the program writes now and that it reads back as its effect; with ORVELLE_WRITE_PRESETS=1 it writes
// them (and their previews) into the source tree instead.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "app/layers/VoLayerView.h"
#include "app/presets/VoPresetFiles.h"
#include "app/presets/VoPresetPreview.h"
#include "core/init/ModuleInit.h"
#include "core/streaming/VoMemoryStream.h"
#include "document/catalog/VoEffectCatalog.h"
#include "document/images/VoProxy.h"
#include "image/core/VoTypedImage.h"
#include "os/PathMapping.h"
#include "ui/InstalledSettingsSupport.h"
#include "ui/UiTestSupport.h"

namespace {

struct Shipped {
    const char* className;
    const char* name;
    const char* members;  // read into the prototype's copy
};

const Shipped kShipped[] = {
    {"VoEffectHaze", "Morning Haze", "LayerOpacity(0.7)"},
    {"VoEffectHaze", "Thick Haze", ""},
    {"VoEffectMottledBackground", "Soft Mottle", "LayerOpacity(0.6)"},
    {"VoEffectMottledBackground", "Deep Mottle", ""},
};

VoEffectLayer* Prototype(const char* className) {
    for (const auto& p : EffectPrototypes())
        if (p->ClassName() == className) return p.Get();
    return nullptr;
}

std::string Native(const std::string& internal) {
    std::string native;
    os::MapToNative(internal.c_str(), native);
    return native;
}

std::string ReadNative(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A sky over a darker ground, so previews show what an effect does to a photograph.
VoImagePtr Landscape() {
    VoImagePtr picture(new VoTypedImageRgbaBytes(640, 480));
    for (int32_t y = 0; y < 480; ++y)
        for (int32_t x = 0; x < 640; ++x) {
            const bool sky = y < 260 + (x % 160 < 80 ? x % 80 : 80 - x % 80) / 2;
            const PxRgbaBytes p = sky ? PxRgbaBytes(static_cast<uint8_t>(90 + y / 4),
                                                    static_cast<uint8_t>(130 + y / 5), 210, 255)
                                      : PxRgbaBytes(static_cast<uint8_t>(50 + x / 16),
                                                    static_cast<uint8_t>(80 + y / 12), 40, 255);
            picture->SetPixelRgbaBytes(&p, x, y);
        }
    return picture;
}

class ShippedPresets : public ui_test::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // The installed string table names the effects, and so their folders.
        ui_test::UseInstalledSettings();
        // The effect prototypes, as the program's entry adds them.
        if (!Prototype("VoEffectMist")) ModuleInit::StartLate();
    }
};

TEST_F(ShippedPresets, AreWhatTheProgramWritesAndReadBackAsTheirEffects) {
    const bool writing = std::getenv("ORVELLE_WRITE_PRESETS") != nullptr;
    const std::string shipped =
        os::FromNativePath(std::string(ORVELLE_SOURCE_ROOT) + "/resources/Orvelle/Effect Presets");
    VoSmartPtr<VoProxy> proxy(new VoProxy());
    proxy->SetFullImage(Landscape().Get());
    for (const Shipped& s : kShipped) {
        SCOPED_TRACE(s.name);
        VoEffectLayer* prototype = Prototype(s.className);
        ASSERT_TRUE(prototype);
        VoSmartPtr<VoStreamable> made(prototype->NewOfSameClass());
        auto* effect = dynamic_cast<VoEffectLayer*>(made.Get());
        ASSERT_TRUE(effect);
        effect->SetName(prototype->GetDisplayName());
        if (*s.members) {
            VoMemoryStream stream;
            ui_test::OpenTextStream(stream, std::string("{ ") + s.members + " } END", 1.31f);
            effect->ReadFrom(stream);
        }
        const VoString folderName = EffectPresetFolderName(prototype->GetDisplayName());
        const std::string folder = shipped + "\\" + folderName;
        const std::string file = folder + "\\" + s.name + ".iqp";
        if (writing) {
            ASSERT_TRUE(MakePresetFolder(shipped) && MakePresetFolder(folder));
            ASSERT_TRUE(WritePresetFile(file, *effect));
            VoImagePtr preview = RenderEffectPreview(*effect);
            ASSERT_TRUE(WritePresetPreview(folder, preview, s.name));
            continue;
        }
        const std::string written = temp.Internal("Now.iqp");
        ASSERT_TRUE(WritePresetFile(written, *effect));
        EXPECT_EQ(ReadNative(Native(file)), temp.ReadFile("Now.iqp"));
        EXPECT_TRUE(std::ifstream(Native(folder + "\\" + s.name + ".thm")).good());
        const VoLayerPtr read = ReadEffectPresetFile(file);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->ClassName(), s.className);
    }
}

}  // namespace
