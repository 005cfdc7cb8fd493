// The view object: streaming, cloning, the tree, activation, actions and the saved location.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "core/actions/VoActionHandler.h"
#include "core/streaming/VoMemoryStream.h"
#include "core/streaming/VoParserText.h"
#include "ui/views/VoView.h"

namespace {

// The pair a counting action is registered on.
constexpr VoMessage kCountedPair{FourCC("TEST"), 3};

using ui_test::Id;

// Returning true from a hook tells the view that the request has been dealt with, so the view does
// not carry it out. Hiding has no hook here and still goes through. Other tests use the class
// merely as a behaviour that can be created.
class VoVetoBehavior : public VoBehavior {
public:
    VO_CLASS_NAME("VoVetoBehavior")
    VoBehavior* Clone() const override { return new VoVetoBehavior(*this); }
    bool OnShow(bool) override { return true; }
    bool OnSetSize(const CP_Size&, bool, bool) override { return true; }
};

// The count lets a test tell whether a send reached the action, and how often, without looking
// into the handler.
class VoCountingAction : public VoActionStreamable {
public:
    VO_CLASS_NAME("VoCountingAction")
    void Execute(void*, VoID, int32_t, VoActionData*) override { ++executed; }
    int executed = 0;
};

// A root that stands in for an open window.
class VoHostView : public VoView {
public:
    // The override is const but has to return a mutable view, hence the cast. A view added below
    // this one finds a host window, which the saved-location test needs for the attachment.
    VoView* GetHostWindow() const override { return const_cast<VoHostView*>(this); }
};

class ViewTest : public ui_test::UiFixture {
protected:
    // A text stream of the body, read as one view.
    VoSmartPtr<VoView> ReadView(const std::string& body, float version = 1.31f) {
        VoMemoryStream stream;
        ui_test::OpenTextStream(stream, body, version);
        VoSmartPtr<VoView> view(new VoView());
        view->ReadFrom(stream);
        return view;
    }
    // Encoding and version are set before the view writes. The version matches the default of
    // ReadView, so the text can go straight back in.
    std::string Written(VoView& view) {
        VoMemoryStream stream;
        stream.Open();
        UseTextEncoding(stream);
        stream.SetVersion(1.31f);
        view.WriteTo(stream);
        return std::string(reinterpret_cast<const char*>(stream.Data()), stream.GetLength());
    }
    void SaveLocation(const char* id, const VoRect& frame, bool shown) {
        SetPreference(id, new VoWindowLocation(frame, shown));
    }
    // Gives null when nothing is stored under the ID or the preference is of another kind. The
    // tests dereference the result at once, so SaveLocation must have run for that ID. The lookup
    // is repeated on each call and so sees the latest saved state.
    VoWindowLocation* Location(const char* id) {
        return dynamic_cast<VoWindowLocation*>(Globals().FindPreference(Id(id)));
    }
};

TEST_F(ViewTest, DefaultsAndEmptyMemberBlock) {
    VoView view;
    EXPECT_EQ(view.GetWidth(), 100);
    EXPECT_EQ(view.GetHeight(), 100);
    EXPECT_EQ(view.GetDrawType(), 2);
    EXPECT_FLOAT_EQ(view.GetOpacity(), 1.0f);
    EXPECT_TRUE(view.IsVisible());
    EXPECT_TRUE(view.IsEnabled());
    // Draw type 2 does get an image when a view is read from a stream; construction by itself
    // builds none.
    EXPECT_EQ(view.GetOffscreen(), nullptr);
    const std::string text = Written(view);
    EXPECT_EQ(text.find("Size"), std::string::npos) << text;
    EXPECT_EQ(text.find("DrawType"), std::string::npos) << text;
}

// The member list is also the order of the written text, so inserting or moving a registration
// changes the output and has to be matched here.
TEST_F(ViewTest, RegistrationOrderIsWrittenOrder) {
    VoView view;
    const char* expected[] = {"ToolTipIdle",  "Skin",     "Mask",    "ClickMask", "PaneID",
                              "ActionType",   "ActionID", "Pos",     "Size",      "Idle",
                              "Opacity",      "Enabled",  "Dim",     "Shown",     "DrawType",
                              "Resize",       "TableID",  "Actions", "SubViews",  "PreAdorners",
                              "PostAdorners", "Behaviors"};
    // The count is asserted first, since the loop below indexes the view's members by the length
    // of the expected list.
    ASSERT_EQ(view.Members().size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i)
        EXPECT_EQ(view.Members()[i]->Name(), expected[i]);
}

// Draw type 3 asks for an image of the view's size and draw type 1 for none. The pixel tested, 39,
// 19, is the last one of a 40 by 20 image.
TEST_F(ViewTest, OffscreenFromSizeAndDrawType) {
    VoSmartPtr<VoView> view = ReadView("{ Size(40,20) DrawType(3) }");
    ASSERT_NE(view->GetOffscreen(), nullptr);
    EXPECT_EQ(view->GetOffscreen()->GetWidth(), 40);
    EXPECT_EQ(view->GetOffscreen()->GetHeight(), 20);
    const PxRgbaBytes p = ui_test::At(*view->GetOffscreen(), 39, 19);
    // The combined bits are 0 only when the four channels are 0, so a new image starts fully
    // transparent.
    EXPECT_EQ(p.r | p.g | p.b | p.a, 0);
    VoSmartPtr<VoView> plain = ReadView("{ DrawType(1) }");
    EXPECT_EQ(plain->GetOffscreen(), nullptr);
    // A negative span gives an empty image, the size kept as given.
    VoSmartPtr<VoView> empty = ReadView("{ Size(-5,20) }");
    // The view reports -5 while its image is cut to width 0, so code that sizes things from the
    // view has to expect a negative span.
    EXPECT_EQ(empty->GetSize().x, -5);
    ASSERT_NE(empty->GetOffscreen(), nullptr);
    EXPECT_EQ(empty->GetOffscreen()->GetWidth(), 0);
}

// The values differ from the defaults where those are known, such as Enabled(false) and
// Opacity(0.5): a default is left out of the text, and its loss would go unnoticed.
TEST_F(ViewTest, MembersRoundTrip) {
    VoSmartPtr<VoView> view = ReadView(
        "{ ToolTipIdle(7) PaneID(PANE) ActionType(ACTN) ActionID(12) Pos(3,4) Size(50,60) Idle(9) "
        "Opacity(0.5) Enabled(false) Dim(true) Shown(false) DrawType(9) Resize(4) TableID(TABL) }");
    const std::string text = Written(*view);
    VoSmartPtr<VoView> back = ReadView(text);
    EXPECT_EQ(back->GetID(), Id("PANE"));
    EXPECT_EQ(back->GetActionType(), Id("ACTN"));
    EXPECT_EQ(back->GetActionID(), 12);
    EXPECT_EQ(back->GetPosition(), VoPoint(3, 4));
    EXPECT_EQ(back->GetSize(), VoPoint(50, 60));
    EXPECT_FLOAT_EQ(back->GetOpacity(), 0.5f);
    EXPECT_FALSE(back->IsEnabled());
    EXPECT_TRUE(back->IsDim());
    EXPECT_FALSE(back->IsShownFlag());
    EXPECT_EQ(back->GetDrawType(), 9);
    EXPECT_EQ(back->GetTableID(), Id("TABL"));
    // ToolTipIdle and Idle are not checked by a getter above; comparing the two texts covers them.
    EXPECT_EQ(Written(*back), text);
}

TEST_F(ViewTest, ChildrenAttachWhenRead) {
    VoSmartPtr<VoView> view = ReadView("{ SubViews { VoView { PaneID(AAAA) } VoView { PaneID(BBBB) } } }");
    ASSERT_EQ(view->CountSubViews(), 2u);
    EXPECT_EQ(view->SubViews().front()->GetID(), Id("AAAA"));
    // The parent link is not in the text. It has to be set while the list is read, and it points
    // at the view that did the reading.
    for (const auto& c : view->SubViews())
        EXPECT_EQ(c->GetParent(), view.Get());
}

// A clone copies the list of children but not the children: both views hold references to the same
// objects.
TEST_F(ViewTest, CloneSharesChildren) {
    VoSmartPtr<VoView> view = ReadView("{ SubViews { VoView { } VoView { } } Opacity(0.25) }");
    VoView* a = view->SubViews().front().Get();
    // Taken before the clone, so the rise by one is the reference held by the copy's list.
    const uint32_t before = a->GetRefCount();
    VoSmartPtr<VoView> copy(view->Clone());
    EXPECT_EQ(a->GetRefCount(), before + 1);
    ASSERT_EQ(copy->CountSubViews(), 2u);
    EXPECT_EQ(copy->SubViews().front().Get(), a);
    // The shared child still names the original as its parent. Walking up from a child of the copy
    // therefore leads to the original view, not to the copy.
    EXPECT_EQ(a->GetParent(), view.Get());
    EXPECT_FLOAT_EQ(copy->GetOpacity(), 0.25f);
    // The copy's members are its own: they write from the copy.
    EXPECT_EQ(copy->Members().size(), view->Members().size());
}

TEST_F(ViewTest, EffectiveOpacityMultipliesAndDims) {
    VoSmartPtr<VoView> parent(new VoView());
    VoSmartPtr<VoView> child(new VoView());
    VoSmartPtr<VoView> grandchild(new VoView());
    parent->AddSubView(child);
    child->AddSubView(grandchild);
    parent->SetDim(true);
    child->SetOpacity(0.5f);
    // The dim parent counts as 0.5 and the child has 0.5, so 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(child->GetEffectiveOpacity(), 0.25f);
    grandchild->SetOpacity(0.5f);
    // The dimming enters once, at the parent, and is carried down: 0.25 * 0.5 = 0.125.
    EXPECT_FLOAT_EQ(grandchild->GetEffectiveOpacity(), 0.125f);
}

// Attaching below a host window looks up the location stored under the view's ID, so the ID is set
// before AddSubView. The view then takes its position, size and shown state from there.
TEST_F(ViewTest, SavedLocationAdoptedHidden) {
    SaveLocation("LOCA", VoRect(40, 50, 240, 350), false);
    VoSmartPtr<VoHostView> host(new VoHostView());
    VoSmartPtr<VoView> view(new VoView());
    view->SetID(Id("LOCA"));
    // Storing the preference may mark the globals as changed; clearing that here leaves the
    // attachment as the sole cause for the check at the end.
    Globals().ClearDirty();
    host->AddSubView(view);
    // A saved frame excludes its right and bottom edge: 240 - 40 = 200 and 350 - 50 = 300.
    EXPECT_EQ(view->GetSize(), VoPoint(200, 300));
    EXPECT_EQ(view->GetPosition(), VoPoint(40, 50));
    EXPECT_FALSE(view->IsShownFlag());
    EXPECT_TRUE(view->IsAttached());
    // Adopting a location must not count as changing it, or opening a window would make the
    // preferences look edited.
    EXPECT_FALSE(Globals().IsDirty());
}

// The view has no host here, so it does not adopt the location: its own size stays 100 by 100
// while the saved frame is 100 by 50. That difference shows which size each step stores.
TEST_F(ViewTest, VetoKeepsHiddenAndLocationStillSaved) {
    SaveLocation("VETO", VoRect(10, 10, 110, 60), true);
    VoSmartPtr<VoView> view(new VoView());
    view->SetID(Id("VETO"));
    view->AddBehavior(VoSmartPtr<VoBehavior>(new VoVetoBehavior()));
    view->SetPosition(VoPoint(30, 40), false);
    // A move shifts the saved frame and keeps the saved size: 30 + 100 = 130 and 40 + 50 = 90, not
    // the view's own height of 100.
    EXPECT_EQ(Location("VETO")->GetFrame(), VoRect(30, 40, 130, 90));
    view->SetSize(CP_Size{50, 20}, false, false);  // vetoed: the view's own size is saved
    EXPECT_EQ(view->GetSize(), VoPoint(100, 100));
    // Even a refused resize stores a frame, built from the view's real size: 30 + 100 = 130 and 40
    // + 100 = 140.
    EXPECT_EQ(Location("VETO")->GetFrame(), VoRect(30, 40, 130, 140));
    // The hide passes, the show is refused. The view stays hidden, and the saved location has to
    // agree with the view rather than with the request.
    view->Hide(false);
    view->Show(false);
    EXPECT_FALSE(view->IsShownFlag());
    EXPECT_FALSE(Location("VETO")->IsShown());
}

TEST_F(ViewTest, MoveThenResizeStoresAndChangedFlagOnlyOnChange) {
    SaveLocation("MOVE", VoRect(10, 10, 110, 60), true);
    VoSmartPtr<VoView> view(new VoView());
    view->SetID(Id("MOVE"));
    view->SetPosition(VoPoint(30, 40), false);
    view->SetSize(CP_Size{50, 20}, false, false);
    // The resize keeps the position stored by the move: 30 + 50 = 80 and 40 + 20 = 60.
    EXPECT_EQ(Location("MOVE")->GetFrame(), VoRect(30, 40, 80, 60));
    Globals().ClearDirty();
    // The view is already shown, so this request changes nothing and must leave the globals clean.
    // The hide after it is a real change.
    view->Show(false);
    EXPECT_FALSE(Globals().IsDirty());
    view->Hide(false);
    EXPECT_TRUE(Globals().IsDirty());
}

TEST_F(ViewTest, SizeFromRect) {
    VoView view;
    // The rectangle includes its last row and column, so 0 to 19 gives 20 and 0 to 9 gives 10.
    view.SetSizeFromRect(CP_Rect(0, 0, 19, 9), false, false);
    EXPECT_EQ(view.GetSize(), VoPoint(20, 10));
    // Left equals right, so the rectangle has no width. The request is ignored and the earlier
    // size stays, instead of becoming 1 by 10.
    view.SetSizeFromRect(CP_Rect(5, 0, 5, 9), false, false);
    EXPECT_EQ(view.GetSize(), VoPoint(20, 10));
}

// Follows one action through its registration: adding it to the view registers the pair,
// deactivating the view ends that, activating restores it and removing the action ends it for
// good. The count after each send shows the state.
TEST_F(ViewTest, ActionsRegisteredOnlyWithTypeAndId) {
    VoSmartPtr<VoView> view(new VoView());
    VoSmartPtr<VoCountingAction> live(new VoCountingAction());
    live->SetActionType(kCountedPair.type);
    live->SetActionID(kCountedPair.id);
    VoSmartPtr<VoCountingAction> silent(new VoCountingAction());
    silent->SetActionType(kCountedPair.type);
    view->AddAction(live);
    // Adding also makes the view the target of the action.
    EXPECT_EQ(live->GetTarget(), view.Get());
    VoActionHandler::Get().SendAction(kCountedPair, nullptr);
    EXPECT_EQ(live->executed, 1);
    EXPECT_EQ(view->FindAction(kCountedPair.type, kCountedPair.id).Get(), live.Get());
    // The view keeps the action in its list while inactive, which is how Activate can register it
    // again.
    view->Deactivate();
    VoActionHandler::Get().SendAction(kCountedPair, nullptr);
    EXPECT_EQ(live->executed, 1);
    view->Activate();
    VoActionHandler::Get().SendAction(kCountedPair, nullptr);
    EXPECT_EQ(live->executed, 2);
    view->RemoveAction(live);
    VoActionHandler::Get().SendAction(kCountedPair, nullptr);
    EXPECT_EQ(live->executed, 2);
    // The lookup goes by the view's own list, so a removed action is no longer found and the
    // result is null.
    EXPECT_EQ(view->FindAction(kCountedPair.type, kCountedPair.id).Get(), nullptr);
}

// The image lasts only while the view is active. A pointer from GetOffscreen must not be kept
// across Deactivate; Activate builds the image again from the stored size.
TEST_F(ViewTest, DeactivateDropsOffscreenActivateRebuildsIt) {
    VoSmartPtr<VoView> view = ReadView("{ Size(30,10) }");
    ASSERT_NE(view->GetOffscreen(), nullptr);
    view->Deactivate();
    EXPECT_EQ(view->GetOffscreen(), nullptr);
    view->Activate();
    ASSERT_NE(view->GetOffscreen(), nullptr);
    EXPECT_EQ(view->GetOffscreen()->GetWidth(), 30);
}

TEST_F(ViewTest, ListOperations) {
    VoView view;
    VoSmartPtr<VoBehavior> a(new VoVetoBehavior()), b(new VoVetoBehavior()), c(new VoVetoBehavior());
    a->SetID(Id("SAME"));
    b->SetID(Id("SAME"));
    view.AddBehavior(a);
    view.AddBehavior(b);
    view.AddBehavior(c);
    // Removal by ID takes out each match, not just the first; c has no such ID and stays.
    view.RemoveBehaviorsByID(Id("SAME"));
    ASSERT_EQ(view.Behaviors().size(), 1u);
    EXPECT_EQ(view.Behaviors()[0].Get(), c.Get());

    VoSmartPtr<VoView> child(new VoView());
    view.AddSubView(child);
    VoSmartPtr<VoAdorner> deep(new VoAdorner());
    deep->SetID(Id("DEEP"));
    child->AddPostAdorner(deep);
    VoSmartPtr<VoAdorner> pre(new VoAdorner());
    view.AddPreAdorner(pre);
    // Added twice on purpose: a single removal has to leave the list empty.
    view.AddPreAdorner(pre);
    // The adorner sits in the child's list of post adorners, so the search has to go down into
    // subviews and beyond the pre adorners.
    EXPECT_EQ(view.FindAdorner(Id("DEEP")), deep.Get());
    view.RemovePreAdorner(pre.Get());
    EXPECT_TRUE(view.PreAdorners().empty());
    EXPECT_EQ(view.FindAdorner(Id("NONE")), nullptr);
}

// The three nested views cover offsets, edges and clipping. Root and child keep the default 100 by
// 100, while the leaf is 200 wide and sticks out of both.
TEST_F(ViewTest, CoordinatesAndClipping) {
    VoSmartPtr<VoView> root(new VoView());
    VoSmartPtr<VoView> child(new VoView());
    VoSmartPtr<VoView> leaf(new VoView());
    root->AddSubView(child);
    child->AddSubView(leaf);
    child->SetPosition(VoPoint(10, 20), false);
    leaf->SetPosition(VoPoint(5, 5), false);
    leaf->SetSize(CP_Size{200, 10}, false, false);
    // Positions add up on the way to the root: 1 + 5 + 10 = 16 and 1 + 5 + 20 = 26. RootToLocal
    // takes the same offsets away again.
    EXPECT_EQ(leaf->LocalToRoot(VoPoint(1, 1)), VoPoint(16, 26));
    EXPECT_EQ(leaf->RootToLocal(VoPoint(16, 26)), VoPoint(1, 1));
    // These frames include their last pixel: 15 + 200 - 1 = 214 and 25 + 10 - 1 = 34. A saved
    // window location does not, so the two kinds of rectangle cannot be mixed without adjusting by
    // one.
    EXPECT_EQ(leaf->GetRootFrame(), VoRect(15, 25, 214, 34));
    EXPECT_EQ(leaf->GetFrame(), VoRect(5, 5, 204, 14));
    // The leaf's bounds run from 0, 0 to 199, 9. The edges at -4 and 500 are pulled in, while the
    // bottom at 5 lies inside and stays.
    EXPECT_EQ(leaf->ClipToBounds(VoRect(-4, -4, 500, 5)), VoRect(0, 0, 199, 5));
    EXPECT_TRUE(leaf->ClipToBounds(VoRect(300, 0, 400, 5)).IsEmpty());
    // The root ends at 99, 89 in the child's frame, 84 in the leaf's.
    EXPECT_EQ(leaf->GetVisibleBounds(), VoRect(0, 0, 84, 9));
}

// A view has one parent at a time, so adding it to the second parent takes it out of the first
// without a separate removal.
TEST_F(ViewTest, AttachingMovesBetweenParents) {
    VoSmartPtr<VoView> first(new VoView()), second(new VoView()), child(new VoView());
    first->AddSubView(child);
    second->AddSubView(child);
    EXPECT_EQ(first->CountSubViews(), 0u);
    EXPECT_EQ(second->CountSubViews(), 1u);
    EXPECT_EQ(child->GetParent(), second.Get());
    // The test's own reference keeps the child alive after the removal, so its cleared parent link
    // can be read.
    second->RemoveSubView(child.Get());
    EXPECT_EQ(child->GetParent(), nullptr);
}

// Starts are not counted: after two of them the list holds one entry and a single stop clears it.
// The list is shared by the views, so an entry left behind would upset the counts here.
TEST_F(ViewTest, IdleListHoldsOnce) {
    VoSmartPtr<VoView> view(new VoView());
    view->StartIdle();
    view->StartIdle();
    EXPECT_EQ(VoView::IdleList().size(), 1u);
    view->StopIdle();
    EXPECT_TRUE(VoView::IdleList().empty());
}

}  // namespace

