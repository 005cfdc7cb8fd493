/*
 * Checks what the platform exceptions carry, what the throw helpers throw and how a report reads.
 * Report shows a message box, so its answer is scripted beforehand and the box is read back
 * afterwards. The last test covers the text for an exception of a kind not known in advance.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "os/MessageBox.h"
#include "os/testing.h"
#include "platform/CP_BaseException.h"

// Of 300 characters 254 remain, and an exception made from text has error code 0.
TEST(CP_BaseException, LongMessagesKeep254Characters) {
    std::string text(300, 'x');
    CP_BaseException e(text.c_str(), "CP_File", 7);
    EXPECT_EQ(std::string(e.GetMessageText()), std::string(254, 'x'));
    EXPECT_EQ(e.GetErrorCode(), 0);
}

TEST(CP_BaseException, ThrowHelpers) {
    int x = 0;
    EXPECT_NO_THROW(ThrowIfNull(&x, "f", 1));
    EXPECT_NO_THROW(ThrowIfOSErr(0, "f", 1));
    try {
        ThrowIfNull(nullptr, "CP_Clipboard", 12);
        // Reached only if the helper returned instead of throwing.
        FAIL();
    } catch (const CP_MemoryException& e) {
        EXPECT_STREQ(e.GetMessageText(), "NULL Pointer");
        EXPECT_EQ(e.GetLine(), 12u);
    }
    try {
        ThrowIfOSErr(-36, "CP_File", 40);
        FAIL();
    } catch (const CP_BaseException& e) {
        // Caught through the base, yet still the derived type: it was thrown as such and not
        // sliced.
        EXPECT_NE(dynamic_cast<const CP_PlfrmErrorException*>(&e), nullptr);
        EXPECT_EQ(e.GetErrorCode(), -36);
        EXPECT_STREQ(e.GetMessageText(), "");
    }
}

TEST(CP_BaseException, ReportShowsTheDebugLineAndBox) {
    CP_MemoryException e("CP_Clipboard", 12);
    char debugLine[300], box[400];
    e.FormatReport(debugLine, sizeof debugLine, box, sizeof box);
    EXPECT_STREQ(debugLine, "CP_Clipboard(12) : NULL Pointer");
    EXPECT_STREQ(box, "Exception thrown\rFile: CP_Clipboard\rLine:12\rException: NULL Pointer");

    CP_PlfrmErrorException code(-36, "CP_File", 3);
    code.FormatReport(debugLine, sizeof debugLine, box, sizeof box);
    // An error code brings no text of its own, so nothing follows the colon.
    EXPECT_STREQ(debugLine, "CP_File(3) : ");

    // Report runs the hook once per call, so the two answers below make 2.
    static int menuUpdates = 0;
    CP_BaseException::SetMenuUpdateHook([] { ++menuUpdates; });
    // Cancel without a debugger attached returns like OK instead of trapping.
    for (int answer : {os::IDOK, os::IDCANCEL}) {
        // Without this the second round would find two boxes.
        os::testing::ClearMessageBoxes();
        os::testing::ScriptMessageBoxAnswer(answer);
        e.Report();
        ASSERT_EQ(os::testing::ShownMessageBoxes().size(), 1u);
        const auto& shown = os::testing::ShownMessageBoxes()[0];
        EXPECT_EQ(shown.caption, "CP_Exception");
        EXPECT_EQ(shown.text, "Exception thrown\rFile: CP_Clipboard\rLine:12\rException: NULL Pointer");
        EXPECT_EQ(shown.flags, os::MB_OKCANCEL | os::MB_ICONSTOP);
        EXPECT_EQ(shown.owner, nullptr);
    }
    EXPECT_EQ(menuUpdates, 2);
    // The hook is static and would stay set for later tests.
    CP_BaseException::SetMenuUpdateHook(nullptr);
}

TEST(DescribeCurrentException, NamesTheReasonOfEachKind) {
    auto describe = [](auto thrower) {
        try {
            thrower();
        } catch (...) {
            // Takes no argument: it reads the exception being handled, so it must be called inside
            // a catch block.
            return CP_DescribeCurrentException();
        }
        // Returned if nothing was thrown; it matches none of the expected texts, so that would
        // fail the test.
        return std::string();
    };
    EXPECT_EQ(describe([] { throw CP_BaseException("a bad block", "reader.cpp", 12); }),
              "a bad block (reader.cpp:12)");
    EXPECT_EQ(describe([] { throw std::length_error("too long"); }), "too long");
    EXPECT_EQ(describe([] { throw 7; }), "an exception of unknown type");
}
