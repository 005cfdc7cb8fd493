// Check-box menu rows through injected moves and clicks: the highlighted row (fill, white label, check
// tiles) enabled and disabled, on and off; what each kind sends; the two radio actions alone and as a
// group read from interface text; the colours and tile lists streamed after the check box's part.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <tuple>

#include "ButtonTestSupport.h"
#include "support/ActionSpy.h"
#include "ui/controls/menus/VoCheckBoxMenuItem.h"
#include "ui/controls/menus/VoCheckMenuRadioActions.h"

using ui_test::At;
using ui_test::Id;
using ui_test::Rgba;

using ui_test::kBlue;
using ui_test::kGreen;
using ui_test::kMagenta;
using ui_test::kRed;
using ui_test::kYellow;

namespace {

// The pair a row tells its value on, and the pair the radio actions are run on by hand.
constexpr VoMessage kRowPair{FourCC("ROWS"), 1};
// Handed straight to Execute and not raised through the handler, so whatever the spy records in
// those runs comes from the target's own pair.
constexpr VoMessage kRadioPair{FourCC("ROWS"), 2};

// The grey is compared with the text colour read from TextColor(0.25,...): 0.25 of 65535 is
// 16383.75, which that keyed member rounds up to 16384. The unkeyed hilite colours drop their
// fraction instead.
const PxRgba64 kWhite64(65535, 65535, 65535, 65535),
    kGrey64(16384, 16384, 16384, 65535);  // 0.25, as the colour member reads it

// Sits between the test and a real item class, so the redraws an item asks of itself are counted
// as well as those the test calls for.
template <class Base>
class Counting : public Base {
public:
    // The count goes up before the base draws, so a reader that runs before the first redraw finds
    // 0.
    void Redraw() override {
        ++redraws;
        Base::Redraw();
    }
    int redraws = 0;
};

// Each test gets a new fixture, but the tests that loop over cases share one host and one spy, so
// they clear both between cases.
class CheckBoxMenuItemTest : public ui_test::ButtonFixture {
protected:
    // The base set-up comes first. The images are then written before the skin file that names
    // them is loaded, and the spy is watching before a row exists.
    void SetUp() override {
        ButtonFixture::SetUp();
        // "On" red and "Off" yellow over the row; the hilite check a green 4 x 4 at the row's left.
        std::string body = "\r\n";
        // Only the first entry spells out std::tuple. The list takes its element type from that
        // one, and the braced entries after it are converted to it.
        for (const auto& [id, colour, fit] :
             {std::tuple{"ON00", kRed, "S S"}, {"OFF0", kYellow, "S S"}, {"CHK0", kGreen, "L C"}}) {
            // The skin entry written below names the image by the same id, so file, entry and tile
            // id stay in step through this one variable.
            WritePng(std::string("Skin/") + id + ".png", *ui_test::Solid(4, 4, colour));
            body += std::string(id) + " \".\\Skin\\" + id + ".png\" " + fit +
                    "\r\n\tLayers{ } Trim(N) Color{ 0 0 0 0} N 85 { }\r\n";
        }
        // The three entries are closed by the trailer here, once, after the loop has joined them
        // into one body.
        LoadSkinFile("Skin/Rows.iqk", body + "Done\r\nEND\r\n");
        for (int32_t id = 1; id <= 3; ++id)
            spy.Watch(Id("ROWS"), id);
    }

