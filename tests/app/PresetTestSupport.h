// The preset tests' fixture: settings over a temporary base folder whose presets folder is
// "Data\Effect Presets" (both 'ApFl' and 'EFPR'), a picture being edited through an image proxy, a small
// registered effect "Glow" that fills what it renders with red, and the active effect layer answered for
// ('GELY', 1).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/actions/VoActionHandler.h"
#include "core/registry/ClassRegistry.h"
#include "core/settings/VoSettingsRecords.h"
#include "document/catalog/VoEffectCatalog.h"
#include "document/images/VoProxy.h"
#include "document/layers/VoEffectLayer.h"
#include "document/layers/VoLayerActionData.h"
#include "document/loading/VoImageLoading.h"
#include "document/messages/DocumentMessages.h"
#include "image/core/VoTypedImage.h"
#include "os/testing_dialogs.h"
#include "ui/ActionRecorder.h"
#include "ui/UiTestSupport.h"

namespace preset_test {

// Its flat red output stands apart from the fixture's grey picture, so a test can tell from a
// pixel whether the effect was rendered.
class VoPresetGlowEffect : public VoEffectLayer {
public:
    VO_CLASS_NAME("VoPresetGlowEffect")
    VoStreamable* NewOfSameClass() const override { return new VoPresetGlowEffect(); }
    // Assign runs first, then the two fields this class adds are copied by hand. The new layer is
    // returned as a raw pointer.
    VoLayer* Clone() const override {
        auto* copy = new VoPresetGlowEffect();
        copy->Assign(*this);
        copy->strength.Set(strength.Get());
        copy->displayName = displayName;
        return copy;
    }
    VoString GetDisplayName() override { return displayName; }
    void RenderImage(VoRenderRequest& request) override {
        request.EnsureImage();
        request.PrepareOutputImage(RenderedImageRef(), true, true);
        // 65535 is the full value of a 16-bit channel, so this is opaque red. The strength plays
        // no part in the result.
        RenderedImageRef()->Fill(PxRgba64(65535, 0, 0, 65535));
    }
    VoMemberTemplate<float> strength{this, "Strength", 0.5f};
    VoString displayName = "Glow";
};

// Answers ('GELY', 1) with the layer it holds.
class ActiveEffectAnswer : public VoAction {
public:
    VO_CLASS_NAME("ActiveEffectAnswer")
    void Execute(void*, VoID, int32_t, VoActionData*) override {}
    // The payload is built at each request from the layer held at that moment, so a test can
    // change the active effect by assigning the field.
    VoSmartPtr<VoActionData> GetData(void*, VoID, int32_t) override {
        return VoSmartPtr<VoActionData>(new VoLayerActionData(layer.Get()));
    }
    VoLayerPtr layer;
};

class PresetTest : public ui_test::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // The name given here has to match VO_CLASS_NAME in the class, since the registry makes
        // objects from their class name.
        ClassRegistry::Instance().Register("VoPresetGlowEffect",
                                           []() -> VoStreamable* { return new VoPresetGlowEffect(); });
        prototype = VoSmartPtr<VoEffectLayer>(new VoPresetGlowEffect());
        AddPrototype(EffectPrototypes(), prototype.Get());
        SetPreference("ApFl", new VoPathPreference(".\\Data"));
        SetPreference("EFPR", new VoPathPreference(".\\Data\\Effect Presets"));
        Globals().GetStringTable().Add(FourCC("1448"), "Effect presets");
        temp.MakeFolder("Data/Effect Presets");
        os::testing::ClearDialogs();
        answer = VoSmartPtr<ActiveEffectAnswer>(new ActiveEffectAnswer());
        // The fixture's address is the key of this registration. TearDown must pass the same
        // address and message, or the answer would stay registered after the test.
        VoActionHandler::Get().AddRecipient(VoSmartPtr<VoAction>(answer), this,
                                            activelayer_msg::kActiveEffect);
        effect = VoSmartPtr<VoPresetGlowEffect>(new VoPresetGlowEffect());
        // 0.75 differs from the default of 0.5 that the prototype keeps, so a test can see which
        // of the two a value came from.
        effect->strength.Set(0.75f);
        answer->layer = effect.Get();
        ShowPicture(640, 480);
    }
    void TearDown() override {
        VoActionHandler::Get().RemoveRecipient(this, activelayer_msg::kActiveEffect);
        // The prototype list outlives the test. Without this each further test would add one more
        // "VoPresetGlowEffect" to it.
        std::erase_if(EffectPrototypes(),
                      [](const auto& p) { return p->ClassName() == "VoPresetGlowEffect"; });
        os::testing::ClearDialogs();
        proxy = nullptr;
        UiFixture::TearDown();
    }
    // A proxy whose picture is opaque mid grey of that size.
    void ShowPicture(int32_t w, int32_t h) {
        // Releases the old proxy before the new one is built. The assignment below alone would
        // construct the second while the first still existed.
        proxy = nullptr;
        proxy = VoSmartPtr<VoProxy>(new VoProxy());
        VoImagePtr picture(new VoTypedImageRgbaBytes(w, h));
        // Multiplying by 257 widens an 8-bit value to 16 bits: 255 becomes 65535 and 128 becomes
        // 32896.
        picture->Fill(PxRgba64(128 * 257, 128 * 257, 128 * 257, 65535));
        proxy->SetFullImage(picture.Get());
    }
    // Every file and folder below the base folder, relative, sorted.
    std::vector<std::string> Tree() const {
        std::vector<std::string> out;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(temp.Native()))
            out.push_back(std::filesystem::relative(entry.path(), temp.Native()).string());
        // A directory iterator gives its entries in no fixed order, so the list is sorted to be
        // comparable with an expected one.
        std::sort(out.begin(), out.end());
        return out;
    }
    VoImagePtr Decode(const std::string& relative) const {
        VoImagePtr image;
        std::string internal = temp.Internal(relative);
        // The loader is given backslashes throughout, so callers can write "Data/Effect Presets"
        // with forward slashes. The outcome of the load is not reported here, so a test should
        // check the image before reading pixels.
        std::replace(internal.begin(), internal.end(), '/', '\\');
        LoadImageFromPath(image, internal);
        return image;
    }
    static PxRgbaBytes At(const VoImage& image, int32_t x, int32_t y) {
        PxRgbaBytes p;
        image.GetPixelRgbaBytes(&p, x, y);
        return p;
    }
    // The limits leave room for small colour changes: 246 in all three channels still counts as
    // white. Alpha is not looked at, and the picture's grey of 128 is neither white nor red.
    static bool IsWhite(const PxRgbaBytes& p) { return p.r > 245 && p.g > 245 && p.b > 245; }
    static bool IsRed(const PxRgbaBytes& p) { return p.r > 230 && p.g < 30 && p.b < 30; }

    VoSmartPtr<VoEffectLayer> prototype;
    VoSmartPtr<ActiveEffectAnswer> answer;
    VoSmartPtr<VoPresetGlowEffect> effect;
    VoSmartPtr<VoProxy> proxy;
};

}  // namespace preset_test
