// The parameter set of a surface: gloss, specularity, silk, reflection and refraction, a main and a dirt
// colour, a bevel and four picture maps (reflection, bump, environment, texture), each with its kind,
// its picture file, colour settings and a transform. It is streamed by key, cloned, compared with a
// tolerance, loads its map pictures when read, and is edited through the material panel, whose 209
// linked controls reach it through the effect layer that hosts the panel.
#pragma once

#include <cstdint>

#include "core/actions/VoActionData.h"
#include "core/streaming/members/VoMemberTemplates.h"
#include "image/core/VoImage.h"
#include "platform/VoSmartPtr.h"
#include "render/material/VoMaterialChoices.h"

namespace vo_material {
struct FloatControl;
}

class VoDirty;
class VoEffectLayer;

class VoMaterial : public VoSleekStreaming {
public:
    VO_CLASS_NAME("VoMaterial")

    // The four maps, as the arrays of pictures and last files are indexed.
    enum Map : int { kReflectionMap = 0, kBumpMap, kEnvironmentMap, kTextureMap, kMapCount };

    VoMaterial();
    // A full copy (values, defaults, flags, shared pictures); the holder members use it.
    VoMaterial(const VoMaterial& other) = default;
    ~VoMaterial() override;

    // The members, then each map given by its kind and file member whose picture loads: "Map" 'U',
    // "BumpMap" 'U', "TextureMap" 'C', "EnvMap" 'C'. A file that does not load leaves the map alone.
    void ReadFrom(VoStream& stream) override;
    // A new material with this one's values (and the whole choice, colour and integer members); it
    // shares the pictures.
    virtual VoSmartPtr<VoMaterial> Clone() const;

    // The panel links, all under one owner (see VoMaterialPanel.h).
    virtual void BuildControls(VoEffectLayer* owner);
    virtual void DisconnectControls(VoEffectLayer* owner);
    virtual void RefreshControls();
    // A panel action, dispatched on the id alone; true when the id was handled.
    virtual bool ReceiveAction(VoID type, int32_t id, VoActionData* data);
    // The current value of a panel control, in the control's units, or null.
    virtual VoSmartPtr<VoActionData> MakeActionData(void* requester, VoID type, int32_t id);

    // With alsoDefault the default takes the value too and the member is always written.
    virtual void SetName(const VoString& name, bool alsoDefault);
    virtual const VoString& NameRef() const { return name.Get(); }
    void SetGloss(float value, bool alsoDefault);

    // Values only, "Dirt", "Seed", "EnvFile", "TextureFile" and "BumpOverride" left out; floats agree
    // within 1e-5.
    bool operator==(const VoMaterial& other) const;
    bool operator!=(const VoMaterial& other) const { return !(*this == other); }

    bool GetNotify() const { return notify_; }
    void SetNotify(bool notify) { notify_ = notify; }
    VoDirty* GetDirtyTarget() const { return dirtyTarget_; }
    void SetDirtyTarget(VoDirty* target) { dirtyTarget_ = target; }
    VoEffectLayer* GetControlOwner() const { return controlOwner_; }

    const VoSmartPtr<VoImage>& GetPicture(Map map) const { return pictures_[map]; }
    void SetPicture(Map map, const VoSmartPtr<VoImage>& picture) { pictures_[map] = picture; }
    const VoSmartPtr<VoImage>& GetPreparedPicture(Map map) const { return prepared_[map]; }
    void SetPreparedPicture(Map map, const VoSmartPtr<VoImage>& picture) { prepared_[map] = picture; }
    const VoString& GetLastFile(Map map) const { return lastFiles_[map]; }
    // A map's kind as a byte.
    uint8_t Choice(Map map) const;
    void SetChoice(Map map, uint8_t value);

