// The effect-layer base: resolution and its rescale, streaming, control links, panel loading, the
// activation action, names and the layer overrides.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DocumentTestSupport.h"
#include "core/actions/VoActionHandler.h"
#include "core/idle/VoIdleList.h"
#include "core/registry/ClassRegistry.h"
#include "core/settings/VoGlobals.h"
#include "core/settings/VoSettingsRecords.h"
#include "document/layers/VoEffectLayer.h"
#include "document/layers/VoSkinActionData.h"
#include "document/messages/DocumentMessages.h"
#include "document/model/VoDocument.h"
#include "document/view/VoDocumentViewPort.h"
#include "os/testing_files.h"
#include "os/testing_wm.h"

namespace {

// The pair a test's panel click would activate the layer on.
constexpr VoFilePair kActivationClick(FourCC("TeCl"), 4);

// An effect that records its rescales and its panel traffic; it rescales one point with its mode.
class StubEffect : public VoEffectLayer {
public:
    // Must equal the name registered in SetUp, because reading an object back creates it by this
    // name.
    VO_CLASS_NAME("VoStubEffect")
    StubEffect() {
        SetPanelFileName("Probe.iqu");
        SetKindCode(FourCC("Stub"));
        SetGroupCode(FourCC("GrpS"));
    }
    // Called while the effect still holds its old resolution, which is why the old size can be
    // read here. The rescale needs both sizes, so storing the new one first would make the ratio 1
    // and leave the point where it was.
    void ApplyResolutionChange(const VoDPoint2d& newSize) override {
        VoDPoint2d old;
        GetResolution(old);
        calls.push_back(newSize);
        oldAtCall.push_back(old);
        point.ScaleToFit(newSize, old, static_cast<char>(GetScalingMode()));
    }
    // Records each id it is given but reports only id 1 as handled. A missing payload or one of
    // another type leaves the value unchanged, since the cast then gives null.
    bool ReceiveAction(VoID, int32_t id, VoActionData* data) override {
        received.push_back(id);
        auto* i = dynamic_cast<VoInt32ActionData*>(data);
        if (i) value = i->GetValue();
        return id == 1;
    }
    // Supplies the effect's present value when the controls are refreshed; the tests set the value
    // and then expect it in the control's record.
    VoSmartPtr<VoActionData> MakeActionData(void*, VoID, int32_t) override {
        return VoSmartPtr<VoActionData>(new VoInt32ActionData(value));
    }
    using VoEffectLayer::SetActivationAction;
    using VoEffectLayer::SetGroupCode;
    using VoEffectLayer::SetKindCode;
    using VoEffectLayer::SetPanelSkinID;

