// The size-limit behaviours on show, frame and size requests, with and without a parent to follow; the
// preferred-skin behaviour at attachment.
#include <gtest/gtest.h>

#include "InstalledSettingsSupport.h"
#include "UiTestHost.h"
#include "core/settings/VoPreferenceObj.h"
#include "ui/windows/behaviors/VoSetPrefSkinBehavior.h"
#include "ui/windows/behaviors/VoSizeLimitBehavior.h"

using namespace ui_test;

namespace {

// The two members keep the views alive while a test works with the raw pointer from ViewWith. The
// next call replaces both.
class WindowBehaviorsTest : public UiFixture {
protected:
    // A view w x h inside a parent of the given height (none when 0), with the behaviour attached.
    VoView* ViewWith(VoBehavior* behavior, int16_t w, int16_t h, int16_t parentHeight) {
        parent = VoSmartPtr<VoView>(new VoView(CP_Rect(0, 0, 400, parentHeight ? parentHeight : 10)));
        view = VoSmartPtr<VoView>(new VoView(parentHeight ? parent.Get() : nullptr, CP_Rect(0, 0, w, h)));
        behavior->SetView(view.Get());
        // The behaviour arrives as a bare new object and the view's list holds it from here on. A
        // test may keep using its raw pointer as long as the view lives.
        view->AddBehavior(VoSmartPtr<VoBehavior>(behavior));
        return view.Get();
    }