    // A row at (10, 10), 120 x 20, its label 30 px in: hilite blue, disabled hilite magenta, the check tiles
    // CHK0.
    static std::string Row(const std::string& members, int32_t id = 1) {
        // The extra members go last inside the braces, after the fixed ones. The two colours and
        // two tile lists stand outside the braces because the item reads them by position, without
        // keys.
        return "{ Pos(10,10) Size(120,20) ActionType(ROWS) ActionID(" + std::to_string(id) +
               ") On(ON00) Off(OFF0) Val(12) TextColor(0.25,0.25,0.25,1) TextInset(30,0) " + members +
               " } R(0) G(0) B(1) A(1) R(1) G(0) B(1) A(1) { CHK0 } { }";
    }
    template <class T = VoCheckBoxMenuItem>
    VoSmartPtr<T> Item(const std::string& members = "", int32_t id = 1) {
        // The row is attached before it gets its label. SetText with false does not redraw, so the
        // explicit Redraw is what brings the label into the offscreen image that the tests read.
        VoSmartPtr<T> item = Read<T>(Row(members, id));
        host->AddSubView(item);
        item->SetText("Row", false);
        item->Redraw();
        return item;
    }
    // Counts exact matches only, so the blended pixels at the edge of a letter are left out and a
    // label yields fewer pixels than it seems to cover.
    static int CountPixels(const VoImage& image, PxRgbaBytes colour) {
        int n = 0;
        for (int32_t y = 0; y < image.GetHeight(); ++y)
            for (int32_t x = 0; x < image.GetWidth(); ++x)
                if (At(image, x, y) == colour) ++n;
        return n;
    }
    // "state Val [label]" of each send seen, and its payload class.
    std::vector<std::string> Sends() const {
        // Turning sends into text lets one comparison check number, order and content. A row with
        // id 1 and Val(12) turned on gives "1: true 12", and a label item adds its text in quotes.
        std::vector<std::string> out;
        for (const Sent& s : spy.seen) {
            // A payload of another class still leaves a line in the list, so it upsets the
            // comparison instead of being passed over.
            auto* b = dynamic_cast<VoBoolValueActionData*>(s.data.Get());
            if (!b) {
                out.push_back("not a boolean with a value");
                continue;
            }
            EXPECT_TRUE(b->GetUpdate());
            std::string line = std::to_string(s.id) + ": " + (b->GetBool() ? "true " : "false ") +
                               std::to_string(b->GetValue());
            // The label payload is a kind of the value payload, so it passes the first cast too
            // and is told apart only here.
            if (auto* t = dynamic_cast<VoBoolStringActionData*>(b)) line += " \"" + t->GetString() + "\"";
            out.push_back(line);
        }
        return out;
    }
    // Moves the test clock on without waiting. It goes between clicks at the same place, so that
    // they stand as separate clicks.
    void Later() { os::testing::AdvanceTickCount(2000); }

