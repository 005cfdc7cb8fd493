/*
 * Exercises the styled text editor as a data model: its style table, selection, notices, typing in
 * the current style, streaming and cloning. The tests build an editor, change it through its
 * setters and compare the table's two lists, the styles and the indices that give a style number
 * per character. The stream tests write into memory and read back into another object. Streams of
 * version 0.9 go through OldTail, which isolates the editor's own fields, and ReadOld, which
 * parses them behind a fixed view part.
 */
#include <gtest/gtest.h>

#include <cstring>

#include <string>
#include <vector>

#include "EditTextTestSupport.h"
#include "support/ActionSpy.h"

using namespace ui_test;

namespace {

// The notices an editor is given for a changed selection and style, and the pair it asks for its
// linked text.
constexpr VoMessage kSelectionNotice{FourCC("TSEL"), 1};
constexpr VoMessage kStyleNotice{FourCC("TSTY"), 1};
// Passed to SetNotices as its last two arguments, after the selection pair and the style pair.
constexpr VoMessage kLinkedText{FourCC("chty"), 7};

class EditTextModel : public UiFixture {};

// Differs from TestFixedStyle in font name and face flags alone, so comparisons turn on those two.
VoTextStyle Named(const char* font, int32_t face = 0) {
    VoTextStyle s = TestFixedStyle();
    s.face = font;
    s.faceFlags = face;
    return s;
}

}  // namespace

TEST_F(EditTextModel, ANewEditorIsEmptyWithItsStartingStyle) {
    VoEditText e;
    EXPECT_EQ(e.GetText(), "");
    // An empty text still has one line start, so the list is not empty even here.
    EXPECT_EQ(e.LineStarts(), (std::vector<uint32_t>{0}));
    EXPECT_EQ(e.GetSelectionStart(), 0);
    EXPECT_EQ(e.GetSelectionEnd(), 0);
    VoTextStyle s;
    e.GetCurrentStyle(s);
    EXPECT_EQ(s.face, "Arial");
    EXPECT_EQ(s.size, 9.0f);
    EXPECT_EQ(s.color, PxRgba64(65535, 65535, 65535, 65535));
    EXPECT_EQ(s.orientation, kVoTextHorizontal);
    EXPECT_EQ(s.lastFloat, 1.0f);
    EXPECT_EQ(e.GetMaxChars(), -1);
    EXPECT_EQ(e.GetHighlightColor(), PxRgba64(65535, 0, 65535, 65535));
    // Nothing was sized, styled or laid out, so the caret point (h 1, v 13) and the height are the
    // constructor's values.
    EXPECT_EQ(e.GetCaretPoint(), CP_Point(1, 13));
    EXPECT_EQ(e.GetCaretHeight(), 12);
}

TEST_F(EditTextModel, StyleSettersShareEqualEntriesAndKeepUnusedOnes) {
    VoSmartPtr<VoEditText> e = MakeEditor(100, "ab");
    e->SetSelection(1, 2, false);
    // Bold "b" matches no entry, so the style is appended as number 1 and the character's index
    // moves from 0 to 1.
    e->SetFace(VoTextStyle::kBold);
    ASSERT_EQ(e->StyleTable().Styles().size(), 2u);
    EXPECT_EQ(e->StyleTable().Indices(), (std::vector<uint32_t>{0, 1}));
    e->SetSelection(0, 1, false);
    // "a" now asks for the same bold style, which is found as entry 1. Entry 0 stays in the list
    // although no character uses it.
    e->SetFace(VoTextStyle::kBold);
    EXPECT_EQ(e->StyleTable().Styles().size(), 2u);
    EXPECT_EQ(e->StyleTable().Indices(), (std::vector<uint32_t>{1, 1}));
    // Deleting characters never removes styles; Clear empties the table.
    e->DeleteRange(0, 2);
    EXPECT_EQ(e->StyleTable().Styles().size(), 2u);
    EXPECT_TRUE(e->StyleTable().Indices().empty());
    e->Clear();
    EXPECT_TRUE(e->StyleTable().Styles().empty());
    EXPECT_EQ(e->LineStarts(), (std::vector<uint32_t>{0}));
}

