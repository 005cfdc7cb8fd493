// The push, push-line and splatter brush tools on a fake view at 100 %: the stroke segments of a
// gesture, the recorded path with its gap filling, the overlay and finished-path sends, and the
// splatter tips loaded from the resource folder.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/actions/VoActionHandler.h"
#include "core/registry/ClassRegistry.h"
#include "core/settings/VoSettingsRecords.h"
#include "os/PathMapping.h"
#include "render/brush/VoPointListWithBrushActionData.h"
#include "render/brush/VoStrokeActionData.h"
#include "support/ActionSpy.h"
#include "tools/CurveToolSupport.h"
#include "tools/brush/VoSplatterBrush.h"
#include "tools/overlay/VoActionDataPolyLine.h"

namespace {

// The pair the push brush is told to select on.
constexpr VoMessage kBrushSelect{FourCC("SELT"), 44};

// Action types the tests listen for. SetUp pairs each with an id for the spy, while the collectors
// filter on the type alone.
constexpr VoID kStroke = FourCC("STRK");
constexpr VoID kLine = FourCC("LINE");
constexpr VoID kOverlay = FourCC("ARTP");

// Drives a tool through direct mouse calls and reads back what it sent from the spy's list. The
// collectors walk that list afresh on each call, so a test can clear spy.seen between gestures and
// count from zero.
class PushBrushToolTest : public curve_test::CurveToolFixture {
protected:
    void SetUp() override {
        CurveToolFixture::SetUp();
        // The pairs are watched before a test makes its tool, so the first press is already
        // recorded.
        spy.Watch(kStroke, 1000);
        spy.Watch(kLine, 3113);
        spy.Watch(kOverlay, 108);
    }
    // Sets only the stroke pair and mode. A test that expects the finished path must also call
    // SetLinePair, as the line pair is left alone here.
    template <class T>
    VoSmartPtr<T> Make() {
        VoSmartPtr<T> tool(new T());
        tool->SetStrokePair(kStroke, 1000);
        tool->SetStrokeMode(FourCC("MODE"));
        return tool;
    }
    // An entry whose data is of another class stays in the result as null, so the count still
    // equals the number of stroke sends and callers check for null before use. The pointers are
    // borrowed from the spy's entries; collect again after clearing spy.seen.
    std::vector<VoStrokeActionData*> Segments() const {
        std::vector<VoStrokeActionData*> out;
        for (const Sent& s : spy.seen)
            if (s.type == kStroke) out.push_back(dynamic_cast<VoStrokeActionData*>(s.data.Get()));
        return out;
    }
    std::vector<const VoActionDataPolyLine*> Overlays() const {
        std::vector<const VoActionDataPolyLine*> out;
        for (const Sent& s : spy.seen)
            if (s.type == kOverlay) out.push_back(dynamic_cast<const VoActionDataPolyLine*>(s.data.Get()));
        return out;
    }
    std::vector<VoPointListWithBrushActionData*> Lines() const {
        std::vector<VoPointListWithBrushActionData*> out;
        for (const Sent& s : spy.seen)
            if (s.type == kLine) out.push_back(dynamic_cast<VoPointListWithBrushActionData*>(s.data.Get()));
        return out;
    }
    // Calls the tool's handler directly on the fixture's view. The test itself must keep the order
    // of press, drags and release, and set the modifier keys beforehand.
    template <class T>
    void Press(T& tool, int x, int y) {
        tool.MouseDown(At(x, y), view.Handle());
    }
    template <class T>
    void Drag(T& tool, int x, int y) {
        tool.MouseDrag(At(x, y), view.Handle());
    }
    template <class T>
    void Release(T& tool, int x, int y) {
        tool.MouseUp(At(x, y), view.Handle());
    }

