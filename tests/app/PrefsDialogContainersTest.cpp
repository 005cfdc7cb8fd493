// The containers that the preferences and interface-colour dialogs' controls talk to by id: what they
// answer, what they store on OK and Cancel, and the choices that act at once.
#include <gtest/gtest.h>

#include "DialogTestSupport.h"
#include "app/dialogs/VoFlavorContainer.h"
#include "app/dialogs/VoQnPrefInfoContainer.h"
#include "app/messages/AppMessages.h"
#include "core/actions/VoActionIDActionData.h"
#include "document/layers/VoSkinActionData.h"

namespace {

// The proxy size group's id on a type of no dialog: the container answers it by its id alone.
constexpr VoMessage kProxyChoiceOnAnyType{FourCC("ABCD"), prefs_msg::kProxySizeChoice.id};

using dialog_test::DialogFixture;
using dialog_test::Id;

// Tests write the settings first and build the container with Make() afterwards, so that it starts
// from those values. A setting changed later is followed by a new container wherever its starting
// value matters.
class PrefsContainerTest : public DialogFixture {
protected:
    VoSmartPtr<VoQnPrefInfoContainer> Make() {
        return VoSmartPtr<VoQnPrefInfoContainer>(new VoQnPrefInfoContainer());
    }
    // The pair a choice payload names; (0, 0) for none or another kind.
    static std::pair<VoID, int32_t> Named(const VoSmartPtr<VoActionData>& data) {
        // The cast gives null both for a null payload and for a payload of another class, so
        // either leaves the pair at (0, 0). Callers can then test the type against 0 for "not
        // selected".
        auto* choice = dynamic_cast<VoActionIDActionData*>(data.Get());
        std::pair<VoID, int32_t> pair{0, 0};
        if (choice) choice->Get(pair.first, pair.second);
        return pair;
    }
    // Callers pass Flag(x).Get() straight into ApplyActionData. The temporary smart pointer lives
    // until that full call ends, so the raw pointer holds for the call but must not be kept by a
    // test.
    static VoSmartPtr<VoActionData> Flag(bool on) {
        return VoSmartPtr<VoActionData>(new VoBoolActionData(on));
    }
    // Puts a new tint under 'TinP' and looks it up again, so the test reads the very object the
    // container finds there. The result is null if what is found there is no VoColorAdjustmentObj.
    VoColorAdjustmentObj* UseTint(const char* hue, const char* sat, const char* lum) {
        SetPreference("TinP", ui_test::Tint(hue, sat, lum));
        return dynamic_cast<VoColorAdjustmentObj*>(Globals().FindPreference(Id("TinP")));
    }
    const VoID kPrDg = Id("PrDg");
};

TEST_F(PrefsContainerTest, TheDelayChoiceNamedIsTheLastDelay) {
    // 101 ... 106 stand for 0, 2, 4, 6, 8 and 1 seconds; a last delay of 3 selects none.
    const struct {
        // The selected value 0 lies outside the ids 101 to 106 asked below, so for a last delay of
        // 3 all six ids go to the else branch and must name nothing.
        int32_t lastDelay, selected;
    } cases[] = {{0, 101}, {2, 102}, {4, 103}, {6, 104}, {8, 105}, {1, 106}, {3, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lastDelay);
        SetIntObj("PrTi", c.lastDelay);
        VoSmartPtr<VoQnPrefInfoContainer> box = Make();
        for (int32_t id = 101; id <= 106; ++id) {
            // The container names the asked pair itself when that choice is the selected one. With
            // a last delay of 4, id 103 gives ('PrDg', 103) and the other five give a pair whose
            // type is 0.
            const auto named = Named(box->MakeActionData(nullptr, kPrDg, id));
            if (id == c.selected)
                EXPECT_EQ(named, std::make_pair(kPrDg, id));
            else
                EXPECT_EQ(named.first, 0u) << id;
        }
    }
}

TEST_F(PrefsContainerTest, TheProxySizeChoiceFallsBackToTheWindowSize) {
    const struct {
        // Sizes without a choice of their own, here 0 and 300, both end at 9005, while 800 gives
        // 9002.
        int32_t size, choice;
    } cases[] = {{1024, 9001}, {800, 9002}, {640, 9003}, {512, 9004}, {0, 9005}, {300, 9005}};
    for (const auto& c : cases) {
        SetIntObj("PrxS", c.size);
        // The question carries the type 'ABCD' but the answer must carry 'PrDg': the container
        // names the dialog's own pair and does not echo the type it was asked with.
        EXPECT_EQ(
            Named(Make()->MakeActionData(nullptr, kProxyChoiceOnAnyType.type, kProxyChoiceOnAnyType.id)),
            std::make_pair(kPrDg, c.choice))
            << c.size;
    }
    // Choosing a size and OK stores it.
    VoSmartPtr<VoQnPrefInfoContainer> box = Make();
    // The loop left 'PrxS' at 300, so the 640 read below can come only from this choice and the OK
    // after it.
    box->ApplyActionData(kPrDg, 9003, nullptr);
    box->ApplyActionData(kPrDg, 3, nullptr);
    EXPECT_EQ(Int("PrxS"), 640);
}

TEST_F(PrefsContainerTest, OkWithManualRenderingResetsTheLastDelay) {
    ActionSpy spy;
    spy.Watch(shell_msg::kRenderAtOnce);
    spy.Watch(shell_msg::kRenderAfterDelay);
    spy.Watch(kPrDg, 1);
    // A render delay of -1 is manual rendering. 'PrTi' starts at 5, a value that is neither 0 nor
    // -1, so that the reset by OK shows.
    SetInt("REND", -1);
    SetIntObj("PrTi", 5);
    VoSmartPtr<VoQnPrefInfoContainer> box = Make();
    EXPECT_EQ(box->GetRenderDelay(), -1);
    box->ApplyActionData(kPrDg, 3, nullptr);
    // OK reports the mode as well as storing it: with -1 the pair ('RnBt', 1) goes out, and with
    // the timed delay further down it is ('RnBt', 2).
    EXPECT_EQ(spy.Ids(Id("RnBt")), std::vector<int32_t>{1});
    EXPECT_EQ(spy.Ids(kPrDg), std::vector<int32_t>{1});
    EXPECT_EQ(Int("PrTi"), 0);
    EXPECT_EQ(Int("REND"), -1);
    // Timed rendering chosen the next time renders at once.
    spy.seen.clear();
    box = Make();
    // The new container starts from 'REND' -1 and the 'PrTi' of 0 that the first OK left.
    // Switching id 7 on therefore turns the delay from -1 to 0, not to the earlier 5.
    box->ApplyActionData(kPrDg, 7, Flag(true).Get());
    EXPECT_EQ(box->GetRenderDelay(), 0);
    box->ApplyActionData(kPrDg, 3, nullptr);
    EXPECT_EQ(Int("REND"), 0);
    EXPECT_EQ(spy.Ids(Id("RnBt")), std::vector<int32_t>{2});
}

TEST_F(PrefsContainerTest, ThreeCommitsAndTwoCancelsWhateverTheType) {
    ActionSpy spy;
    spy.Watch(kPrDg, 1);
    // The same ids are sent under the dialog's type, a foreign one and 0, and must act alike. The
    // settings are written anew on each pass because the OK of the pass before has changed them.
    for (VoID type : {kPrDg, Id("ABCD"), VoID(0)}) {
        SetBool("ToTp", false);
        SetBool("SHRP", true);
        SetInt("REND", 1);
        SetIntObj("PrTi", 1);
        VoSmartPtr<VoQnPrefInfoContainer> box = Make();
        box->ApplyActionData(type, 11, Flag(true).Get());
        box->ApplyActionData(type, 13, Flag(false).Get());  // the rows' rollover preview
        // Id 104 stands for 6 seconds. Like the two switches above, it differs from the stored
        // value, so a write that came too early would show after Cancel.
        box->ApplyActionData(type, 104, nullptr);
        box->ApplyActionData(type, 2, nullptr);
        EXPECT_FALSE(Bool("ToTp"));
        EXPECT_TRUE(Bool("SHRP"));
        EXPECT_EQ(Int("REND"), 1);
        // The same container is used again after its Cancel. Cancel wrote nothing but left the
        // working choices in place, so this OK can still store all of them, with 6 in both 'REND'
        // and 'PrTi'.
        box->ApplyActionData(type, 3, nullptr);
        EXPECT_TRUE(Bool("ToTp"));
        EXPECT_FALSE(Bool("SHRP"));
        EXPECT_EQ(Int("REND"), 6);
        EXPECT_EQ(Int("PrTi"), 6);
    }
    // Cancel and OK both send ('PrDg', 1), which makes two for each of the three types, six in
    // all.
    EXPECT_EQ(spy.Ids(kPrDg), (std::vector<int32_t>{1, 1, 1, 1, 1, 1}));
}

TEST_F(PrefsContainerTest, BooleanChoicesTakeOnlyBooleanPayloads) {
    SetBool("ToTp", true);
    VoSmartPtr<VoQnPrefInfoContainer> box = Make();
    // The number 0 would switch tool tips off if it were read as a boolean. As 'ToTp' starts on, a
    // wrongly accepted payload would show in GetToolTips().
    VoSmartPtr<VoActionData> number(new VoInt32ActionData(0));
    box->ApplyActionData(kPrDg, 11, number.Get());
    box->ApplyActionData(kPrDg, 11, nullptr);
    EXPECT_TRUE(box->GetToolTips());
    box->ApplyActionData(kPrDg, 11, Flag(false).Get());
    EXPECT_FALSE(box->GetToolTips());
    // The warning switch is stored at once; without 'Warn' it starts on and changes only itself.
    EXPECT_TRUE(box->GetWarn());
    box->ApplyActionData(kPrDg, 12, Flag(false).Get());
    EXPECT_FALSE(box->GetWarn());
    // 'Warn' exists only from here on. The container's own switch is already off, so the stored
    // value can turn false only if the choice writes it even when the working value does not
    // change.
    SetBool("Warn", true);
    box->ApplyActionData(kPrDg, 12, Flag(false).Get());
    EXPECT_FALSE(Bool("Warn"));
}

TEST_F(PrefsContainerTest, FlavourChoicesTintAtOnceAndStoreTheHueOnOk) {
    const struct {
        // The stored hue is in whole degrees and the tint's hue is a fraction of a turn: 40 / 360
        // = 0.1111111 and -105 / 360 = -0.2916667. Ids 379, 380 and 1111 all store 0, although 379
        // tints with a hue of its own, and each of the three sets a different saturation.
        int32_t id, hue;
        float tintHue, sat;
    } cases[] = {
        {379, 0, -0.4722f, 0.17f},   {380, 0, 0.0f, 0.5f},           {1111, 0, 0.0f, 1.0f},
        {340, 40, 0.1111111f, 0.7f}, {205, -105, -0.2916667f, 0.7f}, {378, 78, 0.2166667f, 0.7f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        SetInt("Flav", 12);
        // No case expects hue 0.5 or saturation 0.3, so a value left untouched fails the checks.
        // The luminance of 0.25 has to survive every choice.
        VoColorAdjustmentObj* tint = UseTint("0.5", "0.3", "0.25");
        VoSmartPtr<VoQnPrefInfoContainer> box = Make();
        box->ApplyActionData(kPrDg, c.id, nullptr);
        EXPECT_EQ(box->GetFlavorHue(), c.hue);
        EXPECT_NEAR(tint->GetHue(), c.tintHue, 1e-6);
        EXPECT_NEAR(tint->GetSat(), c.sat, 1e-6);
        EXPECT_FLOAT_EQ(tint->GetLum(), 0.25f);
        // The tint has changed by now while 'Flav' still holds 12, a hue that none of the cases
        // has. This separates the immediate effect from the one that waits for OK.
        EXPECT_EQ(Int("Flav"), 12);
        box->ApplyActionData(kPrDg, 3, nullptr);
        EXPECT_EQ(Int("Flav"), c.hue);
    }
    // Cancel keeps the tint and the old 'Flav'.
    SetInt("Flav", 12);
    VoColorAdjustmentObj* tint = UseTint("0", "1", "0");
    VoSmartPtr<VoQnPrefInfoContainer> box = Make();
    box->ApplyActionData(kPrDg, 340, nullptr);
    box->ApplyActionData(kPrDg, 2, nullptr);
    EXPECT_NEAR(tint->GetHue(), 40 / 360.0, 1e-6);
    EXPECT_NEAR(tint->GetSat(), 0.7, 1e-6);
    EXPECT_EQ(Int("Flav"), 12);
}

TEST_F(PrefsContainerTest, TexturesNameTheirTiles) {
    ActionSpy spy;
    spy.Watch(desktop_texture_msg::kChosen);
    auto* texture = new VoIDPreferenceObj();
    SetPreference("PRET", texture);
    const struct {
        int32_t id;
        // The tiles cannot be worked out from the ids: 512 and 513 swap the numbers 13 and 12, as
        // do 612 and 613, and 514 gives "QNDc" where 614 gives "Tc14". A change to the mapping has
        // to keep these exceptions.
        const char* tile;
    } cases[] = {{501, "TE01"}, {509, "TE09"}, {511, "TE11"}, {512, "TE13"}, {513, "TE12"}, {514, "QNDc"},
                 {601, "Tc01"}, {611, "Tc11"}, {612, "Tc13"}, {613, "Tc12"}, {614, "Tc14"}};
    VoSmartPtr<VoQnPrefInfoContainer> box = Make();
    for (const auto& c : cases) {
        spy.seen.clear();
        box->ApplyActionData(kPrDg, c.id, nullptr);
        EXPECT_EQ(texture->GetID(), Id(c.tile)) << c.id;
        ASSERT_EQ(spy.seen.size(), 1u) << c.id;
        auto* tiles = dynamic_cast<VoSkinActionData*>(spy.seen[0].data.Get());
        // ASSERT leaves the test here if the payload is of another class, because the next line
        // reads through the pointer.
        ASSERT_TRUE(tiles);
        EXPECT_EQ(tiles->GetSkinTiles(), VoSkinTileIds{Id(c.tile)}) << c.id;
    }
    // These ids lie just outside the two ranges of the table. The false result tells the caller
    // that the container did not take the action, and no texture message may go out.
    for (int32_t other : {500, 515, 600, 615}) {
        spy.seen.clear();
        EXPECT_FALSE(box->ApplyActionData(kPrDg, other, nullptr));
        EXPECT_TRUE(spy.seen.empty()) << other;
    }
}

TEST_F(PrefsContainerTest, MissingPreferencesGiveNeutralValuesAndNothingOpens) {
    ActionSpy spy;
    spy.Watch(shell_msg::kRenderAfterDelay);
    spy.Watch(kPrDg, 1);
    VoSmartPtr<VoQnPrefInfoContainer> box = Make();
    // Without 'REND' the delay is 1, not 0, so the OK below reports timed rendering with ('RnBt',
    // 2).
    EXPECT_EQ(box->GetRenderDelay(), 1);
    EXPECT_EQ(box->GetLastDelay(), 0);
    EXPECT_EQ(box->GetFlavorHue(), 0);
    EXPECT_TRUE(box->GetWarn());
    box->ApplyActionData(kPrDg, 379, nullptr);   // no 'TinP'
    box->ApplyActionData(kPrDg, 401, nullptr);   // no 'Abox'
    box->ApplyActionData(kPrDg, 21, nullptr);    // no further dialog
    box->ApplyActionData(kPrDg, 2001, nullptr);  // no 'MSKN'
    EXPECT_EQ(Dialogs(), 0u);
    box->ApplyActionData(kPrDg, 3, nullptr);
    EXPECT_EQ(spy.Ids(Id("RnBt")), std::vector<int32_t>{2});
    EXPECT_EQ(spy.Ids(kPrDg), std::vector<int32_t>{1});
    // OK must not create a preference that was missing: 'Flav' is still absent although a flavour
    // was chosen and confirmed.
    EXPECT_EQ(Globals().FindPreference(Id("Flav")), nullptr);
}

TEST_F(PrefsContainerTest, InformationBarSwitches) {
    ActionSpy spy;
    spy.Watch(infobar_msg::kShowSizeRead);
    spy.Watch(infobar_msg::kShowSize);
    spy.Watch(infobar_msg::kShowFileName);
    SetBool("InPl", true);
    SetBool("FlPl", false);
    VoSmartPtr<VoQnPrefInfoContainer> box = Make();
    // Creation tells the bar the stored switch.
    ASSERT_EQ(spy.Ids(Id("INFB")), std::vector<int32_t>{722});
    EXPECT_TRUE(dynamic_cast<VoBoolActionData*>(spy.seen[0].data.Get())->GetBool());
    spy.seen.clear();
    // Id 710 belongs to 'InPl' and 709 to 'FlPl'. Each gets the opposite of its stored value, so
    // both writes can be seen after OK.
    box->ApplyActionData(kPrDg, 710, Flag(false).Get());
    box->ApplyActionData(kPrDg, 709, Flag(true).Get());
    EXPECT_TRUE(Bool("InPl"));  // not before OK
    box->ApplyActionData(kPrDg, 3, nullptr);
    // No document is open: the switches are written, the bar is not told.
    EXPECT_FALSE(Bool("InPl"));
    EXPECT_TRUE(Bool("FlPl"));
    EXPECT_TRUE(spy.seen.empty());
    // The pixel/inch choice acts at once and names the member to show selected.
    SetBool("InPI", false);
    box = Make();
    // With 'InPI' false, 720 names the inch message and 721 names nothing. The type asked with is
    // 0, so here too the id alone decides.
    EXPECT_EQ(Named(box->MakeActionData(nullptr, 0, 720)),
              std::make_pair(infobar_msg::kSizeInInches.type, infobar_msg::kSizeInInches.id));
    EXPECT_EQ(Named(box->MakeActionData(nullptr, 0, 721)).first, 0u);
    // This choice arrives as the information bar's own message and not as a dialog id, and 'InPI'
    // is written without an OK.
    box->ApplyActionData(infobar_msg::kSizeInPixels.type, infobar_msg::kSizeInPixels.id, nullptr);
    EXPECT_TRUE(Bool("InPI"));
    EXPECT_EQ(Named(box->MakeActionData(nullptr, 0, 721)),
              std::make_pair(infobar_msg::kSizeInPixels.type, infobar_msg::kSizeInPixels.id));
}

TEST_F(PrefsContainerTest, TheAboutWindowGetsTheVersion) {
    CopyDialog("About");
    SetPath("Abox", ".\\Styles\\Dialogs\\About.iqu");
    SetPath("verS", "Version 9.25");
    ActionSpy spy;
    spy.Watch(about_msg::kVersion);
    spy.Watch(about_msg::kOpened);
    spy.Watch(about_msg::kOpenedFlipped);
    VoSmartPtr<VoQnPrefInfoContainer> box = Make();
    box->ApplyActionData(kPrDg, 401, nullptr);
    ASSERT_EQ(Dialogs(), 1u);
    EXPECT_EQ(spy.Texts(about_msg::kVersion), std::vector<std::string>{"Version 9.25"});
    // Both 'abbx' messages go out, 4 before 401, while nothing is sent under 'abOX'.
    EXPECT_EQ(spy.Ids(Id("abbx")), (std::vector<int32_t>{4, 401}));
    EXPECT_TRUE(spy.Ids(Id("abOX")).empty());
    // The message alone does not prove that the window took the text, so the control in the opened
    // dialog is read as well.
    auto* version = dynamic_cast<VoCtrl*>(Front()->FindSubView(Id("VERS")));
    ASSERT_TRUE(version);
    EXPECT_EQ(version->GetText(), "Version 9.25");
}

TEST_F(PrefsContainerTest, TheFurtherDialogIsTheOneThePathNames) {
    CopyDialog("Flavor");
    ActionSpy spy;
    spy.Watch(uisetup_msg::kSetup5.type, uisetup_msg::kSetup5.id);
    VoSmartPtr<VoQnPrefInfoContainer> box = Make();
    // Id 21 opens whatever dialog was named here. Without a path the same id opens nothing, as the
    // test of missing preferences shows.
    box->SetPath("Flavor");
    box->ApplyActionData(kPrDg, 21, nullptr);
    ASSERT_EQ(Dialogs(), 1u);
    EXPECT_EQ(Front()->GetID(), Id("FLVD"));
    // Without 'InPl' the host-mode set-up pair is sent as it opens.
    EXPECT_EQ(spy.Ids(Id("UISE")), std::vector<int32_t>{5});
}

class FlavorContainerTest : public PrefsContainerTest {};

TEST_F(FlavorContainerTest, SwatchesTintAtOnceAndOkStoresTheHue) {
    ActionSpy spy;
    spy.Watch(flavor_msg::kClose);
    SetInt("Flav", 150);
    VoColorAdjustmentObj* tint = UseTint("0.5", "0.8", "0.1");
    VoSmartPtr<VoFlavorContainer> box(new VoFlavorContainer());
    EXPECT_EQ(box->GetFlavorHue(), 150);
    // The null answer means that this container names no swatch as selected, unlike the
    // preferences container with its choices.
    EXPECT_EQ(box->MakeActionData(nullptr, 0, 40), nullptr);
    // The hue is the id, its fraction of a full turn negative below 0; the saturation stays.
    box->ApplyActionData(0, -105, nullptr);
    EXPECT_EQ(box->GetFlavorHue(), -105);
    EXPECT_NEAR(tint->GetHue(), -0.2916667, 1e-6);
    EXPECT_FLOAT_EQ(tint->GetSat(), 0.8f);
    EXPECT_FLOAT_EQ(tint->GetLum(), 0.1f);
    // Not a swatch: nothing.
    EXPECT_FALSE(box->ApplyActionData(0, 41, nullptr));
    EXPECT_EQ(box->GetFlavorHue(), -105);
    // Left without OK: 'Flav' keeps the old hue, the tint stays.
    EXPECT_EQ(Int("Flav"), 150);
    // Id 1111 is the swatch whose id is not its hue: it stands for hue 0, so 0 and not 1111 must
    // reach 'Flav'.
    box->ApplyActionData(0, 1111, nullptr);
    EXPECT_EQ(box->GetFlavorHue(), 0);
    EXPECT_FLOAT_EQ(tint->GetHue(), 0.0f);
    box->ApplyActionData(0, 3, nullptr);
    EXPECT_EQ(Int("Flav"), 0);
    EXPECT_EQ(spy.Ids(Id("FLAV")), std::vector<int32_t>{1});
    // OK without a swatch stores the hue it started with.
    SetInt("Flav", 78);
    VoSmartPtr<VoFlavorContainer> again(new VoFlavorContainer());
    again->ApplyActionData(0, 3, nullptr);
    EXPECT_EQ(Int("Flav"), 78);
    // Without 'TinP' only the working hue changes.
    Globals().SetPreference(Id("TinP"), nullptr);
    // The container was made while 'TinP' existed. It must cope with the preference having gone
    // since, and still take the new hue.
    again->ApplyActionData(0, 130, nullptr);
    EXPECT_EQ(again->GetFlavorHue(), 130);
}

}  // namespace