TEST_F(EditTextModel, ASetterWithoutSelectionChangesOnlyWhatIsTypedNext) {
    VoSmartPtr<VoEditText> e = MakeEditor(100, "ab");
    e->SetNotices(kSelectionNotice.type, kSelectionNotice.id, kStyleNotice.type, kStyleNotice.id, 0, 0);
    ActionSpy spy;
    spy.Watch(kSelectionNotice);
    spy.Watch(kStyleNotice);
    // MakeEditor leaves the caret after "ab" with nothing selected, so the new size goes to the
    // current style and the table keeps its single entry until "c" is typed.
    e->SetTextSize(14);
    EXPECT_TRUE(spy.seen.empty());
    EXPECT_EQ(e->StyleTable().Styles().size(), 1u);
    e->InsertText("c");
    EXPECT_EQ(e->StyleTable().StyleAt(2).size, 14.0f);
    EXPECT_EQ(e->StyleTable().StyleAt(0).size, 9.0f);
    // With a selection the setter lays out and sends the selection notice only.
    e->SetSelection(0, 1, false);
    e->SetTracking(2);
    // The spy has watched since before the insertion, so a count of one also shows that InsertText
    // and SetSelection sent no selection notice.
    EXPECT_EQ(spy.Ids(FourCC("TSEL")).size(), 1u);
    EXPECT_TRUE(spy.Ids(FourCC("TSTY")).empty());
    // 12 + 10 + 10: the tracking widens "a" by 2, while "c" at size 14 still advances 10 on the
    // test face.
    EXPECT_EQ(e->LineWidths(), (std::vector<int32_t>{32}));
}

TEST_F(EditTextModel, InsertTextReplacesTheSelectionInTheCurrentStyle) {
    VoSmartPtr<VoEditText> e = MakeEditor(100, "abcd");
    e->SetSelection(1, 3, false);
    e->SetCurrentStyle(Named("TestFixed", VoTextStyle::kItalic));
    e->InsertText("XYZ");
    EXPECT_EQ(e->GetText(), "aXYZd");
    // The caret lands behind the insertion: start 1 plus three characters is 4.
    EXPECT_EQ(e->GetSelectionStart(), 4);
    EXPECT_EQ(e->GetSelectionEnd(), 4);
    // "a" and "d" keep style 0; the three inserted characters take the italic entry.
    EXPECT_EQ(e->StyleTable().Indices(), (std::vector<uint32_t>{0, 1, 1, 1, 0}));
    // SetText gives the whole text the current style and puts the caret after it.
    e->SetText("p\rq\rr", false);
    EXPECT_EQ(e->StyleTable().Indices(), (std::vector<uint32_t>(5, 1)));
    EXPECT_EQ(e->GetSelectionStart(), 5);
    // A hard return belongs to the line it begins: "p" from 0, "\rq" from 1, "\rr" from 3, then
    // the end of the text at 5.
    EXPECT_EQ(e->LineStarts(), (std::vector<uint32_t>{0, 1, 3, 5}));
}

TEST_F(EditTextModel, ASetterThatWouldPassTheStyleLimitChangesNothing) {
    VoSmartPtr<VoEditText> e = MakeEditor(100, "ab");
    StyleClass full;
    for (uint32_t i = 0; i < StyleClass::kMaxStyles; ++i) {
        VoTextStyle s = TestFixedStyle();
        // Entry i has tracking i, so no two entries are equal and the table really stands at its
        // limit.
        s.tracking = static_cast<int32_t>(i);
        full.Styles().push_back(s);
    }
    full.Indices() = {0, 1};
    e->SetStyleTable(full);
    e->SetSelection(0, 2, false);
    // The two characters use entries 0 and 1, whose bold variants are not in the table. Neither
    // can be added, so both indices stay where they were.
    e->SetFace(VoTextStyle::kBold);
    EXPECT_EQ(e->StyleTable().Styles().size(), StyleClass::kMaxStyles);
    EXPECT_EQ(e->StyleTable().Indices(), (std::vector<uint32_t>{0, 1}));
    EXPECT_EQ(e->StyleTable().FindOrAdd(Named("Other")), StyleClass::kFull);
    // A style already in the table is still found.
    VoTextStyle known = TestFixedStyle();
    known.tracking = 7;
    // A full table refuses new entries, not lookups; the style with tracking 7 was pushed at index
    // 7.
    EXPECT_EQ(e->StyleTable().FindOrAdd(known), 7);
}