    ActionSpy spy;
};

TEST_F(CheckBoxMenuItemTest, HoveredRowIsFilledWithAWhiteLabelAndTheCheckWhenOn) {
    // Before and after the hover the expected colour depends on "on" alone, red or yellow, so the
    // table holds only the hovered colours.
    struct Case {
        const char* name;
        bool on, enabled;
        PxRgbaBytes right, left;  // hovered: far right of the row, and where the check tile lies
    } cases[] = {
        {"on, enabled", true, true, kBlue, kGreen},
        {"off, enabled", false, true, kBlue, kBlue},
        {"on, disabled", true, false, kMagenta, kGreen},
        {"off, disabled", false, false, kMagenta, kMagenta},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The row of the previous case lies at the same place and would be in the way of the moves
        // meant for the new one.
        host->RemoveAllSubViews();
        VoSmartPtr<VoCheckBoxMenuItem> item = Item(c.on ? "Value(true)" : "");
        // The reference is taken once and read again after each redraw, which holds only while the
        // row keeps drawing into the same image.
        const VoImage& image = *item->GetOffscreen();
        // Not highlighted yet: the On or Off tile covers the row, and the text colour is the one
        // from the stream.
        EXPECT_EQ(At(image, 100, 10), c.on ? kRed : kYellow);
        EXPECT_EQ(item->GetTextColor(), kGrey64);
        // Window (110,20) is (100,10) within the row at (10,10), the same point whose colour is
        // checked.
        host->Move(110, 20);
        ASSERT_EQ(item->GetCtrlState(), kVoCtrlHover);
        // Disabled views take no mouse: the row is disabled while highlighted.
        if (!c.enabled) {
            // Disabling comes after the hover has been set. The other way round, the move would
            // not reach the row and it would never be highlighted.
            item->Disable();
            item->Redraw();
        }
        EXPECT_EQ(At(image, 100, 10), c.right);
        EXPECT_EQ(At(image, 119, 19), c.right);  // the fill reaches the last pixel
        // The check is 4 pixels wide at the left edge, so column 1 lies on it. When the row is
        // off, the fill shows there instead.
        EXPECT_EQ(At(image, 1, 10), c.left);
        // The highlight changes what GetTextColor reports, not just what is drawn, so the row has
        // to put the old colour back when it is left.
        EXPECT_EQ(item->GetTextColor(), kWhite64);
        // The bound is loose because the number of pure white pixels depends on how the font is
        // drawn. Neither the fills nor the tiles contain white, so those found belong to the
        // label.
        EXPECT_GT(CountPixels(image, Rgba(255, 255, 255)), 5) << "the label in white";
        // Leaving restores the tiles and the text colour read from the stream.
        host->Move(190, 90);
        // This holds for the disabled cases too: a row disabled under the pointer still gives up
        // its highlight when the pointer leaves.
        EXPECT_EQ(item->GetCtrlState(), kVoCtrlNormal);
        EXPECT_EQ(At(image, 100, 10), c.on ? kRed : kYellow);
        EXPECT_EQ(item->GetTextColor(), kGrey64);
        EXPECT_EQ(CountPixels(image, Rgba(255, 255, 255)), 0);
    }
}

TEST_F(CheckBoxMenuItemTest, TwoClicksSendByKind) {
    // Each case differs only in the class of the row. The two clicks are the same for all three,
    // so the table needs just the final state and the sends.
    struct Case {
        const char* name;
        // A function and not a finished item, because the row adds itself to the host and must be
        // made after the loop has cleared it.
        std::function<VoSmartPtr<VoCheckBoxMenuItem>()> make;
        bool onAfter;
        std::vector<std::string> sends;
    } cases[] = {
        {"check-box item", [&] { return Item(); }, false, {"1: true 12", "1: false 12"}},
        // On, a click neither sends nor turns it off.
        {"stays on",
         [&] { return VoSmartPtr<VoCheckBoxMenuItem>(Item<VoCheckBoxNoUnselectMenuItem>()); },
         true,
         {"1: true 12"}},
        {"sends its label",
         [&] { return VoSmartPtr<VoCheckBoxMenuItem>(Item<VoSendStringCBItem>()); },
         false,
         {"1: true 12 \"Row\"", "1: false 12 \"Row\""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        spy.seen.clear();
        host->RemoveAllSubViews();
        VoSmartPtr<VoCheckBoxMenuItem> item = c.make();
        // The point is (40,10) within the row.
        host->Click(50, 20);
        // The first click turns each of the three kinds on. They part ways only at the second.
        EXPECT_TRUE(item->GetValue());
        // The pointer is still over the row, yet the release leaves it in the normal state and not
        // highlighted.
        EXPECT_EQ(item->GetCtrlState(), kVoCtrlNormal);
        Later();
        host->Click(50, 20);
        EXPECT_EQ(item->GetValue(), c.onAfter);
        EXPECT_EQ(item->GetCtrlState(), kVoCtrlNormal);
        EXPECT_FALSE(item->IsMouseDown()) << "a release that sends nothing still ends the press";
        EXPECT_EQ(Sends(), c.sends);
        // The sender must be the row itself, since listeners tell sends apart by that pointer.
        for (const Sent& s : spy.seen)
            EXPECT_EQ(s.sender, item.Get());
    }
}

TEST_F(CheckBoxMenuItemTest, LabelItemSendsBeforeItRedraws) {
    // Not added to the host, so no redraw caused by attaching gets into the count.
    VoSmartPtr<Counting<VoSendStringCBItem>> item = Read<Counting<VoSendStringCBItem>>(Row(""));
    item->SetText("Soft", false);
    // No redraw count can be -1, so if the probe is never run the check for 0 fails.
    int redrawsAtSend = -1;
    // Runs inside the send and notes how many redraws the item has made by then. That is how the
    // order of the two steps becomes visible from outside.
    struct Probe : VoAction {
        VO_CLASS_NAME("Probe")
        void Execute(void*, VoID, int32_t, VoActionData*) override { *at = item->redraws; }
        // Both pointers are borrowed from the test's locals, so the probe must be out of the
        // handler before those go.
        int* at;
        Counting<VoSendStringCBItem>* item;
    };
    auto* probe = new Probe();
    probe->at = &redrawsAtSend;
    probe->item = item.Get();
    // The handler gets the probe in a smart pointer, and the fixture serves as the key under which
    // it is removed again.
    VoActionHandler::Get().AddRecipient(VoSmartPtr<VoAction>(probe), this, kRowPair);
    // The state is to be set, sent and redrawn in one call. The handler runs the probe before this
    // returns, so the results can be checked directly below.
    item->ApplyValue(true, true, true);
    VoActionHandler::Get().RemoveRecipient(this, kRowPair);
    // 0 means that the send came first. Had the item redrawn before sending, the probe would have
    // seen 1.
    EXPECT_EQ(redrawsAtSend, 0);
    EXPECT_EQ(item->redraws, 1);
    EXPECT_EQ(Sends(), (std::vector<std::string>{"1: true 12 \"Soft\""}));
    // Neither sending nor redrawing asked: only the state.
    item->SetValue(false, false, false);
    // The state has changed although both counts stand where the first call left them.
    EXPECT_FALSE(item->GetValue());
    EXPECT_EQ(item->redraws, 1);
    EXPECT_EQ(spy.seen.size(), 1u);
}

TEST_F(CheckBoxMenuItemTest, RadioActionsTurnTheTargetOffOnAnyTrue) {
    VoSmartPtr<VoActionData> none;
    // Carries true but no value. The radio actions ask for the value payload, so this one leaves
    // the target on.
    VoSmartPtr<VoActionData> plainTrue(new VoBoolActionData(true));
    VoSmartPtr<VoActionData> valueFalse(new VoBoolValueActionData(false, 2));
    VoSmartPtr<VoActionData> valueTrue(new VoBoolValueActionData(true, 2));
    // Derived from the value payload, so the actions accept it like the plain (true, n).
    VoSmartPtr<VoActionData> labelTrue(new VoBoolStringActionData(true, 2, "Hard"));
    // Both actions react to the same payloads. They differ in whether the target announces that it
    // went off, which is what the last field records.
    struct Case {
        const char* name;
        bool checking;  // VoCheckMenuRadioAction, else VoUnCheckMenuRadioAction
        // Borrowed from the smart pointers above, which outlive the table.
        VoActionData* payload;
        bool startOn;
        bool onAfter;
        int redraws;
        std::vector<std::string> sends;
    } cases[] = {
        {"no payload", true, none.Get(), true, true, 0, {}},
        {"a plain boolean", true, plainTrue.Get(), true, true, 0, {}},
        {"(false, n)", true, valueFalse.Get(), true, true, 0, {}},
        {"(true, n), checking", true, valueTrue.Get(), true, false, 1, {"1: false 12"}},
        {"(true, n) to an item already off, checking",
         true,
         valueTrue.Get(),
         false,
         false,
         1,
         {"1: false 12"}},
        {"a label payload, checking", true, labelTrue.Get(), true, false, 1, {"1: false 12"}},
        {"(false, n), unchecking", false, valueFalse.Get(), true, true, 0, {}},
        {"(true, n), unchecking", false, valueTrue.Get(), true, false, 1, {}},
        {"(true, n) to an item already off, unchecking", false, valueTrue.Get(), false, false, 1, {}},
    };
    // The actions do not look at the target's present state: an item already off is redrawn once
    // more and, with the checking action, sends false again.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        spy.seen.clear();
        // A new item for each case starts its count at 0. It is not attached to the host, so the
        // action alone can raise it.
        VoSmartPtr<Counting<VoCheckBoxMenuItem>> item =
            Read<Counting<VoCheckBoxMenuItem>>(Row(c.startOn ? "Value(true)" : ""));
        // The two classes need a common type before they can be the two arms of one conditional,
        // hence the cast.
        VoSmartPtr<VoActionStreamable> action(
            c.checking ? static_cast<VoActionStreamable*>(new VoCheckMenuRadioAction())
                       : new VoUnCheckMenuRadioAction());
        action->SetTarget(item.Get());
        // The sender is not looked at: the target itself counts like any other.
        action->Execute(item.Get(), kRadioPair.type, kRadioPair.id, c.payload);
        // The value sent is the target's own 12 and not the 2 of the payload that set the action
        // off.
        EXPECT_EQ(item->GetValue(), c.onAfter);
        EXPECT_EQ(item->redraws, c.redraws);
        EXPECT_EQ(Sends(), c.sends);
    }
    // A target that is not a check box: nothing.
    VoSmartPtr<VoView> plain(new VoView());
    // This run and the next assert nothing: they need only return. Both pass (true, n), the
    // payload that would otherwise be acted on.
    VoSmartPtr<VoCheckMenuRadioAction> action(new VoCheckMenuRadioAction());
    action->SetTarget(plain.Get());
    action->Execute(nullptr, kRadioPair.type, kRadioPair.id, valueTrue.Get());
    VoSmartPtr<VoCheckMenuRadioAction> untargeted(new VoCheckMenuRadioAction());
    untargeted->Execute(nullptr, kRadioPair.type, kRadioPair.id, valueTrue.Get());
}

TEST_F(CheckBoxMenuItemTest, RowsReadFromAFileActAsARadioGroup) {
    // Three rows one above the other, each listening to the other two rows' pairs.
    auto row = [](int32_t id, const char* action, bool on) {
        // For row 2 this yields one action on pair 1 and one on pair 3. A row does not listen to
        // itself, or its own true would turn it off again.
        std::string others;
        for (int32_t other = 1; other <= 3; ++other)
            if (other != id)
                others +=
                    std::string(action) + " { ActionType(ROWS) ActionID(" + std::to_string(other) + ") } ";
        // Row 2 comes out at Pos(0,20) with Val(20), so a send shows by its value as well as its
        // id which row it came from.
        return "VoCheckBoxNoUnselectMenuItem { Pos(0," + std::to_string(20 * (id - 1)) +
               ") Size(120,20) ActionType(ROWS) ActionID(" + std::to_string(id) + ") Val(" +
               std::to_string(10 * id) + ") On(ON00) Off(OFF0)" + (on ? " Value(true)" : "") + " Actions { " +
               others + "} } R(0) G(0) B(1) A(1) R(1) G(0) B(1) A(1) { CHK0 } { } ";
    };
    // Both actions must end with the same rows on. Only the sends on the way there differ.
    for (const char* action : {"VoCheckMenuRadioAction", "VoUnCheckMenuRadioAction"}) {
        SCOPED_TRACE(action);
        spy.seen.clear();
        host->RemoveAllSubViews();
        // The first row starts on, so the click on the second has something to turn off.
        VoSmartPtr<VoView> group = Read<VoView>("{ Size(120,60) SubViews { " + row(1, action, true) +
                                                row(2, action, false) + row(3, action, false) + "} }");
        host->AddSubView(group);
        // The second pass clicks the same point as the first did, so time has to go by before this
        // click as well.
        Later();
        host->Click(50, 30);  // the second row
        std::vector<bool> states;
        // The subviews come in the order of the text, so the states line up with rows 1, 2 and 3.
        for (const VoSmartPtr<VoView>& v : group->SubViews())
            states.push_back(dynamic_cast<VoCheckbox*>(v.Get())->GetValue());
        EXPECT_EQ(states, (std::vector<bool>{false, true, false}));
        const bool checking = std::string(action) == "VoCheckMenuRadioAction";
        // The chosen row announces first; the first row, the one that was on, answers when checking; the
        // third, already off, answers too.
        std::vector<std::string> sends = Sends();
        // Stops the test on an empty list, since both the index and the sort below need a first
        // element.
        ASSERT_FALSE(sends.empty());
        EXPECT_EQ(sends[0], "2: true 20");
        // The order of the two answers depends on the order of the listeners and is left open. The
        // first send stays out of the sort, as its place does matter.
        std::sort(sends.begin() + 1, sends.end());
        const std::vector<std::string> expected =
            checking ? std::vector<std::string>{"2: true 20", "1: false 10", "3: false 30"}
                     : std::vector<std::string>{"2: true 20"};
        EXPECT_EQ(sends, expected);
        // A click on the row that is on sends nothing and changes nothing.
        spy.seen.clear();
        Later();
        host->Click(50, 30);
        EXPECT_TRUE(spy.seen.empty());
        // Out of the action handler before the next group listens on the same pairs.
        host->RemoveAllSubViews();
        // The pointer above still keeps the group alive after its removal from the host, so it is
        // shut down explicitly.
        group->Deactivate();
    }
}

// ---- streaming

TEST_F(CheckBoxMenuItemTest, ColoursAndTilesFollowTheCheckBoxUnkeyed) {
    // Hand-written: 1 is 65535, 0.500008 comes back as 32768, 0.762951 loses its fraction to 49999;
    // values past the ends stop there.
    VoSmartPtr<VoCheckBoxMenuItem> item = Read<VoCheckBoxMenuItem>(
        "{ Size(100,20) TextColor(0,1,0,1) } R(1) G(0.500008) B(0.762951) A(0) R(2) G(-1) B(0) A(1) "
        "{ CHK0 ON00 } { OFF0 }");
    // 0.500008 of 65535 is 32768.02 and 0.762951 of it is 49999.99, and dropping the fractions
    // gives these two.
    EXPECT_EQ(item->GetHiliteColor(), PxRgba64(65535, 32768, 49999, 0));
    EXPECT_EQ(item->GetDisabledHiliteColor(), PxRgba64(65535, 0, 0, 65535));
    // The keyed TextColor in the check box's part is also what the item keeps as its normal text
    // colour.
    EXPECT_EQ(item->GetNormalTextColor(), PxRgba64(0, 65535, 0, 65535));
    EXPECT_EQ(item->GetHiliteCheckTiles().Size(), 2u);
    ASSERT_EQ(item->GetSpareTiles().Size(), 1u);
    EXPECT_EQ(item->GetSpareTiles()[0].GetTileID(), Id("OFF0"));

    // 50000 is chosen because it does not survive six decimals: it is written as 0.762951 and read
    // back as 49999. 12345 does survive, as 0.188373 gives 12345.02.
    item->SetHiliteColor(PxRgba64(65535, 32768, 50000, 0));
    item->SetDisabledHiliteColor(PxRgba64(0, 65535, 12345, 65535));
    const std::string text = Written(*item);
    EXPECT_NE(text.find("R(1) G(0.500008) B(0.762951) A(0) R(0) G(1) B(0.188373) A(1)"), std::string::npos)
        << text;
    EXPECT_NE(text.find("{ 'CHK0' 'ON00'}"), std::string::npos) << text;
    // One number on each side of 1.0, where the check box's part changes from positional values to
    // keys. The item's own values must come back the same from both.
    struct Case {
        float version;
    } versions[] = {{1.31f}, {0.9f}};
    for (const Case& v : versions) {
        SCOPED_TRACE(v.version);
        VoSmartPtr<VoCheckBoxMenuItem> back = RoundTrip(*item, v.version);
        EXPECT_EQ(back->GetHiliteColor(), PxRgba64(65535, 32768, 49999, 0));
        EXPECT_EQ(back->GetDisabledHiliteColor(), PxRgba64(0, 65535, 12345, 65535));
        EXPECT_EQ(back->GetNormalTextColor(), PxRgba64(0, 65535, 0, 65535));
        // Compared with the original and not with literals, so the order and content of both lists
        // count and not just their length.
        EXPECT_EQ(back->GetHiliteCheckTiles(), item->GetHiliteCheckTiles());
        EXPECT_EQ(back->GetSpareTiles(), item->GetSpareTiles());
        // A member from the view's part, to show that the values ahead of the item's were read in
        // step.
        EXPECT_EQ(back->GetWidth(), 100);
    }
    // The legacy form carries the check box's block before the item's values.
    item->SetValue(true, false, false);
    const std::string legacy = Written(*item, 0.9f);
    // The tile lists are empty and Val is 0 because the text above gave none. R(1) must follow Val
    // directly, with nothing in between.
    EXPECT_NE(legacy.find("Value(Y) On{} Off{} Val(0) R(1)"), std::string::npos) << legacy;
}

TEST_F(CheckBoxMenuItemTest, AccessorsAndClonesOfEveryKind) {
    VoSmartPtr<VoCheckBoxMenuItem> item = Read<VoCheckBoxMenuItem>(Row("Value(true)"));
    // On and Off tiles change places, and the colour and spare tiles below are replaced, so the
    // clone must copy the members as they now stand and not as they were read.
    item->SetOnTiles(VoSkinTiles::ConstructWithID(Id("OFF0")));
    item->SetOffTiles(VoSkinTiles::ConstructWithID(Id("ON00")));
    EXPECT_EQ(item->OnTiles()[0].GetTileID(), Id("OFF0"));
    EXPECT_EQ(item->GetOffTiles()[0].GetTileID(), Id("ON00"));
    item->SetNormalTextColor(PxRgba64(1, 2, 3, 4));
    // This id is not in the fixture's skin file. Only the id is compared, so no image is needed.
    item->SetSpareTiles(VoSkinTiles::ConstructWithID(Id("SPAR")));
    // Held by the base class so that the loop below can treat the three kinds alike.
    VoSmartPtr<VoCheckBoxMenuItem> label = Read<VoSendStringCBItem>(Row(""));
    VoSmartPtr<VoCheckBoxMenuItem> stays = Read<VoCheckBoxNoUnselectMenuItem>(Row(""));
    for (VoCheckBoxMenuItem* original : {item.Get(), label.Get(), stays.Get()}) {
        SCOPED_TRACE(original->ClassName());
        // Clone returns a plain pointer, and the smart pointer takes charge of it.
        VoSmartPtr<VoView> copy(original->Clone());
        auto* c = dynamic_cast<VoCheckBoxMenuItem*>(copy.Get());
        ASSERT_NE(c, nullptr);
        // One side is made a string so that the names are compared by their characters. A clone
        // made by a base class would show here.
        EXPECT_EQ(std::string(c->ClassName()), original->ClassName());
        EXPECT_EQ(c->GetValue(), original->GetValue());
        EXPECT_EQ(c->GetVal(), 12);
        // The colours are those Row puts after the braces, blue and magenta, and have not been
        // changed since.
        EXPECT_EQ(c->GetHiliteColor(), PxRgba64(0, 0, 65535, 65535));
        EXPECT_EQ(c->GetDisabledHiliteColor(), PxRgba64(65535, 0, 65535, 65535));
        EXPECT_EQ(c->GetNormalTextColor(), original->GetNormalTextColor());
        EXPECT_EQ(c->GetHiliteCheckTiles()[0].GetTileID(), Id("CHK0"));
        EXPECT_EQ(c->GetSpareTiles(), original->GetSpareTiles());
        EXPECT_EQ(c->GetOnTiles(), original->GetOnTiles());
    }
}

}  // namespace