namespace {

// The positional fields of a stream older than 1.0, "END" after them. With old set (0.9 and below) the
// three discarded strings are in.
std::string LegacyFields(bool old) {
    // The gap stands at three places in the parent's fields and at the same three in the child's.
    // It is a quoted string for the old layout and a plain space otherwise, so one text serves
    // both.
    const std::string gap = old ? " \"gone\" " : " ";
    const std::string child = "Skin{ } Mask{ } 1 0 false true true KIDS 0 0 5 5 0 0 100" + gap + "0" + gap +
                              "0 0 0 ClickMask{ } 2 0" + gap + "0";
    // The 1 near the end is the number of children, followed by the class name and the fields of
    // the child. The child ends with a count of 0, which closes the nesting.
    return "Skin{ SKN1 } Mask{ } 0.5 3 true false true PANE 1 2 30 40 ACTN 7 50" + gap + "0" + gap +
           "0 0 TABL ClickMask{ } 10 0" + gap + "1 VoView " + child + " END";
}

}  // namespace

// Positional fields carry no names, so reading one too many or too few would shift what follows.
// Finding END as the next string shows that parent and child together took exactly their share.
TEST_F(ViewTest, LegacyStreamsConsumeExactlyTheirFields) {
    struct Case {
        // 0.9 still has the discarded strings and 0.95 does not, so the two cases lie on either
        // side of that change.
        float version;
        bool old;
    } cases[] = {{0.9f, true}, {0.95f, false}};
    for (const Case& c : cases) {
        VoMemoryStream stream;
        ui_test::OpenTextStream(stream, LegacyFields(c.old), c.version);
        VoSmartPtr<VoView> view(new VoView());
        view->ReadFrom(stream);
        EXPECT_EQ(stream.ReadString(), "END") << c.version;
        EXPECT_FLOAT_EQ(view->GetOpacity(), 0.5f);
        EXPECT_EQ(view->GetSkinTiles().Size(), 1u);
        EXPECT_TRUE(view->IsDim());
        EXPECT_FALSE(view->IsShownFlag());
        EXPECT_EQ(view->GetID(), Id("PANE"));
        EXPECT_EQ(view->GetPosition(), VoPoint(1, 2));
        EXPECT_EQ(view->GetSize(), VoPoint(30, 40));
        EXPECT_EQ(view->GetActionType(), Id("ACTN"));
        EXPECT_EQ(view->GetActionID(), 7);
        EXPECT_EQ(view->GetTableID(), Id("TABL"));
        EXPECT_EQ(view->GetDrawType(), 10);
        // The image is built after a positional read too, from the size and draw type just read.
        ASSERT_NE(view->GetOffscreen(), nullptr);
        EXPECT_EQ(view->GetOffscreen()->GetWidth(), 30);
        ASSERT_EQ(view->CountSubViews(), 1u);
        EXPECT_EQ(view->SubViews().front()->GetID(), Id("KIDS"));
        EXPECT_EQ(view->SubViews().front()->GetParent(), view.Get());
    }
    // A 1.0 stream holds the member block alone.
    VoMemoryStream stream;
    // 1.0 is the first version with the block, so this checks the boundary itself. END again shows
    // where the read stopped.
    ui_test::OpenTextStream(stream, "{ Opacity(0.5) DrawType(10) } END", 1.0f);
    VoSmartPtr<VoView> current(new VoView());
    current->ReadFrom(stream);
    EXPECT_EQ(stream.ReadString(), "END");
    EXPECT_FLOAT_EQ(current->GetOpacity(), 0.5f);
    EXPECT_EQ(current->GetDrawType(), 10);
}