namespace {

// A binary stream holding what the callback writes, ready to be read.
template <class Fill>
void BinaryStream(VoMemoryStream& s, Fill fill) {
    // The stream must be open before the callback writes. Without the rewind afterwards, reading
    // would start behind the last byte written.
    s.Open();
    fill(s);
    s.SetPosition(0);
}

}  // namespace

TEST_F(EditTextModel, TheStyleTableRoundTripsInItsBinaryForm) {
    StyleClass table;
    table.Append(2, Named("TestFixed"));
    VoTextStyle odd = Named("Other", VoTextStyle::kUnderline);
    // Unusual values, one of them negative, make a field lost or exchanged in the stream show up
    // in the comparison below.
    odd.second = -3;
    odd.baseline = 4;
    odd.color = PxRgba64(1, 2, 3, 4);
    odd.orientation = 'V';
    odd.horizontalScale = 0.5f;
    odd.lastFloat = 2.0f;
    // One character goes in between the two appended ones, so the table is written with the
    // indices 0, 1, 0.
    table.Insert(1, 1, odd);
    VoMemoryStream s;
    BinaryStream(s, [&](VoStream& out) { table.WriteTo(out); });
    StyleClass read;
    read.Append(1, Named("Kept"));
    ASSERT_TRUE(read.ReadFrom(s));
    // Reading appends to what the table held.
    ASSERT_EQ(read.Styles().size(), 3u);
    EXPECT_EQ(read.Styles()[0].face, "Kept");
    EXPECT_TRUE(read.Styles()[2] == odd);
    EXPECT_EQ(read.Indices(), (std::vector<uint32_t>{0, 0, 1, 0}));
}

