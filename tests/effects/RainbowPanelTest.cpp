// The rainbow's panel: its links, the guarded refresh, the panel's and the tools' actions and the values
// the controls show.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "core/actions/VoActionIDActionData.h"
#include "core/actions/VoKelTreeActionData.h"
#include "core/actions/VoSpecActionData.h"
#include "document/layers/VoLayerActionData.h"
#include "document/messages/DocumentMessages.h"
#include "document/paths/VoBezierActionData.h"
#include "effects/RainbowTestSupport.h"
#include "effects/messages/EffectMessages.h"
#include "os/PathMapping.h"
#include "os/testing_dialogs.h"
#include "render/messages/MaterialMessages.h"
#include "render/placements/VoSegmentsActionData.h"

namespace {

using rainbow_test::AddSegment;
using rainbow_test::CurveThrough;
using rainbow_test::FlatPicture;
using rainbow_test::PictureFolder;
using rainbow_test::RainbowSettings;
using rainbow_test::RenderAlone;
using rainbow_test::SetPath;
using rainbow_test::Spy;
using rainbow_test::Strip;

constexpr VoID kRbow = FourCC("Rbow");
constexpr VoID kDekl = FourCC("DEKL");

// Every pair of the panel: the direct links, the recorded ones and the lighting ones.
std::vector<std::pair<VoID, int32_t>> PanelPairs() {
    std::vector<std::pair<VoID, int32_t>> pairs;
    for (int32_t id : {100, 109, 130, 131, 132, 133, 113})
        pairs.emplace_back(kDekl, id);
    for (int32_t id : {1,    3,    4,   8,   10,  1300, 1117, 1118, 20,   4001, 4002, 4003,
                       4004, 4005, 403, 406, 404, 405,  407,  408,  3000, 3001, 11,   12})
        pairs.emplace_back(kRbow, id);
    pairs.emplace_back(vector_msg::kVectorChanged.type, vector_msg::kVectorChanged.id);
    pairs.emplace_back(panel_msg::kBrowserLastItem.type, panel_msg::kBrowserLastItem.id);
    for (const VoPanelLink& row : VoShading::LightingLinks().Rows())
        pairs.emplace_back(row.type, row.id);
    return pairs;
}

// Counts what its links deliver instead of acting on it.
struct CountingRainbow : VoEffectRainbow {
    bool ReceiveAction(VoID type, int32_t, VoActionData*) override {
        ++received[type];
        return true;
    }
    int Total() const {
        int n = 0;
        for (const auto& [type, count] : received)
            n += count;
        return n;
    }
    std::map<VoID, int> received;
};

int SendAll(CountingRainbow& e) {
    e.received.clear();
    for (const auto& [type, id] : PanelPairs())
        VoActionHandler::Get().SendActionFrom(nullptr, VoFilePair(type, id), nullptr);
    return e.Total();
}

// A panel control of one pair: it records the values a refresh hands it and may start a refresh of
// its own from inside one.
struct Control : VoAction {
    VO_CLASS_NAME("VoRainbowTestControl")
    void Execute(void*, VoID, int32_t, VoActionData* data) override {
        ++shown;
        if (auto* f = dynamic_cast<VoFloatActionData*>(data)) last = f->GetValue();
        if (auto* c = dynamic_cast<VoActionIDActionData*>(data)) c->Get(choice.type, choice.id);
        if (nested && !inside) {
            inside = true;
            guardSeen = VoEffectRainbow::RefreshGuard;
            nested->RefreshControls();
            inside = false;
        }
    }
    int shown = 0;
    float last = -1;
    VoActionPair choice{0, 0};
    VoEffectRainbow* nested = nullptr;
    bool inside = false;
    bool guardSeen = false;
};

VoSmartPtr<Control> ControlFor(VoID type, int32_t id) {
    VoSmartPtr<Control> c(new Control());
    VoActionHandler::Get().AddRecipient(VoSmartPtr<VoAction>(c), c.Get(), VoFilePair(type, id));
    return c;
}

void Unregister(const VoSmartPtr<Control>& c, VoID type, int32_t id) {
    VoActionHandler::Get().RemoveRecipient(c.Get(), VoFilePair(type, id));
}

void Send(VoEffectRainbow& e, VoID type, int32_t id, VoActionData* data) {
    VoActionHandler::Get().SendActionFrom(nullptr, VoFilePair(type, id), data);
    (void)e;
}

// The segment geometry nudges an end height equal to the start's by 0.01 (so directions stay finite);
// the two ends share the nudge after a move.
void ExpectAt(const VoDPoint2d& p, double x, double y) {
    EXPECT_EQ(p.x, x);
    EXPECT_NEAR(p.y, y, 0.0051) << x;
}

using RainbowPanel = RainbowSettings;

// A one-colour PNG written into a subfolder of the test's folder; its internal path, empty on failure.
std::string PngInSubfolder(const PictureFolder& folder, const std::string& sub, const std::string& name,
                           int32_t width, int32_t height) {
    std::string native;
    if (!os::ToNativePath(folder.Path(), native)) return {};
    std::filesystem::create_directories(std::filesystem::path(native) / sub);
    const std::string inside = folder.PathOf(sub) + "\\" + name;
    std::string from, to;
    if (!os::ToNativePath(folder.WritePng(name, width, height), from) || !os::ToNativePath(inside, to))
        return {};
    std::filesystem::rename(from, to);
    return inside;
}

TEST_F(RainbowPanel, BuildRegistersFiftyLinksAndDisconnectRemovesThem) {
    VoSmartPtr<CountingRainbow> e(new CountingRainbow());
    e->BuildControls(nullptr, e.Get());
    EXPECT_EQ(SendAll(*e), 50);
    EXPECT_EQ(e->received[kDekl], 7);
    EXPECT_EQ(e->received[kRbow], 24);
    EXPECT_EQ(e->received[FourCC("VsnD")], 1);
    EXPECT_EQ(e->received[FourCC("DOUB")], 1);
    EXPECT_EQ(e->received[VoShading::kActionType], 17);
    // The effect's own sends never come back to it.
    e->received.clear();
    VoActionHandler::Get().SendActionFrom(e->LinkOwner(), rainbow::kRainbowSize, nullptr);
    EXPECT_EQ(e->Total(), 0);

    e->DisconnectControls();
    EXPECT_EQ(SendAll(*e), 0);
    e->DisconnectControls();
    EXPECT_EQ(SendAll(*e), 0);
}

TEST_F(RainbowPanel, ADestroyedEffectLeavesNoLink) {
    {
        VoSmartPtr<VoEffectRainbow> e(new VoEffectRainbow());
        e->BuildControls(nullptr, e.Get());
    }
    Spy spy;
    spy.Watch(kRbow, 1);
    for (const auto& [type, id] : PanelPairs())
        VoActionHandler::Get().SendActionFrom(nullptr, VoFilePair(type, id), nullptr);
    EXPECT_EQ(spy.seen.size(), 1u);
}

TEST_F(RainbowPanel, RefreshShowsTheActiveRecordAndTheTextureName) {
    VoSmartPtr<VoEffectRainbow> e(new VoEffectRainbow());
    e->BuildControls(nullptr, e.Get());
    Spy spy;
    spy.Watch(kRbow, 4005);
    VoSmartPtr<Control> size = ControlFor(kRbow, 1);
    VoSmartPtr<Control> top = ControlFor(kRbow, 11);
    e->CurveSettings.RainbowSize.Set(17);
    e->CurveSettings.FadeTop.Set(4);
    e->SegmentSettings.RainbowSize.Set(23);

    e->RefreshControls();
    EXPECT_EQ(size->last, 17.0f);
    EXPECT_EQ(top->last, 4.0f);
    EXPECT_EQ(spy.Texts(kRbow, 4005), std::vector<std::string>{"No texture"});

    // A path without a loaded picture still shows the no-texture text; with one, the bare name.
    e->CurveSettings.RainbowTexturePath.Set("D:\\Pics\\Arc.old.jpg");
    e->RefreshControls();
    e->CurveSettings.TextureImage = Strip(2);
    e->RefreshControls();
    e->CurveMode = false;
    e->RefreshControls();
    EXPECT_EQ(size->last, 23.0f);
    EXPECT_EQ(spy.Texts(kRbow, 4005),
              (std::vector<std::string>{"No texture", "No texture", "Arc", "No texture"}));

    auto choice = e->MakeActionData(nullptr, kRbow, 1300);
    auto* id = dynamic_cast<VoActionIDActionData*>(choice.Get());
    ASSERT_NE(id, nullptr);
    VoID type = 0;
    int32_t value = 0;
    id->Get(type, value);
    EXPECT_EQ(type, kRbow);
    EXPECT_EQ(value, 1117);
    EXPECT_FALSE(e->MakeActionData(nullptr, kDekl, 109));
    for (auto [type, id] : {std::pair{kDekl, 113}, {kRbow, 407}}) {
        auto layer = e->MakeActionData(nullptr, type, id);
        ASSERT_NE(dynamic_cast<VoLayerActionData*>(layer.Get()), nullptr) << id;
        EXPECT_EQ(static_cast<VoLayerActionData*>(layer.Get())->GetLayer(), e.Get()) << id;
    }
    EXPECT_FALSE(e->MakeActionData(nullptr, kRbow, 403));
    Unregister(size, kRbow, 1);
    Unregister(top, kRbow, 11);
    e->DisconnectControls();
}

TEST_F(RainbowPanel, ARefreshStartedDuringARefreshRefreshesNoDirectPair) {
    VoSmartPtr<VoEffectRainbow> e(new VoEffectRainbow());
    e->BuildControls(nullptr, e.Get());
    Spy spy;
    spy.Watch(kRbow, 4005);
    VoSmartPtr<Control> starter = ControlFor(kRbow, 1);
    starter->nested = e.Get();
    VoSmartPtr<Control> later = ControlFor(kRbow, 3);
    VoSmartPtr<Control> recorded = ControlFor(kRbow, 11);

    e->RefreshControls();
    EXPECT_TRUE(starter->guardSeen);
    EXPECT_EQ(starter->shown, 1);
    EXPECT_EQ(later->shown, 1);     // once, by the outer pass
    EXPECT_EQ(recorded->shown, 2);  // recorded pairs are refreshed by both
    EXPECT_EQ(spy.Texts(kRbow, 4005).size(), 2u);
    EXPECT_FALSE(VoEffectRainbow::RefreshGuard);
    for (auto [c, id] : {std::pair{starter, 1}, {later, 3}, {recorded, 11}})
        Unregister(c, kRbow, id);
    e->DisconnectControls();
}

TEST_F(RainbowPanel, EditsReachTheActiveRecordAndTheActiveShape) {
    VoSmartPtr<VoEffectRainbow> e(new VoEffectRainbow());
    e->BuildControls(nullptr, e.Get());
    Spy spy;
    spy.Watch(docview_msg::kRenderAgain);
    spy.Watch(edit_msg::kRecordStep);

    // No shapes: only the record; a clear update flag asks for no render.
    VoSmartPtr<VoFloatActionData> quiet(new VoFloatActionData(33, false));
    Send(*e, kRbow, 8, quiet.Get());
    EXPECT_EQ(e->CurveSettings.Opacity.Get(), 33.0f);
    EXPECT_TRUE(spy.seen.empty());
    VoSmartPtr<VoFloatActionData> loud(new VoFloatActionData(44));
    Send(*e, kRbow, 8, loud.Get());
    ASSERT_EQ(spy.seen.size(), 2u);
    EXPECT_EQ(spy.seen[0].type, FourCC("DOCV"));
    EXPECT_EQ(spy.seen[1].type, FourCC("EDIT"));
    EXPECT_EQ(spy.seen[0].sender, e->LinkOwner());
    EXPECT_TRUE(e->IsDirty());

    // Curve mode, none selected: curve 0's record changes and stays unselected.
    VoSmartPtr<VoRainbowData> r(new VoRainbowData());
    e->GetCurves().push_back(CurveThrough({{1, 1}, {9, 9}}, r.Get()));
    e->GetCurves().push_back(CurveThrough({{1, 1}, {9, 9}}, r.Get()));
    VoSmartPtr<VoFloatActionData> size(new VoFloatActionData(12));
    Send(*e, kRbow, 1, size.Get());
    EXPECT_EQ(VoRainbowData::Of(e->GetCurves()[0].GetAuxData().Get())->RainbowSize.Get(), 12.0f);
    EXPECT_EQ(VoRainbowData::Of(e->GetCurves()[1].GetAuxData().Get())->RainbowSize.Get(), 30.0f);
    EXPECT_FALSE(e->GetCurves()[0].Selected.Get());

    // Segment mode, none selected: segment 0 becomes selected and takes the seed.
    AddSegment(*e, {0, 0}, {10, 0}, r);
    AddSegment(*e, {0, 0}, {10, 0}, r);
    VoSmartPtr<VoBoolActionData> segments(new VoBoolActionData(false));
    Send(*e, kRbow, 3000, segments.Get());
    EXPECT_FALSE(e->CurveMode);
    // A payload of another kind is left to the lighting part and selects nothing.
    EXPECT_FALSE(e->ReceiveAction(kRbow, 20, segments.Get()));
    EXPECT_FALSE(e->GetSegments()[0].IsSelected());
    VoSmartPtr<VoFloatActionData> seed(new VoFloatActionData(8));
    Send(*e, kRbow, 20, seed.Get());
    EXPECT_EQ(e->SegmentSettings.Seed.Get(), 8.0f);
    EXPECT_TRUE(e->GetSegments()[0].IsSelected());
    EXPECT_EQ(VoRainbowData::Of(e->GetSegments()[0].GetAuxData())->Seed.Get(), 8.0f);
    EXPECT_EQ(VoRainbowData::Of(e->GetSegments()[1].GetAuxData())->Seed.Get(), 6.0f);
    auto answer = e->MakeActionData(nullptr, kRbow, 20);
    EXPECT_EQ(dynamic_cast<VoFloatActionData*>(answer.Get())->GetValue(), 8.0f);

    // The browser's last item, and a payload of the wrong kind changes nothing.
    VoSmartPtr<VoStringActionData> item(new VoStringActionData("Arcs\\Soft"));
    Send(*e, panel_msg::kBrowserLastItem.type, panel_msg::kBrowserLastItem.id, item.Get());
    EXPECT_EQ(e->SegmentSettings.LastItem.Get(), "Arcs\\Soft");
    EXPECT_EQ(VoRainbowData::Of(e->GetSegments()[0].GetAuxData())->LastItem.Get(), "Arcs\\Soft");
    EXPECT_FALSE(e->ReceiveAction(kRbow, 1, item.Get()));
    EXPECT_EQ(e->SegmentSettings.RainbowSize.Get(), 30.0f);

    // 3001 with true also means segments; 3001 with false curves.
    VoSmartPtr<VoBoolActionData> yes(new VoBoolActionData(true));
    EXPECT_TRUE(e->ReceiveAction(kRbow, 3001, yes.Get()));
    EXPECT_FALSE(e->CurveMode);
    EXPECT_TRUE(e->ReceiveAction(kRbow, 3000, yes.Get()));
    EXPECT_TRUE(e->CurveMode);
    e->DisconnectControls();
}

TEST_F(RainbowPanel, AddingSegmentsPlacesThemOnTheLastRender) {
    VoSmartPtr<VoEffectRainbow> e(new VoEffectRainbow());
    RenderAlone(*e, FlatPicture(1000, 800, PxRgbaBytes(50, 50, 50, 255)), 640);
    EXPECT_EQ(e->LastRenderSize, VoPoint(1000, 800));
    e->SegmentSettings.Opacity.Set(70);
    Spy spy;
    spy.Watch(docview_msg::kRenderAgain);
    EXPECT_TRUE(e->ReceiveAction(kRbow, 404, nullptr));
    EXPECT_TRUE(spy.AskedForRender());
    ASSERT_EQ(e->GetSegments().size(), 1u);
    const VoSegmentPlace& first = e->GetSegments()[0];
    // 0.6 x 640 = 384 long, left to right through the centre (500, 400).
    ExpectAt(first.GetSegment().start, 308, 400);
    ExpectAt(first.GetSegment().end, 692, 400);
    EXPECT_TRUE(first.IsSelected());
    EXPECT_EQ(VoRainbowData::Of(first.GetAuxData())->Opacity.Get(), 70.0f);
    EXPECT_NE(VoRainbowData::Of(first.GetAuxData()), &e->SegmentSettings);
    EXPECT_FALSE(e->CurveMode);  // the panel now edits the segments

    VoSmartPtr<VoPointActionData> at(new VoPointActionData(VoPoint(100, 50)));
    e->ReceiveAction(kRbow, 404, at.Get());
    ASSERT_EQ(e->GetSegments().size(), 2u);
    ExpectAt(e->GetSegments()[1].GetSegment().start, -92, 50);
    ExpectAt(e->GetSegments()[1].GetSegment().end, 292, 50);
    EXPECT_FALSE(e->GetSegments()[0].IsSelected());
    EXPECT_TRUE(e->GetSegments()[1].IsSelected());

    // A new effect places its first segment on the 640 x 480 default.
    VoSmartPtr<VoEffectRainbow> fresh(new VoEffectRainbow());
    fresh->ReceiveAction(kRbow, 404, nullptr);
    ExpectAt(fresh->GetSegments()[0].GetSegment().start, 176, 240);
    ExpectAt(fresh->GetSegments()[0].GetSegment().end, 464, 240);
}

TEST_F(RainbowPanel, ThePanelEditsTheKindOfShapeLastAddedOrSelected) {
    VoSmartPtr<VoEffectRainbow> e(new VoEffectRainbow());
    ASSERT_TRUE(e->CurveMode);
    EXPECT_TRUE(e->ReceiveAction(kRbow, 404, nullptr));
    EXPECT_FALSE(e->CurveMode);
    VoSmartPtr<VoFloatActionData> opacity(new VoFloatActionData(90));
    e->ReceiveAction(kRbow, 8, opacity.Get());
    EXPECT_EQ(VoRainbowData::Of(e->GetSegments()[0].GetAuxData())->Opacity.Get(), 90.0f);
    EXPECT_EQ(e->SegmentSettings.Opacity.Get(), 90.0f);
    EXPECT_EQ(e->CurveSettings.Opacity.Get(), 60.0f);

    struct Case {
        VoID type;
        int32_t id;
        bool curves;  // the mode after it
    };
    // A curve made and selected with the curve tools, then a segment selected, then a curve again.
    const Case cases[] = {{kDekl, 132, true}, {kRbow, 406, false}, {kDekl, 131, true}};
    VoSmartPtr<VoRainbowData> r(new VoRainbowData());
    e->GetCurves().push_back(CurveThrough({{1, 1}, {9, 9}}, r.Get()));
    VoSmartPtr<VoInt32ActionData> first(new VoInt32ActionData(0));
    for (const Case& c : cases) {
        e->ReceiveAction(c.type, c.id, first.Get());
        EXPECT_EQ(e->CurveMode, c.curves) << c.id;
    }
}

TEST_F(RainbowPanel, SelectingASegmentLoadsItsRecord) {
    VoSmartPtr<VoEffectRainbow> e(new VoEffectRainbow());
    VoSmartPtr<VoRainbowData> a(new VoRainbowData()), b(new VoRainbowData());
    b->Softness1.Set(2);
    AddSegment(*e, {0, 0}, {10, 0}, a);
    AddSegment(*e, {0, 0}, {10, 0}, b);
    for (int32_t bad : {-1, 2}) {
        VoSmartPtr<VoInt32ActionData> index(new VoInt32ActionData(bad));
        EXPECT_FALSE(e->ReceiveAction(kRbow, 406, index.Get()));
        EXPECT_EQ(e->SegmentSettings.Softness1.Get(), 40.0f);
        EXPECT_FALSE(e->GetSegments()[1].IsSelected());
    }
    VoSmartPtr<VoInt32ActionData> index(new VoInt32ActionData(1));
    EXPECT_FALSE(e->ReceiveAction(kRbow, 406, index.Get()));  // handled by nobody: no render either
    EXPECT_EQ(e->SegmentSettings.Softness1.Get(), 2.0f);
    EXPECT_TRUE(e->GetSegments()[1].IsSelected());
    EXPECT_FALSE(e->GetSegments()[0].IsSelected());
}

TEST_F(RainbowPanel, CurveToolPairsLoadAndGiveRecords) {
    VoSmartPtr<VoEffectRainbow> e(new VoEffectRainbow());
    VoSmartPtr<VoRainbowData> r(new VoRainbowData());
    r->FadeBottom.Set(9);
    e->GetCurves().push_back(CurveThrough({{1, 1}, {9, 9}}, nullptr));
    e->GetCurves().push_back(CurveThrough({{1, 1}, {9, 9}}, r.Get()));
    e->GetCurves()[1].Selected.Set(true);
    VoSmartPtr<VoInt32ActionData> any(new VoInt32ActionData(0));
    EXPECT_TRUE(e->ReceiveAction(kDekl, 131, any.Get()));
    EXPECT_EQ(e->CurveSettings.FadeBottom.Get(), 9.0f);

    e->GetCurves()[1].Selected.Set(false);
    e->CurveSettings.Opacity.Set(5);
    EXPECT_TRUE(e->ReceiveAction(kDekl, 132, nullptr));  // no payload: nothing changes
    EXPECT_EQ(e->GetCurves()[0].GetAuxData().Get(), nullptr);
    EXPECT_TRUE(e->ReceiveAction(kDekl, 132, any.Get()));
    auto* given = VoRainbowData::Of(e->GetCurves()[0].GetAuxData().Get());
    ASSERT_NE(given, nullptr);
    EXPECT_EQ(given->Opacity.Get(), 5.0f);
    EXPECT_NE(given, &e->CurveSettings);

    EXPECT_TRUE(e->ReceiveAction(kDekl, 133, any.Get()));
    EXPECT_FALSE(e->ReceiveAction(kDekl, 109, any.Get()));
    EXPECT_FALSE(e->ReceiveAction(kRbow, 403, any.Get()));

    auto curves = e->MakeActionData(nullptr, kDekl, 100);
    ASSERT_TRUE(dynamic_cast<VoBezierActionData*>(curves.Get()));
    EXPECT_EQ(dynamic_cast<VoBezierActionData*>(curves.Get())->GetList(), &e->GetCurves());
    auto segments = e->MakeActionData(nullptr, kRbow, 405);
    ASSERT_TRUE(dynamic_cast<VoSegmentsActionData*>(segments.Get()));
    EXPECT_EQ(dynamic_cast<VoSegmentsActionData*>(segments.Get())->GetList(), &e->GetSegments());
}

TEST_F(RainbowPanel, RenderRequestsFollowTheirPairs) {
    VoSmartPtr<VoEffectRainbow> e(new VoEffectRainbow());
    struct Case {
        int32_t id;
        VoSmartPtr<VoActionData> data;
        bool render;
    } cases[] = {
        {130, nullptr, true},   {130, VoSmartPtr<VoActionData>(new VoActionData(false)), false},
        {408, nullptr, true},   {8023, nullptr, true},
        {1118, nullptr, true},  {133, nullptr, false},
        {4004, nullptr, false},
    };
    for (const Case& c : cases) {
        Spy spy;
        spy.Watch(docview_msg::kRenderAgain);
        EXPECT_TRUE(e->ReceiveAction(kRbow, c.id, c.data.Get())) << c.id;
        EXPECT_EQ(spy.AskedForRender(), c.render) << c.id;
    }
    EXPECT_EQ(e->MaskArea.Get(), 1118u);
}

TEST_F(RainbowPanel, BrowseOpensTheBrowserOnTheRainbowFolderAtTheLastItem) {
    VoSmartPtr<VoEffectRainbow> e(new VoEffectRainbow());
    e->SegmentSettings.LastItem.Set("Arc");
    e->CurveMode = false;
    Spy spy;
    spy.Watch(browser_msg::kWindow);
    spy.Watch(browser_msg::kOpenStartItem);
    EXPECT_TRUE(e->ReceiveAction(kRbow, 4004, nullptr));
    ASSERT_EQ(spy.seen.size(), 2u);
    EXPECT_EQ(spy.seen[0].type, FourCC("KeSw"));
    auto* start = dynamic_cast<VoKelTreeStartItemActionData*>(spy.seen[1].data.Get());
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->NoneAction(), (VoActionPair{kRbow, 4003}));
    EXPECT_EQ(start->CustomAction(), (VoActionPair{kRbow, 4002}));
    EXPECT_EQ(start->SpecListAction(), (VoActionPair{kRbow, 4001}));
    EXPECT_EQ(start->FolderPreference(), FourCC("RaCp"));
    EXPECT_EQ(start->TextAction(), (VoActionPair{kRbow, 4005}));
    EXPECT_EQ(start->LastItemAction(),
              (VoActionPair{panel_msg::kBrowserLastItem.type, panel_msg::kBrowserLastItem.id}));
    EXPECT_EQ(start->SecondFolderPreference(), FourCC("ApFl"));
    EXPECT_EQ(start->StartItem(), "Arc");
    EXPECT_EQ(spy.seen[1].sender, e->LinkOwner());
}