    VoSmartPtr<VoView> parent;
    VoSmartPtr<VoView> view;
};

// The result has no owner until it is passed to ViewWith.
VoMaxSizeBehavior* Max(int32_t x, int32_t y) {
    auto* b = new VoMaxSizeBehavior();
    b->SetMaxSize(VoPoint(x, y));
    return b;
}

// Just the height limit is set; the width stays 0.
VoMinSizeBehavior* Min(int32_t y) {
    auto* b = new VoMinSizeBehavior();
    b->SetMinSize(VoPoint(0, y));
    return b;
}

enum class Request { Show, Frame, Size };

// A show (after a hide), a frame {0, 0, 90, requested} or a size (80, requested).
void Apply(VoView& v, Request request, int16_t requested) {
    // Views start out shown, so a show alone would change nothing. Hiding first makes it a real
    // request that reaches the behaviour.
    if (request == Request::Show) {
        v.Hide(false);
        v.Show(false);
    } else if (request == Request::Frame) {
        // The frame includes its last row and column, so one that passes gives a width of 91 and a
        // height of requested + 1.
        v.SetSizeFromRect(CP_Rect(0, 0, 90, requested), false, false);
    } else {
        v.SetSize(CP_Size(80, requested), false, false);
    }
}

TEST_F(WindowBehaviorsTest, MaxSizeClampsAndFollowsTheParent) {
    struct Case {
        const char* name;
        int32_t x, y;          // "MaxSize"
        int16_t parentHeight;  // 0: no parent
        int16_t height;        // of the view before
        Request request;
        int16_t requested;  // height asked by a frame (bottom - top) or size request
        VoPoint expected;
    };
    // Without a parent, a request that is too tall is cut to y and keeps the width it asked for.
    // With a parent whose height differs from the limit, the request is dropped: the view keeps
    // its width of 60 and takes the parent's height, at most y. On show and frame requests x is
    // taken off first, 120 - 10 = 110, but not on size requests. A parent exactly as tall as the
    // limit leaves a request of 70 alone.
    const Case cases[] = {
        {"size 300 over 200", 0, 200, 0, 50, Request::Size, 300, {80, 200}},
        {"frame 300 over 200", 0, 200, 0, 50, Request::Frame, 300, {91, 201}},  // bottom = top + 200
        {"show while too tall", 0, 200, 0, 250, Request::Show, 0, {60, 200}},
        {"size in a parent of 120", 0, 200, 120, 50, Request::Size, 60, {60, 120}},
        {"show in a parent of 120", 0, 200, 120, 50, Request::Show, 0, {60, 120}},
        {"frame in a parent of 120", 0, 200, 120, 50, Request::Frame, 60, {60, 120}},
        {"size in a parent of 500", 0, 200, 500, 50, Request::Size, 60, {60, 200}},
        {"show in a parent of 500", 0, 200, 500, 50, Request::Show, 0, {60, 200}},
        {"X 10: show in a parent of 120", 10, 200, 120, 50, Request::Show, 0, {60, 110}},
        {"X 10: frame in a parent of 120", 10, 200, 120, 50, Request::Frame, 60, {60, 110}},
        {"X 10: size in a parent of 120", 10, 200, 120, 50, Request::Size, 60, {60, 120}},
        {"parent as tall as the limit", 0, 200, 200, 50, Request::Size, 70, {80, 70}},
        {"within the limit, no parent", 0, 200, 0, 50, Request::Size, 150, {80, 150}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new view and behaviour for each case, so no size or state carries over from the one
        // before.
        VoView* v = ViewWith(Max(c.x, c.y), 60, c.height, c.parentHeight);
        Apply(*v, c.request, c.requested);
        EXPECT_EQ(v->GetSize(), c.expected);
        // The behaviour may replace the request with a size of its own, but the view still has to
        // end up shown.
        EXPECT_TRUE(v->IsShownFlag());
    }
}

TEST_F(WindowBehaviorsTest, MinSizeRaisesShortRequestsOnce) {
    struct Case {
        const char* name;
        Request request;
        int16_t requested;
        VoPoint expected;
    };
    // A request that is too short is replaced as a whole: the height becomes 40 and the width
    // stays 60, not the 80 or 91 asked for. A frame is judged by bottom - top, so 39 is raised
    // although it would cover 40 rows, while 40 passes and gives 41.
    const Case cases[] = {
        {"size 20", Request::Size, 20, {60, 40}},
        {"frame 39", Request::Frame, 39, {60, 40}},
        {"frame 40 passes", Request::Frame, 40, {91, 41}},
        {"size 50 passes", Request::Size, 50, {80, 50}},
        {"show", Request::Show, 0, {60, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* min = Min(40);
        VoView* v = ViewWith(min, 60, 20, 0);
        Apply(*v, c.request, c.requested);
        EXPECT_EQ(v->GetSize(), c.expected);
        // The busy mark has to be down after each request, raised or passed, so that a later one
        // is handled as well. The pointer is still good because the view holds the behaviour.
        EXPECT_FALSE(min->IsBusy());
    }
}

// Creates both behaviours by class name from a Behaviors list, then checks that the limits survive
// cloning and writing.
TEST_F(WindowBehaviorsTest, LimitsStreamByNameAndClone) {
    VoMemoryStream stream;
    OpenTextStream(
        stream,
        "{ Size(60,20) Behaviors { VoMaxSizeBehavior { ID(MAXB) MaxSize(10,200) } VoMinSizeBehavior { "
        "MinSize(0,40) } } }");
    VoSmartPtr<VoView> read(new VoView());
    read->ReadFrom(stream);
    ASSERT_EQ(read->Behaviors().size(), 2u);
    auto* max = dynamic_cast<VoMaxSizeBehavior*>(read->Behaviors()[0].Get());
    auto* min = dynamic_cast<VoMinSizeBehavior*>(read->Behaviors()[1].Get());
    // The casts give null for a wrong class, so this stops the test before the pointers are used.
    ASSERT_NE(max, nullptr);
    ASSERT_NE(min, nullptr);
    EXPECT_EQ(max->GetMaxSize(), VoPoint(10, 200));
    EXPECT_EQ(max->GetID(), Id("MAXB"));
    EXPECT_EQ(min->GetMinSize(), VoPoint(0, 40));
    VoSmartPtr<VoBehavior> clone(max->Clone());
    EXPECT_EQ(dynamic_cast<VoMaxSizeBehavior*>(clone.Get())->GetMaxSize(), VoPoint(10, 200));

    VoMemoryStream out;
    out.Open();
    UseTextEncoding(out);
    out.SetVersion(1.31f);
    read->WriteTo(out);
    const std::string text(reinterpret_cast<const char*>(out.Data()), out.GetLength());
    EXPECT_NE(text.find("MaxSize(10,200)"), std::string::npos) << text;
    EXPECT_NE(text.find("MinSize(0,40)"), std::string::npos) << text;
}

// OnAttached is called directly to play the attachment, with no window needed. The preference is
// looked up at each call, so the steps run through none, wrong kind, set and changed.
TEST_F(WindowBehaviorsTest, PreferredSkinAtAttachment) {
    VoSmartPtr<VoView> panel(new VoView(CP_Rect(0, 0, 50, 50)));
    panel->SetSkinID(Id("FILE"));
    VoSmartPtr<VoBehavior> behavior(new VoSetPrefSkinBehavior());
    behavior->SetView(panel.Get());
    panel->AddBehavior(behavior);
    // No 'PRET': the file's skin stays.
    panel->OnAttached();
    ASSERT_EQ(panel->GetSkinTiles().Size(), 1u);
    EXPECT_EQ(panel->GetSkinTiles()[0].GetTileID(), Id("FILE"));
    // A preference of another kind counts as none.
    SetPreference("PRET", new VoInt32Preference(3));
    panel->OnAttached();
    EXPECT_EQ(panel->GetSkinTiles()[0].GetTileID(), Id("FILE"));

    auto* pref = new VoIDPreferenceObj();
    pref->SetID(Id("PNL1"));
    SetPreference("PRET", pref);
    panel->OnAttached();
    // Still one tile: the preferred skin replaces the file's and is not added to it.
    ASSERT_EQ(panel->GetSkinTiles().Size(), 1u);
    EXPECT_EQ(panel->GetSkinTiles()[0].GetTileID(), Id("PNL1"));
    // Changed while the panel was away: attached again, it takes the new tile.
    pref->SetID(Id("PNL2"));
    // The stored preference is the object pref points to, so changing it in place is enough; it is
    // not set a second time.
    panel->OnAttached();
    EXPECT_EQ(panel->GetSkinTiles()[0].GetTileID(), Id("PNL2"));
}

// Ties two sets of data together: the installed preferences name a tile by ID, and the default
// skin has to contain it. Renaming the tile on one side alone fails here.
TEST_F(WindowBehaviorsTest, ShippedPreferencesNameATileOfTheDefaultSkin) {
    UseInstalledSettings();
    // Null covers both a missing preference and one of another kind.
    auto* pref = dynamic_cast<VoIDPreferenceObj*>(Globals().FindPreference(Id("PRET")));
    ASSERT_NE(pref, nullptr);
    EXPECT_NE(Skin().Find(pref->GetID()), nullptr);
}

}  // namespace