TEST_F(EditTextModel, ADamagedStyleTableFailsAndLeavesTheTableAsItWas) {
    const struct {
        const char* name;
        int32_t styles;
        int32_t indices;
        int32_t index;
        bool truncate;
    } cases[] = {
        {"negative style count", -1, 1, 0, false},
        {"too many styles", 65537, 1, 0, false},
        {"negative index count", 1, -5, 0, false},
        {"too many indices", 1, 40000, 0, false},
        {"an index naming no style", 1, 1, 9, false},
        {"a negative index", 1, 1, -1, false},
        {"cut short", 3, 1, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        VoMemoryStream s;
        BinaryStream(s, [&](VoStream& out) {
            // The stream is laid out as style count, styles, index count, indices.
            out.WriteInt32(c.styles);
            // At most one style is written. "cut short" announces three and ends after the first,
            // so the reader runs out of data.
            if (c.styles > 0 && c.styles < 10) Named("TestFixed").WriteTo(out);
            if (c.truncate) return;
            out.WriteInt32(c.indices);
            out.WriteInt32(c.index);
        });
        StyleClass table;
        // With a style and a character already in the table, a failed read that had appended part
        // of its data would be noticed.
        table.Append(1, Named("Kept"));
        EXPECT_FALSE(table.ReadFrom(s));
        EXPECT_EQ(table.Styles().size(), 1u);
        EXPECT_EQ(table.Indices(), (std::vector<uint32_t>{0}));
    }
}

TEST_F(EditTextModel, TheLineRecordStreamsRaiseAndDropFirst) {
    VoLineHeight r;
    // The six values all differ, so two fields exchanged between writing and reading would break
    // the equality. The 3 read first below can only be raise.
    r.ascent = 8;
    r.descent = 2;
    r.leading = 1;
    r.fourth = 5;
    r.raise = 3;
    r.drop = -1;
    VoMemoryStream s;
    BinaryStream(s, [&](VoStream& out) { r.WriteTo(out); });
    EXPECT_EQ(s.ReadInt32(), 3);
    s.SetPosition(0);
    VoLineHeight back;
    back.ReadFrom(s);
    EXPECT_TRUE(back == r);
}

TEST_F(EditTextModel, MembersReadByKeyInAnyOrderAndWriteBackEqual) {
    // Colours are fractions in this form: a channel of 1 becomes 65535.
    const std::string body =
        "{ ChangeID(chid) Justify(2) Font(\"TestFixed\") StreamedText(\"hi there\") Face(3) TextSize(11.5) "
        "MaxChars(20) AAlias(0.5) Tracking(-1) TextColor(0,1,0,1) Orient(V) InsetH(4) InsetV(5) "
        "HighlightColor(1,1,0,1) SelectionAction(sela) SelectionID(seli) StyleType(styt) StyleID(styi) "
        "ChangeType(chty) }";
    VoMemoryStream stream;
    OpenTextStream(stream, body);
    VoSmartPtr<VoEditText> e(new VoEditText());
    e->ReadFrom(stream);
    EXPECT_EQ(e->GetStreamedText(), "hi there");
    EXPECT_EQ(e->GetJustify(), 2);
    EXPECT_EQ(e->GetMaxChars(), 20);
    EXPECT_EQ(e->GetAntiAlias(), 0.5f);
    EXPECT_EQ(e->GetHighlightColor(), PxRgba64(65535, 65535, 0, 65535));
    VoTextStyle s;
    e->GetCurrentStyle(s);
    EXPECT_EQ(s.face, "TestFixed");
    EXPECT_EQ(s.faceFlags, 3);
    EXPECT_EQ(s.size, 11.5f);
    EXPECT_EQ(s.tracking, -1);
    EXPECT_EQ(s.color, PxRgba64(0, 65535, 0, 65535));
    EXPECT_EQ(s.orientation, 'V');
    // An edited editor writes "StreamedText" as read, not the edited text.
    e->SetText("edited", false);
    VoSmartPtr<VoStreamable> back = RoundTrip(*e, true);
    auto* b = dynamic_cast<VoEditText*>(back.Get());
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->GetStreamedText(), "hi there");
    // Reading fills the streamed text but does not set the editor's text, so the copy is empty
    // until SetText is called.
    EXPECT_EQ(b->GetText(), "");
    VoMemoryStream written, rewritten;
    for (auto [from, to] : {std::make_pair(e.Get(), &written), std::make_pair(b, &rewritten)}) {
        // Both editors are written with the same encoding and version, so a difference in the
        // bytes comes from the editors' state.
        UseTextEncoding(*to);
        to->SetVersion(1.31f);
        to->Open();
        from->WriteTo(*to);
    }
    EXPECT_EQ(written.GetLength(), rewritten.GetLength());
    // The comparison looks no further than the first stream's length; the length check above is
    // what rules out extra bytes in the second.
    EXPECT_EQ(0, std::memcmp(written.Data(), rewritten.Data(), written.GetLength()));
}