    std::vector<VoDPoint2d> calls;
    std::vector<VoDPoint2d> oldAtCall;
    // The centre of the default 640 x 480 resolution, chosen so that the scaling results are easy
    // to follow.
    VoDPoint2d point{320, 240};
    std::vector<int32_t> received;
    int32_t value = 17;
};

// Records every execution: sender, id, payload kind.
struct Recorder : VoAction {
    // Stands in for a panel control or tool. Payload pointers are kept just to compare them with
    // null and may dangle once the send is over, so anything needed later is copied out during the
    // call.
    VO_CLASS_NAME("VoTestEffectRecorder")
    void Execute(void* sender, VoID, int32_t id, VoActionData* data) override {
        senders.push_back(sender);
        ids.push_back(id);
        payloads.push_back(data);
        if (auto* i = dynamic_cast<VoInt32ActionData*>(data)) values.push_back(i->GetValue());
        // Holds the tiles of the latest skin message only; an earlier set is overwritten.
        if (auto* s = dynamic_cast<VoSkinActionData*>(data)) tiles = s->GetSkinTiles();
    }
    std::vector<void*> senders;
    std::vector<int32_t> ids;
    std::vector<VoActionData*> payloads;
    std::vector<int32_t> values;
    VoSkinTileIds tiles;
};

// The width defaults to 0, so a width of 7 or 9 proves that the value came from the panel file.
struct VoProbeView : VoSleekStreaming {
    VO_CLASS_NAME("VoProbeView")
    VoInt32Member width{this, "Width", 0};
};
// Has the same member as the accepted view, so a rejection can only be due to its class.
struct VoProbeNotView : VoSleekStreaming {
    VO_CLASS_NAME("VoProbeNotView")
    VoInt32Member width{this, "Width", 0};
};

// A document view that shows one document of a given size.
class FakeView : public VoDocumentViewPort {
public:
    explicit FakeView(VoPoint size) { document.SetPixelSize(size); }
    // The interface hands out a changeable document from a const method. The cast is valid because
    // the member itself is not const.
    VoDocument* GetDocument() const override { return const_cast<VoDocument*>(&document); }
    VoRect GetVisibleDocumentRect() const override { return document.GetPixelRect(); }
    VoRect DocumentToViewRect(const VoRect& r) const override { return r; }
    VoRect ViewToDocumentRect(const VoRect& r) const override { return r; }
    VoRect ClipToDocumentArea(const VoRect& r) const override { return r; }
    VoImagePtr RenderViewRect(const VoRect&) override { return nullptr; }
    void DrawViewRect(const VoRect&) override {}
    VoDocument document;
};

// Gives each test its own settings object, a temporary program folder and a frozen clock, and
// cleans up in two stages. TearDown resets the process-wide pointers, then the destructor removes
// the recorders. The action handler and the class registry outlive the fixture, so whatever is
// left in the handler would reach later tests.
class EffectLayer : public ::testing::Test {
protected:
    void SetUp() override {
        if (!ModuleInit::HasRun()) ModuleInit::RunAll();
        // The stub classes are registered under the names they stream, since reading looks them up
        // there. The registration is repeated for every test.
        ClassRegistry::Instance().Register("VoStubEffect", []() -> VoStreamable* { return new StubEffect; });
        ClassRegistry::Instance().Register("VoProbeView", []() -> VoStreamable* { return new VoProbeView; });
        ClassRegistry::Instance().Register("VoProbeNotView",
                                           []() -> VoStreamable* { return new VoProbeNotView; });
        settings = new VoGlobals();
        // The global slot adopts the reference, so the settings member is a borrowed pointer that
        // is valid only until TearDown.
        VoGlobals::SetPrimary(settings);
        settings->GetBaseFolder() = temp.Internal("App") + "\\";
        // Time then moves only when a test advances it, which makes the idle list tests
        // independent of the machine's speed.
        os::testing::FreezeTickCount(true);
    }
    void TearDown() override {
        os::testing::FreezeTickCount(false);
        // Views are local to a test body and are gone by now, so the global pointer must not keep
        // one, even after a test that ended early.
        SetActiveDocumentView(nullptr);
        VoEffectLayer::SetPanelCheck(nullptr);
        // Releases the settings object; the settings member must not be used after this.
        VoGlobals::SetPrimary(nullptr);
    }

    // A recorder registered for the pair under an owner of its own; removed with the fixture.
    VoSmartPtr<Recorder> Listen(VoID type, int32_t id) {
        // The handler and the test share the recorder, so the test can still read it after the
        // messages have been sent. The address of listenerOwner identifies the registration, and
        // the pair is noted for its later removal.
        VoSmartPtr<Recorder> r(new Recorder());
        VoActionHandler::Get().AddRecipient(r, &listenerOwner, VoFilePair(type, id));
        listened.emplace_back(type, id);
        return r;
    }
    // The handler is a single object for the whole process and knows these recorders by the
    // address of a member of this fixture. Leaving them registered would keep a key that a later
    // fixture could share.
    ~EffectLayer() override {
        for (auto& [type, id] : listened)
            VoActionHandler::Get().RemoveRecipient(&listenerOwner, VoFilePair(type, id));
    }

    // The folder is given relative to the base folder: "Panels\" leads to App/Panels, where
    // WritePanel puts its file.
    void SetPanelFolder(const VoString& folder) {
        VoSmartPtr<VoStreamable> pref(new VoPathPreference(folder));
        settings->SetPreference(FourCC("EPAT"), pref.Get());
    }
    // Writes a text stream with one object. For VoProbeView and 7 the body is VoProbeView {
    // Width(7) }, between the header line and END. The file name matches the one that StubEffect
    // sets in its constructor.
    void WritePanel(const char* className, int width) {
        temp.WriteFile("App/Panels/Probe.iqu", std::string("IQUI \"x\" Version(1.31)\r\n") + className +
                                                   " { Width(" + std::to_string(width) + ") }\r\nEND");
    }