TEST_F(RainbowPanel, TextureActions) {
    PictureFolder folder;
    const std::string outside = folder.WritePng("Wide.png", 1, 5);
    VoGlobals::Get()->GetBaseFolder() = folder.Path();
    SetPath(*VoGlobals::Get(), "ApFl", ".\\");
    SetPath(*VoGlobals::Get(), "RaCp", "Rainbows\\");
    const std::string inside = PngInSubfolder(folder, "Rainbows", "Soft.png", 1, 4);
    ASSERT_FALSE(inside.empty());

    VoSmartPtr<VoEffectRainbow> e(new VoEffectRainbow());
    VoSmartPtr<VoRainbowData> r(new VoRainbowData());
    e->GetCurves().push_back(CurveThrough({{1, 1}, {9, 9}}, r.Get()));
    auto* shape = VoRainbowData::Of(e->GetCurves()[0].GetAuxData().Get());
    Spy spy;
    spy.Watch(docview_msg::kRenderAgain);
    spy.Watch(kRbow, 4005);

    // Chosen in the browser: inside the folder a ".\" path, outside the full path.
    VoSmartPtr<VoSpecActionData> in(new VoSpecActionData(CP_FileSpec(inside)));
    EXPECT_TRUE(e->ReceiveAction(kRbow, 4001, in.Get()));
    EXPECT_EQ(e->CurveSettings.RainbowTexturePath.Get(), ".\\Rainbows\\Soft.png");
    EXPECT_EQ(e->CurveSettings.TextureImage->GetHeight(), 4);
    EXPECT_EQ(shape->RainbowTexturePath.Get(), ".\\Rainbows\\Soft.png");
    EXPECT_EQ(shape->TextureImage.Get(), e->CurveSettings.TextureImage.Get());
    EXPECT_EQ(LoadResourceImage(".\\Rainbows\\Soft.png")->GetHeight(), 4);
    VoSmartPtr<VoSpecActionData> out(new VoSpecActionData(CP_FileSpec(outside)));
    e->ReceiveAction(kRbow, 4001, out.Get());
    EXPECT_EQ(e->CurveSettings.RainbowTexturePath.Get(), outside);
    EXPECT_EQ(spy.Ids(FourCC("DOCV")).size(), 2u);
    EXPECT_TRUE(spy.Texts(kRbow, 4005).empty());

    // A file that does not load keeps the texture and still asks for a render.
    VoSmartPtr<VoSpecActionData> missing(new VoSpecActionData(CP_FileSpec(folder.PathOf("none.png"))));
    e->ReceiveAction(kRbow, 4001, missing.Get());
    EXPECT_EQ(e->CurveSettings.RainbowTexturePath.Get(), outside);
    EXPECT_EQ(spy.Ids(FourCC("DOCV")).size(), 3u);

    // No texture: both records lose path and picture; the panel shows the text; no render.
    EXPECT_TRUE(e->ReceiveAction(kRbow, 4003, nullptr));
    EXPECT_TRUE(e->CurveSettings.RainbowTexturePath.Get().empty());
    EXPECT_FALSE(e->CurveSettings.TextureImage);
    EXPECT_FALSE(shape->TextureImage);
    EXPECT_EQ(spy.Texts(kRbow, 4005), std::vector<std::string>{"None"});
    EXPECT_EQ(spy.Ids(FourCC("DOCV")).size(), 3u);

    // The dialog: a chosen file keeps its full path and shows its name; a cancel changes nothing but
    // still asks for a render.
    os::testing::ScriptFileAnswer({outside});
    EXPECT_TRUE(e->ReceiveAction(kRbow, 4002, nullptr));
    EXPECT_EQ(e->CurveSettings.RainbowTexturePath.Get(), outside);
    EXPECT_EQ(shape->RainbowTexturePath.Get(), outside);
    EXPECT_EQ(spy.Texts(kRbow, 4005).back(), "Wide.png");
    os::testing::ScriptDialogCancel();
    e->ReceiveAction(kRbow, 4002, nullptr);
    EXPECT_EQ(e->CurveSettings.RainbowTexturePath.Get(), outside);
    EXPECT_EQ(spy.Texts(kRbow, 4005).size(), 2u);
    EXPECT_EQ(spy.Ids(FourCC("DOCV")).size(), 5u);
}

}  // namespace

