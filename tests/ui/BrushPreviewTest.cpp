// The brush-tip preview: where a tip lands in it, its pixels, the brush dialog round trip and its
// pairs, reading and writing.
#include <gtest/gtest.h>

#include "WindowTestSupport.h"
#include "core/actions/VoActionTypeIdData.h"
#include "core/actions/VoDialogActionData.h"
#include "ui/actions/VoImageActionData.h"
#include "ui/controls/brush/VoBrushPreview.h"
#include "ui/messages/UiMessages.h"

using namespace ui_test;

namespace {

// The pair the preview is re-wired to, and the pair listened on for the tip picture it sends.
constexpr VoMessage kRewiredPair{FourCC("ABSH"), 1999};
// The same type and id stand as text in the ActionType(TIPS) ActionID(4) bodies of the reading
// test, so a change here has to be made there too.
constexpr VoMessage kTipsPair{FourCC("TIPS"), 4};

// Keeps the last payload and sender of its pair.
class LastSend : public VoAction {
public:
    VO_CLASS_NAME("LastSend")
    void Execute(void* s, VoID, int32_t, VoActionData* data) override {
        ++count;
        sender = s;
        last = data;
    }
    int count = 0;
    void* sender = nullptr;
    // Holds a reference to the payload, because the tests look into it after the send has returned
    // and the sender may have dropped its own by then.
    VoSmartPtr<VoActionData> last;
};

// Answers data requests of its pair with an image.
class ImageHolder : public VoAction {
public:
    VO_CLASS_NAME("ImageHolder")
    void Execute(void*, VoID, int32_t, VoActionData*) override {}
    VoSmartPtr<VoActionData> GetData(void*, VoID, int32_t) override {
        // The image is looked up at the moment of the request, so a test can swap or clear it
        // between two requests. With a null image the answer is still a payload, one that carries
        // null.
        return VoSmartPtr<VoActionData>(new VoImageActionData(image.Get(), true));
    }
    VoSmartPtr<VoImage> image;
};

// Registers recipients through Listen under the fixture itself as owner and notes their pairs, so
// that TearDown can take them out again. Without that they would stay registered with the handler
// after the test that made them.
class BrushPreviewTest : public WindowFixture {
protected:
    void TearDown() override {
        for (auto& [type, id] : listening)
            VoActionHandler::Get().RemoveRecipient(this, VoFilePair(type, id));
        // The base is torn down last, once the recipients that name this fixture as their owner
        // are gone.
        WindowFixture::TearDown();
    }
    // The raw pointer returned is for looking at the recipient only: the handler's reference keeps
    // it alive once the local smart pointer is gone, so it must not be used after TearDown.
    template <class A>
    A* Listen(VoID type, int32_t id) {
        VoSmartPtr<A> a(new A());
        VoActionHandler::Get().AddRecipient(VoSmartPtr<VoAction>(a), this, VoFilePair(type, id));
        listening.emplace_back(type, id);
        return a.Get();
    }
    static VoSmartPtr<VoBrushPreview> ReadPreview(const std::string& body, float version = 1.31f) {
        VoMemoryStream stream;
        OpenTextStream(stream, body, version);
        VoSmartPtr<VoBrushPreview> preview(new VoBrushPreview());
        preview->ReadFrom(stream);
        return preview;
    }
    // The default null sender stands for someone other than the preview. A test passes the
    // preview's own address to imitate a send that the preview made itself.
    static void Send(VoID type, int32_t id, VoActionData* data, void* sender = nullptr) {
        VoActionHandler::Get().SendActionFrom(sender, VoFilePair(type, id), data);
    }
    std::vector<std::pair<VoID, int32_t>> listening;
};

// Rectangles here include their right and bottom edges. A 40 x 30 tip in a 64 x 64 frame starts at
// (64 - 40) / 2 = 12 and (64 - 30) / 2 = 17 and ends at 12 + 39 = 51 and 17 + 29 = 46. A 100 x 50
// tip is scaled by 0.64 to 64 x 32, which puts its top at (64 - 32) / 2 = 16 and its bottom at 47.
TEST_F(BrushPreviewTest, TipsAreCentredOneToOneOrFittedWhenLarger) {
    struct Case {
        int32_t tipW, tipH, frameW, frameH;
        VoRect expected;
    };
    const Case cases[] = {
        {40, 30, 64, 64, VoRect(12, 17, 51, 46)},
        {40, 30, 65, 64, VoRect(12, 17, 51, 46)},  // (65 - 40) / 2 truncates
        {100, 50, 64, 64, VoRect(0, 16, 63, 47)},
        {1, 100, 64, 64, VoRect(0, 0, 63, 63)},  // one pixel wide and taller: the whole frame
        {64, 64, 64, 64, VoRect(0, 0, 63, 63)},
        {1, 1, 64, 64, VoRect(31, 31, 31, 31)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VoBrushPreview::PlaceImage(c.tipW, c.tipH, VoRect(0, 0, c.frameW - 1, c.frameH - 1)),
                  c.expected)
            << c.tipW << "x" << c.tipH << " in " << c.frameW << "x" << c.frameH;
}

TEST_F(BrushPreviewTest, TheTipIsDrawnInvertedOverACleared) {
    VoSmartPtr<VoBrushPreview> preview = ReadPreview("{ Size(64,64) }");
    // The size in the text that was read is enough to create the offscreen image; the pixel checks
    // below depend on it.
    ASSERT_TRUE(preview->GetOffscreen());
    preview->SetBrushImage(Solid(40, 30, Rgba(10, 20, 30)).Get());
    preview->DrawContent(preview->GetLocalBounds());
    const VoImage& out = *preview->GetOffscreen();
    // Two opposite corners of the placed tip and one point within it. Each channel is 255 minus
    // the tip's, so (10, 20, 30) comes out as (245, 235, 225).
    for (auto [x, y] : {std::pair{12, 17}, {51, 46}, {30, 30}})
        EXPECT_EQ(At(out, x, y), Rgba(245, 235, 225)) << x << "," << y;
    // Outside: cleared to transparent black, then inverted; alpha stays 0.
    for (auto [x, y] : {std::pair{11, 17}, {52, 46}, {12, 16}, {0, 0}, {63, 63}}) {
        // The first three points lie one pixel to the left, to the right and above the tip, so a
        // tip placed one pixel off in those directions fails here; the other two are corners of
        // the frame.
        const PxRgbaBytes p = At(out, x, y);
        EXPECT_EQ(p, Rgba(255, 255, 255, 0)) << x << "," << y;
    }
    // Without an image the skin stays.
    VoSmartPtr<VoBrushPreview> empty = ReadPreview("{ Size(8,8) }");
    // Drawing has to get through with no image set, and must not bring one into being.
    empty->DrawContent(empty->GetLocalBounds());
    EXPECT_EQ(empty->GetBrushImage(), nullptr);
}

TEST_F(BrushPreviewTest, AReleaseAsksForTheBrushDialogAndItsAnswerIsShownAndSentOn) {
    auto* dialog = Listen<LastSend>(brush_msg::kOpenBrushDialog.type, brush_msg::kOpenBrushDialog.id);
    auto* owner = Listen<LastSend>(brush_msg::kChosenTip.type, brush_msg::kChosenTip.id);
    VoSmartPtr<VoBrushPreview> preview = ReadPreview("{ Size(64,64) }");
    preview->SetSendBrushPair(brush_msg::kChosenTip.type, brush_msg::kChosenTip.id);
    // The release comes without a press before it: OnMouseUp alone is what asks for the dialog.
    preview->OnMouseUp(CP_Point(5, 5));
    ASSERT_EQ(dialog->count, 1);
    // The handler passes senders as void pointers. Casting with dynamic_cast gives the address of
    // the whole object, which stays comparable even where a base class sits at another offset.
    EXPECT_EQ(dialog->sender, dynamic_cast<void*>(preview.Get()));
    auto* ask = dynamic_cast<VoDialogActionTypeAndIDData*>(dialog->last.Get());
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(ask->GetDialogName(), "");
    // The request carries the pair on which the answer is expected: the type 'BRPV' together with
    // the preview's own id.
    EXPECT_EQ(ask->GetActionType(), FourCC("BRPV"));
    EXPECT_EQ(ask->GetActionID(), preview->GetPreviewID());

    // The answer for another preview changes nothing; its own is shown and forwarded.
    VoSmartPtr<VoBrushPreview> other(new VoBrushPreview());
    // Previews share the type 'BRPV', so the id alone tells their answers apart; two equal ids
    // would make both take the same tip.
    EXPECT_NE(other->GetPreviewID(), preview->GetPreviewID());
    VoSmartPtr<VoImage> tip = Solid(9, 9, Rgba(1, 2, 3));
    VoSmartPtr<VoActionData> answer(new VoImageActionData(tip.Get(), true));
    Send(FourCC("BRPV"), other->GetPreviewID(), answer.Get());
    EXPECT_EQ(preview->GetBrushImage(), nullptr);
    EXPECT_EQ(owner->count, 0);
    EXPECT_EQ(other->GetBrushImage(), tip.Get());  // the other preview took its own
    Send(FourCC("BRPV"), preview->GetPreviewID(), answer.Get());
    EXPECT_EQ(preview->GetBrushImage(), tip.Get());
    ASSERT_EQ(owner->count, 1);
    EXPECT_EQ(owner->sender, dynamic_cast<void*>(preview.Get()));
    // Compared by pointer: the image sent on is the very object that came in with the answer, not
    // a copy of it.
    EXPECT_EQ(dynamic_cast<VoImageActionData*>(owner->last.Get())->GetValue().Get(), tip.Get());
    // Not an image, or a null image: nothing.
    VoSmartPtr<VoActionData> wrong(new VoInt32ActionData(1));
    VoSmartPtr<VoActionData> none(new VoImageActionData(nullptr, true));
    Send(FourCC("BRPV"), preview->GetPreviewID(), wrong.Get());
    Send(FourCC("BRPV"), preview->GetPreviewID(), none.Get());
    // Still one send, from the good answer above: a payload of another class and a null image are
    // both dropped before anything is shown or forwarded.
    EXPECT_EQ(owner->count, 1);
    EXPECT_EQ(preview->GetBrushImage(), tip.Get());
}

TEST_F(BrushPreviewTest, ItFollowsItsPairsAndTakesTheirCurrentImage) {
    auto* holder = Listen<ImageHolder>(brush_msg::kTip.type, brush_msg::kTip.id);
    holder->image = Solid(5, 5, Rgba(9, 9, 9));
    VoSmartPtr<VoBrushPreview> preview(new VoBrushPreview());
    preview->SetSize(CP_Size(32, 32), false, false);
    // Wired as the brush size control does, through the preview's own actions.
    VoSmartPtr<VoActionStreamable> setPrev(new VoSetPrevAction());
    VoSmartPtr<VoActionStreamable> setSend(new VoSetSendBrushAction());
    // Each action works on its target and takes the new pair from the payload. The type and id
    // given to Execute, 1 and 1 here, are not the pair being set.
    setPrev->SetTarget(preview.Get());
    setSend->SetTarget(preview.Get());
    VoSmartPtr<VoActionData> wrong(new VoInt32ActionData(1));
    setPrev->Execute(nullptr, 1, 1, wrong.Get());
    // A payload that holds no type and id leaves the preview unwired, with its pair type still 0.
    EXPECT_EQ(preview->GetPreviewPairType(), 0u);
    VoSmartPtr<VoActionData> follow(new VoActionTypeIdData(brush_msg::kTip.type, brush_msg::kTip.id));
    setPrev->Execute(nullptr, 1, 1, follow.Get());
    EXPECT_EQ(preview->GetPreviewPairID(), 1934);
    // Nothing has been sent on the pair yet. The image comes from a data request that the preview
    // makes as soon as it is wired, and which the holder answers.
    EXPECT_EQ(preview->GetBrushImage(), holder->image.Get());
    VoSmartPtr<VoActionData> sendTo(
        new VoActionTypeIdData(brush_msg::kChosenTip.type, brush_msg::kChosenTip.id));
    setSend->Execute(nullptr, 1, 1, sendTo.Get());
    EXPECT_EQ(preview->GetSendID(), 1937);

    // Later tips on the pair are taken; the preview's own sends are not.
    VoSmartPtr<VoImage> next = Solid(7, 7, Rgba(1, 1, 1));
    VoSmartPtr<VoActionData> sent(new VoImageActionData(next.Get(), true));
    // Sent under the preview's own address, so the preview has to ignore it although it follows
    // this pair. The same payload from another sender is taken just below.
    Send(brush_msg::kTip.type, brush_msg::kTip.id, sent.Get(), dynamic_cast<void*>(preview.Get()));
    EXPECT_EQ(preview->GetBrushImage(), holder->image.Get());
    Send(brush_msg::kTip.type, brush_msg::kTip.id, sent.Get());
    EXPECT_EQ(preview->GetBrushImage(), next.Get());
    EXPECT_TRUE(preview->IsDirty());
    // Re-wired to another pair, the old one is let go.
    VoSmartPtr<VoActionData> elsewhere(new VoActionTypeIdData(kRewiredPair.type, kRewiredPair.id));
    // Nobody answers for the new pair in this test, so the preview keeps the image it had. The
    // send on the old pair that follows must not reach it any more.
    setPrev->Execute(nullptr, 1, 1, elsewhere.Get());
    VoSmartPtr<VoActionData> later(new VoImageActionData(holder->image.Get(), true));
    Send(brush_msg::kTip.type, brush_msg::kTip.id, later.Get());
    EXPECT_EQ(preview->GetBrushImage(), next.Get());
}

TEST_F(BrushPreviewTest, ReadingFollowsTheViewPairAndItsCurrentImage) {
    auto* holder = Listen<ImageHolder>(kTipsPair.type, kTipsPair.id);
    holder->image = Solid(3, 3, Rgba(5, 5, 5));
    VoSmartPtr<VoBrushPreview> preview = ReadPreview("{ ActionType(TIPS) ActionID(4) Size(16,16) }");
    // Reading the pair is enough to follow it: the image is fetched during ReadFrom, without a
    // call to SetPreviewPair.
    EXPECT_EQ(preview->GetBrushImage(), holder->image.Get());
    // A null current image clears the preview on reading.
    holder->image = nullptr;
    VoSmartPtr<VoBrushPreview> cleared = ReadPreview("{ ActionType(TIPS) ActionID(4) Size(16,16) }");
    EXPECT_EQ(cleared->GetBrushImage(), nullptr);
    // Without a view pair nothing is followed.
    VoSmartPtr<VoBrushPreview> loose = ReadPreview("{ Size(16,16) }");
    VoSmartPtr<VoImage> tip = Solid(2, 2, Rgba(1, 1, 1));
    VoSmartPtr<VoActionData> sent(new VoImageActionData(tip.Get(), true));
    // Type 0 and id 0 are what an unset pair looks like; a preview registered on them by mistake
    // would pick up this image.
    Send(0, 0, sent.Get());
    EXPECT_EQ(loose->GetBrushImage(), nullptr);
}

TEST_F(BrushPreviewTest, MembersRoundTripAndClonesKeepTheirOwnID) {
    VoSmartPtr<VoBrushPreview> preview =
        ReadPreview("{ Size(64,64) OImgType(ABSH) OImgID(1937) NoLimit(T) NoOpacity(T) }");
    EXPECT_EQ(preview->GetSendType(), FourCC("ABSH"));
    EXPECT_EQ(preview->GetSendID(), 1937);
    EXPECT_TRUE(preview->GetNoLimit());
    EXPECT_TRUE(preview->GetNoOpacity());
    const std::string written = Written(*preview);
    VoSmartPtr<VoBrushPreview> back = ReadPreview(written);
    // Comparing the two written texts covers the members that have no check of their own: whatever
    // the second reading lost or changed shows up as a difference.
    EXPECT_EQ(Written(*back), written);
    EXPECT_EQ(back->GetSendID(), 1937);

    preview->SetBrushImage(Solid(4, 4, Rgba(1, 2, 3)).Get());
    preview->SetPreviewPair(brush_msg::kTip.type, brush_msg::kTip.id);
    // The image and the preview pair were set after reading, so the clone has to take them from
    // the object and not from streamed text.
    VoSmartPtr<VoView> copy(preview->Clone());
    auto* c = dynamic_cast<VoBrushPreview*>(copy.Get());
    ASSERT_NE(c, nullptr);
    // The dialog's answers are addressed by id, so a clone that took over the id would react to
    // answers meant for its original.
    EXPECT_NE(c->GetPreviewID(), preview->GetPreviewID());
    EXPECT_EQ(c->GetBrushImage(), preview->GetBrushImage());
    EXPECT_EQ(c->GetPreviewPairID(), 1934);
    EXPECT_EQ(c->GetSendID(), 1937);
    EXPECT_TRUE(c->GetNoOpacity());
    EXPECT_EQ(c->GetWidth(), 64);
}

TEST_F(BrushPreviewTest, OldStreamsNameTheFourMembersAfterTheControl) {
    VoSmartPtr<VoBrushPreview> preview =
        ReadPreview("{ Size(64,64) OImgType(ABSH) OImgID(1937) NoOpacity(T) }");
    VoMemoryStream stream;
    stream.Open();
    UseTextEncoding(stream);
    // The version has to be set before WriteTo, which chooses its layout by it.
    stream.SetVersion(0.97f);
    preview->WriteTo(stream);
    const std::string old(reinterpret_cast<const char*>(stream.Data()), stream.GetLength());
    // The keyed block names them too; the positional copies come last, in this order.
    const size_t type = old.rfind("OImgType(ABSH)");
    // Searching from the end finds the positional copy, since the keyed one comes earlier.
    ASSERT_NE(type, std::string::npos) << old;
    // A missing name fails here as well: find then returns npos, the largest size_t, which is not
    // less than the position.
    EXPECT_LT(old.find("Orient"), type) << old;
    EXPECT_LT(type, old.rfind("OImgID(1937)"));
    // NoLimit was not in the text read above, yet it has to appear in its place, because members
    // read by position cannot be left out.
    EXPECT_LT(old.rfind("OImgID(1937)"), old.rfind("NoLimit("));
    EXPECT_LT(old.rfind("NoLimit("), old.rfind("NoOpacity("));
}

}  // namespace