    // Writes the effect in the binary encoding and reads a new one back by class name.
    static VoSmartPtr<StubEffect> Reread(StubEffect& effect, bool text = false) {
        VoSmartPtr<VoStreamable> back = RoundTrip(effect, text);
        auto* stub = dynamic_cast<StubEffect*>(back.Get());
        // The returned pointer adopts a reference while the local one releases its own at the end
        // of the function. Without this extra reference the effect would be destroyed before the
        // caller sees it.
        if (stub) stub->AddRef();
        return VoSmartPtr<StubEffect>(stub);
    }

    os::testing::TempFolder temp;
    VoGlobals* settings = nullptr;
    // Only the address is used, as an identity; the value has no meaning.
    int listenerOwner = 0;
    std::vector<std::pair<VoID, int32_t>> listened;
};

// Compares exactly, which suits sizes that were stored and read back. Computed positions are
// compared with a tolerance instead.
bool Same(const VoDPoint2d& a, const VoDPoint2d& b) {
    return a.x == b.x && a.y == b.y;
}

}  // namespace

TEST_F(EffectLayer, StartsWithItsDefaults) {
    VoSmartPtr<VoEffectLayer> effect(new VoEffectLayer());
    VoDPoint2d resolution;
    // The getters fill their argument and also return it, so one expression can do both the call
    // and the check.
    EXPECT_TRUE(Same(effect->GetResolution(resolution), VoDPoint2d(640, 480)));
    EXPECT_TRUE(effect->IsRescaleOn());
    EXPECT_EQ(effect->GetScalingMode(), 'E');
    VoID code = 0;
    EXPECT_EQ(effect->GetKindCode(code), FourCC("Efft"));
    EXPECT_EQ(effect->GetGroupCode(code), FourCC("ColG"));
    EXPECT_EQ(effect->GetPanelSkinID(code), 0u);
    EXPECT_TRUE(effect->ControlLinks().empty());
    EXPECT_TRUE(effect->IsDirty());
    // A type of 0 means that no activation action is set; scheduling a rerender then posts
    // nothing.
    EXPECT_EQ(effect->GetActivationAction().first, 0u);
    VoSmartPtr<VoStreamable> made(ClassRegistry::Instance().Create("VoEffectLayer"));
    EXPECT_NE(dynamic_cast<VoEffectLayer*>(made.Get()), nullptr);
}

TEST_F(EffectLayer, MembersRoundTripInBothEncodingsAndDefaultsWriteNothing) {
    for (bool text : {true, false}) {
        SCOPED_TRACE(text ? "text" : "binary");
        StubEffect effect;
        // All three values differ from the defaults of 640 x 480, rescale on and mode 'E', so a
        // member that is not streamed cannot pass unnoticed.
        effect.SetResolution(VoDPoint2d(1280, 960));
        effect.SetRescale(false);
        effect.SetScalingMode('C');
        VoSmartPtr<StubEffect> back = Reread(effect, text);
        ASSERT_TRUE(back);
        VoDPoint2d resolution;
        EXPECT_TRUE(Same(back->GetResolution(resolution), VoDPoint2d(1280, 960)));
        EXPECT_FALSE(back->IsRescaleOn());
        EXPECT_EQ(back->GetScalingMode(), 'C');

        // A default effect writes exactly what a default layer writes.
        auto length = [text](VoStreamable& object) {
            VoMemoryStream s;
            if (text) UseTextEncoding(s);
            s.Open();
            // WriteTo puts out the body without the class name. The two names differ in length, so
            // including them would spoil the comparison.
            object.WriteTo(s);
            return s.GetLength();
        };
        VoEffectLayer plainEffect;
        VoLayer plainLayer;
        EXPECT_EQ(length(plainEffect), length(plainLayer));
    }
}