    // The streamed members, in the order they are written.
    VoMemberTemplate<float> gloss{this, "Gloss", 1.0f};
    VoMemberTemplate<float> specularity{this, "Specularity", 0.3f};
    VoMemberTemplate<float> silk{this, "Silk", 0.0f};
    VoMemberTemplate<float> reflection{this, "Reflection", 0.0f};
    VoMemberTemplate<float> refraction{this, "Refraction", 0.5f};
    VoStreamingEnumTemplate<VoReflectionMapType> reflectionMap{this, "Map", VoReflectionMapType::kC};
    VoStreamingRgba64 mainColor{this, "MainColor", PxRgba64(65535, 65535, 65535, 65535)};
    VoMemberTemplate<VoString> name{this, "Name", VoString()};
    VoMemberTemplate<VoString> reflectionFile{this, "ReflectionFile", VoString()};
    VoStreamingRgba64 dirt{this, "Dirt", PxRgba64(6553, 6553, 6553, 0)};
    VoMemberTemplate<float> hue{this, "Hue", 0.0f};
    VoMemberTemplate<float> sat{this, "Sat", 0.0f};
    VoMemberTemplate<float> lum{this, "Lum", 0.0f};
    VoMemberTemplate<float> softness{this, "Softness", 75.0f};
    VoStreamingEnumTemplate<VoMapTransform> mapTransform{this, "MapTransform", VoMapTransform::kU};
    VoMemberTemplate<float> bump{this, "Bump", 50.0f};
    VoMemberTemplate<float> bumpScale{this, "BumpScale", 50.0f};
    VoStreamingEnumTemplate<VoBumpMapType> bumpMap{this, "BumpMap", VoBumpMapType::kNone};
    VoStreamingEnumTemplate<VoMapTransform> bumpTransform{this, "BumpTransform", VoMapTransform::kU};
    VoMemberTemplate<VoString> bumpFile{this, "BumpFile", VoString()};
    VoStreamingEnumTemplate<VoBevelType> bevelType{this, "BevelType", VoBevelType::kB};
    VoMemberTemplate<float> bevelRadius{this, "BevelRadius", 10.0f};
    VoMemberTemplate<float> bevelDepth{this, "BevelDepth", 30.0f};
    VoMemberTemplate<float> bevelPolish{this, "BevelPolish", 0.0f};
    VoInt32Member seed{this, "Seed", 5};
    VoMemberTemplate<float> glassiness{this, "Glassiness", 0.0f};
    VoMemberTemplate<float> environment{this, "Environment", 0.0f};
    VoStreamingEnumTemplate<VoEnvironmentMapType> envMap{this, "EnvMap",
                                                         MaterialChoice<VoEnvironmentMapType>(1)};
    VoMemberTemplate<float> envHue{this, "EnvHue", 0.0f};
    VoMemberTemplate<float> envSat{this, "EnvSat", 0.0f};
    VoMemberTemplate<float> envLum{this, "EnvLum", 0.0f};
    VoMemberTemplate<float> envSoftness{this, "EnvSoftness", 4.0f};
    VoStreamingEnumTemplate<VoMapTransform> envTransform{this, "EnvTransform", VoMapTransform::kU};
    VoMemberTemplate<VoString> envFile{this, "EnvFile", VoString("None")};
    VoMemberTemplate<float> texture{this, "Texture", 0.0f};
    VoStreamingEnumTemplate<VoTextureMapType> textureMap{this, "TextureMap", VoTextureMapType::kNone};
    VoMemberTemplate<float> textureHue{this, "TextureHue", 0.0f};
    VoMemberTemplate<float> textureSat{this, "TextureSat", 0.0f};
    VoMemberTemplate<float> textureLum{this, "TextureLum", 0.0f};
    VoMemberTemplate<float> textureSoftness{this, "TextureSoftness", 0.0f};
    VoStreamingEnumTemplate<VoMapTransform> textureTransform{this, "TextureTransform", VoMapTransform::kU};
    VoMemberTemplate<float> textureScale{this, "TextureScale", 100.0f};
    VoMemberTemplate<VoString> textureFile{this, "TextureFile", VoString()};
    VoMemberTemplate<float> bumpOverride{this, "BumpOverride", 1.0f};

private:
    // The working state of one panel action (see VoMaterialActions.cpp).
    struct ActionState;

    VoMemberTemplate<VoString>& FileMember(Map map);
    VoStreamingEnumTemplate<VoMapTransform>& TransformMember(Map map);
    void DropPictures(Map map);

    // Panel action groups (VoMaterialActions.cpp).
    bool ReceiveValue(int32_t id, VoActionData* data, ActionState& state);
    void TakeFloat(const vo_material::FloatControl& control, VoFloatActionData& value, ActionState& state);
    bool ReceiveButton(int32_t id, VoActionData* data, ActionState& state);
    void ReceiveFileChoice(Map map, VoActionData* data, ActionState& state);
    void ReceiveLoad(Map map, ActionState& state);
    bool ReceiveChooserFolder(Map map, VoID type, int32_t id, VoActionData* data);
    void TakeFileValue(Map map, ActionState& state);
    void FinishAction(const ActionState& state);
    void SendLabel(Map map, const VoString& text);
    void SendLabelString(Map map, VoID stringId);
    void PressFirstTransform(Map map);

    // Panel value groups (VoMaterialValues.cpp).
    VoSmartPtr<VoActionData> ValueOf(int32_t id);
    VoSmartPtr<VoActionData> MapGroupValue(Map map);

    bool notify_ = true;
    VoSmartPtr<VoImage> pictures_[kMapCount];
    VoSmartPtr<VoImage> prepared_[kMapCount];
    VoDirty* dirtyTarget_ = nullptr;
    VoEffectLayer* controlOwner_ = nullptr;
    VoString lastFiles_[kMapCount];
};