namespace {

// The view's positional fields of a 0.9 stream (no adorners, actions, behaviours or children).
const std::string kOldView =
    "Skin{ } Mask{ } 1 0 false true true EDIT 0 0 60 20 0 0 100 \"\" 0 \"\" 0 0 0 ClickMask{ } 2 0 \"\" 0 ";

// What the editor writes after its view part into an old text stream.
std::string OldTail(VoEditText& e) {
    // Writes the whole editor, then its view part alone, and cuts that many characters off the
    // front. Both streams need the same encoding and version, or the cut would fall in the wrong
    // place.
    VoMemoryStream s;
    UseTextEncoding(s);
    s.SetVersion(0.9f);
    s.Open();
    e.WriteTo(s);
    const std::string all(reinterpret_cast<const char*>(s.Data()), s.GetLength());
    // The view's own positional block comes first.
    VoMemoryStream view;
    UseTextEncoding(view);
    view.SetVersion(0.9f);
    view.Open();
    // The qualified call bypasses the editor's override, so just the base part is written.
    e.VoView::WriteTo(view);
    return all.substr(view.GetLength());
}

VoSmartPtr<VoEditText> ReadOld(const std::string& body) {
    VoMemoryStream stream;
    // The body has to begin with the view's fields, as kOldView does, because this version is read
    // by position.
    OpenTextStream(stream, body, 0.9f);
    VoSmartPtr<VoEditText> e(new VoEditText());
    e->ReadFrom(stream);
    return e;
}

}  // namespace

TEST_F(EditTextModel, AnOldStreamIsWrittenAndReadPositionally) {
    VoSmartPtr<VoEditText> e = MakeEditor(100, "");
    VoTextStyle s = TestFixedStyle();
    // The fraction is lost on writing, so 12 is what comes back below.
    s.size = 12.75f;
    s.faceFlags = 5;
    s.tracking = 3;
    s.second = 2;
    s.baseline = -4;
    s.color = PxRgba64(65535, 0, 65535, 0);
    s.orientation = 'V';
    e->SetCurrentStyle(s);
    e->SetAntiAlias(0.25f);
    e->SetMaxChars(9);
    e->SetHighlightColor(PxRgba64(0, 65535, 0, 65535));
    // The linked text's type is 0, which the stream shows as ''.
    e->SetNotices(FourCC("sela"), FourCC("seli"), FourCC("styt"), FourCC("styi"), 0, FourCC("chid"));
    e->SetText("old text", false);
    const std::string tail = OldTail(*e);
    // The 26 fields in their order; the size as an unsigned integer, colours as fractions.
    EXPECT_EQ(tail,
              " Font(TestFixed) Size(12) Face(5) AntiAlias(0.25) Tracking(3) Orient(V) Leading(2) "
              "BaselineShift(-4) InsetH(0) InsetV(0)\r\n"
              "TextColorRed(1) TextColorGreen(0) TextColorBlue(1) TextColorAlpha(0)\r\n"
              "HighlightColorRed(0) HighlightColorGreen(1) HighlightColorBlue(0) HighlightColorAlpha(1)\r\n"
              "SelectionActionType(sela) SelectionActionID(seli)\r\n"
              "StyleActionType(styt) StyleActionID(styi)\r\n"
              "TextChangedActionType('') TextChangedActionID(chid)\r\n"
              "Text(\"old text\")\r\n"
              "MaxChars(9)");
    VoSmartPtr<VoEditText> b = ReadOld(kOldView + tail);
    VoTextStyle r;
    b->GetCurrentStyle(r);
    EXPECT_EQ(r.size, 12.0f);
    EXPECT_EQ(r.faceFlags, 5);
    EXPECT_EQ(r.tracking, 3);
    EXPECT_EQ(r.second, 2);
    EXPECT_EQ(r.baseline, -4);
    EXPECT_EQ(r.color, PxRgba64(65535, 0, 65535, 0));
    EXPECT_EQ(r.orientation, 'V');
    EXPECT_EQ(b->GetAntiAlias(), 0.25f);
    EXPECT_EQ(b->GetHighlightColor(), PxRgba64(0, 65535, 0, 65535));
    // The old layout's current text is read back as the streamed text.
    EXPECT_EQ(b->GetStreamedText(), "old text");
    EXPECT_EQ(b->GetMaxChars(), 9);
    // The old form writes the current text, unlike the keyed one, so the streamed text must be set
    // as the text before the second tail can match the first.
    b->SetText(b->GetStreamedText(), false);
    EXPECT_EQ(OldTail(*b), tail);
    // Bare values: fractions times 65535 truncated, tracking truncated toward zero.
    VoSmartPtr<VoEditText> bare = ReadOld(kOldView +
                                          "\"Courier\" 14 1 0 -2.7 H 0 0 1 2 0.5 0.25 0 1 1 1 1 1 "
                                          "0 0 0 0 0 0 \"bare\" 5 ");
    bare->GetCurrentStyle(r);
    EXPECT_EQ(r.face, "Courier");
    EXPECT_EQ(r.size, 14.0f);
    EXPECT_EQ(r.tracking, -2);
    // 0.5 * 65535 = 32767.5 becomes 32767, and 0.25 * 65535 = 16383.75 becomes 16383.
    EXPECT_EQ(r.color, PxRgba64(32767, 16383, 0, 65535));
    EXPECT_EQ(bare->GetStreamedText(), "bare");
    EXPECT_EQ(bare->GetMaxChars(), 5);
}

