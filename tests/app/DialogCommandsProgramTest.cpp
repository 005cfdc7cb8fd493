// The menu commands that open dialogs, in the whole program: the document view answers them, so one
// command opens one dialog; while it is open the interface is busy, and the refreshes that wait for a
// quiet interface wait.
#include "ShellTestSupport.h"

namespace {

class DialogCommandsProgramTest : public shell_test::ShellWindowTest {};

TEST_F(DialogCommandsProgramTest, EachDialogCommandOpensOneDialogAndTheInterfaceIsBusyWhileItIsOpen) {
    const struct {
        VoID menu;
        VoID item;
    } cases[] = {
        {FourCC("MB02"), FourCC("MI12")}, {FourCC("MB02"), FourCC("MI13")}, {FourCC("MB03"), FourCC("MI14")}};
    VoGlobals* globals = VoGlobals::Get();
    ASSERT_NE(globals, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.item);
        EXPECT_FALSE(globals->IsInterfaceBusy());
        VoMenu* menu = Menu(c.menu);
        ASSERT_NE(menu, nullptr);
        ClickView(*menu);
        VoView* row = menu->GetDropDown() ? menu->GetDropDown()->FindSubView(c.item) : nullptr;
        ASSERT_NE(row, nullptr);
        ClickView(*row);
        Wait(200);
        ASSERT_EQ(window_->ModalWindows().size(), 1u) << "one dialog, not one per registration";
        EXPECT_TRUE(globals->IsInterfaceBusy());
        window_->ReleaseModalWindow(window_->ModalWindows().front());
        EXPECT_FALSE(globals->IsInterfaceBusy());
    }
}

}  // namespace