    ActionSpy spy;
};

// Each segment starts where the last one ended and carries that segment's length as its previous
// length. The drag that does not move leaves this state alone: the step of 10 still reports 5
// before it, not 0. Only the release has the update flag set.
TEST_F(PushBrushToolTest, AGestureSendsASegmentPerPressMovingStepAndRelease) {
    auto tool = Make<VoToolPush>();
    Press(*tool, 10, 10);
    Drag(*tool, 13, 14);  // 5
    Drag(*tool, 13, 14);  // did not move: nothing sent
    Drag(*tool, 19, 22);  // 10
    Drag(*tool, 19, 30);  // 8
    Release(*tool, 19, 30);
    const auto segments = Segments();
    ASSERT_EQ(segments.size(), 5u);
    // Lengths are plain distances: (10,10) to (13,14) is 3 and 4, so 5; on to (19,22) is 6 and 8,
    // so 10; then 8 straight down. Press and release start and end on one point, hence 0.
    struct Row {
        double fx, fy, tx, ty;
        float length, previous;
        bool update;
    } rows[] = {{10, 10, 10, 10, 0, 0, false},
                {10, 10, 13, 14, 5, 0, false},
                {13, 14, 19, 22, 10, 5, false},
                {19, 22, 19, 30, 8, 10, false},
                {19, 30, 19, 30, 0, 8, true}};
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(segments[i], nullptr);
        EXPECT_EQ(segments[i]->GetFrom(), VoDPoint2d(rows[i].fx, rows[i].fy));
        EXPECT_EQ(segments[i]->GetTo(), VoDPoint2d(rows[i].tx, rows[i].ty));
        EXPECT_FLOAT_EQ(segments[i]->GetSegmentLength(), rows[i].length);
        EXPECT_FLOAT_EQ(segments[i]->GetPreviousLength(), rows[i].previous);
        EXPECT_EQ(segments[i]->GetUpdate(), rows[i].update);
        // Compares pointers: the segment must refer to the tool's own brush object, not to an
        // equal copy.
        EXPECT_EQ(segments[i]->GetBrush(), tool->GetBrush().Get());
        EXPECT_EQ(segments[i]->GetMode(), FourCC("MODE"));
        EXPECT_FLOAT_EQ(segments[i]->GetPressure(), 1.0f);
        EXPECT_FALSE(segments[i]->GetFlag());
    }
    EXPECT_EQ(spy.seen[0].sender, tool.Get());
    // Without the stroke id nothing is sent; the tool's own cursor is the push cursor.
    spy.seen.clear();
    tool->SetStrokePair(kStroke, 0);
    Press(*tool, 1, 1);
    Release(*tool, 1, 1);
    EXPECT_TRUE(Segments().empty());
    EXPECT_EQ(tool->GetCursor().GetID(), FourCC("PANC"));
}

TEST_F(PushBrushToolTest, ContigFillsTheGapAfterThePointOnePixelApart) {
    auto tool = Make<VoToolPushLine>();
    tool->SetContiguous(true);
    Press(*tool, 10, 10);
    Drag(*tool, 15, 10);  // 5 pixels: P, then 11 .. 14
    Drag(*tool, 16, 10);  // 1 pixel: P only
    Drag(*tool, 16, 10);  // the same pixel: no segment, but the point is kept
    // The dragged point is stored first and the fill after it, running from the previous point
    // towards it and stopping one step short. So 15 comes before 11 to 14, and the path is not in
    // spatial order.
    const std::vector<VoPoint> expected = {{10, 10}, {15, 10}, {11, 10}, {12, 10},
                                           {13, 10}, {14, 10}, {16, 10}, {16, 10}};
    // Read before any release, because the release empties the document path.
    EXPECT_EQ(tool->GetDocumentPath().points, expected);
    // Press, the 5 pixel step and the 1 pixel step. Fill points add to the path but send no
    // segments of their own.
    EXPECT_EQ(Segments().size(), 3u);
    // A diagonal of 5 (3, 4): steps of (0.6, 0.8), truncated.
    Press(*tool, 0, 0);
    Drag(*tool, 3, 4);
    // The second (0,0) is a fill point, not the press again: step one is (0.6,0.8), which
    // truncates to it. Steps two to four, (1.2,1.6), (1.8,2.4) and (2.4,3.2), give (1,1), (1,2)
    // and (2,3). The path starts at the new press although the gesture before it was never
    // released.
    EXPECT_EQ(tool->GetDocumentPath().points,
              (std::vector<VoPoint>{{0, 0}, {3, 4}, {0, 0}, {1, 1}, {1, 2}, {2, 3}}));
    Release(*tool, 3, 4);
}