namespace {

// The rainbow shows the material panel: the pairs of its five types reach the rainbow's material through
// the links the rainbow builds, in the material's units, and mark the layer dirty with a render asked for.
TEST_F(RainbowPanel, TheMaterialPanelEditsTheRainbowsMaterial) {
    PictureFolder folder;
    VoGlobals::Get()->GetBaseFolder() = folder.Path();
    SetPath(*VoGlobals::Get(), "ApFl", ".\\");
    // A picked map's path is kept against the folder of 'TrLc'.
    SetPath(*VoGlobals::Get(), "TrLc", ".\\Textures\\");
    const std::string chosen = PngInSubfolder(folder, "Textures", "Map.png", 3, 2);
    ASSERT_FALSE(chosen.empty());

    VoSmartPtr<VoEffectRainbow> e(new VoEffectRainbow());
    e->BuildControls(nullptr, e.Get());
    VoMaterial& m = e->Material.Get();
    Spy spy;
    spy.Watch(docview_msg::kRenderAgain);

    // The map browser's answer: the file picked under the texture maps' folder.
    e->SetDirty(false, false);
    VoSmartPtr<VoSpecActionData> spec(new VoSpecActionData(CP_FileSpec(chosen)));
    VoActionHandler::Get().SendAction(material_msg::kTextureFile, spec.Get());
    EXPECT_EQ(m.Choice(VoMaterial::kTextureMap), 'C');
    EXPECT_EQ(m.textureFile.Get(), ".\\Textures\\Map.png");
    ASSERT_TRUE(m.GetPicture(VoMaterial::kTextureMap));
    EXPECT_EQ(m.GetPicture(VoMaterial::kTextureMap)->GetWidth(), 3);
    EXPECT_TRUE(e->IsDirty());
    EXPECT_EQ(spy.Ids(FourCC("DOCV")).size(), 1u);

    // A built-in bump picked by its name: the map becomes 'D' and its group shows the Dimpled button.
    VoSmartPtr<Control> bumpGroup = ControlFor(material_msg::kBumpGroup.type, material_msg::kBumpGroup.id);
    VoSmartPtr<VoSpecActionData> dimpled(new VoSpecActionData(CP_FileSpec(folder.PathOf("Dimpled.jpg"))));
    VoActionHandler::Get().SendAction(material_msg::kBumpFile, dimpled.Get());
    EXPECT_EQ(m.Choice(VoMaterial::kBumpMap), 'D');
    EXPECT_EQ(bumpGroup->choice,
              (VoActionPair{material_msg::kBumpDimpled.type, material_msg::kBumpDimpled.id}));
    Unregister(bumpGroup, material_msg::kBumpGroup.type, material_msg::kBumpGroup.id);

    // Chosen in the Kind group: the boxes the group turns off send false, which chooses nothing (None
    // sends it first); the chosen box's press makes the map 'S' and the group shows its name.
    VoGlobals::Get()->GetStringTable().Add(FourCC("1686"), "Satin");
    spy.Watch(material_msg::kReflectionLabel);
    const size_t rendersBefore = spy.Ids(FourCC("DOCV")).size();
    VoSmartPtr<VoActionData> off(new VoBoolActionData(false, true));
    VoSmartPtr<VoActionData> on(new VoBoolActionData(true, true));
    VoActionHandler::Get().SendAction(material_msg::kReflectionNone, off.Get());
    EXPECT_EQ(m.Choice(VoMaterial::kReflectionMap), 'C');
    EXPECT_EQ(spy.Ids(FourCC("DOCV")).size(), rendersBefore);
    VoActionHandler::Get().SendAction(material_msg::kReflectionS, on.Get());
    EXPECT_EQ(m.Choice(VoMaterial::kReflectionMap), 'S');
    EXPECT_EQ(spy.Texts(material_msg::kReflectionLabel), std::vector<std::string>{"Satin"});
    EXPECT_EQ(spy.Ids(FourCC("DOCV")).size(), rendersBefore + 1);

    // Controls in percent: gloss 40 keeps 0.4; specularity 25 keeps 1 - 0.25; opacity 50 keeps the alpha
    // trunc(50 x 0.01f x 65535) = trunc(32767.4993) = 32767.
    const struct {
        VoMessage pair;
        float sent;
    } values[] = {{material_msg::kGloss, 40.0f},
                  {material_msg::kSpecularity, 25.0f},
                  {material_msg::kMainOpacity, 50.0f}};
    for (const auto& v : values) {
        VoSmartPtr<VoActionData> f(new VoFloatActionData(v.sent, true));
        VoActionHandler::Get().SendAction(v.pair, f.Get());
    }
    EXPECT_FLOAT_EQ(m.gloss.Get(), 0.4f);
    EXPECT_FLOAT_EQ(m.specularity.Get(), 0.75f);
    EXPECT_EQ(m.mainColor.Value().a, 32767);
    EXPECT_EQ(spy.Ids(FourCC("DOCV")).size(), 6u);
    // Asked, the rainbow answers with the material's values in the panel's units.
    VoSmartPtr<VoActionData> answer =
        e->MakeActionData(nullptr, material_msg::kGloss.type, material_msg::kGloss.id);
    auto* gloss = dynamic_cast<VoFloatActionData*>(answer.Get());
    ASSERT_TRUE(gloss);
    EXPECT_NEAR(gloss->GetValue(), 40.0f, 1e-4);

    // Disconnected, the panel reaches the material no more.
    e->DisconnectControls();
    VoSmartPtr<VoActionData> late(new VoFloatActionData(90.0f, true));
    VoActionHandler::Get().SendAction(material_msg::kGloss, late.Get());
    EXPECT_FLOAT_EQ(m.gloss.Get(), 0.4f);
}

}  // namespace