// Reads the same body twice into one view to show that the second mask takes the place of the
// first.
TEST_F(ViewTest, ClickMaskBuiltFromTilesAndReplacedOnRead) {
    LoadClickMaskTile(8, 4, 4);
    VoMemoryStream stream;
    ui_test::OpenTextStream(stream, "{ Size(8,4) ClickMask(CLK1) }");
    VoSmartPtr<VoView> view(new VoView());
    view->ReadFrom(stream);
    VoImage* mask = view->GetClickMask();
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->GetWidth(), 8);
    EXPECT_EQ(mask->GetHeight(), 4);
    EXPECT_EQ(mask->GetBitsPerChannel(), 1);
    // The mask has one bit per channel, but At gives 255 for a set pixel and 0 for a clear one.
    // One pixel of each kind shows that the tile's shape came over.
    EXPECT_EQ(ui_test::At(*mask, 1, 1).r, 255);
    EXPECT_EQ(ui_test::At(*mask, 6, 1).r, 0);
    // Without going back to the start, the second read would begin behind the block.
    stream.SetPosition(0);
    view->ReadFrom(stream);
    // The address held from before is only compared, not followed: a pointer from GetClickMask
    // does not outlast another read.
    EXPECT_NE(view->GetClickMask(), mask);
    EXPECT_EQ(ui_test::At(*view->GetClickMask(), 6, 1).r, 0);
    VoSmartPtr<VoView> none = ReadView("{ Size(8,4) }");
    EXPECT_EQ(none->GetClickMask(), nullptr);
}