// Reading with an active document: the shapes follow only with Rescale on and a real difference.
TEST_F(EffectLayer, ReadingFollowsTheActiveDocumentSize) {
    // One row for each condition that decides whether a read effect is rescaled. In the tolerance
    // row the sizes differ by 0.00000005, less than the final check can see, so there the number
    // of calls is the real test.
    struct Case {
        const char* name;
        VoDPoint2d stored;
        bool rescale;
        bool activeDocument;
        bool expectCall;
        VoDPoint2d after;
    };
    const Case cases[] = {
        {"rescale on", {1280, 960}, true, true, true, {640, 480}},
        {"rescale off", {1280, 960}, false, true, false, {1280, 960}},
        {"below tolerance", {640.00000005, 480.00000005}, true, true, false, {640, 480}},
        {"no active document", {1280, 960}, true, false, false, {1280, 960}},
    };
    FakeView view(VoPoint(640, 480));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StubEffect effect;
        effect.SetResolution(c.stored);
        effect.SetRescale(c.rescale);
        // The view is active only around the round trip, so setting up the effect does not depend
        // on it and the next row starts without one.
        SetActiveDocumentView(c.activeDocument ? &view : nullptr);
        VoSmartPtr<StubEffect> back = Reread(effect);
        SetActiveDocumentView(nullptr);
        ASSERT_TRUE(back);
        ASSERT_EQ(back->calls.size(), c.expectCall ? 1u : 0u);
        if (c.expectCall) {
            EXPECT_TRUE(Same(back->calls[0], VoDPoint2d(640, 480)));
            // The override must have seen the stored size as the old one, which fails if the new
            // size is stored before the call.
            EXPECT_TRUE(Same(back->oldAtCall[0], c.stored));
        }
        VoDPoint2d resolution;
        back->GetResolution(resolution);
        EXPECT_NEAR(resolution.x, c.after.x, 1e-6);
        EXPECT_NEAR(resolution.y, c.after.y, 1e-6);
    }
}

// (320, 240) laid out for 640 x 480, moved to 1280 x 480.
TEST_F(EffectLayer, ScalingModeLettersReachTheRescale) {
    struct Case {
        VoScalingMode mode;
        VoDPoint2d expected;
    };
    // The width ratio is 2 and the height ratio 1. 'E' scales each axis by its own ratio, 'N'
    // leaves the point alone, and 'M' doubles both coordinates. For this central point 'C' gives
    // the same result as 'E', so the two rows do not tell those modes apart. An unknown letter
    // such as 'Q' changes nothing.
    const Case cases[] = {
        {'E', {640, 240}}, {'N', {320, 240}}, {'M', {640, 480}}, {'C', {640, 240}}, {'Q', {320, 240}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, static_cast<char>(c.mode)));
        StubEffect effect;
        effect.SetScalingMode(c.mode);
        // Passes the size directly, so no active document is needed. The default resolution of 640
        // x 480 serves as the old size.
        effect.FollowDocumentSize(VoDPoint2d(1280, 480));
        ASSERT_EQ(effect.calls.size(), 1u);
        EXPECT_NEAR(effect.point.x, c.expected.x, 1e-9);
        EXPECT_NEAR(effect.point.y, c.expected.y, 1e-9);
    }
}

TEST_F(EffectLayer, ControlLinksRegisterRefreshAndDisconnect) {
    const VoID type = FourCC("TeL1");
    const VoMessage link{type, 1};  // the control link the effect adds
    VoSmartPtr<Recorder> control = Listen(type, 1);
    VoSmartPtr<StubEffect> effect(new StubEffect());
    effect->AddControlLink(type, 1);
    // Adding the same pair again is not merged: it gives a second record and a second pass action,
    // which the doubled results below depend on.
    effect->AddControlLink(type, 1);
    ASSERT_EQ(effect->ControlLinks().size(), 2u);

    // Two pass actions: a control's change reaches the effect twice; the effect's own send does not.
    VoInt32ActionData change(5);
    // Any address other than the effect's link owner will do as the sender.
    int controlSender = 0;
    VoActionHandler::Get().SendActionFrom(&controlSender, link, &change);
    EXPECT_EQ(effect->received, (std::vector<int32_t>{1, 1}));
    // A send under the effect's own owner skips its pass actions. Otherwise an effect that updates
    // its controls would receive its own message back.
    VoActionHandler::Get().SendActionFrom(effect->LinkOwner(), link, &change);
    EXPECT_EQ(effect->received.size(), 2u);

    // Each recorded pair is refreshed once: the control reads the effect's value twice.
    control->values.clear();
    // The change sent above has already set the value to 5, so a different number shows that the
    // refresh asks for the current one.
    effect->value = 42;
    effect->RefreshControls();
    EXPECT_EQ(control->values, (std::vector<int32_t>{42, 42}));

    effect->DisconnectControls();
    EXPECT_TRUE(effect->ControlLinks().empty());
    // Cleared first because the two earlier deliveries are still recorded.
    effect->received.clear();
    VoActionHandler::Get().SendActionFrom(&controlSender, link, &change);
    EXPECT_TRUE(effect->received.empty());
    // A second disconnect removes nothing more: the control stays registered.
    effect->DisconnectControls();
    control->values.clear();
    VoActionHandler::Get().SendActionFrom(&controlSender, link, &change);
    // One delivery, from the single registration made by Listen; the disconnect removed the
    // effect's pass actions and left this one.
    EXPECT_EQ(control->values, (std::vector<int32_t>{5}));
}

