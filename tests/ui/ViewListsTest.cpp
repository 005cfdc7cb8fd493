// The view's streamed lists and enumerations: what an empty view writes, lists that append when read,
// elements of the wrong class dropped and unknown class names skipped with their blocks.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "ui/views/VoViewActions.h"

using namespace ui_test;

namespace {

// The pair of the invalidate action in the tests' file.
constexpr VoMessage kInvalidatePair{FourCC("INVA"), 3};

// Both helpers go through a text stream in memory, so a test can check the parsed view and the
// exact text it writes.
class ViewListsTest : public UiFixture {
protected:
    // With a view passed as into, the body is read on top of what that view already holds; without
    // one, a fresh view is made. The same pointer comes back in both cases.
    static VoSmartPtr<VoView> Read(const std::string& body, VoSmartPtr<VoView> into = nullptr) {
        VoMemoryStream stream;
        OpenTextStream(stream, body);
        if (!into) into = VoSmartPtr<VoView>(new VoView());
        into->ReadFrom(stream);
        return into;
    }
    // The bytes are copied into a string because the stream, and the buffer it owns, end with this
    // call.
    static std::string Written(VoView& view) {
        VoMemoryStream stream;
        OpenTextStream(stream, "");
        view.WriteTo(stream);
        return std::string(reinterpret_cast<const char*>(stream.Data()), stream.GetLength());
    }
};

// Draw type 2 and resize 0 are the defaults, so giving them in the body must leave no trace in the
// written text. Size is not among the searched keys, as 20 by 20 differs from the default.
TEST_F(ViewListsTest, DefaultsAndEmptyListsWriteNothing) {
    VoSmartPtr<VoView> v = Read("{ Size(20,20) DrawType(2) Resize(0) }");
    const std::string text = Written(*v);
    for (const char* key :
         {"Actions", "SubViews", "PreAdorners", "PostAdorners", "Behaviors", "DrawType", "Resize"})
        EXPECT_EQ(text.find(key), std::string::npos) << key << " in " << text;
    // Other values are written as numbers.
    VoSmartPtr<VoView> w = Read("{ Size(20,20) DrawType(10) Resize(5) }");
    const std::string other = Written(*w);
    EXPECT_NE(other.find("DrawType(10)"), std::string::npos) << other;
    EXPECT_NE(other.find("Resize(5)"), std::string::npos) << other;
}

// The view starts with one child, OLD1, to tell appending from replacing. The unknown class
// carries a SubViews block of its own: skipping must run to the matching brace, or BAD2 would turn
// up as a child.
TEST_F(ViewListsTest, ReadingAppendsDropsTheWrongClassAndSkipsUnknownNames) {
    VoSmartPtr<VoView> v(new VoView());
    VoSmartPtr<VoView> first(new VoView());
    first->SetID(Id("OLD1"));
    v->AddSubView(first);
    Read(
        "{ SubViews { VoView { PaneID(NEW1) } "
        "NoSuchClass { PaneID(BAD1) SubViews { VoView { PaneID(BAD2) } } } "
        "VoInvalViewAction { ActionType(XXXX) ActionID(1) } "
        "VoView { PaneID(NEW2) } } "
        "Behaviors { VoView { PaneID(BEH1) } } }",
        v);
    std::vector<VoID> ids;
    for (const auto& c : v->SubViews())
        ids.push_back(c->GetID());
    // Five candidates give three children: the unknown block and the action are gone, and the
    // order of the text is kept behind the old child.
    EXPECT_EQ(ids, (std::vector<VoID>{Id("OLD1"), Id("NEW1"), Id("NEW2")}));
    EXPECT_TRUE(v->Behaviors().empty());
    // The read goes on after the lists.
    VoSmartPtr<VoView> after = Read("{ SubViews { Unknown { A(1) { B(2) } } } PaneID(LAST) }");
    // LAST is reached only if the skip counts the nested braces of A and B and stops at the end of
    // the Unknown block.
    EXPECT_EQ(after->GetID(), Id("LAST"));
    EXPECT_EQ(after->CountSubViews(), 0u);
}

TEST_F(ViewListsTest, ListsRoundTripInOrder) {
    VoSmartPtr<VoView> v = Read(
        "{ Size(30,30) SubViews { VoView { PaneID(SUB1) } VoView { PaneID(SUB2) } } "
        "Actions { VoInvalViewAction { ActionType(INVA) ActionID(3) } VoRedrawViewAction { ActionType(REDR) "
        "ActionID(4) } } }");
    const std::string text = Written(*v);
    // Reading starts at the first brace, so anything written ahead of the member block is left
    // out.
    VoSmartPtr<VoView> back = Read(text.substr(text.find('{')));
    ASSERT_EQ(back->CountSubViews(), 2u);
    EXPECT_EQ(back->SubViews().back()->GetID(), Id("SUB2"));
    ASSERT_EQ(back->Actions().size(), 2u);
    EXPECT_EQ(back->Actions()[1]->ClassName(), "VoRedrawViewAction");
    EXPECT_EQ(back->FindAction(kInvalidatePair.type, kInvalidatePair.id).Get(), back->Actions()[0].Get());
    // Writing the copy again catches differences in members that the checks above do not look at.
    EXPECT_EQ(Written(*back), text);
}

}  // namespace
