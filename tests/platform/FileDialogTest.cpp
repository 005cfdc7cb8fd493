/*
 * Runs the open and save dialogs on scripted answers. A test scripts a list of files or a cancel,
 * calls Run, and then reads the file specs it produced and the record of what was shown. The
 * script has to be there before Run, since a dialog with none counts as cancelled. Scripts and
 * records are shared, so the fixture clears them after each test.
 */
#include <gtest/gtest.h>

#include "os/testing_dialogs.h"
#include "platform/CP_FileSaveAs_Dialog.h"
#include "platform/CP_SelectFile_Dialog.h"

namespace {

class FileDialogTest : public ::testing::Test {
protected:
    void TearDown() override { os::testing::ClearDialogs(); }
};

TEST_F(FileDialogTest, SeveralFilesOfOneFolderBecomeSpecsInOrder) {
    // Not in alphabetical order, so sorting along the way would show.
    os::testing::ScriptFileAnswer({"C:\\pics\\b.png", "C:\\pics\\a.jpg", "C:\\pics\\c.tif"});
    CP_SelectFile_Dialog dialog;
    ASSERT_TRUE(dialog.Run("Open", 0, 0, true));
    ASSERT_EQ(dialog.CountFiles(), 3);
    const char* names[] = {"b.png", "a.jpg", "c.tif"};
    // Files count from 1; 0 and 4 lie just outside the three and give null.
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(dialog.GetFile(i)->GetFolder(), "C:\\pics");
        EXPECT_EQ(dialog.GetFile(i)->GetName(), names[i - 1]);
    }
    EXPECT_EQ(dialog.GetFile(0), nullptr);
    EXPECT_EQ(dialog.GetFile(4), nullptr);
    EXPECT_TRUE(os::testing::ShownDialogs().back().multiple);
}

TEST_F(FileDialogTest, OneFileWithMultipleAllowedAndSingleSelection) {
    // A single file gives the same one spec whether or not several were allowed.
    for (bool multiple : {true, false}) {
        os::testing::ScriptFileAnswer({"C:\\pics\\one.png"});
        CP_SelectFile_Dialog dialog;
        ASSERT_TRUE(dialog.Run("Open", 0, 0, multiple));
        ASSERT_EQ(dialog.CountFiles(), 1);
        EXPECT_EQ(dialog.GetFile(1)->GetFullPath(), "C:\\pics\\one.png");
    }
}

TEST_F(FileDialogTest, CancelLeavesNoFilesAndARunDropsTheEarlierOnes) {
    // One object for all runs, so the cancelled second run has to drop the two files of the first.
    CP_SelectFile_Dialog dialog;
    os::testing::ScriptFileAnswer({"C:\\a\\x.png", "C:\\a\\y.png"});
    ASSERT_TRUE(dialog.Run("Open", 0, 0, true));
    os::testing::ScriptDialogCancel();
    EXPECT_FALSE(dialog.Run("Open", 0, 0, true));
    EXPECT_EQ(dialog.CountFiles(), 0);
    EXPECT_FALSE(dialog.RunWithName("Open", 0, 0, false, "C:\\a\\start.png"));  // nothing scripted: cancel
    EXPECT_EQ(os::testing::ShownDialogs().back().initial, "C:\\a\\start.png");
}

TEST_F(FileDialogTest, AResultTooLongForTheBufferIsACancel) {
    // With the five characters of the folder the path is 305 long. It is refused as a whole, not
    // cut to a name the user did not choose.
    std::string longName(300, 'n');
    os::testing::ScriptFileAnswer({"C:\\a\\" + longName});
    CP_SelectFile_Dialog dialog;
    EXPECT_FALSE(dialog.Run("Open", 0, 0, false));
    EXPECT_EQ(dialog.CountFiles(), 0);
}

TEST_F(FileDialogTest, SaveSplitsFolderAndNameAndCancelKeepsTheResult) {
    CP_FileSaveAs_Dialog save;
    os::testing::ScriptFileAnswer({"C:\\out\\picture.png"});
    ASSERT_TRUE(save.Run("Save", "untitled.png", 0));
    EXPECT_EQ(save.GetResult().GetFolder(), "C:\\out");
    EXPECT_EQ(save.GetResult().GetName(), "picture.png");
    EXPECT_EQ(os::testing::ShownDialogs().back().initial, "untitled.png");
    os::testing::ScriptDialogCancel();
    // Unlike the open dialog, a cancelled save leaves the earlier result in place.
    EXPECT_FALSE(save.Run("Save", "other.png", 0));
    EXPECT_EQ(save.GetResult().GetName(), "picture.png");
}

}  // namespace
