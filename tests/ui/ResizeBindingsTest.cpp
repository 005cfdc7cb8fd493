// Resize bindings: a child's frame after its parent grows, the strips it repaints, and the views that size
// themselves to their parent when attached.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "ui/views/VoResizeToParentView.h"

namespace {

class VoRecordingParent : public VoView {
public:
    VoRecordingParent() : VoView(nullptr, CP_Rect(0, 0, 200, 100)) {}
    void InvalidateRect(const CP_Rect& rect, bool erase) override {
        received.push_back(rect);
        VoView::InvalidateRect(rect, erase);
    }
    std::vector<CP_Rect> received;
};

class ResizeBindingsTest : public ui_test::UiFixture {
protected:
    // A 100 x 30 child at (10, 10) of the given binding after the parent grows from (0, 0, 199, 99) to
    // (0, 0, 249, 119). The parent keeps it.
    VoView* Grown(uint8_t binding, bool redraw = false, int16_t x = 10) {
        VoSmartPtr<VoView> child(new VoView(parent.Get(), CP_Rect(x, 10, int16_t(x + 100), 40)));
        child->SetResizeMode(binding);
        child->ParentResized(CP_Rect(0, 0, 199, 99), CP_Rect(0, 0, 249, 119), redraw);
        return child.Get();
    }
    VoSmartPtr<VoRecordingParent> parent{new VoRecordingParent()};
};

TEST_F(ResizeBindingsTest, FramesByBinding) {
    struct Case {
        uint8_t binding;
        VoPoint pos, size;
    } cases[] = {
        {0, {10, 10}, {100, 30}},  {1, {10, 10}, {150, 30}},  {2, {10, 10}, {100, 50}},
        {3, {10, 10}, {150, 50}},  {4, {60, 10}, {100, 30}},  {5, {10, 30}, {100, 30}},
        {6, {60, 30}, {100, 30}},  {7, {10, 10}, {100, 50}},  {8, {74, 30}, {100, 30}},
        {9, {10, 30}, {150, 30}},  {15, {10, 10}, {100, 30}}, {23, {10, 10}, {150, 30}},
        {24, {10, 10}, {100, 30}}, {25, {74, 44}, {100, 30}}, {26, {60, 44}, {100, 30}},
        {27, {0, 44}, {100, 30}},  {28, {74, 0}, {100, 30}},  {29, {60, 10}, {100, 50}},
        {30, {10, 10}, {125, 30}}, {33, {10, 10}, {100, 30}},
    };
    for (const Case& c : cases) {
        VoView* v = Grown(c.binding);
        EXPECT_EQ(v->GetPosition(), c.pos) << int(c.binding);
        EXPECT_EQ(v->GetSize(), c.size) << int(c.binding);
    }
    // The left edge scales: 50 + 50 / 199 * 50 = 62.56; with 31 the width scales too.
    VoView* left = Grown(32, false, 50);
    EXPECT_EQ(left->GetPosition(), VoPoint(62, 10));
    EXPECT_EQ(left->GetSize(), VoPoint(100, 30));
    VoView* both = Grown(31, false, 50);
    EXPECT_EQ(both->GetPosition(), VoPoint(62, 10));
    EXPECT_EQ(both->GetSize(), VoPoint(125, 30));
}

TEST_F(ResizeBindingsTest, CentringTruncatesAndProportionsNeedAWideParent) {
    VoSmartPtr<VoView> v(new VoView(parent.Get(), CP_Rect(0, 0, 31, 10)));
    v->SetResizeMode(28);
    v->ParentResized(CP_Rect(0, 0, 50, 50), CP_Rect(0, 0, 100, 50), false);
    EXPECT_EQ(v->GetPosition().x, 34);
    v->SetSize(CP_Size(100, 10), false, false);
    v->ParentResized(CP_Rect(0, 0, 50, 50), CP_Rect(0, 0, 31, 50), false);
    EXPECT_EQ(v->GetPosition().x, -34);
    // A parent one pixel wide (span 0) leaves the frame as it was.
    for (uint8_t binding : {30, 31, 32}) {
        VoSmartPtr<VoView> p(new VoView(parent.Get(), CP_Rect(40, 0, 90, 10)));
        p->SetResizeMode(binding);
        p->ParentResized(CP_Rect(0, 0, 0, 50), CP_Rect(0, 0, 100, 50), true);
        EXPECT_EQ(p->GetPosition(), VoPoint(40, 0)) << int(binding);
        EXPECT_EQ(p->GetSize(), VoPoint(50, 10)) << int(binding);
    }
}

TEST_F(ResizeBindingsTest, RepaintedStrips) {
    Grown(1, true);
    // S1: (100, 0)-(150, 30) in the view, invalidated in the parent at (110, 10); the size change's own
    // redraw came first.
    ASSERT_FALSE(parent->received.empty());
    EXPECT_EQ(parent->received.back(), CP_Rect(110, 10, 160, 40));
    parent->received.clear();
    Grown(4, true);
    // Through the view's own invalidation: the old and the new parent bounds, moved by the new position.
    ASSERT_GE(parent->received.size(), 2u);
    EXPECT_EQ(parent->received[parent->received.size() - 2], CP_Rect(60, 10, 259, 109));
    EXPECT_EQ(parent->received.back(), CP_Rect(60, 10, 309, 129));
    parent->received.clear();
    Grown(9, false);
    // Binding 9 repaints the whole view even without the redraw flag.
    ASSERT_EQ(parent->received.size(), 1u);
    EXPECT_EQ(parent->received[0], CP_Rect(10, 30, 159, 59));
    parent->received.clear();
    Grown(2, false);
    Grown(30, false);
    EXPECT_TRUE(parent->received.empty());
}

TEST_F(ResizeBindingsTest, ViewsSizedToTheirParentWhenAttached) {
    VoSmartPtr<VoView> big(new VoView(CP_Rect(0, 0, 300, 200)));
    struct Case {
        VoView* view;
        VoPoint size;
    } cases[] = {{new VoResizeToParentView(), {294, 192}},
                 {new VoWidthResizeToParentView(), {294, 100}},
                 {new VoResizeToHeightParentView(), {100, 192}}};
    for (const Case& c : cases) {
        VoSmartPtr<VoView> held(c.view);
        c.view->SetPosition(VoPoint(5, 7), false);
        big->AddSubView(held);
        EXPECT_EQ(c.view->GetSize(), c.size) << c.view->ClassName();
        EXPECT_EQ(c.view->GetParent(), big.Get());
        VoSmartPtr<VoView> copy(c.view->Clone());
        EXPECT_EQ(copy->ClassName(), c.view->ClassName());
        EXPECT_EQ(copy->GetSize(), c.size);
    }
}

}  // namespace