// The tab builds an effect's links each time its panel opens and disconnects them when it closes: after
// three openings a refresh reaches the control once, not once per opening (1 + 1 + 1 + 1 = 4 before).
TEST_F(EffectLayer, APanelOpenedAgainRefreshesItsControlOnce) {
    const VoID type = FourCC("TeL3");
    VoSmartPtr<Recorder> control = Listen(type, 1);
    VoSmartPtr<StubEffect> effect(new StubEffect());
    // Three openings, each closed again. The link added after the loop is the fourth opening, and
    // the only one still in force when the refresh runs.
    for (int opening = 0; opening < 3; ++opening) {
        effect->AddControlLink(type, 1);
        effect->DisconnectControls();
    }
    effect->AddControlLink(type, 1);
    ASSERT_EQ(effect->ControlLinks().size(), 1u);
    control->values.clear();
    effect->value = 7;
    effect->RefreshControls();
    EXPECT_EQ(control->values, (std::vector<int32_t>{7}));
    effect->DisconnectControls();
}

TEST_F(EffectLayer, DestructionLeavesNoPassActionBehind) {
    const VoID type = FourCC("TeL2");
    const VoMessage link{type, 1};  // the control link the effect adds
    // Looks for the type among the handler's buckets. No recorder listens to this type here, since
    // its own registration would keep the bucket alive and hide the result.
    auto hasBucket = [type] {
        for (size_t i = 0; i < VoActionHandler::Get().BucketCount(); ++i)
            if (VoActionHandler::Get().BucketType(i) == type) return true;
        return false;
    };
    {
        VoSmartPtr<StubEffect> effect(new StubEffect());
        effect->AddControlLink(type, 1);
        effect->AddControlLink(type, 2);
        EXPECT_TRUE(hasBucket());
    }  // never disconnected: no panel came back
    EXPECT_FALSE(hasBucket());
    VoInt32ActionData change(5);
    // A pass action left behind would still point to the destroyed effect, and this send would
    // call into it.
    VoActionHandler::Get().SendAction(link, &change);  // reaches nothing
}

TEST_F(EffectLayer, PanelNeedsThePathPreference) {
    VoSmartPtr<Recorder> skin = Listen(effects_msg::kPanelSkin.type, effects_msg::kPanelSkin.id);
    // The panel file exists and is valid, so the missing preference is the one reason for the
    // failure.
    WritePanel("VoProbeView", 7);
    StubEffect effect;
    effect.SetPanelSkinID(FourCC("Sk01"));
    // Starts out filled, so the test also shows that a failed load empties the caller's pointer.
    VoSmartPtr<VoStreamable> panel(new VoProbeView());
    effect.LoadPanelSkin(panel);
    EXPECT_FALSE(panel);
    // Although a skin id is set, nothing is announced: the folder is settled before the skin
    // message is sent.
    EXPECT_TRUE(skin->ids.empty());

    // A path preference of another kind counts as missing.
    VoSmartPtr<VoStreamable> wrong(new VoInt32Preference(3));
    // Stored under the same code but as a number, so finding an entry is not enough; its type has
    // to fit as well.
    settings->SetPreference(FourCC("EPAT"), wrong.Get());
    effect.LoadPanelSkin(panel);
    EXPECT_FALSE(panel);
    EXPECT_TRUE(skin->ids.empty());
}

