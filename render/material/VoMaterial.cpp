/*
 * Sets up a material, fills it from a stream, copies it and compares it. Reading goes first
 * through the streamed members, whose map kinds and file names then decide which pictures are
 * loaded into the arrays indexed by Map. Small switches lead from a Map value to the matching
 * kind, file or transform member, so that other code can treat the four maps alike. Clone carries
 * over more than operator== looks at, pictures and working pointers included, while equality rests
 * on streamed values alone.
 */
#include "render/material/VoMaterial.h"

#include "core/actions/VoActionHandler.h"
#include "core/geometry/VoNumeric.h"
#include "core/paths/VoPathFunctions.h"
#include "core/registry/ClassRegistry.h"
#include "core/settings/PathPreference.h"
#include "core/settings/VoGlobals.h"
#include "core/settings/VoSettingsRecords.h"
#include "document/layers/LoadImageFile.h"
#include "render/material/VoMaterialPanel.h"

VO_REGISTER_CLASS(VoMaterial)

namespace {

// Matters differently by range: gloss at 0.3 and 0.300005 agree, but floats between 64 and 128 lie
// about 0.0000076 apart, so there only direct neighbours do, and above 128 the values must be
// identical.
constexpr float kTolerance = 1e-5f;

// IsWithinF answers with a float used as a flag, hence the test against zero. The float parameters
// also let callers pass the streamed members directly.
bool Near(float a, float b) {
    return IsWithinF(a, b, kTolerance) != 0.0f;
}

// Exact on all four 16-bit channels, alpha included; the float tolerance plays no part.
bool SameColor(const PxRgba64& a, const PxRgba64& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// A path stored as ".\..." lies below the program's base folder.
VoString CompletedPath(const VoString& stored) {
    // Works on a copy, so the caller keeps the stored spelling for the member and for lastFiles_.
    VoString path = stored;
    // The length is tested before the characters are read, so an empty or one-character path
    // passes through untouched. Without globals a relative path is also returned as it stands.
    if (path.size() >= 2 && path[0] == '.' && path[1] == '\\')
        if (VoGlobals* globals = VoGlobals::Get()) MakeFullPath(path, globals->GetBaseFolder());
    return path;
}

}  // namespace

VoMaterial::VoMaterial() {
    VoGlobals* globals = VoGlobals::Get();
    if (!globals) return;
    // A settings object without 'ApFl' gets a blank one, so the default map lies at the top of the path.
    auto* folder = EnsurePathPreference(globals, FourCC("ApFl"));
    // Either early return leaves envFile with the value "None" from its member initialiser.
    if (!folder) return;
    // No separator is added between the two parts, so the folder path has to end in its own
    // backslash. A blank folder gives the relative path EnvironmentMaps\Ball 1.jpg.
    const VoString path = folder->path + "EnvironmentMaps\\Ball 1.jpg";
    envFile.Set(path);
    envFile.SetDefault(path);
    // Value and default are now the same, and the flag makes the path go out to the stream all the
    // same. The default hangs on a folder setting, so it is not a constant a reader could fill in.
    envFile.SetAlwaysWrite(true);
}

VoMaterial::~VoMaterial() = default;

// The texture map is the default branch, so kMapCount or any other stray value also ends up there.
// The same holds for the three switches below.
uint8_t VoMaterial::Choice(Map map) const {
    switch (map) {
        case kReflectionMap:
            return MaterialChoiceByte(reflectionMap.Get());
        case kBumpMap:
            return MaterialChoiceByte(bumpMap.Get());
        case kEnvironmentMap:
            return MaterialChoiceByte(envMap.Get());
        default:
            return MaterialChoiceByte(textureMap.Get());
    }
}

// Changes the kind alone. The pictures, prepared pictures and last file of the map stay, so a
// caller that wants them gone calls DropPictures as well.
void VoMaterial::SetChoice(Map map, uint8_t value) {
    switch (map) {
        case kReflectionMap:
            reflectionMap.Set(MaterialChoice<VoReflectionMapType>(value));
            break;
        case kBumpMap:
            bumpMap.Set(MaterialChoice<VoBumpMapType>(value));
            break;
        case kEnvironmentMap:
            envMap.Set(MaterialChoice<VoEnvironmentMapType>(value));
            break;
        default:
            textureMap.Set(MaterialChoice<VoTextureMapType>(value));
            break;
    }
}

// Returns the member itself, so a Set through the result changes this material.
VoMemberTemplate<VoString>& VoMaterial::FileMember(Map map) {
    switch (map) {
        case kReflectionMap:
            return reflectionFile;
        case kBumpMap:
            return bumpFile;
        case kEnvironmentMap:
            return envFile;
        default:
            return textureFile;
    }
}

VoStreamingEnumTemplate<VoMapTransform>& VoMaterial::TransformMember(Map map) {
    switch (map) {
        case kReflectionMap:
            return mapTransform;
        case kBumpMap:
            return bumpTransform;
        case kEnvironmentMap:
            return envTransform;
        default:
            return textureTransform;
    }
}

// Lets go of this material's references only; a clone sharing the pictures keeps its own. The last
// file name stays.
void VoMaterial::DropPictures(Map map) {
    pictures_[map] = nullptr;
    prepared_[map] = nullptr;
}

void VoMaterial::ReadFrom(VoStream& stream) {
    // Must come first: the loop below tests the kinds and file names that this call reads.
    VoSleekStreaming::ReadFrom(stream);
    struct FileMap {
        Map map;
        uint8_t fileValue;
    };
    // Texture is handled before environment, unlike in the Map enum, so each entry names its map
    // instead of relying on its position.
    static constexpr FileMap kOrder[] = {
        {kReflectionMap, MaterialChoiceByte(VoReflectionMapType::kFile)},
        {kBumpMap, MaterialChoiceByte(VoBumpMapType::kFile)},
        {kTextureMap, MaterialChoiceByte(VoTextureMapType::kFile)},
        {kEnvironmentMap, MaterialChoiceByte(VoEnvironmentMapType::kFile)},
    };
    for (const FileMap& entry : kOrder) {
        if (Choice(entry.map) != entry.fileValue) continue;
        const VoString stored = FileMember(entry.map).Get();
        if (stored.empty()) continue;
        // Opened read-only through the image readers; a file that does not load changes nothing.
        VoSmartPtr<VoImage> picture = LoadImageFile(CompletedPath(stored), false, false);
        // Skipping here keeps whatever picture and last file the map had before.
        if (!picture) continue;
        pictures_[entry.map] = picture;
        // Keeps the path as stored, not completed, so it can be compared with the file member
        // directly.
        lastFiles_[entry.map] = stored;
        if (entry.map == kEnvironmentMap) {
            // Only the environment map announces its file name. The smart pointer holds the data
            // during the send, and this local hides the member called name.
            VoSmartPtr<VoActionData> name(new VoStringActionData(GetFileNameFromPath(stored, true)));
            VoActionHandler::Get().SendActionFrom(this, material_msg::kEnvironmentFileName, name.Get());
        }
    }
}

// Starts from a freshly constructed material, so members copied by value keep the constructor's
// defaults and flags. After SetGloss(0.5, true), the clone has gloss 0.5 but its default is still
// 1.0.
VoSmartPtr<VoMaterial> VoMaterial::Clone() const {
    VoSmartPtr<VoMaterial> copy(new VoMaterial());
    VoMaterial& c = *copy;
    c.notify_ = notify_;
    // Floats and strings: the value alone; choices, colours and the integer: the whole member.
    for (auto [to, from] : {std::pair{&c.gloss, &gloss},
                            {&c.specularity, &specularity},
                            {&c.silk, &silk},
                            {&c.reflection, &reflection},
                            {&c.refraction, &refraction},
                            {&c.hue, &hue},
                            {&c.sat, &sat},
                            {&c.lum, &lum},
                            {&c.softness, &softness},
                            {&c.bump, &bump},
                            {&c.bumpScale, &bumpScale},
                            {&c.bevelRadius, &bevelRadius},
                            {&c.bevelDepth, &bevelDepth},
                            {&c.bevelPolish, &bevelPolish},
                            {&c.glassiness, &glassiness},
                            {&c.environment, &environment},
                            {&c.envHue, &envHue},
                            {&c.envSat, &envSat},
                            {&c.envLum, &envLum},
                            {&c.envSoftness, &envSoftness},
                            {&c.texture, &texture},
                            {&c.textureHue, &textureHue},
                            {&c.textureSat, &textureSat},
                            {&c.textureLum, &textureLum},
                            {&c.textureSoftness, &textureSoftness},
                            {&c.textureScale, &textureScale},
                            {&c.bumpOverride, &bumpOverride}})
        to->Set(from->Get());
    // A separate loop because a braced list needs one element type, which the spelled-out first
    // pair sets; string members cannot join the float pairs.
    for (auto [to, from] : {std::pair{&c.name, &name},
                            {&c.reflectionFile, &reflectionFile},
                            {&c.bumpFile, &bumpFile},
                            {&c.envFile, &envFile},
                            {&c.textureFile, &textureFile}})
        to->Set(from->Get());
    c.reflectionMap = reflectionMap;
    c.mainColor = mainColor;
    c.dirt = dirt;
    c.mapTransform = mapTransform;
    c.bumpMap = bumpMap;
    c.bumpTransform = bumpTransform;
    c.bevelType = bevelType;
    c.seed = seed;
    c.envMap = envMap;
    c.envTransform = envTransform;
    c.textureMap = textureMap;
    c.textureTransform = textureTransform;
    // The images are shared, not duplicated: giving one material another picture leaves the other
    // alone, but pixels changed in place show in both.
    for (int m = 0; m < kMapCount; ++m) {
        c.pictures_[m] = pictures_[m];
        c.prepared_[m] = prepared_[m];
        c.lastFiles_[m] = lastFiles_[m];
    }
    c.dirtyTarget_ = dirtyTarget_;
    c.controlOwner_ = controlOwner_;
    return copy;
}

// Loaded pictures are not compared, only kinds and names. Because of the tolerance, equality does
// not chain: 0 matches 0.000008 and that matches 0.000016, yet the outer two differ.
bool VoMaterial::operator==(const VoMaterial& o) const {
    return Near(gloss, o.gloss) && Near(specularity, o.specularity) && Near(silk, o.silk) &&
           Near(reflection, o.reflection) && Near(refraction, o.refraction) &&
           reflectionMap.Get() == o.reflectionMap.Get() && SameColor(mainColor.Get(), o.mainColor.Get()) &&
           name.Get() == o.name.Get() && Near(hue, o.hue) && Near(sat, o.sat) && Near(lum, o.lum) &&
           Near(softness, o.softness) && mapTransform.Get() == o.mapTransform.Get() &&
           reflectionFile.Get() == o.reflectionFile.Get() && Near(bump, o.bump) &&
           Near(bumpScale, o.bumpScale) && bumpMap.Get() == o.bumpMap.Get() &&
           bumpTransform.Get() == o.bumpTransform.Get() && bumpFile.Get() == o.bumpFile.Get() &&
           bevelType.Get() == o.bevelType.Get() && Near(bevelRadius, o.bevelRadius) &&
           Near(bevelDepth, o.bevelDepth) && Near(bevelPolish, o.bevelPolish) &&
           Near(glassiness, o.glassiness) && Near(environment, o.environment) &&
           envMap.Get() == o.envMap.Get() && Near(envHue, o.envHue) && Near(envSat, o.envSat) &&
           Near(envLum, o.envLum) && Near(envSoftness, o.envSoftness) &&
           envTransform.Get() == o.envTransform.Get() && Near(texture, o.texture) &&
           textureMap.Get() == o.textureMap.Get() && Near(textureHue, o.textureHue) &&
           Near(textureSat, o.textureSat) && Near(textureLum, o.textureLum) &&
           Near(textureSoftness, o.textureSoftness) && textureTransform.Get() == o.textureTransform.Get() &&
           Near(textureScale, o.textureScale);
}

void VoMaterial::SetName(const VoString& value, bool alsoDefault) {
    name.Set(value);
    // Leaving here does not clear an always-write flag set by an earlier call.
    if (!alsoDefault) return;
    name.SetDefault(value);
    name.SetAlwaysWrite(true);
}

void VoMaterial::SetGloss(float value, bool alsoDefault) {
    gloss.Set(value);
    if (!alsoDefault) return;
    gloss.SetDefault(value);
    gloss.SetAlwaysWrite(true);
}
