// The surface material as a parameter set: construction against the settings, streaming in both
// encodings, the comparison that decides whether a material member is written, and cloning.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "MaterialTestSupport.h"
#include "RenderTestImages.h"
#include "core/registry/ClassRegistry.h"
#include "core/settings/PathPreference.h"
#include "core/streaming/members/VoBlockMemberTemplates.h"

using namespace material_test;

namespace {

// Each call opens a fresh text stream, so the result holds this one write and nothing earlier. The
// tests read much out of this string: a member that was left out shows as a missing key, and two
// materials can be compared through their texts.
std::string TextOf(VoStreamable& object) {
    auto s = EmptyTextStream();
    object.WriteTo(*s);
    return Contents(*s);
}

// The inverse of TextOf. It fills an object that already exists, so callers pass a newly
// constructed one and what they see afterwards is its constructor state overlaid with the text.
void ReadText(VoStreamable& object, const std::string& text) {
    object.ReadFrom(*TextStream(text));
}

// Makes a new image on each call, so tests can tell pictures apart by pointer; the pixels are
// never set or looked at.
VoSmartPtr<VoImage> SmallPicture() {
    return VoSmartPtr<VoImage>(new VoTypedImage<PxRgbaBytes>(2, 2));
}

// Sets every streamed member off its default; no map kind is a file kind, so reading loads nothing.
void SetEveryMember(VoMaterial& m) {
    // The fractions here (0.25, 0.75, 0.125, 0.5, 0.0625) are exact in binary, so a float adds no
    // rounding of its own to the round trip. A value equal to the member's default would be left
    // out of the text and fail the key check.
    m.gloss.Set(0.25f);
    m.specularity.Set(0.75f);
    m.silk.Set(0.125f);
    m.reflection.Set(0.5f);
    m.refraction.Set(0.0625f);
    // Some choices are built from a raw byte, 7 here and 3 and 32 further down, so the round trip
    // also covers values given as numbers and not by an enumerator's name.
    m.reflectionMap.Set(MaterialChoice<VoReflectionMapType>(7));
    m.mainColor.Set(PxRgba64(0, 65535, 0, 32768));
    m.name.Set("Brushed steel");
    // The drive colon and the backslashes have to survive the text encoding as well as the binary
    // one.
    m.reflectionFile.Set("C:\\Maps\\steel.png");
    m.dirt.Set(PxRgba64(65535, 0, 0, 65535));
    // Negative numbers appear here and in lum, so the sign is part of the round trip.
    m.hue.Set(-30);
    m.sat.Set(12);
    m.lum.Set(-8);
    m.softness.Set(20);
    m.mapTransform.Set(VoMapTransform::kR);
    m.bump.Set(10);
    m.bumpScale.Set(200);
    m.bumpMap.Set(VoBumpMapType::kStriated);
    m.bumpTransform.Set(VoMapTransform::kS);
    m.bumpFile.Set("bump.png");
    m.bevelType.Set(VoBevelType::kW);
    m.bevelRadius.Set(3);
    m.bevelDepth.Set(90);
    m.bevelPolish.Set(0.5f);
    m.seed.Set(77);
    m.glassiness.Set(40);
    m.environment.Set(60);
    m.envMap.Set(MaterialChoice<VoEnvironmentMapType>(3));
    m.envHue.Set(1);
    m.envSat.Set(2);
    m.envLum.Set(3);
    m.envSoftness.Set(9);
    m.envTransform.Set(VoMapTransform::kT);
    m.envFile.Set("C:\\Env\\sky.jpg");
    m.texture.Set(33);
    m.textureMap.Set(MaterialChoice<VoTextureMapType>(32));
    m.textureHue.Set(4);
    m.textureSat.Set(5);
    m.textureLum.Set(6);
    m.textureSoftness.Set(7);
    m.textureTransform.Set(VoMapTransform::kV);
    m.textureScale.Set(150);
    m.textureFile.Set("C:\\Tex\\wood.jpg");
    m.bumpOverride.Set(0.5f);
}

// The names under which the members are streamed, in the order SetEveryMember sets them. They are
// not always the C++ names: reflectionMap is streamed as "Map". A new streamed member needs an
// entry here and a non-default value in SetEveryMember, or the round-trip test doesn't cover it.
const char* const kEveryKey[] = {
    "Gloss",
    "Specularity",
    "Silk",
    "Reflection",
    "Refraction",
    "Map",
    "MainColor",
    "Name",
    "ReflectionFile",
    "Dirt",
    "Hue",
    "Sat",
    "Lum",
    "Softness",
    "MapTransform",
    "Bump",
    "BumpScale",
    "BumpMap",
    "BumpTransform",
    "BumpFile",
    "BevelType",
    "BevelRadius",
    "BevelDepth",
    "BevelPolish",
    "Seed",
    "Glassiness",
    "Environment",
    "EnvMap",
    "EnvHue",
    "EnvSat",
    "EnvLum",
    "EnvSoftness",
    "EnvTransform",
    "EnvFile",
    "Texture",
    "TextureMap",
    "TextureHue",
    "TextureSat",
    "TextureLum",
    "TextureSoftness",
    "TextureTransform",
    "TextureScale",
    "TextureFile",
    "BumpOverride",
};

// The smallest owner of a material member, used to see when such a member is written at all. Tests
// look for the word "Material" in its text, which works only as long as WriteTo doesn't put out
// the class name, since that contains the same word.
struct VoMaterialHolder : VoSleekStreaming {
    VO_CLASS_NAME("VoMaterialHolder")
    VoStreamingObject<VoMaterial> material{this, "Material"};
};

using MaterialSettings = Settings;

}  // namespace