TEST_F(EffectLayer, PanelThatIsNoViewStillAnnouncesTheSkin) {
    VoSmartPtr<Recorder> skin = Listen(effects_msg::kPanelSkin.type, effects_msg::kPanelSkin.id);
    // Accepts only VoProbeView, a non-null cast result counting as yes. The check is shared by all
    // effects, so TearDown clears it.
    VoEffectLayer::SetPanelCheck([](const VoStreamable& s) { return dynamic_cast<const VoProbeView*>(&s); });
    SetPanelFolder("Panels\\");
    WritePanel("VoProbeNotView", 7);
    StubEffect effect;
    effect.SetPanelSkinID(FourCC("Sk01"));
    VoSmartPtr<VoStreamable> panel;
    effect.LoadPanelSkin(panel);
    EXPECT_FALSE(panel);
    // The skin message goes out although the panel is refused, so a listener cannot take it as
    // proof that a panel was loaded.
    ASSERT_EQ(skin->ids.size(), 1u);
    EXPECT_EQ(skin->tiles, VoSkinTileIds{FourCC("Sk01")});
    EXPECT_EQ(skin->senders[0], nullptr);

    // A missing file gives no panel either.
    temp.WriteFile("App/Panels/Probe.iqu", "");
    // The file now has no content, so there is no object to read and the result is empty again.
    effect.LoadPanelSkin(panel);
    EXPECT_FALSE(panel);
}

TEST_F(EffectLayer, GoodPanelIsReadAnewOnEveryCall) {
    VoSmartPtr<Recorder> skin = Listen(effects_msg::kPanelSkin.type, effects_msg::kPanelSkin.id);
    VoEffectLayer::SetPanelCheck([](const VoStreamable& s) { return dynamic_cast<const VoProbeView*>(&s); });
    SetPanelFolder("Panels\\");
    WritePanel("VoProbeView", 7);
    StubEffect effect;  // no skin id: no announcement
    VoSmartPtr<VoStreamable> first;
    effect.LoadPanelSkin(first);
    auto* view = dynamic_cast<VoProbeView*>(first.Get());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->width.Get(), 7);
    EXPECT_EQ(first->GetRefCount(), 1u);  // the effect keeps no panel

    // Changes the file between the two loads, so a panel kept from the first call would still show
    // 7.
    WritePanel("VoProbeView", 9);
    VoSmartPtr<VoStreamable> second;
    effect.LoadPanelSkin(second);
    ASSERT_NE(dynamic_cast<VoProbeView*>(second.Get()), nullptr);
    // The first panel is still held here, so its address cannot have been reused and different
    // pointers do mean different objects.
    EXPECT_NE(second.Get(), first.Get());
    EXPECT_EQ(dynamic_cast<VoProbeView*>(second.Get())->width.Get(), 9);
    EXPECT_TRUE(skin->ids.empty());
}

TEST_F(EffectLayer, ActivationActionIsPostedOnceAtTheNextTick) {
    const VoID type = FourCC("TeAc");
    VoSmartPtr<Recorder> tool = Listen(type, 3);
    StubEffect none;
    none.ScheduleRerender();
    // The idle list belongs to the settings object made for this test, so it starts empty and the
    // counts are exact.
    EXPECT_EQ(settings->GetIdleList().Size(), 0u);

    StubEffect effect;
    effect.SetActivationAction(type, 3);
    effect.ScheduleRerender();
    EXPECT_EQ(settings->GetIdleList().Size(), 1u);
    EXPECT_TRUE(tool->ids.empty());  // never during the call
    RunIdlePass();                   // the same tick
    EXPECT_TRUE(tool->ids.empty());

    // The entry becomes due only once the clock has moved past the tick in which it was posted.
    os::testing::AdvanceTickCount(17);
    RunIdlePass();
    ASSERT_EQ(tool->ids.size(), 1u);
    EXPECT_EQ(tool->senders[0], nullptr);
    EXPECT_EQ(tool->payloads[0], nullptr);
    // A long further wait shows that the action is not repeated; the entry has also left the idle
    // list.
    os::testing::AdvanceTickCount(1000);
    RunIdlePass();
    EXPECT_EQ(tool->ids.size(), 1u);
    EXPECT_EQ(settings->GetIdleList().Size(), 0u);
}

TEST_F(EffectLayer, NamesComeFromTheStringTableOnceFound) {
    StubEffect effect;
    // The table has no entry yet, so the name is empty. This miss is not remembered, or the
    // entries added next would go unseen.
    EXPECT_EQ(effect.GetDisplayName(), "");
    settings->GetStringTable().Add(FourCC("Stub"), "Stub light");
    settings->GetStringTable().Add(FourCC("GrpS"), "Lights");
    EXPECT_EQ(effect.GetDisplayName(), "Stub light");
    EXPECT_EQ(effect.GetGroupName(), "Lights");
    // With the table emptied, a correct name can only come from the effect itself. A later change
    // to the table therefore does not reach an effect that has already found its name.
    settings->GetStringTable().Clear();
    EXPECT_EQ(effect.GetDisplayName(), "Stub light");  // kept once found
}

