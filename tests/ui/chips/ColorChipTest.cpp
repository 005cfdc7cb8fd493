/*
 * Runs the colour chips inside a host view and checks how colours travel between a chip, its
 * palette and other listeners. The fixture writes a palette file whose root is VoRecordingPalette,
 * so a press on a chip opens a recorder that notes the pair and colour it was given. Confirm on
 * that palette sends a colour on the pair through the action handler, which delivers it to the
 * chip and to the spies. Opened palettes gather in one static list that all tests share, so it
 * must be emptied after each test.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "../UiTestHost.h"
#include "RecordingPalette.h"
#include "core/registry/ClassRegistry.h"
#include "support/ActionSpy.h"
#include "ui/controls/VoColorPaletteBase.h"
#include "ui/controls/chips/VoColorChip.h"
#include "ui/controls/chips/VoColorChipActions.h"
#include "ui/controls/chips/VoColorPicker.h"

using namespace ui_test;

namespace {

// The pairs the chip's set-colour and activate actions are run on by hand.
constexpr VoMessage kChipSetColour{FourCC("SETC"), 1};
constexpr VoMessage kChipActivate{FourCC("OPEN"), 1};

const VoID kColour = FourCC("COLR");
// The chips' own pairs, as their interface bodies give them: the plain chip's, one a model answers,
// the swatch's and the history view's.
constexpr VoMessage kChipPair{kColour, 5};
constexpr VoMessage kAnsweredChip{kColour, 6};
constexpr VoMessage kSwatchPair{kColour, 7};
constexpr VoMessage kHistoryPair{kColour, 8};

class ColorChipTest : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        // The palette file has to be in place before a chip is pressed, since a chip opens
        // whatever root the file holds.
        WritePalette("VoRecordingPalette { Size(200,150) }");
    }
    void TearDown() override {
        // Shown palettes hold a reference to themselves, so they stay alive until dropped.
        // Skipping this would also make the next test's count of opened palettes start above zero.
        VoRecordingPalette::DropAll();
        HostFixture::TearDown();
    }
    void WritePalette(const std::string& root) { WritePaletteFile(temp, root); }
    // A chip of the class read from an interface body, attached to the host at (10, 10).
    template <class T>
    VoSmartPtr<T> Chip(VoMessage pair, int16_t x = 10) {
        // A pair without a type is written as ActionType(0). The default place covers 10 to 29
        // both ways, which is why the tests click at (15, 15).
        const std::string body = "{ Pos(" + std::to_string(x) + ",10) Size(20,20) ActionType(" +
                                 (pair.type ? std::string("COLR") : std::string("0")) + ") ActionID(" +
                                 std::to_string(pair.id) + ") }";
        VoMemoryStream stream;
        OpenTextStream(stream, body);
        VoSmartPtr<T> chip(new T());
        // Reading comes before attaching, because a chip asks its pair for a value when it is
        // attached and must know the pair by then.
        chip->ReadFrom(stream);
        host->AddSubView(VoSmartPtr<VoView>(chip));
        chip->UpdateOffscreen();
        return chip;
    }
    std::vector<VoRecordingPalette*>& Opened() { return VoRecordingPalette::Opened(); }
};

}  // namespace

TEST_F(ColorChipTest, AChipWithoutAPairListensToNothingAndItsPaletteSendsNothing) {
    ActionSpy spy;
    spy.Watch(VoMessage{});
    VoSmartPtr<VoColorChip> chip = Chip<VoColorChip>(VoMessage{});
    host->Click(15, 15);
    ASSERT_EQ(Opened().size(), 1u);
    EXPECT_EQ(Opened()[0]->type_, 0u);
    // With type 0 the palette returns before sending, so the spy on the empty pair stays silent
    // and the chip keeps its initial opaque black.
    Opened()[0]->Confirm(255, 0, 0);
    EXPECT_TRUE(spy.seen.empty());
    EXPECT_EQ(chip->GetColor(), PxRgba64(0, 0, 0, 65535));
}

TEST_F(ColorChipTest, APressOpensThePaletteAndTheConfirmedColourReachesEveryReceiver) {
    ActionSpy effect;
    effect.Watch(kChipPair);
    VoSmartPtr<VoColorChip> chip = Chip<VoColorChip>(kChipPair);
    chip->SetColor(PxRgba64(1000, 2000, 3000, 65535));
    host->Click(15, 15);
    ASSERT_EQ(Opened().size(), 1u);
    VoRecordingPalette& palette = *Opened()[0];
    EXPECT_EQ(palette.type_, kColour);
    EXPECT_EQ(palette.id_, 5);
    EXPECT_EQ(palette.colour_, PxRgba64(1000, 2000, 3000, 65535));
    EXPECT_TRUE(palette.keepAlpha_);
    EXPECT_FALSE(palette.notify_);
    // Each 8-bit channel is multiplied by 257, so 255 becomes 65535. The palette is the sender, so
    // the chip receives the colour like the other listeners.
    palette.Confirm(255, 0, 0);
    EXPECT_EQ(chip->GetColor(), PxRgba64(65535, 0, 0, 65535));
    EXPECT_TRUE(chip->IsDirty());
    // A single record shows that the chip does not send the colour on after taking it.
    ASSERT_EQ(effect.seen.size(), 1u);
    EXPECT_EQ(dynamic_cast<VoColorActionData*>(effect.seen[0].data.Get())->GetColor(),
              PxRgba64(65535, 0, 0, 65535));
    // Every press opens a new palette.
    os::testing::AdvanceTickCount(1000);
    host->Click(15, 15);
    EXPECT_EQ(Opened().size(), 2u);
}

TEST_F(ColorChipTest, PayloadsOnThePairSetTheColourAndTheDirtyFlagByUpdate) {
    VoSmartPtr<VoColorChip> chip = Chip<VoColorChip>(kChipPair);
    int other = 0;
    VoColorActionData quiet(PxRgba64(10, 20, 30, 40));
    // With the update flag off the colour is taken but the chip is not marked dirty.
    quiet.SetUpdate(false);
    VoActionHandler::Get().SendActionFrom(&other, kChipPair, &quiet);
    EXPECT_EQ(chip->GetColor(), PxRgba64(10, 20, 30, 40));
    EXPECT_FALSE(chip->IsDirty());
    VoColorActionData loud(PxRgba64(50, 60, 70, 80));
    VoActionHandler::Get().SendActionFrom(&other, kChipPair, &loud);
    EXPECT_EQ(chip->GetColor(), PxRgba64(50, 60, 70, 80));
    EXPECT_TRUE(chip->IsDirty());
    // The chip's own send never comes back; other payloads are ignored.
    chip->SetDirty(false, false);
    VoColorActionData own(PxRgba64(1, 1, 1, 1));
    // The cast to void* gives the address of the whole object, whichever base the pointer had, and
    // the handler compares senders by that address.
    VoActionHandler::Get().SendActionFrom(dynamic_cast<void*>(static_cast<VoView*>(chip.Get())), kChipPair,
                                          &own);
    VoInt32ActionData number(3);
    VoActionHandler::Get().SendActionFrom(&other, kChipPair, &number);
    EXPECT_EQ(chip->GetColor(), PxRgba64(50, 60, 70, 80));
    EXPECT_FALSE(chip->IsDirty());
    // A chip never answers its pair's data request.
    EXPECT_FALSE(VoActionHandler::Get().RequestData(kChipPair));
}

TEST_F(ColorChipTest, TheChipShowsItsColourOpaqueAndTakesItsPairsValueWhenAttached) {
    struct Answer : VoAction {
        VO_CLASS_NAME("VoTestColourAnswer")
        void Execute(void*, VoID, int32_t, VoActionData*) override {}
        VoSmartPtr<VoActionData> GetData(void*, VoID, int32_t) override {
            // The alpha is 0 on purpose: the chip must keep it in its colour and still draw opaque
            // pixels.
            return VoSmartPtr<VoActionData>(new VoColorActionData(PxRgba64(0, 0, 65535, 0)));
        }
    };
    int owner = 0;
    VoActionHandler::Get().AddRecipient(VoSmartPtr<VoAction>(new Answer()), &owner, kAnsweredChip);
    VoSmartPtr<VoColorChip> chip = Chip<VoColorChip>(kAnsweredChip);
    // The chip took the value while it was being attached, so the answer can go at once. It has
    // to, since its key is the address of a local variable.
    VoActionHandler::Get().RemoveRecipient(&owner, kAnsweredChip);
    EXPECT_EQ(chip->GetColor(), PxRgba64(0, 0, 65535, 0));
    chip->Redraw();
    // Opposite corners of the 20 by 20 chip are checked, so the colour fills the whole area.
    EXPECT_EQ(At(*chip->GetOffscreen(), 0, 0), Rgba(0, 0, 255, 255));
    EXPECT_EQ(At(*chip->GetOffscreen(), 19, 19), Rgba(0, 0, 255, 255));
}

TEST_F(ColorChipTest, SwatchesSendTheirColourAndTheHistoryDoesNotListen) {
    ActionSpy spy;
    spy.Watch(kSwatchPair);
    VoSmartPtr<VoNoPickerColorChip> swatch = Chip<VoNoPickerColorChip>(kSwatchPair);
    swatch->SetColor(PxRgba64(100, 200, 300, 65535));
    host->Click(15, 15);
    os::testing::AdvanceTickCount(1000);  // two presses, not a double click
    host->Click(15, 15);
    EXPECT_TRUE(Opened().empty());
    ASSERT_EQ(spy.seen.size(), 2u);
    for (const Sent& s : spy.seen) {
        auto* c = dynamic_cast<VoColorActionData*>(s.data.Get());
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->GetColor(), PxRgba64(100, 200, 300, 65535));
        EXPECT_TRUE(c->GetUpdate());
    }
    // The swatch's own sends do not come back into it.
    EXPECT_FALSE(swatch->IsDirty());
    // Placed at x 40, clear of the swatch, which ends at 29.
    VoSmartPtr<VoColorHistoryView> history = Chip<VoColorHistoryView>(kHistoryPair, 40);
    history->SetColor(PxRgba64(9, 9, 9, 65535));
    int other = 0;
    VoColorActionData sent(PxRgba64(65535, 0, 0, 65535));
    VoActionHandler::Get().SendActionFrom(&other, kHistoryPair, &sent);
    EXPECT_EQ(history->GetColor(), PxRgba64(9, 9, 9, 65535));
}

TEST_F(ColorChipTest, TheChipActionsAndThePickerButton) {
    VoSmartPtr<VoColorChip> chip = Chip<VoColorChip>(kChipPair);
    ActionSpy spy;
    spy.Watch(kChipPair);
    VoSetColorChipColorAction set;
    set.SetTarget(chip.Get());
    VoColorActionData green(PxRgba64(0, 65535, 0, 65535));
    // Execute is called directly with the chip as target, so the chip's pair plays no part. The
    // colour changes quietly: no send and no dirty mark.
    set.Execute(nullptr, kChipSetColour.type, kChipSetColour.id, &green);
    EXPECT_EQ(chip->GetColor(), PxRgba64(0, 65535, 0, 65535));
    EXPECT_TRUE(spy.seen.empty());
    EXPECT_FALSE(chip->IsDirty());
    VoColorChipActivateAction activate;
    activate.SetTarget(chip.Get());
    activate.Execute(nullptr, kChipActivate.type, kChipActivate.id, nullptr);
    ASSERT_EQ(Opened().size(), 1u);
    EXPECT_EQ(Opened()[0]->colour_, PxRgba64(0, 65535, 0, 65535));
    // A plain view as target does nothing.
    VoSmartPtr<VoView> plain(new VoView());
    activate.SetTarget(plain.Get());
    activate.Execute(nullptr, kChipActivate.type, kChipActivate.id, nullptr);
    EXPECT_EQ(Opened().size(), 1u);

    auto* pref = new VoColorPreferenceObj();
    pref->SetColor(PxRgba64(4, 5, 6, 7));
    // The picker takes its starting colour from this preference, so it must be set before the
    // press.
    SetPreference("LCOL", pref);
    VoSmartPtr<VoColorPicker> picker(new VoColorPicker());
    picker->SetPosition(VoPoint(60, 10), false);
    picker->SetSize(CP_Size(20, 20), false, false);
    host->AddSubView(VoSmartPtr<VoView>(picker));
    host->Click(65, 15);
    ASSERT_EQ(Opened().size(), 2u);
    // The picker was given no pair here; it opens the palette on a fixed one of its own.
    EXPECT_EQ(Opened()[1]->type_, FourCC("CTOL"));
    EXPECT_EQ(Opened()[1]->id_, 1);
    EXPECT_EQ(Opened()[1]->colour_, PxRgba64(4, 5, 6, 7));
}

TEST_F(ColorChipTest, APaletteFileThatFailsOrHoldsAnotherRootOpensNothing) {
    VoSmartPtr<VoColorChip> chip = Chip<VoColorChip>(kChipPair);
    WritePalette("VoView { Size(10,10) }");
    // Three cases in turn: a root of another class, an empty file and a missing file. The file is
    // read at each opening, so changing it between the calls is enough.
    chip->OpenPalette();
    temp.WriteFile("Styles/Dialogs/Colorpicker.iqu", "");
    chip->OpenPalette();
    std::remove(temp.Native("Styles/Dialogs/Colorpicker.iqu").c_str());
    chip->OpenPalette();
    EXPECT_TRUE(Opened().empty());
}

TEST_F(ColorChipTest, ChipsStreamAsControlsAndRegisterWhenRead) {
    VoSmartPtr<VoColorChip> chip = Chip<VoColorChip>(kChipPair);
    chip->SetColor(PxRgba64(1, 2, 3, 4));
    for (bool text : {true, false}) {
        VoSmartPtr<VoStreamable> back = RoundTrip(*chip, text);
        auto* c = dynamic_cast<VoColorChip*>(back.Get());
        ASSERT_NE(c, nullptr);
        // The colour is not streamed.
        EXPECT_EQ(c->GetColor(), PxRgba64(0, 0, 0, 65535));
        EXPECT_EQ(c->GetActionType(), kColour);
        int other = 0;
        VoColorActionData sent(PxRgba64(7, 7, 7, 7));
        // The chip that was read back is not attached to the host, yet it receives this send, so
        // reading alone registers it on its pair.
        VoActionHandler::Get().SendActionFrom(&other, kChipPair, &sent);
        EXPECT_EQ(c->GetColor(), PxRgba64(7, 7, 7, 7));
    }
    VoSmartPtr<VoView> copy(chip->Clone());
    auto* c = dynamic_cast<VoColorChip*>(copy.Get());
    ASSERT_NE(c, nullptr);
    // The sends above reached the original chip too, so the clone is compared with its present
    // colour and not with (1, 2, 3, 4). Unlike the stream, a clone carries the colour.
    EXPECT_EQ(c->GetColor(), chip->GetColor());
}