// A plain TEST and not a TEST_F: the Settings fixture would install a primary settings object, and
// this case needs there to be none.
TEST(MaterialConstruction, WithoutSettingsNothingIsWritten) {
    // Relies on the fixture's TearDown setting the primary back to null when other tests ran
    // earlier in the same process.
    ASSERT_EQ(VoGlobals::Get(), nullptr);
    VoMaterial m;
    EXPECT_EQ(m.envFile.Get(), "None");
    EXPECT_FALSE(m.envFile.AlwaysWrite());
    // A written member appears as its key followed by a parenthesis, so a text without any '(' has
    // no member in it.
    EXPECT_EQ(TextOf(m).find('('), std::string::npos) << TextOf(m);
}

TEST_F(MaterialSettings, ANewMaterialWritesOnlyTheDefaultEnvironmentPicture) {
    VoMaterial m;
    // The value is the fixture's 'ApFl' folder, "C:\App\", followed by a fixed relative path.
    EXPECT_EQ(m.envFile.Get(), "C:\\App\\EnvironmentMaps\\Ball 1.jpg");
    // The value equals its default and is still expected in the text below, so being different
    // from the default can't be what gets it written.
    EXPECT_EQ(m.envFile.GetDefault(), m.envFile.Get());
    const std::string text = TextOf(m);
    EXPECT_NE(text.find("EnvFile"), std::string::npos) << text;
    // The loop variable is a std::string on purpose: comparing the array's char pointers with ==
    // would compare addresses and not the text.
    for (const std::string key : kEveryKey) {
        if (key == "EnvFile") continue;
        // The parenthesis matters. The one value that is written contains "EnvironmentMaps", so a
        // search for the bare keys "Environment" or "Map" would find them inside the path.
        EXPECT_EQ(text.find(key + "("), std::string::npos) << key;
    }
    // SetUp cleared the flag after filling the settings, so a set flag here would mean that
    // building or writing the material had changed them.
    EXPECT_FALSE(Globals().IsDirty());
}

TEST_F(MaterialSettings, SettingsWithoutTheResourceFolderGetABlankOne) {
    // Replaces the fixture's settings with an empty object before the material is built, because
    // the constructor is what looks the folder up. TearDown still resets the primary afterwards.
    VoGlobals::SetPrimary(new VoGlobals());
    VoMaterial m;
    // With a blank folder only the relative part of the path is left.
    EXPECT_EQ(m.envFile.Get(), "EnvironmentMaps\\Ball 1.jpg");
    EXPECT_TRUE(m.envFile.AlwaysWrite());
    // Nothing in this test adds the preference, so finding it shows that constructing the material
    // did.
    auto* folder = FindPathPreference(&Globals(), FourCC("ApFl"));
    ASSERT_NE(folder, nullptr);
    EXPECT_EQ(folder->path, "");
    // Adding the blank entry counts as a change to the settings, unlike the lookup of an existing
    // folder in the test before.
    EXPECT_TRUE(Globals().IsDirty());
}