TEST_F(PushBrushToolTest, PushLineDrawsItsPathAndSendsItWithThePressKeysAtTheRelease) {
    auto tool = Make<VoToolPushLine>();
    tool->SetLinePair(kLine, 3113);
    tool->SetPathMode(FourCC("PTHM"));
    // Held only for the press. The path sent at the release must report shift down and alt up, so
    // the tool has to remember the key state from the press.
    keys->shift = true;
    Press(*tool, 20, 30);
    keys->shift = false;
    keys->alt = true;  // changed after the press: not the stroke's
    Drag(*tool, 25, 30);
    Drag(*tool, 25, 40);
    Release(*tool, 25, 40);

    const auto overlays = Overlays();
    // One overlay for each of the four mouse calls. The press draws its single point, a drag just
    // the newest stretch from the previous point, and the release the whole path again.
    ASSERT_EQ(overlays.size(), 4u);
    EXPECT_EQ(overlays[0]->line.points, (std::vector<VoPoint>{{20, 30}}));
    EXPECT_FALSE(overlays[0]->skipStart);
    EXPECT_EQ(overlays[1]->line.points, (std::vector<VoPoint>{{20, 30}, {25, 30}}));
    EXPECT_TRUE(overlays[1]->skipStart);
    EXPECT_TRUE(overlays[1]->line.option1);
    EXPECT_EQ(overlays[2]->line.points, (std::vector<VoPoint>{{25, 30}, {25, 40}}));
    EXPECT_EQ(overlays[3]->line.points, (std::vector<VoPoint>{{20, 30}, {25, 30}, {25, 40}}));
    EXPECT_TRUE(overlays[3]->skipStart);

    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_NE(lines[0], nullptr);
    // The release came at the last dragged point and adds no second (25,40).
    EXPECT_EQ(lines[0]->GetPoints(), (std::vector<VoPoint>{{20, 30}, {25, 30}, {25, 40}}));
    EXPECT_TRUE(lines[0]->GetShiftKey());
    EXPECT_FALSE(lines[0]->GetAltKey());
    EXPECT_FALSE(lines[0]->GetControlKey());
    EXPECT_TRUE(lines[0]->GetUpdate());
    EXPECT_EQ(lines[0]->GetBrush().Get(), tool->GetBrush().Get());
    EXPECT_EQ(lines[0]->GetMode(), FourCC("PTHM"));
    // The document path is emptied once sent, while the view path keeps its three points.
    EXPECT_TRUE(tool->GetDocumentPath().points.empty());
    EXPECT_EQ(tool->GetViewPath().points.size(), 3u);  // kept until the next press

    // A click: two zero-length segments and a path of one point.
    spy.seen.clear();
    Press(*tool, 50, 50);
    Release(*tool, 50, 50);
    ASSERT_EQ(Segments().size(), 2u);
    EXPECT_FLOAT_EQ(Segments()[1]->GetSegmentLength(), 0.0f);
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Lines()[0]->GetPoints(), (std::vector<VoPoint>{{50, 50}}));
    // Without a line type the path is not sent; the overlay is drawn all the same.
    spy.seen.clear();
    // A zero type is enough to switch the path send off; the id stays as it was.
    tool->SetLinePair(0, 3113);
    Press(*tool, 50, 50);
    Release(*tool, 50, 50);
    EXPECT_TRUE(Lines().empty());
    // One for the press and one for the release, as there was no drag.
    EXPECT_EQ(Overlays().size(), 2u);
}

TEST_F(PushBrushToolTest, PushLineSelectionTellsItsSelectPairZeroWithoutASender) {
    auto tool = Make<VoToolPushLine>();
    tool->SetSelectPair(kBrushSelect.type, kBrushSelect.id);
    spy.Watch(kBrushSelect);
    tool->SetSelected(true, false);
    // Guards the call to back() below, which is undefined on an empty list. Only the last send is
    // examined, so earlier ones would not fail the test.
    ASSERT_FALSE(spy.seen.empty());
    const Sent& last = spy.seen.back();
    EXPECT_EQ(last.type, FourCC("SELT"));
    EXPECT_EQ(last.sender, nullptr);
    auto* value = dynamic_cast<VoInt32ActionData*>(last.data.Get());
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->GetValue(), 0);
    EXPECT_TRUE(value->GetUpdate());
    tool->SetSelected(false, false);
}