TEST_F(EffectLayer, CloneCopiesTheEffectPart) {
    StubEffect effect;
    // The values set here differ from the defaults, so a clone that was merely constructed anew
    // would fail the checks.
    effect.SetResolution(VoDPoint2d(100, 50));
    effect.SetRescale(false);
    effect.SetScalingMode('M');
    effect.SetPanelSkinID(FourCC("Sk02"));
    effect.SetActivationAction(kActivationClick.type, kActivationClick.id);
    effect.SetName("Glow");
    VoSmartPtr<VoLayer> copy(effect.Clone());
    auto* clone = dynamic_cast<VoEffectLayer*>(copy.Get());
    ASSERT_NE(clone, nullptr);
    VoDPoint2d resolution;
    EXPECT_TRUE(Same(clone->GetResolution(resolution), VoDPoint2d(100, 50)));
    EXPECT_FALSE(clone->IsRescaleOn());
    EXPECT_EQ(clone->GetScalingMode(), 'M');
    VoID code = 0;
    // A plain effect would report the codes Efft and ColG, so these two checks prove that the
    // codes are copied.
    EXPECT_EQ(clone->GetKindCode(code), FourCC("Stub"));
    EXPECT_EQ(clone->GetGroupCode(code), FourCC("GrpS"));
    EXPECT_EQ(clone->GetPanelSkinID(code), FourCC("Sk02"));
    EXPECT_EQ(clone->GetActivationAction(),
              (VoEffectLayer::ControlLink{kActivationClick.type, kActivationClick.id}));
    EXPECT_EQ(clone->PanelFileNameRef(), "Probe.iqu");
    EXPECT_EQ(clone->GetName(), "Glow");
}

TEST_F(EffectLayer, DirtyRectsImagesAndPixelColour) {
    VoEffectLayer effect;
    effect.SetDirty(false, true);
    VoRect rect;
    EXPECT_FALSE(effect.GetDirtyRect(rect));
    // Corners are inclusive, so a right edge below the left one is the empty rectangle; a 2 x 2
    // picture covers 0 to 1.
    EXPECT_EQ(rect, VoRect(0, 0, -1, -1));

    // The colour is read from the rendered image, moved by the offset.
    effect.SetRenderedImage(Picture(2, 2, Rgba(10, 20, 30, 40)).Get());
    effect.SetOffset(VoPoint(10, 5));
    PxRgbaBytes c;
    // The offset is subtracted first: (11, 6) becomes (1, 1), the last pixel of the 2 x 2 image.
    effect.GetPixelColor(c, VoPoint(11, 6));
    EXPECT_EQ(c.r, 10);
    EXPECT_EQ(c.a, 40);
    // Becomes (2, 1), one column past the image, and a point outside gives a colour of all zeros.
    // The point (9, 5) below becomes (-1, 0) and tests the other side.
    effect.GetPixelColor(c, VoPoint(12, 6));
    EXPECT_EQ(c.r, 0);
    EXPECT_EQ(c.a, 0);
    effect.GetPixelColor(c, VoPoint(9, 5));
    EXPECT_EQ(c.a, 0);

    // Setting dirty with the whole bounds leaves the layer's rectangle pending,
    effect.SetDirty(true, true);
    EXPECT_TRUE(effect.GetDirtyRect(rect));
    EXPECT_EQ(rect, VoRect(0, 0, 1, 1));  // at its position; the offset moves only the image

    // The rendered image is still set from above, so both kinds of image are present when they are
    // cleared.
    effect.SetSourceImage(Picture(2, 2, Rgba(1, 1, 1, 1)).Get());
    effect.ClearImages();
    EXPECT_EQ(effect.GetRenderedImage(), nullptr);
    EXPECT_EQ(effect.GetSourceImage(), nullptr);
}

TEST_F(EffectLayer, HiddenEffectRendersNothing) {
    VoEffectLayer effect;
    effect.SetVisible(false, nullptr);
    VoRenderRequest request = RequestFor(4, 4);
    effect.RenderImage(request);
    // A new effect starts dirty, and rendering while hidden must leave it so. Clearing the flag
    // here would lose the pending render for the moment the effect is shown again.
    EXPECT_TRUE(effect.IsDirty());
    effect.SetVisible(true, nullptr);
    effect.RenderImage(request);
    EXPECT_FALSE(effect.IsDirty());
}