TEST_F(MaterialSettings, MadeByClassName) {
    VoSmartPtr<VoStreamable> made(ClassRegistry::Instance().Create("VoMaterial"));
    // Stops the test here if the registry made nothing, since the last check dereferences the
    // pointer.
    ASSERT_TRUE(made);
    EXPECT_NE(dynamic_cast<VoMaterial*>(made.Get()), nullptr);
    EXPECT_EQ(made->ClassName(), "VoMaterial");
}

TEST_F(MaterialSettings, EveryMemberRoundTripsInBothEncodings) {
    VoMaterial source;
    SetEveryMember(source);
    // This text is the reference: both copies are written out again as text and must match it, so
    // one comparison covers all the members.
    const std::string text = TextOf(source);
    for (const char* key : kEveryKey)
        EXPECT_NE(text.find(std::string(key) + "("), std::string::npos) << key;

    VoMaterial fromText;
    ReadText(fromText, text);
    EXPECT_EQ(TextOf(fromText), text);

    auto binary = BinaryStream();
    source.WriteTo(*binary);
    // Writing leaves the position at the end of the data; reading has to start from 0.
    binary->SetPosition(0);
    VoMaterial fromBinary;
    fromBinary.ReadFrom(*binary);
    // The binary copy is compared through its text too, which makes both encodings answer to the
    // same reference.
    EXPECT_EQ(TextOf(fromBinary), text);

    // A few values read back, checked directly.
    for (VoMaterial* m : {&fromText, &fromBinary}) {
        // The comparisons above would also pass if a member were written wrongly but in the same
        // way each time. These checks go back to the numbers and names that SetEveryMember put in.
        EXPECT_EQ(m->name.Get(), "Brushed steel");
        EXPECT_EQ(MaterialChoiceByte(m->envMap.Get()), 3);
        EXPECT_EQ(m->bevelType.Get(), VoBevelType::kW);
        EXPECT_EQ(m->seed.Get(), 77);
        EXPECT_EQ(m->mainColor.Get().a, 32768);
        EXPECT_FLOAT_EQ(m->bumpOverride.Get(), 0.5f);
    }
}

TEST_F(MaterialSettings, ChoicesAreWrittenAsLettersOrNumbersAndKeepAnyByte) {
    VoMaterial m;
    m.envMap.Set(MaterialChoice<VoEnvironmentMapType>(3));
    // Byte 3 comes out as a number, while kFile below comes out as a letter; reading has to accept
    // both forms.
    EXPECT_NE(TextOf(m).find("EnvMap(3)"), std::string::npos) << TextOf(m);
    m.envMap.Set(VoEnvironmentMapType::kFile);
    EXPECT_NE(TextOf(m).find("EnvMap(C)"), std::string::npos) << TextOf(m);

    // Runs through every byte, whether or not an enumerator has it. That includes 40 and 41, the
    // parentheses that enclose values in the text. The counter is an int because a uint8_t would
    // wrap from 255 to 0 and never end the loop.
    for (int byte = 0; byte < 256; ++byte) {
        SCOPED_TRACE(byte);
        VoMaterial out;

        out.bevelType.Set(MaterialChoice<VoBevelType>(static_cast<uint8_t>(byte)));
        out.mapTransform.Set(MaterialChoice<VoMapTransform>(static_cast<uint8_t>(byte)));
        VoMaterial back;
        ReadText(back, TextOf(out));
        EXPECT_EQ(MaterialChoiceByte(back.bevelType.Get()), byte);
        EXPECT_EQ(MaterialChoiceByte(back.mapTransform.Get()), byte);
        auto binary = BinaryStream();
        out.WriteTo(*binary);
        binary->SetPosition(0);
        VoMaterial fromBinary;
        fromBinary.ReadFrom(*binary);
        EXPECT_EQ(MaterialChoiceByte(fromBinary.bevelType.Get()), byte);
    }
}