// The rows probe the edges of the known codes: Sp01 and Sp15 name files, while Sp00 and Sp16 just
// outside them do not. SP03 shows that case matters, and Sp9x that a digit followed by a letter is
// not taken for a number.
TEST_F(PushBrushToolTest, SplatterCodesNameTheirFilesAndUnknownCodesNone) {
    struct Row {
        VoID code;
        const char* file;
    } rows[] = {{FourCC("Sp01"), "Splatters\\Splatter01.png"},
                {FourCC("Sp09"), "Splatters\\Splatter09.png"},
                {FourCC("Sp15"), "Splatters\\Splatter15.png"},
                {FourCC("Sp16"), ""},
                {FourCC("Sp00"), ""},
                {FourCC("SP03"), ""},
                {FourCC("Sp9x"), ""}};
    for (const Row& r : rows)
        EXPECT_EQ(VoSplatterBrush::FileOf(r.code), VoString(r.file)) << r.file;
}

TEST_F(PushBrushToolTest, SplattersLoadTheirTipsInListOrderAndLeaveUnknownOnesEmpty) {
    // The base folder and the preference are set before the tool reads its list, because the tip
    // files have relative names and are found through these settings.
    keys->GetBaseFolder() =
        os::FromNativePath(std::filesystem::absolute(std::string(ORVELLE_SOURCE_ROOT) + "/resources")
                               .lexically_normal()
                               .string());
    VoSmartPtr<VoStreamable> folder(new VoPathPreference(".\\Orvelle\\"));
    keys->SetPreference(FourCC("ApFl"), folder.Get());

    VoMemoryStream in;
    ui_test::OpenTextStream(in, "{ Splatters(Sp03,Sp03,Sp99) } END", 1.31f);
    VoSmartPtr<VoSplatterBrush> tool(new VoSplatterBrush());
    tool->ReadFrom(in);
    // The list is kept as written, with the repeated code and the unknown Sp99.
    EXPECT_EQ(tool->GetSplatters(), (VoIDList{FourCC("Sp03"), FourCC("Sp03"), FourCC("Sp99")}));
    VoMultiBrush* brush = tool->GetMultiBrush();
    ASSERT_NE(brush, nullptr);
    // An unknown code still takes a slot, so tip indices match list indices: 0 and 1 are the two
    // Sp03 images, 2 is Sp99.
    ASSERT_EQ(brush->GetTipCount(), 3u);
    for (size_t i : {0u, 1u}) {
        VoImage* tip = brush->GetTipImage(i);
        ASSERT_NE(tip, nullptr) << i;
        EXPECT_EQ(tip->GetWidth(), 64);
        EXPECT_EQ(tip->GetHeight(), 64);
    }
    // Loaded twice, not shared: two images of the same file.
    EXPECT_NE(brush->GetTipImage(0), brush->GetTipImage(1));
    // Code that walks the tips must allow for a null image within the count.
    EXPECT_EQ(brush->GetTipImage(2), nullptr);

    // A clone shares the brush and copies the list.
    VoSmartPtr<VoView> copy(tool->Clone());
    auto* clone = dynamic_cast<VoSplatterBrush*>(copy.Get());
    ASSERT_NE(clone, nullptr);
    // The same brush object, so a change made to it through one tool shows in the other.
    EXPECT_EQ(clone->GetBrush().Get(), tool->GetBrush().Get());
    EXPECT_EQ(clone->GetSplatters(), tool->GetSplatters());
    // The registry must create each tool from its name alone, and the object must report that same
    // name back.
    for (const char* name : {"VoToolPush", "VoToolPushLine", "VoSplatterBrush"}) {
        VoSmartPtr<VoStreamable> made(ClassRegistry::Instance().Create(name));
        ASSERT_TRUE(made) << name;
        EXPECT_EQ(std::string(made->ClassName()), name);
    }
}

}  // namespace
