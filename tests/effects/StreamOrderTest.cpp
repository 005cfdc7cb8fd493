// The members the effects and records that share their members write, in the order they write them:
// a document read and written again must come out byte for byte, and a member one of them does not
// stream must not appear in it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AtmosphereTestSupport.h"
#include "effects/atmosphere/VoEffectHaze.h"
#include "effects/atmosphere/VoEffectMottledBackground.h"
#include "effects/atmosphere/VoHilite.h"
#include "effects/atmosphere/VoShadeBrush.h"
#include "effects/shadowplay/VoShadowPlayPersData.h"
#include "effects/surfacelight/VoSurfaceLightPersData.h"

namespace {

using Names = std::vector<std::string>;

// The member names from the first of that name on (the frame's own members before it are not pinned
// here).
Names NamesFrom(const VoSleekStreaming& object, const std::string& first) {
    // Collects from the first match to the end of the list: once one name is in, every later one
    // is taken without a test. An extra, missing or moved member after the start is therefore
    // caught. If the starting name is absent the result is empty, which fails against any expected
    // list in this test.
    Names names;
    for (const VoStreamingMember* m : object.Members())
        if (!names.empty() || m->Name() == first) names.push_back(m->Name());
    return names;
}

// The run of members that haze and mottled background have in common, in stream order. Both
// expected lists are built from it, so a change here alters what is expected of both effects.
const Names kMottleLayers = {"BackgroundColor", "MottleOpacity",  "AreaZoom",          "Color1Zoom",
                             "Color2Zoom",      "Color3Zoom",     "MaskEdgeSoftness",  "Color1",
                             "Color2",          "Color3",         "Soften1",           "Soften2",
                             "Soften3",         "Coverage1",      "Coverage2",         "Coverage3",
                             "PaperSize1",      "PaperSize2",     "PaperSize3",        "PaperStrength1",
                             "PaperStrength2",  "PaperStrength3", "PaperTexture1",     "PaperTexture2",
                             "PaperTexture3",   "PaperSizeBack",  "PaperStrengthBack", "PaperTextureBack"};

// The first list is taken by value, so the insertion works on a copy and the shared constant stays
// intact for the next case that joins onto it.
Names Join(Names a, const Names& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// One class to check: the label printed on failure, the object, the member at which comparing
// starts, and all names expected from there on. The smart pointer keeps the object alive for as
// long as the table exists.
struct Case {
    const char* what;
    VoSmartPtr<VoSleekStreaming> object;
    const char* first;
    Names names;
};

TEST(StreamOrder, EachWritesItsOwnMembersInItsOwnOrder) {
    atmosphere_test::EnsureStarted();
    // The pairs are close but not equal. The shade brush lacks the hilite's BackgroundColor,
    // Color2 and Color3; the surface light lacks the shadow's EndSoftness and FadeAngle. Haze and
    // mottled background part after their common run, where Variation, Invert, ProtectInvert and
    // EllipseColor recur among different neighbours. Adding a member to code that a pair shares
    // would put it into both lists, and one of them would fail here.
    const Case cases[] = {
        {"hilite", VoSmartPtr<VoSleekStreaming>(new VoHilite()), "Softness", {"Softness",
                                                                              "Opacity",
                                                                              "DreamySoftness",
                                                                              "Ghosting",
                                                                              "LightColors",
                                                                              "ComposeType",
                                                                              "BackgroundColor",
                                                                              "Coverage",
                                                                              "Color1Zoom",
                                                                              "MaskEdgeSoftness",
                                                                              "Color2",
                                                                              "Color3",
                                                                              "Tonal",
                                                                              "UseTonal",
                                                                              "PaperSizeBack",
                                                                              "PaperStrengthBack",
                                                                              "PaperTextureBack",
                                                                              "Variation",
                                                                              "Invert",
                                                                              "ProtectInvert",
                                                                              "EllipseColor",
                                                                              "Strokes",
                                                                              "ProtectStrokes"}},
        {"shade brush",
         VoSmartPtr<VoSleekStreaming>(new VoShadeBrush()),
         "Softness",
         {"Softness",    "Opacity",       "DreamySoftness",    "Ghosting",         "LightColors",
          "ComposeType", "Coverage",      "Color1Zoom",        "MaskEdgeSoftness", "Tonal",
          "UseTonal",    "PaperSizeBack", "PaperStrengthBack", "PaperTextureBack", "Variation",
          "Invert",      "ProtectInvert", "EllipseColor",      "Strokes",          "ProtectStrokes"}},
        {"haze", VoSmartPtr<VoSleekStreaming>(new VoEffectHaze()), "BackgroundColor",
         Join(kMottleLayers, {"ProtectStrokes", "Variation", "Invert", "ProtectInvert", "EllipseColor",
                              "DefaultEllipsePlaced"})},
        {"mottled background", VoSmartPtr<VoSleekStreaming>(new VoEffectMottledBackground()),
         "BackgroundColor",
         Join(kMottleLayers,
              {"LastItem", "LastItem2", "LastItem3", "LastItemBack", "Variation", "Initialized", "Invert",
               "ProtectInvert", "EllipseColor", "AdjustMenu", "ProtectionOpacity"})},
        {"shadow",
         VoSmartPtr<VoSleekStreaming>(new VoShadowPlayPersData()),
         "LCTexturePath",
         {"LCTexturePath", "BlurAmount", "Color", "Opacity", "Softness", "EndSoftness", "FadeAngle",
          "LastTexture", "Perspective", "Invert"}},
        {"surface light",
         VoSmartPtr<VoSleekStreaming>(new VoSurfaceLightPersData()),
         "LCTexturePath",
         {"LCTexturePath", "BlurAmount", "Color", "Opacity", "Softness", "LastTexture", "Perspective",
          "Invert"}},
    };
    // The check doesn't stop at the first mismatch, so a single run reports every class whose
    // order has changed.
    for (const Case& c : cases)
        EXPECT_EQ(NamesFrom(*c.object, c.first), c.names) << c.what;
}

// The defaults that differ between the two of a pair stay each one's own.
TEST(StreamOrder, EachKeepsItsOwnDefaults) {
    // GetDefault is read instead of the current value because the default also decides what a
    // stream leaves out. A member omitted at its default comes back as whatever the default is
    // when it is read, so changing one of these numbers changes how saved objects look.
    atmosphere_test::EnsureStarted();
    VoSmartPtr<VoHilite> hilite(new VoHilite());
    VoSmartPtr<VoShadeBrush> shade(new VoShadeBrush());
    EXPECT_EQ(hilite->Opacity.GetDefault(), 40.0f);
    EXPECT_EQ(shade->Opacity.GetDefault(), 100.0f);
    EXPECT_EQ(hilite->DreamySoftness.GetDefault(), 15.0f);
    EXPECT_EQ(shade->Tonal.GetDefault(), 50.0f);
    // The channels are fractions of 65535 with the remainder cut off: 0.15 gives 9830, 0.45 gives
    // 29490, 0.75 gives 49151, and the half alpha gives 32767.
    EXPECT_EQ(hilite->Color2.GetDefault(), PxRgba64(9830, 29490, 49151, 32767));

    VoSmartPtr<VoEffectHaze> haze(new VoEffectHaze());
    VoSmartPtr<VoEffectMottledBackground> mottled(new VoEffectMottledBackground());
    // Haze and mottled background use the same member names, so a default set in common for both
    // would overwrite one of these two values.
    EXPECT_EQ(haze->Color2Zoom.GetDefault(), 60.0f);
    EXPECT_EQ(mottled->Color2Zoom.GetDefault(), 16.0f);
    EXPECT_EQ(haze->Color1.GetDefault(), PxRgba64(48316, 48316, 46260, 52428));
    EXPECT_EQ(mottled->Coverage3.GetDefault(), 45.0f);
    EXPECT_EQ(haze->Soften2.GetDefault(), 26.0f);
    // Only the haze's path has the extra folder level. The doubled backslashes are C++ escapes;
    // the stored path has single ones, and the comparison is of the exact text.
    EXPECT_EQ(haze->PaperTexture2.GetDefault(), ".\\Quillon\\PaperTextures\\Tex15.jpg");
    EXPECT_EQ(mottled->PaperTexture3.GetDefault(), ".\\PaperTextures\\Tex07.jpg");

    VoSmartPtr<VoShadowPlayPersData> shadow(new VoShadowPlayPersData());
    VoSmartPtr<VoSurfaceLightPersData> light(new VoSurfaceLightPersData());
    // An alpha of 26214 is 0.4 x 65535. Colour is where this pair agrees; Softness, 3 against 12,
    // is where it differs.
    EXPECT_EQ(shadow->Color.GetDefault(), PxRgba64(65535, 65535, 65535, 26214));  // the same white
    EXPECT_EQ(light->Color.GetDefault(), PxRgba64(65535, 65535, 65535, 26214));
    EXPECT_EQ(shadow->Softness.GetDefault(), 3.0f);
    EXPECT_EQ(light->Softness.GetDefault(), 12.0f);
    // The surface light has no FadeAngle among its members, so there is no counterpart to compare.
    EXPECT_EQ(shadow->FadeAngle.GetDefault(), 0.75f);
}

// A copy is of the same class as its source and carries the settings, the fade ones included.
TEST(StreamOrder, PlacementRecordsCloneAsTheirOwnClass) {
    VoSmartPtr<VoShadowPlayPersData> shadow(new VoShadowPlayPersData());
    // EndSoftness belongs to the shadow's record and not to the surface light's, so finding 7.5 in
    // the copy shows that Clone carries the class's own members as well as those the two records
    // have in common.
    shadow->EndSoftness.Set(7.5f);
    shadow->Opacity.Set(0.9f);
    VoSmartPtr<VoAuxiliaryData> copy;
    shadow->Clone(copy);
    // The cast gives null if Clone made an object of another class. The pointer is borrowed from
    // the smart pointer, which is filled again further down, so it may be read only before that.
    auto* back = dynamic_cast<VoShadowPlayPersData*>(copy.Get());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->EndSoftness.Get(), 7.5f);
    EXPECT_EQ(back->Opacity.Get(), 0.9f);
    VoSmartPtr<VoSurfaceLightPersData> light(new VoSurfaceLightPersData());
    // Differs from the shadow's 0.9. Both records have an Opacity, so a copy made without checking
    // the class would show up as 0.9 here.
    light->Opacity.Set(0.1f);
    light->CopyFrom(*shadow);  // another class: nothing
    EXPECT_EQ(light->Opacity.Get(), 0.1f);
    // Refills the same smart pointer, which held the shadow's clone until now. The cast that
    // follows would fail if that earlier object were still in it.
    light->Clone(copy);
    EXPECT_TRUE(dynamic_cast<VoSurfaceLightPersData*>(copy.Get()));
}

}  // namespace