TEST_F(MaterialSettings, ComparisonLooksAtTheComparedValuesOnly) {
    // One change to a material and whether it should still compare equal to an unchanged one. The
    // label is more than trace output: rows whose label starts with "Gloss" skip the holder half
    // of the loop.
    struct Case {
        const char* what;
        std::function<void(VoMaterial&)> change;
        bool equal;
    };
    // The two Gloss rows bracket the tolerance: from 0.5, a difference of 0.000009 is still equal
    // and one of 0.00002 is not. Rows marked false must set something other than the constructor's
    // default, or there would be no difference to find. Defaults, write flags, pictures and the
    // notify flag don't take part in the comparison.
    const Case cases[] = {
        {"Dirt", [](VoMaterial& m) { m.dirt.Set(PxRgba64(1, 2, 3, 4)); }, true},
        {"Seed", [](VoMaterial& m) { m.seed.Set(6); }, true},
        {"EnvFile", [](VoMaterial& m) { m.envFile.Set("other.jpg"); }, true},
        {"TextureFile", [](VoMaterial& m) { m.textureFile.Set("other.jpg"); }, true},
        {"BumpOverride", [](VoMaterial& m) { m.bumpOverride.Set(3); }, true},
        {"a default", [](VoMaterial& m) { m.gloss.SetDefault(0.2f); }, true},
        {"an always-write flag", [](VoMaterial& m) { m.hue.SetAlwaysWrite(true); }, true},
        {"a picture", [](VoMaterial& m) { m.SetPicture(VoMaterial::kBumpMap, SmallPicture()); }, true},
        {"the notify flag", [](VoMaterial& m) { m.SetNotify(false); }, true},
        {"Gloss 0.500009", [](VoMaterial& m) { m.gloss.Set(0.500009f); }, true},
        {"Gloss 0.50002", [](VoMaterial& m) { m.gloss.Set(0.50002f); }, false},
        {"Specularity", [](VoMaterial& m) { m.specularity.Set(0.31f); }, false},
        {"Silk", [](VoMaterial& m) { m.silk.Set(0.1f); }, false},
        {"Reflection", [](VoMaterial& m) { m.reflection.Set(0.1f); }, false},
        {"Refraction", [](VoMaterial& m) { m.refraction.Set(0.1f); }, false},
        {"Map", [](VoMaterial& m) { m.reflectionMap.Set(VoReflectionMapType::kG); }, false},
        {"MainColor alpha", [](VoMaterial& m) { m.mainColor.Value().a = 65534; }, false},
        {"MainColor red", [](VoMaterial& m) { m.mainColor.Value().r = 0; }, false},
        {"Name", [](VoMaterial& m) { m.name.Set("a"); }, false},
        {"Hue", [](VoMaterial& m) { m.hue.Set(1); }, false},
        {"Sat", [](VoMaterial& m) { m.sat.Set(1); }, false},
        {"Lum", [](VoMaterial& m) { m.lum.Set(1); }, false},
        {"Softness", [](VoMaterial& m) { m.softness.Set(1); }, false},
        {"MapTransform", [](VoMaterial& m) { m.mapTransform.Set(VoMapTransform::kH); }, false},
        {"ReflectionFile", [](VoMaterial& m) { m.reflectionFile.Set("x"); }, false},
        {"Bump", [](VoMaterial& m) { m.bump.Set(1); }, false},
        {"BumpScale", [](VoMaterial& m) { m.bumpScale.Set(1); }, false},
        {"BumpMap", [](VoMaterial& m) { m.bumpMap.Set(VoBumpMapType::kCloth); }, false},
        {"BumpTransform", [](VoMaterial& m) { m.bumpTransform.Set(VoMapTransform::kH); }, false},
        {"BumpFile", [](VoMaterial& m) { m.bumpFile.Set("x"); }, false},
        {"BevelType", [](VoMaterial& m) { m.bevelType.Set(VoBevelType::kA); }, false},
        {"BevelRadius", [](VoMaterial& m) { m.bevelRadius.Set(1); }, false},
        {"BevelDepth", [](VoMaterial& m) { m.bevelDepth.Set(1); }, false},
        {"BevelPolish", [](VoMaterial& m) { m.bevelPolish.Set(1); }, false},
        {"Glassiness", [](VoMaterial& m) { m.glassiness.Set(1); }, false},
        {"Environment", [](VoMaterial& m) { m.environment.Set(1); }, false},
        {"EnvMap", [](VoMaterial& m) { m.envMap.Set(VoEnvironmentMapType::kNone); }, false},
        {"EnvHue", [](VoMaterial& m) { m.envHue.Set(1); }, false},
        {"EnvSat", [](VoMaterial& m) { m.envSat.Set(1); }, false},
        {"EnvLum", [](VoMaterial& m) { m.envLum.Set(1); }, false},
        {"EnvSoftness", [](VoMaterial& m) { m.envSoftness.Set(1); }, false},
        {"EnvTransform", [](VoMaterial& m) { m.envTransform.Set(VoMapTransform::kH); }, false},
        {"Texture", [](VoMaterial& m) { m.texture.Set(1); }, false},
        {"TextureMap", [](VoMaterial& m) { m.textureMap.Set(VoTextureMapType::kFile); }, false},
        {"TextureHue", [](VoMaterial& m) { m.textureHue.Set(1); }, false},
        {"TextureSat", [](VoMaterial& m) { m.textureSat.Set(1); }, false},
        {"TextureLum", [](VoMaterial& m) { m.textureLum.Set(1); }, false},
        {"TextureSoftness", [](VoMaterial& m) { m.textureSoftness.Set(1); }, false},
        {"TextureTransform", [](VoMaterial& m) { m.textureTransform.Set(VoMapTransform::kH); }, false},
        {"TextureScale", [](VoMaterial& m) { m.textureScale.Set(1); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VoMaterial base, changed;
        // Gloss is set to 0.5 on both sides so that the Gloss rows measure their small steps from
        // a known value and not from the default of 1.
        base.gloss.Set(0.5f);
        changed.gloss.Set(0.5f);
        c.change(changed);
        EXPECT_EQ(base == changed, c.equal);
        // Checked in both directions, since the result must not depend on which side was changed.
        EXPECT_EQ(changed == base, c.equal);

        // A holder leaves out a material equal to its default by this comparison.
        if (std::string(c.what).rfind("Gloss", 0) == 0) continue;
        // Gloss rows don't get this far: the holder's material keeps its default gloss of 1, so
        // 0.500009 would count as a real difference there and its expected "equal" would not hold.
        VoMaterialHolder holder;
        c.change(holder.material.Get());
        // As a consequence, a material whose only change is in a value outside the comparison,
        // such as Dirt or Seed, is left out of its owner's text.
        EXPECT_EQ(TextOf(holder).find("Material") != std::string::npos, !c.equal);
    }
}

TEST_F(MaterialSettings, AHolderWritesAChangedMaterialAndReadsItBack) {
    VoMaterialHolder holder;
    // The untouched holder comes first, to show that the key seen later is there because of the
    // two changes.
    EXPECT_EQ(TextOf(holder).find("Material"), std::string::npos);
    // Changing either member is enough to have the whole material written; both are then expected
    // back.
    holder.material.Get().bevelDepth.Set(12);
    holder.material.Get().name.Set("Glass");
    const std::string text = TextOf(holder);
    VoMaterialHolder back;
    ReadText(back, text);
    EXPECT_FLOAT_EQ(back.material.Get().bevelDepth.Get(), 12);
    EXPECT_EQ(back.material.Get().name.Get(), "Glass");
}

TEST_F(MaterialSettings, SetGlossAlsoAsDefaultAndItsClone) {
    VoMaterial m;
    // The second argument makes 0 the default as well. The value then equals its default, yet the
    // key must still be written.
    m.SetGloss(0, true);
    EXPECT_NE(TextOf(m).find("Gloss(0)"), std::string::npos) << TextOf(m);
    VoSmartPtr<VoMaterial> clone = m.Clone();
    EXPECT_EQ(clone->gloss.Get(), 0.0f);
    // Only the value reached the clone: its default is the constructor's 1 and its always-write
    // flag is off, although the source had both changed.
    EXPECT_EQ(clone->gloss.GetDefault(), 1.0f);
    EXPECT_FALSE(clone->gloss.AlwaysWrite());
    // The returned pointer is the sole owner, so Clone leaves no extra reference behind that would
    // keep the object alive.
    EXPECT_EQ(clone->GetRefCount(), 1u);

    VoMaterial plain;
    // With false only the value changes; default and write flag stay as constructed.
    plain.SetGloss(0.25f, false);
    EXPECT_EQ(plain.gloss.GetDefault(), 1.0f);
    EXPECT_FALSE(plain.gloss.AlwaysWrite());
}

TEST_F(MaterialSettings, SetNameAlsoAsDefaultIsWrittenWhileEqual) {
    VoMaterial m;
    // Name and default are now both "Chrome", and as with gloss the member is written all the
    // same.
    m.SetName("Chrome", true);
    EXPECT_EQ(m.NameRef(), "Chrome");
    EXPECT_NE(TextOf(m).find("Name(Chrome)"), std::string::npos) << TextOf(m);
    // A later name given without the flag leaves the earlier default in place.
    m.SetName("Gold", false);
    EXPECT_EQ(m.name.GetDefault(), "Chrome");
}

TEST_F(MaterialSettings, CloneCopiesValuesWholeChoicesAndSharesPictures) {
    VoMaterial m;
    SetEveryMember(m);
    m.bevelType.SetDefault(VoBevelType::kH);  // a choice's default travels with the whole member
    // Seed travels as a whole member like the choices, so its write flag is expected on the clone
    // below.
    m.seed.SetAlwaysWrite(true);
    // Hue itself stays at -30, which differs from 99 here and from 0 in the clone, so both write
    // it and the two texts can still be equal.
    m.hue.SetDefault(99);  // a float's default does not
    m.SetNotify(false);
    VoSmartPtr<VoImage> pictures[VoMaterial::kMapCount];
    // Every slot gets a picture of its own, so a clone that mixed up two slots would fail the
    // pointer comparison.
    for (int i = 0; i < VoMaterial::kMapCount; ++i) {
        pictures[i] = SmallPicture();
        m.SetPicture(static_cast<VoMaterial::Map>(i), pictures[i]);
    }
    VoSmartPtr<VoImage> prepared = SmallPicture();
    m.SetPreparedPicture(VoMaterial::kTextureMap, prepared);
    // Taken after the source has its pictures. All of them are held alike, by the local array and
    // the source, so the count of the first serves for each.
    const uint32_t before = pictures[0]->GetRefCount();

    VoSmartPtr<VoMaterial> clone = m.Clone();
    EXPECT_EQ(TextOf(*clone), TextOf(m));
    EXPECT_FALSE(clone->GetNotify());
    EXPECT_EQ(clone->bevelType.GetDefault(), VoBevelType::kH);
    EXPECT_TRUE(clone->seed.AlwaysWrite());
    EXPECT_EQ(clone->hue.GetDefault(), 0.0f);
    for (int i = 0; i < VoMaterial::kMapCount; ++i) {
        EXPECT_EQ(clone->GetPicture(static_cast<VoMaterial::Map>(i)).Get(), pictures[i].Get());
        // One reference more per picture: the clone points at the same image and holds it in its
        // own right.
        EXPECT_EQ(pictures[i]->GetRefCount(), before + 1);
    }
    EXPECT_EQ(clone->GetPreparedPicture(VoMaterial::kTextureMap).Get(), prepared.Get());

    // Dropping one material's picture leaves the other's.
    m.SetPicture(VoMaterial::kReflectionMap, nullptr);
    // Clearing the source's slot must not reach the clone. Comparing with pictures[0] relies on
    // kReflectionMap being the map with index 0.
    EXPECT_EQ(clone->GetPicture(VoMaterial::kReflectionMap).Get(), pictures[0].Get());
}