TEST_F(EditTextModel, AnOldStreamTakesTheLinkedTextWhenThereIsOne) {
    struct Answer : VoAction {
        VO_CLASS_NAME("VoTestLinkedText")
        void Execute(void*, VoID, int32_t, VoActionData*) override {}
        // The reader fetches the linked text through this call, so Execute can stay empty.
        VoSmartPtr<VoActionData> GetData(void*, VoID, int32_t) override {
            return VoSmartPtr<VoActionData>(new VoStringActionData("linked"));
        }
    };
    int owner = 0;
    // The owner's address identifies the registration; removing it takes the same address and
    // pair.
    VoActionHandler::Get().AddRecipient(VoSmartPtr<VoAction>(new Answer()), &owner, kLinkedText);
    VoSmartPtr<VoEditText> e = MakeEditor(100, "own");
    // The pair travels in the tail beside the text "own", so the editor read back knows what to
    // ask for, and the answer replaces that text.
    e->SetNotices(0, 0, 0, 0, kLinkedText.type, kLinkedText.id);
    VoSmartPtr<VoEditText> b = ReadOld(kOldView + OldTail(*e));
    EXPECT_EQ(b->GetStreamedText(), "linked");
    // Without an answer the stream's own text stays.
    VoActionHandler::Get().RemoveRecipient(&owner, kLinkedText);
    // The editor is unchanged, so the different result comes from the removed recipient alone.
    EXPECT_EQ(ReadOld(kOldView + OldTail(*e))->GetStreamedText(), "own");
}

TEST_F(EditTextModel, ACloneCopiesTheStateAndHasAnImageOfItsOwn) {
    VoSmartPtr<VoEditText> e = MakeEditor(60, "abc def");
    e->SetSelection(1, 3, false);
    e->SetFace(VoTextStyle::kBold);
    e->SetNotices(1, 2, 3, 4, 5, 6);
    e->SetOrigin(VoPoint(7, 8));
    // The smart pointer takes Clone's raw pointer at once; c merely borrows it and is valid while
    // copy lives.
    VoSmartPtr<VoView> copy(e->Clone());
    auto* c = dynamic_cast<VoEditText*>(copy.Get());
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->GetText(), "abc def");
    EXPECT_EQ(c->StyleTable().Indices(), e->StyleTable().Indices());
    EXPECT_EQ(c->LineStarts(), e->LineStarts());
    EXPECT_EQ(c->GetSelectionEnd(), 3);
    EXPECT_EQ(c->GetOrigin(), VoPoint(7, 8));
    ASSERT_NE(c->GetOffscreen(), nullptr);
    // With a shared image, drawing one editor would change the other.
    EXPECT_NE(c->GetOffscreen(), e->GetOffscreen());
    EXPECT_EQ(c->GetOffscreen()->GetWidth(), 60);
    EXPECT_EQ(At(*c->GetOffscreen(), 0, 0), Rgba(0, 0, 0, 0));
}
